#include "support/format.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "support/units.hpp"

namespace support {
namespace {

// ---------------------------------------------------------------------------
// Numeric edits. Every routine returns exactly w characters (w > 0), or the
// shortest text when w is 0 (I0, F0.d and the internal free-form fallbacks).
// Rounding is that of the C library's conversions: to nearest on the exact
// binary value, ties to even.

std::string stars(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

std::string fit_right(std::string s, int w) {
  if (w == 0) return s;
  const auto width = static_cast<std::size_t>(w);
  if (s.size() > width) return stars(w);
  s.insert(0, width - s.size(), ' ');
  return s;
}

// Iw, Iw.m (m < 0: no minimum), I0.
std::string edit_integer(std::int64_t v, int w, int m) {
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  // Iw.0 writes a zero as blanks only.
  std::string s = (m == 0 && mag == 0) ? std::string() : std::to_string(mag);
  if (m > 0 && s.size() < static_cast<std::size_t>(m)) s.insert(0, static_cast<std::size_t>(m) - s.size(), '0');
  if (v < 0) s.insert(0, 1, '-');
  return fit_right(std::move(s), w);
}

// NaN and infinities: "NaN", "Inf" or "Infinity" with its sign when negative.
std::string edit_special(double x, int w) {
  std::string s;
  if (std::isnan(x)) s = "NaN";
  else if (x > 0) s = (w == 0 || w >= 8) ? "Infinity" : "Inf";
  else s = (w == 0 || w >= 9) ? "-Infinity" : "-Inf";
  return fit_right(std::move(s), w);
}

// Fw.d: sign (also for a negative value that rounds to zero, and for -0.0),
// integer digits, point, d decimals; the zero before the point is dropped
// when the field has no room for it.
std::string edit_fixed(double x, int w, int d) {
  if (!std::isfinite(x)) return edit_special(x, w);
  std::string body(static_cast<std::size_t>(d) + 330, '\0');
  auto r = std::to_chars(body.data(), body.data() + body.size(), std::fabs(x), std::chars_format::fixed, d);
  body.resize(static_cast<std::size_t>(r.ptr - body.data()));
  if (d == 0) body += '.';
  const bool optional_zero = d > 0 && body[0] == '0';
  std::string s = std::signbit(x) ? "-" + body : body;
  if (w == 0) {
    if (optional_zero) s.erase(s.size() - body.size(), 1);
    return s;
  }
  if (s.size() > static_cast<std::size_t>(w) && optional_zero) s.erase(s.size() - body.size(), 1);
  return fit_right(std::move(s), w);
}

// The n significant digits of |x| after rounding, and the exponent X such
// that |x| is about 0.digits * 10**X (0 for zero).
struct Scientific {
  std::string digits;
  int exponent = 0;
};

Scientific scientific(double a, int n) {
  std::string buf(static_cast<std::size_t>(n) + 16, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::scientific, n - 1);
  buf.resize(static_cast<std::size_t>(r.ptr - buf.data()));
  // "D.DDDe+XX", or "De+XX" when n is 1.
  const std::size_t epos = buf.find('e');
  Scientific s;
  s.digits = buf.substr(0, 1);
  if (n > 1) s.digits += buf.substr(2, epos - 2);
  s.exponent = a == 0 ? 0 : std::atoi(buf.c_str() + epos + 1) + 1;
  return s;
}

// Ew.d, Ew.dEe (e < 0: no Ee): 0.ddddE+xx; without Ee an exponent of three
// digits is written +xxx without the letter. The zero before the point is
// dropped when the field has no room for it (kept when w is 0).
std::string edit_exponent(double x, int w, int d, int e) {
  if (!std::isfinite(x)) return edit_special(x, w);
  const Scientific s = scientific(std::fabs(x), d);
  const int ax = std::abs(s.exponent);
  const char esign = s.exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(ax);
  std::string ex;
  if (e < 0) {
    if (ax <= 99) ex = std::string("E") + esign + (ax < 10 ? "0" : "") + digits;
    else if (ax <= 999) ex = std::string(1, esign) + digits;
    else return stars(w);
  } else {
    if (digits.size() > static_cast<std::size_t>(e)) return stars(w);
    ex = std::string("E") + esign + std::string(static_cast<std::size_t>(e) - digits.size(), '0') + digits;
  }
  std::string s_out = std::string(std::signbit(x) ? "-" : "") + "0." + s.digits + ex;
  if (w > 0 && s_out.size() > static_cast<std::size_t>(w)) s_out.erase(std::signbit(x) ? 1 : 0, 1);
  return fit_right(std::move(s_out), w);
}

// Gw.d, Gw.dEe for reals: with X the exponent of the value rounded to d
// significant digits, F editing with d-X decimals in w-n positions followed
// by n blanks when 0 <= X <= d (and for zero, with d-1 decimals), E editing
// otherwise; n is 4, or e+2 with Ee.
std::string edit_general(double x, int w, int d, int e) {
  if (!std::isfinite(x)) return edit_special(x, w);
  const int n = e < 0 ? 4 : e + 2;
  int decimals = d - 1;
  if (x != 0) {
    const Scientific s = scientific(std::fabs(x), d);
    if (s.exponent < 0 || s.exponent > d) return edit_exponent(x, w, d, e);
    decimals = d - s.exponent;
  }
  if (w - n < 1) return stars(w);
  std::string f = edit_fixed(x, w - n, decimals);
  if (f[0] == '*') return stars(w);
  return f + std::string(static_cast<std::size_t>(n), ' ');
}

// ---------------------------------------------------------------------------
// Parsed format.

enum class Op { Literal, Integer, Fixed, Exponent, General, Logical, Text, Skip, Back, Tab, Slash, Colon, Group };

struct Node {
  Op op = Op::Literal;
  int repeat = 1;
  int w = -1;          // width; -1 for A without width
  int d = -1;          // decimals or digits; I: minimum digits m (-1: none)
  int e = -1;          // exponent digits (-1: none)
  std::string text;    // literal text, or the descriptor as written (messages)
  std::vector<Node> children;
};

// Counts, widths and repeats above this are taken as a broken format.
constexpr int kMaxNumber = 1000000;

class Parser {
 public:
  explicit Parser(std::string_view f) : f_(f) {}

  std::vector<Node> parse() {
    if (peek() != '(') fail("a format begins with '('");
    ++i_;
    // Text after the closing parenthesis has no effect.
    return parse_list();
  }

 private:
  [[noreturn]] void fail(const std::string &why) const {
    throw FormatError("format \"" + std::string(f_) + "\": " + why + " at position " + std::to_string(i_ + 1));
  }

  void skip_blanks() {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == '\t')) ++i_;
  }

