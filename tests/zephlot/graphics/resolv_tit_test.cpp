// The title chooser.
#include "zephlot/graphics/resolv_tit.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/fixed_text.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace {

using support::fit;
using zephlot::resolv_tit;

// Works on its own copy of the text, which resolv_tit rewrites in place. The length passed in
// matters as much as the words: the slot's content comes back cut or blank-padded to that length,
// so expected values are built with fit() to the same size.
std::string resolved(const char *slot, std::string text) {
  resolv_tit(slot, text);
  return text;
}

// One call for CTITT1 has to reset the whole record, so the checks also cover slots the call did
// not name, each at its own width: 100, 40 or 10 characters.
TEST(ResolvTit, DefaultTitlesResetEverySlotAndKeepTheCallersText) {
  modd_tit::LTITDEF = true;
  modd_tit::CTITT1 = fit("Run A", 100);
  modd_tit::CTITVAR8 = fit("theta", 40);
  EXPECT_EQ(resolved("CTITT1", "built-in title"), "built-in title");
  EXPECT_EQ(modd_tit::CTITT1, fit("DEFAULT", 100));
  EXPECT_EQ(modd_tit::CTITVAR8, fit("DEFAULT", 40));
  EXPECT_EQ(modd_tit::CTITYB, fit("DEFAULT", 40));
  EXPECT_EQ(modd_tit::CTITALL, fit("DEFAULT", 10));
}

// LTITDEF must be off before the loop. While it is on, a call resets the slots to DEFAULT and the
// content stored for a case would never be looked at.
TEST(ResolvTit, ChoosesByTheSlotContent) {
  modd_tit::LTITDEF = false;
  struct Case {
    const char *slot;
    // Points at the global field behind the slot name, so the loop can store the content that the
    // chooser then finds by name. The two must name the same slot.
    std::string *field;
    std::string content;
    std::string text;
    std::string expected;
  };
  // Thirty characters set the length of most results: "Run A" comes back as 5 characters and 25
  // blanks, and a blank keyword as 30 blanks.
  const std::string deflt(30, 'd');
  const Case cases[] = {
      {"CTITT1", &modd_tit::CTITT1, "Run A", deflt, fit("Run A", 30)},
      {"CTITB2", &modd_tit::CTITB2, "WHITE", deflt, std::string(30, ' ')},
      {"CTITB2", &modd_tit::CTITB2, "blanc", deflt, std::string(30, ' ')},
      {"CTITXM", &modd_tit::CTITXM, "BLANC", deflt, std::string(30, ' ')},
      {"CTITT3", &modd_tit::CTITT3, "defaut", deflt, deflt},
      {"CTITVAR2", &modd_tit::CTITVAR2, "DEFAULT", deflt, deflt},
      // Only the listed spellings are keywords.
      {"CTITT2", &modd_tit::CTITT2, "Default", deflt, fit("Default", 30)},
      {"CTITT2", &modd_tit::CTITT2, " DEFAULT", deflt, fit(" DEFAULT", 30)},
      // A 40-character slot takes no comment: the word is drawn.
      {"CTITXL", &modd_tit::CTITXL, "COMMENT", deflt, fit("COMMENT", 30)},
      // A longer text gets the slot and blanks.
      {"CTITB1", &modd_tit::CTITB1, std::string(100, 'b'), std::string(110, 'x'),
       std::string(100, 'b') + std::string(10, ' ')},
      {"CTITYT", &modd_tit::CTITYT, std::string(40, 'y'), std::string(45, 'x'),
       std::string(40, 'y') + std::string(5, ' ')},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.slot) + " holding [" + c.content + "]");
    *c.field = fit(c.content, c.field->size());
    EXPECT_EQ(resolved(c.slot, c.text), c.expected);
  }
}

// CTITALL is a field of the record and is reset with the others, but the chooser does not accept
// it as a slot name. It is therefore treated like the unknown CTITT9.
TEST(ResolvTit, NamesThatAreNoSlotChangeNothing) {
  modd_tit::LTITDEF = false;
  modd_tit::CTITT1 = fit("Run A", 100);
  EXPECT_EQ(resolved("CTITALL", "abc"), "abc");
  EXPECT_EQ(resolved("CTITT9", "abc"), "abc");
  EXPECT_EQ(modd_tit::CTITT1, fit("Run A", 100));
}

