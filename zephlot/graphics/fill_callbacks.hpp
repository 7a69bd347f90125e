// Filled contour areas and label bars: the hatch pattern table, the area
// fill routines that ARSCAM calls once per area of an area map (hatching
// from hacharea, solid colours from colarea, the below-ground mask), the
// label bar's box fill (the program's LBFILL, which the package's LBLBAR
// calls) and the program's label bar.
#pragma once

#include <array>
#include <span>
#include <string>

namespace zephlot {

// Group identifier of the contour areas in the area maps of CONPACK.
inline constexpr int kContourGroup = 3;

// Highest hatch pattern number; 0 leaves an area blank, 1 fills it in the
// foreground colour, 2 to 65 are line or dot patterns.
inline constexpr int kLastHatchPattern = 65;

// One row of the hatch pattern table: spacing of the lines or dots (in
// fractions of the frame), angle in degrees (a negative angle asks for a
// second set of lines at |angle| + 90), and whether dots replace lines.
struct HatchPattern {
  float spacing = 0.f;
  int angle = 0;
  int dots = 0;
};

// The row of pattern P (0 to 65); patterns 0 and 1 have a row of zeros.
HatchPattern hatch_pattern(int p);

// Patterns 58 to 65 are drawn with the marker size scaled by 2.
bool doubled_markers(int p);

// Reference list of hatch patterns from which the images take their
// default patterns.
inline constexpr std::array<int, 32> INDHACHREF = {0,  54, 52, 60, 14, 59, 58, 1,  57, 56, 55, 54, 53, 52, 51, 50,
                                                   1,  49, 48, 47, 46, 45, 44, 43, 42, 41, 40, 39, 38, 37, 36, 35};

// The area identifier of an area in the contour group: the last pair of
// group kContourGroup decides; FOUND is false when no pair has that group.
int contour_area_identifier(const int *iai, const int *iag, int nai, bool &found);

// Area fill routines of ARSCAM (its argument form; the coordinates are
// fractions of the frame, the last point repeating the first).
//   sfillh  hatches the area with the pattern hacharea(identifier);
//   ccolr   fills it in the colour colarea(identifier) when that is 1 or more;
//   sfill   hatches at 45 degrees, 0.008 apart, the areas of identifier 2
//           (the below-ground mask) and leaves the others.
// Areas without a contour-group pair, and identifiers past the tables, are
// left unfilled.
int sfillh(float *xcra, float *ycra, int *ncra, int *iaai, int *iagi, int *nagi);
int ccolr(float *xcra, float *ycra, int *ncra, int *iaai, int *iagi, int *nagi);
int sfill(float *xcra, float *ycra, int *ncra, int *iaai, int *iagi, int *nagi);

// The package's LBLBAR with the program's box fill (lbfill_) and one change:
// for a vertical bar (IHOV not 0) narrower than 0.06 whose labels were
// formatted 7 characters wide or less (genf), the labels are sized as for
// a bar 0.06 wide, or as wide as keeps them inside the frame (a bar that
// ends at the frame's edge keeps the package's labels, which would else
// run off the frame and lose their last digits); the boxes and the places
// of the labels stay those of the bar given. LFIN holds one fill index per box (|NBOX| of them); IFTP 1
// fills colour boxes, any other value hatched boxes.
void lblbar_fordiachro(int ihov, float xleb, float xreb, float ybeb, float yteb, int nbox, float wsfb,
                       float hsfb, std::span<const int> lfin, int iftp, std::span<const std::string> labels,
                       int lbab);

// Narrowest vertical bar whose labels keep the package's size.
inline constexpr float kNarrowBar = 0.06f;

}  // namespace zephlot

// The label bar's box fill, in place of the package's: fill type 1 fills
// the box in colour INDX; another fill type hatches it with pattern INDX
// (0 blank, 1 solid foreground). The box is NCRA points, the last repeating
// the first, in fractions of the frame.
extern "C" void lbfill_(int *iftp, float *xcra, float *ycra, int *ncra, int *indx);
