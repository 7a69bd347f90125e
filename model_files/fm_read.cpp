#include "model_files/fm_read.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "model_files/compress.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmopen.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/zeroed_storage.hpp"
#include "zdx/zdx.hpp"

namespace model_files {
namespace {

std::int32_t low32(std::int64_t word) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(word)); }

void failure_lines(int iresp, std::string_view hrecfm, std::string_view hluout) {
  const int unit = message_unit(hluout);
  support::write_free(unit, {" exit from FMREAD with IRESP:", iresp});
  support::write_free(unit, {"   | HRECFM = ", hrecfm});
}

}  // namespace

namespace {

// Words of a plain record's data read per call of the record library by
// the real reader: the work array stays bounded whatever the record's size,
// and small enough to stay in the processor's cache between its read and
// its conversion.
constexpr int kChunkWords = 1 << 16;

// Header words read first: grid indicator, comment length, the longest
// comment and the head of a packed stream.
constexpr int kHeadWords = 2 + kMaxCommentLength + 2;

// What the head of a record tells before its data are read.
struct RecordHead {
  int unit = 0;
  int length = 0;                  // words of the record
  std::vector<std::int64_t> head;  // its first words
  std::int64_t words = 0;          // data words after the comment
  std::int64_t unpacked = -1;      // values of a packed record, -1 when plain
  std::int64_t coding = 0;
};

// Finds record HRECFM of the model file HFILEM and reads its head: the
// checks every reader makes before it reads data. Returns 0 or the code;
// REASON is set for a packed stream whose head is cut.
int read_head(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, RecordHead &r,
              int &kgrid, int &klench, std::string &reason) {
  if (hfilem.empty()) return kReadEmptyName;
  if (hfilem.size() > static_cast<std::size_t>(kMaxBaseName)) return kReadNameTooLong;

  const std::string zdx_name = std::string(support::trim(hfilem)) + ".zdx";
  int iresp = 0;
  fmlook(zdx_name, hluout, r.unit, iresp);
  if (iresp != 0) return iresp;

  int krep = 0;
  std::int64_t address = 0;
  zdx::zdxnfo(krep, r.unit, hrecfm, r.length, address);
  if (krep != 0) return krep;
  if (r.length == 0) return kRecordAbsent;
  if (r.length > kMaxRecordWords) return kRecordTooLong;

  const int nhead = std::min(r.length, kHeadWords);
  r.head.resize(static_cast<std::size_t>(nhead));
  zdx::zdxlep(krep, r.unit, hrecfm, 1, r.head, nhead);
  if (krep != 0) return krep;

  // A record must hold its two header words, its comment and a data word;
  // nothing is read outside it.
  kgrid = low32(r.head[0]);
  if (r.length < 2) return kBadDataLength;
  klench = low32(r.head[1]);
  if (static_cast<std::uint32_t>(klench) > static_cast<std::uint32_t>(kMaxCommentLength)) return kBadCommentLength;
  r.words = static_cast<std::int64_t>(r.length) - 2 - klench;
  if (r.words < 1) return kBadDataLength;
  const std::span<const std::int64_t> head_body =
      std::span<const std::int64_t>(r.head).subspan(static_cast<std::size_t>(2 + klench));
  if (!get_compheader(head_body, r.unpacked, r.coding)) {
    reason = "the stream ends inside its head";
    return kBadPackedData;
  }
  return 0;
}

// The common reader. SINK receives the data once every check has passed:
//   plain(unit, first, words)   the record's data are its words FIRST (from
//                               1) to FIRST + WORDS - 1, to be read with
//                               zdxlep; returns the library's code
//   packed(values)              the unpacked values of a packed record
// The head words of the record are handed to plain() too, so that a small
// record is not read twice.
template <class Plain, class Packed>
void read_record(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
                 std::size_t capacity, Plain plain, Packed packed, int &kgrid, int &klench,
                 std::string &hcomment, int &kresp) {
  auto fail = [&](int iresp) {
    failure_lines(iresp, hrecfm, hluout);
    kresp = iresp;
  };
  auto refuse_packed = [&](const std::string &reason) {
    support::write_free(message_unit(hluout),
                        {"Packed record ", support::trim_right(hrecfm), " refused: ", reason});
    fail(kBadPackedData);
  };

  RecordHead r;
  std::string reason;
  if (int iresp = read_head(hfilem, hrecfm, hluout, r, kgrid, klench, reason)) {
    if (!reason.empty()) return refuse_packed(reason);
    return fail(iresp);
  }
  const std::int64_t words = r.words;
  const int unit = r.unit;
  const std::vector<std::int64_t> &head = r.head;
  const std::span<const std::int64_t> head_body =
      std::span<const std::int64_t>(head).subspan(static_cast<std::size_t>(2 + klench));
  std::int64_t unpacked = r.unpacked;
  std::int64_t coding = r.coding;
  const bool is_packed = unpacked >= 0;
  const bool fits = kleng >= 0 && capacity >= static_cast<std::size_t>(kleng);

  int krep = 0;
  if (!is_packed) {
    if (kleng != words || !fits) return fail(kBadDataLength);
    krep = plain(unit, 3 + klench, kleng, head_body);
    if (krep != 0) return fail(krep);
  } else {
    support::write_free(6, {support::trim_right(hrecfm), " is compressed (old/new/kleng SIZE):", words,
                            unpacked, kleng});
    if (kleng != unpacked || !fits) return fail(kBadDataLength);
    std::vector<std::int64_t> body(static_cast<std::size_t>(words));
    zdx::zdxlep(krep, unit, hrecfm, 3 + klench, body, static_cast<int>(words));
    if (krep != 0) return fail(krep);
    get_compheader(body, unpacked, coding);
    std::vector<double> values(static_cast<std::size_t>(unpacked));
    if (!decompress_field(values, unpacked, body, coding, reason)) return refuse_packed(reason);
    packed(values);
  }

  if (hcomment.size() < static_cast<std::size_t>(kMaxCommentLength))
    hcomment.resize(static_cast<std::size_t>(kMaxCommentLength), ' ');
  for (int k = 0; k < klench; ++k)
    hcomment[static_cast<std::size_t>(k)] = static_cast<char>(head[static_cast<std::size_t>(2 + k)] & 0xFF);
  kresp = 0;
}

}  // namespace

