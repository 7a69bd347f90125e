/*
 * Runs the model file readers against small files written in a temporary directory and checks
 * response codes, printed lines and returned values. A test builds a record as 64-bit words (grid
 * indicator, comment length, one word per comment character, then data that are plain or a packed
 * bit stream), writes it to "run1" through the fixture and reads it back. Results start from
 * preset values, so a test can tell what a refused read left alone. The later tests take the same
 * kind of record through the readers that deliver floats whole, by runs or piece by piece.
 */
#include "model_files/fm_read.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <span>
#include <string>
#include <vector>

#include "bit_stream.hpp"
#include "fixtures/capture.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/fm_table.hpp"
#include "record_io_test_util.hpp"
#include "support/units.hpp"

namespace {

using fixtures::model_record;
using fixtures::output_of;
using model_files::fm_read;
using record_io_test::arg_line;
using record_io_test::exit_line;
using Lines = std::vector<std::string>;
using Words = std::vector<std::int64_t>;

// A refusal is reported in two lines, the exit line first and the record name second; tests append
// these after whatever lines were printed earlier in the same call.
Lines fmread_lines(int code, const std::string &record) {
  return {exit_line("FMREAD", code), arg_line("HRECFM", record)};
}

// The three numbers are the stored size of the data in words, the count of values it unpacks to
// and the length the caller asked for. A stream of 3 words holding 4 values, read with length 3,
// gives 3, 4, 3.
std::string compressed_line(const std::string &record, int old_size, int new_size, int kleng) {
  return support::free_form({record, " is compressed (old/new/kleng SIZE):", old_size, new_size, kleng});
}

// The result of one fm_read.
struct Read {
  // The presets are values the tests never expect from a read, so a field still holding 99 or -7
  // shows that the reader did not write it.
  int kresp = 99;
  int kgrid = -7;
  int klench = -7;
  Words data;
  std::string comment;
  Lines out;
};

class CoreReader : public record_io_test::InTempDir {
 protected:
  // Writes model file "run1" with the records and opens it.
  void file(const fixtures::Records &records) {
    // The file has to exist on disk before it can be opened, and it must be open before fm_read
    // can find it by its base name. ASSERT_EQ requires a function returning void, hence no return
    // value here.
    record_io_test::write_model_file("run1", records);
    ASSERT_EQ(record_io_test::open_model_file("run1"), 0);
  }
  // Reads a record into a data array of SIZE words preset to -1 (KLENG
  // words when SIZE is negative) and a comment preset to COMMENT.
  Read read(const std::string &record, int kleng, const std::string &comment = "", int size = -1,
            const std::string &hfilem = "run1", const std::string &hluout = "OUT_DIA") {
    Read r;
    // A negative KLENG is held to 0 before the cast, since as an unsigned size it would ask for an
    // enormous array.
    r.data.assign(static_cast<std::size_t>(size < 0 ? std::max(kleng, 0) : size), -1);
    r.comment = comment;
    // The call runs inside output_of so that its printed lines land in r.out. KLENG is passed
    // separately from the array, which lets a test make the two differ.
    r.out = output_of([&] { fm_read(hfilem, record, hluout, kleng, r.data, r.kgrid, r.klench, r.comment, r.kresp); });
    return r;
  }
};

TEST_F(CoreReader, PlainRecordWithAnEmptyComment) {
  file({{"R", model_record(4, "", {11, 12, 13})}});
  Read r = read("R", 3);
  EXPECT_EQ(r.kresp, 0);
  EXPECT_EQ(r.data, (Words{11, 12, 13}));
  EXPECT_EQ(r.kgrid, 4);
  EXPECT_EQ(r.klench, 0);
  // With a comment length of 0 the text is still written: it becomes 100 blanks, although KLENCH
  // is 0. A comment with characters behaves differently and replaces only its own length.
  EXPECT_EQ(r.comment, std::string(100, ' '));
  EXPECT_TRUE(r.out.empty());

  // Two values are asked of a record that holds three. A length that is too small is refused just
  // like one that is too large; nothing is cut to fit.
  r = read("R", 2);
  EXPECT_EQ(r.kresp, -63);
  EXPECT_EQ(r.out, fmread_lines(-63, "R"));
  EXPECT_EQ(r.data, (Words{-1, -1}));
  EXPECT_EQ(r.kgrid, 4);  // set as soon as the record was read
  EXPECT_EQ(r.klench, 0);
}

TEST_F(CoreReader, GridIndicatorAndCommentComeFromTheLow32And8Bits) {
  Words rec = model_record(0, "Temp K", {5});
  rec[0] = (std::int64_t{1} << 40) | 0xFFFFFFFD;  // -3 in the low 32 bits
  // The character word of 'T' is 0x54 and becomes 0x7F54; masking it to 8 bits gives 0x54 again,
  // so the comment must still start with T.
  rec[2] |= 0x7F00;                               // only the low 8 bits count
  file({{"T", rec}});
  // The receiving text is made longer than the 100 characters a comment may have, so that the part
  // beyond the six characters of "Temp K" can be seen to keep its stars.
  Read r = read("T", 1, std::string(120, '*'));
  EXPECT_EQ(r.kresp, 0);
  EXPECT_EQ(r.kgrid, -3);
  EXPECT_EQ(r.klench, 6);
  // The first KLENCH characters are set; the rest of the text stays.
  EXPECT_EQ(r.comment, "Temp K" + std::string(114, '*'));
  EXPECT_EQ(r.data, (Words{5}));
}

TEST_F(CoreReader, AbsentRecordGivesMinus47) {
  file({{"R", model_record(1, "", {1})}});
  Read r = read("NOT_THERE", 1);
  EXPECT_EQ(r.kresp, -47);
  EXPECT_EQ(r.out, fmread_lines(-47, "NOT_THERE"));
  // There was no first word to take a grid indicator from, so the preset stays. Compare a record
  // refused for its length, where the indicator has already been set.
  EXPECT_EQ(r.kgrid, -7);
}

TEST_F(CoreReader, CommentLengthOutside0To100GivesMinus58) {
  // The third length has bits above the low 32: they are dropped and 200 remains, which is still
  // out of range. KLENCH reports that reduced value, not the full word.
  const std::vector<std::int64_t> lengths{101, -1, (std::int64_t{5} << 32) | 200};
  fixtures::Records records;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    // None of these records has exactly one data value either, so -58 rather than -63 shows that
    // the range of the comment length is tested before the data length.
    Words rec(300, 65);
    rec[0] = 2;
    rec[1] = lengths[k];
    records.push_back({"C" + std::to_string(k), rec});
  }
  file(records);
  for (std::size_t k = 0; k < lengths.size(); ++k) {
    const std::string name = "C" + std::to_string(k);
    Read r = read(name, 1);
    EXPECT_EQ(r.kresp, -58) << name;
    EXPECT_EQ(r.klench, static_cast<std::int32_t>(lengths[k]));
    EXPECT_EQ(r.out, fmread_lines(-58, name));
  }
}

