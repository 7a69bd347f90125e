#include "model_files/fatal_stop.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>
#include <vector>

namespace model_files {
namespace {
std::vector<std::function<void()>> &hooks() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

void on_fatal_stop(std::function<void()> hook) { hooks().push_back(std::move(hook)); }

void clear_fatal_stop_hooks() { hooks().clear(); }

void fatal_stop() {
  // A hook that itself stops fatally must not run the list again.
  std::vector<std::function<void()>> pending;
  pending.swap(hooks());
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    if (*it) (*it)();
  }
  std::cout.flush();
  std::fflush(stdout);
  std::exit(kFatalExitStatus);
}

}  // namespace model_files
