// The label dialogues, the second block of switches and the 3-D computations.
#include "zephlot/directives/settings_table.hpp"

namespace zephlot {

std::span<const SettingRow> switch_settings() { return {}; }

}  // namespace zephlot
