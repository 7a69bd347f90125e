// The program's AREDAM, under the package's name so that every caller
// reaches it (CONPACK's CPCLAM above all): it adds edges to an area map
// word for word as the package's own does, but finds where each point goes
// in the map's list of points sorted by x through an index of the map's
// points, where the package walks the list from the point it added last (a
// walk as long as the points of the map that lie at nearby x, i.e. growing
// with the height of the field: most of the time of a large field's areas).
//
// What the map holds, as seen word by word: a header (1 the length of the
// map, 3 the point after which the last point was put in the list by x,
// 5 the last word of the points, 6 the first word of the table of groups
// and identifiers kept at the top of the map, 7 the count of groups, 2 and 4
// zero until the map is preprocessed), two sentinels (below and beyond every
// point) and then ten words per point in the order of addition: its number
// times 4, x and y (fractions of the frame times the largest coordinate,
// 1,000,000, rounded), the next and previous point in the order of addition
// and in the list by x (sorted by x, then y), and for a point that ends an
// edge segment the table entry of its group and the identifiers on its left
// and right (those above zero as table entries). A group met for the first
// time gets its entry and the frame's edges (the frame's corners from the
// lower left, clockwise, outside -1 and inside 0). A point equal to the one
// before it in the edge is left out; an edge of a group that starts where
// the point added last ends an edge of the same group goes on from that
// point; a mapping that mirrors one axis swaps the edge's left and right. A
// point is put in the list by x before the first point of its place or above
// when it lies above the point added last, after the last point of its place
// or below when below, and just before the point added last when at its
// place.
//
// Whatever this version has not been shown to do as the package does goes
// to the package's own routine, which then adds to the same map: a map the
// package has preprocessed or whose words this version does not recognise,
// an edge of fewer than two distinct points, a point outside or on the
// frame's edge (which the package clips), a mapping that is not linear,
// another largest coordinate, a map that might overflow, an error pending.
#pragma once

extern "C" {
void aredam_(int *map, float *xca, float *yca, int *lca, int *igi, int *idl, int *idr);
// The package's own AREDAM, renamed in the program's copy of the archive.
void pkg_aredam_(int *map, float *xca, float *yca, int *lca, int *igi, int *idl, int *idr);
}

namespace zephlot::areas {

// How many calls added their edges through the index, and how many went to
// the package's routine.
struct EdgeCalls {
  long own = 0, package = 0;
};
EdgeCalls edge_calls();

// With true, every call goes to the package's routine (to compare maps).
void use_package_routine(bool always);

}  // namespace zephlot::areas
