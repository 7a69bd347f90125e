// Current date and model date of the current file.
#pragma once

#include "model_files/modd_time.hpp"

namespace modd_time1 {

using model_files::date_time;

inline date_time TDTCUR;  // "DTCUR"
inline date_time TDTMOD;  // "DTMOD"

}  // namespace modd_time1
