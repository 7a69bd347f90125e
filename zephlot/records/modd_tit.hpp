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

// Titles beside the vertical axis: character size, x and y position
// (fractions of the frame; 0 leaves the drawing routine's own).
inline float XSZTITYT = 0.f, XSZTITYM = 0.f, XSZTITYB = 0.f;
inline float XPOSTITYT = 0.f, XPOSTITYM = 0.f, XPOSTITYB = 0.f;
inline float XYPOSTITYT = 0.f, XYPOSTITYM = 0.f, XYPOSTITYB = 0.f;
// Top and bottom titles: character size, x and y position.
inline float XSZTITT1 = 0.f, XSZTITT2 = 0.f, XSZTITT3 = 0.f;
inline float XSZTITB1 = 0.f, XSZTITB2 = 0.f, XSZTITB3 = 0.f;
inline float XPOSTITT1 = 0.f, XPOSTITT2 = 0.f, XPOSTITT3 = 0.f;
inline float XPOSTITB1 = 0.f, XPOSTITB2 = 0.f, XPOSTITB3 = 0.f;
inline float XYPOSTITT1 = 0.f, XYPOSTITT2 = 0.f, XYPOSTITT3 = 0.f;
inline float XYPOSTITB1 = 0.f, XYPOSTITB2 = 0.f, XYPOSTITB3 = 0.f;
// Variable titles: character size; their positions are kept but no
// drawing routine reads them.
inline float XSZTITVAR1 = 0.f, XSZTITVAR2 = 0.f, XSZTITVAR3 = 0.f, XSZTITVAR4 = 0.f;
inline float XSZTITVAR5 = 0.f, XSZTITVAR6 = 0.f, XSZTITVAR7 = 0.f, XSZTITVAR8 = 0.f;
inline float XPOSTITVAR1 = 0.f, XPOSTITVAR2 = 0.f, XPOSTITVAR3 = 0.f, XPOSTITVAR4 = 0.f;
inline float XPOSTITVAR5 = 0.f, XPOSTITVAR6 = 0.f, XPOSTITVAR7 = 0.f, XPOSTITVAR8 = 0.f;
inline float XYPOSTITVAR1 = 0.f, XYPOSTITVAR2 = 0.f, XYPOSTITVAR3 = 0.f, XYPOSTITVAR4 = 0.f;
inline float XYPOSTITVAR5 = 0.f, XYPOSTITVAR6 = 0.f, XYPOSTITVAR7 = 0.f, XYPOSTITVAR8 = 0.f;

}  // namespace modd_tit
