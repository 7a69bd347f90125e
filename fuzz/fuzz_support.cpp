/*
 * Sets up a fuzz process, resets it between inputs, and turns bytes into record lists and ZDX
 * files. start comes first, since it makes paths absolute before begin_input leaves the starting
 * folder and sets the name that the working folder carries. clean_up empties whatever folder is
 * current, so it may run only after begin_input has moved. It also drops the fatal-stop hooks, so
 * guard_fatal_stop is needed again for the next input.
 */
#include "fuzz/fuzz_support.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "model_files/fatal_stop.hpp"
#include "model_files/modd_fmdeclar.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx/zdx_testing.hpp"

namespace fuzz {

namespace fs = std::filesystem;

namespace {

// Empty until the first begin_input, which takes that as the sign that the folder is still to be
// made.
fs::path &work_folder() {
  static fs::path folder;
  return folder;
}

void remove_work_folder() {
  std::error_code ec;
  if (!work_folder().empty()) fs::remove_all(work_folder(), ec);
}

}  // namespace

std::string &target_name() {
  static std::string name;
  return name;
}

void start(std::string_view target, int *argc, char ***argv) {
  target_name() = target;
  // The corpus folders and files are read, and the findings written, from
  // the folder the fuzzer was started in.
  static std::vector<std::string> args;
  // These point into args and become the caller's argv, so both vectors are static. They are
  // filled only once args is complete, because a growing vector moves its strings.
  static std::vector<char *> pointers;
  bool has_prefix = false;
  for (int a = 0; a < *argc; ++a) {
    std::string arg = (*argv)[a];
    if (a > 0 && !arg.empty() && arg[0] != '-') arg = fs::absolute(arg).string();
    if (arg.rfind("-artifact_prefix=", 0) == 0) has_prefix = true;
    args.push_back(arg);
  }
  if (!has_prefix) args.push_back("-artifact_prefix=" + fs::current_path().string() + "/");
  for (std::string &arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  ::unsetenv("VARTTY");
  ::unsetenv("DIRZDX");
  if (!std::getenv("ZEPH_FUZZ_VERBOSE")) {
    // Text already buffered goes to the real output before descriptor 1 is redirected.
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, 1);
      ::close(null);
    }
  }
  zdx::zdx_set_fatal_rule(zdx::FatalRule::Refuse);
}

void begin_input() {
  if (!work_folder().empty()) return;
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  work_folder() = base / ("zeph-fuzz-" + target_name() + "-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same number may have left.
  fs::remove_all(work_folder(), ec);
  fs::create_directories(work_folder());
  fs::current_path(work_folder());
  std::atexit(remove_work_folder);
}

void guard_fatal_stop() {
  model_files::clear_fatal_stop_hooks();
  model_files::on_fatal_stop([] { throw Stop{}; });
}

void clean_up() {
  // A unit the library still holds is closed through it; one it cannot
  // close leaves the library to be reset.
  while (zdx_state::open_count > 0) {
    // The first entry is taken each time: the loop relies on a successful zdxfer to shorten the
    // open list.
    const int krang = zdx_state::open_list[0];
    int krep = 0;
    zdx::zdxfer(krep, zdx_state::numero[static_cast<std::size_t>(krang)], "KEEP");
    if (krep != 0) {
      zdx::zdx_reset();
      break;
    }
  }
  support::units::close_all();
  model_files::modd_fmdeclar::LFCATT = true;
  model_files::clear_fatal_stop_hooks();
  std::error_code ec;
  // Only the contents go; the folder stays, being the current one.
  for (const auto &entry : fs::directory_iterator(fs::current_path(), ec)) fs::remove_all(entry.path(), ec);
  std::fflush(stdout);
}

Records decode_records(const std::uint8_t *data, std::size_t size) {
  Records records;
  std::size_t at = 0;
  while (at < size) {
    // Any byte gives a length from 1 to 16: 35 gives 35 % 16 + 1 = 4.
    const std::size_t length = data[at++] % 16 + 1;
    if (at + length > size) break;
    std::string name(reinterpret_cast<const char *>(data + at), length);
    at += length;
    if (at + 2 > size) break;
    std::size_t words = static_cast<std::size_t>(data[at]) << 8 | data[at + 1];
    at += 2;
    // A count of 258 (bytes 1, 2) with 20 bytes left becomes 2 words; the 4 bytes over are then
    // read as the start of another record.
    words = std::min(words, (size - at) / 8);
    std::vector<std::int64_t> w(words);
    for (std::size_t k = 0; k < words; ++k) {
      std::uint64_t v = 0;
      for (int b = 0; b < 8; ++b) v = v << 8 | data[at + 8 * k + static_cast<std::size_t>(b)];
      w[k] = static_cast<std::int64_t>(v);
    }
    at += 8 * words;
    // Tested after the words are passed over, so that the next record is still read from its own
    // start.
    if (name.find(' ') != std::string::npos || name.find('\0') != std::string::npos) continue;
    records.emplace_back(std::move(name), std::move(w));
  }
  return records;
}

std::string encode_records(const Records &records) {
  std::string out;
  for (const auto &[name, words] : records) {
    // The count has two bytes, so words after the first 65535 are dropped.
    const std::size_t n = std::min<std::size_t>(words.size(), 0xFFFF);
    // Length 4 is stored as 3, which decode_records turns back into 4.
    out.push_back(static_cast<char>(name.size() - 1));
    out += name;
    out.push_back(static_cast<char>(n >> 8));
    out.push_back(static_cast<char>(n & 0xFF));
    for (std::size_t k = 0; k < n; ++k)
      for (int b = 7; b >= 0; --b) out.push_back(static_cast<char>(static_cast<std::uint64_t>(words[k]) >> (8 * b)));
  }
  return out;
}

bool write_zdx(const std::string &path, const Records &records) {
  int krep = 0, knbari = 0;
  zdx::zdxouv(krep, 90, true, path, "NEW", false, false, 0, static_cast<int>(records.size()), knbari);
  if (krep != 0) return false;
  for (const auto &[name, words] : records) {
    if (words.empty()) continue;
    // The result is not tested here, so a refused record does not stop those after it.
    zdx::zdxecr(krep, 90, name, std::span<const std::int64_t>(words), static_cast<int>(words.size()));
  }
  zdx::zdxfer(krep, 90, "KEEP");
  return krep == 0;
}

// A file that cannot be opened gives an empty string, as an empty file does.
std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string &path, const std::uint8_t *data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char *>(data),
                                                                static_cast<std::streamsize>(size));
}

}  // namespace fuzz
