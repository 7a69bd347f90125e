#include "zephlot/data/read_diachro.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model_files/fm_read.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmopen.hpp"
#include "model_files/fmread.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/drawable_group.hpp"
#include "zephlot/data/group_records.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace zephlot {
namespace {

namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
using support::trim_right;

using Dim = GroupDim;

// Element count of the given extents (a negative extent counts as 0); a
// count past the largest integer is held there.
std::int64_t count_of(std::initializer_list<int> extents) {
  for (int e : extents)
    if (e <= 0) return 0;
  std::int64_t n = 1;
  for (int e : extents)
    if (__builtin_mul_overflow(n, std::int64_t{e}, &n)) return INT64_MAX;
  return n;
}

// The most processes a group has: the process number of a ".PROC" record
// has at most three digits.
constexpr int kMaxProcesses = 999;

bool all_nonzero(std::initializer_list<int> extents) {
  return std::all_of(extents.begin(), extents.end(), [](int e) { return e != 0; });
}

// Reading a few columns of a group is worth it only for a small part of its
// grid: the table of their runs then stays smaller than the whole group
// would be.
bool few_columns(std::int64_t columns, int ii, int ij) { return 8 * columns <= std::int64_t{ii} * ij; }

// Offset in a record of extents (II, IJ, IK, IT, IN) of the value (I, J, K,
// T, N).
std::int64_t offset_in_record(int ii, int ij, int ik, int it, long i, long j, long k, long t, long n) {
  return (i - 1) + std::int64_t{ii} * ((j - 1) + std::int64_t{ij} * ((k - 1) + std::int64_t{ik} * ((t - 1) + std::int64_t{it} * (n - 1))));
}

class Reader {
 public:
  Reader(std::string_view file, std::string_view listing, std::string_view group)
      : file_(file), listing_(listing), group_(support::trim(group)) {}

  // The values go to the time slices from T0 + 1 of JOINED where its
  // extents allow it.
  void join_into(support::FArray<float, 6> &joined, int t0) {
    joined_ = &joined;
    t0_ = t0;
  }
  // Only the values of the columns of C go to XVAR.
  void columns_only(const GroupColumns &c) { columns_ = c, by_columns_ = true; }
  void run();
  bool values_joined() const { return in_place_; }

 private:
  std::string name(std::string_view suffix) const { return group_record_name(group_, suffix); }

  // The group is refused: the lines given, nothing kept in the store.
  void refuse(std::span<const Line> lines) {
    for (const auto &l : lines) say(std::span<const support::Item>(l));
    free_loaded_group();
    al::LPBREAD = true;
  }
  void refuse(std::initializer_list<Line> lines) { refuse(std::span<const Line>(lines.begin(), lines.size())); }
  // Refuses the group when FAULTS says why it cannot be drawn.
  bool drawable(const std::vector<Line> &faults) {
    if (faults.empty()) return true;
    refuse(std::span<const Line>(faults));
    return false;
  }
  // A record of the group that could not be read.
  void refuse_record(const std::string &record, int iresp) {
    const char *what = iresp == model_files::kRecordAbsent    ? " ABSENT"
                       : iresp == model_files::kBadDataLength ? " D'UNE LONGUEUR AUTRE QUE CELLE DONNEE PAR .DIM"
                                                              : " ILLISIBLE";
    refuse({{" ENREGISTREMENT ", trim_right(record), what, " IRESP=", iresp},
            {" GROUPE ", group_, " NON CHARGE. VERIFIEZ LE FICHIER "}});
  }

  bool attach();
  bool read_head(Dim &d);
  bool check_names(const Dim &d);
  bool check_sizes(const Dim &d);
  // What the head of a process record tells.
  struct ProcessHead {
    int grid = 0;
    bool packed = false;
  };
  bool check_record(const std::string &record, std::int64_t values, ProcessHead *head = nullptr);
  bool check_records(const Dim &d);
  bool read_texts(const std::string &suffix, int length, int ip, support::FArray<std::string, 1> &texts);
  bool read_reals(const std::string &record, std::span<const std::span<float>> pieces, int &kgrid);
  bool read_reals(const std::string &record, std::span<float> values, int &kgrid) {
    const std::span<float> whole[] = {values};
    return read_reals(record, whole, kgrid);
  }
  bool joinable(const Dim &d) const;
  bool window(const Dim &d, support::Bounds &i, support::Bounds &j) const;
  bool read_columns(const std::string &record, const Dim &d, int process, const support::Bounds &i,
                    const support::Bounds &j, int &kgrid);
  std::vector<std::span<float>> joined_pieces(const Dim &d, int j) const;
  bool read_mask();
  bool check_head_names();
  bool read_process_texts(const Dim &d);
  bool read_processes(const Dim &d, bool by_columns, const support::Bounds &wi, const support::Bounds &wj);
  bool read_positions(const char *suffix, support::FArray<float, 3> &positions);
  bool read_coordinates(const Dim &d);
  void trace_extents(const char *when, const Dim &d) const;
  void trace_mask_extents(const Dim &d) const;

