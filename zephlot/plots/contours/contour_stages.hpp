// The contour stages of the horizontal and the vertical-plane images, one
// set for both with the plane as a parameter: the levels by NIMNMX with
// the per-variable lookups, the read-back of the levels CONPACK holds with
// their labels, the level header of the listing, the hue and grey ramp of
// the areas with its reversal, the colour indices typed at the terminal,
// the hatch stage, and the colours of the isolines level by level. Each
// image keeps what it alone draws (its mapping, markers, boxes, label
// bars, legends, texts) in its own folder and composes these stages.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/contour_rules.hpp"
#include "zephlot/graphics/contour_work.hpp"
#include "zephlot/graphics/ncarg.hpp"

namespace zephlot::contour {

// What the stages do differently on each plane.
struct Plane {
  std::string_view routine;              // names the image in messages (" image_fordiachro : ...")
  std::string_view header;               // opens the level header (" >>>>>>>IMAGE_FORDIACHRO VARIABLE : ")
  IndexLines index_lines;                // how a typed index list goes to the journal
  Tiling tiling;                         // the tiles of a field too large for the area map
  float cmn, cmx;                        // "CMN" and "CMX" of the levels of mode 0
  bool refuse_negative_colours;          // a typed colour index below 0 takes the fallback
  std::string_view area_fallback;        // what the fallback of a typed area colour means
  std::string_view line_fallback;        // what the fallback of a typed line colour means
  std::span<const std::string_view> hatch_question;  // explains the hatch patterns to type
  // The levels are listed before the line colours are typed (else after).
  bool levels_before_typed_line_colours;
  // The header of isolines of one colour gives the colour as a number
  // item of the line (else as text joined to the words before it).
  bool single_colour_as_item;
  // The grey ramp says the levels and colours of its two ends when it
  // turns them; TRACE_TAG, when not empty, heads the trace lines of the
  // ramp.
  bool says_grey_reversal;
  std::string_view trace_tag;
};

// One image being drawn: where its levels come from, the levels CONPACK
// holds, their values and labels as read back. Each plane's call of the
// image extends it with what it alone needs.
struct Image {
  explicit Image(const Plane &p) : plane(p) {}
  const Plane &plane;
  std::string ytext;                 // key of the per-variable settings
  std::string frame_text;            // the frame text, named by the level header
  int mode = 0;                      // level mode of this image (NIMNMX, or -1 after a fallback)
  float zmin = 0.f, zmax = 0.f;      // bounds of mode 1
  float zint = 0.f;                  // contour interval
  std::vector<float> listed;         // the variable's own list (mode 2)
  std::vector<float> reference;      // the levels about the reference (mode 3)
  int ile = 0;                       // length of the variable's list
  int incl = 0;                      // contour levels CONPACK holds
  bool contoured = false;            // the field went to CONPACK
  std::vector<float> zlev;           // their values as read back (ZLEV)
  std::vector<std::string> labels;   // their labels, 8 characters, left-adjusted

