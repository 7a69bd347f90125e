/* Preloaded into a converter run by a test: the creation of a temporary
   output (a file created under a name holding ".tmp.") is followed at once
   by SIGTERM, as a signal caught in the instant after the file appears. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <string.h>
#include <sys/types.h>

typedef int (*open_fn)(const char *, int, ...);

static int created_then_signalled(const char *name, const char *path, int flags, mode_t mode) {
  open_fn real = (open_fn)dlsym(RTLD_NEXT, name);
  int fd = real(path, flags, mode);
  if (fd >= 0 && (flags & O_CREAT) && strstr(path, ".tmp.") != NULL) raise(SIGTERM);
  return fd;
}

int open(const char *path, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = (mode_t)va_arg(ap, int);
    va_end(ap);
  }
  return created_then_signalled("open", path, flags, mode);
}

int open64(const char *path, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = (mode_t)va_arg(ap, int);
    va_end(ap);
  }
  return created_then_signalled("open64", path, flags, mode);
}
