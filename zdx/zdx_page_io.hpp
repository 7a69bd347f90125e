// Physical input/output of ZDX files: the readers and writers of physical
// records (with the byte reversal of word records), the record numbers of
// index pages, the loading of an index page's pairs, the data buffers and
// the write-back routine that never leaves a gap in the file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zdx {

// dst[i] := src[i] with its 8 bytes reversed, for i < n (dst may be src).
void swap8(std::int64_t *dst, const std::int64_t *src, std::size_t n);

// The words of a record being written: in memory, or the first HELD in
// memory and the others in another file, in the file's byte order, from its
// byte OFFSET on (read from there as they are written, never held whole).
struct WordSource {
  const std::int64_t *memory = nullptr;
  std::int64_t held = 0;
  int fd = -1;
  std::int64_t offset = 0;

  static WordSource in_memory(const std::int64_t *words, std::int64_t n) { return {words, n, -1, 0}; }
  // Words FIRST to FIRST + N - 1 (from 0) into OUT in the machine's byte
  // order, or in the file's: 0, or the status of the failed read.
  int native(std::int64_t first, std::int64_t n, std::int64_t *out) const;
  int file_order(std::int64_t first, std::int64_t n, std::int64_t *out) const;
};

// Physical record family. KNUMER is the logical unit number, KREC the first
// record, COUNTER the read or write count to increase, FACTOR the file's
// multiply factor. Word records are big-endian on disk; COUNT consecutive
// word records move in one transfer. A failure leaves KREP the positive
// status of the input/output layer, KRETIN 2 (read) or 1 (write), and the
// failing record number kept for the message.
void zdxlcc(int &krep, int knumer, std::int64_t krec, char *names, std::int64_t &counter,
            int factor, int &kretin);
void zdxecc(int &krep, int knumer, std::int64_t krec, const char *names, std::int64_t &counter,
            int factor, int &kretin);
// FILE_ORDER leaves the words read in the file's byte order.
void zdxldo(int &krep, int knumer, std::int64_t krec, std::int64_t *words, std::int64_t &counter,
            int factor, int &kretin, std::int64_t count = 1, bool file_order = false);
void zdxedo(int &krep, int knumer, std::int64_t krec, const std::int64_t *words,
            std::int64_t &counter, int factor, int &kretin, std::int64_t count = 1);

// Physical record number of the name record of index page KRGPIF of the unit
// (the pair record follows it); a page beyond the index is a fatal -16.
void zdxrec(std::int64_t krgpif, int krang, std::int64_t &krec);
// Name record number of an index page from the header alone (0 past the
// overflow list).
std::int64_t zdx_page_record(int krang, std::int64_t page);

// Reads the pair record of the page held in index slot KRGPIM.
void zdxpha(int &krep, int krang, int krgpim, int &kretin);

// Flushes data buffer KNUMPD of the unit to the file.
void zdxvid(int &krep, int krang, int knumpd, int &kretin);

// Writes physical record KREC from RECORD (512F words; a data record when
// LDADON is true, an index pair record otherwise). Records between the end
// of the file and KREC are written first from memory, and modified complete
// data buffers next to KREC go along, all in increasing record order.
void zdxecx(int &krep, int krang, std::int64_t krec, const std::int64_t *record, bool ldadon,
            int &kretin);
// The same for COUNT consecutive data records, from word FIRST (from 0) of
// SOURCE on.
void zdx_write_run(int &krep, int krang, std::int64_t krec, std::int64_t count, const WordSource &source,
                   std::int64_t first, int &kretin);

// Whether physical record REC is in the file: the file held it when it was
// opened or it has been written since. A partial record that is not in the
// file has nothing to merge with: its other words are zero.
bool zdx_in_file(int krang, std::int64_t rec);

// Data buffer (0..19) of the unit holding physical record REC, -1 when none;
// searched in rotating order from the pointer.
int zdx_find_buffer(int krang, std::int64_t rec);
// Takes the buffer after the pointer for a new record: flushes it when
// modified and leaves it with no record and no valid word. Returns the
// buffer, or -1 on failure (KREP, KRETIN set). The caller sets the record
// and the pointer once the buffer is filled.
int zdx_take_buffer(int &krep, int krang, int &kretin);

}  // namespace zdx
