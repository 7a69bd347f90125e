// Whole runs of the curves against time on a file of point series (48
// hours every 3 hours, and a numbered range of three groups): one curve
// per request with its hour axis, the pages of 9 and 12 curves, several
// variables on one frame, the FICVAL block against the fixture's formula,
// the user's bounds and time offsets, the colour question journalled and
// replayed, and the end of input at a question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fixtures/model_fixture.hpp"
#include "tests/e2e/e2e_util.hpp"
#include "tests/zephlot/graphics/ctxt_view.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

fixtures::ModelDescription series_file() {
  fixtures::ModelDescription d;
  d.base = "ts";
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  return d;
}

const std::string kStart = "_FILE1_'ts'\nLDATFILE=F\n";

// N superposed "_FT_" parts of GROUP, one per line.
std::string parts(const std::string &group, int n) {
  std::string s = group + "_FT_";
  for (int k = 2; k <= n; ++k) s += "_ON_&\n" + group + "_FT_";
  return s + "\n";
}

// The window of the hour axis that myheurx prints first.
std::vector<double> hour_window(const e2e::Run &run) {
  const auto lines = e2e::lines_with(run.lines, "**myheurx ZWLL,ZWRR,ZWBB,ZWTT ");
  if (lines.empty()) return {};
  double l = 0., r = 0., b = 0., t = 0.;
  std::sscanf(lines.front().c_str() + lines.front().find("ZWTT") + 4, "%lf %lf %lf %lf", &l, &r, &b, &t);
  return {l, r, b, t};
}

TEST_F(E2E, APointSeriesOfTwoDaysIsOneCurveWithItsHourAxisAndItsValuesListed) {
  const fixtures::ModelDescription d = series_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nPTHM_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  EXPECT_EQ(e2e::lines_with(run.lines, " LPRINT=T --> Les valeurs seront mises dans le fichier FICVAL ").size(), 1u);
  // The window runs over the 48 hours of the series, in hours for GRIDAL.
  const std::vector<double> window = hour_window(run);
  ASSERT_EQ(window.size(), 4u);
  EXPECT_EQ(window[0], 10800.);
  EXPECT_EQ(window[1], 172800.);
  // Once for the curve's value axis, once for the page's time axis.
  const auto hours = e2e::lines_with(run.lines, "**myheurx ZWLL/3600,ZWRR/3600,ZWBB,ZWTT ");
  ASSERT_EQ(hours.size(), 2u);
  EXPECT_NE(hours[1].find("3.0000000       48.000000"), std::string::npos) << hours[1];
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "VARFCT ");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].header, "VARFCT  FT   G:PTHM             P:THM                            NBVAL:     16");
  const fixtures::Group &g = fixtures::group_named(d, "PTHM");
  ASSERT_EQ(b[0].points.size(), 16u);
  for (int t = 1; t <= 16; ++t) {
    EXPECT_DOUBLE_EQ(b[0].points[t - 1].first, 10800. * t);
    // The value bounds enclose the curve.
    EXPECT_LE(window[2], b[0].points[t - 1].second);
    EXPECT_GE(window[3], b[0].points[t - 1].second);
    EXPECT_NEAR(b[0].points[t - 1].second, fixtures::group_value(d, g, 1, 1, 1, t, 1, 1), 5e-5) << t;
  }
  // The hour axis: a tick every 3 hours at the bottom and the top of the
  // common time axis (15 whole 3-hour marks from 3 to 48 h, twice).
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_GT(pics[0].polylines.size(), 30u);
}

