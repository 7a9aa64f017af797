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

// The same rules on text already in memory (lines without line ends). A new key goes after
// the last non-blank line of its section; a new section goes at the end.
std::string iniRead(const std::vector<std::string>& lines, std::string_view section, std::string_view key);
void iniWrite(std::vector<std::string>& lines, std::string_view section, std::string_view key,
              std::string_view value);

}  // namespace plat
