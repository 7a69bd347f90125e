// Whole runs of the vertical profiles: a column of a model grid point and a
// point of an oblique section, one and several curves on one frame with
// their values listed against the fixture's values, bounds that leave the
// missing outer levels out, a further value scale for a curve of other
// bounds, and the colour question journalled and replayed.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

fixtures::ModelDescription profile_file() {
  fixtures::ModelDescription d;
  d.base = "pv";
  fixtures::use_sounding_profile(d, 12);
  return d;
}

const std::string kStart = "_FILE1_'pv'\nLDATFILE=F\nNIDEBCOU=2\nNJDEBCOU=2\nNLMAX=6\nNLANGLE=45\nNPROFILE=3\n";

// The bounds the run printed for its curves.
std::vector<std::pair<double, double>> found_bounds(const e2e::Run &run) {
  std::vector<std::pair<double, double>> b;
  for (const std::string &l : e2e::lines_with(run.lines, " TRAPRO ZMIN ZMAX TROUVES ")) {
    double lo = 0., hi = 0.;
    std::sscanf(l.c_str() + l.find("TROUVES") + 7, "%lf %lf", &lo, &hi);
    b.emplace_back(lo, hi);
  }
  return b;
}

TEST_F(E2E, ASectionProfileIsOneFrameWithItsValuesListedAndNoMissingValueInItsBounds) {
  fixtures::write_model_file(profile_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nTHM_PV__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  const auto found = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAPRO  ");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].header.find("G:THM"), std::string::npos) << found[0].header;
  // The outer levels are missing (999.); the bounds are those of the others.
  double lo = 1e30, hi = -1e30;
  for (const auto &r : found[0].rows)
    if (r[1] != 999.) lo = std::min(lo, r[1]), hi = std::max(hi, r[1]);
  ASSERT_EQ(found[0].rows.size(), 14u);
  EXPECT_EQ(found[0].rows.front()[1], 999.);
  const auto bounds = found_bounds(run);
  ASSERT_EQ(bounds.size(), 1u);
  EXPECT_NEAR(bounds[0].first, lo, 1e-3 * lo);
  EXPECT_NEAR(bounds[0].second, hi, 1e-3 * hi);
  EXPECT_LT(bounds[0].second, 999.);
  // One curve: its points are in the picture, against the window of the
  // heights of the column.
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 1u);
  std::size_t longest = 0;
  for (const auto &l : pics[0].polylines) longest = std::max(longest, l.size());
  EXPECT_GE(longest, 10u);
}

TEST_F(E2E, SuperposedProfilesShareAFrameAndACurveOfOtherBoundsGetsItsOwnScale) {
  fixtures::write_model_file(profile_file());
  const e2e::Run run = e2e::run_zephlot(
      kStart + "LPRINT=T\nTHM_PV__T_3600_ON_THM_PV__T_10800_ON_UM_PV__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  EXPECT_EQ(e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAPRO  ").size(), 3u);
  EXPECT_EQ(e2e::lines_with(run.lines, " +++pro1d entree ").size(), 3u);
  // The first two curves share the automatic bounds of the first; the wind
  // gets its own.
  EXPECT_EQ(e2e::lines_with(run.lines, " TRAPRO CALCUL AUTOMATIQUE DES BORNES: ").size(), 1u) << run.output;
  const auto bounds = found_bounds(run);
  ASSERT_EQ(bounds.size(), 3u);
  EXPECT_LT(bounds[2].second, bounds[0].first);
  EXPECT_TRUE(e2e::lines_with(run.lines, "NB DE SUPERPOSITIONS TROP ELEVE").empty());
}

TEST_F(E2E, TheColoursOfSuperposedProfilesAreAskedJournalledAndReplayed) {
  fixtures::write_model_file(profile_file());
  const std::string input =
      kStart + "LCOLINE=T\nLCOLUSER=T\nTHM_PV__T_3600_ON_THM_PV__T_10800\ny\n5\n6\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(input);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " VOUS VOULEZ VRAIMENT SELECTIONNER LES COULEURS DES PROFILS ? (y/n) ").size(), 1u)
      << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  INDICE DE COULEUR POUR THM ? ").size(), 2u) << run.output;
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 1);
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("THM_PV__T_3600_ON_THM_PV__T_10800\n  y\n"), std::string::npos) << journal;
  EXPECT_NE(journal.find("\n  5\n  6\nQUIT"), std::string::npos) << journal;
  const auto pics = ctxt::pictures(run.gmeta.string());
  const std::set<int> colours(pics[0].line_colours.begin(), pics[0].line_colours.end());
  EXPECT_TRUE(colours.count(5) && colours.count(6));
  const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");

  fs::create_directory("replay");
  for (const char *f : {"pv.des", "pv.zdx"}) fs::copy_file(f, fs::path("replay") / f);
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal, {}, 30);
  const std::string replayed = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  fs::current_path("..");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(replayed, dump) << "the same metafile";
}