TEST_F(CoreReader, RecordsTooShortForTheirHeadCommentAndDataGiveMinus63) {
  // In turn: no comment length at all, a head with no data, a whole comment with no data after it,
  // and a comment said to have 4 characters of which one is present. The first word exists in
  // each, which is why KGRID is 5 throughout.
  const std::vector<Words> short_records = {{5}, {5, 0}, {5, 3, 'a', 'b', 'c'}, {5, 4, 'a'}};
  fixtures::Records records;
  for (std::size_t k = 0; k < short_records.size(); ++k)
    records.push_back({"S" + std::to_string(k), short_records[k]});
  file(records);
  for (std::size_t k = 0; k < short_records.size(); ++k) {
    const std::string name = "S" + std::to_string(k);
    Read r = read(name, 1, "keep");
    EXPECT_EQ(r.kresp, -63) << name;
    EXPECT_EQ(r.out, fmread_lines(-63, name));
    EXPECT_EQ(r.kgrid, 5);
    EXPECT_EQ(r.data, (Words{-1}));
    // The comment is untouched even in the record that holds all three of its characters, so the
    // length is checked before the text is copied.
    EXPECT_EQ(r.comment, "keep");
  }
}

TEST_F(CoreReader, BadBaseNames) {
  file({{"R", model_record(1, "", {1})}});
  Read r = read("R", 1, "", -1, "");
  EXPECT_EQ(r.kresp, -61);
  EXPECT_EQ(r.out, fmread_lines(-61, "R"));
  // With the ending ".zdx" this name would take 29 + 4 = 33 characters, one more than the 32 that
  // the file name table keeps.
  r = read("R", 1, "", -1, std::string(29, 'x'));
  EXPECT_EQ(r.kresp, -62);
  EXPECT_EQ(r.out, fmread_lines(-62, "R"));
  // The base name with blanks around it is the same file.
  r = read("R", 1, "", -1, "  run1");
  EXPECT_EQ(r.kresp, 0);
}

