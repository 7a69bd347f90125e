#include "zephlot/graphics/package_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Files larger than this are read from the disk.
constexpr off_t kLargestHeld = off_t{64} << 20;

// The bytes of a file as they were when it was read, with what tells
// whether it changed since.
struct HeldFile {
  off_t size = 0;
  timespec changed{}, modified{};
  std::vector<char> bytes;
};

// A descriptor served from memory, and its position.
struct OpenCopy {
  std::shared_ptr<const HeldFile> file;
  std::int64_t at = 0;
};

struct Held {
  std::map<std::pair<dev_t, ino_t>, std::shared_ptr<const HeldFile>> files;
  std::map<int, OpenCopy> open;
  int loads = 0;
};

Held &held() {
  static Held h;
  return h;
}

bool same_time(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The whole regular file of the open descriptor FD, read from its start;
// null when it is not one, is too large or cannot be read.
std::shared_ptr<const HeldFile> read_whole(int fd, const struct stat &s) {
  if (!S_ISREG(s.st_mode) || s.st_size > kLargestHeld) return nullptr;
  auto file = std::make_shared<HeldFile>();
  file->size = s.st_size;
  file->changed = s.st_ctim;
  file->modified = s.st_mtim;
  file->bytes.resize(static_cast<std::size_t>(s.st_size));
  std::size_t done = 0;
  while (done < file->bytes.size()) {
    const ssize_t r = ::pread(fd, file->bytes.data() + done, file->bytes.size() - done, static_cast<off_t>(done));
    if (r <= 0) return nullptr;
    done += static_cast<std::size_t>(r);
  }
  ++held().loads;
  return file;
}

// The copy of the file open as FD: the one held when the file did not
// change, otherwise read now (null when it cannot be held).
std::shared_ptr<const HeldFile> copy_of(int fd) {
  struct stat s {};
  if (::fstat(fd, &s) != 0) return nullptr;
  auto &files = held().files;
  const std::pair<dev_t, ino_t> key{s.st_dev, s.st_ino};
  const auto found = files.find(key);
  if (found != files.end()) {
    const HeldFile &f = *found->second;
    if (f.size == s.st_size && same_time(f.changed, s.st_ctim) && same_time(f.modified, s.st_mtim))
      return found->second;
    files.erase(found);
  }
  std::shared_ptr<const HeldFile> file = read_whole(fd, s);
  if (file) files[key] = file;
  return file;
}

OpenCopy *served(int fd) {
  auto &open = held().open;
  const auto found = open.find(fd);
  return found == open.end() ? nullptr : &found->second;
}

// Up to COUNT bytes of the open copy C into BUFFER from its position: the
// count, 0 at the end of the file.
long read_copy(OpenCopy &c, void *buffer, long count) {
  if (count < 0) return -1;
  const std::int64_t size = static_cast<std::int64_t>(c.file->bytes.size());
  const std::int64_t n = std::clamp<std::int64_t>(size - c.at, 0, count);
  if (n > 0) std::memcpy(buffer, c.file->bytes.data() + c.at, static_cast<std::size_t>(n));
  c.at += n;
  return static_cast<long>(n);
}

long read_bytes(int fd, void *buffer, long count) {
  if (OpenCopy *c = served(fd)) return read_copy(*c, buffer, count);
  return static_cast<long>(::read(fd, buffer, static_cast<std::size_t>(count)));
}

}  // namespace

extern "C" void ngofro_(const char *name, int *fd, int *status) {
  *status = 0;
  const int d = ::open(name, O_RDONLY);
  if (d == -1) {
    *status = 1;
    return;
  }
  *fd = d;
  // A descriptor that the package left open and the system gave out again
  // is no longer the copy it was.
  held().open.erase(d);
  if (std::shared_ptr<const HeldFile> file = copy_of(d)) held().open[d] = OpenCopy{std::move(file), 0};
}

extern "C" void ngclfi_(int *fd) {
  held().open.erase(*fd);
  ::close(*fd);
}

extern "C" void ngrdch_(int *fd, char *buffer, int *n, int *status) {
  *status = static_cast<int>(read_bytes(*fd, buffer, *n));
}

extern "C" void ngrdfl_(int *fd, void *buffer, int *n, int *status) {
  const long r = read_bytes(*fd, buffer, 4L * *n);
  // A part of a word read is a failure.
  *status = r % 4 != 0 ? -1 : r > 0 ? static_cast<int>(r / 4) : static_cast<int>(r);
}

extern "C" void ngrdin_(int *fd, void *buffer, int *n, int *status) { ngrdfl_(fd, buffer, n, status); }

extern "C" void ngseek_(int *fd, int *offset, int *whence, int *status) {
  OpenCopy *c = served(*fd);
  if (!c) {
    *status = static_cast<int>(::lseek(*fd, *offset, *whence));
    return;
  }
  const std::int64_t from = *whence == SEEK_SET   ? 0
                            : *whence == SEEK_CUR ? c->at
                            : *whence == SEEK_END ? static_cast<std::int64_t>(c->file->bytes.size())
                                                  : -1;
  const std::int64_t to = from + *offset;
  if (from < 0 || to < 0) {
    *status = -1;
    return;
  }
  c->at = to;
  *status = static_cast<int>(to);
}

namespace zephlot {

int package_file_loads() { return held().loads; }

}  // namespace zephlot
