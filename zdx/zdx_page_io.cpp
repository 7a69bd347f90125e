/*
 * Moves records between a unit's file and memory, reversing bytes so that words are big-endian on
 * disk, and keeps writes from skipping records past the end of the file. Plain readers and writers
 * take a logical unit number and transfer records directly, while buffer flushes, single records
 * and runs of records all pass through write_back. That routine builds a plan of the records to
 * write, copies it chunk by chunk into the shared st::transfer area, writes each chunk, then
 * updates buffer marks and header words. Buffers are handed out in rotation: a modified one is
 * completed and flushed before it is reused, and the caller advances the pointer after filling it.
 */
#include "zdx/zdx_page_io.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "support/format.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"
#include "zdx/zdx_init.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_state.hpp"

namespace zdx {

namespace st = zdx_state;
namespace units = support::units;

namespace {

// Words are big-endian on disk, so a little-endian machine must reverse them both ways; elsewhere
// the conversions reduce to plain copies.
constexpr bool kReverse = std::endian::native == std::endian::little;

std::size_t record_bytes_of(int factor) {
  return static_cast<std::size_t>(st::kBlockWords) * static_cast<std::size_t>(factor) * 8;
}

// Copies words to their disk order (big-endian).
void to_disk(std::int64_t *dst, const std::int64_t *src, std::size_t n) {
  if constexpr (kReverse) swap8(dst, src, n);
  else std::memcpy(dst, src, n * sizeof(std::int64_t));
}

// The transfer routines know the logical unit number, whereas the failure note is kept by rang,
// hence the lookup. The length passed on is in words, not bytes.
void note_io_failure(int knumer, std::int64_t rec, int factor) {
  int krang = 0;
  zdxnum(knumer, krang);
  zdx_note_failure(krang, rec, st::kBlockWords * factor);
}

void trace_transfer(const char *what, int knumer, std::int64_t rec) {
  if (st::trace) support::write_free(6, {what, knumer, ", REC = ", rec, " +++++"});
}

// Reads COUNT records; on failure finds the first record that cannot be read.
int read_records(int knumer, std::int64_t krec, char *buf, std::int64_t count,
                 std::size_t recbytes, std::int64_t &bad) {
  // The whole run is tried in one transfer first; the record by record pass is reached after a
  // failure, to learn which record to report.
  int s = units::read_direct(knumer, krec, buf, count);
  if (s == 0) return 0;
  bad = krec;
  if (count > 1) {
    for (std::int64_t i = 0; i < count; ++i) {
      int si = units::read_direct(knumer, krec + i, buf + static_cast<std::size_t>(i) * recbytes, 1);
      if (si != 0) {
        bad = krec + i;
        return si;
      }
    }
    // Each record could be read on its own, so BUF is now completely filled and the failed bulk
    // transfer is forgotten.
    return 0;
  }
  return s;
}

// Records of one transfer through the bounded temporary.
std::int64_t chunk_records(int factor) {
  // The division rounds down so that a chunk fits in the temporary; the floor of 1 keeps the
  // transfer loops advancing when a record is larger than kTransferWords.
  return std::max<std::int64_t>(1, st::kTransferWords / (st::kBlockWords * factor));
}

// Where a record of a write plan comes from.
enum class Source : unsigned char { Caller, Buffer, Names, Pairs };
struct PlanRecord {
  Source kind = Source::Caller;
  int index = 0;     // buffer number or index slot
  bool gap = false;  // written to fill the gap before the record asked for
};

// Upper bound of the records of a plan that do not come from the caller:
// gap records (data buffers or overflow pages in memory) and neighbours.
constexpr std::size_t kPlanMax = 2 * st::kPageListMax + 4 * st::kBuffersPerUnit + 8;

// Slot of an overflow page of the unit in memory whose name record is REC
// (the last index page first, then the page list in order), 0 when none.
int overflow_page_at(int krang, std::int64_t rec) {
  // Only pages beyond header word 20 can match: the earlier ones have fixed records at twice their
  // page number and are not gap candidates here. The result is an index slot number, not a
  // position in the page list.
  st::UnitRecord &u = st::unit(krang);
  std::int64_t p = st::hword(krang, 20);
  auto match = [&](int pos) {
    int s = u.page_list[static_cast<std::size_t>(pos)];
    if (s <= 0) return false;
    std::int64_t page = st::slots[static_cast<std::size_t>(s)].page;
    return page > p && zdx_page_record(krang, page) == rec;
  };
  if (match(u.last_page_pos)) return u.page_list[static_cast<std::size_t>(u.last_page_pos)];
  for (int pos = 1; pos <= u.page_count; ++pos)
    if (pos != u.last_page_pos && match(pos)) return u.page_list[static_cast<std::size_t>(pos)];
  return 0;
}

// A buffer with fewer valid words than a record would need a merge with the file first, which
// zdxvid does, so it cannot simply be written along with a neighbour.
bool complete_modified(int krang, int g) {
  const st::UnitRecord &u = st::unit(krang);
  return u.buf_modified[static_cast<std::size_t>(g)] &&
         u.buf_valid[static_cast<std::size_t>(g)] == st::words_per_record(krang);
}

int find_in_buffers(int krang, std::int64_t rec) {
  const st::UnitRecord &u = st::unit(krang);
  for (int g = 0; g < st::kBuffersPerUnit; ++g)
    if (u.buf_record[static_cast<std::size_t>(g)] == rec) return g;
  return -1;
}

// The records of one write-back, in file order: those before KREC (the gap
// from the end of the file, or modified buffers just before it), the
// caller's COUNT records, then modified buffers just after them.
struct WritePlan {
  std::array<PlanRecord, kPlanMax> before{};
  std::array<PlanRecord, st::kBuffersPerUnit + 1> after{};
  std::size_t nbefore = 0, nafter = 0;
  std::int64_t krec = 0, first = 0, last = 0;

