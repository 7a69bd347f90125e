// The CONPACK work of the horizontal and vertical-plane images on the
// shared work arrays (modd_contour_work): the length of the pieces of
// contour line, the growth of the real work array, the check of the work
// space used, and the scan of the contour areas of a field.
#pragma once

#include <string_view>

#include "zephlot/records/modd_contour_work.hpp"

namespace zephlot::contour {

// The area map, allocated at its first use.
modd_contour_work::AreaMap &area_map();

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
// the area map, each handed to FILL; then, with SAY_MAP, the line
// " TAG: MAP 1 6 5 " with elements 1, 6 and 5 of the map (of the map that
// held the most, when the field was scanned in tiles). The field is scanned
// in one map, the areas of the whole field, whenever its lines fit in it.
// A field whose lines do not fit is scanned tile by tile (a tile whose
// lines would not fit split again), so that every area is filled whatever
// the size of the field; the pieces of the areas reach FILL in the order in
// which the whole field's scan hands areas that meet, and CONPACK is left
// contouring the whole field with its levels. An error of the package is said and the areas it
// concerns are left unfilled.
// Squares cuts such a field in tiles of tile_points a side (a vertical
// plane of up to that many levels along its columns only); Rows, for a
// field larger than such a square, in tiles as wide as the field and
// modd_contour_work::tile_rows high, the faster cut of a horizontal field.
using AreaFill = int (*)(float *, float *, int *, int *, int *, int *);
enum class Tiling { Squares, Rows };
void scan_areas(float *field, AreaFill fill, const char *tag, std::string_view routine, bool say_map = true,
                Tiling tiling = Tiling::Squares);

}  // namespace zephlot::contour
