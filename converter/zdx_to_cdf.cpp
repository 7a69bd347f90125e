// ZDX model file to netCDF: parse_zdx, def_ncdf, fill_ncdf.
#include <fcntl.h>
#include <netcdf.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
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
#include "zdx/zdx.hpp"
#include "zdx/zdx_messages.hpp"

namespace converter::mode_util {

namespace md = mode_dimlist;

namespace {

using support::trim_right;
using support::write_free;

// Words of a record read in the first pass when its comment is short.
constexpr std::int64_t kHeadWords = 130;

// Both ends of the range are accepted, so -2147483648 and 2147483647 pass. Callers test with this
// before narrowing a 64-bit word to int, since the cast alone would change an oversized value
// without any sign.
bool fits_int32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

// Ends in fail, which throws Failure, so code after a call may rely on the tested condition being
// false and needs no else branch.
[[noreturn]] void bad_record(const std::string &name, const std::string &why) {
  fail(FILES.input, "n'est pas converti : l'article " + name + " " + why);
}

// Reads the first COUNT words of record NAME, LENGTH words long, into BUF.
void read_words(int kunit, const std::string &name, std::int64_t length, std::int64_t count,
                std::int64_t *buf) {
  // BUF must have room for COUNT words. Asking for fewer words than the record holds is normal
  // here: both passes read only the head of a record when that is enough.
  int krep = 0;
  zdx::zdxlec(krep, kunit, name, std::span<std::int64_t>(buf, static_cast<std::size_t>(count)),
              static_cast<int>(count));
  // Only the head of the record was asked for.
  if (krep == zdx::kRecordLonger && count < length) krep = 0;
  check_zdx(krep, "ZDXLEC", krep > 0 ? "READ" : name, FILES.input,
            "ne peut etre lu : article " + name);
}

// The comment length of a model record of LENGTH words, checked against the
// record: word 2 must leave room for itself and word 1.
std::int64_t comment_length(const std::string &name, std::int64_t length, std::int64_t word2) {
  // Tested first so that LENGTH - 2 below cannot be negative. Callers pass 0 as WORD2 when the
  // record is too short to have a second word, and that 0 is never used because the record is
  // refused here.
  if (length < 2)
    bad_record(name, "de " + std::to_string(length) +
                         " mot n'a pas la forme d'un article de modele (indicateur de grille, "
                         "longueur du commentaire, commentaire, valeurs)");
  // A record of 10 words may announce a comment of up to 8 characters; 8 leaves no value at all
  // and is still accepted, 9 is refused. Callers that need a value must check for one themselves.
  if (word2 < 0 || word2 > length - 2)
    bad_record(name, "de " + std::to_string(length) + " mots annonce un commentaire de " +
                         std::to_string(word2) + " caracteres");
  return word2;
}

// The indicator ends up in the 32-bit integer attribute GRID, so a wider word is refused rather
// than cut.
int grid_indicator(const std::string &name, std::int64_t word1) {
  if (!fits_int32(word1))
    bad_record(name, "a un indicateur de grille hors des entiers de 32 bits (" +
                         std::to_string(word1) + ")");
  return static_cast<int>(word1);
}

// A character code of a text word, checked.
char character(const std::string &name, std::int64_t word, std::int64_t index, const char *where) {
  // Without this test the cast would keep only the low byte: 321 would come out as the character
  // of code 65.
  if (word < 0 || word > 255)
    bad_record(name, std::string("a le mot ") + std::to_string(index) + " " + where + " (" +
                         std::to_string(word) + ") hors des codes de caracteres 0 a 255");
  return static_cast<char>(static_cast<unsigned char>(word));
}

}  // namespace

// Only the first "%" and the first "." are replaced, so "A%B.C" gives "A__B--C" and a second "%"
// would stay. Each replacement adds one character, and the cut to 20 that follows can drop the end
// of a long name; def_ncdf compares the result with the record name and stores the latter as an
// attribute when it cannot be recovered.
std::string netcdf_name(std::string_view record_name) {
  std::string s = str_replace(record_name, "%", "__").substr(0, 20);
  s = str_replace(s, ".", "--").substr(0, 20);
  return std::string(trim_right(s));
}

// A length of 0 from the search means the record is absent, which is reported through KRESP; a
// failed search, a malformed record or an out-of-range value throws instead. A caller that sees
// KRESP -1 is therefore free to apply a default.
int fmreadzdxn1(int kunit, std::string_view name, int &kresp) {
  const std::string n(trim_right(name));
  int krep = 0, klong = 0;
  std::int64_t kposex = 0;
  zdx::zdxnfo(krep, kunit, n, klong, kposex);
  // A failed search is not an absent record.
  check_zdx(krep, "ZDXNFO", "READ", FILES.input, "ne peut etre lu : article " + n);
  if (klong == 0) {
    kresp = -1;
    return 0;
  }
  std::vector<std::int64_t> words(static_cast<std::size_t>(klong));
  read_words(kunit, n, klong, klong, words.data());
  const std::int64_t nc = comment_length(n, klong, klong >= 2 ? words[1] : 0);
  // comment_length lets a record without values through, so this is what keeps the next read
  // inside the vector. With a comment of 5 characters the value is words[7], and the record needs
  // at least 8 words.
  if (nc + 2 >= klong) bad_record(n, "n'a pas de valeur");
  const std::int64_t v = words[static_cast<std::size_t>(nc + 2)];
  if (!fits_int32(v)) bad_record(n, "a la valeur " + std::to_string(v) + " hors des entiers de 32 bits");
  kresp = 0;
  return static_cast<int>(v);
}

// Goes over the records twice: first through the index for names and lengths, then through the
// head of each record for its grid indicator, comment and dimension. MAXLEN becomes the length in
// words of the longest record, which fill_ncdf uses as an upper limit.
void parse_zdx(int kunit, int knbari, workfield_list &fields, std::int64_t &maxlen) {
  int kresp = 0;
  int jphext = fmreadzdxn1(kunit, "JPHEXT", kresp);
  // A file without a JPHEXT record is taken to have a halo of one point.
  if (kresp != 0) jphext = 1;
  // Every grid size, halo included, is a count of 32-bit records and
  // netCDF dimensions: checked before any size is computed from it.
  constexpr std::int64_t kMaxPoints = std::numeric_limits<std::int32_t>::max();
  // An absent size gives 0, without the halo, so it stays distinguishable from a present size of
  // 0. The sum is done in 64 bits and cannot overflow before it is compared with the limit.
  auto size_of = [&](const char *name, std::int64_t extra) -> std::int64_t {
    int r = 0;
    const int v = fmreadzdxn1(kunit, name, r);
    if (r != 0) return 0;
    if (v < 0) bad_record(name, "a la valeur negative " + std::to_string(v));
    if (v + extra > kMaxPoints)
      bad_record(name, "a la valeur " + std::to_string(v) + " : avec le halo, la grille aurait " +
                           std::to_string(v + extra) + " points (au plus " + std::to_string(kMaxPoints) + ")");
    return v + extra;
  };
  // A halo of at least one point on each side is what every model file has;
  // without it a grid of one column or row has no netCDF dimension.
  if (jphext < 1) bad_record("JPHEXT", "a la valeur " + std::to_string(jphext) + " (au moins 1 attendu)");
  // Computed in 64 bits: a JPHEXT of 1073741823 is the largest accepted, its double being
  // 2147483646.
  if (2 * std::int64_t{jphext} > kMaxPoints)
    bad_record("JPHEXT", "a la valeur " + std::to_string(jphext) + " (au plus " +
                             std::to_string(kMaxPoints / 2) + ")");
  // With IMAX 100 and JPHEXT 1, IDIMX is 102. The vertical size gets two extra levels whatever
  // JPHEXT is.
  md::IDIMX = size_of("IMAX", 2 * std::int64_t{jphext});
  md::IDIMY = size_of("JMAX", 2 * std::int64_t{jphext});
  md::IDIMZ = size_of("KMAX", 2);
  // False as soon as IMAX or JMAX is absent; IDIMZ plays no part. Both factors are below 2^31, so
  // the 64-bit product cannot overflow.
  md::GUSEDIM = md::IDIMX * md::IDIMY > 0;
  if (md::GUSEDIM) {
    write_free(6, {"KALIMO 3D, 2D articles DIMENSIONS used :"});
    write_free(6, {"DIMX =", md::IDIMX});
    write_free(6, {"DIMY =", md::IDIMY});
    write_free(6, {"DIMZ =", md::IDIMZ});
  } else {
    write_free(6, {"BEWARE : ALL Kalimo arrays are handled as 1D arrays !"});
  }

  // A negative record count is treated as zero, which leaves the list empty.
  fields.assign(static_cast<std::size_t>(std::max(knbari, 0)), workfield{});
  int krep = 0;
  zdx::zdxpos(krep, kunit);
  check_zdx(krep, "ZDXPOS", "READ", FILES.input, "ne peut etre lu : liste des articles");
  maxlen = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string name(mode_fieldtype::kNameLength, ' ');
    int klong = 0;
    std::int64_t kposex = 0;
    zdx::zdxcas(krep, kunit, name, klong, kposex, true);
    check_zdx(krep, "ZDXCAS", "READ", FILES.input, "ne peut etre lu : liste des articles");
    // A blank name means that the index ran out before the count given by the header was reached.
    if (support::is_blank(name))
      fail(FILES.input, "est incoherent : son en-tete annonce " + std::to_string(fields.size()) +
                            " articles, son index en donne " + std::to_string(i));
    fields[i].name = std::string(trim_right(name));
    fields[i].length = klong;
    maxlen = std::max<std::int64_t>(maxlen, klong);
  }
  // Lengths are in 8-byte words: 131072 words are shown as 1.000 Mo.
  support::write_formatted(6, "('Taille maximale du buffer :',f10.3,' Mo')",
                           {static_cast<double>(maxlen) * 8.0 / 1048576.0});

