// File head and grid header: the grid that a conformal and a Cartesian file
// build, the variants of the header, the window, the group list, and the
// headers that cannot give a grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/grid_test_util.hpp"
#include "fixtures/scratch_dir.hpp"
#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/fatal_stop.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_cst.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/modd_time.hpp"
#include "model_files/modd_time1.hpp"
#include "model_files/read_filehead.hpp"
#include "support/format.hpp"

namespace {
namespace co = modd_coord;
namespace g1 = modd_grid1;

class FileHead : public fixtures::ScratchDirTest {};
class SetDim : public fixtures::ScratchDirTest {};

using namespace model_files;
using namespace grid_test;
using fixtures::ModelDescription;

constexpr double kMetres = 0.05;  // single-precision heights of a few km

// Great-circle distance on the model's sphere (metres).
double distance(double lat1, double lon1, double lat2, double lon2) {
  const double d = 3.14159265358979 / 180.;
  const double a = std::sin(d * (lat2 - lat1) / 2.);
  const double b = std::sin(d * (lon2 - lon1) / 2.);
  const double h = a * a + std::cos(d * lat1) * std::cos(d * lat2) * b * b;
  return 2. * 6371229. * std::asin(std::sqrt(h));
}

// Heights of grid position N, as the plotting program places them, against
// the fixture's geometry.
void expect_heights(const ModelDescription &desc, int n) {
  compcoord_fordiachro(n);
  const auto &zz = position_heights();
  for (int k = 1; k <= zz.extent(3); ++k)
    for (int j = 1; j <= zz.extent(2); ++j)
      for (int i = 1; i <= zz.extent(1); ++i)
        ASSERT_NEAR(zz(i, j, k), fixtures::height(desc, n, i, j, k), kMetres) << n << " " << i << " " << j << " " << k;
}

// Columns, rows and levels of the seven grid positions, and their heights.
void expect_positions(const ModelDescription &desc) {
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    for (int i = 1; i <= fixtures::iiu(desc); ++i) {
      EXPECT_NEAR(co::XXX(i, n), fixtures::grid_x(desc, n, i), 1e-2);
      const double dx = i < fixtures::iiu(desc) ? fixtures::grid_x(desc, n, i + 1) - fixtures::grid_x(desc, n, i)
                                                : fixtures::grid_x(desc, n, i) - fixtures::grid_x(desc, n, i - 1);
      EXPECT_NEAR(co::XXDXHAT(i, n), dx, 1e-2);
    }
    for (int j = 1; j <= fixtures::iju(desc); ++j) EXPECT_NEAR(co::XXY(j, n), fixtures::grid_y(desc, n, j), 1e-2);
    for (int k = 1; k <= fixtures::iku(desc); ++k) EXPECT_NEAR(co::XXZ(k, n), fixtures::flat_height(desc, n, k), 1e-2);
    expect_heights(desc, n);
  }
}

