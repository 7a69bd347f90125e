// Lookups of the per-variable settings by the plot routines. Each finds the
// variable by a key taken from the text that names the plotted field (its
// first word; the second word when the text contains MASK), reports on
// standard output what it found and falls back on the global settings.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zephlot {

// The key of a lookup text (NAME is left-adjusted in place).
std::string per_variable_key(std::string &name);

// Curve axis bounds: each bound is written only when registered; LOK of
// modd_resolvcar tells whether both were.
void readmnmx_ft_pvkt(std::string &name, float &lower, float &upper);

// The names under which curve bounds are registered (XFTMIN_name=,
// XFTMAX_name=) that are none of the lookup keys KEYS, each once, in the
// order they were given; none when every key has both its bounds.
std::vector<std::string> curve_bounds_for_none_of(const std::vector<std::string> &keys);

// Curve colour registered for the first word of NAME, 0 when none.
void readcol_ft_pvkt(std::string_view name, int &colour);

// Contour minimum, maximum and interval of the variable. The caller presets
// MINIMUM and MAXIMUM to 0 and gives its current interval in INTERVAL.
// When all three are registered they are used as they stand; otherwise the
// extremes come from XISOMIN and XISOMAX and the interval from the variable
// or the caller. MODE is the contour mode setting NIMNMX itself: in modes 0
// and 1 it is forced to -1, with a message, when those extremes and that
// interval do not give a usable set of levels, and stays so for later plots
// until a directive sets NIMNMX again.
void readmnmxint_iso(int &mode, std::string &name, float &minimum, float &maximum, float &interval);

// Contour-level list of the variable: COUNT and LEVELS(1..COUNT) (the last
// of them the closing 9999.) and LISOLEVP true when it has one; otherwise
// both are untouched and LISOLEVP is false.
void readxisolevp(std::string &name, int &count, std::span<float> levels);

// Contour levels built around a reference isoline at a fixed interval,
// between the field's extremes FIELD_MIN and FIELD_MAX, in ascending order
// from LEVELS(1) (the caller presets the list to 9999.). The variable's
// registered reference and interval when it has both, XISOREF and XDIAINT
// (or the caller's interval) otherwise. At most LEVELS.size() levels, the ones
// nearest the reference; an interval of 0 or less gives the reference
// alone. Both cases are reported.
void readrefint_iso(std::string &name, float field_min, float field_max, float &interval, std::span<float> levels);

}  // namespace zephlot
