// Runs a program and reports what it alone cost, as GNU time does:
//   measure_child FD PROGRAM [ARGUMENT...]
// PROGRAM (found on $PATH when it has no slash) runs as a child of this
// small process, with its standard streams, folder and environment; once it
// ends, one line "USER_SECONDS SYSTEM_SECONDS MAX_RSS_KIB STATUS" is written
// to the open descriptor FD, and this process ends with STATUS (the exit
// status, 128 + signal when killed; 127 when PROGRAM cannot be started).
//
// Why a process of its own: a child forked from a large process and then
// exec'ed keeps, in its peak resident memory, the high-water mark of the
// copy of its parent it was before the exec (vfork and posix_spawn too:
// the exec leaves the mark of the memory it replaces). Forked from this
// process, which holds a megabyte, the program's peak is its own.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measure_child FD PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  const int report = std::atoi(argv[1]);
  const pid_t pid = ::fork();
  if (pid < 0) return 127;
  if (pid == 0) {
    ::close(report);
    ::execvp(argv[2], argv + 2);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return 127;
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  char line[128];
  const int n = std::snprintf(line, sizeof line, "%ld.%06ld %ld.%06ld %ld %d\n", static_cast<long>(usage.ru_utime.tv_sec),
                              static_cast<long>(usage.ru_utime.tv_usec), static_cast<long>(usage.ru_stime.tv_sec),
                              static_cast<long>(usage.ru_stime.tv_usec), usage.ru_maxrss, code);
  if (n > 0 && ::write(report, line, static_cast<std::size_t>(n)) != n) return 127;
  return code;
}
