// Curve bounds, time offsets and viewports, list settings and text settings.
#include "zephlot/directives/settings_table.hpp"

namespace zephlot {

std::span<const SettingRow> list_settings() { return {}; }

}  // namespace zephlot
