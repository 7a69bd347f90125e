// Sum and difference of two superposed parts of a request.
#pragma once

namespace zephlot {

// Part K holds the second operand (the loaded group, and XU, XV for a
// composite wind request), part K-1 the first (the saved copy of
// alloc2_fordiachro). Combines them in place in the loaded group, first
// minus second for "_MINUS_" (LMINUS), first plus second for "_PLUS_",
// missing where either is missing, after moving the second field onto the
// grid position NGRIDIAM of the first; writes the description of the pair
// into CTITB3 while it holds "DEFAULT". A pair that cannot be combined is
// refused, before any value is moved or changed, with a message and
// LPBREAD.
void diff_oper(int k);

// The description of the pairs of the current request (800 characters),
// kept from one pair to the next.
const char *diff_oper_description();

}  // namespace zephlot