  // The next significant character, upper-cased; '\0' at the end.
  char peek() {
    skip_blanks();
    return i_ < f_.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(f_[i_]))) : '\0';
  }

  // An unsigned number (blanks between digits are ignored); -1 when none.
  int number() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return -1;
    long v = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      v = v * 10 + (f_[i_] - '0');
      if (v > kMaxNumber) fail("number too large");
      ++i_;
    }
    return static_cast<int>(v);
  }

  std::vector<Node> parse_list() {
    std::vector<Node> list;
    bool after_comma = false;
    for (;;) {
      const char c = peek();
      if (c == '\0') fail("missing ')'");
      if (c == ')') {
        if (after_comma) fail("missing edit descriptor after ','");
        ++i_;
        return list;
      }
      if (c == ',') {
        if (list.empty() || after_comma) fail("unexpected ','");
        ++i_;
        after_comma = true;
        continue;
      }
      list.push_back(parse_item());
      after_comma = false;
    }
  }

  Node parse_item() {
    const std::size_t start = (skip_blanks(), i_);
    const int r = number();
    const char c = peek();
    Node n;
    auto no_repeat = [&] {
      if (r >= 0) fail(std::string("no repeat count allowed before '") + c + "'");
    };
    auto repeat = [&] {
      if (r == 0) fail("repeat count 0");
      n.repeat = r < 0 ? 1 : r;
    };
    switch (c) {
      case '(':
        ++i_;
        repeat();
        n.op = Op::Group;
        n.children = parse_list();
        return n;
      case '\'':
      case '"': {
        no_repeat();
        const char q = f_[i_++];
        n.op = Op::Literal;
        for (;;) {
          if (i_ >= f_.size()) fail("unterminated quoted text");
          if (f_[i_] == q) {
            if (i_ + 1 < f_.size() && f_[i_ + 1] == q) {
              n.text += q;
              i_ += 2;
              continue;
            }
            ++i_;
            return n;
          }
          n.text += f_[i_++];
        }
      }
      case 'H':
        if (r <= 0) fail("H needs a character count");
        ++i_;
        if (f_.size() - i_ < static_cast<std::size_t>(r)) fail("Hollerith text runs past the end");
        n.op = Op::Literal;
        n.text = std::string(f_.substr(i_, static_cast<std::size_t>(r)));
        i_ += static_cast<std::size_t>(r);
        return n;
      case 'X':
        ++i_;
        if (r == 0) fail("0X");
        n.op = Op::Skip;
        n.w = r < 0 ? 1 : r;
        return n;
      case 'T': {
        no_repeat();
        ++i_;
        const char c2 = peek();
        n.op = Op::Tab;
        if (c2 == 'L' || c2 == 'R') {
          ++i_;
          n.op = c2 == 'L' ? Op::Back : Op::Skip;
        }
        n.w = number();
        if (n.w <= 0) fail("T, TL and TR need a positive position");
        return n;
      }
      case '/':
        ++i_;
        repeat();
        n.op = Op::Slash;
        return n;
      case ':':
        no_repeat();
        ++i_;
        n.op = Op::Colon;
        return n;
      case 'P':
        fail("scale factors are not supported");
      case 'I':
      case 'F':
      case 'E':
      case 'G':
      case 'L':
      case 'A':
        ++i_;
        repeat();
        parse_data(n, c);
        n.text = std::string(f_.substr(start, i_ - start));
        n.text.erase(std::remove(n.text.begin(), n.text.end(), ' '), n.text.end());
        if (r > 0) n.text.erase(0, std::to_string(r).size());
        return n;
      default:
        if (c == '\0') fail("missing ')'");
        fail(std::string("unexpected character '") + f_[i_] + "'");
    }
  }

  void parse_data(Node &n, char c) {
    n.w = number();
    switch (c) {
      case 'I':
        n.op = Op::Integer;
        if (n.w < 0) fail("I needs a width");
        if (peek() == '.') {
          ++i_;
          n.d = number();
          if (n.d < 0) fail("I needs a digit count after '.'");
        }
        return;
      case 'F':
      case 'E':
      case 'G':
        n.op = c == 'F' ? Op::Fixed : c == 'E' ? Op::Exponent : Op::General;
        if (n.w < 0 || (n.w == 0 && c != 'F')) fail(std::string(1, c) + " needs a positive width");
        if (peek() != '.') fail(std::string(1, c) + " needs '.' and a digit count");
        ++i_;
        n.d = number();
        if (n.d < 0) fail(std::string(1, c) + " needs a digit count after '.'");
        if (c != 'F' && n.d == 0) fail(std::string(1, c) + " needs at least one digit");
        if (c != 'F' && peek() == 'E') {
          ++i_;
          n.e = number();
          if (n.e <= 0) fail("exponent digit count missing after 'E'");
        }
        return;
      case 'L':
        n.op = Op::Logical;
        if (n.w <= 0) fail("L needs a positive width");
        return;
      default:
        n.op = Op::Text;
        if (n.w == 0) fail("A needs a positive width");
        return;
    }
  }

  std::string_view f_;
  std::size_t i_ = 0;
};

