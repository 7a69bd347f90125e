#include "zephlot/dialogue/values_file.hpp"

#include "model_files/fm_table.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"

namespace zephlot {

namespace {
constexpr const char *kName = "FICVAL";

// Opens the file on UNIT for appending; -1 after a message on failure.
int open_on(int unit) {
  if (support::units::connected(unit)) return unit;
  const int status = support::units::open_text(unit, kName, "UNKNOWN", true);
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
  if (resp == 0) return open_on(unit);  // reopened when the end-of-run steps closed it
  model_files::fmattr(kName, kName, unit, resp);
  if (resp != 0) {
    say({" Le fichier FICVAL ne peut pas etre attache (plus d unite libre) ; aucune valeur n y est ecrite"});
    return -1;
  }
  if (open_on(unit) < 0) {
    int free_resp = 0;
    model_files::fmfree(kName, kName, free_resp);
    return -1;
  }
  support::write_formatted(kStdout, notice, {});
  return unit;
}

}  // namespace zephlot
