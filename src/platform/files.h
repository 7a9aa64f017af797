#pragma once
// Text and file operations on Windows paths (mapped under the till root, see paths.h).
// Text files are Windows-1252 with CR LF on disk and UTF-8 inside; reading accepts LF and a
// missing final line end. No operation throws: each reports success or an empty result, and
// the caller goes on as its behaviour says. Every failed write, append, rename, copy, removal
// (of a file that is there) or folder creation leaves a line in the problems log
// (platform/problems_log.h) with the call, the step that failed, the path and the error text;
// the results are [[nodiscard]]: a caller that may ignore one says why in a comment.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

namespace plat::files {

// All lines of a text file, without line ends (a line ends at LF, a CR before it is dropped;
// an empty file has no lines); nullopt when it cannot be read.
std::optional<std::vector<std::string>> readLines(std::string_view path);
// First line, nullopt when the file cannot be read; "" for an empty file. Reads only as far as
// the first LF, whatever the file's size.
std::optional<std::string> firstLine(std::string_view path);
// The file's text up to (not including) its first byte among `ends` ("\r\n": a CR alone ends
// the line too), or the whole file when it has none; read only that far and decoded from
// Windows-1252. nullopt when the file cannot be read.
std::optional<std::string> textUpTo(std::string_view path, std::string_view ends);
// Whole file as UTF-8 text (line ends kept as they are on disk).
std::optional<std::string> readText(std::string_view path);
std::optional<std::string> readBytes(std::string_view path);

// Every write that replaces a file (writeLines, writeText, writeBytes, copy and the *Atomic
// names) goes to a temporary name in the same folder (".~NAME.tmp<pid>-<run>.<n>", the run a
// random number drawn once per process; a name found taken is passed over), is flushed
// (fsync) and renamed into place, so a reader sees the old or the new file, never half of
// one. An existing file keeps its permission bits. A missing folder is not created: false.

// Replaces the file with these lines, each ended by CR LF.
[[nodiscard]] bool writeLines(std::string_view path, const std::vector<std::string>& lines);
// Replaces the file with this text converted to Windows-1252 (no line-end conversion).
[[nodiscard]] bool writeText(std::string_view path, std::string_view text);
[[nodiscard]] bool writeBytes(std::string_view path, std::string_view bytes);

// How far a rewrite pushes its bytes towards the disk before returning. Every level replaces
// the file by a rename, so a program that dies mid-write leaves the old or the new file.
enum class Flush {
    Full,  // the file and its folder entry: after a power cut the new file is there
    None,  // nothing: a power cut may leave the file empty (for files that can be redone)
};
[[nodiscard]] bool writeBytes(std::string_view path, std::string_view bytes, Flush flush);
[[nodiscard]] bool writeLines(std::string_view path, const std::vector<std::string>& lines, Flush flush);
// Rewrites the file where it stands (written over, then cut to length; nothing flushed): for a
// small file written very often whose loss is harmless, since a till that dies mid-write may
// leave it torn.
[[nodiscard]] bool overwriteLines(std::string_view path, const std::vector<std::string>& lines);
// Appends lines, each ended by CR LF, creating the file (not its folder); the whole record
// goes out in one write() (appenders never interleave) and is flushed (fsync) before returning.
[[nodiscard]] bool appendLine(std::string_view path, std::string_view line);
[[nodiscard]] bool appendLines(std::string_view path, const std::vector<std::string>& lines);
// The same, flushed as `flush` says (a printer stand-in file need not reach the disk).
[[nodiscard]] bool appendLines(std::string_view path, const std::vector<std::string>& lines, Flush flush);

// The same as writeLines/writeText; callers writing a file another program picks up use
// these names to say so.
[[nodiscard]] bool writeLinesAtomic(std::string_view path, const std::vector<std::string>& lines);
[[nodiscard]] bool writeTextAtomic(std::string_view path, std::string_view text);

bool exists(std::string_view path);       // file or folder
bool isFile(std::string_view path);
bool isFolder(std::string_view path);
[[nodiscard]] bool copy(std::string_view from, std::string_view to);  // overwrites; a target holding the same bytes is left alone
[[nodiscard]] bool rename(std::string_view from, std::string_view to);  // overwrites (FileCopy+Kill semantics not needed)
// A file; false when absent (not a problem: nothing is logged) or a folder.
[[nodiscard]] bool remove(std::string_view path);
[[nodiscard]] bool makeFolders(std::string_view path);  // the folder and its parents
std::optional<DateTime> modified(std::string_view path);  // last write, local time
std::optional<long long> size(std::string_view path);      // of a file; nullopt for a folder
// What tells one version of a file from another without reading it: equal versions mean the
// file was not rewritten (a replace by rename changes the inode, a write the time or size).
struct Version {
    long long size = 0;
    long long modifiedNs = 0;
    unsigned long long inode = 0;
    bool operator==(const Version&) const = default;
};
std::optional<Version> version(std::string_view path);  // of a file; nullopt for a folder
// Names (not paths) of the entries of a folder matching a Windows wildcard ("*.TXT", "*",
// "CX??.LOG"; "*.*" is every name), case-insensitive, sorted by name without regard to case.
// Files and folders alike; our own temporary files (see above) are left out. Empty when the
// folder cannot be read.
std::vector<std::string> list(std::string_view folder, std::string_view pattern = "*");
bool matchesWildcard(std::string_view name, std::string_view pattern);
// Removes the temporary files a killed run left in a folder: only names of the form above, of
// another run of this process id or of a process that is gone (a live writer keeps its file).
// Returns how many were removed; a removal that fails is in the problems log.
int removeLeftoverTemporaries(std::string_view folder);

// For tests only: makes the n-th step of a kind, counted from this call, fail with EIO (0: none).
// A Write is the writing of one file's bytes, a Rename the renaming of a file (a rewrite's
// temporary file into place, or rename()), a Flush the fsync of a file. Off by default.
namespace testing {
enum class Step { Write, Rename, Flush };
void failNth(Step step, int n);
int done(Step step);  // steps of the kind counted since the last failNth or reset
// The process ends at once, with kKilledExitCode and nothing more written (as under kill -9),
// when the n-th file-changing call from this one begins (0: never). Only for a child process.
inline constexpr int kKilledExitCode = 86;
void killBefore(int n);
int changes();        // file-changing calls begun since the last killBefore
long long flushes();  // fsyncs of files and folders since the program started
void reset();         // every kind off, counts to 0
}  // namespace testing

}  // namespace plat::files