// With LPRDAT=T the values block of a curve begins with the table of the
// dates of its times: the current date of each time (the fixture's times,
// every 3 hours from the start of 14 July 2021, over the day boundary),
// then the model, experiment and segment dates.
TEST_F(E2E, TheDatesOfTheTimesOfACurveAreListedBeforeItsValues) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nLPRDAT=T\nPTHM_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::vector<std::string> lines = fixtures::lines_of(fixtures::slurp(run.ficval.string()));
  std::size_t head = 0;
  while (head < lines.size() && lines[head].find("Dates courante") == std::string::npos) ++head;
  ASSERT_LT(head + 18, lines.size());
  EXPECT_EQ(lines[head], "     Dates courante   *     modele      *   experience    *      segment");
  EXPECT_EQ(lines[head + 1], "  J   An  M  J  Sec.  * An  M  J  Sec.  * An  M  J  Sec.  * An  M  J  Sec.");
  EXPECT_EQ(lines[head + 2], " " + std::string(75, '*'));
  for (int t = 1; t <= 16; ++t) {
    const int seconds = 10800 * t, day = 14 + seconds / 86400;
    char row[100];
    std::snprintf(row, sizeof row, "%4d%5d%3d%3d%6d *2021  7 14     0 *2021  7 14     0 *2021  7 14     0", t, 2021, 7,
                  day, seconds % 86400);
    EXPECT_EQ(lines[head + 2 + static_cast<std::size_t>(t)], row) << t;
  }
  EXPECT_EQ(lines[head + 19].find("VARFCT"), std::string::npos);
  EXPECT_EQ(lines[head + 19], " " + std::string(45, '*'));
}

TEST_F(E2E, NineCurvesMakeTwoPagesAndTwelveThreeABandOne) {
  fixtures::write_model_file(series_file());
  const e2e::Run run =
      e2e::run_zephlot(kStart + parts("PTHM", 9) + "LFT3C=T\n" + parts("PTHM", 12) + "QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 3) << run.output;
  // Every curve has its bounds: 9 + 12.
  EXPECT_EQ(e2e::lines_with(run.lines, "  ZMIN,ZMAX ").size(), 21u);
}

TEST_F(E2E, SeveralVariablesOnOneFrameWithTheirLegend) {
  fixtures::write_model_file(series_file());
  const e2e::Run run =
      e2e::run_zephlot(kStart + "LCOLINE=T\nPTHM_FT1__ON_PUM_FT1__ON_PRVM_FT1_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  EXPECT_EQ(e2e::lines_with(run.lines, " FT1 ZMIN,ZMAX TROUVES : ").size(), 1u);
  const auto titles = e2e::lines_with(run.lines, "YCAR30=");
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_NE(titles[0].find("THM"), std::string::npos);
  EXPECT_NE(titles[1].find("UM"), std::string::npos);
  EXPECT_NE(titles[2].find("RVM"), std::string::npos);
  // The curves in colours 2, 3, 4.
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 1u);
  std::set<int> colours(pics[0].line_colours.begin(), pics[0].line_colours.end());
  for (int c : {2, 3, 4}) EXPECT_TRUE(colours.count(c)) << c;
}

TEST_F(E2E, ANumberedRangeOfGroupsIsOneSeries) {
  const fixtures::ModelDescription d = series_file();
  fixtures::write_model_file(d);
  const e2e::Run run = e2e::run_zephlot(kStart + "LPRINT=T\nPTKE1-3_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  const auto b = e2e::ficval_blocks(fixtures::slurp(run.ficval.string()), "VARFCT ");
  ASSERT_EQ(b.size(), 1u);
  ASSERT_EQ(b[0].points.size(), 12u);
  for (int m = 1; m <= 3; ++m) {
    const fixtures::Group &g = fixtures::group_named(d, "PTKE" + std::to_string(m));
    for (int t = 1; t <= 4; ++t) {
      const auto &[time, value] = b[0].points[static_cast<std::size_t>(4 * (m - 1) + t - 1)];
      EXPECT_DOUBLE_EQ(time, g.times[static_cast<std::size_t>(t - 1)]);
      EXPECT_NEAR(value, fixtures::group_value(d, g, 1, 1, 1, t, 1, 1), 1e-6) << m << " " << t;
    }
  }
}

TEST_F(E2E, UserBoundsTimeOffsetAndTimeRange) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LMNMXUSER=T\nXFTMIN_THM=290.\nXFTMAX_THM=320.\nXFT_ADTIM1=3600.\n" +
                                        "PTHM_FT_\nXFT_ADTIM1=0.\nLTIMEUSER=T\nXTIMEMIN=0.\nXTIMEMAX=86400.\n" +
                                        "PTHM_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  ZMIN,ZMAX    290.00000       320.00000").size(), 2u) << run.output;
  const auto warn = e2e::lines_with(run.lines, " ****ATTENTION Ajout pour la courbe N.1 d'une constante de temps de :");
  ASSERT_EQ(warn.size(), 1u);
  EXPECT_NE(warn[0].find("3600.0000"), std::string::npos);
  EXPECT_EQ(e2e::lines_with(run.lines, " S'il s'agit d'une erreur, remettez XFT_ADTIM1 a zero").size(), 1u);
  const auto windows = e2e::lines_with(run.lines, "**myheurx ZWLL/3600,ZWRR/3600,ZWBB,ZWTT ");
  ASSERT_EQ(windows.size(), 4u);  // a curve's axis and the page's, per request
  EXPECT_NE(windows[0].find("4.0000000       49.000000"), std::string::npos) << windows[0];
  EXPECT_NE(windows[2].find("0.0000000       24.000000"), std::string::npos) << windows[2];
}

