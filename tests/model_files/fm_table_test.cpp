/*
 * Checks the table that ties file names to logical units, through attaching, looking up, freeing
 * and choosing the unit for messages. The table is global state that the tests also read directly:
 * a name per unit and a count of open files. Units 1 to 10 are reserved, so names go into 11 to
 * 99, lowest free slot first. The unit numbers expected here hold only if a test starts with a
 * table that has not been set up yet.
 */
#include "model_files/fm_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/modd_fmdeclar.hpp"
#include "record_io_test_util.hpp"
#include "support/fixed_text.hpp"
#include "support/units.hpp"

namespace {

namespace fm = model_files::modd_fmdeclar;
using fixtures::output_of;
using model_files::fmattr;
using model_files::fmfree;
using model_files::fmlook;
using record_io_test::arg_line;
using record_io_test::exit_line;
using Lines = std::vector<std::string>;

// Table entries are 32 characters wide and filled with blanks, so an expected name has to be
// brought to that width before comparing.
std::string padded(const std::string &s) { return support::fit(s, 32); }

// Attaches a name that must succeed and returns its unit.
int attach(const std::string &name) {
  int unit = 0, resp = 99;
  // The name also serves as its own listing file, which keeps fmattr from printing if it fails;
  // the expectation below then reports the failure with the name.
  fmattr(name, name, unit, resp);
  EXPECT_EQ(resp, 0) << name;
  return unit;
}

TEST(FileNameTable, FirstAttachInitialisesTheTableAndGivesUnit11) {
  int unit = 0, resp = 99;
  auto out = output_of([&] { fmattr("dir.010203:04:05", "dir.010203:04:05", unit, resp); });
  EXPECT_EQ(resp, 0);
  EXPECT_EQ(unit, 11);
  EXPECT_TRUE(out.empty());
  // The flag that marks the first call is down once the table has been set up.
  EXPECT_FALSE(fm::LFCATT);
  EXPECT_EQ(fm::NOPEFI, 1);
  for (int k = 1; k <= 10; ++k) EXPECT_EQ(fm::CNAMFI(k), padded("UNAUTHORIZED_LOGICAL_UNIT")) << k;
  EXPECT_EQ(fm::CNAMFI(11), padded("dir.010203:04:05"));
  for (int k = 12; k <= 99; ++k) EXPECT_EQ(fm::CNAMFI(k), padded("UNDEFINED_FILE_NAME")) << k;
  // Unit 11 is included: attaching a name fills its slot but leaves the file type at its initial
  // value.
  for (int k = 1; k <= 99; ++k) EXPECT_EQ(fm::NFITYP(k), -999) << k;
}

TEST(FileNameTable, LookBeforeAnyAttachGivesMinus53OnStandardOutput) {
  int unit = 42, resp = 0;
  auto out = output_of([&] { fmlook("FICVAL", "FICVAL", unit, resp); });
  EXPECT_EQ(resp, -53);
  EXPECT_EQ(unit, 42);  // written only on success
  // Written out once in full: the free-form layout of a text and an integer.
  EXPECT_EQ(out, (Lines{"  exit from FMLOOK with IRESP:         -53", "    | HFILEM = FICVAL"}));
}

TEST(FileNameTable, ValuesFileLookedUpThenAttachedSilently) {
  // This attach sets up the table and takes unit 11. The look-up below therefore gives -54, not
  // -53, and the next name gets unit 12.
  attach("dir.journal");
  int unit = 0, resp = 0;
  auto out = output_of([&] { fmlook("FICVAL", "FICVAL", unit, resp); });
  EXPECT_EQ(resp, -54);
  EXPECT_EQ(out, (Lines{exit_line("FMLOOK", -54), arg_line("HFILEM", "FICVAL")}));
  out = output_of([&] { fmattr("FICVAL", "FICVAL", unit, resp); });
  EXPECT_EQ(resp, 0);
  EXPECT_EQ(unit, 12);
  EXPECT_TRUE(out.empty());
  int found = 0;
  fmlook("FICVAL", "FICVAL", found, resp);
  EXPECT_EQ(resp, 0);
  EXPECT_EQ(found, 12);
}

TEST(FileNameTable, NamesAreLeftAdjustedAndCutTo32Characters) {
  attach("FICVAL");
  int unit = 0, resp = 0;
  fmlook("   FICVAL  ", "x", unit, resp);
  EXPECT_EQ(resp, 0);
  EXPECT_EQ(unit, 11);
  // Both names share their first 32 characters and differ only after them, so the table sees one
  // name and refuses the second as already attached.
  const std::string long_a = std::string(32, 'a') + "-first";
  const std::string long_b = std::string(32, 'a') + "-second";
  EXPECT_EQ(attach(long_a), 12);
  auto out = output_of([&] { fmattr(long_b, "OUT_DIA", unit, resp); });
  EXPECT_EQ(resp, -51);
  // The name is printed as the caller gave it, full length.
  EXPECT_EQ(out, (Lines{exit_line("FMATTR", -51), arg_line("HFILEM", long_b)}));
  // Comparison is case-sensitive.
  EXPECT_EQ(attach("ficval"), 13);
  // A leading blank is moved, not lost: the printed name keeps it.
  out = output_of([&] { fmattr(" FICVAL", "OUT_DIA", unit, resp); });
  EXPECT_EQ(resp, -51);
  EXPECT_EQ(out, (Lines{exit_line("FMATTR", -51), arg_line("HFILEM", " FICVAL")}));
}

TEST(FileNameTable, FullTableGivesMinus52AndAFreedSlotIsReusedFirst) {
  // The slots 11 to 99 are 99 - 11 + 1 = 89, filled in rising order; the count must agree.
  for (int k = 11; k <= 99; ++k) EXPECT_EQ(attach("file" + std::to_string(k)), k);
  EXPECT_EQ(fm::NOPEFI, 89);
  int unit = 0, resp = 0;
  auto out = output_of([&] { fmattr("one.more", "listing", unit, resp); });
  EXPECT_EQ(resp, -52);
  EXPECT_EQ(out, (Lines{exit_line("FMATTR", -52), arg_line("HFILEM", "one.more")}));
  EXPECT_EQ(fm::NOPEFI, 89);
  // The higher slot is freed first, so that getting 23 back before 57 shows the search goes by
  // slot number and not by the order of freeing.
  fmfree("file57", "file57", resp);
  EXPECT_EQ(resp, 0);
  fmfree("file23", "file23", resp);
  EXPECT_EQ(resp, 0);
  EXPECT_EQ(fm::NOPEFI, 87);
  EXPECT_EQ(attach("again"), 23);  // the lowest free slot
  EXPECT_EQ(attach("and.again"), 57);
}

TEST(FileNameTable, FailedAttachOrFreeOfTheListingFileItselfPrintsNothing) {
  attach("FICVAL");
  int unit = 0, resp = 0;
  // The blank in front of the listing name makes no difference: the two names are compared after
  // adjustment, as are the trailing blanks in the fmfree call below.
  auto out = output_of([&] { fmattr("FICVAL", " FICVAL", unit, resp); });
  EXPECT_EQ(resp, -51);
  EXPECT_TRUE(out.empty());
  out = output_of([&] { fmfree("absent", "absent  ", resp); });
  EXPECT_EQ(resp, -42);
  EXPECT_TRUE(out.empty());
  // fmlook reports even then.
  out = output_of([&] { fmlook("absent", "absent", unit, resp); });
  EXPECT_EQ(resp, -54);
  EXPECT_EQ(out.size(), 2u);
}

TEST(FileNameTable, FreeOfANameNotAttachedGivesMinus42AndKeepsTheCount) {
  attach("a");
  attach("b");
  int resp = 0;
  auto out = output_of([&] { fmfree("c", "listing", resp); });
  EXPECT_EQ(resp, -42);
  EXPECT_EQ(out, (Lines{exit_line("FMFREE", -42), arg_line("HFILEM", "c")}));
  // A refused free must not lower the count, which has to stay equal to the number of slots in
  // use.
  EXPECT_EQ(fm::NOPEFI, 2);
  // Freeing twice: the second is refused.
  fmfree("a", "listing", resp);
  EXPECT_EQ(resp, 0);
  fmfree("a", "listing", resp);
  EXPECT_EQ(resp, -42);
  EXPECT_EQ(fm::NOPEFI, 1);
}

TEST(FileNameTable, NegativeOpenCountGivesMinus50) {
  // The table is set up first, so that slot 12 carries the marker of a free slot; the last check
  // uses it to show that the refused attach stored nothing.
  attach("a");
  fm::NOPEFI = -1;
  int unit = 0, resp = 0;
  auto out = output_of([&] { fmattr("b", "listing", unit, resp); });
  EXPECT_EQ(resp, -50);
  EXPECT_EQ(out, (Lines{exit_line("FMATTR", -50), arg_line("HFILEM", "b")}));
  EXPECT_EQ(fm::CNAMFI(12), padded("UNDEFINED_FILE_NAME"));
}

TEST(FileNameTable, SlotMarkersAreNeverAttachedNames) {
  int unit = 0, resp = 0;
  // Even the first call refuses them: they would make their slot look free
  // or reserved.
  auto out = output_of([&] { fmattr("UNDEFINED_FILE_NAME", "listing", unit, resp); });
  EXPECT_EQ(resp, -51);
  EXPECT_EQ(out.size(), 2u);
  fmattr("UNAUTHORIZED_LOGICAL_UNIT", "listing", unit, resp);
  EXPECT_EQ(resp, -51);
  // The refused calls leave the count at 0 and take no slot, so "a" still gets the first one.
  EXPECT_EQ(fm::NOPEFI, 0);
  attach("a");
  // Detaching a marker would free a reserved slot or miscount.
  output_of([&] { fmfree("UNAUTHORIZED_LOGICAL_UNIT", "listing", resp); });
  EXPECT_EQ(resp, -42);
  output_of([&] { fmfree("UNDEFINED_FILE_NAME", "listing", resp); });
  EXPECT_EQ(resp, -42);
  EXPECT_EQ(fm::NOPEFI, 1);
  output_of([&] { fmlook("UNDEFINED_FILE_NAME", "listing", unit, resp); });
  EXPECT_EQ(resp, -54);
  // Unit 12 follows directly on the unit of "a", so none of the refused calls on markers freed or
  // used up a slot.
  EXPECT_EQ(attach("b"), 12);
}

// These tests need a directory of their own because one of them writes a real listing file.
class MessageUnit : public record_io_test::InTempDir {};

TEST_F(MessageUnit, FailureLinesGoToTheOpenListingFile) {
  // The unit given by the table is the one the file is opened on; message_unit finds it again by
  // name, with leading blanks ignored.
  const int listing = attach("OUT_DIA");
  ASSERT_EQ(support::units::open_text(listing, "OUT_DIA", "REPLACE"), 0);
  EXPECT_EQ(model_files::message_unit("  OUT_DIA"), listing);
  int unit = 0, resp = 0;
  auto out = output_of([&] {
    fmlook("missing", "OUT_DIA", unit, resp);
    fmfree("missing", "OUT_DIA", resp);
  });
  EXPECT_TRUE(out.empty());
  // Closing comes before reading the file back, so that both pairs of lines have been written out.
  support::units::close(listing);
  EXPECT_EQ(fixtures::lines_of(fixtures::slurp("OUT_DIA")),
            (Lines{exit_line("FMLOOK", -54), arg_line("HFILEM", "missing"), exit_line("FMFREE", -42),
                   arg_line("HFILEM", "missing")}));
}

TEST_F(MessageUnit, AListingNameWhoseUnitIsNotOpenSendsLinesToStandardOutput) {
  // Unit 6 is standard output, the fallback in three cases: a table not set up, a name attached
  // but not open, and a name the table does not know.
  EXPECT_EQ(model_files::message_unit("OUT_DIA"), 6);  // table not yet initialised
  attach("OUT_DIA");
  EXPECT_EQ(model_files::message_unit("OUT_DIA"), 6);
  EXPECT_EQ(model_files::message_unit("elsewhere"), 6);
  int unit = 0, resp = 0;
  auto out = output_of([&] { fmlook("missing", "OUT_DIA", unit, resp); });
  EXPECT_EQ(out, (Lines{exit_line("FMLOOK", -54), arg_line("HFILEM", "missing")}));
}

}  // namespace
