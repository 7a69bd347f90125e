#include "model_files/fatal_stop.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "fixtures/capture.hpp"

namespace {

TEST(FatalStop, RunsHooksInReverseOrderFlushesAndExitsWithFailure) {
  auto lines = fixtures::stop_output(
      [] {
        model_files::on_fatal_stop([] { std::printf(" first\n"); });
        model_files::on_fatal_stop([] { std::printf(" second\n"); });
        std::printf(" message\n");
        model_files::fatal_stop();
      },
      model_files::kFatalExitStatus);
  EXPECT_EQ(lines, (std::vector<std::string>{" message", " second", " first"}));
}

}  // namespace
