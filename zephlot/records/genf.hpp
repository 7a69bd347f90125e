// Width (6, 7 or 8) of the last label made by genformat_fordiachro, read by
// the label bar, which widens its label space for 7 or less.
#pragma once

namespace genf {

inline int NWIDTH = 0;

}  // namespace genf
