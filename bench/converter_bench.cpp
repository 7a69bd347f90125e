// Throughput of the converter against a plain copy of the same file: a ZDX
// model file of 33 records of 3-D reals on a 256 x 256 x 64 grid (32 MiB
// each, 1056 MiB in all) is converted by the built zdx2cdf, the netCDF file
// back by cdf2zdx, and the ZDX file copied by a read/write loop and by cp.
// The programs run as child processes, so that their peak memory is theirs
// alone. Counters: vs_copy_loop and vs_cp are the conversion's throughput
// over the copy's (cp copies in the kernel, page-aligned; the values of a
// record lie at other offsets in the two files); max_rss_MiB the program's
// peak resident memory, to set against the largest record, record_MiB.
// After the benchmarks, paired rounds set the throughput of each
// conversion against cp's, next to its aim.
//
// Files go to a scratch folder under $CONVERTER_BENCH_DIR (default /tmp),
// removed at the end (kept, with its name printed, when $ZEPH_BENCH_KEEP is
// set).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_util.hpp"
#include "zdx/zdx.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kImax = 254, kJmax = 254, kKmax = 62;  // 256 x 256 x 64 with the halo
constexpr std::int64_t kValues = std::int64_t{kImax + 2} * (kJmax + 2) * (kKmax + 2);
constexpr int kRecords = 33;
constexpr const char *kComment = "scalar variable (kg/kg)";

fs::path g_dir;
std::int64_t g_zdx_bytes = 0;
double g_copy_rate = 0, g_cp_rate = 0;  // bytes per second

std::vector<std::int64_t> model_record(int kgrid, const std::string &comment, std::int64_t values,
                                       double first) {
  std::vector<std::int64_t> w;
  w.reserve(static_cast<std::size_t>(2 + comment.size() + values));
  w.push_back(kgrid);
  w.push_back(static_cast<std::int64_t>(comment.size()));
  for (unsigned char c : comment) w.push_back(c);
  for (std::int64_t k = 0; k < values; ++k) w.push_back(std::bit_cast<std::int64_t>(first + 1e-3 * k));
  return w;
}

bool write_input(const std::string &path) {
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, 77, true, path, "NEW", false, false, 0, kRecords + 3, knbari);
  if (krep != 0) return false;
  const char *sizes[] = {"IMAX", "JMAX", "KMAX"};
  const int values[] = {kImax, kJmax, kKmax};
  for (int k = 0; k < 3 && krep == 0; ++k) {
    std::vector<std::int64_t> w = {0, 0, values[k]};
    zdx::zdxecr(krep, 77, sizes[k], w, 3);
  }
  std::vector<std::int64_t> field = model_record(1, kComment, kValues, 0.);
  for (int r = 1; r <= kRecords && krep == 0; ++r) {
    char name[17];
    std::snprintf(name, sizeof name, "SVM%03d", r);
    field[2 + std::char_traits<char>::length(kComment)] = std::bit_cast<std::int64_t>(double(r));
    zdx::zdxecr(krep, 77, name, field, static_cast<int>(field.size()));
  }
  int close = 0;
  zdx::zdxfer(close, 77, "KEEP");
  return krep == 0 && close == 0;
}

// Runs PROGRAM on ARG in the scratch folder, output to /dev/null.
bench::ProcessRun run_child(const std::string &program, const std::string &arg) {
  return bench::run_process({program, arg}, g_dir.string());
}

using bench::seconds_since;

void copy_loop(benchmark::State &state) {
  const std::string in = (g_dir / "run1.zdx").string(), out = (g_dir / "copy.zdx").string();
  std::vector<char> buf(1 << 20);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int src = ::open(in.c_str(), O_RDONLY), dst = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (;;) {
      const ssize_t n = ::read(src, buf.data(), buf.size());
      if (n <= 0) break;
      if (::write(dst, buf.data(), static_cast<std::size_t>(n)) != n) state.SkipWithError("write failed");
    }
    ::close(src);
    ::close(dst);
    total += seconds_since(start);
    state.PauseTiming();
    fs::remove(out);
    state.ResumeTiming();
  }
  g_copy_rate = static_cast<double>(g_zdx_bytes) * static_cast<double>(state.iterations()) / total;
  state.SetBytesProcessed(state.iterations() * g_zdx_bytes);
}

