// Reading a record in pieces (zdxlep), from the buffers and from the file,
// and seeing it in place in the file.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

using PartialRead = ZdxTest;

TEST_F(PartialRead, PiecesGiveTheRecordsWordsAndRefuseWhatIsNotThere) {
  const auto words = pattern(3000, 7);  // several physical records of 512 words
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "from the file" : "from the buffers");
    if (!reopened) {
      open_ok(31, "part.zdx", "NEW", 10);
      write_ok(31, "R", words);
      write_ok(31, "S", pattern(5, 8));
    } else {
      close_ok(31);
      open_ok(31, "part.zdx", "OLD");
    }
    struct Piece {
      std::int64_t first;
      int count;
    };
    int unseen = 0, krep_of_view = 0;
    for (const Piece p : {Piece{1, 3000}, Piece{1, 1}, Piece{3000, 1}, Piece{511, 3}, Piece{700, 1500}, Piece{513, 512}}) {
      std::vector<std::int64_t> got(static_cast<std::size_t>(p.count));
      int krep = -99;
      zdx::zdxlep(krep, 31, "R", p.first, got, p.count);
      ASSERT_EQ(krep, 0) << p.first << " " << p.count;
      EXPECT_TRUE(std::equal(got.begin(), got.end(), words.begin() + (p.first - 1))) << p.first << " " << p.count;
      // The same words in the file's byte order, from buffers and file alike.
      std::vector<std::int64_t> raw(static_cast<std::size_t>(p.count));
      zdx::zdxlep_file_order(krep, 31, "R", p.first, raw, p.count);
      ASSERT_EQ(krep, 0) << p.first << " " << p.count;
      for (std::size_t k = 0; k < raw.size(); ++k)
        ASSERT_EQ(zdx::native_word(raw[k]), words[static_cast<std::size_t>(p.first - 1) + k]) << p.first << " " << k;
      // Seen in place in the file: the same words, but never while a
      // buffer holds one of them changed (the file does not have them yet).
      for (const bool all : {false, true}) {
        zdx::WordView view;
        zdx::zdxlep_view(krep, 31, "R", p.first, p.count, all, view);
        ASSERT_EQ(krep, 0) << p.first << " " << p.count;
        if (reopened) {
          EXPECT_NE(view.words, nullptr) << p.first << " " << p.count;
        }
        unseen += view.words == nullptr;
        for (std::size_t k = 0; view.words && k < raw.size(); ++k)
          ASSERT_EQ(zdx::native_word(view.words[k]), words[static_cast<std::size_t>(p.first - 1) + k])
              << p.first << " " << k;
      }
    }
    EXPECT_EQ(unseen > 0, !reopened) << "the words still in changed buffers are not seen in the file";
    if (reopened) {
      // Rewritten in the buffers over what the file holds: the file's words
      // are not seen in the place of the new ones.
      const auto rewritten = pattern(3000, 9);
      write_ok(31, "R", rewritten);
      for (const Piece p : {Piece{1, 3000}, Piece{2990, 11}}) {
        zdx::WordView view;
        zdx::zdxlep_view(krep_of_view, 31, "R", p.first, p.count, false, view);
        ASSERT_EQ(krep_of_view, 0);
        for (std::size_t k = 0; view.words && k < static_cast<std::size_t>(p.count); ++k)
          ASSERT_EQ(zdx::native_word(view.words[k]), rewritten[static_cast<std::size_t>(p.first - 1) + k])
              << p.first << " " << k;
      }
    }
    zdx::WordView none;
    int krep_view = 0;
    zdx::zdxlep_view(krep_view, 31, "NONE", 1, 10, false, none);
    EXPECT_EQ(krep_view, -20);
    EXPECT_EQ(none.words, nullptr);
    std::vector<std::int64_t> got(10, 42);
    int krep = 0;
    zdx::zdxlep(krep, 31, "R", 2995, got, 10);  // past the end
    EXPECT_EQ(krep, -22);
    EXPECT_EQ(got[0], 42);
    zdx::zdxlep(krep, 31, "R", 0, got, 10);
    EXPECT_EQ(krep, -14);
    zdx::zdxlep(krep, 31, "NONE", 1, got, 10);
    EXPECT_EQ(krep, -20);
    zdx::zdxlep(krep, 31, "R", 1, got, 11);  // more than the array holds
    EXPECT_EQ(krep, -14);
  }
  close_ok(31);
}

// File-order words to reals: the conversion of the whole machine (vector or
// not) is the scalar one, value for value, NaN, infinities, subnormals,
// overflow and halfway cases included, at every length.
TEST(FileWordsToReals, RoundedAsOneValueAtATime) {
  const double cases[] = {0., -0., 1., -1.5, 3.141592653589793, 1e300, -1e300, 1e-300, 4.9e-324, 3.4028235677973366e38,
                          3.4028234663852886e38, 1.0000000596046448, 1.0000001788139343, 1e-45, 7e-46,
                          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};
  std::vector<std::int64_t> file;
  for (int r = 0; r < 3; ++r)
    for (const double v : cases) file.push_back(zdx::native_word(std::bit_cast<std::int64_t>(v * (r + 1))));
  for (std::size_t n = 0; n <= file.size(); ++n) {
    std::vector<float> out(n + 1, -7.f);
    zdx::file_words_to_reals(file.data(), n, out.data());
    for (std::size_t k = 0; k < n; ++k) {
      const float want = static_cast<float>(std::bit_cast<double>(zdx::native_word(file[k])));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(out[k]), std::bit_cast<std::uint32_t>(want)) << n << " " << k;
    }
    EXPECT_EQ(out[n], -7.f) << "nothing past N is written";
  }
}

}  // namespace
}  // namespace zdxtest
