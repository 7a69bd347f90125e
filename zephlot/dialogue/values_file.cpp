#include "zephlot/dialogue/values_file.hpp"

#include "model_files/fm_table.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace zephlot {

namespace {
constexpr const char *kName = "FICVAL";

// Opens the file on UNIT; -1 after a message on failure. The first open of
// the run leaves an existing file as it is until its first line is
// written, which replaces it; a reopen in the same run (after the
// end-of-run steps closed it) writes after what the run wrote.
int open_on(int unit, bool append) {
  if (support::units::connected(unit)) return unit;
  const int status = support::units::open_text(unit, kName, "UNKNOWN", append);
  if (status != support::units::kOk) {
    say({" Le fichier FICVAL ne peut pas etre ouvert : ", support::units::status_text(status)});
    return -1;
  }
  return unit;
}
}  // namespace

int values_file_unit(std::string_view notice) {
  int unit = 0, resp = 0;
  model_files::fmlook(kName, kName, unit, resp);
  if (resp == 0) return open_on(unit, true);
  model_files::fmattr(kName, kName, unit, resp);
  if (resp != 0) {
    say({" Le fichier FICVAL ne peut pas etre attache (plus d unite libre) ; aucune valeur n y est ecrite"});
    return -1;
  }
  if (open_on(unit, false) < 0) {
    int free_resp = 0;
    model_files::fmfree(kName, kName, free_resp);
    return -1;
  }
  support::write_formatted(kStdout, notice, {});
  return unit;
}

void values_file_dates(int unit, std::string_view missing) {
  const auto &d = modd_resolvcar::XPRDAT;
  if (!d.allocated()) {
    say({std::string(missing)});
    return;
  }
  support::write_formatted(unit, "(1X,75(1H*))", {});
  support::write_formatted(unit, "(1X,'    Dates courante   *     modele      *   experience    *      segment')", {});
  support::write_formatted(unit, "(1X,' J   An  M  J  Sec.  * An  M  J  Sec.  * An  M  J  Sec.  * An  M  J  Sec.')", {});
  support::write_formatted(unit, "(1X,75(1H*))", {});
  const long rows = std::min<long>(d.extent(1), 16);
  for (long t = 1; t <= d.extent(2); ++t) {
    std::vector<support::Item> items{static_cast<int>(t)};
    for (long k = 1; k <= rows; ++k) items.emplace_back(static_cast<int>(d(k, t)));
    support::write_formatted(unit, "(1X,I3,1X,3(I4,I3,I3,I6,' *'),I4,I3,I3,I6)", items);
  }
}

}  // namespace zephlot