  std::int64_t plan_last() const { return last + static_cast<std::int64_t>(nafter); }
  // With krec = 10, last = 11 and two records before, first is 8: record 9 comes from before[1],
  // record 10 from the caller and record 12 from after[0]. This relies on before[] covering first
  // to krec - 1 with no missing entry.
  PlanRecord source_of(std::int64_t r) const {
    if (r < krec) return before[static_cast<std::size_t>(r - first)];
    if (r > last) return after[static_cast<std::size_t>(r - last - 1)];
    return PlanRecord{};
  }
};

// Gap: every record from the end of the file E up to KREC comes from memory
// (a complete modified buffer, or an overflow index page). Returns 0, or
// kIncoherence when one of them is not there.
int plan_gap(int krang, std::int64_t e, WritePlan &plan) {
  // With the file ending at record 7 and krec = 10, records 8 and 9 must both be found in memory.
  // Nothing has been written yet at this point, so a refusal leaves the file as it was.
  for (std::int64_t x = e + 1; x < plan.krec; ++x) {
    int g = find_in_buffers(krang, x);
    if (g >= 0) {
      if (!complete_modified(krang, g) || plan.nbefore >= kPlanMax) return kIncoherence;
      plan.before[plan.nbefore++] = PlanRecord{Source::Buffer, g, true};
      continue;
    }
    int s = overflow_page_at(krang, x);
    if (s > 0) {
      const st::IndexSlot &slot = st::slots[static_cast<std::size_t>(s)];
      // An overflow page takes two records, names then pairs, so room for both is required even if
      // just the names end up in the plan.
      if (!slot.names_modified || !slot.pairs_modified || plan.nbefore + 2 > kPlanMax) return kIncoherence;
      plan.before[plan.nbefore++] = PlanRecord{Source::Names, s, true};
      // When the names record is the last one before krec, the page's pair record is krec itself,
      // which the caller supplies; adding it here would put it in the plan twice.
      if (x + 1 < plan.krec) plan.before[plan.nbefore++] = PlanRecord{Source::Pairs, s, true};
      // Skips the pair record, handled together with the names; the loop's own increment then
      // moves to the record after it.
      ++x;
      continue;
    }
    support::write_free(6, {"$$$ ZDXECX - APRES ETIQUETTE 212, JREC= ", x, " NON TROUVE $$$"});
    return kIncoherence;
  }
  plan.first = e + 1;
  return 0;
}

// Modified complete buffers just before KREC go along.
void plan_buffers_before(int krang, WritePlan &plan) {
  std::array<PlanRecord, st::kBuffersPerUnit> back{};
  std::size_t nback = 0;
  // The walk goes down from krec - 1 and stops at the first record that is not a complete modified
  // buffer, so the records gathered are contiguous with krec. Stopping at 1 also keeps record 0,
  // the mark of an empty buffer, from being looked up.
  for (std::int64_t x = plan.krec - 1; x >= 1 && nback < back.size(); --x) {
    int g = find_in_buffers(krang, x);
    if (g < 0 || !complete_modified(krang, g)) break;
    back[nback++] = PlanRecord{Source::Buffer, g, false};
  }
  // Records were gathered from the highest down, but source_of indexes from the lowest up, so the
  // order is reversed: 9, 8 becomes 8, 9.
  for (std::size_t i = 0; i < nback; ++i) plan.before[i] = back[nback - 1 - i];
  plan.nbefore = nback;
  plan.first = plan.krec - static_cast<std::int64_t>(nback);
}

// Modified complete buffers just after the caller's records go along.
void plan_buffers_after(int krang, WritePlan &plan) {
  // Looks for an unbroken run after the caller's last record; these records may lie past the
  // current end of the file, since they follow directly on what is written before them.
  for (std::int64_t x = plan.last + 1; plan.nafter < st::kBuffersPerUnit; ++x) {
    int g = find_in_buffers(krang, x);
    if (g < 0 || !complete_modified(krang, g)) break;
    plan.after[plan.nafter++] = PlanRecord{Source::Buffer, g, false};
  }
}

// Fills TMP with the N records of the plan from R0, in disk order. Returns
// 0, or the status of a caller's source that cannot be read.
int fill_chunk(int krang, const WritePlan &plan, std::int64_t r0, std::int64_t n, const WordSource &source,
               std::int64_t first_word, std::int64_t *tmp) {
  const int w = st::words_per_record(krang);
  // The caller's records of the chunk, consecutive, in one piece.
  const std::int64_t c0 = std::max(r0, plan.krec), c1 = std::min(r0 + n - 1, plan.last);
  // Copies the part of the caller's run that falls in this chunk. For r0 = 8, n = 4, krec = 10 and
  // last = 11, records 10 and 11 are taken from first_word on and placed two records into TMP. An
  // empty overlap gives c0 > c1.
  if (c0 <= c1) {
    if (int s = source.file_order(first_word + (c0 - plan.krec) * w, (c1 - c0 + 1) * w,
                                  tmp + static_cast<std::size_t>(c0 - r0) * static_cast<std::size_t>(w)))
      return s;
  }
  for (std::int64_t i = 0; i < n; ++i) {
    PlanRecord pr = plan.source_of(r0 + i);
    std::int64_t *dst = tmp + static_cast<std::size_t>(i) * static_cast<std::size_t>(w);
    switch (pr.kind) {
      // Already placed by the single copy above.
      case Source::Caller:
        break;
      case Source::Buffer:
        if (pr.gap && st::trace)
          support::write_free(6, {"$$$ ZDXECX - INUMPD= ", pr.index, ", INDIK1= ", 0,
                                  ", INDIK2= ", st::kBuffersPerUnit - 1, " $$$"});
        to_disk(dst, st::buffer(krang, pr.index), static_cast<std::size_t>(w));
        break;
      case Source::Names:
        // Names are characters, so they are copied as they stand; reversing them as words would
        // scramble the text.
        std::memcpy(dst, st::slot_names_of(pr.index), static_cast<std::size_t>(w) * 8);
        break;
      case Source::Pairs:
        to_disk(dst, st::slot_pairs(pr.index), static_cast<std::size_t>(w));
        break;
    }
  }
  return 0;
}

// After the N records from R0 are on disk: buffers and pages clean, the
// header's end of file and end of data moved on.
void mark_written(int krang, const WritePlan &plan, std::int64_t r0, std::int64_t n, bool ldadon) {
  // Runs after each chunk rather than once at the end, so if a later chunk fails, the marks and
  // header words still describe what did reach the disk.
  st::UnitRecord &u = st::unit(krang);
  const int knumer = st::numero[static_cast<std::size_t>(krang)];
  for (std::int64_t i = 0; i < n; ++i) {
    std::int64_t r = r0 + i;
    PlanRecord pr = plan.source_of(r);
    trace_transfer(pr.kind == Source::Names ? "+++++ ZDXECC - WRITE / " : "+++++ ZDXEDO - WRITE / ", knumer, r);
    bool data_record = false;
    if (pr.kind == Source::Buffer) {
      u.buf_modified[static_cast<std::size_t>(pr.index)] = false;
      data_record = true;
    } else if (pr.kind == Source::Caller) {
      // An index pair record must not move the end of data in header word 22, though it does move
      // the end of the file.
      data_record = ldadon;
    } else if (pr.kind == Source::Names) {
      // A page written to fill the gap keeps its marks (it is written
      // again at close), except the last index page while it is not full.
      int s_last = u.page_list[static_cast<std::size_t>(u.last_page_pos)];
      if (pr.index == s_last && u.last_entry_pos < st::names_per_page(krang)) {
        st::IndexSlot &slot = st::slots[static_cast<std::size_t>(pr.index)];
        slot.names_modified = false;
        slot.pairs_modified = false;
      }
    }
    // The maximum keeps a rewrite inside the file from pulling its end back. disk_records moves
    // together with header word 5 because zdx_in_file relies on it to decide whether a partial
    // buffer has disk contents to merge.
    st::hword(krang, 5) = std::max(st::hword(krang, 5), r);
    u.disk_records = std::max(u.disk_records, r);
    if (data_record) st::hword(krang, 22) = std::max(st::hword(krang, 22), r);
  }
}

// The write-back of COUNT consecutive records from KREC, with the gap and
// neighbour rules; the records from KREC come from word FIRST of SOURCE on.
void write_back(int &krep, int krang, std::int64_t krec, std::int64_t count, const WordSource &source,
                std::int64_t first_word, bool ldadon, int &kretin) {
  // Sets KREP to 0 first, and every exit reports through zdx_report_internal. A failure stops the
  // loop at once, without undoing chunks already written.
  krep = 0;
  kretin = kRetOk;
  auto argline = [&] {
    return support::format("('KREP=',I5,', KRANG=',I3,', KREC=',I6,', LDADON=',L2,', KRETIN=',I2)",
                           {krep, krang, krec, ldadon, kretin});
  };
  auto fail = [&](int status, int ret) {
    krep = status;
    kretin = ret;
    zdx_report_internal(krang, krep, "ZDXECX", argline);
  };
  if (!st::open_rang(krang)) {
    krep = kBadArgument;
    kretin = kRetOther;
    // The rang is invalid here, so the report is made under rang 0; KRANG still appears in the
    // argument line.
    zdx_report_internal(0, krep, "ZDXECX", argline);
    return;
  }
  st::UnitRecord &u = st::unit(krang);
  const int knumer = st::numero[static_cast<std::size_t>(krang)];
  const std::int64_t e = st::hword(krang, 5);

  WritePlan plan;
  plan.krec = krec;
  plan.last = krec + count - 1;
  // With the end of the file at 7, krec = 8 simply appends and may take modified buffers before
  // it, while krec = 10 needs records 8 and 9 first. The two cases share before[], so just one of
  // them may fill it.
  if (krec > e + 1) {
    if (int s = plan_gap(krang, e, plan)) return fail(s, kRetOther);
  } else {
    plan_buffers_before(krang, plan);
  }
  // Following buffers hold data records, so they join a data write but not the write of an index
  // pair record.
  if (ldadon) plan_buffers_after(krang, plan);

  const std::int64_t chunk = chunk_records(u.factor);
  std::int64_t *tmp = st::transfer.data();
  // Chunks go out in increasing record order, so each one starts no further than just after the
  // file's current end. A plan longer than one chunk reuses the same temporary, which is why it is
  // refilled on each pass.
  for (std::int64_t r0 = plan.first; r0 <= plan.plan_last();) {
    std::int64_t n = std::min(chunk, plan.plan_last() - r0 + 1);
    // The words to write cannot be read where they lie.
    if (int s = fill_chunk(krang, plan, r0, n, source, first_word, tmp)) return fail(s, kRetRead);
    // The chunk is written in a single transfer, so a failure is noted against its first record,
    // r0.
    if (int s = units::write_direct(knumer, r0, tmp, n)) {
      note_io_failure(knumer, r0, u.factor);
      return fail(s, kRetWrite);
    }
    // Counts physical records, not transfers.
    u.phys_writes += n;
    mark_written(krang, plan, r0, n, ldadon);
    r0 += n;
  }
  zdx_report_internal(krang, krep, "ZDXECX", argline);
}

}  // namespace

namespace {

// Each word is read before its own place is written, which is what lets DST be SRC.
void swap8_scalar(std::int64_t *dst, const std::int64_t *src, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    dst[i] = static_cast<std::int64_t>(__builtin_bswap64(static_cast<std::uint64_t>(src[i])));
}

#if defined(__x86_64__)
// Four words at a time with one byte shuffle; every byte order conversion of
// the library goes through here, so it runs at memory speed.
__attribute__((target("avx2"))) void swap8_avx2(std::int64_t *dst, const std::int64_t *src,
                                                std::size_t n) {
  // The AVX2 byte shuffle works inside each 16-byte half separately, so the same 0 to 15 pattern
  // is given twice, reversing two words per half.
  const __m256i order = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5,
                                         4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), _mm256_shuffle_epi8(v, order));
  }
  // Words left after the last group of four: for n = 10, two vectors cover eight words and this
  // call handles the other two.
  swap8_scalar(dst + i, src + i, n - i);
}
#endif

}  // namespace