TEST_F(E2E, TheColourOfAVariableIsAskedOnceJournalledAndReplayed) {
  fixtures::write_model_file(series_file());
  const std::string input = kStart + "LCOLINE=T\nLCOLUSER=T\nPTHM_FT__ON_PUM_FT_\n5\n6\nPTHM_FT_\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(input);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " INDICE DE COULEUR POUR THM ? ").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " INDICE DE COULEUR POUR UM ? ").size(), 1u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("PTHM_FT__ON_PUM_FT_\n  5\n  6\nPTHM_FT_\n"), std::string::npos) << journal;
  const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  // THM drawn in colour 5 in both pictures, UM in 6.
  const auto pics = ctxt::pictures(run.gmeta.string());
  ASSERT_EQ(pics.size(), 2u);
  std::set<int> first(pics[0].line_colours.begin(), pics[0].line_colours.end());
  std::set<int> second(pics[1].line_colours.begin(), pics[1].line_colours.end());
  EXPECT_TRUE(first.count(5) && first.count(6));
  EXPECT_TRUE(second.count(5) && !second.count(6));

  fs::create_directory("replay");
  for (const char *f : {"ts.des", "ts.zdx"}) fs::copy_file(f, fs::path("replay") / f);
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal, {}, 30);
  const std::string replayed = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  fs::current_path("..");
  EXPECT_EQ(replay.status, 0) << replay.output;
  EXPECT_EQ(replay.journal(), journal);
  EXPECT_EQ(replayed, dump) << "the same metafile";
}

TEST_F(E2E, TheTitleStyleAndWidthAnswersAreJournalledAndReplayed) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "LFTSTYLUSER=T LTITFTUSER=T\nPTHM_FT_\n'ABC'\n3\n2.\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  Titre courant : THM").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  Rentrez le type de trait voulu :").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "  Epaisseur des traits ? (valeur de base 1) ").size(), 1u);
  const std::string journal = run.journal();
  EXPECT_NE(journal.find("PTHM_FT_\n'ABC'\n  3\n2.0000000\nQUIT\n"), std::string::npos) << journal;
  const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  fs::create_directory("replay");
  for (const char *f : {"ts.des", "ts.zdx"}) fs::copy_file(f, fs::path("replay") / f);
  fs::current_path("replay");
  const e2e::Run replay = e2e::run_zephlot(journal, {}, 30);
  const std::string replayed = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
  fs::current_path("..");
  EXPECT_EQ(replay.journal(), journal);
  EXPECT_EQ(replayed, dump) << "the same metafile";
}

TEST_F(E2E, TheEndOfInputAtAColourQuestionGivesAMessageAndThePrompt) {
  fixtures::write_model_file(series_file());
  // No VARTTY: the question cannot go on at a terminal.
  const e2e::Run run = e2e::run_zephlot(kStart + "LCOLINE=T\nLCOLUSER=T\nPTHM_FT_\n", {}, 20);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " INDICE DE COULEUR POUR THM ? ").size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, "fin des entrees pendant une question ; trace abandonne").size(), 1u) << run.output;
  // The prompt once more after the abandoned picture, then the end.
  const auto prompts = e2e::lines_with(run.lines, "  DIRECTIVE ? ");
  ASSERT_GE(prompts.size(), 3u);
  EXPECT_NE(run.output.rfind("  DIRECTIVE ? "), std::string::npos);
  EXPECT_GT(run.output.rfind("  DIRECTIVE ? "), run.output.find("fin des entrees pendant une question"));
}

