// Branches of the dispatcher for the kinds of picture still to be built.
// Each says in one line that its kind is not built yet and sets LPBREAD.
#pragma once

namespace zephlot {

// CART groups: horizontal profiles along X or Y.
void cart_horizontal_profiles(int kloop);
// The other group types.
void mask_branch(int kloop);
void drst_rapl_branch(int kloop);

}  // namespace zephlot
