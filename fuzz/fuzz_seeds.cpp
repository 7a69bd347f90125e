// Writes the seed corpora of the fuzz targets into FOLDER/<target>/, from
// the project's own fixture writers: ZDX files of several shapes, model
// files (conformal and Cartesian, with packed records), the records of each
// kind of group, and converter inputs of both directions (the netCDF ones
// made by the converter itself).
//   fuzz_seeds FOLDER
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "converter/mode_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/zdx_fixture.hpp"
#include "fuzz/fuzz_support.hpp"
#include "fuzz/picture_model.hpp"
#include "tests/model_files/bit_stream.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_testing.hpp"

namespace {

namespace fs = std::filesystem;

// Absolute output folder, set once by main before the first seed. It has to be absolute because
// main then moves into a scratch folder below it, where the fixtures write their files under
// relative names.
fs::path g_out;

// Writes BYTES unchanged as g_out/TARGET/NAME, creating the target's folder when needed. A name
// used twice for one target keeps only the last contents, so names must differ within a target.
void seed(const std::string &target, const std::string &name, const std::string &bytes) {
  fs::create_directories(g_out / target);
  std::ofstream(g_out / target / name, std::ios::binary) << bytes;
}

// N words counting up from SEED * 1000, so that records made with different seeds start apart:
// words(3, 2) gives 2000, 2001, 2002.
std::vector<std::int64_t> words(std::size_t n, std::int64_t seed) {
  std::vector<std::int64_t> v(n);
  for (std::size_t k = 0; k < n; ++k) v[k] = seed * 1000 + static_cast<std::int64_t>(k);
  return v;
}

// A small model file: the default groups on a grid of a few points.
fixtures::ModelDescription small_model(bool cartesian) {
  fixtures::ModelDescription desc;
  desc.base = cartesian ? "cart" : "conf";
  desc.nimax = 3, desc.njmax = 2, desc.nkmax = 2;
  desc.cartesian = cartesian;
  return desc;
}

// Packed records of each coding type.
fuzz::Records packed_records() {
  // Wraps a finished bit stream as the data of a model-file record; fuzz_model_files.cpp skips the
  // record's comment to find the stream again.
  auto record = [](const bit_stream::Writer &w) { return fixtures::model_record(1, "packed", w.words()); };
  fuzz::Records r;
  bit_stream::Writer one;
  bit_stream::head(one, 1, 6);
  one.real(2.5f);
  r.emplace_back("PACK1", record(one));
  // Type 2: the 8 in the head is 2 by 2 points in two slices. Each slice is two reals (10 and 0.5,
  // then 20 and 0.5) followed by four integers from 0 to 3, which just fit in 2 bits. The writes
  // must stay in this order, since the stream has no other marks.
  bit_stream::Writer two;
  bit_stream::head(two, 2, 8);
  two.put(2, 32);
  two.put(2, 32);
  for (int slice = 0; slice < 2; ++slice) {
    two.real(10.f * static_cast<float>(slice + 1));
    two.real(0.5f);
    bit_stream::integers(two, {0, 1, 2, 3}, 2);
  }
  r.emplace_back("PACK2", record(two));
  // Type 3: 12 values, three slices of 2 by 2, each opened by its own code. Here code 0 is
  // followed by one real, code 1 by two reals and four packed integers, and code 9 by nothing.
  bit_stream::Writer three;
  bit_stream::head(three, 3, 12);
  three.put(2, 32);
  three.put(2, 32);
  bit_stream::slice_code(three, 0);
  three.real(4.f);
  bit_stream::slice_code(three, 1);
  three.real(1.f);
  three.real(0.5f);
  bit_stream::integers(three, {0, 1, 2, 3}, 2);
  bit_stream::slice_code(three, 9);
  r.emplace_back("PACK3", record(three));
  return r;
}

void zdx_seeds() {
  // MAKE writes a file at the path it is given, in the current (scratch) folder; the seed is the
  // OPTIONS byte followed by that file's bytes. The file is removed afterwards so that the next
  // MAKE starts without it.
  auto file_seed = [](const std::string &name, const std::function<void(const std::string &)> &make,
                      std::uint8_t options = 0) {
    make("seed.zdx");
    seed("zdx", name, std::string(1, static_cast<char>(options)) + fuzz::slurp("seed.zdx"));
    fs::remove("seed.zdx");
  };
  file_seed("few", [](const std::string &p) {
    fixtures::write_zdx_file(p, {{"A", words(3, 1)}, {"LONG.NAME.OF.16C", words(600, 2)}, {"C", words(1, 3)}});
  });
  file_seed("few-written-back", [](const std::string &p) {
    fixtures::write_zdx_file(p, {{"A", words(3, 1)}, {"B", words(1100, 2)}});
  }, 8 | 4);
  // Three hundred records, R0 to R299, of only two words each: here the number of names is large,
  // not the data.
  file_seed("overflow-page", [](const std::string &p) {
    fixtures::Records recs;
    for (int i = 0; i < 300; ++i) recs.emplace_back("R" + std::to_string(i), words(2, i));
    fixtures::write_zdx_file(p, recs, 91, 1);
  });
  // Nine records of 10 words are written, then three are written again with more words than they
  // had. R5 grows to 30 before R4, the record written just ahead of it, grows to 20, so changing
  // the order of these calls may change the layout of the file. The file is closed before
  // file_seed reads it back.
  file_seed("holes", [](const std::string &p) {
    int krep = 0, knbari = 0;
    zdx::zdxouv(krep, 91, true, p, "NEW", false, false, 0, 20, knbari);
    for (int i = 1; i <= 9; ++i) {
      const auto w = words(10, i);
      zdx::zdxecr(krep, 91, "R" + std::to_string(i), w, 10);
    }
    const auto longer = words(30, 50), grown = words(20, 40);
    zdx::zdxecr(krep, 91, "R5", longer, 30);
    zdx::zdxecr(krep, 91, "R4", grown, 20);
    zdx::zdxecr(krep, 91, "R2", longer, 30);
    zdx::zdxfer(krep, 91, "KEEP");
  }, 2 | 2);
  file_seed("factor-2", [](const std::string &p) {
    // The factor is set for number 93 before the file is written under that same number, which is
    // why this seed does not use 91 like the others.
    zdx::zdx_predefine_factor(93, 2);
    fixtures::write_zdx_file(p, {{"A", words(2000, 1)}, {"B", words(5, 2)}}, 93);
  });
  file_seed("empty", [](const std::string &p) { fixtures::write_zdx_file(p, {}); }, 2 * 2);
  fixtures::ModelDescription desc = small_model(false);
  // The fixture names its file after the base, hence the rename to the path that file_seed reads.
  desc.base = "seedmodel";
  file_seed("model", [&](const std::string &p) {
    fixtures::write_model_file(desc);
    fs::rename("seedmodel.zdx", p);
  });
}

void model_seeds() {
  // The conformal turn yields three seeds, the Cartesian one a single seed. The first byte also
  // steers the target: 0 gives verbosity 0 and starts the choice of second reader at way 0, while
  // 7 gives verbosity 7 % 3 = 1 and starts it at way 7.
  for (bool cartesian : {false, true}) {
    fuzz::Records records = fixtures::model_records(small_model(cartesian));
    seed("model_files", cartesian ? "cartesian" : "conformal", std::string(1, '\0') + fuzz::encode_records(records));
    if (!cartesian) {
      for (auto &r : packed_records()) records.push_back(r);
      seed("model_files", "with-packed", std::string(1, '\7') + fuzz::encode_records(records));
      seed("model_files", "packed-only", std::string(1, '\0') + fuzz::encode_records(packed_records()));
    }
  }
}

// The records of the groups NAMES of the pictures' model, in that order.
fuzz::Records picture_groups(const std::vector<std::string> &names) {
  const fixtures::ModelDescription desc = fuzz::picture_model();
  fuzz::Records r;
  // The outer loop runs over the names, not the groups, to keep the caller's order: the group
  // target takes the group to draw from the first record. A name the model lacks adds nothing.
  for (const std::string &n : names)
    for (const fixtures::Group &g : desc.groups)
      if (g.name == n)
        for (auto &rec : fixtures::group_records(desc, g)) r.push_back(rec);
  return r;
}

// Word K (from 1) of the data of record NAME set to V.
void set_word(fuzz::Records &records, const std::string &name, int k, std::int64_t v) {
  // A record holds two words, then w[1] words of comment, then the data. With a comment of 6
  // words, data word 3 is at index 2 + 6 + 3 - 1 = 10. A word past the end throws, but a record
  // name that is not found changes nothing.
  for (auto &[n, w] : records)
    if (n == name) w.at(static_cast<std::size_t>(2 + w[1] + k - 1)) = v;
}

// A seed of the pictures: request R (its index in kPictureRequests) on the
// groups NAMES, the first one named in the request.
void picture_seed(const std::string &seed_name, int r, const fuzz::Records &records) {
  seed("group", seed_name, std::string(1, static_cast<char>(fuzz::picture_byte(r))) + fuzz::encode_records(records));
}

int request_index(const char *text) {
  // The text must match a table entry exactly, line breaks included. A request missing from
  // kPictureRequests ends the program, so the lists below and that table have to change together.
  for (int r = 0; r < fuzz::kPictureRequestCount; ++r)
    if (std::string(fuzz::kPictureRequests[r]) == text) return r;
  std::fprintf(stderr, "fuzz_seeds: no picture request %s\n", text);
  std::exit(1);
}

// The pictures of each kind of group, and the groups damaged as a cut
// file or another tool left them: no column of times, an extent of 0, a
// sub-domain off the grid or not covering the values, times and dates
// that are not finite or beyond an integer, positions that are not finite.
void picture_seeds() {
  // Each request of a row is drawn on the same records, those of all its groups; the first group
  // is the one the request is about, the rest are there for requests that need several.
  struct Drawn {
    std::vector<std::string> groups;
    std::vector<const char *> requests;
  };
  const Drawn drawn[] = {
      {{"THM"}, {"@_K_2_T_3600", "LCOLAREA=T\n@_K_2_T_7200_TO_10800",
                 "NIDEBCOU=2 NJDEBCOU=2 NLANGLE=30 NLMAX=5\n@_CV__T_3600", "@_PXT__K_2", "@_PYT__K_2", "PRINT @ MNMX"}},
      {{"ACPRR"}, {"@_K_2_T_3600"}},
      {{"THM", "PABSM", "UM", "VM", "RVM"}, {"NIRS=3 NJRS=3\n@_RS__T_3600"}},
      {{"PTHM"}, {"@_FT_", "@_FT1_"}},
      {{"PTKE1", "PTKE2", "PTKE3"}, {"@_FT_"}},
      {{"COLUMN"}, {"@_PVT_", "@_PV__T_3600", "@_PVKT__K_2,3", "@_PVKT1__K_1,2", "LPRINT=T\n@_PVT__T_3600_TO_10800"}},
      {{"TH___Z1"}, {"@_MASK__T_3600", "@_MASKSUM_", "@_MASKCUM_", "@_PVT_", "@_PV__T_3600"}},
      {{"STATIONS"}, {"@_PVT_", "@_PVT__N_1_P_1_K_1,2", "@_PV__T_3600", "@_PVKT__K_2,3", "@_PVKT1__K_1,2"}},
      {{"SPECX"}, {"@_SPO__T_3600", "LM5S3=T\n@_LSPLO__T_3600", "@_PHALO__T_3600", "@_OSPLO__N_1_T_3600"}},
      {{"SPEC2D"}, {"LSPSECT=T\n@_K_2_T_3600", "LSPSECT=T\nNIDEBCOU=2 NJDEBCOU=2 NLANGLE=30 NLMAX=5\n@_CV__T_3600"}},
      {{"SPECU"}, {"@_SPO__T_3600"}},
      {{"DRIFT"}, {"@_PVT_", "@_XY_", "LCONT=T\n@_XT_", "@_ZT_", "@_PVKT__K_2,3"}},
      {{"AIRCRAFT"}, {"@_PVT_", "@_XY_", "@_ZT_"}},
      {{"RSOUND"}, {"@_RS_", "@_FT_", "@_ZT_", "@_XY_"}},
      {{"LGXM", "LGYM", "LGZM"},
       {"XXL=10000. XXH=60000. XYL=10000. XYH=50000. XZL=0. XZH=3000.\nLMASK3D=T",
        "XXPART=30000.,9999.\nXYPART=30000.,9999.\nXZPART=1000.,9999.\nLTRAJ3D=T"}},
  };
  for (const Drawn &d : drawn) {
    const fuzz::Records records = picture_groups(d.groups);
    for (const char *request : d.requests) {
      // The seed's name joins the first group and the request's index. Two rows may share a first
      // group, as the THM rows do, provided they share no request; otherwise one seed would
      // overwrite the other.
      const int r = request_index(request);
      picture_seed("picture-" + d.groups.front() + "-" + std::to_string(r), r, records);
    }
  }

  auto real = [](double v) { return fixtures::real_word(v); };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // One picture seed with a single word replaced: WORD counts from 1 in the data of RECORD, as in
  // set_word, and VALUE is the raw word to store.
  struct Damaged {
    const char *name;
    std::vector<std::string> groups;
    const char *request, *record;
    int word;
    std::int64_t value;
  };
  // Extents and bounds in the .DIM records are plain integers, while times, dates and positions go
  // through real(). 1e30 and 1e36 are finite even as a float but far beyond an integer; 2147483000
  // is 647 short of the largest 32-bit integer, so small additions can pass it.
  const Damaged damaged[] = {
      {"no-times-mask", {"TH___Z1"}, "@_MASKSUM_", "TH___Z1.DIM", 19, 0},
      {"no-times-spectrum", {"SPECX"}, "@_SPO__T_3600", "SPECX.DIM", 19, 0},
      {"no-times-series", {"PTHM"}, "@_FT_", "PTHM.DIM", 19, 0},
      {"no-times-stations", {"STATIONS"}, "@_PVT__N_1_P_1_K_1,2", "STATIONS.DIM", 10, 0},
      {"no-times-column", {"COLUMN"}, "@_PVKT__K_2,3", "COLUMN.DIM", 19, 0},
      {"no-times-tracers", {"LGXM", "LGYM", "LGZM"},
       "XXL=10000. XXH=60000. XYL=10000. XYH=50000. XZL=0. XZH=3000.\nLMASK3D=T", "LGXM.DIM", 19, 0},
      {"no-levels-stations", {"STATIONS"}, "@_PVT__N_1_P_1_K_1,2", "STATIONS.DIM", 6, 0},
      {"no-wave-numbers", {"SPECX"}, "@_SPO__T_3600", "SPECX.DIM", 4, 0},
      {"no-levels-balloon", {"DRIFT"}, "@_PVKT__K_2,3", "DRIFT.DIM", 6, 0},
      {"no-levels-aircraft", {"AIRCRAFT"}, "@_PVT_", "AIRCRAFT.DIM", 6, 0},
      {"no-soundings", {"RSOUND"}, "@_FT_", "RSOUND.DIM", 8, 0},
      {"no-rows-series", {"PTHM"}, "@_FT_", "PTHM.DIM", 5, 0},
      {"no-times-of-tracers", {"LGXM", "LGYM", "LGZM"},
       "XXL=10000. XXH=60000. XYL=10000. XYH=50000. XZL=0. XZH=3000.\nLMASK3D=T", "LGXM.DIM", 7, 0},
      {"column-off-the-grid", {"COLUMN"}, "@_PVT_", "COLUMN.DIM", 10, 1000000},
      {"column-levels-past-the-top", {"COLUMN"}, "@_PVT_", "COLUMN.DIM", 12, 5},
      {"levels-near-the-largest-integer", {"THM"}, "@_K_2_T_3600", "THM.DIM", 12, 2147483000},
      {"spectrum-from-far-below", {"SPEC2D"}, "LSPSECT=T\n@_K_2_T_3600", "SPEC2D.DIM", 10, -2000000000},
      {"spectrum-far-beyond", {"SPEC2D"}, "LSPSECT=T\nNIDEBCOU=2 NJDEBCOU=2 NLANGLE=30 NLMAX=5\n@_CV__T_3600",
       "SPEC2D.DIM", 13, 2000000000},
      {"series-time-nan", {"PTHM"}, "@_FT_", "PTHM.TRAJT", 2, real(nan)},
      {"series-time-1e36", {"PTHM"}, "@_FT_", "PTHM.TRAJT", 1, real(1e36)},
      {"field-date-inf", {"THM"}, "@_K_2_T_3600", "THM.DATIM", 3, real(inf)},
      {"field-date-1e30", {"THM"}, "@_K_2_T_3600", "THM.DATIM", 20, real(1e30)},
      {"spectrum-date-nan", {"SPECX"}, "@_SPO__T_3600", "SPECX.DATIM", 16, real(nan)},
      {"mask-time-1e30", {"TH___Z1"}, "@_PVT_", "TH___Z1.TRAJT", 3, real(1e30)},
      {"stations-time-1e36", {"STATIONS"}, "@_PVT_", "STATIONS.TRAJT", 2, real(1e36)},
      {"balloon-time-inf", {"DRIFT"}, "@_PVT_", "DRIFT.TRAJT", 3, real(inf)},
      {"balloon-height-inf", {"DRIFT"}, "@_PVT_", "DRIFT.TRAJZ", 6, real(inf)},
      {"station-x-nan", {"STATIONS"}, "@_PVT_", "STATIONS.TRAJX", 1, real(nan)},
  };
  for (const Damaged &d : damaged) {
    // The records are built afresh for each row, so damage never adds up. RECORD must belong to
    // one of the row's groups, or the seed comes out undamaged without a message.
    fuzz::Records records = picture_groups(d.groups);
    set_word(records, d.record, d.word, d.value);
    picture_seed(std::string("damaged-") + d.name, request_index(d.request), records);
  }
}

void group_seeds() {
  const fixtures::ModelDescription desc = small_model(false);
  for (const fixtures::Group &g : desc.groups)
    seed("group", g.name, std::string(1, '\0') + fuzz::encode_records(fixtures::group_records(desc, g)));
  // These go into the same folder as the seeds above, kept apart by their "picture-" and
  // "damaged-" prefixes.
  picture_seeds();
}

void converter_seeds() {
  fixtures::ModelDescription desc = small_model(false);
  desc.base = "conv";
  fixtures::write_model_file(desc);
  // An even first byte selects the direction towards netCDF in the converter target.
  seed("converter", "to-netcdf", std::string(1, '\0') + fuzz::slurp("conv.zdx"));
  const char *argv[] = {"zdx2cdf", "conv", nullptr};
  // The reverse seed is made from the file just converted, so it is left out when the conversion
  // fails.
  if (converter::run(2, argv) == 0) {
    // The netCDF file is of the 64-bit-offset format (version 2).
    const std::string cdf = fuzz::slurp("conv.cdf");
    // Byte 3 is odd, which selects the direction towards ZDX, and (3 >> 1) % 3 = 1 picks version 2
    // from the target's list. The target overwrites the first four bytes with "CDF" and that
    // version, so the byte has to agree with the file's own format.
    seed("converter", "to-zdx", std::string(1, '\3') + cdf);
  }
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
    return 2;
  }
  g_out = fs::absolute(argv[1]);
  // Seeds a former writer made and this one no longer does go.
  for (const char *target : {"zdx", "model_files", "group", "converter"}) fs::remove_all(g_out / target);
  const fs::path work = g_out / ".work";
  // A run that stopped early, as request_index can make it, leaves this folder behind with its
  // files.
  fs::remove_all(work);
  fs::create_directories(work);
  fs::current_path(work);
  // Standard output is discarded from here on; messages of this program go to stderr and still
  // appear.
  std::fflush(stdout);
  std::freopen("/dev/null", "w", stdout);
  zdx_seeds();
  // zdx_seeds has used several file numbers and set a factor for 93; the reset stands between that
  // and the later seeds, which write model files again.
  zdx::zdx_reset();
  model_seeds();
  group_seeds();
  converter_seeds();
  // Leaves the scratch folder before it is deleted, so the process does not stay in a folder that
  // is gone.
  fs::current_path(g_out);
  fs::remove_all(work);
  return 0;
}
