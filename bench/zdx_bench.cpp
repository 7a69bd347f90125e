// Throughput of the ZDX library against plain pwrite/pread of the same bytes:
// 1 GiB in records of 1 MiB, and 100,000 records of 64 words, each written
// into a new file and read back. Files go to $ZDX_BENCH_DIR (default /tmp).
// After the benchmarks, paired rounds set the library's throughput against
// plain input/output's, each next to its aim.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_util.hpp"
#include "zdx/zdx.hpp"

namespace {

constexpr int kUnit = 77;

std::string bench_file(const char *leaf) {
  const char *dir = std::getenv("ZDX_BENCH_DIR");
  return std::string(dir ? dir : "/tmp") + "/" + leaf + "." + std::to_string(::getpid());
}

std::string record_name(int i) {
  char name[17];
  std::snprintf(name, sizeof name, "REC%08d", i);
  return name;
}

// Writes `count` records of `words` words into a new ZDX file and reads them
// back, checking one word of each; returns what it cost, false in OK when a
// record read back differs.
bench::Measure zdx_once(int count, int words, bool &ok) {
  const std::string file = bench_file("zdx_bench.zdx");
  std::vector<std::int64_t> out(static_cast<std::size_t>(words)), in(out.size());
  for (std::size_t w = 0; w < out.size(); ++w) out[w] = static_cast<std::int64_t>(w * 2654435761u);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(record_name(i));
  std::remove(file.c_str());
  const bench::Measure m = bench::measure([&] {
    int krep = 0, knbari = 0;
    zdx::zdxouv(krep, kUnit, true, file, "NEW", true, false, 0, count, knbari);
    for (int i = 0; i < count; ++i) {
      out[0] = i;
      zdx::zdxecr(krep, kUnit, names[static_cast<std::size_t>(i)], out, words);
    }
    zdx::zdxfer(krep, kUnit, "KEEP");
    zdx::zdxouv(krep, kUnit, true, file, "OLD", true, false, 0, 0, knbari);
    for (int i = 0; i < count; ++i) {
      zdx::zdxlec(krep, kUnit, names[static_cast<std::size_t>(i)], in, words);
      if (in[0] != i) ok = false;
    }
    zdx::zdxfer(krep, kUnit, "KEEP");
  });
  std::remove(file.c_str());
  return m;
}

// The same bytes with plain pwrite then pread, one system call per record.
bench::Measure plain_once(int count, int words, bool &ok) {
  const std::string file = bench_file("plain_bench.dat");
  const std::size_t bytes = static_cast<std::size_t>(words) * 8;
  std::vector<std::int64_t> out(static_cast<std::size_t>(words)), in(out.size());
  for (std::size_t w = 0; w < out.size(); ++w) out[w] = static_cast<std::int64_t>(w * 2654435761u);
  std::remove(file.c_str());
  const bench::Measure m = bench::measure([&] {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    for (int i = 0; i < count; ++i) {
      out[0] = i;
      if (::pwrite(fd, out.data(), bytes, static_cast<off_t>(i) * bytes) != static_cast<ssize_t>(bytes)) ok = false;
    }
    ::close(fd);
    fd = ::open(file.c_str(), O_RDONLY);
    for (int i = 0; i < count; ++i)
      if (::pread(fd, in.data(), bytes, static_cast<off_t>(i) * bytes) != static_cast<ssize_t>(bytes) || in[0] != i)
        ok = false;
    ::close(fd);
  });
  std::remove(file.c_str());
  return m;
}

using Once = bench::Measure (*)(int, int, bool &);

void round_trip(benchmark::State &state, Once once, int count, int words) {
  for (auto _ : state) {
    bool ok = true;
    state.SetIterationTime(once(count, words, ok).wall);
    if (!ok) state.SkipWithError("a record read back differs");
  }
  state.SetBytesProcessed(state.iterations() * 2 * std::int64_t{count} * words * 8);
}

constexpr int kLargeCount = 1024, kLargeWords = 131072;  // 1 GiB in 1 MiB records
constexpr int kSmallCount = 100000, kSmallWords = 64;

void BM_Zdx_1GiB_1MiBRecords(benchmark::State &s) { round_trip(s, zdx_once, kLargeCount, kLargeWords); }
void BM_Plain_1GiB_1MiBRecords(benchmark::State &s) { round_trip(s, plain_once, kLargeCount, kLargeWords); }
void BM_Zdx_100k_64WordRecords(benchmark::State &s) { round_trip(s, zdx_once, kSmallCount, kSmallWords); }
void BM_Plain_100k_64WordRecords(benchmark::State &s) { round_trip(s, plain_once, kSmallCount, kSmallWords); }

BENCHMARK(BM_Zdx_1GiB_1MiBRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Plain_1GiB_1MiBRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zdx_100k_64WordRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Plain_100k_64WordRecords)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The library's throughput over plain input/output's, in paired rounds.
void aims() {
  bench::Rounds r;
  bool ok = true;
  r.add("zdx large", [&] { return zdx_once(kLargeCount, kLargeWords, ok); });
  r.add("plain large", [&] { return plain_once(kLargeCount, kLargeWords, ok); });
  r.add("zdx small", [&] { return zdx_once(kSmallCount, kSmallWords, ok); });
  r.add("plain small", [&] { return plain_once(kSmallCount, kSmallWords, ok); });
  r.run(bench::rounds_wanted(), 1.);
  bench::print_aims_heading("zdx_bench", r.count());
  if (!ok) std::printf("  a record read back differs: the ratios below do not count\n");
  bench::print_aim("ZDX / plain pwrite+pread throughput, 1 GiB in 1 MiB records", r.ratio("plain large", "zdx large"),
                   false, 0.8, r.ratio("plain large", "zdx large", true));
  bench::print_aim("ZDX / plain throughput, 100,000 records of 64 words", r.ratio("plain small", "zdx small"), false,
                   1.0, r.ratio("plain small", "zdx small", true));
  std::printf("  (best processor seconds: ZDX %.3f, plain %.3f; small records: ZDX %.3f, plain %.3f)\n",
              r.best("zdx large"), r.best("plain large"), r.best("zdx small"), r.best("plain small"));
}

}  // namespace

int main(int argc, char **argv) { return bench::main_with_aims(argc, argv, aims); }
