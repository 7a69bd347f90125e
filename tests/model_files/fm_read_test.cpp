#include "model_files/fm_read.hpp"

#include <gtest/gtest.h>

#include <bit>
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

Lines fmread_lines(int code, const std::string &record) {
  return {exit_line("FMREAD", code), arg_line("HRECFM", record)};
}

std::string compressed_line(const std::string &record, int old_size, int new_size, int kleng) {
  return support::free_form({record, " is compressed (old/new/kleng SIZE):", old_size, new_size, kleng});
}

// The result of one fm_read.
struct Read {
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
    record_io_test::write_model_file("run1", records);
    ASSERT_EQ(record_io_test::open_model_file("run1"), 0);
  }
  // Reads a record into a data array of SIZE words preset to -1 (KLENG
  // words when SIZE is negative) and a comment preset to COMMENT.
  Read read(const std::string &record, int kleng, const std::string &comment = "", int size = -1,
            const std::string &hfilem = "run1", const std::string &hluout = "OUT_DIA") {
    Read r;
    r.data.assign(static_cast<std::size_t>(size < 0 ? std::max(kleng, 0) : size), -1);
    r.comment = comment;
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
  EXPECT_EQ(r.comment, std::string(100, ' '));
  EXPECT_TRUE(r.out.empty());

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
  rec[2] |= 0x7F00;                               // only the low 8 bits count
  file({{"T", rec}});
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
  EXPECT_EQ(r.kgrid, -7);
}

TEST_F(CoreReader, CommentLengthOutside0To100GivesMinus58) {
  const std::vector<std::int64_t> lengths{101, -1, (std::int64_t{5} << 32) | 200};
  fixtures::Records records;
  for (std::size_t k = 0; k < lengths.size(); ++k) {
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
    EXPECT_EQ(r.comment, "keep");
  }
}

TEST_F(CoreReader, BadBaseNames) {
  file({{"R", model_record(1, "", {1})}});
  Read r = read("R", 1, "", -1, "");
  EXPECT_EQ(r.kresp, -61);
  EXPECT_EQ(r.out, fmread_lines(-61, "R"));
  r = read("R", 1, "", -1, std::string(29, 'x'));
  EXPECT_EQ(r.kresp, -62);
  EXPECT_EQ(r.out, fmread_lines(-62, "R"));
  // The base name with blanks around it is the same file.
  r = read("R", 1, "", -1, "  run1");
  EXPECT_EQ(r.kresp, 0);
}

TEST_F(CoreReader, AFileThatWasNeverOpenedGivesTheLookAndReadLines) {
  file({{"R", model_record(1, "", {1})}});
  Read r = read("R", 1, "", -1, "other");
  EXPECT_EQ(r.kresp, -54);
  Lines expected{exit_line("FMLOOK", -54), arg_line("HFILEM", "other.zdx")};
  for (const std::string &l : fmread_lines(-54, "R")) expected.push_back(l);
  EXPECT_EQ(r.out, expected);
}

TEST_F(CoreReader, NothingAttachedAtAllGivesMinus53) {
  Read r = read("R", 1);
  EXPECT_EQ(r.kresp, -53);
  Lines expected{exit_line("FMLOOK", -53), arg_line("HFILEM", "run1.zdx")};
  for (const std::string &l : fmread_lines(-53, "R")) expected.push_back(l);
  EXPECT_EQ(r.out, expected);
}

TEST_F(CoreReader, FailureLinesGoToTheListingFileAndTheCompressedLineToStandardOutput) {
  bit_stream::Writer w;
  bit_stream::head(w, 1, 4);
  w.real(1.f);
  file({{"P", model_record(1, "", w.words())}});
  int unit = 0, resp = 0;
  model_files::fmattr("OUT_DIA", "OUT_DIA", unit, resp);
  ASSERT_EQ(support::units::open_text(unit, "OUT_DIA", "REPLACE"), 0);
  Read r = read("P", 3);
  EXPECT_EQ(r.kresp, -63);
  EXPECT_EQ(r.out, (Lines{compressed_line("P", 3, 4, 3)}));
  r = read("Q", 1, "", -1, "other");
  support::units::close(unit);
  Lines expected = fmread_lines(-63, "P");
  for (const std::string &l : {exit_line("FMLOOK", -54), arg_line("HFILEM", "other.zdx")}) expected.push_back(l);
  for (const std::string &l : fmread_lines(-54, "Q")) expected.push_back(l);
  EXPECT_EQ(fixtures::lines_of(fixtures::slurp("OUT_DIA")), expected);
}

TEST_F(CoreReader, PackedRecordIsUnpackedToDoubles) {
  bit_stream::Writer w;
  bit_stream::head(w, 2, 4);
  w.put(2, 32);
  w.put(2, 32);
  w.real(1.f);
  w.real(0.5f);
  bit_stream::integers(w, {0, 1, 2, 3}, 2);
  const Words data = w.words();
  file({{"PACKED_FIELD", model_record(3, "unit m", data)}});
  Read r = read("PACKED_FIELD   ", 4);
  EXPECT_EQ(r.kresp, 0);
  EXPECT_EQ(r.out, (Lines{compressed_line("PACKED_FIELD", static_cast<int>(data.size()), 4, 4)}));
  EXPECT_EQ(r.data, fixtures::real_words({1, 1.5, 2, 2.5}));
  EXPECT_EQ(r.kgrid, 3);
  EXPECT_EQ(r.comment.substr(0, 6), "unit m");
}

TEST_F(CoreReader, APackedRecordPrintsItsLineAlsoWhenTheLengthCheckFails) {
  bit_stream::Writer w;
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
    if (c.compressed_line) expected.push_back(r.out.front());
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
  std::size_t bad = 0;
  for (std::size_t k = 0; k < n; ++k) bad += values[k] != static_cast<float>(static_cast<double>(k) * 0.5);
  EXPECT_EQ(bad, 0u);

  std::vector<float> one(1, -1.f);
  output_of([&] { model_files::fm_read_reals("run1", "SMALL", "OUT_DIA", one, kgrid, klench, comment, kresp); });
  EXPECT_EQ(kresp, 0);
  EXPECT_EQ(one[0], 2.25f);

  std::vector<float> wrong(n - 1, -1.f);
  const auto out =
      output_of([&] { model_files::fm_read_reals("run1", "BIG", "OUT_DIA", wrong, kgrid, klench, comment, kresp); });
  EXPECT_EQ(kresp, -63);
  EXPECT_EQ(out, fmread_lines(-63, "BIG"));
  EXPECT_EQ(wrong[0], -1.f);
}

}  // namespace
