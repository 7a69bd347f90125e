// The current directive and the previous plot request.
#pragma once

#include <string>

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

}  // namespace modd_memcv
