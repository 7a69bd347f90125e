/*
 * Starts the particles of a run and moves them one step at a time. particles_to_start gives the
 * number to follow, start_positions fills position 1 of the chains, and step_particle then derives
 * each further position from the one before, so steps must go in ascending order.
 */
#include "zephlot/plots/lagrangian/particle_run.hpp"

#include <algorithm>

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_traj3d.hpp"

namespace zephlot::lagrangian {
namespace {

namespace tj = modd_traj3d;

void ask_for_start_points() {
  say({" Definissez d abord les positions initiales de vos particules"});
  say({" par des tableaux XXPART= ....,9999. "});
  say({"                  XYPART= ....,9999. "});
  say({" et               XZPART= ....,9999. "});
  say({" Et rentrez a nouveau votre directive "});
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace

// Returns 0, with LPBREAD set, when no particle can start. Lists of unequal length only bring a
// message, and the run goes on with N particles.
int particles_to_start() {
  const int nx = tj::listed(tj::XXPART), ny = tj::listed(tj::XYPART), nz = tj::listed(tj::XZPART);
  const int n = tj::startable_particles();
  if (n == 0) {
    ask_for_start_points();
    return 0;
  }
  if (nx != ny || nx != nz || n != tj::NPART)
    say({" XXPART, XYPART et XZPART n'ont pas le meme nombre de valeurs :", nx, ny, nz, " ; particules suivies :", n});
  return n;
}

void start_positions(Chains &c, const Domain &domain) {
  for (int p = 1; p <= c.particles(); ++p) {
    c.x(p, 1) = tj::XXPART(p);
    c.y(p, 1) = tj::XYPART(p);
    c.z(p, 1) = tj::XZPART(p);
  }
  // Only x and y are handed over for correction; the height stays as given.
  for (int p = 1; p <= c.particles(); ++p) bring_inside(domain, p, c.x(p, 1), c.y(p, 1));
}

// Writes position FROM + 1, so FROM must stay below the number of positions.
Fate step_particle(Chains &c, int p, int from, const TracerFields &t, const MassGrid &grid, const Domain &domain) {
  float nx = 0.f, ny = 0.f, nz = 0.f, champ = c.champ(p, from);
  const int to = from + 1;
  const Step s = interpxyz(t, c.x(p, from), c.y(p, from), c.z(p, from), grid, tj::LTRAJ_GROUP, nx, ny, nz, champ);
  Fate fate = Fate::Moved;
  if (s == Step::AboveTop) {
    // The particle stops where it is, and the run goes on.
    say({"la particule ", p, " est au-dessus du sommet du modele apres ", to, " avances : elle est arretee"});
    fate = Fate::AboveTop;
  } else {
    // The field belongs to the place the step starts from, so it is stored at FROM, even when the
    // particle then leaves the domain.
    if (tj::LTRAJ_GROUP) c.champ(p, from) = champ;
    if (!domain.inside(nx, ny)) {
      say({"la particule ", p, " est sortie du domaine apres ", to, " avances"});
      fate = Fate::LeftDomain;
    }
  }
  if (fate == Fate::Moved) {
    c.x(p, to) = nx, c.y(p, to) = ny, c.z(p, to) = nz;
  } else {
    // A stopped particle repeats its last position, so the chain has no unset entry at TO.
    c.x(p, to) = c.x(p, from), c.y(p, to) = c.y(p, from), c.z(p, to) = c.z(p, from);
  }
  return fate;
}

}  // namespace zephlot::lagrangian
