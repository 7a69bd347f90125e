#include "converter/netcdf_layout.hpp"

#include "converter/mode_util.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace converter {

using mode_util::read_at;

namespace {


// Big-endian numbers of the header, in order; any read past the end of the
// file makes the reader fail.
class HeaderReader {
 public:
  HeaderReader(int fd, std::int64_t size) : fd_(fd), size_(size) {}
  bool ok() const { return ok_ && !impossible_; }
  bool impossible() const { return impossible_; }
  // A field no header can hold (an unknown type or dimension).
  void refuse() { impossible_ = true; }
  void skip(std::int64_t n) {
    if (n < 0 || n > size_ - pos_)
      ok_ = false;
    else
      pos_ += n;
  }
  // Whether COUNT items of at least ITEM_BYTES bytes each can still follow;
  // when they cannot, the header is impossible.
  bool room_for(std::uint64_t count, std::int64_t item_bytes) {
    if (ok() && count > static_cast<std::uint64_t>(size_ - pos_) / static_cast<std::uint64_t>(item_bytes))
      impossible_ = true;
    return ok();
  }
  std::uint64_t number(int bytes) {
    unsigned char b[8] = {};
    if (!ok_ || pos_ + bytes > size_ || !read_at(fd_, b, static_cast<std::size_t>(bytes), pos_)) {
      ok_ = false;
      return 0;
    }
    pos_ += bytes;
    std::uint64_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | b[k];
    return v;
  }

 private:
  int fd_;
  std::int64_t size_;
  std::int64_t pos_ = 0;
  bool ok_ = true;
  bool impossible_ = false;
};

// More values than any variable can have (their bytes stay in range).
constexpr std::uint64_t kMaxValues = std::uint64_t{1} << 59;

std::int64_t padded4(std::int64_t n) { return (n + 3) / 4 * 4; }

std::int64_t external_size(std::uint64_t type) {
  switch (type) {
    case 1: case 2: case 7: return 1;    // byte, char, unsigned byte
    case 3: case 8: return 2;            // short, unsigned short
    case 4: case 5: case 9: return 4;    // int, float, unsigned int
    case 6: case 10: case 11: return 8;  // double, 64-bit integers
    default: return 0;
  }
}

// The sizes of the numbers of a classic format, from its version byte.
struct ClassicFormat {
  int count_bytes = 4;   // counts and lengths
  int offset_bytes = 4;  // offsets of the variables
  // The record count of a file still being written.
  std::uint64_t streaming = 0xFFFFFFFFu;

