// Unit statistics.
#pragma once

namespace zdx {

// Prints the statistics box of the unit of table number KRANG; LDAPFE is
// true when the call comes from the close.
void zdxist(int krang, bool ldapfe);

}  // namespace zdx
