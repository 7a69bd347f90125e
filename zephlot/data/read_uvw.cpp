/*
 * Splits a composite wind request into component groups and loads them one after the other through
 * the single store of modd_alloc_fordiachro. load_component checks a group, reads it if needed and
 * joins it over a series of files. read_uvw then moves the values out before the next call,
 * because load_component begins by emptying the store; the last component stays there. The wind
 * flags, CSUFWIND and NSUFWIND must be set beforehand. A failure ends the sequence with LPBREAD
 * set, the one sign of it a caller gets.
 */
#include "zephlot/data/read_uvw.hpp"

#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/read_type.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"

namespace zephlot {

namespace {

namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

// Selects the wording of the failure messages; the loading steps are the same for the three.
enum class Role { U, V, W };

// Reads component GROUP into the store (joined along time over a series).
// False after the messages of a failure.
bool load_component(std::string_view hfilem, std::string_view hluout, const std::string &asked,
                    const std::string &group, Role role, bool t_family) {
  // The store is empty before a group is read into it.
  free_loaded_group();
  verif_group(hfilem, hluout, group);
  if (al::LPBREAD) {
    say({" GROUPE DEMANDE: ", asked, " REQUETE IMPOSSIBLE "});
    switch (role) {
      case Role::U:
        say({t_family ? " LA COMPOSANTE UT" : " LA COMPOSANTE UM", rc::CSUFWIND,
             t_family ? " ou LSUT N'EXISTE PAS " : " ou LSUM N'EXISTE PAS "});
        break;
      case Role::V:
        say({t_family ? " LA COMPOSANTE VT" : " LA COMPOSANTE VM", rc::CSUFWIND,
             t_family ? " ou LSVT N'EXISTE PAS " : " ou LSVM N'EXISTE PAS "});
        break;
      case Role::W:
        say({t_family ? " LA COMPOSANTE WT" : " LA COMPOSANTE WM", rc::CSUFWIND, " N'EXISTE PAS "});
        break;
    }
    return false;
  }
  // LGROUP is true when the name is itself a group, which still has to be read. For a range or a
  // numbered series, verif_group does the reading and joining.
  if (modd_several_records::LGROUP) {
    read_diachro(hfilem, hluout, group);
    // The reader has said why; nothing partly read is kept.
    if (al::LPBREAD) {
      free_loaded_group();
      return false;
    }
  }
  // With LFC1 set there is no join over files, and so no cutting of the times into runs either.
  if (!modd_files_diachro::LFC1) {
    realloc_and_load(group);
    if (al::LPBREAD) {
      const char *text = nullptr;
      switch (role) {
        case Role::U:
          text = t_family ? " REQUETE IMPOSSIBLE . UT ou LSUT N'EXISTE PAS DANS"
                          : " REQUETE IMPOSSIBLE . UM ou LSUM  N'EXISTE PAS DANS";
          break;
        case Role::V:
          text = t_family ? " REQUETE IMPOSSIBLE . VT ou LSVT N'EXISTE PAS DANS"
                          : " REQUETE IMPOSSIBLE . VM ou LSVM N'EXISTE PAS DANS";
          break;
        case Role::W:
          text = t_family ? " REQUETE IMPOSSIBLE . WT N'EXISTE PAS DANS" : " REQUETE IMPOSSIBLE . WM N'EXISTE PAS DANS";
          break;
      }
      say({text, " L'UN DES FICHIERS "});
      free_loaded_group();
      return false;
    }
  }
  return true;
}

// Grid position of the first entry of the loaded group, 0 when there is none; to be called before
// the store is freed.
int first_grid() { return al::NGRIDIA.allocated() && al::NGRIDIA.size() > 0 ? al::NGRIDIA(1) : 0; }

}  // namespace

void read_uvw(std::string_view hfilem, std::string_view hluout, std::string_view hgroup) {
  namespace pt = modd_pt_for_ch_fordiachro;
  const std::string asked(support::trim_right(hgroup));
  std::string name = asked;
  // The cut is held between 0 and the length of the name: with NSUFWIND 2, six characters keep
  // their first four, and a larger NSUFWIND leaves an empty name instead of wrapping the unsigned
  // size.
  const std::size_t cut = std::min<std::size_t>(name.size(), static_cast<std::size_t>(std::max(rc::NSUFWIND, 0)));
  name.resize(name.size() - cut);

  const CompositeWind *wind = composite_wind(name);
  // Not a composite name: nothing is loaded and LPBREAD is left as it was.
  if (wind == nullptr) return;
  const bool t_family = wind->components[0] == "UT" || wind->components[0] == "LSUT";
  const bool ls_pair = t_family ? (rc::LSUTVT || rc::LMLSUTVT) : (rc::LSUMVM || rc::LMLSUMVM);
  const bool three = t_family ? rc::LULTWT : rc::LULMWM;
  auto component = [&](std::string_view two) {
    return std::string(support::trim_right(std::string(two) + rc::CSUFWIND));
  };
  // The LS names are used without the suffix, the others with it.
  const std::string u = ls_pair ? (t_family ? "LSUT" : "LSUM") : component(t_family ? "UT" : "UM");
  const std::string v = ls_pair ? (t_family ? "LSVT" : "LSVM") : component(t_family ? "VT" : "VM");

  // First component: into XU.
  if (!load_component(hfilem, hluout, asked, u, Role::U, t_family)) return;
  // realloc_and_load was skipped, so the run table is filled here as one run: 24 times give
  // NRECOUV 1, 24. XTRAJT must still be in the store.
  if (modd_files_diachro::LFC1) {
    rc::NBRECOUV = 1;
    rc::NRECOUV(1) = 1;
    rc::NRECOUV(2) = static_cast<int>(al::XTRAJT.extent(1));
  }
  pt::XU = std::move(al::XVAR);
  modd_memgriuv::NGRIU = first_grid();
  free_loaded_group();

  // Second component: stays loaded, or into XV before the vertical one.
  if (!load_component(hfilem, hluout, asked, v, Role::V, t_family)) return;
  modd_memgriuv::NGRIV = first_grid();
  if (!three) return;
  pt::XV = std::move(al::XVAR);
  free_loaded_group();

  load_component(hfilem, hluout, asked, component(t_family ? "WT" : "WM"), Role::W, t_family);
}

}  // namespace zephlot
