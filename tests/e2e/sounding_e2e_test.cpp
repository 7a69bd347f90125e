// Whole runs of the soundings on a file whose columns follow a known
// atmosphere: one chart per time, a series of soundings with its wind
// picture, the FICVAL blocks against the temperatures worked out from the
// fixture's potential temperature and pressure, the curves of the chart
// against the temperatures and dew points of the formulas, a sounding at a
// latitude and longitude interpolated, the refusals (a point outside the
// grid, a missing wind component) that leave the next sounding whole, and
// the balloons of an RSPL group on the chart and as curves against time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

constexpr int kI = 4, kJ = 3;
constexpr double kKappa = 1. / 3.5;  // XRD / XCPD of the program

fixtures::ModelDescription sounding_file(const std::string &base = "snd") {
  fixtures::ModelDescription d;
  d.base = base;
  fixtures::use_sounding_profile(d);
  return d;
}

// The column of the file at (I, J), time index T: pressure (Pa),
// temperature (K), vapour (kg/kg), level by level (1 to IKU).
struct Column {
  std::vector<double> p, t, rv;
};
Column column(const fixtures::ModelDescription &d, int i, int j, int t) {
  Column c;
  for (int k = 1; k <= fixtures::iku(d); ++k) {
    const double p = fixtures::group_value(d, fixtures::group_named(d, "PABSM"), i, j, k, t, 1, 1);
    const double th = fixtures::group_value(d, fixtures::group_named(d, "THM"), i, j, k, t, 1, 1);
    c.p.push_back(p);
    c.t.push_back(th * std::pow(p / 1e5, kKappa));
    c.rv.push_back(fixtures::group_value(d, fixtures::group_named(d, "RVM"), i, j, k, t, 1, 1));
  }
  return c;
}

// The dew point (Celsius) of the formulas: vapour pressure of the mixing
// ratio, the Magnus formula inverted.
double dew_point(double rv, double p_pa) {
  const double w = rv * 1000., e = p_pa * 0.01 * w / (w + 622.), b = std::log(e / 6.1078);
  return 237.3 * b / (17.269388 - b);
}

// Point of the chart (temperature in Celsius, pressure in Pa) in fractions
// of the picture.
ctxt::Point on_chart(double t_celsius, double p_pa) {
  const double y = 132.182 - 44.061 * std::log10(p_pa * 0.01), x = 0.54 * t_celsius + 0.90692 * y;
  return {0.05 + 0.9 * (x + 19.) / 46.1, 0.05 + 0.9 * y / 44.061};
}

bool has_vertex(const ctxt::Picture &pic, const ctxt::Point &p, double tol = 1.5e-3) {
  for (const auto &line : pic.polylines)
    for (const ctxt::Point &q : line)
      if (std::fabs(q.x - p.x) < tol && std::fabs(q.y - p.y) < tol) return true;
  return false;
}

// The temperature curve and the dew-point curve of COLUMN are on PIC: a
// vertex at every level drawn (levels 2 to IKU - 1, the temperature up to
// 100 hPa, the dew point while the temperature is above -40 C).
void expect_curves(const ctxt::Picture &pic, const Column &c) {
  for (std::size_t k = 1; k + 1 < c.p.size(); ++k) {
    SCOPED_TRACE("level " + std::to_string(k + 1));
    if (c.p[k] >= 1e4) {
      EXPECT_TRUE(has_vertex(pic, on_chart(c.t[k] - 273.16, c.p[k]))) << "temperature";
    }
    if (c.t[k] - 273.16 > -40.) {
      EXPECT_TRUE(has_vertex(pic, on_chart(dew_point(c.rv[k], c.p[k]), c.p[k]))) << "dew point";
    }
  }
}

// The FICVAL sounding blocks: header line, the position ("nirs ..." or
// "xirs ..."), then the rows k, T, P, RV, U, V from the top level down.
std::vector<e2e::FicvalBlock> blocks(const std::string &ficval) {
  std::vector<e2e::FicvalBlock> found = e2e::ficval_blocks(ficval, "RS  G:");
  for (e2e::FicvalBlock &b : found) std::erase_if(b.rows, [](const std::vector<double> &r) { return r.size() != 6; });
  return found;
}

