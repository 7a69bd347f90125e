// The title chooser.
#pragma once

#include <string>
#include <string_view>

namespace zephlot {

// Resolves the title of SLOT into TEXT; with default titles wanted, sets
// every title slot to "DEFAULT".
void resolv_tit(std::string_view slot, std::string &text);

}  // namespace zephlot
