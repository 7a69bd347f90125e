/*
 * Converts between grid indices, conformal coordinates and latitude/longitude for three
 * directives, using the position tables XXX and XXY already in memory. Each entry point copies its
 * directive, passes the copy through common_steps, which left-adjusts it and refuses when there is
 * no file or grid, and then takes its numbers from read_list. The two point conversions work in
 * the shared modd_convij2xy arrays and print one row per point and grid position; the whole-grid
 * conversion writes its tables to the values file. A refusal sets LPBREAD and returns before the
 * shared arrays are sized, so only a completed conversion has to release them.
 */
#include "zephlot/main/conv_tables.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "model_files/ini_cst.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/mode_gridproj.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/directives/resolvxisolev.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_convij2xy.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {

namespace cij = modd_convij2xy;
namespace co = modd_coord;
using support::Item;
using support::write_formatted;

constexpr int kListValues = 100;
constexpr std::size_t kXy2ijLength = 800;

// One row group of the tables. Positions 4, 6 and 7 have no entry of their own because they are
// printed under the labels of 1, 2 and 3.
struct Position {
  int k;
  const char *label;   // row label of CONVIJ2XY and CONVXY2IJ
  const char *header;  // table header of CONVALLIJ2LL
};
constexpr std::array<Position, 4> kPositions{{
    {1, " 1 et 4 ", " GRILLES N: 1  et  4   ITER:"},
    {2, " 2 et 6 ", " GRILLES N: 2  et  6   ITER:"},
    {3, " 3 et 7 ", " GRILLES N: 3  et  7   ITER:"},
    {5, " 5      ", " GRILLE N: 5   ITER:"},
}};

// Header of CONVALLIJ2LL for grid position K (1 to 7).
const char *table_header(int k) {
  // The caller has already rejected K outside 1 to 7, so the default branch is reached for 5
  // alone.
  switch (k) {
    case 1: case 4: return kPositions[0].header;
    case 2: case 6: return kPositions[1].header;
    case 3: case 7: return kPositions[2].header;
    default: return kPositions[3].header;
  }
}

int iiu() { return modd_dim1::NIMAX + 2 * modd_parameters::JPHEXT; }
int iju() { return modd_dim1::NJMAX + 2 * modd_parameters::JPHEXT; }

// Only raises the flag; the caller still has to return by itself.
void refuse() { modd_alloc_fordiachro::LPBREAD = true; }

// The steps every conversion starts with; false after the message when
// there is no grid to convert on.
// The trace shows the directive without its trailing blanks, or WHOLE.
bool common_steps(std::string &directive, std::string_view name, bool whole) {
  model_files::ini_cst();
  // The caller's copy is shifted in place, so a keyword position must be searched for after this
  // call, not before.
  directive = support::adjustl(directive);
  trace({std::string(" **") + std::string(name) + " HCARIN ",
         whole ? std::string_view(directive) : support::trim_right(directive)});
  if (modd_files_diachro::NBFILES == 0) {
    say({" Vous devez ouvrir le fichier pour lequel vous demandez l'information avec _file1_..."});
    say({" puis entrer a nouveau votre directive "});
    refuse();
    return false;
  }
  // The order of the tests matters: the extents are asked for only once both tables are known to
  // be allocated. Larger tables are accepted, smaller ones are not, since the loops below read up
  // to iiu() and iju() in each position column.
  if (modd_dim1::NIMAX <= 0 || modd_dim1::NJMAX <= 0 || !co::XXX.allocated() || !co::XXY.allocated() ||
      co::XXX.extent(1) < iiu() || co::XXY.extent(1) < iju() || co::XXX.extent(2) < co::kPositions ||
      co::XXY.extent(2) < co::kPositions) {
    say({" Le fichier courant n'a pas de grille horizontale : aucune conversion possible"});
    refuse();
    return false;
  }
  return true;
}

// The values of a list after KEYWORD: 100 values, 9999. where none; COUNT
// the position of the last value that is not 9999.
std::vector<float> read_list(std::string_view directive, std::size_t keyword, int &count) {
  // Prefilling with the end value lets the backward scan below find where the list stops.
  std::vector<float> v(kListValues, modd_resolvcar::kListEnd);
  // KEYWORD is a 0-based string offset, while the list reader is given a 1-based position.
  resolvxisolev(directive, static_cast<int>(keyword) + 1, v);
  count = 0;
  // Scanning from the end means that an end value between two others is still counted: 5, 9999., 7
  // gives a count of 3. A list with no values gives 0.
  for (int i = kListValues; i >= 1; --i)
    if (v[i - 1] != modd_resolvcar::kListEnd) {
      count = i;
      break;
    }
  return v;
}

