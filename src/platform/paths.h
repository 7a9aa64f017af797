#pragma once
// Windows paths of the till mapped onto a folder tree under the till root:
//   C:\A\B            -> ROOT/c/A/B          (any drive letter, folder named in lower case)
//   \\host\share\x    -> ROOT/unc/host/share/x
//   /abs/linux/path   -> used as it stands
//   \dados\x, dados\x -> under the program folder C:\VARELO
// Each component is looked up case-insensitively, as on Windows: an existing file or folder
// is found whatever the case written; a new one gets the case it was written with.
// "/" separates like "\" in Windows paths ("//HOST/SHARE/x" is a share), but a path beginning
// with one "/" is a Linux path. "C:X" is taken as "C:\X". "." is dropped; ".." is resolved
// inside the drive or share and never climbs above it (for the relative forms, "..\X" reaches
// C:\X). A symbolic link met on the way of a Windows path must lead to something under the
// root: one leading out, or to nothing, makes the path unusable.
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
// used: empty, containing a NUL character, a UNC path without host and share (or with "." or
// ".." in their place), or one whose links lead out of the root.
std::optional<fs::path> mapPath(std::string_view windowsPath);

// A path of a setting (a folder or file a setup line or INI key names): the value as it stands
// when it maps under the till root, links followed ("" stays ""); otherwise nullopt, and the
// problems log gets "CAMINHO RECUSADO EM setting: value (fora da pasta do caixa)".
std::optional<std::string> settingPath(std::string_view setting, std::string_view value);

// A Linux absolute path: one "/" first (not "//" nor "/\", the share forms).
bool isLinuxPath(std::string_view path);

// True when `path`, links followed, lies in `folder` (or is it).
bool isUnder(const fs::path& path, const fs::path& folder);

// Path text helpers on the Windows form.
// Adds "\" when missing; a Linux folder ("/srv/x") is joined with "/", the name's "\" too.
std::string joinPath(std::string_view folder, std::string_view name);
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