void cp(benchmark::State &state) {
  double total = 0;
  for (auto _ : state) {
    const bench::ProcessRun r = bench::run_process({"cp", "run1.zdx", "copy.zdx"}, g_dir.string());
    total += r.wall;
    if (r.status != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    fs::remove(g_dir / "copy.zdx");
    state.ResumeTiming();
  }
  g_cp_rate = static_cast<double>(g_zdx_bytes) * static_cast<double>(state.iterations()) / total;
  state.SetBytesProcessed(state.iterations() * g_zdx_bytes);
}

// One conversion, its output removed; false in OK when it failed.
bench::ProcessRun convert(bool to_netcdf, bool &ok) {
  const bench::ProcessRun r = run_child(to_netcdf ? ZDX2CDF_BIN : CDF2ZDX_BIN, to_netcdf ? "run1.zdx" : "back.cdf");
  if (r.status != 0) ok = false;
  fs::remove(g_dir / (to_netcdf ? "run1.cdf" : "back.zdx"));
  return r;
}

std::int64_t converted_bytes(bool to_netcdf) {
  return to_netcdf ? g_zdx_bytes : static_cast<std::int64_t>(fs::file_size(g_dir / "back.cdf"));
}

void conversion(benchmark::State &state, bool to_netcdf) {
  const std::int64_t bytes = converted_bytes(to_netcdf);
  double total = 0, rss = 0;
  for (auto _ : state) {
    bool ok = true;
    const bench::ProcessRun r = convert(to_netcdf, ok);
    total += r.wall;
    rss = r.max_rss_mib;
    if (!ok) state.SkipWithError("conversion failed");
  }
  const double rate = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / total;
  state.SetBytesProcessed(state.iterations() * bytes);
  if (g_copy_rate > 0) state.counters["vs_copy_loop"] = rate / g_copy_rate;
  if (g_cp_rate > 0) state.counters["vs_cp"] = rate / g_cp_rate;
  state.counters["max_rss_MiB"] = rss;
  state.counters["record_MiB"] = static_cast<double>(kValues * 8) / 1048576.;
}

// The conversions' throughput over cp's, in paired rounds.
void aims() {
  bench::Rounds r;
  bool ok = true;
  r.add("cp", [&ok] {
    const bench::ProcessRun p = bench::run_process({"cp", "run1.zdx", "copy.zdx"}, g_dir.string());
    if (p.status != 0) ok = false;
    fs::remove(g_dir / "copy.zdx");
    return p;
  });
  r.add("zdx2cdf", [&ok] { return convert(true, ok); });
  r.add("cdf2zdx", [&ok] { return convert(false, ok); });
  r.run(bench::rounds_wanted(), 1.);
  bench::print_aims_heading("converter_bench", r.count());
  if (!ok) std::printf("  a run failed: the ratios below do not count\n");
  // Throughput over cp's: bytes converted per second over bytes copied per second.
  auto versus_cp = [&](const std::string &way, double ratio) {
    return ratio > 0. ? static_cast<double>(converted_bytes(way == "zdx2cdf")) / static_cast<double>(g_zdx_bytes) / ratio
                      : 0.;
  };
  bench::print_aim("zdx2cdf / cp throughput, 1 GiB file", versus_cp("zdx2cdf", r.ratio("zdx2cdf", "cp")), false, 0.8,
                   versus_cp("zdx2cdf", r.ratio("zdx2cdf", "cp", true)));
  bench::print_aim("cdf2zdx / cp throughput, the same file converted back",
                   versus_cp("cdf2zdx", r.ratio("cdf2zdx", "cp")), false, 0.7,
                   versus_cp("cdf2zdx", r.ratio("cdf2zdx", "cp", true)));
  std::printf("  (best processor seconds: cp %.3f, zdx2cdf %.3f, cdf2zdx %.3f; peak MiB: zdx2cdf %.1f, cdf2zdx "
              "%.1f, largest record %.1f)\n",
              r.best("cp"), r.best("zdx2cdf"), r.best("cdf2zdx"), r.memory("zdx2cdf"), r.memory("cdf2zdx"),
              static_cast<double>(kValues * 8) / 1048576.);
}

// The 1 GiB ZDX file and, converted once, the netCDF file that cdf2zdx
// converts back; then the benchmarks.
void prepare() {
  if (!write_input((g_dir / "run1.zdx").string())) throw std::runtime_error("cannot write the input file");
  g_zdx_bytes = static_cast<std::int64_t>(fs::file_size(g_dir / "run1.zdx"));
  if (run_child(ZDX2CDF_BIN, "run1.zdx").status != 0) throw std::runtime_error("zdx2cdf failed");
  fs::rename(g_dir / "run1.cdf", g_dir / "back.cdf");
  benchmark::RegisterBenchmark("BM_CopyLoop_1MiB", copy_loop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("BM_Cp", cp)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("BM_Zdx2cdf", [](benchmark::State &s) { conversion(s, true); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("BM_Cdf2zdx", [](benchmark::State &s) { conversion(s, false); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
}

}  // namespace

int main(int argc, char **argv) {
  return bench::main_in_scratch(argc, argv, "converter_bench", "CONVERTER_BENCH_DIR", g_dir, prepare, aims);
}