void expect_block(const e2e::FicvalBlock &b, const Column &c, double seconds) {
  EXPECT_NE(b.header.find(" T:" + std::string(seconds < 10000 ? "   " : "  ") + std::to_string(int(seconds)) + ".s"),
            std::string::npos)
      << b.header;
  ASSERT_EQ(b.rows.size(), c.p.size());
  for (const auto &r : b.rows) {
    const std::size_t k = static_cast<std::size_t>(r[0]) - 1;
    SCOPED_TRACE("level " + std::to_string(k + 1));
    EXPECT_NEAR(r[1], c.t[k], 0.011);
    EXPECT_NEAR(r[2], c.p[k], 0.6);
    EXPECT_NEAR(r[3], c.rv[k], 1e-6 * c.rv[k] + 1e-12);
  }
}

const std::string kStart = "_FILE1_'snd'\nLDATFILE=F\nNIRS=4\nNJRS=3\n";

TEST_F(E2E, ASoundingAtAGridPointOnThreeTimesDrawsThreeChartsAndListsEachOfThem) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nTHM_RS__T_3600_TO_10800\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 3) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  const auto found = blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(found.size(), 3u);
  for (int t = 1; t <= 3; ++t) {
    SCOPED_TRACE("time " + std::to_string(t));
    const Column c = column(d, kI, kJ, t);
    // Each block is the sounding of its own time.
    expect_block(found[t - 1], c, 3600. * t);
    EXPECT_EQ(found[t - 1].line_starting("nirs"), "nirs    4 njrs    3 (grille 1)");
    // The winds are those of the mass point: the means of the two u points
    // about it along I and of the two v points along J.
    for (const auto &r : found[t - 1].rows) {
      const int k = static_cast<int>(r[0]);
      const double u = 0.5 * (fixtures::group_value(d, fixtures::group_named(d, "UM"), kI, kJ, k, t, 1, 1) +
                              fixtures::group_value(d, fixtures::group_named(d, "UM"), kI + 1, kJ, k, t, 1, 1));
      const double v = 0.5 * (fixtures::group_value(d, fixtures::group_named(d, "VM"), kI, kJ, k, t, 1, 1) +
                              fixtures::group_value(d, fixtures::group_named(d, "VM"), kI, kJ + 1, k, t, 1, 1));
      EXPECT_NEAR(r[4], u, 0.006) << "level " << k;
      EXPECT_NEAR(r[5], v, 0.006) << "level " << k;
    }
    expect_curves(pics[t - 1], c);
    // The background's colours: red, green and orange.
    EXPECT_EQ((pics[t - 1].colours.at(2)), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ((pics[t - 1].colours.at(3)), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(pics[t - 1].colours.at(62)[0], 255);
  }
  EXPECT_EQ(e2e::lines_with(run.lines, "  HTEXTE I= 4 J= 3").size(), 3u);
}

// Superposed parts of different time counts: each part has its soundings,
// one chart per time, whichever part has more times.
TEST_F(E2E, SuperposedSoundingsOfDifferentTimeCountsEachDrawTheirCharts) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  for (const std::string request : {"THM_RS__T_3600_ON_THM_RS__T_3600_TO_10800",
                                    "THM_RS__T_3600_TO_10800_ON_THM_RS__T_3600"}) {
    SCOPED_TRACE(request);
    std::filesystem::remove("FICVAL");
    const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\n" + request + "\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(e2e::lines_with(run.lines, "plus de sondages").empty()) << run.output;
    ASSERT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
    const auto found = blocks(fixtures::slurp(run.ficval.string()));
    ASSERT_EQ(found.size(), 4u);
    const bool one_first = request.find("3600_ON") != std::string::npos;
    const int times[2][4] = {{1, 1, 2, 3}, {1, 2, 3, 1}};
    for (int s = 0; s < 4; ++s) {
      const int t = times[one_first ? 0 : 1][s];
      expect_block(found[static_cast<std::size_t>(s)], column(d, kI, kJ, t), 3600. * t);
    }
  }
}

