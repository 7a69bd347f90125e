/*
 * Builds packed streams with bit_stream::Writer and compares what the model_files decoder returns
 * with values worked out by hand. The bit-level tests place the reading position with
 * set_extractidx and then pull fields with extract_bbuff. The field tests read the head with
 * get_compheader, which yields the size and coding type that decompress_field then needs, mostly
 * through decode. The reading position is state shared between calls, not an argument, so a head
 * must be read immediately before its field is decoded.
 */
#include "model_files/compress.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "bit_stream.hpp"
#include "fixtures/capture.hpp"
#include "model_files/fatal_stop.hpp"
#include "record_io_test_util.hpp"

namespace {

using model_files::decompress_field;
using model_files::extract_bbuff;
using model_files::get_compheader;
using Words = std::vector<std::int64_t>;
using Values = std::vector<double>;

// What the decoder stores, while still reporting success, in elements that no slice gives a value:
// a remainder shorter than a slice, or a slice of code 9 to 15.
constexpr double kUncoded = 999.0;

// m + s * n the way the format defines it: single precision, then widened.
double affine(float m, float s, int n) {
  const float product = s * static_cast<float>(n);
  return static_cast<double>(m + product);
}

// Reads the head of WORDS and decodes the field; the head must be valid.
Values decode(const Words &words, std::string *reason = nullptr) {
  std::int64_t size = 0, type = 0;
  EXPECT_TRUE(get_compheader(words, size, type));
  // The fill of -1 differs from kUncoded, so an element the decoder skipped cannot pass for one it
  // marked as uncoded.
  Values out(static_cast<std::size_t>(size), -1.0);
  std::string why;
  const bool ok = decompress_field(out, size, words, type, why);
  // Passing a reason means the caller expects a refusal; without one, decoding must succeed.
  if (reason) {
    EXPECT_FALSE(ok);
    *reason = why;
  } else {
    EXPECT_TRUE(ok) << why;
  }
  return out;
}

// Head and slice dimensions of a type 2 or 3 field.
bit_stream::Writer sliced(std::uint32_t type, std::uint32_t size, std::uint32_t imax, std::uint32_t jmax) {
  bit_stream::Writer w;
  bit_stream::head(w, type, size);
  w.put(imax, 32);
  w.put(jmax, 32);
  return w;
}

TEST(BitReader, FieldsStraddleWordsAndZeroWidthReadsNothing) {
  bit_stream::Writer w;
  w.put(0x12345, 40);
  w.put(0xA1B2C3D4u, 32);  // 24 bits in the first word, 8 in the second
  w.put(5, 3);
  const Words words = w.words();
  ASSERT_EQ(words.size(), 2u);
  // Word indexes count from 1 and bit offsets from 0, so this is the very first bit.
  model_files::set_extractidx(1, 0);
  std::uint32_t v = 99;
  // The 40-bit field is read in two halves. 0x12345 fits in the low 20 bits, so the upper half is
  // 0, and v starts at 99 to show that it is overwritten.
  ASSERT_TRUE(extract_bbuff(words, 20, v));
  EXPECT_EQ(v, 0u);
  ASSERT_TRUE(extract_bbuff(words, 20, v));
  EXPECT_EQ(v, 0x12345u);
  ASSERT_TRUE(extract_bbuff(words, 32, v));
  EXPECT_EQ(v, 0xA1B2C3D4u);
  ASSERT_TRUE(extract_bbuff(words, 0, v));
  EXPECT_EQ(v, 0u);
  ASSERT_TRUE(extract_bbuff(words, 3, v));
  EXPECT_EQ(v, 5u);
  // set_extractidx: word index plus a bit offset that may pass whole words.
  model_files::set_extractidx(0, 64 + 40);
  ASSERT_TRUE(extract_bbuff(words, 32, v));
  EXPECT_EQ(v, 0xA1B2C3D4u);
  // Word 2, offset 8 is bit 72 of the stream, just past the 40 + 32 bits of the first two fields.
  model_files::set_extractidx(2, 8);
  ASSERT_TRUE(extract_bbuff(words, 3, v));
  EXPECT_EQ(v, 5u);
}

TEST(BitReader, AFieldPastTheLastWordIsRefusedAndReadsNothing) {
  const Words words{-1};
  // Offset 40 leaves 24 bits of the only word, so 25 are one too many. The refusal also sets v to
  // 0.
  model_files::set_extractidx(1, 40);
  std::uint32_t v = 7;
  EXPECT_FALSE(extract_bbuff(words, 25, v));
  EXPECT_EQ(v, 0u);
  ASSERT_TRUE(extract_bbuff(words, 24, v));  // the position did not move
  EXPECT_EQ(v, 0xFFFFFFu);
  EXPECT_FALSE(extract_bbuff(words, 1, v));
  EXPECT_FALSE(extract_bbuff(Words{}, 1, v));
}

TEST(BitReader, InvertcolReversesTheEvenRows) {
  std::vector<std::int32_t> m{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  model_files::invertcol(m, 3, 4);
  // Rows hold 3 values and count from 1, so 4 5 6 and 10 11 12 are the ones turned round.
  EXPECT_EQ(m, (std::vector<std::int32_t>{1, 2, 3, 6, 5, 4, 7, 8, 9, 12, 11, 10}));
}

TEST(PackedHead, MarkerCodingTypeAndSize) {
  bit_stream::Writer w;
  bit_stream::head(w, 3, 1234567);
  std::int64_t size = 0, type = 0;
  ASSERT_TRUE(get_compheader(w.words(), size, type));
  EXPECT_EQ(type, 3);
  EXPECT_EQ(size, 1234567);
  // Anything else in the first word is plain data.
  for (const Words &plain : {Words{0x434F4D5052455354}, Words{7, 8}, Words{}}) {
    // Plain data is a successful read, told apart by size -1 and type 0. The first of these words
    // differs from the marker only in its last byte.
    ASSERT_TRUE(get_compheader(plain, size, type));
    EXPECT_EQ(size, -1);
    EXPECT_EQ(type, 0);
  }
  // The marker with nothing after it is a stream cut inside its head.
  EXPECT_FALSE(get_compheader(Words{static_cast<std::int64_t>(bit_stream::kMarker)}, size, type));
}

TEST(PackedField, Type1IsOneValueEverywhere) {
  bit_stream::Writer w;
  bit_stream::head(w, 1, 5);
  w.real(2.5f);
  EXPECT_EQ(decode(w.words()), Values(5, 2.5));
}

TEST(PackedField, Type2SlicesWithZeroScaleAndEvenRowsReversed) {
  auto w = sliced(2, 8, 2, 2);
  w.real(4.0f);  // slice 1: s = 0, all m
  w.real(0.f);
  // A zero scale does not remove the integers from the stream: the decoder has to pass over them
  // to find the start of slice 2.
  bit_stream::groups(w, {bit_stream::coded(9, 3, {0, 5, 7, 1})});
  w.real(1.f);  // slice 2: the integers 0, 1, 2, 3 in stream order
  w.real(0.5f);
  bit_stream::groups(w, {bit_stream::coded(0, 2, {0, 1, 2, 3})});
  // In slice 2 the second row arrives as 2, 3 and is stored as 3, 2, so 1 + 0.5 * n gives 1, 1.5,
  // 2.5, 2.
  EXPECT_EQ(decode(w.words()), (Values{4, 4, 4, 4, 1, 1.5, 2.5, 2}));
}

TEST(PackedField, ValuesAfterTheLastWholeSliceAreUncoded) {
  auto w = sliced(2, 9, 2, 2);
  for (int slice = 0; slice < 2; ++slice) {
    w.real(10.f * static_cast<float>(slice + 1));
    w.real(1.f);
    bit_stream::integers(w, {0, 1, 2, 3}, 2);
  }
  // Nine values hold two slices of 4 and one left over. The integers come out in order because
  // bit_stream::integers already reversed the second row when writing.
  EXPECT_EQ(decode(w.words()), (Values{10, 11, 12, 13, 20, 21, 22, 23, kUncoded}));
}

TEST(PackedField, AFieldSmallerThanOneSliceIsAllUncoded) {
  auto w = sliced(3, 3, 2, 2);
  // Three values make no whole slice of 4, so the stream may end right after the dimensions.
  EXPECT_EQ(decode(w.words()), Values(3, kUncoded));
}

TEST(PackedField, SingleAndRunGroups) {
  auto w = sliced(2, 8, 4, 2);
  // With m = 0 and s = 1 the decoded values are the integers themselves. The run of five 3s
  // crosses from row 1 into row 2, so groups need not end with a row.
  w.real(0.f);
  w.real(1.f);
  // One integer, then five copies of a base, then two coded values; the
  // count fields are 3 bits wide.
  bit_stream::groups(w,
                     {bit_stream::single(7), bit_stream::run(3, 5), bit_stream::coded(100, 4, {1, 15})},
                     3);
  // Stream order 7 3 3 3 | 3 3 101 115; row 2 runs back.
  EXPECT_EQ(decode(w.words()), (Values{7, 3, 3, 3, 115, 101, 3, 3}));
}

TEST(PackedField, SumsAreFormedInSinglePrecision) {
  const float m = 0.1f, s = 0.3f;
  auto w = sliced(2, 2, 2, 1);
  w.real(m);
  w.real(s);
  bit_stream::integers(w, {3, 7}, 2);
  const Values v = decode(w.words());
  EXPECT_EQ(v[0], affine(m, s, 3));
  EXPECT_EQ(v[1], affine(m, s, 7));
  // Not the double-precision result: the widening comes last.
  EXPECT_NE(v[1], static_cast<double>(m) + static_cast<double>(s) * 7.0);
}

// Type 3: every slice code on a slice of 2 by 2 holding the integers N.
struct SliceCase {
  std::uint32_t code;
  std::vector<float> reals;  // the real fields in stream order
  std::vector<std::uint32_t> n;  // empty: no integers follow
  Values expected;
};

// Reserved integers stand for special values, and the others shift down when 0 is reserved. With
// code 2, integer 0 gives z and 9 gives m + s * 8 = 5.25; code 3 reserves 65535 for h without a
// shift, and code 4 does both. Code 8 gives 0 for integer 0 and otherwise the exponential of the
// shifted sum. Code 7 has no case because those three bits introduce the escape.
TEST(PackedField, Type3SliceCodes) {
  const float z = -5.f, h = 77.f, o = 3.f, t = 8.f, m = 1.25f, s = 0.5f;
  const std::vector<SliceCase> cases = {
      {0, {2.75f}, {}, Values(4, 2.75)},
      {1, {m, s}, {0, 1, 2, 4}, {affine(m, s, 0), affine(m, s, 1), affine(m, s, 2), affine(m, s, 4)}},
      {1, {m, 0.f}, {0, 1, 2, 4}, Values(4, m)},
      {2, {z, m, s}, {0, 1, 2, 9}, {z, affine(m, s, 0), affine(m, s, 1), affine(m, s, 8)}},
      {3, {h, m, s}, {0, 65535, 2, 65534}, {affine(m, s, 0), h, affine(m, s, 2), affine(m, s, 65534)}},
      {4, {z, h, m, s}, {0, 65535, 1, 40000}, {z, h, affine(m, s, 0), affine(m, s, 39999)}},
      {5, {z, o}, {0, 1, 2, 60000}, {z, o, o, o}},
      {6, {z, o, t}, {0, 1, 2, 3}, {z, o, t, o}},
      {8, {m, s}, {0, 1, 2, 3},
       {0.0, std::exp(static_cast<double>(m)), std::exp(affine(m, s, 1)), std::exp(affine(m, s, 2))}},
  };
  for (const SliceCase &c : cases) {
    auto w = sliced(3, 4, 2, 2);
    bit_stream::slice_code(w, c.code);
    for (float r : c.reals) w.real(r);
    // Rows such as 0, 65535 span too much for one coded group, so these cases also exercise
    // single-integer groups.
    if (!c.n.empty()) bit_stream::integers(w, c.n, 2);
    // Exact equality holds only if the decoder rounds in the same steps as affine.
    EXPECT_EQ(decode(w.words()), c.expected) << "slice code " << c.code;
  }
}

TEST(PackedField, EscapedCodeEightReadsThreeBitsAfterTheSeven) {
  auto w = sliced(3, 2, 2, 1);
  // The six bits are written without slice_code, so this checks the layout independently of that
  // helper: 7, then 8 - 8 = 0.
  w.put(7, 3);
  w.put(0, 3);
  w.real(2.f);
  w.real(1.f);
  bit_stream::groups(w, {bit_stream::coded(0, 1, {0, 1})});
  // Integer 1 shifts down to 0, leaving exp(2 + 1 * 0).
  EXPECT_EQ(decode(w.words()), (Values{0.0, std::exp(2.0)}));
}

TEST(PackedField, Type3SlicesFollowEachOtherAndCodes9To15CodeNothing) {
  for (std::uint32_t code = 9; code <= 15; ++code) {
    auto w = sliced(3, 8, 2, 2);
    // If the decoder consumed even one bit too many here, it would misread the code and constant
    // of slice 2.
    bit_stream::slice_code(w, code);  // slice 1: nothing follows
    bit_stream::slice_code(w, 0);     // slice 2: a constant
    w.real(6.f);
    EXPECT_EQ(decode(w.words()), (Values{kUncoded, kUncoded, kUncoded, kUncoded, 6, 6, 6, 6}))
        << "slice code " << code;
  }
}

TEST(PackedField, MalformedStreamsAreRefusedWithTheirReason) {
  struct Case {
    const char *what;
    bit_stream::Writer stream;
    std::string reason;
  };
  std::vector<Case> cases;
  {
    auto w = sliced(2, 4, 2, 2);
    w.real(0.f);
    w.real(1.f);
    // 3 + 2 = 5 integers for a slice of 4.
    bit_stream::groups(w, {bit_stream::run(0, 3), bit_stream::run(0, 2)});
    cases.push_back({"too many", w, "the groups of slice 1 give more than the 4 integers of a slice"});
  }
  {
    auto w = sliced(3, 8, 2, 2);
    // A valid constant slice comes first, so the reason must name slice 2 and not slice 1.
    bit_stream::slice_code(w, 0);
    w.real(1.f);
    bit_stream::slice_code(w, 1);
    w.real(0.f);
    w.real(1.f);
    bit_stream::groups(w, {bit_stream::single(1), bit_stream::coded(0, 1, {1, 0})});
    cases.push_back({"too few", w, "the groups of slice 2 give 3 integers for the 4 of a slice"});
  }
  {
    auto w = sliced(2, 4, 2, 2);
    w.real(0.f);
    w.real(1.f);
    // The count is written by hand because bit_stream::groups would write the real one. The
    // decoder has to notice the missing bits whatever number is announced.
    w.put(1000000, 32);  // a million groups, and the stream ends
    w.put(8, 5);
    cases.push_back({"past the end", w, "the stream ends inside slice 1"});
  }
  {
    // The stream stops after the dimensions, yet the reason concerns them: they are checked before
    // any slice is read.
    auto w = sliced(2, 4, 0, 7);
    cases.push_back({"IMAX 0", w, "slice dimensions 0 by 7 for a field of 4 values"});
  }
  {
    bit_stream::Writer w;
    bit_stream::head(w, 1, 3);
    cases.push_back({"no value", w, "the stream ends before the value of the field"});
  }
  for (const Case &c : cases) {
    std::string reason;
    const Values v = decode(c.stream.words(), &reason);
    EXPECT_EQ(reason, c.reason) << c.what;
  }
}

TEST(PackedField, OnlyTheFieldsOwnValuesAreWritten) {
  bit_stream::Writer w;
  bit_stream::head(w, 1, 3);
  w.real(1.f);
  std::int64_t size = 0, type = 0;
  ASSERT_TRUE(get_compheader(w.words(), size, type));
  Values out(5, -1.0);
  std::string reason;
  ASSERT_TRUE(decompress_field(out, size, w.words(), type, reason));
  EXPECT_EQ(out, (Values{1, 1, 1, -1, -1}));
  // An array too small for the field is refused untouched.
  Values small(2, -1.0);
  // The first decode moved the reading position, so the head is read again; the refusal then comes
  // from the array, which has 2 elements for 3 values.
  get_compheader(w.words(), size, type);
  EXPECT_FALSE(decompress_field(small, size, w.words(), type, reason));
  EXPECT_EQ(small, (Values{-1, -1}));
}

// The stopped child writes its output in the working directory.
class PackedFieldStop : public record_io_test::InTempDir {};

TEST_F(PackedFieldStop, CodingType4StopsTheRun) {
  bit_stream::Writer w;
  bit_stream::head(w, 4, 2);
  w.real(1.f);
  // Unlike a malformed stream, an unsupported coding type returns no reason: it ends the process,
  // hence the child and its exit status.
  auto out = fixtures::stop_output([&] { decode(w.words()); }, model_files::kFatalExitStatus);
  EXPECT_EQ(out, (std::vector<std::string>{" Error in CODINGTYPE : program aborted"}));
}

}  // namespace
