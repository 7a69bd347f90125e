#include "zephlot/main/extract_and_open_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "model_files/fatal_stop.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmopen.hpp"
#include "model_files/fmread.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/data/file_head.hpp"
#include "zephlot/dialogue/creatlink.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/run_end.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {

namespace fd = modd_files_diachro;
namespace al = modd_alloc_fordiachro;
namespace rc = modd_resolvcar;

constexpr std::size_t kNameLength = 28;

// The directive being handled, with 1-based access as the positions of the
// quote table are given.
struct Text {
  std::string_view s;
  int length() const { return static_cast<int>(s.size()); }
  char at(int p) const { return p >= 1 && p <= length() ? s[static_cast<std::size_t>(p - 1)] : ' '; }
  // Positions A to B, inclusive; empty when B < A.
  std::string sub(int a, int b) const {
    a = std::max(a, 1);
    b = std::min(b, length());
    return b < a ? std::string() : std::string(s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)));
  }
  // Position of the first WHAT at or after FROM, 0 when none.
  int find(std::string_view what, int from = 1) const {
    if (from > length()) return 0;
    const auto p = s.find(what, static_cast<std::size_t>(std::max(from, 1) - 1));
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
  }
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_quote(char c) { return c == '\'' || c == '"'; }

// The file number as messages D and E write it: one or two digits.
std::string number_text(int n) { return std::to_string(n); }

void append(std::string &out, std::string_view text) {
  out.resize(support::len_trim(out));
  out += text;
}

// ---------------------------------------------------------------------------
// Messages

void message_a() {
  say({"*PB. UN GUILLEMET DOIT ETRE PRECEDE D UN _", " (Cas instruction _FILEx_)"});
  say({"ou ERREUR DANS LE NOM SYMBOLIQUE UTILISE. ", " VERIFIEZ LA SYNTAXE OU L'ORTHOGRAPHE DE VOS INSTRUCTIONS"});
}

[[noreturn]] void message_b() {
  say({" CHAINE DE CARACTERES _FILEx_ ATTENDUE DEVANT LES GUILLEMETS",
       "  ABSENTE. VERIFIEZ LA SYNTAXE DE VOS INSTRUCTIONS"});
  model_files::fatal_stop();
}

void message_c(std::string_view name) { say({"*PB a l ouverture de ", support::fit(name, kNameLength)}); }

void message_g(int number) {
  say({"*PB avec la directive:"});
  say({"  _file", number, "_ n est pas associe a un nom de fichier"});
}

// A file token whose number is not one or two digits.
void bad_token(std::string_view token) {
  say({"*PB avec la directive:"});
  say({"  le numero de fichier de ", token,
       " doit avoir 1 ou 2 chiffres (_FILEn_ ou _FILEnn_, ou _FILE_ devant un nom)"});
  al::LPBREAD = true;
}

// ---------------------------------------------------------------------------
// Attachment

bool readable_file(const std::string &path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), R_OK) == 0;
}

// The data directory of the record files, as the link routine reads it.
std::string record_directory() {
  const char *env = std::getenv("DIRZDX");
  const std::string value(support::trim(env ? std::string_view(env).substr(0, 200) : std::string_view()));
  return value.empty() || value.front() == '.' ? std::string() : value;
}

// Refuses, before anything is linked or opened, a name that cannot be a
// model file: blank, outside the working directory, or whose record file
// is neither in the working directory nor in the data directory.
bool acceptable_name(const std::string &name) {
  const std::string base(support::trim(name));
  if (base.empty()) {
    say({" nom de fichier vide entre les guillemets"});
  } else if (!is_plain_file_name(base)) {
    say({" nom de fichier refuse (hors du repertoire de travail) : ", base});
  } else {
    const std::string dir = record_directory();
    if (readable_file(base + ".zdx") || (!dir.empty() && readable_file(dir + "/" + base + ".zdx"))) return true;
    if (dir.empty())
      say({" fichier ", base, ".zdx introuvable dans le repertoire de travail (DIRZDX non defini)"});
    else
      say({" fichier ", base, ".zdx introuvable dans le repertoire de travail et dans ", dir});
  }
  message_c(name);
  al::LPBREAD = true;
  return false;
}

