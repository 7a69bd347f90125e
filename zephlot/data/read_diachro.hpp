// The group reader.
#pragma once

#include <string_view>

namespace zephlot {

// Reads group HGROUP of the model file HFILEM (attached name without
// extension) into the loaded-group store, which must be empty; HLUOUT is
// the file's listing name. A missing group sets LPBREAD after its message.
void read_diachro(std::string_view hfilem, std::string_view hluout, std::string_view hgroup);

}  // namespace zephlot
