#include "zephlot/graphics/user_colour_table.hpp"

#include <sys/stat.h>

#include <cstddef>
#include <string>

#include "model_files/fm_table.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/creatlink.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/graphics/color_fordiachro.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/tabcol_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_user_colour_table.hpp"

namespace zephlot {

namespace {

namespace kept = saved_user_colour_table;

// Most colour records of a table: one per colour index.
constexpr int kMaxRecords = kMaxColourIndex + 1;

// Longest text of a table: its count and colour records (257), each given
// room for a line of 256 characters. A longer file is no colour table.
constexpr long long kMaxTableBytes = (kMaxRecords + 1) * 256LL;

// Why the file NAME cannot be a colour table (empty when it may be): only
// a regular file is read, since a pipe or a device would block or never
// end, and only one no longer than the largest table. A file that does
// not exist is left to its open.
std::string not_a_table(const std::string &name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) return "ce n'est pas un fichier ordinaire";
  if (st.st_size > kMaxTableBytes)
    return "fichier de " + std::to_string(st.st_size) + " octets ; une table en a au plus " +
           std::to_string(kMaxTableBytes);
  return {};
}

// The items of a text read record by record, as a free-form read does: a
// record starts on a new line and runs over further lines when it needs
// more items than its line holds.
class Records {
 public:
  explicit Records(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = text.find('\n', start);
      std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  // The next record of N items; false when the text ends first.
  bool next(std::size_t n, std::vector<support::ListValue> &items) {
    items.clear();
    while (items.size() < n) {
      if (line_ >= lines_.size()) return false;
      support::ListReader reader(lines_[line_++], n - items.size());
      for (support::ListValue v; reader.next(v);) {
        items.push_back(v);
      }
    }
    return true;
  }

 private:
  std::vector<std::string> lines_;
  std::size_t line_ = 0;
};

std::string number_text(int n) { return std::to_string(n); }

// Forgets the table: its unit is closed and its name detached, so that the
// next picture asks again.
void forget_table() {
  std::string &name = kept::YNAMTABCOL;
  if (!support::is_blank(name)) {
    if (kept::ILUCOL > 0) support::units::close(kept::ILUCOL);
    int resp = 0;
    int unit = 0;
    model_files::fmlook(name, name, unit, resp);
    if (resp == 0) model_files::fmfree(name, name, resp);
  }
  name.assign(kept::kNameLength, ' ');
  kept::ILUCOL = 0;
}

// Refuses the table: the message, the default table in its place.
void refuse(std::initializer_list<support::Item> why) {
  say(why);
  say({" la table de couleurs par defaut est utilisee ; le nom sera redemande"});
  forget_table();
  tabcol_fordiachro();
}

enum class Named { kAttached, kRefused, kNoAnswer };

// Asks the name of the table, links its file from DIRCOL and attaches it.
Named ask_and_attach() {
  std::string &name = kept::YNAMTABCOL;
  name.assign(kept::kNameLength, ' ');
  say({" Entrez le nom de VOTRE TABLE de COULEURS "});
  support::units::flush(kStdout);
  std::string answer;
  if (!read_answer(answer, " INTERACTIF : Entrez le nom de VOTRE TABLE de COULEURS")) {
    say({" Fin des entrees : pas de nom de table de couleurs ; dessin abandonne"});
    modd_alloc_fordiachro::LPBREAD = true;
    return Named::kNoAnswer;
  }
  std::string given;
  support::ListReader reader(answer);
  for (support::ListValue v; reader.next(v);) {
    if (v.null) continue;
    given = v.text;
    break;
  }
  given = std::string(support::trim(support::fit(support::adjustl(given), kept::kNameLength)));
  // The journal replays the answer as it was read, usable or not.
  journal_answer(support::fit(given, kept::kNameLength));
  if (!is_safe_file_name(given)) {
    say({" Nom de table de couleurs refuse (lettres, chiffres, . _ + - seulement, sans / ni ..) : ", given});
    return Named::kRefused;
  }
  int unit = 0, resp = 0;
  model_files::fmlook(given, given, unit, resp);
  if (resp == 0) {
    // The name of a file the run already uses for something else.
    say({" Table de couleurs ", given, " : ce nom est celui d'un fichier deja ouvert par zephlot"});
    return Named::kRefused;
  }
  {
    // A link that cannot be made leaves the open to find out.
    const bool failed_before = modd_alloc_fordiachro::LPBREAD;
    std::string link = given;
    creatlink("DIRCOL", link, "CREAT", modd_resolvcar::NVERBIA);
    modd_alloc_fordiachro::LPBREAD = failed_before;
    given = std::string(support::trim(link));
    if (const std::string why = not_a_table(given); !why.empty()) {
      say({" Table de couleurs ", given, " refusee : ", why});
      return Named::kRefused;
    }
    model_files::fmattr(given, given, unit, resp);
    if (resp != 0) {
      say({" Table de couleurs ", given, " : pas d'unite libre pour la lire (", resp, ")"});
      return Named::kRefused;
    }
    const int status = support::units::open_text(unit, given, "OLD");
    if (status != support::units::kOk) {
      model_files::fmfree(given, given, resp);
      say({" Table de couleurs ", given, " impossible a ouvrir : ", support::units::status_text(status)});
      return Named::kRefused;
    }
  }
  name = support::fit(given, kept::kNameLength);
  kept::ILUCOL = unit;
  return Named::kAttached;
}

// The whole text of the table's file, read again from its start; WHY says
// why it cannot be read (the file may have changed since the last picture).
bool read_table_text(std::string &text, std::string &why) {
  const std::string name(support::trim(kept::YNAMTABCOL));
  support::units::close(kept::ILUCOL);
  why = not_a_table(name);
  if (!why.empty()) return false;
  if (support::units::open_text(kept::ILUCOL, name, "OLD") != support::units::kOk) {
    why = "illisible";
    return false;
  }
  text.clear();
  std::string line;
  while (support::units::read_line(kept::ILUCOL, line) == support::units::kOk) {
    text += line + "\n";
    if (static_cast<long long>(text.size()) > kMaxTableBytes) {
      why = "plus de " + std::to_string(kMaxTableBytes) + " octets";
      return false;
    }
  }
  return true;
}

}  // namespace

ColourTableFile parse_colour_table(std::string_view text) {
  ColourTableFile t;
  Records records(text);
  std::vector<support::ListValue> items;
  int count = 0;
  if (!records.next(1, items) || items[0].null || !support::read_integer(items[0].text, count)) {
    t.refusal = "pas de nombre de couleurs en tete du fichier";
    return t;
  }
  if (count < 1 || count > kMaxRecords) {
    t.refusal = "nombre de couleurs " + number_text(count) + " hors de 1 a " + number_text(kMaxRecords);
    return t;
  }
  for (int k = 1; k <= count; ++k) {
    if (!records.next(4, items)) {
      t.refusal = number_text(count) + " couleurs annoncees, " + number_text(k - 1) + " lues";
      t.colours.clear();
      return t;
    }
    TableColour c;
    const bool read = !items[0].null && support::read_integer(items[0].text, c.index) && !items[1].null &&
                      support::read_real(items[1].text, c.r) && !items[2].null &&
                      support::read_real(items[2].text, c.g) && !items[3].null &&
                      support::read_real(items[3].text, c.b);
    auto unit_range = [](float v) { return v >= 0.f && v <= 1.f; };
    if (!read || c.index < 0 || c.index > kMaxColourIndex || !unit_range(c.r) || !unit_range(c.g) ||
        !unit_range(c.b)) {
      t.refusal = "couleur " + number_text(k) + " illisible ou hors limites (indice 0 a " +
                  number_text(kMaxColourIndex) + ", intensites 0 a 1)";
      t.colours.clear();
      return t;
    }
    t.colours.push_back(c);
  }
  return t;
}

bool user_colour_table() {
  int unit = 0, resp = 0;
  model_files::fmlook(kept::YNAMTABCOL, kept::YNAMTABCOL, unit, resp);
  if (resp == model_files::kNameNotFound || resp == model_files::kNothingAttached || kept::ILUCOL <= 0) {
    switch (ask_and_attach()) {
      case Named::kNoAnswer:
        return false;
      case Named::kRefused:
        refuse({" Table de couleurs refusee"});
        return true;
      case Named::kAttached:
        break;
    }
  }
  const std::string name = support::fit(kept::YNAMTABCOL, kept::kNameLength);
  say({" <<< ", name, " >>>"});
  std::string text, why;
  if (!read_table_text(text, why)) {
    refuse({" Table de couleurs ", std::string(support::trim(name)), " refusee : ", why});
    return true;
  }
  const ColourTableFile table = parse_colour_table(text);
  if (!table.refusal.empty()) {
    refuse({" Table de couleurs ", std::string(support::trim(name)), " refusee : ", table.refusal});
    return true;
  }
  const int count = gks::open_workstation_count();
  for (const TableColour &c : table.colours)
    for (int n = 1; n <= count; ++n) {
      int wkid = gks::open_workstation(n);
      if (wkid == kSegmentStore || wkid == 0) continue;
      int index = c.index;
      float r = c.r, g = c.g, b = c.b;
      gscr_(&wkid, &index, &r, &g, &b);
    }
  return true;
}

bool table_for_typed_colours() {
  if (!modn_ncar::LTABCOLDEF) return user_colour_table();
  say({" <<< TABCOLDEF >>>"});
  tabcol_fordiachro();
  return true;
}

}  // namespace zephlot
