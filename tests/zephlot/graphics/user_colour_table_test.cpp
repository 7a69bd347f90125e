// The user's colour-table file: what a table holds, and the tables that are
// refused whole (short, malformed, out of range), so that the default table
// stays in their place.
#include "zephlot/graphics/user_colour_table.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ColourTableFile, ATableGivesItsColoursInOrder) {
  const zephlot::ColourTableFile t = zephlot::parse_colour_table("3\n 2 1. 0. 0.\n3, 0.5, 0.25, 1\n4 0\n 0 1\n");
  EXPECT_TRUE(t.refusal.empty()) << t.refusal;
  ASSERT_EQ(t.colours.size(), 3u);
  EXPECT_EQ(t.colours[0].index, 2);
  EXPECT_FLOAT_EQ(t.colours[0].r, 1.f);
  EXPECT_EQ(t.colours[1].index, 3);
  EXPECT_FLOAT_EQ(t.colours[1].g, 0.25f);
  // A record may run over two lines.
  EXPECT_EQ(t.colours[2].index, 4);
  EXPECT_FLOAT_EQ(t.colours[2].b, 1.f);
}

TEST(ColourTableFile, ShortOrMalformedTablesAreRefusedWhole) {
  struct Case {
    const char *name, *text, *reason;
  } cases[] = {
      {"empty", "", "pas de nombre de couleurs"},
      {"no count", "deux\n2 1 0 0\n", "pas de nombre de couleurs"},
      {"count 0", "0\n", "nombre de couleurs 0 hors de 1 a 256"},
      {"count too large", "300\n", "nombre de couleurs 300 hors de 1 a 256"},
      {"short", "3\n2 1 0 0\n3 0 1 0\n", "3 couleurs annoncees, 2 lues"},
      {"a word", "2\n2 1 0 0\n3 vert 1 0\n", "couleur 2 illisible"},
      {"index beyond the table", "1\n256 1 0 0\n", "couleur 1 illisible ou hors limites"},
      {"negative index", "1\n-1 1 0 0\n", "couleur 1 illisible ou hors limites"},
      {"intensity above 1", "1\n5 1.5 0 0\n", "couleur 1 illisible ou hors limites"},
      {"negative intensity", "1\n5 0 -0.1 0\n", "couleur 1 illisible ou hors limites"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const zephlot::ColourTableFile t = zephlot::parse_colour_table(c.text);
    EXPECT_NE(t.refusal.find(c.reason), std::string::npos) << t.refusal;
    EXPECT_TRUE(t.colours.empty());
  }
}

}  // namespace
