// The one way in which the plotting program stops on a fatal condition.
#pragma once

#include <functional>
#include <string_view>

namespace model_files {

// Exit status of a run stopped by a fatal condition. A fatal stop is a
// failure, so it never reports success to the caller of the program.
inline constexpr int kFatalExitStatus = 1;

// Registers work that must be done before a fatal stop (closing the
// graphics output, removing links, closing the journal). Hooks run in the
// reverse order of registration, each at most once.
void on_fatal_stop(std::function<void()> hook);
// The same for work that is registered once: HOOK is registered unless a
// hook is already registered under NAME.
void on_fatal_stop_once(std::string_view name, std::function<void()> hook);

// Removes every registered hook (the normal end of a run and tests).
void clear_fatal_stop_hooks();

// Runs the hooks, flushes standard output and ends the process with
// kFatalExitStatus.
[[noreturn]] void fatal_stop();

}  // namespace model_files
