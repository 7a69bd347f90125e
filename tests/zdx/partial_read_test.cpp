// Reading a record in pieces (zdxlep), from the buffers and from the file.
#include <gtest/gtest.h>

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
    for (const Piece p : {Piece{1, 3000}, Piece{1, 1}, Piece{3000, 1}, Piece{511, 3}, Piece{700, 1500}, Piece{513, 512}}) {
      std::vector<std::int64_t> got(static_cast<std::size_t>(p.count));
      int krep = -99;
      zdx::zdxlep(krep, 31, "R", p.first, got, p.count);
      ASSERT_EQ(krep, 0) << p.first << " " << p.count;
      EXPECT_TRUE(std::equal(got.begin(), got.end(), words.begin() + (p.first - 1))) << p.first << " " << p.count;
    }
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

}  // namespace
}  // namespace zdxtest
