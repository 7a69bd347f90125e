#include "zephlot/main/cascade.hpp"

#include <cstddef>
#include <string>
#include <string_view>

#include "support/fixed_text.hpp"
#include "zephlot/data/load_expr.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/caresolv.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/main/conv_tables.hpp"
#include "zephlot/main/extract_and_open_files.hpp"
#include "zephlot/main/load_fmtaxes.hpp"
#include "zephlot/main/load_segments.hpp"
#include "zephlot/main/load_tit.hpp"
#include "zephlot/main/prints.hpp"
#include "zephlot/main/superposition_loop.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_traj3d.hpp"

namespace zephlot {

namespace {
constexpr std::size_t npos = std::string::npos;
constexpr std::size_t kBuffer = modd_memcv::kDirectiveLength;
constexpr int kServed = 999;

int position_of(std::size_t index) { return static_cast<int>(index) + 1; }

// True when "*EXPR" (or "/EXPR") first occurs as "*EXPRn=".
bool expression_definition(const std::string &d, std::string_view key) {
  const std::size_t at = d.find(key);
  return at != npos && at + 6 < d.size() && d[at + 6] == '=';
}

// The group name of a CGROUPSV3 or CTRAJ_GROUP directive: the text inside
// the quotes (the first apostrophe, else the first double quote, up to the
// next quote of the same kind or the end of the directive; what follows the
// closing quote is ignored). Without quotes: the word that follows the "="
// of the keyword. Blank when neither is there.
std::string quoted_group(std::string_view trimmed, std::size_t keyword) {
  std::size_t q = trimmed.find('\'');
  if (q == npos) q = trimmed.find('"');
  std::string_view name;
  if (q != npos) {
    const std::size_t close = trimmed.find(trimmed[q], q + 1);
    name = trimmed.substr(q + 1, close == npos ? npos : close - q - 1);
  } else {
    const std::size_t equal = trimmed.find('=', keyword);
    if (equal != npos) {
      const std::string_view rest = support::trim_left(trimmed.substr(equal + 1));
      name = rest.substr(0, rest.find(' '));
    }
  }
  return support::adjustl(support::fit(name, 16));
}

void store_group(std::string &field, const char *confirmation, std::string_view trimmed, std::size_t keyword) {
  field = quoted_group(trimmed, keyword);
  say({confirmation, field});
}

// NOSAV: the metafile stops recording, when it is open and recording.
void metafile_off() {
  const int state = gks::operating_state();
  if (state < 2 || !gks::is_open(kMetafile)) {
    say({" NOSAV : le metafichier n'est pas encore ouvert (il l'est au premier fichier attache) ; rien a arreter"});
  } else if (!gks::is_active(kMetafile)) {
    say({" NOSAV : l'enregistrement du metafichier est deja arrete"});
  } else if (state == 4) {
    say({" NOSAV : un segment est ouvert, l'enregistrement du metafichier continue"});
  } else {
    int wkid = kMetafile;
    gdawk_(&wkid);
  }
}

// SAV: the metafile records again, when it is open and stopped.
void metafile_on() {
  const int state = gks::operating_state();
  if (state < 2 || !gks::is_open(kMetafile)) {
    say({" SAV : le metafichier n'est pas encore ouvert (il l'est au premier fichier attache)"});
  } else if (gks::is_active(kMetafile)) {
    say({" SAV : l'enregistrement du metafichier est deja en cours"});
  } else if (state == 4) {
    say({" SAV : un segment est ouvert, l'enregistrement du metafichier reprendra apres"});
  } else {
    int wkid = kMetafile;
    gacwk_(&wkid);
  }
}

void clear_failure() { modd_alloc_fordiachro::LPBREAD = false; }

bool contains(const std::string &d, std::string_view key) { return d.find(key) != npos; }

// Expression definitions and removals, and the PRINT inquiries (not the
// LPRINT setting).
bool expression_or_inquiry(const std::string &d) {
  if (contains(d, "RM*EXPR") || contains(d, "RM/EXPR") || expression_definition(d, "*EXPR") ||
      expression_definition(d, "/EXPR")) {
    load_expr(0, support::trim_right(d));
    return true;
  }
  if (contains(d, "PRINT ") && !contains(d, "LPRINT ")) {
    prints(support::trim_right(d));
    return true;
  }
  return false;
}

// The groups of the 3-D masks and of the trajectories.
bool group_names(const std::string &d) {
  if (const std::size_t at = d.find("CGROUPSV3"); at != npos) {
    store_group(modd_mask3d::CGROUPSV3, " CGROUPSV3 FOURNI ", support::trim_right(d), at);
    return true;
  }
  if (const std::size_t at = d.find("CTRAJ_GROUP"); at != npos) {
    store_group(modd_traj3d::CTRAJ_GROUP, " CTRAJ_GROUP FOURNI ", support::trim_right(d), at);
    return true;
  }
  return false;
}

// The coordinate-conversion tables; a conversion that cannot be made
// leaves no failure behind.
bool coordinate_tables(const std::string &d) {
  if (contains(d, "CONVIJ2XY")) convij2xy(d);
  else if (contains(d, "CONVALLIJ2LL")) convallij2ll(d);
  else if (contains(d, "CONVXY2IJ")) convxy2ij(d);
  else return false;
  clear_failure();
  return true;
}

// The names and the marks of points.
bool named_points(const std::string &d, bool traced) {
  const bool names = contains(d, "CNOMCAR");
  if (!names && !contains(d, "CSYMCAR")) return false;
  caresolv(d);
  clear_failure();
  if (!names && traced) say({" ***ZEPHLOT ICSYMCAR > 0 AV CYCLE"});
  modd_files_diachro::NBGUIL = 0;
  return true;
}

// The user segments, then the formats of the axes.
bool segments_or_axis_formats(const std::string &d) {
  std::size_t at = d.find("XSEGM");
  if (at == npos) at = d.find("ISEGM");
  if (at != npos) {
    load_segments(support::trim_right(d), position_of(at));
    return true;
  }
  at = d.find("CFMTAXEX");
  if (at == npos) at = d.find("CFMTAXEY");
  if (at == npos) at = d.find("CFMTRTRAJ");
  if (at == npos) return false;
  load_fmtaxes(support::trim_right(d), position_of(at));
  return true;
}

// The default switch of the titles, then a title slot. A slot that
// load_tit does not serve (a title given with a plot request) leaves the
// directive to the steps after, unless the default switch was there too.
bool titles(const std::string &d) {
  const std::size_t ltitdef = d.find("LTITDEF");
  if (ltitdef != npos) {
    int position = position_of(ltitdef);
    load_tit(support::trim_right(d), position);
  }
  if (const std::size_t at = d.find("CTIT"); at != npos) {
    int position = position_of(at);
    load_tit(support::trim_right(d), position);
    if (position == kServed) return true;
  }
  return ltitdef != npos;
}

// The directives served before the parser, in the order they are tried:
// true when one of them served D.
bool served_before_parser(const std::string &d, bool traced) {
  return expression_or_inquiry(d) || group_names(d) || coordinate_tables(d) || named_points(d, traced) ||
         segments_or_axis_formats(d) || titles(d);
}

// A mask at the top level is drawn at level 2.
void mask_top_at_level_two(std::string &directive) {
  if (!contains(directive, "_MSKTOP_") || contains(directive, "_K_")) return;
  directive = support::fit(std::string(support::trim_right(directive)) + "_K_2", kBuffer);
  say({" **zephlot . directive generee volontairement :", support::trim_right(directive)});
}

// NOSAV and SAV: the metafile stops or resumes recording.
bool metafile_switch(std::string_view t) {
  if (t == "NOSAV" || t == "NOSAVE") {
    metafile_off();
    return true;
  }
  if (t == "SAV" || t == "SAVE") {
    metafile_on();
    return true;
  }
  return false;
}

// Settings, plot requests and file directives: the files are opened and
// the settings applied, then the rest of the directive is parsed into
// the request, which the superposition loop draws. A failure of either
// step is cleared and ends the directive.
void settings_and_requests(std::string &directive, std::string &work, bool traced) {
  using support::trim_right;
  const std::string &d = directive;
  if (traced) say({" ****ZEPHLOT AV EXTRACT_AND_OPEN_FILES ", trim_right(d)});
  extract_and_open_files(trim_right(d), work);
  if (modd_alloc_fordiachro::LPBREAD) {
    clear_failure();
    return;
  }
  if (traced) say({" AP EXTRACT_AND_OPEN_FILES ", trim_right(work)});
  directive = support::fit(support::trim_left(work), kBuffer);
  if (traced) say({" AV CARESOLV"});
  caresolv(trim_right(d));
  if (traced) say({" AP CARESOLV"});
  if (modd_alloc_fordiachro::LPBREAD) {
    clear_failure();
    return;
  }
  superposition_loop();
}

}  // namespace

void directive_cascade(std::string &directive, std::string &work) {
  // Read once: the directive's settings may change it.
  const bool traced = tracing();
  if (served_before_parser(directive, traced)) return;
  mask_top_at_level_two(directive);
  if (metafile_switch(support::trim_right(directive))) return;
  settings_and_requests(directive, work, traced);
}

}  // namespace zephlot
