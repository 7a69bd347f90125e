// The settings handlers of the interpreter, in the order in which they run.
#pragma once

#include <span>
#include <string_view>

#include "zephlot/directives/keyword_scan.hpp"

namespace zephlot {

// The reader that takes a row's value.
enum class Reader { kNone, kInteger, kReal, kLogical };

// The confirmation printed after the value is stored.
enum class Echo {
  kNone,
  kFourni,              // " KEY FOURNI " and the value
  kFourniUnlessUnset,   // the same, left out when the integer holds 999999999
  kValeur,              // " VALEUR KEY FOURNIE : " and the value
  kByReader,            // the logical reader echoes
};

// What a handler sees of the directive: the working line cut after its
// last non-blank character, and the keyword positions.
struct SettingContext {
  std::string_view line;
  const KeywordPositions &positions;
};

// A handler that does more than store a value. POSITION is its keyword's
// position (0 for a step that runs on every call). Returns false when the
// directive ends there: the later settings and the plot request are dropped.
using SettingAction = bool (*)(const SettingContext &context, int position);

struct SettingRow {
  std::string_view keyword;  // empty for a step that runs on every call
  Reader reader = Reader::kNone;
  Echo echo = Echo::kNone;
  int *integer = nullptr;
  float *real = nullptr;
  bool *logical = nullptr;
  SettingAction action = nullptr;  // runs instead of the reader when set
};

// The blocks of handlers, in the order in which they run, each in handler
// order: window, cross-section and contour settings with the axis division
// counts and the first switches; the label dialogues, the second switches
// and the 3-D computations; map, colour, style, title, width and vector
// settings; curve bounds, viewports, lists and texts.
std::span<const SettingRow> window_settings();
std::span<const SettingRow> switch_settings();
std::span<const SettingRow> style_settings();
std::span<const SettingRow> list_settings();

// All handlers in the order in which they run.
std::span<const SettingRow> settings_table();

// Runs the handlers in table order, each when its keyword was found (the
// steps without keyword on every call). False when a handler ended the
// directive.
bool apply_settings(const SettingContext &context);

// Stores and echoes the value of one row (the row's own reader and echo).
void apply_row(const SettingRow &row, const SettingContext &context, int position);

}  // namespace zephlot
