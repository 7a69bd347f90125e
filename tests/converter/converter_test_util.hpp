// Shared helpers of the converter tests: a scratch folder, a ZDX model file
// holding records of every kind, in-process runs of the main program and
// small readers of netCDF files.
#pragma once

#include <gtest/gtest.h>
#include <netcdf.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "converter/mode_util.hpp"
#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/model_record.hpp"
#include "fixtures/zdx_fixture.hpp"

namespace converter_test {

namespace fs = std::filesystem;
using fixtures::int_words;
using fixtures::model_record;
using fixtures::real_words;
using fixtures::Records;
using fixtures::text_words;
using fixtures::Words;

// A fresh folder, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "converter_test.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir &) = delete;
  ScratchDir &operator=(const ScratchDir &) = delete;

  const fs::path &path() const { return path_; }
  std::string file(const std::string &leaf) const { return (path_ / leaf).string(); }
  // Names of the files in the folder.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const auto &e : fs::directory_iterator(path_)) names.insert(e.path().filename().string());
    return names;
  }

 private:
  fs::path path_;
};

inline std::int64_t bits(std::uint64_t v) { return static_cast<std::int64_t>(v); }

// Grid of the every-kind file: IMAX 4, JMAX 3, KMAX 2 with a halo of one
// point, so 6 x 5 points and 4 levels.
inline constexpr int kIdimx = 6, kIdimy = 5, kIdimz = 4;

inline Words ramp(int n, double start, double step) {
  std::vector<double> v;
  for (int k = 0; k < n; ++k) v.push_back(start + step * k);
  return real_words(v);
}

// A model file holding records of every kind of the type table, group
// records of a diachronic file, records whose names are in no table, and
// words that only survive when copied bit for bit.
inline Records every_kind_records() {
  return {
      {"JPHEXT", model_record(0, "", int_words({1}))},
      {"IMAX", model_record(0, "", int_words({4}))},
      {"JMAX", model_record(0, "", int_words({3}))},
      {"KMAX", model_record(0, "", int_words({2}))},
      {"CARTESIAN", model_record(0, "", {fixtures::logical_word(true)})},
      {"MY_NAME", model_record(0, "", text_words("RUN1 OF THE DAY"))},
      {"XHAT", model_record(2, "x of the u points (m)", ramp(kIdimx, -1000., 1000.))},
      {"YHAT", model_record(3, "y of the v points (m)", ramp(kIdimy, -1000., 1000.))},
      {"ZHAT", model_record(4, "", ramp(kIdimz, -50., 100.))},
      {"ZS", model_record(1, "orography (m)", ramp(kIdimx * kIdimy, 0., 12.5))},
      {"UM", model_record(2, "U wind (m/s)", ramp(kIdimx * kIdimy * kIdimz, -3., 0.25))},
      {"DTCUR%TDATE", model_record(0, "current date", int_words({2021, 7, 14}))},
      {"DTCUR%TIME", model_record(0, "seconds", real_words({10800.}))},
      {"MENU_BUDGET", model_record(0, "", text_words("G1              "))},
      {"G1.TYPE", model_record(0, "", text_words("CART"))},
      {"G1.DIM", model_record(0, "", int_words({6, 5, 4, 3, 1, 1}))},
      {"G1.TITRE", model_record(0, "", text_words("TEMPERATURE"))},
      {"G1.UNITE", model_record(0, "", text_words("K"))},
      {"G1.COMMENT", model_record(0, "", text_words("POTENTIAL TEMPERATURE"))},
      {"G1.PROC1", model_record(1, "", ramp(kIdimx * kIdimy * kIdimz, 280., 0.5))},
      {"G1.DATIM", model_record(0, "", ramp(16, 0., 1.))},
      {"G1.TRAJT", model_record(0, "", real_words({3600., 7200.}))},
      // Names in no table: the words go over bit for bit as doubles.
      {"G1.MASK", model_record(-1, "", {1, 0, bits(0x7FF8000000000123u), bits(0x8000000000000000u)})},
      {"SVM001", model_record(1, "scalar 1", ramp(kIdimx * kIdimy, 0.5, 0.)) },
      {"TG1", model_record(7, "", ramp(kIdimx, 290., 1.))},
      {"EMISTIMES001", model_record(0, "", int_words({-5, 2147483647, -2147483647 - 1}))},
      {"FOO", model_record(0, "Temp\xE9rature", {bits(0xFFF0000000000000u)})},
      {"EMPTY", model_record(0, "no values", {})},
      {"AB%CDEFGHIJ.KLMN", model_record(0, "", real_words({1.5, 2.5}))},
      // "__" in a record name: the variable name alone does not give it back.
      {"G__2.DIM", model_record(0, "", int_words({1, 2}))},
  };
}