// A profile point beyond a section given by its two end points is asked in
// five lines; the answer, journalled, draws the profile of that point at
// every time (asked once), as the same point given beforehand does, and a
// replay of the journal answers the same way. A line that is no answer
// leaves the profile undrawn and is read as the next directive.
TEST_F(E2E, AProfilePointBeyondASectionGivenByItsEndsIsAsked) {
  fixtures::write_model_file(profile_file());
  const std::string ends = "LDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=8 NJFINCV=6\n";
  const std::string asked = " Enter the gridpoint location for the profile: ";
  const e2e::Run run = e2e::run_zephlot(kStart + ends + "LPRINT=T\nPROFILE=99\nTHM_PV__T_3600_TO_10800\n4\n" +
                                        "PROFILE=4\nTHM_PV__T_3600_TO_10800\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  This point           99  lays out of the section limits..").size(), 1u)
      << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, asked).size(), 1u);
  EXPECT_TRUE(e2e::lines_with(run.lines, "PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : 4").empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 6) << run.output;
  const auto blocks = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAPRO  ");
  ASSERT_EQ(blocks.size(), 6u);
  for (int t = 0; t < 3; ++t) EXPECT_EQ(blocks[t].rows, blocks[t + 3].rows) << "time " << t;
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("THM_PV__T_3600_TO_10800\n  4\nPROFILE=4\n"), std::string::npos) << journal;

  fs::create_directory("replay");
  for (const char *f : {"pv.des", "pv.zdx"}) fs::copy_file(f, fs::path("replay") / f);
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal, {}, 30);
  fs::current_path("..");
  EXPECT_EQ(replay.output, run.output);

  const e2e::Run unanswered =
      e2e::run_zephlot(kStart + ends + "PROFILE=99\nTHM_PV__T_3600\nTHM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(e2e::lines_with(unanswered.lines, " pas de point de profil donne ; profil abandonne").size(), 1u)
      << unanswered.output;
  EXPECT_EQ(e2e::metafile_frames(unanswered.gmeta), 1) << "the horizontal section alone";
}

TEST_F(E2E, ADeclinedColourQuestionReadsItsLineAgainAsTheNextDirective) {
  fixtures::write_model_file(profile_file());
  const e2e::Run run =
      e2e::run_zephlot(kStart + "LCOLINE=T\nLCOLUSER=T\nTHM_PV__T_3600_ON_THM_PV__T_10800\nTHM_PV__T_7200\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " LCOLUSER REMIS A .FALSE.").size(), 1u) << run.output;
  // The name of the file the answer came from: the input, not a terminal.
  const auto inquired = e2e::lines_with(run.lines, "  AP INQUIRE YCAR20 /");
  ASSERT_EQ(inquired.size(), 1u) << run.output;
  EXPECT_EQ(inquired[0].size(), std::string("  AP INQUIRE YCAR20 ").size() + 20);
  EXPECT_EQ(inquired[0].find("/dev/tty"), std::string::npos);
  EXPECT_TRUE(e2e::lines_with(run.lines, " INDICE DE COULEUR POUR").empty());
  // The line taken for an answer is the next request: two pictures.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  const std::set<int> colours(pics[0].line_colours.begin(), pics[0].line_colours.end());
  EXPECT_TRUE(colours.count(2) && colours.count(3));
}

}  // namespace

