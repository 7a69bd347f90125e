// The spectra of the loaded SPXY group for part KLOOP.
#pragma once

namespace zephlot {

void subspxy(int kloop);

}  // namespace zephlot
