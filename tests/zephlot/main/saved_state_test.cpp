// What the routines keep from one call to the next starts afresh with the
// start values (inidef), except the links made so far and the metafile's
// picture state, which outlive it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "model_files/compress.hpp"
#include "model_files/saved_compcoord_fordiachro.hpp"
#include "model_files/saved_compress.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/directives/caresolv.hpp"
#include "zephlot/directives/carmemory.hpp"
#include "zephlot/main/inidef.hpp"
#include "zephlot/records/colarea.hpp"
#include "zephlot/records/epaiscont.hpp"
#include "zephlot/records/fdc.hpp"
#include "zephlot/records/hacharea.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/saved_animation.hpp"
#include "zephlot/records/saved_bcgrd_fordiachro.hpp"
#include "zephlot/records/saved_call_counts.hpp"
#include "zephlot/records/saved_caresolv.hpp"
#include "zephlot/records/saved_carmemory.hpp"
#include "zephlot/records/saved_closf.hpp"
#include "zephlot/records/saved_creatlink.hpp"
#include "zephlot/records/saved_diff_oper.hpp"
#include "zephlot/records/saved_fill_callbacks.hpp"
#include "zephlot/records/saved_gerhnd.hpp"
#include "zephlot/records/modd_contour_work.hpp"
#include "zephlot/records/saved_image_fordiachro.hpp"
#include "zephlot/records/saved_interp_fordiachro.hpp"
#include "zephlot/records/saved_load_expr.hpp"
#include "zephlot/records/saved_picture_state.hpp"
#include "zephlot/records/saved_prints.hpp"
#include "zephlot/records/saved_user_colour_table.hpp"
#include "zephlot/records/saved_varfct.hpp"

