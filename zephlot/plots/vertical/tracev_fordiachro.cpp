#include "zephlot/plots/vertical/tracev_fordiachro.hpp"

#include <algorithm>
#include <string>

#include "model_files/compcoord_fordiachro.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/dialogue/messages.hpp"
#include "zephlot/graphics/graphics_session.hpp"
#include "zephlot/graphics/ncarg.hpp"
#include "zephlot/plots/vertical/imcou_fordiachro.hpp"
#include "zephlot/plots/vertical/imcouv_fordiachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_super.hpp"
#include "zephlot/records/modd_title.hpp"
#include "zephlot/records/modn_ncar.hpp"
#include "zephlot/records/modn_para.hpp"
#include "zephlot/records/saved_tracev_fordiachro.hpp"

namespace zephlot {

namespace {
namespace rc = modd_resolvcar;
namespace pa = modn_para;
namespace su = modd_super;
namespace kept = saved_tracev_fordiachro;

// No "_ON_" before the current part: it is the first drawn result of a
// request that opens with a sum or difference.
bool no_on_before_current() {
  for (int j = 1; j <= std::min(rc::NLOOPSUPER, rc::kMaxSeparators); ++j)
    if (rc::NUMPM(j) == 3) return false;
  return true;
}

}  // namespace

void tracev_fordiachro(support::FArray<float, 2> &section, int kloop, std::string_view text) {
  // The vertical range of the frame's first drawn part.
  if (rc::NLOOPSUPER == 1 || (rc::NBPMT > 0 && no_on_before_current())) {
    kept::ZHMIN = pa::XHMIN, kept::ZHMAX = pa::XHMAX;
    trace({" TRACEV ENTREE XHMIN XHMAX ZHMIN ZHMAX ", pa::XHMIN, pa::XHMAX, kept::ZHMIN, kept::ZHMAX});
  }
  // A group named QUIT ends the run.
  if (support::trim(rc::CGROUP) == "QUIT") quit_on_request();
  // The superposition of the frame.
  if (rc::NSUPERDIA < 2) {
    su::LSUPER = false;
  } else if (rc::LMINUS || rc::LPLUS) {
    su::LSUPER = false;
    if (rc::NBPM >= 2)
      for (int j = 1; j <= std::min(rc::NBPM, rc::kMaxSeparators); ++j)
        if (rc::NUMPM(j) == 3) su::LSUPER = true;
  } else {
    su::LSUPER = true;
  }
  if (kloop == 1) su::NSUPER = 0;
  modn_ncar::XLWIDTH = modn_ncar::XLWDEF;
  // The wind pairs to the section wind, the rest to the image.
  auto &wcv = modd_pt_for_ch_fordiachro::XWCV;
  std::string legend = support::fit(modd_title::CLEGEND, 110);
  if (rc::LULMWM || rc::LULTWT) {
    imcouv_fordiachro(section, wcv, legend, text);
  } else if (rc::LUMVM || rc::LUTVT || rc::LDIRWIND || rc::LSUMVM || rc::LSUTVT) {
    trace({" LUMVM LDIRWIND LSUMVM AV CALL IMCOUV_FORDIACHRO ds TRACEV ", rc::LUMVM, rc::LDIRWIND, rc::LSUMVM});
    imcouv_fordiachro(section, wcv, legend, text);
  } else if (rc::LDIRWM || rc::LDIRWT) {
    trace({" tracev LDIRWM LDIRWT LDIRWIND AV call imcou_fordiachro ", rc::LDIRWM, rc::LDIRWT, rc::LDIRWIND});
    trace({" tracev SIZE(PTEMCV) AV call imcou_fordiachro ", static_cast<int>(section.extent(1)),
           static_cast<int>(section.extent(2))});
    imcou_fordiachro(section, rc::XDIAINT, legend, text);
  } else {
    model_files::compcoord_fordiachro(modd_nmgrid::NMGRID);
    imcou_fordiachro(section, rc::XDIAINT, legend, text);
  }
  modd_title::CLEGEND = support::fit(legend, 110);
  // XWCV released; the user's range back at the end of the frame.
  if (wcv.allocated()) wcv.deallocate();
  if (su::LSUPER && rc::NLOOPSUPER != rc::NSUPERDIA) return;
  pa::XHMIN = kept::ZHMIN, pa::XHMAX = kept::ZHMAX;
  trace({" TRACEV SORTIE XHMIN XHMAX ZHMIN ZHMAX ", pa::XHMIN, pa::XHMAX, kept::ZHMIN, kept::ZHMAX});
}

}  // namespace zephlot