void trace_values(const char *label, const std::vector<float> &v, int count) {
  std::vector<Item> items{label};
  for (int i = 0; i < count; ++i) items.emplace_back(v[i]);
  say(items);
}

void trace_array(const char *label, const support::FArray<float, 1> &a) {
  std::vector<Item> items;
  if (*label) items.emplace_back(label);
  for (float x : a) items.emplace_back(x);
  say(items);
}

// Coordinate of the fractional index V in column K of table T (n entries).
float index_to_coordinate(const support::FArray<float, 2> &t, int n, int k, float v) {
  // V must lie in 1 to n, because its integer part is used directly as a table index. For V = 2.25
  // the result is t(2) plus a quarter of the step from t(2) to t(3). At V = n the upper neighbour
  // is held at n, so the step is zero and the result is t(n).
  const int i = static_cast<int>(v);
  return t(i, k) + (t(std::min(i + 1, n), k) - t(i, k)) * (v - static_cast<float>(i));
}

// Fractional index of the coordinate C in column K of table T; n when C
// lies outside the table.
float coordinate_to_index(const support::FArray<float, 2> &t, int n, int k, float c) {
  // Intervals are closed below and open above, so a coordinate equal to a table entry belongs to
  // the interval starting there, and the divisor is always positive. With entries 0, 1000, 2000,
  // the coordinate 1500 matches at i = 3 and gives 2 + 500/1000 = 2.5.
  for (int i = 2; i <= n; ++i)
    if (t(i - 1, k) <= c && c < t(i, k))
      return static_cast<float>(i - 1) + (c - t(i - 1, k)) / (t(i, k) - t(i - 1, k));
  // A coordinate equal to the last entry also ends here, because the last interval is open above.
  return static_cast<float>(n);
}

void cartesian_refusal() {
  say({" In the cartesian geometry, reference latitude and longitude are the same for the whole domain:"});
  say({modd_grid::XLAT0, modd_grid::XLON0});
  refuse();
}

std::string dashes() { return std::string(78, '-'); }

// Releases all seven arrays whichever conversion ran; convallij2ll sizes only two of them.
void free_arrays() {
  for (auto *a :
       {&cij::XCONVIJ, &cij::XCONVI, &cij::XCONVJ, &cij::XCONVX, &cij::XCONVY, &cij::XCONVLAT, &cij::XCONVLON})
    a->deallocate();
}

}  // namespace

void convallij2ll(std::string_view directive) {
  std::string d(directive);
  if (!common_steps(d, "CONVALLIJ2LL", false)) return;
  const int unit = values_file_unit("(' CONVALLIJ2LL --> Les valeurs seront mises dans le fichier FICVAL ')");
  if (unit < 0) {
    refuse();
    return;
  }
  if (modd_conf::LCARTESIAN) return cartesian_refusal();

  // Default positions, used when the directive has no "=". With "=", both the list and the count
  // are replaced, and an empty list then writes no table.
  std::vector<float> list{1.f, 2.f, 3.f, 5.f};
  int count = 4;
  if (d.find('=') != std::string::npos) {
    const std::size_t at = d.find("CONVALLIJ2LL");
    list = read_list(d, at == std::string::npos ? 0 : at, count);
  }
  if (tracing()) trace_values(" ZIJ ", list, count);

  const int ni = iiu(), nj = iju();
  cij::XCONVI.resize(ni);
  cij::XCONVJ.resize(nj);
  for (int i = 1; i <= ni; ++i) cij::XCONVI(i) = static_cast<float>(i);
  for (int j = 1; j <= nj; ++j) cij::XCONVJ(j) = static_cast<float>(j);
  support::FArray<float, 2> lat(ni, nj), lon(ni, nj);
  // The tables carry the name of the current file; the name stays blank when its number has no
  // slot.
  const int slot = modd_files_diachro::file_slot(modd_files_diachro::NUMFILECUR);
  const std::string file = slot > 0 ? modd_files_diachro::CFILEDIAS(slot) : std::string(28, ' ');
  const int blocks = (ni + 2) / 3;

  for (int v = 0; v < count; ++v) {
    // The fraction is dropped, so 2.7 selects position 2. A position out of range is skipped with
    // a message and the rest of the list goes on.
    const int k = static_cast<int>(list[v]);
    if (k < 1 || k > co::kPositions) {
      say({" CONVALLIJ2LL : position de grille", k, " hors de 1 a 7 ; ignoree"});
      continue;
    }
    // The whole latitude and longitude grid is computed before any writing, since the blocks below
    // walk it by column groups.
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, co::XXX(i, k),
                                 co::XXY(j, k), lat(i, j), lon(i, j));
    support::write_free(unit, {" FICHIER: ", support::fit(file, 28)});
    support::write_free(unit, {table_header(k), blocks, " CONVERSION I,J -> LAT,LON "});
    write_formatted(unit, "('  niinf',i4,' njinf',i4,' nisup',i4,' njsup',i4)", {1, 1, ni, nj});
    write_formatted(unit, "('  NBVAL en I ',i4,' NBVAL en J ',i4)", {ni, nj});
    for (int first = 1; first <= ni; first += 3) {
      const int last = std::min(first + 2, ni);
      std::vector<Item> columns;
      for (int i = first; i <= last; ++i) columns.emplace_back(i);
      write_formatted(unit, "(1X,78(1H*))", {});
      write_formatted(unit, "('    I-> ',7X,I4,9X,2(9X,I4,9X))", columns);
      write_formatted(unit, "(' J      ',3X,'Lat  ,  Lon',6X,2(8X,'Lat  ,  Lon',6X))", {});
      write_formatted(unit, "(1X,78(1H*))", {});
      // Rows run from the highest J down to 1, so J increases up the page.
      for (int j = nj; j >= 1; --j) {
        std::vector<Item> row{j};
        for (int i = first; i <= last; ++i) {
          row.emplace_back(lat(i, j));
          row.emplace_back(lon(i, j));
        }
        write_formatted(unit, "(I4,3(' *',F10.5,' ,',F10.5,1X))", row);
      }
    }
  }
  // The unit is flushed but left connected; end_of_run_files closes FICVAL.
  support::units::flush(unit);
  free_arrays();
}

