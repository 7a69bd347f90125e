/*
 * Keeps numbered input and output units, each tied to an open file, and moves fixed-length records
 * or text lines through them. An open checks that the number is free, turns the status word into a
 * descriptor and enters the unit in one shared table, where later calls look it up by number.
 * Direct units use positioned system calls on the descriptor, while text units go through a
 * buffered stream laid over it. Units 0, 5 and 6 stand for the standard streams and never enter
 * the table. Failures come back as status codes, either this layer's own or an errno value.
 */
#include "support/units.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace support::units {
namespace {

enum class Kind { Direct, Text };

struct Unit {
  Kind kind = Kind::Direct;
  // Owned by the unit. Once fp is set the stream owns it too, so it must then be closed through
  // fclose alone.
  int fd = -1;
  std::FILE *fp = nullptr;  // text units
  std::string name;         // as given at open, trailing blanks removed
  bool named = false;
  bool scratch = false;
  std::size_t recl = 0;
  // Device and inode identify the file itself, so a second path to the same file is still
  // recognised as already connected.
  dev_t dev = 0;
  ino_t ino = 0;
  bool written = false;  // text: a line was written since open
  bool append = false;
};

// The single registry of open units. Map nodes do not move, so a pointer from find stays valid
// until that unit is erased, even when others are opened.
std::map<int, Unit> &table() {
  static std::map<int, Unit> units;
  return units;
}

std::string_view trim_name(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The status word: characters before the first blank, upper case as given.
std::string status_word(std::string_view status) {
  // Without a blank, p is npos and substr takes the whole text; a leading blank gives an empty
  // word.
  auto p = status.find(' ');
  return std::string(status.substr(0, p));
}

bool preconnected(int unit) { return unit == 0 || unit == 5 || unit == 6; }

// Always yields a positive value: EIO stands in when a call failed without setting errno, so a
// failure cannot be returned as kOk.
int err() { return errno > 0 ? errno : EIO; }

// Unit already connected to the file identified by (dev, ino), or -1.
int unit_of_file(dev_t dev, ino_t ino) {
  for (auto &[n, u] : table())
    if (u.fd >= 0 && u.dev == dev && u.ino == ino) return n;
  return -1;
}

// Opens the file descriptor of a named or scratch file for a status word.
int open_fd(std::string_view file, const std::string &st, bool &scratch,
            std::string &name, int &fd) {
  scratch = false;
  fd = -1;
  std::string_view f = trim_name(file);
  // A blank file name with UNKNOWN, NEW or REPLACE gives a scratch file; with OLD it is refused,
  // since there is nothing to look up.
  if (st == "SCRATCH" || f.empty()) {
    if (!(st == "SCRATCH" || st == "UNKNOWN" || st == "NEW" || st == "REPLACE"))
      return kBadStatus;
    char templ[] = "/tmp/zephscratchXXXXXX";
    // The name is unlinked right after creation, so the file exists only through its descriptor
    // and vanishes when that closes, even if the process dies.
    fd = ::mkstemp(templ);
    if (fd < 0) return err();
    ::unlink(templ);
    scratch = true;
    name.clear();
    return kOk;
  }
  name = std::string(f);
  int flags = O_RDWR | O_CLOEXEC;
  if (st == "OLD") {
    struct stat sb;
    // Checked before the open so that a missing file gives kNoFile rather than a bare errno value.
    if (::stat(name.c_str(), &sb) != 0) return errno == ENOENT ? kNoFile : err();
  } else if (st == "NEW") {
    // O_EXCL makes creation and the existence test one step; its EEXIST becomes kFileExists below.
    flags |= O_CREAT | O_EXCL;
  } else if (st == "UNKNOWN") {
    flags |= O_CREAT;
  } else if (st == "REPLACE") {
    flags |= O_CREAT | O_TRUNC;
  } else {
    return kBadStatus;
  }
  fd = ::open(name.c_str(), flags, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return kFileExists;
    // A file that can only be read is still opened, for reading.
    if ((errno == EACCES || errno == EROFS) && !(flags & O_CREAT)) {
      // Only OLD gets here, since the other accepted words set O_CREAT.
      fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) return kOk;
    }
    return err();
  }
  return kOk;
}

// Takes over the descriptor: on every failure it is closed here, so callers must not close it
// again.
int register_unit(int unit, Unit u) {
  struct stat sb;
  if (::fstat(u.fd, &sb) != 0) {
    int e = err();
    ::close(u.fd);
    return e;
  }
  if (!u.scratch) {
    int other = unit_of_file(sb.st_dev, sb.st_ino);
    if (other >= 0 && other != unit) {
      ::close(u.fd);
      return kFileBusy;
    }
  }
  u.dev = sb.st_dev;
  u.ino = sb.st_ino;
  table()[unit] = std::move(u);
  return kOk;
}

// Checks common to both opens: a valid unit that is free (reopening the file
// already connected to it is refused too, as a second connection).
int check_free(int unit) {
  // kOk is zero, which lets the opens write "if (int s = ...) return s" and go on only after
  // success.
  if (!valid_unit(unit)) return kBadUnit;
  if (preconnected(unit) || table().count(unit)) return kUnitBusy;
  return kOk;
}

Unit *find(int unit) {
  auto it = table().find(unit);
  return it == table().end() ? nullptr : &it->second;
}

}  // namespace

