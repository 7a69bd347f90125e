/*
 * Checks a user's axis label format before it is used. axis_format asks usable_axis_format for the
 * text in parentheses, which strips them again to let number_descriptor judge the bare descriptor;
 * an empty result makes axis_format fall back on the built-in format.
 */
#include "zephlot/directives/axis_formats.hpp"

#include <cctype>
#include <cstddef>

#include "support/fixed_text.hpp"

namespace zephlot {

namespace {

// Reads the digits of T from I on into N; false when there is none.
bool digits(std::string_view t, std::size_t &i, int &n) {
  // At most three digits are taken, so N stays below 1000; in "F0024.1" the 4 is left over and
  // fails the test for a point.
  const std::size_t start = i;
  n = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 3) n = n * 10 + (t[i++] - '0');
  return i > start;
}

// Whether T is one edit descriptor of a number of a width the package's
// labels hold.
bool number_descriptor(std::string_view t) {
  std::string kind;
  std::size_t i = 0;
  while (i < t.size() && std::isalpha(static_cast<unsigned char>(t[i])) && kind.size() < 2)
    kind += static_cast<char>(std::toupper(static_cast<unsigned char>(t[i++])));
  const bool integer = kind == "I";
  const bool exponent = kind == "E" || kind == "ES" || kind == "EN" || kind == "G";
  if (!integer && !exponent && kind != "F") return false;
  int width = 0, decimals = 0;
  if (!digits(t, i, width) || width < 1 || width > kWidestAxisLabel) return false;
  if (i == t.size()) return integer;
  if (t[i++] != '.' || !digits(t, i, decimals)) return false;
  if (integer) return i == t.size() && decimals <= width;
  // F5.5 is refused because the decimals must be fewer than the width; F10.0 passes but E10.0 does
  // not.
  if (decimals >= width || (exponent && decimals < 1)) return false;
  if (i == t.size()) return true;
  int exponent_width = 0;
  return exponent && std::toupper(static_cast<unsigned char>(t[i++])) == 'E' && digits(t, i, exponent_width) &&
         exponent_width >= 1 && i == t.size();
}

}  // namespace

std::string usable_axis_format(std::string_view text) {
  const std::string format = "(" + std::string(support::trim(text)) + ")";
  // Typed parentheses count as well as the added ones: "ES12.4E2" makes 10 characters and fits,
  // while "(ES12.4E2)" makes 12 and is refused.
  if (format.size() > static_cast<std::size_t>(kLongestAxisFormat)) return {};
  std::string_view inside = format;
  while (inside.size() >= 2 && inside.front() == '(' && inside.back() == ')')
    inside = inside.substr(1, inside.size() - 2);
  return number_descriptor(inside) ? format : std::string();
}

std::string axis_format(bool user, std::string_view text, std::string_view built_in) {
  if (user) {
    std::string format = usable_axis_format(text);
    if (!format.empty()) return format;
  }
  return std::string(built_in);
}

}  // namespace zephlot
