// What the XY curves (traxy) keep from one call to the next: the curves of
// the picture being collected (abscissae, ordinates, increasing time runs,
// N index and legend name of each), their count ICOMPT and the count
// ISUPERDIA that completes the picture, the ordinate title of the first
// curve, and the bounds and current-file position kept from picture to
// picture.
#pragma once

#include <string>
#include <vector>

namespace saved_traxy {

// One kept curve: column J of ZTEMX2D, ZTEMY2D, ICOMPTSZ, IBRECOUV,
// IRECOUV, IST and YTITGAL.
struct Curve {
  std::vector<float> x, y;
  std::vector<int> runs;    // first and last time index of each run, in pairs
  int ist = 1;              // NLOOPN at the call
  std::string name;         // YTITGAL(J), 40 characters
};

inline int ICOMPT = 0;
inline int ISUPERDIA = 0;
inline std::vector<Curve> curves;
inline std::string YTITY(40, ' ');
inline float ZMINX = 0.f, ZMAXX = 0.f, ZMINY = 0.f, ZMAXY = 0.f;
inline int JMCUR = 0;
// The part, axis texts and time span of the last curve kept.
inline int last_kloop = 0;
inline std::string last_xtitle, last_ytitle;
inline float last_t1 = 0.f, last_t2 = 0.f;

// Drops the curves of an unfinished picture.
inline void release() {
  curves.clear();
  ICOMPT = 0;
  ISUPERDIA = 0;
}

inline void reset() {
  release();
  YTITY.assign(40, ' ');
  ZMINX = ZMAXX = ZMINY = ZMAXY = 0.f;
  JMCUR = 0;
}

}  // namespace saved_traxy
