// What the fuzz targets share: a working folder of their own, the routines
// that end the process replaced by an exception, a clean slate between two
// inputs, and the record-list form in which the model-file targets take
// their input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

// Thrown in place of a routine that would end the process (a fatal stop of
// the plotting program, the end of the run); the target catches it and
// goes on with the next input.
struct Stop {};

// Once per process, from LLVMFuzzerInitialize: the folders and files of
// the command line made absolute and the fuzzer's findings kept in the
// folder it was started from (the target works in a folder of its own),
// standard output sent to /dev/null unless ZEPH_FUZZ_VERBOSE is set, and
// the record library made to refuse instead of aborting.
void start(std::string_view target, int *argc, char ***argv);

// At the start of each input: the first one moves into a fresh working
// folder of the process (in /dev/shm when there is one), removed at exit.
void begin_input();

// Before each input: the fatal stop of the plotting program throws Stop
// (after the work registered for it, like the real stop).
void guard_fatal_stop();

// After each input: every unit closed (an open ZDX unit through the
// library, the library reset when one stays open), the file-name table
// started again, and the working folder emptied.
void clean_up();

// Named records of 64-bit words.
using Records = std::vector<std::pair<std::string, std::vector<std::int64_t>>>;

// The record-list form: for each record, its name length (a byte; 1 to 16
// once reduced), its name, its word count (two bytes, big-endian) and its
// words (8 bytes each, big-endian). A record cut by the end of the input
// keeps the words it has; empty names and names with a blank are skipped.
Records decode_records(const std::uint8_t *data, std::size_t size);
std::string encode_records(const Records &records);

// Writes RECORDS as a new ZDX file (under unit 90) through the library;
// records the library refuses are left out. False when the file cannot be
// created.
bool write_zdx(const std::string &path, const Records &records);

// The bytes of a file, and a file made of bytes.
std::string slurp(const std::string &path);
void write_file(const std::string &path, const std::uint8_t *data, std::size_t size);

}  // namespace fuzz
