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

}  // namespace

void directive_cascade(std::string &directive, std::string &work) {
  using support::trim_right;
  const std::string &d = directive;
  auto contains = [&](std::string_view key) { return d.find(key) != npos; };
  const bool traced = tracing();

  // Expression definitions and removals.
  if (contains("RM*EXPR") || contains("RM/EXPR") || expression_definition(d, "*EXPR") ||
      expression_definition(d, "/EXPR")) {
    load_expr(0, trim_right(d));
    return;
  }
  // PRINT inquiries (not the LPRINT setting).
  if (contains("PRINT ") && !contains("LPRINT ")) {
    prints(trim_right(d));
    return;
  }
  // Groups of the 3-D masks and of the trajectories.
  if (const std::size_t at = d.find("CGROUPSV3"); at != npos) {
    store_group(modd_mask3d::CGROUPSV3, " CGROUPSV3 FOURNI ", trim_right(d), at);
    return;
  }
  if (const std::size_t at = d.find("CTRAJ_GROUP"); at != npos) {
    store_group(modd_traj3d::CTRAJ_GROUP, " CTRAJ_GROUP FOURNI ", trim_right(d), at);
    return;
  }
  // Coordinate tables.
  if (contains("CONVIJ2XY") || contains("CONVALLIJ2LL") || contains("CONVXY2IJ")) {
    if (contains("CONVIJ2XY")) convij2xy(d);
    else if (contains("CONVALLIJ2LL")) convallij2ll(d);
    else convxy2ij(d);
    clear_failure();
    return;
  }
  // Names and marks of points.
  if (contains("CNOMCAR")) {
    caresolv(d);
    clear_failure();
    modd_files_diachro::NBGUIL = 0;
    return;
  }
  if (contains("CSYMCAR")) {
    caresolv(d);
    clear_failure();
    if (traced) say({" ***ZEPHLOT ICSYMCAR > 0 AV CYCLE"});
    modd_files_diachro::NBGUIL = 0;
    return;
  }
  // Segments.
  if (const std::size_t at = d.find("XSEGM"); at != npos) {
    load_segments(trim_right(d), position_of(at));
    return;
  }
  if (const std::size_t at = d.find("ISEGM"); at != npos) {
    load_segments(trim_right(d), position_of(at));
    return;
  }
  // Axis formats.
  {
    std::size_t at = d.find("CFMTAXEX");
    if (at == npos) at = d.find("CFMTAXEY");
    if (at == npos) at = d.find("CFMTRTRAJ");
    if (at != npos) {
      load_fmtaxes(trim_right(d), position_of(at));
      return;
    }
  }
  // Titles: the default switch, then a title slot.
  {
    const std::size_t ltitdef = d.find("LTITDEF");
    if (ltitdef != npos) {
      int position = position_of(ltitdef);
      load_tit(trim_right(d), position);
    }
    if (const std::size_t at = d.find("CTIT"); at != npos) {
      int position = position_of(at);
      load_tit(trim_right(d), position);
      if (position == kServed) return;
    }
    if (ltitdef != npos) return;
  }
  // A mask at the top level is drawn at level 2.
  if (contains("_MSKTOP_") && !contains("_K_")) {
    directive = support::fit(std::string(trim_right(d)) + "_K_2", kBuffer);
    say({" **zephlot . directive generee volontairement :", trim_right(d)});
  }
  // Metafile off and on.
  {
    const std::string_view t = trim_right(d);
    if (t == "NOSAV" || t == "NOSAVE") {
      metafile_off();
      return;
    }
    if (t == "SAV" || t == "SAVE") {
      metafile_on();
      return;
    }
  }

  // Settings, plot requests and file directives.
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

}  // namespace zephlot
