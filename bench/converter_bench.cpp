// Throughput of the converter against a plain copy of the same file: a ZDX
// model file of 33 records of 3-D reals on a 256 x 256 x 64 grid (32 MiB
// each, 1056 MiB in all) is converted by the built zdx2cdf, the netCDF file
// back by cdf2zdx, and the ZDX file copied by a read/write loop and by cp.
// The programs run as child processes, so that their peak memory is theirs
// alone. Counters: vs_copy_loop and vs_cp are the conversion's throughput
// over the copy's (cp copies in the kernel, page-aligned; the values of a
// record lie at other offsets in the two files); max_rss_MiB the program's
// peak resident memory, to set against the largest record, record_MiB.
//
// Files go to a scratch folder under $CONVERTER_BENCH_DIR (default /tmp),
// removed at the end.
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
#include <string>
#include <vector>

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

// Runs PROGRAM (argument 0 NAME) on ARG in the scratch folder, output to
// /dev/null; returns its exit status and its peak resident memory (KiB).
int run_child(const std::string &program, const char *name, const std::string &arg, long &max_rss_kib) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(g_dir.c_str()) != 0) ::_exit(120);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::execl(program.c_str(), name, arg.c_str(), static_cast<char *>(nullptr));
    ::_exit(121);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  max_rss_kib = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(g_dir.c_str()) != 0) ::_exit(120);
      ::execlp("cp", "cp", "run1.zdx", "copy.zdx", static_cast<char *>(nullptr));
      ::_exit(121);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    total += seconds_since(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("cp failed");
    state.PauseTiming();
    fs::remove(g_dir / "copy.zdx");
    state.ResumeTiming();
  }
  g_cp_rate = static_cast<double>(g_zdx_bytes) * static_cast<double>(state.iterations()) / total;
  state.SetBytesProcessed(state.iterations() * g_zdx_bytes);
}

void conversion(benchmark::State &state, bool to_netcdf) {
  const std::string program = to_netcdf ? ZDX2CDF_BIN : CDF2ZDX_BIN;
  const char *name = to_netcdf ? "zdx2cdf" : "cdf2zdx";
  const std::string arg = to_netcdf ? "run1.zdx" : "back.cdf";
  const std::int64_t bytes = to_netcdf ? g_zdx_bytes : static_cast<std::int64_t>(fs::file_size(g_dir / "back.cdf"));
  double total = 0;
  long rss = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (run_child(program, name, arg, rss) != 0) state.SkipWithError("conversion failed");
    total += seconds_since(start);
    state.PauseTiming();
    fs::remove(g_dir / (to_netcdf ? "run1.cdf" : "back.zdx"));
    state.ResumeTiming();
  }
  const double rate = static_cast<double>(bytes) * static_cast<double>(state.iterations()) / total;
  state.SetBytesProcessed(state.iterations() * bytes);
  if (g_copy_rate > 0) state.counters["vs_copy_loop"] = rate / g_copy_rate;
  if (g_cp_rate > 0) state.counters["vs_cp"] = rate / g_cp_rate;
  state.counters["max_rss_MiB"] = static_cast<double>(rss) / 1024.;
  state.counters["record_MiB"] = static_cast<double>(kValues * 8) / 1048576.;
}

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  const char *base = std::getenv("CONVERTER_BENCH_DIR");
  std::string pattern = (fs::path(base ? base : "/tmp") / "converter_bench.XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("converter_bench: mkdtemp");
    return 1;
  }
  g_dir = pattern;
  int status = 0;
  if (!write_input((g_dir / "run1.zdx").string())) {
    std::fprintf(stderr, "converter_bench: cannot write the input file\n");
    status = 1;
  } else {
    g_zdx_bytes = static_cast<std::int64_t>(fs::file_size(g_dir / "run1.zdx"));
    // The netCDF file that cdf2zdx converts back, made once.
    long rss = 0;
    if (run_child(ZDX2CDF_BIN, "zdx2cdf", "run1.zdx", rss) != 0) {
      std::fprintf(stderr, "converter_bench: zdx2cdf failed\n");
      status = 1;
    } else {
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
      benchmark::RunSpecifiedBenchmarks();
    }
  }
  benchmark::Shutdown();
  std::error_code ec;
  fs::remove_all(g_dir, ec);
  return status;
}