  md::init_dimcdf();
  std::vector<std::int64_t> head;
  for (workfield &f : fields) {
    const std::int64_t first = std::min(f.length, kHeadWords);
    // At least two words are allocated even for a shorter record, so that head[0] and head[1]
    // exist. Such a record is not read, and comment_length then refuses it.
    head.resize(static_cast<std::size_t>(std::max<std::int64_t>(first, 2)));
    if (f.length >= 2) read_words(kunit, f.name, f.length, first, head.data());
    const std::int64_t n = comment_length(f.name, f.length, f.length >= 2 ? head[1] : 0);
    // A comment of up to 128 characters is already in the 130 words read. One of 200 needs a
    // second read of 202 words, which starts again at word 1, so the indices used below hold in
    // both cases.
    if (n + 2 > first) {
      head.resize(static_cast<std::size_t>(n + 2));
      read_words(kunit, f.name, f.length, n + 2, head.data());
    }
    f.TYPE = mode_fieldtype::get_ftype(f.name);
    f.grid = grid_indicator(f.name, head[0]);
    f.comment.resize(static_cast<std::size_t>(n));
    for (std::int64_t k = 0; k < n; ++k)
      f.comment[static_cast<std::size_t>(k)] =
          character(f.name, head[static_cast<std::size_t>(k + 2)], k + 3, "du commentaire");
    // What remains after the two leading words and the comment is the number of values. It may be
    // 0. fill_ncdf checks the record against this same count later.
    f.dim = md::get_dimcdf(f.length - n - 2);
  }
  write_free(6, {"Nombre de dimensions = ", md::size_dimcdf()});
}

