// What the trajectories and the flux lines share: the particles to start
// from, the step of one particle, and the grid position kept around them.
#pragma once

#include "model_files/modd_nmgrid.hpp"
#include "zephlot/plots/lagrangian/particle_listing.hpp"
#include "zephlot/plots/lagrangian/tracer_fields.hpp"

namespace zephlot::lagrangian {

// NMGRID set to the mass points for the life of the object, its value
// given back at the end.
class MassPoints {
 public:
  MassPoints() : kept_(modd_nmgrid::NMGRID) { modd_nmgrid::NMGRID = 1; }
  ~MassPoints() { modd_nmgrid::NMGRID = kept_; }
  MassPoints(const MassPoints &) = delete;
  MassPoints &operator=(const MassPoints &) = delete;

 private:
  int kept_;
};

// The number of particles to start: NPART, but no more than each of the
// lists XXPART, XYPART, XZPART holds (a list shorter than the others
// leaves no start point of an earlier list behind), with a message when
// they differ. 0 after the message that asks for start points, with
// LPBREAD set.
int particles_to_start();

// Sets position 1 of every particle from the start lists, each brought
// inside the domain.
void start_positions(Chains &c, const Domain &domain);

// What became of a particle at one step.
enum class Fate { Moved, LeftDomain, AboveTop };

// Moves particle P from position FROM to FROM + 1 with the tracers (the
// fourth field at FROM with LTRAJ_GROUP). A particle that leaves the domain
// or is above the model top stays where it was (position FROM + 1 repeats
// FROM), with its message naming the step (FROM + 1).
Fate step_particle(Chains &c, int p, int from, const TracerFields &t, const MassGrid &grid, const Domain &domain);

}  // namespace zephlot::lagrangian
