// What the vertical-plane image (imcou_fordiachro) keeps from one call to
// the next: the viewport, window and mapping the first layer of a frame
// settled (later layers reuse them), the mirror flag, the ground polygon,
// the levels of the vertical window, the top titles and N indices of a frame of one-dimensional
// time plots, and whether the frame has a legend right of its plot.
#pragma once

#include <string>
#include <vector>

namespace saved_imcou_fordiachro {

inline constexpr int kGroundScratch = 20000;

inline float ZVL = 0.1f, ZVR = 0.9f, ZVB = 0.1f, ZVT = 0.9f;
inline float ZWL = 0.f, ZWR = 1.f, ZWB = 0.f, ZWT = 1.f;
inline int ID = 1;
inline int IMI = 1;
inline std::vector<float> ZDS2, ZWZ2;
inline std::vector<float> ZZCLV2;
inline float ZCLV1 = 0.f, ZCLVN = 0.f;
inline std::string YCARCOU(82, ' '), YCAR(82, ' ');
inline std::vector<int> ISTM;
inline int ISUIT = 0, ISUI = 0;
// The frame's image has a label bar or a legend of its levels right of
// its plot.
inline bool LRIGHTLEGEND = false;

inline void reset() {
  ZVL = 0.1f, ZVR = 0.9f, ZVB = 0.1f, ZVT = 0.9f;
  ZWL = 0.f, ZWR = 1.f, ZWB = 0.f, ZWT = 1.f;
  ID = 1;
  IMI = 1;
  ZDS2.clear(), ZWZ2.clear(), ZZCLV2.clear();
  ZCLV1 = ZCLVN = 0.f;
  YCARCOU.assign(82, ' '), YCAR.assign(82, ' ');
  ISTM.clear();
  ISUIT = ISUI = 0;
  LRIGHTLEGEND = false;
}

}  // namespace saved_imcou_fordiachro
