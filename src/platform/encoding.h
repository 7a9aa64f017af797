#pragma once
// Windows-1252 on disk, UTF-8 inside.
#include <string>
#include <string_view>

namespace plat {

// Every byte maps to one character. The five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) map to the control characters of the same number, as Windows
// does, so a file read and written back keeps its bytes.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string utf8ToCp1252(std::string_view text);

}  // namespace plat
