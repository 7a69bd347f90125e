// The contour stages shared by the horizontal and the vertical-plane
// images: the same stages on the same field give the same levels, fills
// and colours whatever the plane, and each plane's words (its routine, the
// header of its levels, its questions and fallbacks) come from the plane
// it is handed.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/ini_cst.hpp"
#include "support/farray.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/plots/contours/contour_stages.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

namespace ct = zephlot::contour;
namespace nc = modn_ncar;
namespace rc = modd_resolvcar;

constexpr std::string_view kQuestionA[] = {" QUESTION A", " A: one per interval"};
constexpr std::string_view kQuestionB[] = {" QUESTION B"};

const ct::Plane kA{.routine = "plane_a",
                   .header = " >>>>>>>PLANE_A VARIABLE : ",
                   .index_lines = ct::IndexLines::kHorizontal,
                   .tiling = ct::Tiling::Rows,
                   .cmn = 1.E10f,
                   .cmx = 1.E9f,
                   .refuse_negative_colours = false,
                   .area_fallback = "left blank",
                   .line_fallback = "line in colour 1",
                   .hatch_question = kQuestionA,
                   .levels_before_typed_line_colours = false,
                   .single_colour_as_item = true,
                   .says_grey_reversal = true,
                   .trace_tag = " ** a"};
const ct::Plane kB{.routine = "plane_b",
                   .header = " >>>>>>>PLANE_B VARIABLE : ",
                   .index_lines = ct::IndexLines::kVertical,
                   .tiling = ct::Tiling::Squares,
                   .cmn = 1.E11f,
                   .cmx = 1.E10f,
                   .refuse_negative_colours = true,
                   .area_fallback = "indice 0",
                   .line_fallback = "indice 1",
                   .hatch_question = kQuestionB,
                   .levels_before_typed_line_colours = true,
                   .single_colour_as_item = false,
                   .says_grey_reversal = false,
                   .trace_tag = ""};

class ContourStages : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    model_files::ini_cst();
    zephlot::inidef();
    modd_contour_work::reset_tuning();
    c_opngks();
  }
  void TearDown() override {
    if (zephlot::gks::operating_state() > 0) c_clsgks();
    zephlot::directive_input().reset(std::cin);
    colarea::reset();
    ScratchDirTest::TearDown();
  }
  void answers(const std::string &text) {
    input_.str(text);
    input_.clear();
    zephlot::directive_input().reset(input_);
  }

  // A ramp from 0 to 10 across 12 by 10 points, with the levels 2.5, 5 and
  // 7.5 of a list, handed to the package: the image of PLANE.
  ct::Image contoured(const ct::Plane &plane) {
    field_ = support::FArray<float, 2>(12, 10);
    for (int j = 1; j <= 10; ++j)
      for (int i = 1; i <= 12; ++i) field_(i, j) = 10.f * static_cast<float>(i - 1) / 11.f;
    nc::NIMNMX = 2;
    rc::XISOLEV(1) = 2.5f, rc::XISOLEV(2) = 5.f, rc::XISOLEV(3) = 7.5f, rc::XISOLEV(4) = 9999.f;
    ct::Image im(plane);
    im.ytext = "TH";
    im.frame_text = "TH K=2";
    ct::look_up_levels(im, field_);
    EXPECT_TRUE(ct::set_levels(im));
    ct::fit_pieces(12, 10);
    ct::rect(field_.data(), 12, 10);
    im.incl = ct::pick_levels(field_.data());
    im.contoured = true;
    return im;
  }

  static std::vector<std::string> with(const std::vector<std::string> &lines, std::string_view part) {
    std::vector<std::string> found;
    for (const std::string &l : lines)
      if (l.find(part) != std::string::npos) found.push_back(l);
    return found;
  }

  support::FArray<float, 2> field_;
  std::istringstream input_;
};

