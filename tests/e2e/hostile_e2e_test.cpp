// Whole runs given hostile values: a line of huge repeat counts as a
// colour table or an answer, colour tables that are no regular file or
// longer than any table, isoline label sizes that no frame can hold, tick
// counts and label digits of millions, heights whose labels no axis can
// write, too little memory. Each run refuses or bounds what it cannot use
// with a message, goes on to its QUIT and ends, or ends through the fatal
// stop with its listing whole.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e_util.hpp"
#include "fixtures/every_kind.hpp"
#include "fixtures/model_fixture.hpp"
#include "model_files/fatal_stop.hpp"

using e2e::E2E;

namespace {

namespace fs = std::filesystem;

void write_run1() {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  fixtures::write_model_file(d);
}

const std::string kStart = "_FILE1_'run1'\nLDATFILE=F\n";
const std::string kRequest = "THM_K_2_T_3600\n";

// One line of 3,000 items repeating 0 a hundred thousand times each.
std::string repeats_line() {
  std::string line;
  for (int k = 0; k < 3000; ++k) line += "100000*0 ";
  return line + "\n";
}

using e2e::run_in_little_memory;

TEST_F(E2E, RepeatCountsYieldOnlyTheValuesAReadAsksFor) {
  write_run1();
  fs::create_directory("tables");
  std::ofstream("tables/repeats") << repeats_line();
  const e2e::Environment env{{"DIRCOL", fs::absolute("tables").string()}};
  const std::string colours = kStart + "LCOLAREA=T LCOLAREASEL=T\n";

  // As the user's colour table: refused, the default table used.
  e2e::Run run = run_in_little_memory(colours + "LTABCOLDEF=F\n" + kRequest + "repeats\n1\n3\nQUIT\n", env);
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_EQ(e2e::lines_with(run.lines, "Table de couleurs repeats refusee : pas de nombre de couleurs").size(), 1u)
      << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, "la table de couleurs par defaut est utilisee").size(), 1u);
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
  for (const auto &j : run.journals) fs::remove(j);
  fs::remove("gmeta");

  // As the answer to the count of typed colours: not an integer, the
  // picture abandoned, the next directives read.
  run = run_in_little_memory(colours + kRequest + repeats_line() + "LCOLAREASEL=F\n" + kRequest + "QUIT\n");
  EXPECT_EQ(run.status, 0) << run.output << run.error;
  EXPECT_EQ(e2e::lines_with(run.lines, "reponse non entiere : 100000*0 ; dessin abandonne").size(), 1u) << run.output;
  EXPECT_EQ(e2e::lines_with(run.lines, ">>>>>>>IMAGE_FORDIACHRO VARIABLE").size(), 2u) << "the next request is drawn";
  EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
}

TEST_F(E2E, AColourTableIsReadOnlyFromARegularFileOfATablesSize) {
  write_run1();
  fs::create_directory("tables");
  ASSERT_EQ(::mkfifo("tables/pipe", 0600), 0);
  {
    std::ofstream big("tables/big");
    big << "1\n20 1. 0. 0.\n" << std::string(70000, ' ') << "\n";
  }
  struct Case {
    const char *dircol, *name, *message;
  } cases[] = {
      {"tables", "pipe", "Table de couleurs pipe refusee : ce n'est pas un fichier ordinaire"},
      {"/dev", "zero", "Table de couleurs zero refusee : ce n'est pas un fichier ordinaire"},
      {"tables", "big", "Table de couleurs big refusee : fichier de 70015 octets ; une table en a au plus 65792"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = c.dircol[0] == '/' ? std::string(c.dircol) : fs::absolute(c.dircol).string();
    const e2e::Run run = run_in_little_memory(
        kStart + "LCOLAREA=T LCOLAREASEL=T LTABCOLDEF=F\n" + kRequest + c.name + "\n1\n3\nQUIT\n",
        {{"DIRCOL", dir}});
    EXPECT_EQ(run.status, 0) << run.output << run.error;
    EXPECT_EQ(e2e::lines_with(run.lines, c.message).size(), 1u) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, "la table de couleurs par defaut est utilisee").size(), 1u);
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(c.name))) << "the link goes at the end of the run";
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

