// netCDF file to ZDX model file: parse_cdf, build_zdx.
#include <fcntl.h>
#include <netcdf.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converter/mode_dimlist.hpp"
#include "converter/mode_fieldtype.hpp"
#include "converter/mode_util.hpp"
#include "converter/netcdf_layout.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/zeroed_storage.hpp"
#include "zdx/zdx.hpp"

namespace converter::mode_util {

namespace md = mode_dimlist;

namespace {

using support::fit;
using support::trim_right;
using support::write_free;

// Longest record the record-file library writes, in words.
constexpr std::int64_t kMaxRecordWords = INT_MAX;
// The limit parse_cdf puts on a record name, in characters. Its error message spells the number
// out as text, so the two change together.
constexpr std::size_t kRecordNameLength = 16;

// The variable is named in the message and the conversion ends here: fail throws Failure, so the
// checks that call this need no return of their own.
[[noreturn]] void bad_variable(const std::string &name, const std::string &why) {
  fail(FILES.input, "n'est pas converti : la variable " + name + " " + why);
}

// The double variables of the input whose values can be copied from the
// file itself: a classic file read whole, a variable outside the record
// dimension whose bytes are exactly its values.
class FileCopies {
 public:
  // A descriptor is opened only when the classic header was read whole. In the other cases fd_
  // stays -1, and usable then refuses every variable, which sends the values through the netCDF
  // library.
  explicit FileCopies(int ncid) : ncid_(ncid) {
    layout_ = read_classic_layout(FILES.input);
    if (layout_ && layout_->header == classic_header::whole) fd_ = ::open(FILES.input.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ~FileCopies() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Two objects holding the same descriptor would both close it.
  FileCopies(const FileCopies &) = delete;
  FileCopies &operator=(const FileCopies &) = delete;

  // Tells whether COUNT values of F can go from file to file. The descriptor is tested first
  // because an open one implies that layout_ holds a value, which the next test dereferences.
  bool usable(const workfield &f, std::int64_t count) const {
    if (fd_ < 0 || f.id < 0 || static_cast<std::size_t>(f.id) >= layout_->vars.size()) return false;
    nc_type type = NC_NAT;
    if (nc_inq_vartype(ncid_, f.id, &type) != NC_NOERR || type != NC_DOUBLE) return false;
    const classic_variable &v = layout_->vars[static_cast<std::size_t>(f.id)];
    // The byte count must be exactly that of the values: 10 doubles need v.bytes equal to 80, so a
    // padded or differently sized variable is refused. The whole range must also lie inside the
    // file.
    return !v.record && v.bytes == 8 * count && v.begin >= 0 && v.begin + v.bytes <= layout_->file_size;
  }
  int fd() const { return fd_; }
  // Makes no check of its own: call it only for a field that usable has accepted.
  std::int64_t begin(const workfield &f) const { return layout_->vars[static_cast<std::size_t>(f.id)].begin; }

 private:
  int ncid_;
  std::optional<classic_layout> layout_;
  int fd_ = -1;
};

}  // namespace

// str_replace changes the first occurrence only and drops trailing blanks: "A__B--C" gives
// "A%B.C", but "A__B__C" gives "A%B__C".
std::string record_name(std::string_view variable_name) {
  return str_replace(str_replace(variable_name, "__", "%"), "--", ".");
}

// First pass: describes each variable in FIELDS without reading its values, and refuses those that
// no record can hold. MAXNEED receives the largest sum of value and comment words, from which
// build_zdx sizes its buffer.
void parse_cdf(int ncid, workfield_list &fields, std::int64_t &maxneed) {
  int nvars = 0;
  handle_err(nc_inq_nvars(ncid, &nvars), "nombre de variables");
  fields.assign(static_cast<std::size_t>(std::max(nvars, 0)), workfield{});
  // Must come before the first get_dimcdf below, since it empties the list those entries go into.
  md::init_dimcdf();
  maxneed = 0;
  // Record name -> the variable that gives it.
  std::map<std::string, std::string> records;
  for (int varid = 0; varid < nvars; ++varid) {
    workfield &f = fields[static_cast<std::size_t>(varid)];
    f.id = varid;
    char name[NC_MAX_NAME + 1] = {};
    handle_err(nc_inq_varname(ncid, varid, name), "nom de la variable " + std::to_string(varid + 1));
    f.name = name;
    const std::string subject = "variable " + f.name;

    nc_type type = NC_NAT;
    handle_err(nc_inq_vartype(ncid, varid, &type), subject);
    // Both floating types become reals because build_zdx reads them with nc_get_var_double, which
    // converts floats. A type outside this list is announced and then read as doubles too.
    switch (type) {
      case NC_CHAR: f.TYPE = kTypeText; break;
      case NC_INT: f.TYPE = kTypeInteger; break;
      case NC_FLOAT:
      case NC_DOUBLE: f.TYPE = kTypeReal; break;
      default:
        write_free(6, {"Attention : variable ", trim_right(f.name),
                       " a un TYPE non reconnu par le convertisseur."});
        write_free(6, {"--> TYPE force a REAL(KIND 8) dans ZDX !"});
        f.TYPE = kTypeUndetermined;
        break;
    }

    int ndims = 0;
    handle_err(nc_inq_varndims(ncid, varid, &ndims), subject);
    // Must precede nc_inq_vardimid, which writes one id per dimension into an array of
    // kMaxVarDims.
    if (ndims > kMaxVarDims)
      bad_variable(f.name, "a " + std::to_string(ndims) + " dimensions, le convertisseur en traite au plus " +
                               std::to_string(kMaxVarDims));
    // A variable without dimensions keeps this count of 1 and a null dim.
    std::int64_t count = 1;
    if (ndims > 0) {
      int dimids[kMaxVarDims] = {};
      handle_err(nc_inq_vardimid(ncid, varid, dimids), subject);
      for (int k = 0; k < ndims; ++k) {
        std::size_t len = 0;
        handle_err(nc_inq_dimlen(ncid, dimids[k], &len), subject);
        // Dividing the limit tests the product before it is formed, so count cannot overflow. With
        // count and len both 50000, 2147483647 / 50000 is 42949, and the variable is refused. A
        // zero length skips the division and makes the count 0.
        if (len != 0 && static_cast<std::uint64_t>(count) > static_cast<std::uint64_t>(kMaxRecordWords) / len)
          bad_variable(f.name, "a trop de valeurs pour un article ZDX");
        count *= static_cast<std::int64_t>(len);
      }
      // Returns null when the count is 1, even for a variable with dimensions; build_zdx reads a
      // null dim as one value.
      f.dim = md::get_dimcdf(count);
    }

    nc_type att_type = NC_NAT;
    std::size_t att_len = 0;
    handle_err(nc_inq_att(ncid, varid, "GRID", &att_type, &att_len), "attribut GRID de la " + subject);
    // nc_get_att_int writes every value of the attribute, and f.grid has room for one.
    if (att_len != 1)
      bad_variable(f.name, "a un attribut GRID de " + std::to_string(att_len) + " valeurs au lieu d'une");
    handle_err(nc_get_att_int(ncid, varid, "GRID", &f.grid), "attribut GRID de la " + subject);
    handle_err(nc_inq_att(ncid, varid, "COMMENT", &att_type, &att_len),
               "attribut COMMENT de la " + subject);
    // Sized beforehand because nc_get_att_text stores exactly att_len characters and no
    // terminator. An empty comment is accepted, a missing one is not.
    f.comment.assign(att_len, ' ');
    if (att_len > 0)
      handle_err(nc_get_att_text(ncid, varid, "COMMENT", f.comment.data()),
                 "attribut COMMENT de la " + subject);

    std::string rname = record_name(f.name);
    // The attribute is optional: when it is absent, the name derived from the variable's stands.
    // When present it wins, without its trailing blanks.
    if (nc_inq_att(ncid, varid, kNameAttribute, &att_type, &att_len) == NC_NOERR) {
      std::string given(att_len, ' ');
      if (att_len > 0)
        handle_err(nc_get_att_text(ncid, varid, kNameAttribute, given.data()),
                   std::string("attribut ") + kNameAttribute + " de la " + subject);
      rname = std::string(trim_right(given));
      if (rname.empty()) bad_variable(f.name, std::string("a un attribut ") + kNameAttribute + " blanc");
    }
    f.record = rname;
    if (rname.size() > kRecordNameLength)
      bad_variable(f.name, "donne le nom d'article " + rname + " de plus de 16 caracteres");
    // Two variables with one record name would collide in the output. On a duplicate, emplace
    // leaves the first entry in place, so it->second is the variable that took the name earlier.
    const auto [it, inserted] = records.emplace(rname, f.name);
    if (!inserted)
      bad_variable(f.name, "donne le nom d'article " + rname + " deja donne par la variable " + it->second);
    const std::int64_t n = static_cast<std::int64_t>(f.comment.size());
    // A record holds two leading words, one word per comment character, then the values. A comment
    // of 100 characters thus leaves room for 2147483545 values. This bound is what lets build_zdx
    // cast the record length to int.
    if (count > kMaxRecordWords - 2 - n) bad_variable(f.name, "a trop de valeurs pour un article ZDX");
    // Leaves out the two leading words, which build_zdx adds.
    maxneed = std::max(maxneed, count + n);
  }
}

// Second pass: writes one record per field, in the order of FIELDS. MAXNEED must come from the
// parse_cdf call that filled FIELDS, as nothing here checks the buffer's bounds.
void build_zdx(int ncid, int kunit, const workfield_list &fields, std::int64_t maxneed) {
  write_free(6, {"Taille buffer = ", maxneed + 2});
  // Only what a record holds of the buffer is ever touched.
  std::vector<std::int64_t, support::ZeroedAllocator<std::int64_t>> words(static_cast<std::size_t>(maxneed + 2));
  std::vector<int> ints;
  std::vector<char> chars;
  // The doubles of a classic file are big-endian 64-bit words as a ZDX
  // record holds them: they go from file to file as the record is written.
  const FileCopies copies(ncid);
  for (const workfield &f : fields) {
    const std::int64_t n = static_cast<std::int64_t>(f.comment.size());
    // Record layout: grid indicator, comment length n, n comment words, values. With a comment of
    // 5 characters the values start at words[7].
    words[0] = f.grid;
    words[1] = n;
    // One character per word; the unsigned cast keeps bytes above 127 from becoming negative
    // words.
    for (std::int64_t k = 0; k < n; ++k)
      words[static_cast<std::size_t>(k + 2)] = static_cast<unsigned char>(f.comment[static_cast<std::size_t>(k)]);
    const std::int64_t count = f.dim ? f.dim->len : 1;
    std::int64_t *data = words.data() + 2 + n;
    const std::string subject = "valeurs de la variable " + f.name;
    switch (f.TYPE) {
      case kTypeInteger:
      case kTypeLogical:
        // The library fills 32-bit ints, which are then widened one by one, sign included, to the
        // record's 64-bit words.
        ints.resize(static_cast<std::size_t>(count));
        handle_err(nc_get_var_int(ncid, f.id, ints.data()), subject);
        for (std::int64_t k = 0; k < count; ++k) data[k] = ints[static_cast<std::size_t>(k)];
        break;
      case kTypeReal:
        // The values are not read at all here, so data still holds what an earlier variable left.
        // The write below must therefore make the same test and take them from the input file.
        if (copies.usable(f, count)) break;
        // The library stores the doubles' bytes: the words are their bit patterns.
        handle_err(nc_get_var_double(ncid, f.id, reinterpret_cast<double *>(data)), subject);
        break;
      case kTypeText:
        chars.resize(static_cast<std::size_t>(count));
        handle_err(nc_get_var_text(ncid, f.id, chars.data()), subject);
        for (std::int64_t k = 0; k < count; ++k) data[k] = static_cast<unsigned char>(chars[static_cast<std::size_t>(k)]);
        break;
      default:
        write_free(6, {"Default (ERROR) -->", fit(f.name, 32), ",len = ", count});
        handle_err(nc_get_var_double(ncid, f.id, reinterpret_cast<double *>(data)), subject);
        break;
    }
    const std::string &rname = f.record;
    // The buffer serves all records in turn; the spans below stop at this length, so words left by
    // a longer record are not written.
    const std::int64_t klong = n + 2 + count;
    int krep = 0;
    // Only the n + 2 leading words come from the buffer, while klong still counts the values to be
    // copied from the file.
    if (f.TYPE == kTypeReal && copies.usable(f, count))
      zdx::zdxecr_copy(krep, kunit, rname, std::span<const std::int64_t>(words.data(), static_cast<std::size_t>(n + 2)),
                       copies.fd(), copies.begin(f), static_cast<int>(klong));
    else
      zdx::zdxecr(krep, kunit, rname, std::span<const std::int64_t>(words.data(), static_cast<std::size_t>(klong)),
                  static_cast<int>(klong));
    // check_zdx adds the unit status text to positive codes, so the subject is then the operation;
    // for negative codes it is the record name.
    check_zdx(krep, "ZDXECR", krep > 0 ? "WRITE" : rname, FILES.output, "ne peut etre ecrit : article " + rname);
  }
}

}  // namespace converter::mode_util
