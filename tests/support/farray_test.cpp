#include "support/farray.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

using support::FArray;

namespace {

TEST(FArray, ColumnMajorLayoutWithUnitLowerBounds) {
  FArray<int, 3> a(2, 3, 4);
  ASSERT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 24u);
  EXPECT_EQ(a.extent(1), 2);
  EXPECT_EQ(a.extent(2), 3);
  EXPECT_EQ(a.extent(3), 4);
  EXPECT_EQ(a.lbound(2), 1);
  EXPECT_EQ(a.ubound(3), 4);
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 2; ++i) a(i, j, k) = 100 * i + 10 * j + k;
  // The first index runs fastest in storage.
  for (int k = 1; k <= 4; ++k)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 2; ++i) EXPECT_EQ(a.data()[(i - 1) + 2 * (j - 1) + 6 * (k - 1)], 100 * i + 10 * j + k);
  EXPECT_EQ(a[1], 211);
  const auto &c = a;
  EXPECT_EQ(c(2, 3, 4), 234);
}

TEST(FArray, OtherLowerBounds) {
  FArray<float, 2> b({{0, 10}, {1, 5}});
  EXPECT_EQ(b.size(), 55u);
  EXPECT_EQ(b.lbound(1), 0);
  EXPECT_EQ(b.ubound(1), 10);
  EXPECT_EQ(b.extent(1), 11);
  EXPECT_EQ(b.lbound(2), 1);
  EXPECT_EQ(&b(0, 1), b.data());
  EXPECT_EQ(&b(1, 1), b.data() + 1);
  EXPECT_EQ(&b(0, 2), b.data() + 11);
  EXPECT_EQ(&b(10, 5), b.data() + 54);

  FArray<double, 1> c({{-3, 3}});
  EXPECT_EQ(c.size(), 7u);
  EXPECT_EQ(&c(-3), c.data());
  EXPECT_EQ(&c(3), c.data() + 6);

  // An upper bound below the lower one gives an empty dimension.
  FArray<int, 2> e({{5, 2}, {1, 3}});
  EXPECT_TRUE(e.allocated());
  EXPECT_TRUE(e.empty());
  EXPECT_EQ(e.extent(1), 0);
}

TEST(FArray, AllocationStates) {
  FArray<float, 2> a;
  EXPECT_FALSE(a.allocated());
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.size(), 0u);
  a.resize(3, 2);
  EXPECT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 6u);
  a.fill(7.f);
  // Re-allocation never keeps stale contents, also at the same size.
  a.resize(3, 2);
  for (float v : a) EXPECT_EQ(v, 0.f);
  a.fill(7.f);
  a.resize({{0, 1}, {0, 1}});
  EXPECT_EQ(a.size(), 4u);
  for (float v : a) EXPECT_EQ(v, 0.f);
  a.deallocate();
  EXPECT_FALSE(a.allocated());
  EXPECT_EQ(a.size(), 0u);
  // Allocated with no elements is not the same as not allocated.
  FArray<int, 2> z(0, 5);
  EXPECT_TRUE(z.allocated());
  EXPECT_TRUE(z.empty());
}

TEST(FArray, CopiesAreDeepAndMovesEmptyTheSource) {
  FArray<std::string, 1> a(2);
  a(1) = "x";
  FArray<std::string, 1> b = a;
  b(1) = "y";
  EXPECT_EQ(a(1), "x");
  a = b;
  EXPECT_EQ(a(1), "y");
  FArray<std::string, 1> c = std::move(a);
  EXPECT_EQ(c(1), "y");
  EXPECT_FALSE(a.allocated());
  b = std::move(c);
  EXPECT_EQ(b(1), "y");
  EXPECT_FALSE(c.allocated());
}

TEST(FArray, HighRanksAndLogicals) {
  FArray<double, 6> x(2, 3, 1, 2, 1, 2);
  EXPECT_EQ(x.size(), 24u);
  EXPECT_EQ(&x(2, 3, 1, 2, 1, 2), x.data() + x.size() - 1);
  EXPECT_EQ(&x(1, 1, 1, 2, 1, 1), x.data() + 6);
  FArray<char, 7> y(1, 1, 1, 1, 1, 1, 3);
  EXPECT_EQ(&y(1, 1, 1, 1, 1, 1, 3), y.data() + 2);
  FArray<bool, 2> l(2, 2);
  bool &r = l(2, 1);
  r = true;
  EXPECT_TRUE(l.data()[1]);
  EXPECT_FALSE(l(1, 2));
}

// Built where bounds checks are on (the checked test program, Debug and
// sanitizer builds).
#ifdef ZEPH_BOUNDS_CHECK
TEST(FArray, IndexOutsideItsBoundsThrows) {
  FArray<float, 2> b({{0, 10}, {1, 5}});
  struct Case {
    long i, j;
    const char *message;
  } cases[] = {
      {0, 6, "array index 6 of dimension 2 outside its bounds 1:5"},
      {-1, 1, "array index -1 of dimension 1 outside its bounds 0:10"},
      {11, 5, "array index 11 of dimension 1 outside its bounds 0:10"},
      {3, 0, "array index 0 of dimension 2 outside its bounds 1:5"},
  };
  for (const auto &c : cases) {
    try {
      b(c.i, c.j) = 1.f;
      ADD_FAILURE() << c.i << "," << c.j;
    } catch (const std::out_of_range &e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  EXPECT_NO_THROW(b(10, 5));
  FArray<int, 1> none;
  EXPECT_THROW(none(1), std::out_of_range);
  EXPECT_THROW(none[0], std::out_of_range);
  EXPECT_THROW(b.extent(3), std::out_of_range);
}
#endif

}  // namespace

// Extents whose product no memory can hold are refused as an allocation
// would be, and the array keeps what it held.
TEST(FArray, ExtentsWhoseProductOverflowsAreRefusedAndTheArrayIsKept) {
  support::FArray<float, 6> a;
  a.resize(2, 3, 1, 1, 1, 1);
  a(2, 3, 1, 1, 1, 1) = 7.f;
  EXPECT_THROW(a.resize_for_overwrite(100000, 100000, 100000, 100000, 100000, 100000), std::bad_alloc);
  EXPECT_THROW(a.resize(1 << 30, 1 << 30, 1 << 30, 1, 1, 1), std::bad_alloc);
  EXPECT_EQ(a.size(), 6u);
  EXPECT_EQ(a.extent(2), 3);
  EXPECT_EQ(a(2, 3, 1, 1, 1, 1), 7.f);
}

// Storage taken over by an array of another rank: the same elements in
// storage order, no copy; an array of another size is not taken.
TEST(FArray, AdoptsTheStorageOfAnotherRank) {
  FArray<float, 6> six(2, 3, 2, 1, 1, 1);
  for (std::size_t k = 0; k < six.size(); ++k) six[k] = static_cast<float>(k);
  const float *storage = six.data();
  FArray<float, 3> three;
  EXPECT_FALSE(three.adopt(six, 2, 3, 3));
  EXPECT_TRUE(six.allocated());
  ASSERT_TRUE(three.adopt(six, 2, 3, 2));
  EXPECT_FALSE(six.allocated());
  EXPECT_EQ(three.data(), storage);
  EXPECT_EQ(three(2, 3, 2), 11.f);
  EXPECT_EQ(three(1, 2, 1), 2.f);
  EXPECT_EQ(three.extent(2), 3);
}
