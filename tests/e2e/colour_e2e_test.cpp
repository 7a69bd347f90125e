// Whole runs of the horizontal image in colour, on conformal and Cartesian
// fixture files: colour areas with their colour table and label bar, the
// answers typed for colours and hatch patterns (journalled and replayed),
// hatching, grey areas, pixel boxes and markers, a missing answer, the
// user's colour table linked from DIRCOL, coloured isolines with their
// legend and layer colours, missing values left blank, and the isoline
// labels of large grids.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

// A 12 x 10 x 4 file "run1" of the default groups.
void write_run1(bool cartesian = false) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  d.cartesian = cartesian;
  fixtures::write_model_file(d);
}

// Five contour levels, 288 to 292 by 1, and no date stamp (the metafiles
// of two runs then compare equal).
const std::string kStart = "_FILE1_'run1'\nLDATFILE=F\nNIMNMX=1\nXISOMIN=288.\nXISOMAX=292.\nXDIAINT=1.\n";
const std::string kRequest = "THM_K_2_T_3600\n";

// The level records of the listing: a line of pairs (level, index of the
// interval below it or colour of the level), and for areas the line of the
// index above the last level.
struct LevelRecord {
  std::vector<double> levels;
  std::vector<int> indices;
};
std::vector<std::string> tokens(const std::string &line) {
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  return t;
}
bool integer_text(const std::string &w) {
  return !w.empty() && w.find_first_not_of("-0123456789") == std::string::npos;
}
std::vector<LevelRecord> level_records(const e2e::Run &run) {
  std::vector<LevelRecord> records;
  for (std::size_t k = 0; k < run.lines.size(); ++k) {
    const auto t = tokens(run.lines[k]);
    if (t.size() < 2 || t.size() % 2 != 0) continue;
    bool pairs = true;
    for (std::size_t i = 0; i < t.size(); i += 2)
      pairs = pairs && t[i].find('.') != std::string::npos && integer_text(t[i + 1]);
    if (!pairs) continue;
    LevelRecord r;
    for (std::size_t i = 0; i < t.size(); i += 2) {
      r.levels.push_back(std::stod(t[i]));
      r.indices.push_back(std::stoi(t[i + 1]));
    }
    if (k + 1 < run.lines.size()) {
      const auto next = tokens(run.lines[k + 1]);
      if (next.size() == 1 && integer_text(next[0])) r.indices.push_back(std::stoi(next[0]));
    }
    records.push_back(r);
  }
  return records;
}

// The colour of a fully saturated hue H (degrees, blue at 0, red at 120,
// green at 240) as the metafile holds it (0 to 255).
std::array<int, 3> hue(double h) {
  const double s = std::fmod(h - 120. + 360., 360.) / 60.;  // 0 red, 2 green, 4 blue
  const double x = 1. - std::fabs(std::fmod(s, 2.) - 1.);
  double r = 0., g = 0., b = 0.;
  switch (static_cast<int>(s)) {
    case 0: r = 1., g = x; break;
    case 1: r = x, g = 1.; break;
    case 2: g = 1., b = x; break;
    case 3: g = x, b = 1.; break;
    case 4: r = x, b = 1.; break;
    default: r = 1., b = x; break;
  }
  return {static_cast<int>(r * 255.), static_cast<int>(g * 255.), static_cast<int>(b * 255.)};
}

// The hue ramp of N colours as color_fordiachro places it: hues of at most
// 36 degrees at the top indices in reverse order, the others from index 3.
std::map<int, std::array<int, 3>> hue_ramp(int n) {
  std::map<int, std::array<int, 3>> ramp;
  int moved = 0;
  for (int i = 1; i <= n; ++i) {
    const double h = 360. * i / n;
    if (h <= 36.) {
      ramp[n + 3 - i] = hue(h);
      ++moved;
    } else {
      ramp[i + 2 - moved] = hue(h);
    }
  }
  return ramp;
}

void expect_colour(const std::array<int, 3> &got, const std::array<int, 3> &want, int index) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[static_cast<std::size_t>(k)], want[static_cast<std::size_t>(k)], 1) << "index " << index;
}

double min_x(const std::vector<ctxt::Point> &p) {
  double m = 1.;
  for (const auto &q : p) m = std::min(m, q.x);
  return m;
}
double max_x(const std::vector<ctxt::Point> &p) {
  double m = 0.;
  for (const auto &q : p) m = std::max(m, q.x);
  return m;
}