// A label size that no frame holds made the contouring of labelled
// isolines search for room without end: it is refused when typed, the
// size kept, and the picture drawn and ended.
TEST_F(E2E, AnIsolineLabelSizeBeyondTheFrameIsRefused) {
  write_run1();
  struct Case {
    const char *settings, *request;
  } cases[] = {
      {"XSIZEL=1e6\n", "THM_K_2_T_3600\n"},
      {"XSIZEL=4e5\nNIDEBCOU=2 NJDEBCOU=3 NLANGLE=30 NLMAX=10\n", "THM_CV__T_3600\n"},
      {"LHACH1=T\nXSIZEL=9999\n", "THM_K_2_T_3600\n"},
      {"XSIZEL=-0.5\n", "THM_K_2_T_3600\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.settings);
    const e2e::Run run = e2e::run_zephlot(kStart + c.settings + c.request + "QUIT\n", {}, 30);
    EXPECT_EQ(run.status, 0) << "the picture ends";
    EXPECT_EQ(e2e::lines_with(run.lines, " refuse : taille des labels de 0. a").size(), 1u) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, "; XSIZEL reste  0.20000000E-01").size(), 1u);
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
  // A size up to a tenth of the frame is taken.
  const e2e::Run run = e2e::run_zephlot(kStart + "LHACH1=T\nXSIZEL=0.1\n" + kRequest + "QUIT\n", {}, 30);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(e2e::lines_with(run.lines, " VALEUR XSIZEL FOURNIE :   0.10000000").size(), 1u) << run.output;
  EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
}

