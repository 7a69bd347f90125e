// Writes the seed corpora of the fuzz targets into FOLDER/<target>/, from
// the project's own fixture writers: ZDX files of several shapes, model
// files (conformal and Cartesian, with packed records), the records of each
// kind of group, and converter inputs of both directions (the netCDF ones
// made by the converter itself).
//   fuzz_seeds FOLDER
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "converter/mode_util.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/zdx_fixture.hpp"
#include "fuzz/fuzz_support.hpp"
#include "tests/model_files/bit_stream.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_testing.hpp"

namespace {

namespace fs = std::filesystem;

fs::path g_out;

void seed(const std::string &target, const std::string &name, const std::string &bytes) {
  fs::create_directories(g_out / target);
  std::ofstream(g_out / target / name, std::ios::binary) << bytes;
}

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
  auto record = [](const bit_stream::Writer &w) { return fixtures::model_record(1, "packed", w.words()); };
  fuzz::Records r;
  bit_stream::Writer one;
  bit_stream::head(one, 1, 6);
  one.real(2.5f);
  r.emplace_back("PACK1", record(one));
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
  file_seed("overflow-page", [](const std::string &p) {
    fixtures::Records recs;
    for (int i = 0; i < 300; ++i) recs.emplace_back("R" + std::to_string(i), words(2, i));
    fixtures::write_zdx_file(p, recs, 91, 1);
  });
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
    zdx::zdx_predefine_factor(93, 2);
    fixtures::write_zdx_file(p, {{"A", words(2000, 1)}, {"B", words(5, 2)}}, 93);
  });
  file_seed("empty", [](const std::string &p) { fixtures::write_zdx_file(p, {}); }, 2 * 2);
  fixtures::ModelDescription desc = small_model(false);
  desc.base = "seedmodel";
  file_seed("model", [&](const std::string &p) {
    fixtures::write_model_file(desc);
    fs::rename("seedmodel.zdx", p);
  });
}

void model_seeds() {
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

void group_seeds() {
  const fixtures::ModelDescription desc = small_model(false);
  for (const fixtures::Group &g : desc.groups)
    seed("group", g.name, std::string(1, '\0') + fuzz::encode_records(fixtures::group_records(desc, g)));
}

void converter_seeds() {
  fixtures::ModelDescription desc = small_model(false);
  desc.base = "conv";
  fixtures::write_model_file(desc);
  seed("converter", "to-netcdf", std::string(1, '\0') + fuzz::slurp("conv.zdx"));
  const char *argv[] = {"zdx2cdf", "conv", nullptr};
  if (converter::run(2, argv) == 0) {
    // The netCDF file is of the 64-bit-offset format (version 2).
    const std::string cdf = fuzz::slurp("conv.cdf");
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
  const fs::path work = g_out / ".work";
  fs::remove_all(work);
  fs::create_directories(work);
  fs::current_path(work);
  std::fflush(stdout);
  std::freopen("/dev/null", "w", stdout);
  zdx_seeds();
  zdx::zdx_reset();
  model_seeds();
  group_seeds();
  converter_seeds();
  fs::current_path(g_out);
  fs::remove_all(work);
  return 0;
}