TEST_F(E2E, ARefusedPartLeavesNoCurveForTheNextRequest) {
  fixtures::write_model_file(series_file());
  // The second part names a group the file lacks: the request stops after
  // its first curve. The next one-part request draws its own curve alone.
  const e2e::Run run = e2e::run_zephlot(kStart + "PTHM_FT__ON_NOPE_FT_\nPUM_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  ZMIN,ZMAX ").size(), 1u) << run.output;
}

// Curves against time of a field of several levels are refused in one line
// that names the kind that draws a level against time; the window and the
// section the user set stay as set, time after time.
TEST_F(E2E, CurvesAgainstTimeOfAThreeDimensionalFieldAreRefused) {
  fixtures::write_model_file(series_file());
  const std::string said =
      "  oper_process : THM est un champ a plusieurs niveaux : _FT_ ne s'y trace pas ; un niveau en fonction du "
      "temps se trace en _PVKT_ ou _PVKT1_ (au point PROFILE de la coupe) ; partie non tracee";
  const e2e::Run run = e2e::run_zephlot(kStart +
                                        "NIINF=2 NISUP=4 NJINF=2 NJSUP=3\n"
                                        "NIDEBCOU=2 NJDEBCOU=2 NLMAX=3 NLANGLE=0 PROFILE=1\n"
                                        "PRINT NAM\nTHM_K_2_FT_\nTHM_K_2_FT_\nTHM_FT1_\nPRINT NAM\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, said).size(), 2u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " _FT1_ ne s'y trace pas ").size(), 1u) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "non definie").empty()) << run.output;
  // The settings listed before and after are the same.
  const auto first = std::find(run.lines.begin(), run.lines.end(), " PRINT NAM");
  const auto second = std::find(std::next(first, 2), run.lines.end(), " PRINT NAM");
  ASSERT_NE(second, run.lines.end());
  const std::vector<std::string> before(std::next(first, 2), std::find(std::next(first, 2), run.lines.end(), "  DIRECTIVE ? "));
  const std::vector<std::string> after(std::next(second, 2), std::find(std::next(second, 2), run.lines.end(), "  DIRECTIVE ? "));
  EXPECT_GT(before.size(), 5u);
  EXPECT_EQ(before, after);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the end of the run's frame alone";
}

// The same with several variables on one frame: the refused request leaves
// no page of its own (not even one with only the date), and the next frame
// is drawn alone.
TEST_F(E2E, ARefusedSeveralVariablesRequestLeavesNoPage) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot("_FILE1_'ts'\nPTHM_FT1__ON_NOPE_FT1_\nPUM_FT1_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : NOPE").size(), 1u) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  FT1 BORNES EFFECTIVEMENT UTILISEES ").size(), 1u) << run.output;
}

