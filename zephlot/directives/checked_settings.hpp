// Settings that reach a graphics package, which cannot take every value:
// a value the package would stop on is refused when typed, with a message,
// and the setting keeps its value. The accepted value is echoed as the
// plain row would echo it.
#pragma once

#include <string>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/resolvi.hpp"
#include "zephlot/directives/resolvx.hpp"
#include "zephlot/directives/settings_table.hpp"

namespace zephlot::checked_settings {

// A line width: above 0 (echo " VALEUR KEY FOURNIE : ", or " KEY FOURNI "
// for the settings that echo so).
template <const char *Key, float &Value, bool Fourni = false>
bool line_width(const SettingContext &c, int position) {
  const std::string key(Key);
  float typed = Value;
  resolvx(c.line, position, typed);
  if (typed > 0.f) {
    Value = typed;
    if (Fourni) say({" " + key + " FOURNI ", Value});
    else say({" VALEUR " + key + " FOURNIE : ", Value});
  } else {
    say({" " + key + "=", typed, " refuse : epaisseur de trait superieure a 0. ; " + key + " reste", Value});
  }
  return true;
}

// A line width of curves that may be 0 (not given, or the thinnest line):
// 0 or more (echo " VALEUR KEY FOURNIE : ").
template <const char *Key, float &Value>
bool line_width_or_zero(const SettingContext &c, int position) {
  const std::string key(Key);
  float typed = Value;
  resolvx(c.line, position, typed);
  if (typed >= 0.f) {
    Value = typed;
    say({" VALEUR " + key + " FOURNIE : ", Value});
  } else {
    say({" " + key + "=", typed, " refuse : epaisseur de trait de 0. ou plus ; " + key + " reste", Value});
  }
  return true;
}

// A dash style of the profile curves: 0 (not given, the style by curve
// number) or 1 to 10, the styles of the dash table; the integer part is the
// style (echo " VALEUR KEY FOURNIE : ").
template <const char *Key, float &Value>
bool profile_style(const SettingContext &c, int position) {
  const std::string key(Key);
  float typed = Value;
  resolvx(c.line, position, typed);
  if (typed == 0.f || (typed >= 1.f && typed < 11.f)) {
    Value = typed;
    say({" VALEUR " + key + " FOURNIE : ", Value});
  } else {
    say({" " + key + "=", typed, " refuse : style de trait de 1 a 10 (0. : style par defaut) ; " + key + " reste",
         Value});
  }
  return true;
}

// A colour index of the metafile: 0 to 255 (echo " KEY FOURNI ").
template <const char *Key, int &Value>
bool colour_index(const SettingContext &c, int position) {
  const std::string key(Key);
  int typed = Value;
  resolvi(c.line, position, typed);
  if (typed >= 0 && typed <= 255) {
    Value = typed;
    say({" " + key + " FOURNI ", Value});
  } else {
    say({" " + key + "=", typed, " refuse : indice de couleur de 0 a 255 ; " + key + " reste", Value});
  }
  return true;
}

// The significant digits of the contour labels: 0 (6 digits), 1 to 9 digits,
// or -1 to -9, that many digits after those all the field's values share.
// A single-precision value holds no more, and the contouring package spent
// minutes and more on counts of millions (echo " KEY FOURNI ").
inline constexpr int kMostSignificantDigits = 9;
template <const char *Key, int &Value>
bool significant_digits(const SettingContext &c, int position) {
  const std::string key(Key);
  int typed = Value;
  resolvi(c.line, position, typed);
  if (typed >= -kMostSignificantDigits && typed <= kMostSignificantDigits) {
    Value = typed;
    say({" " + key + " FOURNI ", Value});
  } else {
    say({" " + key + "=", typed, " refuse : chiffres significatifs de -9 a 9 (0 : 6 chiffres) ; " + key + " reste",
         Value});
  }
  return true;
}

}  // namespace zephlot::checked_settings
