#include "journal/journal_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/problems_log.h"

namespace till::journal {

namespace {

ssize_t preadAll(int fd, char* buf, size_t n, off_t at) {
    size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd, buf + done, n - done, at + off_t(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return r < 0 ? -1 : ssize_t(done);
        done += size_t(r);
    }
    return ssize_t(done);
}

class OpenFile {
public:
    explicit OpenFile(const plat::fs::path& p) : fd_(::open(p.c_str(), O_RDWR | O_CLOEXEC)) {}
    ~OpenFile() { if (fd_ >= 0) ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }
private:
    int fd_;
};

// The partial last line of a file: where it starts and its bytes (nothing when the file is
// empty or ends with a line end). False when the file could not be read.
bool findPartialLine(int fd, off_t& start, std::string& bytes) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    start = st.st_size;
    bytes.clear();
    if (!S_ISREG(st.st_mode) || st.st_size == 0) return true;
    char last = 0;
    if (preadAll(fd, &last, 1, st.st_size - 1) != 1) return false;
    if (last == '\n') return true;
    // Look back for the end of the last complete line.
    start = 0;
    char buf[4096];
    for (off_t end = st.st_size; end > 0 && start == 0;) {
        const off_t from = std::max<off_t>(0, end - off_t(sizeof buf));
        const ssize_t n = preadAll(fd, buf, size_t(end - from), from);
        if (n != end - from) return false;
        for (ssize_t i = n - 1; i >= 0; --i)
            if (buf[i] == '\n') {
                start = from + i + 1;
                break;
            }
        end = from;
    }
    bytes.resize(size_t(st.st_size - start));
    return preadAll(fd, bytes.data(), bytes.size(), start) == ssize_t(bytes.size());
}

std::string oneLine(std::string record) {
    std::replace_if(record.begin(), record.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return record;
}

}  // namespace

std::string tornLinesFile(std::string_view path) {
    const std::string name = plat::fileNameOf(path);
    const size_t dot = name.rfind('.');
    return plat::folderOf(path) + (dot == std::string::npos ? name : name.substr(0, dot)) + ".PAR";
}

bool appendRecords(std::string_view path, const std::vector<std::string>& records) {
    const auto file = plat::mapPath(path);
    if (!file) return false;
    // A partial last line is kept aside (flushed) before it is cut off the journal.
    OpenFile existing(*file);
    if (existing.fd() >= 0) {
        off_t start = 0;
        std::string bytes;
        if (!findPartialLine(existing.fd(), start, bytes)) return false;
        if (!bytes.empty()) {
            std::erase(bytes, '\0');  // blocks the file system had not filled yet
            if (bytes.ends_with('\r')) bytes.pop_back();
            if (!bytes.empty() &&
                !plat::files::appendLines(tornLinesFile(path), {oneLine(plat::cp1252ToUtf8(bytes))}))
                return false;
            if (::ftruncate(existing.fd(), start) != 0 || ::fsync(existing.fd()) != 0) {
                (void)plat::problems::recordFailure("journal torn line cut", path, errno);  // returned below
                return false;
            }
        }
    }
    std::vector<std::string> lines;
    lines.reserve(records.size());
    for (const auto& r : records) lines.push_back(oneLine(r));
    const auto before = plat::files::size(path);
    // Tried twice. A failed append may still have left its bytes (written, then the flush
    // failed): they are cut off first, so a record the caller is told is not there is not
    // there, and the second try does not write it twice.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (plat::files::appendLines(path, lines)) return true;
        const auto after = plat::files::size(path);
        if (!after || *after == before.value_or(0)) continue;
        OpenFile written(*file);
        if (written.fd() < 0 || ::ftruncate(written.fd(), off_t(before.value_or(0))) != 0 || ::fsync(written.fd()) != 0) {
            (void)plat::problems::recordFailure("journal cut back", path, errno);  // returned below
            return false;
        }
    }
    return false;
}

std::optional<JournalLines> readJournal(std::string_view path) {
    auto bytes = plat::files::readBytes(path);
    if (!bytes) return std::nullopt;
    JournalLines out;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            std::string_view partial = rest;
            if (partial.ends_with('\r')) partial.remove_suffix(1);
            out.tornTail = plat::cp1252ToUtf8(partial);
            break;
        }
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        out.records.push_back(plat::cp1252ToUtf8(line));
        rest.remove_prefix(end + 1);
    }
    return out;
}

int64_t countRecords(std::string_view path) {
    const auto bytes = plat::files::readBytes(path);
    return bytes ? int64_t(std::count(bytes->begin(), bytes->end(), '\n')) : 0;
}

}  // namespace till::journal
