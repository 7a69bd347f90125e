// Horizontal isoline sections drawn into a metafile, each a whole process
// timed from start to end with its peak resident memory:
//   zephlot  the program itself: attach the model file, THM_K_..., QUIT;
//   ncl      NCL reading the same field from the netCDF file that zdx2cdf
//            makes of the model file, drawing its isolines on an ncgm
//            workstation;
//   bare     bare_conpack: the level read from the same netCDF file and
//            handed to CONPACK (CPRECT, CPBACK, CPCLDR) and FRAME.
// Three model files of the potential temperature at one time over 1000 km
// square: 500 x 500 points and 3 levels (one level drawn by all three), 500
// x 500 points and 20 levels (one level, and the 20 levels of one request,
// by zephlot and bare), and 1000 x 1000 points and 3 levels (one level, by
// zephlot and bare). They are written once per run in a directory under
// $ZEPH_BENCH_DIR (default /tmp), removed at the end (kept, with its name
// printed, when $ZEPH_BENCH_KEEP is set).
//
// The Google benchmarks time the one level of 500 x 500 three ways; then
// paired rounds of every run set the ratios against their aims: zephlot
// over bare and over NCL in time, zephlot over bare in peak memory; the
// time per level of the 20 levels (the time added by the 19 levels after
// the first) of zephlot over bare's; and how time and peak memory grow
// from 500 x 500 to 1000 x 1000 points, against the growth of the points.
// Run by hand: build/bench/horizontal_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_util.hpp"
#include "fixtures/model_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kHalo = 1;
constexpr int kLevel = 2;  // the first physical level
const char *const kVariable = "THM--PROC1";

fs::path work_dir;

// One model file, its netCDF twin and what draws it.
struct Scene {
  std::string base;
  int ni, nj, nk;
  double dx;  // metres
  int iiu() const { return ni + 2 * kHalo; }
  int iju() const { return nj + 2 * kHalo; }
  int iku() const { return nk + 2; }
};

// The 1000 x 1000 field covers the same 1000 km at twice the resolution:
// the same weather, four times the points.
const Scene kField{"field", 500, 500, 3, 2000.};
const Scene kLevels{"levels", 500, 500, 20, 2000.};
const Scene kLarge{"large", 1000, 1000, 3, 1000.};
constexpr int kManyLevels = 20;

void prepare_scene(const Scene &s) {
  fixtures::ModelDescription d;
  d.base = (work_dir / s.base).string();
  d.nimax = s.ni;
  d.njmax = s.nj;
  d.nkmax = s.nk;
  d.dx = d.dy = s.dx;  // 1000 km: several waves of the analytic field
  d.groups = {fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.})};
  fixtures::write_model_file(d);
  const bench::ProcessRun r = bench::run_process({ZDX2CDF_BIN, s.base + ".zdx"}, work_dir.string());
  if (r.status != 0) throw std::runtime_error("zdx2cdf failed on " + s.base);
}

// The directives of zephlot drawing levels FIRST to LAST of a scene.
std::string directives(const Scene &s, int first, int last) {
  const std::string name = s.base + "_" + std::to_string(first) + "_" + std::to_string(last) + ".dir";
  std::ofstream out(work_dir / name);
  out << "_FILE1_'" << s.base << "'\nTHM_K_" << first;
  if (last > first) out << "_TO_" << last;
  out << "\nQUIT\n";
  return (work_dir / name).string();
}

// The file, its netCDF twin, the directives and the NCL script.
void prepare() {
  for (const Scene &s : {kField, kLevels, kLarge}) prepare_scene(s);
  std::ofstream(work_dir / "section.ncl")
      << "f = addfile(\"" << kField.base << ".cdf\", \"r\")\n"
      << "v = f->$\"" << kVariable << "\"$\n"
      << "z = v(" << kLevel - 1 << ", 1:" << kField.iju() - 2 << ", 1:" << kField.iiu() - 2 << ")\n"
      << "wks = gsn_open_wks(\"ncgm\", \"ncl_section\")\n"
      << "res = True\n"
      << "plot = gsn_contour(wks, z, res)\n";
}

bench::ProcessRun checked(const bench::ProcessRun &r, const char *what) {
  if (r.status != 0) throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(r.status));
  return r;
}

bench::ProcessRun zephlot(const Scene &s, int first, int last) {
  std::error_code ec;
  fs::remove(work_dir / "gmeta", ec);
  return checked(bench::run_process({ZEPHLOT_BIN}, work_dir.string(), directives(s, first, last),
                                    (work_dir / "zephlot.log").string()),
                 "zephlot");
}