void expect_common_grid(const ModelDescription &desc) {
  EXPECT_EQ(modd_dim1::NIMAX, desc.nimax);
  EXPECT_EQ(modd_dim1::NJMAX, desc.njmax);
  EXPECT_EQ(modd_dim1::NKMAX, desc.nkmax);
  const int iiu = fixtures::iiu(desc), iju = fixtures::iju(desc), iku = fixtures::iku(desc);
  ASSERT_EQ(g1::XXHAT.extent(1), iiu);
  ASSERT_EQ(g1::XYHAT.extent(1), iju);
  ASSERT_EQ(g1::XZHAT.extent(1), iku);
  ASSERT_EQ(g1::XZS.extent(1), iiu);
  ASSERT_EQ(g1::XZS.extent(2), iju);
  ASSERT_EQ(g1::XZZ.extent(3), iku);
  position_heights();
  for (int i = 1; i <= iiu; ++i) EXPECT_EQ(g1::XXHAT(i), static_cast<float>(fixtures::xhat(desc, i)));
  for (int j = 1; j <= iju; ++j) EXPECT_EQ(g1::XYHAT(j), static_cast<float>(fixtures::yhat(desc, j)));
  const std::vector<double> z = fixtures::zhat(desc);
  for (int k = 1; k <= iku; ++k) EXPECT_EQ(g1::XZHAT(k), static_cast<float>(z[k - 1]));
  for (int j = 1; j <= iju; ++j)
    for (int i = 1; i <= iiu; ++i) {
      EXPECT_NEAR(g1::XZS(i, j), fixtures::orography(desc, fixtures::grid_x(desc, 1, i), fixtures::grid_y(desc, 1, j)),
                  1e-3);
      for (int k = 1; k <= iku; ++k) ASSERT_NEAR(g1::XZZ(i, j, k), fixtures::w_height(desc, i, j, k), kMetres);
    }
  for (int i = 1; i <= iiu; ++i) EXPECT_FLOAT_EQ(g1::XDXHAT(i), static_cast<float>(desc.dx));
  for (int j = 1; j <= iju; ++j) EXPECT_FLOAT_EQ(g1::XDYHAT(j), static_cast<float>(desc.dy));
  EXPECT_EQ(modd_time1::TDTCUR.year, desc.dtcur.year);
  EXPECT_EQ(modd_time1::TDTCUR.day, desc.dtcur.day);
  EXPECT_EQ(modd_time1::TDTCUR.time, static_cast<float>(desc.dtcur.seconds));
  EXPECT_EQ(modd_time::TDTEXP.month, desc.dtexp.month);
  EXPECT_EQ(modd_conf::CCONF, "POSTP");
  EXPECT_EQ(modd_cst::XRADIUS, 6371229.f);
  // The user's window is left as it was (unset).
  EXPECT_EQ(modd_dim1::NIINF, 0);
  EXPECT_EQ(modd_dim1::NISUP, 0);
  EXPECT_EQ(modd_dim1::NJINF, 0);
  EXPECT_EQ(modd_dim1::NJSUP, 0);
}

TEST_F(FileHead, ConformalFileBuildsTheGrid) {
  ModelDescription desc;
  desc.base = "fh_conformal";
  std::string type;
  const auto lines = load(desc, &type);
  expect_common_grid(desc);
  EXPECT_FALSE(modd_conf::LCARTESIAN);
  EXPECT_EQ(modd_conf::CSTORAGE_TYPE, "MT");
  EXPECT_FLOAT_EQ(modd_grid::XRPK, static_cast<float>(desc.rpk));
  EXPECT_FLOAT_EQ(modd_grid::XLATORI, static_cast<float>(desc.latori));
  EXPECT_EQ(type, "CART");

  // Latitude, longitude and map factor of the mass points; the map factor
  // against the ratio of conformal to great-circle distances.
  grid_geography();
  for (int j = 1; j < fixtures::iju(desc); ++j)
    for (int i = 1; i < fixtures::iiu(desc); ++i) {
      double lat = 0., lon = 0., lat2 = 0., lon2 = 0.;
      const double x = fixtures::grid_x(desc, 1, i), y = fixtures::grid_y(desc, 1, j);
      fixtures::latlon(desc, x, y, lat, lon);
      EXPECT_NEAR(g1::XLAT(i, j), lat, 1e-4);
      EXPECT_NEAR(g1::XLON(i, j), lon, 1e-4);
      fixtures::latlon(desc, x + 100., y, lat2, lon2);
      EXPECT_NEAR(g1::XMAP(i, j), 100. / distance(lat, lon, lat2, lon2), 1e-4);
    }
  expect_positions(desc);

  const std::vector<std::string> expected = {
      support::free_form({" CSTORAGE_TYPE =", "MT"}),
      support::free_form({" IIB, IJB, IKB= ", 2, 2, 2}),
      support::free_form({" IIE, IJE, IKE= ", 9, 7, 7}),
      support::free_form({" IIU, IJU, IKU= ", 10, 8, 8}),
      " CCONF=POSTP CSTORAGE_TYPE=MT",
  };
  for (const auto &l : expected) EXPECT_TRUE(has_line(lines, l)) << l;
  EXPECT_TRUE(has_line(lines, support::free_form({" ******* COMPCOORD_FORDIACHRO  ZHAT(IKE+1) ",
                                                  g1::XZHAT(8)})));
}

