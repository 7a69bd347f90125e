// Loading of a large diachronic group against plain pread of the same
// bytes: a 3-D group of 500 x 500 x 60 points over 10 times, loaded as the
// numbered range GRP01-GRP10 of ten one-time groups (no single record may
// hold 150,000,000 words plus its header), and a single-record group of the
// same grid over 9 times. The model file is written once per run in a
// temporary directory under $ZDX_BENCH_DIR (default /tmp), removed at the
// end. Each load reports its peak resident memory against the group's size
// (4 bytes per value). After the benchmarks, paired rounds set the range
// load against plain pread of its bytes, next to the aims.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_util.hpp"
#include "model_files/fmopen.hpp"
#include "zdx/zdx.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace {

constexpr int kNi = 500, kNj = 500, kNk = 60;
constexpr std::int64_t kPoints = std::int64_t{kNi} * kNj * kNk;
constexpr int kMembers = 10;   // one time each
constexpr int kSingleTimes = 9;

using Words = std::vector<std::int64_t>;

Words model_record(const Words &data) {
  Words w{0, 0};
  w.insert(w.end(), data.begin(), data.end());
  return w;
}
Words text(const std::string &s) { return Words(s.begin(), s.end()); }
std::int64_t real(double v) { return std::bit_cast<std::int64_t>(v); }

// Writes one record, checking the library's answer.
void put(int unit, const std::string &name, const Words &words) {
  int krep = 0;
  zdx::zdxecr(krep, unit, name, words, static_cast<int>(words.size()));
  if (krep != 0) throw std::runtime_error("zdxecr " + name + ": " + std::to_string(krep));
}

// The records of a CART group of NT times over the whole 500 x 500 x 60 box,
// the values of time t being t + a pattern of the position.
void put_group(int unit, const std::string &name, int nt, double first_time) {
  put(unit, name + ".TYPE", model_record(text("CART")));
  // Lengths of the texts, extents, sub-domain, compression flags, time
  // columns, positions (none) and mask (none).
  Words dim = {1, 1, 1, kNi, kNj, kNk, nt, 1, 1, 1, 1, 1, kNi, kNj, kNk, 0, 0, 0,
               1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  put(unit, name + ".DIM", model_record(dim));
  put(unit, name + ".TITRE", model_record(text("T")));
  put(unit, name + ".UNITE", model_record(text("K")));
  put(unit, name + ".COMMENT", model_record(text("C")));
  {
    Words proc(static_cast<std::size_t>(2 + kPoints * nt));
    proc[0] = 1;
    proc[1] = 0;
    for (std::int64_t k = 0; k < kPoints * nt; ++k)
      proc[static_cast<std::size_t>(2 + k)] = real(static_cast<double>(k % 1024) * 0.25 + k / kPoints);
    put(unit, name + ".PROC1", proc);
  }
  Words times, dates;
  for (int t = 0; t < nt; ++t) {
    times.push_back(real(first_time + 3600. * t));
    for (int d = 0; d < 16; ++d) dates.push_back(real(d));
  }
  put(unit, name + ".TRAJT", model_record(times));
  put(unit, name + ".DATIM", model_record(dates));
}

struct BenchFile {
  std::string dir, base;
  std::int64_t range_bytes = 0, single_bytes = 0;

  BenchFile() {
    const char *root = std::getenv("ZDX_BENCH_DIR");
    std::string tmpl = std::string(root ? root : "/tmp") + "/group_load_bench_XXXXXX";
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
    dir = tmpl;
    std::filesystem::current_path(dir);
    base = "bench";
    std::ofstream(base + ".des").close();
    int krep = 0, knbari = 0;
    const int unit = 77;
    zdx::zdxouv(krep, unit, true, base + ".zdx", "NEW", false, false, 0, 200, knbari);
    if (krep != 0) throw std::runtime_error("zdxouv " + std::to_string(krep));
    Words menu;
    std::vector<std::string> names;
    for (int m = 1; m <= kMembers; ++m) names.push_back("GRP" + std::string(m < 10 ? "0" : "") + std::to_string(m));
    names.push_back("BIG");
    for (const std::string &n : names) {
      std::string padded = n;
      padded.resize(16, ' ');
      for (char c : padded) menu.push_back(c);
    }
    put(unit, "MENU_BUDGET.DIM", model_record({static_cast<std::int64_t>(menu.size())}));
    put(unit, "MENU_BUDGET", model_record(menu));
    for (int m = 1; m <= kMembers; ++m) put_group(unit, names[static_cast<std::size_t>(m - 1)], 1, 3600. * m);
    put_group(unit, "BIG", kSingleTimes, 0.);
    zdx::zdxfer(krep, unit, "KEEP");
    range_bytes = kPoints * kMembers * 8;
    single_bytes = kPoints * kSingleTimes * 8;
    int ninar = 0, resp = 0;
    model_files::fmopen(base, "OLD", "OUT_DIA", 0, 2, 0, ninar, resp);
    if (resp != 0) throw std::runtime_error("fmopen " + std::to_string(resp));
  }
  ~BenchFile() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(dir, ec);
  }
};

BenchFile &bench_file() {
  static BenchFile f;
  return f;
}

