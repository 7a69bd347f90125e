// Whole-program runs of the built zephlot: each test works in an empty
// directory of its own; a run feeds a text as standard input and collects
// the standard output, the exit status and the files the run left.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/metafile.hpp"
#include "fixtures/scratch_dir.hpp"

namespace e2e {

namespace fs = std::filesystem;

inline const std::string kZephlot = ZEPHLOT_BIN;

// Environment changes of a run: a value sets the variable, no value unsets it.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct Run {
  int status = -1;  // exit status, or 128 + signal number
  std::string output;                 // standard output
  std::vector<std::string> lines;     // standard output, line by line
  std::string error;                  // standard error
  std::vector<fs::path> journals;     // the dir.* files of the directory, sorted
  fs::path out_dia, ficval, gmeta;    // empty when the run left no such file

  // Text of the only journal (fails the test when there is not exactly one).
  std::string journal() const {
    EXPECT_EQ(journals.size(), 1u) << "journals in the directory";
    return journals.empty() ? std::string() : fixtures::slurp(journals.front().string());
  }
};

// Runs zephlot in the working directory with INPUT as standard input.
// VARTTY is unset unless ENV sets it, so an end of input never reaches a
// real terminal. A run that has not ended after TIMEOUT seconds is killed
// (status 128 + SIGALRM).
inline Run run_zephlot(const std::string &input, const Environment &env = {}, unsigned timeout = 60) {
  static int counter = 0;
  const fs::path cwd = fs::current_path();
  const std::string stem = (cwd.parent_path() / (cwd.filename().string() + ".run" + std::to_string(++counter))).string();
  const std::string in = stem + ".in", out = stem + ".out", err = stem + ".err";
  std::ofstream(in, std::ios::binary) << input;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::unsetenv("VARTTY");
    ::unsetenv("NCARG_GKS_OUTPUT");
    for (const auto &[name, value] : env) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
    const int fd_in = ::open(in.c_str(), O_RDONLY);
    const int fd_out = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int fd_err = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd_in < 0 || fd_out < 0 || fd_err < 0) ::_exit(120);
    ::dup2(fd_in, 0);
    ::dup2(fd_out, 1);
    ::dup2(fd_err, 2);
    ::alarm(timeout);
    ::execl(kZephlot.c_str(), "zephlot", static_cast<char *>(nullptr));
    ::_exit(122);
  }
  int ws = 0;
  ::waitpid(pid, &ws, 0);
  Run r;
  r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
  r.output = fixtures::slurp(out);
  r.lines = fixtures::lines_of(r.output);
  r.error = fixtures::slurp(err);
  for (const std::string &f : {in, out, err}) std::remove(f.c_str());
  for (const auto &entry : fs::directory_iterator(cwd)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("dir.", 0) == 0) r.journals.push_back(entry.path());
  }
  std::sort(r.journals.begin(), r.journals.end());
  auto present = [&](const char *name) { return fs::exists(cwd / name) ? cwd / name : fs::path(); };
  r.out_dia = present("OUT_DIA");
  r.ficval = present("FICVAL");
  r.gmeta = present("gmeta");
  return r;
}

// Runs zephlot with its address space limited to LIMIT bytes (1 GiB by
// default), so that a run that would take more fails here rather than take
// the machine's memory (not under the address sanitizer, which reserves far
// more).
inline Run run_in_little_memory(const std::string &input, const Environment &env = {}, unsigned timeout = 60,
                                unsigned long long limit = 1ull << 30) {
#if defined(__SANITIZE_ADDRESS__)
  return run_zephlot(input, env, timeout);
#else
  rlimit before{};
  ::getrlimit(RLIMIT_AS, &before);
  rlimit little = before;
  little.rlim_cur = limit;
  ::setrlimit(RLIMIT_AS, &little);
  Run run = run_zephlot(input, env, timeout);
  ::setrlimit(RLIMIT_AS, &before);
  return run;
#endif
}