void write_listing_line(int slot) {
  support::write_formatted(fd::NLUOUTDIAS(slot), "(' OPEN DIACHRONIC FILE ',I2.2,1X,A28)",
                           {slot, support::fit(fd::CFILEDIAS(slot), kNameLength)});
}

// Drops the slot of an attachment that failed and restores the current file.
void drop_slot(int slot, int kept) {
  fd::CFILEDIAS(slot) = std::string(kNameLength, ' ');
  fd::NUMFILES(slot) = 0;
  fd::NBFILES = slot - 1;
  fd::NUMFILECUR = kept;
  al::LPBREAD = true;
}

// Links and opens the model file of SLOT, then closes and detaches its
// descriptor file. False after message C.
bool link_and_open(int slot) {
  std::string name = fd::CFILEDIAS(slot);
  creatlink("DIRZDX", name, "CREAT", rc::NVERBIA);
  const std::string base(support::trim(fd::CFILEDIAS(slot)));
  if (!readable_file(base + ".zdx")) {
    say({" fichier ", base, ".zdx illisible dans le repertoire de travail"});
    message_c(fd::CFILEDIAS(slot));
    return false;
  }
  // The record library refuses (and ends the run on) a file that is already
  // open under another name, for example through a second link.
  struct stat mine {};
  ::stat((base + ".zdx").c_str(), &mine);
  for (int s = 1; s < slot; ++s) {
    struct stat other {};
    const std::string other_base(support::trim(fd::CFILEDIAS(s)));
    if (::stat((other_base + ".zdx").c_str(), &other) == 0 && other.st_dev == mine.st_dev &&
        other.st_ino == mine.st_ino) {
      say({" ", base, ".zdx est le meme fichier que ", other_base, ".zdx, deja ouvert avec _FILE",
           number_text(fd::NUMFILES(s)), "_"});
      message_c(fd::CFILEDIAS(slot));
      return false;
    }
  }
  model_files::fmopen(fd::CFILEDIAS(slot), "OLD", fd::CLUOUTDIAS(slot), fd::NNPRARDIAS(slot), fd::NFTYPEDIAS(slot),
                      fd::NVERBDIAS(slot), fd::NNINARDIAS(slot), fd::NRESPDIAS(slot));
  if (fd::NRESPDIAS(slot) != 0) {
    message_c(fd::CFILEDIAS(slot));
    return false;
  }
  const std::string des = support::fit(base + ".des", 32);
  int unit = 0, resp = 0;
  model_files::fmlook(des, fd::CLUOUTDIAS(slot), unit, resp);
  if (resp == 0) support::units::close(unit);
  model_files::fmfree(des, fd::CLUOUTDIAS(slot), fd::NRESPDIAS(slot));
  return true;
}

// Opens the listing file OUT_DIA for slot 1 (reused when an earlier first
// attachment failed after opening it).
void open_listing() {
  int unit = 0, resp = 0;
  const std::string &listing = fd::CLUOUTDIAS(1);
  if (support::units::connected(fd::NLUOUTDIAS(1)) && fd::NLUOUTDIAS(1) > 10) return;
  model_files::fmattr(listing, listing, unit, resp);
  fd::NLUOUTDIAS(1) = unit;
  fd::NRESPDIAS(1) = resp;
  // The listing of this run replaces that of an earlier run.
  support::units::open_text(unit, support::trim(listing), "REPLACE");
}