// The label bar of a picture: its boxes are the last polygons drawn,
// stacked from the bottom; the strokes right of them are its labels.
struct Bar {
  std::vector<ctxt::Polygon> boxes;
  std::vector<double> label_rows;  // the heights at which labels were drawn
};
Bar label_bar(const ctxt::Picture &pic, std::size_t boxes) {
  Bar b;
  if (pic.polygons.size() < boxes) return b;
  b.boxes.assign(pic.polygons.end() - static_cast<long>(boxes), pic.polygons.end());
  const double right = max_x(b.boxes.front().points);
  for (const auto &line : pic.polylines) {
    if (line.empty() || min_x(line) <= right + 1e-4) continue;
    double y = 0.;
    for (const auto &q : line) y += q.y;
    b.label_rows.push_back(y / static_cast<double>(line.size()));
  }
  return b;
}

// Checks the bar of colour areas against the level record: one box per
// interval in its colour, from the bottom up, right of every filled area,
// and labels at each of the box boundaries.
void expect_bar(const ctxt::Picture &pic, const LevelRecord &r) {
  const std::size_t n = r.indices.size();
  const Bar bar = label_bar(pic, n);
  ASSERT_EQ(bar.boxes.size(), n);
  double area_right = 0.;
  for (std::size_t k = 0; k + n < pic.polygons.size(); ++k) area_right = std::max(area_right, max_x(pic.polygons[k].points));
  for (std::size_t k = 0; k < n; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(bar.boxes[k].fill, r.indices[k]);
    EXPECT_GT(min_x(bar.boxes[k].points), area_right);
    if (k > 0) {
      double lo = 1., prev_lo = 1., prev_hi = 0.;
      for (const auto &q : bar.boxes[k].points) lo = std::min(lo, q.y);
      for (const auto &q : bar.boxes[k - 1].points) prev_lo = std::min(prev_lo, q.y), prev_hi = std::max(prev_hi, q.y);
      EXPECT_NEAR(lo, prev_hi, 1e-3) << "stacked from the bottom";
      // A label at the boundary between box k-1 and box k.
      EXPECT_TRUE(std::any_of(bar.label_rows.begin(), bar.label_rows.end(),
                              [&](double y) { return std::fabs(y - lo) < 0.5 * (prev_hi - prev_lo); }))
          << "label of level " << r.levels[k - 1];
    }
  }
}

