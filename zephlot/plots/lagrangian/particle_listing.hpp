// Position listing of trajectories and flux lines: every position of every
// particle on standard output and, with LPRINT, in the values file.
#pragma once

#include "support/farray.hpp"

namespace zephlot::lagrangian {

// The positions (particle, position) in metres of the NPART particles and
// the fourth field at them (its last position is never computed and shows
// XSPVAL).
struct Chains {
  support::FArray<float, 2> x, y, z, champ;
  int particles() const { return static_cast<int>(x.extent(1)); }
  int positions() const { return static_cast<int>(x.extent(2)); }
};

// Chains of N particles with P positions each, the fourth field XSPVAL.
Chains make_chains(int n, int p);

// Writes the listing of the P positions.
void list_positions(const Chains &c);

}  // namespace zephlot::lagrangian
