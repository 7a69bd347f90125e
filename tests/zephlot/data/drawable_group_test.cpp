// What a group must hold to be drawn: the shapes the model writes pass,
// extents of 0, sub-domains off the grid or not covering the values, and
// times and dates without an integer part are refused.
#include "zephlot/data/drawable_group.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"

namespace {

using zephlot::GridExtents;
using zephlot::GroupDim;

// The grid of the cases: 10 x 8 x 8 points with the halo.
const GridExtents kGrid{10, 8, 8};

// A group of TYPE over the sub-domain NIL .. NKH with the extents of the
// values II, IJ, IK, three times, one N index and one process.
GroupDim dim(const char *type, std::array<int, 6> box, std::array<int, 3> extents) {
  // The corner order is low then high: box {5, 4, 1, 5, 4, 8} gives I 5 .. 5, J 4 .. 4 and K 1 ..
  // 8.
  GroupDim d;
  d.type = type;
  d.long_form = true;
  d.nil = box[0], d.njl = box[1], d.nkl = box[2], d.nih = box[3], d.njh = box[4], d.nkh = box[5];
  d.ii = extents[0], d.ij = extents[1], d.ik = extents[2];
  d.it = 3, d.in = 1, d.ip = 1, d.intrajt = 1;
  return d;
}

// The lines as the program prints them.
std::string text_of(const std::vector<zephlot::Line> &lines) {
  // No lines give the empty string, which the tests read as "the group is accepted". Each printed
  // line ends in a newline here, so a message compared whole must end with one too.
  std::string t;
  for (const std::string &l : fixtures::output_of([&] {
         for (const auto &line : lines) zephlot::say(std::span<const support::Item>(line));
       }))
    t += l + "\n";
  return t;
}

TEST(DrawableGroup, TheShapesTheModelWritesAreDrawn) {
  struct Case {
    const char *what;
    GroupDim d;
    GridExtents grid;
  };
  GroupDim compressed = dim("CART", {2, 2, 2, 9, 7, 7}, {1, 1, 6});
  compressed.icp = compressed.jcp = true;
  GroupDim spectrum = dim("SPXY", {1, 1, 2, 6, 1, 2}, {6, 1, 1});
  spectrum.kcp = true;
  GroupDim station = dim("SSOL", {0, 0, 0, 0, 0, 0}, {1, 1, 4});
  station.long_form = false;  // the sub-domain left from an earlier group
  // The grid limits only some groups. A spectrum may run to I = 40 on a grid of 10 columns, while
  // a CART column at I = 11 is refused in the next test. Default extents set no upper bound, so 50
  // points pass.
  const Case cases[] = {
      {"whole grid", dim("CART", {1, 1, 1, 10, 8, 8}, {10, 8, 8}), kGrid},
      {"one column", dim("CART", {5, 4, 1, 5, 4, 8}, {1, 1, 8}), kGrid},
      {"field of one level", dim("CART", {1, 1, 2, 10, 8, 2}, {10, 8, 1}), kGrid},
      {"averaged over I and J", compressed, kGrid},
      {"masks placed on the grid, columns of every level", dim("MASK", {1, 1, 1, 10, 8, 8}, {1, 1, 8}), kGrid},
      {"spectrum along x", spectrum, kGrid},
      {"spectrum along y held along I", dim("SPXY", {1, 1, 2, 4, 8, 2}, {4, 1, 1}), kGrid},
      {"more wave numbers than the grid has columns", dim("SPXY", {1, 1, 2, 40, 1, 2}, {40, 1, 1}), kGrid},
      {"more wave numbers along K than the grid has levels", dim("SPXY", {1, 1, 1, 1, 1, 64}, {1, 1, 64}), kGrid},
      {"one-level file", dim("CART", {1, 1, 1, 10, 8, 1}, {10, 8, 1}), GridExtents{10, 8, 1}},
      {"no grid known", dim("CART", {1, 1, 1, 50, 50, 50}, {50, 50, 50}), GridExtents{}},
      {"station group", station, kGrid},
  };
  for (const Case &c : cases) EXPECT_EQ(text_of(zephlot::undrawable_extents("G", c.d, c.grid)), "") << c.what;
}

// Each case spoils a group in one respect and looks for the part of the message that names the
// axis or the extent at fault.
TEST(DrawableGroup, ExtentsAndSubDomainsThatCannotBeDrawnAreRefused) {
  struct Case {
    const char *what;
    GroupDim d;
    // Searched for as a fragment of the output. Bounds are printed right-aligned in 12 characters,
    // so the spaces count, whereas a zero extent is printed without padding, as in IK=0.
    std::string message;
  };
  // The group is taken by value, so the shared base stays intact and calls can be nested. Moving
  // the column to I = 11 needs both bounds: NIL alone would leave 11 .. 5, the reversed interval
  // that another case covers.
  auto with = [](GroupDim d, int GroupDim::*field, int v) {
    d.*field = v;
    return d;
  };
  // Accepted as it stands ("one column" above), so a refusal comes from the changed field. With
  // NKL = 3 the 8 values would run to level 10, past the top at 8; with NKH = 5 they start on the
  // grid but the bounds hold only 5 levels.
  const GroupDim column = dim("CART", {5, 4, 1, 5, 4, 8}, {1, 1, 8});
  // The short form has no sub-domain to check, yet its counts of times must still be nonzero.
  GroupDim station = dim("DRST", {0, 0, 0, 0, 0, 0}, {1, 1, 4});
  station.long_form = false;
  const Case cases[] = {
      {"no levels", with(column, &GroupDim::ik, 0), "DONNE UNE DIMENSION NULLE : IK=0 ; RIEN A TRACER"},
      {"no processes", with(column, &GroupDim::ip, 0), "IP=0"},
      {"no column of times", with(station, &GroupDim::intrajt, 0), "INTRAJT=0"},
      {"no times", with(station, &GroupDim::it, 0), "IT=0"},
      {"column right of the grid", with(with(column, &GroupDim::nil, 11), &GroupDim::nih, 11),
       "  LE SOUS-DOMAINE DU GROUPE G EN I (NIL=          11 NIH=          11) SORT DE LA GRILLE (1 A          10). GROUPE NON CHARGE \n"},
      {"bounds the wrong way", with(column, &GroupDim::njl, 6), "EN J (NJL=           6 NJH=           4) N'EST PAS UN INTERVALLE D'INDICES DE GRILLE"},
      {"column at index 0", with(with(column, &GroupDim::nil, 0), &GroupDim::nih, 0), "EN I (NIL=           0 NIH=           0) N'EST PAS"},
      {"levels past the top", with(column, &GroupDim::nkl, 3), "EN K (NKL=           3 NKH=           8) SORT DE LA GRILLE (1 A           8)"},
      {"fewer levels than values", with(column, &GroupDim::nkh, 5), "EN K (NKL=           1 NKH=           5) NE COUVRE PAS SES IK=           8 POINTS"},
      {"more columns than the bounds", with(column, &GroupDim::ii, 2), "EN I (NIL=           5 NIH=           5) NE COUVRE PAS SES II=           2 POINTS"},
      {"a compressed axis of two values", [&] {
         GroupDim d = with(dim("CART", {2, 2, 1, 9, 7, 8}, {2, 1, 8}), &GroupDim::njh, 2);
         d.icp = true;
         return d;
       }(), "EN I (NIL=           2 NIH=           9) NE COUVRE PAS SES II=           2 POINTS"},
      {"mask levels not covering", dim("MASK", {1, 1, 2, 10, 8, 4}, {1, 1, 8}), "EN K"},
      {"spectrum from below index 1", dim("SPXY", {-2000000000, 1, 2, 6, 1, 2}, {6, 1, 1}), "EN I"},
      {"spectrum level below index 1", dim("SPXY", {1, 1, 0, 6, 1, 0}, {6, 1, 1}), "EN K"},
  };
  for (const Case &c : cases) {
    const std::string got = text_of(zephlot::undrawable_extents("G", c.d, kGrid));
    EXPECT_NE(got.find(c.message), std::string::npos) << c.what << ": " << got;
  }
}

TEST(DrawableGroup, TimesAndDatesWithoutAnIntegerPartAreRefused) {
  // The ends of the accepted range: -2^31 is exact as a float, and 2147483520 is the last float
  // below 2^31, where the spacing is 128. A fraction such as 3600.5 is no obstacle.
  const std::vector<float> good = {-2147483648.f, 0.f, 3600.5f, 2147483520.f};
  EXPECT_EQ(text_of(zephlot::undrawable_times("G", good, 4)), "");
  EXPECT_EQ(text_of(zephlot::undrawable_dates("G", good)), "");
  // 2147483648 is the first float past the upper end. NaN compares false with every number, so a
  // range test has to be written so that NaN fails it.
  for (float bad : {NAN, INFINITY, -INFINITY, 1e36f, 1e30f, 2147483648.f, -2.2e9f}) {
    SCOPED_TRACE(bad);
    // The second time of the second column of two.
    std::vector<float> times = {0.f, 1.f, 2.f, 3.f};
    // Offset 3 is 1 * 2 + 1 with two times per column, and the message counts from 1 within the
    // column, hence INDICE 2.
    times[3] = bad;
    const std::string t = text_of(zephlot::undrawable_times("G", times, 2));
    EXPECT_NE(t.find("(INDICE           2) DU GROUPE G N'EST PAS UN NOMBRE DE SECONDES QUE L'AXE DES TEMPS PEUT TRACER"), std::string::npos) << t;
    // Value 4 of the dates of the second time.
    std::vector<float> dates(32, 1.f);
    // Dates take 16 values per time, so offset 19 = 16 + 3 is value 4 of time 2.
    dates[19] = bad;
    const std::string d = text_of(zephlot::undrawable_dates("G", dates));
    EXPECT_NE(d.find(" LA DATE DU TEMPS           2 (VALEUR           4) DU GROUPE G VAUT "),
              std::string::npos) << d;
  }
}

TEST(DrawableGroup, PositionsThatAreNotFiniteAreRefused) {
  // Positions need only be finite: 1e30, refused as a time, passes here, and so do negative
  // values.
  EXPECT_EQ(text_of(zephlot::undrawable_positions("G", ".TRAJZ", std::vector<float>{-1e-15f, 1e30f, -5.f})), "");
  const std::string t = text_of(zephlot::undrawable_positions("G", ".TRAJZ", std::vector<float>{1.f, 2.f, INFINITY}));
  EXPECT_EQ(t, "  LA POSITION         Infinity (VALEUR           3) DE L'ENREGISTREMENT .TRAJZ DU GROUPE G N'EST PAS "
               "UN NOMBRE FINI. GROUPE NON CHARGE \n");
  EXPECT_NE(text_of(zephlot::undrawable_positions("G", ".TRAJX", std::vector<float>{NAN})), "");
}

}  // namespace
