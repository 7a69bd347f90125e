// What the benchmarks share: child processes timed with their peak
// resident memory, paired rounds that compare several ways of doing the
// same work on a noisy machine, and the lines that set a measured ratio
// against its aim.
//
// A round runs every way once, in an order that turns from round to round,
// so that the machine's drift falls on all of them alike. Each run gives
// its processor time (user and system: the cost of the work, without the
// time it waits for a processor on a machine that other work keeps busy),
// its wall time and, for a child process, its peak resident memory. A
// ratio of times is that of the best times of the rounds: what other work
// adds to a run (page allocations that stall, a busy memory bus) only ever
// adds, so the best time is the cost of the work itself. The number of
// rounds is $ZEPH_BENCH_ROUNDS (default 5).
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor time of this process so far (user and system): on a machine
// that other work keeps busy, the cost of in-process work without the time
// it waits for a processor.
inline double cpu_seconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// What one run of a way costs.
struct Measure {
  double cpu = 0.;         // processor seconds, user and system
  double wall = 0.;        // wall seconds
  double max_rss_mib = 0.; // peak resident memory of a child process
  int status = 0;          // exit status of a child, 128 + signal when killed
};
using ProcessRun = Measure;

// Runs ARGV[0] (found on $PATH when it has no slash) with ARGV in DIR, its
// standard input from STDIN_PATH (none: /dev/null) and its standard output
// and error to OUTPUT_PATH, with the variables of ENV ("NAME=value") added.
// The program runs under measure_child, which reports the processor time
// and peak resident memory of the program alone: a child of this process
// would carry this process's own high-water mark in its peak.
inline Measure run_process(const std::vector<std::string> &argv, const std::string &dir,
                           const std::string &stdin_path = "", const std::string &output_path = "/dev/null",
                           const std::vector<std::string> &env = {}) {
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  const std::string fd = std::to_string(report[1]);
  std::vector<char *> args{const_cast<char *>(ZEPH_MEASURE_CHILD_BIN), const_cast<char *>(fd.c_str())};
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(120);
    const int in = ::open(stdin_path.empty() ? "/dev/null" : stdin_path.c_str(), O_RDONLY);
    const int out = ::open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(121);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::fcntl(report[1], F_SETFD, 0);  // the report descriptor stays open across the exec
    for (const std::string &e : env) ::putenv(const_cast<char *>(e.c_str()));
    ::execv(args[0], args.data());
    ::_exit(122);
  }
  ::close(report[1]);
  Measure m;
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  m.wall = seconds_since(start);
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  char line[128] = "";
  const ssize_t n = pid > 0 ? ::read(report[0], line, sizeof line - 1) : -1;
  ::close(report[0]);
  double user = 0., system = 0.;
  long max_rss_kib = 0;
  int code = 0;
  if (n <= 0 || std::sscanf(line, "%lf %lf %ld %d", &user, &system, &max_rss_kib, &code) != 4) {
    if (m.status == 0) m.status = 123;  // no report: the launcher failed
    return m;
  }
  m.cpu = user + system;
  m.max_rss_mib = static_cast<double>(max_rss_kib) / 1024.;
  m.status = code;
  return m;
}

// PROGRAM run in DIR on the directives of the file DIR/NAME, its output in
// DIR/NAME.log, the metafile of an earlier run removed first; a run that
// fails throws.
inline ProcessRun directive_run(const std::string &program, const std::filesystem::path &dir,
                                const std::string &name) {
  std::error_code ec;
  std::filesystem::remove(dir / "gmeta", ec);
  const ProcessRun r = run_process({program}, dir.string(), (dir / name).string(), (dir / (name + ".log")).string());
  if (r.status != 0) throw std::runtime_error(program + " < " + name + " failed");
  return r;
}

// The processor and wall time of in-process work.
template <class Work>
Measure measure(Work work) {
  const double cpu = cpu_seconds();
  const auto start = std::chrono::steady_clock::now();
  work();
  return Measure{cpu_seconds() - cpu, seconds_since(start)};
}

inline int rounds_wanted() {
  const char *v = std::getenv("ZEPH_BENCH_ROUNDS");
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : 5;
}

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2.;
}

// Ways of doing a piece of work, measured in paired rounds.
class Rounds {
 public:
  void add(const std::string &name, std::function<Measure()> run) {
    names_.push_back(name);
    runs_.push_back(std::move(run));
  }