TEST_F(CoreReader, AFileThatWasNeverOpenedGivesTheLookAndReadLines) {
  // Opening "run1" first sets up the name table, so looking up "other" fails with -54 (name not
  // found). Without any attached file the answer would be -53.
  file({{"R", model_record(1, "", {1})}});
  Read r = read("R", 1, "", -1, "other");
  EXPECT_EQ(r.kresp, -54);
  // The look-up prints its own pair of lines, with the ending added to the name, before the reader
  // prints its pair with the same code.
  Lines expected{exit_line("FMLOOK", -54), arg_line("HFILEM", "other.zdx")};
  for (const std::string &l : fmread_lines(-54, "R")) expected.push_back(l);
  EXPECT_EQ(r.out, expected);
}

TEST_F(CoreReader, NothingAttachedAtAllGivesMinus53) {
  // No file is written or opened here, so the look-up meets a table that was never set up.
  Read r = read("R", 1);
  EXPECT_EQ(r.kresp, -53);
  Lines expected{exit_line("FMLOOK", -53), arg_line("HFILEM", "run1.zdx")};
  for (const std::string &l : fmread_lines(-53, "R")) expected.push_back(l);
  EXPECT_EQ(r.out, expected);
}

TEST_F(CoreReader, FailureLinesGoToTheListingFileAndTheCompressedLineToStandardOutput) {
  // The marker takes 64 bits, the coding type and the count 32 each and the real 32: 160 bits,
  // which fill 3 words of 64. That is the old size in the compressed line below.
  bit_stream::Writer w;
  bit_stream::head(w, 1, 4);
  w.real(1.f);
  file({{"P", model_record(1, "", w.words())}});
  int unit = 0, resp = 0;
  // The listing file must be both attached, so that its name leads to a unit, and opened on that
  // unit. Missing either, the failure lines would go to standard output.
  model_files::fmattr("OUT_DIA", "OUT_DIA", unit, resp);
  ASSERT_EQ(support::units::open_text(unit, "OUT_DIA", "REPLACE"), 0);
  Read r = read("P", 3);
  EXPECT_EQ(r.kresp, -63);
  EXPECT_EQ(r.out, (Lines{compressed_line("P", 3, 4, 3)}));
  r = read("Q", 1, "", -1, "other");
  // The unit is closed before the file is read back, so that the lines written to it are on disk.
  support::units::close(unit);
  Lines expected = fmread_lines(-63, "P");
  for (const std::string &l : {exit_line("FMLOOK", -54), arg_line("HFILEM", "other.zdx")}) expected.push_back(l);
  for (const std::string &l : fmread_lines(-54, "Q")) expected.push_back(l);
  EXPECT_EQ(fixtures::lines_of(fixtures::slurp("OUT_DIA")), expected);
}

TEST_F(CoreReader, PackedRecordIsUnpackedToDoubles) {
  bit_stream::Writer w;
  bit_stream::head(w, 2, 4);
  // The two 32-bit numbers are the slice dimensions, 2 by 2, so the 4 values make one slice. Then
  // come the base 1 and the step 0.5, and the integers 0 to 3 in 2 bits each: integer 3 gives 1 +
  // 3 * 0.5 = 2.5.
  w.put(2, 32);
  w.put(2, 32);
  w.real(1.f);
  w.real(0.5f);
  bit_stream::integers(w, {0, 1, 2, 3}, 2);
  const Words data = w.words();
  file({{"PACKED_FIELD", model_record(3, "unit m", data)}});
  // The blanks after the name do not hinder the search, and the compressed line shows the name
  // without them.
  Read r = read("PACKED_FIELD   ", 4);
  EXPECT_EQ(r.kresp, 0);
  EXPECT_EQ(r.out, (Lines{compressed_line("PACKED_FIELD", static_cast<int>(data.size()), 4, 4)}));
  EXPECT_EQ(r.data, fixtures::real_words({1, 1.5, 2, 2.5}));
  EXPECT_EQ(r.kgrid, 3);
  EXPECT_EQ(r.comment.substr(0, 6), "unit m");
}

