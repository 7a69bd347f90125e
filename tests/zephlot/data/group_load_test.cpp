// Loading of diachronic groups: the group reader, the store and its saved
// copy, the group check with numbered series, and the joins along time, on
// fixture files attached as the program attaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/capture.hpp"
#include "fixtures/model_fixture.hpp"
#include "fixtures/scratch_dir.hpp"
#include "support/fixed_text.hpp"
#include "zephlot/data/alloc_fordiachro.hpp"
#include "zephlot/data/group_records.hpp"
#include "zephlot/data/read_diachro.hpp"
#include "zephlot/data/realloc_and_load.hpp"
#include "zephlot/data/verif_group.hpp"
#include "zephlot/main/extract_and_open_files.hpp"
#include "zephlot/records/modd_alloc2_fordiachro.hpp"
#include "zephlot/records/modd_alloc_fordiachro.hpp"
#include "zephlot/records/modd_files_diachro.hpp"
#include "zephlot/records/modd_pt_for_ch_fordiachro.hpp"
#include "zephlot/records/modd_resolvcar.hpp"
#include "zephlot/records/modd_several_records.hpp"
#include "zephlot/records/modd_type_and_lh.hpp"

namespace {

namespace al = modd_alloc_fordiachro;
namespace lh = modd_type_and_lh;
namespace sr = modd_several_records;
namespace fd = modd_files_diachro;
using fixtures::Group;
using fixtures::ModelDescription;

// Puts captured output into one string, so that a failed expectation can print the whole listing
// beside the count that went wrong.
std::string joined(const std::vector<std::string> &lines) {
  std::string t;
  for (const auto &l : lines) t += l + "\n";
  return t;
}
// Counts lines that contain the text anywhere, not occurrences: a line holding it twice still adds
// one. Expectations can therefore give only the start or middle of a message and leave out its
// variable tail.
int count_lines(const std::vector<std::string> &lines, const std::string &text) {
  int n = 0;
  for (const auto &l : lines) n += l.find(text) != std::string::npos;
  return n;
}

// Looks at allocation, not at contents, for the eleven arrays of the store named here. A store
// array added later has to be added to this test too, or a leak of it passes unnoticed.
bool store_empty() {
  return !al::XVAR.allocated() && !al::XDATIME.allocated() && !al::XTRAJT.allocated() && !al::NGRIDIA.allocated() &&
         !al::CTITRE.allocated() && !al::CUNITE.allocated() && !al::CCOMMENT.allocated() && !al::XMASK.allocated() &&
         !al::XTRAJX.allocated() && !al::XTRAJY.allocated() && !al::XTRAJZ.allocated();
}

// Asks for the extents without testing allocation first, so callers use it only where the array is
// due to exist; extents() below is the variant for arrays that may be absent.
std::vector<long> extents6(const support::FArray<float, 6> &x) {
  std::vector<long> e;
  for (int d = 1; d <= 6; ++d) e.push_back(x.extent(d));
  return e;
}
// An unallocated array gives an empty vector, so a table of expected shapes can write {} for "not
// allocated" and compare both cases with one EXPECT_EQ.
template <class A>
std::vector<long> extents(const A &x, int rank) {
  // The rank comes from the caller because the one template serves arrays of two, three and six
  // dimensions.
  std::vector<long> e;
  if (!x.allocated()) return e;
  for (int d = 1; d <= rank; ++d) e.push_back(x.extent(d));
  return e;
}

// Base of the tests that need files. The store, the flags and the file tables are namespace
// variables shared by the tests of the program, so the helpers here reset the ones they depend on
// before each call.
class GroupLoad : public fixtures::ScratchDirTest {
 protected:
  // Writes the file and attaches it under file number NUMBER through the
  // file part of a directive.
  void attach(ModelDescription &desc, const std::string &base, int number = 1) {
    // The base name must be set before the file is written, since the directive that follows opens
    // the file under the same name. The description is taken by reference and keeps that base.
    desc.base = base;
    fixtures::write_model_file(desc);
    directive("_FILE" + std::to_string(number) + "_'" + base + "'");
  }
  // Hands a directive to the file opener with the quote table that it reads already filled. For
  // "_FILE1_'run1'" the quotes stand at characters 8 and 13, so NBGUIL ends at 2 with NMGUIL
  // holding 8 and 13.
  void directive(const std::string &d) {
    // The count starts again for each directive; without this the quotes of an earlier one would
    // stay in the table, and a directive without quotes, such as "X _FILE1_ _FILE2_", would appear
    // to have some.
    fd::NBGUIL = 0;
    for (std::size_t i = 0; i < d.size(); ++i)
      if (d[i] == '\'') fd::NMGUIL(++fd::NBGUIL) = static_cast<int>(i) + 1;
    // A blank line of fixed length that receives what the opener leaves of the directive; these
    // tests do not look at it.
    std::string out(2400, ' ');
    al::LPBREAD = false;
    fixtures::output_of([&] { zephlot::extract_and_open_files(d, out); });
    // A fatal assertion in a helper returns from the helper only. The test that called it goes on,
    // so a file that did not open also shows up as failures further down.
    ASSERT_FALSE(al::LPBREAD) << d;
  }
  // The slot is the position in the table of attached files, counted from 1. The tests attach
  // number 1 first and number 2 second, so slot and file number agree in them.
  std::string file(int slot = 1) const { return fd::CFILEDIAS(slot); }
  std::string listing(int slot = 1) const { return fd::CLUOUTDIAS(slot); }

