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
#include "zephlot/directives/axis_formats.hpp"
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
namespace ax = modd_ctl_axes_and_styl;
namespace rs = modd_rsisocol;
namespace ha = modd_hach;
namespace m3 = modd_mask3d;
namespace tj = modd_traj3d;
namespace nc = modn_ncar;

// ---- Label dialogues.

struct LabelList {
  std::string_view keyword;
  bool &on;
  int &count;
  support::FArray<int, 1> &values;
};

template <int N>
LabelList label_list() {
  if constexpr (N == 1) return {"LBLUSER1", ha::LBLUSER1, ha::NLBL1, ha::XLBLUSER1};
  else if constexpr (N == 2) return {"LBLUSER2", ha::LBLUSER2, ha::NLBL2, ha::XLBLUSER2};
  else if constexpr (N == 3) return {"LBLUSER3", ha::LBLUSER3, ha::NLBL3, ha::XLBLUSER3};
  else return {"LBLUSER4", ha::LBLUSER4, ha::NLBL4, ha::XLBLUSER4};
}

// An answer that cannot be used: the lines read are journaled as given (a
// replay of the journal meets the same answer), the switch goes back to
// false, the list stays as it was and the rest of the directive is dropped.
[[noreturn]] void refuse_dialogue(const LabelList &list, const IntegerAnswer &answer,
                                  std::initializer_list<support::Item> why) {
  if (rc::NDIR > 0)
    for (const std::string &line : answer.lines) support::write_formatted(rc::NDIR, "(A)", {support::trim_right(line)});
  say(why);
  list.on = false;
  say({" " + std::string(list.keyword) + " remis a .FALSE. ; liste inchangee ; directive ignoree"});
  flush_journal();
  throw DirectiveDropped{};
}