  std::string file_, listing_, group_;
  std::string comment_ = std::string(100, ' ');
  support::FArray<float, 6> *joined_ = nullptr;
  int t0_ = 0;
  bool in_place_ = false;
  GroupColumns columns_;
  bool by_columns_ = false;
  std::vector<ProcessHead> heads_;
};

bool Reader::attach() {
  int unit = 0, resp = 0;
  model_files::fmlook(listing_, listing_, unit, resp);
  if (resp == model_files::kNameNotFound || resp == model_files::kNothingAttached) {
    model_files::fmattr(listing_, listing_, unit, resp);
    if (resp == 0) support::units::open_text(unit, support::trim(listing_), "UNKNOWN");
  }
  const std::string zdx = std::string(support::trim(file_)) + ".zdx";
  model_files::fmlook(zdx, listing_, unit, resp);
  if (resp == model_files::kNameNotFound || resp == model_files::kNothingAttached) {
    int ninar = 0;
    model_files::fmopen(file_, "OLD", listing_, 0, 2, 5, ninar, resp);
    if (resp != 0) {
      refuse({{" OUVERTURE IMPOSSIBLE DU FICHIER ", support::trim(file_), " IRESP=", resp},
              {" GROUPE ", group_, " NON CHARGE "}});
      return false;
    }
  }
  return true;
}

bool Reader::read_head(Dim &d) {
  std::string record;
  const int resp = read_group_dim(file_, listing_, group_, d, record);
  if (resp == model_files::kRecordAbsent && record == name(".TYPE")) {
    say({" ERREUR D'ORTHOGRAPHE OU DE SYNTAXE DANS VOTRE DIRECTIVE "});
    say({" VERIFIEZ ET RENTREZ LA A NOUVEAU "});
    al::LPBREAD = true;
    return false;
  }
  if (resp != 0) {
    refuse_record(record, resp);
    return false;
  }
  lh::CTYPE = d.type;
  al::NGRID = d.grid;
  if (d.long_form) {
    lh::NIL = d.nil, lh::NJL = d.njl, lh::NKL = d.nkl;
    lh::NIH = d.nih, lh::NJH = d.njh, lh::NKH = d.nkh;
    lh::LICP = d.icp, lh::LJCP = d.jcp, lh::LKCP = d.kcp;
  }
  if (tracing()) {
    const int nwords = d.long_form ? 34 : 25;
    say({" TYPE ", lh::CTYPE});
    if (d.long_form) {
      say({" DIM ", nwords});
    } else {
      std::string words;
      for (int k = 0; k < nwords; ++k) words += support::format("(I4,1X)", {d.words[k]});
      support::write_formatted(kStdout, "(A5,I3,A)", {" DIM ", nwords, words});
    }
  }
  return true;
}

// Every record name of the group, cut to 16 characters, must name one
// record only: a long group name could otherwise make process 10 read the
// record of process 1.
bool Reader::check_names(const Dim &d) {
  std::vector<std::string> suffixes = {".TYPE", ".DIM", ".TITRE", ".UNITE", ".COMMENT"};
  for (int j = 1; j <= d.ip; ++j) suffixes.push_back(".PROC" + std::to_string(j));
  suffixes.push_back(".TRAJT");
  if (all_nonzero({d.ktraj[0], d.ttraj[0], d.ntraj[0]})) suffixes.push_back(".TRAJX");
  if (all_nonzero({d.mask[0], d.mask[1], d.mask[2], d.mask[3], d.mask[4], d.mask[5]})) suffixes.push_back(".MASK");
  if (all_nonzero({d.ktraj[1], d.ttraj[1], d.ntraj[1]})) suffixes.push_back(".TRAJY");
  if (all_nonzero({d.ktraj[2], d.ttraj[2], d.ntraj[2]})) suffixes.push_back(".TRAJZ");
  suffixes.push_back(".DATIM");
  std::string first, second;
  if (!unique_record_names(group_, suffixes, first, second)) {
    refuse({{" NOM DE GROUPE ", group_, " TROP LONG POUR SES ", d.ip, " PROCESSUS : LES ENREGISTREMENTS ", group_,
             first, " ET ", group_, second},
            {" AURAIENT LE MEME NOM ", trim_right(name(first)), " (16 CARACTERES AU PLUS). GROUPE NON CHARGE "}});
    return false;
  }
  return true;
}

// No record holds more than the record layer's limit: extents that ask for
// more come from a damaged ".DIM" and are refused before anything is
// allocated.
bool Reader::check_sizes(const Dim &d) {
  // A negative extent sizes nothing but would still be looped over.
  for (int e : {d.lentitre, d.lenunite, d.lencomment, d.ii, d.ij, d.ik, d.it, d.in, d.ip, d.intrajt, d.ktraj[0],
                d.ktraj[1], d.ktraj[2], d.ttraj[0], d.ttraj[1], d.ttraj[2], d.ntraj[0], d.ntraj[1], d.ntraj[2],
                d.mask[0], d.mask[1], d.mask[2], d.mask[3], d.mask[4], d.mask[5]}) {
    if (e >= 0) continue;
    refuse({{" LE .DIM DU GROUPE ", group_, " DONNE LA DIMENSION NEGATIVE ", e, ". GROUPE NON CHARGE "}});
    return false;
  }
  const std::pair<const char *, std::int64_t> records[] = {
      {".TITRE", count_of({d.ip, d.lentitre})},
      {".UNITE", count_of({d.ip, d.lenunite})},
      {".COMMENT", count_of({d.ip, d.lencomment})},
      {".PROC", count_of({d.ii, d.ij, d.ik, d.it, d.in})},
      {".TRAJT", count_of({d.it, d.intrajt})},
      {".TRAJX", count_of({d.ktraj[0], d.ttraj[0], d.ntraj[0]})},
      {".TRAJY", count_of({d.ktraj[1], d.ttraj[1], d.ntraj[1]})},
      {".TRAJZ", count_of({d.ktraj[2], d.ttraj[2], d.ntraj[2]})},
      {".MASK", count_of({d.mask[0], d.mask[1], d.mask[2], d.mask[3], d.mask[4], d.mask[5]})},
      {".DATIM", count_of({16, d.it})},
  };
  for (const auto &[suffix, words] : records) {
    if (words <= model_files::kMaxRecordWords) continue;
    refuse({{" LE .DIM DU GROUPE ", group_, " DONNE ", words, " VALEURS A L'ENREGISTREMENT ", suffix},
            {" PLUS QUE LE MAXIMUM D'UN ENREGISTREMENT ", model_files::kMaxRecordWords, ". GROUPE NON CHARGE "}});
    return false;
  }
  if (d.ip > kMaxProcesses) {
    refuse({{" LE .DIM DU GROUPE ", group_, " DONNE ", d.ip, " PROCESSUS"},
            {" PLUS QUE LES ", kMaxProcesses, " QUE NUMEROTENT SES ENREGISTREMENTS .PROC. GROUPE NON CHARGE "}});
    return false;
  }
  return true;
}

// A record the group is read from must give the number of values the
// ".DIM" gives it.
bool Reader::check_record(const std::string &record, std::int64_t values, ProcessHead *head) {
  if (values <= 0) return true;
  int resp = 0;
  ProcessHead h;
  model_files::fm_check_length(file_, record, listing_, values, h.grid, h.packed, resp);
  if (head) *head = h;
  if (resp == 0) return true;
  refuse_record(record, resp);
  return false;
}

// Every record that the store is sized for holds what the ".DIM" says,
// checked on the records' lengths before anything is allocated: a damaged
// ".DIM" cannot make the store larger than the group's records.
bool Reader::check_records(const Dim &d) {
  if (!check_record(name(".TITRE"), count_of({d.ip, d.lentitre})) ||
      !check_record(name(".UNITE"), count_of({d.ip, d.lenunite})) ||
      !check_record(name(".COMMENT"), count_of({d.ip, d.lencomment})))
    return false;
  const std::int64_t block = count_of({d.ii, d.ij, d.ik, d.it, d.in});
  heads_.assign(static_cast<std::size_t>(std::max(d.ip, 0)), ProcessHead{});
  for (int j = 1; j <= d.ip; ++j)
    if (!check_record(name(".PROC" + std::to_string(j)), block, &heads_[static_cast<std::size_t>(j - 1)])) return false;
  if (!check_record(name(".TRAJT"), count_of({d.it, d.intrajt}))) return false;
  for (int c = 0; c < 3; ++c) {
    static const char *const kSuffix[] = {".TRAJX", ".TRAJY", ".TRAJZ"};
    if (!all_nonzero({d.ktraj[c], d.ttraj[c], d.ntraj[c]})) continue;
    if (!check_record(name(kSuffix[c]), count_of({d.ktraj[c], d.ttraj[c], d.ntraj[c]}))) return false;
  }
  return check_record(name(".DATIM"), count_of({16, d.it}));
}

// Texts of the processes, LENGTH characters each, one after the other; the
// first 100 characters of each are kept.
bool Reader::read_texts(const std::string &suffix, int length, int ip, support::FArray<std::string, 1> &texts) {
  const int n = std::max(length, 0) * std::max(ip, 0);
  if (n == 0) return true;
  support::FArray<int, 1> words;
  words.resize_for_overwrite(n);
  int kgrid = 0, klench = 0, resp = 0;
  const std::string record = name(suffix);
  model_files::fmreadn1(file_, record, listing_, n, words, kgrid, klench, comment_, resp);
  if (resp != 0) {
    refuse_record(record, resp);
    return false;
  }
  al::NGRID = kgrid;
  const int kept = std::min(length, al::kTextLength);
  for (int j = 1; j <= ip; ++j) {
    std::string &t = texts(j);
    t.assign(static_cast<std::size_t>(al::kTextLength), ' ');
    for (int i = 1; i <= kept; ++i)
      t[static_cast<std::size_t>(i - 1)] = static_cast<char>(words((j - 1) * length + i) & 0xFF);
  }
  return true;
}

bool Reader::read_reals(const std::string &record, std::span<const std::span<float>> pieces, int &kgrid) {
  if (std::all_of(pieces.begin(), pieces.end(), [](std::span<float> p) { return p.empty(); })) return true;
  int klench = 0, resp = 0;
  model_files::fm_read_reals(file_, record, listing_, pieces, kgrid, klench, comment_, resp);
  if (resp != 0) {
    refuse_record(record, resp);
    return false;
  }
  return true;
}

// The mask: the group's own record or, when that is absent, the record
// shared under the group name's tail. When the shared record cannot be read
// either, the group stays loaded with an empty mask (no point in any mask);
// an own record that exists but cannot be read refuses the group.
bool Reader::read_mask() {
  std::span<float> values(al::XMASK.data(), al::XMASK.size());
  if (values.empty()) return true;
  const std::string own = name(".MASK");
  int kgrid = 0, klench = 0, resp = 0;
  model_files::fm_read_reals(file_, own, listing_, values, kgrid, klench, comment_, resp);
  if (resp == 0) {
    al::NGRID = kgrid;
    return true;
  }
  if (resp != model_files::kRecordAbsent) {
    refuse_record(own, resp);
    return false;
  }
  if (tracing()) support::write_formatted(kStdout, "(A19,A20,I1)", {" YRECFM IRESP MASK ", own, resp});
  const std::string shared = shared_mask_name(group_);
  say({" Absence ", trim_right(own), " Recherche ", trim_right(shared)});
  model_files::fm_read_reals(file_, shared, listing_, values, kgrid, klench, comment_, resp);
  if (resp == 0) {
    al::NGRID = kgrid;
    return true;
  }
  // The shared record is absent or does not fit this group: no mask.
  say({"PB ou ABSENCE ENR. de nom", support::fit(shared, 16), " ou ", support::fit(own, 16)});
  say({"Impossibilite de tracer des MASQUES"});
  al::XMASK.fill(0.f);
  return true;
}

void Reader::trace_mask_extents(const Dim &d) const {
  support::write_formatted(kStdout, "(A42,6I4)", {" IIMASK,IJMASK,IKMASK,ITMASK,INMASK,IPMASK ", d.mask[0], d.mask[1],
                                                  d.mask[2], d.mask[3], d.mask[4], d.mask[5]});
}

void Reader::trace_extents(const char *when, const Dim &d) const {
  if (!tracing()) return;
  say({when});
  support::write_formatted(kStdout, "(A19,6I4)", {" II,IJ,IK,IT,IN,IP ", d.ii, d.ij, d.ik, d.it, d.in, d.ip});
  support::write_formatted(kStdout, "(A41,5I4)", {" INTRAJT,IKTRAJX,IKTRAJY,IKTRAJZ,ITTRAJX ", d.intrajt, d.ktraj[0],
                                                  d.ktraj[1], d.ktraj[2], d.ttraj[0]});
  support::write_formatted(kStdout, "(A49,6I4)", {" ITTRAJX,ITTRAJY,ITTRAJZ,INTRAJX,INTRAJY,INTRAJZ ", d.ttraj[0],
                                                  d.ttraj[1], d.ttraj[2], d.ntraj[0], d.ntraj[1], d.ntraj[2]});
  trace_mask_extents(d);
}

// The joined group takes the values in place when it has the extents of
// the store but time, and room for the member's times from T0 + 1.
bool Reader::joinable(const Dim &d) const {
  if (!joined_ || !joined_->allocated() || d.it <= 0) return false;
  const int e[] = {d.ii, d.ij, d.ik, d.it, d.in, d.ip};
  for (int k = 1; k <= 6; ++k)
    if (joined_->lbound(k) != 1 || (k != 4 && joined_->extent(k) != e[k - 1])) return false;
  return t0_ >= 0 && t0_ + d.it <= joined_->extent(4);
}

// The values of process J, N index by N index: each a run of the member's
// times in the joined group.
std::vector<std::span<float>> Reader::joined_pieces(const Dim &d, int j) const {
  std::vector<std::span<float>> pieces;
  const std::size_t run = static_cast<std::size_t>(count_of({d.ii, d.ij, d.ik, d.it}));
  for (int n = 1; n <= d.in; ++n) pieces.emplace_back(&(*joined_)(1, 1, 1, t0_ + 1, n, j), run);
  return pieces;
}

// The bounds of the columns read, false when the whole group is.
bool Reader::window(const Dim &d, support::Bounds &i, support::Bounds &j) const {
  const GroupColumns &c = columns_;
  if (!by_columns_ || c.i < 1 || c.i > d.ii || c.j < 1 || c.j > d.ij || c.di < 0 || c.dj < 0) return false;
  auto span = [](int at, int width, int extent) {
    const long lower = std::max(1, std::min(at, extent - width));
    return support::Bounds{lower, std::min<long>(extent, lower + width)};
  };
  i = span(c.i, c.di, d.ii);
  j = span(c.j, c.dj, d.ij);
  return few_columns((i.upper - i.lower + 1) * (j.upper - j.lower + 1), d.ii, d.ij);
}

// The values of the columns (I, J) of process PROCESS: one run of the I
// points for each J, level, time and N index.
bool Reader::read_columns(const std::string &record, const Dim &d, int process, const support::Bounds &i,
                          const support::Bounds &j, int &kgrid) {
  std::vector<model_files::ValueRun> runs;
  const std::size_t width = static_cast<std::size_t>(i.upper - i.lower + 1);
  for (int n = 1; n <= d.in; ++n)
    for (int t = 1; t <= d.it; ++t)
      for (int k = 1; k <= d.ik; ++k)
        for (long jj = j.lower; jj <= j.upper; ++jj)
          runs.push_back({offset_in_record(d.ii, d.ij, d.ik, d.it, i.lower, jj, k, t, n),
                          &al::XVAR(i.lower, jj, k, t, n, process), width});
  int klench = 0, resp = 0;
  model_files::fm_read_real_runs(file_, record, listing_, count_of({d.ii, d.ij, d.ik, d.it, d.in}), runs, kgrid,
                                 klench, comment_, resp);
  if (resp != 0) {
    refuse_record(record, resp);
    return false;
  }
  return true;
}

// The type and the extents are read under names that must differ.
bool Reader::check_head_names() {
  std::string first, second;
  if (unique_record_names(group_, {".TYPE", ".DIM"}, first, second)) return true;
  refuse({{" NOM DE GROUPE ", group_, " TROP LONG : LES ENREGISTREMENTS ", first, " ET ", second,
           " AURAIENT LE MEME NOM ", trim_right(name(first))},
          {" GROUPE NON CHARGE "}});
  return false;
}

// The titles, units and comments of the processes.
bool Reader::read_process_texts(const Dim &d) {
  const int ip = std::max(d.ip, 0);
  if (!read_texts(".TITRE", d.lentitre, d.ip, al::CTITRE)) return false;
  if (tracing())
    for (int j = 1; j <= ip; ++j) say({" TITRE ", al::CTITRE(j)});
  if (!read_texts(".UNITE", d.lenunite, d.ip, al::CUNITE)) return false;
  if (tracing())
    for (int j = 1; j <= ip; ++j) {
      // The unit as it stands once blanked, then as read.
      say({" **read_diachro CUNITE AP MISE A BLANC ILENUNITE JJ ", d.lenunite, j, std::string(al::kTextLength, ' ')});
      say({" UNITE", al::CUNITE(j)});
    }
  if (!read_texts(".COMMENT", d.lencomment, d.ip, al::CCOMMENT)) return false;
  if (tracing())
    for (int j = 1; j <= ip; ++j) say({" COMMENT", al::CCOMMENT(j)});
  return true;
}

// Each process straight into its block of XVAR, or of the joined group;
// or, while values_later is set, left in its record (unless it is packed,
// as a packed record is unpacked whole by every read), the group's values
// then zeros until they are read (a member of a join has its values in
// the joined group instead). With a window, only its columns (WI, WJ).
bool Reader::read_processes(const Dim &d, bool by_columns, const support::Bounds &wi, const support::Bounds &wj) {
  const bool later = al::values_later && !by_columns;
  in_place_ = !by_columns && joinable(d);
  if (later && !in_place_) zero_loaded_values();
  const std::size_t block = static_cast<std::size_t>(count_of({d.ii, d.ij, d.ik, d.it, d.in}));
  for (int j = 1; j <= std::max(d.ip, 0); ++j) {
    int kgrid = 0;
    const std::string record = name(".PROC" + std::to_string(j));
    const ProcessHead &head = heads_[static_cast<std::size_t>(j - 1)];
    if (later && !head.packed && block > 0) {
      al::XVAR_RECORDS.push_back({file_, listing_, record, j, 0, d.ii, d.ij, d.ik, d.it, d.in});
      kgrid = head.grid;
    } else {
      const bool read = by_columns  ? read_columns(record, d, j, wi, wj, kgrid)
                        : in_place_ ? read_reals(record, joined_pieces(d, j), kgrid)
                                    : read_reals(record, std::span<float>(al::XVAR.data() + (j - 1) * block, block), kgrid);
      if (!read) return false;
    }
    al::NGRIDIA(j) = kgrid;
    trace({" J de VAR(J) ", j});
  }
  return true;
}

// One coordinate of the trajectories (record SUFFIX, ".TRAJX" to ".TRAJZ")
// into POSITIONS, when the group has it.
bool Reader::read_positions(const char *suffix, support::FArray<float, 3> &positions) {
  if (!positions.allocated()) return true;
  const std::span<float> values(positions.data(), positions.size());
  if (!read_reals(name(suffix), values, al::NGRID)) return false;
  trace({std::string(" X") + (suffix + 1)});
  return drawable(undrawable_positions(group_, suffix, values));
}

// The times, trajectories, mask and dates of the group.
bool Reader::read_coordinates(const Dim &d) {
  auto whole = [](auto &array) { return std::span<float>(array.data(), array.size()); };
  if (!read_reals(name(".TRAJT"), whole(al::XTRAJT), al::NGRID)) return false;
  trace({" XTRAJT "});
  if (!drawable(undrawable_times(group_, whole(al::XTRAJT), d.it))) return false;
  if (!read_positions(".TRAJX", al::XTRAJX)) return false;
  if (tracing()) trace_mask_extents(d);
  if (al::XMASK.allocated() && !read_mask()) return false;
  if (al::XMASK.allocated() && tracing())
    for (int n = 1; n <= al::XMASK.extent(5); ++n)
      say({" XMASK", al::XMASK.extent(1), al::XMASK.extent(2), " N", n});
  if (!read_positions(".TRAJY", al::XTRAJY) || !read_positions(".TRAJZ", al::XTRAJZ)) return false;
  if (!read_reals(name(".DATIM"), whole(al::XDATIME), al::NGRID)) return false;
  trace({" XDATIME "});
  return drawable(undrawable_dates(group_, whole(al::XDATIME)));
}

void Reader::run() {
  trace({" BEGIN READ_DIACHRO ******************"});
  if (!attach() || !check_head_names()) return;
  Dim d;
  if (!read_head(d)) return;
  if (!check_sizes(d) || !check_names(d) || !check_records(d)) return;
  if (!drawable(undrawable_extents(group_, d, current_grid_extents()))) return;

  trace_extents(" READ_DIACHRO AVANT ALLOC", d);
  // Only the columns asked for: XVAR takes their bounds.
  support::Bounds wi, wj;
  const bool by_columns = window(d, wi, wj);
  alloc_fordiachro(by_columns ? 1 : d.ii, by_columns ? 1 : d.ij, d.ik, d.it, d.in, d.ip, 2, d.intrajt, d.ktraj[0], d.ktraj[1], d.ktraj[2],
                   d.ttraj[0], d.ttraj[1], d.ttraj[2], d.ntraj[0], d.ntraj[1], d.ntraj[2], d.mask[0], d.mask[1],
                   d.mask[2], d.mask[3], d.mask[4], d.mask[5]);
  trace_extents(" READ_DIACHRO APRES ALLOC", d);
  if (tracing()) support::write_formatted(kStdout, "(A14,I3,X,I3)", {" ILENTITRE IP ", d.lentitre, d.ip});
  if (!read_process_texts(d)) return;
  if (by_columns) {
    const support::Bounds bounds[6] = {wi, wj, {1, d.ik}, {1, d.it}, {1, d.in}, {1, d.ip}};
    al::XVAR.deallocate();
    al::XVAR.resize(bounds);
  }
  if (!read_processes(d, by_columns, wi, wj) || !read_coordinates(d)) return;
  if (modd_resolvcar::NVERBIA == -5) {
    std::vector<support::Item> items{" XTRAJT "};
    for (float v : al::XTRAJT) items.emplace_back(v);
    say(std::span<const support::Item>(items));
    items.assign({" XDATIME "});
    for (float v : al::XDATIME) items.emplace_back(v);
    say(std::span<const support::Item>(items));
  }
  trace({" END READ_DIACHRO **************"});
}

}  // namespace

