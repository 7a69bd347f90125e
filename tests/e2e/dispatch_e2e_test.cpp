// Whole runs of plot requests through the dispatcher: one frame per level of
// a 3-D field (model levels, altitudes, pressures; lists and ranges) and
// per time of a 2-D field, superposed parts in one frame, animations over
// times or levels played back into one picture.
#include <string>
#include <vector>

#include "e2e_util.hpp"
#include "fixtures/model_fixture.hpp"

using e2e::E2E;

namespace {

using Lines = std::vector<std::string>;

// Requests and the pictures each should leave, on a conformal and on a
// Cartesian file.
struct Case {
  const char *request;
  int frames;
};

void expect_frames(const std::vector<Case> &cases, bool cartesian) {
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.request) + (cartesian ? " (cartesien)" : " (conforme)"));
    fixtures::write_small_model_file("run1", cartesian);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + c.request + "\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), c.frames) << e2e::command_output("ncgmstat " + run.gmeta.string());
    std::filesystem::remove("gmeta");
  }
}

const std::vector<Case> kLevelsAndTimes = {
    {"THM_K_2_T_3600", 1},            // one model level, one time
    {"THM_K_2,3,4_T_3600", 3},        // a list of levels: one frame each
    {"THM_K_2_TO_4_T_3600", 3},       // a range of levels
    {"THM_K_2", 3},                   // every time
    {"THM_K_2_T_3600_TO_10800_BY_7200", 2},
    {"THM_Z_500_T_3600", 1},          // an altitude
    {"THM_Z_300_TO_900_BY_300_T_3600", 3},
    {"THM_PR_900_T_3600", 1},         // a pressure level
    {"ACPRR", 3},                     // a 2-D field: one frame per time
    {"ACPRR_T_3600", 1},
    {"THM_K_2_T_3600_ON_UM_K_2_T_3600", 1},  // superposed parts: one frame
    {"ACPRR_T_3600_ON_ACPRR(*2)_T_3600", 1},
};

TEST_F(E2E, EachLevelAndTimeDrawsItsFrameOnAConformalFile) { expect_frames(kLevelsAndTimes, false); }
TEST_F(E2E, EachLevelAndTimeDrawsItsFrameOnACartesianFile) { expect_frames(kLevelsAndTimes, true); }

// Polylines of a metafile, as its clear-text listing names them.
int polylines(const std::filesystem::path &gmeta) {
  const std::string text = e2e::command_output("ctrans -d CTXT " + gmeta.string() + " 2>/dev/null");
  int n = 0;
  for (std::size_t at = text.find("POLYLINE"); at != std::string::npos; at = text.find("POLYLINE", at + 1)) ++n;
  return n;
}

TEST_F(E2E, AnAnimationRecordsItsPicturesAndPlaysThemBackIntoOne) {
  fixtures::write_small_model_file("run1");
  const e2e::Run one = e2e::run_zephlot("_FILE1_'run1'\nACPRR_T_3600\nQUIT\n");
  ASSERT_EQ(e2e::metafile_frames(one.gmeta), 1) << one.output;
  const int single = polylines(one.gmeta);
  std::filesystem::remove("gmeta");
  struct Animation {
    const char *settings;
    const char *request;
  };
  const Animation animations[] = {
      {"LANIMT=T", "ACPRR"},                 // over the times of a 2-D field
      {"LANIMT=T", "THM_K_2"},               // over the times of a 3-D field
      {"LANIMK=T", "THM_K_2,3,4_T_3600"},    // over the levels
      {"LANIMK=T", "THM_Z_300_TO_800_BY_250_T_3600"},  // a range whose end is off the step
      {"LANIMK=T", "THM_Z_300,550,300_T_3600"},  // a list whose last level comes earlier too
      // Superposed parts: the earlier parts' pictures are played back with
      // the last part's, in one picture.
      {"LANIMT=T", "THM_K_2_ON_UM_K_2"},
      {"LANIMT=T", "ACPRR_ON_ACPRR(*2)"},
      {"LANIMT=T", "THM_K_2_ON_SPECU"},  // the last part records nothing
  };
  for (const Animation &a : animations) {
    SCOPED_TRACE(std::string(a.settings) + " " + a.request);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\n") + a.settings + "\n" + a.request +
                                          "\nTHM_K_3_T_3600\nQUIT\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    // The animation's picture, then the next request's own.
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
    EXPECT_GT(polylines(run.gmeta), 2 * single) << "the recorded pictures are played back";
    std::filesystem::remove("gmeta");
  }
}

