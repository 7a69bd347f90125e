// The main program of zdx2cdf (also started as cdf2zdx).
#include <new>
#include <string>
#include <string_view>

#include "converter/mode_dimlist.hpp"
#include "converter/mode_util.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zdx/zdx.hpp"

namespace converter {

namespace {

using support::write_free;
namespace mu = mode_util;

// The conversion itself, once the command line is checked.
void convert(Direction direction, std::string_view file_name) {
  int ncid = -1, kunit = 0, knbari = 0;
  mu::open_files(direction, file_name, ncid, kunit, knbari);
  workfield_list fields;
  std::int64_t buffer = 0;
  if (direction == Direction::ToNetcdf) {
    mu::parse_zdx(kunit, knbari, fields, buffer);
    mu::def_ncdf(fields, ncid);
    mu::fill_ncdf(kunit, ncid, fields, buffer);
  } else {
    mu::parse_cdf(ncid, fields, buffer);
    mu::build_zdx(ncid, kunit, fields, buffer);
  }
  mu::close_files(kunit, ncid);
  mu::commit_output();
}

}  // namespace

int run(int argc, const char *const *argv) {
  mu::FILES = mu::files{};
  mode_dimlist::reset_dimlist();
  const std::string program = argc >= 1 && argv[0] ? argv[0] : "";
  if (support::is_blank(program)) {
    write_free(6, {"Erreur : le nom du programme est inaccessible ; recompiler le programme avec "
                   "l'option de compilation qui donne acces a la ligne de commande"});
    return 1;
  }
  if (argc != 2) {
    write_free(6, {"Usage : ", support::trim_right(program), " [fichier zdx]"});
    return 1;
  }
  // The direction comes from the program's own name, not from its folder.
  const std::string own = program.substr(program.rfind('/') + 1);
  const Direction direction =
      own.find("zdx2cdf") != std::string::npos ? Direction::ToNetcdf : Direction::ToZdx;

  // A file the record library refuses is a failure of the conversion like
  // any other: reported, the output abandoned, status 1.
  zdx::zdx_set_fatal_rule(zdx::FatalRule::Refuse);
  mu::catch_signals();
  int status = 0;
  try {
    convert(direction, argv[1] ? argv[1] : "");
  } catch (const Failure &) {
    status = 1;
  } catch (const std::bad_alloc &) {
    write_free(6, {"Erreur, memoire insuffisante pour convertir le fichier ", mu::FILES.input});
    status = 1;
  }
  if (status != 0) {
    mu::abandon_files();
    if (!mu::FILES.output.empty())
      write_free(6, {"--> Conversion abandonnee, le fichier ", mu::FILES.output,
                     " n'est ni cree ni modifie"});
  }
  mu::release_signals();
  return status;
}

}  // namespace converter
