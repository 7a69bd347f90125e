/*
 * Puts the program's shared settings and kept records into a known start state. The work is plain
 * assignment to namespace-level variables, which the rest of the program reads directly, so
 * nothing is returned and nothing can be refused. inidef first has the records reset themselves,
 * then runs a group of small helpers that write settings field by field. A field of modn_ncar,
 * modn_para, modd_resolvcar or modd_dim1 that no helper names is not assigned here, so a second
 * call does not bring it back by itself.
 */
#include "zephlot/main/inidef.hpp"

#include "model_files/modd_dim1.hpp"
#include "model_files/saved_compcoord_fordiachro.hpp"
#include "model_files/saved_grid_geography.hpp"
#include "model_files/saved_compress.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/epaiscont.hpp"
#include "zephlot/records/fdc.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_experim.hpp"
#include "zephlot/records/hacharea.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_animation.hpp"
#include "zephlot/records/saved_bcgrd_fordiachro.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/saved_caresolv.hpp"
#include "zephlot/records/saved_carmemory.hpp"
#include "zephlot/records/saved_closf.hpp"
#include "zephlot/records/saved_diff_oper.hpp"
#include "zephlot/records/saved_fill_callbacks.hpp"
#include "zephlot/records/saved_gerhnd.hpp"
#include "zephlot/records/saved_image_fordiachro.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/saved_imcou_fordiachro.hpp"
#include "zephlot/records/saved_interp_fordiachro.hpp"
#include "zephlot/records/saved_tracer_fields.hpp"
#include "zephlot/records/saved_traflux3d.hpp"
#include "zephlot/records/saved_tratraj3d.hpp"
#include "zephlot/records/saved_load_expr.hpp"
#include "zephlot/records/saved_prints.hpp"
#include "zephlot/records/saved_streamlines.hpp"
#include "zephlot/records/saved_tracev_fordiachro.hpp"
#include "zephlot/records/saved_user_colour_table.hpp"
#include "zephlot/records/saved_pvfct.hpp"
#include "zephlot/records/saved_pro1d_fordiachro.hpp"
#include "zephlot/records/saved_subspxy.hpp"
#include "zephlot/records/saved_traxy.hpp"
#include "zephlot/records/saved_tramask.hpp"
#include "zephlot/records/saved_varfct.hpp"

