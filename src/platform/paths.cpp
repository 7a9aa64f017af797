#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/encoding.h"
#include "platform/problems_log.h"

namespace plat {

namespace {

fs::path& rootSlot() {
    static fs::path r = defaultRoot("");
    return r;
}

// Where a Windows path lands: the fixed top folder under the root ("c", "unc"), the
// components below it, and how many of them ".." may not remove (host and share).
struct Target {
    std::string top;
    std::vector<std::string> parts;
    std::size_t floor = 0;
};

std::vector<std::string> splitComponents(std::string_view s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find('\\', start);
        if (end == std::string_view::npos) end = s.size();
        if (end > start) out.emplace_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

void addComponents(Target& t, const std::vector<std::string>& comps) {
    for (const auto& c : comps) {
        if (c == ".") continue;
        if (c == "..") {
            if (t.parts.size() > t.floor) t.parts.pop_back();
            continue;
        }
        t.parts.push_back(c);
    }
}

bool isDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::optional<Target> parseWindowsPath(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    Target t;
    if (s.starts_with("\\\\")) {
        auto comps = splitComponents(std::string_view(s).substr(2));
        if (comps.size() < 2) return std::nullopt;
        for (int i = 0; i < 2; ++i)
            if (comps[i] == "." || comps[i] == "..") return std::nullopt;
        t.top = "unc";
        t.parts = {comps[0], comps[1]};
        t.floor = 2;
        addComponents(t, std::vector<std::string>(comps.begin() + 2, comps.end()));
    } else if (s.size() >= 2 && isDriveLetter(s[0]) && s[1] == ':') {
        // "C:X" (drive-relative) is taken as "C:\X".
        t.top = std::string(1, char(s[0] | 0x20));
        addComponents(t, splitComponents(std::string_view(s).substr(2)));
    } else {
        // "\dados\x" and "dados\x": under the program folder.
        t.top = "c";
        t.parts = {"VARELO"};
        addComponents(t, splitComponents(s));
    }
    return t;
}

// An entry of a folder as found: its name on disk, and whether it is a symbolic link.
struct Found {
    std::string name;
    bool link = false;
};

std::optional<Found> entryAt(const fs::path& dir, const std::string& name) {
    struct stat st;
    if (::lstat((dir / name).c_str(), &st) != 0) return std::nullopt;
    return Found{name, S_ISLNK(st.st_mode)};
}

// A name equal to a folded one (of the same length): ASCII compared in place, the rest folded.
bool matchesFolded(std::string_view entry, const std::string& folded) {
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const auto b = static_cast<unsigned char>(entry[i]);
        if (b >= 0x80) return foldCase(entry) == folded;
        if (char(b >= 'A' && b <= 'Z' ? b + 32 : b) != folded[i]) return false;
    }
    return true;
}

// The entry of `dir` named `name` without regard to case: the exact one when present, otherwise
// the first in byte order; nullopt when there is none.
std::optional<Found> findNoCase(const fs::path& dir, const std::string& name) {
    if (auto exact = entryAt(dir, name)) return exact;
    const std::string wanted = foldCase(name);
    std::optional<std::string> best;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return std::nullopt;
    while (const dirent* e = ::readdir(d)) {
        // Folding keeps the length of a name, so only names of the same length can match.
        const std::string_view entry(e->d_name);
        if (entry.size() != name.size() || entry == "." || entry == "..") continue;
        if (matchesFolded(entry, wanted) && (!best || entry < *best)) best = std::string(entry);
    }
    ::closedir(d);
    return best ? entryAt(dir, *best) : std::nullopt;
}

// The real path under the root; nullopt when a symbolic link on the way leads out of the root
// or nowhere (a link to a missing file could be created outside).
std::optional<fs::path> resolve(const Target& t) {
    fs::path p = root();
    bool looking = true;  // stops at the first component that does not exist yet
    bool linked = false;
    std::error_code ec;
    const auto step = [&](const std::string& part) {
        std::optional<Found> found;
        if (looking) found = findNoCase(p, part);
        looking = found.has_value();
        p /= found ? found->name : part;
        if (found && found->link) {
            linked = true;
            if (!fs::exists(p, ec)) return false;
        }
        return true;
    };
    if (!step(t.top)) return std::nullopt;
    for (const auto& part : t.parts)
        if (!step(part)) return std::nullopt;
    if (linked && !isUnder(p, root())) return std::nullopt;
    return p;
}

}  // namespace

void setRoot(const fs::path& r) {
    std::error_code ec;
    fs::path abs = fs::absolute(r, ec);
    rootSlot() = ec ? r : abs;
}

const fs::path& root() { return rootSlot(); }

fs::path defaultRoot(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    const char* env = std::getenv("VARELO_ROOT");
    if (env && *env) return env;
    return "/var/lib/varelo";
}

bool isLinuxPath(std::string_view path) {
    return path.starts_with('/') && !path.starts_with("//") && !path.starts_with("/\\");
}

std::optional<fs::path> mapPath(std::string_view windowsPath) {
    if (windowsPath.empty() || windowsPath.find('\0') != std::string_view::npos) return std::nullopt;
    if (isLinuxPath(windowsPath)) return fs::path(std::string(windowsPath));
    auto target = parseWindowsPath(std::string(windowsPath));
    if (!target) return std::nullopt;
    return resolve(*target);
}

bool isUnder(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    fs::path f = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto [folderEnd, pathAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return folderEnd == f.end() || (folderEnd->empty() && std::next(folderEnd) == f.end());
}

std::optional<std::string> settingPath(std::string_view setting, std::string_view value) {
    if (value.empty()) return std::string();
    const auto mapped = mapPath(value);
    if (mapped && isUnder(*mapped, root())) return std::string(value);
    (void)problems::note("CAMINHO RECUSADO EM " + std::string(setting) + ": " + std::string(value) +
                         " (fora da pasta do caixa)");  // a log that cannot be written is lost; the setting is refused all the same
    return std::nullopt;
}

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    std::string tail(name);
    // A Linux folder takes the name's parts with its own separator.
    const char separator = isLinuxPath(folder) ? '/' : '\\';
    if (separator == '/') std::replace(tail.begin(), tail.end(), '\\', '/');
    const bool folderEnds = out.back() == '\\' || out.back() == '/';
    const bool nameStarts = !tail.empty() && (tail.front() == '\\' || tail.front() == '/');
    if (folderEnds && nameStarts) tail.erase(0, 1);
    else if (!folderEnds && !nameStarts) out += separator;
    out += tail;
    return out;
}

std::string fileNameOf(std::string_view windowsPath) {
    const auto cut = windowsPath.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? windowsPath : windowsPath.substr(cut + 1));
}

std::string folderOf(std::string_view windowsPath) {
    const auto cut = windowsPath.find_last_of("\\/");
    return cut == std::string_view::npos ? std::string() : std::string(windowsPath.substr(0, cut + 1));
}

ScopedRoot::ScopedRoot(const fs::path& r) : previous_(root()) { setRoot(r); }

ScopedRoot::~ScopedRoot() { setRoot(previous_); }

}  // namespace plat