void swap8(std::int64_t *dst, const std::int64_t *src, std::size_t n) {
#if defined(__x86_64__)
  // Only swap8_avx2 is built for AVX2, so the processor is asked before it is called; the static
  // keeps the answer for later calls.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return swap8_avx2(dst, src, n);
#endif
  swap8_scalar(dst, src, n);
}

namespace {

// Also finishes the last zero to three words of the vector version, so both must give the same
// value for a given word.
void to_reals_scalar(const std::int64_t *words, std::size_t n, float *out) {
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(std::bit_cast<double>(native_word(words[i])));
}

#if defined(__x86_64__)
// Four words at a time: one byte shuffle, one conversion (rounded as the
// scalar conversion rounds).
__attribute__((target("avx2"))) void to_reals_avx2(const std::int64_t *words, std::size_t n, float *out) {
  const __m256i order = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1,
                                         0, 15, 14, 13, 12, 11, 10, 9, 8);
  std::size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(words + i));
    // The four doubles narrow to four floats, half the size, hence the 128-bit unaligned store of
    // one float per input word.
    _mm_storeu_ps(out + i, _mm256_cvtpd_ps(_mm256_castsi256_pd(_mm256_shuffle_epi8(v, order))));
  }
  to_reals_scalar(words + i, n - i, out + i);
}
#endif

}  // namespace