  // The fewest bytes a name, a dimension, an attribute and a variable take.
  std::int64_t name_bytes() const { return count_bytes; }
  std::int64_t dim_bytes() const { return name_bytes() + count_bytes; }
  std::int64_t att_bytes() const { return name_bytes() + 4 + count_bytes; }
  std::int64_t var_bytes() const {
    return name_bytes() + count_bytes + 4 + count_bytes + 4 + count_bytes + offset_bytes;
  }
};

// "CDF" and a version 1, 2 or 5; none for any other file.
std::optional<ClassicFormat> read_format(HeaderReader &h) {
  if (h.number(3) != 0x434446) return std::nullopt;  // "CDF"
  const std::uint64_t version = h.number(1);
  if (version != 1 && version != 2 && version != 5) return std::nullopt;
  ClassicFormat f;
  f.count_bytes = version == 5 ? 8 : 4;
  f.offset_bytes = version == 1 ? 4 : 8;
  f.streaming = version == 5 ? ~std::uint64_t{0} : 0xFFFFFFFFu;
  return f;
}

void skip_name(HeaderReader &h, const ClassicFormat &f) {
  const std::uint64_t n = h.number(f.count_bytes);
  if (h.room_for(n, 1)) h.skip(padded4(static_cast<std::int64_t>(n)));
}

// An attribute list; false when the header is not whole.
bool skip_attributes(HeaderReader &h, const ClassicFormat &f) {
  h.number(4);  // tag, or zero when there are none
  const std::uint64_t n = h.number(f.count_bytes);
  if (!h.room_for(n, f.att_bytes())) return false;
  for (std::uint64_t a = 0; a < n && h.ok(); ++a) {
    skip_name(h, f);
    const std::int64_t xsz = external_size(h.number(4));
    const std::uint64_t values = h.number(f.count_bytes);
    if (!h.ok()) return false;
    if (xsz == 0) h.refuse();
    if (!h.room_for(values, xsz)) return false;
    h.skip(padded4(static_cast<std::int64_t>(values) * xsz));
  }
  return h.ok();
}

// The dimension list: the length of each dimension (0 for the unlimited
// one); false when the header is not whole.
bool read_dimensions(HeaderReader &h, const ClassicFormat &f, std::vector<std::uint64_t> &dim_length) {
  h.number(4);
  const std::uint64_t ndims = h.number(f.count_bytes);
  if (!h.room_for(ndims, f.dim_bytes())) return false;
  for (std::uint64_t d = 0; d < ndims && h.ok(); ++d) {
    skip_name(h, f);
    dim_length.push_back(h.number(f.count_bytes));
  }
  return h.ok();
}

// One variable of the variable list: whether it runs along the unlimited
// dimension, the bytes of its values (of one record) and their offset;
// false when the header is not whole.
bool read_variable(HeaderReader &h, const ClassicFormat &f, const std::vector<std::uint64_t> &dim_length,
                   classic_variable &var) {
  skip_name(h, f);
  const std::uint64_t nd = h.number(f.count_bytes);
  if (!h.ok()) return false;
  if (nd > dim_length.size()) h.refuse();
  if (!h.ok()) return false;
  std::uint64_t values = 1;
  for (std::uint64_t k = 0; k < nd && h.ok(); ++k) {
    const std::uint64_t id = h.number(f.count_bytes);
    if (!h.ok()) return false;
    if (id >= dim_length.size()) {
      h.refuse();
      return false;
    }
    const std::uint64_t len = dim_length[id];
    if (k == 0 && len == 0) {
      var.record = true;
      continue;
    }
    values = len != 0 && values > kMaxValues / len ? kMaxValues + 1 : values * len;
  }
  if (!skip_attributes(h, f)) return false;
  const std::int64_t xsz = external_size(h.number(4));
  h.number(f.count_bytes);  // the stored size, which may be wrong for large variables
  var.begin = static_cast<std::int64_t>(h.number(f.offset_bytes));
  if (var.begin < 0) h.refuse();
  if (!h.ok()) return false;
  if (xsz == 0 || values > kMaxValues) {
    h.refuse();
    return false;
  }
  var.bytes = static_cast<std::int64_t>(values) * xsz;
  return true;
}

// The variable list, each variable added to VARS as it is read; false when
// the header is not whole.
bool read_variables(HeaderReader &h, const ClassicFormat &f, const std::vector<std::uint64_t> &dim_length,
                    std::vector<classic_variable> &vars) {
  h.number(4);
  const std::uint64_t nvars = h.number(f.count_bytes);
  if (!h.room_for(nvars, f.var_bytes())) return false;
  for (std::uint64_t v = 0; v < nvars && h.ok(); ++v) {
    classic_variable var;
    if (!read_variable(h, f, dim_length, var)) return false;
    vars.push_back(var);
  }
  return h.ok();
}

// Bytes the file must hold for every value of the header. Records hold
// every record variable padded to 4 bytes, except a lone record variable,
// whose records are not padded. Sums that do not fit describe no file: -1.
std::int64_t bytes_needed(const classic_layout &layout, const ClassicFormat &f) {
  std::int64_t recsize = 0, record_vars = 0;
  bool fits = true;
  for (const classic_variable &v : layout.vars)
    if (v.record) {
      fits = fits && !__builtin_add_overflow(recsize, padded4(v.bytes), &recsize);
      ++record_vars;
    }
  const bool streamed = layout.numrecs == f.streaming;
  const auto usize = static_cast<std::uint64_t>(layout.file_size);
  std::int64_t needed = 0;
  for (const classic_variable &v : layout.vars) {
    std::int64_t end = 0;
    if (!v.record) {
      if (v.bytes == 0) continue;
      fits = fits && !__builtin_add_overflow(v.begin, v.bytes, &end);
    } else if (!streamed && layout.numrecs > 0 && v.bytes > 0) {
      const std::int64_t step = record_vars == 1 ? v.bytes : recsize;
      std::int64_t before_last = 0;
      fits = fits && layout.numrecs <= usize &&
             !__builtin_mul_overflow(static_cast<std::int64_t>(layout.numrecs) - 1, step, &before_last) &&
             !__builtin_add_overflow(v.begin, before_last, &end) && !__builtin_add_overflow(end, v.bytes, &end);
    }
    if (!fits) return -1;
    needed = std::max(needed, end);
  }
  return needed;
}

}  // namespace

std::optional<classic_layout> read_classic_layout(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return std::nullopt;
  classic_layout layout;
  layout.file_size = st.st_size;
  HeaderReader h(fd, layout.file_size);
  const std::optional<ClassicFormat> format = read_format(h);
  if (!format) return std::nullopt;
  layout.numrecs = h.number(format->count_bytes);
  std::vector<std::uint64_t> dim_length;
  if (!read_dimensions(h, *format, dim_length) || !skip_attributes(h, *format) ||
      !read_variables(h, *format, dim_length, layout.vars)) {
    layout.header = h.impossible() ? classic_header::impossible : classic_header::cut;
    layout.needed = 0;
    return layout;
  }
  layout.needed = bytes_needed(layout, *format);
  return layout;
}

int copy_bytes(int in, std::int64_t from, int out, std::int64_t to, std::int64_t length) {
  // A buffer that stays in the processor's cache between the read and the
  // write: the two copies cost less than the kernel's copy between files
  // or a write from a mapping of IN (whose pages fault in one by one).
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  std::vector<char> buffer(static_cast<std::size_t>(std::min<std::int64_t>(std::max<std::int64_t>(length, 0), kChunk)));
  auto in_off = static_cast<off_t>(from), out_off = static_cast<off_t>(to);
  std::int64_t left = length;
  while (left > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, kChunk));
    errno = 0;
    if (!read_at(in, buffer.data(), n, in_off)) return errno != 0 ? errno : EIO;
    std::size_t done = 0;
    while (done < n) {
      const ssize_t w = ::pwrite(out, buffer.data() + done, n - done, out_off + static_cast<off_t>(done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      if (w == 0) return EIO;
      done += static_cast<std::size_t>(w);
    }
    in_off += static_cast<off_t>(n);
    out_off += static_cast<off_t>(n);
    left -= static_cast<std::int64_t>(n);
  }
  return 0;
}

}  // namespace converter
