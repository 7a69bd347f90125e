// A field at one level along an oblique section line, drawn as a curve of
// the value against the distance along the line (through the XY curves),
// with the texts that describe the section at the first part.
#include "zephlot/plots/curves/trahtraxy.hpp"

#include <algorithm>
#include <string>

#include "model_files/modd_coord.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/frame_texts.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/graphics/valid_extremes.hpp"
#include "zephlot/plots/curves/traxy.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace cv = modd_defcv;
namespace pa = modn_para;
namespace tit = modd_tit;

constexpr float kNull = kNoValue;

// A start coordinate: F6.0 below 99999., else E7.2.
const char *coordinate_format(float v) { return v < 99999.f ? "F6.0" : "E7.2"; }

// The description of the section.
std::string section_text() {
  // A line given by its two ends is tested first, because it also passes the next test on XIDEBCOU
  // and would then be described by a start and an angle. XIDEBCOU equal to -999. leads to the last
  // form, in grid indices.
  if (pa::XIDEBCOU != -999.f && cv::LDEFCV2CC) {
    // Grid indices win over latitude and longitude when both flags are set; with neither, the ends
    // are given in conformal coordinates.
    if (cv::LDEFCV2IND)
      return support::format("('Horiz. profile IND I,J (BEGIN)-(END)=(',I3,',',I3,')-(',I3,',',I3,')')",
                             {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV});
    if (cv::LDEFCV2LL)
      return support::format("('Horiz. profile LAT,LON (BEGIN)-(END)=(',F4.1,',',F5.1,')-(',F4.1,',',F5.1,')')",
                             {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL});
    return support::format("('Horiz. profile CONF. COORD.(BEGIN)-(END)=(',F8.0,',',F8.0,')-(',F8.0,',',F8.0,')')",
                           {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV});
  }
  if (pa::XIDEBCOU != -999.f) {
    // The format is put together at run time because each start coordinate picks its own
    // descriptor: 45000. fits F6.0, while 120000. would need seven characters and takes E7.2.
    const std::string f = std::string("('Horiz. profile XDEB=',") + coordinate_format(pa::XIDEBCOU) + ",' YDEB='," +
                          coordinate_format(pa::XJDEBCOU) + ",' ANG.=',I3,' NBPTS=',I3)";
    return support::format(f, {pa::XIDEBCOU, pa::XJDEBCOU, pa::NLANGLE, pa::NLMAX});
  }
  return support::format("('Horiz. profile IDEB=',I3,' JDEB=',I3,' ANG.=',I3,' NBPTS=',I3)",
                         {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLANGLE, pa::NLMAX});
}

void draw_resolved(std::string_view slot, const std::string &default_text, float x, float y, float size,
                   float centring) {
  std::string text = support::fit("", 80);
  resolv_tit(slot, text);
  // Just two slots can ask for their default text; the others test an empty word, and
  // section_texts gives them an empty default.
  const bool wants_default = default_title_word(slot == "CTITVAR1" ? tit::CTITVAR1 : slot == "CTITT1" ? tit::CTITT1 : "");
  const std::string &shown = wants_default ? default_text : text;
  if (title_shown(shown)) c_plchhq(x, y, std::string(support::trim(shown)).c_str(), size, 0.f, centring);
}

// The texts of the frame, at the first part.
void section_texts(std::string_view htext) {
  // The positions below are fractions of the frame. traxy may have returned without drawing, still
  // waiting for other curves, so the mapping is set here and not taken as it was left.
  c_set(0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 0.f, 1.f, 1);
  if (modn_ncar::LDATFILE) datfile_fordiachro();
  resolv_times(modd_pt_for_ch_fordiachro::NLOOPT);
  draw_resolved("CTITVAR1", std::string(htext), 0.99f, 0.007f, kVariableTitleSize, 1.f);
  const TitlePlace t1 = title_place(TitleSlot::T1), t2 = title_place(TitleSlot::T2), t3 = title_place(TitleSlot::T3);
  draw_resolved("CTITT1", section_text(), t1.x, t1.y, t1.size, -1.f);
  draw_resolved("CTITT2", "", t2.x, t2.y, t2.size, -1.f);
  draw_resolved("CTITT3", "", t3.x, t3.y, t3.size, -1.f);
}

}  // namespace

std::string trahtraxy_section_text() { return section_text(); }

// Checks the table and the grid, copies one level into a pair of arrays, hands them to traxy and,
// at part 1, adds the texts. The table is only read.
void trahtraxy(int kloop, support::FArray<float, 2> &ptemcv, std::string_view htext) {
  const std::string text = support::fit(htext, 40);
  const long m = ptemcv.allocated() ? ptemcv.extent(1) : 0, l = ptemcv.allocated() ? ptemcv.extent(2) : 0;
  const auto &xds = modd_coord::XDS;
  const int g = modd_nmgrid::NMGRID;
  // The table may hold more rows than the line has points: 100 rows with NLMAX at 60 give a curve
  // of 60 points.
  const long npts = std::min<long>(m, pa::NLMAX);
  // These tests cover the indices used in the loop below, in the table and in XDS alike. On
  // failure LPBREAD is set and traxy is not called, so its count of curves does not move.
  if (npts < 1 || l < 1 || !xds.allocated() || g < 1 || g > xds.extent(2) || npts > xds.extent(1)) {
    say({" TRAHTRAXY : profil le long de la coupe sans point ; pas de courbe"});
    al::LPBREAD = true;
    return;
  }
  // The ordinates at the level (missing values left out), the
  // abscissae the distances along the line.
  const long col = l == 1 ? 1 : std::min<long>(std::max(modd_type_and_lh::NKL, 2), l);
  // The column is held between 2 and the last level, except in a table of one level, which uses
  // column 1. With 40 levels, NKL at 0 gives column 2 and NKL at 60 gives column 40.
  support::FArray<float, 1> ztemx(npts), ztemy(npts);
  for (long i = 1; i <= npts; ++i) {
    const float v = ptemcv(i, col);
    // A missing value keeps its place and its distance, so both arrays stay matched index for
    // index.
    ztemy(i) = is_missing(v) ? kNull : v;
    ztemx(i) = xds(i, g);
  }
  // The curve, at the time of the record drawn.
  const std::string xtitle = support::fit("X(M)", 16), ytitle = support::fit(rc::CUNITGAL, 16);
  const auto &tt = al::XTRAJT;
  const int t = modd_pt_for_ch_fordiachro::NLOOPT;
  // The time falls back to 0. when XTRAJT holds no entry for this record; the curve is drawn all
  // the same.
  const float time = (tt.allocated() && t >= 1 && t <= tt.extent(1)) ? tt(t, 1) : 0.f;
  trace({" TRACEH AV TRAXY KLOOP,YTITX,YTITY,ZTIMED,ZTIMEF", kloop, xtitle, ytitle, time, time});
  // The same time is passed twice on purpose: with equal times traxy reads the limits of a run as
  // point positions, not as time indices, and stores the single run 1 to npts unless NBRECOUV is 2
  // or more. It copies the points, so the local arrays may go once it returns.
  traxy(ztemx, ztemy, kloop, xtitle, ytitle, time, time);
  if (kloop == 1) section_texts(text);
}

}  // namespace zephlot