// Turns doubles in file byte order into floats in one pass, with no intermediate array of native
// words. OUT needs room for N floats; WORDS is left unchanged.
void file_words_to_reals(const std::int64_t *words, std::size_t n, float *out) {
  if constexpr (!kReverse) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<float>(std::bit_cast<double>(words[i]));
    return;
  }
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return to_reals_avx2(words, n, out);
#endif
  to_reals_scalar(words, n, out);
}

// Reads one name record straight into NAMES, which must have room for a full record. There is no
// byte reversal, as the contents are characters, and COUNTER moves only on success.
void zdxlcc(int &krep, int knumer, std::int64_t krec, char *names, std::int64_t &counter,
            int factor, int &kretin) {
  std::int64_t bad = krec;
  krep = read_records(knumer, krec, names, 1, record_bytes_of(factor), bad);
  if (krep != 0) {
    kretin = kRetRead;
    note_io_failure(knumer, bad, factor);
    return;
  }
  kretin = kRetOk;
  ++counter;
  trace_transfer("+++++ ZDXLCC - READ / ", knumer, krec);
}

// Writes directly, without the gap check of write_back and without touching header word 5 or
// disk_records, so the caller is responsible for the record's place in the file.
void zdxecc(int &krep, int knumer, std::int64_t krec, const char *names, std::int64_t &counter,
            int factor, int &kretin) {
  krep = units::write_direct(knumer, krec, names, 1);
  if (krep != 0) {
    kretin = kRetWrite;
    note_io_failure(knumer, krec, factor);
    return;
  }
  kretin = kRetOk;
  ++counter;
  trace_transfer("+++++ ZDXECC - WRITE / ", knumer, krec);
}

