/*
 * Turns the user's replies about pixel boxes into a size and an outline flag. A letter comes
 * first, and only some letters lead on to a second question for two integers. An empty result
 * tells the caller to stop drawing, while a filled one with resized false keeps boxes of the mesh
 * size.
 */
#include "zephlot/plots/horizontal/image_answers.hpp"

#include <string>

#include "support/fixed_text.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"

namespace zephlot::image {

namespace {

constexpr int kDefaultBoxes = 50;

// Returning nullopt lets a caller say the reason, set the flag and leave in a single return
// statement.
std::nullopt_t abandon(std::initializer_list<support::Item> why) {
  say(why);
  modd_alloc_fordiachro::LPBREAD = true;
  return std::nullopt;
}

// An answer that cannot be used: its lines go to the journal as read, so
// that a replay meets the same answer and gives up the same way.
std::nullopt_t refuse(const IntegerAnswer &a) {
  journal_lines(a.lines);
  if (a.status == IntegerAnswer::Status::kEnd)
    return abandon({" image_fordiachro : fin des entrees pendant la saisie des indices ; dessin abandonne"});
  if (a.status == IntegerAnswer::Status::kDirective)
    return abandon({" image_fordiachro : pas de reponse a la question ; dessin abandonne"});
  return abandon({" image_fordiachro : reponse non entiere : ", a.bad, " ; dessin abandonne"});
}

}  // namespace

std::optional<BoxSize> ask_box_size(const contour::Image &im) {
  constexpr std::string_view kQuestion[] = {"LSPOT: taille differente de la maille?",
                                            "       (n/N recommande pour trace de champs modeles)",
                                            "       (avec contour: o/O/y/Y recommande pour trace d observations ",
                                            "        epaisseur du contour gere avec XLW1)",
                                            "       (sans contour: a/A recommande pour trace d observations)"};
  const std::optional<char> answer = contour::box_answer(im, kQuestion);
  if (!answer) return std::nullopt;
  const char c = *answer;
  BoxSize size;
  const std::string_view resize = "oOyYaA";
  // Any letter outside this set, such as n, ends here with the defaults: mesh-sized boxes, no
  // outline, no second question.
  if (resize.find(c) == std::string_view::npos) return size;
  size.resized = true;
  size.outlined = c != 'a' && c != 'A';
  say({"taille du pixel: NIMAX/nx et NJMAX/ny"});
  say({"indiquez nx et ny (2 entiers) ?"});
  say({"      si <=0 le defaut (50) est utilise"});
  support::units::flush(kStdout);
  const IntegerAnswer a = read_integers(2, "indiquez nx et ny (2 entiers) ?");
  if (!a.ok()) return refuse(a);
  // Reached only with two usable integers; refuse has journaled the raw lines otherwise.
  journal_answer(a.values[0]);
  journal_answer(a.values[1]);
  // Each direction falls back separately: "0 30" gives nx = 50 and ny = 30, so the later division
  // by nx never meets zero.
  size.nx = a.values[0] > 0 ? a.values[0] : kDefaultBoxes;
  size.ny = a.values[1] > 0 ? a.values[1] : kDefaultBoxes;
  return size;
}

}  // namespace zephlot::image
