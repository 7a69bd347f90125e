// An oblique vertical section through a 500 x 500 x 60 field against the
// load of the same group, each a whole zephlot process timed from start to
// end in the same run:
//   section  attach the model file, an oblique section of THM (start point,
//            angle 30 degrees, 400 points), QUIT;
//   colour   the same section in colour areas (LCOLAREA=T) with its
//            isolines and label bar;
//   load     attach the model file, PRINT THM MNMX (which loads the group and
//            draws nothing), QUIT.
// The model file (500 x 500 points, 60 levels, one time of the potential
// temperature over a hill) is written once per run in a directory under
// $ZEPH_BENCH_DIR (default /tmp) and removed at the end (kept with
// ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds give the
// ratios section / load and colour section / load in time and in peak
// memory next to their aims. Run by hand:
// build/bench/vertical_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/bench_util.hpp"
#include "fixtures/model_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kNi = 500, kNj = 500, kNk = 60;
constexpr double kAim = 1.3, kMemoryAim = 1.2;

fs::path work_dir;

void prepare() {
  fixtures::ModelDescription d;
  d.base = (work_dir / "bench").string();
  d.nimax = kNi;
  d.njmax = kNj;
  d.nkmax = kNk;
  d.zhat = fixtures::atmosphere_levels(kNk);  // up to 16 km
  d.dx = d.dy = 2000.;  // 1000 km
  d.hill = {1500., 500000., 500000., 150000.};
  d.groups = {fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.})};
  fixtures::write_model_file(d);

  std::ofstream(work_dir / "section") << "_FILE1_'bench'\nNIDEBCOU=50 NJDEBCOU=50 NLANGLE=30 NLMAX=400\n"
                                         "THM_CV__T_3600\nQUIT\n";
  std::ofstream(work_dir / "colour") << "_FILE1_'bench'\nNIDEBCOU=50 NJDEBCOU=50 NLANGLE=30 NLMAX=400\n"
                                        "LCOLAREA=T\nTHM_CV__T_3600\nQUIT\n";
  std::ofstream(work_dir / "load") << "_FILE1_'bench'\nPRINT THM MNMX\nQUIT\n";
}

bench::ProcessRun zephlot(const std::string &directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

void BM_Section(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("section"); }); }
void BM_Colour(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("colour"); }); }
void BM_Load(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("load"); }); }

BENCHMARK(BM_Section)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Colour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void aims() {
  bench::Rounds r;
  r.add("section", [] { return zephlot("section"); });
  r.add("colour", [] { return zephlot("colour"); });
  r.add("load", [] { return zephlot("load"); });
  r.run();
  bench::print_aims_heading("vertical_bench", r.count());
  bench::print_aim("oblique section / PRINT MNMX load of the same group, time", r.ratio("section", "load"), true,
                   kAim, r.ratio("section", "load", true));
  bench::print_aim("oblique section / load, peak memory", r.memory("section") / r.memory("load"), true, kMemoryAim);
  bench::print_aim("oblique colour section / load of the same group, time", r.ratio("colour", "load"), true, kAim,
                   r.ratio("colour", "load", true));
  bench::print_aim("oblique colour section / load, peak memory", r.memory("colour") / r.memory("load"), true,
                   kMemoryAim);
  std::printf("  (best processor seconds: section %.3f, colour section %.3f, load %.3f; peak MiB: section %.1f, "
              "colour section %.1f, load %.1f)\n",
              r.best("section"), r.best("colour"), r.best("load"), r.memory("section"), r.memory("colour"),
              r.memory("load"));
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "vertical_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