TEST_F(FileHead, CartesianFileBuildsTheGrid) {
  ModelDescription desc;
  desc.base = "fh_cartesian";
  desc.cartesian = true;
  desc.dx = 2000.;
  desc.dy = 2500.;
  desc.x_first = -1000.;
  const auto lines = load(desc);
  expect_common_grid(desc);
  EXPECT_TRUE(modd_conf::LCARTESIAN);
  // No projection: latitudes, longitudes and map factor stay as allocated.
  grid_geography();
  for (const float v : g1::XLAT) EXPECT_EQ(v, 0.f);
  for (const float v : g1::XMAP) EXPECT_EQ(v, 0.f);
  EXPECT_FALSE(has_line(lines, "CCONF="));
  expect_positions(desc);
}

// Model versions: 45 and below give the origin through the position of the
// point between the first and third u and v points; no "MASDEV" means 43;
// 46 reads the origin directly and has no smooth levels; 47 and later read
// them.
TEST_F(FileHead, ModelVersionsOfTheHeader) {
  struct Case {
    const char *name;
    int masdev;
    bool omit_masdev;
    bool sleve;
    bool omit_zsmt;
    float zsmt_fraction;  // of ZS expected in XZSMT
  };
  const Case cases[] = {
      {"version 45", 45, false, false, false, 1.f},
      {"no version", 45, true, false, false, 1.f},
      {"version 46", 46, false, false, false, 1.f},
      {"version 47 with smooth levels", 47, false, true, false, 0.5f},
      {"version 47 without ZSMT", 47, false, false, true, 1.f},
  };
  int n = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ModelDescription desc;
    desc.base = "fh_version" + std::to_string(++n);
    desc.masdev = c.masdev;
    desc.sleve = c.sleve;
    desc.len1 = 8000.;
    desc.len2 = 2000.;
    if (c.omit_masdev) desc.omit.push_back("MASDEV");
    if (c.omit_zsmt) desc.omit.push_back("ZSMT");
    const auto lines = load(desc);
    EXPECT_NEAR(modd_grid::XLATORI, desc.latori, 1e-4);
    EXPECT_NEAR(modd_grid::XLONORI, desc.lonori, 1e-4);
    EXPECT_EQ(g1::LSLEVE, c.sleve);
    EXPECT_EQ(g1::XLEN1, c.sleve ? 8000.f : 7500.f);
    EXPECT_EQ(g1::XLEN2, c.sleve ? 2000.f : 2500.f);
    EXPECT_EQ(has_line(lines, "set_light_grid: SLEVE="), c.sleve);
    for (std::size_t k = 0; k < g1::XZS.size(); ++k)
      EXPECT_NEAR(g1::XZSMT[k], c.zsmt_fraction * g1::XZS[k], 1e-3);
    position_heights();
    for (int k = 1; k <= fixtures::iku(desc); ++k)
      EXPECT_NEAR(g1::XZZ(4, 3, k), fixtures::w_height(desc, 4, 3, k), kMetres);
  }
}

