/*
 * Keeps one text log per day of the operators who logged in, and answers whether an operator is
 * logging in for the first time that day, adding their line when so.
 */
#include "sale/operator_day_log.h"

#include "platform/files.h"
#include "platform/text.h"

namespace till {

std::string operatorDayLog(const plat::DateTime& day) {
    // The date written month-day-year, from its fourth character on.
    return "C:\\VARELO\\DADOS\\" + plat::Mid(plat::Format(day, "mm-dd-yyyy"), 4) + ".txt";
}

bool firstLoginOfTheDay(const plat::DateTime& now, const std::string& operatorCode) {
    namespace files = plat::files;
    const std::string log = operatorDayLog(now);
    const std::string code = plat::Trim(operatorCode);
    const std::string today = plat::Format(now, "dd/mm/yyyy");
    if (files::exists(log)) {
        const auto lines = files::readLines(log);
        if (!lines) return false;
        for (const auto& line : *lines)
            if (plat::Left(line, 10) == today && plat::Val(plat::Mid(line, 24)) == plat::Val(code)) return false;
    }
    return files::appendLine(log, plat::Format(now, "dd/mm/yyyy hh:mm:ss") + " Op. " + code);
}

}  // namespace till
