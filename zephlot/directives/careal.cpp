#include "zephlot/directives/careal.hpp"

namespace zephlot {

// Placeholder until the value readers land.
bool careal(std::string_view, float &) { return false; }
bool carint(std::string_view, int &) { return false; }

}  // namespace zephlot