void read_diachro(std::string_view hfilem, std::string_view hluout, std::string_view hgroup) {
  Reader(hfilem, hluout, hgroup).run();
}

void read_diachro_columns(std::string_view hfilem, std::string_view hluout, std::string_view hgroup,
                          const GroupColumns &columns) {
  Reader reader(hfilem, hluout, hgroup);
  reader.columns_only(columns);
  reader.run();
}

bool read_diachro_joined(std::string_view hfilem, std::string_view hluout, std::string_view hgroup,
                         support::FArray<float, 6> &joined, int t0) {
  Reader reader(hfilem, hluout, hgroup);
  reader.join_into(joined, t0);
  reader.run();
  return reader.values_joined();
}

namespace {

// A record whose values were left for later cannot be read now: said, and
// LPBREAD.
bool later_read_failed(const al::ValueRecord &r, int iresp) {
  say({" ENREGISTREMENT ", trim_right(r.record), " DU FICHIER ", support::trim(r.file), " ILLISIBLE IRESP=", iresp});
  say({" VALEURS DU GROUPE NON LUES. VERIFIEZ LE FICHIER "});
  al::LPBREAD = true;
  return false;
}

// Every value of record R into XVAR: per N index, its times in a run.
bool read_whole_record(const al::ValueRecord &r) {
  std::vector<std::span<float>> pieces;
  const std::size_t run = static_cast<std::size_t>(count_of({r.ii, r.ij, r.ik, r.it}));
  for (int n = 1; n <= r.in; ++n) pieces.emplace_back(&al::XVAR(1, 1, 1, r.t0 + 1, n, r.process), run);
  std::string comment(100, ' ');
  int kgrid = 0, klench = 0, resp = 0;
  model_files::fm_read_reals(r.file, r.record, r.listing, pieces, kgrid, klench, comment, resp);
  return resp == 0 || later_read_failed(r, resp);
}

// The RUNS of record R (of LENGTH values, the runs in the order of the
// record): those lying close together are read in one call, the values
// between them read but not kept. RESP as fm_read_real_runs gives it.
int read_runs_in_spans(const al::ValueRecord &r, std::int64_t length, const std::vector<model_files::ValueRun> &runs,
                       std::string &comment) {
  int kgrid = 0, klench = 0, resp = 0;
  model_files::fm_read_real_runs(r.file, r.record, r.listing, length, runs, kgrid, klench, comment, resp);
  return resp;
}

// The values of the columns WANTED (per row J, the runs of columns I) of
// record R into XVAR, a time index at a time.
bool read_record_columns(const al::ValueRecord &r, const std::vector<std::vector<std::pair<int, int>>> &wanted) {
  const std::int64_t length = count_of({r.ii, r.ij, r.ik, r.it, r.in});
  std::vector<model_files::ValueRun> runs;
  std::string comment(100, ' ');
  for (int n = 1; n <= r.in; ++n)
    for (int t = 1; t <= r.it; ++t) {
      runs.clear();
      for (int k = 1; k <= r.ik; ++k)
        for (int j = 1; j <= r.ij; ++j)
          for (const auto &[i1, i2] : wanted[static_cast<std::size_t>(j - 1)])
            runs.push_back({offset_in_record(r.ii, r.ij, r.ik, r.it, i1, j, k, t, n),
                            &al::XVAR(i1, j, k, r.t0 + t, n, r.process), static_cast<std::size_t>(i2 - i1 + 1)});
      if (runs.empty()) continue;
      if (const int resp = read_runs_in_spans(r, length, runs, comment); resp != 0) return later_read_failed(r, resp);
    }
  return true;
}

// The record of RECORDS that holds time T of the first N index and process
// of a group; null when none does (the time is in XVAR).
const al::ValueRecord *record_of_time(const std::vector<al::ValueRecord> &records, int t) {
  for (const al::ValueRecord &r : records)
    if (r.process == 1 && r.t0 < t && t <= r.t0 + r.it && r.in >= 1) return &r;
  return nullptr;
}

// The values of RUNS into VALUES as read_group_runs reads them, from
// RECORDS, or from XVAR for a time that none of them holds.
bool read_runs_from(const std::vector<al::ValueRecord> &records, const std::vector<PointRun> &runs,
                    std::vector<float> &values) {
  std::size_t count = 0;
  for (const PointRun &run : runs) count += static_cast<std::size_t>(std::max(run.i2 - run.i1 + 1, 0));
  values.resize(count);
  // The runs of each record still to be read, in the order of the record.
  std::vector<std::pair<const al::ValueRecord *, std::vector<model_files::ValueRun>>> reads;
  float *out = values.data();
  for (const PointRun &run : runs) {
    const std::size_t n = static_cast<std::size_t>(std::max(run.i2 - run.i1 + 1, 0));
    if (n == 0) continue;
    if (const al::ValueRecord *r = record_of_time(records, run.t)) {
      if (reads.empty() || reads.back().first != r) reads.push_back({r, {}});
      reads.back().second.push_back(
          {offset_in_record(r->ii, r->ij, r->ik, r->it, run.i1, run.j, run.k, run.t - r->t0, 1), out, n});
    } else {
      std::copy_n(&al::XVAR(run.i1, run.j, run.k, run.t, 1, 1), n, out);
    }
    out += n;
  }
  std::string comment(100, ' ');
  for (const auto &[r, record_runs] : reads)
    if (const int resp = read_runs_in_spans(*r, count_of({r->ii, r->ij, r->ik, r->it, r->in}), record_runs, comment);
        resp != 0)
      return later_read_failed(*r, resp);
  return true;
}

// The values of the first N index and process of a group of NT times of
// PER_TIME values handed to SCAN as scan_group_values hands them, from
// RECORDS, or from XVAR for a time that none of them holds.
bool scan_from(const std::vector<al::ValueRecord> &records, long nt, std::int64_t per_time,
               const model_files::RealScan &scan) {
  std::string comment(100, ' ');
  for (long t = 1; t <= nt;) {
    const al::ValueRecord *r = record_of_time(records, static_cast<int>(t));
    if (!r) {
      scan((t - 1) * per_time, std::span<const float>(&al::XVAR(1, 1, 1, t, 1, 1), static_cast<std::size_t>(per_time)));
      ++t;
      continue;
    }
    // The times of the record from T on, those of its first N index.
    const std::int64_t from = (t - 1) * per_time, base = std::int64_t{r->t0} * per_time;
    const std::int64_t count = std::min<std::int64_t>(r->it, nt - r->t0) * per_time;
    const auto from_t = [&](std::int64_t first, std::span<const float> values) {
      std::int64_t at = base + first;
      if (at + static_cast<std::int64_t>(values.size()) <= from) return;
      if (at < from) values = values.subspan(static_cast<std::size_t>(from - at)), at = from;
      scan(at, values);
    };
    int kgrid = 0, klench = 0, resp = 0;
    model_files::fm_scan_reals(r->file, r->record, r->listing, count_of({r->ii, r->ij, r->ik, r->it, r->in}), count,
                               from_t, kgrid, klench, comment, resp);
    if (resp != 0) return later_read_failed(*r, resp);
    t = r->t0 + r->it + 1;
  }
  return true;
}

// Values of a time of the loaded group.
std::int64_t loaded_per_time() {
  const auto &x = al::XVAR;
  return count_of({static_cast<int>(x.extent(1)), static_cast<int>(x.extent(2)), static_cast<int>(x.extent(3))});
}

// Whether every record left for later has the extents of a time of the
// loaded group.
bool records_fit_the_group() {
  const std::int64_t per_time = loaded_per_time();
  return std::all_of(al::XVAR_RECORDS.begin(), al::XVAR_RECORDS.end(),
                     [per_time](const al::ValueRecord &r) { return count_of({r.ii, r.ij, r.ik}) == per_time; });
}

}  // namespace