namespace zephlot {

// Each record holds its own start values and restores them in its reset(); this list only decides
// which records take part. A new record that keeps values between calls needs a line here, or what
// one test leaves behind shows up in the next.
void reset_kept_state() {
  saved_compcoord_fordiachro::reset();
  saved_grid_geography::reset();
  saved_compress::reset();
  saved_load_expr::reset();
  saved_diff_oper::reset();
  saved_carmemory::reset();
  saved_caresolv::reset();
  saved_prints::reset();
  saved_bcgrd_fordiachro::reset();
  fdc::reset();
  modd_files_diachro::reset();
  modd_experim::reset();
  epaiscont::reset();
  saved_closf::reset();
  saved_animation::reset();
  saved_gerhnd::reset();
  saved_call_counts::reset();
  saved_image_fordiachro::reset();
  saved_pro1d_fordiachro::reset();
  saved_imcou_fordiachro::reset();
  modd_contour_work::reset();
  saved_tracev_fordiachro::reset();
  saved_fill_callbacks::reset();
  saved_user_colour_table::reset();
  colarea::reset();
  hacharea::reset();
  saved_interp_fordiachro::reset();
  saved_varfct::reset();
  saved_pvfct::reset();
  saved_traxy::reset();
  saved_subspxy::reset();
  saved_tramask::reset();
  saved_streamlines::reset();
  saved_tratraj3d::reset();
  saved_traflux3d::reset();
  saved_tracer_fields::reset();
  // The dispatcher's work arrays.
  modd_dispatch_work::reset();
}

namespace {

namespace nc = modn_ncar;

// Plot window: 0 means no window given.
void no_plot_window() {
  modd_dim1::NIINF = 0;
  modd_dim1::NJINF = 0;
  modd_dim1::NISUP = 0;
  modd_dim1::NJSUP = 0;
}

// A user list ends at its first 9999.: the contour-level list starts
// empty, and so do the named points, but the first one is ready at
// 44.52 N, 0.3 E.
void empty_user_lists() {
  // The whole array is filled, not just entry 1: when three levels are later written in front,
  // entry 4 still holds 9999. and ends the list.
  modd_resolvcar::XISOLEV.fill(modd_resolvcar::kListEnd);
  nc::XLATCAR.fill(modd_resolvcar::kListEnd);
  nc::XLONCAR.fill(modd_resolvcar::kListEnd);
  // Must follow the fills, which would overwrite it. Entry 1 then holds the point and entry 2
  // still holds 9999., so the list reads as one point long.
  nc::XLATCAR(1) = 44.52f;
  nc::XLONCAR(1) = 0.3f;
  nc::XICAR.fill(modd_resolvcar::kListEnd);
  nc::XJCAR.fill(modd_resolvcar::kListEnd);
  // The counts start at 0 even though the first named point is already filled in.
  nc::NLPCAR = 0;
  nc::NIJCAR = 0;
}

// Contour lines and their labels, the missing value and the map
// background.
void contour_and_map_settings() {
  nc::NIOFFD = 0;
  nc::NULBLL = 1;
  nc::NIOFFM = 1;
  nc::XSIZEL = 0.02f;
  nc::NIOFFP = 1;
  // Positive 999., distinct from the 9999. that ends a list and from the -999. of a section start
  // that is not given; the three markers are not interchangeable.
  nc::XSPVAL = 999.f;
  nc::NHI = -1;
  // AAAB is 43691 unsigned; as a signed 16-bit number it is 43691 - 65536 = -21845.
  nc::NDOT = -21845;  // the 16-bit pattern AAAB
  nc::NIFDC = 1;
  nc::NIGRNC = 1;
  nc::LISO = true;
  nc::LISOWHI = false;
  nc::LMINMAX = false;
  nc::LDATFILE = true;
  nc::NIMNMX = -1;
}

// Flags that start on are assigned as explicitly as those that start off, so a repeated call also
// restores one that was switched off meanwhile.
void colour_settings() {
  nc::LCOLAREA = false;
  nc::LCOLBR = true;
  nc::LTABCOLDEF = true;
  nc::LCOLAREASEL = false;
  nc::LCOLINESEL = false;
  nc::LCOLINE = false;
  nc::LSPOT = false;
}

// The kind of horizontal section, the vertical window of profiles and the
// start of a section given in coordinates (-999.: not given).
void section_settings() {
  // Padded to eight characters, the width kztnp also uses. This value lasts only until kztnp
  // handles a CART, MASK or SPXY part: it blanks the text, then chooses the kind again from the
  // levels requested.
  nc::CTYPHOR = "Z       ";
  modn_para::XHMIN = 0.f;
  modn_para::XHMAX = 0.f;
  modn_para::XIDEBCOU = -999.f;
  modn_para::XJDEBCOU = -999.f;
  nc::LXY = false;
  nc::LXZ = false;
}

void vector_settings() {
  nc::NISKIP = 1;
  nc::XAMX = 0.2f;
  nc::XVHC = 0.f;
  nc::XVRL = 0.f;
  nc::LARROVL = false;
  nc::LVECTMNMX = false;
}

// The viewports of the horizontal, vertical, profile and XY plots, none
// given by the user.
void default_viewports() {
  nc::LVPTUSER = false;
  nc::XVPTL = 0.1f;
  nc::XVPTR = 0.9f;
  nc::XVPTB = 0.1f;
  nc::XVPTT = 0.9f;
  nc::LVPTVUSER = false;
  nc::XVPTVL = 0.1f;
  nc::XVPTVR = 0.9f;
  nc::XVPTVB = 0.1f;
  nc::XVPTVT = 0.9f;
  nc::LVPTPVUSER = false;
  // The left edge is 0.13 rather than 0.1, so this viewport is 0.77 wide against 0.8 for the
  // horizontal and vertical ones.
  nc::XVPTPVL = 0.13f;
  nc::XVPTPVR = 0.9f;
  nc::XVPTPVB = 0.1f;
  nc::XVPTPVT = 0.9f;
  nc::LVPTXYUSER = false;
  // Unlike the other three, the XY viewport starts with all edges at 0, a rectangle of no size.
  nc::XVPTXYL = 0.f;
  nc::XVPTXYR = 0.f;
  nc::XVPTXYB = 0.f;
  nc::XVPTXYT = 0.f;
}

// Line widths: negative means not set, the default width applies.
void line_widths() {
  nc::XLWDEF = 1.0f;
  nc::XLWVDEF = 0.5f;
  nc::XLW = -1.f;
  modd_resolvcar::XLW1 = -1.f;
  modd_resolvcar::XLW2 = -1.f;
  modd_resolvcar::XLW3 = -1.f;
  modd_resolvcar::XLW4 = -1.f;
  nc::XLWV = -1.f;
}

}  // namespace

// The reset stays first so that no record's reset can undo a start value assigned after it. The
// helpers write separate fields, so their order among themselves does not matter.
void inidef() {
  reset_kept_state();
  no_plot_window();
  empty_user_lists();
  contour_and_map_settings();
  colour_settings();
  section_settings();
  vector_settings();
  default_viewports();
  line_widths();
}

}  // namespace zephlot
