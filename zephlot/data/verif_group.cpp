#include "zephlot/data/verif_group.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "model_files/fm_read.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmread.hpp"
#include "model_files/group_list.hpp"
#include "support/fixed_text.hpp"
#include "zdx/zdx.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/group_records.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/realloc_and_load_records.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_several_records.hpp"

namespace zephlot {
namespace {

namespace sr = modd_several_records;
namespace al = modd_alloc_fordiachro;

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool all_digits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), is_digit); }

// Names that the readers of pressure, theta, tracer and wind components
// ask for and report missing themselves.
bool silent_name(std::string_view g) {
  for (std::string_view n : {"PABSM", "PABST", "THM", "THT", "POVOM", "POVOT", "SVM3", "SVM003", "SVT3", "SVT003",
                             "LGZM", "LGZT"})
    if (g == n) return true;
  if (g.size() < 2 || g.size() > 4) return false;
  if (std::string_view("012456789").find(g.back()) == std::string_view::npos) return false;
  const std::string_view head = g.substr(0, 2);
  for (std::string_view p : {"UM", "VM", "WM", "UT", "VT", "WT"})
    if (head == p) return true;
  return false;
}

// Whether the type record of group NAME is in the file: one look-up in the
// file's index, without messages. A name longer than a record name cannot
// name a group.
class Prober {
 public:
  Prober(std::string_view file, std::string_view listing) {
    int resp = 0;
    model_files::fmlook(std::string(support::trim(file)) + ".zdx", listing, unit_, resp);
    if (resp != 0) unit_ = -1;
  }
  bool exists(const std::string &name) const {
    if (unit_ < 0 || name.size() > kRecordNameLength) return false;
    int krep = 0, length = 0;
    std::int64_t where = 0;
    zdx::zdxnfo(krep, unit_, group_record_name(name, ".TYPE"), length, where);
    return krep == 0 && length > 0;
  }

 private:
  int unit_ = -1;
};

// First and last numbers found from LOW up to HIGH (and down), and the
// steps to the next ones found.
struct Probe {
  int first = 0, last = 0, up = 0, down = 0;
  bool found = false;
};

Probe probe_between(const Prober &prober, const std::string &prefix, int low, int high, int width) {
  Probe p;
  int seen = 0;
  for (int n = low; n <= high && seen < 2; ++n) {
    if (!prober.exists(prefix + series_number_text(n, width))) continue;
    if (seen++ == 0)
      p.first = n;
    else
      p.up = n - p.first;
  }
  if (seen == 0) return p;
  p.found = true;
  seen = 0;
  for (int n = high; n >= low && seen < 2; --n) {
    if (!prober.exists(prefix + series_number_text(n, width))) continue;
    if (seen++ == 0)
      p.last = n;
    else
      p.down = p.last - n;
  }
  return p;
}

// Steps up and down that differ cannot make a series.
bool steps_agree(const Probe &p) {
  if (p.up == p.down) {
    if (p.up != 0) sr::NINCRNAM = p.up;
    return true;
  }
  if (p.up == 0) return true;
  al::LPBREAD = true;
  say({" Increment Numero Nom Groupe non constant : CAS NON PREVU "});
  free_loaded_group();
  return false;
}

std::string padded(std::string_view s) { return support::fit(s, sr::kNameLength); }

// No series yet: no number width, a step of 1, blank names.
void start_check(std::string_view hgroup) {
  sr::NBCNUM = 0;
  sr::NINCRNAM = 1;
  sr::CGPNAM = sr::CGPNAM1 = sr::CGPNAM2 = std::string(sr::kNameLength, ' ');
  say({" VERIF_GROUP HGROUP ", hgroup});
}

// The group list of the file, read for the trace line only.
void trace_group_list(std::string_view hfilem, std::string_view hluout) {
  const model_files::GroupList g = model_files::read_group_list(hfilem, hluout);
  say({" ILENG ILENCH IGROUP ", g.length, g.comment_length, g.length / 16});
}

// The answer of the type record of GROUP, when it gives one: the group is
// there (LGROUP), or its type record cannot be read, or the group is one
// whose reader reports it missing itself (LPBREAD). False when the record
// is absent and the name may stand for a range or a series.
bool type_record_answers(std::string_view hfilem, std::string_view hluout, const std::string &group) {
  std::string comment(100, ' ');
  int kgrid = 0, ilench = 0, resp = 0;
  support::FArray<int, 1> type(4);
  const std::string record = group_record_name(group, ".TYPE");
  model_files::fmreadn1(hfilem, record, hluout, 4, type, kgrid, ilench, comment, resp);
  if (resp == 0) {
    sr::LGROUP = true;
    return true;
  }
  sr::LGROUP = false;
  if (resp != model_files::kRecordAbsent) {
    // A type record that is there but cannot be read: the group cannot be
    // used, and no stale answer may make the caller read it.
    al::LPBREAD = true;
    say({" ENREGISTREMENT ", record, " ILLISIBLE, IRESP= ", resp});
    say({" PB AVEC LE GROUPE ", group, " VERIFIEZ LE FICHIER "});
    return true;
  }
  if (silent_name(group)) {
    al::LPBREAD = true;
    return true;
  }
  return false;
}

