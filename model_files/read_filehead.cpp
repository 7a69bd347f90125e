#include "model_files/read_filehead.hpp"

#include <algorithm>
#include <climits>
#include <new>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmread.hpp"
#include "model_files/group_list.hpp"
#include "model_files/ini_cst.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/modd_time.hpp"
#include "model_files/modd_time1.hpp"
#include "model_files/mode_gridcart.hpp"
#include "model_files/mode_gridproj.hpp"
#include "model_files/saved_grid_geography.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"

namespace model_files {
namespace d1 = modd_dim1;
namespace g1 = modd_grid1;

using support::FArray;

namespace {

// A grid whose 3-D fields hold more points than the largest record that
// the record reader accepts cannot come from a model file.
constexpr long long kMaxGridPoints = 150000000;

// Reads one record of the file into a variable; returns the response code.
// The comment is not used by the head reader.
class Records {
 public:
  Records(std::string_view file, std::string_view luout) : file_(file), luout_(luout) {}

  template <class Reader, class Value>
  int read(Reader reader, std::string_view name, Value &value) {
    int grid = 0;
    int lench = 0;
    std::string comment(100, ' ');
    int resp = 0;
    reader(file_, name, luout_, 0, value, grid, lench, comment, resp);
    return resp;
  }

  int integer(std::string_view name, int &v) { return read(fmreadn0, name, v); }
  int integers(std::string_view name, FArray<int, 1> &v) { return read(fmreadn1, name, v); }
  int logical(std::string_view name, bool &v) { return read(fmreadl0, name, v); }
  int text(std::string_view name, std::string &v) { return read(fmreadc0, name, v); }
  int real(std::string_view name, float &v) { return read(fmreadx0, name, v); }
  int reals(std::string_view name, FArray<float, 1> &v) { return read(fmreadx1, name, v); }
  int reals(std::string_view name, FArray<float, 2> &v) { return read(fmreadx2, name, v); }

  std::string_view file() const { return support::trim(file_); }

