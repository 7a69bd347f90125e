// The time series at one grid point: one curve per process over the times
// of the part in their order, a picture per process after the last part,
// and none kept when the part is not the last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/directives/request_decoding.hpp"
#include "zephlot/dispatch/oper_process.hpp"
#include "zephlot/graphics/animation.hpp"
#include "zephlot/graphics/frame.hpp"
#include "zephlot/plots/curves/varfct.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

// A point group of 2 processes over 4 times: value 10 p + t at time t of
// process p, time t at t hours. Part 1 of PARTS, processes 1 and 2, the
// times 3 down to 1.
void point_group(int parts) {
  zephlot::reset_request_state();
  rc::LFT = true;
  rc::NSUPERDIA = parts, rc::NBPM = parts;
  rc::CGROUP = support::fit("PTHM", 16);
  rc::NBPROCDIA(1) = 2, rc::NPROCDIA(1, 1) = 1, rc::NPROCDIA(2, 1) = 2;
  rc::NBNDIA(1) = 1, rc::NNDIA(1, 1) = 1;
  rc::LTINCRDIA(1, 1) = true, rc::NBTIMEDIA(1, 1) = 3;
  rc::NTIMEDIA(1, 1, 1) = 3, rc::NTIMEDIA(2, 1, 1) = 1, rc::NTIMEDIA(3, 1, 1) = -1;
  rc::NBLVLKDIA(1, 1) = 1, rc::NLVLKDIA(1, 1, 1) = 3;
  rc::NBRECOUV = 1, rc::NRECOUV(1) = 1, rc::NRECOUV(2) = 4;
  al::XVAR.resize(1, 1, 1, 4, 1, 2);
  al::XTRAJT.resize(4, 1);
  for (int t = 1; t <= 4; ++t) {
    al::XTRAJT(t, 1) = 3600.f * static_cast<float>(t);
    for (int p = 1; p <= 2; ++p) al::XVAR(1, 1, 1, t, 1, p) = 10.f * static_cast<float>(p) + static_cast<float>(t);
  }
  al::CTITRE.resize(2), al::CUNITE.resize(2), al::CCOMMENT.resize(2);
  al::CTITRE(1) = support::fit("THM", 100), al::CTITRE(2) = support::fit("TKE", 100);
  al::CUNITE(1) = al::CUNITE(2) = support::fit("K", 100);
  al::CCOMMENT(1) = al::CCOMMENT(2) = std::string(100, ' ');
  al::NGRIDIA.resize(2);
  al::NGRIDIA(1) = al::NGRIDIA(2) = 1;
  modd_type_and_lh::CTYPE = "CART";
  al::LPBREAD = false;
}

class PointSeries : public metafile_test::MetafileTest {};

TEST_F(PointSeries, OneCurvePerProcessInTheOrderOfTheTimes) {
  point_group(1);
  rc::LPRINT = true;
  const int frames = zephlot::frame_count();
  fixtures::output_of([] { zephlot::oper_process(1, "CART"); });
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(zephlot::frame_count() - frames, 2) << "a picture per process of the last part";
  EXPECT_EQ(zephlot::varfct_curve_count(), 0);
  support::units::close_all();
  const auto lines = fixtures::lines_of(fixtures::slurp("FICVAL"));
  std::vector<std::string> values;
  for (const auto &l : lines)
    if (l.size() > 5 && l[4] >= '1' && l[4] <= '3' && l.find("E+0") != std::string::npos) values.push_back(l);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_EQ(values[0], "    1     0.10800000E+05     0.13000000E+02");
  EXPECT_EQ(values[2], "    3     0.36000000E+04     0.11000000E+02");
  EXPECT_EQ(values[3], "    1     0.10800000E+05     0.23000000E+02");
}

TEST_F(PointSeries, AnAnimationOverTheTimesDrawsTheCurvesAsUsual) {
  point_group(1);
  rc::LANIMT = true;
  const int frames = zephlot::frame_count();
  fixtures::output_of([] { zephlot::oper_process(1, "CART"); });
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(zephlot::frame_count() - frames, 2);
  EXPECT_FALSE(zephlot::animation_store_open());
}

TEST_F(PointSeries, AnEarlierPartKeepsItsCurvesForThePicture) {
  point_group(3);
  const int frames = zephlot::frame_count();
  fixtures::output_of([] { zephlot::oper_process(1, "CART"); });
  EXPECT_EQ(zephlot::frame_count(), frames) << "no picture before the last part";
  EXPECT_EQ(zephlot::varfct_curve_count(), 2);
}

}  // namespace
