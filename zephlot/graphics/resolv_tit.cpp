#include "zephlot/graphics/resolv_tit.hpp"

namespace zephlot {

// Placeholder until the title chooser is written.
void resolv_tit(std::string_view, std::string &) {}

}  // namespace zephlot
