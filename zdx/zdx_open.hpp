// Open of a unit and the mark of a modification.
#pragma once

namespace zdx {

// Marks the unit's file as being modified, on disk (header word 3 = 1), at
// the first modification after the open.
void zdxmod(int &krep, int krang, int &kretin);

}  // namespace zdx
