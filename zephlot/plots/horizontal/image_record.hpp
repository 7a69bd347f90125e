// What the last horizontal image chose and wrote: its contour levels with
// their label flags and dash patterns (read back from CONPACK once they were
// all set, since the package is reset before the image returns), the line
// type of its isolines, and the texts it placed on the frame.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"
#include "zephlot/graphics/frame_texts.hpp"

namespace zephlot {

struct ImageRecord {
  int mode = 0;                        // level mode used (NIMNMX, -1 after a fallback)
  int count = 0;                       // number of contour levels (INCL)
  std::vector<float> values;           // CLV of levels 1..count
  std::vector<int> labels;             // CLU: 1 line only, 3 line and label
  std::vector<int> dashes;             // CLD: 16-bit dash pattern
  int neu = 0, nsd = 0;                // CONPACK's numeric label form ("NEU", "NSD")
  bool contoured = false;              // the field went to CONPACK
  bool isolines = false;               // CPCLDR drew the isolines of the layer
  int line_type = 1;                   // GKS line type of the isolines
  std::string constant_field_text;     // CFT given for a field without valid values
  float zminv = 0.f, zmaxv = 0.f;      // valid extremes
  std::string yminmax;                 // their text
  bool masked = false;                 // the below-ground mask was drawn
  std::vector<PlacedText> texts;       // texts drawn by the image itself
};

// The record of the last call of image_fordiachro.
const ImageRecord &last_image();

// Text of the top title of a horizontal section over the window NIINF,
// NISUP, NJINF, NJSUP (70 characters).
std::string horizontal_section_title(int niinf, int nisup, int njinf, int njsup);

// The field of an altitude section at KLREF metres prepared for the
// below-ground mask: the points of the plot window whose ground height
// XXZS (grid position NMGRID) is above KLREF become 888.; then every value
// other than 888. becomes 7777. and, in rows 1, 3, 5, ..., 888. becomes
// 888.001. PTAB itself is not changed.
support::FArray<float, 2> below_ground_field(const support::FArray<float, 2> &ptab, int klref);

// Text of the constant-field label for a field without any valid value; it
// names the missing value XSPVAL in use.
std::string constant_field_label();

}  // namespace zephlot
