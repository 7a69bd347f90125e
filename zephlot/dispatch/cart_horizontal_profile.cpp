// CART fields of one level along one horizontal line: along Y (one point
// across in I) or along X (one point across in J). The window is narrowed
// to the line for the branch; each time of each process is a curve of the
// values against the coordinate, handed to the XY curves (one picture per
// time after the last part), or, with _PYT_ along Y and _PXT_ along X, a
// column of a distance-by-time table drawn after the last time.
#include <algorithm>
#include <string>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/picture_advance.hpp"
#include "zephlot/plots/curves/traxy.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace dw = modd_dispatch_work;
namespace d1 = modd_dim1;
namespace lh = modd_type_and_lh;
namespace pa = modn_para;

struct Window {
  int iinf = 0, isup = 0, jinf = 0, jsup = 0;
};

Window saved_window() { return {d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP}; }
void restore(const Window &w) { d1::NIINF = w.iinf, d1::NISUP = w.isup, d1::NJINF = w.jinf, d1::NJSUP = w.jsup; }

// The window narrowed to the line.
void narrow_window(const CartShape &shape, bool along_y) {
  const int h = modd_parameters::JPHEXT;
  const int iib = h + 1, ijb = h + 1, iie = d1::NIMAX + h, ije = d1::NJMAX + h;
  if (along_y) {
    if (shape.ii == 1) d1::NIINF = d1::NISUP = 1;
    else rc::LCH = false, d1::NIINF = d1::NISUP = iib;
    if (rc::L2DBY) {
      d1::NJINF = std::max(lh::NJL, pa::NJDEBCOU), d1::NJSUP = std::min(lh::NJH, pa::NJDEBCOU + pa::NLMAX - 1);
    } else {
      d1::NJINF = std::max(lh::NJL, ijb), d1::NJSUP = std::min(lh::NJH, ije);
      say({" Profil horizontal // Y "});
      say({" Limites J par defaut (L2DBY=.FALSE.) :", " MAX(IJB,NJL) - MIN(IJE,NJH) ", d1::NJINF, " - ", d1::NJSUP});
      say({" Si vous voulez selectionner les limites en J, mettez : ", "L2DBY=.TRUE."});
      say({" et definissez : NJDEBCOU=    NLMAX= "});
    }
    return;
  }
  if (shape.ij == 1) d1::NJINF = d1::NJSUP = 1;
  else d1::NJINF = ijb, d1::NJSUP = ije;
  if (rc::L2DBX) {
    d1::NIINF = std::max(lh::NIL, pa::NIDEBCOU), d1::NISUP = std::min(lh::NIH, pa::NIDEBCOU + pa::NLMAX - 1);
  } else {
    d1::NIINF = std::max(lh::NIL, iib), d1::NISUP = std::min(lh::NIH, iie);
    say({" Limites I par defaut (L2DBX=.FALSE.) :", " MAX(IIB,NIL) - MIN(IIE,NIH) ", d1::NIINF, " - ", d1::NISUP});
    say({" Si vous voulez selectionner les limites en I, mettez :", " L2DBX=.TRUE."});
    say({" et definissez : NIDEBCOU=    NLMAX= "});
  }
}

class HorizontalProfile final : public PictureKind {
 public:
  HorizontalProfile(bool along_y) : along_y_(along_y), table_(dw::ZTEM2D) {}

  int points() const { return along_y_ ? d1::NJSUP - d1::NJINF + 1 : d1::NISUP - d1::NIINF + 1; }

  bool process_head(const Pass &pass) override {
    loadunitit(pass.jloopp, pass.kloop);
    xtitle_ = support::fit(along_y_ ? "Y(M)" : "X(M)", 16);
    ytitle_ = support::fit(rc::CUNITGAL, 16);
    return true;
  }

  // A curve or a diagram per time is one picture each, not an animation.
  bool time_animation_allowed(const Pass &) override { return false; }

  // The value at point M of the line at the time drawn.
  float value(const Pass &pass, int m) const {
    const int i = along_y_ ? d1::NIINF : d1::NIINF - lh::NIL + m;
    const int j = along_y_ ? d1::NJINF - lh::NJL + m : d1::NJINF;
    return al::XVAR(std::min<long>(i, al::XVAR.extent(1)), std::min<long>(j, al::XVAR.extent(2)), 1, pass.nloopt, 1,
                    pass.process);
  }

  bool draw(const Pass &pass) override {
    const int np = points();
    if (time_distance()) {
      if (pass.first_time) {
        if (!along_y_) trace({"oper verif ilenw ", pass.times->ilenw});
        table_.start(pass, np);
      }
      table_.collect(pass, np, [&](int m) { return value(pass, m); });
      if (pass.last_time) table_.draw(pass);
      return true;
    }
    return curve(pass, np);
  }

 private:
  bool time_distance() const { return along_y_ ? rc::LPYT : rc::LPXT; }

  // The line at the time as one curve.
  bool curve(const Pass &pass, int np) {
    const auto &coord = along_y_ ? modd_coord::XXY : modd_coord::XXX;
    const int g = modd_nmgrid::NMGRID;
    const int first = along_y_ ? d1::NJINF : d1::NIINF;
    if (np < 1 || !coord.allocated() || g < 1 || g > coord.extent(2) || first < 1 || first + np - 1 > coord.extent(1)) {
      fail({{" oper_process : profil horizontal hors de la grille ; partie non tracee"}});
      return false;
    }
    dw::ZWORK1D.resize(np);
    dw::ZWORKY.resize(np);
    for (int m = 1; m <= np; ++m) {
      dw::ZWORK1D(m) = coord(first + m - 1, g);
      dw::ZWORKY(m) = value(pass, m);
    }
    const float t = al::XTRAJT(pass.nloopt, 1);
    if (rc::LPRDAT) {
      allocate_xprdat_if_wanted(1);
      load_xprdat(1, pass.nloopt);
    }
    if (pass.first_time && modn_ncar::LDATFILE) datfile_fordiachro();
    traxy(dw::ZWORK1D, dw::ZWORKY, pass.kloop, xtitle_, ytitle_, t, t);
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    if (pass.last_part()) advance_picture_2d();
    return true;
  }

  bool along_y_;
  TimeDistance table_;
  std::string xtitle_, ytitle_;
};

}  // namespace

bool cart_horizontal_profile(int kloop, const CartShape &shape, bool along_y) {
  say({along_y ? " Profil horizontal // Y" : "  Profil horizontal // X"});
  const Window entry = saved_window();
  if (!along_y || tracing()) say({"IINF,ISUP,IJINF,IJSUP ", entry.iinf, entry.isup, entry.jinf, entry.jsup});
  narrow_window(shape, along_y);
  HorizontalProfile kind(along_y);
  bool done = true;
  if (kind.points() < 1) {
    fail({{" oper_process : profil horizontal sans point entre les limites choisies ; partie non tracee"}});
    done = false;
  } else {
    done = run_picture_loops(kloop, kind);
  }
  dw::ZWORK1D.deallocate();
  dw::ZWORKY.deallocate();
  restore(entry);
  return done;
}

}  // namespace zephlot::dispatch
