// The converter's file handling and its two directions: a ZDX model file to
// a netCDF file (parse_zdx, def_ncdf, fill_ncdf) and back (parse_cdf,
// build_zdx).
//
// A failure prints its message on standard output, naming the file and the
// reason, and throws Failure; the main program then abandons the output
// (removing its temporary file) and ends with status 1. The output is
// written under a temporary name in its own folder and takes its name only
// once it is complete.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "converter/mode_dimlist.hpp"

namespace converter {

enum class Direction { ToNetcdf, ToZdx };

// Thrown once the message of a failure is written.
struct Failure {};

namespace mode_util {

// Logical unit of the ZDX file, in both directions.
inline constexpr int kZdxUnit = 11;
// Dimensions a variable may have towards ZDX.
inline constexpr int kMaxVarDims = 20;
// Global attribute "Title" of the netCDF files written.
inline constexpr const char *kTitle = "zdx2cdf Ver. Alpha";
// Text attribute of a variable whose name does not give its record name
// back: the record name.
inline constexpr const char *kNameAttribute = "ZDX_NAME";

// The files of the run.
struct files {
  Direction direction = Direction::ToNetcdf;
  std::string input;    // the input file
  std::string output;   // the output file
  std::string temp;     // the output while it is written; empty when none
  std::string netcdf;   // the netCDF one of the two (messages)
  bool zdx_open = false;
  int ncid = -1;        // -1 when no netCDF file is open
};
inline files FILES;

// Base name of FILE_NAME: the name up to the last occurrence of EXTENSION
// in its last path component; the whole name when it does not occur there.
std::string base_name(std::string_view file_name, std::string_view extension);

// Names and opens both files: the input (FILE_NAME, or its base name and the
// input extension) and a temporary for the output. Towards netCDF, KNBARI
// receives the number of records of the ZDX file.
void open_files(Direction direction, std::string_view file_name, int &ncid, int &kunit,
                int &knbari);

// Closes both files (ZDX unit "KEEP", then netCDF).
void close_files(int kunit, int ncid);

// Gives the complete output its name: towards netCDF an existing file is
// replaced; towards ZDX an existing file is never replaced. Then, and only
// then, the line that names the converted file.
void commit_output();

// After a failure: closes what is open, without keeping anything, and
// removes the temporary output. Never throws.
void abandon_files();

// For the length of a run: a signal that ends the process removes the
// temporary output first, and a write over the file size limit fails (and
// is reported) instead of ending the process.
void catch_signals();
void release_signals();

// netCDF status check: nothing for NC_NOERR; otherwise one line naming the
// file, SUBJECT (what was being read or written: a missing attribute is
// said to be absent) and the library's text, and Failure.
void handle_err(int status, std::string_view subject);

// TEXT without trailing blanks, with the first occurrence of PATTERN
// replaced by REPLACEMENT.
std::string str_replace(std::string_view text, std::string_view pattern,
                        std::string_view replacement);

// Writes " Erreur, le fichier " FILE " " REASON and throws Failure.
[[noreturn]] void fail(std::string_view file, std::string_view reason);

// ZDX response check: nothing for 0; otherwise a failure on FILE whose
// reason is WHAT followed by the library's text for the code (ROUTINE,
// SUBJECT as the library's message would show them).
void check_zdx(int krep, std::string_view routine, std::string_view subject,
               std::string_view file, std::string_view what);

// Why the file cannot be opened as a ZDX file; empty when its header and
// size are those of a ZDX file.
std::string zdx_header_problem(const std::string &path);

// Why a classic netCDF file cannot be read whole: its header is cut short
// or announces more than the file can hold, or the file is shorter than its
// header says. Empty when it is whole or is of another format.
std::string netcdf_size_problem(const std::string &path);

// Towards netCDF ----------------------------------------------------------

// First pass: grid sizes, record list, types, comments and dimensions.
void parse_zdx(int kunit, int knbari, workfield_list &fields, std::int64_t &maxlen);

// First value word (low 32 bits) of the record NAME, KRESP 0; value 0 and
// KRESP -1 when the record is absent.
int fmreadzdxn1(int kunit, std::string_view name, int &kresp);

// Define mode: the title, the dimensions, one variable per record.
void def_ncdf(workfield_list &fields, int ncid);

// Second pass: the values of every record.
void fill_ncdf(int kunit, int ncid, const workfield_list &fields, std::int64_t maxlen);

// netCDF variable name of a ZDX record name.
std::string netcdf_name(std::string_view record_name);

// Towards ZDX -------------------------------------------------------------

// First pass: variables, types, sizes and attributes. MAXNEED: the largest
// value count plus comment length.
void parse_cdf(int ncid, workfield_list &fields, std::int64_t &maxneed);

// Second pass: one model record per variable.
void build_zdx(int ncid, int kunit, const workfield_list &fields, std::int64_t maxneed);

// ZDX record name of a netCDF variable name (without its "ZDX_NAME").
std::string record_name(std::string_view variable_name);

// Reads BYTES bytes at OFFSET of FD whole (retrying short reads); false on
// an error or an end of file before the last byte.
bool read_at(int fd, void *buffer, std::size_t bytes, off_t offset);

}  // namespace mode_util

// The main program: converts the file named by the one argument, towards
// netCDF when the program's own name contains "zdx2cdf", else towards ZDX.
// Returns the exit status: 0 when the output is complete, 1 otherwise.
int run(int argc, const char *const *argv);

}  // namespace converter
