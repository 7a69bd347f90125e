// Zeroed storage: arrays and vectors of plain values start as zeros, and
// the pages of a large one cost no resident memory until they are written.
#include "support/zeroed_storage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/farray.hpp"
#include "support/start_values.hpp"

namespace {

#if !defined(__SANITIZE_ADDRESS__)
// Resident memory of the process (measured only without the sanitizer,
// whose allocator holds memory of its own).
std::int64_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}
#endif

TEST(ZeroedStorage, ValuesStartAsZeros) {
  support::FArray<float, 2> a(300, 700);
  support::FArray<bool, 1> b(5000);
  support::FArray<int, 3> c({{0, 9}, {-2, 2}, {1, 400}});
  std::vector<std::int64_t, support::ZeroedAllocator<std::int64_t>> v(100000);
  for (const float x : a) ASSERT_EQ(x, 0.f);
  for (const bool x : b) ASSERT_FALSE(x);
  for (const int x : c) ASSERT_EQ(x, 0);
  for (const std::int64_t x : v) ASSERT_EQ(x, 0);
  // Filled, released and made again: zeros again, nothing of the old values.
  a.fill(3.f);
  a.resize(300, 700);
  for (const float x : a) ASSERT_EQ(x, 0.f);
  v.assign(v.size(), 7);
  v = decltype(v)(100000);
  for (const std::int64_t x : v) ASSERT_EQ(x, 0);
  // Texts are constructed as before: empty.
  support::FArray<std::string, 1> t(10);
  for (const std::string &s : t) EXPECT_TRUE(s.empty());
}

// 400 MiB of zeros, of which one value in a thousand pages is written: the
// resident memory grows by the pages written, not by the array.
TEST(ZeroedStorage, UnwrittenPagesCostNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator writes its own blocks";
#else
  constexpr long kValues = 100L << 20;  // floats
  const std::int64_t before = resident_bytes();
  support::FArray<float, 2> a(1024, kValues / 1024);
  std::vector<std::int64_t, support::ZeroedAllocator<std::int64_t>> v(kValues / 2);
  const long page = ::sysconf(_SC_PAGESIZE) / static_cast<long>(sizeof(float));
  for (long k = 0; k < kValues; k += 1000 * page) a[static_cast<std::size_t>(k)] = 1.f;
  EXPECT_LT(resident_bytes() - before, std::int64_t{40} << 20);
  EXPECT_EQ(a[0], 1.f);
  EXPECT_EQ(v[v.size() - 1], 0);
#endif
}

// A large block goes back to the system when it is freed, and the next one
// is fresh zeros: arrays, then vectors, of 8 MiB made, filled whole and
// freed again and again are zeros each time and keep no memory afterwards.
TEST(ZeroedStorage, LargeBlocksFreedGoBackAndComeAgainAsZeros) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks";
#else
  constexpr std::size_t kValues = 2u << 20;  // 8 MiB of floats, of 32-bit integers
  const std::int64_t before = resident_bytes();
  for (int round = 0; round < 4; ++round) {
    support::FArray<float, 1> a(static_cast<long>(kValues));
    ASSERT_TRUE(std::all_of(a.begin(), a.end(), [](float x) { return x == 0.f; })) << round;
    a.fill(1.f);
  }
  EXPECT_LT(resident_bytes() - before, std::int64_t{4} << 20);
  for (int round = 0; round < 4; ++round) {
    std::vector<std::int32_t, support::ZeroedAllocator<std::int32_t>> v(kValues);
    ASSERT_TRUE(std::all_of(v.begin(), v.end(), [](std::int32_t x) { return x == 0; })) << round;
    std::fill(v.begin(), v.end(), 7);
  }
  EXPECT_LT(resident_bytes() - before, std::int64_t{4} << 20);
#endif
}

// Whether an array holds only zeros, for small arrays from the heap and
// large mapped ones whose untouched pages are not read: a value written
// anywhere, even in the last element, is seen; zeros written back are
// zeros.
TEST(ZeroedStorage, OnlyZerosSeesEveryWrittenValue) {
  for (const long n : {1L, 1000L, 3L << 20}) {
    support::FArray<float, 1> a(n);
    EXPECT_TRUE(a.only_zeros()) << n;
    for (const long at : {1L, n / 2 + 1, n}) {
      a(at) = 2.5f;
      EXPECT_FALSE(a.only_zeros()) << n << " " << at;
      a(at) = 0.f;
      EXPECT_TRUE(a.only_zeros()) << n << " " << at;
    }
    a(n) = -0.f;  // not all bits zero
    EXPECT_FALSE(a.only_zeros()) << n;
  }
}

// The start values of a large table of zeros are kept and put back without
// a page of it being written: a program that keeps the start values of its
// records at once, and puts them back before each test, pays nothing for
// the tables it never uses.
TEST(ZeroedStorage, StartValuesOfZeroTablesCostNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator writes its own blocks";
#else
  const std::int64_t before = resident_bytes();
  support::FArray<float, 2> table(1024, 100 * 1024);  // 400 MiB
  support::StartValues start{table};
  start.restore();
  start.restore();
  EXPECT_LT(resident_bytes() - before, std::int64_t{40} << 20);
  EXPECT_EQ(table.extent(2), 100 * 1024);
#endif
}

}  // namespace
