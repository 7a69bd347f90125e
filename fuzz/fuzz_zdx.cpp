// The ZDX library on arbitrary bytes: the first byte chooses how the file
// is opened, the rest is the file. The file is opened, listed, each record
// it lists read whole and in pieces (and, when asked, one record written
// back), and closed.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_messages.hpp"

namespace {

constexpr int kUnit = 20;
// Records longer than this are not read whole (the words are allocated).
constexpr int kMaxWords = 1 << 20;
// Listing steps of one input.
constexpr int kMaxListed = 4096;

void read_record(const std::string &name, int klong, std::uint8_t options) {
  int krep = 0, length = 0;
  std::int64_t kposex = 0;
  zdx::zdxnfo(krep, kUnit, name, length, kposex);
  if (krep != 0 || length <= 0 || length > kMaxWords) return;
  std::vector<std::int64_t> words(static_cast<std::size_t>(length) + 1);
  zdx::zdxlec(krep, kUnit, name, std::span(words).first(static_cast<std::size_t>(length)), length);
  // Shorter and longer than the record.
  if (length > 1) zdx::zdxlec(krep, kUnit, name, std::span(words).first(static_cast<std::size_t>(length - 1)), length - 1);
  zdx::zdxlec(krep, kUnit, name, words, length + 1);
  // In pieces of a size the input chooses (at most 64 pieces), then past
  // the end.
  const int piece = std::max(1 + options % 97, length / 64);
  for (int first = 1; first <= length; first += piece) {
    const int n = std::min(piece, length - first + 1);
    zdx::zdxlep(krep, kUnit, name, first, std::span(words).first(static_cast<std::size_t>(n)), n);
  }
  zdx::zdxlep(krep, kUnit, name, length, std::span(words).first(2), 2);
  zdx::zdxlep(krep, kUnit, name, 0, std::span(words).first(1), 1);
  (void)klong;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz::start("zdx", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::begin_input();
  if (size < 1) return 0;
  const std::uint8_t options = data[0];
  fuzz::write_file("f.zdx", data + 1, size - 1);
  const bool lderfa = options & 1;
  const int level = (options >> 1) % 3;
  const bool write_back = options & 8;
  const bool trace = (options & 0xF0) == 0xF0;
  zdx::zdx_set_trace(trace);
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, kUnit, true, "f.zdx", write_back ? "UNKNOWN" : "OLD", lderfa, options & 16, level, 0, knbari);
  if (krep == 0 || krep == zdx::kNotClosed) {
    std::vector<std::pair<std::string, int>> listed;
    zdx::zdxpos(krep, kUnit);
    for (int step = 0; step < kMaxListed; ++step) {
      std::string name(16, ' ');
      int klong = 0;
      std::int64_t kposex = 0;
      zdx::zdxcas(krep, kUnit, name, klong, kposex, true);
      if (krep == 0 && name == std::string(16, ' ')) break;
      if (krep == 0) listed.emplace_back(name, klong);
    }
    // A name too long for the variable, and one the file does not hold.
    std::string shortname(4, ' ');
    int klong = 0;
    std::int64_t kposex = 0;
    zdx::zdxpos(krep, kUnit);
    zdx::zdxcas(krep, kUnit, shortname, klong, kposex, false);
    zdx::zdxnfo(krep, kUnit, "NO.SUCH.RECORD", klong, kposex);
    for (const auto &[name, length] : listed) read_record(name, length, options);
    if (write_back && !listed.empty()) {
      // The first record written back longer, and a new one.
      std::vector<std::int64_t> words(static_cast<std::size_t>(std::clamp(listed.front().second, 0, 4096)) + 3, 7);
      zdx::zdxecr(krep, kUnit, listed.front().first, words, static_cast<int>(words.size()));
      zdx::zdxecr(krep, kUnit, "FUZZ.NEW", std::span(words).first(1), 1);
    }
    zdx::zdxfer(krep, kUnit, (options & 32) ? "KEEP" : " ");
  }
  zdx::zdx_set_trace(false);
  fuzz::clean_up();
  return 0;
}
