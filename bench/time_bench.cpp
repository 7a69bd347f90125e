// Curves against time from a numbered range of 50 groups of a 200 x 200 x
// 30 model run, each a whole zephlot process timed from start to end in the
// same run, against the load of the same range:
//   point     attach the model file, the _FT_ curve of the range PTS01-50
//             (the potential temperature at one grid point, one time per
//             group), QUIT;
//   point load   attach, PRINT PTS01-50 MNMX (which loads the range and draws
//             nothing), QUIT;
//   section   attach, the _FT_ curve at point NPROFILE of a section through
//             the range SRF01-50 of 200 x 200 fields of one level, QUIT;
//   section load   attach, PRINT SRF01-50 MNMX, QUIT.
// Curves against time take a field of one point (a point series) or a
// point of a section through a field of one level; a 3-D field is drawn as
// a section instead. The model file is written once per run in a directory
// under $ZEPH_BENCH_DIR (default /tmp) and removed at the end (kept with
// ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds give each
// ratio of time and peak memory next to its aim. Run by hand:
// build/bench/time_bench.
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
constexpr int kMembers = 50;
constexpr double kTimeAim = 1.3, kMemoryAim = 1.2;

fs::path work_dir;

void prepare() {
  fixtures::ModelDescription d;
  d.base = (work_dir / "bench").string();
  d.nimax = kNi, d.njmax = kNj, d.nkmax = kNk;
  d.zhat = fixtures::atmosphere_levels(kNk);  // up to 16 km
  d.dx = d.dy = 2500.;
  d.hill = {1000., 250000., 250000., 80000.};
  d.groups.clear();
  fixtures::Group point = fixtures::cart_group("PTS", {fixtures::theta_process()}, {3600.});
  point.box = fixtures::Box{100, 100, 15, 100, 100, 15};
  for (fixtures::Group &g : fixtures::numbered_groups(point, 1, kMembers, 1, 2)) d.groups.push_back(std::move(g));
  fixtures::Group surface = fixtures::cart_group("SRF", {fixtures::theta_process()}, {3600.});
  surface.box.kl = surface.box.kh = 2;
  surface.kcp = true;
  for (fixtures::Group &g : fixtures::numbered_groups(surface, 1, kMembers, 1, 2)) d.groups.push_back(std::move(g));
  fixtures::write_model_file(d);

  const std::string start = "_FILE1_'bench'\nLDATFILE=F\n";
  std::ofstream(work_dir / "point") << start << "PTS01-50_FT_\nQUIT\n";
  std::ofstream(work_dir / "point_load") << start << "PRINT PTS01-50 MNMX\nQUIT\n";
  std::ofstream(work_dir / "section") << start
                                      << "LDEFCV2IND=T NIDEBCV=20 NJDEBCV=20 NIFINCV=180 NJFINCV=180 NPROFILE=80\n"
                                         "SRF01-50_FT_\nQUIT\n";
  std::ofstream(work_dir / "section_load") << start << "PRINT SRF01-50 MNMX\nQUIT\n";
}

bench::ProcessRun zephlot(const std::string &directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

void BM_PointCurve(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("point"); }); }
void BM_PointLoad(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("point_load"); }); }
void BM_SectionCurve(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("section"); }); }
void BM_SectionLoad(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("section_load"); }); }

BENCHMARK(BM_PointCurve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PointLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SectionCurve)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SectionLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void aims() {
  bench::Rounds r;
  for (const char *way : {"point", "point_load", "section", "section_load"})
    r.add(way, [way] { return zephlot(way); });
  r.run();
  bench::print_aims_heading("time_bench", r.count());
  bench::print_aim("_FT_ at a grid point over PTS01-50 / PRINT of the range, time", r.ratio("point", "point_load"),
                   true, kTimeAim, r.ratio("point", "point_load", true));
  bench::print_aim("_FT_ at a grid point over PTS01-50 / PRINT of the range, peak memory",
                   r.memory("point") / r.memory("point_load"), true, kMemoryAim);
  bench::print_aim("_FT_ at a section point over SRF01-50 / PRINT of the range, time",
                   r.ratio("section", "section_load"), true, kTimeAim, r.ratio("section", "section_load", true));
  bench::print_aim("_FT_ at a section point over SRF01-50 / PRINT of the range, peak memory",
                   r.memory("section") / r.memory("section_load"), true, kMemoryAim);
  std::printf("  (best processor seconds: point %.3f, its load %.3f, section %.3f, its load %.3f;\n"
              "   peak MiB: point %.1f, its load %.1f, section %.1f, its load %.1f)\n",
              r.best("point"), r.best("point_load"), r.best("section"), r.best("section_load"), r.memory("point"),
              r.memory("point_load"), r.memory("section"), r.memory("section_load"));
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "time_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