void convij2xy(std::string_view directive) {
  std::string d(directive);
  if (!common_steps(d, "CONVIJ2XY", false)) return;
  const std::size_t at = d.find("CONVIJ2XY");
  int count = 0;
  const std::vector<float> list = read_list(d, at == std::string::npos ? 0 : at, count);
  if (tracing()) trace_values(" ZIJ ", list, count);
  const int ni = iiu(), nj = iju();

  // The points inside the grid; the others are refused one by one.
  std::vector<float> is, js;
  // Values are taken in I,J pairs; an unpaired last value is dropped, so 5 values give 2 points.
  for (int p = 0; p + 1 < count; p += 2) {
    const float i = list[p], j = list[p + 1];
    // Index bounds are checked here because index_to_coordinate does no check on V itself. Both
    // ends are accepted: 1 and ni are valid.
    if (!(i >= 1.f && i <= static_cast<float>(ni) && j >= 1.f && j <= static_cast<float>(nj))) {
      say({" CONVIJ2XY : point hors de la grille (I de 1 a", ni, ", J de 1 a", nj, ") ; ignore :", i, j});
      continue;
    }
    is.push_back(i);
    js.push_back(j);
  }
  const int points = static_cast<int>(is.size());
  // Holds the list as read, refused points included, whereas the arrays sized next hold accepted
  // points only.
  cij::XCONVIJ.resize(count);
  for (int v = 1; v <= count; ++v) cij::XCONVIJ(v) = list[v - 1];
  for (auto *a : {&cij::XCONVI, &cij::XCONVJ, &cij::XCONVX, &cij::XCONVY, &cij::XCONVLAT, &cij::XCONVLON})
    a->resize(points);
  for (int p = 1; p <= points; ++p) {
    cij::XCONVI(p) = is[p - 1];
    cij::XCONVJ(p) = js[p - 1];
  }
  if (tracing()) {
    say({" convij2xy: XCONVIJ,XCONVI,XCONVJ"});
    trace_array("", cij::XCONVIJ);
    std::vector<Item> items;
    for (float x : cij::XCONVI) items.emplace_back(x);
    items.emplace_back("  ");
    for (float x : cij::XCONVJ) items.emplace_back(x);
    say(items);
  }

  // A Cartesian grid still has x and y, so this conversion goes on without the projection;
  // XCONVLAT and XCONVLON are then neither filled nor printed.
  const bool cartesian = modd_conf::LCARTESIAN;
  bool header = false;
  for (const Position &g : kPositions)
    for (int p = 1; p <= points; ++p) {
      cij::XCONVX(p) = index_to_coordinate(co::XXX, ni, g.k, cij::XCONVI(p));
      cij::XCONVY(p) = index_to_coordinate(co::XXY, nj, g.k, cij::XCONVJ(p));
      if (!cartesian)
        model_files::sm_latlon_s(modd_grid::XLATORI, modd_grid::XLONORI, cij::XCONVX(p), cij::XCONVY(p),
                                 cij::XCONVLAT(p), cij::XCONVLON(p));
      // The header waits for the first row, so nothing but the refusal messages appears when no
      // point is accepted.
      if (!header) {
        if (cartesian) {
          say({" GRILLES *   I   *   J   *      X      *      Y      "});
          say({std::string(55, '*')});
        } else {
          say({" GRILLES *   I   *   J   *      X      *      Y      *    LAT     *   LON  "});
          say({std::string(78, '*')});
        }
        header = true;
      }
      if (cartesian)
        write_formatted(kStdout, "(1X,A8,' *',F6.2,' *',F6.2,' * ',F10.0,'  * ',F10.0)",
                        {g.label, cij::XCONVI(p), cij::XCONVJ(p), cij::XCONVX(p), cij::XCONVY(p)});
      else
        write_formatted(kStdout, "(1X,A8,' *',F6.2,' *',F6.2,' * ',F10.0,'  * ',F10.0,'  *',F10.6,' *',F11.6)",
                        {g.label, cij::XCONVI(p), cij::XCONVJ(p), cij::XCONVX(p), cij::XCONVY(p), cij::XCONVLAT(p),
                         cij::XCONVLON(p)});
      say({dashes()});
    }
  free_arrays();
}

