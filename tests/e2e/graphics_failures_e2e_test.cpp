// Whole runs in which a picture cannot be drawn: a graphics package's error
// abandons the picture with a message and the session goes on to QUIT; a
// request while neither the metafile nor a window records draws nothing and
// says so; a refused or abandoned request leaves nothing behind, so that the
// next picture is the one a fresh session draws; and the library's error
// lines stand in the listing where they happened. With the X11 window, the
// wait after each picture takes no directive line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/xvfb.hpp"

namespace {

using e2e::E2E;
namespace fs = std::filesystem;

// The conformal 40 x 30 x 6 grid of the reproducers, with the wind turning
// about the middle of the domain and a vertical wind.
void write_run1(int ni = 40, int nj = 30, int nk = 6) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = ni, d.njmax = nj, d.nkmax = nk;
  fixtures::use_rotation(d, fixtures::domain_rotation(d));
  d.groups.push_back(fixtures::cart_group(
      "WM", {fixtures::Process{"WM", "m/s", "VERTICAL WIND", 4, [](const fixtures::Point &) { return 0.5; }}}));
  fixtures::write_model_file(d);
}

// Without the date and hour of the drawing, pictures of two runs compare.
const std::string kAttach = "_FILE1_'run1'\nLDATFILE=F\n";
const std::string kAbandoned = " **zephlot : erreur du logiciel graphique : image abandonnee ; la session continue";

// The clear-text view of each picture of a metafile.
std::vector<std::string> pictures(const fs::path &gmeta) {
  std::vector<std::string> out;
  std::istringstream in(e2e::command_output("ctrans -d CTXT " + gmeta.string() + " 2>/dev/null"));
  std::string line, picture;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("BEGIN PICTURE", 0) == 0 && line.find("BODY") == std::string::npos) inside = true, picture.clear();
    if (inside) picture += line + "\n";
    if (line.rfind("END PICTURE", 0) == 0 && inside) out.push_back(picture), inside = false;
  }
  return out;
}

// The picture of REQUEST drawn by a fresh session after SETTINGS, in a
// folder of its own.
std::string fresh_picture(const std::string &settings, const std::string &request) {
  fs::create_directory("fresh");
  for (const char *f : {"run1.des", "run1.zdx"}) fs::copy_file(f, fs::path("fresh") / f);
  fs::current_path("fresh");
  const e2e::Run run = e2e::run_zephlot(kAttach + settings + request + "\nQUIT\n");
  const std::vector<std::string> p = run.gmeta.empty() ? std::vector<std::string>{} : pictures(run.gmeta);
  fs::current_path("..");
  fs::remove_all("fresh");
  EXPECT_EQ(p.size(), 1u) << run.output;
  return p.empty() ? std::string() : p.back();
}

// Each setting that a package stops on, then the request that reaches the
// package: the library's message, the picture abandoned, and the next
// request drawn as a fresh session draws it.
TEST_F(E2E, APackageErrorAbandonsThePictureAndTheSessionGoesOn) {
  write_run1();
  struct Case {
    const char *settings;  // before the request
    const char *request;
    const char *message;   // the library's error
    const char *undo;      // what puts the setting back
    const char *kept;      // the settings that stay, for the fresh session
    const char *next;      // the next request
  };
  const std::string section = "NIDEBCOU=3 NJDEBCOU=3 NLMAX=10 NLANGLE=30\n";
  const Case cases[] = {
      {"XVRL=5.\n", "UMVM_K_2_T_3600", "ERROR    3 IN VVECTR - VECTOR NDC LENGTH TOO GREAT", "XVRL=0.\n", "",
       "THM_K_3_T_3600"},
      {"XVRL=9999.\n", "ULMWM_CV__T_3600", "ERROR    3 IN VVECTR - VECTOR NDC LENGTH TOO GREAT", "XVRL=0.\n", "",
       "THM_CV__T_3600"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.request);
    const std::string expected = fresh_picture(section + c.kept, c.next);
    const std::string input =
        kAttach + section + c.settings + c.request + "\n" + c.undo + c.next + "\nQUIT\n";
    const e2e::Run run = e2e::run_zephlot(input);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, c.message).size(), 1u) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, kAbandoned).size(), 1u);
    EXPECT_EQ(run.journal(), input) << "every directive was read, QUIT included";
    ASSERT_FALSE(run.gmeta.empty());
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    const auto p = pictures(run.gmeta);
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(p.back() == expected) << "the next picture starts clean";
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