// All dimensions are defined before the first variable, because the variables refer to the ids
// that nc_def_dim stores in the list entries.
void def_ncdf(workfield_list &fields, int ncid) {
  handle_err(nc_put_att_text(ncid, NC_GLOBAL, "Title", std::char_traits<char>::length(kTitle), kTitle),
             "attribut global Title");
  for (md::dimcdf *e = md::first_dimcdf(); e; e = e->next) {
    // An entry without its own netCDF dimension is skipped here; its variables are mapped further
    // down onto the shared X, Y and Z dimensions.
    if (!e->create) continue;
    // A record with no values gets an unlimited dimension, which may hold zero entries.
    const std::size_t len = e->len == 0 ? NC_UNLIMITED : static_cast<std::size_t>(e->len);
    handle_err(nc_def_dim(ncid, e->name.c_str(), len, &e->id), "dimension " + e->name);
  }
  write_free(6, {"------------- NetCDF DEFINITION ---------------"});
  for (workfield &f : fields) {
    // Dimensions, slowest-varying first.
    int dimids[3] = {0, 0, 0};
    int ndims = 0;
    const md::dimcdf *d = f.dim;
    // No dimension entry means a scalar variable; fill_ncdf counts one value for it.
    if (!d) {
      ndims = 0;
    } else if (d->create) {
      dimids[0] = d->id;
      ndims = 1;
    } else if (d->kind == md::kHorizontal && md::PTDIMX && md::PTDIMY) {
      // netCDF varies the last dimension fastest, so X comes last and the values can be written in
      // the order of the record, with X running fastest.
      dimids[0] = md::PTDIMY->id;
      dimids[1] = md::PTDIMX->id;
      ndims = 2;
    } else if (d->kind == md::kThreeD && md::PTDIMX && md::PTDIMY && md::PTDIMZ) {
      dimids[0] = md::PTDIMZ->id;
      dimids[1] = md::PTDIMY->id;
      dimids[2] = md::PTDIMX->id;
      ndims = 3;
    } else if (d->kind == md::kVerticalPlane && md::PTDIMX && md::PTDIMZ) {
      dimids[0] = md::PTDIMZ->id;
      dimids[1] = md::PTDIMX->id;
      ndims = 2;
    } else {
      write_free(6, {"Fatal error in NetCDF dimension definition"});
      fail(FILES.input, "n'est pas converti : article " + f.name);
    }
    const std::string vname = netcdf_name(f.name);
    nc_type type = NC_DOUBLE;
    // The type chosen here also decides the path of the values in fill_ncdf, which asks the file
    // for it: NC_INT and NC_CHAR are checked word by word, NC_DOUBLE is copied as it is.
    switch (f.TYPE) {
      case kTypeInteger:
      case kTypeLogical: type = NC_INT; break;
      case kTypeReal: type = NC_DOUBLE; break;
      case kTypeText: type = NC_CHAR; break;
      default:
        write_free(6, {"ATTENTION : ", trim_right(f.name), " est de TYPE inconnu --> force a REAL"});
        type = NC_DOUBLE;
        break;
    }
    const std::string subject = "variable " + vname + " de l'article " + f.name;
    // Stores the variable id in the field; fill_ncdf uses it both for library calls and as the
    // index into the layout read from the header.
    handle_err(nc_def_var(ncid, vname.c_str(), type, ndims, dimids, &f.id), subject);
    handle_err(nc_put_att_int(ncid, f.id, "GRID", NC_INT, 1, &f.grid), "attribut GRID, " + subject);
    handle_err(nc_put_att_text(ncid, f.id, "COMMENT", f.comment.size(), f.comment.data()),
               "attribut COMMENT, " + subject);
    // A record name that the variable name does not give back (it holds
    // "__" or "--" itself) goes with the variable.
    const std::string name(trim_right(f.name));
    if (record_name(vname) != name)
      handle_err(nc_put_att_text(ncid, f.id, kNameAttribute, name.size(), name.data()),
                 std::string(kNameAttribute) + ", " + subject);
  }
  // Leaves define mode, which must happen before fill_ncdf writes values.
  handle_err(nc_enddef(ncid), "fin des definitions");
}