bench::ProcessRun bare(const Scene &s, int first, int last) {
  return checked(bench::run_process({BARE_CONPACK_BIN, s.base + ".cdf", kVariable, std::to_string(s.iiu()),
                                     std::to_string(s.iju()), std::to_string(s.iku()), std::to_string(first),
                                     std::to_string(last)},
                                    work_dir.string(), "", (work_dir / "bare.log").string(),
                                    {"NCARG_GKS_OUTPUT=bare.gmeta"}),
                 "bare_conpack");
}

bench::ProcessRun ncl() {
  std::error_code ec;
  fs::remove(work_dir / "ncl_section.ncgm", ec);
  return checked(bench::run_process({"ncl", "-Q", "section.ncl"}, work_dir.string(), "",
                                    (work_dir / "ncl.log").string()),
                 "ncl");
}

void BM_Zephlot(benchmark::State &state) { bench::time_runs(state, [] { return zephlot(kField, kLevel, kLevel); }); }
void BM_Ncl(benchmark::State &state) { bench::time_runs(state, [] { return ncl(); }); }
void BM_Bare(benchmark::State &state) { bench::time_runs(state, [] { return bare(kField, kLevel, kLevel); }); }

BENCHMARK(BM_Zephlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ncl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void aims() {
  bench::Rounds r;
  const int last = kLevel + kManyLevels - 1;
  r.add("zephlot", [] { return zephlot(kField, kLevel, kLevel); });
  r.add("bare", [] { return bare(kField, kLevel, kLevel); });
  r.add("ncl", [] { return ncl(); });
  r.add("zephlot 1 of 20", [] { return zephlot(kLevels, kLevel, kLevel); });
  r.add("zephlot 20", [last] { return zephlot(kLevels, kLevel, last); });
  r.add("bare 1 of 20", [] { return bare(kLevels, kLevel, kLevel); });
  r.add("bare 20", [last] { return bare(kLevels, kLevel, last); });
  r.add("zephlot large", [] { return zephlot(kLarge, kLevel, kLevel); });
  r.add("bare large", [] { return bare(kLarge, kLevel, kLevel); });
  r.run();

  bench::print_aims_heading("horizontal_bench", r.count());
  bench::print_aim("zephlot / bare CONPACK, time, one level of 500 x 500", r.ratio("zephlot", "bare"), true, 1.5,
                   r.ratio("zephlot", "bare", true));
  bench::print_aim("zephlot / bare CONPACK, peak memory", r.memory("zephlot") / r.memory("bare"), true, 2.);
  bench::print_aim("zephlot / NCL, time", r.ratio("zephlot", "ncl"), true, 0.5, r.ratio("zephlot", "ncl", true));
  // The time of a level: what the 19 levels after the first add.
  auto per_level = [&r](const std::string &many, const std::string &one, bool wall) {
    return (r.best(many, wall) - r.best(one, wall)) / (kManyLevels - 1);
  };
  auto level_ratio = [&](bool wall) {
    const double b = per_level("bare 20", "bare 1 of 20", wall);
    return b > 0. ? per_level("zephlot 20", "zephlot 1 of 20", wall) / b : 0.;
  };
  bench::print_aim("zephlot / bare, time per level of 20 levels of one request", level_ratio(false), true, 1.2,
                   level_ratio(true));
  const double points = static_cast<double>(kLarge.ni) * kLarge.nj / (static_cast<double>(kField.ni) * kField.nj);
  bench::print_aim("zephlot time, 1000 x 1000 over 500 x 500 (points: 4.00)", r.ratio("zephlot large", "zephlot"),
                   true, points, r.ratio("zephlot large", "zephlot", true));
  bench::print_aim("zephlot peak memory, 1000 x 1000 over 500 x 500", r.memory("zephlot large") / r.memory("zephlot"),
                   true, points);
  std::printf("  (best processor seconds: zephlot %.3f, bare %.3f, NCL %.3f; per level of 20: zephlot %.4f, bare "
              "%.4f;\n   1000 x 1000: zephlot %.3f, bare %.3f; peak MiB: zephlot %.1f, bare %.1f, NCL %.1f,\n"
              "   zephlot 20 levels %.1f, zephlot 1000 x 1000 %.1f, bare 1000 x 1000 %.1f)\n",
              r.best("zephlot"), r.best("bare"), r.best("ncl"), per_level("zephlot 20", "zephlot 1 of 20", false),
              per_level("bare 20", "bare 1 of 20", false), r.best("zephlot large"), r.best("bare large"),
              r.memory("zephlot"), r.memory("bare"), r.memory("ncl"), r.memory("zephlot 20"),
              r.memory("zephlot large"), r.memory("bare large"));
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "horizontal_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
