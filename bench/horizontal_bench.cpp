// One horizontal isoline section of a 500 x 500 field, drawn into a
// metafile three ways, each a whole process timed from start to end:
//   zephlot  the program itself: attach the model file, THM_K_2, QUIT;
//   ncl      NCL reading the same field from the netCDF file that zdx2cdf
//            makes of the model file, drawing its isolines on an ncgm
//            workstation;
//   bare     bare_conpack: the level read from the same netCDF file and
//            handed to CONPACK (CPRECT, CPBACK, CPCLDR) and FRAME.
// The model file (500 x 500 points, 3 levels, one time of the potential
// temperature) is written once per run in a directory under
// $ZEPH_BENCH_DIR (default /tmp) and removed at the end. After the runs
// the ratios zephlot / bare and zephlot / NCL of the mean wall times are
// printed. Run by hand: build/bench/horizontal_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "fixtures/model_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kNi = 500, kNj = 500, kNk = 3;
constexpr int kHalo = 1;
constexpr int kIiu = kNi + 2 * kHalo, kIju = kNj + 2 * kHalo, kIku = kNk + 2;
constexpr int kLevel = 2;  // the first physical level
const char *const kVariable = "THM--PROC1";

fs::path work_dir;
std::map<std::string, double> mean_seconds;

void run(const std::string &command) {
  const std::string full = "cd '" + work_dir.string() + "' && " + command;
  if (std::system(full.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

// The fixture file, its netCDF twin, the directives and the NCL script.
void prepare() {
  const char *base = std::getenv("ZEPH_BENCH_DIR");
  std::string tmpl = (fs::path(base ? base : "/tmp") / "zeph_hbench_XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a scratch directory");
  work_dir = tmpl;

  fixtures::ModelDescription d;
  d.base = (work_dir / "bench").string();
  d.nimax = kNi;
  d.njmax = kNj;
  d.nkmax = kNk;
  d.dx = d.dy = 2000.;  // 1000 km: several waves of the analytic field
  d.groups = {fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.})};
  fixtures::write_model_file(d);
  run(std::string("'") + ZDX2CDF_BIN + "' bench.zdx > zdx2cdf.log");

  std::ofstream(work_dir / "directives") << "_FILE1_'bench'\nTHM_K_" << kLevel << "\nQUIT\n";
  std::ofstream(work_dir / "section.ncl")
      << "f = addfile(\"bench.cdf\", \"r\")\n"
      << "v = f->$\"" << kVariable << "\"$\n"
      << "z = v(" << kLevel - 1 << ", 1:" << kIju - 2 << ", 1:" << kIiu - 2 << ")\n"
      << "wks = gsn_open_wks(\"ncgm\", \"ncl_section\")\n"
      << "res = True\n"
      << "plot = gsn_contour(wks, z, res)\n";
}

void cleanup() {
  std::error_code ec;
  if (!work_dir.empty()) fs::remove_all(work_dir, ec);
}

// Times one command per iteration (wall time of the whole process).
void time_command(benchmark::State &state, const std::string &name, const std::string &command) {
  double total = 0.;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    run(command);
    const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(dt.count());
    total += dt.count();
  }
  mean_seconds[name] = total / static_cast<double>(state.iterations());
}

void BM_Zephlot(benchmark::State &state) {
  time_command(state, "zephlot", std::string("rm -f gmeta; '") + ZEPHLOT_BIN + "' < directives > zephlot.log");
}
void BM_Ncl(benchmark::State &state) {
  time_command(state, "ncl", "rm -f ncl_section.ncgm; ncl -Q section.ncl > ncl.log 2>&1");
}
void BM_Bare(benchmark::State &state) {
  time_command(state, "bare",
               std::string("NCARG_GKS_OUTPUT=bare.gmeta '") + BARE_CONPACK_BIN + "' bench.cdf " + kVariable + " " +
                   std::to_string(kIiu) + " " + std::to_string(kIju) + " " + std::to_string(kIku) + " " +
                   std::to_string(kLevel));
}

BENCHMARK(BM_Zephlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ncl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  try {
    prepare();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "horizontal_bench: %s\n", e.what());
    cleanup();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  auto ratio = [](const char *a, const char *b) {
    if (mean_seconds.count(a) && mean_seconds.count(b) && mean_seconds[b] > 0.)
      std::printf("%s / %s: %.2f\n", a, b, mean_seconds[a] / mean_seconds[b]);
  };
  for (const auto &[name, seconds] : mean_seconds) std::printf("%-8s mean wall time %.3f s\n", name.c_str(), seconds);
  ratio("zephlot", "bare");
  ratio("zephlot", "ncl");
  if (std::getenv("ZEPH_BENCH_KEEP")) {
    std::printf("kept %s\n", work_dir.c_str());
  } else {
    cleanup();
  }
  benchmark::Shutdown();
  return 0;
}
