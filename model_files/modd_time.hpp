// Dates of the experiment and of the segment of the current file.
#pragma once

namespace model_files {

// A date: year, month, day and the time of day in seconds.
struct date_time {
  int year = 0;
  int month = 0;
  int day = 0;
  float time = 0.f;
};

}  // namespace model_files

namespace modd_time {

using model_files::date_time;

inline date_time TDTEXP;  // "DTEXP"
inline date_time TDTSEG;  // "DTSEG"

}  // namespace modd_time