// Soundings at the corners of the grid: the columns there, and at the
// last points the winds of the means continued linearly from the two
// before them.
TEST_F(E2E, SoundingsAtTheCornersOfTheGridListTheirColumnsAndTheWindsContinuedThere) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  const int ni = fixtures::iiu(d), nj = fixtures::iju(d);
  const std::pair<int, int> points[] = {{1, 1}, {ni, nj}, {ni - 1, 1}, {1, nj - 1}};
  std::string directives = "_FILE1_'snd'\nLDATFILE=F\nLPRINT=T\n";
  for (const auto &[i, j] : points)
    directives += "NIRS=" + std::to_string(i) + "\nNJRS=" + std::to_string(j) + "\nTHM_RS__T_3600\n";
  const e2e::Run run = e2e::run_zephlot(directives + "QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
  const auto found = blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(found.size(), 4u);
  // The wind component C at the mass point (I, J): the mean with the upper
  // neighbour along its direction, continued at the last point.
  auto wind = [&](const char *name, int i, int j, int k, bool along_i) {
    const fixtures::Group &g = fixtures::group_named(d, name);
    auto at = [&](int n) { return along_i ? fixtures::group_value(d, g, n, j, k, 1, 1, 1)
                                          : fixtures::group_value(d, g, i, n, k, 1, 1, 1); };
    const int n = along_i ? i : j, last = along_i ? ni : nj;
    auto mean = [&](int m) { return 0.5 * (at(m) + at(m + 1)); };
    return n < last ? mean(n) : 2. * mean(last - 1) - mean(last - 2);
  };
  for (std::size_t s = 0; s < 4; ++s) {
    const auto [i, j] = points[s];
    SCOPED_TRACE("I=" + std::to_string(i) + " J=" + std::to_string(j));
    expect_block(found[s], column(d, i, j, 1), 3600.);
    for (const auto &r : found[s].rows) {
      const int k = static_cast<int>(r[0]);
      EXPECT_NEAR(r[4], wind("UM", i, j, k, true), 0.006) << "level " << k;
      EXPECT_NEAR(r[5], wind("VM", i, j, k, false), 0.006) << "level " << k;
    }
  }
}

// The x of the vertical staffs of PIC (lines from the bottom to the top of
// the chart), in chart units.
std::vector<double> staffs(const ctxt::Picture &pic) {
  std::vector<double> xs;
  const double bottom = 0.05, top = 0.95;
  for (const auto &line : pic.polylines)
    if (line.size() == 2 && std::fabs(line[0].x - line[1].x) < 1e-4 && std::fabs(line[0].y - bottom) < 1e-3 &&
        std::fabs(line[1].y - top) < 1e-3)
      xs.push_back((line[0].x - 0.05) / 0.9 * 46.1 - 19.);
  return xs;
}

TEST_F(E2E, ASeriesOfSoundingsDrawsEveryCurveOnOneChartThenOneWindStaffPerSounding) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot(kStart + "THM_RS1__T_3600_ON_THM_RS1__T_7200_ON_THM_RS1__T_10800\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  for (int t = 1; t <= 3; ++t) {
    SCOPED_TRACE("time " + std::to_string(t));
    expect_curves(pics[0], column(d, kI, kJ, t));
  }
  const auto xs = staffs(pics[1]);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_NEAR(xs[0], -14.4, 0.01);
  EXPECT_NEAR(xs[1], -14.4 + 36.9 / 2., 0.01);
  EXPECT_NEAR(xs[2], 22.5, 0.01);
  EXPECT_EQ(e2e::lines_with(run.lines, " *operB AV DEALLOCATE(XTRS,XPRS,XURS,XVRS,XRVRS,XTIMRS) ").size(), 1u);
}