  // The caller's protocol: check, then read when the group exists.
  std::vector<std::string> load(const std::string &group, int slot = 1) {
    // LPBREAD is the failure flag that the routines raise; it is cleared here so that the value
    // seen afterwards belongs to this load alone.
    al::LPBREAD = false;
    return fixtures::output_of([&] {
      // The check answers in one of three ways: LPBREAD for a failure, LGROUP for a group that
      // exists under this very name, or neither when it has loaded a numbered series itself. Only
      // the second calls for the read, and reading in the third case would look for a record name
      // that the file does not hold.
      zephlot::verif_group(file(slot), listing(slot), support::fit(group, 16));
      if (!al::LPBREAD && sr::LGROUP) zephlot::read_diachro(file(slot), listing(slot), support::fit(group, 16));
    });
  }
  // Goes straight to the reader without the check, so the messages and the state left behind are
  // those of the reader itself. The name is passed without being fitted to 16 characters, and slot
  // 1 is always used.
  std::vector<std::string> read(const std::string &group) {
    al::LPBREAD = false;
    return fixtures::output_of([&] { zephlot::read_diachro(file(), listing(), group); });
  }
};

// Every value, time, date, text, position and mask of a loaded group
// against the fixture's description.
void expect_group(const ModelDescription &desc, const Group &g) {
  SCOPED_TRACE(g.name);
  // The assertions on allocation and extents are fatal because the loops below index the store and
  // the description with these sizes; going on after a mismatch would read outside one of them.
  ASSERT_TRUE(al::XVAR.allocated());
  EXPECT_EQ(lh::CTYPE, fixtures::type_name(g.type));
  const int ip = static_cast<int>(g.processes.size());
  // The last index of XVAR counts processes and the fourth counts times, both from 1, while the
  // vectors of the description count from 0; hence the "- 1" in the lookups below.
  ASSERT_EQ(al::XVAR.extent(6), ip);
  ASSERT_EQ(al::XVAR.extent(4), static_cast<long>(g.times.size()));
  for (int p = 1; p <= ip; ++p) {
    const fixtures::Process &proc = g.processes[static_cast<std::size_t>(p - 1)];
    EXPECT_EQ(support::trim_right(al::CTITRE(p)), proc.title);
    // The texts keep a fixed length of 100 characters padded with blanks, which is why the
    // comparisons trim them and the length is checked separately.
    EXPECT_EQ(al::CTITRE(p).size(), 100u);
    EXPECT_EQ(support::trim_right(al::CUNITE(p)), proc.unit);
    EXPECT_EQ(support::trim_right(al::CCOMMENT(p)), proc.comment);
    EXPECT_EQ(al::NGRIDIA(p), proc.kgrid);
    // Mismatches are summed and tested once for each process, so that a wrong layout gives one
    // failure with a count instead of one for each grid point. Values are compared exactly, after
    // the same narrowing to float that the record applies.
    int bad = 0;
    for (int n = 1; n <= al::XVAR.extent(5); ++n)
      for (int t = 1; t <= al::XVAR.extent(4); ++t)
        for (int k = 1; k <= al::XVAR.extent(3); ++k)
          for (int j = 1; j <= al::XVAR.extent(2); ++j)
            for (int i = 1; i <= al::XVAR.extent(1); ++i)
              bad += al::XVAR(i, j, k, t, n, p) !=
                     static_cast<float>(fixtures::group_value(desc, g, i, j, k, t, n, p));
    EXPECT_EQ(bad, 0) << "values of process " << p;
  }
  for (int t = 1; t <= static_cast<int>(g.times.size()); ++t) {
    // Some types have one column of times and others one for each N index; whichever it is, each
    // column is expected to repeat the same times.
    for (int c = 1; c <= al::XTRAJT.extent(2); ++c)
      EXPECT_EQ(al::XTRAJT(t, c), static_cast<float>(g.times[static_cast<std::size_t>(t - 1)]));
    // The current date is the start date of the experiment plus the time in seconds. The rows of
    // XDATIME checked here fit four dates of four values each: 1 and 5 are the years of the first
    // two, 10 is the month of the third, 15 and 16 are the day and the seconds of the fourth.
    const fixtures::Date cur = fixtures::add_seconds(desc.dtexp, g.times[static_cast<std::size_t>(t - 1)]);
    EXPECT_EQ(al::XDATIME(1, t), static_cast<float>(desc.dtexp.year));
    EXPECT_EQ(al::XDATIME(5, t), static_cast<float>(desc.dtseg.year));
    EXPECT_EQ(al::XDATIME(10, t), static_cast<float>(desc.dtmod.month));
    EXPECT_EQ(al::XDATIME(15, t), static_cast<float>(cur.day));
    EXPECT_EQ(al::XDATIME(16, t), static_cast<float>(cur.seconds));
  }
  // The three position arrays have the same index order (level, time, N) but not the same extents,
  // and a type may have none of them, so each is skipped if absent and walked over its own
  // extents. For an SSOL group X has a single level and a single time while Z has every level.
  support::FArray<float, 3> *pos[3] = {&al::XTRAJX, &al::XTRAJY, &al::XTRAJZ};
  for (int c = 0; c < 3; ++c) {
    if (!pos[c]->allocated()) continue;
    // The expected point is taken at i = j = 1, since these arrays have no horizontal indices.
    auto &x = *pos[c];
    for (int n = 1; n <= x.extent(3); ++n)
      for (int t = 1; t <= x.extent(2); ++t)
        for (int k = 1; k <= x.extent(1); ++k) {
          const fixtures::Point q = fixtures::group_point(desc, g, 1, 1, k, t, n);
          EXPECT_EQ(x(k, t, n), static_cast<float>(c == 0 ? q.x : c == 1 ? q.y : q.z));
        }
  }
  // The mask has one level and one process, so both indices are fixed at 1; it varies with the
  // horizontal point, the time and the N index, and the expected value depends on N and the
  // position.
  if (al::XMASK.allocated()) {
    int bad = 0;
    for (int n = 1; n <= al::XMASK.extent(5); ++n)
      for (int t = 1; t <= al::XMASK.extent(4); ++t)
        for (int j = 1; j <= al::XMASK.extent(2); ++j)
          for (int i = 1; i <= al::XMASK.extent(1); ++i)
            bad += al::XMASK(i, j, 1, t, n, 1) != static_cast<float>(fixtures::analytic_mask(
                                                      desc, n, fixtures::grid_x(desc, 1, i), fixtures::grid_y(desc, 1, j)));
    EXPECT_EQ(bad, 0) << "mask values";
  }
}

// Runs the check and the read on one group of each type in the default description, and compares
// shapes, traces and contents. The store is freed at the end of each turn, so a shape left over
// from one type cannot satisfy the next.
TEST_F(GroupLoad, AGroupOfEachTypeLoadsWhole) {
  ModelDescription desc;
  attach(desc, "run1");
  struct Case {
    const char *name;
    std::vector<long> xvar;
    bool x, y, z, mask;
  };
  // The extents of the file's grid include its border points, so they come from the fixture
  // helpers rather than from the interior sizes in the description.
  const int iiu = fixtures::iiu(desc), iju = fixtures::iju(desc), iku = fixtures::iku(desc);
  const std::vector<Case> cases = {
      {"THM", {iiu, iju, iku, 3, 1, 1}, false, false, false, false},
      {"TH___Z1", {1, 1, iku, 3, 2, 3}, false, false, false, true},
      {"STATIONS", {1, 1, 3, 3, 2, 2}, true, true, true, false},
      {"SPECU", {4, 1, 1, 3, 1, 1}, false, false, false, false},
      {"DRIFT", {1, 1, 4, 3, 1, 2}, true, true, true, false},
      {"AIRCRAFT", {1, 1, 2, 4, 1, 2}, true, true, true, false},
      {"RSOUND", {1, 1, 1, 10, 1, 3}, true, true, true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The traces counted below are printed only at this verbosity. It is a shared variable, so it
    // goes back to 0 right after the load, before an assertion can leave the test.
    modd_resolvcar::NVERBIA = 1;
    const auto lines = load(c.name);
    modd_resolvcar::NVERBIA = 0;
    ASSERT_FALSE(al::LPBREAD) << joined(lines);
    EXPECT_TRUE(sr::LGROUP);
    // The traces: one " DIM " line; the mask extents before and after the
    // allocation and once more after the X positions; the texts of each
    // kind right after their record, each unit after its blanking line.
    EXPECT_EQ(count_lines(lines, " DIM "), 1) << joined(lines);
    EXPECT_EQ(count_lines(lines, " IIMASK,IJMASK,IKMASK,ITMASK,INMASK,IPMASK "), 3) << joined(lines);
    // The sixth extent is the number of processes, which is also how many titles, units and
    // comments the traces have to show.
    const int ip = static_cast<int>(c.xvar[5]);
    EXPECT_EQ(count_lines(lines, " **read_diachro CUNITE AP MISE A BLANC ILENUNITE JJ "), ip);
    // Each trace line is reduced to one letter by the text it starts with, and the letters are
    // compared as a string. With two processes the order due is TTBUBUCC: both titles, then a
    // blanking line and a unit for each process, then both comments.
    std::string kinds, due;
    const std::pair<const char *, char> kind[] = {
        {"  TITRE ", 'T'}, {"  **read_diachro CUNITE", 'B'}, {"  UNITE", 'U'}, {"  COMMENT", 'C'}};
    for (const std::string &l : lines)
      for (const auto &[start, letter] : kind)
        if (l.rfind(start, 0) == 0) kinds += letter;
    for (const char *part : {"T", "BU", "C"})
      for (int p = 0; p < ip; ++p) due += part;
    EXPECT_EQ(kinds, due);
    EXPECT_EQ(extents6(al::XVAR), c.xvar);
    EXPECT_EQ(al::XTRAJX.allocated(), c.x);
    EXPECT_EQ(al::XTRAJY.allocated(), c.y);
    EXPECT_EQ(al::XTRAJZ.allocated(), c.z);
    EXPECT_EQ(al::XMASK.allocated(), c.mask);
    expect_group(desc, fixtures::group_named(desc, c.name));
    // Frees the group and checks that nothing stays, which covers the position and mask arrays for
    // the types that have them.
    zephlot::free_loaded_group();
    EXPECT_TRUE(store_empty());
  }
}

// Reads three groups in a row without resetting the shared sub-domain and flags, because the point
// is what the third read leaves alone. The order of the reads matters: the values expected after
// "ST" are those set by "FLAT".
TEST_F(GroupLoad, SubDomainFlagsAndTheirPersistenceAfterAShortDim) {
  ModelDescription desc;
  Group box = fixtures::cart_group("BOX", {fixtures::theta_process()});
  // The six numbers are the low i, j, k and then the high i, j, k. The extents that follow are
  // high minus low plus one: 5-2+1 = 4, 4-3+1 = 2 and 3-2+1 = 2, as expected of XVAR below.
  box.box = {2, 3, 2, 5, 4, 3};
  Group flat = fixtures::cart_group("FLAT", {fixtures::theta_process()});
  flat.box.kl = flat.box.kh = 2;
  flat.kcp = true;
  desc.groups = {box, flat, fixtures::ssol_group("ST", {fixtures::theta_process()}, {{1., 2.}}, {10., 20.})};
  // Compression word 2 is no compression.
  for (auto &rec : fixtures::model_records(desc))
    if (rec.first == "BOX.DIM") {
      // The .DIM data are the last 34 words of the record, so counting back from the end skips the
      // header whatever its length. Offset 15 is word 16 of the data.
      rec.second[rec.second.size() - 34 + 15] = 2;
      desc.replace.push_back(rec);
    }
  attach(desc, "run1");

  read("BOX");
  ASSERT_FALSE(al::LPBREAD);
  // The sub-domain is kept in indices of the file's grid even though XVAR itself is numbered from
  // 1 over the smaller box.
  EXPECT_EQ((std::vector<int>{lh::NIL, lh::NJL, lh::NKL, lh::NIH, lh::NJH, lh::NKH}),
            (std::vector<int>{2, 3, 2, 5, 4, 3}));
  EXPECT_FALSE(lh::LICP);
  EXPECT_EQ(extents6(al::XVAR), (std::vector<long>{4, 2, 2, 3, 1, 1}));
  expect_group(desc, box);
  zephlot::free_loaded_group();

  // Sets the state that the next read must not touch: levels 2 to 2 and the k compression flag.
  read("FLAT");
  EXPECT_TRUE(lh::LKCP);
  EXPECT_FALSE(lh::LICP);
  zephlot::free_loaded_group();

  read("ST");  // a 25-word ".DIM" leaves the sub-domain and the flags
  ASSERT_FALSE(al::LPBREAD);
  EXPECT_EQ(lh::CTYPE, "SSOL");
  EXPECT_EQ((std::vector<int>{lh::NKL, lh::NKH}), (std::vector<int>{2, 2}));
  EXPECT_TRUE(lh::LKCP);
}

// The process number is part of the record name, so it takes one, two or three digits. The
// processes checked lie on both sides of each change of width, where a badly built name would pick
// up another process's record.
TEST_F(GroupLoad, ProcessesTenAndAHundredReadTheirOwnRecords) {
  ModelDescription desc;
  desc.nimax = 3, desc.njmax = 2, desc.nkmax = 1;
  std::vector<fixtures::Process> procs;
  // Each process is made recognisable by its number: at time 3600 its value is 1000 p + 1, so
  // process 10 gives 10001, and its grid number is 1 + p % 7, which makes 4 for process 10 and 3
  // for process 100.
  for (int p = 1; p <= 100; ++p)
    procs.push_back({"P" + std::to_string(p), "u", "c", 1 + p % 7,
                     [p](const fixtures::Point &q) { return 1000. * p + q.t / 3600.; }});
  desc.groups = {fixtures::cart_group("ABC", procs, {3600.})};
  attach(desc, "run1");
  read("ABC");
  ASSERT_FALSE(al::LPBREAD);
  for (int p : {1, 9, 10, 11, 99, 100}) {
    EXPECT_EQ(al::XVAR(1, 1, 1, 1, 1, p), 1000.f * p + 1.f) << p;
    EXPECT_EQ(al::NGRIDIA(p), 1 + p % 7) << p;
    EXPECT_EQ(support::trim_right(al::CTITRE(p)), "P" + std::to_string(p));
  }
}

// The shared name takes what follows the last underscore, or the whole name if there is none,
// after trimming blanks. A name that ends in underscores leaves nothing between "MASK_" and
// ".MASK". The result is cut at 16 characters, so "MASK_ABCDEFG.MASK", with 17, loses its last
// letter.
TEST_F(GroupLoad, SharedMaskNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"THT___ZONE1", "MASK_ZONE1.MASK"}, {"RV__Z2", "MASK_Z2.MASK"},     {"SV_B", "MASK_B.MASK"},
      {"TKE", "MASK_TKE.MASK"},           {"AB___", "MASK_.MASK"},        {"A_B__C___D", "MASK_D.MASK"},
      {"X___ABCDEFG", "MASK_ABCDEFG.MAS"}, {"  RV__Z2  ", "MASK_Z2.MASK"},
  };
  for (const auto &[group, mask] : cases) EXPECT_EQ(zephlot::shared_mask_name(group), mask) << group;
}

