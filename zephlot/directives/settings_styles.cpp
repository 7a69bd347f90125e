// Map, sounding, colour and style integers, the graphics window, titles, line
// widths, curve styles, the mask box and vectors; the sounding point by
// latitude and longitude and the curve widths.
#include "model_files/modd_conf.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/mode_gridproj.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/directives/checked_settings.hpp"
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
using checked_settings::colour_index;
using checked_settings::line_width;
using checked_settings::line_width_or_zero;
using checked_settings::profile_style;
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
namespace rs = modd_rsisocol;
namespace pv = modd_pvt;
namespace tit = modd_tit;
namespace ax = modd_ctl_axes_and_styl;
namespace mc = modd_memcv;
namespace m3 = modd_mask3d;

// Marks a sounding point coordinate that the grid indices NIRS, NJRS stand
// in for.
constexpr float kGivenByIndices = -999.f;

// NIRS and NJRS: a grid index replaces the latitude (longitude) of the
// sounding point.
constexpr char kNirs[] = "NIRS";
// Settings that a package cannot take every value of.
constexpr char kNcoluv1[] = "NCOLUV1", kNcoluv2[] = "NCOLUV2", kNcoluv3[] = "NCOLUV3", kNcoluv4[] = "NCOLUV4",
               kNcoluv5[] = "NCOLUV5", kXlwvdef[] = "XLWVDEF", kXlwdef[] = "XLWDEF", kXlwcont[] = "XLWCONT",
               kXlwtracecv[] = "XLWTRACECV", kXlwdomain[] = "XLWDOMAIN", kXlwsegm[] = "XLWSEGM",
               kXlwftall[] = "XLWFTALL", kXft1lw1[] = "XFT1LW1", kXft1lw2[] = "XFT1LW2", kXft1lw3[] = "XFT1LW3", kXft1lw4[] = "XFT1LW4", kXft1lw5[] = "XFT1LW5", kXft1lw6[] = "XFT1LW6", kXft1lw7[] = "XFT1LW7", kXft1lw8[] = "XFT1LW8", kXft1lw9[] = "XFT1LW9", kXft1lw10[] = "XFT1LW10", kXft1lw11[] = "XFT1LW11", kXft1lw12[] = "XFT1LW12", kXft1lw13[] = "XFT1LW13", kXft1lw14[] = "XFT1LW14", kXft1lw15[] = "XFT1LW15", kNft1col1[] = "NFT1COL1", kNft1col2[] = "NFT1COL2", kNft1col3[] = "NFT1COL3", kNft1col4[] = "NFT1COL4", kNft1col5[] = "NFT1COL5", kNft1col6[] = "NFT1COL6", kNft1col7[] = "NFT1COL7", kNft1col8[] = "NFT1COL8", kNft1col9[] = "NFT1COL9", kNft1col10[] = "NFT1COL10", kNft1col11[] = "NFT1COL11", kNft1col12[] = "NFT1COL12", kNft1col13[] = "NFT1COL13", kNft1col14[] = "NFT1COL14", kNft1col15[] = "NFT1COL15";
// Line widths and dash styles of profiles and XY curves, checked when typed.
constexpr char
    kXlwpv1[] = "XLWPV1", kXlwpv2[] = "XLWPV2", kXlwpv3[] = "XLWPV3", kXlwpv4[] = "XLWPV4",
    kXlwpv5[] = "XLWPV5", kXlwpv6[] = "XLWPV6", kXlwpv7[] = "XLWPV7", kXlwpv8[] = "XLWPV8",
    kXlwpv9[] = "XLWPV9", kXlwpv10[] = "XLWPV10", kXlwpv11[] = "XLWPV11", kXlwpv12[] = "XLWPV12",
    kXlwpv13[] = "XLWPV13", kXlwpv14[] = "XLWPV14", kXlwpv15[] = "XLWPV15", kXstylpv1[] = "XSTYLPV1",
    kXstylpv2[] = "XSTYLPV2", kXstylpv3[] = "XSTYLPV3", kXstylpv4[] = "XSTYLPV4", kXstylpv5[] = "XSTYLPV5",
    kXstylpv6[] = "XSTYLPV6", kXstylpv7[] = "XSTYLPV7", kXstylpv8[] = "XSTYLPV8", kXstylpv9[] = "XSTYLPV9",
    kXstylpv10[] = "XSTYLPV10", kXstylpv11[] = "XSTYLPV11", kXstylpv12[] = "XSTYLPV12", kXstylpv13[] = "XSTYLPV13",
    kXstylpv14[] = "XSTYLPV14", kXstylpv15[] = "XSTYLPV15", kXlwph1[] = "XLWPH1", kXlwph2[] = "XLWPH2",
    kXlwph3[] = "XLWPH3", kXlwph4[] = "XLWPH4", kXlwph5[] = "XLWPH5", kXlwph6[] = "XLWPH6",
    kXlwph7[] = "XLWPH7", kXlwph8[] = "XLWPH8";