  // SETTLE seconds of pause before each run let the system finish what the
  // run before left it (freeing a large file's pages, say), so that no run
  // pays for another.
  void run(int rounds = rounds_wanted(), double settle = 0.) {
    for (int r = 0; r < rounds; ++r) {
      std::map<std::string, Measure> round;
      for (std::size_t k = 0; k < runs_.size(); ++k) {
        const std::size_t w = (k + static_cast<std::size_t>(r)) % runs_.size();
        if (settle > 0.) ::usleep(static_cast<useconds_t>(settle * 1e6));
        round[names_[w]] = runs_[w]();
      }
      rounds_.push_back(round);
    }
  }
  // The way's best processor (or wall) time, and its median peak memory.
  double best(const std::string &name, bool wall = false) const {
    double b = 0.;
    for (std::size_t r = 0; r < rounds_.size(); ++r) {
      const Measure &m = rounds_[r].at(name);
      const double v = wall ? m.wall : m.cpu;
      b = r == 0 ? v : std::min(b, v);
    }
    return b;
  }
  double memory(const std::string &name) const {
    std::vector<double> v;
    for (const auto &round : rounds_) v.push_back(round.at(name).max_rss_mib);
    return median(v);
  }
  // A's best time over B's.
  double ratio(const std::string &a, const std::string &b, bool wall = false) const {
    const double d = best(b, wall);
    return d > 0. ? best(a, wall) / d : 0.;
  }
  int count() const { return static_cast<int>(rounds_.size()); }

  // The processor seconds of every way in every round, one line a round:
  // how far the rounds lie apart shows how much the machine disturbed them.
  void print_rounds() const {
    for (std::size_t r = 0; r < rounds_.size(); ++r) {
      std::printf("  (round %zu, processor seconds:", r + 1);
      for (const std::string &name : names_) std::printf(" %s %.3f", name.c_str(), rounds_[r].at(name).cpu);
      std::printf(")\n");
    }
  }

 private:
  std::vector<std::string> names_;
  std::vector<std::function<Measure()>> runs_;
  std::vector<std::map<std::string, Measure>> rounds_;
};

// The heading of the aims of a benchmark.
inline void print_aims_heading(const char *bench, int rounds) {
  std::printf("\n%s: against the aims, best of %d paired rounds (times: processor time; wall time in "
              "brackets)\n",
              bench, rounds);
}

// One line: what was measured, its value (and its wall-time value when
// given), and the aim it is held to.
inline void print_aim(const std::string &what, double value, bool at_most, double aim, double wall = -1.) {
  const bool met = at_most ? value <= aim : value >= aim;
  char w[32] = "";
  if (wall >= 0.) std::snprintf(w, sizeof w, "(%.2f)", wall);
  std::printf("  %-64s %6.2f %-8s aim %s %5.2f   %s\n", what.c_str(), value, w, at_most ? "at most " : "at least",
              aim, met ? "met" : "NOT MET");
}

// The main program of a benchmark: its Google benchmarks, then AIMS.
// A Google Benchmark loop over child processes: each iteration's time is
// the child's wall time, with its peak resident memory as a counter.
template <class Run>
void time_runs(benchmark::State &state, Run run) {
  for (auto _ : state) {
    const ProcessRun r = run();
    state.SetIterationTime(r.wall);
    state.counters["max_rss_MiB"] = r.max_rss_mib;
  }
}

inline int main_with_aims(int argc, char **argv, void (*aims)()) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  aims();
  benchmark::Shutdown();
  return 0;
}

// The main of a benchmark whose files live in a scratch folder: NAME.XXXXXX
// under $DIR_ENV (default /tmp), given to DIR, filled by PREPARE, then the
// registered benchmarks and AIMS run. A failure (an exception) is said with
// NAME and gives status 1. The folder is removed at the end, or kept and
// named when $ZEPH_BENCH_KEEP is set.
inline int main_in_scratch(int argc, char **argv, const char *name, const char *dir_env, std::filesystem::path &dir,
                           void (*prepare)(), void (*aims)()) {
  benchmark::Initialize(&argc, argv);
  const char *base = std::getenv(dir_env);
  std::string pattern = (std::filesystem::path(base ? base : "/tmp") / (std::string(name) + ".XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "%s: cannot make a scratch folder %s\n", name, pattern.c_str());
    return 1;
  }
  dir = pattern;
  int status = 0;
  try {
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    aims();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: %s\n", name, e.what());
    status = 1;
  }
  benchmark::Shutdown();
  if (std::getenv("ZEPH_BENCH_KEEP")) {
    std::printf("kept %s\n", dir.c_str());
  } else {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return status;
}

}  // namespace bench