TEST_F(GroupLoad, MaskUnderTheSharedNameOrAbsent) {
  ModelDescription desc;
  Group shared = fixtures::mask_group("TH___Z1", {fixtures::budget_process(1, "ADV")});
  shared.mask_record = "MASK_Z1.MASK";
  Group lost = fixtures::mask_group("RV___Z9", {fixtures::budget_process(1, "ADV")});
  // The shared name derived from "RV___Z9" is MASK_Z9.MASK, so storing the mask under Z8 leaves it
  // out of reach of both lookups.
  lost.mask_record = "MASK_Z8.MASK";
  Group unlike = fixtures::mask_group("SV___Z7", {fixtures::budget_process(1, "ADV")});
  unlike.mask_record = "MASK_Z7.MASK";
  desc.groups = {shared, lost, unlike};
  // A shared mask that does not fit the group (one value short).
  for (const auto &rec : fixtures::model_records(desc))
    if (rec.first == "MASK_Z7.MASK")
      desc.replace.emplace_back(rec.first, fixtures::Words(rec.second.begin(), rec.second.end() - 1));
  attach(desc, "run1");

  // The line counted here names both records, the one that is absent and the one tried next; the
  // values are then compared as for a mask found under the group's own name.
  auto lines = read("TH___Z1");
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  EXPECT_EQ(count_lines(lines, "  Absence TH___Z1.MASK Recherche MASK_Z1.MASK"), 1) << joined(lines);
  expect_group(desc, shared);
  zephlot::free_loaded_group();

  lines = read("RV___Z9");
  // A mask that cannot be found is reported but is not a failure: LPBREAD stays down and the
  // values are kept. XMASK must be allocated and zero rather than absent, so that code using it
  // afterwards has an array to read.
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(count_lines(lines, " PB ou ABSENCE ENR. de nomMASK_Z9.MASK     ou RV___Z9.MASK    "), 1) << joined(lines);
  EXPECT_EQ(count_lines(lines, " Impossibilite de tracer des MASQUES"), 1);
  ASSERT_TRUE(al::XMASK.allocated());
  EXPECT_TRUE(al::XVAR.allocated());
  for (float m : al::XMASK) EXPECT_EQ(m, 0.f);
  zephlot::free_loaded_group();

  // A shared record of the wrong length is handled like a missing one; none of its values may
  // reach the mask.
  lines = read("SV___Z7");
  EXPECT_FALSE(al::LPBREAD);
  EXPECT_EQ(count_lines(lines, " Impossibilite de tracer des MASQUES"), 1) << joined(lines);
  ASSERT_TRUE(al::XMASK.allocated());
  for (float m : al::XMASK) EXPECT_EQ(m, 0.f);
}

// Each failure: its message, LPBREAD, and nothing left in the store.
TEST_F(GroupLoad, FailuresLeaveTheStoreEmpty) {
  // The faults are put into copies of the good records that the fixture would write, one fault for
  // each group, so each message can be tied to a single cause.
  ModelDescription desc;
  desc.nimax = 3, desc.njmax = 2, desc.nkmax = 1;
  // Every process here is the same one, because these cases depend on the number of processes and
  // the record names, not on values.
  auto cart = [](const std::string &name, int nproc = 1) {
    std::vector<fixtures::Process> p(static_cast<std::size_t>(nproc), fixtures::theta_process());
    return fixtures::cart_group(name, p, {3600.});
  };
  desc.groups = {cart("SHORTP"), cart("NOPROC"), cart("NODATIM"), cart("BADTYPE"), cart("BADDIM"),
                 cart("LONGNAME10", 10), cart("TWELVECHARSX"), cart("SSOLDIM")};
  for (const auto &rec : fixtures::model_records(desc)) {
    if (rec.first == "SHORTP.PROC1") desc.replace.emplace_back(rec.first, fixtures::Words(rec.second.begin(), rec.second.end() - 1));
    if (rec.first == "BADTYPE.TYPE") desc.replace.emplace_back(rec.first, fixtures::Words(rec.second.begin(), rec.second.end() - 1));
    // Removing 9 of the 34 words leaves 25, which is a valid length for an SSOL group but not for
    // this CART one. The SSOLDIM case is the reverse: a 34-word record under a type that calls for
    // 25. The length due therefore depends on the type read before it.
    if (rec.first == "BADDIM.DIM") desc.replace.emplace_back(rec.first, fixtures::Words(rec.second.begin(), rec.second.end() - 9));
    if (rec.first == "SSOLDIM.TYPE") desc.replace.emplace_back(rec.first, fixtures::model_record(0, "", fixtures::text_words("SSOL")));
  }
  // These two records are not written at all, unlike the shortened ones above, and give the ABSENT
  // message instead of the one about length.
  desc.omit = {"NOPROC.PROC1", "NODATIM.DATIM"};
  attach(desc, "run1");

  struct Case {
    std::string group, message;
  };
  const std::vector<Case> cases = {
      {"MISSING", " PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : MISSING"},
      {"SHORTP", " ENREGISTREMENT SHORTP.PROC1 D'UNE LONGUEUR AUTRE QUE CELLE DONNEE PAR .DIM"},
      {"NOPROC", " ENREGISTREMENT NOPROC.PROC1 ABSENT"},
      {"NODATIM", " ENREGISTREMENT NODATIM.DATIM ABSENT"},
      {"BADTYPE", " ENREGISTREMENT BADTYPE.TYPE"},  // 3 words: unreadable as a type
      {"BADDIM", " ENREGISTREMENT BADDIM.DIM D'UNE LONGUEUR"},
      {"SSOLDIM", " ENREGISTREMENT SSOLDIM.DIM D'UNE LONGUEUR"},  // 34 words where 25 are due
      {"LONGNAME10", " NOM DE GROUPE LONGNAME10 TROP LONG POUR SES"},
  };
  // Goes through load(), so a failure may come from the check or from the reader; either way the
  // store has to be empty and the message printed exactly once. For LONGNAME10 the names ".PROC1"
  // and ".PROC10" become the same once cut at 16 characters, which is why ten processes are needed
  // to provoke it.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.group);
    const auto lines = load(c.group);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(store_empty());
    EXPECT_EQ(count_lines(lines, c.message), 1) << joined(lines);
  }
  // A cut that keeps the names apart is kept: ".TYPE" read as ".TYP".
  const auto lines = load("TWELVECHARSX");
  EXPECT_FALSE(al::LPBREAD) << joined(lines);
  EXPECT_EQ(lh::CTYPE, "CART");
}

