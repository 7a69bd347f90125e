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

// Runs zephlot with its address space limited to 1 GiB, so that a run that
// would take more fails here rather than take the machine's memory (not
// under the address sanitizer, which reserves far more).
inline Run run_in_little_memory(const std::string &input, const Environment &env = {}, unsigned timeout = 60) {
#if defined(__SANITIZE_ADDRESS__)
  return run_zephlot(input, env, timeout);
#else
  rlimit before{};
  ::getrlimit(RLIMIT_AS, &before);
  rlimit little = before;
  little.rlim_cur = 1ull << 30;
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

// The tools' outputs and the metafile checks, on paths.
using fixtures::command_output;
inline int metafile_frames(const fs::path &gmeta) { return fixtures::metafile_frames(gmeta.string()); }
inline bool metafile_complete(const fs::path &gmeta) { return fixtures::metafile_complete(gmeta.string()); }
inline int metafiles_in(const fs::path &gmeta) { return fixtures::metafiles_in(gmeta.string()); }

// Test base: an empty working directory per test; tests are named E2E.*
// (`TEST_F(E2E, ...)`), which the sanitizer build skips.
class E2E : public fixtures::ScratchDirTest {};

}  // namespace e2e
