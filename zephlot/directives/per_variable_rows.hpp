// Handlers of the per-variable keywords (a setting's stem, "_" and a
// variable's name before the "="), for the settings tables.
#pragma once

#include "zephlot/directives/settings_table.hpp"

namespace zephlot::per_variable_rows {

// Contour minimum, maximum, interval and reference isoline of a variable:
// read, registered, then echoed.
bool xisomin(const SettingContext &context, int position);
bool xisomax(const SettingContext &context, int position);
bool xdiaint(const SettingContext &context, int position);
bool xisoref(const SettingContext &context, int position);

// Curve axis bounds of a variable: read, echoed, then registered. XFTMIN,
// XFTMAX, XPVKTMIN and XPVKTMAX are also accepted without "_" and a name:
// the value is then echoed and nothing is stored.
bool xpvmin(const SettingContext &context, int position);
bool xpvmax(const SettingContext &context, int position);
bool xftmin(const SettingContext &context, int position);
bool xftmax(const SettingContext &context, int position);
bool xft1min(const SettingContext &context, int position);
bool xft1max(const SettingContext &context, int position);
bool xpvktmin(const SettingContext &context, int position);
bool xpvktmax(const SettingContext &context, int position);

// Contour-level list of a variable (XISOLEV_name=v1,v2,...,9999.).
bool xisolev(const SettingContext &context, int position);

}  // namespace zephlot::per_variable_rows
