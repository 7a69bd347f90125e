// CART soundings: the columns of temperature, pressure, wind and vapour at
// the sounding point, collected over the times of the part and drawn on
// the sounding chart: one chart per time of the part (_RS_), or one chart
// of the soundings of every part after the last one (_RS1_).
#include <cmath>
#include <span>
#include <string>

#include "model_files/modd_cst.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/directives/request_ranges.hpp"
#include "zephlot/dispatch/dispatch_branches.hpp"
#include "zephlot/dispatch/dispatch_loops.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/dispatch/picture_loops.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/plots/profiles/caluv_fordiachro.hpp"
#include "zephlot/plots/profiles/tsound_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_title.hpp"

namespace zephlot::dispatch {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace dw = modd_dispatch_work;

void release_sounding_arrays() {
  for (auto *a : {&pt::XTRS, &pt::XPRS, &pt::XURS, &pt::XVRS, &pt::XRVRS}) a->deallocate();
  pt::XTIMRS.deallocate();
}
void release_fields() {
  for (auto *a : {&pt::XTH, &pt::XPRES, &pt::XU, &pt::XV, &pt::XRVJD}) a->deallocate();
}

void allocate_sounding_arrays(int ns) {
  const int nl = static_cast<int>(pt::XTH.extent(3));
  for (auto *a : {&pt::XTRS, &pt::XPRS, &pt::XURS, &pt::XVRS, &pt::XRVRS}) a->resize(nl, ns);
  pt::XTIMRS.resize(ns);
  if (rc::LPRDAT) {
    if (rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
    rc::XPRDAT.resize(16, ns);
  }
}

// The text of the sounding point.
std::string point_text() {
  if (rc::XIRS != -999.f) return support::format("('LAT=',F6.2,' LON=',F6.2)", {rc::XIRS, rc::XJRS});
  const char *f = rc::NIRS < 100 && rc::NJRS < 100 ? "('I=',I2,' J=',I2)"
                  : rc::NIRS < 100                 ? "('I=',I2,' J=',I4)"
                  : rc::NJRS < 100                 ? "('I=',I4,' J=',I2)"
                                                   : "('I=',I4,' J=',I4)";
  return support::format(f, {rc::NIRS, rc::NJRS});
}

// The column of each time of the part: the sounding of the time with _RS_,
// the part's sounding with _RS1_ (a later time of the part replaces an
// earlier one). With _RS_ the arrays hold the soundings of this part, one
// per time of its loop; with _RS1_ one per part, taken at part 1.
class GridPointSoundings final : public PictureKind {
 public:
  // One sounding per time, from process 1 of the fields.
  bool process_head(const Pass &pass) override { return pass.jloopp == 1; }
  bool time_animation_allowed(const Pass &) override { return false; }

  bool draw(const Pass &pass) override {
    if (rc::LRS && pass.first_time) {
      if (pass.times->range) trace({" **oper ilenw ", pass.times->ilenw});
      allocate_sounding_arrays(std::max(pass.times->ilenw, 1));
    }
    const int c = rc::LRS1 ? pass.kloop : pass.slot;
    const long columns = pt::XTRS.allocated() ? pt::XTRS.extent(2) : 0;
    if (c < 1 || c > columns) {
      fail({{" oper_process : plus de sondages que les tableaux n'en prevoient (" + std::to_string(columns) +
             ") ; sondage abandonne"}});
      return false;
    }
    const int t = pass.nloopt;
    if (t < 1 || t > pt::XTH.extent(4) || t > pt::XPRES.extent(4) || t > pt::XU.extent(4) ||
        t > pt::XV.extent(4) || t > pt::XRVJD.extent(4)) {
      fail({{" oper_process : temps " + std::to_string(t) + " absent des champs du sondage"}});
      return false;
    }
    if (rc::LPRDAT && rc::XPRDAT.allocated() && c <= rc::XPRDAT.extent(2)) load_xprdat(c, t);
    const float kappa = modd_cst::XRD / modd_cst::XCPD;
    for (long k = 1; k <= pt::XTRS.extent(1); ++k) {
      const float p = pt::XPRES(rc::NIRS, rc::NJRS, k, t, 1, 1);
      pt::XTRS(k, c) = pt::XTH(rc::NIRS, rc::NJRS, k, t, 1, 1) * std::pow(p / modd_cst::XP00, kappa);
      pt::XPRS(k, c) = p;
      pt::XURS(k, c) = pt::XU(rc::NIRS, rc::NJRS, k, t, 1, 1);
      pt::XVRS(k, c) = pt::XV(rc::NIRS, rc::NJRS, k, t, 1, 1);
      pt::XRVRS(k, c) = pt::XRVJD(rc::NIRS, rc::NJRS, k, t, 1, 1);
    }
    pt::XTIMRS(c) = al::XTRAJT(t, 1);
    times_.push_back(t);
    return true;
  }

  const std::vector<int> &times() const { return times_; }

 private:
  std::vector<int> times_;
};

// Sounding S of the arrays on the chart, as one picture.
bool draw_sounding(int s, int iku) {
  const long nl = pt::XTRS.extent(1);
  const int knn = std::max(iku - 2, 0);
  auto column = [&](const support::FArray<float, 2> &a) {
    const long first = std::min<long>(2, nl);
    return std::span<const float>(&a(first, s), static_cast<std::size_t>(std::max<long>(nl - first + 1, 0)));
  };
  gset_clip_ind(GIND_NO_CLIP);
  tsound_fordiachro(column(pt::XPRS), column(pt::XTRS), column(pt::XRVRS), column(pt::XURS), column(pt::XVRS), knn,
                    modd_title::CLEGEND, dw::YTEXTE, true, true, false, false, s);
  gset_clip_ind(GIND_CLIP);
  if (al::LPBREAD) return false;
  frame();
  return true;
}

// _RS_: one picture per sounding, each with its own dates.
bool draw_each(const std::vector<int> &times, int iku) {
  support::FArray<float, 2> dates;
  const int ns = static_cast<int>(times.size());
  if (rc::LPRDAT && ns > 1 && rc::XPRDAT.allocated()) dates = rc::XPRDAT;
  for (int s = 1; s <= ns; ++s) {
    if (rc::LPRDAT && ns > 1) {
      if (dates.allocated()) {
        rc::XPRDAT.resize(16, 1);
        for (int w = 1; w <= 16; ++w) rc::XPRDAT(w, 1) = s <= dates.extent(2) ? dates(w, s) : 0.f;
      } else {
        say({" *operA XPRDAT NON ALLOUE"});
      }
    }
    const int t = times[static_cast<std::size_t>(s - 1)];
    resolv_times(t);
    rc::CTIMEC = support::fit("  (" + support::format("(F8.0)", {pt::XTIMRS(s)}) + "s)", 16);
    for (int k = 2; k <= std::min<long>(iku - 1, pt::XRVRS.extent(1)); ++k)
      if (pt::XRVRS(k, s) <= 0.f) say({" No dew point line drawn as nil or", " negative water values were found"});
    if (!draw_sounding(s, iku)) return false;
  }
  trace({" *operA AV DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) "});
  release_sounding_arrays();
  trace({" *operA AP DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) "});
  return true;
}

// _RS1_: every sounding of the request on one chart, after the last part.
bool draw_series(int iku) {
  resolv_times(part_times(1, 1).first_time());
  if (!draw_sounding(1, iku)) return false;
  say({" *operB AV DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) "});
  release_sounding_arrays();
  say({" *operB AP DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) "});
  return true;
}

// Puts back the grid point of the request and what the branch holds.
void leave(bool latlon, int iirs, int ijrs, bool keep_series) {
  release_fields();
  if (!keep_series) release_sounding_arrays();
  if (rc::LPRDAT && !keep_series && rc::XPRDAT.allocated()) rc::XPRDAT.deallocate();
  if (latlon) rc::NIRS = iirs, rc::NJRS = ijrs;
}

}  // namespace

bool cart_soundings(int kloop, const CartShape &shape) {
  if (!pt::XTH.allocated() || !pt::XPRES.allocated()) return true;
  // With _RS_ each part has its soundings, taken at its first time; with
  // _RS1_ the parts fill one series started by part 1.
  if (rc::LRS || kloop == 1 || !pt::XTRS.allocated()) release_sounding_arrays();
  if (rc::LRS1 && !pt::XTRS.allocated()) allocate_sounding_arrays(std::max(rc::NSUPERDIA, 1));
  const bool latlon = rc::XIRS != -999.f;
  const int iirs = rc::NIRS, ijrs = rc::NJRS;
  caluv_fordiachro(kloop);
  trace({" **oper NIRS,NJRS ", rc::NIRS, rc::NJRS});
  if (al::LPBREAD || !pt::XU.allocated() || !pt::XV.allocated() || !pt::XRVJD.allocated()) {
    leave(latlon, iirs, ijrs, false);
    fail({});
    return false;
  }
  if (rc::NIRS < 1 || rc::NIRS < pt::XTH.lbound(1) || rc::NIRS > pt::XTH.ubound(1) || rc::NJRS < 1 ||
      rc::NJRS < pt::XTH.lbound(2) || rc::NJRS > pt::XTH.ubound(2) || rc::NIRS < pt::XPRES.lbound(1) ||
      rc::NIRS > pt::XPRES.ubound(1) || rc::NJRS < pt::XPRES.lbound(2) || rc::NJRS > pt::XPRES.ubound(2) ||
      rc::NIRS < pt::XU.lbound(1) || rc::NIRS > pt::XU.ubound(1) || rc::NJRS < pt::XU.lbound(2) ||
      rc::NJRS > pt::XU.ubound(2)) {
    say({" INDICES HORIZONTAUX (NIRS,NJRS) DU PROFIL VERTICAL INCORRECTS", rc::NIRS, rc::NJRS});
    leave(latlon, iirs, ijrs, false);
    fail({});
    return false;
  }
  GridPointSoundings kind;
  const bool looped = run_picture_loops(kloop, kind);
  release_fields();
  if (!looped) {
    leave(latlon, iirs, ijrs, false);
    return false;
  }
  dw::YTEXTE = support::fit(support::adjustl(point_text()), 40);
  namespace ttl = modd_title;
  if (ttl::CLEGEND.size() < 110) ttl::CLEGEND.resize(110, ' ');
  ttl::CLEGEND.replace(103, 5, pt::NMT == 1 ? "UM-VM" : "UT-VT");
  tabcol_fordiachro();
  int font = -13, precision = 2;
  gstxfp_(&font, &precision);
  bool drawn = true;
  if (rc::LRS) drawn = draw_each(kind.times(), shape.iku);
  else if (kloop == rc::NSUPERDIA) drawn = draw_series(shape.iku);
  const bool series_goes_on = rc::LRS1 && kloop < rc::NSUPERDIA && drawn;
  leave(latlon, iirs, ijrs, series_goes_on);
  if (!drawn) {
    fail({});
    return false;
  }
  return true;
}

}  // namespace zephlot::dispatch