// Reads straight into WORDS, chunk by chunk, and reverses in place. A COUNT of zero or less
// succeeds without any transfer. After a failure the earlier chunks are converted, but the failing
// one is not, so WORDS must not be used as a whole.
void zdxldo(int &krep, int knumer, std::int64_t krec, std::int64_t *words, std::int64_t &counter,
            int factor, int &kretin, std::int64_t count, bool file_order) {
  const std::size_t w = static_cast<std::size_t>(st::kBlockWords) * static_cast<std::size_t>(factor);
  const std::int64_t chunk = chunk_records(factor);
  krep = 0;
  kretin = kRetOk;
  for (std::int64_t done = 0; done < count;) {
    std::int64_t n = std::min(chunk, count - done);
    std::int64_t *p = words + static_cast<std::size_t>(done) * w;
    std::int64_t bad = krec + done;
    int s = read_records(knumer, krec + done, reinterpret_cast<char *>(p), n, w * 8, bad);
    if (s != 0) {
      krep = s;
      kretin = kRetRead;
      // Records ahead of the failing one were read one by one and still count: a chunk starting at
      // record 20 that fails at 23 adds 3.
      counter += bad - (krec + done);
      note_io_failure(knumer, bad, factor);
      return;
    }
    if (kReverse && !file_order) swap8(p, p, static_cast<std::size_t>(n) * w);
    counter += n;
    for (std::int64_t i = 0; i < n; ++i) trace_transfer("+++++ ZDXLDO - READ / ", knumer, krec + done + i);
    done += n;
  }
}