// A ".DIM" whose extents no record of the group holds is refused before
// anything is sized or named from it: no loop over two thousand million
// processes, no count that overflows, no store larger than the records.
TEST_F(GroupLoad, ExtentsThatNoRecordHoldsAreRefusedBeforeAnythingIsSized) {
  // The cases change only words of the .DIM record and leave the other records as they were. This
  // sets what the .DIM claims against what the file really holds.
  ModelDescription desc;
  desc.nimax = 3, desc.njmax = 2, desc.nkmax = 1;
  // Words 4 to 9 are the extents of XVAR and words 29 to 34 those of the mask. Five extents of
  // 100000 make 10^25, beyond 64 bits, and the message shows 9223372036854775807, so the product
  // stops at the largest value instead of wrapping. In NEGMASK the product is
  // (-1)(-1)(2147483647), a positive number, so the sign has to be tested on each extent and not
  // on the product.
  const struct {
    const char *group;
    std::vector<std::pair<int, std::int32_t>> words;  // .DIM word (from 1), value
    const char *message;
  } cases[] = {
      {"HUGEP", {{1, 0}, {2, 0}, {3, 0}, {9, 2147483647}}, " LE .DIM DU GROUPE HUGEP DONNE   2147483647 PROCESSUS"},
      {"MANYP", {{1, 0}, {2, 0}, {3, 0}, {9, 1000}}, " LE .DIM DU GROUPE MANYP DONNE         1000 PROCESSUS"},
      {"BIGDIM", {{4, 100000}, {5, 100000}, {6, 100000}, {7, 100000}, {8, 100000}},
       " LE .DIM DU GROUPE BIGDIM DONNE  9223372036854775807 VALEURS A L'ENREGISTREMENT .PROC"},
      {"BIGMASK", {{29, 100000}, {30, 100000}, {31, 100000}, {32, 100000}, {33, 100000}, {34, 100000}},
       " LE .DIM DU GROUPE BIGMASK DONNE  9223372036854775807 VALEURS A L'ENREGISTREMENT .MASK"},
      // Within the largest record, but not what the records hold: refused
      // on the records' lengths, before the store is allocated for them.
      {"WIDE", {{1, 0}, {2, 0}, {3, 0}, {4, 150}, {5, 1000}, {6, 1000}, {9, 999}}, " ENREGISTREMENT WIDE.PROC1 D'UNE LONGUEUR AUTRE"},
      {"LONGT", {{1, 100}, {9, 999}}, " ENREGISTREMENT LONGT.TITRE D'UNE LONGUEUR AUTRE"},
      {"MORET", {{7, 20}}, " ENREGISTREMENT MORET.PROC1 D'UNE LONGUEUR AUTRE"},
      // Negative extents size nothing, yet the reader looped over them.
      {"NEGMASK", {{29, -1}, {30, -1}, {31, 1}, {32, 1}, {33, 2147483647}, {34, 1}},
       " LE .DIM DU GROUPE NEGMASK DONNE LA DIMENSION NEGATIVE           -1. GROUPE NON CHARGE "},
      {"NEGI", {{4, -3}}, " LE .DIM DU GROUPE NEGI DONNE LA DIMENSION NEGATIVE           -3. GROUPE NON CHARGE "},
  };
  // The groups are built from the same table as the faults, so a new case needs only a new row.
  for (const auto &c : cases)
    desc.groups.push_back(fixtures::cart_group(c.group, {fixtures::theta_process()}, {3600.}));
  for (const auto &rec : fixtures::model_records(desc))
    for (const auto &c : cases)
      if (rec.first == std::string(c.group) + ".DIM") {
        fixtures::Words w = rec.second;
        // A record starts with two words, the second being the length of a comment that follows
        // them; the data begin after that comment. With an empty comment, data word 9 is therefore
        // at index 10.
        const std::size_t data = 2 + static_cast<std::size_t>(w[1]);
        // The new value replaces a word in place, so the record keeps its length and passes the
        // length test of .DIM itself; what has to stop it is a test of the values.
        for (auto [k, v] : c.words) w[data + static_cast<std::size_t>(k - 1)] = v;
        desc.replace.emplace_back(rec.first, w);
      }
  attach(desc, "run1");
  for (const auto &c : cases) {
    SCOPED_TRACE(c.group);
    // WIDE shows why the order of the tests matters: 150 x 1000 x 1000 is 150 million values in
    // one process, and 999 processes of that would ask for about 600 gigabytes of floats if the
    // store were sized before the record lengths were compared.
    const auto lines = read(c.group);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(store_empty());
    EXPECT_EQ(count_lines(lines, c.message), 1) << joined(lines);
  }
}

// The reader has a message of its own for a group without records, different from that of the
// check. Comparing the whole output, not a count, also proves that nothing else is printed.
TEST_F(GroupLoad, MissingGroupReadDirectlyPrintsItsTwoLinesOnce) {
  ModelDescription desc;
  attach(desc, "run1");
  // A type set beforehand shows that the failed read leaves the type of the previous group in
  // place.
  lh::CTYPE = "RSPL";
  const auto lines = read("NOSUCH");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(store_empty());
  EXPECT_EQ(lh::CTYPE, "RSPL");
  EXPECT_EQ(lines, (std::vector<std::string>{"  ERREUR D'ORTHOGRAPHE OU DE SYNTAXE DANS VOTRE DIRECTIVE ",
                                             "  VERIFIEZ ET RENTREZ LA A NOUVEAU "}));
}

// Takes the check through plain names, numbered series, ranges written in the name and names that
// are refused, each time with and without LTYPE. With LTYPE only the type and the names of the
// series are wanted, so nothing may be left in the store.
TEST_F(GroupLoad, GroupCheckAnswers) {
  ModelDescription desc;
  desc.nimax = 3, desc.njmax = 2, desc.nkmax = 1;
  desc.groups = {fixtures::cart_group("THM", {fixtures::theta_process()}, {3600.})};
  // Adds the members numbered first to last to the file; the last argument is the number of
  // digits, where 2 gives EVEN02 and 0 gives GRP1.
  auto add = [&](const Group &base, int first, int last, int step, int digits) {
    for (Group &g : fixtures::numbered_groups(base, first, last, step, digits)) desc.groups.push_back(g);
  };
  const Group one = fixtures::cart_group("X", {fixtures::tke_process()}, {3600., 7200.});
  Group g = one;
  g.name = "GRP", add(g, 1, 12, 1, 0);
  g.name = "EVEN", add(g, 2, 6, 2, 2);
  g.name = "SOLO", add(g, 5, 5, 1, 0);
  // Gives the numbers 1, 2, 3, 5 and 7, whose steps are 1, 1, 2 and 2, so no single increment
  // describes the series.
  g.name = "UNEVEN", add(g, 1, 3, 1, 0), add(g, 5, 7, 2, 0);
  attach(desc, "run1");

  // The numbers and names of a row are compared only when cgpnam is filled in; rows with an empty
  // one check just the flags, the store and the message.
  struct Case {
    std::string name;
    bool failed;
    int nam1, nam2, step, nbcnum;
    std::string cgpnam, first, last;
    std::string message;  // printed once ("" none checked)
  };
  // GRP01-12 and GRP1-12 differ only in the width of the first number. The first asks for
  // two-digit names such as GRP01, which the file does not hold, and fails with its names already
  // recorded; the second matches GRP1 to GRP12.
  const std::vector<Case> cases = {
      {"GRP", false, 1, 12, 1, 0, "GRP", "GRP1", "GRP12", ""},
      {"EVEN", false, 2, 6, 2, 2, "EVEN", "EVEN02", "EVEN06", ""},
      {"SOLO", false, 5, 5, 1, 0, "SOLO", "SOLO5", "SOLO5", ""},
      {"GRP01-12", true, 1, 12, 1, 2, "GRP", "GRP01", "GRP12", " VRAISEMBLABLEMENT PB AVEC LE NOM DU GROUPE : GRP01-12"},
      {"GRP1-12", false, 1, 12, 1, 0, "GRP", "GRP1", "GRP12", ""},
      {"UNEVEN", true, 1, 7, 1, 0, "", "", "", " Increment Numero Nom Groupe non constant : CAS NON PREVU "},
      {"PABSM", true, 0, 0, 1, 0, "", "", "", ""},
      {"UM1", true, 0, 0, 1, 0, "", "", "", ""},
      {"UM3", true, 0, 0, 1, 0, "", "", "", " PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : UM3"},
      {"A-12345", true, 0, 0, 1, 0, "", "", "", " VERIFIEZ ET RENTREZ A NOUVEAU VOTRE DIRECTIVE "},
      {"NPROFILE", true, 0, 0, 1, 0, "", "", "", ""},
  };
  for (const bool ltype : {true, false}) {
    for (const Case &c : cases) {
      SCOPED_TRACE(c.name + (ltype ? " (type only)" : ""));
      // The previous turn may have left a loaded series, which would break the test for an empty
      // store at the end of this one.
      zephlot::free_loaded_group();
      sr::LTYPE = ltype;
      // Cleared so that the numbers compared below come from this check and not from the turn
      // before.
      sr::NAM1 = sr::NAM2 = 0;
      const auto lines = load(c.name);
      // LTYPE is shared and would turn later loads into type-only checks, so it is lowered before
      // the expectations.
      sr::LTYPE = false;
      EXPECT_FALSE(sr::LGROUP);
      // With LTYPE a range is recorded without being read, so it cannot fail.
      const bool failed = c.failed && !(ltype && c.name == "GRP01-12");
      EXPECT_EQ(al::LPBREAD, failed) << joined(lines);
      if (!c.cgpnam.empty()) {
        EXPECT_EQ(sr::NAM1, c.nam1);
        EXPECT_EQ(sr::NAM2, c.nam2);
        EXPECT_EQ(sr::NBCNUM, c.nbcnum);
        EXPECT_EQ(support::trim_right(sr::CGPNAM), c.cgpnam);
        EXPECT_EQ(support::trim_right(sr::CGPNAM1), c.first);
        EXPECT_EQ(support::trim_right(sr::CGPNAM2), c.last);
        // A range written in the name is not probed when only its names are wanted.
        const bool range = c.name.find('-') != std::string::npos;
        if (!(ltype && range)) {
          EXPECT_EQ(sr::NINCRNAM, c.step);
        }
      }
      if (ltype || failed) {
        EXPECT_TRUE(store_empty());
      }
      // The message is looked for in a full check, and in a type-only one just when it fails,
      // because a type-only check that succeeds does not reach the step that would print it.
      if (!c.message.empty() && !(ltype && !failed)) {
        EXPECT_EQ(count_lines(lines, c.message), 1) << joined(lines);
      }
      // One such line for each name given: the members of a series are examined without going
      // through the printed entry of the check again.
      EXPECT_EQ(count_lines(lines, " VERIF_GROUP HGROUP "), 1);
    }
  }
  // A group that exists is left to the caller.
  load("THM");
  EXPECT_TRUE(sr::LGROUP);
  EXPECT_EQ(lh::CTYPE, "CART");
}

