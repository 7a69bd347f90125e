#include "zephlot/main/cascade.hpp"

namespace zephlot {

// Placeholder until the cascade is written.
void directive_cascade(std::string &, std::string &) {}

}  // namespace zephlot