// Works in two stages: integers and text go through the library inside the loop, while reals are
// only checked and queued, then copied in bulk at the end. If the header's layout does not match
// the queue, the library writes the reals too.
void fill_ncdf(int kunit, int ncid, const workfield_list &fields, std::int64_t maxlen) {
  std::vector<std::int64_t> buffer;
  std::vector<int> ints;
  std::vector<char> chars;
  // Real values are the file's own big-endian words, which are the bytes of
  // netCDF doubles: they are copied from file to file once the library has
  // written everything else.
  struct Copy {
    // Points into FIELDS, which is constant here, so the pointer stays valid until the copies are
    // done.
    const workfield *f;
    std::int64_t from, bytes;
  };
  std::vector<Copy> copies;
  for (const workfield &f : fields) {
    int krep = 0, klong = 0;
    std::int64_t kposex = 0;
    // Searched again because the record's position, needed for the direct copy, was not kept by
    // the first pass.
    zdx::zdxnfo(krep, kunit, f.name, klong, kposex);
    check_zdx(krep, "ZDXNFO", "READ", FILES.input, "ne peut etre lu : article " + f.name);
    const std::int64_t n = static_cast<std::int64_t>(f.comment.size());
    const std::int64_t count = f.dim ? f.dim->len : 1;
    // The variable was defined from the first reading of the record.
    if (klong != n + 2 + count || klong > maxlen)
      bad_record(f.name, "compte " + std::to_string(klong) + " mots, sa variable netCDF en attend " +
                             std::to_string(n + 2 + count));
    nc_type type = NC_DOUBLE;
    handle_err(nc_inq_vartype(ncid, f.id, &type), "valeurs de l'article " + f.name);
    const bool real = type != NC_INT && type != NC_CHAR;
    // For reals only the two leading words and the comment are loaded; the values stay on disk
    // until the copy.
    buffer.resize(static_cast<std::size_t>(real ? n + 2 : klong));
    read_words(kunit, f.name, klong, static_cast<std::int64_t>(buffer.size()), buffer.data());
    // The place of the values is computed from N, so a different comment length would shift every
    // value.
    if (buffer[1] != n)
      bad_record(f.name, "annonce un commentaire de " + std::to_string(buffer[1]) +
                             " caracteres, sa variable netCDF en attend " + std::to_string(n));
    if (real) {
      // KPOSEX counts words from 1. At position 101 with a comment of 5 characters, the values
      // start at byte (101 - 1 + 2 + 5) * 8 = 856. Empty records need no copy.
      if (count > 0) copies.push_back({&f, (kposex - 1 + 2 + n) * 8, count * 8});
      continue;
    }
    const std::int64_t *data = buffer.data() + 2 + n;
    const std::string subject = "valeurs de l'article " + f.name;
    if (type == NC_INT) {
      ints.resize(static_cast<std::size_t>(count));
      for (std::int64_t k = 0; k < count; ++k) {
        if (!fits_int32(data[k]))
          bad_record(f.name, "a la valeur " + std::to_string(data[k]) + " (mot " +
                                 std::to_string(n + 3 + k) + ") hors des entiers de 32 bits");
        ints[static_cast<std::size_t>(k)] = static_cast<int>(data[k]);
      }
      handle_err(nc_put_var_int(ncid, f.id, ints.data()), subject);
    } else {
      chars.resize(static_cast<std::size_t>(count));
      for (std::int64_t k = 0; k < count; ++k)
        chars[static_cast<std::size_t>(k)] = character(f.name, data[k], n + 3 + k, "de texte");
      handle_err(nc_put_var_text(ncid, f.id, chars.data()), subject);
    }
  }
  // Without real values everything has already gone through the library.
  if (copies.empty()) return;

  // Everything the library holds goes to the file first; it writes no
  // values after this.
  handle_err(nc_sync(ncid), "ecriture");
  // The offsets come from the header the library has just written, hence the synchronisation
  // before. A file that is not in a classic format has no such layout and takes the library path.
  const std::optional<classic_layout> layout = read_classic_layout(FILES.temp);
  bool direct = layout.has_value() && layout->header == classic_header::whole;
  for (const Copy &c : copies) {
    if (!direct) break;
    const auto id = static_cast<std::size_t>(c.f->id);
    // One mismatch sends all the reals through the library. Record variables are excluded because
    // their values may be interleaved with those of others, so one contiguous copy would not do.
    direct = id < layout->vars.size() && !layout->vars[id].record && layout->vars[id].bytes == c.bytes;
  }
  if (!direct) {
    // The library writes the values itself.
    for (const Copy &c : copies) {
      const workfield &f = *c.f;
      // The record length is rebuilt from the queue: 800 bytes and a comment of 5 characters make
      // 100 + 2 + 5 = 107 words, of which the last 100 are the values.
      const std::int64_t klong = c.bytes / 8 + 2 + static_cast<std::int64_t>(f.comment.size());
      buffer.resize(static_cast<std::size_t>(klong));
      read_words(kunit, f.name, klong, klong, buffer.data());
      // The words are IEEE doubles bit for bit; the library copies their bytes.
      handle_err(nc_put_var_double(ncid, f.id,
                                   reinterpret_cast<const double *>(buffer.data() + klong - c.bytes / 8)), "valeurs de l'article " + f.name);
    }
    return;
  }
  const int in = ::open(FILES.input.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(FILES.input, "ne peut etre lu : " + std::string(std::strerror(errno)));
  // Opened without truncation, so the header and the values already written by the library are
  // kept.
  const int out = ::open(FILES.temp.c_str(), O_WRONLY | O_CLOEXEC);
  if (out < 0) {
    ::close(in);
    fail(FILES.output, "ne peut etre ecrit : " + std::string(std::strerror(errno)));
  }
  for (const Copy &c : copies) {
    // Both offsets are explicit, so the order of the copies does not matter and neither
    // descriptor's position is used.
    const int e = copy_bytes(in, c.from, out, layout->vars[static_cast<std::size_t>(c.f->id)].begin, c.bytes);
    if (e == 0) continue;
    ::close(in);
    ::close(out);
    if (e == EIO) fail(FILES.input, "est tronque (valeurs de l'article " + c.f->name + ")");
    fail(FILES.output, "ne peut etre ecrit : valeurs de l'article " + c.f->name + " (" + std::strerror(e) + ")");
  }
  ::close(in);
  // A write error can surface only at the close, so its result counts as part of the write.
  if (::close(out) != 0) fail(FILES.output, "ne peut etre ecrit : " + std::string(std::strerror(errno)));
}

}  // namespace converter::mode_util
