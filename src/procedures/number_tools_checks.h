#pragma once
// The checks of what the panel's boxes hold before a tool uses them; each shows its message and
// puts the focus on the box at fault.
#include <cstdint>
#include <string>

namespace fiscal::numbers {

class NumberPanel;

inline constexpr const char* kWrongAamm = "O ano e o mes estão incorretos, devem ser AAMM";
inline constexpr const char* kWrongNumbers = "Verifique a numeração das notas...";
inline constexpr const char* kWrongSeries = "A série deve ter de 1 a 3 algarismos.";

// The series of Text4 (1 to 3 digits), or "" after the message.
std::string checkedSeries(NumberPanel& panel);
// A run of one tool covers at most this many numbers.
inline constexpr int64_t kWidestRange = 100000;
// Text2(first) at least 1 and not above Text2(last), read as numbers, at most kWidestRange apart.
bool checkedRange(NumberPanel& panel, int first, int last);
// Text2(4): four digits, the month 01 to 12.
bool checkedAamm(NumberPanel& panel);

}  // namespace fiscal::numbers
