// Graphics settings (fields used so far).
#pragma once

namespace modn_ncar {

// Missing-data value of every field.
inline float XSPVAL = 999.f;

}  // namespace modn_ncar
