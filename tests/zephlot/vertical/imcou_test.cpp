// The vertical-plane image of an oblique section: the window and mapping
// of the vertical range (heights, pressures in hPa or Pa), the ground
// polygon, and the level rules whose faults are mended here: a reversed
// range of mode 1 never hands a negative count to the package, and typed
// levels beyond the package's tables are refused.
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "section_fixture.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/plots/vertical/precou_fordiachro.hpp"
#include "zephlot/plots/vertical/veriflen_fordiachro.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/temv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace pa = modn_para;
namespace pv = modd_pvt;
namespace rc = modd_resolvcar;

class ImcouTest : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    model_files::ini_cst();
    section_test::grid(12, 10, 4);
    modd_tit::CTITALL = "DEFAULT   ";
    modd_tit::LTITDEF = true;
    std::string scratch(10, ' ');
    zephlot::resolv_tit("CTITALL", scratch);
    c_opngks();
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    zephlot::directive_input().reset(std::cin);
    ScratchDirTest::TearDown();
  }

  // An oblique section of 6 points through a field rising with x and with
  // the levels (the levels below the ground and above the top missing).
  void cut() {
    section_test::start_and_angle(3, 3, 30, 6);
    fixtures::output_of([] { zephlot::veriflen_fordiachro(); });
    support::FArray<float, 3> field(14, 12, 6);
    for (int k = 1; k <= 6; ++k)
      for (int j = 1; j <= 12; ++j)
        for (int i = 1; i <= 14; ++i) field(i, j, k) = 280.f + static_cast<float>(i) + 2.f * static_cast<float>(k);
    section_ = support::FArray<float, 2>(pa::NLMAX, 6);
    fixtures::output_of([&] { zephlot::precou_fordiachro(field, section_); });
  }
  std::vector<std::string> draw() {
    std::string legend(110, ' ');
    return fixtures::output_of([&] { zephlot::imcou_fordiachro(section_, rc::XDIAINT, legend, "TH K"); });
  }
  void answers(const std::string &text) {
    input_.str(text);
    input_.clear();
    zephlot::directive_input().reset(input_);
  }
  static std::size_t count(const std::vector<std::string> &lines, const std::string &part) {
    std::size_t n = 0;
    for (const std::string &l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  support::FArray<float, 2> section_;
  std::istringstream input_;
};

// The window of an oblique section: the distance along it by the vertical
// range; an empty range is the ground to the top level of the first point;
// pressures are bottom first, in Pa, on a logarithmic ordinate.
TEST_F(ImcouTest, TheWindowOfASectionByItsVerticalRange) {
  struct Case {
    const char *what;
    bool lpresy;
    float xhmin, xhmax, xpmin, xpmax;
    float zwb, zwt;
    int mapping;
  };
  const float top = section_test::level_height(5);  // level NKMAX + 1
  const Case cases[] = {
      {"empty range", false, 0.f, 0.f, 0.f, 0.f, 0.f, top, 1},
      {"equal bounds", false, 500.f, 500.f, 0.f, 0.f, 0.f, top, 1},
      {"heights", false, 200.f, 2500.f, 0.f, 0.f, 200.f, 2500.f, 1},
      {"pressures in hPa, exchanged", true, 0.f, 0.f, 300.f, 1000.f, 100000.f, 30000.f, 2},
      {"pressure range given directly", true, 1000.f, 200.f, 0.f, 0.f, 100000.f, 20000.f, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    cut();
    pv::LPRESY = c.lpresy;
    pa::XHMIN = c.xhmin, pa::XHMAX = c.xhmax;
    pv::XPMIN = c.xpmin, pv::XPMAX = c.xpmax;
    draw();
    const zephlot::VerticalImageRecord &r = zephlot::last_vertical_image();
    EXPECT_FLOAT_EQ(r.zwl, 0.f);
    EXPECT_FLOAT_EQ(r.zwr, modd_coord::XDS(pa::NLMAX, 1));
    EXPECT_FLOAT_EQ(r.zwb, c.zwb);
    EXPECT_FLOAT_EQ(r.zwt, c.zwt);
    EXPECT_EQ(r.mapping, c.mapping);
    if (c.xpmin != c.xpmax) {
      EXPECT_FLOAT_EQ(pv::XPMIN, 1000.f) << "the larger pressure first";
      EXPECT_FLOAT_EQ(pv::XPMAX, 300.f);
    }
    // The ground polygon on either ordinate: the section's ground closed
    // along the bottom; on pressures, the pressure at the ground, between
    // those of the two levels about it.
    ASSERT_EQ(r.ground_x.size(), static_cast<std::size_t>(pa::NLMAX) + 2);
    EXPECT_TRUE(r.ground);
    if (c.lpresy) {
      for (int p = 1; p <= pa::NLMAX; ++p) {
        const float z = r.ground_z[static_cast<std::size_t>(p)];
        const float p1 = modd_cvert::XWORKZ(p, 1, 1), p2 = modd_cvert::XWORKZ(p, 2, 1);
        if (p1 > 0.f && p2 > 0.f) {
          EXPECT_GE(z, std::min(p1, p2) * 0.9999f) << p;
          EXPECT_LE(z, std::max(p1, p2) * 1.0001f) << p;
        } else {
          EXPECT_FLOAT_EQ(z, pa::XHMIN) << p;
        }
      }
    } else {
      EXPECT_TRUE(r.ground);
      EXPECT_FLOAT_EQ(r.ground_z.front(), pa::XHMIN);
      EXPECT_FLOAT_EQ(r.ground_z.back(), pa::XHMIN);
      EXPECT_FLOAT_EQ(r.ground_x.back(), r.ground_x[r.ground_x.size() - 2]);
    }
    pv::LPRESY = false;
  }
}

// Mode 1 with a reversed range, or an interval of the wrong sign, registered
// for the variable (the global bounds are checked by their lookup), falls
// back to the package's own levels for this image with a message: the
// level count is never below 1.
TEST_F(ImcouTest, AReversedRangeNeverGivesTheContouringANegativeCount) {
  struct Case {
    const char *what;
    float min, max, step;
  };
  const Case cases[] = {{"reversed range", 300.f, 290.f, 1.f}, {"interval of the wrong sign", 290.f, 300.f, -1.f}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    cut();
    modn_ncar::NIMNMX = 1;
    // Registered for the variable, so that the lookup keeps them.
    rc::CISOMN = {"TH"}, rc::XISOMN = {c.min};
    rc::CISOMX = {"TH"}, rc::XISOMX = {c.max};
    rc::CISOINT = {"TH"}, rc::XISOINT = {c.step};
    const auto out = draw();
    const zephlot::VerticalImageRecord &r = zephlot::last_vertical_image();
    EXPECT_EQ(count(out, "INCOMPATIBLE AVEC MIN"), 1u);
    EXPECT_EQ(r.mode, -1);
    EXPECT_GE(r.count, 1);
    EXPECT_TRUE(r.isolines);
    EXPECT_EQ(modn_ncar::NIMNMX, 1) << "the setting is kept for later plots";
  }
}

// Levels typed at the terminal (mode 2 without a list): each answer is
// read until 9999.; more than the package takes are refused with one
// message, and the end of the input ends the list.
TEST_F(ImcouTest, TypedLevelsBeyondTheTablesAreRefused) {
  struct Case {
    const char *what;
    int typed;
    bool closed;
    int levels;
  };
  const Case cases[] = {{"three levels", 3, true, 3}, {"300 levels", 300, true, 256}, {"input ended", 4, false, 4}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    cut();
    modn_ncar::NIMNMX = 2;
    std::string text;
    for (int k = 0; k < c.typed; ++k) text += std::to_string(280 + k) + ".\n";
    if (c.closed) text += "9999.\n";
    answers(text);
    const auto out = draw();
    const zephlot::VerticalImageRecord &r = zephlot::last_vertical_image();
    EXPECT_EQ(count(out, " NIMNMX=2 . ABSENCE DE VALEURS DANS XISOLEV="), 1u);
    EXPECT_EQ(r.count, c.levels);
    EXPECT_EQ(r.mode, 2);
    if (c.typed > 256) {
      EXPECT_GE(count(out, "256"), 1u) << "the refusal says the limit";
    }
  }
}

}  // namespace

// A frame of one-dimensional time plots of stations lists the N index of
// each layer: the first layer starts the top title with the type and its
// index, each later layer appends a new index once, and the last layer
// draws the title. Surface stations come with their positions, each
// written in five characters or as many as it needs, the next entries
// after it; an entry that passes column 50 starts the second title.
TEST_F(ImcouTest, TheLayersOfATimePlotOfStationsListTheirIndicesInTheTitle) {
  namespace su = modd_super;
  namespace al = modd_alloc_fordiachro;
  struct Case {
    const char *type;
    const char *first, *second;  // the two top titles
  };
  const Case cases[] = {
      {"DRST", "DRST N.  1    2    3", nullptr},
      {"SSOL", "SSOL N.  1  (25000.,15000.)     2  (65000.,5000.)", "          3  (1234567., -20.)"},
  };
  al::XTRAJX.resize(1, 1, 3), al::XTRAJY.resize(1, 1, 3);
  const float x[] = {25000.f, 65000.f, 1234567.f}, y[] = {15000.f, 5000.f, -20.f};
  for (int n = 1; n <= 3; ++n) al::XTRAJX(1, 1, n) = x[n - 1], al::XTRAJY(1, 1, n) = y[n - 1];
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    rc::LPVT = true;
    rc::L1DT = true;
    modd_type_and_lh::CTYPE = c.type;
    rc::NSUPERDIA = 4;
    su::LSUPER = true;
    su::NSUPER = 0;
    // Four times by four levels, placed by the caller.
    temv::NX = 4, temv::NZ = 4;
    for (int i = 1; i <= 4; ++i) {
      temv::X(i) = 3600.f * static_cast<float>(i);
      for (int k = 1; k <= 4; ++k) temv::Z(i, k) = 100.f * static_cast<float>(k);
    }
    logi::LOGI(1) = true, logi::LOGI(2) = false;
    section_ = support::FArray<float, 2>(4, 4);
    for (int k = 1; k <= 4; ++k)
      for (int i = 1; i <= 4; ++i) section_(i, k) = static_cast<float>(i + k);
    const int indices[] = {1, 2, 1, 3};
    const std::string head = std::string(c.type) + " N.";
    for (int layer = 1; layer <= 4; ++layer) {
      SCOPED_TRACE(layer);
      rc::NLOOPN = indices[layer - 1];
      rc::NLOOPSUPER = layer;
      pa::NLMAX = 4;
      c_set(0.1f, 0.9f, 0.1f, 0.9f, 3600.f, 14400.f, 100.f, 400.f, 1);
      draw();
      const auto &texts = zephlot::last_vertical_image().texts;
      const auto title = std::find_if(texts.begin(), texts.end(), [&](const auto &t) { return t.text.rfind(head, 0) == 0; });
      if (layer < 4) {
        EXPECT_EQ(title, texts.end()) << "the title waits for the last layer";
        continue;
      }
      ASSERT_NE(title, texts.end());
      EXPECT_EQ(title->text, c.first);
      EXPECT_FLOAT_EQ(title->y, 0.98f);
      const bool second = title + 1 != texts.end() && (title + 1)->y == 0.95f;
      EXPECT_EQ(second, c.second != nullptr);
      if (second && c.second) {
        EXPECT_EQ((title + 1)->text, c.second);
      }
    }
    EXPECT_TRUE(saved_imcou_fordiachro::ISTM.empty()) << "the list freed by the last layer";
  }
  su::LSUPER = false;
  rc::LPVT = rc::L1DT = false;
  al::XTRAJX.deallocate(), al::XTRAJY.deallocate();
}
