// The coordinate conversions in whole runs: grid indices to conformal
// coordinates and latitude-longitude (CONVIJ2XY), the tables of every grid
// point into FICVAL (CONVALLIJ2LL), latitude-longitude back to grid indices
// (CONVXY2IJ), on conformal and Cartesian files.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "support/fixed_text.hpp"

using e2e::E2E;

namespace {

namespace fx = fixtures;
using Lines = std::vector<std::string>;

// 7 x 5 points (halo included), so that the tables of every point end with
// a block of one column.
fx::ModelDescription grid_file(bool cartesian, const std::string &base = "run1") {
  fx::ModelDescription d;
  d.base = base;
  d.cartesian = cartesian;
  d.nimax = 5;
  d.njmax = 3;
  d.nkmax = 2;
  fx::write_model_file(d);
  // The caller keeps the description to compute the expected coordinates with fx::grid_x,
  // fx::grid_y and fx::latlon, so it must be the very one the file was written from.
  return d;
}

std::size_t count(const e2e::Run &run, const std::string &text) { return e2e::lines_with(run.lines, text).size(); }

// The fields of a table row between its asterisks (the label first), and
// the numbers among them.
std::vector<std::string> fields(const std::string &row) {
  std::vector<std::string> f;
  std::stringstream s(row);
  for (std::string part; std::getline(s, part, '*');) f.push_back(part);
  return f;
}
// Reading starts at field 1 because a label such as "1 et 4" itself begins with a number. After
// each number one more non-blank character is dropped, so "44.1, 5.2" in one field gives two
// values; numbers parted by blanks alone would lose the first character of the next one.
std::vector<double> numbers(const std::string &row) {
  std::vector<double> v;
  const auto f = fields(row);
  for (std::size_t k = 1; k < f.size(); ++k) {
    std::stringstream s(f[k]);
    for (double x; s >> x;) {
      v.push_back(x);
      char comma;
      s >> comma;
    }
  }
  return v;
}

const std::string kIj2xyHeader = "  GRILLES *   I   *   J   *      X      *      Y      *    LAT     *   LON  ";
const std::string kXy2ijHeader = "  GRILLES *    LAT     *    LON     *      X      *      Y      *   I   *   J  ";
const std::string kDashes = " " + std::string(78, '-');
// kLabels and kGrids run in parallel: entry g of kGrids is the grid position whose coordinates are
// expected in the rows labelled kLabels[g]. Positions 4, 6 and 7 share the rows of 1, 2 and 3,
// which leaves four rows per point. Any change of order must be made in both.
const char *const kLabels[] = {"  1 et 4  *", "  2 et 6  *", "  3 et 7  *", "  5       *"};
const int kGrids[] = {1, 2, 3, 5};

TEST_F(E2E, ConvIj2xyGivesCoordinatesPerGridPosition) {
  const fx::ModelDescription d = grid_file(false);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "CONVIJ2XY=3,2,4.5,3.5,0.5,2,9999.\n"
      "CONVIJ2XY=2,2,6,9999.\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // The point below I = 1 is refused; the odd last value is ignored.
  EXPECT_EQ(count(run, "  CONVIJ2XY : point hors de la grille (I de 1 a           7, J de 1 a           5) ; ignore :  0.50000000       2.0000000    "),
            1u);
  EXPECT_EQ(count(run, kIj2xyHeader), 2u);
  // This finds the table of the first directive, since both directives print the same header.
  const auto header = std::find(run.lines.begin(), run.lines.end(), kIj2xyHeader);
  ASSERT_NE(header, run.lines.end());
  EXPECT_EQ(*(header + 1), " " + std::string(78, '*'));
  // Per grid position 1, 2, 3, 5, the two points, each row under its dashes.
  const double points[2][2] = {{3., 2.}, {4.5, 3.5}};
  auto row = header + 2;
  // Rows are grouped by grid position, then by point, and each takes two lines with its dashes.
  // Four positions times two points move row 16 lines on from header + 2.
  for (int g = 0; g < 4; ++g)
    for (const auto &p : points) {
      SCOPED_TRACE(*row);
      ASSERT_EQ(row->rfind(kLabels[g], 0), 0u);
      const std::vector<double> v = numbers(*row);
      ASSERT_EQ(v.size(), 6u);
      EXPECT_EQ(v[0], p[0]);
      EXPECT_EQ(v[1], p[1]);
      // Between grid points the coordinate is interpolated linearly.
      const int i = static_cast<int>(p[0]), j = static_cast<int>(p[1]);
      // For I = 4.5, i is 4 and the weight 0.5, which gives the middle between points 4 and 5. For
      // I = 3 the weight is 0 and the coordinate of point 3 is left as it is.
      const double x = fx::grid_x(d, kGrids[g], i) + (p[0] - i) * (fx::grid_x(d, kGrids[g], i + 1) - fx::grid_x(d, kGrids[g], i));
      const double y = fx::grid_y(d, kGrids[g], j) + (p[1] - j) * (fx::grid_y(d, kGrids[g], j + 1) - fx::grid_y(d, kGrids[g], j));
      // X and Y are compared exactly, so the fixture's coordinates must survive being printed in
      // the table; latitude and longitude get a tolerance for their rounded digits.
      EXPECT_EQ(v[2], x);
      EXPECT_EQ(v[3], y);
      double lat = 0., lon = 0.;
      fx::latlon(d, x, y, lat, lon);
      EXPECT_NEAR(v[4], lat, 2e-5);
      EXPECT_NEAR(v[5], lon, 2e-5);
      EXPECT_EQ(*(row + 1), kDashes);
      row += 2;
    }
  // The prompt directly after the last dashes shows that the refused point left no row in the
  // table.
  EXPECT_EQ(*row, "  DIRECTIVE ? ");
  // Only the second directive asks for the point (2, 2), so this row proves that its complete pair
  // was still converted.
  EXPECT_EQ(count(run, "  1 et 4  *  2.00 *  2.00 *"), 1u);
}

TEST_F(E2E, AGridPointGoesThroughLatitudeAndLongitudeAndBack) {
  grid_file(false);
  const e2e::Run there = e2e::run_zephlot("_FILE1_'run1'\nCONVIJ2XY=3,2,6,4,9999.\nQUIT\n");
  SCOPED_TRACE(there.output);
  const auto rows = e2e::lines_with(there.lines, kLabels[0]);
  ASSERT_EQ(rows.size(), 2u);
  std::string list;
  for (const std::string &r : rows) {
    const std::vector<double> v = numbers(r);
    ASSERT_EQ(v.size(), 6u);
    const auto f = fields(r);
    // Fields 5 and 6 are LAT and LON, after the label, I, J, X and Y. The printed text is passed
    // on rather than a parsed number, so the second run reads exactly the digits the first one
    // wrote. The trailing comma lets the closing 9999. follow directly.
    list += std::string(support::trim(f[5])) + "," + std::string(support::trim(f[6])) + ",";
  }
  const e2e::Run back = e2e::run_zephlot("_FILE1_'run1'\nCONVXY2IJ=" + list + "9999.\nQUIT\n");
  SCOPED_TRACE(back.output);
  EXPECT_EQ(back.status, 0);
  EXPECT_EQ(count(back, kXy2ijHeader), 1u);
  // Mass points land on their own indices; on the u and v grids, half a
  // mesh away.
  auto indices = [&](const std::string &label) {
    std::vector<std::string> found;
    for (const std::string &r : e2e::lines_with(back.lines, label)) {
      const auto f = fields(r);
      found.push_back(f[f.size() - 2] + "*" + f.back());
    }
    return found;
  };
  EXPECT_EQ(indices(kLabels[0]), (std::vector<std::string>{"  3.00 *  2.00", "  6.00 *  4.00"}));
  // Point 3 of this grid lies half a mesh before mass point 3, which therefore falls between its
  // points 3 and 4, at 3.50.
  EXPECT_EQ(indices(kLabels[1]), (std::vector<std::string>{"  3.50 *  2.00", "  6.50 *  4.00"}));
  EXPECT_EQ(indices(kLabels[2]), (std::vector<std::string>{"  3.00 *  2.50", "  6.00 *  4.50"}));
  EXPECT_EQ(indices(kLabels[3]), (std::vector<std::string>{"  3.50 *  2.50", "  6.50 *  4.50"}));
}

TEST_F(E2E, ConvAllIj2llWritesEveryPointIntoFicval) {
  const fx::ModelDescription d = grid_file(false);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "CONVALLIJ2LL\n"
      "CONVALLIJ2LL=4,8,9999.\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, " CONVALLIJ2LL --> Les valeurs seront mises dans le fichier FICVAL "), 1u);
  EXPECT_EQ(count(run, "  CONVALLIJ2LL : position de grille           8 hors de 1 a 7 ; ignoree"), 1u);
  ASSERT_FALSE(run.ficval.empty());
  const Lines f = fx::lines_of(fx::slurp(run.ficval.string()));
  // Per table: 4 header lines, then 3 blocks of 4 lines and 5 rows.
  const std::size_t table = 4 + 3 * (4 + 5);
  ASSERT_EQ(f.size(), 5 * table);
  const char *const headers[] = {"  GRILLES N: 1  et  4   ITER:", "  GRILLES N: 2  et  6   ITER:",
                                 "  GRILLES N: 3  et  7   ITER:", "  GRILLE N: 5   ITER:", "  GRILLES N: 1  et  4   ITER:"};
  for (int t = 0; t < 5; ++t) {
    SCOPED_TRACE(t);
    const std::size_t at = t * table;
    EXPECT_EQ(f[at], "  FICHIER: run1" + std::string(24, ' '));
    EXPECT_EQ(f[at + 1], std::string(headers[t]) + "           3 CONVERSION I,J -> LAT,LON ");
    EXPECT_EQ(f[at + 2], "  niinf   1 njinf   1 nisup   7 njsup   5");
    EXPECT_EQ(f[at + 3], "  NBVAL en I    7 NBVAL en J    5");
    EXPECT_EQ(f[at + 4], " " + std::string(78, '*'));
    EXPECT_EQ(f[at + 5], "    I->           1                     2                     3");
    EXPECT_EQ(f[at + 6], " J         Lat  ,  Lon              Lat  ,  Lon              Lat  ,  Lon");
  }
  // Rows from J = 5 down to 1; the last block holds column 7 alone.
  const int grid[] = {1, 2, 3, 5, 4};
  for (int t = 0; t < 5; ++t) {
    const std::size_t last = t * table + 4 + 2 * 9;
    EXPECT_EQ(f[last + 1], "    I->           7");
    for (int j = 5; j >= 1; --j) {
      const std::string &r = f[last + 4 + (5 - j)];
      SCOPED_TRACE(r);
      // The fixed width, 31 characters, is asserted first because the substr calls below rely on
      // it: J in columns 0 to 3, latitude from 6, longitude from 18, then the closing asterisk.
      ASSERT_EQ(r.size(), 4u + 2 + 10 + 2 + 10 + 1 + 2);
      EXPECT_EQ(std::stoi(r.substr(0, 4)), j);
      EXPECT_EQ(r.substr(r.size() - 3), "  *");
      double lat = 0., lon = 0.;
      fx::latlon(d, fx::grid_x(d, grid[t], 7), fx::grid_y(d, grid[t], j), lat, lon);
      EXPECT_NEAR(std::stod(r.substr(6, 10)), lat, 2e-5);
      EXPECT_NEAR(std::stod(r.substr(18, 10)), lon, 2e-5);
    }
  }
}

TEST_F(E2E, OnACartesianGridOnlyConformalCoordinatesAreGiven) {
  const fx::ModelDescription d = grid_file(true);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "CONVIJ2XY=3,2,9999.\n"
      "CONVXY2IJ=44.7,4.6,9999.\n"
      "CONVALLIJ2LL\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  // This header is also the beginning of kIj2xyHeader, so the check for LAT on the next line is
  // needed to rule out the geographic columns.
  EXPECT_EQ(count(run, "  GRILLES *   I   *   J   *      X      *      Y      "), 1u);
  EXPECT_EQ(count(run, "LAT"), 0u);
  for (int g = 0; g < 4; ++g) {
    const Lines rows = e2e::lines_with(run.lines, kLabels[g]);
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<double> v = numbers(rows[0]);
    // Four numbers, I, J, X and Y, where a conformal file gives six.
    ASSERT_EQ(v.size(), 4u) << rows[0];
    EXPECT_EQ(v[2], fx::grid_x(d, kGrids[g], 3));
    EXPECT_EQ(v[3], fx::grid_y(d, kGrids[g], 2));
  }
  // Every point has the reference latitude and longitude: nothing to
  // convert back, no table of every point.
  EXPECT_EQ(count(run, "  In the cartesian geometry, reference latitude and longitude are the same for the whole domain:"),
            2u);
  EXPECT_EQ(count(run, kXy2ijHeader), 0u);
  // The first check is on the path and the second on the content: the file exists but nothing was
  // written into it. Without an attached model file, as in the next test, even the path is empty.
  ASSERT_FALSE(run.ficval.empty());
  EXPECT_EQ(fx::slurp(run.ficval.string()), "");
}

TEST_F(E2E, ConversionsWithoutAFileSayWhatIsMissing) {
  const e2e::Run run = e2e::run_zephlot(
      "CONVIJ2XY=1,1,9999.\n"
      "CONVALLIJ2LL\n"
      "CONVXY2IJ=44.,5.,9999.\n"
      "QUIT\n");
  SCOPED_TRACE(run.output);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(count(run, "  Vous devez ouvrir le fichier pour lequel vous demandez l'information avec _file1_..."), 3u);
  EXPECT_EQ(count(run, "  puis entrer a nouveau votre directive "), 3u);
  EXPECT_EQ(count(run, "GRILLES"), 0u);
  EXPECT_TRUE(run.ficval.empty());
  // QUIT adds no prompt, so the four input lines give three.
  EXPECT_EQ(count(run, "  DIRECTIVE ? "), 3u) << "every directive gets its prompt";
}

}  // namespace
