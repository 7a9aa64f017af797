/*
 * Builds the paths of a till's day files by plain concatenation: the till folder (from the
 * three-digit till number), then the yymmdd stem of the date, then a suffix that tells the file
 * apart. Local files sit under kLogFolder, and server copies under the given server folder. The
 * running totals file alone takes its date as dd_mm_yy.
 */
#include "journal/journal_paths.h"

#include "platform/paths.h"
#include "platform/text.h"

namespace till::journal {

std::string tillDigits(std::string_view tillNumber) {
    // The till number is trimmed before use. An empty one counts as 1, and any other is read as an
    // integer and zero-padded: " 7 " gives "007", and "" gives "001".
    const std::string trimmed = plat::Trim(tillNumber);
    return plat::Format(trimmed.empty() ? int64_t(1) : plat::ValInt(trimmed), "000");
}

std::string tillFolder(std::string_view tillNumber) {
    // The folder ends with a backslash, so each day stem can be appended straight after it with no
    // separator.
    return std::string(kLogFolder) + "CAIXA" + tillDigits(tillNumber) + "\\";
}

std::string dayStem(const plat::DateTime& day) { return plat::Format(day, "yymmdd"); }

namespace {
std::string dayFile(std::string_view tillNumber, const plat::DateTime& day, std::string_view suffix) {
    return tillFolder(tillNumber) + dayStem(day) + std::string(suffix);
}
}  // namespace

std::string saleJournal(std::string_view tillNumber, const plat::DateTime& day) {
    return dayFile(tillNumber, day, "00.LOG");
}
std::string complaintsJournal(std::string_view tillNumber, const plat::DateTime& day) {
    return dayFile(tillNumber, day, "01.LOG");
}
std::string tefJournal(std::string_view tillNumber, const plat::DateTime& day) {
    return dayFile(tillNumber, day, "00.TEF");
}
std::string workingCopy(std::string_view tillNumber, const plat::DateTime& day) {
    return dayFile(tillNumber, day, "00.BAK");
}

std::string serverTillFolder(std::string_view serverFolder, std::string_view tillNumber) {
    // joinPath puts the server folder and the relative part together, so the caller's server
    // folder need not end with a separator. The till part matches the local folder's "CAIXAnnn\".
    return plat::joinPath(serverFolder, "LOG\\CAIXA" + tillDigits(tillNumber) + "\\");
}

std::string serverLineCount(std::string_view serverFolder, std::string_view tillNumber,
                            const plat::DateTime& day) {
    return serverTillFolder(serverFolder, tillNumber) + dayStem(day) + "00.VRX";
}

std::string serverNotice(std::string_view serverFolder) {
    return plat::joinPath(serverFolder, "LOG\\AVISO.TXT");
}

std::string runningTotalsFile(const plat::DateTime& day) {
    // Uses a different date form from the journals (dd_mm_yy rather than yymmdd) and lives in the
    // data folder rather than the till folder.
    return "C:\\VARELO\\DADOS\\INI_LPT_" + plat::Format(day, "dd_mm_yy") + ".INI";
}

}  // namespace till::journal
