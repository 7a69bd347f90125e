// What the time curves (varfct) keep from one call to the next: the curves
// of the picture being collected (one column each: times, values, title, N
// index, increasing time runs, and for curves of each level the bounds and
// level in force at the call), their count ICOMPT and the count ISUPERDIA
// that completes the picture, the title of a sum or difference, and the
// answers to the colour and style questions that later curves reuse.
#pragma once

#include <string>
#include <vector>

namespace saved_varfct {

// One kept curve: column J of ZWORKT, ZWORK1D, YGROUP, IST, IBRECOUV and
// IRECOUV (and of ZPVMNMX, YK).
struct Curve {
  std::vector<float> times, values;  // the first ICOMPTSZ(J) entries
  std::string title;                 // YGROUP(J), 30 characters
  int ist = 1;                       // NLOOPN at the call
  std::vector<int> runs;             // first and last time index of each run, in pairs
  float pvmin = 0.f, pvmax = 0.f;    // ZPVMNMX(J, 1:2)
  std::string level;                 // YK(J), 2 characters
};

inline int ICOMPT = 0;
inline int ISUPERDIA = 0;
inline int INDN = 1;
inline int ITOT = 0;
// Superposed parts of the request refused before the picture's first
// curve: the picture completes with as many curves fewer.
inline int IREFUSED = 0;
// A part of a _PVKT1_ frame was refused: the frame's curves are not drawn
// (which was said).
inline bool LFRAME_REFUSED = false;
// The kept curves: ISUPERDIA columns, the first ICOMPT of them filled.
inline std::vector<Curve> curves;
// ZPVMNMX and YK are held (curves of each level of several variables).
inline bool level_tables = false;
inline std::string YDIFF(100, ' ');
// Answers of the colour and style questions.
inline int ICOL1 = 1, ICOL2 = 1, ISLNFT1 = 1, ISLNFT2 = 1;
inline float EPAIS = 1.f;

// Drops the curves of an unfinished picture.
inline void release() {
  curves.clear();
  level_tables = false;
  ICOMPT = 0;
  ISUPERDIA = 0;
  ITOT = 0;
  IREFUSED = 0;
  LFRAME_REFUSED = false;
}

inline void reset() {
  release();
  INDN = 1;
  YDIFF.assign(100, ' ');
  ICOL1 = ICOL2 = ISLNFT1 = ISLNFT2 = 1;
  EPAIS = 1.f;
}

}  // namespace saved_varfct
