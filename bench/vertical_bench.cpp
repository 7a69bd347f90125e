// An oblique vertical section through a 500 x 500 x 60 field against the
// load of the same group, each a whole zephlot process timed from start to
// end in the same run:
//   section  attach the model file, an oblique section of THM (start point,
//            angle 30 degrees, 400 points), QUIT;
//   load     attach the model file, PRINT THM MNMX (which loads the group and
//            draws nothing), QUIT.
// The model file (500 x 500 points, 60 levels, one time of the potential
// temperature over a hill) is written once per run in a directory under
// $ZEPH_BENCH_DIR (default /tmp) and removed at the end (kept with
// ZEPH_BENCH_KEEP). After the runs the ratio section / load of the mean
// wall times is printed next to its aim. Run by hand:
// build/bench/vertical_bench.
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

constexpr int kNi = 500, kNj = 500, kNk = 60;
constexpr double kAim = 1.5;

fs::path work_dir;
std::map<std::string, double> mean_seconds;

void run(const std::string &command) {
  const std::string full = "cd '" + work_dir.string() + "' && " + command;
  if (std::system(full.c_str()) != 0) throw std::runtime_error("command failed: " + command);
}

void prepare() {
  const char *base = std::getenv("ZEPH_BENCH_DIR");
  std::string tmpl = (fs::path(base ? base : "/tmp") / "zeph_vbench_XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a scratch directory");
  work_dir = tmpl;

  fixtures::ModelDescription d;
  d.base = (work_dir / "bench").string();
  d.nimax = kNi;
  d.njmax = kNj;
  d.nkmax = kNk;
  d.dx = d.dy = 2000.;  // 1000 km
  d.hill = {1500., 500000., 500000., 150000.};
  d.groups = {fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.})};
  fixtures::write_model_file(d);

  std::ofstream(work_dir / "section") << "_FILE1_'bench'\nNIDEBCOU=50 NJDEBCOU=50 NLANGLE=30 NLMAX=400\n"
                                         "THM_CV__T_3600\nQUIT\n";
  std::ofstream(work_dir / "load") << "_FILE1_'bench'\nPRINT THM MNMX\nQUIT\n";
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

void BM_Section(benchmark::State &state) {
  time_command(state, "section", std::string("rm -f gmeta; '") + ZEPHLOT_BIN + "' < section > section.log");
}
void BM_Load(benchmark::State &state) {
  time_command(state, "load", std::string("rm -f gmeta; '") + ZEPHLOT_BIN + "' < load > load.log");
}

BENCHMARK(BM_Section)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  try {
    prepare();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "vertical_bench: %s\n", e.what());
    cleanup();
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  for (const auto &[name, seconds] : mean_seconds) std::printf("%-8s mean wall time %.3f s\n", name.c_str(), seconds);
  if (mean_seconds.count("section") && mean_seconds.count("load") && mean_seconds["load"] > 0.)
    std::printf("section / load: %.2f (aim: at most %.1f)\n", mean_seconds["section"] / mean_seconds["load"], kAim);
  if (std::getenv("ZEPH_BENCH_KEEP")) {
    std::printf("kept %s\n", work_dir.c_str());
  } else {
    cleanup();
  }
  benchmark::Shutdown();
  return 0;
}
