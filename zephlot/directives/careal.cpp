#include "zephlot/directives/careal.hpp"

#include <vector>

#include "support/format.hpp"

namespace zephlot {
namespace {
// The first value of the text in free form, or nothing when the text is
// blank, starts with an empty field or holds a quoted text.
const support::ListValue *first_value(const std::vector<support::ListValue> &items) {
  if (items.empty() || items.front().null || items.front().quoted) return nullptr;
  return &items.front();
}
}  // namespace

bool careal(std::string_view text, float &value) {
  const auto items = support::split_list(text, 1);
  const support::ListValue *first = first_value(items);
  return first && support::read_real(first->text, value);
}

bool carint(std::string_view text, int &value) {
  const auto items = support::split_list(text, 1);
  const support::ListValue *first = first_value(items);
  return first && support::read_integer(first->text, value);
}

}  // namespace zephlot
