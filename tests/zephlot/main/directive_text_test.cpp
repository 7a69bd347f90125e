// Joining the lines of a directive, and the 2400-character limit (which
// lines of at most 80 characters, 25 to a directive, cannot reach from the
// input; the guard is checked here).
#include <gtest/gtest.h>

#include <string>

#include "fixtures/capture.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/main/zephlot_main.hpp"

namespace {

TEST(DirectiveText, JoinsWithoutSeparator) {
  std::string directive(2400, ' ');
  EXPECT_TRUE(zephlot::append_directive_text(directive, "XISOMIN=1"));
  EXPECT_TRUE(zephlot::append_directive_text(directive, ""));
  EXPECT_TRUE(zephlot::append_directive_text(directive, "XISOMAX=5"));
  EXPECT_EQ(directive.size(), 2400u);
  EXPECT_EQ(support::trim_right(directive), "XISOMIN=1XISOMAX=5");
}

TEST(DirectiveText, DropsADirectiveThatWouldPass2400Characters) {
  std::string directive(2400, ' ');
  const std::string head = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  directive.replace(0, head.size(), head);
  directive.replace(head.size(), 2390 - head.size(), std::string(2390 - head.size(), 'x'));
  EXPECT_TRUE(zephlot::append_directive_text(directive, "0123456789"));  // exactly 2400
  EXPECT_EQ(support::len_trim(directive), 2400u);

  directive.replace(2390, 10, std::string(10, ' '));
  bool kept = true;
  const auto out = fixtures::output_of([&] { kept = zephlot::append_directive_text(directive, "0123456789X"); });
  EXPECT_FALSE(kept);
  EXPECT_EQ(directive, std::string(2400, ' '));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], " Erreur! ABCDEFGHIJKLMNOPQRST...  depasse         2400 caracteres");
}

}  // namespace