bool first_attachment(const std::string &yname, int number, const Text &d, int q, std::string &out) {
  if (!acceptable_name(yname)) return false;
  open_graphics();
  const int kept = fd::NUMFILECUR;
  fd::NBFILES = 1;
  fd::CFILEDIAS(1) = support::fit(support::adjustl(yname), kNameLength);
  fd::NUMFILES(1) = number;
  fd::NUMFILECUR = number;
  open_listing();
  write_listing_line(1);
  trace({" ** EXTRACT avant link et open premier fichier ", fd::CFILEDIAS(1)});
  if (!link_and_open(1)) {
    drop_slot(1, kept);
    return false;
  }
  out = d.sub(1, q - 1);
  int jphext = 0, grid = 0, lench = 0, resp = 0;
  std::string comment;
  model_files::fmreadn0(fd::CFILEDIAS(1), "JPHEXT", fd::CLUOUTDIAS(1), 1, jphext, grid, lench, comment, resp);
  fd::NRESPDIAS(1) = resp;
  if (resp == 0) {
    if (jphext > 0)
      modd_parameters::JPHEXT = jphext;
    else
      say({" JPHEXT du fichier non positif, ignore :", jphext});
  }
  return true;
}

bool later_attachment(const std::string &yname, int number_or_none, int k, const Text &d, int q,
                      std::string &out) {
  const int kept = fd::NUMFILECUR;
  fd::NUMFILECUR = 0;
  for (int s = 1; s <= fd::NBFILES; ++s) {
    if (support::equal_padded(fd::CFILEDIAS(s), yname)) {
      say({"*PB avec la directive:"});
      say({"  ce nom de fichier ", support::trim_right(yname), " est deja ouvert avec _FILE",
           number_text(fd::NUMFILES(s)), "_"});
      fd::NUMFILECUR = kept;
      al::LPBREAD = true;
      return false;
    }
  }
  if (fd::NBFILES >= fd::kMaxFiles) {
    say({"*PB avec la directive:"});
    say({"  deja ", std::to_string(fd::kMaxFiles), " fichiers ouverts : ", support::trim_right(yname), " n est pas ouvert"});
    fd::NUMFILECUR = kept;
    al::LPBREAD = true;
    return false;
  }
  const int slot = fd::NBFILES + 1;
  const int number = number_or_none < 0 ? slot : number_or_none;
  for (int s = 1; s < slot; ++s) {
    if (fd::NUMFILES(s) == number) {
      say({"*PB avec la directive:"});
      say({" _FILE", number_text(number), "_ deja associe au ", "nom de fichier ", support::trim_right(fd::CFILEDIAS(s))});
      fd::NUMFILECUR = kept;
      al::LPBREAD = true;
      return false;
    }
  }
  if (!acceptable_name(yname)) {
    fd::NUMFILECUR = kept;
    return false;
  }
  fd::NBFILES = slot;
  fd::NUMFILES(slot) = number;
  fd::NUMFILECUR = number;
  fd::CFILEDIAS(slot) = support::fit(support::adjustl(yname), kNameLength);
  int unit = 0;
  model_files::fmlook(fd::CLUOUTDIAS(slot), fd::CLUOUTDIAS(slot), unit, fd::NRESPDIAS(slot));
  if (fd::NRESPDIAS(slot) != 0) {
    say({"*PB pour l ecriture dans ", support::fit(fd::CLUOUTDIAS(slot), 16)});
    drop_slot(slot, kept);
    return false;
  }
  fd::NLUOUTDIAS(slot) = unit;
  write_listing_line(slot);
  trace({" ** EXTRACT avant link et open fichier suivant"});
  if (!link_and_open(slot)) {
    drop_slot(slot, kept);
    return false;
  }
  trace({" ** EXTRACT fichier suivant numero: ", fd::NUMFILECUR});
  if (k == 1) {
    if (q >= 3) append(out, d.sub(1, q - 1));
  } else {
    const int from = fd::NMGUIL(2 * k - 2) + 1;
    if (q - from >= 2) append(out, d.sub(from, q - 1));
  }
  return true;
}

