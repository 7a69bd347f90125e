/*
 * Runs fmopen on small record files and checks three things it changes: the shared name table
 * (CNAMFI, NFITYP, NOPEFI), the connected units and the files on disk. A successful open attaches
 * the base name plus ".des" first and the base name plus ".zdx" second, each in a free slot whose
 * index is also its unit number. Slots run from 11 to 99, so a first open uses 11 and 12. Captured
 * output is compared line by line: when FMATTR refuses a name, its lines come before the five of
 * fmopen, which carry the same code.
 */
#include "model_files/fmopen.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/modd_fmdeclar.hpp"
#include "record_io_test_util.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"

namespace {

namespace fs = std::filesystem;
namespace fm = model_files::modd_fmdeclar;
using fixtures::output_of;
using model_files::fmopen;
using record_io_test::arg_line;
using record_io_test::exit_line;
using Lines = std::vector<std::string>;

class ModelFileOpen : public record_io_test::InTempDir {
 protected:
  // The base step comes first because the record file is written under a relative name, which
  // resolves against the working directory in force at that moment.
  void SetUp() override {
    fixtures::ScratchDirTest::SetUp();
    record_io_test::write_model_file(
        "run1", {{"A", fixtures::model_record(1, "", {1})}, {"B", fixtures::model_record(1, "", {2})}});
  }
};

// Table entries are 32 characters long, so an expected name is brought to that length before
// comparing: "run1.des" has 8 characters and gets 24 more.
std::string padded(const std::string &s) { return support::fit(s, 32); }

bool contains(const Lines &lines, const std::string &part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string &l) { return l.find(part) != l.npos; });
}

// The five failure lines of fmopen.
Lines fmopen_lines(int code, const std::string &hfilem, const std::string &hstatu, int knprar, int kftype) {
  // Order matters, since callers compare the whole list. The file name appears as the caller
  // passed it, with its blanks, not in the stripped form.
  return {exit_line("FMOPEN", code), arg_line("HFILEM", hfilem), arg_line("HSTATU", hstatu),
          arg_line("KNPRAR", knprar), arg_line("KFTYPE", kftype)};
}

// Takes slots from 11 upwards: 88 names fill 11 to 98 and leave only 99. The numbered names differ
// because a name still attached is refused with -51. A failed ASSERT leaves this helper only, not
// the test that called it.
void attach_names(int count) {
  for (int k = 0; k < count; ++k) {
    int unit = 0, resp = 0;
    model_files::fmattr("name" + std::to_string(k), "name", unit, resp);
    ASSERT_EQ(resp, 0);
  }
}

TEST_F(ModelFileOpen, AttachesBothNamesCreatesTheDescriptorAndOpensTheRecordFile) {
  // The starting values differ from the expected results, so an output that fmopen forgot to set
  // would show.
  int kninar = -1, kresp = 99;
  auto out = output_of([&] { fmopen("run1", "OLD", "OUT_DIA", 0, 7, 0, kninar, kresp); });
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(kresp, 0);
  // The number of records in the file, here A and B.
  EXPECT_EQ(kninar, 2);
  EXPECT_EQ(fm::CNAMFI(11), padded("run1.des"));
  EXPECT_EQ(fm::CNAMFI(12), padded("run1.zdx"));
  // The caller's type, 7, goes to the record file only; the descriptor gets the fixed value -999.
  EXPECT_EQ(fm::NFITYP(11), -999);
  EXPECT_EQ(fm::NFITYP(12), 7);
  EXPECT_TRUE(fs::exists("run1.des"));
  EXPECT_EQ(fs::file_size("run1.des"), 0u);
  EXPECT_TRUE(support::units::connected(11));
  // The record file is open for the ZDX library under unit 12.
  int krep = 0, klong = 0;
  std::int64_t pos = 0;
  // Record B holds one value and an empty comment, yet its length is 3: two more words are stored
  // with the value.
  zdx::zdxnfo(krep, 12, "B", klong, pos);
  EXPECT_EQ(krep, 0);
  EXPECT_EQ(klong, 3);
}

