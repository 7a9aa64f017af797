#pragma once
// Windows paths of the till mapped onto a folder tree under the till root:
//   C:\A\B            -> ROOT/c/A/B          (any drive letter, folder named in lower case)
//   \\host\share\x    -> ROOT/unc/host/share/x
//   /abs/linux/path   -> used as it stands
//   \dados\x, dados\x -> under the program folder C:\VARELO
// Each component is looked up case-insensitively, as on Windows: an existing file or folder
// is found whatever the case written; a new one gets the case it was written with.
// "/" separates like "\" in Windows paths, but a path beginning with "/" is a Linux path.
// "C:X" is taken as "C:\X". "." is dropped; ".." is resolved inside the drive or share and
// never climbs above it (for the relative forms, "..\X" reaches C:\X).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

namespace fs = std::filesystem;

// The till root: set once by main (--root, $VARELO_ROOT, else /var/lib/varelo); tests set
// their own temporary root.
void setRoot(const fs::path& root);
const fs::path& root();
// The root main() would choose from an optional --root value and the environment.
fs::path defaultRoot(const std::string& fromCommandLine);

// Maps a Windows (or Linux absolute) path to the real path. nullopt for a path that cannot be
// used: empty, containing a NUL character, or a UNC path without host and share (or with
// "." or ".." in their place).
std::optional<fs::path> mapPath(std::string_view windowsPath);

// Path text helpers on the Windows form.
std::string joinPath(std::string_view folder, std::string_view name);  // adds "\" when missing
std::string fileNameOf(std::string_view windowsPath);                 // after the last "\" or "/"
std::string folderOf(std::string_view windowsPath);                   // up to and including it

// Sets the root for the life of a scope (tests).
class ScopedRoot {
public:
    explicit ScopedRoot(const fs::path& r);
    ~ScopedRoot();
    ScopedRoot(const ScopedRoot&) = delete;
    ScopedRoot& operator=(const ScopedRoot&) = delete;
private:
    fs::path previous_;
};

}  // namespace plat