// The check itself joins the members end to end along time, so LGROUP is false afterwards and the
// group is already in the store.
TEST_F(GroupLoad, NumberedRangeLoadsAsOneGroupAlongTime) {
  ModelDescription desc;
  desc.nimax = 4, desc.njmax = 3, desc.nkmax = 2;
  const Group base = fixtures::cart_group("GRP", {fixtures::tke_process(), fixtures::theta_process()}, {3600., 7200.});
  const auto members = fixtures::numbered_groups(base, 1, 12, 1, 2);
  desc.groups = members;
  attach(desc, "run1");
  const auto lines = load("GRP01-12");
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  EXPECT_FALSE(sr::LGROUP);
  // Interior sizes 4, 3 and 2 become 6, 5 and 4 with the border points, and twelve members of two
  // times each make 24 times.
  EXPECT_EQ(extents6(al::XVAR), (std::vector<long>{6, 5, 4, 24, 1, 2}));
  EXPECT_EQ(extents(al::XTRAJT, 2), (std::vector<long>{24, 1}));
  EXPECT_EQ(extents(al::XDATIME, 2), (std::vector<long>{16, 24}));
  for (int m = 1; m <= 12; ++m)
    for (int t = 1; t <= 2; ++t) {
      const Group &g = members[static_cast<std::size_t>(m - 1)];
      // Position of time t of member m on the joined axis: member 12, time 2 lands at 2 x 11 + 2 =
      // 24, the last one.
      const int jt = 2 * (m - 1) + t;
      EXPECT_EQ(al::XTRAJT(jt, 1), static_cast<float>(g.times[static_cast<std::size_t>(t - 1)]));
      EXPECT_EQ(al::XDATIME(16, jt), static_cast<float>(fixtures::add_seconds(desc.dtexp, g.times[t - 1]).seconds));
      for (int p = 1; p <= 2; ++p)
        EXPECT_EQ(al::XVAR(3, 2, 4, jt, 1, p), static_cast<float>(fixtures::group_value(desc, g, 3, 2, 4, t, 1, p)))
            << m << " " << t << " " << p;
    }
  EXPECT_EQ(support::trim_right(al::CTITRE(2)), "THM");
  zephlot::free_loaded_group();

  // Members that record a single column of times for their two stations:
  // the joined group, of one column per station, has those times in each.
  ModelDescription d2;
  d2.nimax = 3, d2.njmax = 2, d2.nkmax = 1;
  const Group drift = fixtures::drst_group("DR", {fixtures::tke_process()}, {{1., 2.}, {3., 4.}}, {10., 20.}, 1., 0.,
                                           {3600., 7200.});
  d2.groups = fixtures::numbered_groups(drift, 1, 2);
  for (const auto &rec : fixtures::model_records(d2)) {
    if (rec.first == "DR1.DIM" || rec.first == "DR2.DIM") {
      auto r = rec;
      // In the 25-word form the number of time columns is word 10, offset 9 from the start of the
      // data. It has to change together with the .TRAJT record rewritten below, or the lengths
      // would not agree.
      r.second[r.second.size() - 25 + 9] = 1;  // one column of times
      d2.replace.push_back(r);
    }
    for (const Group &g : d2.groups)
      if (rec.first == g.name + ".TRAJT")
        d2.replace.emplace_back(rec.first, fixtures::model_record(0, "", fixtures::real_words(g.times)));
  }
  // Attached under number 2 beside the first file, so that the load below also goes through a slot
  // other than 1.
  attach(d2, "run2", 2);
  const auto drl = load("DR", 2);
  ASSERT_FALSE(al::LPBREAD) << joined(drl);
  ASSERT_EQ(extents(al::XTRAJT, 2), (std::vector<long>{4, 2}));
  // The two members carry on from each other: 3600 and 7200 from the first, 10800 and 14400 from
  // the second. The same four times are due in both columns.
  for (int t = 1; t <= 4; ++t)
    for (int n = 1; n <= 2; ++n) EXPECT_EQ(al::XTRAJT(t, n), 3600.f * static_cast<float>(t)) << t << " " << n;
}

// Members of several N indices (stations) and processes: the values of
// each member go to their times for every N and process, as a copy would
// put them; a member whose second process cannot be read refuses the
// series after its first process went to the joined group.
TEST_F(GroupLoad, NumberedRangeOfSeveralStationsJoinsEveryValue) {
  ModelDescription desc;
  desc.nimax = 4, desc.njmax = 3, desc.nkmax = 3;
  const Group base = fixtures::ssol_group("ST", {fixtures::tke_process(), fixtures::theta_process()},
                                          {{1., 2.}, {3., 1.}, {2., 3.}}, {10., 400., 900.}, {3600., 7200.});
  const auto members = fixtures::numbered_groups(base, 1, 4);
  desc.groups = members;
  // Three members of one time each; only the second process of the last one is shortened, so the
  // fault comes as late as it can.
  Group bad = fixtures::ssol_group("BD", {fixtures::tke_process(), fixtures::theta_process()}, {{1., 2.}, {3., 1.}},
                                   {10., 400.}, {3600.});
  for (const Group &g : fixtures::numbered_groups(bad, 1, 3)) desc.groups.push_back(g);
  for (const auto &rec : fixtures::model_records(desc))
    if (rec.first == "BD3.PROC2")
      desc.replace.emplace_back(rec.first, fixtures::Words(rec.second.begin(), rec.second.end() - 1));
  attach(desc, "run1");
  const auto lines = load("ST1-4");
  ASSERT_FALSE(al::LPBREAD) << joined(lines);
  ASSERT_EQ(extents6(al::XVAR), (std::vector<long>{1, 1, 3, 8, 3, 2}));
  // Time t of member m is at 2(m-1)+t for each N index and each process: the first time of member
  // 3 is time 5 at all three stations. Mixing up the N index and the time would still fill the
  // array, and only the values would show it.
  int wrong = 0;
  for (int m = 1; m <= 4; ++m)
    for (int t = 1; t <= 2; ++t)
      for (int n = 1; n <= 3; ++n)
        for (int p = 1; p <= 2; ++p)
          for (int k = 1; k <= 3; ++k)
            wrong += al::XVAR(1, 1, k, 2 * (m - 1) + t, n, p) !=
                     static_cast<float>(fixtures::group_value(desc, members[static_cast<std::size_t>(m - 1)], 1, 1, k,
                                                              t, n, p));
  EXPECT_EQ(wrong, 0);
  zephlot::free_loaded_group();

  const auto refused = load("BD1-3");
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_TRUE(store_empty());
  EXPECT_EQ(count_lines(refused, " ENREGISTREMENT BD3.PROC2"), 1) << joined(refused);
}