TEST(ResolvTit, ACommentWordShowsTheCommentOfTheProcessOfEachFrame) {
  modd_tit::LTITDEF = false;
  auto &comments = modd_alloc_fordiachro::CCOMMENT;
  // The comments are numbered from 1, matching the process number in NLOOPP that selects one of
  // them.
  comments.resize(3);
  comments(1) = fit("first process", 100);
  comments(2) = fit("   second process", 100);
  comments(3) = fit("third process", 100);
  modd_tit::CTITT2 = fit("comment", 100);
  modd_tit::CTITB1 = fit("CCOMMENT", 100);
  struct Frame {
    int process;
    std::size_t text_length;
    std::string expected;
  };
  // Process 2 is stored with three leading blanks, which are dropped: 14 characters remain,
  // followed by 36 blanks to reach 50. The 110-character text is longer than a stored comment and
  // is still filled to its end.
  const Frame frames[] = {
      {2, 50, fit("second process", 50)},
      {3, 50, fit("third process", 50)},  // the next frame: its own comment
      {1, 110, fit("first process", 110)},
  };
  // Both slots are set once, before the loop. If a call replaced the keyword with the comment it
  // found, the second frame would show the first frame's comment.
  for (const Frame &f : frames) {
    SCOPED_TRACE("process " + std::to_string(f.process));
    modd_resolvcar::NLOOPP = f.process;
    EXPECT_EQ(resolved("CTITT2", std::string(f.text_length, 'd')), f.expected);
    EXPECT_EQ(resolved("CTITB1", std::string(f.text_length, 'd')), f.expected);
    // The slots keep the word, not the first comment shown.
    EXPECT_EQ(modd_tit::CTITT2, fit("comment", 100));
    EXPECT_EQ(modd_tit::CTITB1, fit("CCOMMENT", 100));
  }
}

TEST(ResolvTit, ACommentWordWithoutALoadedGroupLeavesTheCallersText) {
  modd_tit::LTITDEF = false;
  modd_tit::CTITB3 = fit("COMMENT", 100);
  // The comment table is global and may still be filled by an earlier test, so it is released here
  // to get the state with no group loaded.
  modd_alloc_fordiachro::CCOMMENT.deallocate();
  EXPECT_EQ(resolved("CTITB3", "built-in"), "built-in");
  EXPECT_EQ(modd_tit::CTITB3, fit("COMMENT", 100));
}

}  // namespace

namespace {

TEST(ResolvTit, ATitleIsShownUnlessBlankOrDefault) {
  struct Case {
    const char *text;
    bool shown;
  };
  // Blanks at either end are ignored, but only the capital spelling hides a title. "default" is
  // shown here, although default_title_word accepts it as a keyword.
  const Case cases[] = {{"", false},          {"     ", false},  {"DEFAULT", false}, {"  DEFAULT   ", false},
                        {"default", true},    {"DEFAULTS", true}, {"x", true},        {"  Run A  ", true}};
  for (const Case &c : cases) EXPECT_EQ(zephlot::title_shown(c.text), c.shown) << '"' << c.text << '"';
}

// The user's title is never cut to the length of the built-in text it
// replaces; the built-in text is kept whole too.
TEST(ResolvTit, TheTitleOfASlotIsTheUsersWhole) {
  // These settings are global, so the values found are put back at the end. The checks are EXPECT,
  // which do not leave the test on failure, so the restoring lines are still reached.
  const bool ltitdef = modd_tit::LTITDEF;
  const std::string xl = modd_tit::CTITXL, xr = modd_tit::CTITXR, t3 = modd_tit::CTITT3, b1 = modd_tit::CTITB1;
  modd_tit::LTITDEF = false;
  const std::string long_title(90, 'T');
  struct Case {
    const char *slot;
    std::string *field;
    std::string content, preset, expected;
  };
  // Slots are stored padded to their full width, yet the expected titles carry no trailing blanks.
  // The last preset has 110 characters, more than the 100 of its slot, so it would be shortened if
  // it passed through the slot.
  const Case cases[] = {
      {"CTITXL", &modd_tit::CTITXL, "left title", "", "left title"},
      {"CTITXR", &modd_tit::CTITXR, "seconds of the run", "(H.)", "seconds of the run"},
      {"CTITT3", &modd_tit::CTITT3, long_title, "", long_title},
      {"CTITXR", &modd_tit::CTITXR, "DEFAULT", "(H.)", "(H.)"},
      {"CTITXL", &modd_tit::CTITXL, "DEFAULT", "", ""},
      {"CTITB1", &modd_tit::CTITB1, "WHITE", "built-in", ""},
      {"CTITB1", &modd_tit::CTITB1, "DEFAULT", std::string(105, 'b') + "UM-VM", std::string(105, 'b') + "UM-VM"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.slot) + " holding " + c.content);
    *c.field = fit(c.content, c.field->size());
    EXPECT_EQ(zephlot::slot_title(c.slot, c.preset), c.expected);
  }
  // With LTITDEF on, the preset wins even over a slot that holds a user's text, and an empty
  // preset gives an empty title.
  modd_tit::LTITDEF = true;
  modd_tit::CTITXL = fit("left title", 40);
  EXPECT_EQ(zephlot::slot_title("CTITXL", "(sec)"), "(sec)");
  EXPECT_EQ(zephlot::slot_title("CTITXL", ""), "");
  modd_tit::LTITDEF = ltitdef;
  modd_tit::CTITXL = xl, modd_tit::CTITXR = xr, modd_tit::CTITT3 = t3, modd_tit::CTITB1 = b1;
}

}  // namespace