// A string literal cannot be a template argument, so each keyword passed to a handler template
// needs a named array with static storage. Its text has to agree with the keyword of the table row
// that uses it, because the handler builds its own row from this array and not from the table's.
constexpr char kNjrs[] = "NJRS";
constexpr char kXirs[] = "XIRS";
constexpr char kXjrs[] = "XJRS";

// Reads the grid index like an ordinary integer setting, then marks the coordinate of the same
// direction as replaced: NIRS marks XIRS and NJRS marks XJRS. One marked coordinate is enough for
// sounding_conversion to give up the whole pair. The flags GXI and GXJ are left alone here, so a
// pair still waiting for a file is only discarded when sounding_conversion next runs.
template <const char *Key, int &Index, float &Coordinate>
bool sounding_index(const SettingContext &c, int position) {
  // The row exists only for this call. It points at Index and takes the default echo of integer(),
  // so the keyword is read and shown like the plain integer rows, and only the marking below is
  // special to it.
  apply_row(integer(Key, Index), c, position);
  // The test looks at the value Index holds after the reading. When that is kNoInteger there is no
  // index to stand in for the coordinate, and a latitude or longitude given earlier stays usable.
  if (Index != rc::kNoInteger) Coordinate = kGivenByIndices;
  return true;
}

// XSIZEL: the size of the isoline labels, a fraction of the frame's width.
// Past a tenth a label of the contouring no longer fits the frame, and the
// contouring then searches for room for it without end: such a size is
// refused, the value kept.
constexpr float kLargestLabelSize = 0.1f;
// Works on a local copy, so nc::XSIZEL changes only after the size has passed the test and a
// refused size has nothing to restore. It does not go through apply_row, which would be given the
// setting itself to write to, and therefore prints its own echo.
bool label_size(const SettingContext &c, int position) {
  // Starting from the current size gives v a defined value before resolvx is called; should the
  // reading leave it untouched, the current size is simply tested and stored again.
  float v = nc::XSIZEL;
  resolvx(c.line, position, v);
  // Written as a negated range so that a NaN is refused too: each comparison with it is false,
  // whereas v < 0 || v > limit would let it through. Both bounds are allowed. For example 0.05 is
  // stored, while 0.2 or -0.01 is reported and the former size stays.
  if (!(v >= 0.f && v <= kLargestLabelSize)) {
    say({" XSIZEL=", v, " refuse : taille des labels de 0. a", kLargestLabelSize,
         " (fraction de la largeur du cadre) ; XSIZEL reste", nc::XSIZEL});
    // A refused size still returns true, as the other handlers written here do on each of their
    // paths; the message is the only sign of the refusal.
    return true;
  }
  nc::XSIZEL = v;
  say({" VALEUR XSIZEL FOURNIE : ", v});
  return true;
}

// VISU opens the X11 window, NOVISU closes it.
bool graphics_window(const SettingContext &c, int) {
  // The action stays empty until the program connects it, and calling an empty std::function
  // throws std::bad_function_call, so without a window routine the keywords have no effect. This
  // handler sits in an every_call row, which carries no keyword of its own; that is why the
  // position argument is unused and the two keywords are looked up below.
  if (!setting_actions::window) return true;
  // NOVISU has to be tested first because its text contains VISU: a search for the shorter keyword
  // can also hit the longer one, and the window would then be opened by the request to close it. A
  // line that holds both keywords only closes the window. With neither of them nothing is called.
  if (c.positions["NOVISU"] != 0) setting_actions::window(false);
  else if (c.positions["VISU"] != 0) setting_actions::window(true);
  return true;
}