// The strokes of PIC (polylines) that OTHER does not have: the texts a
// run drew besides those of the other run.
std::vector<std::vector<ctxt::Point>> strokes_besides(const ctxt::Picture &pic, const ctxt::Picture &other) {
  auto same = [](const std::vector<ctxt::Point> &a, const std::vector<ctxt::Point> &b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  std::vector<std::vector<ctxt::Point>> out;
  for (const auto &l : pic.polylines)
    if (std::none_of(other.polylines.begin(), other.polylines.end(), [&](const auto &o) { return same(l, o); }))
      out.push_back(l);
  return out;
}

// The top title of the chart stands in the strip above the labels of the
// isotherms that end at the top of the chart (they reach 0.9837 of the
// picture), inside the picture.
TEST_F(E2E, TheTopTitleOfTheChartStandsAboveTheLabelsOfTheIsotherms) {
  fixtures::write_model_file(sounding_file());
  const std::string request = "THM_RS__T_3600\nQUIT\n";
  const e2e::Run bare = e2e::run_zephlot(kStart + request);
  ASSERT_EQ(e2e::metafile_frames(bare.gmeta), 1) << bare.output;
  const auto without = ctxt::pictures(bare.gmeta.string());
  const e2e::Run titled = e2e::run_zephlot(kStart + "LTITDEF=F\nCTITT1='Demo - sounding at grid point (20, 15)'\n" + request);
  ASSERT_EQ(e2e::metafile_frames(titled.gmeta), 1) << titled.output;
  const auto title = strokes_besides(ctxt::pictures(titled.gmeta.string())[0], without[0]);
  ASSERT_GT(title.size(), 20u);
  for (const auto &stroke : title)
    for (const ctxt::Point &p : stroke) {
      EXPECT_GT(p.y, 0.9838) << p.x;
      EXPECT_LE(p.y, 1.);
    }
}

// With twelve soundings the time labels of the wind staffs stand above the
// frame, clear of the arrows, one apart from the next.
TEST_F(E2E, TheTimeLabelsOfTwelveWindStaffsStandApartAboveTheArrows) {
  fixtures::write_model_file(sounding_file());
  std::string parts;
  for (int j = 0; j < 12; ++j) parts += std::string(j == 0 ? "" : j % 3 == 0 ? "&\n_ON_" : "_ON_") + "THM_RS1__T_" + std::to_string(3600 * (j % 3 + 1));
  const e2e::Run run = e2e::run_zephlot(kStart + parts + "\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  // The strokes of the labels: the short polylines above the staffs' arrows.
  std::vector<std::pair<double, double>> spans;
  for (const auto &l : pics[1].polylines) {
    double lo = 1., hi = 0., bottom = 1.;
    for (const ctxt::Point &p : l) lo = std::min(lo, p.x), hi = std::max(hi, p.x), bottom = std::min(bottom, p.y);
    if (bottom > 0.93 && hi - lo < 0.02) {
      EXPECT_GT(bottom, 0.95) << "a label stroke in the frame at x " << lo;
      spans.emplace_back(lo, hi);
    }
  }
  std::sort(spans.begin(), spans.end());
  // Labels are the groups of strokes that a gap wider than the space
  // between two characters separates.
  int labels = spans.empty() ? 0 : 1;
  for (std::size_t i = 1; i < spans.size(); ++i) {
    double reach = 0.;
    for (std::size_t k = 0; k < i; ++k) reach = std::max(reach, spans[k].second);
    if (spans[i].first - reach > 0.008) ++labels;
  }
  EXPECT_EQ(labels, 12);
}

TEST_F(E2E, ASeriesOfOneSoundingHasItsOnlyStaffAtTheLeft) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "THM_RS1__T_7200\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  const auto xs = staffs(pics[1]);
  ASSERT_EQ(xs.size(), 1u);
  EXPECT_NEAR(xs[0], -14.4, 0.01);
  // Its arrows are drawn: more lines than the frame and the staff.
  EXPECT_GT(pics[1].polylines.size(), 10u);
}

TEST_F(E2E, ASoundingAtALatitudeAndLongitudeInterpolatesItsColumn) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  // A point inside the cell of the mass points (4, 3) to (5, 4).
  const double x = 0.3 * fixtures::grid_x(d, 1, 4) + 0.7 * fixtures::grid_x(d, 1, 5);
  const double y = 0.6 * fixtures::grid_y(d, 1, 3) + 0.4 * fixtures::grid_y(d, 1, 4);
  double lat = 0., lon = 0.;
  fixtures::latlon(d, x, y, lat, lon);
  char point[80];
  std::snprintf(point, sizeof point, "XIRS=%.6f\nXJRS=%.6f\n", lat, lon);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'snd'\nLDATFILE=F\n" + std::string(point) +
                                        "LPRINT=T\nTHM_RS__T_3600\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  const auto found = blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_FALSE(found[0].line_starting("xirs").empty());
  // Bilinear weights of the point in its cell.
  const Column c44 = column(d, 4, 3, 1), c54 = column(d, 5, 3, 1), c45 = column(d, 4, 4, 1), c55 = column(d, 5, 4, 1);
  Column expected;
  for (std::size_t k = 0; k < c44.p.size(); ++k) {
    auto mix = [&](auto member) {
      return 0.3 * 0.6 * (c44.*member)[k] + 0.7 * 0.6 * (c54.*member)[k] + 0.3 * 0.4 * (c45.*member)[k] +
             0.7 * 0.4 * (c55.*member)[k];
    };
    // The temperature comes from the interpolated potential temperature
    // and pressure.
    const double p = mix(&Column::p);
    double theta = 0.;
    const double w[4] = {0.18, 0.42, 0.12, 0.28};
    const Column *cs[4] = {&c44, &c54, &c45, &c55};
    for (int n = 0; n < 4; ++n) theta += w[n] * cs[n]->t[k] * std::pow(1e5 / cs[n]->p[k], kKappa);
    expected.p.push_back(p);
    expected.t.push_back(theta * std::pow(p / 1e5, kKappa));
    expected.rv.push_back(mix(&Column::rv));
  }
  for (const auto &r : found[0].rows) {
    const std::size_t k = static_cast<std::size_t>(r[0]) - 1;
    SCOPED_TRACE("level " + std::to_string(k + 1));
    EXPECT_NEAR(r[1], expected.t[k], 0.03);
    EXPECT_NEAR(r[2], expected.p[k], 2.);
    EXPECT_NEAR(r[3], expected.rv[k], 1e-4 * expected.rv[k] + 1e-10);
  }
  EXPECT_EQ(e2e::lines_with(run.lines, " XTH(NIRS,NJRS,:,IT,IN,IP) ").size(), 3u);
}

