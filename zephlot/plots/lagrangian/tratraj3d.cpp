#include "zephlot/plots/lagrangian/tratraj3d.hpp"

#include <vector>

#include "model_files/modd_coord.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/plots/lagrangian/particle_frames.hpp"
#include "zephlot/plots/lagrangian/particle_run.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/saved_tratraj3d.hpp"

namespace zephlot {
namespace {

using namespace lagrangian;
namespace tj = modd_traj3d;
namespace kept = saved_tratraj3d;

bool altitude_labels() { return support::trim(tj::CTRAJ_GROUP) == "ALT"; }

// Where the particles go with the tracers of one file: each located
// before the tracers are read, the new x, y, z (and the fourth field)
// taken from each tracer field while it is loaded, so that no more than
// one field is held at a time.
struct FileStep {
  std::vector<Location> where;
  std::vector<float> x, y, z, champ;
  explicit FileStep(int n)
      : where(static_cast<std::size_t>(n)), x(where.size()), y(where.size()), z(where.size()), champ(where.size()) {}
};

// Locates every particle still inside at position F; POINTS the grid
// points that the step reads.
void locate_all(Chains &c, const std::vector<char> &inside, int f, const MassGrid &grid, FileStep &s,
                StepPoints &points) {
  const long iiu = modd_coord::XXX.extent(1), iju = modd_coord::XXY.extent(1), iku = grid.heights->extent(3);
  for (int p = 1; p <= c.particles(); ++p) {
    const std::size_t q = static_cast<std::size_t>(p - 1);
    if (!inside[q]) continue;
    s.where[q] = locate(c.x(p, f), c.y(p, f), c.z(p, f), grid, iiu, iju, iku);
    if (s.where[q].k != 0) points.add(s.where[q]);
  }
  points.finish();
}

// The values of FIELD at the located particles into TO.
template <class Field>
void take_values(const Field &field, const std::vector<char> &inside, const FileStep &s, std::vector<float> &to) {
  for (std::size_t q = 0; q < to.size(); ++q)
    if (inside[q] && s.where[q].k != 0) to[q] = value_at(field, s.where[q]);
}

// Position F + 1 of every particle, with the messages of the step; a
// particle stopped earlier stays where it is.
void move_all(Chains &c, std::vector<char> &inside, int f, const FileStep &s, const Domain &domain) {
  for (int p = 1; p <= c.particles(); ++p) {
    const std::size_t q = static_cast<std::size_t>(p - 1);
    const int to = f + 1;
    bool moved = false;
    if (inside[q]) {
      const Location &l = s.where[q];
      say_location(l);
      if (l.k == 0) {
        // The particle stops where it is, and the run goes on.
        say({"la particule ", p, " est au-dessus du sommet du modele apres ", to, " avances : elle est arretee"});
      } else {
        if (tj::LTRAJ_GROUP) c.champ(p, f) = s.champ[q];
        moved = domain.inside(s.x[q], s.y[q]);
        if (!moved) say({"la particule ", p, " est sortie du domaine apres ", to, " avances"});
      }
    }
    if (moved) {
      c.x(p, to) = s.x[q], c.y(p, to) = s.y[q], c.z(p, to) = s.z[q];
      continue;
    }
    c.x(p, to) = c.x(p, f), c.y(p, to) = c.y(p, f), c.z(p, to) = c.z(p, f);
    // A stopped particle keeps the last value of the fourth field; one that
    // left at this step has its value here.
    const bool left_now = inside[q] && s.where[q].k != 0;
    if (f > 1 && !left_now) c.champ(p, f) = c.champ(p, f - 1);
    inside[q] = 0;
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
  if (!grid_in_memory()) {
    say({" Le fichier courant n'a pas de grille : pas de retro-trajectoire"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  const int n = particles_to_start();
  if (n == 0) return;

  // The start points, inside the domain of the grid (the tracers must
  // cover it); what was moved is said once the first file is read.
  const Domain domain = domain_of(modd_coord::XXX.extent(1), modd_coord::XXY.extent(1));
  Chains c = make_chains(n, nfiles + 1);
  std::vector<char> brought(static_cast<std::size_t>(n), 0), inside(static_cast<std::size_t>(n), 1);
  for (int p = 1; p <= n; ++p) {
    c.x(p, 1) = tj::XXPART(p), c.y(p, 1) = tj::XYPART(p), c.z(p, 1) = tj::XZPART(p);
    brought[static_cast<std::size_t>(p - 1)] = bring_inside(domain, p, c.x(p, 1), c.y(p, 1), true);
  }

  Legends legends{kept::legend, kept::legend2};
  for (int f = 1; f <= nfiles; ++f) {
    // Only the heights of the cells the particles are in are read.
    const std::vector<std::pair<int, int>> columns =
        cell_columns(c.x, c.y, f, grid_steps(), modd_coord::XXX.extent(1), modd_coord::XXY.extent(1));
    const MassGrid grid = mass_grid(columns);
    FileStep s(n);
    StepPoints points;
    locate_all(c, inside, f, grid, s, points);
    // Of the tracers, only the points of those cells around the particles
    // are read.
    const bool read = read_origins_at(f, legends, points, [&](Axis axis, const PointField &field) {
      take_values(field, inside, s, axis == Axis::X ? s.x : axis == Axis::Y ? s.y : s.z);
    });
    kept::legend = legends.first, kept::legend2 = legends.second;
    if (!read) return;
    if (tj::LTRAJ_GROUP) {
      // "ALT": the altitudes of the particles, from the heights.
      if (altitude_labels()) {
        take_values(*grid.heights, inside, s, s.champ);
      } else {
        support::FArray<float, 3> champ;
        if (!read_fourth_field(f, champ)) return;
        take_values(champ, inside, s, s.champ);
      }
    }
    if (f == 1)
      for (int p = 1; p <= n; ++p)
        if (brought[static_cast<std::size_t>(p - 1)]) say_brought_inside(p, c.x(p, 1), c.y(p, 1));
    move_all(c, inside, f, s, domain);
  }
  list_positions(c);
  draw_particle_frames(Reader::Trajectories, c, legends);
  kept::legend = legends.first, kept::legend2 = legends.second;
}

}  // namespace zephlot
