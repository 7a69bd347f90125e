// Record read and record information: zdxnfo and zdxlec (declared in zdx.hpp).
#pragma once

#include "zdx/zdx.hpp"
