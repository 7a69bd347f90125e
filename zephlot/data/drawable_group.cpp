#include "zephlot/data/drawable_group.hpp"

#include <cmath>
#include <string>

#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/integer_part.hpp"

namespace zephlot {
namespace {

const char *const kNotLoaded = ". GROUPE NON CHARGE ";

// One axis of the sub-domain of a 34-word ".DIM": its bounds, the extent
// of the values along it and its compression flag.
struct Axis {
  char name;  // 'I', 'J' or 'K'
  int low, high, extent;
  bool compressed;
  int grid;  // points of the grid along it, 0 when not tested
  bool covers;  // the extent must be that of the bounds
};

std::vector<Line> refusal(std::string_view group, const Axis &a, std::vector<support::Item> why) {
  const std::string n(1, a.name);
  Line line{" LE SOUS-DOMAINE DU GROUPE ", group, " EN " + n + " (N" + n + "L=", a.low, " N" + n + "H=", a.high, ")"};
  line.insert(line.end(), why.begin(), why.end());
  line.emplace_back(kNotLoaded);
  return {line};
}

// The bounds make a range of indices from 1, inside the grid when it is
// tested, and cover the extent of the values (one position for compressed
// values) when that is asked.
std::vector<Line> axis_faults(std::string_view group, const Axis &a) {
  if (a.low < 1 || a.high < a.low) return refusal(group, a, {" N'EST PAS UN INTERVALLE D'INDICES DE GRILLE"});
  if (a.grid > 0 && (a.high > a.grid || a.extent > a.grid - a.low + 1))
    return refusal(group, a, {" SORT DE LA GRILLE (1 A", a.grid, ")"});
  if (a.covers && a.extent != a.high - a.low + 1 && !(a.compressed && a.extent == 1))
    return refusal(group, a, {" NE COUVRE PAS SES I" + std::string(1, a.name) + "=", a.extent, " POINTS"});
  return {};
}

}  // namespace

GridExtents current_grid_extents() {
  namespace d1 = modd_dim1;
  if (d1::NIMAX <= 0) return {};
  const int h = modd_parameters::JPHEXT;
  return {d1::NIMAX + 2 * h, d1::NJMAX + 2 * h,
          model_files::one_level_storage(modd_conf::CSTORAGE_TYPE) ? 1 : d1::NKMAX + 2};
}

std::vector<Line> undrawable_extents(std::string_view group, const GroupDim &d, const GridExtents &grid) {
  const std::pair<const char *, int> extents[] = {{"II", d.ii}, {"IJ", d.ij}, {"IK", d.ik},          {"IT", d.it},
                                                  {"IN", d.in}, {"IP", d.ip}, {"INTRAJT", d.intrajt}};
  for (const auto &[name, e] : extents)
    if (e == 0)
      return {{" LE .DIM DU GROUPE ", group, " DONNE UNE DIMENSION NULLE : ", std::string(name) + "=0",
               " ; RIEN A TRACER", kNotLoaded}};
  if (!d.long_form) return {};
  // The values of a CART group lie on the grid points of its sub-domain.
  // Those of a MASK group are columns of levels: its I and J bounds only
  // place the masks on the grid. A spectrum holds wave numbers along its
  // axes (along K as many as it has, beyond the model's levels): its bounds
  // are tested as ranges; the spectra drawn as a field check the grid.
  const bool cart = d.type == "CART", spectrum = d.type == "SPXY";
  const Axis axes[] = {
      {'I', d.nil, d.nih, d.ii, d.icp, spectrum ? 0 : grid.iiu, cart},
      {'J', d.njl, d.njh, d.ij, d.jcp, spectrum ? 0 : grid.iju, cart},
      {'K', d.nkl, d.nkh, d.ik, d.kcp, spectrum ? 0 : grid.iku, !spectrum},
  };
  for (const Axis &a : axes)
    if (auto faults = axis_faults(group, a); !faults.empty()) return faults;
  return {};
}

std::vector<Line> undrawable_times(std::string_view group, std::span<const float> times, int it) {
  for (std::size_t k = 0; k < times.size(); ++k) {
    if (support::has_int_part(times[k])) continue;
    const int t = it > 0 ? static_cast<int>(k % static_cast<std::size_t>(it)) + 1 : 1;
    return {{" LE TEMPS ", times[k], " (INDICE", t, ") DU GROUPE ", group,
             " N'EST PAS UN NOMBRE DE SECONDES QUE L'AXE DES TEMPS PEUT TRACER", kNotLoaded}};
  }
  return {};
}

std::vector<Line> undrawable_positions(std::string_view group, std::string_view record,
                                       std::span<const float> positions) {
  for (std::size_t k = 0; k < positions.size(); ++k) {
    if (std::isfinite(positions[k])) continue;
    return {{" LA POSITION ", positions[k], " (VALEUR", static_cast<long>(k + 1), ") DE L'ENREGISTREMENT ", record,
             " DU GROUPE ", group, " N'EST PAS UN NOMBRE FINI", kNotLoaded}};
  }
  return {};
}

std::vector<Line> undrawable_dates(std::string_view group, std::span<const float> dates) {
  for (std::size_t k = 0; k < dates.size(); ++k) {
    if (support::has_int_part(dates[k])) continue;
    const int t = static_cast<int>(k / 16) + 1, j = static_cast<int>(k % 16) + 1;
    return {{" LA DATE DU TEMPS", t, " (VALEUR", j, ") DU GROUPE ", group, " VAUT ", dates[k],
             " : CE N'EST PAS UN NOMBRE ENTIER D'ANNEES, DE MOIS, DE JOURS OU DE SECONDES", kNotLoaded}};
  }
  return {};
}

}  // namespace zephlot
