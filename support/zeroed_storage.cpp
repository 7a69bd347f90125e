#include "support/zeroed_storage.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace support::detail {

namespace {

bool zero_bytes(const unsigned char *b, std::size_t n) {
  return n == 0 || (b[0] == 0 && std::memcmp(b, b + 1, n - 1) == 0);
}

// The kernel's page map of the process: each page's entry has bit 63 set
// when the page is in memory, bit 62 when it is in swap. A page of a
// private anonymous mapping with neither has never been touched: it reads
// as zeros. Each page in memory or swap (or each page, when the map cannot
// be read) is read.
bool mapped_zero_bytes(const unsigned char *p, std::size_t bytes) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t pages = (bytes + page - 1) / page;
  const std::uint64_t first_page = reinterpret_cast<std::uintptr_t>(p) / page;
  const int map = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  constexpr std::size_t kBatch = 512;
  std::uint64_t entries[kBatch];
  bool zeros = true;
  for (std::size_t k0 = 0; zeros && k0 < pages; k0 += kBatch) {
    const std::size_t n = std::min(kBatch, pages - k0);
    const auto want = static_cast<ssize_t>(n * sizeof(std::uint64_t));
    const bool known =
        map >= 0 && ::pread(map, entries, static_cast<std::size_t>(want),
                            static_cast<off_t>((first_page + k0) * sizeof(std::uint64_t))) == want;
    for (std::size_t k = 0; zeros && k < n; ++k) {
      if (known && (entries[k] >> 62) == 0) continue;
      const std::size_t at = (k0 + k) * page;
      zeros = zero_bytes(p + at, std::min(page, bytes - at));
    }
  }
  if (map >= 0) ::close(map);
  return zeros;
}

}  // namespace

bool only_zero_bytes(const void *p, std::size_t bytes, bool mapped) {
  const auto *b = static_cast<const unsigned char *>(p);
  return mapped ? mapped_zero_bytes(b, bytes) : zero_bytes(b, bytes);
}

}  // namespace support::detail