TEST_F(E2E, ASoundingBeyondTheLastColumnOfItsGroupsTakesThatColumnNotZero) {
  // Groups that stop one column short of the grid: a point between their
  // last column and the grid's last has no upper neighbour.
  auto d = sounding_file();
  const int last = fixtures::iiu(d) - 1;
  for (fixtures::Group &g : d.groups)
    if (g.type == fixtures::GroupType::CART) g.box.ih = last;
  fixtures::write_model_file(d);
  const double x = 0.7 * fixtures::grid_x(d, 1, last) + 0.3 * fixtures::grid_x(d, 1, last + 1);
  const double y = fixtures::grid_y(d, 1, 3);
  double lat = 0., lon = 0.;
  fixtures::latlon(d, x, y, lat, lon);
  char point[80];
  std::snprintf(point, sizeof point, "XIRS=%.6f\nXJRS=%.6f\n", lat, lon);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'snd'\nLDATFILE=F\n" + std::string(point) +
                                        "LPRINT=T\nTHM_RS__T_3600\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  const auto found = blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(found.size(), 1u) << run.output;
  const Column c = column(d, last, 3, 1);
  for (const auto &r : found[0].rows) {
    const std::size_t k = static_cast<std::size_t>(r[0]) - 1;
    EXPECT_NEAR(r[2], c.p[k], 2.) << "level " << k + 1;
    EXPECT_GT(r[1], 150.) << "level " << k + 1;
  }
}

TEST_F(E2E, ASoundingOutsideTheGridIsRefusedAndTheNextOneIsDrawn) {
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'snd'\nLDATFILE=F\nLPRINT=T\nXIRS=60.\nXJRS=4.8\nTHM_RS__T_3600\nNIRS=4\nNJRS=3\nTHM_RS__T_7200\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, " POINT DU SONDAGE HORS DE LA GRILLE : LAT=").size(), 1u) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  const auto found = blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_EQ(found.size(), 1u);
  expect_block(found[0], column(d, kI, kJ, 2), 7200.);
  expect_curves(ctxt::pictures(run.gmeta.string())[0], column(d, kI, kJ, 2));
}

TEST_F(E2E, ASoundingWithoutItsWindComponentIsRefusedAndTheNextOneIsDrawn) {
  auto partial = sounding_file("novm");
  std::erase_if(partial.groups, [](const fixtures::Group &g) { return g.name == "VM"; });
  fixtures::write_model_file(partial);
  const auto d = sounding_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'snd'\n_FILE2_'novm'\nLDATFILE=F\nNIRS=4\nNJRS=3\nTHM_RS__T_3600_FILE2_\nTHM_RS__T_3600_FILE1_\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, " VM N'EXISTE PAS").size(), 1u) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  expect_curves(ctxt::pictures(run.gmeta.string())[0], column(d, kI, kJ, 1));
}

}  // namespace