TEST_F(E2E, ColourAreasFillEachIntervalInItsColourWithTheirBar) {
  for (const bool cartesian : {false, true}) {
    SCOPED_TRACE(cartesian ? "Cartesian" : "conformal");
    fs::remove("gmeta");
    write_run1(cartesian);
    const e2e::Run run = e2e::run_zephlot(kStart + "LCOLAREA=T\n" + kRequest + "QUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1);
    const auto records = level_records(run);
    ASSERT_EQ(records.size(), 1u) << run.output;
    const LevelRecord &r = records[0];
    EXPECT_EQ(r.levels, (std::vector<double>{288., 289., 290., 291., 292.}));
    // Six intervals: the ramp of six hues, in reverse as the levels rise.
    EXPECT_EQ(r.indices, (std::vector<int>{8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(e2e::lines_with(run.lines, "  Col: MAP 1 6 5 ").size(), 1u);

    const auto pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 1u);
    const ctxt::Picture &pic = pictures[0];
    ASSERT_TRUE(pic.colours.count(2));
    expect_colour(pic.colours.at(2), {191, 191, 191}, 2);
    for (const auto &[index, rgb] : hue_ramp(6)) {
      ASSERT_TRUE(pic.colours.count(index)) << index;
      expect_colour(pic.colours.at(index), rgb, index);
    }
    std::set<int> filled;
    for (std::size_t k = 0; k + 6 < pic.polygons.size(); ++k) filled.insert(pic.polygons[k].fill);
    EXPECT_EQ(filled, (std::set<int>{3, 4, 5, 6, 7, 8})) << "every interval in its colour";
    expect_bar(pic, r);
    // The isolines are drawn over the areas.
    EXPECT_GT(pic.polylines.size(), 20u);
  }
}

TEST_F(E2E, TypedColoursAndPatternsAreJournalledAndReplayedToTheSameMetafile) {
  write_run1();
  fs::create_directory("tables");
  std::ofstream("tables/mytab") << "2\n30 1. 0.5 0.\n31 0.25 0.25 0.25\n";
  const e2e::Environment env{{"DIRCOL", fs::absolute("tables").string()}};
  const std::string input = kStart +
                            "LCOLAREA=T LCOLAREASEL=T\n" + kRequest + "6\n 2 3 4\n5 6 7\n" +
                            "LCOLAREA=F LHACH1=T LHACHSEL=T\n" + kRequest + "6\n0 54 52 60 14 1\n" +
                            "LHACH1=F LCOLAREA=T LCOLAREASEL=F LSPOT=T\n" + kRequest + "y\n10 8\n" +
                            "LSPOT=F LCOLAREASEL=T LTABCOLDEF=F\n" + kRequest + "mytab\n6\n30 31 30 31 30 31\n" +
                            "QUIT\n";
  const e2e::Run run = e2e::run_zephlot(input, env);
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 4);
  const auto records = level_records(run);
  // Typed colours are listed twice; the patterns once.
  ASSERT_GE(records.size(), 3u) << run.output;
  EXPECT_EQ(records[0].indices, (std::vector<int>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(records[1].indices, records[0].indices);
  EXPECT_EQ(records[2].indices, (std::vector<int>{0, 54, 52, 60, 14, 1}));
  EXPECT_EQ(e2e::lines_with(run.lines, " >>>>>>>SELECTION DES HACHURES PAR L'UTILISATEUR").size(), 1u);
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("\n  6\n2   3   4   5   6   7\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n  6\n0  54  52  60  14   1\n"), std::string::npos) << journal;
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 4u);
  expect_bar(pictures[0], records[0]);
  expect_colour(pictures[3].colours.at(30), {255, 127, 0}, 30);
  const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");

  // The journal fed back as the input of a run in another folder.
  fs::create_directory("replay");
  for (const char *f : {"run1.des", "run1.zdx"}) fs::copy_file(f, fs::path("replay") / f);
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal, env, 30);
  const std::string replayed = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  fs::current_path("..");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(replay.journal(), journal);
  EXPECT_EQ(replayed, dump) << "the same metafile";
}

TEST_F(E2E, HatchingGreyAreasPixelBoxesAndMarkersReachTheMetafile) {
  write_run1(true);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nLHACH1=T\n" + kRequest + "LHACH1=F LGREY=T\n" + kRequest +
                                        "LGREY=F LCOLAREA=T LSPOT=T\n" + kRequest + "n\n" +
                                        "LSPOT=F LMARKER=T\n" + kRequest + "QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 4);
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 4u);
  const auto records = level_records(run);
  ASSERT_EQ(records.size(), 4u);

  // Hatching: the default patterns of five levels; the solid top interval
  // and the patterns drawn as lines and dots, with the bar of six boxes.
  EXPECT_EQ(records[0].indices, (std::vector<int>{0, 54, 52, 60, 14, 1}));
  EXPECT_EQ(e2e::lines_with(run.lines, "  Hach: MAP 1 6 5 ").size(), 1u);
  EXPECT_FALSE(pictures[0].markers.empty()) << "dot patterns";
  // Grey areas: greys of rising lightness in indices 3 to 8, in reverse.
  EXPECT_EQ(records[1].indices, (std::vector<int>{8, 7, 6, 5, 4, 3}));
  for (int index = 3; index <= 8; ++index) {
    ASSERT_TRUE(pictures[1].colours.count(index)) << index;
    const auto rgb = pictures[1].colours.at(index);
    EXPECT_EQ(rgb[0], rgb[1]);
    EXPECT_EQ(rgb[1], rgb[2]);
    EXPECT_NEAR(rgb[0], 255. * (index - 2) / 6., 1.) << index;
  }
  expect_bar(pictures[1], records[1]);
  // Pixel boxes: one box of five corners per point of the 12 x 10 window.
  std::size_t boxes = 0;
  for (const auto &poly : pictures[2].polygons) boxes += poly.points.size() == 5 ? 1 : 0;
  EXPECT_EQ(boxes, 120u);
  // Markers: one per point, in the colours of the classes.
  std::size_t markers = 0;
  std::set<int> colours;
  for (const auto &m : pictures[3].markers) markers += m.points.size(), colours.insert(m.colour);
  EXPECT_EQ(markers, 120u);
  EXPECT_EQ(colours, (std::set<int>{3, 4, 5, 6, 7, 8}));
}