void zdxedo(int &krep, int knumer, std::int64_t krec, const std::int64_t *words,
            std::int64_t &counter, int factor, int &kretin, std::int64_t count) {
  const std::size_t w = static_cast<std::size_t>(st::kBlockWords) * static_cast<std::size_t>(factor);
  const std::int64_t chunk = chunk_records(factor);
  krep = 0;
  kretin = kRetOk;
  for (std::int64_t done = 0; done < count;) {
    std::int64_t n = std::min(chunk, count - done);
    const std::int64_t *p = words + static_cast<std::size_t>(done) * w;
    const std::int64_t *out = p;
    // WORDS is the caller's and must stay in native order, so the reversed copy goes to
    // st::transfer. That area is shared with write_back, whose contents there do not survive this
    // call.
    if constexpr (kReverse) {
      swap8(st::transfer.data(), p, static_cast<std::size_t>(n) * w);
      out = st::transfer.data();
    }
    int s = units::write_direct(knumer, krec + done, out, n);
    if (s != 0) {
      krep = s;
      kretin = kRetWrite;
      note_io_failure(knumer, krec + done, factor);
      return;
    }
    // Added once a chunk is written, so after a failure COUNTER covers the completed chunks alone.
    counter += n;
    for (std::int64_t i = 0; i < n; ++i) trace_transfer("+++++ ZDXEDO - WRITE / ", knumer, krec + done + i);
    done += n;
  }
}

// Pages up to P, header word 20, have their names at record 2 * page and pairs just after: page 3
// is at 6 and 7. Later pages are listed backwards from the end of the header: with 512 words per
// record and P = 4, page 5 is found in word 512 and page 6 in word 511. Reaching the defined
// header words gives 0.
std::int64_t zdx_page_record(int krang, std::int64_t page) {
  const std::int64_t p = st::hword(krang, 20);
  if (page <= p) return 2 * page;
  const std::int64_t k = st::words_per_record(krang) + p + 1 - page;
  if (k <= st::kHeaderWordsDefined) return 0;
  return st::hword(krang, static_cast<int>(k));
}

