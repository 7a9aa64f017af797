#pragma once
// The journal on disk: records appended whole and flushed, and read back whole.
//
// A record is one line, Windows-1252, ended by CR LF. Each append goes out in one write and is
// flushed (fsync) before it reports success, so a record that was reported written survives a
// power cut. A cut in the middle of a write can leave only the last line partial (no line end):
// readers skip it, and the next append first moves it off the journal into a file of the same
// name with the extension .PAR (yymmdd00.PAR), so a new record never joins a partial one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace till::journal {

// Appends records to a journal file, creating the file (not its folder). A line end inside a
// record (from a typed or read text) becomes a blank, so one record stays one line. False when
// the records could not be written and flushed. No records: the file is only created.
bool appendRecords(std::string_view path, const std::vector<std::string>& records);
// Where the partial last line of a journal goes (see above).
std::string tornLinesFile(std::string_view path);

struct JournalLines {
    std::vector<std::string> records;  // every complete line, in order, UTF-8
    std::string tornTail;              // the partial last line, when there is one
};
// The complete records of a journal; nullopt when it cannot be read.
std::optional<JournalLines> readJournal(std::string_view path);
// How many complete records a journal holds (0 when it cannot be read).
int64_t countRecords(std::string_view path);

}  // namespace till::journal
