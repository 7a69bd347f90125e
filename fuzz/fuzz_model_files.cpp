// The model-file layer on a file of arbitrary records: the first byte
// chooses the verbosity, the rest is a record list (fuzz_support.hpp)
// written as a ZDX file. The file is opened as a model file, its file head
// and grid header are read, and every record is read by the core reader
// (plain, or packed and unpacked) and by one of the typed readers, in turn.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"
#include "model_files/compress.hpp"
#include "model_files/fm_read.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmopen.hpp"
#include "model_files/fmread.hpp"
#include "model_files/read_filehead.hpp"
#include "support/farray.hpp"

namespace {

// The most values a record is read into (the receiver is allocated).
constexpr std::int64_t kMaxValues = 1 << 20;

// The values fm_read would give for the record's words: its data, or the
// unpacked length of a packed stream; -1 when the record has no data.
std::int64_t values_of(const std::vector<std::int64_t> &words) {
  if (words.size() < 3) return -1;
  const std::int64_t comment = words[1] & 0xFFFFFFFF;
  if (comment < 0 || comment > 100 || static_cast<std::size_t>(comment) + 2 >= words.size()) return -1;
  const std::span<const std::int64_t> body = std::span(words).subspan(static_cast<std::size_t>(comment) + 2);
  std::int64_t size = 0, type = 0;
  if (!model_files::get_compheader(body, size, type)) return -1;
  return size >= 0 ? size : static_cast<std::int64_t>(body.size());
}

// Reads the record of N values with the core reader, then with one more
// reader (WAY): the core reader one value too long, the real reader, the
// length check, or a typed reader.
void read_two_ways(const std::string &name, std::int64_t n, unsigned way) {
  const std::string file = "m", listing = "m";
  std::string comment(100, ' ');
  int kgrid = 0, klench = 0, kresp = 0;
  std::vector<std::int64_t> data(static_cast<std::size_t>(n) + 1);
  model_files::fm_read(file, name, listing, static_cast<int>(n), data, kgrid, klench, comment, kresp);
  switch (way % 10) {
    case 0:
      model_files::fm_read(file, name, listing, static_cast<int>(n) + 1, data, kgrid, klench, comment, kresp);
      break;
    case 1: {
      std::vector<float> reals(static_cast<std::size_t>(n));
      model_files::fm_read_reals(file, name, listing, reals, kgrid, klench, comment, kresp);
      break;
    }
    case 2:
      model_files::fm_check_length(file, name, listing, n, kresp);
      break;
    case 3: {
      support::FArray<float, 1> x1(static_cast<int>(n));
      model_files::fmreadx1(file, name, listing, 0, x1, kgrid, klench, comment, kresp);
      break;
    }
    case 4: {
      support::FArray<int, 1> n1(static_cast<int>(n));
      model_files::fmreadn1(file, name, listing, 0, n1, kgrid, klench, comment, kresp);
      break;
    }
    case 5: {
      std::string text(static_cast<std::size_t>(std::min<std::int64_t>(n, 4096)), ' ');
      model_files::fmreadc0(file, name, listing, 0, text, kgrid, klench, comment, kresp);
      break;
    }
    case 6: {
      int value = 0;
      model_files::fmreadn0(file, name, listing, 0, value, kgrid, klench, comment, kresp);
      break;
    }
    case 7: {
      bool flag = false;
      model_files::fmreadl0(file, name, listing, 0, flag, kgrid, klench, comment, kresp);
      break;
    }
    case 8: {
      float real = 0.f;
      model_files::fmreadx0(file, name, listing, 0, real, kgrid, klench, comment, kresp);
      break;
    }
    default: {
      support::FArray<float, 2> x2(1, static_cast<int>(n));
      model_files::fmreadx2(file, name, listing, 0, x2, kgrid, klench, comment, kresp);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz::start("model_files", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  fuzz::begin_input();
  if (size < 1) return 0;
  // Mostly the quiet verbosity; now and then the levels that print every
  // call of the record library.
  const int kmelev = data[0] >= 0xE0 ? data[0] % 12 : data[0] % 3;
  const fuzz::Records records = fuzz::decode_records(data + 1, size - 1);
  if (!fuzz::write_zdx("m.zdx", records)) {
    fuzz::clean_up();
    return 0;
  }
  fuzz::guard_fatal_stop();
  try {
    int kninar = 0, kresp = 0;
    model_files::fmopen("m", "OLD", "m", 0, 1, kmelev, kninar, kresp);
    if (kresp == 0) {
      model_files::read_filehead("m", "m", data[0] >= 0xF0 ? 3 : 0);
      unsigned way = data[0];
      for (const auto &[name, words] : records) {
        const std::int64_t n = values_of(words);
        if (n >= 1 && n <= kMaxValues) read_two_ways(name, n, way++);
      }
    }
  } catch (const fuzz::Stop &) {
  }
  fuzz::clean_up();
  return 0;
}
