// Settings that reach a graphics package, which cannot take every value:
// a value the package would stop on is refused when typed, with a message,
// and the setting keeps its value. The accepted value is echoed as the
// plain row would echo it.
#pragma once

#include <string>
#include <type_traits>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/resolvi.hpp"
#include "zephlot/directives/resolvx.hpp"
#include "zephlot/directives/settings_table.hpp"

namespace zephlot::checked_settings {

// How an accepted value is echoed.
enum class Echo { Valeur, Fourni };

// The one rule of these settings: the value typed after KEY's "=" is taken
// when ACCEPTED says so and echoed; otherwise it is refused with RULE, the
// value the setting keeps said after it.
template <class T, class Accepted>
bool take_or_refuse(const SettingContext &c, int position, const char *key_text, T &value, Accepted accepted,
                    const char *rule, Echo echo) {
  const std::string key(key_text);
  T typed = value;
  if constexpr (std::is_same_v<T, float>) resolvx(c.line, position, typed);
  else resolvi(c.line, position, typed);
  if (accepted(typed)) {
    value = typed;
    if (echo == Echo::Fourni) say({" " + key + " FOURNI ", value});
    else say({" VALEUR " + key + " FOURNIE : ", value});
  } else {
    say({" " + key + "=", typed, " refuse : " + std::string(rule) + " ; " + key + " reste", value});
  }
  return true;
}

// A line width: above 0 (echo " VALEUR KEY FOURNIE : ", or " KEY FOURNI "
// for the settings that echo so).
template <const char *Key, float &Value, bool Fourni = false>
bool line_width(const SettingContext &c, int position) {
  return take_or_refuse(
      c, position, Key, Value, [](float v) { return v > 0.f; }, "epaisseur de trait superieure a 0.",
      Fourni ? Echo::Fourni : Echo::Valeur);
}

// A line width of curves that may be 0 (not given, or the thinnest line):
// 0 or more (echo " VALEUR KEY FOURNIE : ").
template <const char *Key, float &Value>
bool line_width_or_zero(const SettingContext &c, int position) {
  return take_or_refuse(
      c, position, Key, Value, [](float v) { return v >= 0.f; }, "epaisseur de trait de 0. ou plus", Echo::Valeur);
}

// A dash style of the profile curves: 0 (not given, the style by curve
// number) or 1 to 10, the styles of the dash table; the integer part is the
// style (echo " VALEUR KEY FOURNIE : ").
template <const char *Key, float &Value>
bool profile_style(const SettingContext &c, int position) {
  return take_or_refuse(
      c, position, Key, Value, [](float v) { return v == 0.f || (v >= 1.f && v < 11.f); },
      "style de trait de 1 a 10 (0. : style par defaut)", Echo::Valeur);
}

// A colour index of the metafile: 0 to 255 (echo " KEY FOURNI ").
template <const char *Key, int &Value>
bool colour_index(const SettingContext &c, int position) {
  return take_or_refuse(
      c, position, Key, Value, [](int v) { return v >= 0 && v <= 255; }, "indice de couleur de 0 a 255",
      Echo::Fourni);
}

// The significant digits of the contour labels: 0 (6 digits), 1 to 9 digits,
// or -1 to -9, that many digits after those all the field's values share.
// A single-precision value holds no more, and the contouring package spent
// minutes and more on counts of millions (echo " KEY FOURNI ").
inline constexpr int kMostSignificantDigits = 9;
template <const char *Key, int &Value>
bool significant_digits(const SettingContext &c, int position) {
  return take_or_refuse(
      c, position, Key, Value,
      [](int v) { return v >= -kMostSignificantDigits && v <= kMostSignificantDigits; },
      "chiffres significatifs de -9 a 9 (0 : 6 chiffres)", Echo::Fourni);
}

}  // namespace zephlot::checked_settings
