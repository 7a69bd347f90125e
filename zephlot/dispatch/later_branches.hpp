// Branches of the dispatcher for the kinds of picture still to be built.
// Each says in one line that its kind is not built yet and sets LPBREAD.
#pragma once

namespace zephlot {

// CART groups: soundings.
void cart_soundings(int kloop);
// The other group types.
void ssol_branch(int kloop);
void rspl_branch(int kloop);

}  // namespace zephlot