// Storage types "PG" and "SU": one level (IKU = 1, IKE = 0) on the ground,
// on a conformal and on a Cartesian grid; every position's level height is
// ZHAT(1) and the heights of position K are its ground heights.
TEST_F(FileHead, OneLevelFiles) {
  int n = 0;
  for (const char *storage : {"PG", "SU"}) {
    for (const bool cartesian : {false, true}) {
      SCOPED_TRACE(std::string(storage) + (cartesian ? " Cartesian" : " conformal"));
      ModelDescription desc;
      desc.base = "fh_onelevel" + std::to_string(++n);
      desc.storage_type = storage;
      desc.cartesian = cartesian;
      const auto lines = load(desc);
      EXPECT_EQ(modd_conf::CSTORAGE_TYPE, storage);
      EXPECT_TRUE(has_line(lines, support::free_form({" IIE, IJE, IKE= ", 9, 7, 0})));
      EXPECT_TRUE(has_line(lines, support::free_form({" IIU, IJU, IKU= ", 10, 8, 1})));
      EXPECT_FALSE(has_line(lines, "COMPCOORD_FORDIACHRO"));
      position_heights();
      ASSERT_EQ(g1::XZZ.extent(3), 1);
      for (int j = 1; j <= 8; ++j)
        for (int i = 1; i <= 10; ++i) EXPECT_EQ(g1::XZZ(i, j, 1), g1::XZS(i, j));
      for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(co::XXZ(1, p), g1::XZHAT(1));
        compcoord_fordiachro(p);
        const auto &zz = position_heights();
        const auto &zs = ground_heights(p);
        for (int j = 1; j <= 8; ++j)
          for (int i = 1; i <= 10; ++i) ASSERT_EQ(zz(i, j, 1), zs(i, j, p)) << p;
        if (p == 1 || p == 4) expect_heights(desc, p);
      }
    }
  }
}

// A file of one physical row (NJMAX = 1) with the "ZS" record of that row:
// the same orography in every row (1, 2 and 3 with a halo of 1); the
// extents of the grid.
TEST_F(FileHead, SingleRowFile) {
  for (const int halo : {1, 2}) {
    SCOPED_TRACE(halo);
    ModelDescription desc;
    desc.base = "fh_single_row" + std::to_string(halo);
    desc.nimax = 10;
    desc.njmax = 1;
    desc.nkmax = 20;
    desc.jphext = halo;
    desc.zs_single_row = true;
    modd_parameters::JPHEXT = halo;
    const auto lines = load(desc);
    if (halo == 1) {
      EXPECT_TRUE(has_line(lines, support::free_form({" IIB, IJB, IKB= ", 2, 2, 2})));
      EXPECT_TRUE(has_line(lines, support::free_form({" IIE, IJE, IKE= ", 11, 2, 21})));
      EXPECT_TRUE(has_line(lines, support::free_form({" IIU, IJU, IKU= ", 12, 3, 22})));
    }
    ASSERT_EQ(g1::XZS.extent(1), fixtures::iiu(desc));
    ASSERT_EQ(g1::XZS.extent(2), 1 + 2 * halo);
    for (int i = 1; i <= g1::XZS.extent(1); ++i) {
      const double zs = fixtures::orography(desc, fixtures::grid_x(desc, 1, i), fixtures::grid_y(desc, 1, 2));
      EXPECT_NEAR(g1::XZS(i, 2), zs, 1e-3);
      for (int j = 1; j <= g1::XZS.extent(2); ++j) EXPECT_EQ(g1::XZS(i, j), g1::XZS(i, 2));
    }
  }
}

// Window fitting of set_dim: before any grid header the whole domain; then
// bounds clamped to the grid, and the whole range when a bound is below 1.
TEST_F(SetDim, WindowFitsTheGrid) {
  write_records("fh_setdim", {int_record("IMAX", 100), int_record("JMAX", 50), int_record("KMAX", 10)});
  open_model("fh_setdim");
  struct Case {
    const char *name;
    bool header_read;
    int iinf, isup, jinf, jsup;
    int want_iinf, want_isup, want_jinf, want_jsup;
  };
  const Case cases[] = {
      {"no header yet", false, 5, 9, 5, 9, 1, 102, 1, 52},
      {"clamped", true, 3, 500, 2, 20, 3, 102, 2, 20},
      {"both clamped", true, 200, 500, 60, 70, 102, 102, 52, 52},
      {"lower bound 0", true, 0, 40, 4, 0, 1, 102, 1, 52},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    modd_conf::CCONF = c.header_read ? "POSTP" : "     ";
    int iinf = c.iinf, isup = c.isup, jinf = c.jinf, jsup = c.jsup, imax = 0, jmax = 0, kmax = 0;
    set_dim("fh_setdim", kListing, iinf, isup, jinf, jsup, imax, jmax, kmax);
    EXPECT_EQ(imax, 100);
    EXPECT_EQ(jmax, 50);
    EXPECT_EQ(kmax, 10);
    EXPECT_EQ(iinf, c.want_iinf);
    EXPECT_EQ(isup, c.want_isup);
    EXPECT_EQ(jinf, c.want_jinf);
    EXPECT_EQ(jsup, c.want_jsup);
  }
}