TEST_F(ModelFileOpen, AnExistingDescriptorIsLeftUnchanged) {
  { std::ofstream("run1.des") << "kept\n"; }
  int kninar = 0, kresp = 99;
  fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp);
  ASSERT_EQ(kresp, 0);
  // Closing the unit first lets anything it still held reach the file before the contents are
  // read.
  support::units::close(11);
  EXPECT_EQ(fixtures::slurp("run1.des"), "kept\n");
}

TEST_F(ModelFileOpen, BlanksAroundTheBaseNameAreStripped) {
  int kninar = 0, kresp = 99;
  fmopen("  run1 ", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp);
  EXPECT_EQ(kresp, 0);
  EXPECT_EQ(fm::CNAMFI(11), padded("run1.des"));
  EXPECT_EQ(fm::CNAMFI(12), padded("run1.zdx"));
}

TEST_F(ModelFileOpen, ABaseNameOf28CharactersGivesA32CharacterDescriptorName) {
  // 28 characters plus the 4 of ".des" make exactly 32, the full width of a table entry, so the
  // names below are compared without padding.
  const std::string base(28, 'm');
  record_io_test::write_model_file(base, {{"A", fixtures::model_record(1, "", {1})}});
  int kninar = 0, kresp = 99;
  fmopen(base, "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp);
  EXPECT_EQ(kresp, 0);
  EXPECT_EQ(fm::CNAMFI(11), base + ".des");
  EXPECT_EQ(fm::CNAMFI(12), base + ".zdx");
  EXPECT_TRUE(fs::exists(base + ".des"));
}

TEST_F(ModelFileOpen, BadBaseNamesAreRefusedBeforeAnythingIsAttached) {
  struct Case {
    std::string name;
    int code;
  };
  // An empty or blank name gives -45, a name over 28 characters -49. The last case has 5 + 24 = 29
  // characters and is refused although only "run1" would remain after stripping: the length is
  // tested on the name as passed.
  for (const Case &c : {Case{"", -45}, Case{"    ", -45}, Case{std::string(29, 'm'), -49},
                        Case{" run1" + std::string(24, ' '), -49}}) {
    int kninar = 5, kresp = 0;
    auto out = output_of([&] { fmopen(c.name, "OLD", "OUT_DIA", 10, 3, 0, kninar, kresp); });
    EXPECT_EQ(kresp, c.code) << '"' << c.name << '"';
    // The record count is reset to 0 on failure; the 5 set above must not survive.
    EXPECT_EQ(kninar, 0);
    EXPECT_EQ(out, fmopen_lines(c.code, c.name, "OLD", 10, 3));
    EXPECT_EQ(fm::NOPEFI, 0);
  }
  // An empty base name that slipped through would have created a file called just ".des".
  EXPECT_FALSE(fs::exists(".des"));
}

TEST_F(ModelFileOpen, MoreThan88NamesAttachedGivesMinus44) {
  // 89 names fill all the slots from 11 to 99. The output holds no FMATTR line, so fmopen refuses
  // on the count before it tries to attach anything.
  attach_names(89);
  int kninar = 0, kresp = 0;
  auto out = output_of([&] { fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp); });
  EXPECT_EQ(kresp, -44);
  EXPECT_EQ(out, fmopen_lines(-44, "run1", "OLD", 0, 1));
  EXPECT_FALSE(fs::exists("run1.des"));
}

