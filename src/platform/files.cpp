#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>

#include "platform/encoding.h"
#include "platform/paths.h"

namespace plat::files {

namespace {

namespace fs = std::filesystem;

// Runs a file operation; anything thrown (allocation, filesystem) becomes the failure value:
// false, nullopt or empty.
template <class F>
auto guarded(F&& op) -> decltype(op()) {
    try {
        return op();
    } catch (...) {
        return {};
    }
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now, reporting whether the close succeeded.
    bool close() { int fd = fd_; fd_ = -1; return ::close(fd) == 0; }
private:
    int fd_;
};

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::optional<std::string> readFile(const fs::path& p) {
    Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok()) return std::nullopt;
    std::string out;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return out;
        out.append(buf, std::size_t(n));
    }
}

void syncFolder(const fs::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.ok()) ::fsync(fd.get());
}

bool statOf(const fs::path& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

// Names of our own temporary files; they are never listed.
constexpr std::string_view kTempPrefix = ".~";

fs::path tempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / (std::string(kTempPrefix) + target.filename().string() + ".tmp" +
                                   std::to_string(::getpid()) + "." + std::to_string(counter++));
}

// Writes to a temporary file in the same folder, flushes it and renames it over the target:
// the target holds either the old or the new content, never a part.
bool replaceFile(const fs::path& target, std::string_view bytes, Flush flush = Flush::Full) {
    struct stat old;
    const bool existed = statOf(target, old);
    if (existed && !S_ISREG(old.st_mode)) return false;
    const fs::path temp = tempNameFor(target);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.ok()) return false;
    bool ok = writeAll(fd.get(), bytes) && (flush == Flush::None || ::fsync(fd.get()) == 0);
    if (ok && existed) ::fchmod(fd.get(), old.st_mode & 07777);
    ok = fd.close() && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (flush == Flush::Full) syncFolder(target.parent_path());
    return true;
}

bool appendBytes(const fs::path& target, std::string_view bytes, Flush flush = Flush::Full) {
    struct stat st;
    const bool existed = statOf(target, st);
    Fd fd(::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.ok()) return false;
    // One write() for the whole record, so concurrent appenders never interleave.
    bool ok = writeAll(fd.get(), bytes) && (flush == Flush::None || ::fsync(fd.get()) == 0);
    ok = fd.close() && ok;
    if (ok && !existed && flush == Flush::Full) syncFolder(target.parent_path());
    return ok;
}

std::string linesToBytes(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return utf8ToCp1252(text);
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t n = utf8At(s, pos).size;
        out.push_back(s.substr(pos, n));
        pos += n;
    }
    return out;
}

}  // namespace

std::optional<std::string> readBytes(std::string_view path) {
    return guarded([&]() -> std::optional<std::string> {
        const auto p = mapPath(path);
        if (!p) return std::nullopt;
        return readFile(*p);
    });
}

std::optional<std::string> readText(std::string_view path) {
    return guarded([&]() -> std::optional<std::string> {
        const auto bytes = readBytes(path);
        if (!bytes) return std::nullopt;
        return cp1252ToUtf8(*bytes);
    });
}

std::optional<std::vector<std::string>> readLines(std::string_view path) {
    using Result = std::optional<std::vector<std::string>>;
    return guarded([&]() -> Result {
        const auto text = readText(path);
        if (!text) return std::nullopt;
        return splitLines(*text);
    });
}

std::optional<std::string> firstLine(std::string_view path) {
    return guarded([&]() -> std::optional<std::string> {
        const auto lines = readLines(path);
        if (!lines) return std::nullopt;
        return lines->empty() ? std::string() : lines->front();
    });
}

bool writeBytes(std::string_view path, std::string_view bytes, Flush flush) {
    return guarded([&]() -> bool {
        const auto p = mapPath(path);
        return p && replaceFile(*p, bytes, flush);
    });
}

bool writeBytes(std::string_view path, std::string_view bytes) { return writeBytes(path, bytes, Flush::Full); }

