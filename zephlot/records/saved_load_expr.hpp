// What the expression definition (load_expr) holds from one definition to
// the next: the kind of constant operation of the last one, its constant,
// which the next definition takes when it names none, and its process.
#pragma once

namespace saved_load_expr {

inline int IMULT = 0;  // 0 none, 1 add, 2 multiply
inline float ZCONSTANTE = 0.f;
inline int IP = 1;

inline void reset() {
  IMULT = 0;
  ZCONSTANTE = 0.f;
  IP = 1;
}

}  // namespace saved_load_expr