void zdxrec(std::int64_t krgpif, int krang, std::int64_t &krec) {
  const std::int64_t p = st::hword(krang, 20);
  const std::int64_t npp = st::names_per_page(krang);
  // Pages needed for the entries, rounded up: 1025 entries at 512 names per page give 3. Pages up
  // to P are accepted below even when they exceed this count, because their records are fixed.
  const std::int64_t intppi = (st::hword(krang, 6) + npp - 1) / npp;
  if (krgpif >= 1 && krgpif <= p) {
    krec = 2 * krgpif;
  } else if (krgpif >= 1 && krgpif <= intppi) {
    krec = zdx_page_record(krang, krgpif);
  } else {
    krec = 0;
    zdxems(zdx_unit_number(krang), 2, kIncoherence, true,
           support::format("('KRGPIF=',I4,', KRANG=',I3,', KREC=',I6,', CODE \"INTERNE\"=',I4)",
                           {krgpif, krang, krec, kIncoherence}),
           "ZDXREC", "");
  }
}

void zdxpha(int &krep, int krang, int krgpim, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  st::IndexSlot &slot = st::slots[static_cast<std::size_t>(krgpim)];
  std::int64_t krec = 0;
  zdxrec(slot.page, krang, krec);
  st::UnitRecord &u = st::unit(krang);
  // The pair record directly follows the name record, hence krec + 1.
  zdxldo(krep, st::numero[static_cast<std::size_t>(krang)], krec + 1, st::slot_pairs(krgpim),
         u.phys_reads, u.factor, kretin);
  // Set on success alone; find_record tests this flag to decide whether to read the pairs, so
  // setting it after a failed read would let unread pairs be used.
  if (krep == 0) slot.pairs_loaded = true;
  zdx_report_internal(krang, krep, "ZDXPHA", [&] {
    return support::format("('KREP=',I4,', KRANG=',I3,', KRGPIM=',I3,', KRETIN=',I2)",
                           {krep, krang, krgpim, kretin});
  });
}

void zdxvid(int &krep, int krang, int knumpd, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  auto argline = [&] {
    return support::format("('KREP=',I4,', KRANG=',I3,', KNUMPD=',I3,', KRETIN=',I2)",
                           {krep, krang, knumpd, kretin});
  };
  if (!st::open_rang(krang) || knumpd < 0 || knumpd >= st::kBuffersPerUnit) {
    krep = kBadArgument;
    kretin = kRetOther;
    zdx_report_internal(0, krep, "ZDXVID", argline);
    return;
  }
  st::UnitRecord &u = st::unit(krang);
  const std::size_t g = static_cast<std::size_t>(knumpd);
  const std::int64_t w = st::words_per_record(krang);
  std::int64_t *b = st::buffer(krang, knumpd);
  const std::int64_t rec = u.buf_record[g];
  // The buffer's valid words run from 0 to buf_valid - 1; the rest must be filled before a whole
  // record can be written.
  if (u.buf_valid[g] < w) {
    const std::size_t v = static_cast<std::size_t>(u.buf_valid[g]);
    if (!zdx_in_file(krang, rec)) {
      // Nothing of this record is in the file yet.
      std::fill(b + v, b + w, 0);
    } else {
      // Read into scratch, not into the buffer, because the file's version would overwrite the
      // newer words held there.
      zdxldo(krep, st::numero[static_cast<std::size_t>(krang)], rec, st::scratch.data(),
             u.phys_reads, u.factor, kretin);
      if (krep != 0) {
        zdx_report_internal(krang, krep, "ZDXVID", argline);
        return;
      }
      // With 100 valid words out of 512, words 100 to 511 come from the file and words 0 to 99
      // keep the buffer's contents.
      std::copy(st::scratch.data() + v, st::scratch.data() + w, b + v);
    }
    // Set before the write, so if that fails the buffer is left complete and still modified, and a
    // later flush need not merge again.
    u.buf_valid[g] = w;
  }
  write_back(krep, krang, rec, 1, WordSource::in_memory(b, w), 0, true, kretin);
  // In the plan this record comes from the caller, not from a buffer, so mark_written does not
  // clear its mark; neighbours that went along are cleared there.
  if (krep == 0) u.buf_modified[g] = false;
  zdx_report_internal(krang, krep, "ZDXVID", argline);
}

