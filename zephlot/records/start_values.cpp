/*
 * Puts the program's shared settings and work variables back to the values they had when the
 * process began, so that one run can follow another in the same process. The variables live in
 * namespaces, one per record. The single function keeps one snapshot object per record, filled on
 * its first call, and on each call writes the snapshots back. That first call must therefore come
 * before anything has changed a record, since later calls never take the values again. The saved_
 * namespaces, which hold what drawing steps keep between calls, have a reset() of their own and
 * are not touched from here.
 */
#include "zephlot/records/start_values.hpp"

#include "support/start_values.hpp"
#include "zephlot/records/genf.hpp"
#include "zephlot/records/logi.hpp"
#include "zephlot/records/modd_alloc2_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_convij2xy.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_cvert.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_expr.hpp"
#include "zephlot/records/modd_hach.hpp"
#include "zephlot/records/modd_mask3d.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_memgriuv.hpp"
#include "zephlot/records/modd_out.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_pvt.hpp"
#include "zephlot/records/modd_radar.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_resolvcar_requests.hpp"
#include "zephlot/records/modd_rsisocol.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_tit.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modd_traj3d.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/temh.hpp"
#include "zephlot/records/temv.hpp"

namespace zephlot {

// Works in two passes: thirty static snapshots are built first, then thirty restore() calls run in
// the same order. A static local is built only when control first reaches it, so the second and
// later calls skip straight to the restores. If NWIDTH were 5 at the first call and 8 at the
// second, the second call would put 5 back; had it already been 8 at the first call, every reset
// would give 8. If building a snapshot throws, no restore has run yet, and the next call resumes
// at the snapshot that failed.
void reset_records() {
  // Each record's values when the first reset comes, before anything has
  // changed them: the values the process began with.
  static support::StartValues genf_start{genf::NWIDTH};
  // A variable comes back only if it is named between the braces. Adding one to a record without
  // adding it here compiles without complaint, and its last value then carries over into the next
  // run.
  static support::StartValues logi_start{logi::LOGI};
  // This is the second set of the arrays listed for modd_alloc_fordiachro just below, with a 2 at
  // the end of each name. The two lists are not the same length: NKL2 stands only here, and the
  // reading state and grid numbers stand only in the other, so a change to one list cannot simply
  // be copied to the other.
  static support::StartValues modd_alloc2_fordiachro_start{modd_alloc2_fordiachro::XVAR2, modd_alloc2_fordiachro::XMASK2,
      modd_alloc2_fordiachro::XTRAJT2, modd_alloc2_fordiachro::XTRAJX2, modd_alloc2_fordiachro::XTRAJY2,
      modd_alloc2_fordiachro::XTRAJZ2, modd_alloc2_fordiachro::XDATIME2, modd_alloc2_fordiachro::NGRIDIA2,
      modd_alloc2_fordiachro::CTITRE2, modd_alloc2_fordiachro::CUNITE2, modd_alloc2_fordiachro::CCOMMENT2,
      modd_alloc2_fordiachro::NKL2};
  // The arrays are captured with the variables that tell how far they have been read
  // (XVAR_RECORDS, XVAR_READ, values_later, LPBREAD). They belong in one snapshot: start arrays
  // beside a reading state left from the last run would describe data that is no longer there.
  static support::StartValues modd_alloc_fordiachro_start{modd_alloc_fordiachro::XVAR, modd_alloc_fordiachro::XMASK,
      modd_alloc_fordiachro::XTRAJT, modd_alloc_fordiachro::XTRAJX, modd_alloc_fordiachro::XTRAJY,
      modd_alloc_fordiachro::XTRAJZ, modd_alloc_fordiachro::XDATIME, modd_alloc_fordiachro::NGRIDIA,
      modd_alloc_fordiachro::CTITRE, modd_alloc_fordiachro::CUNITE, modd_alloc_fordiachro::CCOMMENT,
      modd_alloc_fordiachro::XVAR_RECORDS, modd_alloc_fordiachro::XVAR_READ, modd_alloc_fordiachro::values_later,
      modd_alloc_fordiachro::LPBREAD, modd_alloc_fordiachro::NGRIDIAM, modd_alloc_fordiachro::NGRID};
  // The conversion tables are listed as one set, so that a reset cannot leave some from the last
  // run beside others from the start.
  static support::StartValues modd_convij2xy_start{modd_convij2xy::XCONVIJ, modd_convij2xy::XCONVI, modd_convij2xy::XCONVJ,
      modd_convij2xy::XCONVX, modd_convij2xy::XCONVY, modd_convij2xy::XCONVLAT, modd_convij2xy::XCONVLON};
  // The first 32 names are eight families (NCH, NCHPC, NCV, NFT, NFT1, NMASK, NPV, NXY) times two
  // axes (X, Y) times two kinds (MJ, MN). A ninth family would add four names. The three sizes
  // XSZTITXL, XSZTITXM and XSZTITXR belong with the texts CTITXL, CTITXM and CTITXR, which are
  // captured with modd_tit, so both snapshots have to be restored for a text and its size to
  // agree.
  static support::StartValues modd_ctl_axes_and_styl_start{modd_ctl_axes_and_styl::NCHITVXMJ,
      modd_ctl_axes_and_styl::NCHITVXMN, modd_ctl_axes_and_styl::NCHITVYMJ, modd_ctl_axes_and_styl::NCHITVYMN,
      modd_ctl_axes_and_styl::NCHPCITVXMJ, modd_ctl_axes_and_styl::NCHPCITVXMN, modd_ctl_axes_and_styl::NCHPCITVYMJ,
      modd_ctl_axes_and_styl::NCHPCITVYMN, modd_ctl_axes_and_styl::NCVITVXMJ, modd_ctl_axes_and_styl::NCVITVXMN,
      modd_ctl_axes_and_styl::NCVITVYMJ, modd_ctl_axes_and_styl::NCVITVYMN, modd_ctl_axes_and_styl::NFTITVXMJ,
      modd_ctl_axes_and_styl::NFTITVXMN, modd_ctl_axes_and_styl::NFTITVYMJ, modd_ctl_axes_and_styl::NFTITVYMN,
      modd_ctl_axes_and_styl::NFT1ITVXMJ, modd_ctl_axes_and_styl::NFT1ITVXMN, modd_ctl_axes_and_styl::NFT1ITVYMJ,
      modd_ctl_axes_and_styl::NFT1ITVYMN, modd_ctl_axes_and_styl::NMASKITVXMJ, modd_ctl_axes_and_styl::NMASKITVXMN,
      modd_ctl_axes_and_styl::NMASKITVYMJ, modd_ctl_axes_and_styl::NMASKITVYMN, modd_ctl_axes_and_styl::NPVITVXMJ,
      modd_ctl_axes_and_styl::NPVITVXMN, modd_ctl_axes_and_styl::NPVITVYMJ, modd_ctl_axes_and_styl::NPVITVYMN,
      modd_ctl_axes_and_styl::NXYITVXMJ, modd_ctl_axes_and_styl::NXYITVXMN, modd_ctl_axes_and_styl::NXYITVYMJ,
      modd_ctl_axes_and_styl::NXYITVYMN, modd_ctl_axes_and_styl::XSZTITXL, modd_ctl_axes_and_styl::XSZTITXM,
      modd_ctl_axes_and_styl::XSZTITXR, modd_ctl_axes_and_styl::LINDAX, modd_ctl_axes_and_styl::LGEOG,
      modd_ctl_axes_and_styl::LTITFTUSER, modd_ctl_axes_and_styl::LFTSTYLUSER, modd_ctl_axes_and_styl::LFT1STYLUSER};
  // Both are work variables rather than settings, yet they are captured too, so that nothing
  // computed in one run can be read in the next.
  static support::StartValues modd_cvert_start{modd_cvert::XWORKZ, modd_cvert::XWZ};
  // The ends of the section are held in three forms of four values each: the N names, the X names,
  // and the X names ending in LL. The LDEFCV2 flags are restored with them, because a flag left
  // set from the last run would stand beside start values that nobody gave.
  static support::StartValues modd_defcv_start{modd_defcv::LDEFCV2CC, modd_defcv::XANGLECV, modd_defcv::NIDEBCV,
      modd_defcv::NJDEBCV, modd_defcv::NIFINCV, modd_defcv::NJFINCV, modd_defcv::XIDEBCV, modd_defcv::XJDEBCV,
      modd_defcv::XIFINCV, modd_defcv::XJFINCV, modd_defcv::XIDEBCVLL, modd_defcv::XJDEBCVLL, modd_defcv::XIFINCVLL,
      modd_defcv::XJFINCVLL, modd_defcv::LDEFCV2, modd_defcv::LDEFCV2LL, modd_defcv::LDEFCV2IND};
  // Twenty names: NMULTDIV and CMULTDIV, then XEXPR1 to XEXPR9 and XDEXPR1 to XDEXPR9. The two
  // numbered series run side by side, so a tenth expression needs a name in each.
  static support::StartValues modd_expr_start{modd_expr::NMULTDIV, modd_expr::CMULTDIV, modd_expr::XEXPR1,
      modd_expr::XEXPR2, modd_expr::XEXPR3, modd_expr::XEXPR4, modd_expr::XEXPR5, modd_expr::XEXPR6,
      modd_expr::XEXPR7, modd_expr::XEXPR8, modd_expr::XEXPR9, modd_expr::XDEXPR1, modd_expr::XDEXPR2,
      modd_expr::XDEXPR3, modd_expr::XDEXPR4, modd_expr::XDEXPR5, modd_expr::XDEXPR6, modd_expr::XDEXPR7,
      modd_expr::XDEXPR8, modd_expr::XDEXPR9};
  // Four numbered series, LBLUSER, NLBL, XLBLUSER and LHACH, each run from 1 to 4. Together with
  // LABEL1, LHACHSEL and LGREY they make 19 names. The members with the same number should be
  // added or removed together.
  static support::StartValues modd_hach_start{modd_hach::LABEL1, modd_hach::LBLUSER1, modd_hach::LBLUSER2,
      modd_hach::LBLUSER3, modd_hach::LBLUSER4, modd_hach::NLBL1, modd_hach::NLBL2, modd_hach::NLBL3,
      modd_hach::NLBL4, modd_hach::XLBLUSER1, modd_hach::XLBLUSER2, modd_hach::XLBLUSER3, modd_hach::XLBLUSER4,
      modd_hach::LHACH1, modd_hach::LHACH2, modd_hach::LHACH3, modd_hach::LHACH4, modd_hach::LHACHSEL,
      modd_hach::LGREY};
  // The six bounds, a low and a high one for each of three directions, are restored with the flags
  // and with the mask XMASK3T, so that a mask from an earlier run does not stay behind once its
  // bounds have gone.
  static support::StartValues modd_mask3d_start{modd_mask3d::CGROUPSV3, modd_mask3d::XXL, modd_mask3d::XXH,
      modd_mask3d::XYL, modd_mask3d::XYH, modd_mask3d::XZL, modd_mask3d::XZH, modd_mask3d::LMARKER,
      modd_mask3d::LXYZT, modd_mask3d::LXYZ, modd_mask3d::LSV3, modd_mask3d::LMSKTOP, modd_mask3d::LXYZ00,
      modd_mask3d::LMASK3D, modd_mask3d::LMASK3D_XY, modd_mask3d::LMASK3D_XZ, modd_mask3d::LMASK3D_YZ,
      modd_mask3d::LMASK3, modd_mask3d::XMASK3T};
  // Holds remembered state as well as switches: CDIRCUR and CDIRPREC are a current and a previous
  // value, so both have to go back together, or the first comparison of a new run would be made
  // against the old one.
  static support::StartValues modd_memcv_start{modd_memcv::CDIRCUR, modd_memcv::CDIRPREC, modd_memcv::LTRACECV,
      modd_memcv::LSYMB, modd_memcv::LSYMBTEXTG, modd_memcv::LTEXTG, modd_memcv::LSTI, modd_memcv::LTEXTIT,
      modd_memcv::LEGVECT, modd_memcv::XLWTRACECV, modd_memcv::XVHCPH, modd_memcv::XVRLPH, modd_memcv::XTRACECV,
      modd_memcv::XYTRACECV, modd_memcv::NTRACECV};
  static support::StartValues modd_memgriuv_start{modd_memgriuv::NGRIU, modd_memgriuv::NGRIV};
  static support::StartValues modd_out_start{modd_out::NIMAXT, modd_out::NJMAXT, modd_out::NKMAXT, modd_out::NLUOUT};
  // The profile arrays are captured with their indices and with XUMEM and XVMEM, the remembered
  // companions of XU and XV. Restoring only the plain pair would leave the remembered pair from
  // the previous run.
  static support::StartValues modd_pt_for_ch_fordiachro_start{modd_pt_for_ch_fordiachro::XU, modd_pt_for_ch_fordiachro::XV,
      modd_pt_for_ch_fordiachro::XUMEM, modd_pt_for_ch_fordiachro::XVMEM, modd_pt_for_ch_fordiachro::XTH,
      modd_pt_for_ch_fordiachro::XPRES, modd_pt_for_ch_fordiachro::XPHI, modd_pt_for_ch_fordiachro::XRVJD,
      modd_pt_for_ch_fordiachro::XTRS, modd_pt_for_ch_fordiachro::XPRS, modd_pt_for_ch_fordiachro::XURS,
      modd_pt_for_ch_fordiachro::XVRS, modd_pt_for_ch_fordiachro::XRVRS, modd_pt_for_ch_fordiachro::XTIMRS2,
      modd_pt_for_ch_fordiachro::XTIMRS, modd_pt_for_ch_fordiachro::NST, modd_pt_for_ch_fordiachro::NNST,
      modd_pt_for_ch_fordiachro::NMT, modd_pt_for_ch_fordiachro::XWCV, modd_pt_for_ch_fordiachro::NLOOPT,
      modd_pt_for_ch_fordiachro::LTHSTAB};
  // Two sets of colour variables stand side by side, the plain ones (XPARCOLUV, NBPARCOLUV,
  // NBCOLUV) and those ending in STD. A change to the layout of one set should be checked against
  // the other and against this list.
  static support::StartValues modd_pvt_start{modd_pvt::XPMIN, modd_pvt::XPMAX, modd_pvt::XPINT, modd_pvt::LPRESY,
      modd_pvt::LPRESYT, modd_pvt::NISKIPVX, modd_pvt::NISKIPVY, modd_pvt::XPRESM, modd_pvt::IPRESM,
      modd_pvt::ITPRESY, modd_pvt::LCOLPVT, modd_pvt::NCOL2DUV, modd_pvt::NCOLUVG, modd_pvt::NCOLUV1,
      modd_pvt::NCOLUV2, modd_pvt::NCOLUV3, modd_pvt::NCOLUV4, modd_pvt::NCOLUV5, modd_pvt::LCOLUSERUV,
      modd_pvt::XPARCOLUV, modd_pvt::NBPARCOLUV, modd_pvt::NINDCOLUV, modd_pvt::NBCOLUV, modd_pvt::NBPARCOLUVSTD,
      modd_pvt::XPARCOLUVSTD, modd_pvt::NBCOLUVSTD, modd_pvt::NCOLUVSTD};
  // Six series of four (XLATRAD, XLONRAD, XPORTRAD, NPORTRAD, XLWRAD, CSYMRAD) and three flags
  // make 27 names. A fifth radar would need six more, one in each series.
  static support::StartValues modd_radar_start{modd_radar::XLATRAD1, modd_radar::XLATRAD2, modd_radar::XLATRAD3,
      modd_radar::XLATRAD4, modd_radar::LRADAR, modd_radar::LRADIST, modd_radar::LRADRAY, modd_radar::XLONRAD1,
      modd_radar::XLONRAD2, modd_radar::XLONRAD3, modd_radar::XLONRAD4, modd_radar::XPORTRAD1, modd_radar::XPORTRAD2,
      modd_radar::XPORTRAD3, modd_radar::XPORTRAD4, modd_radar::NPORTRAD1, modd_radar::NPORTRAD2,
      modd_radar::NPORTRAD3, modd_radar::NPORTRAD4, modd_radar::XLWRAD1, modd_radar::XLWRAD2, modd_radar::XLWRAD3,
      modd_radar::XLWRAD4, modd_radar::CSYMRAD1, modd_radar::CSYMRAD2, modd_radar::CSYMRAD3, modd_radar::CSYMRAD4};
  // Numbered series make up much of this list, and they have to stay the same length within a
  // group. NFT1STY, NFT1COL, XFT1LW and CFT1TIT run from 1 to 15, as do XLWPV, XSTYLPV and
  // CVARNPV; NPHCOL, NPHSTY, XLWPH and CVARNPH run from 1 to 8. A sixteenth FT1 curve would thus
  // need four names here. NLOOPN is also in the list: the kept curves of saved_traxy and
  // saved_varfct hold their own copy of it in ist, so a reset here does not alter them.
  static support::StartValues modd_resolvcar_start{modd_resolvcar::NVERBIA, modd_resolvcar::CGROUP,
      modd_resolvcar::NBRECOUV, modd_resolvcar::NRECOUV, modd_resolvcar::NDIR, modd_resolvcar::XISOLEV,
      modd_resolvcar::XLW1, modd_resolvcar::XLW2, modd_resolvcar::XLW3, modd_resolvcar::XLW4, modd_resolvcar::LULM,
      modd_resolvcar::LULT, modd_resolvcar::LVTM, modd_resolvcar::LVTT, modd_resolvcar::LUMVM, modd_resolvcar::LUTVT,
      modd_resolvcar::LMUMVM, modd_resolvcar::LMUTVT, modd_resolvcar::LULMWM, modd_resolvcar::LULTWT,
      modd_resolvcar::LSUMVM, modd_resolvcar::LSUTVT, modd_resolvcar::LMLSUMVM, modd_resolvcar::LMLSUTVT,
      modd_resolvcar::LDIRWM, modd_resolvcar::LDIRWT, modd_resolvcar::LDIRWIND, modd_resolvcar::NSUFWIND,
      modd_resolvcar::CSUFWIND, modd_resolvcar::LCONV2XY, modd_resolvcar::NLATLON, modd_resolvcar::XANGULVT,
      modd_resolvcar::LINVWB, modd_resolvcar::LTABCOLDEF2, modd_resolvcar::CFMTAXEX, modd_resolvcar::CFMTAXEY,
      modd_resolvcar::CFMTRTRAJ, modd_resolvcar::XSEGMS, modd_resolvcar::NSEGMS, modd_resolvcar::XCONFSEGMS,
      modd_resolvcar::NLOOPP, modd_resolvcar::NSZLBX, modd_resolvcar::NSZLBY, modd_resolvcar::NHEURXLBL,
      modd_resolvcar::NHEURXGRAD, modd_resolvcar::XFACTAXEX, modd_resolvcar::XFACTAXEY, modd_resolvcar::XAXEXUSERD,
      modd_resolvcar::XAXEYUSERD, modd_resolvcar::XAXEXUSERF, modd_resolvcar::XAXEYUSERF, modd_resolvcar::XSSP,
      modd_resolvcar::XARLSTR, modd_resolvcar::XLWSTR, modd_resolvcar::NZSTR, modd_resolvcar::XZSTR,
      modd_resolvcar::NARSTR, modd_resolvcar::NSEUIL, modd_resolvcar::NSGD, modd_resolvcar::XTIMEMIN,
      modd_resolvcar::XTIMEMAX, modd_resolvcar::XSPVALT, modd_resolvcar::XISOMIN, modd_resolvcar::XISOMAX,
      modd_resolvcar::XDIAINT, modd_resolvcar::XISOREF, modd_resolvcar::NSD, modd_resolvcar::NSTYLINZEROPV,
      modd_resolvcar::NCOLSEGMS, modd_resolvcar::NCOLSEGM, modd_resolvcar::LINZEROPV, modd_resolvcar::LVARNPVUSER,
      modd_resolvcar::LVARNPHUSER, modd_resolvcar::LVPTFT1USER, modd_resolvcar::LM5S3, modd_resolvcar::LCVZOOM,
      modd_resolvcar::LVST, modd_resolvcar::LDILW, modd_resolvcar::LXYNVARTOP, modd_resolvcar::LXYSTYLTOP,
      modd_resolvcar::LXYWINCUR, modd_resolvcar::LVSUPSCA, modd_resolvcar::LSEGM, modd_resolvcar::LANIMK,
      modd_resolvcar::LANIMT, modd_resolvcar::LINTERPTOP, modd_resolvcar::LFTBAUTO, modd_resolvcar::LFT1BAUTO,
      modd_resolvcar::LSTREAM, modd_resolvcar::LINTERPOLSTR, modd_resolvcar::LNOLBLBAR, modd_resolvcar::LNOLABELX,
      modd_resolvcar::LNOLABELY, modd_resolvcar::LSPSECT, modd_resolvcar::LSPVALT, modd_resolvcar::LXABSC,
      modd_resolvcar::LPHCOLUSER, modd_resolvcar::LPHSTYUSER, modd_resolvcar::LXMINTOP, modd_resolvcar::L90TITYT,
      modd_resolvcar::L90TITYM, modd_resolvcar::L90TITYB, modd_resolvcar::LPATCH, modd_resolvcar::LINDSP,
      modd_resolvcar::LCHREEL, modd_resolvcar::LOGNEP, modd_resolvcar::L24H, modd_resolvcar::LCONT,
      modd_resolvcar::L2CONT, modd_resolvcar::LRELIEF, modd_resolvcar::LCONVG2MASS, modd_resolvcar::LCOLZERO,
      modd_resolvcar::LHEURX, modd_resolvcar::LMYHEURX, modd_resolvcar::LNOUVRS, modd_resolvcar::LPRDAT,
      modd_resolvcar::LPRINT, modd_resolvcar::LPRINTXY, modd_resolvcar::LPOINTG, modd_resolvcar::LXYO,
      modd_resolvcar::L2DBX, modd_resolvcar::L2DBY, modd_resolvcar::LCOLUSER, modd_resolvcar::LTIMEUSER,
      modd_resolvcar::LISOWHI2, modd_resolvcar::LISOWHI3, modd_resolvcar::LINVPTIR, modd_resolvcar::LDOMAIN,
      modd_resolvcar::LBLFT1SUP, modd_resolvcar::LFT1LUSER, modd_resolvcar::LFT3C, modd_resolvcar::LFT4C,
      modd_resolvcar::LFTCLIP, modd_resolvcar::LMNMXUSER, modd_resolvcar::LMNMXLOC, modd_resolvcar::LULMVTMOLD,
      modd_resolvcar::LFACTIMP, modd_resolvcar::LFACTAXEX, modd_resolvcar::LFACTAXEY, modd_resolvcar::LAXEXUSER,
      modd_resolvcar::LAXEYUSER, modd_resolvcar::LFMTAXEX, modd_resolvcar::LFMTRTRAJ, modd_resolvcar::LFMTAXEY,
      modd_resolvcar::NDOMAINL, modd_resolvcar::NDOMAINR, modd_resolvcar::NDOMAINB, modd_resolvcar::NDOMAINT,
      modd_resolvcar::NPROFILE, modd_resolvcar::NIRS, modd_resolvcar::NJRS, modd_resolvcar::NCOLZERO,
      modd_resolvcar::NFT1STY1, modd_resolvcar::NFT1STY2, modd_resolvcar::NFT1STY3, modd_resolvcar::NFT1STY4,
      modd_resolvcar::NFT1STY5, modd_resolvcar::NFT1STY6, modd_resolvcar::NFT1STY7, modd_resolvcar::NFT1STY8,
      modd_resolvcar::NFT1STY9, modd_resolvcar::NFT1STY10, modd_resolvcar::NFT1STY11, modd_resolvcar::NFT1STY12,
      modd_resolvcar::NFT1STY13, modd_resolvcar::NFT1STY14, modd_resolvcar::NFT1STY15, modd_resolvcar::NFT1COL1,
      modd_resolvcar::NFT1COL2, modd_resolvcar::NFT1COL3, modd_resolvcar::NFT1COL4, modd_resolvcar::NFT1COL5,
      modd_resolvcar::NFT1COL6, modd_resolvcar::NFT1COL7, modd_resolvcar::NFT1COL8, modd_resolvcar::NFT1COL9,
      modd_resolvcar::NFT1COL10, modd_resolvcar::NFT1COL11, modd_resolvcar::NFT1COL12, modd_resolvcar::NFT1COL13,
      modd_resolvcar::NFT1COL14, modd_resolvcar::NFT1COL15, modd_resolvcar::NPHCOL1, modd_resolvcar::NPHCOL2,
      modd_resolvcar::NPHCOL3, modd_resolvcar::NPHCOL4, modd_resolvcar::NPHCOL5, modd_resolvcar::NPHCOL6,
      modd_resolvcar::NPHCOL7, modd_resolvcar::NPHCOL8, modd_resolvcar::NPHSTY1, modd_resolvcar::NPHSTY2,
      modd_resolvcar::NPHSTY3, modd_resolvcar::NPHSTY4, modd_resolvcar::NPHSTY5, modd_resolvcar::NPHSTY6,
      modd_resolvcar::NPHSTY7, modd_resolvcar::NPHSTY8, modd_resolvcar::XPOSXVARNPV1TOP,
      modd_resolvcar::XPOSYVARNPV1TOP, modd_resolvcar::XPOSXVARNPV5BOT, modd_resolvcar::XPOSYVARNPV5BOT,
      modd_resolvcar::XSZVARNPVTOP, modd_resolvcar::XSZVARNPVBOT, modd_resolvcar::XLWDOMAIN, modd_resolvcar::XLWSEGM,
      modd_resolvcar::XLWFTALL, modd_resolvcar::XLWPV1, modd_resolvcar::XLWPV2, modd_resolvcar::XLWPV3,
      modd_resolvcar::XLWPV4, modd_resolvcar::XLWPV5, modd_resolvcar::XLWPV6, modd_resolvcar::XLWPV7,
      modd_resolvcar::XLWPV8, modd_resolvcar::XLWPV9, modd_resolvcar::XLWPV10, modd_resolvcar::XLWPV11,
      modd_resolvcar::XLWPV12, modd_resolvcar::XLWPV13, modd_resolvcar::XLWPV14, modd_resolvcar::XLWPV15,
      modd_resolvcar::XSTYLPV1, modd_resolvcar::XSTYLPV2, modd_resolvcar::XSTYLPV3, modd_resolvcar::XSTYLPV4,
      modd_resolvcar::XSTYLPV5, modd_resolvcar::XSTYLPV6, modd_resolvcar::XSTYLPV7, modd_resolvcar::XSTYLPV8,
      modd_resolvcar::XSTYLPV9, modd_resolvcar::XSTYLPV10, modd_resolvcar::XSTYLPV11, modd_resolvcar::XSTYLPV12,
      modd_resolvcar::XSTYLPV13, modd_resolvcar::XSTYLPV14, modd_resolvcar::XSTYLPV15, modd_resolvcar::XLWCONT,
      modd_resolvcar::XLWPH1, modd_resolvcar::XLWPH2, modd_resolvcar::XLWPH3, modd_resolvcar::XLWPH4,
      modd_resolvcar::XLWPH5, modd_resolvcar::XLWPH6, modd_resolvcar::XLWPH7, modd_resolvcar::XLWPH8,
      modd_resolvcar::XVLC, modd_resolvcar::XCURVPTL, modd_resolvcar::XCURVPTR, modd_resolvcar::XCURVPTB,
      modd_resolvcar::XCURVPTT, modd_resolvcar::XIRS, modd_resolvcar::XJRS, modd_resolvcar::XIRSCC,
      modd_resolvcar::XJRSCC, modd_resolvcar::XFT1LW1, modd_resolvcar::XFT1LW2, modd_resolvcar::XFT1LW3,
      modd_resolvcar::XFT1LW4, modd_resolvcar::XFT1LW5, modd_resolvcar::XFT1LW6, modd_resolvcar::XFT1LW7,
      modd_resolvcar::XFT1LW8, modd_resolvcar::XFT1LW9, modd_resolvcar::XFT1LW10, modd_resolvcar::XFT1LW11,
      modd_resolvcar::XFT1LW12, modd_resolvcar::XFT1LW13, modd_resolvcar::XFT1LW14, modd_resolvcar::XFT1LW15,
      modd_resolvcar::CFTMN, modd_resolvcar::CFTMX, modd_resolvcar::XFTMN, modd_resolvcar::XFTMX,
      modd_resolvcar::NBFTMN, modd_resolvcar::NBFTMX, modd_resolvcar::CCOLI, modd_resolvcar::NCOLI,
      modd_resolvcar::NBCOLI, modd_resolvcar::CISOMN, modd_resolvcar::CISOMX, modd_resolvcar::CISOINT,
      modd_resolvcar::CISOREF, modd_resolvcar::XISOMN, modd_resolvcar::XISOMX, modd_resolvcar::XISOINT,
      modd_resolvcar::XISOREFP, modd_resolvcar::NBISOMN, modd_resolvcar::NBISOMX, modd_resolvcar::NBISOINT,
      modd_resolvcar::NBISOREF, modd_resolvcar::CISOLEVP, modd_resolvcar::XISOLEVP, modd_resolvcar::NLENP,
      modd_resolvcar::NBISOLEVP, modd_resolvcar::LOK, modd_resolvcar::LISOLEVP, modd_resolvcar::LISOK,
      modd_resolvcar::XPVMINT, modd_resolvcar::XPVMAXT, modd_resolvcar::XFT_ADTIM1, modd_resolvcar::XFT_ADTIM2,
      modd_resolvcar::XFT_ADTIM3, modd_resolvcar::XFT_ADTIM4, modd_resolvcar::XFT_ADTIM5, modd_resolvcar::XFT_ADTIM6,
      modd_resolvcar::XFT_ADTIM7, modd_resolvcar::XFT_ADTIM8, modd_resolvcar::XFT1MIN, modd_resolvcar::XFT1MAX,
      modd_resolvcar::XVARMIN, modd_resolvcar::XVARMAX, modd_resolvcar::XZTMIN, modd_resolvcar::XZTMAX,
      modd_resolvcar::XVPTFT1L, modd_resolvcar::XVPTFT1R, modd_resolvcar::XVPTFT1B, modd_resolvcar::XVPTFT1T,
      modd_resolvcar::NSZRTRAJ, modd_resolvcar::XPOSNOM, modd_resolvcar::XSZNOM, modd_resolvcar::XSZSYM,
      modd_resolvcar::ICOLNOM, modd_resolvcar::ICOLSYM, modd_resolvcar::NCOLNOM, modd_resolvcar::NCOLSYM,
      modd_resolvcar::CNOMCAR, modd_resolvcar::NOMCAR, modd_resolvcar::CSYMCAR, modd_resolvcar::NSYMCAR,
      modd_resolvcar::CVARNPV1, modd_resolvcar::CVARNPV2, modd_resolvcar::CVARNPV3, modd_resolvcar::CVARNPV4,
      modd_resolvcar::CVARNPV5, modd_resolvcar::CVARNPV6, modd_resolvcar::CVARNPV7, modd_resolvcar::CVARNPV8,
      modd_resolvcar::CVARNPV9, modd_resolvcar::CVARNPV10, modd_resolvcar::CVARNPV11, modd_resolvcar::CVARNPV12,
      modd_resolvcar::CVARNPV13, modd_resolvcar::CVARNPV14, modd_resolvcar::CVARNPV15, modd_resolvcar::CVARNPH1,
      modd_resolvcar::CVARNPH2, modd_resolvcar::CVARNPH3, modd_resolvcar::CVARNPH4, modd_resolvcar::CVARNPH5,
      modd_resolvcar::CVARNPH6, modd_resolvcar::CVARNPH7, modd_resolvcar::CVARNPH8, modd_resolvcar::CFT1TIT1,
      modd_resolvcar::CFT1TIT2, modd_resolvcar::CFT1TIT3, modd_resolvcar::CFT1TIT4, modd_resolvcar::CFT1TIT5,
      modd_resolvcar::CFT1TIT6, modd_resolvcar::CFT1TIT7, modd_resolvcar::CFT1TIT8, modd_resolvcar::CFT1TIT9,
      modd_resolvcar::CFT1TIT10, modd_resolvcar::CFT1TIT11, modd_resolvcar::CFT1TIT12, modd_resolvcar::CFT1TIT13,
      modd_resolvcar::CFT1TIT14, modd_resolvcar::CFT1TIT15, modd_resolvcar::NLOOPN, modd_resolvcar::NLOOPK,
      modd_resolvcar::XLOOPZ, modd_resolvcar::CTITGAL, modd_resolvcar::CUNITGAL, modd_resolvcar::CTIMEC,
      modd_resolvcar::CTIMECS, modd_resolvcar::XPRDAT, modd_resolvcar::L1DT, modd_resolvcar::XPVMIN,
      modd_resolvcar::XPVMAX, modd_resolvcar::XTEM2D, modd_resolvcar::XTEM2D2, modd_resolvcar::XTDIRWIND,
      modd_resolvcar::XTEMCVU, modd_resolvcar::XTEMCVV, modd_resolvcar::XLATCV, modd_resolvcar::XLONCV};
  // A second snapshot of the same namespace, modd_resolvcar. No name stands in both lists, and a
  // variable of that namespace must be put in one of them. This one holds what a request selects.
  // Processes, times, K levels and N indices each have an "all" flag, a count, the chosen values
  // and an increment flag; Z levels have no "all" flag. Restoring a count without its values, or
  // the reverse, would leave a selection made of two runs. NSUPERDIA here is not the ISUPERDIA of
  // the saved_ records, which their release() clears.
  static support::StartValues modd_resolvcar_requests_start{modd_resolvcar::CGROUPS, modd_resolvcar::NSUPERDIA,
      modd_resolvcar::NLOOPSUPER, modd_resolvcar::CARSUP, modd_resolvcar::LSUPERDIA, modd_resolvcar::NBPM,
      modd_resolvcar::NUMPM, modd_resolvcar::NBPMT, modd_resolvcar::LPLUS, modd_resolvcar::LMINUS,
      modd_resolvcar::NPARG, modd_resolvcar::NPARD, modd_resolvcar::NOPEL, modd_resolvcar::NFILESCUR,
      modd_resolvcar::NHISTORY, modd_resolvcar::NOPE, modd_resolvcar::XCONSTANTE, modd_resolvcar::CFACT,
      modd_resolvcar::LUMVMPVT, modd_resolvcar::LPROCDIALL, modd_resolvcar::NBPROCDIA, modd_resolvcar::NPROCDIA,
      modd_resolvcar::LPINCRDIA, modd_resolvcar::LTIMEDIALL, modd_resolvcar::NBTIMEDIA, modd_resolvcar::NTIMEDIA,
      modd_resolvcar::XTIMEDIA, modd_resolvcar::LTINCRDIA, modd_resolvcar::LVLKDIALL, modd_resolvcar::NBLVLKDIA,
      modd_resolvcar::NLVLKDIA, modd_resolvcar::LKINCRDIA, modd_resolvcar::LSELWRITTEN, modd_resolvcar::NBLVLZDIA,
      modd_resolvcar::XLVLZDIA, modd_resolvcar::NLVLZDIA, modd_resolvcar::LZINCRDIA, modd_resolvcar::LNDIALL,
      modd_resolvcar::NBNDIA, modd_resolvcar::NNDIA, modd_resolvcar::LNINCRDIA, modd_resolvcar::LCH,
      modd_resolvcar::LCHXY, modd_resolvcar::LCV, modd_resolvcar::LCVXZ, modd_resolvcar::LCVYZ, modd_resolvcar::LPV,
      modd_resolvcar::LPVT, modd_resolvcar::LPXT, modd_resolvcar::LPYT, modd_resolvcar::LPVKT, modd_resolvcar::LPVKT1,
      modd_resolvcar::LZTPVKT1, modd_resolvcar::LPH, modd_resolvcar::LRS, modd_resolvcar::LRS1, modd_resolvcar::LFT,
      modd_resolvcar::LFT1, modd_resolvcar::LCN, modd_resolvcar::LCNCUM, modd_resolvcar::LCNSUM,
      modd_resolvcar::LXYDIA, modd_resolvcar::LXT, modd_resolvcar::LYT, modd_resolvcar::LZT, modd_resolvcar::LSPLO,
      modd_resolvcar::LSPO, modd_resolvcar::LOSPLO, modd_resolvcar::LPHALO, modd_resolvcar::LPHAO,
      modd_resolvcar::LTK, modd_resolvcar::LEV, modd_resolvcar::LPR, modd_resolvcar::L1K, modd_resolvcar::LUMVMPV};
  // NCOLISONE and NCOLRS1ONE have five members each, but NCOLRSONE is a single variable. With the
  // three flags that makes 14 names, and the missing numbers on the last are not an omission.
  static support::StartValues modd_rsisocol_start{modd_rsisocol::LCOLISONE, modd_rsisocol::LCOLRSONE,
      modd_rsisocol::LCOLRS1ONE, modd_rsisocol::NCOLISONE1, modd_rsisocol::NCOLISONE2, modd_rsisocol::NCOLISONE3,
      modd_rsisocol::NCOLISONE4, modd_rsisocol::NCOLISONE5, modd_rsisocol::NCOLRS1ONE1, modd_rsisocol::NCOLRS1ONE2,
      modd_rsisocol::NCOLRS1ONE3, modd_rsisocol::NCOLRS1ONE4, modd_rsisocol::NCOLRS1ONE5, modd_rsisocol::NCOLRSONE};
  // The group names are captured with the numbers that go with them (NAM1, NAM2, NINCRNAM,
  // NBCNUM), so that a range of numbered names cannot outlive the name it was built on.
  static support::StartValues modd_several_records_start{modd_several_records::LGROUP, modd_several_records::LTYPE,
      modd_several_records::CGPNAM, modd_several_records::CGPNAM1, modd_several_records::CGPNAM2,
      modd_several_records::NAM1, modd_several_records::NAM2, modd_several_records::NINCRNAM,
      modd_several_records::NBCNUM};
  static support::StartValues modd_super_start{modd_super::LSUPER, modd_super::NSUPER};
  // Most titles take four names: the text, its size, and its two positions. That gives 24 names
  // for T1 to T3 and B1 to B3, 12 for YT, YM and YB, and 32 for VAR1 to VAR8. The texts XL, XM and
  // XR are the exception: only the text is here, and the size is captured with
  // modd_ctl_axes_and_styl. CTITB3MEM is a remembered text, restored so that it cannot bring an
  // old title back.
  static support::StartValues modd_tit_start{modd_tit::CTITT1, modd_tit::CTITT2, modd_tit::CTITT3, modd_tit::CTITB1,
      modd_tit::CTITB2, modd_tit::CTITB3, modd_tit::CTITXL, modd_tit::CTITXM, modd_tit::CTITXR, modd_tit::CTITYT,
      modd_tit::CTITYM, modd_tit::CTITYB, modd_tit::CTITVAR1, modd_tit::CTITVAR2, modd_tit::CTITVAR3,
      modd_tit::CTITVAR4, modd_tit::CTITVAR5, modd_tit::CTITVAR6, modd_tit::CTITVAR7, modd_tit::CTITVAR8,
      modd_tit::CTITALL, modd_tit::LTITDEF, modd_tit::LTITDEFM, modd_tit::CTITB3MEM, modd_tit::XSZTITYT,
      modd_tit::XSZTITYM, modd_tit::XSZTITYB, modd_tit::XPOSTITYT, modd_tit::XPOSTITYM, modd_tit::XPOSTITYB,
      modd_tit::XYPOSTITYT, modd_tit::XYPOSTITYM, modd_tit::XYPOSTITYB, modd_tit::XSZTITT1, modd_tit::XSZTITT2,
      modd_tit::XSZTITT3, modd_tit::XSZTITB1, modd_tit::XSZTITB2, modd_tit::XSZTITB3, modd_tit::XPOSTITT1,
      modd_tit::XPOSTITT2, modd_tit::XPOSTITT3, modd_tit::XPOSTITB1, modd_tit::XPOSTITB2, modd_tit::XPOSTITB3,
      modd_tit::XYPOSTITT1, modd_tit::XYPOSTITT2, modd_tit::XYPOSTITT3, modd_tit::XYPOSTITB1, modd_tit::XYPOSTITB2,
      modd_tit::XYPOSTITB3, modd_tit::XSZTITVAR1, modd_tit::XSZTITVAR2, modd_tit::XSZTITVAR3, modd_tit::XSZTITVAR4,
      modd_tit::XSZTITVAR5, modd_tit::XSZTITVAR6, modd_tit::XSZTITVAR7, modd_tit::XSZTITVAR8, modd_tit::XPOSTITVAR1,
      modd_tit::XPOSTITVAR2, modd_tit::XPOSTITVAR3, modd_tit::XPOSTITVAR4, modd_tit::XPOSTITVAR5,
      modd_tit::XPOSTITVAR6, modd_tit::XPOSTITVAR7, modd_tit::XPOSTITVAR8, modd_tit::XYPOSTITVAR1,
      modd_tit::XYPOSTITVAR2, modd_tit::XYPOSTITVAR3, modd_tit::XYPOSTITVAR4, modd_tit::XYPOSTITVAR5,
      modd_tit::XYPOSTITVAR6, modd_tit::XYPOSTITVAR7, modd_tit::XYPOSTITVAR8};
  // These are not the legend and legend2 of saved_tratraj3d, which are separate strings. Clearing
  // both pairs takes this function and that namespace's reset().
  static support::StartValues modd_title_start{modd_title::CLEGEND, modd_title::CLEGEND2};
  // The positions XXPART, XYPART and XZPART go back with NPART and the flags, so that trajectories
  // cannot stay switched on with particles from an earlier run.
  static support::StartValues modd_traj3d_start{modd_traj3d::CTRAJ_GROUP, modd_traj3d::LTRAJ_GROUP, modd_traj3d::XXPART,
      modd_traj3d::XYPART, modd_traj3d::XZPART, modd_traj3d::NPART, modd_traj3d::LTRAJ3D, modd_traj3d::LFLUX3D};
  // The low and high bounds of the three directions are restored with CTYPE and the flags LICP,
  // LJCP and LKCP, since all of them describe the same field.
  static support::StartValues modd_type_and_lh_start{modd_type_and_lh::CTYPE, modd_type_and_lh::NIL, modd_type_and_lh::NIH,
      modd_type_and_lh::NJL, modd_type_and_lh::NJH, modd_type_and_lh::NKL, modd_type_and_lh::NKH,
      modd_type_and_lh::LICP, modd_type_and_lh::LJCP, modd_type_and_lh::LKCP};
  // Four viewports are listed, each a user flag followed by its left, right, bottom and top:
  // LVPTUSER, LVPTVUSER, LVPTPVUSER and LVPTXYUSER, 20 names in all. A fifth of the same form,
  // LVPTFT1USER, is captured with modd_resolvcar. If a flag came back without its four edges, a
  // later user viewport could start from edges of the previous run.
  static support::StartValues modn_ncar_start{modn_ncar::XSPVAL, modn_ncar::XLATCAR, modn_ncar::XLONCAR, modn_ncar::XICAR,
      modn_ncar::XJCAR, modn_ncar::NLPCAR, modn_ncar::NIJCAR, modn_ncar::NIOFFD, modn_ncar::NULBLL, modn_ncar::NIOFFM,
      modn_ncar::XSIZEL, modn_ncar::NIOFFP, modn_ncar::NHI, modn_ncar::NDOT, modn_ncar::NIFDC, modn_ncar::NIGRNC,
      modn_ncar::CTYPHOR, modn_ncar::LCOLAREA, modn_ncar::LCOLBR, modn_ncar::LTABCOLDEF, modn_ncar::LCOLAREASEL,
      modn_ncar::LCOLINESEL, modn_ncar::LISOWHI, modn_ncar::LCOLINE, modn_ncar::LSPOT, modn_ncar::LISO,
      modn_ncar::LMINMAX, modn_ncar::LDATFILE, modn_ncar::LXY, modn_ncar::LXZ, modn_ncar::NISKIP, modn_ncar::XAMX,
      modn_ncar::XVHC, modn_ncar::XVRL, modn_ncar::LARROVL, modn_ncar::LVECTMNMX, modn_ncar::LVPTUSER,
      modn_ncar::XVPTL, modn_ncar::XVPTR, modn_ncar::XVPTB, modn_ncar::XVPTT, modn_ncar::LVPTVUSER, modn_ncar::XVPTVL,
      modn_ncar::XVPTVR, modn_ncar::XVPTVB, modn_ncar::XVPTVT, modn_ncar::LVPTPVUSER, modn_ncar::XVPTPVL,
      modn_ncar::XVPTPVR, modn_ncar::XVPTPVB, modn_ncar::XVPTPVT, modn_ncar::LVPTXYUSER, modn_ncar::XVPTXYL,
      modn_ncar::XVPTXYR, modn_ncar::XVPTXYB, modn_ncar::XVPTXYT, modn_ncar::XLWDEF, modn_ncar::XLWVDEF,
      modn_ncar::XLW, modn_ncar::XLWV, modn_ncar::XLWIDTH, modn_ncar::NIMNMX};
  // The start point is held twice, as NIDEBCOU and NJDEBCOU and as XIDEBCOU and XJDEBCOU. Both
  // forms are listed so that they cannot disagree after a reset.
  static support::StartValues modn_para_start{modn_para::NLANGLE, modn_para::NIDEBCOU, modn_para::NJDEBCOU,
      modn_para::NLMAX, modn_para::XIDEBCOU, modn_para::XJDEBCOU, modn_para::XHMIN, modn_para::XHMAX,
      modn_para::LHORIZ, modn_para::LVERTI, modn_para::L3D};
  // temh and temv share the names X and NX. The namespace in front is what keeps the two snapshots
  // apart, so a using-directive for both would make these names ambiguous.
  static support::StartValues temh_start{temh::X, temh::Y, temh::NX, temh::NY};
  static support::StartValues temv_start{temv::Z, temv::X, temv::NX, temv::NZ};
  // The restores begin only once every snapshot exists. On the first call they write back the
  // values just captured, so that call changes nothing and serves only to take the snapshots. A
  // new record needs its include, its snapshot above and a line here; without the line the code
  // still compiles, but the record keeps its last values.
  genf_start.restore();
  logi_start.restore();
  modd_alloc2_fordiachro_start.restore();
  modd_alloc_fordiachro_start.restore();
  modd_convij2xy_start.restore();
  modd_ctl_axes_and_styl_start.restore();
  modd_cvert_start.restore();
  modd_defcv_start.restore();
  modd_expr_start.restore();
  modd_hach_start.restore();
  modd_mask3d_start.restore();
  modd_memcv_start.restore();
  modd_memgriuv_start.restore();
  modd_out_start.restore();
  modd_pt_for_ch_fordiachro_start.restore();
  modd_pvt_start.restore();
  modd_radar_start.restore();
  // Two calls are needed for modd_resolvcar, this one for the settings and state and the next for
  // the request. Leaving out either would mix the start values of one half with the last run's
  // values of the other.
  modd_resolvcar_start.restore();
  modd_resolvcar_requests_start.restore();
  modd_rsisocol_start.restore();
  modd_several_records_start.restore();
  modd_super_start.restore();
  modd_tit_start.restore();
  modd_title_start.restore();
  modd_traj3d_start.restore();
  modd_type_and_lh_start.restore();
  modn_ncar_start.restore();
  modn_para_start.restore();
  temh_start.restore();
  // After this last restore the thirty records are back at their start values, but the saved_
  // records still hold whatever the last run left in them, such as curves of an unfinished
  // picture. A caller that wants a fresh run has to call their reset() functions as well.
  temv_start.restore();
}

}  // namespace zephlot
