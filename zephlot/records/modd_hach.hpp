// Isoline label and hatching switches of the contour plots.
#pragma once

#include "support/farray.hpp"

namespace modd_hach {

// Label the isolines CONPACK chooses (true) or every one.
inline bool LABEL1 = true;

// User lists of isoline labels, asked for on the terminal when their switch
// is set: switch, count and values of lists 1 to 4 (a list is not
// allocated until its first dialogue). A list holds at most as many values
// as there are contour levels.
inline constexpr int kMaxLabelValues = 300;
inline bool LBLUSER1 = false, LBLUSER2 = false, LBLUSER3 = false, LBLUSER4 = false;
inline int NLBL1 = 0, NLBL2 = 0, NLBL3 = 0, NLBL4 = 0;
inline support::FArray<int, 1> XLBLUSER1, XLBLUSER2, XLBLUSER3, XLBLUSER4;

// Hatching of the areas of contour levels 1 to 4, hatching of selected
// levels, grey shades instead of hatching.
inline bool LHACH1 = false, LHACH2 = false, LHACH3 = false, LHACH4 = false;
inline bool LHACHSEL = false;
inline bool LGREY = false;

}  // namespace modd_hach