namespace {

bool blank(const std::string &s, std::size_t length) { return s.size() == length && support::is_blank(s); }

template <class T>
bool all_zero(const std::vector<T> &v, std::size_t size) {
  if (v.size() != size) return false;
  for (T x : v)
    if (x != T{}) return false;
  return true;
}

// A record, a change that a call of its routine (or a run) makes, and the
// start values.
struct KeptRecord {
  const char *name;
  std::function<void()> change;
  std::function<void()> expect_start;
};

std::vector<KeptRecord> kept_records() {
  return {
      {"saved_load_expr",
       [] {
         saved_load_expr::IMULT = 2;
         saved_load_expr::ZCONSTANTE = 3.5f;
         saved_load_expr::IP = 4;
       },
       [] {
         EXPECT_EQ(saved_load_expr::IMULT, 0);
         EXPECT_EQ(saved_load_expr::ZCONSTANTE, 0.f);
         EXPECT_EQ(saved_load_expr::IP, 1);
       }},
      {"saved_diff_oper",
       [] {
         saved_diff_oper::YCAR = "THM(K=2) - THM(K=3)";
         saved_diff_oper::ILENC = 21;
       },
       [] {
         EXPECT_TRUE(blank(saved_diff_oper::YCAR, 800));
         EXPECT_EQ(saved_diff_oper::ILENC, 1);
       }},
      {"saved_carmemory",
       [] {
         std::string request = "UM _K_2";
         zephlot::carmemory(request, 1);
         modd_resolvcar::CGROUPS(1) = support::fit("UM", 16);
         zephlot::carmemory(request, 3);
       },
       [] {
         EXPECT_TRUE(blank(saved_carmemory::YCAR, 2400));
         EXPECT_EQ(saved_carmemory::ILENGP1, 0u);
         EXPECT_EQ(saved_carmemory::ILENC, 0);
         std::string recalled(20, 'x');
         zephlot::carmemory(recalled, 2);
         EXPECT_TRUE(blank(recalled, 20)) << "no request is remembered";
       }},
      {"saved_caresolv",
       [] { fixtures::output_of([] { zephlot::caresolv("XIRS=45.5"); }); },
       [] {
         EXPECT_FALSE(saved_caresolv::GXI);
         EXPECT_FALSE(saved_caresolv::GXJ);
       }},
      {"saved_prints",
       [] {
         saved_prints::IGROUP = 2;
         saved_prints::YGROUP(1) = "THM";
       },
       [] {
         EXPECT_EQ(saved_prints::IGROUP, 0);
         ASSERT_EQ(saved_prints::YGROUP.size(), 5000u);
         EXPECT_TRUE(saved_prints::YGROUP(1).empty());
       }},
      {"saved_bcgrd_fordiachro", [] { saved_bcgrd_fordiachro::YCAR40 = support::fit("coast.txt", 40); },
       [] { EXPECT_TRUE(blank(saved_bcgrd_fordiachro::YCAR40, 40)); }},
      {"fdc and epaiscont",
       [] {
         fdc::NFDC = 3;
         epaiscont::XEPAIS = 4.f;
       },
       [] {
         EXPECT_EQ(fdc::NFDC, 0);
         EXPECT_EQ(epaiscont::XEPAIS, 5.f);
       }},
      {"saved_closf",
       [] {
         saved_closf::INBTRACECV = 3;
         saved_closf::IPV = 2;
         saved_closf::profile_points(2, 1) = 1000.f;
         saved_closf::profile_table_full = true;
         saved_closf::ICO = 4;
       },
       [] {
         EXPECT_EQ(saved_closf::INBTRACECV, 0);
         EXPECT_EQ(saved_closf::IPV, 0);
         ASSERT_EQ(saved_closf::profile_points.extent(1), 100);
         EXPECT_EQ(saved_closf::profile_points(2, 1), 0.f);
         EXPECT_FALSE(saved_closf::profile_table_full);
         EXPECT_EQ(saved_closf::ICO, 1);
       }},
      {"saved_animation",
       [] {
         saved_animation::ISEGM = 12;
         saved_animation::ISEGD = 10;
         saved_animation::recording = true;
         saved_animation::said_full = true;
       },
       [] {
         EXPECT_EQ(saved_animation::ISEGM, 0);
         EXPECT_EQ(saved_animation::ISEGD, 0);
         EXPECT_FALSE(saved_animation::recording);
         EXPECT_FALSE(saved_animation::said_full);
       }},
      {"saved_gerhnd", [] { saved_gerhnd::MNERR = 7; }, [] { EXPECT_EQ(saved_gerhnd::MNERR, 0); }},
      {"saved_call_counts",
       [] {
         saved_call_counts::mapdrw = 1;
         saved_call_counts::wtstr = 2;
         saved_call_counts::frame = 3;
         saved_call_counts::cpmpxy = saved_call_counts::vvumxy = saved_call_counts::stumxy = 4;
         saved_call_counts::stuixy = saved_call_counts::stumta = 5;
       },
       [] {
         for (long count : {long{saved_call_counts::mapdrw}, long{saved_call_counts::wtstr},
                            long{saved_call_counts::frame}, saved_call_counts::cpmpxy, saved_call_counts::vvumxy,
                            saved_call_counts::stumxy, saved_call_counts::stuixy, saved_call_counts::stumta})
           EXPECT_EQ(count, 0);
       }},
      {"saved_image_fordiachro",
       [] {
         modd_contour_work::ZRWRK[10] = 1.f;
         modd_contour_work::IWRK[10] = 1;
         modd_contour_work::IIMAP.assign(100, 1);
         modd_contour_work::ZXWRK[0] = modd_contour_work::ZYWRK[0] = 1.f;
         modd_contour_work::IAAI[0] = modd_contour_work::IAGI[0] = 1;
         saved_image_fordiachro::IH = 1;
         saved_image_fordiachro::IHT = 2;
         saved_image_fordiachro::ZSC = 999.f;
         saved_image_fordiachro::ZXPOSTITB3 = 0.002f;
         saved_image_fordiachro::ZXYPOSTITB3 = 0.045f;
       },
       [] {
         EXPECT_TRUE(all_zero(modd_contour_work::ZRWRK, 50000));
         EXPECT_TRUE(all_zero(modd_contour_work::IWRK, 50000));
         EXPECT_TRUE(modd_contour_work::IIMAP.empty()) << "the area map is taken again at the next mask";
         EXPECT_EQ(modd_contour_work::IIMAP.capacity(), 0u);
         EXPECT_TRUE(all_zero(modd_contour_work::ZXWRK, 50000));
         EXPECT_TRUE(all_zero(modd_contour_work::ZYWRK, 50000));
         EXPECT_TRUE(all_zero(modd_contour_work::IAAI, 300));
         EXPECT_TRUE(all_zero(modd_contour_work::IAGI, 300));
         EXPECT_EQ(saved_image_fordiachro::IH, 0);
         EXPECT_EQ(saved_image_fordiachro::IHT, 0);
         EXPECT_EQ(saved_image_fordiachro::ZSC, 0.f)
             << "a layer 4 before any text of layers 1 to 3 of the run gets size 0";
         EXPECT_EQ(saved_image_fordiachro::ZXPOSTITB3, 0.f);
         EXPECT_EQ(saved_image_fordiachro::ZXYPOSTITB3, 0.f);
       }},
      {"saved_fill_callbacks",
       [] {
         saved_fill_callbacks::DST.assign(20000, 1.f);
         saved_fill_callbacks::IND[0] = 1;
         saved_fill_callbacks::DSTH[0] = 1.f;
         saved_fill_callbacks::INDH.assign(60000, 1);
         saved_fill_callbacks::labels_only = true;
       },
       [] {
         EXPECT_TRUE(all_zero(saved_fill_callbacks::DST, 10000));
         EXPECT_TRUE(all_zero(saved_fill_callbacks::IND, 10000));
         EXPECT_TRUE(all_zero(saved_fill_callbacks::DSTH, 50000));
         EXPECT_TRUE(all_zero(saved_fill_callbacks::INDH, 50000));
         EXPECT_FALSE(saved_fill_callbacks::labels_only);
       }},
      {"saved_user_colour_table",
       [] {
         saved_user_colour_table::YNAMTABCOL = "mytable";
         saved_user_colour_table::ILUCOL = 12;
       },
       [] {
         EXPECT_TRUE(blank(saved_user_colour_table::YNAMTABCOL, 32));
         EXPECT_EQ(saved_user_colour_table::ILUCOL, 0);
       }},
      {"colarea, hacharea",
       [] {
         colarea::set(1, 5);
         colarea::set(300, 7);
         hacharea::set(12, 54);
       },
       [] {
         for (int j = 1; j <= 300; ++j) {
           EXPECT_EQ(colarea::at(j), 0) << j;
           EXPECT_EQ(hacharea::at(j), 0) << j;
         }
       }},
      {"saved_interp_fordiachro", [] { saved_interp_fordiachro::ZPTH.resize(3, 2, 2); },
       [] { EXPECT_FALSE(saved_interp_fordiachro::ZPTH.allocated()); }},
      {"saved_varfct", [] { saved_varfct::ICOMPT = 3; }, [] { EXPECT_EQ(saved_varfct::ICOMPT, 0); }},
      {"saved_compcoord_fordiachro",
       [] {
         saved_compcoord_fordiachro::ZSZ.resize(4, 3, 2);
         saved_compcoord_fordiachro::zsz_has_heights = true;
       },
       [] {
         EXPECT_FALSE(saved_compcoord_fordiachro::ZSZ.allocated());
         EXPECT_FALSE(saved_compcoord_fordiachro::zsz_has_heights);
       }},
      {"saved_compress", [] { model_files::set_extractidx(3, 70); },
       [] {
         EXPECT_EQ(saved_compress::word, 1);
         EXPECT_EQ(saved_compress::unread, 64);
         // The next read starts at the top of the first word.
         const std::array<std::int64_t, 1> data{static_cast<std::int64_t>(0xABCD000000000000ull)};
         std::uint32_t v = 0;
         ASSERT_TRUE(model_files::extract_bbuff(data, 16, v));
         EXPECT_EQ(v, 0xABCDu);
       }},
  };
}

TEST(SavedState, InidefGivesEveryKeptRecordItsStartValues) {
  zephlot::inidef();
  for (const KeptRecord &r : kept_records()) {
    SCOPED_TRACE(r.name);
    r.change();
    zephlot::inidef();
    r.expect_start();
  }
}

// The links made so far must still be removed at the end of the run, and the
// picture state follows the metafile: inidef leaves both; their own resets
// are for tests.
TEST(SavedState, LinksAndPictureStateOutliveInidef) {
  saved_creatlink::YCLEANCOMMAND.push_back({"./run1.zdx", "/data/run1.zdx"});
  saved_picture_state::pending = true;
  saved_picture_state::ended = 2;
  zephlot::inidef();
  ASSERT_EQ(saved_creatlink::YCLEANCOMMAND.size(), 1u);
  EXPECT_EQ(saved_creatlink::YCLEANCOMMAND[0].link, "./run1.zdx");
  EXPECT_FALSE(saved_creatlink::YCLEANCOMMAND[0].removed);
  EXPECT_TRUE(saved_picture_state::pending);
  EXPECT_EQ(saved_picture_state::ended, 2);

  saved_creatlink::reset();
  saved_picture_state::reset();
  EXPECT_TRUE(saved_creatlink::YCLEANCOMMAND.empty());
  EXPECT_FALSE(saved_picture_state::pending);
  EXPECT_EQ(saved_picture_state::ended, 0);
}

}  // namespace
