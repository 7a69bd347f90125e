#include "zdx/zdx_open.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"

namespace zdx {

namespace st = zdx_state;
namespace units = support::units;
using support::fit;
using support::trim_right;

namespace {

// Entry search: the smallest run of F free unit table entries, placed
// against the end of the run that lies farther from the middle of the
// table; 0 when none.
int choose_entries(int f) {
  int best = 0, best_len = st::kUnitEntries + 1, best_score = 0;
  int run = 0;
  auto consider = [&](int s, int e) {
    int len = e - s + 1;
    if (len < f || len > best_len) return;
    int ds = std::abs(st::kUnitEntries + 1 - 2 * s);
    int de = std::abs(st::kUnitEntries + 1 - 2 * e);
    int cand = ds >= de ? s : e - f + 1;
    int score = ds >= de ? ds : de;
    if (len < best_len || score > best_score) {
      best = cand;
      best_len = len;
      best_score = score;
    }
  };
  for (int i = 1; i <= st::kUnitEntries; ++i) {
    if (st::numero[static_cast<std::size_t>(i)] == st::kFreeEntry) {
      ++run;
      if (i == st::kUnitEntries) consider(i - run + 1, i);
    } else {
      if (run > 0) consider(i - run, i - 1);
      run = 0;
      if (st::kUnitEntries - i < f) break;
    }
  }
  return best;
}

// Validity of a header (words 1 to 22).
bool valid_header(const std::int64_t *h) {
  const std::int32_t w1 = static_cast<std::int32_t>(h[0]);
  const std::int32_t w13 = static_cast<std::int32_t>(h[12]);
  return w1 >= 1 && w13 >= 1 && h[0] % 512 == 0 && h[1] == 16 && h[3] == 22 && h[12] % 256 == 0 &&
         h[0] / 512 == h[12] / 256;
}

// Coherence of the words that the library relies on, for a header of the
// unit's own factor: P, the extents, the entry and hole counts and the
// overflow list must describe a file that can exist.
bool coherent_header(int krang) {
  const std::int64_t w = st::words_per_record(krang);
  const std::int64_t npp = st::names_per_page(krang);
  const std::int64_t p = st::hword(krang, 20);
  const std::int64_t w5 = st::hword(krang, 5), w6 = st::hword(krang, 6);
  const std::int64_t w21 = st::hword(krang, 21), w22 = st::hword(krang, 22);
  if (p < 1 || p > st::kMaxReservedPages) return false;
  if (w5 < 2 * p + 1) return false;
  if (w6 < 0 || w6 > npp * (p + w - st::kHeaderWordsDefined)) return false;
  if (w21 < 0 || w21 > w6) return false;
  if (w22 < 0 || w22 > w5) return false;
  const std::int64_t intppi = (w6 + npp - 1) / npp;
  for (std::int64_t b = p + 1; b <= intppi; ++b) {
    std::int64_t r = st::hword(krang, static_cast<int>(w + p + 1 - b));
    if (r < 2 * p + 2 || r + 1 > w5) return false;
  }
  return true;
}

std::string status_word_of(std::string_view cdstto) {
  std::string_view s = cdstto.substr(0, std::min(cdstto.find(' '), cdstto.size()));
  return std::string(s);
}

// Whole physical records of a named file, -1 when its size is unknown.
std::int64_t file_records(std::string_view name, int factor) {
  std::error_code ec;
  auto size = std::filesystem::file_size(std::string(trim_right(name)), ec);
  if (ec) return -1;
  return static_cast<std::int64_t>(size / (static_cast<std::uintmax_t>(4096) * factor));
}

bool file_empty(std::string_view name) {
  std::error_code ec;
  auto size = std::filesystem::file_size(std::string(trim_right(name)), ec);
  return !ec && size == 0;
}

}  // namespace

void zdxmod(int &krep, int krang, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  std::string subject;
  if (krang < 1 || krang > st::kUnitEntries) {
    krep = kIncoherence;
    kretin = kRetOther;
  } else {
    st::UnitRecord &u = st::unit(krang);
    const int knumer = st::numero[static_cast<std::size_t>(krang)];
    std::int64_t *h = st::scratch.data();
    zdxldo(krep, knumer, 1, h, u.phys_reads, u.factor, kretin);
    if (krep != 0) {
      subject = "READ";
    } else {
      std::int64_t date = 0, time = 0;
      zdxdah(date, time);
      h[2] = 1;
      h[17] = date;
      h[18] = time;
      st::hword(krang, 18) = date;
      st::hword(krang, 19) = time;
      zdxedo(krep, knumer, 1, h, u.phys_writes, u.factor, kretin);
      if (krep != 0) subject = "WRITE";
    }
  }
  if (krep < 0) kretin = kRetOther;
  if (zdx_fatal(krep == kIncoherence ? 0 : krang, krep))
    zdxems(zdx_unit_number(krang), 2, krep, true,
           support::format("('KREP=',I4,', KRANG=',I3,', KRETIN=',I2)", {krep, krang, kretin}),
           "ZDXMOD", subject);
}

void zdxouv(int &krep, int knumer, bool ldnomm, std::string_view cdnomf,
            std::string_view cdstto, bool lderfa, bool ldimst, int knimes, int knbarp,
            int &knbari) {
  krep = 0;
  knbari = 0;
  int found = 0;
  zdxnum(knumer, found);  // the first call initialises the library

  // Apparent name.
  std::string apparent;
  std::size_t apparent_length = 0;
  bool long_name = false;
  if (ldnomm) {
    std::string_view t = trim_right(cdnomf);
    if (t.empty()) t = " ";
    apparent_length = t.size();
    long_name = t.size() > static_cast<std::size_t>(st::kFileNameLength);
    apparent = std::string(t.substr(0, st::kFileNameLength));
  } else {
    apparent = st::kNoName;
    apparent_length = apparent.size();
  }
  std::string system;
  const std::string word = status_word_of(cdstto);
  const std::string status7 = fit(word.substr(0, 7), 7);
  const bool is_old = word == "OLD", is_new = word == "NEW", is_unknown = word == "UNKNOWN",
             is_scratch = word == "SCRATCH";
  std::string subject;
  int krang = 0;
  bool had_rang = false, connected = false, created = false, restarted = false;
  int factor = 1;
  int keep = 0;  // -11 kept for the end
  std::int64_t reads = 0, writes = 0, p_new = 0;

  if (long_name) {
    zdxems(knumer, 1, 0, false,
           support::format("('ATTENTION: NOM DE FICHIER TRONQUE A',I4,' CARACTERES...')",
                           {st::kFileNameLength}),
           "ZDXOUV", "");
  }

  auto name_lines = [&](int level, int code) {
    zdxems(knumer, level, code, false, "Nom='" + apparent.substr(0, 126) + "'", "ZDXOUV", "");
    if (ldnomm && !system.empty() && fit(system, st::kFileNameLength) != fit(apparent, st::kFileNameLength))
      zdxems(knumer, level, code, false, "Nom SYSTEME='" + system.substr(0, 118) + "'", "ZDXOUV", "");
  };

  auto open_steps = [&]() -> int {
    if (!units::valid_unit(knumer)) return kBadUnitNumber;
    if (knimes < 0 || knimes > 2) return kBadLevel;
    if (!(is_old || is_new || is_unknown || is_scratch)) {
      subject = word;
      return kUnknownStatus;
    }
    if (found != 0) return kAlreadyOpen;
    factor = zdx_factor_of(knumer);
    if (factor > st::kMaxFactor) return kFactorTooLarge;
    if (ldnomm) {
      for (int i = 0; i < st::open_count; ++i) {
        int r = st::open_list[static_cast<std::size_t>(i)];
        if (fit(st::unit(r).apparent, st::kFileNameLength) == fit(apparent, st::kFileNameLength)) {
          subject = apparent;
          return kFileAlreadyOpen;
        }
      }
    }
    for (;;) {
      const std::int64_t w = st::kBlockWords * static_cast<std::int64_t>(factor);
      if (factor + st::entries_in_use > st::kUnitEntries) return kTablesFull;
      krang = choose_entries(factor);
      if (krang == 0) return factor >= 2 ? kNoContiguousSpace : kIncoherence;
      had_rang = true;
      st::unit(krang) = st::UnitRecord{};
      st::UnitRecord &u = st::unit(krang);
      u.factor = factor;
      u.lderfa = lderfa;
      u.knimes = knimes;
      std::int64_t date = 0, time = 0;
      zdxdah(date, time);
      std::int64_t *h = st::header(krang);
      std::fill(h, h + w, 0);
      for (int k = 1; k <= st::kHeaderWordsDefined; ++k) h[k - 1] = time - 999 - k;

      // Existence of the file.
      created = false;
      if (ldnomm) {
        bool exists = false;
        int s = units::inquire_exists(cdnomf, exists);
        if (s != 0) {
          subject = "INQUIRE";
          return s;
        }
        if ((is_new && exists) || (is_old && !exists)) {
          subject = word;
          return kStatusMismatch;
        }
        if (is_scratch || !exists) created = true;
      } else {
        created = is_scratch;
      }

      // Connection.
      std::string_view open_status = ldnomm || is_unknown || is_scratch ? std::string_view(word) : "";
      int s = units::open_direct(knumer, ldnomm ? cdnomf : std::string_view(), open_status,
                                 static_cast<std::size_t>(w) * 8);
      if (s == units::kFileBusy) {
        subject = apparent;
        return kFileAlreadyOpen;
      }
      if (s != 0) {
        subject = "OPEN";
        return s;
      }
      connected = true;
      bool named = false;
      std::string sysname;
      s = units::inquire_name(knumer, named, sysname);
      if (s != 0) {
        subject = "INQUIRE";
        return s;
      }
      system = named ? std::string(trim_right(sysname).substr(0, st::kFileNameLength))
                     : std::string(st::kNoName);
      if (!ldnomm) {
        apparent = system;
        apparent_length = apparent.size();
      }
      for (int i = 0; i < st::open_count; ++i) {
        int r = st::open_list[static_cast<std::size_t>(i)];
        if (fit(st::unit(r).system, st::kFileNameLength) == fit(system, st::kFileNameLength)) {
          subject = system;
          return kFileAlreadyOpen;
        }
      }

      if (!(created && !is_old)) {
        // An existing file: records 3 and 1, with the expected factor.
        int kretin = 0, r3 = 0, r1 = 0;
        zdxldo(r3, knumer, 3, h, reads, factor, kretin);
        if (r3 == 0) zdxldo(r1, knumer, 1, h, reads, factor, kretin);
        int failure = r3 != 0 ? r3 : r1;
        if (failure != 0) {
          // A header written with a smaller factor may still be readable
          // alone: the file is then reopened with its own factor.
          bool other_factor = false;
          if (r3 != 0) {
            int r = 0;
            zdxldo(r, knumer, 1, h, reads, factor, kretin);
            other_factor = r == 0 && valid_header(h) && h[0] / 512 != factor;
          }
          if (!other_factor) {
            if (is_old) return kFirstReadFailed;
            if (failure != units::kNoRecord) {
              subject = "READ";
              return failure;
            }
            // A file that holds something but not the first records of a
            // ZDX file is not created over.
            if (ldnomm && !file_empty(cdnomf)) return kIncompatible;
            created = true;
          }
        }
        if (!created) {
          bool markers = true;
          for (int k = 1; k <= st::kHeaderWordsDefined && markers; ++k)
            markers = h[k - 1] == time - 999 - k;
          if (markers) {
            created = true;
          } else {
            if (!valid_header(h)) return kIncompatible;
            if (h[2] != 0) {
              keep = kNotClosed;
              if (lderfa) return kNotClosed;
            }
            const std::int64_t file_factor = h[0] / 512;
            if (file_factor != factor) {
              if (restarted) return kIncompatible;
              if (knimes >= 1) {
                zdxems(knumer, knimes, keep, false,
                       support::format("('Unite logique',I3,', facteur multiplicatif lu sur fichier=',I3,"
                                       "', attendu=',I3)",
                                       {knumer, file_factor, factor}),
                       "ZDXOUV", "");
                name_lines(knimes, keep);
                zdxems(knumer, knimes, keep, false,
                       "On essaie de s'adapter au facteur multiplicatif lu sur le fichier...", "ZDXOUV", "");
              }
              krang = 0;
              had_rang = false;
              units::close(knumer, "KEEP");
              connected = false;
              restarted = true;
              keep = 0;
              if (file_factor > st::kMaxFactor) return kFactorTooLarge;
              factor = static_cast<int>(file_factor);
              continue;
            }
            if (is_new) {
              subject = word;
              return kStatusMismatch;
            }
            if (!coherent_header(krang)) return kIncompatible;
            // The header in memory describes the file as this unit leaves
            // it: a close after a modification marks it closed again.
            h[2] = 0;
          }
        }
        if (created && is_old) {
          subject = word;
          return kStatusMismatch;
        }
      }

      const int npp = st::kSlotNames * factor;
      int kretin = 0;
      const int slot1 = krang;  // reserved slot of page-list position 1
      if (created) {
        if (is_old) {
          subject = word;
          return kStatusMismatch;
        }
        std::int64_t pp = (static_cast<std::int64_t>(knbarp) - 1) / npp + 1;
        p_new = std::clamp<std::int64_t>(pp, 1, st::kMaxReservedPages);
        std::fill(h, h + w, 0);
        std::fill(st::slot_names_of(slot1), st::slot_names_of(slot1) + npp * st::kNameLength, ' ');
        std::fill(st::slot_pairs(slot1), st::slot_pairs(slot1) + w, 0);
        h[0] = w;
        h[1] = st::kNameLength;
        h[2] = 1;
        h[3] = st::kHeaderWordsDefined;
        h[4] = 2 * p_new + 1;
        h[12] = npp;
        h[19] = p_new;
        zdxdah(h[13], h[14]);
        zdxedo(s, knumer, 1, h, writes, factor, kretin);
        h[2] = 0;
        for (std::int64_t b = 1; b <= p_new && s == 0; ++b) {
          zdxecc(s, knumer, 2 * b, st::slot_names_of(slot1), writes, factor, kretin);
          if (s == 0) zdxedo(s, knumer, 2 * b + 1, st::slot_pairs(slot1), writes, factor, kretin);
        }
        if (s != 0) {
          subject = "WRITE";
          return s;
        }
      }

      // Registration.
      u.apparent = apparent;
      u.apparent_length = apparent_length;
      u.system = system;
      u.status = status7;
      u.created = created;
      u.last_routine = st::kRoutineZdxouv;
      u.last_krep = keep;
      u.ldimst = ldimst;
      u.read_buffering = st::read_buffering;
      u.write_buffering = st::write_buffering;
      u.page_count = 1;
      u.page_list[1] = slot1;
      u.last_page_pos = 1;
      u.phys_reads = reads;
      u.phys_writes = writes;
      st::IndexSlot &first = st::slots[static_cast<std::size_t>(slot1)];
      first = st::IndexSlot{};
      first.owner = krang;
      first.page = 1;
      first.pairs_loaded = true;
      if (created) {
        u.last_entry_pos = 0;
        u.disk_records = 2 * p_new + 1;
        u.name_map_complete = true;
      } else {
        s = 0;
        zdxlcc(s, knumer, 2, st::slot_names_of(slot1), u.phys_reads, factor, kretin);
        if (s == 0) zdxldo(s, knumer, 3, st::slot_pairs(slot1), u.phys_reads, factor, kretin);
        const std::int64_t w6 = h[5];
        if (s == 0 && w6 > npp) {
          const std::int64_t last = (w6 - 1) / npp + 1;
          const int slot2 = st::kUnitEntries + krang;
          std::int64_t rec = last <= h[19] ? 2 * last : h[w + h[19] + 1 - last - 1];
          zdxlcc(s, knumer, rec, st::slot_names_of(slot2), u.phys_reads, factor, kretin);
          if (s == 0) zdxldo(s, knumer, rec + 1, st::slot_pairs(slot2), u.phys_reads, factor, kretin);
          st::IndexSlot &cur = st::slots[static_cast<std::size_t>(slot2)];
          cur = st::IndexSlot{};
          cur.owner = krang;
          cur.page = last;
          cur.pairs_loaded = true;
          u.page_count = 2;
          u.page_list[2] = slot2;
          u.last_page_pos = 2;
          u.last_entry_pos = (w6 - 1) % npp + 1;
        } else {
          u.last_entry_pos = w6;
        }
        if (s != 0) {
          subject = "READ";
          return s;
        }
        std::int64_t on_disk = ldnomm ? file_records(cdnomf, factor) : -1;
        u.disk_records = on_disk >= 0 ? on_disk : h[4];
        u.name_map_complete = w6 == 0;
      }
      for (int e = krang; e < krang + factor; ++e) st::numero[static_cast<std::size_t>(e)] = knumer;
      st::open_list[static_cast<std::size_t>(st::open_count++)] = krang;
      st::entries_in_use += factor;
      knbari = static_cast<int>(h[5] - h[20]);
      return keep;
    }
  };

  krep = open_steps();
  const bool failed = krep != 0 && krep != kNotClosed;
  const bool accepted_11 = krep == kNotClosed && !lderfa;
  if (failed || (krep == kNotClosed && !accepted_11)) {
    knbari = 0;
    // A failed open leaves nothing connected: the file is kept as it is.
    if (connected) units::close(knumer, is_scratch ? "" : "KEEP");
  }
  bool abort_now = false;
  if (krep == 0) abort_now = false;
  else if (krep == kNotClosed) abort_now = lderfa;
  else if (krep == kAlreadyOpen) abort_now = st::unit(found).lderfa;
  else if (krep > 0) abort_now = had_rang ? lderfa : true;
  else abort_now = true;
  int level = had_rang || krep == 0 || accepted_11 ? knimes : 0;
  if (knimes < 0 || knimes > 2) level = 0;
  if (abort_now) level = 2;
  if (level >= 1) name_lines(level, krep);
  if (level == 2) {
    zdxems(knumer, 2, krep, abort_now,
           support::format("('KREP=',I4,', KNUMER=',I3,', LDNOMM= ',L1,', CDSTTO=''',A,''', LDERFA= ',L1,"
                           "',  LDIMST= ',L1,', KNIMES=',I2,', KNBARP=',I6,' KNBARI=',I6)",
                           {krep, knumer, ldnomm, trim_right(status7), lderfa, ldimst, knimes, knbarp,
                            knbari}),
           "ZDXOUV", subject);
  }
  if (level >= 1 && (krep == 0 || accepted_11)) {
    if (created) {
      zdxems(knumer, level, krep, false,
             support::format("('Unite',I3,' OUVERTE, CREATION de Fichier,',I7,' Articles prevus,',I7,"
                             "' Articles gerables sans debordement')",
                             {knumer, knbarp, st::kSlotNames * static_cast<std::int64_t>(factor) * p_new}),
             "ZDXOUV", "");
    } else {
      zdxems(knumer, level, krep, false,
             support::format("('Unite',I3,' OUVERTE, derniere Modification OK a',I9.6,'_',I6.6,',',I7,"
                             "' Articles de donnees,',I9,' mots en tout')",
                             {knumer, st::hword(krang, 16), st::hword(krang, 17), knbari,
                              st::hword(krang, 1) * st::hword(krang, 5)}),
             "ZDXOUV", "");
    }
  }
}

}  // namespace zdx