TEST_F(E2E, MissingValuesAreNeverFilled) {
  write_run1();
  // At 300 m the section runs under the hill: those points are missing.
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nLCOLAREA=T LSPOT=T\nTHM_Z_300_T_3600\nn\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  std::size_t valid = 0, missing = 0;
  for (const std::string &l : fixtures::lines_of(fixtures::slurp(run.ficval.string()))) {
    if (l.size() < 7 || l[0] != ' ' || !std::isdigit(static_cast<unsigned char>(l[3]))) continue;
    std::istringstream in(l.substr(6));
    double v = 0.;
    while (in >> v) (v == 999. ? missing : valid) += 1;
  }
  ASSERT_GT(missing, 0u) << "the fixture's hill reaches above 300 m";
  ASSERT_EQ(valid + missing, 120u);
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 1u);
  std::size_t boxes = 0;
  for (const auto &poly : pictures[0].polygons) boxes += poly.points.size() == 5 ? 1 : 0;
  EXPECT_EQ(boxes, valid);
}

TEST_F(E2E, AMissingAnswerAbandonsThePictureWithoutWaiting) {
  write_run1();
  for (const char *settings : {"LCOLAREA=T LCOLAREASEL=T\n", "LHACH1=T LHACHSEL=T\n", "LCOLAREA=T LSPOT=T\n",
                               "LCOLINE=T LCOLINESEL=T\n"}) {
    SCOPED_TRACE(settings);
    const e2e::Run run = e2e::run_zephlot(kStart + settings + kRequest, {}, 30);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, "dessin abandonne").size(), 1u) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, "fin des directives et VARTTY non defini").size(), 1u);
    for (const auto &j : run.journals) fs::remove(j);
  }
  // A count beyond the tables is refused the same way.
  const e2e::Run run = e2e::run_zephlot(kStart + "LCOLAREA=T LCOLAREASEL=T\n" + kRequest + "301\nQUIT\n");
  EXPECT_EQ(e2e::lines_with(run.lines, " 301 indices annonces").size(), 1u) << run.output;
  EXPECT_NE(run.journal().find("\n301\nQUIT\n"), std::string::npos);
}

TEST_F(E2E, AUserColourTableIsLinkedFromDircolAndBadTablesAreRefused) {
  write_run1();
  fs::create_directory("tables");
  std::ofstream("tables/mytab") << "3\n20 1. 0. 0.\n21 0. 0.5 0.\n22 0. 0. 1.\n";
  std::ofstream("tables/short") << "3\n20 1. 0. 0.\n";
  std::ofstream("tables/bad") << "2\n20 1. 0. 0.\n21 vert 0. 0.\n";
  const e2e::Environment env{{"DIRCOL", fs::absolute("tables").string()}};
  const std::string colours = "6\n20 21 22 20 21 22\n";
  const std::string start = kStart + "LCOLAREA=T LCOLAREASEL=T LTABCOLDEF=F\n";

  e2e::Run run = e2e::run_zephlot(start + kRequest + "mytab\n" + colours + kRequest + colours + "QUIT\n", env);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " Entrez le nom de VOTRE TABLE de COULEURS ").size(), 1u) << "asked once";
  EXPECT_EQ(e2e::lines_with(run.lines, "ln -s " + fs::absolute("tables/mytab").string() + " mytab").size(), 1u)
      << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  <<< mytab").size(), 2u) << "read again by the second picture";
  auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 2u);
  expect_colour(pictures[0].colours.at(20), {255, 0, 0}, 20);
  expect_colour(pictures[0].colours.at(21), {0, 127, 0}, 21);
  expect_colour(pictures[0].colours.at(22), {0, 0, 255}, 22);
  EXPECT_NE(run.journal().find("\nmytab\n  6\n"), std::string::npos) << run.journal();
  EXPECT_FALSE(fs::exists(fs::symlink_status("mytab"))) << "the link goes at the end of the run";

  // Names that a path or a shell would interpret, and short or malformed
  // tables: refused with a message, the default table kept.
  struct Case {
    const char *name, *message;
  } cases[] = {
      {"../tables/mytab", "Nom de table de couleurs refuse"},
      {"tab;touch_x", "Nom de table de couleurs refuse"},
      {"$(touch_y)", "Nom de table de couleurs refuse"},
      {"short", "3 couleurs annoncees, 1 lues"},
      {"bad", "couleur 2 illisible"},
      {"none", "impossible a ouvrir"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("gmeta");
    run = e2e::run_zephlot(start + kRequest + c.name + "\n" + colours + "QUIT\n", env);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(e2e::lines_with(run.lines, c.message).size(), 1u) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, "la table de couleurs par defaut est utilisee").size(), 1u);
    pictures = ctxt::pictures(run.gmeta.string());
    ASSERT_EQ(pictures.size(), 1u) << "the picture is drawn in the default table";
    // Default index 20: (0.9, 0, 4/8).
    expect_colour(pictures[0].colours.at(20), {229, 0, 127}, 20);
  }
  EXPECT_FALSE(fs::exists("touch_x"));
  EXPECT_FALSE(fs::exists("touch_y)"));
}