// Each series has one reason for refusal. A member that loads on its own is not enough: the whole
// series is dropped, the store emptied and one closing line printed.
TEST_F(GroupLoad, SeriesWithAGapOrUnlikeMembersIsRefused) {
  ModelDescription desc;
  desc.nimax = 3, desc.njmax = 2, desc.nkmax = 1;
  const Group base = fixtures::cart_group("GAP", {fixtures::tke_process()}, {3600.});
  // Builds members one at a time to leave out 3 and 4. Both ways of naming the series, "GAP" and
  // "GAP1-6", must report the first missing number.
  for (int m : {1, 2, 5, 6}) desc.groups.push_back(fixtures::numbered_groups(base, m, m)[0]);
  Group odd = fixtures::cart_group("ODD", {fixtures::tke_process()}, {3600.});
  for (Group &g : fixtures::numbered_groups(odd, 1, 3)) desc.groups.push_back(g);
  desc.groups.back().box.kl = desc.groups.back().box.kh = 2;  // ODD3 has one level only
  Group typ = fixtures::cart_group("TYP", {fixtures::tke_process()}, {3600.});
  for (Group &g : fixtures::numbered_groups(typ, 1, 2)) desc.groups.push_back(g);
  // Replaces the second member by a group of another type under the same name. The series is
  // compared with its first member, so the message names TYP2 against TYP1.
  desc.groups.back() = fixtures::spxy_group("TYP2", {fixtures::tke_process()}, {7200.});
  // Members of a type that has no shapes of its own.
  Group unk = fixtures::ssol_group("UNK", {fixtures::tke_process()}, {{1., 2.}}, {10.}, {3600.});
  for (Group &g : fixtures::numbered_groups(unk, 1, 2)) desc.groups.push_back(g);
  for (const auto &rec : fixtures::model_records(desc))
    if (rec.first == "UNK1.TYPE" || rec.first == "UNK2.TYPE")
      desc.replace.emplace_back(rec.first, fixtures::model_record(0, "", fixtures::text_words("ABCD")));
  attach(desc, "run1");
  struct Case {
    std::string name, message;
  };
  for (const Case &c : std::vector<Case>{{"GAP", " LE GROUPE GAP3 MANQUE DANS LA SERIE"},
                                         {"GAP1-6", " LE GROUPE GAP3 MANQUE DANS LA SERIE"},
                                         {"ODD", " LE GROUPE ODD3 N'A PAS LE TYPE OU LES DIMENSIONS DE ODD1"},
                                         {"TYP", " LE GROUPE TYP2 N'A PAS LE TYPE OU LES DIMENSIONS DE TYP1"},
                                         {"UNK", " TYPE DE GROUPE ABCD INCONNU"}}) {
    SCOPED_TRACE(c.name);
    const auto lines = load(c.name);
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(store_empty());
    EXPECT_EQ(count_lines(lines, c.message), 1) << joined(lines);
    EXPECT_EQ(count_lines(lines, " NON CHARGEE"), 1) << joined(lines);
  }
}

TEST_F(GroupLoad, TypeRecordThatCannotBeReadIsAFailure) {
  ModelDescription desc;
  desc.groups = {fixtures::cart_group("BADT", {fixtures::theta_process()})};
  for (const auto &rec : fixtures::model_records(desc))
    if (rec.first == "BADT.TYPE") desc.replace.emplace_back(rec.first, fixtures::Words(rec.second.begin(), rec.second.end() - 2));
  attach(desc, "run1");
  sr::LGROUP = true;  // a stale answer of an earlier check
  // Calls the check without load(), so the LGROUP seen afterwards is its own answer and no read
  // follows that could add messages.
  al::LPBREAD = false;
  const auto lines = fixtures::output_of([&] { zephlot::verif_group(file(), listing(), "BADT"); });
  EXPECT_TRUE(al::LPBREAD);
  EXPECT_FALSE(sr::LGROUP);
  EXPECT_EQ(count_lines(lines, " ENREGISTREMENT BADT.TYPE"), 1) << joined(lines);
}

TEST_F(GroupLoad, SeriesOfFilesJoinsAlongTimeInRuns) {
  // Two files of four times each that start again at the same times, and a
  // third whose times continue the first.
  const std::vector<double> times = {0., 3600., 7200., 10800.};
  // Makes a small file whose title marks it, so the joined group shows which file its texts came
  // from. The station's X position depends on the length of the title: 1005 for "FIRST" and 1006
  // for "SECOND".
  auto make = [&](const std::string &title, std::vector<double> t) {
    ModelDescription d;
    d.nimax = 3, d.njmax = 2, d.nkmax = 1;
    fixtures::Process p = fixtures::theta_process();
    p.title = title;
    d.groups = {fixtures::cart_group("THM", {p}, t),
                fixtures::ssol_group("ST", {p}, {{1000. + title.size(), 2.}}, {10., 20.}, t)};
    return d;
  };
  ModelDescription d1 = make("FIRST", times), d2 = make("SECOND", times),
                   d3 = make("THIRD", {14400., 18000.});
  attach(d1, "f1", 1);
  attach(d2, "f2", 2);
  attach(d3, "f3", 3);

  // nrecouv lists the first and last index of each run in turn. With all three files the times go
  // 0 to 10800, start again at 0 in the second file, and the third continues the second, which
  // makes the runs 1-4 and 5-10.
  struct Case {
    std::string files;
    int nt, runs;
    std::vector<int> nrecouv;
  };
  const std::vector<Case> cases = {
      {"_FILE1_ _FILE2_", 8, 2, {1, 4, 5, 8}},
      {"_FILE1_ _FILE3_", 6, 1, {1, 6}},
      {"_FILE1_ _FILE2_ _FILE3_", 10, 2, {1, 4, 5, 10}},
  };
  for (const Case &c : cases) {
    for (const std::string group : {"THM", "ST"}) {
      SCOPED_TRACE(c.files + " " + group);
      // Without a quoted name the directive selects files that are already attached. LFC1 is then
      // false, the sign that the group has to be joined over several files.
      directive("X " + c.files);
      ASSERT_FALSE(fd::LFC1);
      zephlot::free_loaded_group();
      // Loads the group from the first file only; realloc_and_load then takes that loaded group as
      // the start and adds the other files, so this order cannot be changed.
      load(group);
      ASSERT_FALSE(al::LPBREAD);
      const auto lines = fixtures::output_of([&] { zephlot::realloc_and_load(support::fit(group, 16)); });
      ASSERT_FALSE(al::LPBREAD) << joined(lines);
      // Each further file is checked under the name as given, blanks and all.
      EXPECT_EQ(count_lines(lines, " VERIF_GROUP HGROUP " + support::fit(group, 16)),
                static_cast<int>(std::count(c.files.begin(), c.files.end(), 'F')) - 1);
      EXPECT_EQ(al::XVAR.extent(4), c.nt);
      EXPECT_EQ(al::XTRAJT.extent(1), c.nt);
      EXPECT_EQ(al::XDATIME.extent(2), c.nt);
      EXPECT_EQ(modd_resolvcar::NBRECOUV, c.runs);
      for (std::size_t k = 0; k < c.nrecouv.size(); ++k)
        EXPECT_EQ(modd_resolvcar::NRECOUV(static_cast<int>(k) + 1), c.nrecouv[k]);
      EXPECT_EQ(support::trim_right(al::CTITRE(1)), "FIRST");
      // The fifth time is the first one taken from the next file: 14400 when that is the third
      // file, 0 when it is the second, which starts again.
      EXPECT_EQ(al::XTRAJT(5, 1), c.files == "_FILE1_ _FILE3_" ? 14400.f : 0.f);
      EXPECT_EQ(lh::CTYPE, group == "THM" ? "CART" : "SSOL");
      if (group == "ST") {
        // The stations do not move, so their positions have a single time and do not grow with the
        // join, unlike the values and dates.
        EXPECT_EQ(extents(al::XTRAJX, 3), (std::vector<long>{1, 1, 1}));
        EXPECT_EQ(al::XTRAJX(1, 1, 1), 1005.f);  // the first file's station
      }
    }
  }
}

TEST_F(GroupLoad, SeriesOfFilesRefusesAMissingOrUnlikeGroup) {
  // The level count makes the second file's group differ in shape, and the flag puts another group
  // in place of TEMP, which gives the third file no such group.
  auto make = [](int nk, bool with) {
    ModelDescription d;
    d.nimax = 3, d.njmax = 2, d.nkmax = nk;
    d.groups = {fixtures::cart_group(with ? "TEMP" : "TKE", {fixtures::theta_process()}, {3600.})};
    return d;
  };
  ModelDescription d1 = make(1, true), d2 = make(2, true), d3 = make(1, false);
  attach(d1, "f1", 1);
  attach(d2, "f2", 2);
  attach(d3, "f3", 3);
  for (const auto &[files, message] :
       std::vector<std::pair<std::string, std::string>>{{"_FILE1_ _FILE2_", " LE GROUPE TEMP DU FICHIER f2 DIFFERE (XVAR)"},
                                                        {"_FILE1_ _FILE3_", " PB AVEC LE NOM DU GROUPE ou DU PARAMETRE : TEMP"}}) {
    SCOPED_TRACE(files);
    directive("X " + files);
    // The group is in the first file, so this load must succeed. The failure is due in the join
    // that follows, which has to drop what was already loaded.
    load("TEMP");
    ASSERT_FALSE(al::LPBREAD);
    const auto lines = fixtures::output_of([&] { zephlot::realloc_and_load("TEMP"); });
    EXPECT_TRUE(al::LPBREAD);
    EXPECT_TRUE(store_empty());
    EXPECT_EQ(count_lines(lines, message), 1) << joined(lines);
    // The grid in force is that of the current file again.
    EXPECT_EQ(lh::CTYPE, "CART");
  }
}