// A range written in a group name: the prefix, and the first and last
// numbers as written.
struct NameRange {
  std::string prefix, before, after;
  int dash = 0;  // column of the '-' (from 1)
};

// A '-' among the last five characters of GROUP, between numbers of one
// to four digits, the first of which starts after the first character.
bool range_in_name(const std::string &group, NameRange &range) {
  const int ilen = static_cast<int>(group.size());
  int p = 0;
  for (int j = 0; j <= 4 && p == 0; ++j) {
    const int from = std::max(ilen - j, 1);
    const std::size_t at = group.substr(static_cast<std::size_t>(from - 1)).rfind('-');
    if (at != std::string::npos) p = from + static_cast<int>(at);
  }
  if (p <= 1 || p >= ilen) return false;
  const std::string after = group.substr(static_cast<std::size_t>(p));
  int k = 0;
  for (int q = 2; q <= p - 1 && k == 0; ++q)
    if (is_digit(group[static_cast<std::size_t>(q - 1)])) k = q;
  const std::string before = k ? group.substr(static_cast<std::size_t>(k - 1), static_cast<std::size_t>(p - k)) : "";
  if (!k || !all_digits(before) || !all_digits(after) || before.size() > 4 || after.size() > 4) return false;
  range = {group.substr(0, static_cast<std::size_t>(k - 1)), before, after, p};
  return true;
}

// The names of the range, then, unless LTYPE asks for the names only, its
// first member read and the members found between its bounds loaded.
void load_range(std::string_view hfilem, std::string_view hluout, const std::string &group, const NameRange &range,
                const Prober &prober) {
  sr::NAM2 = std::stoi(range.after);
  sr::NAM1 = std::stoi(range.before);
  if (range.before.size() == range.after.size()) sr::NBCNUM = static_cast<int>(range.before.size());
  sr::CGPNAM = padded(range.prefix);
  sr::CGPNAM1 = padded(group.substr(0, static_cast<std::size_t>(range.dash - 1)));
  sr::CGPNAM2 = padded(range.prefix + range.after);
  if (sr::LTYPE) return;
  read_diachro(hfilem, hluout, sr::CGPNAM1);
  if (al::LPBREAD) {
    say({" VRAISEMBLABLEMENT PB AVEC LE NOM DU GROUPE : ", group});
    return;
  }
  const int width = sr::NBCNUM >= 2 ? sr::NBCNUM : 0;
  const Probe found = probe_between(prober, range.prefix, sr::NAM1, sr::NAM2, width);
  if (!steps_agree(found)) return;
  realloc_and_load_records(hfilem, hluout);
}

// A numbered series: the group name followed by a number, plain or
// zero-padded to four, three or two digits. False when no member of any
// form is found.
bool numbered_series(std::string_view hfilem, std::string_view hluout, const std::string &group,
                     const Prober &prober) {
  struct Form {
    int width, top;
  };
  for (const Form form : {Form{0, 9999}, Form{4, 9999}, Form{3, 999}, Form{2, 99}}) {
    const Probe found = probe_between(prober, group, 1, form.top, form.width);
    if (!found.found) continue;
    if (!steps_agree(found)) return true;
    sr::CGPNAM = padded(group);
    sr::CGPNAM1 = padded(group + series_number_text(found.first, form.width));
    sr::CGPNAM2 = padded(group + series_number_text(found.last, form.width));
    sr::NAM1 = found.first;
    sr::NAM2 = found.last;
    sr::NBCNUM = form.width;
    if (sr::LTYPE) return true;
    read_diachro(hfilem, hluout, sr::CGPNAM1);
    if (!al::LPBREAD) realloc_and_load_records(hfilem, hluout);
    return true;
  }
  return false;
}

// A name that is neither a group, nor a range, nor a series; a parameter
// name (NPROFILE) is refused without the message.
void refuse_unknown_name(const std::string &group) {
  al::LPBREAD = true;
  if (group.find("NPROFILE") != std::string::npos) return;
  say({" PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : ", group});
  say({" VERIFIEZ ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "});
}

}  // namespace

void verif_group(std::string_view hfilem, std::string_view hluout, std::string_view hgroup) {
  start_check(hgroup);
  trace_group_list(hfilem, hluout);
  const std::string group(support::trim(hgroup));
  if (type_record_answers(hfilem, hluout, group)) return;
  const Prober prober(hfilem, hluout);
  if (NameRange range; range_in_name(group, range)) {
    load_range(hfilem, hluout, group, range, prober);
    return;
  }
  if (numbered_series(hfilem, hluout, group, prober)) return;
  refuse_unknown_name(group);
}

}  // namespace zephlot
