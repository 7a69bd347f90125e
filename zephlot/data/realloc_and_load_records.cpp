#include "zephlot/data/realloc_and_load_records.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "model_files/fm_read.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/group_records.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/time_join.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_several_records.hpp"

namespace zephlot {
namespace {

namespace sr = modd_several_records;
using support::trim_right;

// Extents that every member must share with the first: all but time.
bool same_layout(const GroupDim &a, const GroupDim &b) {
  if (a.type != b.type) return false;
  const int x[] = {a.ii, a.ij, a.ik, a.in, a.ip, a.intrajt, a.ktraj[0], a.ktraj[1], a.ktraj[2], a.ntraj[0],
                   a.ntraj[1], a.ntraj[2], a.mask[0], a.mask[1], a.mask[2], a.mask[4], a.mask[5]};
  const int y[] = {b.ii, b.ij, b.ik, b.in, b.ip, b.intrajt, b.ktraj[0], b.ktraj[1], b.ktraj[2], b.ntraj[0],
                   b.ntraj[1], b.ntraj[2], b.mask[0], b.mask[1], b.mask[2], b.mask[4], b.mask[5]};
  return std::equal(std::begin(x), std::end(x), std::begin(y));
}

void refuse(std::initializer_list<support::Item> line) {
  say(line);
  say({" SERIE ", trim_right(sr::CGPNAM1), " A ", trim_right(sr::CGPNAM2), " NON CHARGEE. VERIFIEZ LE FICHIER "});
  free_loaded_group();
  modd_alloc_fordiachro::LPBREAD = true;
}

}  // namespace

void realloc_and_load_records(std::string_view hfilem, std::string_view hluout) {
  const int step = sr::NINCRNAM != 0 ? sr::NINCRNAM : 1;
  const int inb = (sr::NAM2 - sr::NAM1) / step + 1;
  trace({" REALLOC_AND_LOAD... NAM1,NAM2,NINCRNAM,INB ", sr::NAM1, sr::NAM2, sr::NINCRNAM, inb,
         sr::CGPNAM1, " ", sr::CGPNAM2});

  // Every member is checked before anything is joined: a member missing
  // inside the series, or of another type or layout, refuses the series.
  const std::string prefix(support::trim(sr::CGPNAM));
  std::vector<std::string> members;
  for (int j = 2; j <= inb; ++j)
    members.push_back(support::fit(prefix + series_number_text(sr::NAM1 + (j - 1) * step, sr::NBCNUM), 16));
  std::string record;
  GroupDim first;
  if (int resp = read_group_dim(hfilem, hluout, sr::CGPNAM1, first, record)) {
    return refuse({" ENREGISTREMENT ", trim_right(record), " ILLISIBLE, IRESP= ", resp});
  }
  int nt = std::max(first.it, 0);
  for (const std::string &m : members) {
    GroupDim d;
    const int resp = read_group_dim(hfilem, hluout, m, d, record);
    if (resp == model_files::kRecordAbsent && record == group_record_name(m, ".TYPE"))
      return refuse({" LE GROUPE ", trim_right(m), " MANQUE DANS LA SERIE "});
    if (resp != 0) return refuse({" ENREGISTREMENT ", trim_right(record), " ILLISIBLE, IRESP= ", resp});
    if (!same_layout(first, d))
      return refuse({" LE GROUPE ", trim_right(m), " N'A PAS LE TYPE OU LES DIMENSIONS DE ", trim_right(sr::CGPNAM1)});
    nt += std::max(d.it, 0);
  }

  // The joined group is allocated once, with the shapes of its type; each
  // member's values are read into their time slices, the rest of it into
  // the store, copied and freed.
  GroupArrays stretch, joined;
  take_loaded_group(stretch);
  if (!allocate_joined(stretch, nt, joined)) {
    const std::string type = stretch.type;
    stretch.release();
    return refuse({" TYPE DE GROUPE ", type, " INCONNU "});
  }
  int t0 = 0;
  copy_stretch(stretch, joined, t0, true);
  t0 += stretch.times();
  stretch.release();
  for (const std::string &m : members) {
    // The values go straight to their times in the joined group.
    const bool in_place = read_diachro_joined(hfilem, hluout, m, joined.xvar, t0);
    if (modd_alloc_fordiachro::LPBREAD) return;  // read_diachro left the store empty
    take_loaded_group(stretch);
    copy_stretch(stretch, joined, t0, false, in_place);
    t0 += stretch.times();
    stretch.release();
  }
  put_loaded_group(joined);
}

}  // namespace zephlot