void refuse_unreadable(const LabelList &list, const IntegerAnswer &answer) {
  using Status = IntegerAnswer::Status;
  switch (answer.status) {
    case Status::kOk:
      return;
    case Status::kNotNumber:
      refuse_dialogue(list, answer, {" *PB reponse non entiere : ", answer.bad});
    case Status::kMissing:
      refuse_dialogue(list, answer, {" *PB valeurs manquantes dans la reponse : ", support::trim_right(answer.bad)});
    case Status::kDirective:
      refuse_dialogue(list, answer, {" *PB pas de reponse a la question de ", list.keyword});
    case Status::kEnd:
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
  const IntegerAnswer count_answer = read_integers(1);
  refuse_unreadable(list, count_answer);
  const int count = count_answer.values.front();
  if (count > ha::kMaxLabelValues)
    refuse_dialogue(list, count_answer,
                    {" *PB plus de ", ha::kMaxLabelValues, " isolignes a labeller : ", count});
  journal_answer(count);

  // A count of 0 or less gives an empty list.
  const int size = std::max(count, 0);
  say({"Indiquez les ", count, " valeurs"});
  const IntegerAnswer values = read_integers(static_cast<std::size_t>(size));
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
  return !m3::LMASK3D_XY && !m3::LMASK3D_XZ && !m3::LMASK3D_YZ;
}

bool mask3d(const SettingContext &c, int position) {
  resolvl(c.line, position, m3::LMASK3D);
  if (m3::LMASK3D) m3::LMASK3D_XY = m3::LMASK3D_XZ = m3::LMASK3D_YZ = true;
  return true;
}

// Clears the first plane switch that is set, with its line.
void clear_first_mask_plane() {
  if (m3::LMASK3D_XY) {
    m3::LMASK3D_XY = false;
    say({" LMASK3D_XY remis a .FALSE. "});
  } else if (m3::LMASK3D_XZ) {
    m3::LMASK3D_XZ = false;
    say({" LMASK3D_XZ remis a .FALSE. "});
  } else if (m3::LMASK3D_YZ) {
    m3::LMASK3D_YZ = false;
    say({" LMASK3D_YZ remis a .FALSE. "});
  }
}

// The mask runs at once when one of its switches is set; it is one-shot:
// the whole mask clears its four switches, the planes one per directive
// (a second plane set runs again at the next directive). A refusal (no
// box) clears the switches as well, so that later directives are not
// refused in turn.
bool mask_action(const SettingContext &, int) {
  if (!m3::LMASK3D && all_mask_planes_off()) return true;
  if (m3::XXL == 0.f && m3::XXH == 0.f && m3::XYL == 0.f && m3::XYH == 0.f && m3::XZL == 0.f && m3::XZH == 0.f) {
    say({" Definissez une fenetre (en metres) dans XXL= XXH= XYL= XYH= XZL= XZH="});
    say({" Et rentrez a nouveau votre directive "});
    if (m3::LMASK3D) {
      m3::LMASK3D = m3::LMASK3D_XY = m3::LMASK3D_XZ = m3::LMASK3D_YZ = false;
    } else {
      while (!all_mask_planes_off()) clear_first_mask_plane();
    }
    flush_journal();
    return false;
  }
  if (setting_actions::mask3d) setting_actions::mask3d();
  // A failed mask has said why; its switches are reset as after a mask
  // drawn.
  modd_alloc_fordiachro::LPBREAD = false;
  if (m3::LMASK3D) {
    m3::LMASK3D = false;
    say({" LMASK3D remis a .FALSE. Pour une nouvelle visualisation du masque"});
    say({" Rentrez a nouveau la directive LMASK3D=T . "});
    m3::LMASK3D_XY = m3::LMASK3D_XZ = m3::LMASK3D_YZ = false;
  } else {
    clear_first_mask_plane();
  }
  return true;
}

struct ParticleComputation {
  bool &on;
  const std::function<void()> &compute;
  const char *name;         // the switch
  const char *what;         // the second line of the reset
};

// Flux lines and back-trajectories start from the particle positions; they
// run at once when their switch is set and clear it afterwards. Without
// start positions (none given yet, or a first one of -999.) nothing is
// computed: the directive is refused at once and the switch cleared, so
// that the next directive, which gives the positions, is not refused in
// turn.
bool particle_action(const ParticleComputation &p) {
  if (!p.on) return true;
  const std::string name = p.name;
  if (tj::XXPART(1) == -999.f || tj::startable_particles() == 0) {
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
  // A failed computation has said why; its switch is reset as after a
  // drawing.
  modd_alloc_fordiachro::LPBREAD = false;
  if (p.on) {
    p.on = false;
    say({" " + name + " remis a .FALSE. Pour une nouvelle visualisation "});
    say({p.what});
    say({" Rentrez a nouveau la directive " + name + "=T . "});
  }
  return true;
}

bool flux_action(const SettingContext &, int) {
  return particle_action({tj::LFLUX3D, setting_actions::flux_lines, "LFLUX3D", " de lignes de flux"});
}

bool trajectory_action(const SettingContext &, int) {
  return particle_action({tj::LTRAJ3D, setting_actions::trajectories, "LTRAJ3D", " de particules"});
}

// LFMTAXEX and LFMTAXEY: the user's label format of an axis, read when a
// picture draws its axes. Switched on while no format the axis package can
// read is given, the axis keeps its built-in format until one is: it is
// said.
constexpr char kLfmtaxex[] = "LFMTAXEX", kLfmtaxey[] = "LFMTAXEY";
constexpr char kCfmtaxex[] = "CFMTAXEX", kCfmtaxey[] = "CFMTAXEY";
template <const char *Key, bool &Switch, const char *FormatKey, const std::string &Format>
bool user_axis_format(const SettingContext &c, int position) {
  apply_row(logical(Key, Switch), c, position);
  if (Switch && usable_axis_format(Format).empty())
    say({" ", Key, "=T sans format ", FormatKey, " : les etiquettes gardent leur format par defaut tant que ", FormatKey,
         " n'en donne pas un"});
  return true;
}

// clang-format off
const SettingRow kSettings[] = {
    // Label dialogues.
    custom("LBLUSER1", lbluser<1>), custom("LBLUSER2", lbluser<2>),
    custom("LBLUSER3", lbluser<3>), custom("LBLUSER4", lbluser<4>),

    // Plot option switches. "LCOLINE" is also found inside "LCOLINESEL",
    // whose value it then takes.
    logical("LINDSP", rc::LINDSP), logical("LINDAX", ax::LINDAX), logical("LCHREEL", rc::LCHREEL), logical("LOGNEP", rc::LOGNEP),
    logical("LCOLISONE", rs::LCOLISONE), logical("LCOLRSONE", rs::LCOLRSONE), logical("LCOLRS1ONE", rs::LCOLRS1ONE),
    logical("LCOLINE", nc::LCOLINE), logical("L24H", rc::L24H), logical("LCONT", rc::LCONT), logical("L2CONT", rc::L2CONT),
    logical("LRELIEF", rc::LRELIEF), logical("LCONV2XY", rc::LCONV2XY), logical("LCONVG2MASS", rc::LCONVG2MASS),
    logical("LCOLZERO", rc::LCOLZERO), logical("L3D", modn_para::L3D), logical("LMARKER", m3::LMARKER),
    logical("LSPOT", nc::LSPOT), logical("LHEURX", rc::LHEURX), logical("LMYHEURX", rc::LMYHEURX), logical("LNOUVRS", rc::LNOUVRS),
    logical("LHACH1", ha::LHACH1), logical("LHACH2", ha::LHACH2), logical("LHACH3", ha::LHACH3), logical("LHACH4", ha::LHACH4),
    logical("LHACHSEL", ha::LHACHSEL), logical("LGREY", ha::LGREY), logical("LPRDAT", rc::LPRDAT),
    logical("LPRINT", rc::LPRINT), logical("LPRINTXY", rc::LPRINTXY), logical("LPOINTG", rc::LPOINTG), logical("LXYO", rc::LXYO),
    logical("L2DBX", rc::L2DBX), logical("L2DBY", rc::L2DBY), logical("LCOLUSER", rc::LCOLUSER),
    logical("LTIMEUSER", rc::LTIMEUSER), logical("LCOLUSERUV", modd_pvt::LCOLUSERUV),
    logical("LVECTMNMX", nc::LVECTMNMX), logical("LISOWHI", nc::LISOWHI), logical("LISOWHI2", rc::LISOWHI2),
    logical("LISOWHI3", rc::LISOWHI3), logical("LCOLBR", nc::LCOLBR), logical("LINVWB", rc::LINVWB),
    logical("LINVPTIR", rc::LINVPTIR), logical("LDOMAIN", rc::LDOMAIN), logical("LGEOG", ax::LGEOG),
    logical("LBLFT1SUP", rc::LBLFT1SUP), logical("LXYZ00", m3::LXYZ00), logical("LFT1LUSER", rc::LFT1LUSER),

    // 3-D computations, their tests on every call.
    logical("LMASK3D_XY", m3::LMASK3D_XY), logical("LMASK3D_XZ", m3::LMASK3D_XZ), logical("LMASK3D_YZ", m3::LMASK3D_YZ),
    custom("LMASK3D", mask3d),
    every_call(mask_action),
    logical("LTRAJ_GROUP", tj::LTRAJ_GROUP),
    logical("LFLUX3D", tj::LFLUX3D),
    every_call(flux_action),
    logical("LTRAJ3D", tj::LTRAJ3D),
    every_call(trajectory_action),

    // Curve, colour, viewport and axis switches.
    logical("LFT3C", rc::LFT3C), logical("LFT4C", rc::LFT4C), logical("LFTCLIP", rc::LFTCLIP),
    logical("LFT1STYLUSER", ax::LFT1STYLUSER), logical("LFTSTYLUSER", ax::LFTSTYLUSER),
    logical("LCOLAREASEL", nc::LCOLAREASEL), logical("LCOLINESEL", nc::LCOLINESEL),
    logical("LTABCOLDEF", nc::LTABCOLDEF), logical("LTABCOLDEF2", rc::LTABCOLDEF2),
    logical("LMNMXUSER", rc::LMNMXUSER), logical("LMNMXLOC", rc::LMNMXLOC), logical("LULMVTMOLD", rc::LULMVTMOLD),
    logical("LVPTUSER", nc::LVPTUSER), logical("LVPTVUSER", nc::LVPTVUSER), logical("LVPTPVUSER", nc::LVPTPVUSER),
    logical("LVPTXYUSER", nc::LVPTXYUSER), logical("LFACTIMP", rc::LFACTIMP), logical("LFACTAXEX", rc::LFACTAXEX),
    logical("LFACTAXEY", rc::LFACTAXEY), logical("LAXEXUSER", rc::LAXEXUSER), logical("LAXEYUSER", rc::LAXEYUSER),
    custom("LFMTAXEX", user_axis_format<kLfmtaxex, rc::LFMTAXEX, kCfmtaxex, rc::CFMTAXEX>),
    logical("LFMTRTRAJ", rc::LFMTRTRAJ),
    custom("LFMTAXEY", user_axis_format<kLfmtaxey, rc::LFMTAXEY, kCfmtaxey, rc::CFMTAXEY>),
};
// clang-format on

}  // namespace

std::span<const SettingRow> switch_settings() { return kSettings; }

}  // namespace zephlot
