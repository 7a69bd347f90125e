// netCDF to ZDX, and the round trip ZDX -> netCDF -> ZDX.
#include <gtest/gtest.h>

#include "converter_test_util.hpp"
#include <fcntl.h>

#include <fstream>

#include "converter/netcdf_layout.hpp"
#include "fixtures/model_fixture.hpp"

namespace converter_test {
namespace {

// Converts PATH.zdx to netCDF and back into a fresh folder; returns the
// records of the ZDX file written back.
Records round_trip(ScratchDir &dir, const std::string &base) {
  RunResult there = zdx2cdf(dir.file(base + ".zdx"));
  // EXPECT, not ASSERT: a fatal assertion needs a function returning void, and this one returns
  // the records.
  EXPECT_EQ(there.status, 0) << joined(there.lines);
  // The way back writes BASE.zdx again. With the original moved aside, the records read at the end
  // can come from nowhere but the second conversion.
  std::filesystem::rename(dir.file(base + ".zdx"), dir.file(base + ".orig.zdx"));
  RunResult back = cdf2zdx(dir.file(base + ".cdf"));
  EXPECT_EQ(back.status, 0) << joined(back.lines);
  return fixtures::read_zdx_records(dir.file(base + ".zdx"));
}

TEST(RoundTrip, EveryRecordComesBackWordForWord) {
  ScratchDir dir;
  const Records written = write_every_kind(dir.file("run1.zdx"));
  const Records back = round_trip(dir, "run1");
  // The loop indexes BACK by the positions of WRITTEN, so the sizes must agree first. Comparing by
  // position also checks the order of the records.
  ASSERT_EQ(back.size(), written.size());
  for (std::size_t k = 0; k < written.size(); ++k) {
    EXPECT_EQ(back[k].first, written[k].first);
    EXPECT_EQ(back[k].second, written[k].second) << written[k].first;
  }
}

TEST(RoundTrip, ModelFileOfTheFixtureWriterComesBackWordForWord) {
  ScratchDir dir;
  fixtures::ModelDescription desc;
  desc.base = dir.file("model");
  const Records written = fixtures::write_model_file(desc);
  const Records back = round_trip(dir, "model");
  ASSERT_EQ(back.size(), written.size());
  for (std::size_t k = 0; k < written.size(); ++k) {
    EXPECT_EQ(back[k].first, written[k].first);
    EXPECT_EQ(back[k].second, written[k].second) << written[k].first;
  }
}

TEST(CdfToZdx, OtherNetcdfTypesAndNamesBecomeModelRecords) {
  ScratchDir dir;
  write_netcdf(dir.file("in.cdf"),
               {{"T_FLOAT", NC_FLOAT, {3}},
                {"T_SHORT", NC_SHORT, {2}},
                {"SCALAR", NC_DOUBLE, {}},
                {"DTCUR__TDATE", NC_INT, {2, 2}},
                {"G1--TITRE", NC_CHAR, {3}}},
               [](int nc, const std::vector<int> &ids) {
                 // The expected words further down are built from the same float literals: 0.1f
                 // widened to a double is not the double 0.1, so writing 0.1 there would fail the
                 // comparison.
                 const float f[3] = {0.1f, -2.5f, 1e30f};
                 const short s[2] = {-7, 300};
                 const double d = 6.25;
                 const int i[4] = {1, -2, 3, -4};
                 nc_put_var_float(nc, ids[0], f);
                 nc_put_var_short(nc, ids[1], s);
                 nc_put_var_double(nc, ids[2], &d);
                 nc_put_var_int(nc, ids[3], i);
                 nc_put_var_text(nc, ids[4], "ABC");
               });
  RunResult r = cdf2zdx(dir.file("in.cdf"));
  ASSERT_EQ(r.status, 0) << joined(r.lines);
  // The listing is compared whole, so the short variable alone draws a warning; float, double, int
  // and char pass without a line.
  const std::vector<std::string> expected = {
      " Attention : variable T_SHORT a un TYPE non reconnu par le convertisseur.",
      " --> TYPE force a REAL(KIND 8) dans ZDX !",
      " Taille buffer =            8",
      " Default (ERROR) -->T_SHORT                         ,len =            2",
      " --> Fichier converti : " + dir.file("in.zdx"),
  };
  EXPECT_EQ(r.lines, expected);
  auto head = [](const Words &data) { return model_record(4, "ok", data); };
  const Records expected_records = {
      {"T_FLOAT", head(real_words({0.1f, -2.5f, 1e30f}))},
      {"T_SHORT", head(real_words({-7., 300.}))},
      {"SCALAR", head(real_words({6.25}))},
      {"DTCUR%TDATE", head(int_words({1, -2, 3, -4}))},
      {"G1.TITRE", head(text_words("ABC"))},
  };
  EXPECT_EQ(fixtures::read_zdx_records(dir.file("in.zdx")), expected_records);
  // Word by word: the grid number, the comment length 2, one word for each letter of ok, then the
  // single value 6.25, which makes 2 + 2 + 1 = 5.
  EXPECT_EQ(fixtures::read_zdx_records(dir.file("in.zdx"))[2].second.size(), 5u);  // n + 3 words
}

}  // namespace
}  // namespace converter_test

