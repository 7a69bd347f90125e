// The user's label formats of the axes (CFMTAXEX, CFMTAXEY), which the axis
// package reads its labels with: a format it cannot read ends the process
// inside the package, so a user format is checked when typed, and a switch
// LFMTAXEX or LFMTAXEY without a usable one keeps the built-in format.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Widest label the axis package holds, in characters.
inline constexpr int kWidestAxisLabel = 24;
// Longest label format the axis package takes, parentheses included.
inline constexpr int kLongestAxisFormat = 10;

// The format handed to the axis package for the user's format TEXT (blank
// padded, with or without its parentheses): "(" TEXT ")" when that holds one
// edit descriptor of a number the package reads, Fw.d, Ew.d, ESw.d, ENw.d,
// Gw.d (d from 1 for E and G, an optional exponent width Ee) or Iw, Iw.m, of
// a width of 1 to 24 characters, in at most 10 characters; empty otherwise.
std::string usable_axis_format(std::string_view text);

// The format of an axis: the user's (as usable_axis_format gives it) when
// USER is on and TEXT is usable, otherwise BUILT_IN.
std::string axis_format(bool user, std::string_view text, std::string_view built_in);

}  // namespace zephlot