// Works on XTRAJT alone, without files. A new run starts where a time is not later than the one
// before it, and the bounds of each run go to NRECOUV in pairs.
TEST(TimeRuns, CutOfTheJoinedTimes) {
  // A comparison with NaN is false both ways, so such a time does not start a new run, and 1, NaN,
  // 3, 4 stays one run of four.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> times;
    int runs;
    std::vector<int> nrecouv;
  };
  // Twelve climbs of two times each, more than the ten runs that are kept. The count stops at 10
  // with bounds up to 20, and the one line printed below tells of the rest.
  std::vector<float> saw;
  for (int r = 0; r < 12; ++r) saw.insert(saw.end(), {0.f, 1.f});
  const std::vector<Case> cases = {
      {{0.f, 0.f}, 2, {1, 1, 2, 2}},
      {{5.f}, 1, {1, 1}},
      {{1.f, nan, 3.f, 4.f}, 1, {1, 4}},
      {{1.f, 2.f, 1.5f, 3.f}, 2, {1, 2, 3, 4}},
      {saw, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case &c : cases) {
    // One column is enough, as the bounds expected here follow from the first column of times.
    al::XTRAJT.resize(static_cast<int>(c.times.size()), 1);
    for (std::size_t k = 0; k < c.times.size(); ++k) al::XTRAJT(static_cast<int>(k) + 1, 1) = c.times[k];
    const auto lines = fixtures::output_of([] { zephlot::cut_time_runs(); });
    EXPECT_EQ(modd_resolvcar::NBRECOUV, c.runs);
    for (std::size_t k = 0; k < c.nrecouv.size(); ++k)
      EXPECT_EQ(modd_resolvcar::NRECOUV(static_cast<int>(k) + 1), c.nrecouv[k]) << k;
    EXPECT_EQ(lines.size(), c.runs == 10 ? 1u : 0u);
  }
}

// Compares the two ways of sizing the store. The seventh argument chooses: 1 derives the shapes
// from the type, 2 takes those of times, positions and mask from the arguments that follow.
TEST(Store, ShapesByTypeAndByDim) {
  struct Case {
    const char *type;
    std::vector<long> xvar, xtrajt, x, z, mask;
  };
  // II 10, IJ 8, IK 5, IT 3, IN 2, IP 1.
  const std::vector<Case> cases = {
      {"CART", {10, 8, 5, 3, 2, 1}, {3, 2}, {}, {}, {}},
      {"SPXY", {10, 8, 5, 3, 2, 1}, {3, 2}, {}, {}, {}},
      {"DRST", {1, 1, 5, 3, 2, 1}, {3, 2}, {1, 3, 2}, {5, 3, 2}, {}},
      {"RAPL", {1, 1, 5, 3, 2, 1}, {3, 2}, {5, 3, 2}, {5, 3, 2}, {}},
      {"RSPL", {1, 1, 1, 3, 2, 1}, {3, 2}, {1, 3, 2}, {1, 3, 2}, {}},
      {"SSOL", {1, 1, 5, 3, 2, 1}, {3, 1}, {1, 1, 2}, {5, 1, 2}, {}},
      {"MASK", {1, 1, 5, 3, 2, 1}, {3, 1}, {}, {}, {10, 8, 1, 3, 2, 1}},
      {"XXXX", {}, {}, {}, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type);
    // The type is read from the shared variable, not passed, so it has to be set before the call.
    // An unknown one leaves values, times, positions and mask unallocated, while the dates and the
    // texts are still sized.
    lh::CTYPE = c.type;
    zephlot::alloc_fordiachro(10, 8, 5, 3, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(extents(al::XVAR, 6), c.xvar);
    EXPECT_EQ(extents(al::XTRAJT, 2), c.xtrajt);
    EXPECT_EQ(extents(al::XTRAJX, 3), c.x);
    EXPECT_EQ(extents(al::XTRAJY, 3), c.x);
    EXPECT_EQ(extents(al::XTRAJZ, 3), c.z);
    EXPECT_EQ(extents(al::XMASK, 6), c.mask);
    EXPECT_EQ(extents(al::XDATIME, 2), (std::vector<long>{16, 3}));
    EXPECT_EQ(al::CTITRE.size(), 1u);
    zephlot::free_loaded_group();
    EXPECT_TRUE(store_empty());
  }
  // From a ".DIM": the time columns, and positions and mask only when all
  // their extents are non-zero.
  lh::CTYPE = "CART";
  // After the mode come the time columns, the level, time and N extents of X, Y and Z by threes,
  // and the six mask extents. X has 0 levels and the mask 0 for N, so neither is allocated, while
  // Y gets 2 levels, 5 times and 2 for N.
  zephlot::alloc_fordiachro(4, 3, 2, 5, 2, 2, 2, 1, 0, 2, 2, 5, 5, 5, 2, 2, 2, 4, 3, 1, 5, 0, 1);
  EXPECT_EQ(extents(al::XTRAJT, 2), (std::vector<long>{5, 1}));
  EXPECT_FALSE(al::XTRAJX.allocated());
  EXPECT_EQ(extents(al::XTRAJY, 3), (std::vector<long>{2, 5, 2}));
  EXPECT_FALSE(al::XMASK.allocated());
  // The texts start as 100 blanks, so a group without units shows blanks and not leftovers.
  for (int p = 1; p <= 2; ++p) EXPECT_EQ(al::CUNITE(p), std::string(100, ' '));
  // Called without freeing first: the new call has to drop the earlier Y positions by itself,
  // since its own extents for them are zero.
  zephlot::alloc_fordiachro(4, 3, 2, 5, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 3, 1, 5, 2, 1);
  EXPECT_EQ(extents(al::XTRAJT, 2), (std::vector<long>{5, 2}));
  EXPECT_FALSE(al::XTRAJY.allocated());  // nothing of the earlier group stays
  EXPECT_EQ(extents(al::XMASK, 6), (std::vector<long>{4, 3, 1, 5, 2, 1}));
  zephlot::free_loaded_group();
  zephlot::free_loaded_group();  // on an empty store: nothing
  EXPECT_TRUE(store_empty());
}

// Mode 1 copies the loaded group into a second store and mode 3 frees that copy; the loaded group
// is not touched by either.
TEST(Store, SavedFirstOperand) {
  namespace al2 = modd_alloc2_fordiachro;
  namespace pt = modd_pt_for_ch_fordiachro;
  lh::CTYPE = "SSOL";
  zephlot::alloc_fordiachro(1, 1, 2, 3, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  al::XVAR.fill(4.f);
  al::XTRAJZ.fill(7.f);
  al::CTITRE(1) = "T";
  // The current file number goes with the copy. It is a plain number and not an array, so it is
  // still 12 after the copy has been freed.
  fd::NUMFILECUR = 12;
  zephlot::alloc2_fordiachro(1);
  EXPECT_EQ(extents(al2::XVAR2, 6), (std::vector<long>{1, 1, 2, 3, 1, 1}));
  EXPECT_EQ(al2::XVAR2(1, 1, 2, 3, 1, 1), 4.f);
  EXPECT_EQ(al2::XTRAJZ2(2, 1, 1), 7.f);
  EXPECT_EQ(al2::CTITRE2(1), "T");
  EXPECT_FALSE(al2::XMASK2.allocated());
  // The wind arrays are copied only if they are held, and none has been allocated yet at this
  // point.
  EXPECT_FALSE(pt::XUMEM.allocated());
  EXPECT_FALSE(pt::XVMEM.allocated());
  EXPECT_EQ(fd::NUMFILECUR2, 12);
  EXPECT_TRUE(al::XVAR.allocated());  // the loaded group stays
  zephlot::alloc2_fordiachro(3);
  EXPECT_FALSE(al2::XVAR2.allocated());
  EXPECT_FALSE(al2::XTRAJZ2.allocated());
  EXPECT_EQ(fd::NUMFILECUR2, 12);

  // Now that both components exist, the same call saves them too. XU alone is filled, so its copy
  // is checked by value and that of XV by allocation.
  pt::XU.resize(1, 1, 2, 3, 1, 1);
  pt::XV.resize(1, 1, 2, 3, 1, 1);
  pt::XU.fill(1.f);
  modd_resolvcar::NVERBIA = 1;
  auto lines = fixtures::output_of([] { zephlot::alloc2_fordiachro(1); });
  // One line stands for both components, on saving as on freeing.
  EXPECT_EQ(lines, std::vector<std::string>{"  ** ALLOC2 XUMEM alloue"});
  EXPECT_EQ(pt::XUMEM(1, 1, 1, 1, 1, 1), 1.f);
  EXPECT_TRUE(pt::XVMEM.allocated());
  lines = fixtures::output_of([] { zephlot::alloc2_fordiachro(3); });
  EXPECT_EQ(lines, std::vector<std::string>{"  ** ALLOC2 XUMEM desalloue"});
  EXPECT_FALSE(pt::XUMEM.allocated());
  lines = fixtures::output_of([] { zephlot::alloc2_fordiachro(3); });  // nothing held: nothing
  EXPECT_TRUE(lines.empty());
}

}  // namespace

// The columns of a sounding: the values read for a few columns are those of
// the whole read, at the grid's corners too, the window moved back inside
// the grid at its last points; a point outside the grid, or columns that
// are much of it, load the whole group.
TEST_F(GroupLoad, ColumnsReadAsTheWholeGroupHoldsThem) {
  ModelDescription desc;
  attach(desc, "cols");
  const auto loaded = load("THM");
  ASSERT_FALSE(al::LPBREAD) << joined(loaded);
  // Copies, not references: the store is freed just below, and the later reads are compared with
  // these.
  const support::FArray<float, 6> whole = al::XVAR;
  const support::FArray<float, 2> times = al::XTRAJT, dates = al::XDATIME;
  zephlot::free_loaded_group();
  const long ni = whole.extent(1), nj = whole.extent(2);
  // A window is a starting column with the number of further points along i and j; i0 to j1 are
  // the bounds that the loaded array must have.
  struct Case {
    zephlot::GroupColumns columns;
    long i0, i1, j0, j1;
  };
  const int li = static_cast<int>(ni), lj = static_cast<int>(nj);
  // At the edge the window slides and is not cut: starting at ni - 1 with two more points would
  // reach ni + 1, so it becomes ni - 2 to ni and still holds three. Index 0 or nj + 1 is outside,
  // and the bounds are then those of the whole grid.
  const std::vector<Case> cases = {
      {{1, 1, 0, 0}, 1, 1, 1, 1},
      {{li, lj, 0, 0}, ni, ni, nj, nj},
      {{3, 4, 2, 0}, 3, 5, 4, 4},
      {{li - 1, 2, 2, 0}, ni - 2, ni, 2, 2},
      {{li, lj, 2, 0}, ni - 2, ni, nj, nj},
      {{1, lj, 0, 2}, 1, 1, nj - 2, nj},
      {{2, 1, 0, 2}, 2, 2, 1, 3},
      {{0, 1, 0, 0}, 1, ni, 1, nj},
      {{1, lj + 1, 0, 0}, 1, ni, 1, nj},
      {{2, 2, 3, 3}, 1, ni, 1, nj},  // more than an eighth of the grid
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.columns.i) + "," + std::to_string(c.columns.j) + " +" +
                 std::to_string(c.columns.di) + "," + std::to_string(c.columns.dj));
    al::LPBREAD = false;
    const auto lines = fixtures::output_of(
        [&] { zephlot::read_diachro_columns(file(), listing(), support::fit("THM", 16), c.columns); });
    ASSERT_FALSE(al::LPBREAD) << joined(lines);
    ASSERT_TRUE(al::XVAR.allocated());
    // The array keeps the grid's own indices as bounds and does not restart at 1, so code that
    // uses XVAR(i, j, ...) needs no offset. The comparison below depends on this too.
    EXPECT_EQ(al::XVAR.lbound(1), c.i0);
    EXPECT_EQ(al::XVAR.ubound(1), c.i1);
    EXPECT_EQ(al::XVAR.lbound(2), c.j0);
    EXPECT_EQ(al::XVAR.ubound(2), c.j1);
    for (int d = 3; d <= 6; ++d) EXPECT_EQ(al::XVAR.extent(d), whole.extent(d));
    int bad = 0;
    for (long t = 1; t <= whole.extent(4); ++t)
      for (long k = 1; k <= whole.extent(3); ++k)
        for (long j = c.j0; j <= c.j1; ++j)
          for (long i = c.i0; i <= c.i1; ++i) bad += al::XVAR(i, j, k, t, 1, 1) != whole(i, j, k, t, 1, 1);
    EXPECT_EQ(bad, 0);
    // Only the values are limited to the window; times and dates are read in full.
    EXPECT_TRUE(std::equal(times.begin(), times.end(), al::XTRAJT.begin()));
    EXPECT_TRUE(std::equal(dates.begin(), dates.end(), al::XDATIME.begin()));
    zephlot::free_loaded_group();
  }
}