// RECORD must hold a full record in native byte order. If a data buffer holds the same record, its
// modified mark is left to the caller.
void zdxecx(int &krep, int krang, std::int64_t krec, const std::int64_t *record, bool ldadon,
            int &kretin) {
  write_back(krep, krang, krec, 1, WordSource::in_memory(record, st::words_per_record(krang)), 0, ldadon, kretin);
}

void zdx_write_run(int &krep, int krang, std::int64_t krec, std::int64_t count, const WordSource &source,
                   std::int64_t first, int &kretin) {
  write_back(krep, krang, krec, count, source, first, true, kretin);
}

namespace {

// Bytes of another file read whole at OFFSET: 0, an errno value, or
// kNoRecord when the file ends before.
int read_bytes(int fd, std::int64_t offset, char *out, std::size_t bytes) {
  // pread may return fewer bytes than asked, so the loop continues from what has arrived and
  // retries after an interrupting signal. It leaves the descriptor's own file position alone. Zero
  // bytes before the end of the request means the file is too short.
  std::size_t done = 0;
  while (done < bytes) {
    const ssize_t n = ::pread(fd, out + done, bytes - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return units::kNoRecord;
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

int WordSource::file_order(std::int64_t first, std::int64_t n, std::int64_t *out) const {
  // With held = 100, first = 90 and n = 30, ten words come from memory and twenty from the file,
  // starting at its word 0. With first = 150 the clamp gives none from memory and the file part
  // starts at word 50.
  const std::int64_t from_memory = std::clamp<std::int64_t>(held - first, 0, n);
  if (from_memory > 0) to_disk(out, memory + first, static_cast<std::size_t>(from_memory));
  if (from_memory == n) return 0;
  const std::int64_t k = first + from_memory - held;  // first word taken from the file
  // These words are already in file byte order and go to OUT unchanged; only the part from memory
  // needed converting.
  return read_bytes(fd, offset + 8 * k, reinterpret_cast<char *>(out + from_memory),
                    static_cast<std::size_t>(n - from_memory) * 8);
}

int WordSource::native(std::int64_t first, std::int64_t n, std::int64_t *out) const {
  // A request entirely in memory needs no conversion. One that reaches the file is built in file
  // order and reversed as a whole, so its memory part is reversed twice and ends up native.
  if (fd < 0 || first + n <= held) {
    std::copy(memory + first, memory + first + n, out);
    return 0;
  }
  const int s = file_order(first, n, out);
  if (s == 0 && kReverse) swap8(out, out, static_cast<std::size_t>(n));
  return s;
}

// Uses the per-unit disk_records, which mark_written advances, so a record counts as present as
// soon as its write succeeds.
bool zdx_in_file(int krang, std::int64_t rec) {
  return rec >= 1 && rec <= st::unit(krang).disk_records;
}

int zdx_find_buffer(int krang, std::int64_t rec) {
  const st::UnitRecord &u = st::unit(krang);
  for (int i = 0; i < st::kBuffersPerUnit; ++i) {
    // The search starts at the pointer itself and wraps round: with 20 buffers and the pointer at
    // 18, the order is 18, 19, 0, 1 and so on.
    int g = (u.buf_pointer + i) % st::kBuffersPerUnit;
    if (u.buf_record[static_cast<std::size_t>(g)] == rec) return g;
  }
  return -1;
}

int zdx_take_buffer(int &krep, int krang, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  // The buffer after the pointer is the next in rotation; from 19 it wraps to 0. The pointer is
  // not moved here, so a second call before the caller advances it would return the same buffer.
  int g = (u.buf_pointer + 1) % st::kBuffersPerUnit;
  krep = 0;
  kretin = kRetOk;
  if (u.buf_modified[static_cast<std::size_t>(g)]) {
    zdxvid(krep, krang, g, kretin);
    // On a failed flush the buffer keeps its record and modified mark, so the unwritten words are
    // not dropped.
    if (krep != 0) return -1;
  }
  // Record 0 matches no real record, as numbering starts at 1, so searches pass over the buffer
  // until the caller assigns it one.
  u.buf_record[static_cast<std::size_t>(g)] = 0;
  u.buf_valid[static_cast<std::size_t>(g)] = 0;
  u.buf_modified[static_cast<std::size_t>(g)] = false;
  return g;
}

}  // namespace zdx
