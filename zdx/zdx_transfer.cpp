#include "zdx/zdx_transfer.hpp"

#include <algorithm>
#include <array>
#include <bit>

#include "support/format.hpp"
#include "zdx/zdx_messages.hpp"
#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"

namespace zdx {

namespace st = zdx_state;

namespace {

// The cut of a word run into a partial first record, whole records and a
// partial last record.
struct Run {
  std::int64_t w, ipodeb, ipofin, iardeb, iarfin, idcdeb, idcfin, icplti, icpltf;
  bool llderm;
  Run(std::int64_t words, std::int64_t pos, std::int64_t klong) : w(words) {
    ipodeb = pos;
    ipofin = pos + klong - 1;
    iardeb = (ipodeb - 1) / w + 1;
    iarfin = (ipofin - 1) / w + 1;
    idcdeb = (ipodeb - 1) % w;
    idcfin = ipofin % w;
    icplti = iardeb + (idcdeb != 0 ? 1 : 0);
    icpltf = iarfin - (idcfin != 0 ? 1 : 0);
    llderm = idcfin != 0 && (iarfin > iardeb || idcdeb == 0);
  }
  // Offset in the caller's array of the first word of record r.
  std::int64_t offset(std::int64_t r) const { return (r - iardeb) * w - idcdeb; }
  // Number of whole records.
  std::int64_t whole() const { return std::max<std::int64_t>(0, icpltf - icplti + 1); }
};

void trace_run(const Run &g, const char *label, bool read) {
  if (!st::trace) return;
  support::write_free(6, {label, g.ipodeb, ", IPODEB= ", g.ipodeb, ", IPOFIN= ", g.ipofin});
  support::write_free(6, {"IARDEB= ", g.iardeb, ", IARFIN= ", g.iarfin, ", IDCDEB= ", g.idcdeb});
  support::write_free(6, {"IDCFIN= ", g.idcfin, ", ICPLTI= ", g.icplti, ", ICPLTF= ", g.icpltf});
  if (read)
    support::write_free(6, {"ICPTTN= ", g.icpltf + 1, ", ICPTTX= ", g.icplti - 1, ", LLDERN= ",
                            g.llderm});
  else
    support::write_free(6, {"ICPTTN= ", g.icpltf + 1, ", ICPTTX= ", g.icplti - 1});
}

void trace_straight(std::int64_t j, std::int64_t rec, std::int64_t offset) {
  if (st::trace) support::write_free(6, {"BOUCLE 235, J= ", j, ", IARTIC= ", rec, ", IDECDE= ", offset});
}

// Completes buffer g (valid words below W) with the rest of its record read
// from the file through the scratch area.
bool complete_from_file(int &krep, int krang, int g, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  const std::size_t gi = static_cast<std::size_t>(g);
  const std::int64_t w = st::words_per_record(krang);
  zdxldo(krep, st::numero[static_cast<std::size_t>(krang)], u.buf_record[gi], st::scratch.data(),
         u.phys_reads, u.factor, kretin);
  if (krep != 0) return false;
  std::int64_t *b = st::buffer(krang, g);
  std::copy(st::scratch.data() + u.buf_valid[gi], st::scratch.data() + w, b + u.buf_valid[gi]);
  u.buf_valid[gi] = w;
  return true;
}

// Reads record REC whole into buffer g.
bool fill_from_file(int &krep, int krang, int g, std::int64_t rec, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  const std::size_t gi = static_cast<std::size_t>(g);
  u.buf_record[gi] = 0;
  zdxldo(krep, st::numero[static_cast<std::size_t>(krang)], rec, st::buffer(krang, g),
         u.phys_reads, u.factor, kretin);
  if (krep != 0) {
    u.buf_valid[gi] = 0;
    return false;
  }
  u.buf_record[gi] = rec;
  u.buf_valid[gi] = st::words_per_record(krang);
  return true;
}

// Buffer holding REC with at least NEED valid words, for a read; brought in
// when absent. -1 on failure.
int buffer_for_read(int &krep, int krang, std::int64_t rec, std::int64_t need, bool read_beyond,
                    int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  int g = zdx_find_buffer(krang, rec);
  if (g >= 0) {
    const std::size_t gi = static_cast<std::size_t>(g);
    if (u.buf_valid[gi] >= need) return g;
    if (!zdx_in_file(krang, rec)) {
      krep = kIncoherence;
      kretin = kRetOther;
      return -1;
    }
    bool ok = u.buf_modified[gi] ? complete_from_file(krep, krang, g, kretin)
                                 : fill_from_file(krep, krang, g, rec, kretin);
    return ok ? g : -1;
  }
  g = zdx_take_buffer(krep, krang, kretin);
  if (g < 0) return -1;
  if (!read_beyond && !zdx_in_file(krang, rec)) {
    // Nothing of this record is in the file or in memory: its words are
    // zero. The buffer is left holding no record.
    std::int64_t *b = st::buffer(krang, g);
    std::fill(b, b + st::words_per_record(krang), 0);
    return g;
  }
  return fill_from_file(krep, krang, g, rec, kretin) ? g : -1;
}

// A run of words being written: where they come from, how they cut into
// physical records, and which of its whole records already sit in buffers
// (in increasing order).
struct RunWrite {
  int &krep;
  int &kretin;
  int krang;
  const WordSource &source;
  const Run &g;
  std::array<std::int64_t, st::kBuffersPerUnit> served{};
  std::size_t nserved = 0;
  std::size_t next = 0;  // first served record not yet passed