// Lines of OUTPUT that contain TEXT.
inline std::vector<std::string> lines_with(const std::vector<std::string> &lines, const std::string &text) {
  std::vector<std::string> found;
  for (const std::string &l : lines)
    if (l.find(text) != std::string::npos) found.push_back(l);
  return found;
}

// The numbers of a row of a FICVAL table: the line read as numbers only,
// blank-separated (a "*" standing alone separates columns; a first word
// in parentheses, such as "(IKU)", labels the row); empty when the line
// holds anything else, such as a header, a rule of asterisks or a field
// the listing's format overflowed.
inline std::vector<double> row_numbers(const std::string &line) {
  std::vector<double> row;
  std::istringstream words(line);
  std::string w;
  for (bool first = true; words >> w; first = false) {
    if (w == "*" || (first && w.size() > 2 && w.front() == '(' && w.back() == ')')) continue;
    const char *at = w.c_str(), *end = at + w.size();
    // Numbers the format wrote without a blank between them ("1.E+03-2.")
    // are read one after the other.
    while (at < end) {
      char *next = nullptr;
      const double x = std::strtod(at, &next);
      if (next == at) return {};
      row.push_back(x);
      at = next;
    }
  }
  return row;
}

// A block of FICVAL: the line that begins it and the lines after it up to
// the next block, with the numbers of its rows.
struct FicvalBlock {
  std::string header;
  std::vector<std::string> lines;         // after the header, in order
  std::vector<std::vector<double>> rows;  // row_numbers of the lines that are rows
  // Columns 2 and 3 of the rows of three numbers or more: the (x, y) of a
  // listing of numbered points "J X Y".
  std::vector<std::pair<double, double>> points;

  // The first line after the header that starts with PREFIX; empty when
  // there is none.
  std::string line_starting(const std::string &prefix) const {
    for (const std::string &l : lines)
      if (l.rfind(prefix, 0) == 0) return l;
    return {};
  }
};

// A line that begins a block of FICVAL: the words of its kind, then the
// group ("VARFCT  FT   G:PTHM ...", "CV TIMEZ    G:...", "RS  G:...").
inline bool begins_ficval_block(const std::string &line) {
  static const std::regex head("^[A-Z][A-Z0-9]*( +[A-Z0-9]+)* +G:");
  return std::regex_search(line, head);
}

// The blocks of the FICVAL text FICVAL whose first line starts with HEAD
// ("VARFCT ", "TRAXY  ", "RS  G:" ...), in order; a block ends where the
// next block of any kind begins.
inline std::vector<FicvalBlock> ficval_blocks(const std::string &ficval, const std::string &head) {
  std::vector<FicvalBlock> out;
  bool inside = false;
  for (const std::string &l : fixtures::lines_of(ficval)) {
    if (begins_ficval_block(l)) {
      inside = l.rfind(head, 0) == 0;
      if (inside) out.push_back({l, {}, {}, {}});
      continue;
    }
    if (!inside) continue;
    out.back().lines.push_back(l);
    std::vector<double> r = row_numbers(l);
    if (r.size() >= 3) out.back().points.emplace_back(r[1], r[2]);
    if (!r.empty()) out.back().rows.push_back(std::move(r));
  }
  return out;
}

// The tools' outputs and the metafile checks, on paths.
using fixtures::command_output;
inline int metafile_frames(const fs::path &gmeta) { return fixtures::metafile_frames(gmeta.string()); }
inline bool metafile_complete(const fs::path &gmeta) { return fixtures::metafile_complete(gmeta.string()); }
inline int metafiles_in(const fs::path &gmeta) { return fixtures::metafiles_in(gmeta.string()); }

// Test base: an empty working directory per test; tests are named E2E.*
// (`TEST_F(E2E, ...)`), which the sanitizer build skips.
class E2E : public fixtures::ScratchDirTest {};

}  // namespace e2e
