// Suffix of a composite wind name (UMVM1: the components UM1 and VM1).
#pragma once

#include <string_view>

namespace zephlot {

// Sets NSUFWIND and CSUFWIND from HGROUP (trimmed): a name that begins with
// a composite base and has one or two characters more carries those
// characters as the suffix of its component groups; any other name has
// none. The name itself is not changed.
void read_sufwind(std::string_view hgroup);

}  // namespace zephlot