TEST_F(CoreReader, APackedRecordPrintsItsLineAlsoWhenTheLengthCheckFails) {
  bit_stream::Writer w;
  // The count of 5 comes from the head, so the reader can print its line and refuse length 4
  // without unpacking the single real that follows.
  bit_stream::head(w, 1, 5);
  w.real(2.5f);
  file({{"P", model_record(1, "", w.words())}});
  Read r = read("P", 4);
  EXPECT_EQ(r.kresp, -63);
  Lines expected{compressed_line("P", 3, 5, 4)};
  for (const std::string &l : fmread_lines(-63, "P")) expected.push_back(l);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.data, Words(4, -1));
}

// The length check tells, from a record's head alone, whether fm_read
// would accept a length: the same code and lines, and no compressed line
// (nothing is unpacked).
TEST_F(CoreReader, LengthCheckAnswersAsTheReaderWouldForTheSameLength) {
  // "P" takes 3 words but unpacks to 5 values, so length 5 is accepted and 3 is refused: the count
  // in the stream's head decides, not the stored size. "E" has a head and no data at all.
  bit_stream::Writer w;
  bit_stream::head(w, 1, 5);
  w.real(2.5f);
  file({{"PLAIN", model_record(1, "some comment", {1, 2, 3})}, {"P", model_record(1, "", w.words())}, {"E", {0, 0}}});
  const struct {
    const char *record;
    std::int64_t kleng;
    int code;
  } cases[] = {
      {"PLAIN", 3, 0}, {"PLAIN", 4, -63}, {"PLAIN", 2, -63}, {"P", 5, 0}, {"P", 3, -63},
      {"ABSENT", 1, -47}, {"E", 1, -63},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.kleng));
    int kresp = 99;
    const Lines out = output_of([&] { model_files::fm_check_length("run1", c.record, "OUT_DIA", c.kleng, kresp); });
    EXPECT_EQ(kresp, c.code);
    EXPECT_EQ(out, c.code == 0 ? Lines{} : fmread_lines(c.code, c.record));
    // The same request is put to fm_read and must give the same code. Only the codes are compared,
    // because for "P" the reader also prints a compressed line that the check does not.
    if (c.code != -47) {
      EXPECT_EQ(read(c.record, static_cast<int>(c.kleng)).kresp, c.code);
    }
  }
}

TEST_F(CoreReader, APlainRecordStartingWithTheMarkerIsTakenAsPacked) {
  // Three plain words, the first of which spells "COMPRESS": the second
  // then reads as coding type 1 and U = 1.
  const Words plain{static_cast<std::int64_t>(bit_stream::kMarker), (std::int64_t{1} << 32) | 1,
                    static_cast<std::int64_t>(std::uint64_t{std::bit_cast<std::uint32_t>(6.f)} << 32)};
  // Length 3, the true number of words, is refused because the head announces one value. Length 1
  // succeeds and yields the 6.0 held in the upper half of the third word.
  file({{"M", model_record(1, "", plain)}});
  Read r = read("M", 3);
  EXPECT_EQ(r.kresp, -63);
  EXPECT_EQ(r.out.front(), compressed_line("M", 3, 1, 3));
  r = read("M", 1);
  EXPECT_EQ(r.kresp, 0);
  EXPECT_EQ(r.data, fixtures::real_words({6}));
}

