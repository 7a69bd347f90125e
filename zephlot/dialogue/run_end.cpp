/*
 * Keeps one end-of-run function, replaced by each installation; quit_run calls it if present, then
 * flushes C++ and C output before exiting.
 */
#include "zephlot/dialogue/run_end.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace zephlot {

namespace {

std::function<void()> &steps() {
  static std::function<void()> installed;
  return installed;
}

}  // namespace

void set_end_of_run(std::function<void()> s) { steps() = std::move(s); }

void quit_run() {
  if (steps()) steps()();
  std::cout.flush();
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace zephlot
