#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <random>
#include <signal.h>

#include "platform/encoding.h"
#include "platform/paths.h"
#include "platform/problems_log.h"

namespace plat::files {

namespace {

namespace fs = std::filesystem;

// The step that made the current operation fail and its errno, kept for the problems log.
struct Failure {
    const char* step = "";
    int err = 0;
};
thread_local Failure g_failure;
// Depth of nested public operations (copy calls writeBytes): only the outermost records.
thread_local int g_depth = 0;

// Notes the failed step with the errno the system call left; always false.
bool fail(const char* step, int err = errno) {
    g_failure = {step, err};
    return false;
}

// Fault injection for tests: the n-th step of a kind from the last failNth fails with EIO.
struct Injection {
    std::atomic<int> done{0};
    std::atomic<int> failAt{0};
};
Injection g_injection[3];
// For the kill-and-restart tests: the process ends (as under kill -9) before that file-changing
// call, counted from killBefore; and every fsync (files and folders) counted.
std::atomic<int> g_changes{0};
std::atomic<int> g_killAt{0};
std::atomic<long long> g_flushes{0};

// Counts one step of this kind; true when it is the one told to fail (errno is then EIO).
bool injectedFailure(testing::Step step) {
    Injection& in = g_injection[int(step)];
    const int n = ++in.done;
    if (in.failAt.load() != n) return false;
    errno = EIO;
    return true;
}

// One public operation: records a failure in the problems log when it is the outermost.
class Operation {
public:
    Operation(const char* call, std::string path) : call_(call), path_(std::move(path)) {
        if (g_depth++ == 0) {
            g_failure = {};
            if (g_killAt.load() != 0 && ++g_changes == g_killAt.load()) ::_exit(testing::kKilledExitCode);
        }
    }
    ~Operation() { --g_depth; }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    bool result(bool ok) const {
        if (!ok && g_depth == 1)
            (void)problems::recordFailure(std::string(call_) + (*g_failure.step ? std::string(" (") + g_failure.step + ")" : ""),
                                          path_, g_failure.err);  // the log's own failure is not logged
        return ok;
    }
private:
    const char* call_;
    std::string path_;
};

// Runs a file operation; anything thrown (allocation, filesystem) becomes the failure value:
// false, nullopt or empty.
template <class F>
auto guarded(F&& op) -> decltype(op()) {
    try {
        return op();
    } catch (...) {
        fail("exception", EIO);
        return {};
    }
}

// mapPath for writers: nullopt (failure noted) for a path that cannot be used.
std::optional<fs::path> mapForWrite(std::string_view path) {
    auto p = mapPath(path);
    if (!p) fail("path", EINVAL);
    return p;
}

bool flushFd(int fd) {
    ++g_flushes;
    if (injectedFailure(testing::Step::Flush) || ::fsync(fd) != 0) return fail("fsync");
    return true;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now, reporting whether the close succeeded.
    bool close() { int fd = fd_; fd_ = -1; return ::close(fd) == 0; }
private:
    int fd_;
};

bool writeAll(int fd, std::string_view data) {
    if (injectedFailure(testing::Step::Write)) return fail("write");
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write");
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

// Raw bytes from the start up to the first byte among `ends` (or the end of the file: no `ends`),
// read in blocks of `block` bytes (at most 64 KiB), so a long file is read only as far as that byte.
std::optional<std::string> readUntil(const fs::path& p, std::string_view ends, std::size_t block = 4096) {
    Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.ok()) return std::nullopt;
    std::string out;
    // A whole file goes into a buffer of its size at once: growing it block by block would copy
    // a large base several times over.
    struct stat st;
    if (ends.empty() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) out.reserve(std::size_t(st.st_size));
    char buf[65536];
    block = std::min(block, sizeof buf);
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, block);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) return out;
        const std::string_view got(buf, std::size_t(n));
        const std::size_t end = got.find_first_of(ends);
        out.append(got.substr(0, end));
        if (end != std::string_view::npos) return out;
    }
}

std::optional<std::string> readFile(const fs::path& p) { return readUntil(p, {}, 65536); }

// Pushes a folder's entries (a new or renamed file) to the disk. A failure is recorded but not
// returned: the file is in place for this run, only its survival of a power cut is in doubt,
// and the caller could do nothing better than go on.
void syncFolder(const fs::path& folder) {
    ++g_flushes;
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.ok() || ::fsync(fd.get()) != 0)
        (void)problems::recordFailure("fsync folder", folder.string(), errno);  // see above
}

bool statOf(const fs::path& p, struct stat& st) { return ::stat(p.c_str(), &st) == 0; }

// Names of our own temporary files; they are never listed.
constexpr std::string_view kTempPrefix = ".~";