  // Words of the source (from 0) into a buffer; false, KREP and KRETIN
  // set, when they cannot be read.
  bool take(std::int64_t first, std::int64_t n, std::int64_t *to) {
    krep = source.native(first, n, to);
    if (krep != 0) kretin = kRetRead;
    return krep == 0;
  }
  // Whether whole record R is served; the records are asked for in
  // increasing order.
  bool is_served(std::int64_t r) {
    while (next < nserved && served[next] < r) ++next;
    return next < nserved && served[next] == r;
  }
  // Last record before the next served one, or the last whole record.
  std::int64_t before_next_served() const { return next < nserved ? served[next] - 1 : g.icpltf; }
};

// Whole records already in buffers receive their words there.
bool write_into_buffers(RunWrite &run) {
  st::UnitRecord &u = st::unit(run.krang);
  const Run &g = run.g;
  const std::int64_t whole = g.whole();
  for (int b = 0; b < st::kBuffersPerUnit && static_cast<std::int64_t>(run.nserved) < whole; ++b) {
    const std::size_t bi = static_cast<std::size_t>(b);
    std::int64_t r = u.buf_record[bi];
    if (r < g.icplti || r > g.icpltf || r == 0) continue;
    if (!run.take(g.offset(r), g.w, st::buffer(run.krang, b))) return false;
    u.buf_valid[bi] = g.w;
    u.buf_modified[bi] = true;
    run.served[run.nserved++] = r;
  }
  std::sort(run.served.begin(), run.served.begin() + static_cast<std::ptrdiff_t>(run.nserved));
  return true;
}

// Buffer for a write into physical record REC from its word AT (from 0) on:
// the buffer holding it, its words before AT completed from the file (zeros
// past the end of the file), or a new one holding the record from the file
// (zeros past its end). -1 on failure.
int buffer_for_write(int &krep, int krang, std::int64_t rec, std::int64_t at, int &kretin) {
  st::UnitRecord &u = st::unit(krang);
  int b = zdx_find_buffer(krang, rec);
  if (b >= 0) {
    const std::size_t bi = static_cast<std::size_t>(b);
    if (u.buf_valid[bi] < at) {
      if (zdx_in_file(krang, rec)) {
        if (!complete_from_file(krep, krang, b, kretin)) return -1;
      } else {
        std::int64_t *p = st::buffer(krang, b);
        std::fill(p + u.buf_valid[bi], p + at, 0);
      }
    }
    return b;
  }
  b = zdx_take_buffer(krep, krang, kretin);
  if (b < 0) return -1;
  if (!zdx_in_file(krang, rec)) {
    // Past the end of the file: nothing to read.
    std::int64_t *p = st::buffer(krang, b);
    std::fill(p, p + st::words_per_record(krang), 0);
    u.buf_record[static_cast<std::size_t>(b)] = rec;
  } else if (!fill_from_file(krep, krang, b, rec, kretin)) {
    return -1;
  }
  return b;
}

// A partial physical record REC receives N words of the run, from word
// FIRST of the source (from 0), at its word AT on, in a buffer.
inline bool write_partial(RunWrite &run, std::int64_t rec, std::int64_t first, std::int64_t at, std::int64_t n) {
  st::UnitRecord &u = st::unit(run.krang);
  const int b = buffer_for_write(run.krep, run.krang, rec, at, run.kretin);
  if (b < 0) return false;
  const std::size_t bi = static_cast<std::size_t>(b);
  if (!run.take(first, n, st::buffer(run.krang, b) + at)) return false;
  u.buf_valid[bi] = std::max(u.buf_valid[bi], at + n);
  u.buf_modified[bi] = true;
  u.buf_pointer = b;
  return true;
}

// The first STRAIGHT whole records not in buffers go straight to the file,
// a run of consecutive records at a time; R is left at the record after
// the last one written.
bool write_straight(RunWrite &run, std::int64_t straight, std::int64_t &r) {
  const Run &g = run.g;
  std::int64_t j = 0;
  while (straight > 0 && r <= g.icpltf) {
    if (run.is_served(r)) {
      ++r;
      continue;
    }
    const std::int64_t end = std::min(run.before_next_served(), r + straight - 1);
    for (std::int64_t x = r; x <= end; ++x) trace_straight(++j, x, g.offset(x));
    zdx_write_run(run.krep, run.krang, r, end - r + 1, run.source, g.offset(r), run.kretin);
    if (run.krep != 0) return false;
    straight -= end - r + 1;
    r = end + 1;
  }
  return true;
}

// The whole records from R on that are not in buffers are kept in new
// buffers.
bool keep_in_buffers(RunWrite &run, std::int64_t r) {
  st::UnitRecord &u = st::unit(run.krang);
  const Run &g = run.g;
  for (; r <= g.icpltf; ++r) {
    if (run.is_served(r)) continue;
    int b = zdx_take_buffer(run.krep, run.krang, run.kretin);
    if (b < 0) return false;
    const std::size_t bi = static_cast<std::size_t>(b);
    if (!run.take(g.offset(r), g.w, st::buffer(run.krang, b))) return false;
    u.buf_record[bi] = r;
    u.buf_valid[bi] = g.w;
    u.buf_modified[bi] = true;
    u.buf_pointer = b;
  }
  return true;
}

// Whole records not in buffers: the earlier ones straight to the file, the
// last ones, as many as the buffers that the partial records leave, kept
// in buffers.
bool write_unbuffered(RunWrite &run) {
  const Run &g = run.g;
  const std::int64_t unserved = g.whole() - static_cast<std::int64_t>(run.nserved);
  const std::int64_t keep = std::min<std::int64_t>(
      unserved, st::kBuffersPerUnit - (g.idcdeb != 0 ? 1 : 0) - (g.llderm ? 1 : 0));
  std::int64_t r = g.icplti;
  return write_straight(run, unserved - keep, r) && keep_in_buffers(run, r);
}

}  // namespace

void zdxled(int &krep, int krang, std::int64_t *array, std::int64_t klong, int krgpim,
            std::int64_t kposex, int &kretin, bool file_order) {
  krep = 0;
  kretin = kRetOk;
  auto argline = [&] {
    return support::format("('KREP=',I4,', KRANG=',I3,', KLONG=',I7,', KRGPIM=',I3,', KPOSEX=',I8,"
                           "', KRETIN=',I2)",
                           {krep, krang, klong, krgpim, kposex, kretin});
  };
  if (!st::open_rang(krang) || kposex == 0 || krgpim < 1 || klong < 1) {
    krep = kIncoherence;
    kretin = kRetOther;
    zdx_report_internal(st::open_rang(krang) ? krang : 0, krep, "ZDXLED", argline);
    return;
  }
  if (!st::slots[static_cast<std::size_t>(krgpim)].pairs_loaded) {
    zdxpha(krep, krang, krgpim, kretin);
    if (krep != 0) {
      zdx_report_internal(krang, krep, "ZDXLED", argline);
      return;
    }
  }
  st::UnitRecord &u = st::unit(krang);
  const int knumer = st::numero[static_cast<std::size_t>(krang)];
  const Run g(st::words_per_record(krang), kposex, klong);
  const std::int64_t w = g.w;
  trace_run(g, "KPOSEX= ", true);
  auto fail = [&] { zdx_report_internal(krang, krep, "ZDXLED", argline); };
  // Words of the buffers (the machine's order) to the array.
  auto deliver = [file_order](const std::int64_t *from, std::int64_t n, std::int64_t *to) {
    if (file_order && std::endian::native == std::endian::little) swap8(to, from, static_cast<std::size_t>(n));
    else std::copy(from, from + n, to);
  };

  // Whole records already in buffers.
  const std::int64_t whole = g.whole();
  std::array<std::int64_t, st::kBuffersPerUnit> served{};
  std::size_t nserved = 0;
  for (int b = 0; b < st::kBuffersPerUnit && static_cast<std::int64_t>(nserved) < whole; ++b) {
    const std::size_t bi = static_cast<std::size_t>(b);
    std::int64_t r = u.buf_record[bi];
    if (r < g.icplti || r > g.icpltf || r == 0) continue;
    if (u.buf_valid[bi] < w) {
      if (!zdx_in_file(krang, r) || !u.buf_modified[bi]) {
        krep = kIncoherence;
        kretin = kRetOther;
        return fail();
      }
      if (!complete_from_file(krep, krang, b, kretin)) return fail();
    }
    deliver(st::buffer(krang, b), w, array + g.offset(r));
    served[nserved++] = r;
  }
  std::sort(served.begin(), served.begin() + static_cast<std::ptrdiff_t>(nserved));

  // Partial first record.
  if (g.idcdeb != 0) {
    std::int64_t need = std::min(w, g.idcdeb + klong);
    int b = buffer_for_read(krep, krang, g.iardeb, need, true, kretin);
    if (b < 0) return fail();
    const std::int64_t *p = st::buffer(krang, b);
    deliver(p + g.idcdeb, need - g.idcdeb, array);
    u.buf_pointer = b;
  }

  // Whole records not in buffers: straight from the file into the array,
  // a run of consecutive records at a time.
  std::size_t k = 0;
  std::int64_t j = 0;
  for (std::int64_t r = g.icplti; r <= g.icpltf;) {
    while (k < nserved && served[k] < r) ++k;
    if (k < nserved && served[k] == r) {
      ++r;
      continue;
    }
    std::int64_t end = k < nserved ? served[k] - 1 : g.icpltf;
    for (std::int64_t x = r; x <= end; ++x) trace_straight(++j, x, g.offset(x));
    zdxldo(krep, knumer, r, array + g.offset(r), u.phys_reads, u.factor, kretin, end - r + 1, file_order);
    if (krep != 0) return fail();
    r = end + 1;
  }

  // Partial last record.
  if (g.llderm) {
    int b = buffer_for_read(krep, krang, g.iarfin, g.idcfin, false, kretin);
    if (b < 0) return fail();
    const std::int64_t *p = st::buffer(krang, b);
    deliver(p, g.idcfin, array + (klong - g.idcfin));
    u.buf_pointer = b;
  }
  zdx_report_internal(krang, krep, "ZDXLED", argline);
}

void zdxecd(int &krep, int krang, const WordSource &source, std::int64_t klong, std::int64_t kposec, int &kretin) {
  krep = 0;
  kretin = kRetOk;
  auto argline = [&] {
    return support::format("('KREP=',I4,', KRANG=',I3,', KLONG=',I7,', KPOSEC=',I8,', KRETIN=',I2)",
                           {krep, krang, klong, kposec, kretin});
  };
  if (!st::open_rang(krang) || kposec == 0 || klong < 1) {
    krep = kIncoherence;
    kretin = kRetOther;
    zdx_report_internal(st::open_rang(krang) ? krang : 0, krep, "ZDXECD", argline);
    return;
  }
  const Run g(st::words_per_record(krang), kposec, klong);
  RunWrite run{krep, kretin, krang, source, g};
  trace_run(g, "KPOSEC= ", false);
  auto fail = [&] { zdx_report_internal(krang, krep, "ZDXECD", argline); };
  if (!write_into_buffers(run)) return fail();
  // The partial first record: from its word IDCDEB on.
  if (g.idcdeb != 0 && !write_partial(run, g.iardeb, 0, g.idcdeb, std::min(g.w - g.idcdeb, klong))) return fail();
  if (!write_unbuffered(run)) return fail();
  // The partial last record: its first IDCFIN words.
  if (g.llderm && !write_partial(run, g.iarfin, klong - g.idcfin, 0, g.idcfin)) return fail();
  zdx_report_internal(krang, krep, "ZDXECD", argline);
}

}  // namespace zdx
