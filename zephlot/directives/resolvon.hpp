// Cutting a plot request at its separators "_ON_", "_PLUS_", "_MINUS_".
#pragma once

#include <string_view>

namespace zephlot {

// YCARIN: the whole request line; KPOS: the column of its first separator,
// whose kind the caller gave in LMINUS and LPLUS ("_MINUS_", "_PLUS_",
// else "_ON_"). Writes LSUPERDIA, NSUPERDIA, CARSUP, NBPM, NUMPM, NBPMT
// onto the reset request state. More parts than the tables hold (99) is
// reported and drops the directive (DirectiveDropped).
void resolvon(std::string_view ycarin, int kpos);

}  // namespace zephlot