TEST_F(ModelFileOpen, With88NamesTheDescriptorTakesTheLastSlotAndTheRecordFileFails) {
  // 88 names still pass the count test although an open needs two slots. The descriptor gets slot
  // 99, then FMATTR finds no room for the record file and its -52 becomes the result.
  attach_names(88);
  int kninar = 0, kresp = 0;
  auto out = output_of([&] { fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp); });
  EXPECT_EQ(kresp, -52);
  Lines expected{exit_line("FMATTR", -52), arg_line("HFILEM", "run1.zdx")};
  for (const std::string &l : fmopen_lines(-52, "run1", "OLD", 0, 1)) expected.push_back(l);
  EXPECT_EQ(out, expected);
  // What was done stays done.
  EXPECT_EQ(fm::CNAMFI(99), padded("run1.des"));
  EXPECT_TRUE(support::units::connected(99));
  EXPECT_TRUE(fs::exists("run1.des"));
  // The 88 names from above plus the descriptor, which is not detached after the failure.
  EXPECT_EQ(fm::NOPEFI, 89);
}

TEST_F(ModelFileOpen, ASecondOpenFailsWithMinus51AtTheFirstNameStillAttached) {
  int kninar = 0, kresp = 0;
  fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp);
  ASSERT_EQ(kresp, 0);
  auto out = output_of([&] { fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp); });
  EXPECT_EQ(kresp, -51);
  Lines expected{exit_line("FMATTR", -51), arg_line("HFILEM", "run1.des")};
  for (const std::string &l : fmopen_lines(-51, "run1", "OLD", 0, 1)) expected.push_back(l);
  EXPECT_EQ(out, expected);

  // The caller's usual step after an open: close the descriptor, detach it.
  support::units::close(11);
  model_files::fmfree("run1.des", "OUT_DIA", kresp);
  ASSERT_EQ(kresp, 0);
  // With its name detached, the descriptor is attached again in the freed slot 11 and opened; the
  // open then stops at the record file, still attached from the first call.
  out = output_of([&] { fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp); });
  EXPECT_EQ(kresp, -51);
  expected = {exit_line("FMATTR", -51), arg_line("HFILEM", "run1.zdx")};
  for (const std::string &l : fmopen_lines(-51, "run1", "OLD", 0, 1)) expected.push_back(l);
  EXPECT_EQ(out, expected);
  EXPECT_EQ(fm::CNAMFI(11), padded("run1.des"));
  EXPECT_TRUE(support::units::connected(11));
}

TEST_F(ModelFileOpen, ADescriptorThatCannotBeOpenedGivesItsPositiveStatus) {
  // A directory of that name makes opening the descriptor fail while its name can still be
  // attached. The exact status depends on the system, so only its sign is checked and the value
  // itself goes into the expected lines.
  fs::create_directory("run1.des");
  int kninar = 0, kresp = 0;
  auto out = output_of([&] { fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp); });
  EXPECT_GT(kresp, 0);
  EXPECT_EQ(out, fmopen_lines(kresp, "run1", "OLD", 0, 1));
  EXPECT_EQ(fm::NOPEFI, 1);  // the record file's name was not attached
}

TEST_F(ModelFileOpen, VerbositySetsTheRecordFileMessagesAndStatistics) {
  struct Case {
    int kmelev;
    bool arguments;    // level 2: the argument line of every call
    bool open_line;    // level 1 or 2: the open line
    bool statistics;   // the statistics box at close
  };
  const Case cases[] = {{10, true, true, true}, {7, true, true, false}, {6, false, true, false},
                        {3, false, true, false}, {2, false, false, false}};
  int k = 0;
  for (const Case &c : cases) {
    // A new record file for each case: the open counts the records.
    const std::string base = "v" + std::to_string(k++);
    record_io_test::write_model_file(base, {{"A", fixtures::model_record(1, "", {1})}});
    int kninar = 0, kresp = 0, unit = 0;
    auto opened = output_of([&] { fmopen(base, "OLD", "OUT_DIA", 0, 1, c.kmelev, kninar, kresp); });
    ASSERT_EQ(kresp, 0);
    // Names of earlier cases stay attached, so the units move up from case to case and the record
    // file's unit has to be looked up.
    model_files::fmlook(base + ".zdx", "OUT_DIA", unit, kresp);
    ASSERT_EQ(kresp, 0);
    EXPECT_EQ(contains(opened, "KNIMES= 2"), c.arguments) << c.kmelev;
    // Level 10 must show T and level 7 must show F. At the lower levels there is no argument line,
    // so neither text may appear.
    EXPECT_EQ(contains(opened, c.statistics ? "LDIMST= T" : "LDIMST= F"), c.arguments) << c.kmelev;
    EXPECT_EQ(contains(opened, "OUVERTE"), c.open_line) << c.kmelev;
    // The information line of a file with records, above 6 only.
    const std::string info = support::free_form({" file ", unit, "previously created with ZDX"});
    // Compares whole lines and counts them, so a message printed twice fails too.
    EXPECT_EQ(std::count(opened.begin(), opened.end(), info), c.kmelev > 6 ? 1 : 0) << c.kmelev;
    if (c.kmelev <= 2) {
      EXPECT_TRUE(opened.empty());
    }
    // The statistics come out at the close, not at the open, hence a second capture.
    auto closed = output_of([&] { zdx::zdxfer(kresp, unit, "KEEP"); });
    EXPECT_EQ(contains(closed, "Statistiques d'Utilisation"), c.statistics) << c.kmelev;
  }
}