  // The values read back, INCL of them.
  std::span<const float> levels() const { return {zlev.data(), static_cast<std::size_t>(std::max(incl, 0))}; }
};

// Length of the level tables.
inline constexpr int kLevelTable = 300;

// ---------------------------------------------------------------------------
// The layer and the field

// The stages ask the user something on their way: colour indices for the
// areas or the isolines, hatch patterns, the size of pixel boxes. Until
// the answers are in, an image holds its drawing back.
bool stages_ask_answers();

// The line width of the layer: XLWDEF, or XLW and XLW1 on the first layer;
// on layers 2 to 4 of a superposition XLW2 to XLW4 when given. A
// superposition counts the layer (NSUPER goes up by one).
void layer_line_width();

// CONPACK traces each contour line in pieces of at most "RWC" points and
// puts the labels of a line along each piece: a piece shorter on the
// picture than a label carries none, and on a fine grid every piece would
// be. A piece is made long enough to cross the NX by NY field; the real
// work array grows to hold it.
void fit_pieces(int nx, int ny);
// The NX by NY FIELD handed to CONPACK on the shared work arrays.
void rect(float *field, int nx, int ny);
// The contour levels CONPACK picks for FIELD, its labels as wide as
// XSIZEL says; the number of levels it holds.
int pick_levels(float *field);
// The high and low labels of FIELD when KNHI is 0 and there are levels.
void high_low_labels(float *field, int knhi, int incl);

// ---------------------------------------------------------------------------
// Levels

// The per-variable lookups of the level mode NIMNMX on entry for the key
// YTEXT: the bounds and interval of modes 0 and 1, the variable's list of
// mode 2, the levels of mode 3 about the reference over the valid extremes
// of FIELD. MODE takes NIMNMX as the lookups leave it.
void look_up_levels(Image &im, const support::FArray<float, 2> &field);

// CONPACK's level parameters of the image's mode (set_contour_levels with
// the plane's "CMN" and "CMX"); MODE and ZINT say a fallback. False when
// the picture is given up.
bool set_levels(Image &im);

// The INCL values and labels, blank until read back.
void clear_levels(Image &im);
// Value and label of level J as CONPACK holds it.
void read_level(Image &im, int j);
// The INCL levels read back; with AREAS each level J also bounds the
// areas J (below) and J+1 (above).
void read_back_levels(Image &im, bool areas);

// The labels of the INCL levels the package chose: each level J labelled
// by labelled_level on the layer; ANNOUNCE as it says.
void label_chosen_levels(int incl, bool announce);

// The header line of the levels on the listing unit, ending with TAIL.
void level_header(const Image &im, std::string_view tail = " VALEURS:");

// ---------------------------------------------------------------------------
// Areas

// What the layer fills: hatching (hatched_layer), colour areas (LCOLAREA)
// or grey areas (LGREY) on the first layer; a later layer of a picture
// with colour or grey areas fills nothing over them; otherwise the layer
// is of lines only.
enum class LayerFill { Hatching, Colour, Grey, OverAreas, Lines };
LayerFill layer_fill();

// The colour indices or hatch patterns of the area identifiers 1..INCL+1.
std::vector<int> area_colours(const Image &im);
std::vector<int> area_patterns(const Image &im);

// The pairs (level, fill) of the levels, then the fill above the last.
void list_fills(const Image &im, std::span<const int> fills);

// LCOLZERO: the interval NCOLZERO of the hatch patterns (HATCHED) or of
// the colours stays blank.
void blank_zero_interval(const Image &im, bool hatched);

// The ramp of the areas: INCL+1 hues (MODE 1) or greys (MODE 2) in colour
// indices 3 and up, identifier J taking J+2 (the intervals beyond the last
// colour index sharing it), after the level header and the levels read
// back with their areas; turned over by LCOLBR; then LCOLZERO.
void area_ramp(Image &im, int mode);

// Colour indices typed at the terminal, after the colour table (the
// default one, or the user's colour-table file): the area colour table
// cleared to FALLBACK, the typed indices entered from identifier 1, an
// unusable one taking FALLBACK (MEANING says what it means). With
// LIST_LEVELS the level header and the levels with their areas come
// between the table and the question. False when an answer is missing:
// the picture is abandoned.
bool type_colours(Image &im, int fallback, std::string_view meaning, bool list_levels);

// The hatch stage: the level header and the levels with their areas; the
// patterns typed by the user (LHACHSEL) or the default ones; LCOLZERO; the
// list of the pairs; the areas of FIELD hatched through sfillh. The
// patterns of identifiers 1..INCL+1, or none when an answer is missing.
std::optional<std::vector<int>> hatch_stage(Image &im, float *field);

// The contour areas of FIELD filled in their colours through ccolr (TAG
// names them in the trace of the area map).
void colour_stage(const Image &im, float *field, const char *tag);

// Coloured markers at the NX by NY points of valid values (not XSPVAL),
// each in the colour of the class of the levels its VALUE(i, j) falls in,
// at AT(i, j); the rows J in turn, each from I = 1.
void class_markers(const Image &im, int nx, int ny, const std::function<float(int, int)> &value,
                   const std::function<Gpoint(int, int)> &at);
// The question of the boxes (LSPOT): its LINES said, the first of them
// the prompt when the reading goes on at the terminal; the first letter
// of the answer, journalled (a blank for an empty line). None when the
// input ends: said, LPBREAD set, the picture abandoned.
std::optional<char> box_answer(const Image &im, std::span<const std::string_view> lines);
// A box from X0 to X1 and Y0 to Y1 filled in COLOUR; OUTLINED draws its
// outline in the line width XLWIDTH.
void class_box(float x0, float x1, float y0, float y1, int colour, bool outlined);

// ---------------------------------------------------------------------------
// Isolines

// The colour of each isoline ("CLC"), level by level: typed at the
// terminal (LCOLINESEL), the one colour NCOLISONE1 (LCOLISONE), or the hue
// ramp from colour index 3 turned over by LCOLBR; the levels read back and
// listed with their colours. The colours stay in the area colour table,
// identifier J for level J. False when an answer is missing.
bool line_colour_stage(Image &im);

// The colour of the lines of layer N of a superposition: the user's
// NCOLISONE1 to NCOLISONE5 with LCOLISONE (layers 1 to 5); otherwise by
// the layer's place, 2, 4, 3, 7 for layers 1 to 4, or 2, 2, 4, 3 when
// the first layer is AREA_FIRST (filled or arrows). None beyond.
std::optional<int> user_layer_colour(int n);
std::optional<int> layer_place_colour(int n, bool area_first);

// The legend of coloured isolines right of a plot whose viewport ends at
// VR: where its texts begin, and their size for INCL levels.
inline float right_legend_x(float vr) { return vr + std::min(1.f - vr, 0.2f) / 10.f; }
float legend_text_size(float vr, int incl);

// The legend of coloured isolines right of the viewport that ends at VR,
// between VB and VT: the labels of levels FIRST to LAST from the bottom
// up, each in its colour of the area colour table, handed to DRAW with
// their place, size and colour. The legend's own mapping is set and
// clipping is off while it is drawn; the caller puts its mapping back.
using LegendDraw = std::function<void(const std::string &label, float x, float y, float size, int colour)>;
void level_legend(const Image &im, float vr, float vb, float vt, int first, int last, const LegendDraw &draw);

// The line width XLWIDTH of the isolines; WHITE draws them solid in
// colour 0, their labels too (the caller gives the labels colour 1 back
// after the drawing).
void isoline_attributes(bool white);
// The isolines of FIELD and their labels; the work space checked after.
void draw_isolines(const Image &im, float *field);
// A field without levels: the package's informational label of FIELD.
void no_level_label(float *field, int incl);

}  // namespace zephlot::contour
