// Map, sounding, colour and style integers, the graphics window, titles, line
// widths, curve styles, the mask box and vectors; the sounding point by
// latitude and longitude and the curve widths.
#include "model_files/modd_conf.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/resolvi.hpp"
#include "zephlot/directives/resolvx.hpp"
#include "zephlot/directives/setting_actions.hpp"
#include "zephlot/directives/settings_rows.hpp"
#include "zephlot/directives/settings_table.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/saved_caresolv.hpp"

namespace zephlot {
namespace {
using namespace settings_rows;
namespace rc = modd_resolvcar;

// Marks a sounding point coordinate that the grid indices NIRS, NJRS stand
// in for.
constexpr float kGivenByIndices = -999.f;

using saved_caresolv::GXI, saved_caresolv::GXJ;

// NIRS and NJRS: a grid index replaces the latitude (longitude) of the
// sounding point.
constexpr char kNirs[] = "NIRS";
constexpr char kNjrs[] = "NJRS";
constexpr char kXirs[] = "XIRS";
constexpr char kXjrs[] = "XJRS";

template <const char *Key, int &Index, float &Coordinate>
bool sounding_index(const SettingContext &c, int position) {
  apply_row(integer(Key, Index), c, position);
  if (Index != rc::kNoInteger) Coordinate = kGivenByIndices;
  return true;
}

// VISU opens the X11 window, NOVISU closes it.
bool graphics_window(const SettingContext &c, int) {
  if (!setting_actions::window) return true;
  if (c.positions["NOVISU"] != 0) setting_actions::window(false);
  else if (c.positions["VISU"] != 0) setting_actions::window(true);
  return true;
}

// XIRS and XJRS: the latitude (longitude) of the sounding point.
template <const char *Key, float &Coordinate, bool &Given>
bool sounding_coordinate(const SettingContext &c, int position) {
  apply_row(real(Key, Coordinate), c, position);
  Given = true;
  return true;
}

// The sounding point given by latitude and longitude, converted to the
// conformal coordinates of the current file's grid once both are given.
// A pair with the marker of a point given by indices, or a Cartesian grid,
// has no geographic position: nothing is converted. Before any file is
// attached there is no grid yet: the pair waits for the first directive
// after an attachment.
bool sounding_conversion(const SettingContext &c, int) {
  if (!GXI || !GXJ) return true;
  const bool given_now = c.positions["XIRS"] != 0 || c.positions["XJRS"] != 0;
  if (rc::XIRS == kGivenByIndices || rc::XJRS == kGivenByIndices) {
    say({" XIRS,XJRS : point du profil donne par ses indices NIRS,NJRS (-999.) ;",
         " pas de conversion en coordonnees conformes"});
    say({" donnez a nouveau XIRS et XJRS pour un point en latitude,longitude"});
    GXI = GXJ = false;
    return true;
  }
  if (modd_files_diachro::NBFILES == 0) {
    if (given_now) {
      say({" XIRS,XJRS : aucun fichier ouvert, grille inconnue ;",
           " pas encore de conversion en coordonnees conformes"});
      say({" elle sera faite a la premiere directive apres l ouverture d un fichier"});
    }
    return true;
  }
  if (modd_conf::LCARTESIAN) {
    say({" XIRS,XJRS : grille cartesienne, sans latitude ni longitude ;",
         " pas de conversion en coordonnees conformes"});
    say({" donnez le point du profil par ses indices NIRS,NJRS"});
    GXI = GXJ = false;
    return true;
  }
  model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, rc::XIRS, rc::XJRS, rc::XIRSCC, rc::XJRSCC);
  say({" Conversion lat,long:", rc::XIRS, ",", rc::XJRS, "  origine du profil en coordonnees conformes :"});
  say({" CCX=", rc::XIRSCC, " CCY=", rc::XJRSCC});
  GXI = GXJ = false;
  return true;
}

SettingRow fourni_real(std::string_view k, float &v) { return real(k, v, Echo::kFourni); }

using namespace modd_resolvcar;
using modn_ncar::NIFDC, modn_ncar::NIGRNC;
using namespace modd_rsisocol;
using modd_pvt::NCOLUV1, modd_pvt::NCOLUV2, modd_pvt::NCOLUV3, modd_pvt::NCOLUV4, modd_pvt::NCOLUV5;
using namespace modd_tit;
using modd_ctl_axes_and_styl::XSZTITXL, modd_ctl_axes_and_styl::XSZTITXM, modd_ctl_axes_and_styl::XSZTITXR;
using modd_memcv::XLWTRACECV, modd_memcv::XVHCPH, modd_memcv::XVRLPH;
using modd_mask3d::XXL, modd_mask3d::XXH, modd_mask3d::XYL, modd_mask3d::XYH, modd_mask3d::XZL, modd_mask3d::XZH;

// clang-format off
const SettingRow kSettings[] = {
    // Map, domain frame, profile and sounding-point integers.
    integer("NIFDC", NIFDC),
    integer("NDOMAINL", NDOMAINL), integer("NDOMAINR", NDOMAINR),
    integer("NDOMAINB", NDOMAINB), integer("NDOMAINT", NDOMAINT),
    integer("NIGRNC", NIGRNC), integer("PROFILE", NPROFILE),
    custom("NIRS", sounding_index<kNirs, NIRS, XIRS>), custom("NJRS", sounding_index<kNjrs, NJRS, XJRS>),
    // Colours of vectors, isolines and soundings; trace level.
    integer_fourni("NCOLUV1", NCOLUV1), integer_fourni("NCOLUV2", NCOLUV2), integer_fourni("NCOLUV3", NCOLUV3),
    integer_fourni("NCOLUV4", NCOLUV4), integer_fourni("NCOLUV5", NCOLUV5),
    integer_fourni("NCOLISONE1", NCOLISONE1), integer_fourni("NCOLISONE2", NCOLISONE2),
    integer_fourni("NCOLISONE3", NCOLISONE3), integer_fourni("NCOLISONE4", NCOLISONE4),
    integer_fourni("NCOLISONE5", NCOLISONE5),
    integer_fourni("NCOLRS1ONE1", NCOLRS1ONE1), integer_fourni("NCOLRS1ONE2", NCOLRS1ONE2),
    integer_fourni("NCOLRS1ONE3", NCOLRS1ONE3), integer_fourni("NCOLRS1ONE4", NCOLRS1ONE4),
    integer_fourni("NCOLRS1ONE5", NCOLRS1ONE5),
    integer_fourni("NCOLRSONE", NCOLRSONE), integer_fourni("NCOLZERO", NCOLZERO),
    integer_fourni("NVERBIA", NVERBIA),
    // Styles and colours of curves.
    integer_fourni("NFT1STY1", NFT1STY1), integer_fourni("NFT1STY2", NFT1STY2), integer_fourni("NFT1STY3", NFT1STY3),
    integer_fourni("NFT1STY4", NFT1STY4), integer_fourni("NFT1STY5", NFT1STY5), integer_fourni("NFT1STY6", NFT1STY6),
    integer_fourni("NFT1STY7", NFT1STY7), integer_fourni("NFT1STY8", NFT1STY8), integer_fourni("NFT1STY9", NFT1STY9),
    integer_fourni("NFT1STY10", NFT1STY10), integer_fourni("NFT1STY11", NFT1STY11),
    integer_fourni("NFT1STY12", NFT1STY12), integer_fourni("NFT1STY13", NFT1STY13),
    integer_fourni("NFT1STY14", NFT1STY14), integer_fourni("NFT1STY15", NFT1STY15),
    integer_fourni("NFT1COL1", NFT1COL1), integer_fourni("NFT1COL2", NFT1COL2), integer_fourni("NFT1COL3", NFT1COL3),
    integer_fourni("NFT1COL4", NFT1COL4), integer_fourni("NFT1COL5", NFT1COL5), integer_fourni("NFT1COL6", NFT1COL6),
    integer_fourni("NFT1COL7", NFT1COL7), integer_fourni("NFT1COL8", NFT1COL8), integer_fourni("NFT1COL9", NFT1COL9),
    integer_fourni("NFT1COL10", NFT1COL10), integer_fourni("NFT1COL11", NFT1COL11),
    integer_fourni("NFT1COL12", NFT1COL12), integer_fourni("NFT1COL13", NFT1COL13),
    integer_fourni("NFT1COL14", NFT1COL14), integer_fourni("NFT1COL15", NFT1COL15),
    integer_fourni("NPHCOL1", NPHCOL1), integer_fourni("NPHCOL2", NPHCOL2), integer_fourni("NPHCOL3", NPHCOL3),
    integer_fourni("NPHCOL4", NPHCOL4), integer_fourni("NPHCOL5", NPHCOL5), integer_fourni("NPHCOL6", NPHCOL6),
    integer_fourni("NPHCOL7", NPHCOL7), integer_fourni("NPHCOL8", NPHCOL8),
    integer_fourni("NPHSTY1", NPHSTY1), integer_fourni("NPHSTY2", NPHSTY2), integer_fourni("NPHSTY3", NPHSTY3),
    integer_fourni("NPHSTY4", NPHSTY4), integer_fourni("NPHSTY5", NPHSTY5), integer_fourni("NPHSTY6", NPHSTY6),
    integer_fourni("NPHSTY7", NPHSTY7), integer_fourni("NPHSTY8", NPHSTY8),

    // The X11 window.
    every_call(graphics_window),

    // Title sizes and positions.
    real("XSIZEL", modn_ncar::XSIZEL),
    real("XSZTITXL", XSZTITXL), real("XSZTITXM", XSZTITXM), real("XSZTITXR", XSZTITXR),
    real("XSZTITT1", XSZTITT1), real("XSZTITT2", XSZTITT2), real("XSZTITT3", XSZTITT3),
    real("XSZTITYT", XSZTITYT), real("XSZTITYM", XSZTITYM), real("XSZTITYB", XSZTITYB),
    real("XPOSTITYT", XPOSTITYT), real("XPOSTITYM", XPOSTITYM), real("XPOSTITYB", XPOSTITYB),
    real("XPOSTITT1", XPOSTITT1), real("XPOSTITT2", XPOSTITT2), real("XPOSTITT3", XPOSTITT3),
    real("XYPOSTITT1", XYPOSTITT1), real("XYPOSTITT2", XYPOSTITT2), real("XYPOSTITT3", XYPOSTITT3),
    real("XSZTITB1", XSZTITB1), real("XSZTITB2", XSZTITB2), real("XSZTITB3", XSZTITB3),
    real("XPOSTITB1", XPOSTITB1), real("XPOSTITB2", XPOSTITB2), real("XPOSTITB3", XPOSTITB3),
    real("XYPOSTITYT", XYPOSTITYT), real("XYPOSTITYM", XYPOSTITYM), real("XYPOSTITYB", XYPOSTITYB),
    real("XYPOSTITB1", XYPOSTITB1), real("XYPOSTITB2", XYPOSTITB2), real("XYPOSTITB3", XYPOSTITB3),
    real("XSZTITVAR1", XSZTITVAR1), real("XSZTITVAR2", XSZTITVAR2), real("XSZTITVAR3", XSZTITVAR3),
    real("XSZTITVAR4", XSZTITVAR4), real("XSZTITVAR5", XSZTITVAR5), real("XSZTITVAR6", XSZTITVAR6),
    real("XSZTITVAR7", XSZTITVAR7), real("XSZTITVAR8", XSZTITVAR8),
    real("XPOSTITVAR1", XPOSTITVAR1), real("XPOSTITVAR2", XPOSTITVAR2), real("XPOSTITVAR3", XPOSTITVAR3),
    real("XYPOSTITVAR1", XYPOSTITVAR1), real("XYPOSTITVAR2", XYPOSTITVAR2), real("XYPOSTITVAR3", XYPOSTITVAR3),
    real("XPOSTITVAR4", XPOSTITVAR4), real("XPOSTITVAR5", XPOSTITVAR5), real("XPOSTITVAR6", XPOSTITVAR6),
    real("XYPOSTITVAR4", XYPOSTITVAR4), real("XYPOSTITVAR5", XYPOSTITVAR5), real("XYPOSTITVAR6", XYPOSTITVAR6),
    real("XPOSTITVAR7", XPOSTITVAR7), real("XPOSTITVAR8", XPOSTITVAR8),
    real("XYPOSTITVAR7", XYPOSTITVAR7), real("XYPOSTITVAR8", XYPOSTITVAR8),
    real("XPOSXVARNPV1TOP", XPOSXVARNPV1TOP), real("XPOSYVARNPV1TOP", XPOSYVARNPV1TOP),
    real("XPOSXVARNPV5BOT", XPOSXVARNPV5BOT), real("XPOSYVARNPV5BOT", XPOSYVARNPV5BOT),
    real("XSZVARNPVTOP", XSZVARNPVTOP), real("XSZVARNPVBOT", XSZVARNPVBOT),

    // Line widths, profile curve styles, the 3-D mask box and vectors.
    real("XAMX", modn_ncar::XAMX), real("XLWTRACECV", XLWTRACECV),
    real("XLWDOMAIN", XLWDOMAIN), real("XLWSEGM", XLWSEGM), real("XLWFTALL", XLWFTALL),
    real("XLWV", modn_ncar::XLWV), real("XLW", modn_ncar::XLW),
    real("XLW1", XLW1), real("XLW2", XLW2), real("XLW3", XLW3), real("XLW4", XLW4),
    real("XLWPV1", XLWPV1), real("XLWPV2", XLWPV2), real("XLWPV3", XLWPV3), real("XLWPV4", XLWPV4),
    real("XLWPV5", XLWPV5), real("XLWPV6", XLWPV6), real("XLWPV7", XLWPV7), real("XLWPV8", XLWPV8),
    real("XLWPV9", XLWPV9), real("XLWPV10", XLWPV10), real("XLWPV11", XLWPV11), real("XLWPV12", XLWPV12),
    real("XLWPV13", XLWPV13), real("XLWPV14", XLWPV14), real("XLWPV15", XLWPV15),
    real("XSTYLPV1", XSTYLPV1), real("XSTYLPV2", XSTYLPV2), real("XSTYLPV3", XSTYLPV3),
    real("XSTYLPV4", XSTYLPV4), real("XSTYLPV5", XSTYLPV5), real("XSTYLPV6", XSTYLPV6),
    real("XSTYLPV7", XSTYLPV7), real("XSTYLPV8", XSTYLPV8), real("XSTYLPV9", XSTYLPV9),
    real("XSTYLPV10", XSTYLPV10), real("XSTYLPV11", XSTYLPV11), real("XSTYLPV12", XSTYLPV12),
    real("XSTYLPV13", XSTYLPV13), real("XSTYLPV14", XSTYLPV14), real("XSTYLPV15", XSTYLPV15),
    real("XXL", XXL), real("XXH", XXH), real("XYL", XYL), real("XYH", XYH), real("XZL", XZL), real("XZH", XZH),
    real("XLWVDEF", modn_ncar::XLWVDEF), real("XLWDEF", modn_ncar::XLWDEF), real("XLWCONT", XLWCONT),
    real("XLWPH1", XLWPH1), real("XLWPH2", XLWPH2), real("XLWPH3", XLWPH3), real("XLWPH4", XLWPH4),
    real("XLWPH5", XLWPH5), real("XLWPH6", XLWPH6), real("XLWPH7", XLWPH7), real("XLWPH8", XLWPH8),
    real("XVHC", modn_ncar::XVHC), real("XVHCPH", XVHCPH), real("XVLC", XVLC),
    real("XVRL", modn_ncar::XVRL), real("XVRLPH", XVRLPH),

    // The sounding point by latitude and longitude, the curve widths, and
    // the conversion of the point.
    custom("XIRS", sounding_coordinate<kXirs, XIRS, GXI>), custom("XJRS", sounding_coordinate<kXjrs, XJRS, GXJ>),
    fourni_real("XFT1LW1", XFT1LW1), fourni_real("XFT1LW2", XFT1LW2), fourni_real("XFT1LW3", XFT1LW3),
    fourni_real("XFT1LW4", XFT1LW4), fourni_real("XFT1LW5", XFT1LW5), fourni_real("XFT1LW6", XFT1LW6),
    fourni_real("XFT1LW7", XFT1LW7), fourni_real("XFT1LW8", XFT1LW8), fourni_real("XFT1LW9", XFT1LW9),
    fourni_real("XFT1LW10", XFT1LW10), fourni_real("XFT1LW11", XFT1LW11), fourni_real("XFT1LW12", XFT1LW12),
    fourni_real("XFT1LW13", XFT1LW13), fourni_real("XFT1LW14", XFT1LW14), fourni_real("XFT1LW15", XFT1LW15),
    every_call(sounding_conversion),
};
// clang-format on

}  // namespace

std::span<const SettingRow> style_settings() { return kSettings; }

}  // namespace zephlot