// The netCDF header of the every-kind file. Dimensions: DIMX, DIMY, DIMZ
// from IMAX, JMAX, KMAX and the halo, then one own dimension per new length
// in the order met (DIM4 for the first), defined newest first; a record of
// no values gives the unlimited dimension. Variables in record order.
inline const char *const kEveryKindHeader = R"cdl(netcdf every {
dimensions:
	DIM12 = UNLIMITED ; // (0 currently)
	DIM11 = 2 ;
	DIM10 = 21 ;
	DIM9 = 11 ;
	DIM8 = 16 ;
	DIM7 = 3 ;
	DIM4 = 15 ;
	DIMZ = 4 ;
	DIMY = 5 ;
	DIMX = 6 ;
variables:
	double JPHEXT ;
		JPHEXT:GRID = 0 ;
		JPHEXT:COMMENT = "" ;
	int IMAX ;
		IMAX:GRID = 0 ;
		IMAX:COMMENT = "" ;
	int JMAX ;
		JMAX:GRID = 0 ;
		JMAX:COMMENT = "" ;
	int KMAX ;
		KMAX:GRID = 0 ;
		KMAX:COMMENT = "" ;
	int CARTESIAN ;
		CARTESIAN:GRID = 0 ;
		CARTESIAN:COMMENT = "" ;
	char MY_NAME(DIM4) ;
		MY_NAME:GRID = 0 ;
		MY_NAME:COMMENT = "" ;
	double XHAT(DIMX) ;
		XHAT:GRID = 2 ;
		XHAT:COMMENT = "x of the u points (m)" ;
	double YHAT(DIMY) ;
		YHAT:GRID = 3 ;
		YHAT:COMMENT = "y of the v points (m)" ;
	double ZHAT(DIMZ) ;
		ZHAT:GRID = 4 ;
		ZHAT:COMMENT = "" ;
	double ZS(DIMY, DIMX) ;
		ZS:GRID = 1 ;
		ZS:COMMENT = "orography (m)" ;
	double UM(DIMZ, DIMY, DIMX) ;
		UM:GRID = 2 ;
		UM:COMMENT = "U wind (m/s)" ;
	int DTCUR__TDATE(DIM7) ;
		DTCUR__TDATE:GRID = 0 ;
		DTCUR__TDATE:COMMENT = "current date" ;
	double DTCUR__TIME ;
		DTCUR__TIME:GRID = 0 ;
		DTCUR__TIME:COMMENT = "seconds" ;
	char MENU_BUDGET(DIM8) ;
		MENU_BUDGET:GRID = 0 ;
		MENU_BUDGET:COMMENT = "" ;
	char G1--TYPE(DIMZ) ;
		G1--TYPE:GRID = 0 ;
		G1--TYPE:COMMENT = "" ;
	int G1--DIM(DIMX) ;
		G1--DIM:GRID = 0 ;
		G1--DIM:COMMENT = "" ;
	char G1--TITRE(DIM9) ;
		G1--TITRE:GRID = 0 ;
		G1--TITRE:COMMENT = "" ;
	char G1--UNITE ;
		G1--UNITE:GRID = 0 ;
		G1--UNITE:COMMENT = "" ;
	char G1--COMMENT(DIM10) ;
		G1--COMMENT:GRID = 0 ;
		G1--COMMENT:COMMENT = "" ;
	double G1--PROC1(DIMZ, DIMY, DIMX) ;
		G1--PROC1:GRID = 1 ;
		G1--PROC1:COMMENT = "" ;
	double G1--DATIM(DIM8) ;
		G1--DATIM:GRID = 0 ;
		G1--DATIM:COMMENT = "" ;
	double G1--TRAJT(DIM11) ;
		G1--TRAJT:GRID = 0 ;
		G1--TRAJT:COMMENT = "" ;
	double G1--MASK(DIMZ) ;
		G1--MASK:GRID = -1 ;
		G1--MASK:COMMENT = "" ;
	double SVM001(DIMY, DIMX) ;
		SVM001:GRID = 1 ;
		SVM001:COMMENT = "scalar 1" ;
	double TG1(DIMX) ;
		TG1:GRID = 7 ;
		TG1:COMMENT = "" ;
	int EMISTIMES001(DIM7) ;
		EMISTIMES001:GRID = 0 ;
		EMISTIMES001:COMMENT = "" ;
	double FOO ;
		FOO:GRID = 0 ;
		FOO:COMMENT = "Temp)cdl" "\xE9" R"cdl(rature" ;
	double EMPTY(DIM12) ;
		EMPTY:GRID = 0 ;
		EMPTY:COMMENT = "no values" ;
	double AB__CDEFGHIJ--KLMN(DIM11) ;
		AB__CDEFGHIJ--KLMN:GRID = 0 ;
		AB__CDEFGHIJ--KLMN:COMMENT = "" ;
	int G__2--DIM(DIM11) ;
		G__2--DIM:GRID = 0 ;
		G__2--DIM:COMMENT = "" ;
		G__2--DIM:ZDX_NAME = "G__2.DIM" ;

