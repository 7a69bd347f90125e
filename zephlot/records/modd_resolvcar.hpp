// Settings and request record of the directive language.
// Nearly every source includes it, so its arrays and texts (here and in
// modd_resolvcar_requests.hpp) are declared here and defined once, with
// their start values, in modd_resolvcar.cpp: as inline variables, each of
// those sources would compile the construction of all of them again. The
// numbers and switches are inline variables.
#pragma once

#include <string>
#include <vector>

#include "support/farray.hpp"

namespace modd_resolvcar {

// Trace level: traces above 0, more above 2 and above 4.
inline int NVERBIA = 0;

// Group of the current part (16 characters).
extern std::string CGROUP;

// Runs of increasing time of the loaded group: NBRECOUV runs, run k from
// time index NRECOUV(2k-1) to NRECOUV(2k); at most kMaxTimeRuns runs.
inline constexpr int kMaxTimeRuns = 10;
inline int NBRECOUV = 0;
extern support::FArray<int, 1> NRECOUV;

// Unit of the directive journal, written at start by the main routine;
// -1 while there is no journal (never 0, the unit of standard error).
inline int NDIR = -1;

// User contour levels (9999. where none) and the line widths of the first
// to fourth superposed layer (negative: not set); start values set by
// inidef.
inline constexpr int kMaxIsoLevels = 300;
extern support::FArray<float, 1> XISOLEV;
inline float XLW1 = -1.f;
inline float XLW2 = -1.f;
inline float XLW3 = -1.f;
inline float XLW4 = -1.f;

// Wind components along or across a direction (set by read_type).
inline bool LULM = false;
inline bool LULT = false;
inline bool LVTM = false;
inline bool LVTT = false;
// Composite wind requests drawn as arrows: the pairs UM,VM and UT,VT.
inline bool LUMVM = false;
inline bool LUTVT = false;
// The other composite wind requests of the part (set by read_type): wind
// speed, along-section wind with the vertical wind, the LSUM/LSVM and
// LSUT/LSVT pairs and their speed, wind direction (LDIRWIND: drawn as a
// direction map; cleared by the superposition loop after each part).
inline bool LMUMVM = false, LMUTVT = false;
inline bool LULMWM = false, LULTWT = false;
inline bool LSUMVM = false, LSUTVT = false, LMLSUMVM = false, LMLSUTVT = false;
inline bool LDIRWM = false, LDIRWT = false, LDIRWIND = false;
// Suffix of the component groups of a composite wind name: its number of
// characters (0 to 2) and the suffix, blank-padded to 2 characters.
inline int NSUFWIND = 0;
extern std::string CSUFWIND;

// Convert latitude and longitude positions of a group to conformal
// coordinates; NLATLON is non-zero when the positions of the process being
// drawn are latitude and longitude.
inline bool LCONV2XY = false;
inline int NLATLON = 0;

// Direction of the along and across wind components on horizontal plots,
// degrees counter-clockwise from the grid's x axis.
inline float XANGULVT = 0.f;

// Colour table: white background and black foreground (the start value;
// false gives the reverse); alternative ordering of the default table's
// ramps.
inline bool LINVWB = true;
inline bool LTABCOLDEF2 = false;

// Label formats of the X and Y axes of curve plots and of the trajectory
// labels (10 characters each, such as "(F6.1)").
extern std::string CFMTAXEX;
extern std::string CFMTAXEY;
extern std::string CFMTRTRAJ;

// Segment table: one point per row (latitude and longitude, or I and J
// grid indices), the kind of each row (0 free, 1 latitude/longitude point,
// -1 grid-index point, 2 point of a section trace) and the conformal
// coordinates of each point, computed when the overlay is drawn.
// Consecutive rows of one kind form a polyline; a free row separates them.
inline constexpr int kMaxSegmentRows = 100;
extern support::FArray<float, 2> XSEGMS;
extern support::FArray<int, 1> NSEGMS;
extern support::FArray<float, 2> XCONFSEGMS;

// Process being drawn (written by the operation dispatcher).
inline int NLOOPP = 1;

// ---- Settings of the directive language. Start values are the ones a run
// starts with; the user changes them with the keyword of the same name.

// Integer settings: an integer given without usable digits holds 999999999.
inline constexpr int kNoInteger = 999999999;
// Value that closes a user list.
inline constexpr float kListEnd = 9999.f;

// Label bar: character size along X and Y.
inline int NSZLBX = 10;
inline int NSZLBY = 10;
// Hour axis of time plots: label and graduation steps.
inline int NHEURXLBL = 2;
inline int NHEURXGRAD = 1;
// Axis scaling factors and user axis bounds of section and curve plots.
inline float XFACTAXEX = 1.f, XFACTAXEY = 1.f;
inline float XAXEXUSERD = 1.f, XAXEYUSERD = 1.f, XAXEXUSERF = 1.f, XAXEYUSERF = 1.f;
// Streamlines: spacing, arrow length, line width, spacing of the lines and
// of their arrows.
inline float XSSP = 0.004f;
inline float XARLSTR = 0.009f;
inline float XLWSTR = 1.f;
inline int NZSTR = 80;
// Regular heights of vertical-plane streamlines (NZSTR of them), set by the
// vertical-section code.
extern support::FArray<float, 1> XZSTR;
inline int NARSTR = 4;
// Row band of the streamline grid, written by the vertical-plane wind
// image only: NSEUIL the border row from which its layers are thick, NSGD
// 2 when it found a border for the streamlines being drawn (1 when it
// found none). 0 at program start.
inline int NSEUIL = 0;
inline int NSGD = 0;
// Time bounds of time plots (seconds).
inline float XTIMEMIN = 0.f, XTIMEMAX = 0.f;
// Missing value of the time plots.
inline float XSPVALT = 0.f;
// Contour minimum, maximum, interval and reference isoline (all variables).
inline float XISOMIN = 0.f, XISOMAX = 0.f, XDIAINT = 0.f, XISOREF = 0.f;
// Significant digits of contour labels.
inline int NSD = 0;
// Line style of the zero line of profiles.
inline int NSTYLINZEROPV = 1;
// Colours of the segments of the segment overlay and how many are given.
inline constexpr int kMaxSegmentColours = 30;
extern support::FArray<int, 1> NCOLSEGMS;
inline int NCOLSEGM = 1;

// Logical switches of the plot options.
inline bool LINZEROPV = false, LVARNPVUSER = false, LVARNPHUSER = false, LVPTFT1USER = false;
inline bool LM5S3 = false, LCVZOOM = false, LVST = false, LDILW = true;
inline bool LXYNVARTOP = true, LXYSTYLTOP = true, LXYWINCUR = false, LVSUPSCA = false;
inline bool LSEGM = false, LANIMK = false, LANIMT = false, LINTERPTOP = true;
inline bool LFTBAUTO = false, LFT1BAUTO = false, LSTREAM = false, LINTERPOLSTR = false;
inline bool LNOLBLBAR = false, LNOLABELX = false, LNOLABELY = false;
inline bool LSPSECT = false, LSPVALT = false, LXABSC = false;
inline bool LPHCOLUSER = false, LPHSTYUSER = false, LXMINTOP = false;
inline bool L90TITYT = false, L90TITYM = false, L90TITYB = false, LPATCH = false;
inline bool LINDSP = false, LCHREEL = false, LOGNEP = true, L24H = false;
inline bool LCONT = false, L2CONT = false, LRELIEF = false, LCONVG2MASS = false, LCOLZERO = false;
inline bool LHEURX = true, LMYHEURX = false, LNOUVRS = false;
inline bool LPRDAT = false, LPRINT = false, LPRINTXY = false, LPOINTG = false, LXYO = false;
inline bool L2DBX = false, L2DBY = false, LCOLUSER = false, LTIMEUSER = false;
inline bool LISOWHI2 = false, LISOWHI3 = false, LINVPTIR = false, LDOMAIN = false;
inline bool LBLFT1SUP = false, LFT1LUSER = false;
inline bool LFT3C = false, LFT4C = false, LFTCLIP = true;
inline bool LMNMXUSER = false, LMNMXLOC = false, LULMVTMOLD = false;
inline bool LFACTIMP = true, LFACTAXEX = false, LFACTAXEY = false, LAXEXUSER = false, LAXEYUSER = false;
inline bool LFMTAXEX = false, LFMTRTRAJ = false, LFMTAXEY = false;

// Domain frame sides, profile selector, sounding point in grid indices,
// interval left blank in colour areas.
inline int NDOMAINL = 1, NDOMAINR = 1, NDOMAINB = 1, NDOMAINT = 1;
inline int NPROFILE = 0;
inline int NIRS = 0, NJRS = 0;
inline int NCOLZERO = 0;
// Styles and colours of up to 15 FT1 curves, colours and styles of up to 8
// horizontal-profile curves.
inline int NFT1STY1 = 1, NFT1STY2 = 1, NFT1STY3 = 1, NFT1STY4 = 1, NFT1STY5 = 1, NFT1STY6 = 1, NFT1STY7 = 1,
           NFT1STY8 = 1, NFT1STY9 = 1, NFT1STY10 = 1, NFT1STY11 = 1, NFT1STY12 = 1, NFT1STY13 = 1,
           NFT1STY14 = 1, NFT1STY15 = 1;
inline int NFT1COL1 = 0, NFT1COL2 = 0, NFT1COL3 = 0, NFT1COL4 = 0, NFT1COL5 = 0, NFT1COL6 = 0, NFT1COL7 = 0,
           NFT1COL8 = 0, NFT1COL9 = 0, NFT1COL10 = 0, NFT1COL11 = 0, NFT1COL12 = 0, NFT1COL13 = 0,
           NFT1COL14 = 0, NFT1COL15 = 0;
inline int NPHCOL1 = 1, NPHCOL2 = 1, NPHCOL3 = 1, NPHCOL4 = 1, NPHCOL5 = 1, NPHCOL6 = 1, NPHCOL7 = 1,
           NPHCOL8 = 1;
inline int NPHSTY1 = 1, NPHSTY2 = 1, NPHSTY3 = 1, NPHSTY4 = 1, NPHSTY5 = 1, NPHSTY6 = 1, NPHSTY7 = 1,
           NPHSTY8 = 1;

// Places and sizes of the variable names at the top and bottom of profiles.
inline float XPOSXVARNPV1TOP = 0.f, XPOSYVARNPV1TOP = 0.f, XPOSXVARNPV5BOT = 0.f, XPOSYVARNPV5BOT = 0.f;
inline float XSZVARNPVTOP = 0.f, XSZVARNPVBOT = 0.f;

// Line widths of the domain frame, the segments and all FT curves; of the
// profile curves and their dash styles; of contours; of the horizontal-
// profile curves. Vector length of the vector legend.
inline float XLWDOMAIN = 2.f, XLWSEGM = 2.f, XLWFTALL = 2.f;
inline float XLWPV1 = 0.f, XLWPV2 = 0.f, XLWPV3 = 0.f, XLWPV4 = 0.f, XLWPV5 = 0.f, XLWPV6 = 0.f,
             XLWPV7 = 0.f, XLWPV8 = 0.f, XLWPV9 = 0.f, XLWPV10 = 0.f, XLWPV11 = 0.f, XLWPV12 = 0.f,
             XLWPV13 = 0.f, XLWPV14 = 0.f, XLWPV15 = 0.f;
inline float XSTYLPV1 = 0.f, XSTYLPV2 = 0.f, XSTYLPV3 = 0.f, XSTYLPV4 = 0.f, XSTYLPV5 = 0.f,
             XSTYLPV6 = 0.f, XSTYLPV7 = 0.f, XSTYLPV8 = 0.f, XSTYLPV9 = 0.f, XSTYLPV10 = 0.f,
             XSTYLPV11 = 0.f, XSTYLPV12 = 0.f, XSTYLPV13 = 0.f, XSTYLPV14 = 0.f, XSTYLPV15 = 0.f;
inline float XLWCONT = 0.f;
inline float XLWPH1 = 2.f, XLWPH2 = 2.f, XLWPH3 = 2.f, XLWPH4 = 2.f, XLWPH5 = 2.f, XLWPH6 = 2.f,
             XLWPH7 = 2.f, XLWPH8 = 2.f;
inline float XVLC = 0.f;
// Viewport of the last plot in normalised coordinates (left, right, bottom,
// top), written by the plot routines; all 0. until a plot sets them.
inline float XCURVPTL = 0.f, XCURVPTR = 0.f, XCURVPTB = 0.f, XCURVPTT = 0.f;

// Sounding point by latitude (XIRS) and longitude (XJRS); -999. when it is
// given by grid indices. Its conformal coordinates once both are given.
inline float XIRS = 0.f, XJRS = 0.f;
inline float XIRSCC = 0.f, XJRSCC = 0.f;
// Line widths of up to 15 FT1 curves.
inline float XFT1LW1 = 2.f, XFT1LW2 = 2.f, XFT1LW3 = 2.f, XFT1LW4 = 2.f, XFT1LW5 = 2.f, XFT1LW6 = 2.f,
             XFT1LW7 = 2.f, XFT1LW8 = 2.f, XFT1LW9 = 2.f, XFT1LW10 = 2.f, XFT1LW11 = 2.f, XFT1LW12 = 2.f,
             XFT1LW13 = 2.f, XFT1LW14 = 2.f, XFT1LW15 = 2.f;

// Per-variable settings: name/value lists kept for the whole run, names of
// 100 characters; entries are only added or replaced.
inline constexpr int kVariableNameLength = 100;
// Curve axis lower and upper bounds.
extern std::vector<std::string> CFTMN, CFTMX;
extern std::vector<float> XFTMN, XFTMX;
inline int NBFTMN = 0, NBFTMX = 0;
// Curve colour indices.
extern std::vector<std::string> CCOLI;
extern std::vector<int> NCOLI;
inline int NBCOLI = 0;
// Contour minimum, maximum, interval and reference isoline.
extern std::vector<std::string> CISOMN, CISOMX, CISOINT, CISOREF;
extern std::vector<float> XISOMN, XISOMX, XISOINT, XISOREFP;
inline int NBISOMN = 0, NBISOMX = 0, NBISOINT = 0, NBISOREF = 0;
// Contour level lists: one column per entry, NLENP values each (closing
// 9999. included).
extern std::vector<std::string> CISOLEVP;
extern support::FArray<float, 2> XISOLEVP;
extern std::vector<int> NLENP;
inline int NBISOLEVP = 0;
// Result of the last bounds lookup (both found) and level-list lookup.
inline bool LOK = false;
inline bool LISOLEVP = false;
// All three contour values of the last contour lookup were the variable's
// own (cleared by the lookup and by the horizontal image before it).
inline bool LISOK = false;

// Curve bounds of profiles, FT1, XY and ZT plots; time offsets of curves 1
// to 8; viewport of FT1 curves; label size of trajectories (a real).
inline float XPVMINT = 0.f, XPVMAXT = 0.f;
inline float XFT_ADTIM1 = 0.f, XFT_ADTIM2 = 0.f, XFT_ADTIM3 = 0.f, XFT_ADTIM4 = 0.f, XFT_ADTIM5 = 0.f,
             XFT_ADTIM6 = 0.f, XFT_ADTIM7 = 0.f, XFT_ADTIM8 = 0.f;
inline float XFT1MIN = 0.f, XFT1MAX = 0.f;
inline float XVARMIN = 0.f, XVARMAX = 0.f, XZTMIN = 0.f, XZTMAX = 0.f;
inline float XVPTFT1L = 0.f, XVPTFT1R = 0.f, XVPTFT1B = 0.f, XVPTFT1T = 0.f;
inline float NSZRTRAJ = 10.f;

// Named points: position, size of the name and of the marker, colours of
// the name and the marker with their counts; names (20 characters) and
// markers (1 character) with their counts.
inline constexpr int kMaxPoints = 400;
// Start values: names above their point (90 degrees), sizes 0.012, colour
// index 1 (the foreground).
extern support::FArray<float, 1> XPOSNOM;
extern support::FArray<float, 1> XSZNOM;
extern support::FArray<float, 1> XSZSYM;
extern support::FArray<int, 1> ICOLNOM;
extern support::FArray<int, 1> ICOLSYM;
inline int NCOLNOM = 0, NCOLSYM = 0;
extern support::FArray<std::string, 1> CNOMCAR;
inline int NOMCAR = 0;
extern support::FArray<std::string, 1> CSYMCAR;
inline int NSYMCAR = 0;

// Curve names of superposed profiles (15) and of XY curves (8), 22
// characters each; titles of FT1 curves (10 characters each).
extern std::string CVARNPV1, CVARNPV2, CVARNPV3, CVARNPV4, CVARNPV5, CVARNPV6, CVARNPV7, CVARNPV8, CVARNPV9,
    CVARNPV10, CVARNPV11, CVARNPV12, CVARNPV13, CVARNPV14, CVARNPV15;
extern std::string CVARNPH1, CVARNPH2, CVARNPH3, CVARNPH4, CVARNPH5, CVARNPH6, CVARNPH7, CVARNPH8;
extern std::string CFT1TIT1, CFT1TIT2, CFT1TIT3, CFT1TIT4, CFT1TIT5, CFT1TIT6, CFT1TIT7, CFT1TIT8, CFT1TIT9,
    CFT1TIT10, CFT1TIT11, CFT1TIT12, CFT1TIT13, CFT1TIT14, CFT1TIT15;

// ---- State written by the operation dispatcher for the plot routines.

// N index and position in the part's model-level list being drawn, and the
// level value being drawn.
inline int NLOOPN = 1;
inline int NLOOPK = 1;
inline float XLOOPZ = 0.f;
// Title (40 characters) and unit (22 characters, first word only) of the
// process being drawn.
extern std::string CTITGAL;
extern std::string CUNITGAL;
// Time texts of the frame (16 and 100 characters), "TIME =" then blanks at
// the entry of the dispatcher.
extern std::string CTIMEC;
extern std::string CTIMECS;
// Dates of the plotted times (16, n): current, model, experiment and
// segment dates, four values each; allocated for one drawing when LPRDAT is
// set.
extern support::FArray<float, 2> XPRDAT;
// A one-dimensional plot against time is in progress.
inline bool L1DT = false;
// Value bounds of a time section or of curves per level.
inline float XPVMIN = 0.f, XPVMAX = 0.f;
// First and second wind component of a time-height wind plot (levels,
// times).
extern support::FArray<float, 2> XTEM2D;
extern support::FArray<float, 2> XTEM2D2;
// Abscissa (time) of each column of a wind-direction time section, held
// only while the wind of the section is drawn.
extern support::FArray<float, 1> XTDIRWIND;
// Horizontal wind components along the section line (NLMAX, 1), filled by
// the horizontal driver for a wind request with a section and released by
// the end of frame.
extern support::FArray<float, 2> XTEMCVU;
extern support::FArray<float, 2> XTEMCVV;
// Latitude and longitude of the mass points of the current section, filled
// by the section geometry of a cross-section request on a conformal grid.
extern support::FArray<float, 1> XLATCV;
extern support::FArray<float, 1> XLONCV;

}  // namespace modd_resolvcar

// The request tables of the record: one decoded plot request.
#include "zephlot/records/modd_resolvcar_requests.hpp"
