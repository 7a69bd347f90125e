// Row forms of the settings tables: one constructor per kind of handler, so
// that each keyword is one row.
#pragma once

#include <string_view>

#include "zephlot/directives/settings_table.hpp"

namespace zephlot::settings_rows {

constexpr SettingRow integer(std::string_view k, int &v, Echo e = Echo::kFourniUnlessUnset) {
  return {k, Reader::kInteger, e, &v};
}
constexpr SettingRow integer_valeur(std::string_view k, int &v) { return integer(k, v, Echo::kValeur); }
constexpr SettingRow integer_fourni(std::string_view k, int &v) { return integer(k, v, Echo::kFourni); }
constexpr SettingRow real(std::string_view k, float &v, Echo e = Echo::kValeur) {
  return {k, Reader::kReal, e, nullptr, &v};
}
constexpr SettingRow logical(std::string_view k, bool &v) {
  return {k, Reader::kLogical, Echo::kByReader, nullptr, nullptr, &v};
}
constexpr SettingRow custom(std::string_view k, SettingAction a) {
  return {k, Reader::kNone, Echo::kNone, nullptr, nullptr, nullptr, a};
}
constexpr SettingRow every_call(SettingAction a) { return custom({}, a); }

}  // namespace zephlot::settings_rows