// ".~NAME.tmp<pid>-<run>.<n>": the run is a random number drawn once per process, so a run
// that reuses the process id of a killed one (a till rebooted) never meets that run's leftovers.
const std::string& runTag() {
    static const std::string tag = [] {
        std::random_device rd;
        const unsigned long long r = (static_cast<unsigned long long>(rd()) << 32) ^ rd() ^
                                     static_cast<unsigned long long>(::time(nullptr));
        return std::to_string(::getpid()) + "-" + std::to_string(r % 1000000000000ULL);
    }();
    return tag;
}

fs::path tempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return target.parent_path() / (std::string(kTempPrefix) + target.filename().string() + ".tmp" + runTag() +
                                   "." + std::to_string(counter++));
}

// The process id and run of one of our temporary names; nullopt for any other name.
std::optional<std::pair<long, std::string>> tempOwner(const std::string& name) {
    if (!name.starts_with(kTempPrefix)) return std::nullopt;
    const std::size_t tmp = name.rfind(".tmp");
    if (tmp == std::string::npos) return std::nullopt;
    const std::string rest = name.substr(tmp + 4);  // <pid>-<run>.<n>
    const std::size_t dash = rest.find('-'), dot = rest.rfind('.');
    if (dash == std::string::npos || dot == std::string::npos || dot < dash || dash == 0) return std::nullopt;
    const auto digits = [](std::string_view t) {
        return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string pid = rest.substr(0, dash), run = rest.substr(dash + 1, dot - dash - 1);
    if (!digits(pid) || pid.size() > 9 || !digits(run) || !digits(rest.substr(dot + 1))) return std::nullopt;
    return std::pair{std::stol(pid), pid + "-" + run};
}

// Writes to a temporary file in the same folder, flushes it and renames it over the target:
// the target holds either the old or the new content, never a part.
bool replaceFile(const fs::path& target, std::string_view bytes, Flush flush = Flush::Full) {
    struct stat old;
    const bool existed = statOf(target, old);
    if (existed && !S_ISREG(old.st_mode)) return fail("not a file", EISDIR);
    fs::path temp = tempNameFor(target);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    // A name taken all the same (a leftover no clean-up has seen yet): the next one.
    for (int again = 0; !fd.ok() && errno == EEXIST && again < 8; ++again) {
        temp = tempNameFor(target);
        fd = Fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    }
    if (!fd.ok()) return fail("open");
    bool ok = writeAll(fd.get(), bytes) && (flush == Flush::None || flushFd(fd.get()));
    // Keeping the old permission bits is a courtesy: a file left 0666 is still the right file.
    if (ok && existed) (void)::fchmod(fd.get(), old.st_mode & 07777);
    ok = ok && (fd.close() || fail("close"));
    if (ok && (injectedFailure(testing::Step::Rename) || ::rename(temp.c_str(), target.c_str()) != 0))
        ok = fail("rename");
    if (!ok) {
        (void)::unlink(temp.c_str());  // a leftover temporary name is never listed nor read
        return false;
    }
    if (flush == Flush::Full) syncFolder(target.parent_path());
    return true;
}

bool appendBytes(const fs::path& target, std::string_view bytes, Flush flush = Flush::Full) {
    struct stat st;
    const bool existed = statOf(target, st);
    Fd fd(::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (!fd.ok()) return fail("open for append");
    // One write() for the whole record, so concurrent appenders never interleave.
    bool ok = writeAll(fd.get(), bytes) && (flush == Flush::None || flushFd(fd.get()));
    ok = ok && (fd.close() || fail("close"));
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

std::optional<std::string> textUpTo(std::string_view path, std::string_view ends) {
    return guarded([&]() -> std::optional<std::string> {
        const auto p = mapPath(path);
        if (!p) return std::nullopt;
        const auto bytes = readUntil(*p, ends);
        if (!bytes) return std::nullopt;
        return cp1252ToUtf8(*bytes);
    });
}

std::optional<std::string> firstLine(std::string_view path) {
    auto line = textUpTo(path, "\n");
    if (line && line->ends_with('\r')) line->pop_back();
    return line;
}

bool writeBytes(std::string_view path, std::string_view bytes, Flush flush) {
    const Operation op("write", std::string(path));
    return op.result(guarded([&]() -> bool {
        const auto p = mapForWrite(path);
        return p && replaceFile(*p, bytes, flush);
    }));
}

bool writeBytes(std::string_view path, std::string_view bytes) { return writeBytes(path, bytes, Flush::Full); }

bool overwriteLines(std::string_view path, const std::vector<std::string>& lines) {
    const Operation op("overwrite", std::string(path));
    return op.result(guarded([&]() -> bool {
        const auto p = mapForWrite(path);
        if (!p) return false;
        // Written over the old bytes and cut to length after: truncating to nothing first would
        // make the file system push the new bytes to the disk at once.
        Fd fd(::open(p->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (!fd.ok()) return fail("open");
        const std::string bytes = linesToBytes(lines);
        bool ok = writeAll(fd.get(), bytes) &&
                  (::ftruncate(fd.get(), off_t(bytes.size())) == 0 || fail("truncate"));
        return ok && (fd.close() || fail("close"));
    }));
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
    const Operation op("append", std::string(path));
    return op.result(guarded([&]() -> bool {
        const auto p = mapForWrite(path);
        return p && appendBytes(*p, linesToBytes(lines), flush);
    }));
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
    const Operation op("copy", std::string(from) + " -> " + std::string(to));
    bool noSource = false;
    const bool ok = guarded([&]() -> bool {
        const auto bytes = readBytes(from);
        if (!bytes) {
            noSource = !exists(from);
            return fail("read");
        }
        // A target that already holds the same bytes is left as it is (the setup refresh copies
        // the same files again and again).
        const auto target = mapPath(to);
        struct stat st;
        if (target && statOf(*target, st) && S_ISREG(st.st_mode) && std::size_t(st.st_size) == bytes->size() &&
            readFile(*target) == bytes)
            return true;
        return writeBytes(to, *bytes);
    });
    // A source that is not there (a server file not made yet, the server out of reach) leaves
    // nothing to copy: the callers check for the copy where it matters; not a problem.
    return noSource ? false : op.result(ok);
}

bool rename(std::string_view from, std::string_view to) {
    const Operation op("rename", std::string(from) + " -> " + std::string(to));
    return op.result(guarded([&]() -> bool {
        const auto src = mapForWrite(from);
        const auto dst = mapForWrite(to);
        if (!src || !dst) return false;
        if (injectedFailure(testing::Step::Rename)) return fail("rename");
        if (::rename(src->c_str(), dst->c_str()) == 0) {
            syncFolder(dst->parent_path());
            return true;
        }
        // Across file systems: copy, then remove the original.
        if (errno != EXDEV) return fail("rename");
        return isFile(from) && copy(from, to) && (::unlink(src->c_str()) == 0 || fail("unlink"));
    }));
}

bool remove(std::string_view path) {
    const Operation op("remove", std::string(path));
    bool absent = false;
    const bool ok = guarded([&]() -> bool {
        struct stat st;
        const auto p = mapForWrite(path);
        if (!p) return false;
        if (::lstat(p->c_str(), &st) != 0) {
            absent = errno == ENOENT;
            return fail("stat");
        }
        if (S_ISDIR(st.st_mode)) return fail("folder", EISDIR);
        return ::unlink(p->c_str()) == 0 || fail("unlink");
    });
    // Removing a file that is not there is how the till makes sure it is gone: not a problem.
    return absent ? false : op.result(ok);
}

bool makeFolders(std::string_view path) {
    const Operation op("make folder", std::string(path));
    return op.result(guarded([&]() -> bool {
        const auto p = mapForWrite(path);
        if (!p) return false;
        std::error_code ec;
        fs::create_directories(*p, ec);
        return isFolder(path) || fail("mkdir", ec ? ec.value() : ENOTDIR);
    }));
}

std::optional<DateTime> modified(std::string_view path) {
    return guarded([&]() -> std::optional<DateTime> {
        struct stat st;
        const auto p = mapPath(path);
        if (!p || !statOf(*p, st)) return std::nullopt;
        return localDateTime(st.st_mtim.tv_sec, int(st.st_mtim.tv_nsec / 1000000));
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

std::optional<Version> version(std::string_view path) {
    return guarded([&]() -> std::optional<Version> {
        struct stat st;
        const auto p = mapPath(path);
        if (!p || !statOf(*p, st) || !S_ISREG(st.st_mode)) return std::nullopt;
        return Version{static_cast<long long>(st.st_size),
                       static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec,
                       static_cast<unsigned long long>(st.st_ino)};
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

int removeLeftoverTemporaries(std::string_view folder) {
    return guarded([&]() -> int {
        const auto p = mapPath(folder);
        if (!p) return 0;
        int removed = 0;
        std::error_code ec;
        for (fs::directory_iterator it(*p, ec), end; !ec && it != end; it.increment(ec)) {
            const auto owner = tempOwner(it->path().filename().string());
            if (!owner || !it->is_regular_file()) continue;
            // A run still going (another program of the till writing now) keeps its file.
            const bool ours = owner->first == ::getpid();
            if (ours ? owner->second == runTag() : (::kill(pid_t(owner->first), 0) == 0 || errno == EPERM)) continue;
            if (::unlink(it->path().c_str()) == 0) ++removed;
            else (void)problems::recordFailure("remove leftover (unlink)", it->path().string(), errno);  // logged here
        }
        return removed;
    });
}

namespace testing {

void killBefore(int n) {
    g_changes = 0;
    g_killAt = n;
}

int changes() { return g_changes.load(); }

long long flushes() { return g_flushes.load(); }

void failNth(Step step, int n) {
    g_injection[int(step)].done = 0;
    g_injection[int(step)].failAt = n;
}

int done(Step step) { return g_injection[int(step)].done.load(); }

void reset() {
    g_killAt = 0;
    for (auto& in : g_injection) {
        in.done = 0;
        in.failAt = 0;
    }
}

}  // namespace testing

}  // namespace plat::files