// Last slot holding the file number, 0 when none.
int slot_of(int number, bool first = false) {
  int found = 0;
  for (int s = 1; s <= fd::NBFILES; ++s) {
    if (fd::NUMFILES(s) == number) {
      found = s;
      if (first) break;
    }
  }
  return found;
}

void read_head(int slot) {
  trace({" ** EXTRACT avant lecture de l entete de ", support::trim_right(fd::CFILEDIAS(slot))});
  read_filehead(slot);
}

void quoted_names(const Text &d, std::string &out) {
  trace({" ** EXTRACT NBGUILlemets= ", fd::NBGUIL});
  const int quotes = std::min(fd::NBGUIL, fd::kMaxQuotes);
  for (int k = 1; k <= quotes / 2; ++k) {
    const int q = fd::NMGUIL(2 * k - 1), q2 = fd::NMGUIL(2 * k);
    // The quote table describes the whole directive; a part of a request
    // handed over by the parser does not match it.
    if (q < 1 || q2 <= q || q2 > d.length() || !is_quote(d.at(q)) || !is_quote(d.at(q2))) {
      say({"*PB avec la directive:"});
      say({"  un nom de fichier entre guillemets ne peut pas etre donne ici :",
           " ouvrez le fichier dans une directive a part et designez-le par _FILEn_"});
      al::LPBREAD = true;
      return;
    }
    if (d.at(q - 1) != '_') {
      message_a();
      al::LPBREAD = true;
      return;
    }
    if (d.sub(q - 3, q - 1) == "_P_") continue;
    int u = 0;
    for (int p = q - 2; p >= std::max(q - 11, 1); --p) {
      if (d.at(p) == '_') {
        u = p;
        break;
      }
    }
    if (u == 0) u = q - 11;
    const int width = q - u;
    std::string file_word;
    for (int p = u + 1; p <= u + 4; ++p) file_word += d.at(p);
    if (file_word != "FILE") message_b();

    const std::string yname = support::fit(support::adjustl(d.sub(q + 1, q2 - 1)), kNameLength);
    trace({" ** EXTRACT YNAMFILE ", yname});

    int number = -1;  // no number: the slot number of the attachment
    if (width == 7 && is_digit(d.at(q - 2))) {
      number = d.at(q - 2) - '0';
    } else if (width == 8 && is_digit(d.at(q - 3)) && is_digit(d.at(q - 2))) {
      number = (d.at(q - 3) - '0') * 10 + (d.at(q - 2) - '0');
    } else if (width != 6) {
      bad_token(d.sub(u, q - 1));
      return;
    }

    const bool attached = fd::NBFILES == 0 ? first_attachment(yname, number < 0 ? 1 : number, d, q, out)
                                          : later_attachment(yname, number, k, d, q, out);
    if (!attached) return;
    read_head(slot_of(fd::NUMFILECUR));
    fd::LFC1 = true;
  }
  if (quotes >= 1 && d.length() - fd::NMGUIL(quotes) >= 2) append(out, d.sub(fd::NMGUIL(quotes) + 1, d.length()));
  trace({" END of EXTRACT_AND_OPEN_FILES HCAROUT ", support::trim_right(out)});
}

// Reads the number of the token "_FILE" at position I: one or two digits
// followed by "_". Returns the number, or -1 after a message; NEXT is the
// position after the token.
int token_number(const Text &d, int i, int &next) {
  if (is_digit(d.at(i + 5)) && d.at(i + 6) == '_') {
    next = i + 7;
    return d.at(i + 5) - '0';
  }
  if (is_digit(d.at(i + 5)) && is_digit(d.at(i + 6)) && d.at(i + 7) == '_') {
    next = i + 8;
    return (d.at(i + 5) - '0') * 10 + (d.at(i + 6) - '0');
  }
  int end = i + 5;
  while (end <= d.length() && d.at(end) != ' ' && d.at(end) != '_') ++end;
  bad_token(d.sub(i, end));
  return -1;
}

