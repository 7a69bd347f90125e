#include "zephlot/plots/lagrangian/tratraj3d.hpp"

#include <vector>

#include "model_files/compcoord_fordiachro.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/plots/lagrangian/particle_frames.hpp"
#include "zephlot/plots/lagrangian/particle_run.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_tratraj3d.hpp"

namespace zephlot {
namespace {

using namespace lagrangian;
namespace tj = modd_traj3d;
namespace kept = saved_tratraj3d;

bool altitude_labels() { return support::trim(tj::CTRAJ_GROUP) == "ALT"; }

// The step of every particle with the tracers of file F: position F + 1
// from position F; a particle stopped earlier stays where it is.
void step_all(Chains &c, std::vector<char> &inside, int f, const TracerFields &t, const MassGrid &grid,
              const Domain &domain) {
  for (int p = 1; p <= c.particles(); ++p) {
    char &in = inside[static_cast<std::size_t>(p - 1)];
    if (in && step_particle(c, p, f, t, grid, domain) == Fate::Moved) continue;
    if (in) {
      in = 0;
      if (f > 1 && c.champ(p, f) == modn_ncar::XSPVAL) c.champ(p, f) = c.champ(p, f - 1);
      continue;
    }
    c.x(p, f + 1) = c.x(p, f), c.y(p, f + 1) = c.y(p, f), c.z(p, f + 1) = c.z(p, f);
    if (f > 1) c.champ(p, f) = c.champ(p, f - 1);
  }
}

}  // namespace

void tratraj3d() {
  const MassPoints mass_points;
  const int nfiles = modd_files_diachro::NBFILES;
  if (nfiles < 1) {
    say({" Aucun fichier attache : pas de retro-trajectoire (attachez les fichiers par _FILE1_ ...)"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  const int n = particles_to_start();
  if (n == 0) return;

  Chains c;
  std::vector<char> inside(static_cast<std::size_t>(n), 1);
  Legends legends{kept::legend, kept::legend2};
  {
    TracerFields t;
    Domain domain;
    for (int f = 1; f <= nfiles; ++f) {
      const bool read = read_origins(f, Reader::Trajectories, t, legends);
      kept::legend = legends.first, kept::legend2 = legends.second;
      if (!read) return;
      if (f == 1) domain = domain_of(t);
      if (tj::LTRAJ_GROUP && !altitude_labels() && !read_fourth_field(f, t)) return;
      if (f == 1) {
        c = make_chains(n, nfiles + 1);
        start_positions(c, domain);
      }
      // The altitudes label the positions with the heights of every point;
      // otherwise only those of the cells the particles are in are read.
      const MassGrid grid = tj::LTRAJ_GROUP && altitude_labels()
                                ? mass_grid()
                                : mass_grid(cell_columns(c.x, c.y, f, grid_steps(), t.x.extent(1), t.x.extent(2)));
      if (tj::LTRAJ_GROUP && altitude_labels() && f == 1) t.champ = *grid.heights;
      step_all(c, inside, f, t, grid, domain);
    }
  }
  list_positions(c);
  draw_particle_frames(Reader::Trajectories, c, legends);
  kept::legend = legends.first, kept::legend2 = legends.second;
}

}  // namespace zephlot
