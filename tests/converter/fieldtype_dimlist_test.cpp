// The field-type table, the dimension list and the name rules.
#include <gtest/gtest.h>

#include "converter/mode_dimlist.hpp"
#include "converter/mode_fieldtype.hpp"
#include "converter/mode_util.hpp"
#include "support/fixed_text.hpp"

namespace {

namespace ft = converter::mode_fieldtype;
namespace md = converter::mode_dimlist;
namespace mu = converter::mode_util;

TEST(FieldType, TypeOfARecordFromItsName) {
  ft::init_sysfield();
  EXPECT_EQ(ft::SYSFIELD.size(), ft::kSysfieldRows);
  const std::vector<std::pair<std::string, int>> cases = {
      {"MENU_BUDGET.DIM", 1},  // the group suffix before the table's text row
      {"MENU_BUDGET", 3},
      {"SVM001", 2},
      {"SVM01", -1},
      {"SVM0001", -1},
      {"SVMA01", -1},
      {"DTCUR%TDATE", 1},
      {"DTCUR%TIME", 2},
      {"TG1", 2},
      {"TG12", -1},
      {"CARTESIAN", 4},
      {"UM", 2},
      {"IMAX", 1},
      {"G1.MASK", -1},
      {"G1.TYPE", 3},
      {"G1.TITRE", 3},
      {"G1.UNITE", 3},
      {"G1.COMMENT", 3},
      {"G1.PROC12", 2},
      {"G1.TRAJX", 2},
      {"G1.DATIM", 2},
      {"EMISTIMES042", 1},
      {"EMISNAME007", 3},
      {"UFRC12", 2},
      {"UFRC123", -1},
      {"WG3", 2},
      {"WGI3", 2},
      {"WG", 2},
      {"3D4", 2},
      {"UM ", 2},  // trailing blanks do not count
      {"JPHEXT", -1},
  };
  for (const auto &[name, type] : cases) EXPECT_EQ(ft::get_ftype(name), type) << name;
  ft::fieldtype row;
  ASSERT_TRUE(ft::searchfield("COVER123", row));
  EXPECT_EQ(row.name, support::fit("COVERxxx", 32));
  EXPECT_EQ(row.type, 2);
  EXPECT_FALSE(ft::searchfield("NOSUCH", row));
}

// Entries of the examples: a grid of 10 x 12 points and 8 levels.
TEST(DimList, EntriesOfAGridOf10By12By8) {
  md::reset_dimlist();
  md::IDIMX = 10;
  md::IDIMY = 12;
  md::IDIMZ = 8;
  md::GUSEDIM = true;
  md::init_dimcdf();
  ASSERT_TRUE(md::PTDIMX && md::PTDIMY && md::PTDIMZ);
  md::dimcdf *h = md::get_dimcdf(120);
  EXPECT_EQ(h->kind, md::kHorizontal);
  EXPECT_FALSE(h->create);
  EXPECT_EQ(h->name, "DIM4");
  EXPECT_EQ(md::get_dimcdf(960)->kind, md::kThreeD);
  EXPECT_EQ(md::get_dimcdf(10), md::PTDIMX);
  EXPECT_EQ(md::get_dimcdf(8), md::PTDIMZ);
  EXPECT_EQ(md::get_dimcdf(120), h);  // found again, not created
  md::dimcdf *own = md::get_dimcdf(7);
  EXPECT_EQ(own->name, "DIM6");
  EXPECT_TRUE(own->create);
  EXPECT_EQ(own->kind, md::kOwnDimension);
  EXPECT_EQ(md::get_dimcdf(1), nullptr);
  md::dimcdf *zero = md::get_dimcdf(0);
  ASSERT_NE(zero, nullptr);
  EXPECT_TRUE(zero->create);
  EXPECT_EQ(md::size_dimcdf(), 7);
  // Newest first.
  EXPECT_EQ(md::first_dimcdf(), zero);
  EXPECT_EQ(zero->next, own);
}

TEST(DimList, EntriesOfOtherGrids) {
  struct Case {
    const char *label;
    std::int64_t x, y, z;
    std::int64_t length;
    int kind;
    const char *name;  // the entry found or made
  };
  const std::vector<Case> cases = {
      // One point wide in y: the vertical plane ...
      {"vertical plane", 7, 3, 5, 35, md::kVerticalPlane, "DIM4"},
      // ... unless the length is that of a horizontal field.
      {"horizontal first", 5, 3, 3, 15, md::kHorizontal, "DIM4"},
      // A square grid: a 1-D record of that length goes to the newer DIMY.
      {"square", 6, 6, 4, 6, md::kOwnDimension, "DIMY"},
      // Levels as many as the horizontal points: DIMZ is still a dimension.
      {"levels equal to points", 3, 3, 9, 9, md::kOwnDimension, "DIMZ"},
      // No levels: a record of no values has a dimension of its own.
      {"no levels", 4, 4, 0, 0, md::kOwnDimension, "DIM3"},
      // Extents whose product of three overflows 64 bits: an empty record
      // is not a 3-D field.
      {"overflowing product", 2147483648, 2147483648, 4, 0, md::kOwnDimension, "DIM4"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    md::reset_dimlist();
    md::IDIMX = c.x;
    md::IDIMY = c.y;
    md::IDIMZ = c.z;
    md::GUSEDIM = true;
    md::init_dimcdf();
    for (md::dimcdf *g : {md::PTDIMX, md::PTDIMY, md::PTDIMZ}) {
      if (!g) continue;
      EXPECT_TRUE(g->create) << g->name;
      EXPECT_EQ(g->kind, md::kOwnDimension) << g->name;
    }
    md::dimcdf *e = md::get_dimcdf(c.length);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, c.kind);
    EXPECT_EQ(e->name, c.name);
  }
}

TEST(DimList, WithoutAGridEveryLengthHasItsOwnDimension) {
  md::reset_dimlist();
  md::init_dimcdf();
  EXPECT_EQ(md::first_dimcdf(), nullptr);
  EXPECT_EQ(md::get_dimcdf(120)->name, "DIM1");
  EXPECT_EQ(md::get_dimcdf(960)->name, "DIM2");
  EXPECT_EQ(md::get_dimcdf(120)->name, "DIM1");
  EXPECT_TRUE(md::get_dimcdf(960)->create);
}

TEST(Names, VariableRecordAndBaseNames) {
  EXPECT_EQ(mu::str_replace("A%B%C   ", "%", "__"), "A__B%C");
  EXPECT_EQ(mu::str_replace("ABC", "%", "__"), "ABC");
  EXPECT_EQ(mu::netcdf_name("DTCUR%TDATE"), "DTCUR__TDATE");
  EXPECT_EQ(mu::netcdf_name("G1.TYPE"), "G1--TYPE");
  EXPECT_EQ(mu::netcdf_name("ABCDEFGHIJ%KL.MN"), "ABCDEFGHIJ__KL--MN");
  EXPECT_EQ(mu::record_name("DTCUR__TDATE"), "DTCUR%TDATE");
  EXPECT_EQ(mu::record_name("G1--TYPE"), "G1.TYPE");
  EXPECT_EQ(mu::record_name("A__B__C--D--E"), "A%B__C.D--E");
  EXPECT_EQ(mu::base_name("run1.zdx", ".zdx"), "run1");
  EXPECT_EQ(mu::base_name("a.zdx.old", ".zdx"), "a");
  EXPECT_EQ(mu::base_name("run1", ".zdx"), "run1");
  EXPECT_EQ(mu::base_name("dir.zdx/run1", ".zdx"), "dir.zdx/run1");
  EXPECT_EQ(mu::base_name("dir.zdx/run1.zdx", ".zdx"), "dir.zdx/run1");
}

}  // namespace
