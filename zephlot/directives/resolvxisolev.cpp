#include "zephlot/directives/resolvxisolev.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_resolvcar.hpp"

namespace zephlot {

namespace {
constexpr std::size_t kMaxBlanks = 10;  // blanks skipped after the "="

// End (one past the last column) of a list without terminator that starts
// at FIRST: the values and the blanks around their commas.
std::size_t unterminated_end(std::string_view line, std::size_t first) {
  std::size_t k = first;
  while (k < line.size()) {
    if (line[k] != ' ') {
      ++k;
      continue;
    }
    const std::size_t next = line.find_first_not_of(' ', k);
    const bool after_comma = k > first && line[k - 1] == ',';
    if (next == std::string_view::npos || !(after_comma || line[next] == ',')) break;
    k = next;
  }
  return k;
}
}  // namespace

void resolvxisolev(std::string_view directive, int start, std::span<float> values) {
  std::fill(values.begin(), values.end(), modd_resolvcar::kListEnd);

  const std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  const std::size_t equal = from < directive.size() ? directive.find('=', from) : std::string_view::npos;
  if (equal == std::string_view::npos) {
    say({" RESOLVXISOLEV : pas de signe = apres le mot-cle, liste ignoree"});
    return;
  }
  // Up to 10 blanks after the "=" are skipped.
  std::size_t first = equal + 1;
  for (std::size_t k = 0; k < kMaxBlanks && first < directive.size() && directive[first] == ' '; ++k) ++first;

  // The list runs through the last 9 of the first "9999." that follows;
  // without a terminator it runs up to the first blank that does not stand
  // next to a comma (the next keyword or token), or to the end of the line.
  const std::size_t end_mark = directive.find("9999.", first);
  const std::size_t last = end_mark == std::string_view::npos ? unterminated_end(directive, first) : end_mark + 4;
  const std::string_view text = first < last ? directive.substr(first, last - first) : std::string_view();
  if (text.find_first_not_of(' ') == std::string_view::npos) {
    say({" RESOLVXISOLEV : aucune valeur apres le signe = ; liste ignoree"});
    return;
  }
  if (end_mark == std::string_view::npos) {
    say({" RESOLVXISOLEV : liste non terminee par 9999. ; lue jusqu'au premier blanc : ", text});
  }

  const std::size_t wanted = static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) + 1;
  std::size_t count = wanted;
  if (count > values.size()) {
    count = values.size();
    say({" RESOLVXISOLEV : liste de", static_cast<int>(wanted), " valeurs ; seules les",
         static_cast<int>(count), " premieres sont lues"});
  }

  const std::vector<support::ListValue> items = support::split_list(text, count);
  std::vector<float> read(count, modd_resolvcar::kListEnd);
  for (std::size_t k = 0; k < count && k < items.size(); ++k) {
    if (items[k].null) continue;  // an empty field keeps 9999.
    float v = 0.f;
    if (items[k].quoted || !support::read_real(items[k].text, v)) {
      say({" RESOLVXISOLEV : valeur illisible \"", items[k].text, "\" dans la liste : ", text, " ; liste ignoree"});
      return;
    }
    read[k] = v;
  }
  std::copy(read.begin(), read.end(), values.begin());

  if (modd_resolvcar::NVERBIA > 4) {
    say({" RESOLVXISOLEV carin: ", static_cast<int>(end_mark == std::string_view::npos ? 0 : end_mark + 1),
         static_cast<int>(first + 1), static_cast<int>(last), text});
    std::vector<support::Item> line{" RESOLVXISOLEV ", static_cast<int>(count)};
    for (std::size_t k = 0; k < count; ++k) line.emplace_back(values[k]);
    say(line);
  }
}

}  // namespace zephlot
