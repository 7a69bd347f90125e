// Soundings at 50 points of one 200 x 200 x 30 model file whose columns
// follow a sounding-like atmosphere, each way a whole process timed from
// start to end in the same run:
//   zephlot 50   attach the file, 50 _RS_ soundings at 50 grid points, QUIT;
//   zephlot 1    attach the file, one sounding, QUIT;
//   matplotlib   Debian's python3 reading the file's netCDF twin (written by
//                zdx2cdf) and drawing the same 50 charts the plain way a
//                plotting tutorial shows (skewed axes, dry adiabats,
//                isotherms, the temperature and dew-point curves) into one
//                multi-page PDF.
// The model file is written once per run in a directory under
// $ZEPH_BENCH_DIR (default /tmp) and removed at the end (kept with
// ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds give each
// ratio of time and peak memory next to its aim. Run by hand:
// build/bench/sounding_bench.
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
constexpr int kSoundings = 50;
constexpr double kTimeAim = 0.5, kMemoryAim = 0.5, kLaterSoundingAim = 0.25;

fs::path work_dir;

// Grid point of sounding S (0-based): along the diagonal of the domain.
int point(int s) { return 3 + 4 * s; }

bench::ProcessRun checked(const bench::ProcessRun &r, const char *what) {
  if (r.status != 0) throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(r.status));
  return r;
}

void prepare() {
  fixtures::ModelDescription d;
  d.base = (work_dir / "snd").string();
  d.nimax = kNi, d.njmax = kNj;
  d.dx = d.dy = 2500.;
  d.hill = {1000., 250000., 250000., 80000.};
  d.groups.clear();
  for (auto p : {fixtures::theta_process(), fixtures::pressure_process(), fixtures::vapour_process(),
                 fixtures::u_process(), fixtures::v_process()})
    d.groups.push_back(fixtures::cart_group(p.title, {p}, {3600.}));
  fixtures::use_sounding_profile(d, kNk);
  fixtures::write_model_file(d);
  checked(bench::run_process({ZDX2CDF_BIN, "snd.zdx"}, work_dir.string()), "zdx2cdf");

  const std::string start = "_FILE1_'snd'\nLDATFILE=F\n";
  std::ofstream many(work_dir / "many");
  many << start;
  for (int s = 0; s < kSoundings; ++s) many << "NIRS=" << point(s) << "\nNJRS=" << point(s) << "\nTHM_RS__T_3600\n";
  many << "QUIT\n";
  std::ofstream(work_dir / "one") << start << "NIRS=" << point(0) << "\nNJRS=" << point(0) << "\nTHM_RS__T_3600\nQUIT\n";

  const int iiu = kNi + 2, iju = kNj + 2, iku = kNk + 2;
  std::ofstream py(work_dir / "soundings.py");
  py << "import numpy as np\nimport matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\n"
     << "from matplotlib.backends.backend_pdf import PdfPages\nfrom scipy.io import netcdf_file\n"
     << "f = netcdf_file('snd.cdf', 'r', mmap=False)\n"
     << "shape = (-1, " << iku << ", " << iju << ", " << iiu << ")\n"
     << "def field(name):\n    return f.variables[name + '--PROC1'][:].reshape(shape)[0]\n"
     << "th, p, rv, u, v = (field(n) for n in ('THM', 'PABSM', 'RVM', 'UM', 'VM'))\n"
     << "skew = 35.\n"
     << "pres = np.linspace(1000., 100., 50)\n"
     << "with PdfPages('matplotlib.pdf') as pdf:\n"
     << "    for s in range(" << kSoundings << "):\n"
     << "        i = j = 3 + 4 * s - 1\n"
     << "        pc = p[1:-1, j, i] / 100.\n"
     << "        t = th[1:-1, j, i] * (pc / 1000.) ** (2. / 7.) - 273.16\n"
     << "        w = rv[1:-1, j, i] * 1000.\n"
     << "        e = pc * w / (w + 622.)\n"
     << "        b = np.log(e / 6.1078)\n"
     << "        td = 237.3 * b / (17.269388 - b)\n"
     << "        fig, ax = plt.subplots(figsize=(8, 8))\n"
     << "        y = np.log(pres)\n"
     << "        for t0 in range(-100, 50, 10):\n"
     << "            ax.plot(t0 + skew * (np.log(1000.) - y), pres, color='orange', lw=0.5)\n"
     << "        for theta in range(250, 450, 10):\n"
     << "            ta = theta * (pres / 1000.) ** (2. / 7.) - 273.16\n"
     << "            ax.plot(ta + skew * (np.log(1000.) - y), pres, 'g--', lw=0.5)\n"
     << "        yc = np.log(pc)\n"
     << "        ax.plot(t + skew * (np.log(1000.) - yc), pc, 'k', lw=2)\n"
     << "        ax.plot(td + skew * (np.log(1000.) - yc), pc, 'k', lw=2)\n"
     << "        ax.set_yscale('log')\n"
     << "        ax.set_ylim(1000., 100.)\n"
     << "        ax.set_xlim(-40., 50.)\n"
     << "        ax.set_title('sounding %d' % s)\n"
     << "        pdf.savefig(fig)\n"
     << "        plt.close(fig)\n";
}

bench::ProcessRun zephlot(const char *directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

bench::ProcessRun matplotlib() {
  return checked(bench::run_process({"/usr/bin/python3", "soundings.py"}, work_dir.string(), "",
                                    (work_dir / "matplotlib.log").string()),
                 "matplotlib");
}

void BM_Soundings50(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("many"); }); }
void BM_Sounding1(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("one"); }); }
void BM_Matplotlib50(benchmark::State &state) { bench::time_runs(state, [] { return matplotlib(); }); }

BENCHMARK(BM_Soundings50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Sounding1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Matplotlib50)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void aims() {
  bench::Rounds r;
  r.add("zephlot 50", [] { return zephlot("many"); });
  r.add("zephlot 1", [] { return zephlot("one"); });
  r.add("matplotlib", [] { return matplotlib(); });
  r.run();
  bench::print_aims_heading("sounding_bench", r.count());
  bench::print_aim("50 soundings: zephlot / matplotlib, time", r.ratio("zephlot 50", "matplotlib"), true, kTimeAim,
                   r.ratio("zephlot 50", "matplotlib", true));
  bench::print_aim("50 soundings: zephlot / matplotlib, peak memory", r.memory("zephlot 50") / r.memory("matplotlib"),
                   true, kMemoryAim);
  const double later = (r.best("zephlot 50") - r.best("zephlot 1")) / (kSoundings - 1) / r.best("zephlot 1");
  bench::print_aim("a sounding after the first / a one-sounding session, time", later, true, kLaterSoundingAim);
  std::printf("  (best processor seconds: 50 soundings %.3f, one %.3f, matplotlib %.3f;\n"
              "   peak MiB: 50 soundings %.1f, one %.1f, matplotlib %.1f)\n",
              r.best("zephlot 50"), r.best("zephlot 1"), r.best("matplotlib"), r.memory("zephlot 50"),
              r.memory("zephlot 1"), r.memory("matplotlib"));
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "sounding_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
