#include "zephlot/plots/profiles/caluv_fordiachro.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model_files/modd_coord.hpp"
#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;
namespace pt = modd_pt_for_ch_fordiachro;
namespace fd = modd_files_diachro;
namespace co = modd_coord;
using Field = support::FArray<float, 6>;

// Reads group NAME of the part's file into DEST. False after the messages
// of a missing group.
// With COLUMNS, only the columns it names are read (DEST then has their
// bounds).
bool read_component(const std::string &file, const std::string &listing, const std::string &name, Field &dest,
                    const GroupColumns *columns) {
  verif_group(file, listing, name);
  if (al::LPBREAD) {
    say({name, " N'EXISTE PAS"});
    return false;
  }
  if (modd_several_records::LGROUP) {
    if (columns)
      read_diachro_columns(file, listing, name, *columns);
    else
      read_diachro(file, listing, name);
    if (al::LPBREAD) {
      say({name, " N'EXISTE PAS"});
      return false;
    }
  }
  if (!fd::LFC1) {
    realloc_and_load(support::fit(name, 16));
    if (al::LPBREAD) {
      say({name, " N'EXISTE PAS DANS L'UN DES FICHIERS "});
      return false;
    }
  }
  dest = al::XVAR;
  return true;
}

// F at the mass points: the mean of neighbours along dimension DIM (1 for
// I, 2 for J), the last one continued linearly from the two means before
// it. Done in place, each mean reading its upper neighbour before that one
// is replaced.
void to_mass_points(Field &f, int dim) {
  if (!f.allocated() || f.extent(dim) < 3) return;
  const long n1 = f.extent(1), n2 = f.extent(2);
  const long planes = static_cast<long>(f.size()) / (n1 * n2);
  float *d = f.data();
  if (dim == 1) {
    for (long r = 0; r < n2 * planes; ++r) {
      float *row = d + r * n1;
      for (long i = 0; i + 1 < n1; ++i) row[i] = 0.5f * (row[i] + row[i + 1]);
      row[n1 - 1] = 2.f * row[n1 - 2] - row[n1 - 3];
    }
    return;
  }
  for (long r = 0; r < planes; ++r) {
    float *plane = d + r * n1 * n2;
    for (long j = 0; j + 1 < n2; ++j)
      for (long i = 0; i < n1; ++i) plane[j * n1 + i] = 0.5f * (plane[j * n1 + i] + plane[(j + 1) * n1 + i]);
    for (long i = 0; i < n1; ++i)
      plane[(n2 - 1) * n1 + i] = 2.f * plane[(n2 - 2) * n1 + i] - plane[(n2 - 3) * n1 + i];
  }
}

// The cell of a coordinate table holding C: lower and upper index, the
// upper one held at LAST. False when C lies outside the table.
struct Cell {
  int lower = 0, upper = 0;
  float wlower = 0.f, wupper = 0.f;
};
bool find_cell(const support::FArray<float, 2> &table, int g, float c, int last, Cell &cell) {
  const int n = static_cast<int>(table.extent(1));
  for (int i = 1; i <= n - 1; ++i) {
    if (table(i, g) <= c && c < table(i + 1, g)) {
      cell.lower = i;
      cell.upper = std::min(i + 1, last);
      if (cell.lower == cell.upper) {
        // The upper index held at the group's last one: the point takes
        // the value of that last point rather than zero.
        cell.wlower = 1.f, cell.wupper = 0.f;
      } else {
        const float d = std::max(table(cell.upper, g) - table(cell.lower, g), 1.0E-10f);
        cell.wlower = (table(cell.upper, g) - c) / d;
        cell.wupper = (c - table(cell.lower, g)) / d;
      }
      return true;
    }
  }
  return false;
}

struct Corner {
  Cell i, j;
};

// F interpolated at the point of CORNER, stored at (2, 2) once every column
// is computed.
void interpolate(Field &f, const Corner &c, bool trace_columns) {
  if (!f.allocated()) return;
  const float wll = c.i.wlower * c.j.wlower, wlu = c.i.wlower * c.j.wupper;
  const float wul = c.i.wupper * c.j.wlower, wuu = c.i.wupper * c.j.wupper;
  support::FArray<float, 4> value(f.extent(3), f.extent(4), f.extent(5), f.extent(6));
  for (long p = 1; p <= f.extent(6); ++p)
    for (long n = 1; n <= f.extent(5); ++n)
      for (long t = 1; t <= f.extent(4); ++t)
        for (long k = 1; k <= f.extent(3); ++k)
          value(k, t, n, p) = f(c.i.lower, c.j.lower, k, t, n, p) * wll + f(c.i.lower, c.j.upper, k, t, n, p) * wlu +
                              f(c.i.upper, c.j.lower, k, t, n, p) * wul + f(c.i.upper, c.j.upper, k, t, n, p) * wuu;
  for (long p = 1; p <= f.extent(6); ++p)
    for (long n = 1; n <= f.extent(5); ++n)
      for (long t = 1; t <= f.extent(4); ++t) {
        std::vector<support::Item> line{" XTH(NIRS,NJRS,:,IT,IN,IP) "};
        for (long k = 1; k <= f.extent(3); ++k) {
          f(rc::NIRS, rc::NJRS, k, t, n, p) = value(k, t, n, p);
          if (trace_columns) line.emplace_back(value(k, t, n, p));
        }
        if (trace_columns) say(line);
      }
}

