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
  const std::int64_t size = layout.file_size = st.st_size;
  HeaderReader h(fd, size);
  if (h.number(3) != 0x434446) return std::nullopt;  // "CDF"
  const std::uint64_t version = h.number(1);
  if (version != 1 && version != 2 && version != 5) return std::nullopt;
  const int count_bytes = version == 5 ? 8 : 4;
  const int offset_bytes = version == 1 ? 4 : 8;
  const std::uint64_t streaming = version == 5 ? ~std::uint64_t{0} : 0xFFFFFFFFu;
  const auto usize = static_cast<std::uint64_t>(size);
  layout.numrecs = h.number(count_bytes);
  // The fewest bytes a name, a dimension, an attribute and a variable take.
  const std::int64_t name_bytes = count_bytes;
  const std::int64_t dim_bytes = name_bytes + count_bytes;
  const std::int64_t att_bytes = name_bytes + 4 + count_bytes;
  const std::int64_t var_bytes = name_bytes + count_bytes + 4 + count_bytes + 4 + count_bytes + offset_bytes;
  auto name = [&] {
    const std::uint64_t n = h.number(count_bytes);
    if (h.room_for(n, 1)) h.skip(padded4(static_cast<std::int64_t>(n)));
  };
  // The attribute list; false when the header is not whole.
  auto attributes = [&] {
    h.number(4);  // tag, or zero when there are none
    const std::uint64_t n = h.number(count_bytes);
    if (!h.room_for(n, att_bytes)) return false;
    for (std::uint64_t a = 0; a < n && h.ok(); ++a) {
      name();
      const std::int64_t xsz = external_size(h.number(4));
      const std::uint64_t values = h.number(count_bytes);
      if (!h.ok()) return false;
      if (xsz == 0) h.refuse();
      if (!h.room_for(values, xsz)) return false;
      h.skip(padded4(static_cast<std::int64_t>(values) * xsz));
    }
    return h.ok();
  };
  auto finish = [&]() -> std::optional<classic_layout> {
    layout.header = h.impossible() ? classic_header::impossible : classic_header::cut;
    layout.needed = 0;
    return layout;
  };

  h.number(4);
  const std::uint64_t ndims = h.number(count_bytes);
  if (!h.room_for(ndims, dim_bytes)) return finish();
  std::vector<std::uint64_t> dim_length;
  for (std::uint64_t d = 0; d < ndims && h.ok(); ++d) {
    name();
    dim_length.push_back(h.number(count_bytes));
  }
  if (!h.ok() || !attributes()) return finish();

  h.number(4);
  const std::uint64_t nvars = h.number(count_bytes);
  if (!h.room_for(nvars, var_bytes)) return finish();
  for (std::uint64_t v = 0; v < nvars && h.ok(); ++v) {
    name();
    const std::uint64_t nd = h.number(count_bytes);
    if (!h.ok()) return finish();
    if (nd > ndims) h.refuse();
    if (!h.ok()) return finish();
    classic_variable var;
    std::uint64_t values = 1;
    for (std::uint64_t k = 0; k < nd && h.ok(); ++k) {
      const std::uint64_t id = h.number(count_bytes);
      if (!h.ok()) return finish();
      if (id >= ndims) {
        h.refuse();
        return finish();
      }
      const std::uint64_t len = dim_length[id];
      if (k == 0 && len == 0) {
        var.record = true;
        continue;
      }
      values = len != 0 && values > kMaxValues / len ? kMaxValues + 1 : values * len;
    }
    if (!attributes()) return finish();
    const std::int64_t xsz = external_size(h.number(4));
    h.number(count_bytes);  // the stored size, which may be wrong for large variables
    var.begin = static_cast<std::int64_t>(h.number(offset_bytes));
    if (var.begin < 0) h.refuse();
    if (!h.ok()) return finish();
    if (xsz == 0 || values > kMaxValues) {
      h.refuse();
      return finish();
    }
    var.bytes = static_cast<std::int64_t>(values) * xsz;
    layout.vars.push_back(var);
  }
  if (!h.ok()) return finish();

  // Records hold every record variable padded to 4 bytes, except a lone
  // record variable, whose records are not padded. Sums that do not fit
  // describe no file: NEEDED -1.
  std::int64_t recsize = 0, record_vars = 0;
  bool fits = true;
  for (const classic_variable &v : layout.vars)
    if (v.record) {
      fits = fits && !__builtin_add_overflow(recsize, padded4(v.bytes), &recsize);
      ++record_vars;
    }
  const bool streamed = layout.numrecs == streaming;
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
    if (!fits) {
      layout.needed = -1;
      break;
    }
    layout.needed = std::max(layout.needed, end);
  }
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