void fm_read(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
             std::span<std::int64_t> data, int &kgrid, int &klench, std::string &hcomment,
             int &kresp) {
  // Plain data go straight into the caller's words.
  auto plain = [&](int unit, std::int64_t first, int words, std::span<const std::int64_t> in_head) {
    if (static_cast<std::size_t>(words) <= in_head.size()) {
      std::copy(in_head.begin(), in_head.begin() + words, data.begin());
      return 0;
    }
    int krep = 0;
    zdx::zdxlep(krep, unit, hrecfm, first, data.first(static_cast<std::size_t>(words)), words);
    return krep;
  };
  auto packed = [&](const std::vector<double> &values) {
    for (std::size_t k = 0; k < values.size(); ++k) std::memcpy(&data[k], &values[k], sizeof(double));
  };
  read_record(hfilem, hrecfm, hluout, kleng, data.size(), plain, packed, kgrid, klench, hcomment, kresp);
}

namespace {

// The values of a record handed out in order to the pieces of a receiver.
class Pieces {
 public:
  explicit Pieces(std::span<const std::span<float>> pieces) : pieces_(pieces) {
    for (const std::span<float> &p : pieces) size_ += p.size();
  }
  std::size_t size() const { return size_; }
  // The next N values, converted from SOURCE by CONVERT(source, count, out).
  template <class T, class Convert>
  void put(const T *source, std::size_t n, Convert convert) {
    while (n > 0) {
      const std::span<float> &p = pieces_[piece_];
      const std::size_t m = std::min(n, p.size() - offset_);
      convert(source, m, p.data() + offset_);
      source += m;
      n -= m;
      offset_ += m;
      if (offset_ == p.size()) ++piece_, offset_ = 0;
    }
  }

 private:
  std::span<const std::span<float>> pieces_;
  std::size_t size_ = 0, piece_ = 0, offset_ = 0;
};

}  // namespace

void fm_read_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout,
                   std::span<const std::span<float>> pieces, int &kgrid, int &klench, std::string &hcomment,
                   int &kresp) {
  Pieces values(pieces);
  auto to_reals = [](const std::int64_t *w, std::size_t n, float *out) {
    std::transform(w, w + n, out, [](std::int64_t x) { return static_cast<float>(std::bit_cast<double>(x)); });
  };
  auto plain = [&](int unit, std::int64_t first, int words, std::span<const std::int64_t> in_head) {
    if (static_cast<std::size_t>(words) <= in_head.size()) {
      values.put(in_head.data(), static_cast<std::size_t>(words), to_reals);
      return 0;
    }
    const std::size_t size = static_cast<std::size_t>(std::min(words, kChunkWords));
    const support::PlainArray<std::int64_t> storage = support::uninitialised_array<std::int64_t>(size);
    const std::span<std::int64_t> chunk(storage.get(), size);
    // The words come in the file's byte order: turned and rounded in one pass.
    for (int done = 0; done < words;) {
      const int n = std::min(words - done, kChunkWords);
      int krep = 0;
      zdx::zdxlep_file_order(krep, unit, hrecfm, first + done, chunk, n);
      if (krep != 0) return krep;
      values.put(chunk.data(), static_cast<std::size_t>(n), zdx::file_words_to_reals);
      done += n;
    }
    return 0;
  };
  auto packed = [&](const std::vector<double> &v) {
    values.put(v.data(), v.size(), [](const double *x, std::size_t n, float *out) {
      std::transform(x, x + n, out, [](double d) { return static_cast<float>(d); });
    });
  };
  // A receiver larger than any record can only be refused by the length check.
  const int kleng = values.size() <= static_cast<std::size_t>(INT_MAX) ? static_cast<int>(values.size()) : -1;
  read_record(hfilem, hrecfm, hluout, kleng, values.size(), plain, packed, kgrid, klench, hcomment, kresp);
}

