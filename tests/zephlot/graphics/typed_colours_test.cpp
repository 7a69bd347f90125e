// Colour indices typed at the terminal: those the colour table holds go to
// the area table in order; the others take the picture's fallback, said once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/records/colarea.hpp"

namespace {

// Each case runs with standard output captured, then the area table and the printed text are
// checked separately. With fallback 0, the typed list 3, 256, 5, 999 must enter 3, 0, 5, 0 and
// name only 256, the first index refused.
TEST(TypedColours, IndicesOutsideTheTableTakeTheFallbackSaidOnce) {
  struct Case {
    const char *name;
    std::vector<int> typed;
    int fallback;
    bool refuse_negative;
    std::vector<int> entered;
    const char *said;  // empty: nothing said
  } cases[] = {
      {"all usable", {3, 0, 255}, 0, false, {3, 0, 255}, ""},
      {"areas: beyond the table left unfilled", {3, 256, 5, 999}, 0, false, {3, 0, 5, 0},
       " image_fordiachro : indice de couleur 256 au-dela de 255 : intervalle non colore"},
      {"lines: negative kept (colour left as it is)", {-1, 300}, 1, false, {-1, 1},
       " image_fordiachro : indice de couleur 300 au-dela de 255 : isoligne dans la couleur 1"},
      {"negative refused", {4, -2, 7}, 0, true, {4, 0, 7},
       " image_fordiachro : indice de couleur -2 hors de 0 a 255 : suite"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // 9 is not among the values any case expects, so an entry that was never written shows up, and
    // the entry just past the typed ones can be tested for still holding it.
    colarea::ICOL.fill(9);
    ::testing::internal::CaptureStdout();
    zephlot::contour::enter_typed_colours(c.typed, "image_fordiachro", c.fallback, c.refuse_negative,
                                          c.fallback == 1 ? "isoligne dans la couleur 1"
                                          : c.refuse_negative ? "suite"
                                                              : "intervalle non colore");
    // Numbers are printed in fixed-width fields: compare with single blanks.
    std::string out;
    // A blank is dropped only when the text kept so far already ends in one. A leading run
    // therefore shrinks to a single blank, which the expected messages begin with.
    for (char ch : ::testing::internal::GetCapturedStdout())
      if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
    // The table counts from 1 while the vector counts from 0, hence k + 1.
    for (std::size_t k = 0; k < c.entered.size(); ++k) EXPECT_EQ(colarea::at(static_cast<int>(k + 1)), c.entered[k]) << k;
    EXPECT_EQ(colarea::at(static_cast<int>(c.entered.size() + 1)), 9) << "written past the typed indices";
    if (*c.said == 0) {
      EXPECT_EQ(out, "");
    } else {
      // Position 0 means that nothing was printed ahead of the message; what follows it, such as a
      // line end, is not compared.
      EXPECT_EQ(out.find(c.said), 0u) << out;
      EXPECT_EQ(out.find("indice de couleur", out.find("indice de couleur") + 1), std::string::npos) << "said more than once: " << out;
    }
  }
  // The table is global, so the filler and the last case's colours would otherwise outlive this
  // test.
  colarea::reset();
}

}  // namespace
