/*
 * Turns a setting given for one variable into an entry of the per-variable store. Handlers of
 * single numbers pass a code and an echo text to a shared helper, which reads the number and hands
 * it to a loader that cuts the variable's name out of the line. Level lists are trimmed and closed
 * again before they are stored. Handlers return true even when nothing was stored.
 */
#include "zephlot/directives/per_variable_rows.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/per_variable_store.hpp"
#include "zephlot/directives/resolvx.hpp"
#include "zephlot/directives/resolvxisolev.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot::per_variable_rows {
namespace {
namespace rc = modd_resolvcar;

// Most values a variable's level list takes before its closing 9999.
constexpr int kMaxVariableLevels = 100;

// The value of the keyword at POSITION; nothing when the reader found none
// it could use (it has said so).
bool read_value(const SettingContext &c, int position, float &value) {
  // NaN marks the value as unset, so zero and negative numbers remain usable; the test needs isnan
  // because NaN compares unequal even to itself.
  value = std::numeric_limits<float>::quiet_NaN();
  resolvx(c.line, position, value);
  return !std::isnan(value);
}

bool contour(const SettingContext &c, int position, int code, std::string_view echo) {
  float value;
  if (!read_value(c, position, value)) return true;
  loadmnmxint_iso(c.line, position, value, code);
  say({echo, value});
  return true;
}

// The echo comes before the loader, so a message about the variable's name follows it here but
// precedes it in contour.
bool curve(const SettingContext &c, int position, int code, std::string_view echo) {
  float value;
  if (!read_value(c, position, value)) return true;
  say({echo, value});
  loadmnmx_ft_pvkt(c.line, position, value, code);
  return true;
}

}  // namespace

bool xisomin(const SettingContext &c, int p) { return contour(c, p, 1, " VALEUR XISOMIN_ FOURNIE : "); }
bool xisomax(const SettingContext &c, int p) { return contour(c, p, 2, " VALEUR XISOMAX_ FOURNIE : "); }
bool xdiaint(const SettingContext &c, int p) { return contour(c, p, 3, " VALEUR XDIAINT_ FOURNIE : "); }
bool xisoref(const SettingContext &c, int p) { return contour(c, p, 4, " VALEUR XISOREF_ FOURNIE : "); }

// Odd codes share one lower-bound list and even codes one upper-bound list, so XPVMIN_T and
// XFTMIN_T write the same entry.
bool xpvmin(const SettingContext &c, int p) { return curve(c, p, 1, " VALEUR XPVMIN FOURNIE : "); }
bool xpvmax(const SettingContext &c, int p) { return curve(c, p, 2, " VALEUR XPVMAX FOURNIE : "); }
bool xftmin(const SettingContext &c, int p) { return curve(c, p, 1, " VALEUR XFTMIN FOURNIE : "); }
bool xftmax(const SettingContext &c, int p) { return curve(c, p, 2, " VALEUR XFTMAX FOURNIE : "); }
bool xft1min(const SettingContext &c, int p) { return curve(c, p, 5, " VALEUR XFT1MIN FOURNIE : "); }
bool xft1max(const SettingContext &c, int p) { return curve(c, p, 6, " VALEUR XFT1MAX FOURNIE : "); }
bool xpvktmin(const SettingContext &c, int p) { return curve(c, p, 3, " VALEUR XPVKTMIN FOURNIE : "); }
bool xpvktmax(const SettingContext &c, int p) { return curve(c, p, 4, " VALEUR XPVKTMAX FOURNIE : "); }

bool xisolev(const SettingContext &c, int position) {
  // Read into a list that holds every value the line can carry, so that
  // only the cut below can shorten it.
  std::vector<float> scratch(c.line.size() / 2 + 2, rc::kListEnd);
  resolvxisolev(c.line, position, scratch);
  int n = 0;
  // Searching from the end keeps a 9999 that stands between values: 1, 9999, 3, 9999 gives n = 3.
  for (int k = static_cast<int>(scratch.size()); k >= 1; --k) {
    if (scratch[static_cast<std::size_t>(k - 1)] != rc::kListEnd) {
      n = k;
      break;
    }
  }
  if (n > kMaxVariableLevels) {
    say({" XISOLEV_ : LISTE DE", n, " VALEURS ; SEULES LES", kMaxVariableLevels, " PREMIERES SONT ENREGISTREES"});
    n = kMaxVariableLevels;
  }
  // The values given and their closing 9999.
  std::vector<float> levels(scratch.begin(), scratch.begin() + n);
  // With n = 0 the marker is the whole list, and it still replaces the variable's earlier levels;
  // a full list has 101 entries.
  levels.push_back(rc::kListEnd);
  loadxisolevp(c.line, position, levels);
  return true;
}

}  // namespace zephlot::per_variable_rows