bool overwriteLines(std::string_view path, const std::vector<std::string>& lines) {
    return guarded([&]() -> bool {
        const auto p = mapPath(path);
        if (!p) return false;
        // Written over the old bytes and cut to length after: truncating to nothing first would
        // make the file system push the new bytes to the disk at once.
        Fd fd(::open(p->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (!fd.ok()) return false;
        const std::string bytes = linesToBytes(lines);
        bool ok = writeAll(fd.get(), bytes) && ::ftruncate(fd.get(), off_t(bytes.size())) == 0;
        return fd.close() && ok;
    });
}

bool writeLines(std::string_view path, const std::vector<std::string>& lines, Flush flush) {
    return guarded([&]() -> bool { return writeBytes(path, linesToBytes(lines), flush); });
}

bool writeText(std::string_view path, std::string_view text) {
    return guarded([&]() -> bool { return writeBytes(path, utf8ToCp1252(text)); });
}

bool writeLines(std::string_view path, const std::vector<std::string>& lines) {
    return guarded([&]() -> bool { return writeBytes(path, linesToBytes(lines)); });
}

bool writeLinesAtomic(std::string_view path, const std::vector<std::string>& lines) {
    return writeLines(path, lines);
}

bool writeTextAtomic(std::string_view path, std::string_view text) {
    return writeText(path, text);
}

bool appendLines(std::string_view path, const std::vector<std::string>& lines, Flush flush) {
    return guarded([&]() -> bool {
        const auto p = mapPath(path);
        return p && appendBytes(*p, linesToBytes(lines), flush);
    });
}

bool appendLines(std::string_view path, const std::vector<std::string>& lines) {
    return appendLines(path, lines, Flush::Full);
}

bool appendLine(std::string_view path, std::string_view line) {
    return guarded([&]() -> bool { return appendLines(path, {std::string(line)}); });
}

bool exists(std::string_view path) {
    return guarded([&]() -> bool {
        struct stat st;
        const auto p = mapPath(path);
        return p && statOf(*p, st);
    });
}

bool isFile(std::string_view path) {
    return guarded([&]() -> bool {
        struct stat st;
        const auto p = mapPath(path);
        return p && statOf(*p, st) && S_ISREG(st.st_mode);
    });
}

bool isFolder(std::string_view path) {
    return guarded([&]() -> bool {
        struct stat st;
        const auto p = mapPath(path);
        return p && statOf(*p, st) && S_ISDIR(st.st_mode);
    });
}

bool copy(std::string_view from, std::string_view to) {
    return guarded([&]() -> bool {
        const auto bytes = readBytes(from);
        if (!bytes) return false;
        // A target that already holds the same bytes is left as it is (the setup refresh copies
        // the same files again and again).
        const auto target = mapPath(to);
        struct stat st;
        if (target && statOf(*target, st) && S_ISREG(st.st_mode) && std::size_t(st.st_size) == bytes->size() &&
            readFile(*target) == bytes)
            return true;
        return writeBytes(to, *bytes);
    });
}

bool rename(std::string_view from, std::string_view to) {
    return guarded([&]() -> bool {
        const auto src = mapPath(from);
        const auto dst = mapPath(to);
        if (!src || !dst) return false;
        if (::rename(src->c_str(), dst->c_str()) == 0) {
            syncFolder(dst->parent_path());
            return true;
        }
        // Across file systems: copy, then remove the original.
        return errno == EXDEV && isFile(from) && copy(from, to) && ::unlink(src->c_str()) == 0;
    });
}

bool remove(std::string_view path) {
    return guarded([&]() -> bool {
        struct stat st;
        const auto p = mapPath(path);
        return p && ::lstat(p->c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(p->c_str()) == 0;
    });
}

bool makeFolders(std::string_view path) {
    return guarded([&]() -> bool {
        const auto p = mapPath(path);
        if (!p) return false;
        std::error_code ec;
        fs::create_directories(*p, ec);
        return isFolder(path);
    });
}

std::optional<DateTime> modified(std::string_view path) {
    return guarded([&]() -> std::optional<DateTime> {
        struct stat st;
        const auto p = mapPath(path);
        if (!p || !statOf(*p, st)) return std::nullopt;
        struct tm local;
        if (!::localtime_r(&st.st_mtim.tv_sec, &local)) return std::nullopt;
        DateTime t;
        t.year = local.tm_year + 1900;
        t.month = local.tm_mon + 1;
        t.day = local.tm_mday;
        t.hour = local.tm_hour;
        t.minute = local.tm_min;
        t.second = local.tm_sec;
        t.millisecond = int(st.st_mtim.tv_nsec / 1000000);
        return t;
    });
}

std::optional<long long> size(std::string_view path) {
    return guarded([&]() -> std::optional<long long> {
        struct stat st;
        const auto p = mapPath(path);
        if (!p || !statOf(*p, st) || !S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<long long>(st.st_size);
    });
}

std::vector<std::string> list(std::string_view folder, std::string_view pattern) {
    return guarded([&]() -> std::vector<std::string> {
        std::vector<std::string> names;
        const auto p = mapPath(folder);
        if (!p) return names;
        std::error_code ec;
        for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            if (!name.starts_with(kTempPrefix) && matchesWildcard(name, pattern))
                names.push_back(std::move(name));
        }
        if (ec) return std::vector<std::string>{};
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            const std::string fa = foldCase(a), fb = foldCase(b);
            return fa != fb ? fa < fb : a < b;
        });
        return names;
    });
}

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    return guarded([&]() -> bool {
        if (pattern == "*.*") pattern = "*";  // as on Windows: every name, with or without a dot
        const std::string foldedName = foldCase(name), foldedPattern = foldCase(pattern);
        const auto n = characters(foldedName);
        const auto p = characters(foldedPattern);
        // Greedy match, going back to the last "*" on a mismatch.
        std::size_t i = 0, j = 0, starJ = std::string::npos, starI = 0;
        while (i < n.size()) {
            if (j < p.size() && (p[j] == "?" || p[j] == n[i])) {
                ++i;
                ++j;
            } else if (j < p.size() && p[j] == "*") {
                starJ = j++;
                starI = i;
            } else if (starJ != std::string::npos) {
                j = starJ + 1;
                i = ++starI;
            } else {
                return false;
            }
        }
        while (j < p.size() && p[j] == "*") ++j;
        return j == p.size();
    });
}

}  // namespace plat::files
