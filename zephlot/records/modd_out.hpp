// Window sizes of the horizontal picture being drawn, set by the horizontal
// driver at every call for the image routines.
#pragma once

namespace modd_out {

// NISUP - NIINF + 1, NJSUP - NJINF + 1 and NKMAX + 2.
inline int NIMAXT = 0;
inline int NJMAXT = 0;
inline int NKMAXT = 0;
// Unit of the program's listing lines.
inline int NLUOUT = 6;

}  // namespace modd_out
