/*
 * Returns process-wide state to its start values in one fixed sequence: record library, open
 * units, fatal-stop hooks, shared records, then what three helper modules keep between calls. The
 * shared records are captured in function-local statics the first time the reset runs, and each
 * run writes those captures back. A later reset therefore undoes what the head reader stored for a
 * file, such as dimensions, projection and grid arrays.
 */
#include "model_files/model_files_state.hpp"

#include "model_files/fatal_stop.hpp"
#include "model_files/modd_conf.hpp"
#include "model_files/modd_coord.hpp"
#include "model_files/modd_cst.hpp"
#include "model_files/modd_dim1.hpp"
#include "model_files/modd_fmdeclar.hpp"
#include "model_files/modd_grid.hpp"
#include "model_files/modd_grid1.hpp"
#include "model_files/modd_lunit1.hpp"
#include "model_files/modd_nmgrid.hpp"
#include "model_files/modd_parameters.hpp"
#include "model_files/modd_time.hpp"
#include "model_files/modd_time1.hpp"
#include "model_files/saved_compcoord_fordiachro.hpp"
#include "model_files/saved_compress.hpp"
#include "model_files/saved_grid_geography.hpp"
#include "support/start_values.hpp"
#include "support/units.hpp"
#include "zdx/zdx.hpp"

namespace model_files {

namespace {

// The records of the floor: the file-name table, the file head, the grid.
// Their values when the first reset comes, before anything has changed
// them, are the values the process began with.
void reset_records() {
  // These statics are built once, on the first call; later calls go straight to the restores. A
  // variable missing from the lists keeps its current value through a reset, so a new record field
  // has to be added here.
  static support::StartValues modd_fmdeclar_start{modd_fmdeclar::CNAMFI, modd_fmdeclar::NFITYP, modd_fmdeclar::NOPEFI,
      modd_fmdeclar::LFCATT};
  // CCONF matters here because read_dimgridref leaves it at "POSTP", which makes set_dim clip the
  // caller's window instead of taking the full extent.
  static support::StartValues modd_conf_start{modd_conf::CCONF, modd_conf::CSTORAGE_TYPE, modd_conf::LCARTESIAN,
      modd_conf::LTHINSHELL, modd_conf::CPROGRAM};
  static support::StartValues modd_coord_start{modd_coord::XXX, modd_coord::XXY, modd_coord::XXZ, modd_coord::XXDXHAT,
      modd_coord::XXDYHAT, modd_coord::XXZS, modd_coord::XDSX, modd_coord::XDSY, modd_coord::XDS, modd_coord::XXDS};
  static support::StartValues modd_cst_start{modd_cst::XPI, modd_cst::XRADIUS, modd_cst::XRD, modd_cst::XCPD,
      modd_cst::XP00, modd_cst::XTT};
  // read_filehead deliberately carries the four window bounds from one file to the next; this
  // restore ends that.
  static support::StartValues modd_dim1_start{modd_dim1::NIMAX, modd_dim1::NJMAX, modd_dim1::NKMAX, modd_dim1::NIINF,
      modd_dim1::NISUP, modd_dim1::NJINF, modd_dim1::NJSUP};
  static support::StartValues modd_grid_start{modd_grid::XLAT0, modd_grid::XLON0, modd_grid::XBETA, modd_grid::XRPK,
      modd_grid::XLATORI, modd_grid::XLONORI};
  static support::StartValues modd_grid1_start{modd_grid1::XXHAT, modd_grid1::XYHAT, modd_grid1::XZHAT,
      modd_grid1::XZS, modd_grid1::XZSMT, modd_grid1::LSLEVE, modd_grid1::XLEN1, modd_grid1::XLEN2, modd_grid1::XZZ,
      modd_grid1::XDXHAT, modd_grid1::XDYHAT, modd_grid1::XMAP, modd_grid1::XLAT, modd_grid1::XLON};
  static support::StartValues modd_lunit1_start{modd_lunit1::CLUOUT};
  static support::StartValues modd_nmgrid_start{modd_nmgrid::NMGRID};
  static support::StartValues modd_parameters_start{modd_parameters::JPHEXT};
  static support::StartValues modd_time_start{modd_time::TDTEXP, modd_time::TDTSEG};
  static support::StartValues modd_time1_start{modd_time1::TDTCUR, modd_time1::TDTMOD};
  // On the first call the restores write back values captured just above.
  modd_fmdeclar_start.restore();
  modd_conf_start.restore();
  modd_coord_start.restore();
  modd_cst_start.restore();
  modd_dim1_start.restore();
  modd_grid_start.restore();
  modd_grid1_start.restore();
  modd_lunit1_start.restore();
  modd_nmgrid_start.restore();
  modd_parameters_start.restore();
  modd_time_start.restore();
  modd_time1_start.restore();
}

}  // namespace

void reset_model_files_state() {
  // The record library first: it closes its own units, the rest follow.
  zdx::zdx_reset();
  support::units::close_all();
  clear_fatal_stop_hooks();
  reset_records();
  saved_compcoord_fordiachro::reset();
  saved_compress::reset();
  // A geography still pending would make grid_geography compute from the coordinate arrays that
  // reset_records has just put back.
  saved_grid_geography::reset();
}

}  // namespace model_files
