// Expression fields: stored multiplier and divisor fields.
#pragma once

#include <string_view>

namespace zephlot {

// OPERATION 0: TEXT is a whole directive that defines (*EXPRn=..., /EXPRn=...)
// or removes (RM*EXPRn, RM/EXPRn) a stored field. Otherwise TEXT is the
// name of a stored field (*EXPRn or /EXPRn) by which the loaded group is
// multiplied or divided.
void load_expr(int operation, std::string_view text);

}  // namespace zephlot
