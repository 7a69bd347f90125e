/*
 * Extends a group read from the first file of a series with the same group from the other files,
 * then finds where its times stop increasing. The stretches wait outside the store while further
 * files are read, since every read goes through that one store. Once the total number of times is
 * known, the joined group is allocated, filled stretch by stretch and put back. A failure on the
 * way drops everything, sets LPBREAD and makes the first file current again.
 */
#include "zephlot/data/realloc_and_load.hpp"

#include <string>
#include <vector>

#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/file_head.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/time_join.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {
namespace {

namespace fd = modd_files_diachro;
namespace rc = modd_resolvcar;
namespace al = modd_alloc_fordiachro;

}  // namespace

// NRECOUV holds pairs, the first and last index of each run. Times 0, 10, 20, 10, 20 are cut at
// the fourth, giving NBRECOUV 2 and NRECOUV 1, 3, 4, 5. With no times the single run is 1, 0,
// which is empty.
void cut_time_runs() {
  const auto &t = al::XTRAJT;
  const int nt = t.allocated() ? static_cast<int>(t.extent(1)) : 0;
  rc::NBRECOUV = 1;
  rc::NRECOUV(1) = 1;
  int next = 2;
  bool overflow = false;
  for (int j = 2; j <= nt; ++j) {
    if (!(t(j - 1, 1) >= t(j, 1))) continue;
    if (rc::NBRECOUV == rc::kMaxTimeRuns) {
      overflow = true;
      break;
    }
    rc::NRECOUV(next++) = j - 1;
    rc::NRECOUV(next++) = j;
    ++rc::NBRECOUV;
  }
  if (!overflow) {
    rc::NRECOUV(next) = nt;
    return;
  }
  // The table holds 10 runs: the last one kept ends where the 11th would
  // begin, and the times after it belong to no run.
  int end = nt;
  // NRECOUV(next - 1) is the start of the last run kept, so the search for its end begins one time
  // later.
  for (int j = rc::NRECOUV(next - 1) + 1; j <= nt; ++j)
    if (t(j - 1, 1) >= t(j, 1)) {
      end = j - 1;
      break;
    }
  rc::NRECOUV(next) = end;
  say({" PLUS DE ", rc::kMaxTimeRuns, " SEQUENCES DE TEMPS CROISSANTS : LES TEMPS APRES L'INDICE ",
       end, " NE SONT PAS PRIS EN COMPTE "});
}

void realloc_and_load(std::string_view hgroup) {
  const std::string group(support::trim(hgroup));
  // Each stretch is set aside as it is read (no copy); the joined group is
  // made once all are known, and each stretch is freed once copied.
  std::vector<GroupArrays> stretches(1);
  take_loaded_group(stretches[0]);
  const int first_slot = fd::NINDFILESIMULT(1);
  // The first file's group must already be in the store.
  if (!stretches[0].xvar.allocated()) {
    al::LPBREAD = true;
    return;
  }
  auto back_to_first_file = [&] {
    // The grid in force is that of the current file, the first of the series.
    const std::string type = modd_type_and_lh::CTYPE;
    if (first_slot >= 1 && first_slot <= fd::kMaxFiles) read_filehead(first_slot);
    modd_type_and_lh::CTYPE = type;
  };
  auto give_up = [&] {
    stretches.clear();
    free_loaded_group();
    al::LPBREAD = true;
    back_to_first_file();
  };

  for (int k = 2; k <= fd::NBSIMULT; ++k) {
    const int slot = fd::NINDFILESIMULT(k);
    const std::string &file = fd::CFILEDIAS(slot);
    const std::string &listing = fd::CLUOUTDIAS(slot);
    // Makes this file's head the current one, which is why each way out after this point goes
    // through back_to_first_file.
    read_filehead(slot);
    verif_group(file, listing, hgroup);
    if (al::LPBREAD) return give_up();
    if (modd_several_records::LGROUP) {
      read_diachro(file, listing, hgroup);
      if (al::LPBREAD) return give_up();
    }
    // Adding a stretch may move the vector's elements, so the first one is reached by index each
    // time and no reference is kept across passes.
    GroupArrays &s = stretches.emplace_back();
    take_loaded_group(s);
    std::string what;
    if (!same_but_time(stretches[0], s, what)) {
      say({" LE GROUPE ", group, " DU FICHIER ", support::trim(file), " DIFFERE (", what,
           ") DE CELUI DU FICHIER ", support::trim(fd::CFILEDIAS(first_slot))});
      say({" SERIE DE FICHIERS NON CHARGEE "});
      return give_up();
    }
  }

  int nt = 0;
  for (const GroupArrays &s : stretches) nt += s.times();
  GroupArrays joined;
  // Works through the store, which the last take_loaded_group left empty.
  if (!allocate_joined(stretches[0], nt, joined)) {
    say({" TYPE DE GROUPE ", stretches[0].type, " INCONNU : SERIE DE FICHIERS NON CHARGEE "});
    return give_up();
  }
  int t0 = 0;
  for (std::size_t k = 0; k < stretches.size(); ++k) {
    copy_stretch(stretches[k], joined, t0, k == 0);
    // Must come before the release, after which times() is 0. Files of 24, 24 and 12 times start
    // at t0 0, 24 and 48.
    t0 += stretches[k].times();
    stretches[k].release();
  }
  put_loaded_group(joined);
  // Reads XTRAJT from the store, hence after put_loaded_group.
  cut_time_runs();
  back_to_first_file();
}

}  // namespace zephlot
