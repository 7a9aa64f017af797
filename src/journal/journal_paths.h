#pragma once
// Where the till keeps its day: the sale journal and its companion files under
// C:\VARELO\LOG\CAIXAnnn\, their copies in the server folder, the marks beside them in
// C:\VARELO\DADOS\, and the day's running totals. Journal names take the date as yymmdd,
// the running totals as dd_mm_yy.
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace till::journal {

inline constexpr const char* kLogFolder = "C:\\VARELO\\LOG\\";
// One line: the number of journal lines before the open (or last) sale; "-1" once that sale
// is cancelled.
inline constexpr const char* kOpenSaleMark = "C:\\VARELO\\DADOS\\REGISTRO.TXT";
// Present while a day was started without the server: "Sem conexão: " + date and time.
inline constexpr const char* kOfflineMark = "c:\\varelo\\dados\\checar_log_no_servidor.txt";
// Zeroed running totals copied into a new day's file.
inline constexpr const char* kRunningTotalsTemplate = "C:\\VARELO\\DADOS\\INI_LPT.INI";

// The till number of the file names: "001" for till 1; an empty till number counts as 1.
std::string tillDigits(std::string_view tillNumber);
// "C:\VARELO\LOG\CAIXA001\"
std::string tillFolder(std::string_view tillNumber);
// "yymmdd" of a date.
std::string dayStem(const plat::DateTime& day);

// The day's files in the till folder.
std::string saleJournal(std::string_view tillNumber, const plat::DateTime& day);        // yymmdd00.LOG
std::string complaintsJournal(std::string_view tillNumber, const plat::DateTime& day);  // yymmdd01.LOG
std::string tefJournal(std::string_view tillNumber, const plat::DateTime& day);         // yymmdd00.TEF
std::string workingCopy(std::string_view tillNumber, const plat::DateTime& day);        // yymmdd00.BAK

// The till's folder in the server folder: server folder + "LOG\CAIXA001\".
std::string serverTillFolder(std::string_view serverFolder, std::string_view tillNumber);
// Where the server keeps the number of journal lines it received for a day: yymmdd00.VRX.
std::string serverLineCount(std::string_view serverFolder, std::string_view tillNumber,
                            const plat::DateTime& day);
// One line: the date of a journal the till has just sent again.
std::string serverNotice(std::string_view serverFolder);

// "C:\VARELO\DADOS\INI_LPT_dd_mm_yy.INI"
std::string runningTotalsFile(const plat::DateTime& day);

}  // namespace till::journal
