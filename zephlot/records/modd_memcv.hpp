// The current directive and the previous plot request.
#pragma once

#include <string>

#include "support/farray.hpp"

namespace modd_memcv {

inline constexpr int kDirectiveLength = 2400;

// Current directive (2400 characters).
inline std::string CDIRCUR(kDirectiveLength, ' ');
// Previous plot request (2400 characters).
inline std::string CDIRPREC(kDirectiveLength, ' ');
// Trace of the cross-section settings, listed by PRINT.
inline bool LTRACECV = false;
// Symbols, texts and titles of the cross-section trace.
inline bool LSYMB = false, LSYMBTEXTG = false, LTEXTG = false, LSTI = false, LTEXTIT = false;
// Legend of the vectors.
inline bool LEGVECT = true;
// Line width of the section traces; vector scale of horizontal profiles:
// arrow length of the reference speed, and the reference arrow as a
// fraction of the viewport width (0 or less: fixed length).
inline float XLWTRACECV = 3.f;
inline float XVHCPH = 20.f, XVRLPH = -1.f;

// Section traces remembered since the last section-position map: conformal
// x (XTRACECV) and y (XYTRACECV) of the start (row 1) and end (row 2) of
// each section drawn, NTRACECV of them.
inline constexpr int kMaxTraces = 100;
inline support::FArray<float, 2> XTRACECV(2, kMaxTraces);
inline support::FArray<float, 2> XYTRACECV(2, kMaxTraces);
inline int NTRACECV = 0;

}  // namespace modd_memcv
