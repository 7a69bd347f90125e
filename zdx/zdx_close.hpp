// Close of a unit and header update: zdxfer (declared in zdx.hpp).
#pragma once

#include "zdx/zdx.hpp"
