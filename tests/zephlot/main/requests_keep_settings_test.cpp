// A request never changes a setting: one request of every kind, and each
// kind of refusal, run as the main routine runs a directive, leave the
// value of every settings keyword (the plot window, the section, the level
// choice, the curve styles, ...) as the user set it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/every_kind.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "tests/zephlot/main/settings_values.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/main/cascade.hpp"
#include "zephlot/main/convlo2up.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/main/install_program_routines.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace {

using Settings = std::map<std::string, settings_values::Setting>;

class RequestsKeepSettings : public fixtures::ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    zephlot::install_program_routines();
    zephlot::inidef();
    modd_tit::CTITALL = support::fit("DEFAULT", 10);
    modd_tit::LTITDEF = true;
    zephlot::directive_input().reset(no_answers_);
    fixtures::write_model_file(fixtures::model_of_every_kind("run1"));
    run("_FILE1_'run1'");
    ASSERT_EQ(modd_files_diachro::NBFILES, 1);
    // The settings a request could be tempted to change, set as a user
    // sets them.
    run("LDATFILE=F");
    run("NIINF=2 NISUP=7 NJINF=2 NJSUP=5");
    run("NIDEBCOU=2 NJDEBCOU=2 NLMAX=5 NLANGLE=30 PROFILE=2");
    run("XHMIN=0. XHMAX=3000.");
  }
  void TearDown() override {
    zephlot::close_graphics(false);
    ScratchDirTest::TearDown();
  }

  // DIRECTIVE as the main routine runs it: upper-cased, through the cascade,
  // the failure flag cleared after it.
  std::vector<std::string> run(const std::string &typed) {
    std::string source = typed;
    std::string directive(zephlot::kDirectiveLength, ' ');
    zephlot::convlo2up(source, directive);
    directive = support::adjustl(directive);
    std::string work(zephlot::kDirectiveLength, ' ');
    modd_resolvcar::CGROUP.assign(16, ' ');
    modd_resolvcar::CGROUPS.fill(std::string(16, ' '));
    const auto out = fixtures::output_of([&] { zephlot::directive_cascade(directive, work); });
    modd_alloc_fordiachro::LPBREAD = false;
    return out;
  }

  static Settings settings() {
    std::vector<std::string> unknown;
    Settings s = settings_values::current_settings(unknown);
    EXPECT_TRUE(unknown.empty()) << unknown.front();
    return s;
  }

  std::istringstream no_answers_;
};

std::string changes(const Settings &before, const Settings &after) {
  std::string out;
  for (const auto &[key, s] : before) {
    const auto it = after.find(key);
    if (it != after.end() && it->second.start != s.start) out += " " + key + ": " + s.start + " -> " + it->second.start;
  }
  return out;
}

TEST_F(RequestsKeepSettings, NoRequestChangesASetting) {
  const char *const requests[] = {
      // Horizontal sections of a field, in colour, of a wind, a 2-D field,
      // at an altitude, a sum and a difference, superposed parts.
      "THM_K_2_T_3600", "LCOLAREA=T\nTHM_K_2_T_3600\nLCOLAREA=F", "UMVM_K_2_T_3600", "ACPRR_T_3600",
      "THM_Z_1000_T_3600", "THM_K_2_T_3600_MINUS_THM_K_3_T_3600", "THM_K_2_T_3600_ON_UMVM_K_2_T_3600",
      // A vertical section, a profile, time-height, curves of a level,
      // time-distance diagrams.
      "THM_CV__T_3600", "THM_PV__T_3600", "THM_PVT_", "THM_PVKT__K_2", "THM_PVKT1__K_2,3", "THM_K_2_PXT_",
      "THM_K_2_PYT_", "LDEFCV2IND=T NIDEBCV=2 NJDEBCV=2 NIFINCV=7 NJFINCV=5\nTHM_CV__T_3600\nLDEFCV2IND=F",
      // Curves against time, several variables, a column, soundings.
      "PTHM_FT_", "PTHM_FT1_", "COLUMN_PV__T_3600", "THM_RS__T_3600", "NIRS=3 NJRS=3\nTHM_RS1__T_3600",
      // Masks, stations, balloon, aircraft, sounding balloons, spectra.
      "TH___Z1_MASK__T_3600", "TH___Z1_MASKSUM_", "TH___Z1_MASKCUM_", "STATIONS_PVT__N_1_P_1",
      "STATIONS_PV__N_1_P_1_T_3600", "DRIFT_XY_", "DRIFT_PVT_", "AIRCRAFT_XT_", "RSOUND_ZT_", "SPECX_SPO__T_3600",
      // A section given by its two end points; a window of one row: curves
      // along it.
      "NJINF=3 NJSUP=3\nTHM_K_2_T_3600_ON_THM_K_3_T_3600\nNJINF=2 NJSUP=5",
      // Refusals: a kind the group does not draw, an empty part, a group
      // the file lacks, a level it lacks, parts that cannot share a
      // picture, a section without origin.
      "THM_K_2_FT_", "THM_FT1_", "DRIFT_FT_", "STATIONS_FT__N_1_P_1", "TH___Z1_FT_", "THM_K_2_ON_", "_ON_THM_K_2",
      "NOPE_K_2", "THM_K_99_T_3600", "THM_K_2_T_99999", "THM_K_2_T_3600_ON_SPECX_SPO__T_3600",
      "NJINF=3 NJSUP=3\nTHM_K_2_T_3600_ON_UMVM_K_2_T_3600\nNJINF=2 NJSUP=5",
      "NIDEBCOU=0\nTHM_CV__T_3600\nNIDEBCOU=2", "PROFILE=9\nTHM_PV__T_3600\nPROFILE=2",
  };
  std::size_t ran = 0;
  for (const char *request : requests) {
    SCOPED_TRACE(request);
    // Settings lines of the case are typed before and after it: the
    // request is the line that is not a setting.
    std::vector<std::string> lines;
    for (std::string_view t(request); !t.empty();) {
      const std::size_t nl = t.find('\n');
      lines.emplace_back(t.substr(0, nl));
      t = nl == std::string_view::npos ? std::string_view() : t.substr(nl + 1);
    }
    const std::size_t at = lines.size() == 1 ? 0 : 1;
    for (std::size_t k = 0; k < at; ++k) run(lines[k]);
    const Settings before = settings();
    run(lines[at]);
    const Settings after = settings();
    EXPECT_EQ(changes(before, after), "");
    ++ran;
    for (std::size_t k = at + 1; k < lines.size(); ++k) run(lines[k]);
  }
  EXPECT_EQ(ran, std::size(requests));
  // The pictures were drawn: the session's metafile holds them.
  zephlot::close_graphics(false);
  EXPECT_GT(fixtures::metafile_frames("gmeta"), 30);
}

}  // namespace
