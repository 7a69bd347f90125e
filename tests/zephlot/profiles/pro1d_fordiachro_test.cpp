// The texts of the profile plot: the caption of the stations of an SSOL
// group, whose positions take the width they need, and the lines that the
// names set by the user print.
#include "zephlot/plots/profiles/pro1d_fordiachro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/graphics/metafile_test.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_pro1d_fordiachro.hpp"

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
using metafile_test::MetafileTest;

// Three levels of an SSOL group with stations at (X(n), Y(n)).
class StationProfile : public MetafileTest {
 protected:
  void SetUp() override {
    MetafileTest::SetUp();
    saved_pro1d_fordiachro::reset();
    modd_type_and_lh::CTYPE = "SSOL";
    rc::L1DT = true;
    rc::CTIMEC = support::fit("TIME =    3600.", 16);
    modn_para::XHMIN = modn_para::XHMAX = 0.f;
    values.resize(3), heights.resize(3);
    for (int k = 1; k <= 3; ++k) values(k) = 280.f + k, heights(k) = 500.f * k;
  }
  void TearDown() override {
    al::XTRAJX.deallocate(), al::XTRAJY.deallocate();
    rc::LVARNPVUSER = false;
    rc::CVARNPV1.assign(22, ' '), rc::CVARNPV2.assign(22, ' ');
    MetafileTest::TearDown();
  }
  void stations(std::initializer_list<std::pair<float, float>> xy) {
    al::XTRAJX.resize(1, 1, static_cast<long>(xy.size()));
    al::XTRAJY.resize(1, 1, static_cast<long>(xy.size()));
    int n = 0;
    for (const auto &[x, y] : xy) ++n, al::XTRAJX(1, 1, n) = x, al::XTRAJY(1, 1, n) = y;
  }
  // Curve KLOOP of NPARTS, for station N.
  std::vector<std::string> curve(int kloop, int nparts, int n) {
    rc::NSUPERDIA = nparts, rc::NLOOPN = n;
    modd_super::LSUPER = nparts >= 2, modd_super::NSUPER = kloop;
    std::string legend(110, ' ');
    return fixtures::output_of([&] { zephlot::pro1d_fordiachro(1, heights, values, 280.f, 284.f, 4, legend, "THM K"); });
  }
  support::FArray<float, 1> values, heights;
};

TEST_F(StationProfile, StationPositionsTakeTheWidthTheyNeed) {
  stations({{25000.f, 150000.f}, {65000.f, 5000.f}, {1234567.f, -20.f}});
  curve(1, 3, 1);
  EXPECT_EQ(saved_pro1d_fordiachro::YCARCOU.substr(0, 28), "SSOL N.  1  (25000.,150000.)");
  curve(2, 3, 2);
  curve(3, 3, 3);
  // The wider first entry moves the next ones along, the third onto the
  // second line.
  EXPECT_EQ(std::string(support::trim_right(saved_pro1d_fordiachro::YCARCOU)), "SSOL N.  1  (25000.,150000.)     2  (65000.,5000.)");
  EXPECT_EQ(std::string(support::trim_right(saved_pro1d_fordiachro::YCAR)), "          3  (1234567., -20.)");
}

TEST_F(StationProfile, NamesSetByTheUserAreSaidWhateverTheTraceLevel) {
  stations({{25000.f, 15000.f}});
  rc::NVERBIA = 0;
  rc::LVARNPVUSER = true;
  rc::CVARNPV1 = support::fit("THETA", 22), rc::CVARNPV2 = support::fit("WHITE", 22);
  const auto first = curve(1, 2, 1), second = curve(2, 2, 1);
  auto said = [](const std::vector<std::string> &out, const std::string &line) {
    return std::find(out.begin(), out.end(), line) != out.end();
  };
  EXPECT_TRUE(said(first, "  ***pro1d CVARNPV1 " + support::fit("THETA", 22)));
  EXPECT_TRUE(said(second, "  NSUPER=2 YTEX "));
}

}  // namespace
