// Branches of the dispatcher for the kinds of picture still to be built.
// Each says in one line that its kind is not built yet and sets LPBREAD.
#pragma once

namespace zephlot {

// No branch is left to build.

}  // namespace zephlot
