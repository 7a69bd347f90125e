// Horizontal sections drawn into a metafile, each a whole process timed
// from start to end with its peak resident memory:
//   zephlot     the program itself: attach the model file, THM_K_..., QUIT
//               (isolines; with LCOLAREA=T, colour areas, their isolines
//               and label bar);
//   ncl         NCL reading the level alone from the netCDF file that
//               zdx2cdf makes of the model file, drawing its isolines on an
//               ncgm workstation (and, for the colour areas, its raster
//               fill in a rainbow of colours with the isolines, their
//               labels and a vertical label bar of every level: at the
//               levels NCL picks itself, and at the levels of zephlot's
//               picture, read from zephlot's listing of each field, for the
//               same picture);
//   matplotlib  Debian's python3 with matplotlib reading the level from the
//               same netCDF file (scipy) and drawing filled contours at
//               zephlot's levels, their lines and the colour bar to a PNG
//               file;
//   bare        bare_conpack: the level read from the same netCDF file and
//               handed to CONPACK (CPRECT, CPBACK, CPCLDR) and FRAME.
// Four model files of the potential temperature at one time over 1000 km
// square: 500 x 500 points and 3 levels (one level drawn by all of them),
// 500 x 500 points and 20 levels (one level, and the 20 levels of one
// request, by zephlot and bare), 1000 x 1000 points and 3 levels (one
// level, by zephlot and bare, isolines and colour areas; NCL's raster fill)
// and 2000 x 2000 points (the colour areas against NCL's raster fill at
// zephlot's levels, and that they are drawn). They are written once per
// run in a directory under $ZEPH_BENCH_DIR (default /tmp), removed at the
// end (kept, with its name printed, when $ZEPH_BENCH_KEEP is set).
//
// The Google benchmarks time the one level of 500 x 500 three ways and its
// colour areas two ways; then paired rounds of every run set the ratios
// against their aims: zephlot over bare and over NCL in time, zephlot over
// bare in peak memory; the time per level of the 20 levels (the time added
// by the 19 levels after the first) of zephlot over bare's; how time and
// peak memory grow from 500 x 500 to 1000 x 1000 points, against the
// growth of the points; the colour areas against matplotlib and NCL's
// raster fill at 500 x 500, 1000 x 1000 and 2000 x 2000, and their growth
// to 1000 x 1000. Run by hand: build/bench/horizontal_bench.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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
// NCL's resources of a raster fill drawn as zephlot draws its colour
// areas: a rainbow of colours from the lowest level up, the isolines over
// them with their labels placed as zephlot's contouring places them (in
// the lines' dash pattern), and a vertical label bar with every level.
const std::string kRasterFill =
    "res@cnFillOn = True\nres@cnFillMode = \"RasterFill\"\nres@cnFillPalette = \"rainbow\"\n"
    "res@cnLinesOn = True\nres@cnLineLabelsOn = True\nres@cnLineLabelPlacementMode = \"Constant\"\n"
    "res@pmLabelBarDisplayMode = \"Always\"\nres@lbOrientation = \"Vertical\"\nres@lbLabelStride = 1\n";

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
const Scene kHuge{"huge", 2000, 2000, 3, 500.};
constexpr int kManyLevels = 20;

void prepare_scene(const Scene &s) {
  fixtures::ModelDescription d;
  d.base = (work_dir / s.base).string();
  d.nimax = s.ni;
  d.njmax = s.nj;
  d.nkmax = s.nk;
  d.zhat = fixtures::atmosphere_levels(s.nk);  // up to 16 km for the 20 levels
  d.dx = d.dy = s.dx;  // 1000 km: several waves of the analytic field
  d.groups = {fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.})};
  fixtures::write_model_file(d);
  const bench::ProcessRun r = bench::run_process({ZDX2CDF_BIN, s.base + ".zdx"}, work_dir.string());
  if (r.status != 0) throw std::runtime_error("zdx2cdf failed on " + s.base);
}