// Peak resident memory since the last reset, in bytes (VmHWM); the reset
// makes the peak start again from the current resident size.
void reset_peak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}
std::int64_t peak_bytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      std::int64_t kb = 0;
      status >> kb;
      return kb * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}
std::int64_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

void report_memory(benchmark::State &state, std::int64_t before, std::int64_t peak, std::int64_t values) {
  const double group = 4. * static_cast<double>(values);
  state.counters["group_MiB"] = group / (1 << 20);
  state.counters["peak_MiB"] = static_cast<double>(peak - before) / (1 << 20);
  state.counters["peak_per_group"] = static_cast<double>(peak - before) / group;
}

template <class Load>
void load_bench(benchmark::State &state, Load load, std::int64_t bytes, std::int64_t values) {
  bench_file();
  std::int64_t worst = 0, before = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zephlot::free_loaded_group();
    before = resident_bytes();
    reset_peak();
    state.ResumeTiming();
    load();
    state.PauseTiming();
    worst = std::max(worst, peak_bytes());
    if (modd_alloc_fordiachro::LPBREAD || static_cast<std::int64_t>(modd_alloc_fordiachro::XVAR.size()) != values)
      state.SkipWithError("the group did not load");
    state.ResumeTiming();
  }
  zephlot::free_loaded_group();
  state.SetBytesProcessed(state.iterations() * bytes);
  report_memory(state, before, worst, values);
}

void BM_LoadRangeOfTenGroups(benchmark::State &state) {
  load_bench(
      state, [] { zephlot::verif_group(bench_file().base, "OUT_DIA", "GRP01-10"); }, bench_file().range_bytes,
      kPoints * kMembers);
}

void BM_LoadSingleRecordGroup(benchmark::State &state) {
  load_bench(
      state, [] { zephlot::read_diachro(bench_file().base, "OUT_DIA", "BIG"); }, bench_file().single_bytes,
      kPoints * kSingleTimes);
}

// The same number of bytes with plain pread, into one buffer of that size;
// false when a read fails.
bool pread_all(int fd, std::vector<char> &buffer, std::int64_t bytes) {
  constexpr std::int64_t kPiece = 64 << 20;
  for (std::int64_t done = 0; done < bytes;) {
    const ssize_t n = ::pread(fd, buffer.data() + done, static_cast<std::size_t>(std::min(kPiece, bytes - done)), done);
    if (n <= 0) return false;
    done += n;
  }
  benchmark::DoNotOptimize(buffer.data());
  return true;
}

int open_bench_file() { return ::open((bench_file().dir + "/" + bench_file().base + ".zdx").c_str(), O_RDONLY); }

void plain_pread(benchmark::State &state, std::int64_t bytes) {
  const int fd = open_bench_file();
  if (fd < 0) return state.SkipWithError("open");
  std::vector<char> buffer(static_cast<std::size_t>(bytes), 1);
  for (auto _ : state)
    if (!pread_all(fd, buffer, bytes)) {
      state.SkipWithError("pread");
      break;
    }
  ::close(fd);
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_PlainPreadRangeBytes(benchmark::State &state) { plain_pread(state, bench_file().range_bytes); }
void BM_PlainPreadSingleBytes(benchmark::State &state) { plain_pread(state, bench_file().single_bytes); }

// The range load against plain pread of its bytes, in paired rounds, and
// the peak memory of the load against the group.
void aims() {
  bench::Rounds r;
  const int fd = open_bench_file();
  std::vector<char> buffer(static_cast<std::size_t>(bench_file().range_bytes), 1);
  bool ok = fd >= 0;
  double peak_per_group = 0.;
  r.add("pread", [&] { return bench::measure([&] { ok = pread_all(fd, buffer, bench_file().range_bytes) && ok; }); });
  r.add("load", [&] {
    zephlot::free_loaded_group();
    const std::int64_t before = resident_bytes();
    reset_peak();
    const bench::Measure m =
        bench::measure([] { zephlot::verif_group(bench_file().base, "OUT_DIA", "GRP01-10"); });
    peak_per_group = std::max(peak_per_group, static_cast<double>(peak_bytes() - before) /
                                                  (4. * static_cast<double>(kPoints * kMembers)));
    ok = ok && !modd_alloc_fordiachro::LPBREAD &&
         static_cast<std::int64_t>(modd_alloc_fordiachro::XVAR.size()) == kPoints * kMembers;
    zephlot::free_loaded_group();
    return m;
  });
  r.run();
  if (fd >= 0) ::close(fd);
  bench::print_aims_heading("group_load_bench", r.count());
  if (!ok) std::printf("  a read or a load failed: the ratios below do not count\n");
  bench::print_aim("load of GRP01-10 (10 x 500 x 500 x 60) / plain pread, time", r.ratio("load", "pread"), true, 1.3,
                   r.ratio("load", "pread", true));
  bench::print_aim("peak memory of the load / the group (largest of the rounds)", peak_per_group, true, 1.1);
  std::printf("  (best processor seconds: load %.3f, pread %.3f)\n", r.best("load"), r.best("pread"));
}

}  // namespace

BENCHMARK(BM_PlainPreadRangeBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadRangeOfTenGroups)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainPreadSingleBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadSingleRecordGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv) { return bench::main_with_aims(argc, argv, aims); }