// A conformal grid 10,000 km wide has a map of zero area for the map
// package: the picture is abandoned, the session goes on.
TEST_F(E2E, AMapOfZeroAreaAbandonsThePicture) {
  write_run1(1000, 2, 2);
  const e2e::Run run = e2e::run_zephlot(kAttach + "THM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "MAP HAS ZERO AREA").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, kAbandoned).size(), 1u);
  EXPECT_EQ(e2e::lines_with(run.lines, " QUIT").size(), 1u);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

// The widths and colours that the vector and streamline packages cannot
// take are refused when typed: the wind is drawn with the values kept, and
// no library error is met.
TEST_F(E2E, WindSettingsAPackageCannotTakeAreRefusedWhenTyped) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(kAttach +
                                        "XLWVDEF=0.\nNCOLUV1=-1\nUMVM_K_2_T_3600\n"
                                        "LSTREAM=T XLWSTR=0.\nUMVM_K_2_T_3600\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "refuse : epaisseur de trait superieure a 0.").size(), 2u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " NCOLUV1=  ").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "refuse : indice de couleur de 0 a 255").size(), 1u);
  EXPECT_TRUE(e2e::lines_with(run.lines, "ERROR").empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
}

// With the metafile switched off and no window open, a request draws
// nothing and says so in one line; the session goes on and draws again
// once the metafile is back.
TEST_F(E2E, ARequestWithNothingToDrawOnSaysSoAndTheSessionGoesOn) {
  write_run1();
  const std::string input = kAttach + "NOSAV\nTHM_K_3_T_3600\nSAV\nTHM_K_4_T_3600\nQUIT\n";
  const e2e::Run run = e2e::run_zephlot(input);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "metafichier arrete (NOSAV) et pas de fenetre (VISU) : rien n'est trace").size(),
            1u)
      << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << run.output;
  EXPECT_EQ(run.journal(), input);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << "the picture drawn after SAV";
}

// A picture abandoned part-way (an answer that is not a number, a later
// superposed part refused) is ended, and a refused section leaves neither
// its window nor its vertical range behind: the next picture is the one a
// fresh session draws.
TEST_F(E2E, TheNextPictureAfterAnAbandonedOneStartsClean) {
  write_run1();
  struct Case {
    const char *name;
    std::string abandoned;  // settings, request and answers of the abandoned picture
    std::string settings;   // then these settings, and
    std::string next;       // this request
    int frames;             // frames of the metafile
    std::string fresh;      // the settings of a fresh session drawing the same
  };
  const Case cases[] = {
      {"an answer that is not a number",
       "NIDEBCOU=2 NJDEBCOU=3 NLANGLE=0 NLMAX=8\nLHACH2=T LHACHSEL=T\nUMVM_CV__T_3600_ON_THM_CV__T_3600\nabc\n",
       "LHACH2=F LHACHSEL=F NJDEBCOU=6\n", "THM_CV__T_3600", 2, "NIDEBCOU=2 NJDEBCOU=6 NLANGLE=0 NLMAX=8\n"},
      {"a refused section", "NIDEBCOU=60 NJDEBCOU=5 NLANGLE=30 NLMAX=10\nTHM_CV__T_3600\n", "", "THM_K_2_T_3600", 1,
       ""},
      {"a later superposed part refused", "THM_K_2_T_3600_ON_NOSUCH_K_2_T_3600\n", "", "THM_K_3_T_3600", 2, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string expected = fresh_picture(c.fresh, c.next);
    const e2e::Run run = e2e::run_zephlot(kAttach + c.abandoned + c.settings + c.next + "\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_FALSE(run.gmeta.empty());
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    const auto p = pictures(run.gmeta);
    EXPECT_EQ(static_cast<int>(p.size()), c.frames) << run.output;
    ASSERT_FALSE(p.empty());
    EXPECT_TRUE(p.back() == expected) << "drawn alone, over the window and vertical range of a fresh session";
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

// The library's error lines (a negative typed colour index) are written
// where they happen, before the next directive is read, not after QUIT.
TEST_F(E2E, LibraryErrorLinesStandWhereTheyHappened) {
  write_run1();
  const e2e::Run run =
      e2e::run_zephlot(kAttach + "LCOLAREA=T LCOLAREASEL=T\nTHM_K_2_T_3600\n3\n-1 -2 -3\nLCOLAREASEL=F\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.output;
  std::size_t first_error = run.lines.size(), next_directive = run.lines.size();
  for (std::size_t i = 0; i < run.lines.size(); ++i) {
    if (run.lines[i].find("GKS ERROR NUMBER   92") != std::string::npos && first_error == run.lines.size())
      first_error = i;
    if (run.lines[i] == " LCOLAREASEL=F" && next_directive == run.lines.size()) next_directive = i;
  }
  ASSERT_LT(first_error, run.lines.size()) << run.output;
  EXPECT_LT(first_error, next_directive) << run.output;
}

// With the window open, the wait after a picture reads the user's Return
// at the terminal named by VARTTY (or, without one, does not wait): no
// directive line is lost, the journal holds the directives as typed, and
// its replay draws the same metafile.
TEST_F(E2E, TheWindowsWaitTakesNoDirectiveLine) {
  fixtures::Xvfb xvfb;
  ZEPH_SKIP_WITHOUT_XVFB(xvfb);
  write_run1();
  std::ofstream("terminal") << "\n";
  const std::string input = kAttach + "VISU\nTHM_K_3_T_3600\nNOVISU\nTHM_K_5_T_3600\nQUIT\n";
  for (const bool terminal : {false, true}) {
    SCOPED_TRACE(terminal ? "a Return at the VARTTY terminal" : "no terminal");
    // The library's X11 driver keeps the strokes of the texts it draws on
    // the window to the end of the process: not a leak of the program's.
    const char *asan = std::getenv("ASAN_OPTIONS");
    e2e::Environment env{{"DISPLAY", xvfb.display()},
                         {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    if (terminal) env.push_back({"VARTTY", fs::absolute("terminal").string()});
    const e2e::Run run = e2e::run_zephlot(input, env);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, " NOVISU").size(), 2u) << "echoed as read and as joined\n" << run.output;
    EXPECT_EQ(run.journal(), input);
    EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2);
    const std::string dump = e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null");
    const std::string journal = run.journal();
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
    const e2e::Run replay = e2e::run_zephlot(journal, env);
    EXPECT_EQ(replay.status, 0) << replay.output;
    EXPECT_EQ(e2e::command_output("ctrans -d CTXT gmeta 2>/dev/null"), dump) << "the replay draws the same";
    for (const auto &j : replay.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

}  // namespace