namespace {

// A file with an RSPL group of two balloons rising at 5 m/s, one value per
// minute for 40 minutes: temperature in Celsius, pressure, wind and vapour
// of the sounding-like atmosphere along the way.
fixtures::ModelDescription balloon_file() {
  fixtures::ModelDescription d = sounding_file("bal");
  std::vector<double> times;
  for (int m = 1; m <= 40; ++m) times.push_back(60. * m);
  const std::vector<fixtures::Process> processes = {
      {"TEMP", "C", "TEMPERATURE", 1, [](const fixtures::Point &p) { return fixtures::sounding_temperature(p) - 273.16; }},
      {"PRES", "Pa", "PRESSURE", 1, fixtures::sounding_pressure},
      {"U", "m/s", "WIND U", 1, fixtures::sounding_u},
      {"V", "m/s", "WIND V", 1, fixtures::sounding_v},
      {"RV", "kg/kg", "VAPOUR", 1, fixtures::sounding_vapour}};
  d.groups.push_back(fixtures::rspl_group("BALLOON", processes, {{30000., 30000.}, {50000., 20000.}}, 150., 5., 2.,
                                          1., times));
  return d;
}

TEST_F(E2E, BalloonSoundingsOfAnRsplGroupAreDrawnOnTheChartOnePerSoundingOrAllOnOne) {
  const auto d = balloon_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'bal'\nLDATFILE=F\nLPRINT=T\nBALLOON_RS__N_1,2\nBALLOON_RS1__N_1_ON_BALLOON_RS1__N_2\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // Two charts, then a chart of both and its wind picture.
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 4) << run.output;
  const auto found = blocks(fixtures::slurp(run.ficval.string()));
  ASSERT_GE(found.size(), 2u) << fixtures::slurp(run.ficval.string());
  const auto pics = ctxt::pictures(run.gmeta.string());
  const fixtures::Group &g = fixtures::group_named(d, "BALLOON");
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("balloon " + std::to_string(n));
    EXPECT_NE(found[n - 1].header.find("G:BALLOON"), std::string::npos) << found[n - 1].header;
    ASSERT_EQ(found[n - 1].rows.size(), 40u);
    for (int t = 1; t <= 40; t += 13) {
      const double tc = fixtures::group_value(d, g, 1, 1, 1, t, n, 1);
      const double p = fixtures::group_value(d, g, 1, 1, 1, t, n, 2);
      const double rv = fixtures::group_value(d, g, 1, 1, 1, t, n, 5);
      EXPECT_NEAR(found[n - 1].rows[40 - t][1], tc + 273.16, 0.011);
      EXPECT_TRUE(has_vertex(pics[n - 1], on_chart(tc, p)));
      if (tc > -40.) {
        EXPECT_TRUE(has_vertex(pics[n - 1], on_chart(dew_point(rv, p), p)));
      }
      EXPECT_TRUE(has_vertex(pics[2], on_chart(tc, p)));
    }
  }
  const auto xs = staffs(pics[3]);
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NEAR(xs[0], -14.4, 0.01);
  EXPECT_NEAR(xs[1], 22.5, 0.01);
}

// The chart of a series of balloons is dated by the first time of part 1,
// whichever balloon part 1 names.
TEST_F(E2E, TheChartOfASeriesOfBalloonsHasTheDateOfTheFirstTimeOfPartOne) {
  fixtures::write_model_file(balloon_file());
  for (const char *request : {"BALLOON_RS1__N_2_ON_BALLOON_RS1__N_1", "BALLOON_RS1__N_1_ON_BALLOON_RS1__N_2",
                              "BALLOON_RS1__N_2_T_600_TO_1200_ON_BALLOON_RS1__N_1"}) {
    SCOPED_TRACE(request);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'bal'\nLDATFILE=F\nNVERBIA=1\n") + request + "\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto dates = e2e::lines_with(run.lines, " CLEGEND2 ");
    ASSERT_EQ(dates.size(), 1u) << run.output;
    const bool range = std::string(request).find("_T_600") != std::string::npos;
    EXPECT_NE(dates[0].find(range ? "0H10M" : "0H 1M"), std::string::npos) << dates[0];
    EXPECT_EQ(dates[0].find("0H40M"), std::string::npos) << dates[0];
  }
}

