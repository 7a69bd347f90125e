// Whole runs: values a user types that reach the graphics package. An axis
// label format the package cannot read, a negative line width or a dash
// style beyond the package's are refused when typed; a user viewport that
// cannot be drawn gives way to the plot's own. The session never stops in
// the package and reaches its QUIT.
#include <filesystem>
#include <string>
#include <utility>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

void write_run1() {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 6;
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
}

const std::string kStart = "_FILE1_'run1'\nLDATFILE=F\nNIDEBCOU=2 NJDEBCOU=2 NLMAX=8 NLANGLE=30 PROFILE=4\n";

// Every frame of the run drawn, the metafile closed, nothing said by GKS or
// the package's runtime.
void expect_whole_session(const e2e::Run &run, int frames) {
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_TRUE(e2e::lines_with(run.lines, "GKS ERROR").empty()) << run.output;
  EXPECT_EQ(run.error.find("runtime error"), std::string::npos) << run.error;
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), frames) << run.output;
}

// The run used to end inside the axis package, with exit status 2 and a
// cut metafile, for the format "()" of a switch without a format, or a
// format it cannot read.
TEST_F(E2E, AnAxisFormatThePackageCannotReadNeverReachesIt) {
  write_run1();
  const std::string refused = " refuse : format d'etiquettes illisible pour les axes";
  struct Case {
    std::string settings, message;
  } cases[] = {
      {"LFMTAXEY=T LFMTAXEX=T", "  LFMTAXEY=T sans format CFMTAXEY : les etiquettes gardent leur format par defaut"},
      {"CFMTAXEY='XYZ'\nLFMTAXEY=T LFMTAXEX=T", "  CFMTAXEY=XYZ" + refused},
      {"CFMTAXEY='F99.9'\nCFMTAXEX='()'\nLFMTAXEY=T LFMTAXEX=T", "  CFMTAXEY=F99.9" + refused},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.settings);
    const e2e::Run run =
        e2e::run_zephlot(kStart + c.settings + "\nPTHM_FT_\nTHM_K_2_T_3600\nTHM_CV__T_3600\nQUIT\n");
    expect_whole_session(run, 3);
    EXPECT_EQ(e2e::lines_with(run.lines, c.message).size(), 1u) << run.output;
    for (const auto &j : run.journals) std::filesystem::remove(j);
  }
  // A usable format is taken without a word.
  const e2e::Run run = e2e::run_zephlot(kStart + "CFMTAXEY='F7.2'\nLFMTAXEY=T\nPTHM_FT_\nQUIT\n");
  expect_whole_session(run, 1);
  EXPECT_TRUE(e2e::lines_with(run.lines, refused).empty()) << run.output;
  EXPECT_TRUE(e2e::lines_with(run.lines, "sans format").empty()) << run.output;
}

// The switch may come before its format: the message says that the
// built-in format holds until a format is given, and the format given on a
// later line is the one the axes then take (the message used to say that
// the labels kept their built-in format).
TEST_F(E2E, AnAxisFormatGivenAfterItsSwitchIsTheOneDrawn) {
  write_run1();
  auto picture = [](const std::string &settings) {
    const e2e::Run run = e2e::run_zephlot(kStart + settings + "PTHM_FT_\nQUIT\n");
    expect_whole_session(run, 1);
    const std::string text = e2e::command_output("ctrans -d CTXT " + run.gmeta.string() + " 2>/dev/null");
    for (const auto &j : run.journals) std::filesystem::remove(j);
    return std::make_pair(run, text);
  };
  const auto [later, drawn_later] = picture("LFMTAXEX=T LFMTAXEY=T\nCFMTAXEY='F7.3'\n");
  EXPECT_EQ(e2e::lines_with(later.lines, "  LFMTAXEY=T sans format CFMTAXEY : les etiquettes gardent leur format par "
                                         "defaut tant que CFMTAXEY n'en donne pas un")
                .size(),
            1u)
      << later.output;
  const auto [first, drawn_first] = picture("CFMTAXEY='F7.3'\nLFMTAXEX=T LFMTAXEY=T\n");
  EXPECT_TRUE(e2e::lines_with(first.lines, "LFMTAXEY=T sans format").empty()) << first.output;
  const auto [plain, drawn_plain] = picture("");
  EXPECT_TRUE(drawn_later == drawn_first) << "the format given later is drawn";
  EXPECT_FALSE(drawn_later == drawn_plain) << "the F7.3 labels are not the built-in ones";
}

// User viewports of profiles, XY curves, time sections and horizontal
// pictures that the package cannot take (inverted, outside the frame,
// never given) used to go to it unchecked: GKS errors 51 and 52, a plot
// over the whole page, or the map package's error that abandoned the
// picture.
TEST_F(E2E, AUserViewportThatCannotBeDrawnGivesWayToThePlotsOwn) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(kStart +
                                        "LVPTPVUSER=T XVPTPVL=0.9 XVPTPVR=0.1\nTHM_PV__T_3600\n"
                                        "LVPTXYUSER=T\nNJINF=5 NJSUP=5\nTHM_K_2_T_3600\nNJINF=0 NJSUP=0\n"
                                        "LVPTVUSER=T XVPTVL=-0.5 XVPTVR=1.5\nTHM_PVT__T_3600_TO_10800\n"
                                        "LVPTUSER=T XVPTL=0.9 XVPTR=0.1\nTHM_K_2_T_3600\nQUIT\n");
  expect_whole_session(run, 4);
  EXPECT_TRUE(e2e::lines_with(run.lines, "MDPPOS").empty()) << run.output;
  const std::string given_way = " refuses (0. <= L < R <= 1. et 0. <= B < T <= 1.) ; cadre par defaut";
  for (const char *who : {"  profil : XVPTPVL,XVPTPVR,XVPTPVB,XVPTPVT", "  courbes XY : XVPTXYL,XVPTXYR,XVPTXYB,XVPTXYT",
                          "  plan vertical : XVPTVL,XVPTVR,XVPTVB,XVPTVT", "  plan horizontal : XVPTL,XVPTR,XVPTB,XVPTT"}) {
    const auto said = e2e::lines_with(run.lines, who);
    ASSERT_FALSE(said.empty()) << who << "\n" << run.output;
    EXPECT_NE(said.front().find(given_way), std::string::npos) << said.front();
  }
}

// Negative widths of profiles, XY curves, isolines, map outlines and
// section traces (GKS error 65 per line) and a profile style beyond an
// integer line type are refused when typed.
TEST_F(E2E, NegativeWidthsAndStylesBeyondTheDashTableAreRefusedWhenTyped) {
  write_run1();
  const e2e::Run run = e2e::run_zephlot(kStart +
                                        "XLWCONT=-1. XLWDEF=-1. XLWTRACECV=-1. LTRACECV=T\nTHM_K_2_T_3600\n"
                                        "LTRACECV=F\n"
                                        "XLWPV1=-2. XLWPV2=-1. XSTYLPV2=1e20\nTHM_PV__T_3600_ON_THM_PV__T_7200\n"
                                        "XLWPH1=-1.\nNJINF=5 NJSUP=5\nTHM_K_2_T_3600\nQUIT\n");
  expect_whole_session(run, 3);
  for (const char *key : {"XLWCONT=", "XLWDEF=", "XLWTRACECV=", "XLWPV1=", "XLWPV2=", "XLWPH1="})
    EXPECT_EQ(e2e::lines_with(run.lines, std::string(key) + "  -").size(), 1u) << key << "\n" << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, " refuse : style de trait de 1 a 10 (0. : style par defaut) ; XSTYLPV2 reste").size(),
            1u);
}

}  // namespace
