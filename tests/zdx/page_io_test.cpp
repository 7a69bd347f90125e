// Physical input/output: byte order, the write-back that leaves no gap in
// the file, buffer flushes and the page-I/O trace.
#include <gtest/gtest.h>

#include <algorithm>

#include "zdx/zdx_page_io.hpp"
#include "zdx/zdx_state.hpp"
#include "zdx_test_util.hpp"

namespace zdxtest {
namespace {

namespace st = zdx_state;
using PageIo = ZdxTest;

// Maps a unit number to the index the state tables use for it, by scanning the entries listed as
// open. It gives 0 when none matches, which the tests don't check, so they call it only after
// open_ok.
int rang_of(int unit) {
  for (int i = 0; i < st::open_count; ++i) {
    int r = st::open_list[static_cast<std::size_t>(i)];
    if (st::numero[static_cast<std::size_t>(r)] == unit) return r;
  }
  return 0;
}

std::size_t count_with(const std::vector<std::string> &lines, const std::string &part) {
  return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string &l) {
    return l.find(part) != std::string::npos;
  }));
}

TEST_F(PageIo, Swap8ReversesEveryWord) {
  std::int64_t in[2] = {0x0102030405060708, -2};
  std::int64_t out[2] = {};
  // Distinct input and output first, then the same array for both, so the swap must also work in
  // place. For example, -2 is FF...FE in memory order of significance and becomes FEFF...FF.
  zdx::swap8(out, in, 2);
  EXPECT_EQ(out[0], 0x0807060504030201);
  EXPECT_EQ(out[1], static_cast<std::int64_t>(0xFEFFFFFFFFFFFFFFull));
  zdx::swap8(out, out, 2);
  EXPECT_EQ(out[0], in[0]);
  EXPECT_EQ(out[1], in[1]);
}

TEST_F(PageIo, RecordsBeforeAWriteBeyondTheEndGoFirstInOrder) {
  open_ok(20, "gap.zdx", "NEW");
  // 1024 words fill two records of 512 exactly. Nothing is flushed yet, so the file still ends
  // after record 3.
  write_ok(20, "TWO", pattern(1024, 1));  // records 4 and 5, kept in buffers
  EXPECT_EQ(fs::file_size("gap.zdx"), 3u * 4096u);
  const int r = rang_of(20);
  std::vector<std::int64_t> rec6 = pattern(512, 2);
  zdx::zdx_set_trace(true);
  int krep = 0, kretin = 0;
  // Writing record 6 straight away would skip 4 and 5, which exist only in buffers, so those two
  // have to reach the file first.
  auto out = output_of([&] { zdx::zdxecx(krep, r, 6, rec6.data(), true, kretin); });
  zdx::zdx_set_trace(false);
  EXPECT_EQ(krep, 0);
  std::vector<std::string> writes;
  for (const auto &l : out)
    if (l.find("ZDXEDO - WRITE") != std::string::npos) writes.push_back(l);
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_NE(writes[0].find("REC =            4"), std::string::npos) << writes[0];
  EXPECT_NE(writes[1].find("REC =            5"), std::string::npos) << writes[1];
  EXPECT_NE(writes[2].find("REC =            6"), std::string::npos) << writes[2];
  EXPECT_EQ(count_with(out, "$$$ ZDXECX - INUMPD="), 2u);
  EXPECT_EQ(st::hword(r, 5), 6);
  EXPECT_EQ(fs::file_size("gap.zdx"), 6u * 4096u);
  EXPECT_EQ(disk_word("gap.zdx", 6, 512), rec6[511]);
  // Word 1024 of the data is word 512 of record 5, which shows that the buffered contents were
  // written and not just space reserved.
  EXPECT_EQ(disk_word("gap.zdx", 5, 512), pattern(1024, 1)[1023]);
  // A record beyond the end that is nowhere in memory cannot be written.
  out = output_of([&] { zdx::zdxecx(krep, r, 9, rec6.data(), true, kretin); });
  // Records 7 and 8 are in neither the file nor a buffer. The call stops at the first one missing,
  // 7, and the file keeps its length of 6 records.
  EXPECT_EQ(krep, -16);
  EXPECT_EQ(kretin, 3);
  ASSERT_GE(out.size(), 1u);
  EXPECT_NE(out[0].find("$$$ ZDXECX - APRES ETIQUETTE 212, JREC="), std::string::npos);
  EXPECT_NE(out[0].find(" 7 NON TROUVE $$$"), std::string::npos) << out[0];
  EXPECT_EQ(fs::file_size("gap.zdx"), 6u * 4096u);
  close_ok(20);
}

TEST_F(PageIo, FlushOfAPartialRecordBeyondTheDataWritesZeros) {
  open_ok(20, "zero.zdx", "NEW");
  write_ok(20, "A", pattern(100, 1));
  const int r = rang_of(20);
  const st::UnitRecord &u = st::unit(r);
  const int g = u.buf_pointer;
  // Stops here unless the current buffer is the one holding record 4, since the fill below writes
  // directly into its memory.
  ASSERT_EQ(u.buf_record[static_cast<std::size_t>(g)], 4);
  ASSERT_EQ(u.buf_valid[static_cast<std::size_t>(g)], 100);
  // Nonzero junk after the 100 valid words: zeros on disk can then come only from the flush, not
  // from a buffer that happened to be clear.
  std::fill(st::buffer(r, g) + 100, st::buffer(r, g) + 512, 0x5A5A5A5A5A5A5A5A);
  close_ok(20);
  EXPECT_EQ(disk_word("zero.zdx", 4, 100), pattern(100, 1)[99]);
  for (int k = 101; k <= 512; ++k) ASSERT_EQ(disk_word("zero.zdx", 4, k), 0) << k;
}

TEST_F(PageIo, TraceShowsEveryPhysicalTransferAndOnlyWhenOn) {
  open_ok(20, "tr.zdx", "NEW");
  auto quiet = output_of([] {
    // 600 words cover record 4 and the first 88 words of record 5.
    write_ok(20, "A", pattern(600, 1));
    read_ok(20, "A");
  });
  EXPECT_TRUE(quiet.empty());
  zdx::zdx_set_trace(true);
  auto out = output_of([] { close_ok(20); });
  zdx::zdx_set_trace(false);
  // Records 4 and 5 (data), 2 and 3 (index page), 1 (header).
  EXPECT_EQ(count_with(out, "+++++ ZDXEDO - WRITE /"), 4u);
  EXPECT_EQ(count_with(out, "+++++ ZDXECC - WRITE /"), 1u);
  EXPECT_EQ(count_with(out, "ZDXVID - KREP=   0"), 2u);
  // Reopen and read with the trace on: the search and the transfer trace.
  zdx::zdx_set_trace(true);
  // The trace is on before the open so that the header and index reads are counted along with the
  // data.
  out = output_of([] {
    open_ok(20, "tr.zdx", "OLD");
    read_ok(20, "A");
  });
  zdx::zdx_set_trace(false);
  EXPECT_EQ(count_with(out, "+++++ ZDXLCC - READ /"), 1u);
  EXPECT_EQ(count_with(out, "+++++ ZDXLDO - READ /"), 5u);  // 3, 1, 3, then 4 and 5
  EXPECT_EQ(count_with(out, "ZDXRAN - INBALO="), 2u);
  // Data start at record 4, after 3 * 512 = 1536 words, so the first position is 1537.
  EXPECT_EQ(count_with(out, "KPOSEX=         1537, IPODEB="), 1u);
  close_ok(20);
}

}  // namespace
}  // namespace zdxtest