void selection_by_number(const Text &d, std::string &out) {
  const int i = d.find("_FILE");
  if (i == 0) {
    out = support::adjustl(d.s);
    return;
  }
  const int kept = fd::NUMFILECUR;
  int next = 0;
  const int number = token_number(d, i, next);
  if (number < 0) return;
  fd::NUMFILECUR = number;
  out = std::string(d.s);
  const int slot = slot_of(number);
  if (slot == 0) {
    message_g(number);
    fd::NUMFILECUR = kept;
    al::LPBREAD = true;
    return;
  }
  if (fd::NUMFILECUR != kept) read_head(slot);

  int p = d.find("_FILE", std::min(next, d.length()));
  if (p == 0) {
    fd::LFC1 = true;
    return;
  }
  fd::LFC1 = false;
  for (int k = 1; k <= fd::kMaxFiles; ++k) {
    fd::NUMFILESIMULT(k) = 0;
    fd::NINDFILESIMULT(k) = 0;
  }
  fd::NUMFILESIMULT(1) = fd::NUMFILECUR;
  fd::NBSIMULT = 1;
  while (p != 0) {
    if (fd::NBSIMULT >= fd::kMaxFiles) {
      say({"*PB avec la directive:"});
      say({"  une serie compte au plus ", std::to_string(fd::kMaxFiles), " fichiers"});
      al::LPBREAD = true;
      return;
    }
    const int n = token_number(d, p, next);
    if (n < 0) return;
    ++fd::NBSIMULT;
    fd::NUMFILESIMULT(fd::NBSIMULT) = n;
    p = next <= d.length() ? d.find("_FILE", next) : 0;
  }
  for (int k = 1; k <= fd::NBSIMULT; ++k) {
    fd::NINDFILESIMULT(k) = slot_of(fd::NUMFILESIMULT(k), true);
    if (fd::NINDFILESIMULT(k) == 0) {
      message_g(fd::NUMFILESIMULT(k));
      al::LPBREAD = true;
      return;
    }
  }
}

// OUTPUT receives TEXT, blank-padded to the length the caller gave it.
void set_output(std::string &output, std::size_t length, std::string text) {
  if (text.size() < length) text.resize(length, ' ');
  output = std::move(text);
}

}  // namespace

void end_of_run_files() {
  std::string blank(kNameLength, ' ');
  creatlink(" ", blank, "CLEAN", rc::NVERBIA);
  // The values file, when a writer attached it; in a run that never did,
  // the look-up says so in its two lines.
  int unit = 0, resp = 0;
  model_files::fmlook("FICVAL", "FICVAL", unit, resp);
  if (resp == 0) support::units::close(unit);
  close_graphics(true);
  trace({" ** EXTRACT AV RETURN"});
}

void extract_and_open_files(std::string_view directive, std::string &output, bool end_of_run) {
  const std::size_t length = output.size();
  const Text d{support::trim_right(directive)};
  trace({" ENTREE EXTRACT LEN et YCARIN ", d.length(), d.s});

  if (end_of_run) {
    // The main routine's last call: whatever the directive holds, the run
    // ends and the metafile must be complete.
    end_of_run_files();
    set_output(output, length, std::string());
    return;
  }
  if (d.find("_ON_") || d.find("_MINUS_") || d.find("_PLUS_")) {
    set_output(output, length, support::adjustl(d.s));
    return;
  }
  if (fd::NBGUIL == 0 && d.find("QUIT")) {
    // A directive without quotes that holds QUIT, however it was typed (it
    // is upper-cased), and even inside a longer word, ends the run: the
    // end-of-run steps, then the journal is closed and the program stops.
    // Going on would leave the session with its metafile closed.
    quit_run();
  }
  std::string out;
  if (fd::NBGUIL == 0)
    selection_by_number(d, out);
  else
    quoted_names(d, out);
  set_output(output, length, std::move(out));
}

}  // namespace zephlot