TEST_F(E2E, ColouredIsolinesHaveTheirLegendAndEachLayerItsColour) {
  write_run1();
  // Levels chosen by the package for each field.
  const e2e::Run run = e2e::run_zephlot("_FILE1_'run1'\nLDATFILE=F\nLCOLINE=T\n" + kRequest +
                                        "THM_K_2_T_3600_ON_UM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 2u);
  const auto records = level_records(run);
  ASSERT_EQ(records.size(), 1u) << "per-level colours for the single picture only";
  const std::vector<int> &colours = records[0].indices;
  const int n = static_cast<int>(colours.size());
  ASSERT_GE(n, 5);
  // The hue ramp of the levels, in reverse as the levels rise.
  std::vector<int> reversed;
  for (int c = n + 2; c >= 3; --c) reversed.push_back(c);
  EXPECT_EQ(colours, reversed);
  for (const auto &[index, rgb] : hue_ramp(n)) expect_colour(pictures[0].colours.at(index), rgb, index);
  // Every level's isolines in its colour, with their legend right of the
  // picture in the same colours.
  std::map<int, int> per_colour;
  for (const int c : pictures[0].line_colours) ++per_colour[c];
  for (int c = 3; c <= n + 2; ++c) EXPECT_GT(per_colour[c], 0) << c;
  std::set<int> legend;
  for (std::size_t k = 0; k < pictures[0].polylines.size(); ++k)
    if (min_x(pictures[0].polylines[k]) > 0.95) legend.insert(pictures[0].line_colours[k]);
  for (int c = 3; c <= n + 2; ++c) EXPECT_TRUE(legend.count(c)) << "legend in colour " << c;
  // Superposed: layer 1 red (2), layer 2 blue (4), no per-level colours.
  std::set<int> layers(pictures[1].line_colours.begin(), pictures[1].line_colours.end());
  EXPECT_TRUE(layers.count(2));
  EXPECT_TRUE(layers.count(4));
  EXPECT_FALSE(layers.count(5));
}

// A smooth field on a grid of 200 x 200 points: its isolines keep their
// labels (CONPACK draws a line in pieces, each of which must be long
// enough on the picture to hold a label).
TEST_F(E2E, IsolinesOfLargeGridsKeepTheirLabels) {
  fixtures::ModelDescription d;
  d.base = "big";
  d.nimax = 200, d.njmax = 200, d.nkmax = 2;
  d.cartesian = true;
  std::vector<fixtures::Group> groups;
  for (const fixtures::Group &g : d.groups)
    if (g.name == "THM") groups.push_back(g);
  d.groups = groups;
  const double lx = d.nimax * d.dx, ly = d.njmax * d.dy;
  for (auto &p : d.groups[0].processes)
    p.value = [=](const fixtures::Point &q) { return 280. + 10. * q.x / lx + 3. * std::sin(3.14159265 * q.y / ly); };
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot("_FILE1_'big'\nLDATFILE=F\nTHM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "espace de travail").empty());
  const auto pictures = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pictures.size(), 1u);
  std::set<std::string> labels;
  for (const auto &t : pictures[0].texts) labels.insert(t.string);
  EXPECT_GE(labels.size(), 8u) << "one label per isoline at least";
  for (const std::string &l : labels) EXPECT_NEAR(std::stod(l), 286., 7.) << l;
}

}  // namespace
