#include "zdx/zdx.hpp"

#include <algorithm>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx_directory.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx/zdx_transfer.hpp"

namespace zdx {

namespace st = zdx_state;

namespace {

const char *action_of(int kretin) {
  return kretin == kRetWrite ? "WRITE" : kretin == kRetRead ? "READ" : "";
}

// Finds record NAME16 of the unit and its pair: slot, position, length and
// word position. False when absent or on failure (KREP set), a record whose
// words lie outside the file included.
bool find_record(int &krep, int krang, const std::string &name16, int &s, std::int64_t &pos,
                 std::int64_t &length, std::int64_t &where, int &kretin) {
  s = 0;
  pos = 0;
  if (st::hword(krang, 6) == 0) return false;
  zdxran(krep, krang, name16, s, pos, kretin);
  if (krep != 0 || s == 0) return false;
  if (!st::slots[static_cast<std::size_t>(s)].pairs_loaded) {
    zdxpha(krep, krang, s, kretin);
    if (krep != 0) return false;
  }
  length = st::slot_pairs(s)[2 * pos - 2];
  where = st::slot_pairs(s)[2 * pos - 1];
  std::int64_t bad = 0;
  if (!zdx_within_file(krang, length, where, bad)) {
    // The entry names data that the file does not hold: a failed read.
    krep = support::units::kNoRecord;
    kretin = kRetRead;
    zdx_note_failure(krang, bad, st::words_per_record(krang));
    return false;
  }
  return true;
}

void remember(int krang, int s, std::int64_t pos, const std::string &name16) {
  zdx_note_access(krang, pos + st::names_per_page(krang) * (st::slots[static_cast<std::size_t>(s)].page - 1),
                  name16);
}

}  // namespace

void zdxnfo(int &krep, int knumer, std::string_view cdnoma, int &klong, std::int64_t &kposex) {
  klong = 0;
  kposex = 0;
  krep = 0;
  int krang = 0;
  zdxnum(knumer, krang);
  std::string name16, shown, subject;
  auto finish = [&] {
    zdx_finish(krang, knumer, st::kRoutineZdxnfo, krep, "ZDXNFO",
               [&] {
                 return support::format(
                     "('KREP=',I4,', KNUMER=',I3,', CDNOMA=''',A,'''',', KLONG=',I7,', KPOSEX=',I8)",
                     {krep, knumer, support::trim_right(cdnoma), klong, kposex});
               },
               subject);
  };
  krep = zdx_record_checks(cdnoma, false, 0, 0, krang, name16, shown, subject);
  if (krep != 0) return finish();
  int s = 0, kretin = 0;
  std::int64_t pos = 0, length = 0, where = 0;
  if (!find_record(krep, krang, name16, s, pos, length, where, kretin)) {
    subject = action_of(kretin);
    return finish();
  }
  klong = static_cast<int>(length);
  kposex = where;
  remember(krang, s, pos, name16);
  finish();
}

namespace {

// The KLONG words from word position KPOSEX on of the unit KRANG seen in
// place in its file (all mapped at once with ALL), unless a buffer holds
// one of them changed.
void see_in_place(int krang, std::int64_t kposex, std::int64_t klong, bool all, WordView &view) {
  view = WordView{};
  const st::UnitRecord &u = st::unit(krang);
  const std::int64_t w = st::words_per_record(krang);
  const std::int64_t first = (kposex - 1) / w + 1, last = (kposex + klong - 2) / w + 1;
  for (int b = 0; b < st::kBuffersPerUnit; ++b) {
    const std::size_t bi = static_cast<std::size_t>(b);
    if (u.buf_modified[bi] && u.buf_record[bi] >= first && u.buf_record[bi] <= last) return;
  }
  view.bytes = support::units::map_direct(st::numero[static_cast<std::size_t>(krang)], (kposex - 1) * 8, klong * 8, all);
  if (!view.bytes.empty()) view.words = reinterpret_cast<const std::int64_t *>(view.bytes.data());
}

// Reads KLONG words of record CDNOMA from word KFIRST on. WHOLE: the read
// stands for the whole record (zdxlec): a longer record is reported, and
// the read counts as one record in the statistics. With VIEW, the words
// are seen in place instead, when they can be (see_in_place).
void read_words(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst, std::span<std::int64_t> ktab,
                int klong, bool whole, bool file_order = false, WordView *view = nullptr, bool all = false) {
  krep = 0;
  int krang = 0;
  zdxnum(knumer, krang);
  std::string name16, shown, subject;
  auto finish = [&] {
    zdx_finish(krang, knumer, st::kRoutineZdxlec, krep, "ZDXLEC",
               [&] { return zdx_record_argline(krep, knumer, cdnoma, klong); },
               subject);
  };
  krep = zdx_record_checks(cdnoma, true, klong, view ? static_cast<std::size_t>(std::max(klong, 0)) : ktab.size(),
                           krang, name16, shown, subject);
  if (krep == 0 && kfirst < 1) krep = kBadArgument;
  if (krep != 0) return finish();
  int s = 0, kretin = 0;
  std::int64_t pos = 0, length = 0, where = 0;
  if (!find_record(krep, krang, name16, s, pos, length, where, kretin)) {
    if (krep == 0) {
      krep = kNotFound;
      subject = shown;
    } else {
      subject = action_of(kretin);
    }
    return finish();
  }
  if (length < kfirst - 1 + klong) {
    krep = kRecordShorter;
    subject = shown;
    return finish();
  }
  if (whole && length > klong) {
    krep = kRecordLonger;
    subject = shown;
    if (st::unit(krang).lderfa) return finish();
  }
  int r = 0;
  if (view) see_in_place(krang, where + kfirst - 1, klong, all, *view);
  else zdxled(r, krang, ktab.data(), klong, s, where + kfirst - 1, kretin, file_order);
  if (r != 0) {
    krep = r;
    subject = action_of(kretin);
    return finish();
  }
  st::UnitRecord &u = st::unit(krang);
  if (kfirst == 1) ++u.records_read;
  u.words_read += klong;
  remember(krang, s, pos, name16);
  finish();
}

}  // namespace

void zdxlec(int &krep, int knumer, std::string_view cdnoma, std::span<std::int64_t> ktab, int klong) {
  read_words(krep, knumer, cdnoma, 1, ktab, klong, true);
}

void zdxlep(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst, std::span<std::int64_t> ktab,
            int klong) {
  read_words(krep, knumer, cdnoma, kfirst, ktab, klong, false);
}

void zdxlep_file_order(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst,
                       std::span<std::int64_t> ktab, int klong) {
  read_words(krep, knumer, cdnoma, kfirst, ktab, klong, false, true);
}

void zdxlep_view(int &krep, int knumer, std::string_view cdnoma, std::int64_t kfirst, int klong, bool all,
                 WordView &view) {
  read_words(krep, knumer, cdnoma, kfirst, {}, klong, false, true, &view, all);
}

}  // namespace zdx