// XIRS and XJRS: the latitude (longitude) of the sounding point.
template <const char *Key, float &Coordinate, bool &Given>
bool sounding_coordinate(const SettingContext &c, int position) {
  // Writes the typed value over whatever the coordinate held, including the -999. left by
  // sounding_index, so typing a coordinate again is the way back from a point given by indices.
  // The conversion is not done here, since the other half of the pair may come later.
  apply_row(real(Key, Coordinate), c, position);
  // Set whatever value was read, even one equal to the old. The flag is saved outside the handler,
  // so XIRS may be typed on one line and XJRS on a later one; sounding_conversion acts when both
  // flags are set and is what clears them.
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
  // After XIRS alone, GXI is true and GXJ is false, and the handler leaves without a message. It
  // runs as an every_call row, so this early exit is the usual path for lines that have nothing to
  // do with the sounding point.
  if (!saved_caresolv::GXI || !saved_caresolv::GXJ) return true;
  // Tells a line that types a coordinate from a later one that merely finds the pair still
  // waiting. Only the branch without a file uses it.
  const bool given_now = c.positions["XIRS"] != 0 || c.positions["XJRS"] != 0;
  // Exact comparison of floats is sound here because the marker is assigned from this same
  // constant, and -999 has an exact float value; a typed -999. therefore counts as the marker too.
  // This test comes before the one for files, so a pair overtaken by indices is dropped at once.
  // Example: XIRS=45. and XJRS=3. wait for a file, then NIRS receives an index; XIRS becomes -999.
  // and the pair ends here with both flags still set.
  if (rc::XIRS == kGivenByIndices || rc::XJRS == kGivenByIndices) {
    say({" XIRS,XJRS : point du profil donne par ses indices NIRS,NJRS (-999.) ;",
         " pas de conversion en coordonnees conformes"});
    say({" donnez a nouveau XIRS et XJRS pour un point en latitude,longitude"});
    // Both flags are cleared even if only one coordinate carries the marker. Otherwise these
    // messages would come back at each call, and typing one coordinate would pair it with an
    // outdated other one.
    saved_caresolv::GXI = saved_caresolv::GXJ = false;
    return true;
  }
  // Must come before LCARTESIAN and the grid origin are used, since they describe a grid that is
  // unknown until a file is attached.
  if (modd_files_diachro::NBFILES == 0) {
    // The notice appears only for a line that types XIRS or XJRS; without this test it would be
    // repeated for every directive given before a file is attached.
    if (given_now) {
      say({" XIRS,XJRS : aucun fichier ouvert, grille inconnue ;",
           " pas encore de conversion en coordonnees conformes"});
      say({" elle sera faite a la premiere directive apres l ouverture d un fichier"});
    }
    // Unlike the other exits that print a message, this one leaves GXI and GXJ set. That is what
    // makes the pair wait: the next call gets past the first test again and converts as soon as
    // NBFILES is no longer 0.
    return true;
  }
  // A Cartesian grid drops the pair instead of letting it wait, so after changing to a file with a
  // projected grid both XIRS and XJRS have to be typed again.
  if (modd_conf::LCARTESIAN) {
    say({" XIRS,XJRS : grille cartesienne, sans latitude ni longitude ;",
         " pas de conversion en coordonnees conformes"});
    say({" donnez le point du profil par ses indices NIRS,NJRS"});
    saved_caresolv::GXI = saved_caresolv::GXJ = false;
    return true;
  }
  // Latitude precedes longitude in both pairs, first the origin of the grid and then the point.
  // The conformal coordinates go to XIRSCC and XJRSCC, apart from XIRS and XJRS, so the message
  // below can show the point in both forms.
  model_files::sm_xyhat_s(modd_grid::XLATORI, modd_grid::XLONORI, rc::XIRS, rc::XJRS, rc::XIRSCC, rc::XJRSCC);
  say({" Conversion lat,long:", rc::XIRS, ",", rc::XJRS, "  origine du profil en coordonnees conformes :"});
  say({" CCX=", rc::XIRSCC, " CCY=", rc::XJRSCC});
  // Clearing the flags limits the conversion to once per typed pair. A new point needs both
  // coordinates again: typing XIRS alone afterwards changes XIRS but leaves XIRSCC and XJRSCC as
  // they are.
  saved_caresolv::GXI = saved_caresolv::GXJ = false;
  return true;
}