bool group_values_later() { return !al::XVAR_RECORDS.empty(); }

ValuesLater::ValuesLater(bool on) : kept_(al::values_later) {
  if (on) al::values_later = true;
}
ValuesLater::~ValuesLater() { al::values_later = kept_; }

bool read_group_values() {
  // Values that are all in their records fill an array made for that.
  std::int64_t left = 0;
  for (const al::ValueRecord &r : al::XVAR_RECORDS) left += count_of({r.ii, r.ij, r.ik, r.it, r.in});
  if (left == static_cast<std::int64_t>(al::XVAR.size())) fresh_loaded_values();
  for (const al::ValueRecord &r : al::XVAR_RECORDS)
    if (!read_whole_record(r)) return false;
  al::XVAR_RECORDS.clear();
  al::XVAR_READ.deallocate();
  return true;
}

bool read_group_columns(const ColumnRows &columns) {
  if (al::XVAR_RECORDS.empty()) return true;
  const int ii = static_cast<int>(al::XVAR.extent(1)), ij = static_cast<int>(al::XVAR.extent(2));
  if (!al::XVAR_READ.allocated()) al::XVAR_READ.resize(ii, ij);
  // Per row, the runs of the columns asked for that are not read yet.
  std::vector<std::vector<std::pair<int, int>>> wanted(static_cast<std::size_t>(std::max(ij, 0)));
  std::int64_t count = 0;
  for (std::size_t r = 0; r < columns.rows.size(); ++r) {
    const long j = columns.first_row + static_cast<long>(r);
    if (j < 1 || j > ij) continue;
    const int i1 = std::max(columns.rows[r].first, 1), i2 = std::min(columns.rows[r].second, ii);
    for (int i = i1; i <= i2; ++i) {
      if (al::XVAR_READ(i, j)) continue;
      auto &row = wanted[static_cast<std::size_t>(j - 1)];
      if (!row.empty() && row.back().second == i - 1) row.back().second = i;
      else row.emplace_back(i, i);
      ++count;
    }
  }
  if (count == 0) return true;
  // Many columns, or columns on many rows (each row of a level and time a
  // read of its own, of the part of the file that holds it): every value
  // at once.
  std::int64_t read_already = 0, rows = 0;
  for (int j = 1; j <= ij; ++j) {
    bool any = !wanted[static_cast<std::size_t>(j - 1)].empty();
    for (int i = 1; i <= ii; ++i) {
      read_already += al::XVAR_READ(i, j);
      any = any || al::XVAR_READ(i, j);
    }
    rows += any;
  }
  if (!few_columns(count + read_already, ii, ij) || 8 * rows > ij) return read_group_values();
  for (const al::ValueRecord &r : al::XVAR_RECORDS)
    if (!read_record_columns(r, wanted)) return false;
  for (int j = 1; j <= ij; ++j)
    for (const auto &[i1, i2] : wanted[static_cast<std::size_t>(j - 1)])
      for (int i = i1; i <= i2; ++i) al::XVAR_READ(i, j) = true;
  return true;
}

