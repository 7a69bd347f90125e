// PRINT on one group of the current file: values inside index limits,
// dimensions, processes, times, all values into the values file, extremes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "model_files/modd_dim1.hpp"
#include "model_files/modd_parameters.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/values_file.hpp"
#include "zephlot/main/prints.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/missing_value.hpp"

namespace zephlot {

namespace {

namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace fd = modd_files_diachro;
using support::Item;
using support::write_formatted;

constexpr const char *kStars = "(1X,78(1H*))";
// Mark of an entry that was not filled in the height and time tables. It is compared with ==, so
// it must stay a float with exactly this value.
constexpr float kEmpty = -1.E-15f;
constexpr int kMaxLimitsText = 40;
// Six dimensions with a low and a high limit each, in the order I, J, K, T, N, P.
constexpr int kLimitValues = 12;

// Extents of the loaded values.
struct Extents {
  int ni = 0, nj = 0, nk = 0, nt = 0, nn = 0, np = 0;
};

// XVAR must be allocated. print_group calls this after load has returned true, and load treats an
// unallocated XVAR as a failure.
Extents extents() {
  auto e = [](int d) { return static_cast<int>(al::XVAR.extent(d)); };
  return {e(1), e(2), e(3), e(4), e(5), e(6)};
}

template <class A>
int ext(const A &array, int d) {
  // Giving 0 for a table that is not allocated lets callers guard an access with one size
  // comparison, without a separate test.
  return array.allocated() ? static_cast<int>(array.extent(d)) : 0;
}

// The group name: the first word after "PRINT", 16 characters.
std::string group_name(std::string_view d, int print) {
  // The keyword has 5 letters, so with PRINT at position 1 the rest starts at index 5. The start
  // is capped at the length because substr throws beyond it. "PRINT ABC DIM" gives ABC padded to
  // 16 characters. The name ends at a blank, so an opening parenthesis needs a blank before it to
  // stay out of the name.
  std::string_view rest = print > 0 ? d.substr(std::min(d.size(), static_cast<std::size_t>(print - 1 + 5))) : "";
  rest = support::trim_left(rest);
  rest = rest.substr(0, rest.find(' '));
  return support::fit(rest, 16);
}

std::string n_text(int n) { return support::format("(I5)", {n}); }

// Types whose N-th column has its own times; the others share column 1 of the time table.
bool per_column_type() { return lh::CTYPE == "DRST" || lh::CTYPE == "RAPL" || lh::CTYPE == "RSPL"; }

// Column of the time table for N: its own column for the column types.
int time_column(int n) { return per_column_type() ? n : 1; }

// Valid levels of column N: the last level whose height is not the empty
// mark (1 when none); all levels when the height table has no such column.
int valid_levels(int n, int nk) {
  // Columns may be filled to different heights, with the unused top levels holding kEmpty. The
  // scan runs from the top down: with NK = 40 and levels 38 to 40 empty the result is 37. An empty
  // mark below a filled level does not stop the count, since the first filled level met from above
  // decides.
  const auto &z = al::XTRAJZ;
  if (ext(z, 1) < nk || ext(z, 2) < 1 || ext(z, 3) < n) return nk;
  for (int k = nk; k >= 1; --k)
    if (z(k, 1, n) != kEmpty) return k;
  return 1;
}

// Valid times of column N, the same way from the time table.
int valid_times(int n, int nt) {
  const auto &t = al::XTRAJT;
  // The column has to be chosen before the size test, because a type with its own time columns
  // needs column N to exist while the others need just the first.
  const int c = time_column(n);
  if (ext(t, 1) < nt || ext(t, 2) < c) return nt;
  for (int i = nt; i >= 1; --i)
    if (t(i, c) != kEmpty) return i;
  return 1;
}

// Time of index T of column C, 0 when the table has no such entry.
float time_value(int t, int c) {
  const auto &tt = al::XTRAJT;
  if (t < 1 || t > ext(tt, 1) || c < 1 || c > ext(tt, 2)) return 0.f;
  return tt(t, c);
}

// Banner shared by the DIM, PROC, TIME and MNMX listings. Each asks for it, and the flag lets the
// first request alone print it, so the same object must be passed by reference through one
// directive.
struct Header {
  std::string group;
  bool printed = false;
  void print() {
    if (printed) return;
    say({" ******** GROUP: ", group, " ******* TYPE: ", support::fit(lh::CTYPE, 4), " ******* "});
    write_formatted(kStdout, kStars, {});
    printed = true;
  }
};

// ---------------------------------------------------------------------------
// Loading

bool load(const std::string &file, const std::string &listing, const std::string &group) {
  // LPBREAD is the failure flag of the whole sequence: each step runs only if its conditions still
  // hold after the one before, and a true flag at the end means that the group cannot be listed.
  // The store is emptied first so that values of an earlier group cannot pass for this one.
  free_loaded_group();  // the reader needs an empty store
  // A flag left over from an earlier directive would otherwise count as a failure of this load.
  al::LPBREAD = false;
  verif_group(file, listing, group);
  if (modd_several_records::LGROUP) read_diachro(file, listing, group);
  // This second step is skipped after a failed read, and when LFC1 is set.
  if (!al::LPBREAD && !fd::LFC1) realloc_and_load(group);
  // A run that raised no flag but left no values is turned into a failure here, so callers may
  // read XVAR without testing it.
  if (!al::LPBREAD && !al::XVAR.allocated()) al::LPBREAD = true;
  if (al::LPBREAD) {
    // A failed load leaves an empty store and a clear flag, so the next directive starts afresh;
    // the return value is what tells print_group to stop.
    free_loaded_group();
    al::LPBREAD = false;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Limits

// Reads the limits between the parentheses into LIMITS (pairs low, high for
// I, J, K, T, N, P). False after a message when the text is not a list of
// at most six index pairs written i, i:j separated by commas.
bool read_limits(std::string_view d, const PrintKeys &keys, int (&limits)[kLimitValues]) {
  // Dimensions that are not written keep 1:1. For "1:5,2" the twelve limits become 1 5 2 2 and
  // then eight ones.
  std::fill(std::begin(limits), std::end(limits), 1);
  std::string_view text;
  // The 1-based position of "(" is also the 0-based index of the character after it. In "PRINT ABC
  // (1:5,2)" the parentheses stand at 11 and 17, so the text is 5 characters from index 11:
  // "1:5,2". Empty or reversed parentheses leave the text empty, which is accepted as 1:1 in each
  // dimension.
  if (keys.close > keys.open + 1) text = d.substr(keys.open, keys.close - keys.open - 1);
  text = support::trim(text);
  auto refuse = [&](const char *why) {
    say({" ** print : limites ", why, " : (", text, ")"});
    say({"    forme attendue : (i1:i2,j1:j2,k1:k2,t1:t2,n1:n2,p1:p2), au plus 40 caracteres"});
    return false;
  };
  if (text.size() > static_cast<std::size_t>(kMaxLimitsText)) return refuse("trop longues");
  if (text.empty()) return true;
  // N counts the limits stored so far, and its parity carries the state: odd means that a low
  // limit is waiting for its high one. K is where the current number starts.
  int n = 0;
  std::size_t k = 0;
  // Refuses a thirteenth limit, an empty field and anything that read_integer does not accept, so
  // "1,,3" and "1:a" both end in the message.
  auto store = [&](std::size_t from, std::size_t to) {
    if (n >= kLimitValues) return false;
    int value = 0;
    const std::string_view field = support::trim(text.substr(from, to - from));
    if (field.empty() || !support::read_integer(field, value)) return false;
    limits[n++] = value;
    return true;
  };
  auto pair_up = [&]() {
    if (n % 2 == 1) {
      if (n >= kLimitValues) return false;
      limits[n] = limits[n - 1];
      ++n;
    }
    return true;
  };
  for (std::size_t q = 0; q < text.size(); ++q) {
    const char c = text[q];
    if (c == ':') {
      // An odd N at a colon means that this pair already has its colon, so "1:2:3" is refused at
      // the second one.
      if (n % 2 == 1 || !store(k, q)) return refuse("illisibles");
      k = q + 1;
    } else if (c == ',') {
      if (!store(k, q) || !pair_up()) return refuse("illisibles");
      k = q + 1;
    } else if (q + 1 == text.size()) {
      // The last number has no separator after it, so the end of the text closes it; Q + 1 takes
      // in its last character.
      if (!store(k, q + 1) || !pair_up()) return refuse("illisibles");
    }
  }
  // A separator in last place went to its own branch above, so the number missing after it was
  // never noticed in the loop.
  if (text.back() == ':' || text.back() == ',') return refuse("illisibles");
  return true;
}

// Cuts the limits to the extents of the group; true when one was changed.
bool cut_limits(int (&limits)[kLimitValues], const Extents &e) {
  // Same order as the limits, so pair D is cut to sizes[D]. With 20 columns, 0:50 becomes 1:20. A
  // dimension without entries gets 1:0, an empty range that keeps the loops from reading XVAR. A
  // low limit above its high one is not swapped, and its loop simply does not run.
  const int sizes[6] = {e.ni, e.nj, e.nk, e.nt, e.nn, e.np};
  bool cut = false;
  for (int d = 0; d < 6; ++d)
    for (int s = 0; s < 2; ++s) {
      int &v = limits[2 * d + s];
      const int w = sizes[d] < 1 ? (s == 0 ? 1 : 0) : std::clamp(v, 1, sizes[d]);
      if (w != v) cut = true;
      v = w;
    }
  return cut;
}

std::vector<Item> limit_items(const int (&limits)[kLimitValues]) {
  return std::vector<Item>(std::begin(limits), std::end(limits));
}

void list_limits(std::string_view d, const PrintKeys &keys, const Extents &e) {
  int l[kLimitValues];
  // A refusal ends this listing alone; the other listings of the directive still run.
  if (!read_limits(d, keys, l)) return;
  std::vector<Item> line{" ** print Limites du domaine demande en impression "};
  for (const Item &v : limit_items(l)) line.push_back(v);
  say(line);
  // The limits as typed are shown before this, so the user sees both what was asked and what is
  // really printed. The cut must come before the loops, which use the limits as indices of XVAR.
  if (cut_limits(l, e)) {
    std::vector<Item> cut{" ** print : limites ramenees aux dimensions du groupe "};
    for (const Item &v : limit_items(l)) cut.push_back(v);
    say(cut);
  }
  // The names are copies taken after the cut, in the order in which read_limits stores the pairs.
  const auto [il, ih, jl, jh, kl, kh, tl_, th, nl, nh, pl, ph] = l;
  for (int p = pl; p <= ph; ++p)
    for (int n = nl; n <= nh; ++n) {
      if (ph != pl || nh != nl) say({" INDICES P et N ", p, " ", n});
      for (int t = tl_; t <= th; ++t) {
        if (th != tl_) say({" INDICE T ", t});
        for (int k = kl; k <= kh; ++k) {
          say({" INDICE K= ", k});
          write_formatted(kStdout, kStars, {});
          // Blocks of five columns; a range that ends before it starts
          // still gets one block, without columns.
          const int m = ih - il + 1;
          // Number of blocks of five, rounded up. For columns 3 to 14 M is 12: 12/5 gives 2, and
          // as 11 >= 10 a third is added, for 3-7, 8-12 and 13-14. For 10 columns 9 >= 10 is false
          // and 2 blocks are enough.
          int blocks = std::max(1, m / 5);
          if (m - 1 >= 5 * blocks) ++blocks;
          int first = il;
          int last = std::min(std::min(il, e.ni) + 4, ih);
          for (int b = 1; b <= blocks; ++b) {
            std::vector<Item> head;
            for (int i = first; i <= last; ++i) head.emplace_back(i);
            write_formatted(kStdout, "(' J   I-> ',3X,I4,6X,3(6X,I4,6X),(6X,I4,2X))", head);
            write_formatted(kStdout, kStars, {});
            // J runs downwards, so the highest row is printed first and J increases towards the
            // top of the page.
            for (int j = jh; j >= jl; --j) {
              std::vector<Item> row{j};
              for (int i = first; i <= last; ++i) row.emplace_back(al::XVAR(i, j, k, t, n, p));
              write_formatted(kStdout, "(I4,2X,5(1X,E14.7))", row);
            }
            first = last + 1;
            last = std::min(last + 5, ih);
          }
          write_formatted(kStdout, kStars, {});
        }
      }
    }
}

// ---------------------------------------------------------------------------
// DIM

void list_dim(Header &header, const Extents &e) {
  // The types with a fixed grid show model sizes, the zoom limits and the compression switches;
  // the others show the extents of the trajectory tables instead. Both write the six extents of
  // XVAR first, then those of the tables that go with it, where 0 stands for a table that is not
  // allocated.
  header.print();
  const std::string &type = lh::CTYPE;
  if (type == "CART" || type == "MASK" || type == "SPXY") {
    // The last item is the constant 1, printed under the JPVEXT label.
    write_formatted(kStdout, "(1X,'NIMAX=',I4,4X,'NJMAX=',I4,4X,'NKMAX=',I4,4X,'JPHEXT=',      I2,5X,'JPVEXT=',I2)",
                    {modd_dim1::NIMAX, modd_dim1::NJMAX, modd_dim1::NKMAX, modd_parameters::JPHEXT, 1});
    write_formatted(kStdout, "(1X,'NIL=',I4,4X,'NIH=',I4,4X,'NJL=',I4,4X,'NJH=',I4,4X        ,'NKL=',I4,4X,'NKH=',I4)",
                    {lh::NIL, lh::NIH, lh::NJL, lh::NJH, lh::NKL, lh::NKH});
    write_formatted(kStdout, "(1X,'LICP=',L1,18X,'LJCP=',L1,18X,'LKCP=',L1)", {lh::LICP, lh::LJCP, lh::LKCP});
    write_formatted(kStdout,
                    "(1X,'(',I4,',',I4,',',I4,',',I4,',',I1,',',I2,') (',I4,',',I1,') (',     I2,') (',I2,') "
                    "(',I2,') (',I1,') (',I2,',',I4,')')",
                    {e.ni, e.nj, e.nk, e.nt, e.nn, e.np, ext(al::XTRAJT, 1), ext(al::XTRAJT, 2), ext(al::CTITRE, 1),
                     ext(al::CUNITE, 1), ext(al::CCOMMENT, 1), ext(al::NGRIDIA, 1), ext(al::XDATIME, 1),
                     ext(al::XDATIME, 2)});
    if (type == "MASK") {
      const auto &m = al::XMASK;
      write_formatted(kStdout, "(1X,'(',I4,',',I4,',',I1,',',I4,',',I2,',',I1,')')",
                      {ext(m, 1), ext(m, 2), ext(m, 3), ext(m, 4), ext(m, 5), ext(m, 6)});
    }
    write_formatted(kStdout, kStars, {});
    // For this type each N is one mask, so the names MASK1, MASK2 and so on are made from the N
    // extent, eight a line.
    if (type == "MASK") {
      std::vector<Item> names;
      for (int m = 1; m <= e.nn; ++m)
        names.emplace_back(support::fit("MASK" + support::format(m <= 9 ? "(I1)" : "(I2)", {m}), 8));
      write_formatted(kStdout, "(10(1X,8(A8,'*'),/))", names);
      write_formatted(kStdout, kStars, {});
    }
    return;
  }
  const auto &x = al::XTRAJX, &y = al::XTRAJY, &z = al::XTRAJZ;
  write_formatted(kStdout,
                  "(1X,'(',I4,',',I4,',',I4,',',I6,',',I2,',',I2,') (',I6,',',I2,') (',     I2,',',I6,',',I4,')')",
                  {e.ni, e.nj, e.nk, e.nt, e.nn, e.np, ext(al::XTRAJT, 1), ext(al::XTRAJT, 2), ext(x, 1), ext(x, 2),
                   ext(x, 3)});
  write_formatted(kStdout,
                  "(1X,'(',I4,',',I6,',',I4,') (',I4,',',I6,',',I4,  ') (',I4,') (',I4,') (',I4,') (',I4,') "
                  "(',I2,',',I6,')')",
                  {ext(y, 1), ext(y, 2), ext(y, 3), ext(z, 1), ext(z, 2), ext(z, 3), ext(al::CTITRE, 1),
                   ext(al::CUNITE, 1), ext(al::CCOMMENT, 1), ext(al::NGRIDIA, 1), ext(al::XDATIME, 1),
                   ext(al::XDATIME, 2)});
  // With several N the extents of XVAR are those of the common storage; these lines add how many
  // levels and times each N really fills.
  if (e.nn >= 2) {
    write_formatted(kStdout, kStars, {});
    for (int n = 1; n <= e.nn; ++n)
      write_formatted(kStdout, "(1X,A4,' N:',A5,'  *  XVAR(',I4,I4,I4,I6,' ,,',I4,' )')",
                      {support::fit(lh::CTYPE, 4), n_text(n), e.ni, e.nj, valid_levels(n, e.nk),
                       valid_times(n, e.nt), e.np});
    write_formatted(kStdout, kStars, {});
  }
}

// ---------------------------------------------------------------------------
// PROC and TIME

void list_proc(Header &header) {
  header.print();
  write_formatted(kStdout, "(1X,'g',6X,'*',7X,'TITRE',7X,'*',7X,'UNITE',8X,'*',10X,'COMMENT.')", {});
  write_formatted(kStdout, kStars, {});
  for (int p = 1; p <= ext(al::CTITRE, 1); ++p) {
    // Shifts the text left and fits it to kTextLength in the loaded table itself, not just in the
    // copy returned. The fixed length matters below: substr(26, 26) throws on a text shorter than
    // 26 characters. A table with no entry P gives blanks of the same length.
    auto text = [p](support::FArray<std::string, 1> &t) -> std::string {
      if (p > ext(t, 1)) return std::string(al::kTextLength, ' ');
      t(p) = support::fit(support::adjustl(t(p)), al::kTextLength);
      return t(p);
    };
    const std::string title = text(al::CTITRE), unit = text(al::CUNITE), comment = text(al::CCOMMENT);
    const int grid = p <= ext(al::NGRIDIA, 1) ? al::NGRIDIA(p) : 0;
    const std::string proc = support::fit("PROC" + support::format(p <= 9 ? "(I1)" : "(I2)", {p}), 6);
    write_formatted(kStdout, "(1X,I1,A6,'* ',A17,1X,'*',1X,A18,    ' * ',A26)",
                    {grid, proc, title.substr(0, 17), unit.substr(0, 18), comment.substr(0, 26)});
    // Texts longer than their columns continue on a second line: title characters 18 to 34, unit
    // 19 to 36, comment 27 to 52. What lies beyond does not print.
    if (support::len_trim(comment) > 26 || support::len_trim(title) > 17 || support::len_trim(unit) > 18)
      write_formatted(kStdout, "(8X,'* ',A17,' * ',A18,' * ',A26)",
                      {title.substr(17, 17), unit.substr(18, 18), comment.substr(26, 26)});
  }
  write_formatted(kStdout, kStars, {});
}

// Names and values of the times FIRST to LAST of column C.
void time_lines(int first, int last, int width, int c, bool wide) {
  std::vector<Item> names, values;
  for (int t = first; t <= last; ++t) {
    // Width 0 means one column up to 9 and two beyond, so TIME9 is followed by TIME10. A given
    // width is used for each name, so the caller picks one that holds LAST.
    const int w = width > 0 ? width : (t <= 9 ? 1 : 2);
    names.emplace_back(support::fit("TIME" + support::format("(I" + std::to_string(w) + ")", {t}), wide ? 17 : 8));
    values.emplace_back(time_value(t, c));
  }
  // Names and values use cells of the same width, 8 or 17 characters before the star, so each time
  // stands under its name. Wide cells fit four to a line instead of eight.
  write_formatted(kStdout, wide ? "(1X,4(A17,'*'))" : "(1X,8(A8,'*'))", names);
  write_formatted(kStdout, kStars, {});
  write_formatted(kStdout, wide ? "(1X,4(F8.0,9X,'*'))" : "(1X,8(F8.0,'*'))", values);
  write_formatted(kStdout, kStars, {});
}

// Shows the first eight times and, for a longer series, the end of it. With 12 times the second
// part is 9 to 12; with 50 it is 43 to 50; from 10000 on it is the last four in wide cells. The
// branches differ in the number of digits needed for the last index. Empty times at the end are
// left out by valid_times.
void list_time(Header &header, int n, const Extents &e) {
  header.print();
  const int mt = valid_times(n, e.nt);
  const int c = time_column(n);
  time_lines(1, std::min(mt, 8), 1, c, false);
  if (mt <= 8) return;
  if (mt <= 16) time_lines(9, mt, 0, c, false);
  else if (mt <= 99) time_lines(mt - 7, mt, 2, c, false);
  else if (mt <= 999) time_lines(mt - 7, mt, 3, c, false);
  else if (mt <= 9999) time_lines(mt - 7, mt, 4, c, false);
  else if (mt <= 99999) time_lines(mt - 3, mt, 5, c, true);
  else time_lines(mt - 3, mt, 6, c, true);
}

// ---------------------------------------------------------------------------
// VAL

void list_values(const Extents &e) {
  // The argument is the message for the user in format form. A negative unit means that there is
  // no file to write to, and the listing is dropped.
  const int unit = values_file_unit("(' Les valeurs seront mises dans le fichier FICVAL ')");
  if (unit < 0) return;
  for (int n = 1; n <= e.nn; ++n)
    for (int t = 1; t <= e.nt; ++t) {
      const int c = ext(al::XTRAJT, 2) >= n ? n : 1;
      // The sixth index is written as the constant 1 because the rows below take their values from
      // process 1.
      write_formatted(unit, "(' 6eme indice=',I4,' 5eme indice=',I4,' Time JLOOPT and val ',I4,1X,F10.0)",
                      {1, n, t, time_value(t, c)});
      for (int k = 1; k <= e.nk; ++k) {
        write_formatted(unit, "(' K= ',I8)", {k});
        for (int first = 1; first <= e.ni; first += 6) {
          const int last = std::min(first + 5, e.ni);
          std::vector<Item> head;
          for (int i = first; i <= last; ++i) head.emplace_back(i);
          write_formatted(unit, kStars, {});
          write_formatted(unit, "(1X,'I->',2X,I4,5X,5(5X,I4,5X))", head);
          write_formatted(unit, kStars, {});
          for (int j = e.nj; j >= 1; --j) {
            std::vector<Item> row{j};
            for (int i = first; i <= last; ++i) row.emplace_back(al::XVAR(i, j, k, t, n, 1));
            write_formatted(unit, "(I4,1X,6E12.5)", row);
          }
        }
      }
    }
  // Pushes out what is still buffered once the listing is complete, so the file can be read while
  // the program goes on.
  support::units::flush(unit);
}

// ---------------------------------------------------------------------------
// MNMX

struct Window {
  // First and last index, both included, of the values that MNMX looks at. A last index below the
  // first means no value.
  int i1, i2, j1, j2, k1, k2, t1, t2;
};

Window statistics_window(int n, const Extents &e) {
  const std::string &type = lh::CTYPE;
  // These types have no grid margin to leave out, so the window covers the stored points, stopping
  // at the last filled level and time of column N.
  if (type != "CART" && type != "MASK" && type != "SPXY")
    return {1, e.ni, 1, e.nj, 1, valid_levels(n, e.nk), 1, valid_times(n, e.nt)};
  const int h = modd_parameters::JPHEXT;
  // Leaves out the outer margin of H points when the stored zone contains it. With H = 1, MAX = 30
  // and a zone 1:32 the result is 2:31. A zone 5:20 touches no margin, so its 16 stored points are
  // kept as 1:16. Results are indices in XVAR, not in the model grid. Equal limits mean a single
  // stored point, index 1.
  auto horizontal = [h](int low, int high, int max, int size, int &first, int &last) {
    if (high == low) {
      first = last = 1;
      return;
    }
    first = low < h + 1 ? h + 1 : 1;
    last = max + h < high ? max + h : size;
  };
  Window w{};
  horizontal(lh::NIL, lh::NIH, modd_dim1::NIMAX, e.ni, w.i1, w.i2);
  horizontal(lh::NJL, lh::NJH, modd_dim1::NJMAX, e.nj, w.j1, w.j2);
  if (type == "MASK") w.i1 = w.i2 = w.j1 = w.j2 = 1;
  if (lh::NKH == lh::NKL) {
    w.k1 = w.k2 = 1;
  } else {
    // The vertical margin is one level at each end: with NKMAX = 40 and levels 1:42 the window is
    // 2:41.
    w.k1 = lh::NKL <= 1 ? 2 : 1;
    w.k2 = modd_dim1::NKMAX + 1 < lh::NKH ? modd_dim1::NKMAX + 1 : e.nk;
  }
  w.t1 = 1;
  w.t2 = e.nt;
  // The window never leaves the values.
  auto keep = [](int &first, int &last, int size) {
    // For an empty dimension the first index becomes 1 and the last 0, so the loops in
    // list_extremes do nothing. Times need no such cut, being set to 1 and NT just above.
    first = std::clamp(first, 1, std::max(size, 1));
    last = std::min(last, size);
  };
  keep(w.i1, w.i2, e.ni);
  keep(w.j1, w.j2, e.nj);
  keep(w.k1, w.k2, e.nk);
  return w;
}

void list_extremes(Header &header, int n, const Extents &e) {
  const Window w = statistics_window(n, e);
  if (e.nn != 1) say({" ******** ", support::fit(lh::CTYPE, 4), " N:", n_text(n)});
  header.print();
  write_formatted(kStdout, "(7X,'PROC',7X,'*',11X,'MINVAL',11X,'*',11X,'MAXVAL')", {});
  write_formatted(kStdout, "(46X,'MOY')", {});
  const bool loc = modd_resolvcar::LMNMXLOC;
  if (loc) {
    write_formatted(kStdout, "(18X,'*',4X,'MINLOC (i,j,k,t,n,p)',4X,'*',5X,   'MAXLOC (i,j,k,t,n,p)')", {});
    write_formatted(kStdout, "(6X,' Expression des indices par / a (1,1,1,1,1,1) de la matrice',' consideree')", {});
  }
  write_formatted(kStdout, kStars, {});
  // The listing states the values as the record holds them: only the
  // missing value is left out. The valid extremes, which also leave out
  // 1.E36 and values that are not finite, are bounds for drawing; here a
  // stored 1.E36 is shown, and a value that is not finite shows in the
  // mean.
  const MissingValue missing;
  for (int p = 1; p <= e.np; ++p) {
    // The starting bounds are reversed, so the first ordinary value replaces both. If no value is
    // kept they are printed as they stand, together with a mean that is not a number.
    float mn = std::numeric_limits<float>::max(), mx = -std::numeric_limits<float>::max();
    // Summed in double precision, since adding many floats in single precision would lose digits
    // of the mean.
    double sum = 0.;
    long count = 0;
    int at_min[4] = {0, 0, 0, 0}, at_max[4] = {0, 0, 0, 0};
    for (int t = w.t1; t <= w.t2; ++t)
      for (int k = w.k1; k <= w.k2; ++k)
        for (int j = w.j1; j <= w.j2; ++j)
          for (int i = w.i1; i <= w.i2; ++i) {
            const float v = al::XVAR(i, j, k, t, n, p);
            if (missing(v)) continue;
            // Positions count from 1 inside the window; the shift applied at printing turns them
            // back into indices of XVAR.
            const int here[4] = {i - w.i1 + 1, j - w.j1 + 1, k - w.k1 + 1, t - w.t1 + 1};
            if (v < mn) {
              mn = v;
              std::copy(here, here + 4, at_min);
            }
            if (v > mx) {
              mx = v;
              std::copy(here, here + 4, at_max);
            }
            sum += v;
            ++count;
          }
    const float mean = count > 0 ? static_cast<float>(sum / static_cast<double>(count))
                                 : std::numeric_limits<float>::quiet_NaN();
    std::string title(al::kTextLength, ' ');
    if (p <= ext(al::CTITRE, 1)) title = al::CTITRE(p) = support::fit(support::adjustl(al::CTITRE(p)), al::kTextLength);
    write_formatted(kStdout, "(1X,A17,'*',7X,E14.7,7X,'*',7X,E14.7)", {title.substr(0, 17), mn, mx});
    write_formatted(kStdout, "(40X,E14.7)", {mean});
    if (loc) {
      // With a window starting at I = 2, the value at I = 5 was noted as position 4, and adding 1
      // gives 5 again. Time needs no shift because both kinds of window start at 1.
      const int shift[4] = {w.i1 - 1, w.j1 - 1, w.k1 - 1, 0};
      std::vector<Item> items{title.substr(0, 17)};
      for (int d = 0; d < 4; ++d) items.emplace_back(at_min[d] + shift[d]);
      items.emplace_back(n);
      items.emplace_back(p);
      for (int d = 0; d < 4; ++d) items.emplace_back(at_max[d] + shift[d]);
      items.emplace_back(n);
      items.emplace_back(p);
      write_formatted(kStdout,
                      "(1X,A17,'*','  (',4(I4,1H,),I2,',',I2,  ')   *   (',4(I4,1H,),I2,',',I2,')')", items);
    }
  }
  write_formatted(kStdout, kStars, {});
}

}  // namespace

// The group is loaded once and serves each listing asked for, in the fixed order limits, DIM, PROC
// and TIME, VAL, MNMX, whatever the order in the directive. A failed load ends the work before any
// listing, and the store is emptied at the end.
void print_group(std::string_view d, const PrintKeys &keys, int slot) {
  Header header{group_name(d, keys.print)};
  if (!load(fd::CFILEDIAS(slot), fd::CLUOUTDIAS(slot), header.group)) return;
  const Extents e = extents();
  if (keys.open && keys.close) list_limits(d, keys, e);
  if (keys.dim) list_dim(header, e);
  for (int n = 1; n <= e.nn; ++n) {
    // With several N a separator names the one that follows, as PROC and TIME are then repeated
    // for each.
    if ((keys.time || keys.proc) && e.nn != 1) {
      say({" ++++++++ ", support::fit(lh::CTYPE, 4), " N:", n_text(n)});
      write_formatted(kStdout, kStars, {});
    }
    // The process table does not depend on the mask, so it is listed once for that type, at N = 1.
    if (keys.proc && (lh::CTYPE != "MASK" || n == 1)) list_proc(header);
    if (keys.time) list_time(header, n, e);
  }
  if (keys.val) list_values(e);
  if (keys.mnmx)
    for (int n = 1; n <= e.nn; ++n) list_extremes(header, n, e);
  // Nothing stays loaded between directives; code that runs later must load the group it needs.
  free_loaded_group();
  al::LPBREAD = false;
}

}  // namespace zephlot
