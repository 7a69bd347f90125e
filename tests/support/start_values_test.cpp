// Start values: whatever was done to a variable since they were kept, it
// gets back its shape and contents.
#include "support/start_values.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/farray.hpp"

namespace {

TEST(StartValues, EveryVariableGetsBackItsShapeAndContents) {
  int number = 7;
  std::string text = "THM";
  support::FArray<float, 2> zeros({{0, 10}, {-2, 3}});  // kept as its bounds alone
  support::FArray<int, 1> values(4);
  values(2) = 5;
  support::FArray<int, 1> unallocated;
  support::FArray<std::string, 1> names(2);
  names(1) = "XVAR";
  support::StartValues start{number, text, zeros, values, unallocated, names};

  for (int round = 0; round < 2; ++round) {
    number = 0;
    text.clear();
    zeros(3, 1) = 1.f;
    values.resize(9);
    unallocated.resize(3);
    names.deallocate();
    start.restore();

    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "THM");
    ASSERT_TRUE(zeros.allocated());
    EXPECT_EQ(zeros.lbound(1), 0);
    EXPECT_EQ(zeros.ubound(1), 10);
    EXPECT_EQ(zeros.lbound(2), -2);
    EXPECT_EQ(zeros.ubound(2), 3);
    EXPECT_EQ(zeros(3, 1), 0.f);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values(2), 5);
    EXPECT_EQ(values(1), 0);
    EXPECT_FALSE(unallocated.allocated());
    ASSERT_TRUE(names.allocated());
    EXPECT_EQ(names(1), "XVAR");
  }
}

}  // namespace
