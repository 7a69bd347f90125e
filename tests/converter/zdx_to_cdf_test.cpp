// ZDX model file to netCDF: the layout of the file written, checked through
// the netCDF library and with ncdump.
#include <gtest/gtest.h>

#include "converter_test_util.hpp"

namespace converter_test {
namespace {


TEST(ZdxToCdf, EveryKindOfRecordGivesTheHeaderOfItsLayout) {
  ScratchDir dir;
  write_every_kind(dir.file("every.zdx"));
  RunResult r = zdx2cdf(dir.file("every.zdx"));
  ASSERT_EQ(r.status, 0) << joined(r.lines);
  // The header is compared as ncdump prints it, so names, types, dimensions, attributes and their
  // order all count. The base name is passed because ncdump opens its listing with it.
  EXPECT_EQ(command_output("ncdump -h '" + dir.file("every.cdf") + "'"), every_kind_header("every"));
  EXPECT_EQ(command_output("ncdump -k '" + dir.file("every.cdf") + "'"), "64-bit offset\n");
  // Nothing else is left in the folder.
  EXPECT_EQ(dir.listing(), (std::set<std::string>{"every.zdx", "every.cdf"}));
}

TEST(ZdxToCdf, ListingOfTheFirstPassAndTheDefinition) {
  ScratchDir dir;
  write_every_kind(dir.file("every.zdx"));
  RunResult r = zdx2cdf(dir.file("every.zdx"));
  ASSERT_EQ(r.status, 0) << joined(r.lines);
  // The converted file is named once it is there.
  const std::vector<std::string> expected = {
      " KALIMO 3D, 2D articles DIMENSIONS used :",
      " DIMX =           6",
      " DIMY =           5",
      " DIMZ =           4",
      // The largest record, UM: 2 + 12 + 120 words.
      "Taille maximale du buffer :     0.001 Mo",
      " Nombre de dimensions =           12",
      " ------------- NetCDF DEFINITION ---------------",
      " ATTENTION : JPHEXT est de TYPE inconnu --> force a REAL",
      " ATTENTION : G1.MASK est de TYPE inconnu --> force a REAL",
      " ATTENTION : FOO est de TYPE inconnu --> force a REAL",
      " ATTENTION : EMPTY est de TYPE inconnu --> force a REAL",
      " ATTENTION : AB%CDEFGHIJ.KLMN est de TYPE inconnu --> force a REAL",
      " --> Fichier converti : " + dir.file("every.cdf"),
  };
  // The lines must match in number and order. The size given in Mo comes from the 134 words of UM:
  // at 8 bytes each they are 1072 bytes, printed as 0.001.
  EXPECT_EQ(r.lines, expected);
}

TEST(ZdxToCdf, ValuesGoOverAsTheirTypeSays) {
  ScratchDir dir;
  const Records records = write_every_kind(dir.file("every.zdx"));
  ASSERT_EQ(zdx2cdf(dir.file("every.zdx")).status, 0);
  NcFile nc(dir.file("every.cdf"));
  ASSERT_TRUE(nc.ok());
  int format = 0;
  nc_inq_format(nc.id(), &format);
  EXPECT_EQ(format, NC_FORMAT_64BIT_OFFSET);

  // Reals and names in no table: every word bit for bit.
  for (const char *name : {"XHAT", "UM", "ZS", "G1.MASK", "FOO", "JPHEXT", "G1.PROC1"}) {
    // Both the lambda and its loop hand on references, so WORDS refers into RECORDS, which
    // outlives it. A name the fixture lacks throws instead of comparing nothing.
    const Words &words = [&]() -> const Words & {
      for (const auto &[n, w] : records)
        if (n == name) return w;
      throw std::logic_error(name);
    }();
    // Variables are looked up under their netCDF name: G1.MASK is found as G1--MASK.
    const int v = nc.var(converter::mode_util::netcdf_name(name));
    ASSERT_GE(v, 0) << name;
    EXPECT_EQ(nc.type(v), NC_DOUBLE) << name;
    const std::size_t n = static_cast<std::size_t>(words[1]);
    // Word 0 is the grid number and word 1 the comment length n, so the values start at 2 + n. UM,
    // with a comment of 12 characters, has its 120 values from word 14 on.
    EXPECT_EQ(nc.double_words(v), Words(words.begin() + 2 + static_cast<long>(n), words.end())) << name;
  }
  // The two ends of the 32-bit range have to survive the step from 64-bit words to int. The lowest
  // is written as a difference because 2147483648 does not fit an int literal.
  EXPECT_EQ(nc.ints(nc.var("EMISTIMES001")), (std::vector<int>{-5, 2147483647, -2147483647 - 1}));
  EXPECT_EQ(nc.ints(nc.var("DTCUR__TDATE")), (std::vector<int>{2021, 7, 14}));
  EXPECT_EQ(nc.type(nc.var("CARTESIAN")), NC_INT);
  EXPECT_EQ(nc.ints(nc.var("CARTESIAN")), (std::vector<int>{1}));
  EXPECT_EQ(nc.text(nc.var("MY_NAME")), "RUN1 OF THE DAY");
  EXPECT_EQ(nc.text(nc.var("G1--TYPE")), "CART");
  EXPECT_EQ(nc.text(nc.var("G1--UNITE")), "K");
  // The byte E9 must come through unchanged, not recoded as UTF-8, where it would take two bytes.
  EXPECT_EQ(nc.text_att(nc.var("FOO"), "COMMENT"), "Temp\xE9rature");
  EXPECT_EQ(nc.text_att(NC_GLOBAL, "Title"), "zdx2cdf Ver. Alpha");
  EXPECT_EQ(nc.count(nc.var("EMPTY")), 0u);
}

// Grids that change the layout: no grid at all, and a grid one point wide
// in y, whose vertical-plane fields lie on (DIMZ, DIMX).
TEST(ZdxToCdf, LayoutFollowsTheGridOfTheFile) {
  struct Case {
    const char *label;
    Records records;
    std::vector<std::string> first_lines;
    std::vector<std::pair<std::string, std::vector<std::string>>> dims;
  };
  // Extents are the MAX records plus 2: IMAX 5, JMAX 1 and KMAX 3 give 7, 3 and 5, hence the 7 * 5
  // values of THM. Without a grid, dimensions are shared by length: UM and WM, both of 12 values,
  // lie on DIM1 and VM on DIM2. In the last case DIMX and DIMY are already there, so the empty
  // record gets DIM3.
  const std::vector<Case> cases = {
      {"no JMAX: every array on its own dimension",
       {{"IMAX", model_record(0, "", int_words({4}))},
        {"UM", model_record(2, "", ramp(12, 0., 1.))},
        {"VM", model_record(3, "", ramp(7, 0., 1.))},
        {"WM", model_record(4, "", ramp(12, 0., 1.))}},
       {" BEWARE : ALL Kalimo arrays are handled as 1D arrays !"},
       {{"IMAX", {}}, {"UM", {"DIM1"}}, {"VM", {"DIM2"}}, {"WM", {"DIM1"}}}},
      {"one row in y: vertical plane",
       {{"IMAX", model_record(0, "", int_words({5}))},
        {"JMAX", model_record(0, "", int_words({1}))},
        {"KMAX", model_record(0, "", int_words({3}))},
        {"THM", model_record(1, "", ramp(7 * 5, 0., 1.))},
        {"ZS", model_record(1, "", ramp(7 * 3, 0., 1.))},
        {"UM", model_record(2, "", ramp(7 * 3 * 5, 0., 1.))}},
       {" KALIMO 3D, 2D articles DIMENSIONS used :", " DIMX =           7",
        " DIMY =           3", " DIMZ =           5"},
       {{"THM", {"DIMZ", "DIMX"}}, {"ZS", {"DIMY", "DIMX"}}, {"UM", {"DIMZ", "DIMY", "DIMX"}}}},
      {"no KMAX: a record of no values is no 3-D field",
       {{"IMAX", model_record(0, "", int_words({2}))},
        {"JMAX", model_record(0, "", int_words({2}))},
        {"EMPTY", model_record(0, "", {})},
        {"ZS", model_record(1, "", ramp(16, 0., 1.))}},
       {" KALIMO 3D, 2D articles DIMENSIONS used :", " DIMX =           4",
        " DIMY =           4", " DIMZ =           0"},
       {{"EMPTY", {"DIM3"}}, {"ZS", {"DIMY", "DIMX"}}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    // A folder for each case lets the names g.zdx and g.cdf be used again with nothing left from
    // the case before.
    ScratchDir dir;
    fixtures::write_zdx_file(dir.file("g.zdx"), c.records);
    RunResult r = zdx2cdf(dir.file("g.zdx"));
    ASSERT_EQ(r.status, 0) << joined(r.lines);
    ASSERT_GT(r.lines.size(), c.first_lines.size());
    EXPECT_EQ(std::vector<std::string>(r.lines.begin(), r.lines.begin() + static_cast<long>(c.first_lines.size())),
              c.first_lines);
    NcFile nc(dir.file("g.cdf"));
    ASSERT_TRUE(nc.ok());
    // Dimensions are listed slowest first, as netCDF orders them, so DIMX comes last. IMAX, a
    // single value, has none.
    for (const auto &[name, dims] : c.dims) EXPECT_EQ(nc.dims(nc.var(name)), dims) << name;
  }
}

}  // namespace
}  // namespace converter_test