TEST_F(ModelFileOpen, AMissingRecordFileEndsTheRunInTheRecordLibrary) {
  // The run ends inside fmopen, so no return code can be checked, only the output left behind.
  auto out = fixtures::abort_output([] {
    int kninar = 0, kresp = 0;
    fmopen("absent", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp);
  });
  EXPECT_TRUE(contains(out, "ZDXOUV"));
}

// When the record library refuses instead of ending the run, a record file
// it refuses (missing, or cut short) fails the open with the library's code
// and leaves nothing attached or open: the same file opens once mended.
TEST_F(ModelFileOpen, UnderTheRefuseRuleARefusedRecordFileLeavesNothingAttached) {
  zdx::zdx_set_fatal_rule(zdx::FatalRule::Refuse);
  // The full contents are kept before the cut so that the same file can be restored at the end.
  const std::string whole = fixtures::slurp("run1.zdx");
  std::filesystem::resize_file("run1.zdx", 2 * 4096);
  const struct {
    const char *name;
    int code;
  } cases[] = {{"absent", -9}, {"run1", -12}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const int opened = fm::NOPEFI;
    int kninar = -1, kresp = 0;
    auto out = output_of([&] { fmopen(c.name, "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp); });
    EXPECT_EQ(kresp, c.code);
    EXPECT_EQ(kninar, 0);
    EXPECT_TRUE(contains(out, "ZDXOUV"));
    EXPECT_FALSE(contains(out, "ABOR"));
    // The library's own messages come first and may vary, so only the last five lines are
    // compared. The minimum keeps the start of the range inside the list when fewer lines were
    // printed.
    const Lines tail(out.end() - std::min<std::ptrdiff_t>(5, static_cast<std::ptrdiff_t>(out.size())), out.end());
    EXPECT_EQ(tail, fmopen_lines(c.code, c.name, "OLD", 0, 1));
    EXPECT_EQ(fm::NOPEFI, opened);
    // The descriptor, attached and opened before the record file, is undone as well, unlike after
    // the -52 failure above. The second case therefore starts from free slots 11 and 12 again.
    for (int unit = 11; unit <= 12; ++unit) {
      EXPECT_EQ(fm::CNAMFI(unit), padded("UNDEFINED_FILE_NAME"));
      EXPECT_FALSE(support::units::connected(unit));
    }
  }
  // The temporary stream closes at the end of this statement, so the restored file is complete
  // before fmopen reads it.
  std::ofstream("run1.zdx", std::ios::binary) << whole;
  int kninar = 0, kresp = -1;
  fmopen("run1", "OLD", "OUT_DIA", 0, 1, 0, kninar, kresp);
  EXPECT_EQ(kresp, 0);
  EXPECT_EQ(kninar, 2);
}

}  // namespace
