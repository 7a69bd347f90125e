#include "model_files/fatal_stop.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace model_files {
namespace {
// A registered hook and the name it was registered under (empty for a hook
// that may be registered more than once).
struct Hook {
  std::string name;
  std::function<void()> work;
};
std::vector<Hook> &hooks() {
  static std::vector<Hook> list;
  return list;
}
}  // namespace

void on_fatal_stop(std::function<void()> hook) { hooks().push_back({std::string(), std::move(hook)}); }

void on_fatal_stop_once(std::string_view name, std::function<void()> hook) {
  for (const Hook &h : hooks())
    if (!name.empty() && h.name == name) return;
  hooks().push_back({std::string(name), std::move(hook)});
}

void clear_fatal_stop_hooks() { hooks().clear(); }

void fatal_stop() {
  // A hook that itself stops fatally must not run the list again.
  std::vector<Hook> pending;
  pending.swap(hooks());
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    if (it->work) it->work();
  }
  std::cout.flush();
  std::fflush(stdout);
  std::exit(kFatalExitStatus);
}

}  // namespace model_files
