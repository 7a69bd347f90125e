/*
 * Checks the order and number of hooks run by fatal_stop. Each lambda registers hooks that print,
 * then stops; stop_output checks the exit status and returns the printed lines, whose order is the
 * order of execution.
 */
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
        // Printed after both registrations yet expected first, since hooks run only at the stop.
        std::printf(" message\n");
        model_files::fatal_stop();
      },
      model_files::kFatalExitStatus);
  EXPECT_EQ(lines, (std::vector<std::string>{" message", " second", " first"}));
}

TEST(FatalStop, AHookRegisteredOnceUnderANameRunsOnce) {
  auto lines = fixtures::stop_output(
      [] {
        model_files::on_fatal_stop_once("links", [] { std::printf(" links removed\n"); });
        // The name is already taken, so this function is dropped and the first one keeps its
        // place, running after the later "graphics".
        model_files::on_fatal_stop_once("links", [] { std::printf(" links removed again\n"); });
        model_files::on_fatal_stop_once("graphics", [] { std::printf(" graphics closed\n"); });
        model_files::fatal_stop();
      },
      model_files::kFatalExitStatus);
  EXPECT_EQ(lines, (std::vector<std::string>{" graphics closed", " links removed"}));
}

TEST(FatalStop, ClearingTheHooksLetsANamedHookBeRegisteredAgain) {
  auto lines = fixtures::stop_output(
      [] {
        model_files::on_fatal_stop_once("links", [] { std::printf(" before the clear\n"); });
        // Clearing must forget the names too, or the next registration would be ignored and
        // nothing printed.
        model_files::clear_fatal_stop_hooks();
        model_files::on_fatal_stop_once("links", [] { std::printf(" after the clear\n"); });
        model_files::fatal_stop();
      },
      model_files::kFatalExitStatus);
  EXPECT_EQ(lines, (std::vector<std::string>{" after the clear"}));
}

}  // namespace
