// The thermodynamic sounding chart: temperature and dew-point curves on the
// skewed-temperature, log-pressure background, a staff of wind arrows with
// its scale, titles, and the values block of FICVAL.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zephlot {

// Most levels of one sounding.
inline constexpr int kMaxSoundingLevels = 1000;

// Draws a sounding (LRS) or, with LRS1, the series of the module arrays
// XTRS... (the chart of every sounding, then a picture of one wind staff
// per sounding). PRES (Pa), PTEMP (K), PQV (kg/kg with OMIXRAT, else a dew
// point in K), PU, PV (m/s): the first KNN levels, level 1 the lowest.
// HEADER receives the resolved bottom title 1 in its first 100
// characters; HTEXTE is the position of the sounding, drawn under the
// chart. ODOFRAME advances the picture after each sounding; OSAMPLEUV thins
// the wind arrows. KSOUNDING is the column of the module arrays that an
// LRS sounding is, for its values listing. More than kMaxSoundingLevels
// levels draw nothing and set LPBREAD after a message.
void tsound_fordiachro(std::span<const float> pres, std::span<const float> ptemp, std::span<const float> pqv,
                       std::span<const float> pu, std::span<const float> pv, int knn, std::string &header,
                       std::string_view htexte, bool odewpoint, bool omixrat, bool odoframe, bool osampleuv,
                       int ksounding = 1);

// The time text of sounding J of a CART series in pass 1 (J >= 2) or 2.
std::string sounding_series_label(int j, float seconds, bool pass2);

}  // namespace zephlot
