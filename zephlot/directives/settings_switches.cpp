// The label dialogues, the second block of switches and the 3-D computations.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "support/farray.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "support/units.hpp"
#include "zephlot/dialogue/journal.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/dialogue/questions.hpp"
#include "zephlot/directives/directive_error.hpp"
#include "zephlot/directives/resolvl.hpp"
#include "zephlot/directives/setting_actions.hpp"
#include "zephlot/directives/settings_rows.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"

namespace zephlot {
namespace {
using namespace settings_rows;
namespace rc = modd_resolvcar;

// ---- Label dialogues.

// An answer of integers read from the directive input: free form (blanks or
// commas, repeats r*c), over as many lines as it takes; blank lines are
// skipped, a slash ends the answer, values behind the last one asked for
// are ignored.
struct Answer {
  enum class Status { kOk, kNotInteger, kMissing, kEnd };
  Status status = Status::kOk;
  std::vector<int> values;
  std::vector<std::string> lines;  // the lines read, as given
  std::string bad;                 // the text that could not be used
};

// Reads COUNT integers; with COUNT 0 one line is still read (and ignored),
// as the question waits for an answer.
Answer read_integers(std::size_t count) {
  Answer a;
  while (a.values.size() < count || (count == 0 && a.lines.empty())) {
    std::string line;
    if (!read_answer(line)) {
      a.status = Answer::Status::kEnd;
      return a;
    }
    a.lines.push_back(line);
    if (count == 0) break;
    const std::size_t slash = line.find('/');
    for (const support::ListValue &item : support::split_list(std::string_view(line).substr(0, slash))) {
      if (a.values.size() == count) break;
      int v = 0;
      if (item.null) {
        a.status = Answer::Status::kMissing;
        a.bad = line;
        return a;
      }
      if (item.quoted || !support::read_integer(item.text, v)) {
        a.status = Answer::Status::kNotInteger;
        a.bad = item.text;
        return a;
      }
      a.values.push_back(v);
    }
    if (slash != std::string::npos && a.values.size() < count) {
      a.status = Answer::Status::kMissing;
      a.bad = line;
      return a;
    }
  }
  return a;
}

struct LabelList {
  std::string_view keyword;
  bool &on;
  int &count;
  support::FArray<int, 1> &values;
};

template <int N>
LabelList label_list() {
  using namespace modd_hach;
  if constexpr (N == 1) return {"LBLUSER1", LBLUSER1, NLBL1, XLBLUSER1};
  else if constexpr (N == 2) return {"LBLUSER2", LBLUSER2, NLBL2, XLBLUSER2};
  else if constexpr (N == 3) return {"LBLUSER3", LBLUSER3, NLBL3, XLBLUSER3};
  else return {"LBLUSER4", LBLUSER4, NLBL4, XLBLUSER4};
}

// An answer that cannot be used: the lines read are journaled as given (a
// replay of the journal meets the same answer), the switch goes back to
// false, the list stays as it was and the rest of the directive is dropped.
[[noreturn]] void refuse_dialogue(const LabelList &list, const Answer &answer, std::initializer_list<support::Item> why) {
  if (rc::NDIR > 0)
    for (const std::string &line : answer.lines) support::write_formatted(rc::NDIR, "(A)", {support::trim_right(line)});
  say(why);
  list.on = false;
  say({" " + std::string(list.keyword) + " remis a .FALSE. ; liste inchangee ; directive ignoree"});
  flush_journal();
  throw DirectiveDropped{};
}

void refuse_unreadable(const LabelList &list, const Answer &answer) {
  switch (answer.status) {
    case Answer::Status::kOk:
      return;
    case Answer::Status::kNotInteger:
      refuse_dialogue(list, answer, {" *PB reponse non entiere : ", answer.bad});
    case Answer::Status::kMissing:
      refuse_dialogue(list, answer, {" *PB valeurs manquantes dans la reponse : ", support::trim_right(answer.bad)});
    case Answer::Status::kEnd:
      refuse_dialogue(list, answer, {" *PB fin des entrees pendant la question de ", list.keyword});
  }
}

// Asks for the number of isolines to label and their values, and journals
// both answers.
template <int N>
bool lbluser(const SettingContext &c, int position) {
  const LabelList list = label_list<N>();
  resolvl(c.line, position, list.on);
  if (!list.on) return true;

  say({"Indiquez le nombre de isolignes \xE0 labeller"});
  const Answer count_answer = read_integers(1);
  refuse_unreadable(list, count_answer);
  const int count = count_answer.values.front();
  if (count > modd_hach::kMaxLabelValues)
    refuse_dialogue(list, count_answer,
                    {" *PB plus de ", modd_hach::kMaxLabelValues, " isolignes a labeller : ", count});
  journal_answer(count);

  // A count of 0 or less gives an empty list.
  const int size = std::max(count, 0);
  say({"Indiquez les ", count, " valeurs"});
  const Answer values = read_integers(static_cast<std::size_t>(size));
  refuse_unreadable(list, values);
  journal_answers(values.values);

  // The new list replaces the old one only once both answers are good.
  list.values.resize(size);
  for (int k = 1; k <= size; ++k) list.values(k) = values.values[static_cast<std::size_t>(k - 1)];
  list.count = count;
  return true;
}

// ---- 3-D computations.

bool all_mask_planes_off() {
  using namespace modd_mask3d;
  return !LMASK3D_XY && !LMASK3D_XZ && !LMASK3D_YZ;
}

bool mask3d(const SettingContext &c, int position) {
  using namespace modd_mask3d;
  resolvl(c.line, position, LMASK3D);
  if (LMASK3D) LMASK3D_XY = LMASK3D_XZ = LMASK3D_YZ = true;
  return true;
}

// Clears the first plane switch that is set, with its line (after the
// text LEAD).
void clear_first_mask_plane(const std::string &lead = " ") {
  using namespace modd_mask3d;
  if (LMASK3D_XY) {
    LMASK3D_XY = false;
    say({lead + "LMASK3D_XY remis a .FALSE. "});
  } else if (LMASK3D_XZ) {
    LMASK3D_XZ = false;
    say({lead + "LMASK3D_XZ remis a .FALSE. "});
  } else if (LMASK3D_YZ) {
    LMASK3D_YZ = false;
    say({lead + "LMASK3D_YZ remis a .FALSE. "});
  }
}

// The mask runs at once when one of its switches is set; it is one-shot:
// the whole mask clears its four switches, the planes one per directive
// (a second plane set runs again at the next directive). A refusal (no
// box) clears the switches as well, so that later directives are not
// refused in turn.
bool mask_action(const SettingContext &, int) {
  using namespace modd_mask3d;
  if (!LMASK3D && all_mask_planes_off()) return true;
  if (XXL == 0.f && XXH == 0.f && XYL == 0.f && XYH == 0.f && XZL == 0.f && XZH == 0.f) {
    say({" Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="});
    say({" Et rentrez a nouveau votre directive "});
    if (LMASK3D) {
      LMASK3D = LMASK3D_XY = LMASK3D_XZ = LMASK3D_YZ = false;
    } else {
      while (!all_mask_planes_off()) clear_first_mask_plane();
    }
    flush_journal();
    return false;
  }
  if (setting_actions::mask3d) setting_actions::mask3d();
  // A failed mask is said so, and its switches are reset as after a mask
  // drawn.
  const bool failed = modd_alloc_fordiachro::LPBREAD;
  modd_alloc_fordiachro::LPBREAD = false;
  if (failed) {
    if (LMASK3D) {
      LMASK3D = LMASK3D_XY = LMASK3D_XZ = LMASK3D_YZ = false;
      say({" Echec du calcul du masque 3D ; LMASK3D remis a .FALSE. "});
    } else {
      clear_first_mask_plane(" Echec du calcul du masque 3D ; ");
    }
    return true;
  }
  if (LMASK3D) {
    LMASK3D = false;
    say({" LMASK3D remis a .FALSE. Pour une nouvelle visualisation du masque"});
    say({" Rentrez a nouveau la directive LMASK3D=T . "});
    LMASK3D_XY = LMASK3D_XZ = LMASK3D_YZ = false;
  } else {
    clear_first_mask_plane();
  }
  return true;
}

struct ParticleComputation {
  bool &on;
  const std::function<void()> &compute;
  const char *name;         // the switch
  const char *what;         // the second success line
  const char *failure;      // the line of a failed computation
};

// Flux lines and back-trajectories start from the particle positions; they
// run at once when their switch is set and clear it afterwards. Without
// start positions the directive is refused and the switch cleared, so that
// later directives are not refused in turn.
bool particle_action(const ParticleComputation &p) {
  if (!p.on) return true;
  const std::string name = p.name;
  if (modd_traj3d::XXPART(1) == -999.f) {
    say({" Definissez d abord les positions initiales de vos particules"});
    say({" par des tableaux XXPART= ....,9999. "});
    say({"                  XYPART= ....,9999. "});
    say({" et               XZPART= ....,9999. "});
    say({" Et rentrez a nouveau votre directive "});
    p.on = false;
    say({" " + name + " remis a .FALSE. "});
    flush_journal();
    return false;
  }
  if (p.compute) p.compute();
  if (modd_alloc_fordiachro::LPBREAD) {
    modd_alloc_fordiachro::LPBREAD = false;
    p.on = false;
    say({p.failure});
    return true;
  }
  if (p.on) {
    p.on = false;
    say({" " + name + " remis a .FALSE. Pour une nouvelle visualisation "});
    say({p.what});
    say({" Rentrez a nouveau la directive " + name + "=T . "});
  }
  return true;
}

bool flux_action(const SettingContext &, int) {
  return particle_action({modd_traj3d::LFLUX3D, setting_actions::flux_lines, "LFLUX3D", " de lignes de flux",
                          " Echec du calcul des lignes de flux ; LFLUX3D remis a .FALSE. "});
}

bool trajectory_action(const SettingContext &, int) {
  return particle_action({modd_traj3d::LTRAJ3D, setting_actions::trajectories, "LTRAJ3D", " de particules",
                          " Echec du calcul des trajectoires ; LTRAJ3D remis a .FALSE. "});
}

using namespace modd_resolvcar;
using modd_ctl_axes_and_styl::LINDAX, modd_ctl_axes_and_styl::LGEOG, modd_ctl_axes_and_styl::LFT1STYLUSER,
    modd_ctl_axes_and_styl::LFTSTYLUSER;
using modd_rsisocol::LCOLISONE, modd_rsisocol::LCOLRSONE, modd_rsisocol::LCOLRS1ONE;
using modd_hach::LHACH1, modd_hach::LHACH2, modd_hach::LHACH3, modd_hach::LHACH4, modd_hach::LHACHSEL,
    modd_hach::LGREY;
using modd_mask3d::LMARKER, modd_mask3d::LXYZ00, modd_mask3d::LMASK3D_XY, modd_mask3d::LMASK3D_XZ,
    modd_mask3d::LMASK3D_YZ;
using modd_traj3d::LTRAJ_GROUP, modd_traj3d::LFLUX3D, modd_traj3d::LTRAJ3D;
using modn_ncar::LCOLINE, modn_ncar::LSPOT, modn_ncar::LVECTMNMX, modn_ncar::LISOWHI, modn_ncar::LCOLBR,
    modn_ncar::LCOLAREASEL, modn_ncar::LCOLINESEL, modn_ncar::LTABCOLDEF, modn_ncar::LVPTUSER,
    modn_ncar::LVPTVUSER, modn_ncar::LVPTPVUSER, modn_ncar::LVPTXYUSER;

// clang-format off
const SettingRow kSettings[] = {
    // Label dialogues.
    custom("LBLUSER1", lbluser<1>), custom("LBLUSER2", lbluser<2>),
    custom("LBLUSER3", lbluser<3>), custom("LBLUSER4", lbluser<4>),

    // Plot option switches. "LCOLINE" is also found inside "LCOLINESEL",
    // whose value it then takes.
    logical("LINDSP", LINDSP), logical("LINDAX", LINDAX), logical("LCHREEL", LCHREEL), logical("LOGNEP", LOGNEP),
    logical("LCOLISONE", LCOLISONE), logical("LCOLRSONE", LCOLRSONE), logical("LCOLRS1ONE", LCOLRS1ONE),
    logical("LCOLINE", LCOLINE), logical("L24H", L24H), logical("LCONT", LCONT), logical("L2CONT", L2CONT),
    logical("LRELIEF", LRELIEF), logical("LCONV2XY", LCONV2XY), logical("LCONVG2MASS", LCONVG2MASS),
    logical("LCOLZERO", LCOLZERO), logical("L3D", modn_para::L3D), logical("LMARKER", LMARKER),
    logical("LSPOT", LSPOT), logical("LHEURX", LHEURX), logical("LMYHEURX", LMYHEURX), logical("LNOUVRS", LNOUVRS),
    logical("LHACH1", LHACH1), logical("LHACH2", LHACH2), logical("LHACH3", LHACH3), logical("LHACH4", LHACH4),
    logical("LHACHSEL", LHACHSEL), logical("LGREY", LGREY), logical("LPRDAT", LPRDAT),
    logical("LPRINT", LPRINT), logical("LPRINTXY", LPRINTXY), logical("LPOINTG", LPOINTG), logical("LXYO", LXYO),
    logical("L2DBX", L2DBX), logical("L2DBY", L2DBY), logical("LCOLUSER", LCOLUSER),
    logical("LTIMEUSER", LTIMEUSER), logical("LCOLUSERUV", modd_pvt::LCOLUSERUV),
    logical("LVECTMNMX", LVECTMNMX), logical("LISOWHI", LISOWHI), logical("LISOWHI2", LISOWHI2),
    logical("LISOWHI3", LISOWHI3), logical("LCOLBR", LCOLBR), logical("LINVWB", LINVWB),
    logical("LINVPTIR", LINVPTIR), logical("LDOMAIN", LDOMAIN), logical("LGEOG", LGEOG),
    logical("LBLFT1SUP", LBLFT1SUP), logical("LXYZ00", LXYZ00), logical("LFT1LUSER", LFT1LUSER),

    // 3-D computations, their tests on every call.
    logical("LMASK3D_XY", LMASK3D_XY), logical("LMASK3D_XZ", LMASK3D_XZ), logical("LMASK3D_YZ", LMASK3D_YZ),
    custom("LMASK3D", mask3d),
    every_call(mask_action),
    logical("LTRAJ_GROUP", LTRAJ_GROUP),
    logical("LFLUX3D", LFLUX3D),
    every_call(flux_action),
    logical("LTRAJ3D", LTRAJ3D),
    every_call(trajectory_action),

    // Curve, colour, viewport and axis switches.
    logical("LFT3C", LFT3C), logical("LFT4C", LFT4C), logical("LFTCLIP", LFTCLIP),
    logical("LFT1STYLUSER", LFT1STYLUSER), logical("LFTSTYLUSER", LFTSTYLUSER),
    logical("LCOLAREASEL", LCOLAREASEL), logical("LCOLINESEL", LCOLINESEL),
    logical("LTABCOLDEF", LTABCOLDEF), logical("LTABCOLDEF2", LTABCOLDEF2),
    logical("LMNMXUSER", LMNMXUSER), logical("LMNMXLOC", LMNMXLOC), logical("LULMVTMOLD", LULMVTMOLD),
    logical("LVPTUSER", LVPTUSER), logical("LVPTVUSER", LVPTVUSER), logical("LVPTPVUSER", LVPTPVUSER),
    logical("LVPTXYUSER", LVPTXYUSER), logical("LFACTIMP", LFACTIMP), logical("LFACTAXEX", LFACTAXEX),
    logical("LFACTAXEY", LFACTAXEY), logical("LAXEXUSER", LAXEXUSER), logical("LAXEYUSER", LAXEYUSER),
    logical("LFMTAXEX", LFMTAXEX), logical("LFMTRTRAJ", LFMTRTRAJ), logical("LFMTAXEY", LFMTAXEY),
};
// clang-format on

}  // namespace

std::span<const SettingRow> switch_settings() { return kSettings; }

}  // namespace zephlot
