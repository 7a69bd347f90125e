// The name search accelerator: every name found, absent names not, and names
// that differ in a few characters spread over the table.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "zdx/zdx_name_index.hpp"

namespace {

std::string name16(const char *format, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, i);
  std::string s(buf);
  s.resize(16, ' ');
  return s;
}

TEST(NameIndex, FindsEveryNameAndSpreadsNamesThatDifferInAFewDigits) {
  struct Case {
    const char *format;
    int count;
    bool reserve;
  };
  for (const Case &c : {Case{"REC%08d", 100000, false}, Case{"%d", 50000, true}, Case{"T%03d.TEMP", 1000, false},
                        Case{"%016d", 30000, true}, Case{"ZZ%06dPRESSURE", 20000, false}}) {
    SCOPED_TRACE(c.format);
    zdx_state::NameIndex index;
    if (c.reserve) index.reserve(static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) index.set(name16(c.format, i), i + 1);
    ASSERT_EQ(index.size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i) ASSERT_EQ(index.find(name16(c.format, i)), i + 1) << i;
    EXPECT_EQ(index.find(name16(c.format, c.count)), 0);
    EXPECT_EQ(index.find(name16("ABSENT%d", 7)), 0);
    // A hash that kept the differing digits out of the table's low bits
    // gave searches of over a thousand slots for these names.
    EXPECT_LT(index.longest_probe(), 64u);
  }
}

TEST(NameIndex, KeepLeavesTheFirstEntryAndClearEmpties) {
  zdx_state::NameIndex index;
  index.set(name16("A", 0), 3);
  index.set(name16("A", 0), 5, true);
  EXPECT_EQ(index.find(name16("A", 0)), 3);
  index.set(name16("A", 0), 5);
  EXPECT_EQ(index.find(name16("A", 0)), 5);
  index.reserve(1000);
  EXPECT_EQ(index.find(name16("A", 0)), 5);
  EXPECT_EQ(index.size(), 1u);
  index.clear();
  EXPECT_EQ(index.find(name16("A", 0)), 0);
  EXPECT_EQ(index.size(), 0u);
}

}  // namespace
