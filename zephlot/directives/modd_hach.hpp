// Isoline label and hatching switches of the contour plots.
#pragma once

namespace modd_hach {

// Label the isolines CONPACK chooses (true) or every one.
inline bool LABEL1 = true;

}  // namespace modd_hach
