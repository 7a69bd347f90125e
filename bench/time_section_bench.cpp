// The time-height section of a numbered range of 50 groups of 200 x 200 x
// 30 points (one time each, an hour apart, levels up to 16 km) against the
// load of the same range and against its peers drawing the same column,
// each a whole process timed from start to end in the same run:
//   section     zephlot: attach the model file, the time-height section of
//               the range THM01-50 at point 50 of a section along a row,
//               over its 50 times, QUIT;
//   load        zephlot: attach the model file, PRINT THM01-50 MNMX (which
//               loads the whole range and draws nothing), QUIT;
//   ncl         NCL reading the column at that point from each of the 50
//               variables of the netCDF file that zdx2cdf makes of the
//               model file, and drawing it with gsn_csm_contour on an ncgm
//               workstation;
//   matplotlib  Debian's python3 with matplotlib reading the same column
//               from the same netCDF file (scipy, mapped) and drawing it
//               with contourf and contour and the colour bar to a PNG file.
// The model file and its netCDF twin are written once per run in a
// directory under $ZEPH_BENCH_DIR (default /tmp) and removed at the end
// (kept with ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds
// give the ratios of processor time and of peak memory of the section to
// the load and to NCL next to their aims, that to matplotlib, and the
// times of every round. Run by hand: build/bench/time_section_bench.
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
constexpr double kLoadTimeAim = 0.3, kLoadMemoryAim = 0.3, kNclTimeAim = 0.15, kNclMemoryAim = 0.5;
// The section's point: point 50 of the section from (20, 100) along I, the
// grid point (69, 100), from 0 in the netCDF file's order.
constexpr int kPointI = 68, kPointJ = 99;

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

  const bench::ProcessRun r = bench::run_process({ZDX2CDF_BIN, "bench.zdx"}, work_dir.string());
  if (r.status != 0) throw std::runtime_error("zdx2cdf failed");
  // The physical levels 2 to 31 at the heights of their mass points over
  // flat ground, against the times of the members.
  const int levels = kNk, members = kMembers;
  std::ofstream(work_dir / "section.ncl")
      << "f = addfile(\"bench.cdf\", \"r\")\n"
      << "zhat = f->ZHAT\n"
      << "z = new((/" << levels << ", " << members << "/), double)\n"
      << "t = new(" << members << ", double)\n"
      << "do m = 1, " << members << "\n"
      << "  member = \"THM\" + sprinti(\"%0.2i\", m)\n"
      << "  z(:, m - 1) = f->$(member + \"--PROC1\")$(1:" << levels << ", " << kPointJ << ", " << kPointI << ")\n"
      << "  t(m - 1) = f->$(member + \"--TRAJT\")$\n"
      << "end do\n"
      << "z!0 = \"height\"\n"
      << "z&height = 0.5 * (zhat(1:" << levels << ") + zhat(2:" << levels + 1 << "))\n"
      << "z!1 = \"time\"\n"
      << "z&time = t\n"
      << "wks = gsn_open_wks(\"ncgm\", \"ncl_section\")\n"
      << "res = True\n"
      << "res@cnFillOn = True\n"
      << "plot = gsn_csm_contour(wks, z, res)\n";
  std::ofstream(work_dir / "section.py")
      << "import warnings\nwarnings.simplefilter('ignore')\n"
      << "import matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\nimport numpy as np\n"
      << "from scipy.io import netcdf_file\n"
      << "f = netcdf_file('bench.cdf', 'r')\n"
      << "zhat = f.variables['ZHAT'][:].copy()\n"
      << "heights = 0.5 * (zhat[1:" << levels + 1 << "] + zhat[2:" << levels + 2 << "])\n"
      << "times = np.array([float(f.variables['THM%02d--TRAJT' % m].getValue()) for m in range(1, " << members + 1
      << ")])\n"
      << "z = np.array([f.variables['THM%02d--PROC1' % m][1:" << levels + 1 << ", " << kPointJ << ", " << kPointI
      << "].copy() for m in range(1, " << members + 1 << ")]).T\n"
      << "fig, ax = plt.subplots(figsize=(8, 8))\n"
      << "filled = ax.contourf(times, heights, z, levels=20, cmap='jet')\n"
      << "ax.contour(times, heights, z, levels=filled.levels, colors='k', linewidths=0.5)\n"
      << "fig.colorbar(filled)\n"
      << "fig.savefig('matplotlib.png', dpi=100)\n";
}

bench::ProcessRun checked(const bench::ProcessRun &r, const char *what) {
  if (r.status != 0) throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(r.status));
  return r;
}

bench::ProcessRun ncl() {
  std::error_code ec;
  fs::remove(work_dir / "ncl_section.ncgm", ec);
  return checked(bench::run_process({"ncl", "-Q", "section.ncl"}, work_dir.string(), "", (work_dir / "ncl.log").string()),
                 "ncl");
}

// Debian's python3, which python3-matplotlib and python3-scipy serve.
bench::ProcessRun matplotlib() {
  std::error_code ec;
  fs::remove(work_dir / "matplotlib.png", ec);
  return checked(bench::run_process({"/usr/bin/python3", "section.py"}, work_dir.string(), "",
                                    (work_dir / "matplotlib.log").string()),
                 "matplotlib");
}

bench::ProcessRun zephlot(const std::string &directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

void BM_TimeHeightSection(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("section"); }); }
void BM_RangeLoad(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("load"); }); }
void BM_Ncl(benchmark::State &state) { bench::time_runs(state, [] { return ncl(); }); }
void BM_Matplotlib(benchmark::State &state) { bench::time_runs(state, [] { return matplotlib(); }); }

BENCHMARK(BM_TimeHeightSection)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RangeLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Ncl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Matplotlib)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void aims() {
  bench::Rounds r;
  r.add("section", [] { return zephlot("section"); });
  r.add("load", [] { return zephlot("load"); });
  r.add("ncl", [] { return ncl(); });
  r.add("matplotlib", [] { return matplotlib(); });
  r.run();
  auto memory = [&r](const char *a, const char *b) { return r.memory(b) > 0. ? r.memory(a) / r.memory(b) : 0.; };
  bench::print_aims_heading("time_section_bench", r.count());
  bench::print_aim("_PVT_ time-height section / PRINT MNMX load of the range, time", r.ratio("section", "load"), true,
                   kLoadTimeAim, r.ratio("section", "load", true));
  bench::print_aim("_PVT_ time-height section / load of the range, peak memory", memory("section", "load"), true,
                   kLoadMemoryAim);
  bench::print_aim("_PVT_ time-height section / NCL gsn_csm_contour of the column, time", r.ratio("section", "ncl"),
                   true, kNclTimeAim, r.ratio("section", "ncl", true));
  bench::print_aim("_PVT_ time-height section / NCL, peak memory", memory("section", "ncl"), true, kNclMemoryAim);
  std::printf("  (_PVT_ / matplotlib contourf, contour and bar to PNG: time %.2f (%.2f), peak memory %.2f)\n",
              r.ratio("section", "matplotlib"), r.ratio("section", "matplotlib", true), memory("section", "matplotlib"));
  std::printf("  (best processor seconds: section %.3f, load %.3f, NCL %.3f, matplotlib %.3f;\n"
              "   peak MiB: section %.1f, load %.1f, NCL %.1f, matplotlib %.1f)\n",
              r.best("section"), r.best("load"), r.best("ncl"), r.best("matplotlib"), r.memory("section"),
              r.memory("load"), r.memory("ncl"), r.memory("matplotlib"));
  r.print_rounds();
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "time_section_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
