/*
 * Copies a mapping and the user's settings into the parameters of the vector and streamline
 * packages; nothing is drawn here, so the calls must come before the drawing that relies on them.
 */
#include "zephlot/graphics/wind_settings.hpp"

#include "zephlot/records/modd_memcv.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modn_ncar.hpp"

namespace zephlot {

namespace {
namespace rc = modd_resolvcar;
namespace nc = modn_ncar;
}  // namespace

void package_frame(void (*set)(const char *name, float value), const gks::Mapping &m) {
  // Names and values pair by index, so both lists and the count of 8 change together.
  const char *names[] = {"VPL", "VPR", "VPB", "VPT", "WDL", "WDR", "WDB", "WDT"};
  const float values[] = {m.vl, m.vr, m.vb, m.vt, m.wl, m.wr, m.wb, m.wt};
  for (int k = 0; k < 8; ++k) set(names[k], values[k]);
}

void wind_arrow_parameters() {
  c_vvseti("VST", rc::LVST ? 1 : 0);
  c_vvsetr("AMX", nc::XAMX);
  c_vvsetr("VHC", nc::XVHC);
  c_vvsetr("VRL", nc::XVRL);
  c_vvsetr("VLC", rc::XVLC);
  if (nc::XVHC < 0.f) {
    c_vvsetc("MXT", " ");
    c_vvsetc("MXT", "Scale");
  }
  // Tested after the cutoff so that the blank wins: with XVHC at -5 and LEGVECT off, MXT ends up
  // blank, not "Scale".
  if (!modd_memcv::LEGVECT) {
    c_vvsetc("MXT", " ");
    c_vvsetc("MNT", " ");
  }
  c_vvseti("SVF", 3);
  c_vvsetr("USV", nc::XSPVAL);
  c_vvsetr("VSV", nc::XSPVAL);
  c_vvsetr("LWD", nc::XLWV > 0.f ? nc::XLWV : nc::XLWVDEF);
}

void wind_streamline_parameters(float cds) {
  // The grid-based spacing first: setting it resets ARL, DFM and SSP.
  c_stseti("GBS", 0);
  c_stseti("AGD", rc::NARSTR);
  c_stseti("CPM", 0);
  c_stsetr("ARL", rc::XARLSTR);
  c_stsetr("DFM", 0.02f);
  // The one value chosen by the caller; the others are fixed here or read from the records.
  c_stsetr("CDS", cds);
  c_stsetr("SSP", rc::XSSP);
  c_stsetr("LWD", rc::XLWSTR);
  c_stseti("MSK", 0);
  c_stseti("SVF", 3);
  c_stsetr("USV", nc::XSPVAL);
  c_stsetr("VSV", nc::XSPVAL);
}

}  // namespace zephlot