// The height of a balloon against time (_ZT_) and a process against time
// (_FT_) are a frame each, listed with the balloon's times: its heights
// (launched at 150 m, rising at 5 m/s) and its temperatures; each frame
// draws its curve through the 40 values, the heights on a straight line.
TEST_F(E2E, TheHeightOfARsplBalloonAgainstTimeAndItsProcessesAreCurves) {
  const auto d = balloon_file();
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'bal'\nLDATFILE=F\nLPRINT=T\nBALLOON_ZT__N_1\nBALLOON_FT__N_1_P_1\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const std::string ficval = fixtures::slurp(run.ficval.string());
  const auto heights = e2e::ficval_blocks(ficval, "TRAXY  "), temperatures = e2e::ficval_blocks(ficval, "VARFCT ");
  ASSERT_EQ(heights.size(), 1u) << ficval;
  ASSERT_EQ(temperatures.size(), 1u) << ficval;
  const std::string titles = heights[0].line_starting("TITX:");
  EXPECT_NE(titles.find("TITY:         Z "), std::string::npos) << titles;
  EXPECT_NE(temperatures[0].header.find("P:TEMP"), std::string::npos) << temperatures[0].header;
  const fixtures::Group &g = fixtures::group_named(d, "BALLOON");
  ASSERT_EQ(heights[0].points.size(), 40u);
  ASSERT_EQ(temperatures[0].points.size(), 40u);
  for (int t = 1; t <= 40; ++t) {
    SCOPED_TRACE("time " + std::to_string(t));
    const fixtures::Point at = fixtures::group_point(d, g, 1, 1, 1, t, 1);
    const auto [time, z] = heights[0].points[static_cast<std::size_t>(t - 1)];
    EXPECT_DOUBLE_EQ(time, at.t);
    EXPECT_NEAR(z, 150. + 5. * (at.t - 60.), 1e-3);
    const auto [time2, tc] = temperatures[0].points[static_cast<std::size_t>(t - 1)];
    EXPECT_DOUBLE_EQ(time2, at.t);
    EXPECT_NEAR(tc, fixtures::group_value(d, g, 1, 1, 1, t, 1, 1), 1e-6 * std::fabs(tc) + 1e-6);
  }
  // The longest line of each frame is its curve: a vertex per listed
  // value, where the frame's axes put the time and the value.
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 2u);
  for (std::size_t f = 0; f < 2; ++f) {
    SCOPED_TRACE(f == 0 ? "heights" : "temperatures");
    const auto &listed = (f == 0 ? heights : temperatures)[0].points;
    std::vector<ctxt::Point> curve;
    for (const auto &line : pics[f].polylines)
      if (line.size() > curve.size()) curve = line;
    ASSERT_EQ(curve.size(), listed.size());
    // Both coordinates of vertex K are those of the listed pair K on axes
    // through the first and the last vertex.
    const auto [t0, v0] = listed.front();
    const auto [t1, v1] = listed.back();
    const ctxt::Point first = curve.front(), last = curve.back();
    for (std::size_t k = 0; k < curve.size(); ++k) {
      const auto [t, v] = listed[k];
      EXPECT_NEAR(curve[k].x, first.x + (last.x - first.x) * (t - t0) / (t1 - t0), 1e-3) << k;
      EXPECT_NEAR(curve[k].y, first.y + (last.y - first.y) * (v - v0) / (v1 - v0), 1e-3) << k;
    }
    EXPECT_GT(curve.back().x, curve.front().x + 0.5) << "time runs to the right across the frame";
  }
}