TEST_F(E2E, TheOverlayTracesOfA2DFieldNameTheFormOfItsTimes) {
  fixtures::write_small_model_file("run1");
  const struct {
    const char *request;
    const char *segments, *traces;
  } cases[] = {
      {"ACPRR_T_3600", "  **oper size((NSEGMS) ", "  **oper size((NSEGMS) for tracecv"},
      {"ACPRR_T_3600_TO_7200_BY_3600", "  **oper size2(NSEGMS) ", "  **oper size((NSEGMS) for tracecv2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.request);
    const e2e::Run run = e2e::run_zephlot(std::string("_FILE1_'run1'\nNVERBIA=1\nLSEGM=T\nLTRACECV=T\n") +
                                          c.request + "\nQUIT\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(e2e::lines_with(run.lines, c.segments).empty()) << run.output;
    // The trace of the list form is a prefix of the range form's.
    const Lines traces = e2e::lines_with(run.lines, " **oper size((NSEGMS) for tracecv");
    ASSERT_FALSE(traces.empty()) << run.output;
    EXPECT_EQ(traces.front().rfind(c.traces, 0), 0u) << traces.front();
    EXPECT_EQ(traces.front().find("tracecv2") != std::string::npos, std::string(c.traces).ends_with("2"));
    std::filesystem::remove("gmeta");
  }
}

TEST_F(E2E, TwoAnimationsInOneRunEachPlayTheirOwnSegments) {
  fixtures::write_small_model_file("run1");
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'run1'\nNVERBIA=1\nLANIMT=T\nACPRR\nACPRR_T_3600_TO_7200\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 2) << run.output;
  const Lines attached = e2e::lines_with(run.lines, " OPER FMATTR YBID IBID IRESP ");
  EXPECT_EQ(attached.size(), 2u) << "one segment store per animation";
}

// The time sections of two stations superposed: both layers on one frame.
TEST_F(E2E, SuperposedStationSectionsShareOneFrame) {
  fixtures::write_small_model_file("run1");
  const e2e::Run run =
      e2e::run_zephlot("_FILE1_'run1'\nLPRINT=T\nSTATIONS_PVT__N_1_P_1_ON_STATIONS_PVT__N_2_P_1\nQUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(e2e::lines_with(run.lines, "abandonne").empty()) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
  const std::string ficval = fixtures::slurp(run.ficval.string());
  std::size_t layers = 0;
  for (std::size_t at = ficval.find("CV  G:STATIONS"); at != std::string::npos; at = ficval.find("CV  G:STATIONS", at + 1))
    ++layers;
  EXPECT_EQ(layers, 2u) << ficval;
}

TEST_F(E2E, TimeDistanceRequestsThatCannotBeDrawnAreRefused) {
  fixtures::write_small_model_file("run1");
  const e2e::Run run = e2e::run_zephlot(
      "_FILE1_'run1'\n"
      "NIINF=2\nNISUP=4\nNJINF=2\nNJSUP=3\n"
      "THM_K_2_PXT_\n"                        // neither a row nor a column
      "NJSUP=2\n"
      "THM_K_2,3_PXT_\n"                      // one level only
      "THM_K_2_T_3600\n"                      // a row: an image curve, drawn
      "QUIT\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, "  Definissez correctement NIINF,NISUP,NJINF,NJSUP. Valeurs actuelles :").size(),
            1u)
      << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "  Un seul niveau par diagramme temps-distance.").size(), 1u);
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

}  // namespace