std::string status_text(int status) {
  switch (status) {
    case kOk: return "no error";
    case kEndOfFile: return "end of file";
    case kBadUnit: return "invalid unit number";
    case kNotConnected: return "unit not connected";
    case kUnitBusy: return "unit already connected";
    case kFileBusy: return "file already connected to another unit";
    case kBadStatus: return "unknown status word";
    case kFileExists: return "file already exists";
    case kNoFile: return "file does not exist";
    case kNoRecord: return "record not in file";
    case kBadRecordNumber: return "record number below 1";
    case kWrongAccess: return "operation does not match the access of the unit";
    case kBadRecordLength: return "bad record length";
    default: break;
  }
  // A positive status that is none of the codes above is an errno value passed on by err().
  if (status > 0) return std::strerror(status);
  return "unknown status";
}

bool valid_unit(int unit) { return unit >= 0 && unit <= kMaxUnit; }

bool connected(int unit) { return preconnected(unit) || table().count(unit) > 0; }

int inquire_exists(std::string_view file, bool &exists) {
  std::string name(trim_name(file));
  struct stat sb;
  if (name.empty()) {
    exists = false;
    return kOk;
  }
  if (::stat(name.c_str(), &sb) == 0) {
    exists = true;
    return kOk;
  }
  exists = false;
  // These two errors answer the question, as the file is not there; any other leaves it open and
  // is returned as a status.
  if (errno == ENOENT || errno == ENOTDIR) return kOk;
  return err();
}

// An unconnected or preconnected unit is no error: it reports named as false with an empty name,
// as a scratch unit does.
int inquire_name(int unit, bool &named, std::string &name) {
  named = false;
  name.clear();
  if (!valid_unit(unit)) return kBadUnit;
  if (Unit *u = find(unit)) {
    named = u->named;
    name = u->name;
  }
  return kOk;
}

int open_direct(int unit, std::string_view file, std::string_view status,
                std::size_t record_bytes) {
  if (int s = check_free(unit)) return s;
  // Zero is refused, as is anything above 1073741824 bytes (2 to the power 30).
  if (record_bytes == 0 || record_bytes > (std::size_t{1} << 30)) return kBadRecordLength;
  std::string st = status_word(status);
  // open_fd would accept this word and truncate the file, so it is turned away before that call.
  if (st == "REPLACE") return kBadStatus;
  Unit u;
  u.kind = Kind::Direct;
  u.recl = record_bytes;
  if (int s = open_fd(file, st, u.scratch, u.name, u.fd)) return s;
  u.named = !u.scratch;
  return register_unit(unit, std::move(u));
}

