// The group reader on arbitrary group records: the first byte chooses the
// verbosity, the rest is a record list (fuzz_support.hpp) written as the
// model file; the group is named by the first record (its name up to the
// first "."). The group is checked, its type read, and read whole into the
// loaded-group store, as a plot request does; then the store is freed.
// With a first byte of the pictures (picture_model.hpp) the records follow
// the grid header of a small model instead, and a session attaches that
// file and draws the group with the plot request the byte chooses, into a
// metafile that is thrown away: the plots of every kind run on what the
// reader lets through.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "fuzz/picture_model.hpp"
#include "model_files/fmopen.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/group_records.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/read_type.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/directive_input.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/directives/setting_actions.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/main/install_program_routines.hpp"
#include "zephlot/main/zephlot_main.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"

namespace {

namespace al = modd_alloc_fordiachro;
namespace rc = modd_resolvcar;
namespace sr = modd_several_records;

// The group drawn by request R: the records after the grid header, the
// session from the attachment of the file to QUIT.
void draw(const fuzz::Records &records, const std::string &group, int r) {
  static const fuzz::Records grid = fuzz::picture_grid_records();
  fuzz::Records file = grid;
  for (auto &rec : fuzz::group_list_records(group)) file.push_back(std::move(rec));
  file.insert(file.end(), records.begin(), records.end());
  if (!fuzz::write_zdx("g.zdx", file)) return;
  std::ofstream("g.des").flush();
  zephlot::install_program_routines();
  // The window needs a display; QUIT ends the run without leaving the
  // process.
  zephlot::setting_actions::window = [](bool) {};
  zephlot::set_end_of_run([] {
    zephlot::end_of_run();
    throw fuzz::Stop{};
  });
  std::istringstream in("_FILE1_'g'\nLDATFILE=F\n" + fuzz::picture_directives(r, group) + "\nQUIT\n");
  zephlot::directive_input().reset(in);
  zephlot::zephlot_session();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz::start("group", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::begin_input();
  if (size < 1) return 0;
  const fuzz::Records records = fuzz::decode_records(data + 1, size - 1);
  if (records.empty()) {
    fuzz::clean_up();
    return 0;
  }
  const std::string first = records.front().first;
  const std::string group = support::fit(first.substr(0, first.find('.')), 16);
  if (const auto r = fuzz::picture_request(data[0])) {
    fuzz::guard_fatal_stop();
    try {
      draw(records, std::string(support::trim(group)), *r);
    } catch (const fuzz::Stop &) {
    }
    fuzz::clean_up();
    return 0;
  }
  if (!fuzz::write_zdx("g.zdx", records)) {
    fuzz::clean_up();
    return 0;
  }
  zephlot::inidef();
  rc::NVERBIA = data[0] >= 0xF0 ? 3 : 0;
  fuzz::guard_fatal_stop();
  try {
    int kninar = 0, kresp = 0;
    model_files::fmopen("g", "OLD", "OUT_DIA", 0, 2, data[0] >= 0xE0 ? data[0] % 8 : 5, kninar, kresp);
    // The group check of a name without a type record looks for numbered
    // series of that name, up to ten thousand names in four forms: it (and
    // the type reading, which checks the group first) runs for one such
    // input in 32; the others go to the reader directly.
    const std::string type_record = zephlot::group_record_name(group, ".TYPE");
    bool typed = false;
    for (const auto &r : records) typed = typed || r.first == type_record;
    al::LPBREAD = false;
    if (typed || data[0] % 32 == 1) {
      zephlot::read_type("g", "OUT_DIA", group);
      al::LPBREAD = false;
      zephlot::verif_group("g", "OUT_DIA", group);
      if (!al::LPBREAD && sr::LGROUP) zephlot::read_diachro("g", "OUT_DIA", group);
    } else if (data[0] % 4 == 2 && size >= 5) {
      // The columns of a sounding, at a point that may lie outside the group.
      const zephlot::GroupColumns columns{data[1] % 16 - 2, data[2] % 16 - 2, data[3] % 4, data[4] % 4};
      zephlot::read_diachro_columns("g", "OUT_DIA", group, columns);
    } else {
      zephlot::read_diachro("g", "OUT_DIA", group);
    }
  } catch (const fuzz::Stop &) {
  }
  zephlot::free_loaded_group();
  al::LPBREAD = false;
  fuzz::clean_up();
  return 0;
}
