// What the tests of the settings see of one directive: the interpreter's
// output, and the two echo forms of the settings.
#pragma once

#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "support/format.hpp"
#include "zephlot/directives/caresolv.hpp"

namespace directives_test {

// What the interpreter prints, without the line it prints for every
// directive.
inline std::vector<std::string> interpret(const std::string &directive) {
  auto out = fixtures::output_of([&] { zephlot::caresolv(directive); });
  std::erase_if(out, [](const std::string &l) { return l.find("***CARESOLV INDXFT1MIN,INDXFT1MAX") != std::string::npos; });
  return out;
}

inline std::string fourni(const std::string &key, int v) { return support::free_form({" " + key + " FOURNI ", v}); }
inline std::string fourni(const std::string &key, float v) { return support::free_form({" " + key + " FOURNI ", v}); }
inline std::string valeur(const std::string &key, int v) {
  return support::free_form({" VALEUR " + key + " FOURNIE : ", v});
}
inline std::string valeur(const std::string &key, float v) {
  return support::free_form({" VALEUR " + key + " FOURNIE : ", v});
}

}  // namespace directives_test