bool read_group_runs(const std::vector<PointRun> &runs, std::vector<float> &values) {
  return read_runs_from(al::XVAR_RECORDS, runs, values);
}

bool scan_group_values(const model_files::RealScan &scan) {
  // Records of other extents than the group's: every value read first.
  if (!records_fit_the_group() && !read_group_values()) return false;
  return scan_from(al::XVAR_RECORDS, al::XVAR.extent(4), loaded_per_time(), scan);
}

bool values_in_records(ValuesInRecords &values) {
  values = ValuesInRecords{};
  const long nt = al::XVAR.extent(4);
  if (al::XVAR_RECORDS.empty() || !records_fit_the_group()) return false;
  for (long t = 1; t <= nt; ++t)
    if (!record_of_time(al::XVAR_RECORDS, static_cast<int>(t))) return false;
  values.records = al::XVAR_RECORDS;
  values.times = nt;
  values.per_time = loaded_per_time();
  return true;
}

bool read_group_runs(const ValuesInRecords &left, const std::vector<PointRun> &runs, std::vector<float> &values) {
  return read_runs_from(left.records, runs, values);
}

bool scan_group_values(const ValuesInRecords &left, const model_files::RealScan &scan) {
  return scan_from(left.records, left.times, left.per_time, scan);
}

}  // namespace zephlot