void fm_read_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout,
                   std::span<float> values, int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  const std::span<float> whole[] = {values};
  fm_read_reals(hfilem, hrecfm, hluout, whole, kgrid, klench, hcomment, kresp);
}

namespace {

// Runs of a record whose words lie at most this many words apart are read
// in one call, the words between them too: one read of a few pages costs
// less than a call of its own for each run.
constexpr std::int64_t kJoinedGapWords = 2048;

// The runs from RUNS[FROM] on that one read of at most a chunk takes in:
// runs in the order of the record, each close to the one before, that end
// within a chunk of the first's start. Gives the end of the group (a run
// longer than a chunk is a group of its own) and the words it spans.
std::size_t runs_in_one_read(std::span<const ValueRun> runs, std::size_t from, std::int64_t &words) {
  const std::int64_t start = runs[from].first;
  std::int64_t end = start + static_cast<std::int64_t>(runs[from].length);
  std::size_t to = from + 1;
  for (; to < runs.size(); ++to) {
    const ValueRun &r = runs[to];
    if (r.length == 0) continue;
    const std::int64_t reach = std::max(end, r.first + static_cast<std::int64_t>(r.length));
    if (r.first < start || r.first - end > kJoinedGapWords || reach - start > kChunkWords) break;
    end = reach;
  }
  words = end - start;
  return to;
}

}  // namespace

void fm_read_real_runs(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                       std::span<const ValueRun> runs, int &kgrid, int &klench, std::string &hcomment, int &kresp) {
  for (const ValueRun &run : runs)
    if (run.first < 0 || run.first + static_cast<std::int64_t>(run.length) > kleng) {
      failure_lines(kBadDataLength, hrecfm, hluout);
      kresp = kBadDataLength;
      return;
    }
  auto plain = [&](int unit, std::int64_t first, int words, std::span<const std::int64_t> in_head) {
    if (static_cast<std::size_t>(words) <= in_head.size()) {
      for (const ValueRun &run : runs)
        std::transform(in_head.begin() + run.first, in_head.begin() + run.first + static_cast<std::ptrdiff_t>(run.length),
                       run.out, [](std::int64_t x) { return static_cast<float>(std::bit_cast<double>(x)); });
      return 0;
    }
    // The runs close together go in one read of at most a chunk.
    struct Read {
      std::size_t from, to;
      std::int64_t start, words;
    };
    std::vector<Read> reads;
    std::int64_t total = 0, lo = kleng, hi = 0;
    for (std::size_t from = 0; from < runs.size();) {
      if (runs[from].length == 0) {
        ++from;
        continue;
      }
      Read r{from, 0, runs[from].first, 0};
      r.to = runs_in_one_read(runs, from, r.words);
      reads.push_back(r);
      total += r.words;
      lo = std::min(lo, r.start), hi = std::max(hi, r.start + r.words);
      from = r.to;
    }
    if (reads.empty()) return 0;
    int krep = 0;
    // Reads of more than a chunk in all: the words seen in place in the
    // file when they can be, so that only the pages that hold runs are
    // read.
    if (total > kChunkWords) {
      zdx::WordView view;
      zdx::zdxlep_view(krep, unit, hrecfm, first + lo, static_cast<int>(hi - lo), false, view);
      if (krep != 0) return krep;
      if (view.words) {
        for (const ValueRun &run : runs)
          if (run.length > 0) zdx::file_words_to_reals(view.words + (run.first - lo), run.length, run.out);
        return 0;
      }
    }
    // Otherwise each read into a chunk of words that stays in the
    // processor's cache, only the values of the runs converted: the words
    // between them are read but neither kept nor converted.
    std::vector<std::int64_t> chunk;
    for (const Read &r : reads) {
      chunk.resize(static_cast<std::size_t>(r.words));
      zdx::zdxlep_file_order(krep, unit, hrecfm, first + r.start, chunk, static_cast<int>(r.words));
      if (krep != 0) return krep;
      for (std::size_t n = r.from; n < r.to; ++n)
        if (runs[n].length > 0)
          zdx::file_words_to_reals(chunk.data() + (runs[n].first - r.start), runs[n].length, runs[n].out);
    }
    return 0;
  };
  auto packed = [&](const std::vector<double> &v) {
    for (const ValueRun &run : runs)
      std::transform(v.begin() + run.first, v.begin() + run.first + static_cast<std::ptrdiff_t>(run.length), run.out,
                     [](double d) { return static_cast<float>(d); });
  };
  const int length = kleng >= 0 && kleng <= INT_MAX ? static_cast<int>(kleng) : -1;
  read_record(hfilem, hrecfm, hluout, length, static_cast<std::size_t>(std::max<std::int64_t>(kleng, 0)), plain,
              packed, kgrid, klench, hcomment, kresp);
}

