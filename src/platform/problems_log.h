#pragma once
// The problems log: one line for each failed file operation (the call, the path and the
// system's error text) and for each fault of the till's own wiring (a procedure called but
// never bound), appended whole and flushed to C:\VARELO\PROBLEMAS\PROBLEMAS_yyyymmdd.LOG (the
// day of the line). Writing it never goes through plat::files, so a failure to write the log
// itself is not logged again: it is lost, and the till goes on.
#include <functional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/datetime.h"

namespace plat::problems {

inline constexpr std::string_view kFolder = R"(C:\VARELO\PROBLEMAS)";

// The log of the day of `when`.
std::string logPath(const DateTime& when);

// The clock the lines are dated with (the Ui sets its own); nullptr: the machine's local time.
void useClock(const Clock* clock);

// Appends "yyyy-mm-dd hh:mm:ss " + text. False when the log could not be written.
bool note(std::string_view text);
// A failed file operation: "call path: error text (errno N)"; then the listener is told.
bool recordFailure(std::string_view call, std::string_view path, int errnoValue);

// Told of each failed file operation once it is logged (the till tells the operator), with the
// call and the path. A failure inside the listener is logged but not told again. nullptr: none.
using FailureListener = std::function<void(const std::string& call, const std::string& path)>;
void onFailure(FailureListener listener);

}  // namespace plat::problems