int read_direct(int unit, std::int64_t rec, void *buffer, std::int64_t count) {
  Unit *u = find(unit);
  if (!u) return valid_unit(unit) ? kNotConnected : kBadUnit;
  if (u->kind != Kind::Direct) return kWrongAccess;
  if (rec < 1) return kBadRecordNumber;
  if (count < 1) return kOk;
  auto *p = static_cast<char *>(buffer);
  std::size_t done = 0, total = u->recl * static_cast<std::size_t>(count);
  // Records count from 1: with 512-byte records, record 3 starts at byte 1024.
  off_t off = static_cast<off_t>(rec - 1) * static_cast<off_t>(u->recl);
  while (done < total) {
    // pread may deliver less than asked, so the loop continues from done. It takes its own offset
    // and leaves the descriptor's file position alone.
    ssize_t n = ::pread(u->fd, p + done, total - done, off + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return err();
    }
    // The file ended before the request was filled. This also covers a partly present last record,
    // and the buffer may already hold the bytes read so far.
    if (n == 0) return kNoRecord;
    done += static_cast<std::size_t>(n);
  }
  return kOk;
}

int write_direct(int unit, std::int64_t rec, const void *buffer, std::int64_t count) {
  Unit *u = find(unit);
  if (!u) return valid_unit(unit) ? kNotConnected : kBadUnit;
  if (u->kind != Kind::Direct) return kWrongAccess;
  if (rec < 1) return kBadRecordNumber;
  if (count < 1) return kOk;
  auto *p = static_cast<const char *>(buffer);
  std::size_t done = 0, total = u->recl * static_cast<std::size_t>(count);
  // A record beyond the present end is allowed: the file grows, and the skipped bytes read as
  // zeros.
  off_t off = static_cast<off_t>(rec - 1) * static_cast<off_t>(u->recl);
  while (done < total) {
    ssize_t n = ::pwrite(u->fd, p + done, total - done, off + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return err();
    }
    done += static_cast<std::size_t>(n);
  }
  return kOk;
}

std::size_t record_bytes(int unit) {
  Unit *u = find(unit);
  return u && u->kind == Kind::Direct ? u->recl : 0;
}

// Releases the mapping held so far, then empties the source so that only one object unmaps the
// region. Without the self test, assigning an object to itself would unmap its own bytes.
MappedBytes &MappedBytes::operator=(MappedBytes &&other) noexcept {
  if (this != &other) {
    if (map_) ::munmap(map_, length_);
    map_ = std::exchange(other.map_, nullptr);
    length_ = std::exchange(other.length_, 0);
    data_ = std::exchange(other.data_, nullptr);
  }
  return *this;
}

MappedBytes::~MappedBytes() {
  if (map_) ::munmap(map_, length_);
}

// Offset and count are in bytes here, not records as in read_direct. Any failure gives an empty
// result instead of a status, so the caller needs another way to get the data.
MappedBytes map_direct(int unit, std::int64_t offset, std::int64_t count, bool all) {
  Unit *u = find(unit);
  if (!u || u->kind != Kind::Direct || offset < 0 || count < 1) return {};
  struct stat st {};
  // The whole range must lie inside the file, because touching mapped pages past its end raises a
  // signal instead of returning an error.
  if (::fstat(u->fd, &st) != 0 || st.st_size < offset || st.st_size - offset < count) return {};
  const std::int64_t page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0) return {};
  // mmap needs an offset that is a multiple of the page size. With 4096-byte pages, offset 10000
  // maps from 8192, and the wanted bytes begin 1808 into the mapping.
  const std::int64_t start = offset - offset % page;
  const std::size_t length = static_cast<std::size_t>(offset - start + count);
  void *map = ::mmap(nullptr, length, PROT_READ, MAP_SHARED | (all ? MAP_POPULATE : 0), u->fd, static_cast<off_t>(start));
  if (map == MAP_FAILED) return {};
  return MappedBytes(map, length, static_cast<const char *>(map) + (offset - start));
}

int open_text(int unit, std::string_view file, std::string_view status, bool append) {
  if (int s = check_free(unit)) return s;
  std::string st = status_word(status);
  Unit u;
  u.kind = Kind::Text;
  u.append = append;
  if (int s = open_fd(file, st, u.scratch, u.name, u.fd)) return s;
  u.named = !u.scratch;
  int accmode = ::fcntl(u.fd, F_GETFL) & O_ACCMODE;
  int fd = u.fd;
  // Passes a copy, so fd stays known here for fdopen; on failure register_unit has already closed
  // it.
  if (int s = register_unit(unit, u)) return s;
  Unit &r = table()[unit];
  // The stream mode must agree with the descriptor, which is read-only when open_fd fell back to
  // reading. Neither mode truncates the file.
  r.fp = ::fdopen(fd, accmode == O_RDONLY ? "r" : "r+");
  if (!r.fp) {
    // Saved first, since close may change errno.
    int e = err();
    ::close(fd);
    table().erase(unit);
    return e;
  }
  if (append) std::fseek(r.fp, 0, SEEK_END);
  return kOk;
}