bool has_data(const std::vector<Node> &list, std::size_t from) {
  for (std::size_t k = from; k < list.size(); ++k) {
    const Node &n = list[k];
    if (n.op == Op::Group ? has_data(n.children, 0)
                          : n.op == Op::Integer || n.op == Op::Fixed || n.op == Op::Exponent ||
                                n.op == Op::General || n.op == Op::Logical || n.op == Op::Text)
      return true;
  }
  return false;
}

const char *kind_name(Item::Kind k) {
  switch (k) {
    case Item::Kind::Integer: return "an integer";
    case Item::Kind::Real: return "a real";
    case Item::Kind::Logical: return "a logical";
    case Item::Kind::Text: return "a text";
  }
  return "?";
}

std::string edit_text(const std::string &t, int w) {
  if (w < 0) return t;
  const auto width = static_cast<std::size_t>(w);
  if (t.size() >= width) return t.substr(0, width);
  return std::string(width - t.size(), ' ') + t;
}

std::string edit_logical(bool v, int w) { return std::string(static_cast<std::size_t>(w) - 1, ' ') + (v ? 'T' : 'F'); }

// Applies a parsed format to the items.
class Executor {
 public:
  Executor(std::string_view format, std::span<const Item> items) : format_(format), items_(items) {}

  std::vector<std::string> run(const std::vector<Node> &top) {
    // Reversion goes back to the last top-level group (with its repeat
    // count), or to the start of the format when it has none.
    std::size_t revert = 0;
    for (std::size_t k = 0; k < top.size(); ++k)
      if (top[k].op == Op::Group) revert = k;
    const bool revert_has_data = has_data(top, revert);
    bool more = run_list(top, 0);
    while (more && next_ < items_.size()) {
      if (!revert_has_data)
        throw FormatError("format \"" + std::string(format_) + "\": no edit descriptor for the items left");
      end_record();
      more = run_list(top, revert);
    }
    end_record();
    return std::move(records_);
  }

