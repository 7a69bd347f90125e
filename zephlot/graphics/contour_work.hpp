// The CONPACK work of the horizontal and vertical-plane images on the
// shared work arrays (modd_contour_work): the length of the pieces of
// contour line, the growth of the real work array, the check of the work
// space used, and the scan of the contour areas of a field.
#pragma once

#include <string_view>
#include <vector>

namespace zephlot::contour {

// The area map, allocated at its first use.
std::vector<int> &area_map();

// Points of a piece of contour line ('RWC'): CONPACK's 100, or enough for a
// line across a field of NX by NY points (2 (NX + NY)); labels are put along
// each piece, so a piece must be long on the picture.
inline constexpr int kDefaultPiece = 100;
int contour_piece_points(int nx, int ny);
// Grows the real work array to hold pieces of RWC points.
void fit_work_arrays(int rwc);
// Says, after the CONPACK step STEP, when the package needed more work
// space than the arrays hold (its drawing is then incomplete).
void check_workspace(const char *step, std::string_view routine);

// The contour areas of FIELD (contoured by CPRECT on the work arrays) in
// the area map, each handed to FILL; then the line " TAG: MAP 1 6 5 " with
// elements 1, 6 and 5 of the map. An area map that overflows is said and
// its areas are left unfilled.
using AreaFill = int (*)(float *, float *, int *, int *, int *, int *);
void scan_areas(float *field, AreaFill fill, const char *tag, std::string_view routine);

}  // namespace zephlot::contour
