// Types of the records of a model file. A ZDX record stores 64-bit words
// only; the record name tells whether they hold integers, reals, characters
// or logicals. The table of known names is built once per run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace converter {

// Type codes of a record's values.
inline constexpr int kTypeInteger = 1;
inline constexpr int kTypeReal = 2;
inline constexpr int kTypeText = 3;
inline constexpr int kTypeLogical = 4;
inline constexpr int kTypeUndetermined = -1;  // converted as reals

namespace mode_fieldtype {

// One row of the table: a record name (blank-padded to 32 characters; a
// lower-case "x" and every character after it stand for one decimal digit
// each) and its type code.
struct fieldtype {
  std::string name;
  int type = kTypeUndetermined;
};

inline constexpr std::size_t kNameLength = 32;
inline constexpr std::size_t kSysfieldRows = 219;

// The table of known record names, filled by init_sysfield.
inline std::vector<fieldtype> SYSFIELD;
// The date rules: a name containing "%TDA" holds integers, "%TIM" reals.
inline const fieldtype DATEFIELD[2] = {{"%TDA", kTypeInteger}, {"%TIM", kTypeReal}};

// Fills SYSFIELD.
void init_sysfield();

// Looks a record name up in DATEFIELD, then in SYSFIELD; on success ROW
// receives the matching row.
bool searchfield(std::string_view name, fieldtype &row);

// The type code of a record from its name: group records by their suffix,
// then the tables, otherwise kTypeUndetermined.
int get_ftype(std::string_view name);

}  // namespace mode_fieldtype
}  // namespace converter
