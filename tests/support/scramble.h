#pragma once
// A stored password as the configurator scrambles it: reversed, every character code raised by
// the offset (3 unless the setup says otherwise).
#include <string>

namespace support {

inline std::string scramble(const std::string& clear, int offset = 3) {
    std::string s;
    for (auto it = clear.rbegin(); it != clear.rend(); ++it) s += static_cast<char>(*it + offset);
    return s;
}

}  // namespace support
