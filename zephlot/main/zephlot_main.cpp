#include "zephlot/main/zephlot_main.hpp"

namespace zephlot {

// Placeholder until the directive loop is written.
int zephlot_main() { return 0; }

}  // namespace zephlot
