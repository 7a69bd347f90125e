// Frame titles: the 20 title slots, the default-title switch.
#pragma once

#include <string>

namespace modd_tit {

// Top and bottom titles (100 characters each).
inline std::string CTITT1(100, ' '), CTITT2(100, ' '), CTITT3(100, ' ');
inline std::string CTITB1(100, ' '), CTITB2(100, ' '), CTITB3(100, ' ');
// Axis titles and variable titles (40 characters each).
inline std::string CTITXL(40, ' '), CTITXM(40, ' '), CTITXR(40, ' ');
inline std::string CTITYT(40, ' '), CTITYM(40, ' '), CTITYB(40, ' ');
inline std::string CTITVAR1(40, ' '), CTITVAR2(40, ' '), CTITVAR3(40, ' '), CTITVAR4(40, ' ');
inline std::string CTITVAR5(40, ' '), CTITVAR6(40, ' '), CTITVAR7(40, ' '), CTITVAR8(40, ' ');

inline std::string CTITALL(10, ' ');
// Default titles wanted, and its copy.
inline bool LTITDEF = false;
inline bool LTITDEFM = false;
// Copy of CTITB3.
inline std::string CTITB3MEM(100, ' ');

}  // namespace modd_tit
