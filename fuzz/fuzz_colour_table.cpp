// The readers of free-form text on arbitrary bytes: the colour-table file
// of the user, read whole, and the free-form values of a line, read for as
// many values as the first byte says. A table that is not refused holds
// its announced colours, each in range; a read never yields more values
// than it was read for.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "support/format.hpp"
#include "zephlot/graphics/user_colour_table.hpp"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  fuzz::start("colour_table", argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  const zephlot::ColourTableFile table = zephlot::parse_colour_table(text);
  if (table.refusal.empty()) {
    if (table.colours.empty() || table.colours.size() > 256) std::abort();
    for (const zephlot::TableColour &c : table.colours)
      if (c.index < 0 || c.index > 255 || !(c.r >= 0.f && c.r <= 1.f) || !(c.g >= 0.f && c.g <= 1.f) ||
          !(c.b >= 0.f && c.b <= 1.f))
        std::abort();
  } else if (!table.colours.empty()) {
    std::abort();
  }
  const std::size_t wanted = size == 0 ? 0 : data[0];
  support::ListReader reader(text.substr(size == 0 ? 0 : 1), wanted);
  std::size_t n = 0;
  for (support::ListValue v; reader.next(v);) {
    if (++n > wanted) std::abort();
    double x = 0.;
    if (!v.null && !v.quoted) support::read_real(v.text, x);
  }
  return 0;
}
