// The Lagrangian diagnostics against the load of the tracer groups they
// read, each a whole zephlot process timed from start to end in the same
// run, on 10 model files of 200 x 200 x 30 points holding the tracers
// LGXM, LGYM, LGZM of a steady flow:
//   trajectories  attach the 10 files, the start points of 100 particles,
//                 LTRAJ3D=T (one step per file, the listing, three frames),
//                 QUIT;
//   mask          for each file in turn: attach it, LMASK3D=T with a box
//                 of a few points (the mask of its tracers, three frames),
//                 QUIT;
//   load          for each file in turn: attach it, PRINT of LGXM, LGYM and
//                 LGZM with DIM (which loads each group whole, lists its
//                 extents and draws nothing), QUIT;
//   attach        for each file in turn: attach it, QUIT (what the three
//                 others do besides their work).
// The load is the reading of the groups alone: PRINT's extremes (MNMX)
// would add a scan of every value whose cost depends on the compiler and
// the processor far more than the reading does (three quarters of such a
// load with one build, a third of it with another), which made the ratios
// differ from machine to machine. The aims set what the trajectories and
// the masks add to the attachment of the files against what the load adds
// to it: attaching ten files costs about as much as reading their tracers,
// and is the same in all three.
// The files are written once per run (one, then copied) in a directory
// under $ZEPH_BENCH_DIR (default /tmp), removed at the end (kept with
// ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds give the
// ratios trajectories / load (time and peak memory) and mask / load (time)
// next to their aims, the ratios of the whole sessions, and the times of
// every round. Run by hand: build/bench/lagrangian_bench.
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

constexpr int kNi = 200, kNj = 200, kNk = 30;
constexpr int kFiles = 10;
constexpr int kParticles = 100;
constexpr double kTrajectoryAim = 0.5, kMemoryAim = 1.5, kMaskAim = 1.5;

fs::path work_dir;

std::string file_name(int n) { return "lag" + std::to_string(n); }

// A list setting of VALUES on lines of at most 80 characters joined by "&".
std::string list_lines(const std::string &key, const std::vector<double> &values) {
  std::string text, line = key + "=";
  for (double v : values) {
    const std::string item = std::to_string(static_cast<long>(v)) + ".,";
    if (line.size() + item.size() > 78) {
      text += line + "&\n";
      line.clear();
    }
    line += item;
  }
  return text + line + "9999.\n";
}

void prepare() {
  fixtures::ModelDescription d;
  d.base = (work_dir / file_name(1)).string();
  d.nimax = kNi;
  d.njmax = kNj;
  d.nkmax = kNk;
  d.zhat = fixtures::atmosphere_levels(kNk);  // up to 16 km
  d.dx = d.dy = 2000.;  // 400 km
  d.hill = {800., 200000., 200000., 60000.};
  fixtures::TracerFlow flow;
  flow.u = 3., flow.v = 1., flow.w = 0.02;
  d.groups = fixtures::tracer_groups(flow);
  fixtures::write_model_file(d);
  for (int n = 2; n <= kFiles; ++n)
    for (const char *ext : {".des", ".zdx"})
      fs::copy_file(work_dir / (file_name(1) + ext), work_dir / (file_name(n) + ext), fs::copy_options::overwrite_existing);

  // 100 particles on a 10 x 10 lattice in the middle of the domain, at
  // heights from 1000 to 2980 m; 10 steps of the flow keep them inside.
  std::vector<double> xs, ys, zs;
  for (int p = 0; p < kParticles; ++p) {
    xs.push_back(150000. + 10000. * (p % 10));
    ys.push_back(150000. + 10000. * (p / 10));
    zs.push_back(1000. + 20. * p);
  }
  std::string attach;
  for (int n = 1; n <= kFiles; ++n) attach += "_FILE" + std::to_string(n) + "_'" + file_name(n) + "'\n";
  std::ofstream(work_dir / "trajectories") << attach << list_lines("XXPART", xs) << list_lines("XYPART", ys)
                                           << list_lines("XZPART", zs) << "LTRAJ3D=T\nQUIT\n";
  std::string mask = "XXL=150000. XXH=152000. XYL=150000. XYH=152000.\nXZL=0. XZH=20000.\n";
  std::string load, attach_only;
  for (int n = 1; n <= kFiles; ++n) {
    const std::string file = "_FILE" + std::to_string(n) + "_'" + file_name(n) + "'\n";
    mask += file + "LMASK3D=T\n";
    load += file + "PRINT LGXM DIM\nPRINT LGYM DIM\nPRINT LGZM DIM\n";
    attach_only += file;
  }
  std::ofstream(work_dir / "mask") << mask << "QUIT\n";
  std::ofstream(work_dir / "load") << load << "QUIT\n";
  std::ofstream(work_dir / "attach") << attach_only << "QUIT\n";
}

bench::ProcessRun zephlot(const std::string &directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

void BM_Trajectories(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("trajectories"); }); }
void BM_Mask(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("mask"); }); }
void BM_Load(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("load"); }); }

BENCHMARK(BM_Trajectories)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Mask)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void aims() {
  bench::Rounds r;
  r.add("trajectories", [] { return zephlot("trajectories"); });
  r.add("mask", [] { return zephlot("mask"); });
  r.add("load", [] { return zephlot("load"); });
  r.add("attach", [] { return zephlot("attach"); });
  r.run();
  // What a way adds to the attachment of the files, over what the load adds.
  const auto added = [&r](const std::string &way, bool wall) {
    const double load = r.best("load", wall) - r.best("attach", wall);
    return load > 0. ? (r.best(way, wall) - r.best("attach", wall)) / load : 0.;
  };
  bench::print_aims_heading("lagrangian_bench", r.count());
  bench::print_aim("back-trajectories of 100 particles / PRINT load of the tracers, time", added("trajectories", false),
                   true, kTrajectoryAim, added("trajectories", true));
  bench::print_aim("back-trajectories / PRINT load of the tracers, peak memory",
                   r.memory("trajectories") / r.memory("load"), true, kMemoryAim);
  bench::print_aim("3-D masks / PRINT load of the tracers, time", added("mask", false), true, kMaskAim,
                   added("mask", true));
  std::printf("  (times beyond the attachment of the 10 files; whole sessions: trajectories / load %.2f, "
              "masks / load %.2f)\n",
              r.ratio("trajectories", "load"), r.ratio("mask", "load"));
  std::printf("  (best processor seconds: trajectories %.3f, mask %.3f, load %.3f, attach %.3f; peak MiB: "
              "trajectories %.1f, mask %.1f, load %.1f)\n",
              r.best("trajectories"), r.best("mask"), r.best("load"), r.best("attach"), r.memory("trajectories"),
              r.memory("mask"), r.memory("load"));
  r.print_rounds();
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "lagrangian_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