 private:
  std::string_view file_;
  std::string_view luout_;
};

// The grid of the file cannot be built: one line on standard output naming
// the file and the record, then the run stops.
[[noreturn]] void unreadable_record(const Records &file, std::string_view record) {
  support::write_free(6, {"-> le fichier ", file.file(), " : enregistrement ", record,
                          " absent ou illisible, grille impossible a construire"});
  fatal_stop();
}

[[noreturn]] void bad_value(const Records &file, std::string_view record, long long value) {
  support::write_free(6, {"-> le fichier ", file.file(), " : ", record, " =", value,
                          " incorrect, grille impossible a construire"});
  fatal_stop();
}

// KMAX + 2 JPHEXT without overflow, kept within the integer range.
int window_extent(int kmax) {
  const long long e = static_cast<long long>(kmax) + 2LL * modd_parameters::JPHEXT;
  return static_cast<int>(std::clamp<long long>(e, INT_MIN, INT_MAX));
}

// set_dim, giving the responses of the three dimension reads.
void set_dim_reads(std::string_view hfilem, std::string_view hluout, int &kiinf, int &kisup, int &kjinf,
                   int &kjsup, int &kimax, int &kjmax, int &kkmax, int resp[3]) {
  Records file(hfilem, hluout);
  resp[0] = file.integer("IMAX", kimax);
  resp[1] = file.integer("JMAX", kjmax);
  resp[2] = file.integer("KMAX", kkmax);
  const int iext = window_extent(kimax);
  const int jext = window_extent(kjmax);
  if (modd_conf::CCONF != "POSTP") {
    kiinf = 1;
    kjinf = 1;
    kisup = iext;
    kjsup = jext;
  } else {
    if (kiinf < 1 || kisup < 1) {
      kiinf = 1;
      kisup = iext;
    } else {
      kiinf = std::min(kiinf, iext);
      kisup = std::min(kisup, iext);
    }
    if (kjinf < 1 || kjsup < 1) {
      kjinf = 1;
      kjsup = jext;
    } else {
      kjinf = std::min(kjinf, jext);
      kjsup = std::min(kjsup, jext);
    }
  }
  if (kisup < kiinf) {
    const int unit = message_unit(hluout);
    support::write_formatted(unit, "(' THE PROGRAM STOPS IN THE SET_DIM SUBROUTINE ')", {});
    support::write_formatted(unit, "('BECAUSE THE WINDOW BOUNDS ARE NOT CONSISTENT ')", {});
    support::write_formatted(unit, "('KIINF =',I5,' KISUP =',I5,' KJINF =',I5,' KJSUP =',I5)",
                             {kiinf, kisup, kjinf, kjsup});
    fatal_stop();
  }
}

void read_date(Records &file, const std::string &name, date_time &date) {
  FArray<int, 1> day(3);
  if (file.integers(name + "%TDATE", day) == 0) {
    date.year = day(1);
    date.month = day(2);
    date.day = day(3);
  }
  float time = 0.f;
  if (file.real(name + "%TIME", time) == 0) date.time = time;
}

}  // namespace

std::string read_filehead(std::string_view hfilem, std::string_view hluout, int trace) {
  Records file(hfilem, hluout);

  const GroupList group_list = read_group_list(hfilem, hluout);
  if (!group_list.length_read()) {
    support::write_free(6, {"-> le fichier ", support::trim_right(hfilem), " n'est pas diachronique"});
    support::write_free(6, {" (avez-vous fait quilbo une fois pour traiter un fichier synchrone ?)"});
    support::write_free(6, {" (ne pas appliquer quilbo sur la sortie .000 du run)"});
    fatal_stop();
  }

  // Group list: names of 16 characters; a shorter remainder is dropped. A
  // list that cannot be read is empty.
  if (group_list.length_mismatch())
    support::write_free(6, {"-> le fichier ", file.file(), " : MENU_BUDGET.DIM annonce", group_list.length,
                            " caracteres, ce n'est pas la longueur de la liste des groupes MENU_BUDGET : liste ignoree"});
  const std::string &list = group_list.characters;
  std::size_t groups = list.size() / 16;
  if (groups > static_cast<std::size_t>(kMaxGroups)) {
    support::write_free(6, {"-> le fichier ", file.file(), " : plus de ", kMaxGroups,
                            " groupes, les suivants sont ignores"});
    groups = kMaxGroups;
  }
  std::string last_type;
  for (std::size_t g = 0; g < groups; ++g) {
    const std::string_view name = support::trim(std::string_view(list).substr(16 * g, 16));
    const std::string record = (std::string(name) + ".TYPE").substr(0, 16);
    std::string type(4, ' ');
    if (file.text(record, type) == 0) last_type = type;
  }

  const int iinf = d1::NIINF;
  const int jinf = d1::NJINF;
  const int isup = d1::NISUP;
  const int jsup = d1::NJSUP;
  if (trace > 0) support::write_free(6, {" IIINF,IJINF,IISUP,IJSUP ", iinf, jinf, isup, jsup});

  ini_cst();

  int imax = 0;
  if (file.integer("IMAX", imax) != 0) {
    d1::NIMAX = 0;
  } else {
    read_dimgridref(hfilem, hluout, trace);
    compcoord_fordiachro(0);
  }

  d1::NIINF = iinf;
  d1::NJINF = jinf;
  d1::NISUP = isup;
  d1::NJSUP = jsup;
  return last_type;
}

void set_dim(std::string_view hfilem, std::string_view hluout, int &kiinf, int &kisup, int &kjinf, int &kjsup,
             int &kimax, int &kjmax, int &kkmax) {
  int resp[3];
  set_dim_reads(hfilem, hluout, kiinf, kisup, kjinf, kjsup, kimax, kjmax, kkmax, resp);
}

void read_dimgridref(std::string_view hfilem, std::string_view hluout, int trace) {
  Records file(hfilem, hluout);
  modd_conf::CCONF = "POSTP";

  const int iinf = d1::NIINF;
  const int isup = d1::NISUP;
  const int jinf = d1::NJINF;
  const int jsup = d1::NJSUP;
  d1::NIINF = d1::NISUP = d1::NJINF = d1::NJSUP = 0;
  // Dimensions of the previous file must not stand in for records that
  // this file lacks.
  d1::NIMAX = d1::NJMAX = d1::NKMAX = 0;
  if (file.integer("IMAX", d1::NIMAX) != 0) unreadable_record(file, "IMAX");

  if (trace > 4) support::write_free(6, {"Av SET_DIM NIMAX=", d1::NIMAX});
  int resp[3];
  set_dim_reads(hfilem, hluout, d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP, d1::NIMAX, d1::NJMAX, d1::NKMAX, resp);
  if (trace > 4) support::write_free(6, {"Ap SET_DIM NIMAX=", d1::NIMAX});

  // Flags of the previous file must not stand in for absent records.
  modd_conf::LCARTESIAN = false;
  modd_conf::LTHINSHELL = false;
  file.logical("CARTESIAN", modd_conf::LCARTESIAN);
  file.logical("THINSHELL", modd_conf::LTHINSHELL);
  if (trace > 4) {
    support::write_free(6, {" LCARTESIAN=", modd_conf::LCARTESIAN});
    support::write_free(6, {" LTHINSHELL=", modd_conf::LTHINSHELL});
  }

  std::string storage(2, ' ');
  modd_conf::CSTORAGE_TYPE = file.text("STORAGE_TYPE", storage) == 0 ? storage : "MT";
  support::write_free(6, {" CSTORAGE_TYPE =", modd_conf::CSTORAGE_TYPE});
  const bool one_level = one_level_storage(modd_conf::CSTORAGE_TYPE);

  // A grid header that cannot give a grid stops the run before any array
  // is sized from it. A one-level file needs no level count.
  if (resp[1] != 0) unreadable_record(file, "JMAX");
  if (!one_level && resp[2] != 0) unreadable_record(file, "KMAX");
  if (d1::NIMAX <= 0) bad_value(file, "IMAX", d1::NIMAX);
  if (d1::NJMAX <= 0) bad_value(file, "JMAX", d1::NJMAX);
  if (!one_level && d1::NKMAX <= 0) bad_value(file, "KMAX", d1::NKMAX);
  if (modd_parameters::JPHEXT <= 0) bad_value(file, "JPHEXT", modd_parameters::JPHEXT);
  const long long halo = modd_parameters::JPHEXT;
  const long long iiu_l = d1::NIMAX + 2 * halo;
  const long long iju_l = d1::NJMAX + 2 * halo;
  const long long iku_l = one_level ? 1 : d1::NKMAX + 2LL;
  if (iiu_l > kMaxGridPoints || iju_l > kMaxGridPoints || iiu_l * iju_l > kMaxGridPoints ||
      iiu_l * iju_l * iku_l > kMaxGridPoints) {
    support::write_free(6, {"-> le fichier ", file.file(), " : grille de ", d1::NIMAX, d1::NJMAX, d1::NKMAX,
                            " points trop grande, grille impossible a construire"});
    fatal_stop();
  }
  const int iiu = static_cast<int>(iiu_l);
  const int iju = static_cast<int>(iju_l);
  const int iku = static_cast<int>(iku_l);
  const int iib = modd_parameters::JPHEXT + 1;
  const int ijb = iib;
  const int ikb = 2;
  const int iie = iiu - modd_parameters::JPHEXT;
  const int ije = iju - modd_parameters::JPHEXT;
  const int ike = iku - 1;
  if (trace > 2) support::write_free(6, {"* in READ_DIMGRIDREF"});
  support::write_free(6, {" IIB, IJB, IKB= ", iib, ijb, ikb});
  support::write_free(6, {" IIE, IJE, IKE= ", iie, ije, ike});
  support::write_free(6, {" IIU, IJU, IKU= ", iiu, iju, iku});

  // Fresh arrays: nothing of the previous file survives in them.
  try {
    g1::XXHAT.resize(iiu);
    g1::XYHAT.resize(iju);
    g1::XZHAT.resize(iku);
    g1::XZS.resize(iiu, iju);
    g1::XZSMT.resize(iiu, iju);
    g1::XZZ.resize(iiu, iju, iku);
    g1::XDXHAT.resize(iiu);
    g1::XDYHAT.resize(iju);
    g1::XMAP.resize(iiu, iju);
    g1::XLAT.resize(iiu, iju);
    g1::XLON.resize(iiu, iju);
  } catch (const std::bad_alloc &) {
    support::write_free(6, {"Out of memory"});
    fatal_stop();
  }

  d1::NIINF = 1;
  d1::NJINF = 1;
  d1::NISUP = iiu;
  d1::NJSUP = iju;

  set_light_grid(hfilem, hluout, iiu, iju, iku);

  if (iinf != 0 && isup != 0 && jinf != 0 && jsup != 0) {
    d1::NIINF = iinf;
    d1::NISUP = isup;
    d1::NJINF = jinf;
    d1::NJSUP = jsup;
  }
}

void set_light_grid(std::string_view hfilem, std::string_view hluout, int kiu, int kju, int kku) {
  namespace gr = modd_grid;
  Records file(hfilem, hluout);
  const bool one_level = one_level_storage(modd_conf::CSTORAGE_TYPE);

  int masdev = 43;
  file.integer("MASDEV", masdev);

  file.real("LON0", gr::XLON0);
  file.real("LAT0", gr::XLAT0);
  file.real("BETA", gr::XBETA);

  // Without the coordinates of its points there is no grid.
  if (file.reals("XHAT", g1::XXHAT) != 0) unreadable_record(file, "XHAT");
  if (file.reals("YHAT", g1::XYHAT) != 0) unreadable_record(file, "YHAT");

  if (!modd_conf::LCARTESIAN) {
    file.real("RPK", gr::XRPK);
    file.real("LONORI", gr::XLONORI);
    file.real("LATORI", gr::XLATORI);
    if (masdev <= 45) {
      // Older files give the position of the point halfway between the
      // first and the third u (v) point; the origin lies that far back.
      file.real("LONOR", gr::XLONORI);
      file.real("LATOR", gr::XLATORI);
      const float x = -(g1::XXHAT(1) + g1::XXHAT(3)) / 2.f;
      const float y = -(g1::XYHAT(1) + g1::XYHAT(3)) / 2.f;
      float lat = 0.f;
      float lon = 0.f;
      sm_latlon_s(gr::XLATORI, gr::XLONORI, x, y, lat, lon);
      gr::XLATORI = lat;
      gr::XLONORI = lon;
    }
  }

  // Orography: a 2-D field, or the values of the one physical row of a
  // file with NJMAX = 1, given to every row; else flat ground.
  if (file.reals("ZS", g1::XZS) != 0) {
    FArray<float, 1> row(kiu);
    if (file.reals("ZS", row) == 0) {
      for (int j = 1; j <= kju; ++j)
        for (int i = 1; i <= kiu; ++i) g1::XZS(i, j) = row(i);
    } else {
      g1::XZS.fill(0.f);
    }
  }

  // A one-level file has no vertical grid to need level heights for; its
  // heights lie on the ground.
  if (file.reals("ZHAT", g1::XZHAT) != 0 && !one_level) unreadable_record(file, "ZHAT");

  g1::LSLEVE = false;
  g1::XLEN1 = 7500.f;
  g1::XLEN2 = 2500.f;
  if (masdev > 46) {
    file.logical("SLEVE", g1::LSLEVE);
    // Without a smoothed orography the whole orography is taken as large
    // scale, as for files of older versions.
    if (file.reals("ZSMT", g1::XZSMT) != 0) g1::XZSMT = g1::XZS;
    if (g1::LSLEVE) {
      file.real("LEN1", g1::XLEN1);
      file.real("LEN2", g1::XLEN2);
      support::write_free(6, {"set_light_grid: SLEVE=", g1::LSLEVE, g1::XLEN1, g1::XLEN2});
    }
  } else {
    g1::XZSMT = g1::XZS;
  }

  read_date(file, "DTEXP", modd_time::TDTEXP);
  read_date(file, "DTCUR", modd_time1::TDTCUR);
  read_date(file, "DTMOD", modd_time1::TDTMOD);
  read_date(file, "DTSEG", modd_time::TDTSEG);

  constexpr bool kDefer = true;
  if (modd_conf::LCARTESIAN)
    sm_gridcart(hluout, g1::XXHAT, g1::XYHAT, g1::XZHAT, g1::XZS, g1::LSLEVE, g1::XLEN1, g1::XLEN2, g1::XZSMT,
                g1::XDXHAT, g1::XDYHAT, g1::XZZ, kDefer);
  else
    sm_gridproj(hluout, g1::XXHAT, g1::XYHAT, g1::XZHAT, g1::XZS, g1::LSLEVE, g1::XLEN1, g1::XLEN2, g1::XZSMT,
                gr::XLATORI, gr::XLONORI, g1::XMAP, g1::XLAT, g1::XLON, g1::XDXHAT, g1::XDYHAT, g1::XZZ, kDefer);
  defer_builder_heights();
  saved_grid_geography::pending = !modd_conf::LCARTESIAN;
  saved_grid_geography::latori = gr::XLATORI;
  saved_grid_geography::lonori = gr::XLONORI;
}

void grid_geography() {
  if (!saved_grid_geography::pending) return;
  saved_grid_geography::pending = false;
  sm_gridproj_geography(saved_grid_geography::latori, saved_grid_geography::lonori, g1::XXHAT, g1::XYHAT, g1::XMAP,
                        g1::XLAT, g1::XLON);
}

}  // namespace model_files
