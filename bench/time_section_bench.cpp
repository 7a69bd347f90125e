// The time-height section of a numbered range of 50 groups of 200 x 200 x
// 30 points (one time each, an hour apart) against the load of the same
// range, each a whole zephlot process timed from start to end in the same
// run:
//   section  attach the model file, the time-height section of the range
//            THM01-50 at point 50 of a section along a row, over its 50
//            times, QUIT;
//   load     attach the model file, PRINT THM01-50 MNMX (which loads the
//            range and draws nothing), QUIT.
// The model file is written once per run in a directory under
// $ZEPH_BENCH_DIR (default /tmp) and removed at the end (kept with
// ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds give the
// ratios section / load of processor time and of peak memory next to
// their aims. Run by hand: build/bench/time_section_bench.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "bench/bench_util.hpp"
#include "fixtures/model_fixture.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kNi = 200, kNj = 200, kNk = 30, kMembers = 50;
constexpr double kTimeAim = 1.5, kMemoryAim = 1.2;

fs::path work_dir;

void prepare() {
  fixtures::ModelDescription d;
  d.base = (work_dir / "bench").string();
  d.nimax = kNi;
  d.njmax = kNj;
  d.nkmax = kNk;
  d.zhat = fixtures::atmosphere_levels(kNk);  // up to 16 km
  d.dx = d.dy = 2000.;  // 400 km
  d.hill = {800., 200000., 200000., 60000.};
  d.groups = fixtures::numbered_groups(fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.}), 1,
                                       kMembers, 1, 2);
  fixtures::write_model_file(d);

  const std::string last = std::to_string(3600 * kMembers);
  std::ofstream(work_dir / "section") << "_FILE1_'bench'\nNIDEBCOU=20 NJDEBCOU=100 NLANGLE=0 NLMAX=100 NPROFILE=50\n"
                                         "THM01-50_PVT__T_3600_TO_" + last + "\nQUIT\n";
  std::ofstream(work_dir / "load") << "_FILE1_'bench'\nPRINT THM01-50 MNMX\nQUIT\n";
}

bench::ProcessRun zephlot(const std::string &directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

void BM_TimeHeightSection(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("section"); }); }
void BM_RangeLoad(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("load"); }); }

BENCHMARK(BM_TimeHeightSection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RangeLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void aims() {
  bench::Rounds r;
  r.add("section", [] { return zephlot("section"); });
  r.add("load", [] { return zephlot("load"); });
  r.run();
  bench::print_aims_heading("time_section_bench", r.count());
  bench::print_aim("_PVT_ time-height section / PRINT MNMX load of the range, time", r.ratio("section", "load"), true,
                   kTimeAim, r.ratio("section", "load", true));
  const double memory = r.memory("load") > 0. ? r.memory("section") / r.memory("load") : 0.;
  bench::print_aim("_PVT_ time-height section / load of the range, peak memory", memory, true, kMemoryAim);
  std::printf("  (best processor seconds: section %.3f, load %.3f; peak MiB: section %.1f, load %.1f)\n",
              r.best("section"), r.best("load"), r.memory("section"), r.memory("load"));
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "time_section_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