// The user's inverted window survives a file head; set_dim on it stops.
TEST_F(SetDim, InvertedWindowIsKeptByTheHeadAndStopsSetDim) {
  const auto lines = grid_test::stop_lines(
      [] {
        ModelDescription desc;
        desc.base = "fh_window";
        modd_dim1::NIINF = 5;
        modd_dim1::NISUP = 3;
        modd_dim1::NJINF = 1;
        modd_dim1::NJSUP = 4;
        load(desc);
        if (modd_dim1::NIINF != 5 || modd_dim1::NISUP != 3 || modd_dim1::NJINF != 1 || modd_dim1::NJSUP != 4)
          std::_Exit(3);
        std::printf(" HEAD READ\n");
        set_dim(desc.base, kListing, modd_dim1::NIINF, modd_dim1::NISUP, modd_dim1::NJINF, modd_dim1::NJSUP,
                modd_dim1::NIMAX, modd_dim1::NJMAX, modd_dim1::NKMAX);
      });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], " HEAD READ");
  EXPECT_EQ(lines[1], " THE PROGRAM STOPS IN THE SET_DIM SUBROUTINE ");
  EXPECT_EQ(lines[2], "BECAUSE THE WINDOW BOUNDS ARE NOT CONSISTENT ");
  EXPECT_EQ(lines[3], "KIINF =    5 KISUP =    3 KJINF =    1 KJSUP =    4");
}

TEST_F(FileHead, FileThatIsNotDiachronicStopsTheRun) {
  const auto lines = grid_test::stop_lines(
      [] {
        write_records("fh_synchronous", {int_record("IMAX", 5)});
        open_model("fh_synchronous");
        read_filehead("fh_synchronous              ", kListing);
      });
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  exit from FMREAD with IRESP:         -47");
  const std::vector<std::string> tail(lines.end() - 3, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{
                      " -> le fichier fh_synchronous n'est pas diachronique",
                      "  (avez-vous fait quilbo une fois pour traiter un fichier synchrone ?)",
                      "  (ne pas appliquer quilbo sur la sortie .000 du run)"}));
}

// Without "IMAX": the group list and the type of its last typed group, no
// grid, the window unchanged. Names are cut every 16 characters and a
// shorter remainder is dropped; a type record name is cut to 16.
TEST_F(FileHead, FileWithoutGridHeader) {
  fixtures::Records records = group_list({"GRPA", "  GRPB", "ABCDEFGHIJKLMN", "NOTYPE"}, "GRPC    ");
  records.push_back(text_record("GRPA.TYPE", "CART"));
  records.push_back(text_record("GRPB.TYPE", "MASK"));
  records.push_back(text_record("ABCDEFGHIJKLMN.T", "DRST"));
  records.push_back(text_record("GRPC.TYPE", "SSOL"));
  write_records("fh_nogrid", records);
  open_model("fh_nogrid");
  modd_dim1::NIMAX = 7;
  modd_dim1::NIINF = 2;
  modd_dim1::NISUP = 6;
  std::string type;
  const auto lines = fixtures::output_of([&] { type = read_filehead("fh_nogrid", kListing); });
  EXPECT_EQ(type, "DRST");
  EXPECT_EQ(modd_dim1::NIMAX, 0);
  EXPECT_FALSE(g1::XXHAT.allocated());
  EXPECT_EQ(modd_dim1::NIINF, 2);
  EXPECT_EQ(modd_dim1::NISUP, 6);
  EXPECT_EQ(modd_cst::XPI, 3.1415927f);
  EXPECT_TRUE(has_line(lines, "   | HRECFM = NOTYPE.TYPE"));
  EXPECT_FALSE(has_line(lines, "GRPC"));
}

