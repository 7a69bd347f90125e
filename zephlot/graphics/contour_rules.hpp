// The rules that the horizontal and the vertical-plane images share for
// their contour levels and filled areas: which levels carry a label, the
// dash pattern of a level, the levels of a minimum, maximum and interval,
// the levels of a list closed by 9999., the levels and the index lists
// typed at the terminal (journalled, so that a replay draws the same), and
// the default hatch patterns of the intervals. ROUTINE names the image in
// the messages (" image_fordiachro : ...").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zephlot::contour {

// Most contour levels CONPACK takes.
inline constexpr int kMaxConpackLevels = 256;

// The layer of a frame being drawn (modd_super): the first (or the only
// one), its number (1 for the first), layer N of a superposition, and
// whether it is hatched (LHACH1 on the first layer, LHACH2 to LHACH4 on
// layers 2 to 4).
bool first_layer();
int layer_number();
bool superposed_layer(int n);
bool hatched_layer();

// Line types of layer N of a superposed picture when no area is filled:
// solid for layer 1, dotted and dashed (or the reverse with LINVPTIR) for
// layers 2 and 3, solid for the layers over a hatched or arrow layer 1;
// CURRENT for the layers beyond.
int line_type_over_lines(int n, int current);
// Line types of the later layers of a picture whose first layer has colour
// or grey areas.
int line_type_over_areas(int n);

// Whether level J of value V is labelled on layer LAYER (1 to 4 read their
// user lists LBLUSERn: a list value u labels the levels u times a power of
// ten from 10^-20 to 10^20, compared within a relative 1e-6; otherwise every
// NULBLL+1-th level, from the first with LABEL1). ANNOUNCE writes " ISO
// LABELLE " for each match of a user list.
bool labelled_level(int j, float v, int layer, bool announce);

// Dash pattern of a level of value V for the rule KNDOT: 0, 1, 1023 and
// 65535 solid; a negative rule draws the negative levels with -KNDOT and the
// others solid; any other rule KNDOT for every level.
int dash_pattern(int kndot, float v);

// The levels from ZMIN by steps of ZINT up to ZMAX: as many as the nearest
// whole number of intervals, one more when ZMAX is reached; one level when
// ZMIN = ZMAX. Each is computed from the first (no accumulated rounding)
// and a value within 1e-5 of a step from 0 is 0. No levels when the
// interval cannot step from the minimum to the maximum (0, of the wrong
// sign, or ZMAX below ZMIN): the caller falls back to automatic levels.
// More than kMaxConpackLevels are cut, with a message.
std::optional<std::vector<float>> stepped_levels(float zmin, float zmax, float zint, std::string_view routine);

// The levels of TABLE up to its first 9999., at most kMaxConpackLevels
// (a message says the cut); TRACE writes " ICL ZLEV " per level.
std::vector<float> listed_levels(std::span<const float> table, bool trace, std::string_view routine);

// The levels typed at the terminal after the five prompt lines of NIMNMX=2,
// for the variable YTEXT: one per line in increasing order up to 9999.,
// every answer journalled as typed. A value that is not a number, a line
// that is no answer (read as the next directive), or the end of the input,
// ends the list with a message; values past
// kMaxConpackLevels are refused with a message.
std::vector<float> typed_levels(const std::string &ytext, std::string_view routine);

// Sets the dash pattern of each of the INCL levels CONPACK holds for the
// rule KNDOT, and appends to VALUES, LABELS and DASHES the value, the
// "CLU" and the dash pattern (as a number) of each, as the package keeps
// them.
void set_dash_patterns(int incl, int kndot, std::vector<float> &values, std::vector<int> &labels,
                       std::vector<int> &dashes);

// The numeric labels of the levels: with NIOFFD 0 "NEU" PLAIN_NEU and "NOF"
// 7 ("NET" 0 too with PLAIN_NET), "NSD" -NSD, or -6 when NSD is 0;
// otherwise "NEU" -2, "NOF" 7, "NET" 0. With NIOFFM the informational label
// is one blank.
void set_numeric_labels(int plain_neu, bool plain_net);

// The end of a filled stage: hollow fill; with LISOWHI the isolines and
// their labels drawn next are in colour 0.
void end_of_fill();

