#include "zephlot/main/inidef.hpp"

#include "model_files/modd_dim1.hpp"
#include "model_files/saved_compcoord_fordiachro.hpp"
#include "model_files/saved_compress.hpp"
#include "zephlot/dispatch/modd_dispatch_work.hpp"
#include "zephlot/records/epaiscont.hpp"
#include "zephlot/records/fdc.hpp"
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
#include "zephlot/records/saved_gerhnd.hpp"
#include "zephlot/records/saved_image_fordiachro.hpp"
#include "zephlot/records/saved_interp_fordiachro.hpp"
#include "zephlot/records/saved_load_expr.hpp"
#include "zephlot/records/saved_prints.hpp"
#include "zephlot/records/saved_varfct.hpp"

namespace zephlot {

void inidef() {
  // What the routines keep from one call to the next starts afresh. Left
  // alone: the links made so far (saved_creatlink), which the end of the run
  // must still remove, and the metafile's picture state
  // (saved_picture_state), which follows the graphics library from its
  // opening to its close.
  saved_compcoord_fordiachro::reset();
  saved_compress::reset();
  saved_load_expr::reset();
  saved_diff_oper::reset();
  saved_carmemory::reset();
  saved_caresolv::reset();
  saved_prints::reset();
  saved_bcgrd_fordiachro::reset();
  fdc::reset();
  epaiscont::reset();
  saved_closf::reset();
  saved_animation::reset();
  saved_gerhnd::reset();
  saved_call_counts::reset();
  saved_image_fordiachro::reset();
  saved_interp_fordiachro::reset();
  saved_varfct::reset();

  // Plot window: 0 means no window given.
  modd_dim1::NIINF = 0;
  modd_dim1::NJINF = 0;
  modd_dim1::NISUP = 0;
  modd_dim1::NJSUP = 0;

  // 9999. closes a user list: the contour-level list starts empty.
  modd_resolvcar::XISOLEV.fill(9999.f);

  using namespace modn_ncar;
  // Named points: none given, but the first one is ready at 44.52 N, 0.3 E.
  XLATCAR.fill(9999.f);
  XLONCAR.fill(9999.f);
  XLATCAR(1) = 44.52f;
  XLONCAR(1) = 0.3f;
  XICAR.fill(9999.f);
  XJCAR.fill(9999.f);

  NIOFFD = 0;
  NULBLL = 1;
  NIOFFM = 1;
  XSIZEL = 0.02f;
  NIOFFP = 1;
  XSPVAL = 999.f;
  modn_para::XHMIN = 0.f;
  modn_para::XHMAX = 0.f;
  NHI = -1;
  NDOT = -21845;  // the 16-bit pattern AAAB
  NIFDC = 1;
  NIGRNC = 1;
  NLPCAR = 0;
  NIJCAR = 0;
  CTYPHOR = "Z       ";
  LCOLAREA = false;
  LCOLBR = true;
  LTABCOLDEF = true;
  LCOLAREASEL = false;
  LCOLINESEL = false;
  LISOWHI = false;
  LCOLINE = false;
  LSPOT = false;
  NISKIP = 1;
  modn_para::XIDEBCOU = -999.f;
  modn_para::XJDEBCOU = -999.f;
  LXY = false;
  LXZ = false;
  XAMX = 0.2f;
  XVHC = 0.f;
  XVRL = 0.f;
  LARROVL = false;
  LISO = true;
  LVECTMNMX = false;
  LVPTUSER = false;
  XVPTL = 0.1f;
  XVPTR = 0.9f;
  XVPTB = 0.1f;
  XVPTT = 0.9f;
  LVPTVUSER = false;
  XVPTVL = 0.1f;
  XVPTVR = 0.9f;
  XVPTVB = 0.1f;
  XVPTVT = 0.9f;
  LVPTPVUSER = false;
  XVPTPVL = 0.13f;
  XVPTPVR = 0.9f;
  XVPTPVB = 0.1f;
  XVPTPVT = 0.9f;
  LVPTXYUSER = false;
  XVPTXYL = 0.f;
  XVPTXYR = 0.f;
  XVPTXYB = 0.f;
  XVPTXYT = 0.f;
  LMINMAX = false;
  LDATFILE = true;
  // Line widths: negative means not set, the default width applies.
  XLWDEF = 1.0f;
  XLWVDEF = 0.5f;
  XLW = -1.f;
  modd_resolvcar::XLW1 = -1.f;
  modd_resolvcar::XLW2 = -1.f;
  modd_resolvcar::XLW3 = -1.f;
  modd_resolvcar::XLW4 = -1.f;
  XLWV = -1.f;
  NIMNMX = -1;

  modd_dispatch_work::reset();
}

}  // namespace zephlot