// global attributes:
		:Title = "zdx2cdf Ver. Alpha" ;
}
)cdl";

// The header as ncdump shows it for the every-kind file converted as NAME.cdf.
inline std::string every_kind_header(const std::string &name) {
  return "netcdf " + name + std::string(kEveryKindHeader).substr(std::string("netcdf every").size());
}

// Writes the every-kind file as PATH.
inline Records write_every_kind(const std::string &path) {
  Records r = every_kind_records();
  fixtures::write_zdx_file(path, r);
  return r;
}

// Result of an in-process run of the main program.
struct RunResult {
  int status = -1;
  std::vector<std::string> lines;
};

// Runs the main program under the name PROGRAM with the arguments ARGS.
inline RunResult run_program(const std::string &program, const std::vector<std::string> &args) {
  std::vector<const char *> argv{program.c_str()};
  for (const std::string &a : args) argv.push_back(a.c_str());
  RunResult r;
  r.lines = fixtures::output_of(
      [&] { r.status = converter::run(static_cast<int>(argv.size()), argv.data()); });
  return r;
}
inline RunResult zdx2cdf(const std::string &arg) { return run_program("zdx2cdf", {arg}); }
inline RunResult cdf2zdx(const std::string &arg) { return run_program("cdf2zdx", {arg}); }

inline bool has_line(const std::vector<std::string> &lines, const std::string &line) {
  for (const std::string &l : lines)
    if (l == line) return true;
  return false;
}

inline std::string joined(const std::vector<std::string> &lines) {
  std::string s;
  for (const std::string &l : lines) s += l + "\n";
  return s;
}

// An open netCDF file, closed at the end of its scope.
class NcFile {
 public:
  explicit NcFile(const std::string &path, int mode = NC_NOWRITE) {
    status_ = nc_open(path.c_str(), mode, &id_);
  }
  ~NcFile() {
    if (status_ == NC_NOERR) nc_close(id_);
  }
  NcFile(const NcFile &) = delete;
  NcFile &operator=(const NcFile &) = delete;
  bool ok() const { return status_ == NC_NOERR; }
  int id() const { return id_; }

