/*
 * Holds the fixed list of settings keywords and gives it out in two ways: as rows to walk in scan
 * order, and as a map from keyword text to row number. The small constexpr helpers build rows for
 * keywords that need more than a plain search; a bare row keeps the default kPlain. A row's place
 * is its identity: KeywordPositions keeps one slot per row, so the number from keyword_index has
 * to name the same row as keyword_table()[number]. No directive line is read here; the rows just
 * state the rule for the scan, and the map is built once, at the first lookup.
 */
#include "zephlot/directives/keyword_table.hpp"

#include <unordered_map>

namespace zephlot {
namespace {

// The keyword followed by 0 to BLANKS blanks and "=".
constexpr KeywordRow equals(std::string_view k, int blanks) { return {k, SearchRule::kEquals, blanks}; }
// The keyword, unless one of the guard texts stands anywhere in the line.
constexpr KeywordRow unless(std::string_view k, std::string_view g, std::string_view g2 = {}) {
  // The 0 fills `number`, which this rule has no use for, so that the guards land in their own
  // fields. The guard counts wherever it stands, not just where the keyword was found: XISOMIN is
  // part of XISOMIN_, so "XISOMIN_T=280" leaves XISOMIN at position 0, and so does "XISOMIN_T=280
  // XISOMIN=270". XYL is the one row with two guards, since both XVPTXYL and _XYLE contain it.
  return {k, SearchRule::kUnless, 0, g, g2};
}
// The keyword, unless its first occurrence is the tail of the first LONGER,
// OFFSET columns in.
constexpr KeywordRow tail_of(std::string_view k, std::string_view longer, int offset) {
  // OFFSET goes into `number`, the field that holds the blank count under kEquals, and counts from
  // 0 at the first letter of LONGER. LINZEROPV begins behind the four letters NSTY of
  // NSTYLINZEROPV, hence the 4 in its row: with NSTYLINZEROPV first found at column 10 and
  // LINZEROPV at column 14, the hit is that tail and is not a setting of its own. With another
  // offset the two columns would no longer match and the tail would be taken for the keyword.
  return {k, SearchRule::kTailOf, offset, longer};
}
// The keyword, searched again behind its first occurrence when that begins
// the first LONGER.
constexpr KeywordRow not_start_of(std::string_view k, std::string_view longer) {
  // Unlike kUnless, this rule still finds the keyword when the longer one is given in the same
  // line. In "LPRINTXY=T LPRINT=T" the first LPRINT is at column 1, where LPRINTXY begins too, so
  // the search goes on behind it and gives column 12. With "LPRINTXY=T" alone the second search
  // finds nothing and the position is 0. The second search ends at the last non-blank column,
  // which is why scan_keywords takes a length.
  return {k, SearchRule::kNotStartOf, 0, longer};
}

// The keyword as a word of its own, not a piece of a group name or of a
// longer keyword.
constexpr KeywordRow word(std::string_view k) { return {k, SearchRule::kWord}; }
// Keyword 1 of a numbered family, not found inside its siblings 10 to 15.

// clang-format off
constexpr KeywordRow kKeywords[] = {
    {"NSZLBX"}, {"NSZLBY"}, {"NIINF"}, {"NISUP"}, {"NJINF"}, {"NJSUP"}, {"NHEURXLBL"}, {"NHEURXGRAD"},
    {"NIDEBCOU"}, {"NJDEBCOU"}, {"XTIMEMIN"}, {"XTIMEMAX"}, {"XIDEBCOU"}, {"XJDEBCOU"}, {"XSSP"}, {"XARLSTR"},
    {"XLWSTR"}, {"XANGULVT"}, {"XFACTAXEX"}, {"XFACTAXEY"}, {"XAXEXUSERD"}, {"XAXEYUSERD"}, {"XAXEXUSERF"},
    {"XAXEYUSERF"}, {"XSIZEL"}, {"XSZTITXL"}, {"XSZTITXM"}, {"XSZTITXR"}, {"XSZTITYT"}, {"XSZTITYM"},
    {"XSZTITYB"}, {"XSZTITT1"}, {"XSZTITT2"}, {"XSZTITT3"}, {"XPOSTITYT"}, {"XPOSTITYM"}, {"XPOSTITYB"},
    {"XPOSTITT1"}, {"XPOSTITT2"}, {"XPOSTITT3"}, {"XYPOSTITT1"}, {"XYPOSTITT2"}, {"XYPOSTITT3"}, {"XSZTITB1"},
    {"XSZTITB2"}, {"XSZTITB3"}, {"XPOSTITB1"}, {"XPOSTITB2"}, {"XPOSTITB3"}, {"XYPOSTITYT"}, {"XYPOSTITYM"},
    {"XYPOSTITYB"}, {"XYPOSTITB1"}, {"XYPOSTITB2"}, {"XYPOSTITB3"}, {"XSZTITVAR1"}, {"XSZTITVAR2"},
    {"XSZTITVAR3"}, {"XSZTITVAR4"}, {"XSZTITVAR5"}, {"XSZTITVAR6"}, {"XSZTITVAR7"}, {"XSZTITVAR8"},
    {"XPOSTITVAR1"}, {"XPOSTITVAR2"}, {"XPOSTITVAR3"}, {"XYPOSTITVAR1"}, {"XYPOSTITVAR2"}, {"XYPOSTITVAR3"},
    {"XPOSTITVAR4"}, {"XPOSTITVAR5"}, {"XPOSTITVAR6"}, {"XYPOSTITVAR4"}, {"XYPOSTITVAR5"}, {"XYPOSTITVAR6"},
    {"XPOSTITVAR7"}, {"XPOSTITVAR8"}, {"XYPOSTITVAR7"}, {"XYPOSTITVAR8"}, {"XPOSXVARNPV1TOP"},
    {"XPOSYVARNPV1TOP"}, {"XPOSXVARNPV5BOT"}, {"XPOSYVARNPV5BOT"}, {"XSZVARNPVTOP"}, {"XSZVARNPVBOT"},
    {"XIDEBCVLL"}, unless("XIDEBCV", "XIDEBCVLL"), {"XJDEBCVLL"}, unless("XJDEBCV", "XJDEBCVLL"), {"XIFINCVLL"},
    unless("XIFINCV", "XIFINCVLL"), {"XJFINCVLL"}, unless("XJFINCV", "XJFINCVLL"), {"NIDEBCV"}, {"NJDEBCV"},
    {"NIFINCV"}, {"NJFINCV"}, {"XAMX"}, equals("XVHC", 1), {"XVHCPH"}, {"XVLC"}, equals("XVRL", 1), {"XVRLPH"},
    word("VISU"), word("NOVISU"), {"NVERBIA"}, {"XPMIN"}, {"XPMAX"}, {"XPINT"}, {"XHMIN"}, {"XHMAX"}, {"XLATRAD1"},
    {"XLATRAD2"}, {"XLATRAD3"}, {"XLATRAD4"}, {"XLONRAD1"}, {"XLONRAD2"}, {"XLONRAD3"}, {"XLONRAD4"},
    {"XSPVALT"}, equals("XSPVAL", 2), {"XPORTRAD1"}, {"XPORTRAD2"}, {"XPORTRAD3"}, {"XPORTRAD4"}, {"XLWRAD1"},
    {"XLWRAD2"}, {"XLWRAD3"}, {"XLWRAD4"}, {"XISOMIN_"}, {"XISOMAX_"}, unless("XISOMIN", "XISOMIN_"),
    unless("XISOMAX", "XISOMAX_"), {"NLANGLE"}, {"NLMAX"}, {"NZSTR"}, {"NARSTR"}, {"NIOFFD"}, {"NSD"},
    {"NULBLL"}, {"NDOT"}, equals("NISKIP", 1), {"NISKIPVX"}, {"NISKIPVY"}, {"NHI"}, {"NIMNMX"}, {"NFT1ITVXMJ"},
    {"NFT1ITVXMN"}, {"NFT1ITVYMJ"}, {"NFT1ITVYMN"}, {"NFTITVXMJ"}, {"NFTITVXMN"}, {"NFTITVYMJ"}, {"NFTITVYMN"},
    {"NCHITVXMJ"}, {"NCHITVXMN"}, {"NCHITVYMJ"}, {"NCHITVYMN"}, {"NCHPCITVXMJ"}, {"NCHPCITVXMN"},
    {"NCHPCITVYMJ"}, {"NCHPCITVYMN"}, {"NCVITVXMJ"}, {"NCVITVXMN"}, {"NCVITVYMJ"}, {"NCVITVYMN"}, {"NPVITVXMJ"},
    {"NPVITVXMN"}, {"NPVITVYMJ"}, {"NPVITVYMN"}, {"NXYITVXMJ"}, {"NXYITVXMN"}, {"NXYITVYMJ"}, {"NXYITVYMN"},
    {"NMASKITVXMJ"}, {"NMASKITVXMN"}, {"NMASKITVYMJ"}, {"NMASKITVYMN"}, {"XDIAINT_"},
    unless("XDIAINT", "XDIAINT_"), {"LVARNPVUSER"}, {"LVPTFT1USER"}, {"LVARNPHUSER"}, {"LM5S3"}, {"LSYMBTEXTG"},
    {"LCVZOOM"}, {"LVST"}, {"LDILW"}, {"LXYNVARTOP"}, {"LXYSTYLTOP"}, {"LXYWINCUR"}, {"LVSUPSCA"},
    equals("LSYMB", 1), {"LTEXTG"}, {"LTEXTIT"}, {"LTRACECV"}, {"LSTI"}, unless("LSEGM", "OLSEGM"),
    equals("LXY", 1), {"LXZ"}, {"LVECTMNMX"}, equals("LISO", 1), {"LANIMK"}, {"LANIMT"}, {"LMINMAX"},
    {"LDATFILE"}, equals("LINTERPTOP", 0), {"LSPSECT"}, {"LSPVALT"}, {"LPRESY"}, {"LEGVECT"}, {"LSTREAM"},
    {"LINTERPOLSTR"}, {"LNOLBLBAR"}, {"LNOLABELX"}, {"LNOLABELY"}, {"LNOUVRS"}, {"LMYHEURX"}, {"LRADAR"},
    {"LRADIST"}, {"LRADRAY"}, equals("LCOLAREA", 1), {"LFT1LUSER"}, {"LFTBAUTO"}, {"LFT1BAUTO"}, {"LTITFTUSER"},
    {"LPHCOLUSER"}, {"LPHSTYUSER"}, {"LXABSC"}, {"LXMINTOP"}, {"LABEL1"}, {"LDEFCV2LL"}, {"LDEFCV2IND"},
    equals("LDEFCV2", 2), {"LBLUSER1"}, {"LBLUSER2"}, {"LBLUSER3"}, {"LBLUSER4"}, {"LINDSP"}, {"LINDAX"},
    {"LCOLUSERUV"}, equals("LTIMEUSER", 0), {"LCHREEL"}, {"LOGNEP"}, {"LCOLISONE"}, {"LCOLRSONE"},
    {"LCOLRS1ONE"}, {"LCOLINE"}, {"L24H"}, {"LCONT"}, {"L2CONT"}, {"LRELIEF"}, {"LCONV2XY"}, {"LCONVG2MASS"},
    {"LCOLZERO"}, {"L3D"}, {"LMARKER"}, {"LPRDAT"}, {"LPRINTXY"}, not_start_of("LPRINT", "LPRINTXY"),
    {"LPOINTG"}, {"LXYO"}, {"L2DBX"}, {"L2DBY"}, equals("LCOLUSER", 2), {"LISOWHI2"}, {"LISOWHI3"},
    equals("LISOWHI", 3), {"LCOLBR"}, {"LCOLAREASEL"}, {"LCOLINESEL"}, {"LINVWB"}, {"LINVPTIR"}, {"LDOMAIN"},
    {"LGEOG"}, {"LBLFT1SUP"}, {"LMASK3D_XY"}, {"LMASK3D_XZ"}, {"LMASK3D_YZ"}, equals("LMASK3D", 2),
    equals("LTRAJ3D", 2), equals("LFLUX3D", 2), equals("LTRAJ_GROUP", 2), {"LXYZ00"}, {"LFT3C"}, {"LFT4C"},
    {"LFTCLIP"}, {"LFT1STYLUSER"}, {"LFTSTYLUSER"}, {"LHEURX"}, {"LHACH1"}, {"LHACH2"}, {"LHACH3"}, {"LHACH4"},
    {"LHACHSEL"}, {"LGREY"}, {"LTABCOLDEF2"}, equals("LTABCOLDEF", 1), {"LMNMXUSER"},
    tail_of("LINZEROPV", "NSTYLINZEROPV", 4), {"NSTYLINZEROPV"}, {"LMNMXLOC"}, {"LULMVTMOLD"}, {"LVPTUSER"},
    {"LVPTVUSER"}, {"LVPTPVUSER"}, {"LVPTXYUSER"}, {"LFACTIMP"}, {"LFACTAXEX"}, {"LFACTAXEY"}, {"LAXEYUSER"},
    {"LAXEXUSER"}, {"LFMTAXEX"}, {"LFMTAXEY"}, {"LSPOT"}, {"NIFDC"}, {"NDOMAINL"}, {"NDOMAINR"}, {"NDOMAINB"},
    {"NDOMAINT"}, {"NIGRNC"}, {"PROFILE"}, {"XPVMIN_"}, {"XPVMAX_"}, {"XPVMINT"}, {"XPVMAXT"}, {"XLWFTALL"},
    {"XLWSEGM"}, {"XLWDOMAIN"}, {"XLWTRACECV"}, equals("XLWV", 3), equals("XLW", 3), {"XLW1"}, {"XLW2"},
    {"XLW3"}, {"XLW4"}, {"XLWDEF"}, {"XLWVDEF"}, {"XLWCONT"}, {"XLWPV1"}, {"XLWPV2"}, {"XLWPV3"}, {"XLWPV4"},
    {"XLWPV5"}, {"XLWPV6"}, {"XLWPV7"}, {"XLWPV8"}, {"XLWPV9"}, {"XLWPV10"}, {"XLWPV11"}, {"XLWPV12"},
    {"XLWPV13"}, {"XLWPV14"}, {"XLWPV15"}, {"XSTYLPV1"}, {"XSTYLPV2"}, {"XSTYLPV3"}, {"XSTYLPV4"}, {"XSTYLPV5"},
    {"XSTYLPV6"}, {"XSTYLPV7"}, {"XSTYLPV8"}, {"XSTYLPV9"}, {"XSTYLPV10"}, {"XSTYLPV11"}, {"XSTYLPV12"},
    {"XSTYLPV13"}, {"XSTYLPV14"}, {"XSTYLPV15"}, {"XPARCOLUV"}, {"XISOLEV_"}, unless("XISOLEV", "XISOLEV_"),
    {"XICAR"}, {"XJCAR"}, {"XLWPH1"}, {"XLWPH2"}, {"XLWPH3"}, {"XLWPH4"}, {"XLWPH5"}, {"XLWPH6"}, {"XLWPH7"},
    {"XLWPH8"}, {"XLATCAR"}, {"XLONCAR"}, {"CNOMCAR"}, {"CSYMCAR"}, {"CSYMRAD1"}, {"CSYMRAD2"}, {"CSYMRAD3"},
    {"CSYMRAD4"}, {"XPOSNOM"}, {"XSZNOM"}, {"NSZRTRAJ"}, {"LFMTRTRAJ"}, {"XSZSYM"}, {"ICOLNOM"}, {"ICOLSYM"},
    {"NINDCOLUV"}, {"XXL"}, {"XXH"}, {"XVPTXYL"}, unless("XYL", "XVPTXYL", "_XYLE"), {"XYH"}, {"XZL"}, {"XZH"},
    {"XFT_ADTIM1"}, {"XFT_ADTIM2"}, {"XFT_ADTIM3"}, {"XFT_ADTIM4"}, {"XFT_ADTIM5"}, {"XFT_ADTIM6"},
    {"XFT_ADTIM7"}, {"XFT_ADTIM8"}, {"XFT1_ADTIM1"}, {"XFT1_ADTIM2"}, {"XFT1_ADTIM3"}, {"XFT1_ADTIM4"},
    {"XFT1_ADTIM5"}, {"XFT1_ADTIM6"}, {"XFT1_ADTIM7"}, {"XFT1_ADTIM8"}, {"XFTMIN"}, {"XFTMAX"},
    unless("XFT1MIN", "XFT1MIN_"), unless("XFT1MAX", "XFT1MAX_"), {"XFT1MIN_"}, {"XFT1MAX_"}, {"XXPART"},
    {"XYPART"}, {"XZPART"}, {"XPVKTMIN"}, {"XPVKTMAX"}, {"XVARMIN"}, {"XVARMAX"}, {"XZTMIN"}, {"XZTMAX"},
    {"XVPTL"}, {"XVPTR"}, {"XVPTB"}, {"XVPTT"}, {"XVPTVL"}, {"XVPTVR"}, {"XVPTVB"}, {"XVPTVT"}, {"XVPTPVL"},
    {"XVPTPVR"}, {"XVPTPVB"}, {"XVPTPVT"}, {"XVPTXYR"}, {"XVPTXYB"}, {"XVPTXYT"}, {"XVPTFT1L"}, {"XVPTFT1R"},
    {"XVPTFT1B"}, {"XVPTFT1T"}, {"NIRS"}, {"NJRS"}, {"XIRS"}, {"XJRS"}, {"NCOLZERO"}, {"NCOLUV1"}, {"NCOLUV2"},
    {"NCOLUV3"}, {"NCOLUV4"}, {"NCOLUV5"}, {"NCOLSEGMS"}, {"NCOLISONE1"}, {"NCOLISONE2"}, {"NCOLISONE3"},
    {"NCOLISONE4"}, {"NCOLISONE5"}, {"NCOLRS1ONE1"}, {"NCOLRS1ONE2"}, {"NCOLRS1ONE3"}, {"NCOLRS1ONE4"},
    {"NCOLRS1ONE5"}, {"NCOLRSONE"}, {"XISOREF_"}, unless("XISOREF", "XISOREF_"), {"NFT1STY1"}, {"NFT1STY2"},
    {"NFT1STY3"}, {"NFT1STY4"}, {"NFT1STY5"}, {"NFT1STY6"}, {"NFT1STY7"}, {"NFT1STY8"}, {"NFT1STY9"},
    {"NFT1STY10"}, {"NFT1STY11"}, {"NFT1STY12"}, {"NFT1STY13"}, {"NFT1STY14"}, {"NFT1STY15"}, {"NFT1COL1"},
    {"NFT1COL2"}, {"NFT1COL3"}, {"NFT1COL4"}, {"NFT1COL5"}, {"NFT1COL6"}, {"NFT1COL7"}, {"NFT1COL8"},
    {"NFT1COL9"}, {"NFT1COL10"}, {"NFT1COL11"}, {"NFT1COL12"}, {"NFT1COL13"}, {"NFT1COL14"}, {"NFT1COL15"},
    {"XFT1LW1"}, {"XFT1LW2"}, {"XFT1LW3"}, {"XFT1LW4"}, {"XFT1LW5"}, {"XFT1LW6"}, {"XFT1LW7"}, {"XFT1LW8"},
    {"XFT1LW9"}, {"XFT1LW10"}, {"XFT1LW11"}, {"XFT1LW12"}, {"XFT1LW13"}, {"XFT1LW14"}, {"XFT1LW15"},
    {"CFT1TIT1"}, {"CFT1TIT2"}, {"CFT1TIT3"}, {"CFT1TIT4"}, {"CFT1TIT5"}, {"CFT1TIT6"}, {"CFT1TIT7"},
    {"CFT1TIT8"}, {"CFT1TIT9"}, {"CFT1TIT10"}, {"CFT1TIT11"}, {"CFT1TIT12"}, {"CFT1TIT13"}, {"CFT1TIT14"},
    {"CFT1TIT15"}, {"CVARNPV1"}, {"CVARNPV2"}, {"CVARNPV3"}, {"CVARNPV4"}, {"CVARNPV5"}, {"CVARNPV6"},
    {"CVARNPV7"}, {"CVARNPV8"}, {"CVARNPV9"}, {"CVARNPV10"}, {"CVARNPV11"}, {"CVARNPV12"}, {"CVARNPV13"},
    {"CVARNPV14"}, {"CVARNPV15"}, {"CVARNPH1"}, {"CVARNPH2"}, {"CVARNPH3"}, {"CVARNPH4"}, {"CVARNPH5"},
    {"CVARNPH6"}, {"CVARNPH7"}, {"CVARNPH8"}, {"NPHCOL1"}, {"NPHCOL2"}, {"NPHCOL3"}, {"NPHCOL4"}, {"NPHCOL5"},
    {"NPHCOL6"}, {"NPHCOL7"}, {"NPHCOL8"}, {"NPHSTY1"}, {"NPHSTY2"}, {"NPHSTY3"}, {"NPHSTY4"}, {"NPHSTY5"},
    {"NPHSTY6"}, {"NPHSTY7"}, {"NPHSTY8"}, {"L90TITYT"}, {"L90TITYM"}, {"L90TITYB"}, {"LPATCH"},
};
// clang-format on
static_assert(std::size(kKeywords) == kKeywordCount);

}  // namespace

// The view points at an array with static storage, so it stays valid for the whole run and callers
// may keep it. The static_assert ties its length to kKeywordCount: adding or removing a row means
// changing that constant too. Moving a row renumbers the rows in between, and with them the
// results of keyword_index.
std::span<const KeywordRow> keyword_table() { return kKeywords; }

// The whole text must match, case and blanks included: "NSZLBX" gives 0 and "NSZLBY" 1, but
// "NSZLBX " with a trailing blank gives -1. Test for -1 before passing the result to
// KeywordPositions::at or set, which cast it to std::size_t without a range check.
int keyword_index(std::string_view keyword) {
  // Built when the function is first called and then kept; the language guarantees that a local
  // static is initialised once even if several threads arrive together. Later calls just read it,
  // so they need no lock.
  static const std::unordered_map<std::string_view, int> index = [] {
    // The keys are views, not copies. They may outlive this function because they refer to the
    // string literals of the table, which last as long as the program.
    std::unordered_map<std::string_view, int> m;
    // The row number becomes the value, so the map follows the table by itself when rows are
    // moved. emplace leaves an existing entry alone: were a keyword listed twice, the lower row
    // would be the one found. The bound is good for the array because of the static_assert.
    for (int k = 0; k < kKeywordCount; ++k) m.emplace(kKeywords[k].keyword, k);
    return m;
  }();
  // find, not operator[]: the map is const, and an unknown text must not add an entry.
  const auto it = index.find(keyword);
  // Row 0 is a real keyword, so "not found" has to be negative; a caller that tests the result for
  // non-zero would lose the first row.
  return it == index.end() ? -1 : it->second;
}

}  // namespace zephlot