// The box of a stroke (the smallest rectangle that holds its points), and
// whether two boxes come closer than GAP.
struct Box {
  double left = 1., right = 0., bottom = 1., top = 0.;
};
Box box_of(const std::vector<ctxt::Point> &stroke) {
  Box b;
  for (const ctxt::Point &p : stroke)
    b.left = std::min(b.left, p.x), b.right = std::max(b.right, p.x), b.bottom = std::min(b.bottom, p.y),
    b.top = std::max(b.top, p.y);
  return b;
}
bool close(const Box &a, const Box &b, double gap) {
  return a.left < b.right + gap && b.left < a.right + gap && a.bottom < b.top + gap && b.bottom < a.top + gap;
}

// The strokes of PIC that lie wholly in the box IN.
std::vector<std::vector<ctxt::Point>> strokes_in(const ctxt::Picture &pic, const Box &in) {
  std::vector<std::vector<ctxt::Point>> out;
  for (const auto &l : pic.polylines) {
    const Box b = box_of(l);
    if (!l.empty() && b.left >= in.left && b.right <= in.right && b.bottom >= in.bottom && b.top <= in.top)
      out.push_back(l);
  }
  return out;
}

// The picture of the wind staffs of a series (a long file name, whose
// letters go below its line, over the last staff's label; an RSPL group,
// whose name the date stamp writes): its date written as on the chart
// before it, the staffs' time labels apart from the file name and the
// date, and the group name off the frame's lines (the frame's top at 0.95
// of the picture, its right side at 0.95).
TEST_F(E2E, ThePictureOfTheWindStaffsHasItsDateStampWholeAndApartFromItsLabels) {
  struct Case {
    const char *file;
    fixtures::ModelDescription model;
    const char *request;
    bool group;  // the stamp writes the group name
  };
  const Case cases[] = {
      {"soundings_run", sounding_file("soundings_run"), "NIRS=4\nNJRS=3\nTHM_RS1__T_3600_ON_THM_RS1__T_10800", false},
      {"bal", balloon_file(), "BALLOON_RS1__N_1_ON_BALLOON_RS1__N_2", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    fixtures::write_model_file(c.model);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'") + c.file + "'\n" + c.request + "\nQUIT\n");
    ASSERT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
    const auto pics = ctxt::pictures(run.gmeta.string());
    std::filesystem::remove(run.gmeta);
    const ctxt::Picture &chart = pics[0], &staffs = pics[1];

    // The date, at the left of the stamp's top row.
    const Box date{0.79, 0.885, 0.975, 1.};
    const auto chart_date = strokes_in(chart, date), staffs_date = strokes_in(staffs, date);
    ASSERT_GT(chart_date.size(), 5u);
    ASSERT_EQ(staffs_date.size(), chart_date.size());
    for (std::size_t k = 0; k < chart_date.size(); ++k) {
      ASSERT_EQ(staffs_date[k].size(), chart_date[k].size()) << "stroke " << k;
      for (std::size_t q = 0; q < chart_date[k].size(); ++q) {
        EXPECT_DOUBLE_EQ(staffs_date[k][q].x, chart_date[k][q].x);
        EXPECT_DOUBLE_EQ(staffs_date[k][q].y, chart_date[k][q].y);
      }
    }

    // The date and the file name stand where they stand on the chart; the
    // labels are what the picture draws above the frame that the chart
    // does not, left of the group name.
    ctxt::Picture above;
    above.polylines = strokes_in(staffs, Box{0., 0.915, 0.951, 0.985});
    const auto labels = strokes_besides(above, chart);
    ctxt::Picture corner;
    corner.polylines = strokes_in(staffs, Box{0.79, 1., 0.955, 1.});
    ctxt::Picture chart_besides_corner;
    chart_besides_corner.polylines = strokes_besides(corner, chart);
    const auto stamp = strokes_besides(corner, chart_besides_corner);
    ASSERT_GT(labels.size(), 4u);
    ASSERT_GT(stamp.size(), 10u);
    for (const auto &s : stamp)
      for (const auto &l : labels)
        EXPECT_FALSE(close(box_of(s), box_of(l), 0.001)) << "label stroke at " << box_of(l).left << "," << box_of(l).bottom;

    // The group name, at the right margin: above the frame's top line.
    const auto group = strokes_in(staffs, Box{0.9, 1., 0.94, 0.964});
    EXPECT_EQ(group.size() > 3u, c.group);
    for (const auto &g : group) EXPECT_GT(box_of(g).bottom, 0.951) << "group stroke at " << box_of(g).left;
  }
}

}  // namespace