 private:
  // False when output stops: an edit descriptor or ':' found no item left.
  bool run_list(const std::vector<Node> &list, std::size_t from) {
    for (std::size_t k = from; k < list.size(); ++k)
      if (!run_node(list[k])) return false;
    return true;
  }

  bool run_node(const Node &n) {
    switch (n.op) {
      case Op::Group:
        for (int r = 0; r < n.repeat; ++r)
          if (!run_list(n.children, 0)) return false;
        return true;
      case Op::Literal: put(n.text); return true;
      case Op::Skip: pos_ += static_cast<std::size_t>(n.w); return true;
      case Op::Back: pos_ = pos_ > static_cast<std::size_t>(n.w) ? pos_ - static_cast<std::size_t>(n.w) : 0; return true;
      case Op::Tab: pos_ = static_cast<std::size_t>(n.w) - 1; return true;
      case Op::Slash:
        for (int r = 0; r < n.repeat; ++r) end_record();
        return true;
      case Op::Colon: return next_ < items_.size();
      default:
        for (int r = 0; r < n.repeat; ++r) {
          if (next_ >= items_.size()) return false;
          put(edit(n, items_[next_]));
          ++next_;
        }
        return true;
    }
  }

  std::string edit(const Node &n, const Item &item) {
    const Item::Kind k = item.kind();
    using K = Item::Kind;
    switch (n.op) {
      case Op::Integer:
        if (k == K::Integer) return edit_integer(item.integer(), n.w, n.d);
        break;
      case Op::Fixed:
        if (k == K::Real) return edit_fixed(item.real(), n.w, n.d);
        break;
      case Op::Exponent:
        if (k == K::Real) return edit_exponent(item.real(), n.w, n.d, n.e);
        break;
      case Op::General:
        // G edits any kind: integers as Iw, logicals as Lw, texts as Aw.
        switch (k) {
          case K::Real: return edit_general(item.real(), n.w, n.d, n.e);
          case K::Integer: return edit_integer(item.integer(), n.w, -1);
          case K::Logical: return edit_logical(item.logical(), n.w);
          case K::Text: return edit_text(item.text(), n.w);
        }
        break;
      case Op::Logical:
        if (k == K::Logical) return edit_logical(item.logical(), n.w);
        break;
      case Op::Text:
        if (k == K::Text) return edit_text(item.text(), n.w);
        break;
      default: break;
    }
    throw FormatError("format \"" + std::string(format_) + "\": item " + std::to_string(next_ + 1) + " is " +
                      kind_name(k) + ", which " + n.text + " cannot write");
  }