// Headers that cannot give a grid: one line naming the file and the record,
// then the run stops, before any array is sized from them.
TEST_F(FileHead, HeadersThatCannotGiveAGridStopTheRun) {
  struct Case {
    const char *name;
    std::vector<std::string> omit;
    fixtures::Records replace;
    int jphext;
    std::string line;
  };
  const std::string tail = " grille impossible a construire";
  const Case cases[] = {
      {"IMAX 0", {}, {int_record("IMAX", 0)}, 1,
       support::free_form({"-> le fichier ", "fh_bad", " : ", "IMAX", " =", 0, " incorrect,"}) + tail},
      {"JMAX absent", {"JMAX"}, {}, 1,
       " -> le fichier fh_bad : enregistrement JMAX absent ou illisible," + tail},
      {"KMAX negative", {}, {int_record("KMAX", -2)}, 1,
       support::free_form({"-> le fichier ", "fh_bad", " : ", "KMAX", " =", -2, " incorrect,"}) + tail},
      {"halo 0", {}, {}, 0,
       support::free_form({"-> le fichier ", "fh_bad", " : ", "JPHEXT", " =", 0, " incorrect,"}) + tail},
      {"XHAT too short", {}, {real_record("XHAT", {0., 1000., 2000.})}, 1,
       " -> le fichier fh_bad : enregistrement XHAT absent ou illisible," + tail},
      {"YHAT absent", {"YHAT"}, {}, 1, " -> le fichier fh_bad : enregistrement YHAT absent ou illisible," + tail},
      {"ZHAT absent", {"ZHAT"}, {}, 1, " -> le fichier fh_bad : enregistrement ZHAT absent ou illisible," + tail},
      {"grid too large", {}, {int_record("IMAX", 100000), int_record("JMAX", 100000)}, 1,
       support::free_form({"-> le fichier ", "fh_bad", " : grille de ", 100000, 100000, 6,
                           " points trop grande,"}) + tail},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = grid_test::stop_lines(
        [&] {
          ModelDescription desc;
          desc.base = "fh_bad";
          desc.omit = c.omit;
          desc.replace = c.replace;
          modd_parameters::JPHEXT = c.jphext;
          fixtures::write_model_file(desc);
          open_model(desc.base);
          read_filehead(desc.base, kListing);
        });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), c.line);
  }
}

// Every grid header replaces the grid: arrays of the new sizes, nothing of
// the previous file in them, and the Cartesian flag of the new file (false
// when its header has none).
TEST_F(FileHead, NextFileReplacesTheGrid) {
  ModelDescription first;
  first.base = "fh_first";
  load(first);
  grid_geography();
  ASSERT_NE(g1::XLAT(3, 3), 0.f);

  ModelDescription second;
  second.base = "fh_second";
  second.cartesian = true;
  second.nimax = 4;
  second.njmax = 3;
  second.nkmax = 3;
  second.hill.height = 300.;
  load(second);
  EXPECT_TRUE(modd_conf::LCARTESIAN);
  grid_geography();
  ASSERT_EQ(g1::XLAT.extent(1), 6);
  ASSERT_EQ(g1::XLAT.extent(2), 5);
  for (const float v : g1::XLAT) EXPECT_EQ(v, 0.f);
  EXPECT_EQ(co::XXX.extent(1), 6);
  expect_common_grid(second);
  expect_heights(second, 5);

  ModelDescription third;
  third.base = "fh_third";
  third.omit = {"CARTESIAN"};
  const auto lines = load(third);
  EXPECT_FALSE(modd_conf::LCARTESIAN);
  EXPECT_TRUE(has_line(lines, "CCONF=POSTP"));
  expect_common_grid(third);
}

}  // namespace