void fm_scan_reals(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                   std::int64_t count, const RealScan &scan, int &kgrid, int &klench, std::string &hcomment,
                   int &kresp) {
  count = std::clamp<std::int64_t>(count, 0, std::max<std::int64_t>(kleng, 0));
  std::vector<float> reals;
  auto plain = [&](int unit, std::int64_t first, int words, std::span<const std::int64_t> in_head) {
    reals.resize(static_cast<std::size_t>(std::min<std::int64_t>(count, kChunkWords)));
    if (static_cast<std::size_t>(words) <= in_head.size()) {
      std::transform(in_head.begin(), in_head.begin() + count, reals.begin(),
                     [](std::int64_t x) { return static_cast<float>(std::bit_cast<double>(x)); });
      if (count > 0) scan(0, std::span<const float>(reals.data(), static_cast<std::size_t>(count)));
      return 0;
    }
    if (count == 0) return 0;
    // The words seen in place in the file when they can be, read otherwise
    // a chunk at a time.
    zdx::WordView view;
    int krep = 0;
    zdx::zdxlep_view(krep, unit, hrecfm, first, static_cast<int>(count), true, view);
    if (krep != 0) return krep;
    std::vector<std::int64_t> chunk(view.words ? 0 : reals.size());
    for (std::int64_t done = 0; done < count;) {
      const int n = static_cast<int>(std::min<std::int64_t>(count - done, kChunkWords));
      const std::int64_t *words = view.words ? view.words + done : chunk.data();
      if (!view.words) zdx::zdxlep_file_order(krep, unit, hrecfm, first + done, chunk, n);
      if (krep != 0) return krep;
      zdx::file_words_to_reals(words, static_cast<std::size_t>(n), reals.data());
      scan(done, std::span<const float>(reals.data(), static_cast<std::size_t>(n)));
      done += n;
    }
    return 0;
  };
  auto packed = [&](const std::vector<double> &v) {
    reals.resize(static_cast<std::size_t>(std::min<std::int64_t>(count, kChunkWords)));
    for (std::int64_t done = 0; done < count;) {
      const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(count - done, kChunkWords));
      std::transform(v.begin() + done, v.begin() + done + static_cast<std::ptrdiff_t>(n), reals.begin(),
                     [](double d) { return static_cast<float>(d); });
      scan(done, std::span<const float>(reals.data(), n));
      done += static_cast<std::int64_t>(n);
    }
  };
  const int length = kleng >= 0 && kleng <= INT_MAX ? static_cast<int>(kleng) : -1;
  read_record(hfilem, hrecfm, hluout, length, static_cast<std::size_t>(std::max<std::int64_t>(kleng, 0)), plain,
              packed, kgrid, klench, hcomment, kresp);
}

void fm_check_length(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                     int &kresp) {
  int kgrid = 0;
  bool packed = false;
  fm_check_length(hfilem, hrecfm, hluout, kleng, kgrid, packed, kresp);
}

void fm_check_length(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, std::int64_t kleng,
                     int &kgrid, bool &packed, int &kresp) {
  RecordHead r;
  std::string reason;
  int klench = 0;
  kresp = read_head(hfilem, hrecfm, hluout, r, kgrid, klench, reason);
  packed = r.unpacked >= 0;
  if (kresp == 0 && (r.unpacked >= 0 ? r.unpacked : r.words) != kleng) kresp = kBadDataLength;
  if (kresp == 0) return;
  if (!reason.empty())
    support::write_free(message_unit(hluout), {"Packed record ", support::trim_right(hrecfm), " refused: ", reason});
  failure_lines(kresp, hrecfm, hluout);
}

}  // namespace model_files
