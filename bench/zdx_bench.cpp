// Throughput of the ZDX library against plain pwrite/pread of the same bytes:
// 1 GiB in records of 1 MiB, and 100,000 records of 64 words, each written
// into a new file and read back. Files go to $ZDX_BENCH_DIR (default /tmp).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
// back, checking one word of each.
void zdx_round_trip(benchmark::State &state, int count, int words) {
  const std::string file = bench_file("zdx_bench.zdx");
  std::vector<std::int64_t> out(static_cast<std::size_t>(words)), in(out.size());
  for (std::size_t w = 0; w < out.size(); ++w) out[w] = static_cast<std::int64_t>(w * 2654435761u);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(record_name(i));
  for (auto _ : state) {
    std::remove(file.c_str());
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
      if (in[0] != i) state.SkipWithError("record read back differs");
    }
    zdx::zdxfer(krep, kUnit, "KEEP");
  }
  std::remove(file.c_str());
  state.SetBytesProcessed(state.iterations() * 2 * std::int64_t{count} * words * 8);
}

// The same bytes with plain pwrite then pread, one system call per record.
void plain_round_trip(benchmark::State &state, int count, int words) {
  const std::string file = bench_file("plain_bench.dat");
  const std::size_t bytes = static_cast<std::size_t>(words) * 8;
  std::vector<std::int64_t> out(static_cast<std::size_t>(words)), in(out.size());
  for (std::size_t w = 0; w < out.size(); ++w) out[w] = static_cast<std::int64_t>(w * 2654435761u);
  for (auto _ : state) {
    std::remove(file.c_str());
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    for (int i = 0; i < count; ++i) {
      out[0] = i;
      if (::pwrite(fd, out.data(), bytes, static_cast<off_t>(i) * bytes) != static_cast<ssize_t>(bytes))
        state.SkipWithError("pwrite failed");
    }
    ::close(fd);
    fd = ::open(file.c_str(), O_RDONLY);
    for (int i = 0; i < count; ++i) {
      if (::pread(fd, in.data(), bytes, static_cast<off_t>(i) * bytes) != static_cast<ssize_t>(bytes) ||
          in[0] != i)
        state.SkipWithError("pread failed");
    }
    ::close(fd);
  }
  std::remove(file.c_str());
  state.SetBytesProcessed(state.iterations() * 2 * std::int64_t{count} * words * 8);
}

constexpr int kLargeCount = 1024, kLargeWords = 131072;  // 1 GiB in 1 MiB records
constexpr int kSmallCount = 100000, kSmallWords = 64;

void BM_Zdx_1GiB_1MiBRecords(benchmark::State &s) { zdx_round_trip(s, kLargeCount, kLargeWords); }
void BM_Plain_1GiB_1MiBRecords(benchmark::State &s) { plain_round_trip(s, kLargeCount, kLargeWords); }
void BM_Zdx_100k_64WordRecords(benchmark::State &s) { zdx_round_trip(s, kSmallCount, kSmallWords); }
void BM_Plain_100k_64WordRecords(benchmark::State &s) { plain_round_trip(s, kSmallCount, kSmallWords); }

BENCHMARK(BM_Zdx_1GiB_1MiBRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Plain_1GiB_1MiBRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Zdx_100k_64WordRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Plain_100k_64WordRecords)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