namespace {

TEST(ResolvTit, TheWordsOfATitleSettingAreTheirFourSpellings) {
  struct Case {
    const char *setting;
    bool built_in, none;
  };
  // Trailing blanks are allowed because settings are stored padded; a leading blank or mixed case
  // makes the word an ordinary title. An empty setting is neither keyword.
  const Case cases[] = {
      {"DEFAULT", true, false}, {"default", true, false}, {"DEFAUT   ", true, false}, {"defaut", true, false},
      {"Default", false, false}, {" DEFAULT", false, false}, {"DEFAULTS", false, false},
      {"WHITE", false, true},   {"white", false, true},   {"BLANC  ", false, true},  {"blanc", false, true},
      {"White", false, false},  {"", false, false},       {"Run A", false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.setting + "\"");
    EXPECT_EQ(zephlot::default_title_word(c.setting), c.built_in);
    EXPECT_EQ(zephlot::blank_title_word(c.setting), c.none);
  }
}

// A size or position setting of 0 is the slot's built-in value (or the
// one the drawing routine gives); any other value is the user's, for each
// of the three independently.
TEST(ResolvTit, ATitlesPlaceIsItsSettingsOrTheBuiltInOnes) {
  using zephlot::TitleSlot;
  namespace tit = modd_tit;
  // The pointers reach the global settings of one slot, so each case can change x, y and size
  // separately.
  struct Case {
    TitleSlot slot;
    float *x, *y, *size;
    zephlot::TitlePlace built_in;
  };
  // The last column gives x, y and size in that order and must follow any change to the built-in
  // places.
  const Case cases[] = {
      {TitleSlot::T1, &tit::XPOSTITT1, &tit::XYPOSTITT1, &tit::XSZTITT1, {0.002f, 0.98f, 0.012f}},
      {TitleSlot::T2, &tit::XPOSTITT2, &tit::XYPOSTITT2, &tit::XSZTITT2, {0.002f, 0.95f, 0.008f}},
      {TitleSlot::T3, &tit::XPOSTITT3, &tit::XYPOSTITT3, &tit::XSZTITT3, {0.002f, 0.93f, 0.008f}},
      {TitleSlot::B1, &tit::XPOSTITB1, &tit::XYPOSTITB1, &tit::XSZTITB1, {0.002f, 0.005f, 0.007f}},
      {TitleSlot::B2, &tit::XPOSTITB2, &tit::XYPOSTITB2, &tit::XSZTITB2, {0.002f, 0.025f, 0.007f}},
      {TitleSlot::B3, &tit::XPOSTITB3, &tit::XYPOSTITB3, &tit::XSZTITB3, {0.002f, 0.045f, 0.009f}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.slot));
    *c.x = *c.y = *c.size = 0.f;
    const zephlot::TitlePlace p = zephlot::title_place(c.slot);
    EXPECT_EQ(p.x, c.built_in.x);
    EXPECT_EQ(p.y, c.built_in.y);
    EXPECT_EQ(p.size, c.built_in.size);
    // The user's size alone; then a routine's own defaults for the rest.
    *c.size = 0.02f;
    // x and y are still 0 and so come from the defaults passed in, 0.1 and 0.5, not from the
    // slot's table. The size setting 0.02 wins over the passed 0.03.
    const zephlot::TitlePlace own = zephlot::title_place(c.slot, {0.1f, 0.5f, 0.03f});
    EXPECT_EQ(own.x, 0.1f);
    EXPECT_EQ(own.y, 0.5f);
    EXPECT_EQ(own.size, 0.02f);
    *c.x = 0.3f, *c.y = 0.6f;
    const zephlot::TitlePlace set = zephlot::title_place(c.slot);
    EXPECT_EQ(set.x, 0.3f);
    EXPECT_EQ(set.y, 0.6f);
    *c.x = *c.y = *c.size = 0.f;
  }
}

}  // namespace