// The directives of zephlot drawing levels FIRST to LAST of a scene, as
// isolines or as colour areas.
std::string directives(const Scene &s, int first, int last, bool colour = false) {
  const std::string name =
      s.base + "_" + std::to_string(first) + "_" + std::to_string(last) + (colour ? "_colour" : "") + ".dir";
  std::ofstream out(work_dir / name);
  out << "_FILE1_'" << s.base << "'\n";
  if (colour) out << "LCOLAREA=T\n";
  out << "THM_K_" << first;
  if (last > first) out << "_TO_" << last;
  out << "\nQUIT\n";
  return (work_dir / name).string();
}

// The NCL script NAME drawing the level of the field of scene S (the 500 x
// 500 one by default), with the resources EXTRA. The level alone is read
// from the file, as zephlot and bare_conpack read what they draw.
void ncl_script(const char *name, const char *output, const std::string &extra, const Scene &sc = kField) {
  std::ofstream(work_dir / name) << "f = addfile(\"" << sc.base << ".cdf\", \"r\")\n"
                                 << "z = f->$\"" << kVariable << "\"$(" << kLevel - 1 << ", 1:" << sc.iju() - 2
                                 << ", 1:" << sc.iiu() - 2 << ")\n"
                                 << "wks = gsn_open_wks(\"ncgm\", \"" << output << "\")\n"
                                 << "res = True\n"
                                 << extra << "plot = gsn_contour(wks, z, res)\n";
}


// The matplotlib script: the level read alone from the same netCDF file,
// filled contours at LEVELS (below the first and above the last filled
// too, as zephlot fills them), their lines and the colour bar to a PNG
// file.
void matplotlib_script(const std::string &levels) {
  std::ofstream(work_dir / "colour.py")
      << "import numpy as np\nimport matplotlib\nmatplotlib.use('Agg')\nimport matplotlib.pyplot as plt\n"
      << "from scipy.io import netcdf_file\n"
      << "f = netcdf_file('" << kField.base << ".cdf', 'r', mmap=True)\n"
      << "z = np.array(f.variables['" << kVariable << "'][" << kLevel - 1 << ", 1:-1, 1:-1])\n"
      << "levels = [" << levels << "]\n"
      << "fig, ax = plt.subplots(figsize=(8, 8))\n"
      << "filled = ax.contourf(z, levels=levels, cmap='jet', extend='both')\n"
      << "ax.contour(z, levels=levels, colors='k', linewidths=0.5)\n"
      << "fig.colorbar(filled)\n"
      << "fig.savefig('matplotlib.png', dpi=100)\n";
}

bench::ProcessRun checked(const bench::ProcessRun &r, const char *what) {
  if (r.status != 0) throw std::runtime_error(std::string(what) + " failed with status " + std::to_string(r.status));
  return r;
}

bench::ProcessRun zephlot(const Scene &s, int first, int last, bool colour = false) {
  std::error_code ec;
  fs::remove(work_dir / "gmeta", ec);
  return checked(bench::run_process({ZEPHLOT_BIN}, work_dir.string(), directives(s, first, last, colour),
                                    (work_dir / "zephlot.log").string()),
                 "zephlot");
}

