// The main of a test executable whose tests each start from the state of a
// fresh process, so that the executable passes run whole as it does when
// each test runs in a process of its own: before each test, the state
// reset of the highest floor the executable links, and the working folder
// the executable was started in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace isolation {

class StateReset : public ::testing::EmptyTestEventListener {
 public:
  explicit StateReset(void (*reset)()) : reset_(reset), start_(std::filesystem::current_path()) {}
  void OnTestStart(const ::testing::TestInfo &) override {
    std::error_code ec;
    std::filesystem::current_path(start_, ec);
    reset_();
  }

 private:
  void (*reset_)();
  std::filesystem::path start_;
};

inline int run_tests(int argc, char **argv, void (*reset)()) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new StateReset(reset));
  return RUN_ALL_TESTS();
}

}  // namespace isolation
