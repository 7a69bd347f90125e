/*
 * Checks how the typed readers turn the 64-bit words of a record into integers, logicals, reals,
 * text and arrays. Each test writes its records with file(), which also opens them, and then
 * fetches them by name through read(). The number of values must equal the size of the receiver,
 * otherwise the result is -63; an absent record gives -47. In both cases the receiver and the
 * caller's comment keep what they held.
 */
#include "model_files/fmread.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "bit_stream.hpp"
#include "fixtures/capture.hpp"
#include "model_files/fm_read.hpp"
#include "record_io_test_util.hpp"

namespace {

using fixtures::int_words;
using fixtures::model_record;
using fixtures::output_of;
using fixtures::real_words;
using Words = std::vector<std::int64_t>;
using namespace model_files;

// Arguments that every typed reader hands back besides its receiver.
struct Out {
  // The values -7 and 99 mark outputs that a reader did not set; the test of failed reads relies
  // on kgrid still being -7 after an absent record.
  int kgrid = -7;
  int klench = -7;
  std::string comment;
  int kresp = 99;
};

class TypedReaders : public record_io_test::InTempDir {
 protected:
  // Has to run before any read(), since the readers find the file by the name under which it was
  // opened.
  void file(const fixtures::Records &records) {
    record_io_test::write_model_file("run1", records);
    ASSERT_EQ(record_io_test::open_model_file("run1"), 0);
  }
};

// Reads one record with a typed reader, its standard output discarded.
template <class Reader, class Receiver>
Out read(Reader reader, const std::string &record, Receiver &value, std::string comment = "") {
  Out o;
  // The comment goes in as well as out: its length on entry is the room the reader may fill, so
  // the empty default gets no comment text back.
  o.comment = std::move(comment);
  output_of([&] { reader("run1", record, "OUT_DIA", 0, value, o.kgrid, o.klench, o.comment, o.kresp); });
  return o;
}

TEST_F(TypedReaders, ScalarConversions) {
  // I1 and L3 have bits above the low 32. The integer reader drops them, so 2^32 + 7 reads as 7,
  // while the logical reader looks at the whole word, so 2^32 + 1 is not 1 and reads as false.
  file({{"I1", model_record(1, "", {(std::int64_t{1} << 32) + 7})},
        {"I2", model_record(1, "", {-1})},
        {"I3", model_record(1, "", {int_words({std::numeric_limits<std::int32_t>::min()})})},
        {"L1", model_record(1, "", {1})},
        {"L2", model_record(1, "", {2})},
        {"L3", model_record(1, "", {(std::int64_t{1} << 32) + 1})},
        {"X1", model_record(1, "", real_words({0.1}))},
        {"X2", model_record(1, "", real_words({-1.0e-3}))}});
  struct IntCase {
    const char *record;
    int expected;
  };
  for (const IntCase &c : {IntCase{"I1", 7}, IntCase{"I2", -1}, IntCase{"I3", std::numeric_limits<int>::min()}}) {
    int v = 0;
    EXPECT_EQ(read(fmreadn0, c.record, v).kresp, 0);
    EXPECT_EQ(v, c.expected) << c.record;
  }
  struct LogicalCase {
    const char *record;
    bool expected;
  };
  for (const LogicalCase &c : {LogicalCase{"L1", true}, LogicalCase{"L2", false}, LogicalCase{"L3", false}}) {
    // Starting from the opposite value shows that the reader really assigned the result. Only a
    // word equal to 1 is true; 2 is false.
    bool v = !c.expected;
    EXPECT_EQ(read(fmreadl0, c.record, v).kresp, 0);
    EXPECT_EQ(v, c.expected) << c.record;
  }
  float x = 0;
  EXPECT_EQ(read(fmreadx0, "X1", x).kresp, 0);
  // The value was written from the double 0.1 and is narrowed to the nearest float.
  EXPECT_EQ(x, 0.1f);
  EXPECT_EQ(read(fmreadx0, "X2", x).kresp, 0);
  EXPECT_EQ(x, -1.0e-3f);
}

TEST_F(TypedReaders, TextReadsAsManyWordsAsItsLength) {
  Words two = fixtures::text_words("ab");
  // The character b is 0x62, so the word becomes 0x4162 and must still read as b.
  two[1] |= 0x4100;  // only the low 8 bits count
  file({{"T2", model_record(0, "", two)}, {"T3", model_record(0, "", fixtures::text_words("abc"))}});
  std::string text = "xy";
  Out o = read(fmreadc0, "T2", text);
  EXPECT_EQ(o.kresp, 0);
  EXPECT_EQ(text, "ab");
  // Three words do not fit a text of length 2: the read is refused rather than cut, and the text
  // keeps the "ab" of the read before.
  o = read(fmreadc0, "T3", text);
  EXPECT_EQ(o.kresp, -63);
  EXPECT_EQ(text, "ab");
}

TEST_F(TypedReaders, ArraysTakeTheWordsInElementOrder) {
  std::vector<double> nine;
  // Word n holds the value n, so each value found below tells which word it came from.
  for (int k = 1; k <= 9; ++k) nine.push_back(k);
  std::vector<double> eight(nine.begin(), nine.end() - 1);
  file({{"X2", model_record(1, "", real_words(nine))},
        {"X1", model_record(1, "", real_words({1.5, -2.25, 3}))},
        {"X3", model_record(1, "", real_words(eight))},
        {"X5", model_record(1, "", real_words(eight))},
        {"X6", model_record(1, "", real_words(eight))},
        {"N1", model_record(1, "", int_words({4, -5, 6}))}});

  // The first index runs fastest: element (i, j) takes word i + 3 * (j - 1), so (3, 3) takes word
  // 9.
  support::FArray<float, 2> a2(3, 3);
  EXPECT_EQ(read(fmreadx2, "X2", a2).kresp, 0);
  EXPECT_EQ(a2(1, 1), 1.f);
  EXPECT_EQ(a2(2, 1), 2.f);
  EXPECT_EQ(a2(1, 2), 4.f);  // word 4
  EXPECT_EQ(a2(3, 3), 9.f);

  support::FArray<float, 1> a1(3);
  EXPECT_EQ(read(fmreadx1, "X1", a1).kresp, 0);
  EXPECT_EQ(std::vector<float>(a1.begin(), a1.end()), (std::vector<float>{1.5f, -2.25f, 3.f}));

  // Arrays of more dimensions (a group's values) are read through the real
  // reader into their storage, whole or one process at a time.
  auto read_into = [](const std::string &record, std::span<const std::span<float>> pieces) {
    Out o;
    o.comment = std::string(100, ' ');
    output_of([&] { fm_read_reals("run1", record, "OUT_DIA", pieces, o.kgrid, o.klench, o.comment, o.kresp); });
    return o;
  };
  support::FArray<float, 3> a3(2, 2, 2);
  const std::span<float> whole3[] = {{a3.data(), a3.size()}};
  EXPECT_EQ(read_into("X3", whole3).kresp, 0);
  // With extents of 2, the offsets are 1 + 0 + 4, which is word 6.
  EXPECT_EQ(a3(2, 1, 2), 6.f);

  support::FArray<float, 5> a5(2, 1, 2, 1, 2);
  const std::span<float> whole5[] = {{a5.data(), a5.size()}};
  EXPECT_EQ(read_into("X5", whole5).kresp, 0);
  EXPECT_EQ(a5(2, 1, 1, 1, 2), 6.f);

  support::FArray<float, 6> a6(1, 2, 1, 1, 2, 2);
  // Each piece covers the four elements of one value of the last index. The words run on from
  // piece to piece, so the second piece starts with word 5 and ends with word 8.
  const std::span<float> by_process[] = {{&a6(1, 1, 1, 1, 1, 1), 4}, {&a6(1, 1, 1, 1, 1, 2), 4}};
  EXPECT_EQ(read_into("X6", by_process).kresp, 0);
  EXPECT_EQ(a6(1, 2, 1, 1, 2, 2), 8.f);
  EXPECT_EQ(a6(1, 1, 1, 1, 1, 2), 5.f);

  support::FArray<int, 1> n1(3);
  EXPECT_EQ(read(fmreadn1, "N1", n1).kresp, 0);
  EXPECT_EQ(std::vector<int>(n1.begin(), n1.end()), (std::vector<int>{4, -5, 6}));

  // A wrong element count is refused whatever the rank.
  support::FArray<float, 2> a2x4(2, 4);
  // Nine words against 2 * 4 = 8 elements.
  EXPECT_EQ(read(fmreadx2, "X2", a2x4).kresp, -63);
}

TEST_F(TypedReaders, DateRecords) {
  file({{"DTEXP%TDATE", model_record(0, "year month day", int_words({1998, 6, 21}))},
        {"DTEXP%TIME", model_record(0, "seconds", real_words({43200.5}))}});
  support::FArray<int, 1> date(3);
  // The text passed in is 14 characters long, exactly the length of the stored comment, so it
  // comes back with neither padding nor cut.
  Out o = read(fmreadn1, "DTEXP%TDATE", date, std::string(14, ' '));
  EXPECT_EQ(o.kresp, 0);
  EXPECT_EQ(std::vector<int>(date.begin(), date.end()), (std::vector<int>{1998, 6, 21}));
  EXPECT_EQ(o.kgrid, 0);
  EXPECT_EQ(o.klench, 14);
  EXPECT_EQ(o.comment, "year month day");
  float seconds = 0;
  o = read(fmreadx0, "DTEXP%TIME", seconds);
  EXPECT_EQ(o.kresp, 0);
  EXPECT_EQ(seconds, 43200.5f);
}

TEST_F(TypedReaders, TheCommentFillsTheCallersTextToItsLength) {
  file({{"R", model_record(4, "ABC", {1})}, {"LONG", model_record(2, std::string(100, 'c'), {1})}});
  struct Case {
    const char *record;
    std::string before;
    std::string after;
  };
  // The caller's length decides, not the stored one: "ABC" into 5 characters gets two blanks, 100
  // characters into 2 are cut to "cc", and an empty text stays empty.
  for (const Case &c : {Case{"R", "", ""}, Case{"R", "12345", "ABC  "},
                        Case{"R", std::string(120, '*'), "ABC" + std::string(117, ' ')},
                        Case{"LONG", std::string(103, '*'), std::string(100, 'c') + "   "},
                        Case{"LONG", "**", "cc"}}) {
    int v = 0;
    Out o = read(fmreadn0, c.record, v, c.before);
    EXPECT_EQ(o.kresp, 0);
    // The value is found behind the whole stored comment, however little of it the caller had room
    // for.
    EXPECT_EQ(v, 1);
    EXPECT_EQ(o.comment, c.after) << c.record << " into " << c.before.size();
  }
}

TEST_F(TypedReaders, AFailedReadLeavesReceiverAndCommentUnchanged) {
  file({{"X", model_record(5, "four", real_words({1, 2, 3, 4}))}});
  support::FArray<float, 1> defaults(3);
  defaults.fill(-9.f);
  // The record has four values and the array three elements, so the count test fails before
  // anything is copied.
  Out o = read(fmreadx1, "X", defaults, "old comment");
  EXPECT_EQ(o.kresp, -63);
  EXPECT_EQ(std::vector<float>(defaults.begin(), defaults.end()), std::vector<float>(3, -9.f));
  EXPECT_EQ(o.comment, "old comment");
  // Grid indicator and comment length were set once the record was read.
  EXPECT_EQ(o.kgrid, 5);
  EXPECT_EQ(o.klench, 4);

  // An optional record that is absent keeps the default.
  float value = 273.15f;
  o = read(fmreadx0, "ABSENT", value, "c");
  EXPECT_EQ(o.kresp, -47);
  EXPECT_EQ(value, 273.15f);
  EXPECT_EQ(o.comment, "c");
  // No record was read, so the grid indicator keeps its mark, unlike after the count failure
  // above.
  EXPECT_EQ(o.kgrid, -7);
  bool flag = true;
  EXPECT_EQ(read(fmreadl0, "ABSENT", flag).kresp, -47);
  EXPECT_TRUE(flag);
  // An array that was never sized asks for no word and is refused.
  support::FArray<float, 2> unsized;
  // Zero elements against four values is a count mismatch like any other, and the reader does not
  // size the array itself.
  EXPECT_EQ(read(fmreadx2, "X", unsized).kresp, -63);
  EXPECT_FALSE(unsized.allocated());
}

TEST_F(TypedReaders, APackedRecordFillsARealArray) {
  // Builds a packed record of two slices of three values. In the first, code 0 stands for z = -1
  // and a code c above 0 for m + s * (c - 1): code 1 gives 10 and code 5 gives 10 + 2 * 4 = 18.
  bit_stream::Writer w;
  bit_stream::head(w, 3, 6);
  w.put(3, 32);
  w.put(1, 32);
  bit_stream::slice_code(w, 2);  // z, m, s
  w.real(-1.f);
  w.real(10.f);
  w.real(2.f);
  bit_stream::integers(w, {0, 1, 5}, 3);
  bit_stream::slice_code(w, 12);  // uncoded slice
  file({{"P", model_record(1, "", w.words())}});
  support::FArray<float, 2> a(3, 2);
  // The same call that reads plain words also unpacks. The first slice fills column 1, and the
  // uncoded slice fills column 2 with 999.
  Out o = read(fmreadx2, "P", a);
  EXPECT_EQ(o.kresp, 0);
  EXPECT_EQ(std::vector<float>(a.begin(), a.end()), (std::vector<float>{-1, 10, 18, 999, 999, 999}));
}

}  // namespace
