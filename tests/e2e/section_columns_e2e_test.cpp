// Whole runs of the pictures that read only some columns of their group: a
// time-height section at a point of a section reads the columns there of
// every member of a numbered range and of every file of a series, each at
// its own times, at the grid's corners too; the values it lists are the
// fixture's at that grid point.
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

using Lines = std::vector<std::string>;

// A 40 x 30 x 4 conformal file BASE: the numbered range THM01 to THM03 and
// THM, each of two hourly times from FIRST on.
fixtures::ModelDescription write_file(const std::string &base, double first) {
  fixtures::ModelDescription d;
  d.base = base;
  d.nimax = 40, d.njmax = 30, d.nkmax = 4;
  const fixtures::Group thm = fixtures::cart_group("THM", {fixtures::theta_process()}, {first, first + 3600.});
  d.groups = fixtures::numbered_groups(thm, 1, 3, 1, 2);
  d.groups.push_back(thm);
  fixtures::write_model_file(d);
  return d;
}

// The tables of the time-height sections listed in FICVAL: per table (a
// header "CV  G:" and its blocks of five times), its rows of values, the
// level first, then one value per time, the top level first.
std::vector<std::vector<std::vector<double>>> tables(const Lines &f) {
  std::vector<std::vector<std::vector<double>>> found;
  for (std::size_t l = 0; l < f.size(); ++l) {
    if (f[l].rfind("CV  G:", 0) == 0) found.emplace_back();
    if (f[l].rfind("  K  I->", 0) != 0 || found.empty()) continue;
    std::vector<std::vector<double>> &rows = found.back();
    const bool first_block = rows.empty();
    for (std::size_t r = l + 2, n = 0; r < f.size() && f[r].rfind(" ****", 0) != 0; ++r, ++n) {
      std::istringstream in(f[r]);
      std::vector<double> row;
      for (double v; in >> v;) row.push_back(v);
      if (first_block) rows.push_back(row);
      else if (n < rows.size() && !row.empty()) rows[n].insert(rows[n].end(), row.begin() + 1, row.end());
    }
  }
  return found;
}

}  // namespace

TEST_F(E2E, ATimeHeightSectionReadsTheColumnsOfItsPointInEveryStretchOfItsTimes) {
  const fixtures::ModelDescription d1 = write_file("run1", 3600.), d2 = write_file("run2", 10800.);
  const int ni = fixtures::iiu(d1), nj = fixtures::iju(d1), iku = fixtures::iku(d1);
  // The section's start, angle and profile point: the corners of the
  // physical domain and a point inside.
  struct Point {
    int i, j, angle, profile;
  };
  const Point points[] = {{2, 2, 0, 1}, {ni - 1, nj - 1, 180, 1}, {ni - 1, 2, 90, 3}, {20, 15, 270, 7}};
  std::string directives = "_FILE1_'run1'\n_FILE2_'run2'\nLPRINT=T\n";
  for (const Point &p : points)
    directives += "NIDEBCOU=" + std::to_string(p.i) + " NJDEBCOU=" + std::to_string(p.j) +
                  " NLANGLE=" + std::to_string(p.angle) + " NLMAX=8 NPROFILE=" + std::to_string(p.profile) +
                  "\nTHM01-03_PVT__FILE1_\nTHM_PVT__FILE1__FILE2_\n";
  const e2e::Run run = e2e::run_zephlot(directives + "QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto found = tables(fixtures::lines_of(fixtures::slurp(run.ficval.string())));
  ASSERT_EQ(found.size(), 2 * std::size(points)) << run.output;
  for (std::size_t s = 0; s < found.size(); ++s) {
    const Point &p = points[s / 2];
    const bool range = s % 2 == 0;
    // The section goes from grid point to grid point along its direction.
    const int di = p.angle == 0 ? 1 : p.angle == 180 ? -1 : 0, dj = p.angle == 90 ? 1 : p.angle == 270 ? -1 : 0;
    const int i = p.i + di * (p.profile - 1), j = p.j + dj * (p.profile - 1);
    SCOPED_TRACE(std::string(range ? "range" : "series") + " at I=" + std::to_string(i) + " J=" + std::to_string(j));
    ASSERT_EQ(found[s].size(), static_cast<std::size_t>(iku));
    // Three members, or two files, of two times each.
    const int times = range ? 6 : 4;
    for (const std::vector<double> &row : found[s]) {
      ASSERT_EQ(row.size(), static_cast<std::size_t>(times + 1));
      const int k = static_cast<int>(row[0]);
      for (int t = 1; t <= times; ++t) {
        // Member or file (t - 1) / 2, at its time (t - 1) % 2 + 1.
        const int m = (t - 1) / 2, mt = (t - 1) % 2 + 1;
        const fixtures::ModelDescription &d = range || m == 0 ? d1 : d2;
        const fixtures::Group &g = fixtures::group_named(d, range ? "THM0" + std::to_string(m + 1) : "THM");
        const double want = k == 1 || k == iku ? 999. : fixtures::group_value(d, g, i, j, k, mt, 1, 1);
        EXPECT_NEAR(row[static_cast<std::size_t>(t)], want, 1e-4 * std::abs(want)) << "level " << k << " time " << t;
      }
    }
  }
}