  // Writes at the current position: positions skipped over and never
  // written become blanks; text already there is overwritten.
  void put(std::string_view s) {
    if (rec_.size() < pos_) rec_.resize(pos_, ' ');
    const std::size_t over = std::min(s.size(), rec_.size() - pos_);
    rec_.replace(pos_, over, s.substr(0, over));
    rec_.append(s.substr(over));
    pos_ += s.size();
  }

  void end_record() {
    records_.push_back(std::move(rec_));
    rec_.clear();
    pos_ = 0;
  }

  std::string_view format_;
  std::span<const Item> items_;
  std::size_t next_ = 0;
  std::vector<std::string> records_;
  std::string rec_;
  std::size_t pos_ = 0;
};

std::string join(const std::vector<std::string> &records) {
  std::string s;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (k) s += '\n';
    s += records[k];
  }
  return s;
}

// ---------------------------------------------------------------------------
// Free-form input helpers.

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Largest repeat count of r*c; a larger one is not taken as a repeat, so
// the field stays a text that no number reader accepts.
constexpr std::size_t kMaxRepeat = 100000;

template <class T>
bool parse_real(std::string_view text, T &value) {
  const std::string_view s = trim(text);
  std::string norm;
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') norm += '-';
    ++i;
  }
  std::size_t digits = 0, int_digits = 0, first_nonzero = std::string_view::npos;
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (is_digit(c)) {
      if (c != '0' && first_nonzero == std::string_view::npos) first_nonzero = digits;
      ++digits;
      if (!point) ++int_digits;
      norm += c;
    } else if (c == '.' && !point) {
      point = true;
      norm += '.';
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  long exponent = 0;
  if (i < s.size()) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    if (c == 'E' || c == 'D') ++i;
    else if (c != '+' && c != '-') return false;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) {
      if (!is_digit(s[i])) return false;
      exponent = std::min(exponent * 10 + (s[i] - '0'), 100000000L);
    }
    if (negative) exponent = -exponent;
    norm += 'e';
    norm += std::to_string(exponent);
  }
  T v{};
  const auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v);
  if (r.ec == std::errc::result_out_of_range && r.ptr == norm.data() + norm.size()) {
    // Out of range: a magnitude below 1 underflows to zero, any other does
    // not fit the type.
    const long magnitude = static_cast<long>(int_digits) - static_cast<long>(first_nonzero) + exponent;
    if (first_nonzero == std::string_view::npos || magnitude > 0) return false;
    value = norm[0] == '-' ? -T(0) : T(0);
    return true;
  }
  if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) return false;
  value = v;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

std::vector<std::string> format_records(std::string_view format, std::span<const Item> items) {
  const std::vector<Node> top = Parser(format).parse();
  return Executor(format, items).run(top);
}

std::vector<std::string> format_records(std::string_view format, std::initializer_list<Item> items) {
  return format_records(format, std::span<const Item>(items.begin(), items.size()));
}

std::string format(std::string_view format, std::initializer_list<Item> items) {
  return join(format_records(format, items));
}

std::string format(std::string_view format, std::span<const Item> items) {
  return join(format_records(format, items));
}

std::string free_form(std::span<const Item> items) {
  std::string line = " ";
  for (const Item &item : items) {
    switch (item.kind()) {
      case Item::Kind::Text: line += item.text(); break;
      case Item::Kind::Integer: {
        // I11; an integer beyond 11 characters is written whole.
        std::string s = edit_integer(item.integer(), 11, -1);
        if (s[0] == '*') s = edit_integer(item.integer(), 0, -1);
        line += ' ';
        line += s;
        break;
      }
      case Item::Kind::Real: {
        // G15.8E2; a double whose exponent needs three digits is written
        // in exponent form with them rather than as asterisks.
        std::string s = edit_general(item.real(), 15, 8, 2);
        if (s[0] == '*') s = edit_exponent(item.real(), 0, 8, 3);
        line += ' ';
        line += s;
        break;
      }
      case Item::Kind::Logical:
        line += ' ';
        line += item.logical() ? 'T' : 'F';
        break;
    }
  }
  return line;
}

