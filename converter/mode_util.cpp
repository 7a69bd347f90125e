#include "converter/mode_util.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <netcdf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "converter/mode_fieldtype.hpp"
#include "converter/netcdf_layout.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_messages.hpp"

namespace converter::mode_util {

namespace {

using support::trim_right;
using support::write_free;

// The temporary output, for the signal handler: removed when the process
// is ended by a signal (an interruption, or an abort of the record-file
// library) before the output is complete.
char g_temp[4096];
volatile std::sig_atomic_t g_has_temp = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];
struct sigaction g_previous_xfsz;

extern "C" void remove_temp_and_die(int sig) {
  if (g_has_temp) ::unlink(g_temp);
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void register_temp(const std::string &path) {
  g_has_temp = 0;
  if (path.size() < sizeof g_temp) {
    std::memcpy(g_temp, path.c_str(), path.size() + 1);
    g_has_temp = 1;
  }
}

void forget_temp() {
  g_has_temp = 0;
  FILES.temp.clear();
}

bool exists(const std::string &path, struct stat &st) { return ::stat(path.c_str(), &st) == 0; }

// A file of that name exists and is not a folder.
bool file_exists(const std::string &path) {
  struct stat st;
  return exists(path, st) && !S_ISDIR(st.st_mode);
}

std::string errno_text(int e) { return std::strerror(e); }

// The temporary output of a conversion is OUTPUT followed by ".tmp." and the
// number of the process that writes it: a run killed before it could
// remove its temporary (SIGKILL, a power cut) leaves a name that a later
// run of the same conversion recognises.
constexpr std::string_view kTempInfix = ".tmp.";

// The process number of a temporary of OUTPUT's conversion found in its
// folder under the name LEAF, 0 when LEAF is not one.
pid_t temp_owner(std::string_view leaf, std::string_view output_leaf) {
  if (leaf.size() <= output_leaf.size() + kTempInfix.size() || leaf.substr(0, output_leaf.size()) != output_leaf ||
      leaf.substr(output_leaf.size(), kTempInfix.size()) != kTempInfix)
    return 0;
  const std::string_view digits = leaf.substr(output_leaf.size() + kTempInfix.size());
  if (digits.size() > 9 || digits.front() == '0') return 0;
  pid_t pid = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Removes the temporaries that earlier runs of OUTPUT's conversion left
// behind: plain files (or links, never what they point to) whose process
// no longer runs. A process that runs, or that this one may not signal,
// may still be writing its temporary: it is left alone.
void remove_stale_temps(const std::string &output) {
  const std::size_t slash = output.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : output.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? output : output.substr(slash + 1);
  DIR *d = ::opendir(folder.c_str());
  if (!d) return;
  while (const dirent *e = ::readdir(d)) {
    const pid_t pid = temp_owner(e->d_name, leaf);
    if (pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string path = (slash == std::string::npos ? std::string() : folder) + e->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) continue;
    if (::unlink(path.c_str()) == 0)
      write_free(6, {"--> Fichier temporaire d'une conversion interrompue supprime : ", path});
  }
  ::closedir(d);
}

// Reserves a new, empty temporary file next to OUTPUT and returns its name.
std::string make_temp(const std::string &output) {
  remove_stale_temps(output);
  const std::string name = output + std::string(kTempInfix) + std::to_string(::getpid());
  // A file of this name is left by an earlier process of the same number,
  // which has ended since.
  ::unlink(name.c_str());
  // Known to the signal handler before it exists: a signal caught as the
  // file appears removes it too.
  register_temp(name);
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    const int e = errno;
    g_has_temp = 0;
    fail(output, "ne peut etre cree : " + errno_text(e));
  }
  ::close(fd);
  FILES.temp = name;
  return FILES.temp;
}

// The mode of a file created now, from the process's file-creation mask.
mode_t creation_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::int64_t big_endian_word(const unsigned char *b) {
  std::uint64_t v = 0;
  for (int k = 0; k < 8; ++k) v = (v << 8) | b[k];
  return static_cast<std::int64_t>(v);
}


}  // namespace

bool read_at(int fd, void *buffer, std::size_t bytes, off_t offset) {
  auto *p = static_cast<char *>(buffer);
  std::size_t done = 0;
  while (done < bytes) {
    ssize_t n = ::pread(fd, p + done, bytes - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void catch_signals() {
  struct sigaction sa {};
  sa.sa_handler = remove_temp_and_die;
  sigemptyset(&sa.sa_mask);
  for (std::size_t k = 0; k < std::size(kSignals); ++k) ::sigaction(kSignals[k], &sa, &g_previous[k]);
  // A file grown over the size limit then fails its write, which is
  // reported, instead of ending the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &g_previous_xfsz);
}

void release_signals() {
  for (std::size_t k = 0; k < std::size(kSignals); ++k) ::sigaction(kSignals[k], &g_previous[k], nullptr);
  ::sigaction(SIGXFSZ, &g_previous_xfsz, nullptr);
}

void fail(std::string_view file, std::string_view reason) {
  write_free(6, {"Erreur, le fichier ", file, " ", reason});
  throw Failure{};
}

void handle_err(int status, std::string_view subject) {
  if (status == NC_NOERR) return;
  const std::string text(std::string_view(nc_strerror(status)).substr(0, 80));
  // An attribute the file lacks is named as missing.
  if (status == NC_ENOTATT) fail(FILES.netcdf, ": " + std::string(subject) + " absent (" + text + ")");
  fail(FILES.netcdf, ": echec de l'appel netCDF (" + std::string(subject) + ") : " + text);
}

void check_zdx(int krep, std::string_view routine, std::string_view subject, std::string_view file,
               std::string_view what) {
  if (krep == 0) return;
  std::string text(trim_right(zdx::zdx_error_text(krep, kZdxUnit, routine, subject)));
  if (krep > 0) text += " - " + support::units::status_text(krep);
  fail(file, std::string(what) + " (ZDX " + std::string(routine) + " : " + text + ")");
}

std::string str_replace(std::string_view text, std::string_view pattern, std::string_view replacement) {
  std::string t(trim_right(text));
  if (pattern.empty()) return t;
  std::size_t p = t.find(pattern);
  if (p == std::string::npos) return t;
  return t.substr(0, p) + std::string(replacement) + t.substr(p + pattern.size());
}

std::string base_name(std::string_view file_name, std::string_view extension) {
  const std::size_t slash = file_name.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t p = file_name.rfind(extension);
  if (p == std::string_view::npos || p < start) return std::string(file_name);
  return std::string(file_name.substr(0, p));
}

std::string zdx_header_problem(const std::string &path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "ne peut etre lu : " + errno_text(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st;
  if (::fstat(fd, &st) != 0) return "ne peut etre lu : " + errno_text(errno);
  const std::int64_t size = st.st_size;
  if (size == 0) return "n'est pas un fichier ZDX (fichier vide)";
  constexpr std::int64_t kBlock = 4096;
  if (size < kBlock) return "n'est pas un fichier ZDX (trop court pour un en-tete ZDX)";
  unsigned char bytes[22 * 8];
  if (!read_at(fd, bytes, sizeof bytes, 0)) return "ne peut etre lu : " + errno_text(errno);
  std::int64_t h[22];
  for (int k = 0; k < 22; ++k) h[k] = big_endian_word(bytes + 8 * k);
  const std::int32_t w1 = static_cast<std::int32_t>(h[0]), w13 = static_cast<std::int32_t>(h[12]);
  if (!(w1 >= 1 && w13 >= 1 && h[0] % 512 == 0 && h[1] == 16 && h[3] == 22 && h[12] % 256 == 0 &&
        h[0] / 512 == h[12] / 256))
    return "n'est pas un fichier ZDX (en-tete invalide)";
  const std::int64_t factor = h[0] / 512;
  if (factor > 120)
    return "n'est pas un fichier ZDX (facteur multiplicatif " + std::to_string(factor) +
           " superieur a 120)";
  const std::int64_t record = kBlock * factor, w = 512 * factor, npp = 256 * factor;
  if (size < 3 * record) return "est tronque (en-tete ou premier index incomplet)";
  std::vector<unsigned char> whole(static_cast<std::size_t>(record));
  if (!read_at(fd, whole.data(), whole.size(), 0)) return "ne peut etre lu : " + errno_text(errno);
  auto word = [&](std::int64_t k) { return big_endian_word(whole.data() + 8 * (k - 1)); };
  // The words the record-file library relies on must describe a file that
  // can exist; it refuses any other header by ending the process.
  const std::int64_t p = word(20), w5 = word(5), w6 = word(6), w21 = word(21), w22 = word(22);
  // No file holds more bytes than a file offset counts.
  bool coherent = p >= 1 && p <= 100 && w5 >= 2 * p + 1 &&
                  w5 <= std::numeric_limits<std::int64_t>::max() / record && w6 >= 0 &&
                  w6 <= npp * (p + w - 22) && w21 >= 0 && w21 <= w6 && w22 >= 0 && w22 <= w5;
  if (coherent) {
    const std::int64_t pages = (w6 + npp - 1) / npp;
    for (std::int64_t b = p + 1; b <= pages && coherent; ++b) {
      const std::int64_t r = word(w + p + 1 - b);
      coherent = r >= 2 * p + 2 && r + 1 <= w5;
    }
  }
  if (!coherent) return "n'est pas un fichier ZDX (en-tete incoherent)";
  if (size / record < w5)
    return "est tronque (" + std::to_string(w5 * record) + " octets annonces par l'en-tete, " +
           std::to_string(size) + " presents)";
  return {};
}

std::string netcdf_size_problem(const std::string &path) {
  const std::optional<classic_layout> layout = read_classic_layout(path);
  if (!layout) return {};
  if (layout->header == classic_header::cut) return "est tronque (en-tete incomplet)";
  if (layout->header == classic_header::impossible)
    return "n'est pas un fichier netCDF lisible (en-tete incoherent : ses nombres de dimensions, "
           "d'attributs, de variables ou de valeurs depassent la taille du fichier)";
  if (layout->needed < 0) return "est tronque (nombre d'enregistrements impossible)";
  if (layout->file_size < layout->needed)
    return "est tronque (" + std::to_string(layout->needed) + " octets annonces par l'en-tete, " +
           std::to_string(layout->file_size) + " presents)";
  return {};
}

void open_files(Direction direction, std::string_view file_name, int &ncid, int &kunit, int &knbari) {
  FILES = files{};
  FILES.direction = direction;
  const bool to_netcdf = direction == Direction::ToNetcdf;
  const std::string in_ext = to_netcdf ? ".zdx" : ".cdf";
  const std::string out_ext = to_netcdf ? ".cdf" : ".zdx";
  const std::string base(trim_right(base_name(file_name, in_ext)));
  std::string input(file_name);
  if (!file_exists(input)) {
    input = base + in_ext;
    if (!file_exists(input)) {
      write_free(6, {"Erreur, le fichier ", input, " n'existe pas..."});
      throw Failure{};
    }
  }
  FILES.input = input;
  FILES.output = base + out_ext;
  struct stat st;
  if (!exists(input, st) || !S_ISREG(st.st_mode)) fail(input, "n'est pas un fichier ordinaire");
  mode_fieldtype::init_sysfield();
  kunit = kZdxUnit;
  ncid = -1;
  knbari = 0;
  if (to_netcdf) {
    FILES.netcdf = FILES.output;
    const std::string problem = zdx_header_problem(input);
    if (!problem.empty()) fail(input, problem);
    // An input is never created: "OLD".
    int krep = 0;
    zdx::zdxouv(krep, kunit, true, input, "OLD", false, false, 0, 0, knbari);
    if (krep == 0 || krep == zdx::kNotClosed) FILES.zdx_open = true;
    if (krep == zdx::kNotClosed)
      check_zdx(krep, "ZDXOUV", "", input,
                "n'a pas ete ferme apres sa derniere modification : ses articles peuvent etre "
                "incomplets");
    check_zdx(krep, "ZDXOUV", "READ", input, "ne peut etre ouvert");
    const std::string temp = make_temp(FILES.output);
    std::size_t chunk = 1 << 20;
    handle_err(nc__create(temp.c_str(), NC_CLOBBER | NC_64BIT_OFFSET, 0, &chunk, &ncid),
               "creation");
    FILES.ncid = ncid;
    int old_mode = 0;
    handle_err(nc_set_fill(ncid, NC_NOFILL, &old_mode), "mode sans remplissage");
  } else {
    FILES.netcdf = input;
    // The netCDF library reads the missing part of a cut file as zeros, and
    // sizes what it allocates on the header's counts: a classic header is
    // checked against the file's size before the library sees it.
    const std::string problem = netcdf_size_problem(input);
    if (!problem.empty()) fail(input, problem);
    handle_err(nc_open(input.c_str(), NC_NOWRITE, &ncid), "ouverture en lecture");
    FILES.ncid = ncid;
    // The output is a new file: an existing one is never replaced.
    struct stat out;
    if (::lstat(FILES.output.c_str(), &out) == 0)
      fail(FILES.output, "existe deja : il n'est pas remplace");
    const std::string temp = make_temp(FILES.output);
    int krep = 0, created_records = 0;
    // The temporary is new and empty: the library creates the file in it.
    zdx::zdxouv(krep, kunit, true, temp, "UNKNOWN", false, false, 0, 100, created_records);
    if (krep == 0) FILES.zdx_open = true;
    check_zdx(krep, "ZDXOUV", "WRITE", FILES.output, "ne peut etre cree");
  }
}

void close_files(int kunit, int ncid) {
  const bool to_netcdf = FILES.direction == Direction::ToNetcdf;
  int krep = 0;
  zdx::zdxfer(krep, kunit, "KEEP");
  if (krep == 0) FILES.zdx_open = false;
  check_zdx(krep, "ZDXFER", "WRITE", to_netcdf ? FILES.input : FILES.output,
            to_netcdf ? "ne peut etre ferme" : "ne peut etre ecrit a la fermeture");
  const int status = nc_close(ncid);
  FILES.ncid = -1;
  handle_err(status, to_netcdf ? "ecriture a la fermeture" : "fermeture");
}

void commit_output() {
  if (FILES.temp.empty()) return;
  if (::chmod(FILES.temp.c_str(), creation_mode()) != 0)
    fail(FILES.output, "ne peut etre cree : " + errno_text(errno));
  if (FILES.direction == Direction::ToNetcdf) {
    if (::rename(FILES.temp.c_str(), FILES.output.c_str()) != 0)
      fail(FILES.output, "ne peut etre cree : " + errno_text(errno));
  } else {
    // A file of the output's name that appeared during the conversion is
    // not replaced either.
    int r = ::renameat2(AT_FDCWD, FILES.temp.c_str(), AT_FDCWD, FILES.output.c_str(),
                        RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      r = ::link(FILES.temp.c_str(), FILES.output.c_str());
      if (r == 0) ::unlink(FILES.temp.c_str());
    }
    if (r != 0) {
      if (errno == EEXIST) fail(FILES.output, "existe deja : il n'est pas remplace");
      fail(FILES.output, "ne peut etre cree : " + errno_text(errno));
    }
  }
  forget_temp();
  write_free(6, {"--> Fichier converti : ", FILES.output});
}

void abandon_files() {
  const bool to_netcdf = FILES.direction == Direction::ToNetcdf;
  if (FILES.zdx_open) {
    int krep = 0;
    zdx::zdxfer(krep, kZdxUnit, to_netcdf ? "KEEP" : "DELETE");
    FILES.zdx_open = false;
  }
  if (FILES.ncid >= 0) {
    if (to_netcdf)
      nc_abort(FILES.ncid);
    else
      nc_close(FILES.ncid);
    FILES.ncid = -1;
  }
  if (!FILES.temp.empty()) ::unlink(FILES.temp.c_str());
  forget_temp();
}

}  // namespace converter::mode_util