  int var(const std::string &name) const {
    int v = -1;
    return nc_inq_varid(id_, name.c_str(), &v) == NC_NOERR ? v : -1;
  }
  nc_type type(int v) const {
    nc_type t = NC_NAT;
    nc_inq_vartype(id_, v, &t);
    return t;
  }
  // Names of the variable's dimensions, slowest-varying first.
  std::vector<std::string> dims(int v) const {
    int n = 0;
    nc_inq_varndims(id_, v, &n);
    std::vector<int> ids(static_cast<std::size_t>(n));
    if (n > 0) nc_inq_vardimid(id_, v, ids.data());
    std::vector<std::string> names;
    for (int d : ids) {
      char name[NC_MAX_NAME + 1] = {};
      nc_inq_dimname(id_, d, name);
      names.push_back(name);
    }
    return names;
  }
  int grid(int v) const {
    int g = -999;
    nc_get_att_int(id_, v, "GRID", &g);
    return g;
  }
  std::string text_att(int v, const std::string &name) const {
    std::size_t len = 0;
    if (nc_inq_attlen(id_, v, name.c_str(), &len) != NC_NOERR) return "<none>";
    std::string s(len, '\0');
    if (len > 0) nc_get_att_text(id_, v, name.c_str(), s.data());
    return s;
  }
  std::size_t count(int v) const {
    std::size_t n = 1;
    for (const std::string &d : dims(v)) n *= dim_len(d);
    return n;
  }
  std::size_t dim_len(const std::string &name) const {
    int d = -1;
    std::size_t len = 0;
    if (nc_inq_dimid(id_, name.c_str(), &d) == NC_NOERR) nc_inq_dimlen(id_, d, &len);
    return len;
  }
  Words double_words(int v) const {
    std::vector<double> d(count(v));
    nc_get_var_double(id_, v, d.data());
    Words w;
    for (double x : d) w.push_back(std::bit_cast<std::int64_t>(x));
    return w;
  }
  std::vector<int> ints(int v) const {
    std::vector<int> d(count(v));
    nc_get_var_int(id_, v, d.data());
    return d;
  }
  std::string text(int v) const {
    std::string s(count(v), '\0');
    nc_get_var_text(id_, v, s.data());
    return s;
  }

 private:
  int id_ = -1;
  int status_ = NC_NOERR;
};

// A variable of a netCDF file written by a test, not by the converter.
struct Var {
  std::string name;
  nc_type type;
  std::vector<std::size_t> dims;  // lengths, slowest first; one dimension each
  int grid_values = 1;            // values of "GRID"; 0: no attribute
  bool comment = true;            // "COMMENT" present
};

// Writes a 64-bit-offset netCDF file with the variables, each "GRID" 4 and
// "COMMENT" "ok", and lets FILL write their values (ids in order).
inline void write_netcdf(const std::string &path, const std::vector<Var> &vars,
                         const std::function<void(int, const std::vector<int> &)> &fill = {}) {
  int nc = 0;
  ASSERT_EQ(nc_create(path.c_str(), NC_CLOBBER | NC_64BIT_OFFSET, &nc), NC_NOERR);
  std::vector<int> ids;
  int ndim = 0;
  for (const Var &v : vars) {
    std::vector<int> dimids;
    for (std::size_t len : v.dims) {
      int d = 0;
      ASSERT_EQ(nc_def_dim(nc, ("D" + std::to_string(ndim++)).c_str(), len, &d), NC_NOERR);
      dimids.push_back(d);
    }
    int id = 0;
    ASSERT_EQ(nc_def_var(nc, v.name.c_str(), v.type, static_cast<int>(dimids.size()),
                         dimids.data(), &id),
              NC_NOERR);
    const int grid[2] = {4, 5};
    if (v.grid_values > 0) nc_put_att_int(nc, id, "GRID", NC_INT, static_cast<std::size_t>(v.grid_values), grid);
    if (v.comment) nc_put_att_text(nc, id, "COMMENT", 2, "ok");
    ids.push_back(id);
  }
  ASSERT_EQ(nc_enddef(nc), NC_NOERR);
  if (fill) fill(nc, ids);
  ASSERT_EQ(nc_close(nc), NC_NOERR);
}

using fixtures::command_output;

}  // namespace converter_test
