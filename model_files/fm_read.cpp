#include "model_files/fm_read.hpp"

#include <cstring>
#include <vector>

#include "model_files/compress.hpp"
#include "model_files/fm_table.hpp"
#include "model_files/fmopen.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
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

void fm_read(std::string_view hfilem, std::string_view hrecfm, std::string_view hluout, int kleng,
             std::span<std::int64_t> data, int &kgrid, int &klench, std::string &hcomment,
             int &kresp) {
  auto fail = [&](int iresp) {
    failure_lines(iresp, hrecfm, hluout);
    kresp = iresp;
  };
  auto refuse_packed = [&](const std::string &reason) {
    support::write_free(message_unit(hluout),
                        {"Packed record ", support::trim_right(hrecfm), " refused: ", reason});
    fail(kBadPackedData);
  };

  if (hfilem.empty()) return fail(kReadEmptyName);
  if (hfilem.size() > static_cast<std::size_t>(kMaxBaseName)) return fail(kReadNameTooLong);

  const std::string zdx_name = std::string(support::trim(hfilem)) + ".zdx";
  int unit = 0;
  int iresp = 0;
  fmlook(zdx_name, hluout, unit, iresp);
  if (iresp != 0) return fail(iresp);

  int krep = 0;
  int length = 0;
  std::int64_t address = 0;
  zdx::zdxnfo(krep, unit, hrecfm, length, address);
  if (krep != 0) return fail(krep);
  if (length == 0) return fail(kRecordAbsent);
  if (length > kMaxRecordWords) return fail(kRecordTooLong);

  std::vector<std::int64_t> record(static_cast<std::size_t>(length));
  zdx::zdxlec(krep, unit, hrecfm, record, length);
  if (krep != 0) return fail(krep);

  // A record must hold its two header words, its comment and a data word;
  // nothing is read outside it.
  kgrid = low32(record[0]);
  if (length < 2) return fail(kBadDataLength);
  klench = low32(record[1]);
  if (static_cast<std::uint32_t>(klench) > static_cast<std::uint32_t>(kMaxCommentLength))
    return fail(kBadCommentLength);
  const std::int64_t words = static_cast<std::int64_t>(length) - 2 - klench;
  if (words < 1) return fail(kBadDataLength);
  const std::span<const std::int64_t> body =
      std::span<const std::int64_t>(record).subspan(static_cast<std::size_t>(2 + klench));

  std::int64_t unpacked = 0;
  std::int64_t coding = 0;
  if (!get_compheader(body, unpacked, coding)) return refuse_packed("the stream ends inside its head");
  const bool packed = unpacked >= 0;
  const bool fits = kleng >= 0 && data.size() >= static_cast<std::size_t>(kleng);

  if (!packed) {
    if (kleng != words || !fits) return fail(kBadDataLength);
    std::copy(body.begin(), body.begin() + kleng, data.begin());
  } else {
    support::write_free(6, {support::trim_right(hrecfm), " is compressed (old/new/kleng SIZE):", words,
                            unpacked, kleng});
    if (kleng != unpacked || !fits) return fail(kBadDataLength);
    std::vector<double> values(static_cast<std::size_t>(unpacked));
    std::string reason;
    if (!decompress_field(values, unpacked, body, coding, reason)) return refuse_packed(reason);
    for (std::size_t k = 0; k < values.size(); ++k) std::memcpy(&data[k], &values[k], sizeof(double));
  }

  if (hcomment.size() < static_cast<std::size_t>(kMaxCommentLength))
    hcomment.resize(static_cast<std::size_t>(kMaxCommentLength), ' ');
  for (int k = 0; k < klench; ++k)
    hcomment[static_cast<std::size_t>(k)] = static_cast<char>(record[static_cast<std::size_t>(2 + k)] & 0xFF);
  kresp = 0;
}

}  // namespace model_files