int write_line(int unit, std::string_view line) {
  std::FILE *fp = nullptr;
  if (unit == 6) fp = stdout;
  else if (unit == 0) fp = stderr;
  else {
    Unit *u = find(unit);
    if (!u) return valid_unit(unit) ? kNotConnected : kBadUnit;
    if (u->kind != Kind::Text) return kWrongAccess;
    fp = u->fp;
    if (!u->written) {
      // The first write after open ends the file at the current position,
      // unless the unit appends.
      long pos = std::ftell(fp);
      // After one line is read from a file holding "a", "b" and "c" on separate lines, pos is 2:
      // the file is cut to two bytes and the new line follows "a".
      if (pos < 0) return err();
      // A stream open for both directions needs a seek between reading and writing, even to the
      // same place.
      if (std::fseek(fp, pos, SEEK_SET) != 0) return err();
      if (!u->append && ::ftruncate(u->fd, pos) != 0) return err();
      u->written = true;
    }
  }
  if (!line.empty() && std::fwrite(line.data(), 1, line.size(), fp) != line.size()) return err();
  if (std::fputc('\n', fp) == EOF) return err();
  return kOk;
}

int read_line(int unit, std::string &line) {
  line.clear();
  std::FILE *fp = nullptr;
  if (unit == 5) fp = stdin;
  else {
    Unit *u = find(unit);
    if (!u) return valid_unit(unit) ? kNotConnected : kBadUnit;
    if (u->kind != Kind::Text) return kWrongAccess;
    fp = u->fp;
  }
  int c;
  bool any = false;
  while ((c = std::fgetc(fp)) != EOF) {
    any = true;
    if (c == '\n') return kOk;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(fp)) {
    // Cleared so that the error mark does not make a later successful read look failed.
    std::clearerr(fp);
    return EIO;
  }
  // A last line without a line end still counts as a line; only a call that finds no character at
  // all reports the end.
  return any ? kOk : kEndOfFile;
}

int flush(int unit) {
  std::FILE *fp = nullptr;
  if (unit == 6) fp = stdout;
  else if (unit == 0) fp = stderr;
  else if (unit == 5) return kOk;
  else {
    Unit *u = find(unit);
    if (!u) return valid_unit(unit) ? kNotConnected : kBadUnit;
    // Direct units write straight through pwrite, so there is no stream buffer to empty.
    if (u->kind != Kind::Text) return kOk;
    fp = u->fp;
  }
  return std::fflush(fp) == 0 ? kOk : err();
}

// Closing a valid unit that is not connected succeeds, and the preconnected streams stay open. A
// refused status word leaves the unit connected.
int close(int unit, std::string_view status) {
  if (!valid_unit(unit)) return kBadUnit;
  if (preconnected(unit)) {
    if (unit == 6) std::fflush(stdout);
    return kOk;
  }
  Unit *u = find(unit);
  if (!u) return kOk;
  std::string st = status_word(status);
  bool remove;
  if (st.empty()) remove = u->scratch;
  else if (st == "KEEP") {
    if (u->scratch) return kBadStatus;
    remove = false;
  } else if (st == "DELETE") remove = true;
  else return kBadStatus;
  int result = kOk;
  if (u->fp) {
    // fclose writes out the buffer, so a failed write may show up only here; it closes the
    // descriptor as well.
    if (std::fclose(u->fp) != 0) result = err();
  } else if (::close(u->fd) != 0) {
    result = err();
  }
  // Scratch files are not named and were unlinked at open. An earlier close error takes precedence
  // over an unlink error.
  if (remove && u->named && ::unlink(u->name.c_str()) != 0 && result == kOk) result = err();
  table().erase(unit);
  return result;
}

// Takes the first entry anew each time, because close erases it and would invalidate a loop
// iterator.
void close_all() {
  while (!table().empty()) close(table().begin()->first);
  std::fflush(stdout);
}

}  // namespace support::units