// The user's viewport of a several-variable frame, when the graphics
// package cannot take it, gives way to the default one with a message; a
// sound one is used without a word.
TEST_F(E2E, AViewportOfSeveralVariablesThatCannotBeDrawnGivesWayToTheDefault) {
  fixtures::write_model_file(series_file());
  const std::string refused = " refuses (0. <= L < R <= 1. et 0. <= B < T <= 1.) ; cadre par defaut";
  struct Case {
    std::string viewport;
    std::size_t messages;
  };
  const Case cases[] = {{"XVPTFT1L=0.9 XVPTFT1R=0.1 XVPTFT1B=2. XVPTFT1T=-1.", 1u},
                        {"XVPTFT1L=0.5 XVPTFT1R=0.5 XVPTFT1B=0.5 XVPTFT1T=0.5", 1u},
                        {"XVPTFT1L=0.2 XVPTFT1R=0.8 XVPTFT1B=0.2 XVPTFT1T=0.7", 0u}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.viewport);
    const e2e::Run run = e2e::run_zephlot(kStart + "LVPTFT1USER=T " + c.viewport + "\nPTHM_FT1__ON_PUM_FT1_\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, refused).size(), c.messages) << run.output;
    EXPECT_EQ(run.output.find("GKS ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  }
}

// A colour index outside 0 to 255 or a line width of 0 or less, answered to
// a question of the curves, is refused: the picture is abandoned with a
// message instead of handing the value to the graphics package, the answer
// stays in the journal, and the next request asks again and draws.
TEST_F(E2E, AColourOrWidthAnswerTheGraphicsCannotTakeAbandonsThePicture) {
  fixtures::write_model_file(series_file());
  struct Case {
    std::string settings, request, answer, refusal, journalled, good;
  };
  const Case cases[] = {
      {"LCOLINE=T LCOLUSER=T", "PTHM_FT_", "-3", " varfct : indice de couleur          -3 refuse (de 0 a 255)", " -3", "4"},
      {"LCOLINE=T LCOLUSER=T", "PTHM_FT1__ON_PUM_FT1_", "300", " varfct : indice de couleur         300 refuse (de 0 a 255)", "300", "4\n5"},
      {"LFTSTYLUSER=T", "PTHM_FT_", "2\n-1.", " varfct : epaisseur de trait  -1.0000000     refusee (superieure a 0.)",
       "  2\n-1.0000000", "1\n2."},
      {"LFT1STYLUSER=T", "PTHM_FT1__ON_PUM_FT1_", "2\n0.", " varfct : epaisseur de trait   0.0000000     refusee (superieure a 0.)",
       "  2\n0.0000000", "1\n2.\n1\n2."},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request + " " + c.answer);
    const fs::path dir = "case" + std::to_string(++n);
    fs::create_directory(dir);
    for (const char *f : {"ts.des", "ts.zdx"}) fs::copy_file(f, dir / f);
    fs::current_path(dir);
    const e2e::Run run =
        e2e::run_zephlot(kStart + c.settings + "\n" + c.request + "\n" + c.answer + "\n" + c.request + "\n" + c.good + "\nQUIT\n");
    fs::current_path("..");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, c.refusal).size(), 1u) << run.output;
    EXPECT_EQ(run.output.find("GKS ERROR"), std::string::npos) << run.output;
    // The second request asks its questions again and draws.
    EXPECT_EQ(e2e::lines_with(run.lines, "  ZMIN,ZMAX ").size() + e2e::lines_with(run.lines, "  FT1 BORNES ").size(), 2u);
    EXPECT_NE(run.journal().find(c.request + "\n" + c.journalled + "\n" + c.request + "\n"), std::string::npos)
        << run.journal();
  }
}

// Line widths and colours of the curves typed as settings: a value the
// graphics package cannot take is refused when typed, the setting kept.
TEST_F(E2E, CurveWidthsAndColoursTheGraphicsCannotTakeAreRefusedWhenTyped) {
  fixtures::write_model_file(series_file());
  const e2e::Run run = e2e::run_zephlot(kStart + "XLWFTALL=-5.\nXFT1LW3=0. NFT1COL2=300\nXLWFTALL=3. NFT1COL2=7\nPTHM_FT_\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  for (const char *l : {"  XLWFTALL=  -5.0000000     refuse : epaisseur de trait superieure a 0. ; XLWFTALL reste   2.0000000    ",
                        "  XFT1LW3=   0.0000000     refuse : epaisseur de trait superieure a 0. ; XFT1LW3 reste   2.0000000    ",
                        "  NFT1COL2=         300 refuse : indice de couleur de 0 a 255 ; NFT1COL2 reste           0",
                        "  VALEUR XLWFTALL FOURNIE :    3.0000000    ", "  NFT1COL2 FOURNI            7"})
    EXPECT_EQ(e2e::lines_with(run.lines, l).size(), 1u) << l << "\n" << run.output;
  EXPECT_EQ(run.output.find("GKS ERROR"), std::string::npos) << run.output;
}

}  // namespace