// The colour areas of a scene; false when the log says that areas were
// left unfilled.
bool colour_drawn(const Scene &s) {
  zephlot(s, kLevel, kLevel, true);
  std::ifstream log(work_dir / "zephlot.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  return text.find("non remplies") == std::string::npos && fs::exists(work_dir / "gmeta");
}

// The contour levels of zephlot's colour areas of a scene, read from the
// listing of the image ("NB ISOC. : N VALEURS:" then pairs of a level and
// its colour index, the colour above the last level closing the list).
std::vector<std::string> zephlot_levels(const Scene &s) {
  zephlot(s, kLevel, kLevel, true);
  std::ifstream log(work_dir / "zephlot.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("VALEURS:");
  if (at == std::string::npos) throw std::runtime_error("zephlot listed no contour levels for " + s.base);
  std::istringstream values(text.substr(at + 8));
  std::vector<std::string> levels;
  for (std::string token; values >> token && token.find_first_not_of("0123456789.-+E") == std::string::npos;)
    if (token.find('.') != std::string::npos) levels.push_back(token);
  if (levels.empty()) throw std::runtime_error("no contour level read for " + s.base);
  return levels;
}

// The contour levels of zephlot's colour areas of scene S, separated by
// commas.
std::string zephlot_level_list(const Scene &s) {
  std::string list;
  for (const std::string &v : zephlot_levels(s)) list += (list.empty() ? "" : ", ") + v;
  return list;
}

// NCL's raster fill of scene S at zephlot's own levels LIST: the same
// picture as zephlot's colour areas, where NCL left to itself picks fewer
// levels.
void ncl_script_at_levels(const char *name, const Scene &s, const std::string &list) {
  ncl_script(name, "ncl_raster",
             kRasterFill + "res@cnLevelSelectionMode = \"ExplicitLevels\"\nres@cnLevels = (/ " + list + " /)\n",
             s);
}

// The files, their netCDF twins, the NCL scripts (isolines; raster fill
// with its lines, their labels and the label bar, at NCL's levels and at
// zephlot's, read from zephlot's listing of each field) and the matplotlib
// script, at zephlot's levels of the 500 x 500 field.
void prepare() {
  for (const Scene &s : {kField, kLevels, kLarge, kHuge}) prepare_scene(s);
  ncl_script("section.ncl", "ncl_section", "");
  ncl_script("raster.ncl", "ncl_raster", kRasterFill);
  ncl_script("raster_large.ncl", "ncl_raster", kRasterFill, kLarge);
  const std::string levels = zephlot_level_list(kField);
  matplotlib_script(levels);
  ncl_script_at_levels("raster_levels.ncl", kField, levels);
  ncl_script_at_levels("raster_levels_large.ncl", kLarge, zephlot_level_list(kLarge));
  ncl_script_at_levels("raster_levels_huge.ncl", kHuge, zephlot_level_list(kHuge));
}

bench::ProcessRun bare(const Scene &s, int first, int last) {
  return checked(bench::run_process({BARE_CONPACK_BIN, s.base + ".cdf", kVariable, std::to_string(s.iiu()),
                                     std::to_string(s.iju()), std::to_string(s.iku()), std::to_string(first),
                                     std::to_string(last)},
                                    work_dir.string(), "", (work_dir / "bare.log").string(),
                                    {"NCARG_GKS_OUTPUT=bare.gmeta"}),
                 "bare_conpack");
}

bench::ProcessRun ncl(const char *script = "section.ncl") {
  std::error_code ec;
  fs::remove(work_dir / "ncl_section.ncgm", ec);
  fs::remove(work_dir / "ncl_raster.ncgm", ec);
  return checked(bench::run_process({"ncl", "-Q", script}, work_dir.string(), "", (work_dir / "ncl.log").string()),
                 "ncl");
}

// Debian's python3, which python3-matplotlib and python3-scipy serve.
bench::ProcessRun matplotlib() {
  std::error_code ec;
  fs::remove(work_dir / "matplotlib.png", ec);
  return checked(bench::run_process({"/usr/bin/python3", "colour.py"}, work_dir.string(), "",
                                    (work_dir / "matplotlib.log").string()),
                 "matplotlib");
}

void BM_Zephlot(benchmark::State &state) { bench::time_runs(state, [] { return zephlot(kField, kLevel, kLevel); }); }
void BM_Ncl(benchmark::State &state) { bench::time_runs(state, [] { return ncl(); }); }
void BM_Bare(benchmark::State &state) { bench::time_runs(state, [] { return bare(kField, kLevel, kLevel); }); }
void BM_ZephlotColour(benchmark::State &state) {
  bench::time_runs(state, [] { return zephlot(kField, kLevel, kLevel, true); });
}
void BM_Matplotlib(benchmark::State &state) { bench::time_runs(state, [] { return matplotlib(); }); }

BENCHMARK(BM_Zephlot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Ncl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Bare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ZephlotColour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Matplotlib)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
  r.add("zephlot colour", [] { return zephlot(kField, kLevel, kLevel, true); });
  r.add("zephlot colour large", [] { return zephlot(kLarge, kLevel, kLevel, true); });
  r.add("matplotlib", [] { return matplotlib(); });
  r.add("ncl raster", [] { return ncl("raster.ncl"); });
  r.add("ncl raster large", [] { return ncl("raster_large.ncl"); });
  r.add("ncl raster same levels", [] { return ncl("raster_levels.ncl"); });
  r.add("ncl raster same levels large", [] { return ncl("raster_levels_large.ncl"); });
  r.add("zephlot colour huge", [] { return zephlot(kHuge, kLevel, kLevel, true); });
  r.add("ncl raster same levels huge", [] { return ncl("raster_levels_huge.ncl"); });
  r.run();
  const bool huge_drawn = colour_drawn(kHuge);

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
  bench::print_aim("zephlot colour areas / matplotlib contourf, lines and bar to PNG, 500 x 500",
                   r.ratio("zephlot colour", "matplotlib"), true, 0.7, r.ratio("zephlot colour", "matplotlib", true));
  bench::print_aim("zephlot colour areas / NCL raster fill, its own levels, 500 x 500",
                   r.ratio("zephlot colour", "ncl raster"), true, 1.0, r.ratio("zephlot colour", "ncl raster", true));
  bench::print_aim("zephlot colour areas / NCL raster fill, its own levels, 1000 x 1000",
                   r.ratio("zephlot colour large", "ncl raster large"), true, 1.0,
                   r.ratio("zephlot colour large", "ncl raster large", true));
  bench::print_aim("zephlot colour areas / NCL raster fill at zephlot's levels, 500 x 500",
                   r.ratio("zephlot colour", "ncl raster same levels"), true, 1.0,
                   r.ratio("zephlot colour", "ncl raster same levels", true));
  bench::print_aim("zephlot colour areas / NCL raster fill at zephlot's levels, 1000 x 1000",
                   r.ratio("zephlot colour large", "ncl raster same levels large"), true, 1.0,
                   r.ratio("zephlot colour large", "ncl raster same levels large", true));
  bench::print_aim("zephlot colour areas / NCL raster fill at zephlot's levels, 2000 x 2000",
                   r.ratio("zephlot colour huge", "ncl raster same levels huge"), true, 1.0,
                   r.ratio("zephlot colour huge", "ncl raster same levels huge", true));
  bench::print_aim("zephlot colour areas time, 1000 x 1000 over 500 x 500", r.ratio("zephlot colour large", "zephlot colour"),
                   true, 4.5, r.ratio("zephlot colour large", "zephlot colour", true));
  bench::print_aim("zephlot colour areas of 2000 x 2000 drawn (1: yes)", huge_drawn ? 1. : 0., false, 1.);
  std::printf("  (colour areas, best processor seconds: zephlot %.3f, 1000 x 1000 %.3f, matplotlib %.3f, NCL raster "
              "%.3f, 1000 x 1000 %.3f,\n   at zephlot's levels %.3f, 1000 x 1000 %.3f; 2000 x 2000: zephlot %.3f, NCL at its levels %.3f;\n"
              "   peak MiB: zephlot %.1f, 1000 x 1000 %.1f, 2000 x 2000 %.1f, matplotlib %.1f, NCL raster %.1f, "
              "1000 x 1000 %.1f, 2000 x 2000 %.1f)\n",
              r.best("zephlot colour"), r.best("zephlot colour large"), r.best("matplotlib"), r.best("ncl raster"),
              r.best("ncl raster large"), r.best("ncl raster same levels"), r.best("ncl raster same levels large"),
              r.best("zephlot colour huge"), r.best("ncl raster same levels huge"), r.memory("zephlot colour"),
              r.memory("zephlot colour large"), r.memory("zephlot colour huge"), r.memory("matplotlib"),
              r.memory("ncl raster"), r.memory("ncl raster large"), r.memory("ncl raster same levels huge"));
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
