// Unit table: one-time initialisation, unit lookup, predefined factors,
// date and time.
#pragma once

#include <cstdint>

namespace zdx {

// One-time initialisation of every table (KOPTIO 2: keep the tasking mode).
void zdxini(int koptio);

// Table number of the open unit with number KNUMER, 0 when none. The first
// call of the process initialises the library.
void zdxnum(int knumer, int &krang);

// Position (1 to 100) of KNUMER in the predefined-factor table, 0 when absent.
void zdxfmp(int knumer, int &krgfmp);

// Multiply factor of a unit number: its predefined factor, else the default.
int zdx_factor_of(int knumer);

// Current local date as YYYYMMDD and time as HHMMSS.
void zdxdah(std::int64_t &kdate, std::int64_t &ktime);

}  // namespace zdx
