/*
 * Builds the titles of a frame as a list, then draws that list through NCAR Graphics. Each text
 * starts from a default, goes through the title resolver, which may replace it, and joins the list
 * with its position, size and alignment unless it is blank. The two legends are resolved in the
 * caller's own strings, so their final text goes back to the caller.
 */
#include "zephlot/plots/lagrangian/tit_tra3d.hpp"

#include <algorithm>

#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/graphics/resolv_tit.hpp"
#include "zephlot/records/modd_tit.hpp"

namespace zephlot {
namespace {

namespace tit = modd_tit;

// The slot's text from its default DEFAULT_TEXT, cut to LENGTH.
std::string resolved(const char *slot, const std::string &default_text, std::size_t length) {
  // The cut comes before the slot is resolved, so LENGTH bounds the default only: a frame text of
  // 90 characters enters as 75.
  std::string text = support::fit(default_text, length);
  resolv_tit(slot, text);
  return text;
}

}  // namespace

std::vector<FrameTitle> tit_tra3d_texts(const std::string &frame_text, std::string &legend, std::string &legend2,
                                        float right_edge) {
  std::vector<FrameTitle> texts;
  // Whole texts keep their trailing blanks (the library draws them as
  // spaces); trimmed ones end at their last non-blank character.
  auto add = [&texts](const std::string &text, bool whole, float x, float y, float size, float centring,
                      bool colons = false) {
    // A blank text adds no entry, so an index in the list does not identify a slot; the others
    // keep their places.
    if (support::is_blank(text)) return;
    FrameTitle t;
    t.text = whole ? text : std::string(support::trim_right(text));
    t.x = x, t.y = y, t.size = size, t.angle = 0.f, t.centring = centring, t.colons = colons;
    texts.push_back(t);
  };
  const std::string blank60(60, ' ');
  const std::string t1 = resolved("CTITT1", frame_text, 75);
  trace({" *CTITT1=", t1});
  const auto place = [](TitleSlot slot) { return title_place(slot); };
  const TitlePlace p1 = place(TitleSlot::T1), p2 = place(TitleSlot::T2), p3 = place(TitleSlot::T3);
  add(t1, true, p1.x, p1.y, p1.size, -1.f, true);
  add(resolved("CTITT2", blank60, 60), true, p2.x, p2.y, p2.size, -1.f);
  add(resolved("CTITT3", blank60, 60), true, p3.x, p3.y, p3.size, -1.f);
  resolv_tit("CTITB1", legend);
  trace({" *CTITB1=", legend});
  const TitlePlace b1 = place(TitleSlot::B1);
  add(legend, false, b1.x, b1.y, b1.size, -1.f);
  const std::string b3 = resolved("CTITB3", blank60, 60);
  trace({" *CTITB3=", b3});
  const TitlePlace b3place = place(TitleSlot::B3);
  add(b3, false, b3place.x, b3place.y, b3place.size, -1.f);
  resolv_tit("CTITB2", legend2);
  trace({" *CTITB2=", legend2});
  // The date line keeps its built-in place; only its size can be set.
  const TitlePlace b2 = built_in_place(TitleSlot::B2);
  add(legend2, true, b2.x, b2.y, or_default(tit::XSZTITB2, b2.size), -1.f);
  // An edge of 0.9 gives 0.99, while 1.0 stays 1.0.
  const float right = std::max(right_edge, 0.99f);
  const std::string blank40(40, ' ');
  // Centring 1 puts the end of the string at RIGHT, so trailing blanks are trimmed; kept, they
  // would push the visible text left.
  add(resolved("CTITVAR1", blank40, 40), false, right, 0.007f, or_default(tit::XSZTITVAR1, kVariableTitleSize), 1.f);
  add(resolved("CTITVAR2", blank40, 40), false, right, 0.024f, or_default(tit::XSZTITVAR2, kVariableTitleSize), 1.f);
  add(resolved("CTITVAR3", blank40, 40), false, right, 0.041f, or_default(tit::XSZTITVAR3, kVariableTitleSize), 1.f);
  return texts;
}

void tit_tra3d(const std::string &frame_text, std::string &legend, std::string &legend2, float right_edge) {
  for (const FrameTitle &t : tit_tra3d_texts(frame_text, legend, legend2, right_edge)) {
    if (t.colons) c_pcsetc("FC", "/");
    c_plchhq(t.x, t.y, t.text.c_str(), t.size, t.angle, t.centring);
    // FC is Plotchar state that outlasts the call; left at "/", it would make slashes in later
    // texts function codes.
    if (t.colons) c_pcsetc("FC", ":");
  }
}

}  // namespace zephlot
