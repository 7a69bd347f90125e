#include "model_files/fmopen.hpp"

#include <string>

#include "model_files/fm_table.hpp"
#include "model_files/modd_fmdeclar.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"

namespace model_files {
namespace {

void failure_lines(int iresp, std::string_view hfilem, std::string_view hstatu,
                   std::string_view hluout, int knprar, int kftype) {
  const int unit = message_unit(hluout);
  support::write_free(unit, {" exit from FMOPEN with IRESP:", iresp});
  support::write_free(unit, {"   | HFILEM = ", hfilem});
  support::write_free(unit, {"   | HSTATU = ", hstatu});
  support::write_free(unit, {"   | KNPRAR = ", knprar});
  support::write_free(unit, {"   | KFTYPE = ", kftype});
}

}  // namespace

void fmopen(std::string_view hfilem, std::string_view hstatu, std::string_view hluout, int knprar,
            int kftype, int kmelev, int &kninar, int &kresp) {
  kninar = 0;
  auto fail = [&](int iresp) {
    failure_lines(iresp, hfilem, hstatu, hluout, knprar, kftype);
    kresp = iresp;
  };

  // Message level and statistics of the record file.
  const bool statistics = kmelev >= 10;
  const int level = kmelev >= 7 ? 2 : kmelev >= 3 ? 1 : 0;

  if (modd_fmdeclar::NOPEFI > kMaxNamesBeforeOpen) return fail(kTooManyFiles);
  // A name of blanks only is as empty as one of length 0: it would name the
  // hidden files ".des" and ".zdx".
  if (hfilem.empty() || support::is_blank(hfilem)) return fail(kEmptyName);
  if (hfilem.size() > static_cast<std::size_t>(kMaxBaseName)) return fail(kNameTooLong);

  const std::string base(support::trim(hfilem));
  const std::string des_name = base + ".des";
  const std::string zdx_name = base + ".zdx";

  int iresp = 0;
  int des_unit = 0;
  fmattr(des_name, hluout, des_unit, iresp);
  if (iresp != 0) return fail(iresp);
  // The descriptor file is created when missing and left unchanged otherwise.
  iresp = support::units::open_text(des_unit, des_name, "UNKNOWN");
  if (iresp != 0) return fail(iresp);

  int zdx_unit = 0;
  fmattr(zdx_name, hluout, zdx_unit, iresp);
  if (iresp != 0) return fail(iresp);

  // With the abort request a failing open ends the process in the library,
  // unless the program has the library refuse instead: the open then leaves
  // nothing attached, so that the file can be opened again once mended.
  int krep = 0;
  zdx::zdxouv(krep, zdx_unit, true, zdx_name, hstatu, true, statistics, level, knprar, kninar);
  if (krep != 0) {
    int ignored = 0;
    support::units::close(des_unit);
    fmfree(des_name, des_name, ignored);
    fmfree(zdx_name, zdx_name, ignored);
    kninar = 0;
    return fail(krep);
  }

  if (kninar != 0 && kmelev > 6)
    support::write_free(message_unit(hluout), {" file ", zdx_unit, "previously created with ZDX"});

  modd_fmdeclar::NFITYP(zdx_unit) = kftype;
  kresp = 0;
}

}  // namespace model_files
