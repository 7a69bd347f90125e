// Formatted output and free-form input in the manner of the model's tools.
//
// Format lines: a format text such as "(1X,'KREP=',I4,3(F8.2))" applied to a
// list of items gives one or more records (lines). Free-form lines: one blank,
// then the items: texts as stored, directly one after the other; a number or
// logical after one more blank, integers right-aligned in 11 positions,
// reals as G15.8E2, logicals T or F.
//
// Every message of both programs is produced through these functions.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// One value handed to a formatted or free-form write.
class Item {
 public:
  enum class Kind { Integer, Real, Logical, Text };

  Item(int v) : kind_(Kind::Integer), i_(v) {}
  Item(long v) : kind_(Kind::Integer), i_(v) {}
  Item(long long v) : kind_(Kind::Integer), i_(v) {}
  Item(unsigned v) : kind_(Kind::Integer), i_(v) {}
  // Sizes and counts (std::size_t); values above the int64 range wrap.
  Item(unsigned long v) : kind_(Kind::Integer), i_(static_cast<std::int64_t>(v)) {}
  Item(unsigned long long v) : kind_(Kind::Integer), i_(static_cast<std::int64_t>(v)) {}
  // Single-precision reals: the program's reals are REAL (float) values.
  Item(float v) : kind_(Kind::Real), r_(v), single_(true) {}
  Item(double v) : kind_(Kind::Real), r_(v), single_(false) {}
  Item(bool v) : kind_(Kind::Logical), l_(v) {}
  Item(const char *v) : kind_(Kind::Text), t_(v) {}
  Item(std::string_view v) : kind_(Kind::Text), t_(v) {}
  Item(const std::string &v) : kind_(Kind::Text), t_(v) {}

  Kind kind() const { return kind_; }
  std::int64_t integer() const { return i_; }
  double real() const { return r_; }
  bool single() const { return single_; }
  bool logical() const { return l_; }
  const std::string &text() const { return t_; }

 private:
  Kind kind_;
  std::int64_t i_ = 0;
  double r_ = 0.0;
  bool single_ = true;
  bool l_ = false;
  std::string t_;
};

// A format text that cannot be parsed, or an item whose kind does not suit
// its edit descriptor. This is a fault of the program, not of its input.
class FormatError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Applies a format to the items and returns the records it produces.
// Edit descriptors: Iw, Iw.m, Fw.d, Ew.d, Ew.dEe, Gw.d, Gw.dEe, Lw, A, Aw,
// nX, Tn, TLn, TRn, "/", ":", repeat groups n(...), quoted literals '...'
// and "..." (a doubled quote stands for one), Hollerith nH...; letters in
// either case. A value that does not fit its field prints as w asterisks.
// When the items outnumber the fields the record ends and output goes on
// from the last parenthesised group (the whole format when it has none);
// when the items run out, output stops at the next field that needs one.
// Reals are rounded on their exact stored value (a float's own value), to
// nearest with exact ties to the even digit. G also writes integers (as
// Iw), logicals (Lw) and texts (Aw). Items left over when the format part
// that output would revert to has no data edit descriptor are a FormatError.
std::vector<std::string> format_records(std::string_view format, std::span<const Item> items);
std::vector<std::string> format_records(std::string_view format, std::initializer_list<Item> items);

// The records of a format joined into one text with '\n' between them; for
// the common case of a one-record format this is the line itself.
std::string format(std::string_view format, std::initializer_list<Item> items);
std::string format(std::string_view format, std::span<const Item> items);

// A free-form (list-directed) line, without its line end. An integer that
// needs more than 11 positions, or a double whose exponent needs three
// digits, is written whole instead of as asterisks.
std::string free_form(std::initializer_list<Item> items);
std::string free_form(std::span<const Item> items);

// Writes the records of a format, one line each, to a unit (6: standard
// output). Returns the status of the unit layer.
int write_formatted(int unit, std::string_view format, std::initializer_list<Item> items);
int write_formatted(int unit, std::string_view format, std::span<const Item> items);
// Writes one free-form line to a unit.
int write_free(int unit, std::initializer_list<Item> items);
int write_free(int unit, std::span<const Item> items);

// Free-form (list-directed) input: the values of a text, separated by
// commas or blanks (several blanks count as one separator; a comma between
// blanks is one separator). A slash ends the list. "r*c" repeats c r times,
// "r*" gives r null values. Texts may be enclosed in apostrophes or double
// quotes (a doubled quote inside stands for one); an unclosed quote takes
// the rest of the text. An empty field between two commas (or before a
// first comma) is a null value: the variable keeps its value.
// A text is read for a number of values (at most 100000): the reading ends
// once they are given, and a repeat count above the values still wanted is
// not taken as one: "r*c" then stays a plain text, which no number reader
// accepts. A read therefore never yields more values than it asked for,
// whatever the counts of the text.
struct ListValue {
  bool null = false;   // no value given: the receiving variable is unchanged
  std::string text;    // the value as written (quotes removed for texts)
  bool quoted = false;
};

// Most values a text is read for.
inline constexpr std::size_t kMaxListValues = 100000;

// The values of a text one by one; a repeat is counted, not copied.
class ListReader {
 public:
  explicit ListReader(std::string_view text, std::size_t wanted = kMaxListValues);
  // The next value; false at the end of the list or once WANTED values
  // have been given.
  bool next(ListValue &value);

 private:
  bool parse(ListValue &value, std::size_t &count);
  std::string_view t_;
  std::size_t i_ = 0;
  std::size_t wanted_ = 0;
  ListValue pending_;
  std::size_t repeats_left_ = 0;
  bool ended_ = false;
};

// The first WANTED values of a text (all of them, up to 100000).
std::vector<ListValue> split_list(std::string_view text, std::size_t wanted = kMaxListValues);

// Reads one value of a list as the given type. Return false when the text
// is not a value of that type (the variable is then unchanged).
// Integers: optional sign and digits. Reals: optional sign, digits with an
// optional point, optional exponent E, D or a sign alone (1.5E3, 1.5D3,
// 1.5+3); an integer text is a real. The result is the value of the type
// nearest to the decimal text; one too small for the type reads as zero,
// one too large for it is not a value.
bool read_integer(std::string_view text, std::int64_t &value);
bool read_integer(std::string_view text, int &value);
bool read_real(std::string_view text, float &value);
bool read_real(std::string_view text, double &value);

}  // namespace support
