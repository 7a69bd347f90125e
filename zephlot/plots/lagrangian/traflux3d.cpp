#include "zephlot/plots/lagrangian/traflux3d.hpp"

#include "zephlot/dialogue/messages.hpp"
#include "zephlot/plots/lagrangian/particle_frames.hpp"
#include "zephlot/plots/lagrangian/particle_run.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/saved_traflux3d.hpp"

namespace zephlot {
namespace {

using namespace lagrangian;
namespace kept = saved_traflux3d;

// Positions of a flux line: the tracers of the one file applied again and
// again.
constexpr int kPositions = 200;

}  // namespace

void traflux3d() {
  const MassPoints mass_points;
  const int nfiles = modd_files_diachro::NBFILES;
  if (nfiles != 1) {
    // Flux lines are steady: the flow of one file. Any other count is
    // refused and the session goes on.
    say({" Vous voulez tracer des lignes de flux stationnaires:"});
    say({"il ne faut utiliser qu un seul fichier pour l instant et non ", nfiles});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  const int n = particles_to_start();
  if (n == 0) return;

  Chains c;
  Legends legends{kept::legend, kept::legend2};
  {
    TracerFields t;
    const bool read = read_origins(1, Reader::FluxLines, t, legends);
    kept::legend = legends.first, kept::legend2 = legends.second;
    if (!read) return;
    if (modd_traj3d::LTRAJ_GROUP && !read_fourth_field(1, t)) return;
    const Domain domain = domain_of(t);
    const MassGrid grid = mass_grid();
    c = make_chains(n, kPositions);
    start_positions(c, domain);
    // A particle that left keeps being put back where it was, and is said
    // to leave at every later step.
    for (int m = 2; m <= kPositions; ++m)
      for (int p = 1; p <= n; ++p) step_particle(c, p, m - 1, t, grid, domain);
  }
  list_positions(c);
  draw_particle_frames(Reader::FluxLines, c, legends);
  kept::legend = legends.first, kept::legend2 = legends.second;
}

}  // namespace zephlot
