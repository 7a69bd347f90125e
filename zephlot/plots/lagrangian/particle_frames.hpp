// Drawing of trajectory and flux-line frames: the particle chains on the
// horizontal plane over the map, on the x-height and on the y-height
// plane, each chain a line through markers at its positions; the markers of
// the horizontal frame coloured by height class with LCOLINE; with
// LTRAJ_GROUP each plane a second time with the fourth field written at the
// positions.
#pragma once

#include <vector>

#include "zephlot/plots/lagrangian/particle_listing.hpp"
#include "zephlot/plots/lagrangian/tracer_fields.hpp"

namespace zephlot::lagrangian {

// The height classes of the horizontal frame: NCL levels from the lowest
// height by a whole number of metres (a fifteenth of the spread).
struct HeightClasses {
  int count = 15;
  float width = 0.f;
  std::vector<float> levels;
  // Colour index of height Z: 1 below the first level, count + 1 from the
  // last, else the class J (2 to count) with level J - 1 <= Z < level J.
  int colour(float z) const;
};
HeightClasses height_classes(const Chains &c);

// The plot window of the frames: the window set, or, when none is set
// (all four bounds 0), the physical domain for the life of the object, so
// that the drawing leaves no window behind.
class DrawingWindow {
 public:
  DrawingWindow();
  ~DrawingWindow();
  DrawingWindow(const DrawingWindow &) = delete;
  DrawingWindow &operator=(const DrawingWindow &) = delete;
  // The window's bounds held inside the coordinate tables.
  int i1 = 1, i2 = 1, j1 = 1, j2 = 1;

 private:
  bool unset_ = false;
};

// The height range of the vertical frames: XHMIN to XHMAX, or, when they
// are equal, from the ground to the highest physical level (over the
// highest ground), rounded up to a whole kilometre.
void vertical_heights(float &zb, float &zt);

// Draws the frames of READER's chains with the legends of the tracers.
void draw_particle_frames(Reader reader, const Chains &c, Legends &legends);

}  // namespace zephlot::lagrangian