namespace converter_test {
namespace {

// Files of every classic format, with record variables: their length is
// what their header says; cut, they are refused rather than read as zeros.
TEST(CdfToZdx, LengthOfClassicFilesIsCheckedAgainstTheirHeader) {
  for (int format : {NC_CLASSIC_MODEL, NC_64BIT_OFFSET, NC_64BIT_DATA}) {
    // One record variable and several are laid out differently. Alone, LETTERS takes 5 bytes a
    // record, without padding; beside others it is padded to 8, SERIES takes 4000 and SHORTS 2
    // padded to 4, so a record is 4012 bytes. A length worked out by one rule for both would be
    // wrong for one of them.
    for (int record_vars : {1, 3}) {
      SCOPED_TRACE(std::to_string(format) + " " + std::to_string(record_vars));
      ScratchDir dir;
      const std::string path = dir.file("rec.cdf");
      int nc = 0, t = 0, x = 0, c = 0;
      ASSERT_EQ(nc_create(path.c_str(), NC_CLOBBER | format, &nc), NC_NOERR);
      nc_def_dim(nc, "TIME", NC_UNLIMITED, &t);
      nc_def_dim(nc, "X", 500, &x);
      nc_def_dim(nc, "C", 5, &c);
      const int grid = 1;
      std::vector<int> ids;
      auto def = [&](const char *name, nc_type type, std::vector<int> dims) {
        int id = 0;
        nc_def_var(nc, name, type, static_cast<int>(dims.size()), dims.data(), &id);
        nc_put_att_int(nc, id, "GRID", NC_INT, 1, &grid);
        nc_put_att_text(nc, id, "COMMENT", 0, "");
        ids.push_back(id);
      };
      def("FIXED", NC_DOUBLE, {x});
      def("LETTERS", NC_CHAR, {t, c});
      if (record_vars == 3) {
        def("SERIES", NC_DOUBLE, {t, x});
        def("SHORTS", NC_SHORT, {t});
      }
      ASSERT_EQ(nc_enddef(nc), NC_NOERR);
      std::vector<double> fixed(500, 1.5), series(1500, 2.5);
      nc_put_var_double(nc, ids[0], fixed.data());
      // TIME is unlimited and starts with no records; a count of 3 along it is what creates them,
      // 15 letters in three rows of 5.
      const std::size_t start[2] = {0, 0}, count[2] = {3, 5};
      nc_put_vara_text(nc, ids[1], start, count, "ABCDEFGHIJKLMNO");
      if (record_vars == 3) {
        const std::size_t scount[2] = {3, 500};
        nc_put_vara_double(nc, ids[2], start, scount, series.data());
        const short s[3] = {1, 2, 3};
        // SHORTS has one dimension, so the library reads just the first entry of START and SCOUNT:
        // three records from 0.
        nc_put_vara_short(nc, ids[3], start, scount, s);
      }
      ASSERT_EQ(nc_close(nc), NC_NOERR);
      EXPECT_EQ(converter::mode_util::netcdf_size_problem(path), "");

      RunResult r = cdf2zdx(path);
      ASSERT_EQ(r.status, 0) << joined(r.lines);
      auto records = fixtures::read_zdx_file(dir.file("rec.zdx"));
      // The fixed doubles are copied from the file as they lie in it.
      EXPECT_EQ(records["FIXED"], model_record(1, "", Words(500, real_words({1.5})[0])));
      EXPECT_EQ(records["LETTERS"], model_record(1, "", text_words("ABCDEFGHIJKLMNO")));
      if (record_vars == 3) {
        EXPECT_EQ(records["SERIES"], model_record(1, "", Words(1500, real_words({2.5})[0])));
        EXPECT_EQ(records["SHORTS"], model_record(1, "", real_words({1., 2., 3.})));
      }

      const auto full = fs::file_size(path);
      // A classic file pads by at most 3 bytes, so cutting 8 takes away real values whatever the
      // layout. The conversion above had to come first, as it needs the file whole.
      fs::resize_file(path, full - 8);
      EXPECT_EQ(converter::mode_util::netcdf_size_problem(path).rfind("est tronque (", 0), 0u);
    }
  }
}

// The copy of values from file to file.
TEST(CopyBytes, CopiesTheRangeOrReportsAShortInput) {
  ScratchDir dir;
  std::string bytes;
  // The term k / 251 keeps the pattern from repeating every 256 bytes: byte 0 is 0 while byte 256
  // is 1792 + 1, that is 1. A copy taken from an offset wrong by 256 therefore shows.
  for (int k = 0; k < 3 * 1000 * 1000; ++k) bytes.push_back(static_cast<char>(k * 7 + k / 251));
  {
    std::ofstream(dir.file("in"), std::ios::binary) << bytes;
  }
  {
    const int in = ::open(dir.file("in").c_str(), O_RDONLY);
    const int out = ::open(dir.file("out").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(converter::copy_bytes(in, 200, out, 4176, 2 * 1000 * 1000), 0);
    // The input holds 3,000,000 bytes, so 10 are left where 100 are asked for. Whatever this call
    // writes at output offset 0 ends before 4176, where the range compared below starts.
    EXPECT_EQ(converter::copy_bytes(in, 2999990, out, 0, 100), EIO);
    EXPECT_EQ(converter::copy_bytes(in, 0, out, 0, 0), 0);
    ::close(in);
    ::close(out);
    const std::string copied = fixtures::slurp(dir.file("out"));
    ASSERT_EQ(copied.size(), 4176u + 2000000u);
    EXPECT_EQ(copied.substr(4176), bytes.substr(200, 2000000));
  }
  // The pattern starts with the bytes 0, 7, 14, not with the letters CDF of a classic header, and
  // so no layout comes back.
  EXPECT_FALSE(converter::read_classic_layout(dir.file("in")).has_value());
}

// A copy of many pieces, between offsets aligned to nothing, comes whole.
TEST(CopyBytes, ALongCopyBetweenUnalignedOffsets) {
  ScratchDir dir;
  constexpr std::size_t kBytes = (std::size_t{33} << 20) + 7;
  // The 5000 spare bytes cover the start at 4097: the range copied ends 903 bytes before the end
  // of the input.
  std::string bytes(kBytes + 5000, '\0');
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 131 + k / 4093);
  {
    std::ofstream(dir.file("in"), std::ios::binary) << bytes;
  }
  const int in = ::open(dir.file("in").c_str(), O_RDONLY);
  const int out = ::open(dir.file("out").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  EXPECT_EQ(converter::copy_bytes(in, 4097, out, 123, static_cast<std::int64_t>(kBytes)), 0);
  ::close(in);
  ::close(out);
  const std::string copied = fixtures::slurp(dir.file("out"));
  ASSERT_EQ(copied.size(), 123 + kBytes);
  // Compared as a truth value: on a mismatch EXPECT_EQ would print both strings of 33 MiB.
  EXPECT_TRUE(copied.substr(123) == bytes.substr(4097, kBytes));
}

}  // namespace
}  // namespace converter_test