std::string free_form(std::initializer_list<Item> items) {
  return free_form(std::span<const Item>(items.begin(), items.size()));
}

int write_formatted(int unit, std::string_view format, std::span<const Item> items) {
  for (const std::string &record : format_records(format, items))
    if (int s = units::write_line(unit, record)) return s;
  return units::kOk;
}

int write_formatted(int unit, std::string_view format, std::initializer_list<Item> items) {
  return write_formatted(unit, format, std::span<const Item>(items.begin(), items.size()));
}

int write_free(int unit, std::span<const Item> items) { return units::write_line(unit, free_form(items)); }

int write_free(int unit, std::initializer_list<Item> items) {
  return write_free(unit, std::span<const Item>(items.begin(), items.size()));
}

// ---------------------------------------------------------------------------

ListReader::ListReader(std::string_view text, std::size_t wanted)
    : t_(text), wanted_(std::min(wanted, kMaxListValues)) {}

bool ListReader::next(ListValue &value) {
  if (wanted_ == 0) return false;
  if (repeats_left_ == 0) {
    std::size_t count = 0;
    if (ended_ || !parse(pending_, count)) {
      ended_ = true;
      return false;
    }
    repeats_left_ = count;
  }
  value = pending_;
  --repeats_left_;
  --wanted_;
  return true;
}

// The next item of the text and its repeat count; false at the end.
bool ListReader::parse(ListValue &v, std::size_t &count) {
  const std::string_view t = t_;
  const std::size_t n = t.size();
  std::size_t &i = i_;
  auto skip_blanks = [&] {
    while (i < n && is_blank(t[i])) ++i;
  };
  auto ends_value = [&](std::size_t k) { return k >= n || is_blank(t[k]) || t[k] == ',' || t[k] == '/'; };
  v = ListValue{};
  count = 1;
  skip_blanks();
  if (i >= n || t[i] == '/') return false;
  if (t[i] == ',') {
    // Nothing between two separators (or before the first): a null value.
    v.null = true;
    ++i;
    return true;
  }
  bool repeated = false;
  std::size_t j = i;
  while (j < n && is_digit(t[j])) ++j;
  if (j > i && j < n && t[j] == '*') {
    std::size_t r = 0;
    const auto res = std::from_chars(t.data() + i, t.data() + j, r);
    if (res.ec == std::errc() && r >= 1 && r <= kMaxRepeat && r <= wanted_) {
      count = r;
      repeated = true;
      i = j + 1;
    }
  }
  if (repeated && ends_value(i)) {
    v.null = true;  // "r*": r null values
  } else if (t[i] == '\'' || t[i] == '"') {
    // A quoted text; a doubled quote stands for one. An unclosed quote
    // takes the rest of the text.
    const char q = t[i++];
    v.quoted = true;
    while (i < n) {
      if (t[i] == q) {
        if (i + 1 < n && t[i + 1] == q) {
          v.text += q;
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      v.text += t[i++];
    }
  } else {
    j = i;
    while (!ends_value(j)) ++j;
    v.text = std::string(t.substr(i, j - i));
    i = j;
  }
  // The separator after a value: blanks, then at most one comma.
  skip_blanks();
  if (i < n && t[i] == ',') ++i;
  return true;
}

std::vector<ListValue> split_list(std::string_view t, std::size_t wanted) {
  std::vector<ListValue> out;
  ListReader reader(t, wanted);
  ListValue v;
  while (reader.next(v)) out.push_back(v);
  return out;
}

bool read_integer(std::string_view text, std::int64_t &value) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || !std::all_of(s.begin(), s.end(), is_digit)) return false;
  std::uint64_t mag = 0;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), mag);
  if (r.ec != std::errc()) return false;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (mag > kMax + (negative ? 1 : 0)) return false;
  value = negative ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
  return true;
}

bool read_integer(std::string_view text, int &value) {
  std::int64_t v = 0;
  if (!read_integer(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  value = static_cast<int>(v);
  return true;
}

bool read_real(std::string_view text, float &value) { return parse_real(text, value); }
bool read_real(std::string_view text, double &value) { return parse_real(text, value); }

}  // namespace support
