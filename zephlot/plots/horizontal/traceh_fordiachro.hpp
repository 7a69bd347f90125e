// The horizontal plot driver: draws the horizontal section of a field at one
// level (a model level, or a value of the level kind named by CTYPHOR), as
// an image, a curve (one-row or one-column window), wind arrows, modulus or
// direction, or the profile along a section. Sets LSUPER and NSUPER for part
// KLOOP; never advances the picture. The group name "QUIT" ends the run.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace zephlot {

void traceh_fordiachro(int &klref, support::FArray<float, 3> &p3d, int kloop);

// What the section at model level KLREF reads of the levels of P3D: the one
// level returned (from 1), none (-1: the level lies outside the field's),
// or any (0: interpolated levels, sections along a line, winds, masks and
// mean fields may read them all). For the caller that fills P3D.
long level_read_by_section(int klref);

// The 15-character level label of the frame text of level KLREF (XLOOPZ
// with LCHREEL), from the level kind and the request switches.
std::string horizontal_level_label(int klref);

// The 40-character frame text: CTITGAL, CUNITGAL and LABEL, the label
// ending in column 40, then the whole left-adjusted; a title too long for
// the room left keeps its first characters.
std::string horizontal_frame_text(const std::string &label);

// The 40-character frame text of a mask request: the title and the time of
// the record (LCN) or the first and last time of the series (LCNCUM).
std::string mask_frame_text();

// Whether the superposed parts of the current request share one frame
// (LSUPER): several parts, and with "_PLUS_" or "_MINUS_" only when an
// "_ON_" separator is present.
bool horizontal_superposition();

// A wind component of a horizontal window moved to the mass points along
// DIR (1 I for U, 2 J for V): the mean of points m and m+1, the last point
// continued from the two before it; a missing neighbour gives a missing
// point. Along fewer than 3 points the values stay where they are, with a
// message naming COMPONENT.
void wind_to_mass_points(support::FArray<float, 3> &z, int dir, const char *component);

// The second wind component over the window and levels of P3D, from the
// loaded group at the time, N index and process drawn (NLOOPT, NLOOPN,
// NLOOPP). False, with a message and LPBREAD, when the group does not hold
// them.
bool second_wind_component(const support::FArray<float, 3> &p3d, support::FArray<float, 3> &out);

}  // namespace zephlot
