// The program's messages to the user: free-form lines on standard output
// (unit 6), and the trace lines of internal values printed when NVERBIA is
// above 0. Every floor from the data up writes its messages through these.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "support/format.hpp"

namespace zephlot {

// Unit of standard output.
inline constexpr int kStdout = 6;

// One free-form line of items.
using Line = std::vector<support::Item>;

// One free-form line on standard output.
void say(std::initializer_list<support::Item> items);
void say(std::span<const support::Item> items);

// True when NVERBIA asks for the trace lines.
bool tracing();
// One free-form trace line on standard output when tracing() is true.
void trace(std::initializer_list<support::Item> items);

}  // namespace zephlot