// The cells of grid position G around the point; false when it lies
// outside the grid.
bool cells_of(int g, Corner &c) {
  return find_cell(co::XXX, g, rc::XIRSCC, modd_type_and_lh::NIH, c.i) &&
         find_cell(co::XXY, g, rc::XJRSCC, modd_type_and_lh::NJH, c.j);
}

// The five fields at a point given by latitude and longitude. False when
// the point lies outside the grid.
bool interpolate_to_point() {
  Corner mass, u, v;
  if (!co::XXX.allocated() || !co::XXY.allocated() || !cells_of(1, mass) || !cells_of(2, u) || !cells_of(3, v)) {
    say({" POINT DU SONDAGE HORS DE LA GRILLE : LAT=", rc::XIRS, " LON=", rc::XJRS});
    say({" ENTREZ UN POINT DU DOMAINE (XIRS=,XJRS= OU NIRS=,NJRS=) ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
    return false;
  }
  if (tracing()) {
    say({" XIRSCC,XXX(I,1),XXX(IRSP1,1) ", rc::XIRSCC, co::XXX(mass.i.lower, 1), co::XXX(mass.i.upper, 1)});
    say({" XJRSCC,XXY(J,1),XXY(JRSP1,1) ", rc::XJRSCC, co::XXY(mass.j.lower, 1), co::XXY(mass.j.upper, 1)});
  }
  // Every corner of the arrays must be in them (a group smaller than the
  // grid is refused rather than read outside).
  for (const Field *f : {&pt::XTH, &pt::XPRES, &pt::XRVJD, &pt::XU, &pt::XV}) {
    const Corner &c = f == &pt::XU ? u : f == &pt::XV ? v : mass;
    if (!f->allocated() || c.i.upper > f->extent(1) || c.j.upper > f->extent(2) || f->extent(1) < 2 ||
        f->extent(2) < 2) {
      say({" **caluv_fordiachro groupes du sondage plus petits que la grille : sondage abandonne"});
      return false;
    }
  }
  rc::NIRS = 2;
  rc::NJRS = 2;
  interpolate(pt::XTH, mass, true);
  interpolate(pt::XPRES, mass, false);
  interpolate(pt::XRVJD, mass, false);
  interpolate(pt::XU, u, false);
  interpolate(pt::XV, v, false);
  return true;
}

}  // namespace

void caluv_fordiachro(int kloop) {
  fd::NUMFILECUR = rc::NFILESCUR(kloop);
  const int slot = fd::file_slot(fd::NUMFILECUR);
  if (slot == 0) {
    say({" **caluv_fordiachro aucun fichier attache sous le numero ", fd::NUMFILECUR});
    al::LPBREAD = true;
    return;
  }
  const std::string file = fd::CFILEDIAS(slot), listing = fd::CLUOUTDIAS(slot);
  const bool m = pt::NMT == 1;
  const std::array<std::string, 3> names = {m ? "UM" : "UT", m ? "VM" : "VT", m ? "RVM" : "RVT"};
  Field *const dest[3] = {&pt::XU, &pt::XV, &pt::XRVJD};
  // At a grid point of a single file the sounding needs one column of each
  // component: with the upper neighbour of the wind along its own direction
  // (two beyond the last point, for the mean continued there).
  const bool by_columns = rc::XIRS == -999.f && fd::LFC1;
  const GroupColumns columns[3] = {{rc::NIRS, rc::NJRS, 2, 0}, {rc::NIRS, rc::NJRS, 0, 2}, {rc::NIRS, rc::NJRS, 0, 0}};
  for (int c = 0; c < 3; ++c) {
    if (!read_component(file, listing, names[c], *dest[c], by_columns ? &columns[c] : nullptr)) return;
    if (c < 2) free_loaded_group();
  }
  if (rc::XIRS == -999.f) {
    to_mass_points(pt::XU, 1);
    to_mass_points(pt::XV, 2);
    return;
  }
  if (!interpolate_to_point()) al::LPBREAD = true;
}

}  // namespace zephlot
