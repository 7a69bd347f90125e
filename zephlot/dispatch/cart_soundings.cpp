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

// Whether the fields of the sounding hold record time T.
bool fields_hold_time(int t) {
  return t >= 1 && t <= pt::XTH.extent(4) && t <= pt::XPRES.extent(4) && t <= pt::XU.extent(4) &&
         t <= pt::XV.extent(4) && t <= pt::XRVJD.extent(4);
}

// Sounding C of the arrays: the column at the grid point at record time T.
void take_sounding(int c, int t) {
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
}

// The texts and colours of the chart: the point under it, the wind label
// of the bottom title, the colour table and the font.
void chart_setup() {
  dw::YTEXTE = support::fit(support::adjustl(point_text()), 40);
  namespace ttl = modd_title;
  if (ttl::CLEGEND.size() < 110) ttl::CLEGEND.resize(110, ' ');
  ttl::CLEGEND.replace(103, 5, pt::NMT == 1 ? "UM-VM" : "UT-VT");
  tabcol_fordiachro();
  int font = -13, precision = 2;
  gstxfp_(&font, &precision);
}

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

// _RS_: the chart of sounding S, of record time T, with the dates of its
// time alone.
bool draw_chart(int s, int t, int iku) {
  if (rc::LPRDAT) {
    rc::XPRDAT.resize(16, 1);
    load_xprdat(1, t);
  }
  resolv_times(t);
  rc::CTIMEC = support::fit("  (" + support::format("(F8.0)", {pt::XTIMRS(s)}) + "s)", 16);
  for (int k = 2; k <= std::min<long>(iku - 1, pt::XRVRS.extent(1)); ++k)
    if (pt::XRVRS(k, s) <= 0.f) say({" No dew point line drawn as nil or", " negative water values were found"});
  return draw_sounding(s, iku);
}

// The sounding of each time of the part at the grid point: with _RS_ each
// time drawn on a chart of its own at its pass, the arrays holding the
// soundings of this part, one per time of its loop; with _RS1_ the part's
// sounding kept in the column of the part for the chart of the last part
// (a later time of the part replaces an earlier one).
class GridPointSoundings final : public PictureKind {
 public:
  explicit GridPointSoundings(int iku) : iku_(iku) {}

  // One sounding per time, from process 1 of the fields.
  bool process_head(const Pass &pass) override { return pass.jloopp == 1; }
  bool time_animation_allowed(const Pass &) override { return false; }

  bool draw(const Pass &pass) override {
    if (rc::LRS && pass.first_time && !start_charts(*pass.times)) return false;
    const int c = rc::LRS1 ? pass.kloop : pass.slot;
    const long columns = pt::XTRS.allocated() ? pt::XTRS.extent(2) : 0;
    if (c < 1 || c > columns) {
      fail({{" oper_process : plus de sondages que les tableaux n'en prevoient (" + std::to_string(columns) +
             ") ; sondage abandonne"}});
      return false;
    }
    const int t = pass.nloopt;
    if (!fields_hold_time(t)) {
      fail(missing_time(t));
      return false;
    }
    if (!rc::LRS && rc::LPRDAT && rc::XPRDAT.allocated() && c <= rc::XPRDAT.extent(2)) load_xprdat(c, t);
    take_sounding(c, t);
    if (rc::LRS && !draw_chart(c, t, iku_)) {
      fail({});
      return false;
    }
    return true;
  }

  void after_times(const Pass &) override {
    if (!rc::LRS) return;
    trace({" *operA AV DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) "});
    release_sounding_arrays();
    trace({" *operA AP DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) "});
  }

 private:
  static std::vector<Line> missing_time(int t) {
    return {{" oper_process : temps " + std::to_string(t) + " absent des champs du sondage"}};
  }

  // _RS_, at the first time: the arrays of the part's soundings and the
  // chart's texts, every time of the loop found in the fields before the
  // first chart is drawn.
  bool start_charts(const TimeLoop &times) {
    if (times.range) trace({" **oper ilenw ", times.ilenw});
    allocate_sounding_arrays(std::max(times.ilenw, 1));
    for (const int t : times.nloopt)
      if (!fields_hold_time(t)) {
        fail(missing_time(t));
        return false;
      }
    chart_setup();
    return true;
  }

  const int iku_;
};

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
  if (rc::LRS1 && !pt::XTRS.allocated()) {
    allocate_sounding_arrays(std::max(rc::NSUPERDIA, 1));
    if (rc::LPRDAT) rc::XPRDAT.resize(16, std::max(rc::NSUPERDIA, 1));
  }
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
  GridPointSoundings kind(shape.iku);
  const bool looped = run_picture_loops(kloop, kind);
  release_fields();
  if (!looped || rc::LRS) {
    leave(latlon, iirs, ijrs, false);
    return looped;
  }
  chart_setup();
  const bool drawn = kloop != rc::NSUPERDIA || draw_series(shape.iku);
  const bool series_goes_on = rc::LRS1 && kloop < rc::NSUPERDIA && drawn;
  leave(latlon, iirs, ijrs, series_goes_on);
  if (!drawn) {
    fail({});
    return false;
  }
  return true;
}

}  // namespace zephlot::dispatch