TEST_F(ContourStages, LevelsRampAndHatchesAreThoseOfTheFieldWhateverThePlane) {
  for (const ct::Plane *plane : {&kA, &kB}) {
    SCOPED_TRACE(plane->routine);
    ct::Image im = contoured(*plane);
    ASSERT_EQ(im.incl, 3);
    EXPECT_EQ(im.mode, 2);

    // The ramp: the header, the levels with their areas, the hues turned
    // over (rising levels, rising ramp).
    const auto ramp = fixtures::output_of([&] { ct::area_ramp(im, 1); });
    ASSERT_EQ(with(ramp, plane->header).size(), 1u);
    EXPECT_EQ(with(ramp, plane->header)[0].find(std::string(plane->header) + "TH K=2 NB ISOC. :"), 1u);
    EXPECT_EQ(std::vector<float>(im.zlev.begin(), im.zlev.end()), (std::vector<float>{2.5f, 5.f, 7.5f}));
    for (const std::string &label : im.labels) EXPECT_EQ(label.size(), 8u);
    for (int j = 1; j <= 3; ++j) {
      int below = 0, above = 0;
      c_cpseti("PAI", j);
      c_cpgeti("AIB", &below);
      c_cpgeti("AIA", &above);
      EXPECT_EQ(below, j);
      EXPECT_EQ(above, j + 1);
    }
    EXPECT_EQ(ct::area_colours(im), (std::vector<int>{6, 5, 4, 3}));

    // Typed hatch patterns: the plane's question, one pattern per interval.
    modd_hach::LHACHSEL = true;
    answers("4\n1 2 3 4\n");
    std::optional<std::vector<int>> fills;
    const auto hatch = fixtures::output_of([&] { fills = ct::hatch_stage(im, field_.data()); });
    modd_hach::LHACHSEL = false;
    ASSERT_TRUE(fills);
    EXPECT_EQ(*fills, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(with(hatch, " QUESTION ").size(), 1u);
    EXPECT_NE(with(hatch, " QUESTION ")[0].find(plane->hatch_question.front()), std::string::npos);
    EXPECT_EQ(with(hatch, " A: one per interval").size(), plane == &kA ? 1u : 0u);
    EXPECT_EQ(with(hatch, " >>>>>>>VOUS DEVEZ FOURNIR ").size(), 1u);
  }
}

TEST_F(ContourStages, TypedAndSingleLineColoursSpeakThePlane) {
  struct Case {
    const ct::Plane *plane;
    const char *single;   // the single colour as the plane writes it
    int negative;         // what a negative index typed becomes
    const char *refused;  // the index beyond the colour table said, with what it becomes
  } cases[] = {
      {&kA, " COULEUR UNIQUE :            5", -1, "255 : line in colour 1"},
      {&kB, " COULEUR UNIQUE : 5", 1, "255 : indice 1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.plane->routine);
    ct::Image im = contoured(*c.plane);
    modd_rsisocol::LCOLISONE = true;
    modd_rsisocol::NCOLISONE1 = 5;
    const auto single = fixtures::output_of([&] { EXPECT_TRUE(ct::line_colour_stage(im)); });
    modd_rsisocol::LCOLISONE = false;
    ASSERT_EQ(with(single, " COULEUR UNIQUE :").size(), 1u);
    const std::string line = with(single, " COULEUR UNIQUE :")[0];
    EXPECT_EQ(line.substr(line.find(" COULEUR UNIQUE :")), c.single) << line;
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(colarea::at(j), 5);

    // Typed line colours: the plane's fallback, and its header of the
    // levels before the question or after the answers.
    nc::LCOLINESEL = true;
    answers("3\n300 -1 9\n");
    const auto typed = fixtures::output_of([&] { EXPECT_TRUE(ct::line_colour_stage(im)); });
    nc::LCOLINESEL = false;
    EXPECT_EQ(colarea::at(1), 1);
    EXPECT_EQ(colarea::at(2), c.negative);
    EXPECT_EQ(colarea::at(3), 9);
    std::size_t header = typed.size(), refused = typed.size();
    for (std::size_t k = 0; k < typed.size(); ++k) {
      if (typed[k].find(c.plane->header) != std::string::npos) header = k;
      if (typed[k].find(std::string(c.plane->routine) + " : indice de couleur ") != std::string::npos &&
          typed[k].find(c.refused) != std::string::npos)
        refused = k;
    }
    std::string said;
    for (const std::string &l : typed) said += l + "\n";
    ASSERT_LT(header, typed.size()) << said;
    ASSERT_LT(refused, typed.size()) << said;
    EXPECT_EQ(header < refused, c.plane->levels_before_typed_line_colours);
  }
}

}  // namespace
