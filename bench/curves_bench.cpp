// XY curves and spectra, each a whole zephlot process timed from start to
// end in the same run:
//   track     attach a 200 x 200 model file, the track of a balloon of
//             10,000 times drawn in the plane over the map (LCONT=T,
//             DRIFT_XY_), QUIT;
//   section   attach, the isoline section of the file's potential
//             temperature at model level 2 over its map, QUIT;
//   spectra   attach, the one-dimensional spectra (_SPO_) of a group of 500
//             wave numbers over 50 times, one frame per time, QUIT;
//   matplotlib  Debian's python3 reading the group from the file's netCDF
//             twin (written by zdx2cdf) and drawing the same 50 frames (the
//             curve of the spectrum against the wave number times its step,
//             the title, the axis labels and the time) into one multi-page
//             PDF;
//   load      attach, PRINT of that spectra group (which loads it and
//             draws nothing), QUIT.
// The map dominates both the track and the section. The spectra are set
// against matplotlib drawing the same frames; their ratio to their load,
// to which the drawing of 50 frames adds whatever it costs, is printed for
// information. The model file is written once per run
// in a directory under $ZEPH_BENCH_DIR (default /tmp) and removed at the end
// (kept with ZEPH_BENCH_KEEP). After the Google benchmarks, paired rounds
// give each ratio next to its aim. Run by hand: build/bench/curves_bench.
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

constexpr int kNi = 200, kNj = 200, kNk = 10;
constexpr int kTrackTimes = 10000;
constexpr int kWaveNumbers = 500, kSpectrumTimes = 50;
constexpr double kTrackAim = 1.5, kSpectraAim = 0.05;
constexpr double kWaveNumberStep = 0.5;  // the spectra fixture's DOMEGAX

fs::path work_dir;

void prepare() {
  fixtures::ModelDescription d;
  d.base = (work_dir / "bench").string();
  d.nimax = kNi, d.njmax = kNj, d.nkmax = kNk;
  d.dx = d.dy = 2500.;
  d.hill = {1000., 250000., 250000., 80000.};
  d.groups.clear();
  d.groups.push_back(fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.}));
  std::vector<double> track_times;
  for (int t = 1; t <= kTrackTimes; ++t) track_times.push_back(10. * t);
  d.groups.push_back(fixtures::drst_group("DRIFT", {fixtures::theta_process()}, {{50000., 50000.}}, {500., 1000.},
                                          30., 20., track_times));
  std::vector<double> spectrum_times;
  for (int t = 1; t <= kSpectrumTimes; ++t) spectrum_times.push_back(600. * t);
  fixtures::Group spectrum = fixtures::spectra_groups()[0];
  spectrum.name = "EKIN";
  spectrum.wavenumbers = kWaveNumbers;
  spectrum.components = 1;
  spectrum.times = spectrum_times;
  d.groups.push_back(spectrum);
  fixtures::write_model_file(d);

  const std::string start = "_FILE1_'bench'\nLDATFILE=F\n";
  std::ofstream(work_dir / "track") << start << "LCONT=T\nDRIFT_XY_\nQUIT\n";
  std::ofstream(work_dir / "section") << start << "THM_K_2_T_3600\nQUIT\n";
  std::ofstream(work_dir / "spectra") << start << "EKIN_SPO_\nQUIT\n";
  std::ofstream(work_dir / "load") << start << "PRINT EKIN MNMX\nQUIT\n";

  const bench::ProcessRun r = bench::run_process({ZDX2CDF_BIN, "bench.zdx"}, work_dir.string());
  if (r.status != 0) throw std::runtime_error("zdx2cdf failed");
  // The values of the group: wave number fastest, then time.
  std::ofstream(work_dir / "spectra.py")
      << "import numpy as np\nimport matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\n"
      << "from matplotlib.backends.backend_pdf import PdfPages\nfrom scipy.io import netcdf_file\n"
      << "f = netcdf_file('bench.cdf', 'r', mmap=False)\n"
      << "values = np.array(f.variables['EKIN--PROC1'][:]).reshape(" << kSpectrumTimes << ", " << kWaveNumbers
      << ")\n"
      << "times = np.array(f.variables['EKIN--TRAJT'][:]).ravel()\n"
      << "x = " << kWaveNumberStep << " * np.arange(1, " << kWaveNumbers + 1 << ")\n"
      << "with PdfPages('matplotlib.pdf') as pdf:\n"
      << "    for t in range(" << kSpectrumTimes << "):\n"
      << "        fig, ax = plt.subplots(figsize=(8, 8))\n"
      << "        ax.plot(x, values[t], 'k', lw=0.8)\n"
      << "        ax.set_xlim(x[0], x[-1])\n"
      << "        ax.set_title('EKIN  K = 2', loc='left')\n"
      << "        ax.set_xlabel('$\\\\omega$X')\n"
      << "        ax.set_ylabel('(R)')\n"
      << "        fig.text(0.02, 0.02, 'TIME = %g' % times[t])\n"
      << "        pdf.savefig(fig)\n"
      << "        plt.close(fig)\n";
}

bench::ProcessRun zephlot(const std::string &directives) { return bench::directive_run(ZEPHLOT_BIN, work_dir, directives); }

// Debian's python3, which python3-matplotlib and python3-scipy serve.
bench::ProcessRun matplotlib() {
  const bench::ProcessRun r =
      bench::run_process({"/usr/bin/python3", "spectra.py"}, work_dir.string(), "", (work_dir / "matplotlib.log").string());
  if (r.status != 0) throw std::runtime_error("matplotlib failed with status " + std::to_string(r.status));
  return r;
}

void BM_Track(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("track"); }); }
void BM_Section(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("section"); }); }
void BM_Spectra(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("spectra"); }); }
void BM_SpectraLoad(benchmark::State &state) { bench::time_runs(state, [] { return zephlot("load"); }); }

BENCHMARK(BM_Track)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Section)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Spectra)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SpectraLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_SpectraMatplotlib(benchmark::State &state) { bench::time_runs(state, [] { return matplotlib(); }); }
BENCHMARK(BM_SpectraMatplotlib)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void aims() {
  bench::Rounds r;
  for (const char *way : {"track", "section", "spectra", "load"}) r.add(way, [way] { return zephlot(way); });
  r.add("matplotlib", [] { return matplotlib(); });
  r.run();
  bench::print_aims_heading("curves_bench", r.count());
  bench::print_aim("track of 10,000 points over the map / isoline section of the field, time",
                   r.ratio("track", "section"), true, kTrackAim, r.ratio("track", "section", true));
  bench::print_aim("50 spectrum frames of 500 wave numbers / matplotlib's same frames to PDF, time",
                   r.ratio("spectra", "matplotlib"), true, kSpectraAim, r.ratio("spectra", "matplotlib", true));
  std::printf("  (spectra / load of the group, time %.2f (%.2f): information, the 50 frames drawn on top of the load)\n",
              r.ratio("spectra", "load"), r.ratio("spectra", "load", true));
  std::printf("  (best processor seconds: track %.3f, section %.3f, spectra %.3f, load %.3f, matplotlib %.3f;\n"
              "   peak MiB: track %.1f, section %.1f, spectra %.1f, load %.1f, matplotlib %.1f)\n",
              r.best("track"), r.best("section"), r.best("spectra"), r.best("load"), r.best("matplotlib"),
              r.memory("track"), r.memory("section"), r.memory("spectra"), r.memory("load"), r.memory("matplotlib"));
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "curves_bench", "ZEPH_BENCH_DIR", work_dir, prepare, aims);
}
