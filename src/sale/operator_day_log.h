#pragma once
// The log of the operators who opened the till on a day: C:\VARELO\DADOS\ + day + "-" + year +
// ".txt" ("04-2026.txt" on 4 March 2026; the month is not in the name, the lines carry the whole
// date). One line per first login: "dd/mm/yyyy hh:mm:ss Op. " + the operator code. The sale
// screen opens the drawer and prints an X at an operator's first login of the day.
#include <string>

#include "platform/datetime.h"

namespace till {

// The log file of a day.
std::string operatorDayLog(const plat::DateTime& day);

// Looks the operator up in the day's log: seen when a line starts with the date of `now`
// ("dd/mm/yyyy") and holds the code as the number from its 24th character on. When not seen,
// the line of this login is appended (the file created when missing) and the answer is true:
// the first login of this operator on that day. False when seen, or when the log could not be
// read or written (nothing is done twice for want of a record).
bool firstLoginOfTheDay(const plat::DateTime& now, const std::string& operatorCode);

}  // namespace till
