/*
 * Serves one PRINT directive by finding sub-keywords in its text and writing the matching listing.
 * find_keys turns the text into positions, prints tests them in a fixed order, and the listing
 * functions take their values straight from the shared records. Settings listings need no open
 * file; the file, group and value listings first turn the current file number into a slot. The
 * catalogue listing also keeps the names it read in saved_prints. Work on a single group is handed
 * to print_group with the same positions and the same slot.
 */
#include "zephlot/main/prints.hpp"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "model_files/group_list.hpp"
#include "model_files/modd_dim1.hpp"
#include "support/fixed_text.hpp"
#include "support/format.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_ctl_axes_and_styl.hpp"
#include "zephlot/records/modd_defcv.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_prints.hpp"

namespace zephlot {
namespace rc = modd_resolvcar;
namespace ax = modd_ctl_axes_and_styl;
namespace fd = modd_files_diachro;

namespace {

using support::Item;
using support::write_formatted;

// Fortran-style format: one blank, then 78 stars from the repeated one-character constant 1H*. It
// consumes no item, hence the empty item lists where it is used.
constexpr const char *kStars = "(1X,78(1H*))";
constexpr const char *kDots = "(1X,78(1H.))";

// Position 0 can mean absent because a match at index 0 comes back as 1: in "PRINT NAM" the key
// NAM is found at index 6 and gives 7. The test is on substrings, so letters inside a longer word
// count too.
int position(std::string_view d, std::string_view key) {
  const std::size_t at = d.find(key);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

PrintKeys find_keys(std::string_view d) {
  PrintKeys k;
  k.dircur = position(d, "DIRCUR");
  k.vptcur = position(d, "VPTCUR");
  k.nitv = position(d, "NITV");
  k.nam = position(d, "NAM");
  k.file = position(d, "FILE");
  k.group = position(d, "GROUP");
  k.dim = position(d, "DIM");
  k.proc = position(d, "PROC");
  k.time = position(d, "TIME");
  k.val = position(d, "VAL");
  k.mnmx = position(d, "MNMX");
  // The two spellings share one field, so the code downstream tests mnmx alone; MINMAX is searched
  // when MNMX is absent.
  if (k.mnmx == 0) k.mnmx = position(d, "MINMAX");
  k.open = position(d, "(");
  k.close = position(d, ")");
  k.print = position(d, "PRINT");
  return k;
}

// A file number as the file lines show it: one digit up to 9, else two
// columns.
std::string file_number(int n) {
  // The width is chosen so that 7 gives "7" and not " 7", which would put a blank inside the
  // _FILE7_ label; 12 takes both columns.
  return support::format(n >= 0 && n <= 9 ? "(I1)" : "(I2)", {n});
}

void list_dircur() { say({modd_memcv::CDIRPREC}); }

void list_vptcur() {
  say({" **Limites, en coord. normalisees, de la fenetre du dernier graphique**"});
  // Four bounds that are exactly zero mean that no plot has set the window yet. One non-zero bound
  // is enough to have the values printed.
  if (rc::XCURVPTL == 0.f && rc::XCURVPTR == 0.f && rc::XCURVPTB == 0.f && rc::XCURVPTT == 0.f) {
    say({" Non initialisees. Besoin de generer le dessin dont vous voulez les limites "});
    return;
  }
  say({"   XMIN,XMAX,YMIN,YMAX= ", rc::XCURVPTL, rc::XCURVPTR, rc::XCURVPTB, rc::XCURVPTT});
}

// The value line of one family of axis graduations.
void interval_line(const std::string &prefix, int xmj, int xmn, int ymj, int ymn) {
  // The prefix is pasted into the quoted parts of the format, so it must not contain an
  // apostrophe. With "NCV" the first part becomes 'NCVITVXMJ:' followed by I4. The four integers
  // must come in the order XMJ, XMN, YMJ, YMN to stand beside their labels.
  const std::string f = "(1X,'" + prefix + "ITVXMJ:',I4,2X,'" + prefix + "ITVXMN:',I4,2X,'" + prefix +
                        "ITVYMJ:',I4,2X,  '" + prefix + "ITVYMN:',I4)";
  write_formatted(kStdout, f, {xmj, xmn, ymj, ymn});
}

void list_nitv() {
  write_formatted(kStdout, "(1X,'Controle des graduations Majeures et mineures par definition du nb ')", {});
  write_formatted(kStdout, "(1X,'d intervalles sur les axes X et Y.  VALEURS ACTUELLES :')", {});
  write_formatted(kStdout, kStars, {});
  struct Family {
    const char *prefix, *title;
    bool dots;
    int xmj, xmn, ymj, ymn;
  };
  // The table copies the current settings, so it has to be built again on each call: made static,
  // it would go on showing the values of the first listing. A new family needs its prefix, its
  // title format and its four counts in label order.
  const Family families[] = {
      {"NCH", "(1X,'CH Cartesien   _K_  _Z_  _PR_  _TK_')", true, ax::NCHITVXMJ, ax::NCHITVXMN, ax::NCHITVYMJ,
       ax::NCHITVYMN},
      {"NCHPC", "(1X,'CH Projection cartographique _K_  _Z_  _PR_  _TK_  _EV_')", false, ax::NCHPCITVXMJ,
       ax::NCHPCITVXMN, ax::NCHPCITVYMJ, ax::NCHPCITVYMN},
      {"NCV", "(1X,'CV   _CV_  _PVT_')", false, ax::NCVITVXMJ, ax::NCVITVXMN, ax::NCVITVYMJ, ax::NCVITVYMN},
      {"NPV", "(1X,'PV   _PV_ ')", false, ax::NPVITVXMJ, ax::NPVITVXMN, ax::NPVITVYMJ, ax::NPVITVYMN},
      {"NFT", "(1X,'FT   _FT_  _PVKT_')", false, ax::NFTITVXMJ, ax::NFTITVXMN, ax::NFTITVYMJ, ax::NFTITVYMN},
      {"NFT1", "(1X,'FT1   _FT1_  ')", false, ax::NFT1ITVXMJ, ax::NFT1ITVXMN, ax::NFT1ITVYMJ, ax::NFT1ITVYMN},
      {"NMASK", "(1X,'MASK   _MASK_  ')", false, ax::NMASKITVXMJ, ax::NMASKITVXMN, ax::NMASKITVYMJ, ax::NMASKITVYMN},
      {"NXY", "(1X,'XY   _XY_  ')", false, ax::NXYITVXMJ, ax::NXYITVXMN, ax::NXYITVYMJ, ax::NXYITVYMN},
  };
  for (const Family &f : families) {
    write_formatted(kStdout, f.title, {});
    if (f.dots) write_formatted(kStdout, kDots, {});
    // Four zeros in the map-projection family stand for a default that is worked out from the
    // domain, so the listing shows that rule (1 and NISUP-NIINF, 1 and NJSUP-NJINF) in place of
    // the zeros. The prefix is wrapped in a string_view because == on two char pointers would
    // compare addresses.
    const bool map_default = std::string_view(f.prefix) == "NCHPC" && f.xmj == 0 && f.xmn == 0 && f.ymj == 0 &&
                             f.ymn == 0;
    if (map_default)
      write_formatted(kStdout,
                      "(1X,'NCHPCITVXMJ: 1  NCHPCITVXMN:NISUP-NIINF  NCHPCITVYMJ: 1  NCHPCITVYMN:NJSUP-NJINF ')",
                      {});
    else
      interval_line(f.prefix, f.xmj, f.xmn, f.ymj, f.ymn);
    write_formatted(kStdout, kDots, {});
  }
}

// Values 1 to N of a table, as format items.
std::vector<Item> values_of(const support::FArray<float, 1> &a, int n) {
  std::vector<Item> v;
  // The count comes from a user setting and may be negative or larger than the table; clamping
  // keeps the loop inside it. A count of 12 on a table of 10 yields 10 values, a negative one
  // yields none.
  n = std::clamp(n, 0, static_cast<int>(a.size()));
  for (int i = 1; i <= n; ++i) v.emplace_back(a(i));
  return v;
}

// A row of named points: the count and the first six values on the first
// line, the other values six a line under the label of the continuation.
void named_points(const char *first, const char *label, int count, const support::FArray<float, 1> &a) {
  // With 14 points the first line holds the count and values 1 to 6, then come lines of 6 and 2
  // values. The continuation format has no inner group, so by Fortran rules it restarts from its
  // beginning when values remain, which repeats the label on each line. The count is printed as
  // set, even if the table holds fewer values.
  std::vector<Item> v = values_of(a, count);
  std::vector<Item> head{count};
  const std::size_t six = std::min<std::size_t>(6, v.size());
  head.insert(head.end(), v.begin(), v.begin() + static_cast<long>(six));
  write_formatted(kStdout, first, head);
  if (v.size() > six) {
    const std::vector<Item> rest(v.begin() + static_cast<long>(six), v.end());
    write_formatted(kStdout, std::string("(17X,'") + label + ":',6F7.2)", rest);
  }
}

void curve_bounds() {
  // Loop bounds are the stored counts cut to the shorter of the name and value tables, so a count
  // larger than the tables cannot index past them. The tests below still compare the counts as
  // stored.
  const int nmn = std::clamp(rc::NBFTMN, 0, static_cast<int>(std::min(rc::CFTMN.size(), rc::XFTMN.size())));
  const int nmx = std::clamp(rc::NBFTMX, 0, static_cast<int>(std::min(rc::CFTMX.size(), rc::XFTMX.size())));
  if (rc::NBFTMN == 0) return;
  // Equal counts give one table with minimum and maximum side by side. They are paired by index
  // and the process name is taken from CFTMN, so entry J of both lists has to concern the same
  // process. Unequal counts give two separate tables, each with its own names.
  if (rc::NBFTMN == rc::NBFTMX) {
    write_formatted(kStdout,
                    "(11X,'PROC',11X,'*  XPV(ou FT ou PVKT)MIN_  *',              '*  XPV(ou FT ou PVKT)MAX_')", {});
    write_formatted(kStdout, kStars, {});
    for (int j = 0; j < std::min(nmn, nmx); ++j)
      write_formatted(kStdout, "(1X,A25,'*',E15.8,10X,'*',E15.8)", {rc::CFTMN[j], rc::XFTMN[j], rc::XFTMX[j]});
    return;
  }
  write_formatted(kStdout, "(11X,'PROC',11X,'*  XPV(ou FT ou PVKT)MIN_')", {});
  write_formatted(kStdout, "(1X,51(1H*))", {});
  for (int j = 0; j < nmn; ++j) write_formatted(kStdout, "(1X,A25,'*',E15.8)", {rc::CFTMN[j], rc::XFTMN[j]});
  if (rc::NBFTMX != 0) {
    write_formatted(kStdout, "(11X,'PROC',11X,'*  XPV(ou FT ou PVKT)MAX_ ')", {});
    write_formatted(kStdout, "(1X,51(1H*))", {});
    for (int j = 0; j < nmx; ++j) write_formatted(kStdout, "(1X,A25,'*',E15.8)", {rc::CFTMX[j], rc::XFTMX[j]});
  }
}

void list_nam() {
  namespace d1 = modd_dim1;
  namespace pa = modn_para;
  namespace cv = modd_defcv;
  namespace nc = modn_ncar;
  write_formatted(kStdout, "(1X,'NIINF:',I4,6X,'NISUP:',I4,6X,'NJINF:',I4,6X,'NJSUP:',I4,6X,'LGEOG:',L1)",
                  {d1::NIINF, d1::NISUP, d1::NJINF, d1::NJSUP, ax::LGEOG});
  write_formatted(kStdout, "(1X,'XSZTITXL:',F5.3,4X,'XSZTITXM:',F5.3,4X,'XSZTITXR:',F5.3)",
                  {ax::XSZTITXL, ax::XSZTITXM, ax::XSZTITXR});
  write_formatted(kStdout, kDots, {});
  write_formatted(kStdout, "(1X,'NIDEBCOU:',I4,3X,'NJDEBCOU:',I4,3X,'NLANGLE:',I3,5X,  'NLMAX:',I4)",
                  {pa::NIDEBCOU, pa::NJDEBCOU, pa::NLANGLE, pa::NLMAX});
  write_formatted(kStdout, "(1X,'XIDEBCOU:',F6.0,1X,'XJDEBCOU:',F6.0,1X,'XHMIN:',F6.0,4X,  'XHMAX:',F6.0)",
                  {pa::XIDEBCOU, pa::XJDEBCOU, pa::XHMIN, pa::XHMAX});
  write_formatted(kStdout, "(1X,'LDEFCV2:',L1,7X,'LDEFCV2LL:',L1,5X,'LDEFCV2IND:',L1,2X,'LTRACECV:',L1)",
                  {cv::LDEFCV2, cv::LDEFCV2LL, cv::LDEFCV2IND, modd_memcv::LTRACECV});
  write_formatted(kStdout, "(1X,'XIDEBCV:',F8.0,2X,'XJDEBCV:',F8.0,2X,'XIFINCV:',F8.0,2X,  'XJFINCV:',F8.0)",
                  {cv::XIDEBCV, cv::XJDEBCV, cv::XIFINCV, cv::XJFINCV});
  write_formatted(kStdout,
                  "(1X,'XIDEBCVLL',F10.5,1X,'XJDEBCVLL',F10.5,1X,'XIFINCVLL',F10.5,1X,  'XJFINCVLL',F10.5)",
                  {cv::XIDEBCVLL, cv::XJDEBCVLL, cv::XIFINCVLL, cv::XJFINCVLL});
  write_formatted(kStdout, "(1X,'NIDEBCV:',I4,4X,'NJDEBCV:',I4,4X,'NIFINCV:',I4,4X,  'NJFINCV:',I4)",
                  {cv::NIDEBCV, cv::NJDEBCV, cv::NIFINCV, cv::NJFINCV});
  write_formatted(kStdout, "(1X,'PROFILE:',I4,4X,'LMNMXUSER:',L2,4X,'LCOLUSER:',  L2)",
                  {rc::NPROFILE, rc::LMNMXUSER, rc::LCOLUSER});
  curve_bounds();
  write_formatted(kStdout, kDots, {});
  write_formatted(kStdout, "(1X,'NDOT:',I7,4X,'NHI:',I4,8X,'NIOFFD:',I4,5X,  'NIFDC:',I4,6X,'NIGRNC:',I4)",
                  {nc::NDOT, nc::NHI, nc::NIOFFD, nc::NIFDC, nc::NIGRNC});
  write_formatted(kStdout, "(1X,'NULBLL:',I5,4X,'XSPVAL:',F11.3,14X,'LSPVALT:',L1,7X,  'XSPVALT:',F11.3)",
                  {nc::NULBLL, nc::XSPVAL, rc::LSPVALT, rc::XSPVALT});
  write_formatted(kStdout, "(1X,'NIMNMX:',I3,6X,'XISOMIN:',F10.3,3X,'XISOMAX:',F10.3,3X,  'XDIAINT:',F10.3)",
                  {nc::NIMNMX, rc::XISOMIN, rc::XISOMAX, rc::XDIAINT});
  {
    // The number of levels is not stored: it is the index of the last entry that differs from the
    // end mark, found by scanning backwards. Levels 10, 20, 30 followed by end marks give 3; a
    // table of end marks leaves 0.
    int n = 0;
    for (int i = rc::kMaxIsoLevels; i >= 1; --i)
      if (rc::XISOLEV(i) != rc::kListEnd) {
        n = i;
        break;
      }
    // The reference value goes first because the format reads it before the levels. When more than
    // four levels follow, Fortran rules restart at the inner group 4(F10.3,3X), so levels 5 to 8
    // fill a second line without a label. With no level, the XISOLEV label still prints.
    std::vector<Item> v{rc::XISOREF};
    for (const Item &x : values_of(rc::XISOLEV, n)) v.push_back(x);
    write_formatted(kStdout, "(17X,'XISOREF:',F10.3,3X,'XISOLEV:',4(F10.3,3X))", v);
  }
  if (nc::NLPCAR != 0) {
    named_points("(1X,'NLPCAR:',I3,6X,'XLATCAR:',6F7.2)", "XLATCAR", nc::NLPCAR, nc::XLATCAR);
    write_formatted(kStdout, "(17X,'XLONCAR:',6F7.2)", values_of(nc::XLONCAR, nc::NLPCAR));
  }
  if (nc::NIJCAR != 0) {
    named_points("(1X,'NIJCAR:',I3,6X,'XICAR:',6F7.2)", "XICAR", nc::NIJCAR, nc::XICAR);
    write_formatted(kStdout, "(17X,'XJCAR:',6F7.2)", values_of(nc::XJCAR, nc::NIJCAR));
  }
  write_formatted(kStdout, "(1X,'LCOLAREA:',L1,6X,'LCOLAREASEL:',L1,3X,'LCOLINE:',L1,7X,  'LCOLINESEL:',L1)",
                  {nc::LCOLAREA, nc::LCOLAREASEL, nc::LCOLINE, nc::LCOLINESEL});
  write_formatted(kStdout, "(1X,'LCOLBR:',L1,8X,'LISO:',L1,10X,'LISOWHI:',L1,7X,  'LTABCOLDEF:',L1)",
                  {nc::LCOLBR, nc::LISO, nc::LISOWHI, nc::LTABCOLDEF});
  write_formatted(kStdout, "(1X,'LMINMAX:',L1,7X,'LDATFILE:',L1,6X,'LMNMXLOC:',L1)",
                  {nc::LMINMAX, nc::LDATFILE, rc::LMNMXLOC});
  write_formatted(kStdout, "(1X,'LXY:',L1,11X,'LXZ:',L1,11X,'LPRINT:',L1,8X,'LPRINTXY:',L1)",
                  {nc::LXY, nc::LXZ, rc::LPRINT, rc::LPRINTXY});
  write_formatted(kStdout, kDots, {});
  write_formatted(kStdout, "(1X,'LVECTMNMX:',L1,5X,'XVHC:',F7.3,4X,'XVRL:',F7.3,   4X,'XVLC:',F7.3,4X,'NISKIP:',I3)",
                  {nc::LVECTMNMX, nc::XVHC, nc::XVRL, rc::XVLC, nc::NISKIP});
  write_formatted(kStdout, "(1X,'LULMVTMOLD:',L1,4X,'LDIRWIND:',L1,6X,'XANGULVT:',F7.3)",
                  {rc::LULMVTMOLD, rc::LDIRWIND, rc::XANGULVT});
  write_formatted(kStdout, kDots, {});
  write_formatted(kStdout, "(1X,'NIRS:',I4,7X,'NJRS:',I4,7X,'XIRS:',F4.0,7X,'XJRS:',F4.0)",
                  {rc::NIRS, rc::NJRS, rc::XIRS, rc::XJRS});
  write_formatted(kStdout, kDots, {});
  write_formatted(kStdout, "(1X,'LFT1STYLUSER:',L1,2X,'LFTSTYLUSER:',L1,3X,'LTITFTUSER:',L1)",
                  {ax::LFT1STYLUSER, ax::LFTSTYLUSER, ax::LTITFTUSER});
}

void no_current_file() {
  say({" Vous devez ouvrir le fichier pour lequel vous demandez l'information avec _file1_..."});
  say({" puis entrer a nouveau votre directive "});
}

void list_files(int slot) {
  say({" CURRENT FILE(S): _FILE" + file_number(fd::NUMFILECUR) + "_" + fd::CFILEDIAS(slot)});
  // The first line has already shown the current file; further lines are needed when several files
  // are in use together and LFC1 is off.
  if (fd::LFC1 || fd::NBSIMULT <= 1) return;
  for (int jf = 2; jf <= std::min(fd::NBSIMULT, fd::kMaxFiles); ++jf) {
    const int k = fd::NINDFILESIMULT(jf);
    // NINDFILESIMULT holds slot numbers; one outside the tables is passed over so that NUMFILES
    // and CFILEDIAS are not read out of range.
    if (k < 1 || k > fd::kMaxFiles) continue;
    say({"                : _FILE" + file_number(fd::NUMFILES(k)) + "_" + fd::CFILEDIAS(k)});
  }
}

void list_groups(int slot) {
  namespace kept = saved_prints;
  // The three checks follow the order of reading: the length, its agreement with the list, then
  // the list itself. Each failure has its own message and returns before saved_prints is touched,
  // so the catalogue of an earlier PRINT GROUP stays as it was.
  const std::string &file = fd::CFILEDIAS(slot);
  const model_files::GroupList list = model_files::read_group_list(file, fd::CLUOUTDIAS(slot));
  if (!list.length_read()) {
    say({" PRINT GROUP : la liste des groupes (MENU_BUDGET.DIM) ne peut pas etre lue dans ",
         support::trim_right(file)});
    return;
  }
  if (list.length_mismatch()) {
    say({" PRINT GROUP : MENU_BUDGET.DIM annonce", list.length, " caracteres, ce n'est pas la longueur de la liste "
         "des groupes MENU_BUDGET de ", support::trim_right(file), " : liste non lue"});
    return;
  }
  if (!list.list_read()) {
    say({" PRINT GROUP : la liste des groupes (MENU_BUDGET) ne peut pas etre lue dans ", support::trim_right(file)});
    return;
  }
  // The list is one run of 16-character names, so a length of 48 means 3 groups. The count is cut
  // to kMaxGroups because YGROUP has to hold them.
  int count = list.length / 16;
  if (count > kept::kMaxGroups) {
    say({" PRINT GROUP : le fichier a", count, " groupes ; seuls les", kept::kMaxGroups, " premiers sont listes"});
    count = kept::kMaxGroups;
  }
  // IGROUP tells how many entries of YGROUP belong to this catalogue; entries beyond it may still
  // hold names from a longer one.
  kept::IGROUP = count;
  std::vector<Item> names;
  for (int k = 1; k <= count; ++k) {
    std::string name(16, ' ');
    // Name K takes characters 16*(K-1) to 16*(K-1)+15, counted from 0: the second name is
    // characters 16 to 31.
    for (int m = 0; m < 16; ++m) name[m] = list.characters[static_cast<std::size_t>(16 * (k - 1) + m)];
    kept::YGROUP(k) = name;
    names.emplace_back(name);
  }
  say({"************************************ GROUPS ************************************"});
  // A15 shows the first 15 characters of each name, five names a line; the sixteenth is kept in
  // YGROUP but does not print.
  write_formatted(kStdout, "(1X,5A15)", names);
}

}  // namespace

// Positions serve as flags here, since 0 means absent. The order of the tests is the priority:
// "PRINT NAM FILE" lists the settings and returns before FILE is looked at.
void prints(std::string_view directive) {
  const std::string_view d = support::trim_right(directive);
  const PrintKeys keys = find_keys(d);
  if (keys.dircur) return list_dircur();
  if (keys.vptcur) return list_vptcur();
  if (keys.nitv) return list_nitv();
  if (keys.nam) return list_nam();

  // One parenthesis is enough to send the directive to print_group, which then wants both before
  // it lists values inside limits.
  const bool group_listing = keys.proc || keys.dim || keys.time || keys.val || keys.mnmx || keys.open ||
                             keys.close;
  if (!keys.file && !keys.group && !group_listing) return;
  // A slot is needed from here on, because the remaining listings read the file name and listing
  // name from the slot tables; 0 means that the current file number has none.
  const int slot = fd::file_slot(fd::NUMFILECUR);
  if (slot == 0) {
    no_current_file();
    return;
  }
  if (keys.file) return list_files(slot);
  // Unlike the keys above, GROUP does not return: the catalogue is written first, then the group
  // listings asked for in the same directive.
  if (keys.group) list_groups(slot);
  if (group_listing) print_group(d, keys, slot);
  modd_alloc_fordiachro::LPBREAD = false;
}

}  // namespace zephlot