void convxy2ij(std::string_view directive) {
  // The cut comes before the left adjustment, so leading blanks count towards the 800 characters.
  std::string d(directive.substr(0, std::min(directive.size(), kXy2ijLength)));
  d.resize(kXy2ijLength, ' ');
  if (!common_steps(d, "CONVXY2IJ", true)) return;
  if (modd_conf::LCARTESIAN) return cartesian_refusal();
  const std::size_t at = d.find("CONVXY2IJ");
  // Happens when the cut removed the keyword, in whole or in part; reading on from position 1
  // could take numbers that belong to something else.
  if (at == std::string::npos) {
    say({" CONVXY2IJ : le mot-cle doit se trouver dans les 800 premiers caracteres de la directive"});
    refuse();
    return;
  }
  int count = 0;
  const std::vector<float> list = read_list(d, at, count);
  if (tracing()) trace_values(" convxy2ij: ZIJ ", list, count);
  // Integer division drops an unpaired last value. Pair p sits at list[2p - 2] and list[2p - 1],
  // so the second point uses list[2] and list[3].
  const int points = count / 2;
  for (auto *a : {&cij::XCONVI, &cij::XCONVJ, &cij::XCONVX, &cij::XCONVY, &cij::XCONVLAT, &cij::XCONVLON})
    a->resize(points);
  for (int p = 1; p <= points; ++p) {
    cij::XCONVLAT(p) = list[2 * p - 2];
    cij::XCONVLON(p) = list[2 * p - 1];
  }
  if (tracing()) {
    say({" convxy2ij: XCONVLAT, XCONVLON"});
    trace_array("", cij::XCONVLAT);
    trace_array("", cij::XCONVLON);
  }
  const int ni = iiu(), nj = iju();
  bool header = false;
  for (const Position &g : kPositions)
    for (int p = 1; p <= points; ++p) {
      // The projection takes no grid position; only the two index look-ups below depend on it,
      // through column g.k.
      model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, cij::XCONVLAT(p), cij::XCONVLON(p),
                              cij::XCONVX(p), cij::XCONVY(p));
      cij::XCONVI(p) = coordinate_to_index(co::XXX, ni, g.k, cij::XCONVX(p));
      cij::XCONVJ(p) = coordinate_to_index(co::XXY, nj, g.k, cij::XCONVY(p));
      if (!header) {
        say({" GRILLES *    LAT     *    LON     *      X      *      Y      *   I   *   J  "});
        say({std::string(78, '*')});
        header = true;
      }
      write_formatted(kStdout, "(1X,A8,' * ',F10.6,' * ',F11.6,'* ',F10.0,'  * ',F10.0,'  *',F6.2,' *',F6.2)",
                      {g.label, cij::XCONVLAT(p), cij::XCONVLON(p), cij::XCONVX(p), cij::XCONVY(p), cij::XCONVI(p),
                       cij::XCONVJ(p)});
      say({dashes()});
    }
  free_arrays();
}

}  // namespace zephlot