namespace {

TEST_F(E2E, EachStationOfAnSsolGroupDrawsItsProfileAndSuperposedStationsShareAFrame) {
  fixtures::ModelDescription d;
  d.base = "st";
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'st'\nLDATFILE=F\nLPRINT=T\nSTATIONS_PV__N_1,2_P_1_K_3,1,2_T_3600\n"
      "STATIONS_PV__N_1_P_1_K_1,2,3_T_3600_ON_STATIONS_PV__N_2_P_1_K_1,2,3,9_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // One picture per station, then one of both.
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " oper_process : niveau ").size(), 1u) << run.output;
  const auto found = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "TRAPRO  ");
  ASSERT_EQ(found.size(), 4u);
  const fixtures::Group *g = nullptr;
  for (const auto &gr : d.groups)
    if (gr.name == "STATIONS") g = &gr;
  ASSERT_NE(g, nullptr);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE("station " + std::to_string(n));
    const e2e::FicvalBlock &b = found[static_cast<std::size_t>(n - 1)];
    EXPECT_NE(b.header.find("NBVAL:       3"), std::string::npos) << b.header;
    ASSERT_EQ(b.rows.size(), 3u);
    // Levels in increasing height: the listing runs from the top down.
    for (const auto &r : b.rows) {
      const int k = static_cast<int>(r[0]);
      EXPECT_NEAR(r[1], fixtures::group_value(d, *g, 1, 1, k, 1, n, 1), 1e-3);
    }
    EXPECT_GT(b.rows[0][2], b.rows[2][2]);
  }
}

// The strokes of a picture (its polylines) that start above the height Y0
// and lie below Y1, with their left ends.
std::vector<std::pair<double, double>> strokes_between(const ctxt::Picture &pic, double y0, double y1) {
  std::vector<std::pair<double, double>> out;  // left end, bottom
  for (const auto &l : pic.polylines) {
    double left = 1., bottom = 1., top = 0.;
    for (const ctxt::Point &p : l) left = std::min(left, p.x), bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    if (bottom > y0 && top < y1) out.emplace_back(left, bottom);
  }
  return out;
}

// A section profile after a column profile: its caption takes the second
// title line, clear of the names of the curves above the frame.
TEST_F(E2E, TheCaptionOfASectionProfileAfterAColumnProfileStaysClearOfTheCurveNames) {
  fixtures::ModelDescription d = profile_file();
  fixtures::Group column = fixtures::cart_group("COLUMN", {fixtures::theta_process()});
  column.box.il = column.box.ih = 5;
  column.box.jl = column.box.jh = 4;
  d.groups.push_back(column);
  fixtures::write_model_file(d);
  const e2e::Run mixed = e2e::run_zephlot(kStart + "COLUMN_PV__T_3600_ON_THM_PV__T_3600\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(mixed.gmeta), 1) << mixed.output;
  const auto with_caption = ctxt::pictures(mixed.gmeta.string());
  const e2e::Run columns = e2e::run_zephlot(kStart + "COLUMN_PV__T_3600_ON_COLUMN_PV__T_3600\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(columns.gmeta), 1) << columns.output;
  const auto without = ctxt::pictures(columns.gmeta.string());
  // Above the frame (from 0.9) the two pictures differ by the section's
  // caption only; the names and times of the curves stand below 0.94.
  const auto above = strokes_between(with_caption[0], 0.9, 1.);
  const auto names = strokes_between(without[0], 0.9, 0.94);
  ASSERT_FALSE(names.empty());
  std::size_t caption = 0;
  for (const auto &[left, bottom] : above)
    if (bottom < 0.97 && std::find(names.begin(), names.end(), std::make_pair(left, bottom)) == names.end()) {
      ++caption;
      EXPECT_GT(bottom, 0.94) << "a stroke of the caption at x " << left;
    }
  EXPECT_GT(caption, 20u);
}

// Superposed profiles of a balloon whose first part has two processes:
// three curves, each named in its own place above the frame.
TEST_F(E2E, ThePartOfTwoProcessesOfASuperpositionNamesEachOfItsCurves) {
  fixtures::ModelDescription d;
  d.base = "st";
  fixtures::write_model_file(d);
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'st'\nLDATFILE=F\nDRIFT_PV__T_3600_ON_DRIFT_PV__T_3600_P_1\nDRIFT_PV__T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // The superposition, then one picture per process.
  ASSERT_EQ(e2e::metafile_frames(run.gmeta), 3) << run.output;
  const auto pics = ctxt::pictures(run.gmeta.string());
  // The names stand at 0.13, 0.34 and 0.55 of the picture.
  std::set<int> places;
  for (const auto &[left, bottom] : strokes_between(pics[0], 0.9, 0.95))
    if (left > 0.12 && left < 0.75) places.insert(static_cast<int>((left - 0.12) / 0.21));
  EXPECT_EQ(places, (std::set<int>{0, 1, 2}));
  // The automatic bounds are said for the first curve of each picture only:
  // the pressure, the second curve of the part, gets its own unsaid.
  EXPECT_EQ(e2e::lines_with(run.lines, " TRAPRO CALCUL AUTOMATIQUE DES BORNES: ").size(), 3u) << run.output;
}

}  // namespace
