#include "zephlot/main/convlo2up.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"

namespace zephlot {
namespace fd = modd_files_diachro;

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void upcase(std::string &s, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < s.size(); ++i) s[i] = upper(s[i]);
}

bool is_quote(char c) { return c == '"' || c == '\''; }

// A stem and the full keys compared at its first occurrence, in order.
struct NamedKey {
  std::string_view stem;
  std::vector<std::string> keys;
};

std::vector<std::string> numbered(std::string_view base, int first, int last) {
  std::vector<std::string> keys;
  for (int i = first; i <= last; ++i) keys.push_back(std::string(base) + std::to_string(i));
  return keys;
}

const std::vector<NamedKey> &named_keys() {
  static const std::vector<NamedKey> table = [] {
    std::vector<NamedKey> t;
    t.push_back({"CSYMCAR", {"CSYMCAR"}});
    t.push_back({"CNOMCAR", {"CNOMCAR"}});
    std::vector<std::string> tit = {"CTITT1", "CTITT2", "CTITT3", "CTITB1", "CTITB2", "CTITB3",
                                    "CTITYT", "CTITYM", "CTITYB", "CTITXL", "CTITXM", "CTITXR"};
    for (const auto &k : numbered("CTITVAR", 1, 8)) tit.push_back(k);
    t.push_back({"CTIT", tit});
    t.push_back({"CFT1TIT", numbered("CFT1TIT", 1, 15)});
    t.push_back({"CVARNPV", numbered("CVARNPV", 1, 15)});
    t.push_back({"CVARNPH", numbered("CVARNPH", 1, 8)});
    return t;
  }();
  return table;
}

constexpr std::array<std::string_view, 13> kListKeys = {
    "XPVMIN_", "XFTMIN_", "XFT1MIN_", "XPVKTMIN_", "XPVMAX_", "XFTMAX_", "XFT1MAX_",
    "XPVKTMAX_", "XISOMIN_", "XISOMAX_", "XDIAINT_", "XISOREF_", "XISOLEV_"};

std::string finished(std::string_view text) {
  return support::adjustl(support::fit(text, kDirectiveLength));
}

}  // namespace

void convlo2up(std::string &source, std::string &result) {
  fd::NBGUIL = 0;
  const std::size_t n = support::len_trim(source);
  result.assign(kDirectiveLength, ' ');

  std::string work = source.substr(0, n);
  upcase(work, 0, n);

  // Title, variable-name and point directives keep the typed case of the
  // whole line; only the key is upper-cased. The first occurrence of each
  // stem alone is examined.
  for (const NamedKey &named : named_keys()) {
    const std::size_t pos = work.find(named.stem);
    if (pos == std::string::npos) continue;
    for (const std::string &key : named.keys) {
      if (work.compare(pos, key.size(), key) == 0) {
        source.replace(pos, key.size(), key);
        result = finished(source);
        return;
      }
    }
  }

  // Per-variable list keys: the variable name after the key keeps its
  // typed case, up to and including the "=" or blank that ends it.
  bool list_key = false;
  for (std::string_view key : kListKeys) {
    const std::size_t p = work.find(key);
    if (p == std::string::npos) continue;
    list_key = true;
    const std::size_t s = p + key.size() - 1;
    for (std::size_t e = s; e < n; ++e) {
      if (source[e] == '=' || source[e] == ' ') {
        work.replace(s, e - s + 1, source, s, e - s + 1);
        break;
      }
    }
  }
  if (list_key) {
    result = finished(work);
    return;
  }

  // Quote count on the typed text; the two quote kinds pair up in order.
  work = source.substr(0, n);
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!is_quote(work[i])) continue;
    ++count;
    if (count <= kMaxQuoteCharacters) fd::NMGUIL(count) = static_cast<int>(i) + 1;
  }
  if (count > kMaxQuoteCharacters) {
    // The quote table holds 179 positions and the end marker.
    say({" NB DE GUILLEMETS ET(/OU) DE QUOTES ", count, " SUPERIEUR A ", kMaxQuoteCharacters, " : DIRECTIVE IGNOREE"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  fd::NBGUIL = count;
  if (count % 2 != 0) {
    say({" NB DE GUILLEMETS ET(/OU) DE QUOTES IMPAIR. VERIFIEZ LA SYNTAXE DE VOS", " INSTRUCTIONS D ENTREE"});
    modd_alloc_fordiachro::LPBREAD = true;
    return;
  }
  fd::NMGUIL(fd::NBGUIL + 1) = static_cast<int>(n) + 1;

  // Upper-case the spans outside quote pairs (1-based positions below).
  for (int i = 1; i <= fd::NBGUIL + 1; i += 2) {
    std::size_t first, last;
    if (i == 1) {
      first = 1;
      last = static_cast<std::size_t>(fd::NMGUIL(1)) - 1;
    } else if (i == fd::NBGUIL + 1) {
      first = std::min(static_cast<std::size_t>(fd::NMGUIL(fd::NBGUIL)) + 1, n);
      last = n;
    } else {
      first = static_cast<std::size_t>(fd::NMGUIL(i - 1)) + 1;
      last = static_cast<std::size_t>(fd::NMGUIL(i)) - 1;
    }
    if (first >= 1 && last >= first) upcase(work, first - 1, last);
  }
  result = finished(work);
}

}  // namespace zephlot