// Where the levels of an image come from: the level mode after the
// per-variable lookups, the bounds and interval of mode 1, the list of
// mode 3 and the variable's own list of mode 2 (LISOLEVP), the "CMN" and
// "CMX" of mode 0.
struct LevelChoice {
  int mode = -1;
  float zmin = 0.f, zmax = 0.f, zint = 0.f;
  std::span<const float> reference, variable;
  float cmn = 0.f, cmx = 0.f;
};

// Sets CONPACK's level parameters of CHOICE for the variable YTEXT: mode -1
// lets the package choose ("CLS" 16, or 7 on a hatched layer, and "CIS"
// -ZINT), mode 0 steps by the interval, modes 1 to 3 give each level with
// its areas and label (the stepped levels of mode 1; the list of mode 3,
// the variable's list, XISOLEV or the levels typed at the terminal for
// mode 2). Mode 1 with bounds the interval cannot step across, and a
// list without levels, fall back to mode -1 for this image with a message:
// CHOICE.mode and CHOICE.zint then say so. Levels typed at the terminal
// end at 9999., at a line that is no answer or at the end of the input;
// when none was typed the picture is given up: false, said, LPBREAD set.
bool set_contour_levels(LevelChoice &choice, const std::string &ytext, std::string_view routine);

// How a typed index list is split over journal lines: the horizontal
// image puts up to 19 values on one line, then two halves up to 40, three
// thirds up to 60 and four quarters beyond; the vertical-plane image puts
// up to 20 on one line (the 80 columns of a journal line), then two halves.
// A piece of more than 20 values runs over further lines.
enum class IndexLines { kHorizontal, kVertical };

// A count, then as many indices, typed for the intervals of a picture; the
// count is journalled alone, the indices in lines as LINES says. COUNT_PROMPT and VALUES_PROMPT are written when the reading goes
// on at the terminal. An answer that cannot be used (the end of the input,
// a word that is not an integer, a count beyond the 300 entries of the area
// tables) is said in one line and sets LPBREAD; no value is returned and the
// picture is abandoned.
std::optional<std::vector<int>> typed_indices(const char *count_prompt, const char *values_prompt,
                                              std::string_view routine, IndexLines lines = IndexLines::kHorizontal);

// Enters colour indices typed at the terminal into the area colour table,
// identifier k + 1 taking the k-th. An index above the colour table (or,
// with REFUSE_NEGATIVE, below 0) takes FALLBACK; the first such index is said
// once, with CONSEQUENCE.
void enter_typed_colours(std::span<const int> typed, std::string_view routine, int fallback, bool refuse_negative,
                         std::string_view consequence);

// Journals a typed index list in pieces as LINES says.
void journal_index_list(std::span<const int> values, IndexLines lines = IndexLines::kHorizontal);

// The colour indices (colarea) or the hatch patterns (hacharea) of the area
// identifiers 1..N.
std::vector<int> area_fills(int n, bool patterns);

// The line of the pairs (level, fill) of LEVELS, then the line of the fill
// above the last level (FILLS holds one more value than LEVELS).
void say_level_fills(std::span<const float> levels, std::span<const int> fills);

// LCOLZERO: the interval NCOLZERO stays blank (pattern or colour 0); an
// index outside the area tables is said and has no effect.
void blank_interval(bool hatched, std::string_view routine);

// LCOLBR: the first N colours of the area colour table in reverse order
// when the LEVELS rise and the ramp does too (its N-th colour above its
// first), so that the highest level takes the ramp's first colour. True
// when they were reversed. N is the number of intervals (one more than the
// levels) for areas, the number of levels for coloured isolines.
bool reverse_ramp(std::span<const float> levels, int n);

// The colour of value V by the interval of LEVELS (ascending) it falls in:
// colarea 1 below the first level, colarea j+1 from level j up to level
// j+1, the last above the last level; PREVIOUS for a value that is not a
// number.
int class_colour(std::span<const float> levels, float v, int previous);

// Default hatch patterns of the INCL+1 intervals in hacharea: the
// reference list for up to 7 levels; from 8 levels, blank at the bottom,
// solid at the top under two dot patterns, and runs of 54, 52, 60 and 14
// between them, the run of 14 going on up to the dot patterns beyond 15
// levels (no pattern is left from an earlier picture).
void default_hatch_patterns(int incl);

}  // namespace zephlot::contour
