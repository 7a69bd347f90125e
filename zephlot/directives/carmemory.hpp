// Memory of the last plot request, for "_IDEM".
#pragma once

#include <string>

namespace zephlot {

// Mode 1: remember text as the last plot request; 2: text receives the
// remembered request without its group name; 3: record the length of the
// first group name of the decoded request (CGROUPS(1)). Other modes do
// nothing.
void carmemory(std::string &text, int mode);

}  // namespace zephlot