TEST_F(CoreReader, MalformedPackedRecordsAreRefusedWithTheirReason) {
  bit_stream::Writer over;
  bit_stream::head(over, 2, 4);
  over.put(2, 32);
  over.put(2, 32);
  over.real(0.f);
  over.real(1.f);
  // The run covers 5 integers where a slice of 2 by 2 has room for 4, so decoding fails after the
  // head was read in full.
  bit_stream::groups(over, {bit_stream::run(1, 5)});
  bit_stream::Writer cut;
  bit_stream::head(cut, 3, 4);  // no slice dimensions follow
  file({{"OVER", model_record(1, "", over.words())},
        {"CUT", model_record(1, "", cut.words())},
        {"HEAD", model_record(1, "", {static_cast<std::int64_t>(bit_stream::kMarker)})}});
  struct Case {
    std::string record;
    std::string reason;
    bool compressed_line;
  };
  for (const Case &c :
       {Case{"OVER", "the groups of slice 1 give more than the 4 integers of a slice", true},
        Case{"CUT", "the stream ends before the slice dimensions", true},
        Case{"HEAD", "the stream ends inside its head", false}}) {
    Read r = read(c.record, 4, "keep");
    EXPECT_EQ(r.kresp, -64) << c.record;
    Lines expected;
    // The line is taken from the output itself, so its numbers are not tested here, only that it
    // comes first. "HEAD" has none: its stream stops right after the marker, before the count that
    // the line would print.
    if (c.compressed_line) expected.push_back(r.out.front());
    // The reason is printed before the two exit lines, and the data and the comment keep their
    // presets although unpacking had begun.
    expected.push_back(support::free_form({"Packed record ", c.record, " refused: ", c.reason}));
    for (const std::string &l : fmread_lines(-64, c.record)) expected.push_back(l);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.data, Words(4, -1));
    EXPECT_EQ(r.comment, "keep");
  }
}

TEST_F(CoreReader, CodingType4StopsTheRun) {
  bit_stream::Writer w;
  bit_stream::head(w, 4, 2);
  w.real(1.f);
  file({{"P4", model_record(1, "", w.words())}});
  // fm_read does not return for this coding type, so there is no response code to check. The
  // lambda owns its receivers, and the test looks at the exit status and at what was printed
  // before the stop.
  auto out = fixtures::stop_output(
      [&] {
        Words data(2);
        int kgrid = 0, klench = 0, kresp = 0;
        std::string comment;
        fm_read("run1", "P4", "OUT_DIA", 2, data, kgrid, klench, comment, kresp);
      },
      model_files::kFatalExitStatus);
  EXPECT_EQ(out, (Lines{compressed_line("P4", 3, 2, 2), " Error in CODINGTYPE : program aborted"}));
}

}  // namespace

