#pragma once
// INI files with the Windows private-profile rules: sections and keys compared without case,
// values trimmed, at most 255 characters read, a missing file/section/key reads as "",
// writing creates the file, section and key as needed and keeps every other line,
// comment and order as they were. Lines starting with ";" are comments; the first matching
// section and key win; a value in matching quotes ("x" or 'x') is read without them.
#include <string>
#include <string_view>
#include <vector>

namespace plat {

std::string LER_INI(std::string_view section, std::string_view key, std::string_view file);
// Written whole to a temporary file and renamed into place (files::writeLinesAtomic); the
// folder is not created. Returns false when the file cannot be read or written (the till goes
// on; callers that must know check).
bool GRAVAR_INI(std::string_view section, std::string_view key, std::string_view value,
                std::string_view file);
// The same without a flush, for a value whose loss in a power cut is harmless.
bool GRAVAR_INI_SEM_FLUSH(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view file);

// An INI file held in memory while several keys change and written back whole once (one
// rewrite instead of one per key). A missing file is created by save(); one that exists but
// cannot be read is left alone (save() is false).
class IniEdit {
public:
    explicit IniEdit(std::string_view file);
    std::string get(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    // The keys of a section, as written, in file order (none when the section is missing).
    std::vector<std::string> keys(std::string_view section) const;
    bool save() const;
    bool saveUnflushed() const;  // the same, not flushed (files::Flush::None)

private:
    std::string file_;
    std::vector<std::string> lines_;
    bool readable_ = true;
};

// The same rules on text already in memory (lines without line ends). A new key goes after
// the last non-blank line of its section; a new section goes at the end.
std::string iniRead(const std::vector<std::string>& lines, std::string_view section, std::string_view key);
void iniWrite(std::vector<std::string>& lines, std::string_view section, std::string_view key,
              std::string_view value);

}  // namespace plat
