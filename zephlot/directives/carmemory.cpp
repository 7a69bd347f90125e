#include "zephlot/directives/carmemory.hpp"

namespace zephlot {

// Placeholder until the interpreter lands: remembers nothing.
void carmemory(std::string &text, int mode) {
  if (mode == 2) text.assign(text.size(), ' ');
}

}  // namespace zephlot