namespace {

// A plain record larger than one piece of the real reader, and records
// whose data lie within the header words read first, come whole and in
// order into the reals; the checks come before any value is written.
TEST_F(CoreReader, RealReaderFillsTheReceiverPieceByPiece) {
  Words big;
  // This makes 2,097,929 values. The odd 777 leaves a last piece shorter than the others, and
  // every k * 0.5 up to there is exact in a float, so the comparison below can be for equality.
  const std::size_t n = (std::size_t{1} << 20) * 2 + 777;
  for (std::size_t k = 0; k < n; ++k) big.push_back(std::bit_cast<std::int64_t>(static_cast<double>(k) * 0.5));
  file({{"BIG", model_record(3, "LARGE FIELD", big)}, {"SMALL", model_record(5, "", {std::bit_cast<std::int64_t>(2.25)})}});
  std::vector<float> values(n, -1.f);
  int kgrid = 0, klench = 0, kresp = 99;
  std::string comment;
  output_of([&] { model_files::fm_read_reals("run1", "BIG", "OUT_DIA", values, kgrid, klench, comment, kresp); });
  ASSERT_EQ(kresp, 0);
  EXPECT_EQ(kgrid, 3);
  EXPECT_EQ(comment.substr(0, 11), "LARGE FIELD");
  // Mismatches are summed and tested once, so a broken reader gives a single failure with a count
  // instead of one message per value.
  std::size_t bad = 0;
  for (std::size_t k = 0; k < n; ++k) bad += values[k] != static_cast<float>(static_cast<double>(k) * 0.5);
  EXPECT_EQ(bad, 0u);

  std::vector<float> one(1, -1.f);
  output_of([&] { model_files::fm_read_reals("run1", "SMALL", "OUT_DIA", one, kgrid, klench, comment, kresp); });
  EXPECT_EQ(kresp, 0);
  EXPECT_EQ(one[0], 2.25f);

  // The size of the receiver is the length asked for, so one element less than the record is
  // refused with -63.
  std::vector<float> wrong(n - 1, -1.f);
  const auto out =
      output_of([&] { model_files::fm_read_reals("run1", "BIG", "OUT_DIA", wrong, kgrid, klench, comment, kresp); });
  EXPECT_EQ(kresp, -63);
  EXPECT_EQ(out, fmread_lines(-63, "BIG"));
  EXPECT_EQ(wrong[0], -1.f);
}

// The runs of a record, read in calls that join those close together:
// each run gets its own values and nothing else is written, whether the
// runs are adjacent, a little or far apart, across the bound of a call's
// buffer, longer than it, empty, out of the order of the record or in the
// record's head; a packed record gives the same.
TEST_F(CoreReader, RunsGetTheirValuesHoweverTheyLie) {
  const std::int64_t n = (std::int64_t{1} << 17) + 777;
  const auto value = [](std::int64_t k) { return static_cast<double>(k) * 0.25 - 7.; };
  Words big;
  for (std::int64_t k = 0; k < n; ++k) big.push_back(std::bit_cast<std::int64_t>(value(k)));
  bit_stream::Writer w;
  bit_stream::head(w, 2, 4);
  w.put(2, 32);
  w.put(2, 32);
  w.real(1.f);
  w.real(0.5f);
  bit_stream::integers(w, {0, 1, 2, 3}, 2);
  file({{"BIG", model_record(3, "", big)}, {"PACKED", model_record(3, "", w.words())},
        {"FEW", model_record(3, "", fixtures::real_words({1.5, 2.5, 3.5}))}});
  struct Case {
    const char *what;
    std::vector<std::pair<std::int64_t, std::size_t>> runs;  // first, length
  };
  // The runs below are placed around this size of 65536 values. "Longer than one call" asks for
  // 65836, so it cannot be served by one buffer of that size.
  const std::int64_t chunk = std::int64_t{1} << 16;
  // In the first case the widest gap is 2000 - 11 = 1989 values, in the second the narrowest is
  // 2049, so they lie on either side of 2048. The empty runs stand at places that would break the
  // order if they were not skipped.
  const Case cases[] = {
      {"adjacent and a little apart", {{0, 3}, {3, 2}, {10, 1}, {2000, 5}}},
      {"far apart", {{5, 2}, {5 + 2 + 2049, 2}, {90000, 3}, {n - 1, 1}}},
      {"across the bound of one call", {{100, 4}, {chunk + 50, 10}, {chunk + 99, 2}}},
      {"longer than one call", {{7, 2}, {20, static_cast<std::size_t>(chunk + 300)}, {chunk + 400, 3}}},
      {"empty runs between", {{10, 2}, {9000, 0}, {12, 0}, {4000, 1}}},
      {"out of order and overlapping", {{5000, 3}, {40, 2}, {41, 4}, {5001, 1}}},
      {"every value", {{0, static_cast<std::size_t>(n)}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t total = 0;
    for (const auto &r : c.runs) total += r.second;
    // One element more than the runs need is kept as a guard at the end. The vector gets its full
    // size before pointers into it are handed out, since growing it later would leave them
    // dangling.
    std::vector<float> out(total + 1, -1.f);
    std::vector<model_files::ValueRun> runs;
    std::size_t at = 0;
    // Both expressions belong to the loop body: the run takes its target at the current offset,
    // then the offset moves on. The targets thus lie end to end in the order of the runs, whatever
    // their places in the record.
    for (const auto &[first, length] : c.runs) runs.push_back({first, out.data() + at, length}), at += length;
    int kgrid = 0, klench = 0, kresp = 99;
    std::string comment;
    output_of([&] { model_files::fm_read_real_runs("run1", "BIG", "OUT_DIA", n, runs, kgrid, klench, comment, kresp); });
    ASSERT_EQ(kresp, 0);
    std::size_t bad = 0;
    // The offset starts again so that this pass visits the targets in the same order as they were
    // laid out above.
    at = 0;
    for (const auto &[first, length] : c.runs)
      for (std::size_t k = 0; k < length; ++k, ++at)
        bad += out[at] != static_cast<float>(value(first + static_cast<std::int64_t>(k)));
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(out[total], -1.f);
  }
  // A record read from its head, and a packed one.
  for (const char *record : {"FEW", "PACKED"}) {
    SCOPED_TRACE(record);
    const bool packed = std::string(record) == "PACKED";
    std::vector<float> out(3, -1.f);
    // The runs ask for the last part first: value 2 goes to out[0] and values 0 and 1 to out[1]
    // and out[2]. From 1.5, 2.5, 3.5 this gives 3.5, 1.5, 2.5.
    const std::vector<model_files::ValueRun> runs = {{2, out.data(), 1}, {0, out.data() + 1, 2}};
    int kgrid = 0, klench = 0, kresp = 99;
    std::string comment;
    output_of([&] {
      model_files::fm_read_real_runs("run1", record, "OUT_DIA", packed ? 4 : 3, runs, kgrid, klench, comment, kresp);
    });
    ASSERT_EQ(kresp, 0);
    EXPECT_EQ(out, packed ? (std::vector<float>{2.f, 1.f, 1.5f}) : (std::vector<float>{3.5f, 1.5f, 2.5f}));
  }
}

// A record scanned a piece at a time: its first COUNT values handed out in
// order, in pieces that follow one another, none held whole; a count past
// the record is held to it; a record refused hands out nothing.
TEST_F(CoreReader, AScanHandsOutTheFirstValuesInOrder) {
  const std::int64_t n = (std::int64_t{1} << 17) + 5;
  Words big;
  for (std::int64_t k = 0; k < n; ++k) big.push_back(std::bit_cast<std::int64_t>(static_cast<double>(k) + 0.5));
  file({{"BIG", model_record(3, "", big)}, {"FEW", model_record(3, "", fixtures::real_words({1.5, 2.5, 3.5}))}});
  struct Case {
    const char *record;
    std::int64_t kleng, count, handed;
    int kresp;
  };
  // The columns are the length claimed, the count wanted, the count handed out and the code. A
  // count of 9 on 3 values hands out 3 and is no error, while a wrong length is refused with -63
  // before any value is given.
  const Case cases[] = {{"BIG", n, n, n, 0},         {"BIG", n, 70000, 70000, 0}, {"BIG", n, 0, 0, 0},
                        {"FEW", 3, 2, 2, 0},         {"FEW", 3, 9, 3, 0},         {"BIG", n - 1, n, 0, -63}};
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.record) + " " + std::to_string(c.count));
    std::vector<float> got;
    std::size_t largest = 0;
    bool in_order = true;
    const model_files::RealScan scan = [&](std::int64_t first, std::span<const float> v) {
      // A piece must start exactly where the values received so far end; a gap, a repeat or a swap
      // of pieces turns the flag off for good.
      in_order = in_order && first == static_cast<std::int64_t>(got.size());
      largest = std::max(largest, v.size());
      got.insert(got.end(), v.begin(), v.end());
    };
    int kgrid = 0, klench = 0, kresp = 99;
    std::string comment;
    output_of([&] {
      model_files::fm_scan_reals("run1", c.record, "OUT_DIA", c.kleng, c.count, scan, kgrid, klench, comment, kresp);
    });
    EXPECT_EQ(kresp, c.kresp);
    ASSERT_EQ(static_cast<std::int64_t>(got.size()), c.handed);
    EXPECT_TRUE(in_order);
    // The full record has 131077 values, more than this bound of 131072, so it must have come in
    // at least two pieces.
    EXPECT_LT(largest, std::size_t{1} << 17);
    std::size_t bad = 0;
    for (std::size_t k = 0; k < got.size(); ++k)
      bad += got[k] != (std::string(c.record) == "BIG" ? static_cast<float>(k) + 0.5f : 1.5f + static_cast<float>(k));
    EXPECT_EQ(bad, 0u);
  }
}

}  // namespace