// The values of a group read for a picture that reads a few of its columns
// stay in their records, a numbered range and a series of files each
// stretch at its own times: the columns read then, at the grid's corners
// too, are those of the whole read, the others stay zeros, a column asked
// for again is not read twice, and columns on many rows, or all of them,
// read every value.
TEST_F(GroupLoad, ValuesLeftInTheirRecordsAreReadAsTheWholeGroupHoldsThem) {
  ModelDescription desc;
  // With the border points the grid has 22 columns on 42 rows, large enough for a few rows to stay
  // under an eighth of it.
  desc.nimax = 20, desc.njmax = 40, desc.nkmax = 3;
  const Group base =
      fixtures::cart_group("GRP", {fixtures::tke_process(), fixtures::theta_process()}, {3600., 7200.});
  desc.groups = fixtures::numbered_groups(base, 1, 3, 1, 2);
  attach(desc, "run1", 1);
  ModelDescription other = desc;
  // The second file has the same groups at later times, so the values at the joined times tell the
  // files apart.
  for (Group &g : other.groups) g.times = {10800., 14400.};
  attach(other, "run2", 2);

  struct Source {
    const char *what;
    std::string files;  // the file part of the directive
    std::string group;
    // Three members of two processes leave 6 records; one group in two files with two processes
    // leaves 4.
    std::size_t records;  // records left: one per process and stretch
  };
  const Source sources[] = {{"numbered range", "X _FILE1_", "GRP01-03", 6}, {"series of files", "X _FILE1_ _FILE2_", "GRP02", 4}};
  for (const Source &s : sources) {
    SCOPED_TRACE(s.what);
    // Loads either source the same way: a numbered range is complete after load(), while a series
    // of files still needs the join. The directive is given again each time, so each load starts
    // from the same selection of files.
    auto load_all = [&] {
      directive(s.files);
      const auto lines = load(s.group);
      if (!fd::LFC1) fixtures::output_of([&] { zephlot::realloc_and_load(support::fit(s.group, 16)); });
      ASSERT_FALSE(al::LPBREAD) << joined(lines);
    };
    load_all();
    const support::FArray<float, 6> whole = al::XVAR;
    zephlot::free_loaded_group();
    {
      // Raises values_later for the length of this block, so the loads size the store and note
      // where the values are without reading them. The flag must be down again at the closing
      // brace, as the first expectation after it checks.
      const zephlot::ValuesLater later(true);
      load_all();
    }
    EXPECT_FALSE(al::values_later);
    ASSERT_EQ(extents6(al::XVAR), extents6(whole));
    ASSERT_TRUE(zephlot::group_values_later());
    EXPECT_EQ(al::XVAR_RECORDS.size(), s.records);
    // Until they are read the values are zeros, which cannot be told from real zeros by looking at
    // them; XVAR_READ, checked below, records which columns hold data.
    EXPECT_TRUE(std::all_of(al::XVAR.begin(), al::XVAR.end(), [](float v) { return v == 0.f; }));

    const int ni = static_cast<int>(whole.extent(1)), nj = static_cast<int>(whole.extent(2));
    // Corners, a run along a row, and that run again with more.
    const std::vector<zephlot::ColumnRows> asks = {
        {1, {{1, 1}}}, {nj, {{ni, ni}}}, {5, {{3, 6}, {1, 0}, {ni - 1, ni}}}, {5, {{4, 8}}}};
    // One element more in each direction, so that the table takes the same indices from 1 as the
    // store.
    std::vector<std::vector<bool>> asked(static_cast<std::size_t>(ni + 1), std::vector<bool>(nj + 1, false));
    for (const zephlot::ColumnRows &a : asks) {
      ASSERT_TRUE(zephlot::read_group_columns(a));
      for (std::size_t r = 0; r < a.rows.size(); ++r)
        for (int i = a.rows[r].first; i <= a.rows[r].second; ++i)
          asked[static_cast<std::size_t>(i)][static_cast<std::size_t>(a.first_row + static_cast<int>(r))] = true;
    }
    int bad = 0, read = 0;
    for (long p = 1; p <= whole.extent(6); ++p)
      for (long t = 1; t <= whole.extent(4); ++t)
        for (long k = 1; k <= whole.extent(3); ++k)
          for (int j = 1; j <= nj; ++j)
            for (int i = 1; i <= ni; ++i) {
              const bool a = asked[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
              // Tests both sides: a column asked for equals the whole read, and one not asked for
              // is still zero, so reading too much fails as well as reading too little.
              bad += al::XVAR(i, j, k, t, 1, p) != (a ? whole(i, j, k, t, 1, p) : 0.f);
              read += a && k == 1 && t == 1 && p == 1;
              EXPECT_EQ(al::XVAR_READ(i, j), a) << i << " " << j;
            }
    EXPECT_EQ(bad, 0);
    // The two corners, i = 3 to 6 on row 5, the last two columns on row 7, and from the
    // overlapping request for 4 to 8 only the new columns 7 and 8: ten in all.
    EXPECT_EQ(read, 1 + 1 + 4 + 2 + 2);
    EXPECT_TRUE(zephlot::group_values_later());

    // A column on each of two more rows: on more than an eighth of the
    // rows, read at once.
    ASSERT_TRUE(zephlot::read_group_columns({10, {{3, 3}, {1, 0}, {4, 4}}}));
    EXPECT_FALSE(zephlot::group_values_later());
    EXPECT_FALSE(al::XVAR_READ.allocated());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), al::XVAR.begin()));
    zephlot::free_loaded_group();

    // Every value.
    {
      // Starts again from a group whose values are all still in their records, because the one
      // before was completed by the last request.
      const zephlot::ValuesLater later(true);
      load_all();
    }
    ASSERT_TRUE(zephlot::read_group_values());
    EXPECT_FALSE(zephlot::group_values_later());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), al::XVAR.begin()));
    zephlot::free_loaded_group();
    // Freeing the group also forgets where its values were, so a later read cannot go back to
    // records of a group that is gone.
    EXPECT_TRUE(al::XVAR_RECORDS.empty());
  }
}
