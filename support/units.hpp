// Numbered input/output units: the small file layer that both programs stand
// on. A unit number names an open file of the process, as in the model's own
// tools: direct-access files of fixed record length (record files) and
// formatted sequential text files (journal, listings, values file).
//
// Every operation returns a status: 0 on success, a positive code on failure
// (an errno value for a failed system call, or one of the codes below), and
// kEndOfFile (negative) when a sequential read meets the end of its file.
// Units 0, 5 and 6 are preconnected to standard error, input and output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace support::units {

inline constexpr int kOk = 0;
inline constexpr int kEndOfFile = -1;
// Codes of the layer itself; they stay clear of errno values.
inline constexpr int kBadUnit = 5001;          // not a valid unit number
inline constexpr int kNotConnected = 5002;     // no file is connected to the unit
inline constexpr int kUnitBusy = 5003;         // the unit is connected to another file
inline constexpr int kFileBusy = 5004;         // the file is connected to another unit
inline constexpr int kBadStatus = 5005;        // unknown open or close status word
inline constexpr int kFileExists = 5006;       // status "NEW" and the file exists
inline constexpr int kNoFile = 5007;           // status "OLD" and the file does not exist
inline constexpr int kNoRecord = 5008;         // direct read of a record the file does not hold whole
inline constexpr int kBadRecordNumber = 5009;  // record number below 1
inline constexpr int kWrongAccess = 5010;      // direct operation on a text unit or the reverse
inline constexpr int kBadRecordLength = 5011;  // record length of 0 bytes or over the limit

// Largest unit number; valid unit numbers are 0 to kMaxUnit.
inline constexpr int kMaxUnit = 999999;

// Text describing a status, for messages.
std::string status_text(int status);

// Inquiries.
bool valid_unit(int unit);
bool connected(int unit);
// Whether a file of that name exists (trailing blanks of the name are ignored).
int inquire_exists(std::string_view file, bool &exists);
// Name of the file connected to the unit as it was given at open; named is
// false for a scratch file or a preconnected unit.
int inquire_name(int unit, bool &named, std::string &name);

// Direct-access unformatted files. `file` is the file name (trailing blanks
// ignored); an empty name asks for an anonymous scratch file, which status
// "SCRATCH" also gives. Status: "OLD", "NEW", "UNKNOWN", "SCRATCH".
int open_direct(int unit, std::string_view file, std::string_view status,
                std::size_t record_bytes);
// Reads `count` consecutive records from record `rec` (from 1) whole into
// `buffer` (count * record_bytes bytes).
int read_direct(int unit, std::int64_t rec, void *buffer, std::int64_t count = 1);
// Writes `count` consecutive records from record `rec` (from 1) from `buffer`.
int write_direct(int unit, std::int64_t rec, const void *buffer, std::int64_t count = 1);
// Record length in bytes of a direct unit, 0 for any other unit.
std::size_t record_bytes(int unit);
// Bytes of a direct-access file seen in place, mapped for reading rather
// than copied; unmapped when the view goes. Empty when nothing is mapped.
class MappedBytes {
 public:
  MappedBytes() = default;
  MappedBytes(void *map, std::size_t length, const char *data) : map_(map), length_(length), data_(data) {}
  MappedBytes(MappedBytes &&other) noexcept { *this = std::move(other); }
  MappedBytes &operator=(MappedBytes &&other) noexcept;
  MappedBytes(const MappedBytes &) = delete;
  MappedBytes &operator=(const MappedBytes &) = delete;
  ~MappedBytes();
  bool empty() const { return data_ == nullptr; }
  const char *data() const { return data_; }

 private:
  void *map_ = nullptr;
  std::size_t length_ = 0;
  const char *data_ = nullptr;
};
// The COUNT bytes from byte OFFSET (from 0) on of the direct-access file of
// UNIT, mapped for reading: empty when the unit is not a direct-access
// file, the file does not hold them all or they cannot be mapped (the
// caller then reads them with read_direct). ALL: every page is to be read,
// and is mapped at once rather than as it is first touched. As with any
// mapped file, a file that another program cuts shorter while a view of it
// is held faults when the lost part is read: a view is held only for the
// time of one read.
MappedBytes map_direct(int unit, std::int64_t offset, std::int64_t count, bool all = false);

// Formatted sequential text files. Status as for direct files, plus
// "REPLACE" (create or empty). A unit opened with append true writes after
// the existing lines; otherwise the first write replaces the contents from
// the current position on.
int open_text(int unit, std::string_view file, std::string_view status,
              bool append = false);
int write_line(int unit, std::string_view line);
// Reads one line without its line end; kEndOfFile at the end.
int read_line(int unit, std::string &line);
int flush(int unit);

// Closes a unit. Status "KEEP", "DELETE" or empty (the default: a named file
// is kept, a scratch file deleted). Closing a unit that is not connected is
// not an error. "KEEP" on a scratch file is refused with kBadStatus and the
// unit stays connected.
int close(int unit, std::string_view status = {});

// Closes every unit but the preconnected ones; scratch files are deleted.
void close_all();

}  // namespace support::units
