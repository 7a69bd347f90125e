// Map, sounding, colour and style integers, the graphics window, titles, line
// widths, curve styles, the mask box and vectors.
#include "zephlot/directives/settings_table.hpp"

namespace zephlot {

std::span<const SettingRow> style_settings() { return {}; }

}  // namespace zephlot
