// What the vertical profiles keep from one curve to the next of a picture:
// the user's height window of the request, the bounds of the first curve,
// the value scales drawn, the curve's attributes read back, and the caption
// lines with the stations they list.
#pragma once

#include <string>
#include <vector>

namespace saved_pro1d_fordiachro {

// The user's height window when the request started (put back after the
// last curve of each picture).
inline float ZHMIN = 0.f, ZHMAX = 0.f;
// Bounds of the first curve of the picture, chosen by the requests
// (TRAPRO) and drawn by the plot (PRO1D).
inline float ZMNM_TRAPRO = 0.f, ZMXM_TRAPRO = 0.f;
inline float ZMNM = 0.f, ZMXM = 0.f;
// Offset added to the line type read back (a style beyond 4).
inline int NGSLNP = 0;
// Latitude and longitude of the profile point along a section.
inline float XIPROFV = 0.f, XJPROFV = 0.f;
// Line type, colour and width of the curve read back; value scales drawn.
inline int ISTYL = 0, ICOL = 1, NSUP = 0;
inline float ZLWSC = 1.f;
// Caption lines, the stations they list and where the next entry goes;
// what the first curve of a CART or MASK superposition was (1 a column,
// 2 a section point, 3 once the mixed caption is written).
inline std::string YCARCOU(80, ' '), YCAR(80, ' ');
inline std::vector<int> ISTM;
inline int ISUIT = 1, ISUI = 1, I1D = 0;
// Smallest size of the curve names since the first curve (999: none).
inline float ZSCMIN = 999.f;
// The first superposed part has drawn a curve: its further curves (other
// processes, times, stations) go on counting the curves of the picture
// instead of starting it again. Cleared when a request starts.
inline bool PART1_DRAWN = false;

inline void reset() {
  ZHMIN = ZHMAX = 0.f;
  ZMNM_TRAPRO = ZMXM_TRAPRO = ZMNM = ZMXM = 0.f;
  NGSLNP = 0;
  XIPROFV = XJPROFV = 0.f;
  ISTYL = 0, ICOL = 1, NSUP = 0;
  ZLWSC = 1.f;
  YCARCOU.assign(80, ' ');
  YCAR.assign(80, ' ');
  ISTM.clear();
  ISUIT = ISUI = 1, I1D = 0;
  ZSCMIN = 999.f;
  PART1_DRAWN = false;
}

}  // namespace saved_pro1d_fordiachro