// Tick counts of hundreds of millions: PTHM_FT_ measured its value labels
// over every one of them (and never ended at the largest integer), the
// other axes wrote 20 MB of ticks for one picture. The axes draw what they
// can show, say so, and the picture ends at once.
TEST_F(E2E, TickCountsBeyondWhatAnAxisShowsAreBounded) {
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 12, d.njmax = 10, d.nkmax = 4;
  for (fixtures::Group &g : fixtures::time_series_groups()) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);
  const std::string section = "NIDEBCOU=2 NJDEBCOU=2 NLMAX=8 NLANGLE=30 PROFILE=4\n";
  struct Case {
    const char *settings, *request;
  } cases[] = {
      {"NFTITVYMJ=2147483647", "PTHM_FT_"},
      {"NFTITVYMJ=99999999 NFTITVYMN=99999999", "PTHM_FT_"},
      {"NCVITVXMJ=99999999", "THM_CV__T_3600"},
      {"NCVITVXMN=99999999 NCVITVYMJ=99999999", "THM_CV__T_3600"},
      {"NPVITVXMJ=99999999", "THM_PV__T_3600"},
      {"NXYITVYMJ=-99999999 NXYITVXMJ=99999999\nNJINF=5 NJSUP=5", "THM_K_2_T_3600"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.settings);
    const e2e::Run run =
        e2e::run_zephlot(kStart + section + c.settings + "\n" + c.request + "\nQUIT\n", {}, 30);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(e2e::lines_with(run.lines, " GRIDAL : axe ").empty()) << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    if (!run.gmeta.empty()) {
      EXPECT_LT(fs::file_size(run.gmeta), 2000000u);
    }
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

// A digit count of the contour labels of millions kept the contouring
// package at work for minutes, and without end in most runs: it is
// refused when typed, the count kept, and the picture drawn at once.
TEST_F(E2E, ADigitCountOfContourLabelsBeyondSinglePrecisionIsRefused) {
  write_run1();
  for (const char *digits : {"2147483647", "-2147483648", "100000000", "99999999", "-10"}) {
    SCOPED_TRACE(digits);
    const e2e::Run run = e2e::run_zephlot(kStart + "NSD=" + digits + "\n" + kRequest + "QUIT\n", {}, 30);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(e2e::lines_with(run.lines, " refuse : chiffres significatifs de -9 a 9 (0 : 6 chiffres) ; NSD reste").size(),
              1u)
        << run.output;
    EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1);
    EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
}

// A height range of a time-height picture whose labels the axis package
// cannot write (1e30 m needs 32 characters) ended the session inside the
// package (a runtime error, status 2, no QUIT, the metafile unfinished):
// such labels take an exponent form; 1e20 m is still written whole.
TEST_F(E2E, AHeightRangeBeyondTheAxisLabelsIsWrittenWithAnExponent) {
  fixtures::write_model_file(fixtures::model_of_every_kind("run1"));
  const std::string section = "NIDEBCOU=2 NJDEBCOU=3 NLMAX=8 NLANGLE=30 PROFILE=4\n";
  for (const char *settings : {"XHMAX=1e30", "XHMIN=-1e38", "XHMAX=1e20"}) {
    for (const char *request : {"THM_PVT_", "COLUMN_PVT__P_3_T_3600_TO_10800", "THM_PV__T_3600"}) {
      SCOPED_TRACE(std::string(settings) + " " + request);
      const e2e::Run run = e2e::run_zephlot(kStart + section + settings + "\n" + request + "\nQUIT\n", {}, 30);
      EXPECT_EQ(run.status, 0) << run.output << run.error;
      EXPECT_EQ(run.error.find("runtime error"), std::string::npos) << run.error;
      EXPECT_EQ(e2e::lines_with(run.lines, " QUIT").size(), 1u);
      EXPECT_EQ(e2e::metafile_frames(run.gmeta), 1) << run.output;
      EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
      for (const auto &j : run.journals) fs::remove(j);
      fs::remove("gmeta");
    }
  }
}

// A session short of memory, at every limit from one that does not let it
// start to one that lets it end: memory exhausted where no routine expects
// it (an interpolation's work arrays here) ends the session through the
// fatal stop, "Out of memory" the last line of a listing kept whole and the
// metafile closed; it used to abort with the listing lost.
TEST_F(E2E, ASessionShortOfMemoryEndsThroughTheFatalStop) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves far more memory than these limits";
#endif
  fixtures::ModelDescription d;
  d.base = "run1";
  d.nimax = 40, d.njmax = 30, d.nkmax = 6;
  fixtures::write_model_file(d);
  const std::string input = kStart + "THM_K_2_T_3600\nTHM_Z_1500_T_3600\nPRINT THM MNMX\nQUIT\n";
  int stopped = 0, ended = 0;
  for (unsigned long long mib = 60; mib <= 400; mib += 10) {
    SCOPED_TRACE(mib);
    const e2e::Run run = run_in_little_memory(input, {}, 60, mib << 20);
    // A session that starts opens its journal.
    if (run.journals.empty()) {
      EXPECT_EQ(ended, 0) << "a session that could end at less memory starts";
      continue;
    }
    ASSERT_FALSE(run.lines.empty()) << "status " << run.status << ": the listing is lost\n" << run.error;
    if (run.status == 0) {
      ++ended;
    } else {
      EXPECT_EQ(run.status, model_files::kFatalExitStatus) << run.output << run.error;
      EXPECT_EQ(run.lines.back(), " Out of memory") << run.output;
      ++stopped;
    }
    if (!run.gmeta.empty()) {
      EXPECT_TRUE(e2e::metafile_complete(run.gmeta));
    }
    for (const auto &j : run.journals) fs::remove(j);
    fs::remove("gmeta");
  }
  EXPECT_GT(stopped, 0) << "some limit stops the session after its start";
  EXPECT_GT(ended, 0) << "some limit lets it end";
}

}  // namespace
