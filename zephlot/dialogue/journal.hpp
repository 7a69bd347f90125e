// Writers of the directive journal: one line per directive line read and
// per answer given to an interactive question, so that the journal fed
// back as standard input repeats the run. Every caller passes the journal
// unit (NDIR). The writers do not flush. A real answer is journalled as
// the line typed (journal_lines), which replays as the same value.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zephlot {

// The text cut to 80 characters, left-adjusted, without trailing blanks;
// an entry shorter than 3 characters is right-aligned in 3.
void writedirc(int unit, std::string_view text);
// An integer in free form, left-adjusted (same 3-character minimum).
void writedirn(int unit, int value);
// The values right-aligned in 4 columns each, then left-adjusted, at most
// 20 to a line: a longer list goes on over further lines. A line of values
// that do not all fit 4 columns (or that would touch in them) is written
// with every value whole, separated by one blank, as many as 80 columns
// hold, so that the lines still read back as the same values. No value
// gives one empty line.
void writediran(int unit, std::span<const int> values);

// Name of the journal of a run started at the given local date and time:
// "dir." DDMMYY ":" hh ":" mm.
std::string journal_name(int year, int month, int day, int hour, int minute);

// Opens the journal of a run started now and returns its unit, or -1 when
// it could not be opened (after a message). A journal left by an earlier
// run started in the same minute is never written over: the name then
// takes the suffix ".2", ".3", ... (the first free one). NAME receives the
// name used.
int open_journal(std::string &name);

// Opens the journal of the run (open_journal), stores its unit in NDIR and
// registers with the fatal stop the flush and close of the journal, so a
// run stopped on a fatal condition keeps every line written. Returns the
// unit (-1 when there is no journal).
int start_journal();
// Flushes the journal of the run, when there is one.
void flush_journal();
// Flushes and closes the journal of the run; NDIR is -1 afterwards.
void close_journal();

}  // namespace zephlot
