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
  const std::int64_t whole = std::max<std::int64_t>(0, g.icpltf - g.icplti + 1);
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
  st::UnitRecord &u = st::unit(krang);
  const Run g(st::words_per_record(krang), kposec, klong);
  const std::int64_t w = g.w;
  trace_run(g, "KPOSEC= ", false);
  auto fail = [&] { zdx_report_internal(krang, krep, "ZDXECD", argline); };
  // Words of the source (from 0) into a buffer; false, KREP and KRETIN
  // set, when they cannot be read.
  auto take = [&](std::int64_t first, std::int64_t n, std::int64_t *to) {
    krep = source.native(first, n, to);
    if (krep != 0) kretin = kRetRead;
    return krep == 0;
  };

  // Whole records already in buffers receive their words.
  const std::int64_t whole = std::max<std::int64_t>(0, g.icpltf - g.icplti + 1);
  std::array<std::int64_t, st::kBuffersPerUnit> served{};
  std::size_t nserved = 0;
  for (int b = 0; b < st::kBuffersPerUnit && static_cast<std::int64_t>(nserved) < whole; ++b) {
    const std::size_t bi = static_cast<std::size_t>(b);
    std::int64_t r = u.buf_record[bi];
    if (r < g.icplti || r > g.icpltf || r == 0) continue;
    if (!take(g.offset(r), w, st::buffer(krang, b))) return fail();
    u.buf_valid[bi] = w;
    u.buf_modified[bi] = true;
    served[nserved++] = r;
  }
  std::sort(served.begin(), served.begin() + static_cast<std::ptrdiff_t>(nserved));

  // Partial first record.
  if (g.idcdeb != 0) {
    int b = zdx_find_buffer(krang, g.iardeb);
    if (b >= 0) {
      const std::size_t bi = static_cast<std::size_t>(b);
      if (u.buf_valid[bi] < g.idcdeb) {
        if (zdx_in_file(krang, g.iardeb)) {
          if (!complete_from_file(krep, krang, b, kretin)) return fail();
        } else {
          std::int64_t *p = st::buffer(krang, b);
          std::fill(p + u.buf_valid[bi], p + g.idcdeb, 0);
        }
      }
    } else {
      b = zdx_take_buffer(krep, krang, kretin);
      if (b < 0) return fail();
      if (!zdx_in_file(krang, g.iardeb)) {
        // Past the end of the file: nothing to read.
        std::int64_t *p = st::buffer(krang, b);
        std::fill(p, p + w, 0);
        u.buf_record[static_cast<std::size_t>(b)] = g.iardeb;
      } else if (!fill_from_file(krep, krang, b, g.iardeb, kretin)) {
        return fail();
      }
    }
    const std::size_t bi = static_cast<std::size_t>(b);
    std::int64_t n = std::min(w - g.idcdeb, klong);
    if (!take(0, n, st::buffer(krang, b) + g.idcdeb)) return fail();
    u.buf_valid[bi] = std::max(u.buf_valid[bi], g.idcdeb + n);
    u.buf_modified[bi] = true;
    u.buf_pointer = b;
  }

  // Whole records not in buffers: the earlier ones straight to the file,
  // the last ones kept in buffers.
  const std::int64_t unserved = whole - static_cast<std::int64_t>(nserved);
  const std::int64_t keep = std::min<std::int64_t>(
      unserved, st::kBuffersPerUnit - (g.idcdeb != 0 ? 1 : 0) - (g.llderm ? 1 : 0));
  std::int64_t straight = unserved - keep;
  std::size_t k = 0;
  std::int64_t j = 0;
  std::int64_t r = g.icplti;
  while (straight > 0 && r <= g.icpltf) {
    while (k < nserved && served[k] < r) ++k;
    if (k < nserved && served[k] == r) {
      ++r;
      continue;
    }
    std::int64_t end = k < nserved ? served[k] - 1 : g.icpltf;
    end = std::min(end, r + straight - 1);
    for (std::int64_t x = r; x <= end; ++x) trace_straight(++j, x, g.offset(x));
    zdx_write_run(krep, krang, r, end - r + 1, source, g.offset(r), kretin);
    if (krep != 0) return fail();
    straight -= end - r + 1;
    r = end + 1;
  }
  for (; r <= g.icpltf; ++r) {
    while (k < nserved && served[k] < r) ++k;
    if (k < nserved && served[k] == r) continue;
    int b = zdx_take_buffer(krep, krang, kretin);
    if (b < 0) return fail();
    const std::size_t bi = static_cast<std::size_t>(b);
    if (!take(g.offset(r), w, st::buffer(krang, b))) return fail();
    u.buf_record[bi] = r;
    u.buf_valid[bi] = w;
    u.buf_modified[bi] = true;
    u.buf_pointer = b;
  }

  // Partial last record.
  if (g.llderm) {
    int b = zdx_find_buffer(krang, g.iarfin);
    if (b < 0) {
      b = zdx_take_buffer(krep, krang, kretin);
      if (b < 0) return fail();
      if (zdx_in_file(krang, g.iarfin)) {
        if (!fill_from_file(krep, krang, b, g.iarfin, kretin)) return fail();
      } else {
        std::int64_t *p = st::buffer(krang, b);
        std::fill(p, p + w, 0);
        u.buf_record[static_cast<std::size_t>(b)] = g.iarfin;
      }
    }
    const std::size_t bi = static_cast<std::size_t>(b);
    if (!take(klong - g.idcfin, g.idcfin, st::buffer(krang, b))) return fail();
    u.buf_valid[bi] = std::max(u.buf_valid[bi], g.idcfin);
    u.buf_modified[bi] = true;
    u.buf_pointer = b;
  }
  zdx_report_internal(krang, krep, "ZDXECD", argline);
}

}  // namespace zdx
