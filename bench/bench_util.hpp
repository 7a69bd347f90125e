// What the benchmarks share: child processes timed with their peak
// resident memory, paired rounds that compare several ways of doing the
// same work on a noisy machine, and the lines that set a measured ratio
// against its aim.
//
// A round times every way once, in an order that turns from round to
// round, so that the machine's drift falls on all of them alike. A ratio of
// times is that of the best times of the rounds: what other work on the
// machine adds to a run (page allocations that stall, a busy core) only
// ever adds, so the best time is the cost of the work itself; the medians
// are printed beside it. The number of rounds is $ZEPH_BENCH_ROUNDS
// (default 5).
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One run of a child process.
struct ProcessRun {
  double seconds = 0.;     // wall time from fork to exit
  double max_rss_mib = 0.; // its peak resident memory
  int status = -1;         // exit status, 128 + signal when killed
};

// Runs ARGV[0] (found on $PATH when it has no slash) with ARGV in DIR, its
// standard input from STDIN_PATH (none: /dev/null) and its standard output
// and error to OUTPUT_PATH, with the variables of ENV ("NAME=value") added.
inline ProcessRun run_process(const std::vector<std::string> &argv, const std::string &dir,
                              const std::string &stdin_path = "", const std::string &output_path = "/dev/null",
                              const std::vector<std::string> &env = {}) {
  std::vector<char *> args;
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
    for (const std::string &e : env) ::putenv(const_cast<char *>(e.c_str()));
    ::execvp(args[0], args.data());
    ::_exit(122);
  }
  ProcessRun r;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  r.seconds = seconds_since(start);
  r.max_rss_mib = static_cast<double>(usage.ru_maxrss) / 1024.;
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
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

// Ways of doing a piece of work, timed in paired rounds. Each way returns
// its measure of one run (seconds, or a resident memory).
class Rounds {
 public:
  void add(const std::string &name, std::function<double()> run) {
    names_.push_back(name);
    runs_.push_back(std::move(run));
  }
  // A value of the way that ran last (memory beside the time, say).
  void note(const std::string &name, double value) { notes_[name].push_back(value); }

  // SETTLE seconds of pause before each run let the system finish what the
  // run before left it (freeing a large file's pages, say), so that no run
  // pays for another.
  void run(int rounds = rounds_wanted(), double settle = 0.) {
    for (int r = 0; r < rounds; ++r) {
      std::map<std::string, double> round;
      for (std::size_t k = 0; k < runs_.size(); ++k) {
        const std::size_t w = (k + static_cast<std::size_t>(r)) % runs_.size();
        if (settle > 0.) ::usleep(static_cast<useconds_t>(settle * 1e6));
        round[names_[w]] = runs_[w]();
      }
      rounds_.push_back(round);
    }
  }
  // Median of the way's measures.
  double median_of(const std::string &name) const {
    std::vector<double> v;
    for (const auto &round : rounds_) v.push_back(round.at(name));
    return median(v);
  }
  double median_note(const std::string &name) const {
    const auto it = notes_.find(name);
    return it == notes_.end() ? 0. : median(it->second);
  }
  // The way's least measure.
  double best_of(const std::string &name) const {
    double b = 0.;
    for (std::size_t r = 0; r < rounds_.size(); ++r) b = r == 0 ? rounds_[r].at(name) : std::min(b, rounds_[r].at(name));
    return b;
  }
  // A's best measure over B's.
  double ratio(const std::string &a, const std::string &b) const {
    const double d = best_of(b);
    return d > 0. ? best_of(a) / d : 0.;
  }
  // Median over the rounds of A's measure over B's.
  double median_ratio(const std::string &a, const std::string &b) const {
    std::vector<double> v;
    for (const auto &round : rounds_)
      if (round.at(b) > 0.) v.push_back(round.at(a) / round.at(b));
    return median(v);
  }
  int count() const { return static_cast<int>(rounds_.size()); }

 private:
  std::vector<std::string> names_;
  std::vector<std::function<double()>> runs_;
  std::vector<std::map<std::string, double>> rounds_;
  std::map<std::string, std::vector<double>> notes_;
};

// The heading of the aims of a benchmark.
inline void print_aims_heading(const char *bench, int rounds) {
  std::printf("\n%s: measured against the aims (best of %d paired rounds; median in brackets)\n", bench, rounds);
}

// One line: what was measured, its value (and its median when given), and
// the aim it is held to.
inline void print_aim(const std::string &what, double value, bool at_most, double aim, double median = -1.) {
  const bool met = at_most ? value <= aim : value >= aim;
  char m[32] = "";
  if (median >= 0.) std::snprintf(m, sizeof m, "(%.2f)", median);
  std::printf("  %-64s %6.2f %-8s aim %s %5.2f   %s\n", what.c_str(), value, m, at_most ? "at most " : "at least",
              aim, met ? "met" : "NOT MET");
}

}  // namespace bench
