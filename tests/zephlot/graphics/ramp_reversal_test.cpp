// LCOLBR turns the colour ramp of the areas or of the coloured isolines
// upside down when the levels and the ramp both rise; one rule for every
// picture that fills or colours by level.
#include <gtest/gtest.h>

#include <vector>

#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace {

TEST(RampReversal, OnlyARisingRampOverRisingLevelsIsTurned) {
  struct Case {
    const char *name;
    bool lcolbr;
    std::vector<float> levels;
    std::vector<int> ramp;  // the first entries of the area colour table
    int n;
    bool reversed;
    std::vector<int> after;
  } cases[] = {
      {"areas: one more colour than levels", true, {1.f, 2.f, 3.f}, {3, 4, 5, 6}, 4, true, {6, 5, 4, 3}},
      {"isolines: a colour per level", true, {1.f, 2.f, 3.f}, {3, 4, 5, 6}, 3, true, {5, 4, 3, 6}},
      {"without LCOLBR", false, {1.f, 2.f, 3.f}, {3, 4, 5, 6}, 4, false, {3, 4, 5, 6}},
      {"falling levels", true, {3.f, 2.f, 1.f}, {3, 4, 5, 6}, 4, false, {3, 4, 5, 6}},
      {"a ramp already falling", true, {1.f, 2.f, 3.f}, {6, 5, 4, 3}, 4, false, {6, 5, 4, 3}},
      {"ends of one colour", true, {1.f, 2.f}, {4, 9, 4}, 3, false, {4, 9, 4}},
      {"a single level", true, {5.f}, {3, 4}, 1, false, {3, 4}},
      {"no level", true, {}, {3, 4}, 1, false, {3, 4}},
      {"past the table", true, {1.f, 2.f}, {3, 4}, colarea::kSize + 1, false, {3, 4}},
  };
  const bool saved = modn_ncar::LCOLBR;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modn_ncar::LCOLBR = c.lcolbr;
    colarea::ICOL.fill(1);
    for (std::size_t k = 0; k < c.ramp.size(); ++k) colarea::set(static_cast<int>(k + 1), c.ramp[k]);
    EXPECT_EQ(zephlot::contour::reverse_ramp(c.levels, c.n), c.reversed);
    std::vector<int> after;
    for (std::size_t k = 0; k < c.after.size(); ++k) after.push_back(colarea::at(static_cast<int>(k + 1)));
    EXPECT_EQ(after, c.after);
  }
  modn_ncar::LCOLBR = saved;
  colarea::reset();
}

}  // namespace