// clang-format off
const SettingRow kSettings[] = {
    // Map, domain frame, profile and sounding-point integers.
    integer("NIFDC", nc::NIFDC),
    integer("NDOMAINL", rc::NDOMAINL), integer("NDOMAINR", rc::NDOMAINR),
    integer("NDOMAINB", rc::NDOMAINB), integer("NDOMAINT", rc::NDOMAINT),
    integer("NIGRNC", nc::NIGRNC), integer("PROFILE", rc::NPROFILE),
    custom("NIRS", sounding_index<kNirs, rc::NIRS, rc::XIRS>), custom("NJRS", sounding_index<kNjrs, rc::NJRS, rc::XJRS>),
    // Colours of vectors, isolines and soundings; trace level.
    custom("NCOLUV1", colour_index<kNcoluv1, pv::NCOLUV1>), custom("NCOLUV2", colour_index<kNcoluv2, pv::NCOLUV2>),
    custom("NCOLUV3", colour_index<kNcoluv3, pv::NCOLUV3>), custom("NCOLUV4", colour_index<kNcoluv4, pv::NCOLUV4>),
    custom("NCOLUV5", colour_index<kNcoluv5, pv::NCOLUV5>),
    integer_fourni("NCOLISONE1", rs::NCOLISONE1), integer_fourni("NCOLISONE2", rs::NCOLISONE2),
    integer_fourni("NCOLISONE3", rs::NCOLISONE3), integer_fourni("NCOLISONE4", rs::NCOLISONE4),
    integer_fourni("NCOLISONE5", rs::NCOLISONE5),
    integer_fourni("NCOLRS1ONE1", rs::NCOLRS1ONE1), integer_fourni("NCOLRS1ONE2", rs::NCOLRS1ONE2),
    integer_fourni("NCOLRS1ONE3", rs::NCOLRS1ONE3), integer_fourni("NCOLRS1ONE4", rs::NCOLRS1ONE4),
    integer_fourni("NCOLRS1ONE5", rs::NCOLRS1ONE5),
    integer_fourni("NCOLRSONE", rs::NCOLRSONE), integer_fourni("NCOLZERO", rc::NCOLZERO),
    integer_fourni("NVERBIA", rc::NVERBIA),
    // Styles and colours of curves.
    integer_fourni("NFT1STY1", rc::NFT1STY1), integer_fourni("NFT1STY2", rc::NFT1STY2), integer_fourni("NFT1STY3", rc::NFT1STY3),
    integer_fourni("NFT1STY4", rc::NFT1STY4), integer_fourni("NFT1STY5", rc::NFT1STY5), integer_fourni("NFT1STY6", rc::NFT1STY6),
    integer_fourni("NFT1STY7", rc::NFT1STY7), integer_fourni("NFT1STY8", rc::NFT1STY8), integer_fourni("NFT1STY9", rc::NFT1STY9),
    integer_fourni("NFT1STY10", rc::NFT1STY10), integer_fourni("NFT1STY11", rc::NFT1STY11),
    integer_fourni("NFT1STY12", rc::NFT1STY12), integer_fourni("NFT1STY13", rc::NFT1STY13),
    integer_fourni("NFT1STY14", rc::NFT1STY14), integer_fourni("NFT1STY15", rc::NFT1STY15),
    custom("NFT1COL1", colour_index<kNft1col1, rc::NFT1COL1>), custom("NFT1COL2", colour_index<kNft1col2, rc::NFT1COL2>), custom("NFT1COL3", colour_index<kNft1col3, rc::NFT1COL3>),
    custom("NFT1COL4", colour_index<kNft1col4, rc::NFT1COL4>), custom("NFT1COL5", colour_index<kNft1col5, rc::NFT1COL5>), custom("NFT1COL6", colour_index<kNft1col6, rc::NFT1COL6>),
    custom("NFT1COL7", colour_index<kNft1col7, rc::NFT1COL7>), custom("NFT1COL8", colour_index<kNft1col8, rc::NFT1COL8>), custom("NFT1COL9", colour_index<kNft1col9, rc::NFT1COL9>),
    custom("NFT1COL10", colour_index<kNft1col10, rc::NFT1COL10>), custom("NFT1COL11", colour_index<kNft1col11, rc::NFT1COL11>),
    custom("NFT1COL12", colour_index<kNft1col12, rc::NFT1COL12>), custom("NFT1COL13", colour_index<kNft1col13, rc::NFT1COL13>),
    custom("NFT1COL14", colour_index<kNft1col14, rc::NFT1COL14>), custom("NFT1COL15", colour_index<kNft1col15, rc::NFT1COL15>),
    integer_fourni("NPHCOL1", rc::NPHCOL1), integer_fourni("NPHCOL2", rc::NPHCOL2), integer_fourni("NPHCOL3", rc::NPHCOL3),
    integer_fourni("NPHCOL4", rc::NPHCOL4), integer_fourni("NPHCOL5", rc::NPHCOL5), integer_fourni("NPHCOL6", rc::NPHCOL6),
    integer_fourni("NPHCOL7", rc::NPHCOL7), integer_fourni("NPHCOL8", rc::NPHCOL8),
    integer_fourni("NPHSTY1", rc::NPHSTY1), integer_fourni("NPHSTY2", rc::NPHSTY2), integer_fourni("NPHSTY3", rc::NPHSTY3),
    integer_fourni("NPHSTY4", rc::NPHSTY4), integer_fourni("NPHSTY5", rc::NPHSTY5), integer_fourni("NPHSTY6", rc::NPHSTY6),
    integer_fourni("NPHSTY7", rc::NPHSTY7), integer_fourni("NPHSTY8", rc::NPHSTY8),

    // The X11 window.
    every_call(graphics_window),

    // Title sizes and positions.
    custom("XSIZEL", label_size),
    real("XSZTITXL", ax::XSZTITXL), real("XSZTITXM", ax::XSZTITXM), real("XSZTITXR", ax::XSZTITXR),
    real("XSZTITT1", tit::XSZTITT1), real("XSZTITT2", tit::XSZTITT2), real("XSZTITT3", tit::XSZTITT3),
    real("XSZTITYT", tit::XSZTITYT), real("XSZTITYM", tit::XSZTITYM), real("XSZTITYB", tit::XSZTITYB),
    real("XPOSTITYT", tit::XPOSTITYT), real("XPOSTITYM", tit::XPOSTITYM), real("XPOSTITYB", tit::XPOSTITYB),
    real("XPOSTITT1", tit::XPOSTITT1), real("XPOSTITT2", tit::XPOSTITT2), real("XPOSTITT3", tit::XPOSTITT3),
    real("XYPOSTITT1", tit::XYPOSTITT1), real("XYPOSTITT2", tit::XYPOSTITT2), real("XYPOSTITT3", tit::XYPOSTITT3),
    real("XSZTITB1", tit::XSZTITB1), real("XSZTITB2", tit::XSZTITB2), real("XSZTITB3", tit::XSZTITB3),
    real("XPOSTITB1", tit::XPOSTITB1), real("XPOSTITB2", tit::XPOSTITB2), real("XPOSTITB3", tit::XPOSTITB3),
    real("XYPOSTITYT", tit::XYPOSTITYT), real("XYPOSTITYM", tit::XYPOSTITYM), real("XYPOSTITYB", tit::XYPOSTITYB),
    real("XYPOSTITB1", tit::XYPOSTITB1), real("XYPOSTITB2", tit::XYPOSTITB2), real("XYPOSTITB3", tit::XYPOSTITB3),
    real("XSZTITVAR1", tit::XSZTITVAR1), real("XSZTITVAR2", tit::XSZTITVAR2), real("XSZTITVAR3", tit::XSZTITVAR3),
    real("XSZTITVAR4", tit::XSZTITVAR4), real("XSZTITVAR5", tit::XSZTITVAR5), real("XSZTITVAR6", tit::XSZTITVAR6),
    real("XSZTITVAR7", tit::XSZTITVAR7), real("XSZTITVAR8", tit::XSZTITVAR8),
    real("XPOSTITVAR1", tit::XPOSTITVAR1), real("XPOSTITVAR2", tit::XPOSTITVAR2), real("XPOSTITVAR3", tit::XPOSTITVAR3),
    real("XYPOSTITVAR1", tit::XYPOSTITVAR1), real("XYPOSTITVAR2", tit::XYPOSTITVAR2), real("XYPOSTITVAR3", tit::XYPOSTITVAR3),
    real("XPOSTITVAR4", tit::XPOSTITVAR4), real("XPOSTITVAR5", tit::XPOSTITVAR5), real("XPOSTITVAR6", tit::XPOSTITVAR6),
    real("XYPOSTITVAR4", tit::XYPOSTITVAR4), real("XYPOSTITVAR5", tit::XYPOSTITVAR5), real("XYPOSTITVAR6", tit::XYPOSTITVAR6),
    real("XPOSTITVAR7", tit::XPOSTITVAR7), real("XPOSTITVAR8", tit::XPOSTITVAR8),
    real("XYPOSTITVAR7", tit::XYPOSTITVAR7), real("XYPOSTITVAR8", tit::XYPOSTITVAR8),
    real("XPOSXVARNPV1TOP", rc::XPOSXVARNPV1TOP), real("XPOSYVARNPV1TOP", rc::XPOSYVARNPV1TOP),
    real("XPOSXVARNPV5BOT", rc::XPOSXVARNPV5BOT), real("XPOSYVARNPV5BOT", rc::XPOSYVARNPV5BOT),
    real("XSZVARNPVTOP", rc::XSZVARNPVTOP), real("XSZVARNPVBOT", rc::XSZVARNPVBOT),

    // Line widths, profile curve styles, the 3-D mask box and vectors.
    real("XAMX", nc::XAMX), custom("XLWTRACECV", line_width_or_zero<kXlwtracecv, mc::XLWTRACECV>),
    custom("XLWDOMAIN", line_width_or_zero<kXlwdomain, rc::XLWDOMAIN>),
    custom("XLWSEGM", line_width_or_zero<kXlwsegm, rc::XLWSEGM>), custom("XLWFTALL", line_width<kXlwftall, rc::XLWFTALL>),
    real("XLWV", nc::XLWV), real("XLW", nc::XLW),
    real("XLW1", rc::XLW1), real("XLW2", rc::XLW2), real("XLW3", rc::XLW3), real("XLW4", rc::XLW4),
    custom("XLWPV1", line_width_or_zero<kXlwpv1, rc::XLWPV1>), custom("XLWPV2", line_width_or_zero<kXlwpv2, rc::XLWPV2>),
    custom("XLWPV3", line_width_or_zero<kXlwpv3, rc::XLWPV3>), custom("XLWPV4", line_width_or_zero<kXlwpv4, rc::XLWPV4>),
    custom("XLWPV5", line_width_or_zero<kXlwpv5, rc::XLWPV5>), custom("XLWPV6", line_width_or_zero<kXlwpv6, rc::XLWPV6>),
    custom("XLWPV7", line_width_or_zero<kXlwpv7, rc::XLWPV7>), custom("XLWPV8", line_width_or_zero<kXlwpv8, rc::XLWPV8>),
    custom("XLWPV9", line_width_or_zero<kXlwpv9, rc::XLWPV9>), custom("XLWPV10", line_width_or_zero<kXlwpv10, rc::XLWPV10>),
    custom("XLWPV11", line_width_or_zero<kXlwpv11, rc::XLWPV11>), custom("XLWPV12", line_width_or_zero<kXlwpv12, rc::XLWPV12>),
    custom("XLWPV13", line_width_or_zero<kXlwpv13, rc::XLWPV13>), custom("XLWPV14", line_width_or_zero<kXlwpv14, rc::XLWPV14>),
    custom("XLWPV15", line_width_or_zero<kXlwpv15, rc::XLWPV15>),
    custom("XSTYLPV1", profile_style<kXstylpv1, rc::XSTYLPV1>), custom("XSTYLPV2", profile_style<kXstylpv2, rc::XSTYLPV2>),
    custom("XSTYLPV3", profile_style<kXstylpv3, rc::XSTYLPV3>), custom("XSTYLPV4", profile_style<kXstylpv4, rc::XSTYLPV4>),
    custom("XSTYLPV5", profile_style<kXstylpv5, rc::XSTYLPV5>), custom("XSTYLPV6", profile_style<kXstylpv6, rc::XSTYLPV6>),
    custom("XSTYLPV7", profile_style<kXstylpv7, rc::XSTYLPV7>), custom("XSTYLPV8", profile_style<kXstylpv8, rc::XSTYLPV8>),
    custom("XSTYLPV9", profile_style<kXstylpv9, rc::XSTYLPV9>), custom("XSTYLPV10", profile_style<kXstylpv10, rc::XSTYLPV10>),
    custom("XSTYLPV11", profile_style<kXstylpv11, rc::XSTYLPV11>), custom("XSTYLPV12", profile_style<kXstylpv12, rc::XSTYLPV12>),
    custom("XSTYLPV13", profile_style<kXstylpv13, rc::XSTYLPV13>), custom("XSTYLPV14", profile_style<kXstylpv14, rc::XSTYLPV14>),
    custom("XSTYLPV15", profile_style<kXstylpv15, rc::XSTYLPV15>),
    real("XXL", m3::XXL), real("XXH", m3::XXH), real("XYL", m3::XYL), real("XYH", m3::XYH), real("XZL", m3::XZL), real("XZH", m3::XZH),
    custom("XLWVDEF", line_width<kXlwvdef, nc::XLWVDEF>), custom("XLWDEF", line_width_or_zero<kXlwdef, nc::XLWDEF>),
    custom("XLWCONT", line_width_or_zero<kXlwcont, rc::XLWCONT>),
    custom("XLWPH1", line_width_or_zero<kXlwph1, rc::XLWPH1>), custom("XLWPH2", line_width_or_zero<kXlwph2, rc::XLWPH2>),
    custom("XLWPH3", line_width_or_zero<kXlwph3, rc::XLWPH3>), custom("XLWPH4", line_width_or_zero<kXlwph4, rc::XLWPH4>),
    custom("XLWPH5", line_width_or_zero<kXlwph5, rc::XLWPH5>), custom("XLWPH6", line_width_or_zero<kXlwph6, rc::XLWPH6>),
    custom("XLWPH7", line_width_or_zero<kXlwph7, rc::XLWPH7>), custom("XLWPH8", line_width_or_zero<kXlwph8, rc::XLWPH8>),
    real("XVHC", nc::XVHC), real("XVHCPH", mc::XVHCPH), real("XVLC", rc::XVLC),
    real("XVRL", nc::XVRL), real("XVRLPH", mc::XVRLPH),

    // The sounding point by latitude and longitude, the curve widths, and
    // the conversion of the point.
    custom("XIRS", sounding_coordinate<kXirs, rc::XIRS, saved_caresolv::GXI>), custom("XJRS", sounding_coordinate<kXjrs, rc::XJRS, saved_caresolv::GXJ>),
    custom("XFT1LW1", line_width<kXft1lw1, rc::XFT1LW1, true>), custom("XFT1LW2", line_width<kXft1lw2, rc::XFT1LW2, true>), custom("XFT1LW3", line_width<kXft1lw3, rc::XFT1LW3, true>),
    custom("XFT1LW4", line_width<kXft1lw4, rc::XFT1LW4, true>), custom("XFT1LW5", line_width<kXft1lw5, rc::XFT1LW5, true>), custom("XFT1LW6", line_width<kXft1lw6, rc::XFT1LW6, true>),
    custom("XFT1LW7", line_width<kXft1lw7, rc::XFT1LW7, true>), custom("XFT1LW8", line_width<kXft1lw8, rc::XFT1LW8, true>), custom("XFT1LW9", line_width<kXft1lw9, rc::XFT1LW9, true>),
    custom("XFT1LW10", line_width<kXft1lw10, rc::XFT1LW10, true>), custom("XFT1LW11", line_width<kXft1lw11, rc::XFT1LW11, true>), custom("XFT1LW12", line_width<kXft1lw12, rc::XFT1LW12, true>),
    custom("XFT1LW13", line_width<kXft1lw13, rc::XFT1LW13, true>), custom("XFT1LW14", line_width<kXft1lw14, rc::XFT1LW14, true>), custom("XFT1LW15", line_width<kXft1lw15, rc::XFT1LW15, true>),
    every_call(sounding_conversion),
};
// clang-format on

}  // namespace

// The table has static storage, so the span stays valid for the whole run. The order of its rows
// matters to a caller that walks them from first to last. XIRS and XJRS stand before
// sounding_conversion, the last row, so one line giving both is converted in the same pass. NIRS
// and NJRS stand earlier still, so on a line with both NIRS and XIRS the typed latitude overwrites
// the marker. Keep these rows in this order when adding others.
std::span<const SettingRow> style_settings() { return kSettings; }

}  // namespace zephlot
