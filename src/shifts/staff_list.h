#pragma once
// The lists the identification forms check a typed password or card code against: the operator
// list SETUP3.CFG (operators and supervisors) and the employee list decoded from FUNC.TXT, with
// the rules that turn what was typed into the text compared.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace till {

inline constexpr const char* kOperatorList = "C:\\VARELO\\DADOS\\SETUP3.CFG";
inline constexpr const char* kEmployeeFile = "C:\\VARELO\\DADOS\\FUNC.TXT";

// One person of SETUP3.CFG: five lines after the file's stamp.
struct StaffRecord {
    std::string code;            // person code
    std::string type;            // "O" operator, "S" supervisor, other letters neither
    std::string name;
    std::string storedPassword;  // scrambled (unscramblePassword)
    std::string card;            // code read from the badge card
};

// The records of an operator list (a record cut short at the end of the file is left out);
// empty when the file cannot be read.
std::vector<StaffRecord> readOperatorList(std::string_view path = kOperatorList);

// A stored password in clear: the stored text lowers every character code (Windows-1252) by
// `offset` and is reversed. nullopt when a code would fall below 1 (not a password the
// configurator writes).
std::optional<std::string> unscramblePassword(std::string_view stored, int offset);

// What an identification box shows after a check: a text containing "009999" loses its last
// character (the badge reader's trailing character), then the text is reduced to its number
// written without leading zeros: its leading digits ("0123" -> "123"), "0" when it has none.
std::string typedCode(std::string_view typed);
// The first step of typedCode: a text containing "009999" without its last character.
std::string dropReaderSuffix(std::string_view typed);
// The number a text starts with, without leading zeros ("007" -> "7", "12ab" -> "12", "x" -> "0").
std::string numericText(std::string_view text);

// The one comparison of what was typed in an identification box (after the badge reader's
// suffix, dropReaderSuffix) with a stored password (in clear), card code or number. Both are
// taken without the blanks around them. An entry with no digit never identifies anyone. A stored
// text that reads as a number (digits only) is matched by an entry that reads as the same number,
// leading zeros aside ("0123" is typed "123"), and never when that number is 0 (what an empty box
// and a stored text with no password both used to come to). Any other stored text is matched
// only by the same text; a blank one by nothing.
bool codeMatches(std::string_view stored, std::string_view typed);

// How SETUP1[28] lets people identify themselves: 0 password or card, 1 password, 2 card.
inline constexpr int kPasswordOrCard = 0, kPasswordOnly = 1, kCardOnly = 2;
// The prompt of an identification form for that mode; "" for other values.
std::string identificationPrompt(int mode);

// The person of `type` ("O" or "S") identified by `typed` (after dropReaderSuffix): first by
// card code (modes 0 and 2), then by password (modes 0 and 1), in the order of the list, each
// compared by codeMatches.
std::optional<StaffRecord> identify(const std::vector<StaffRecord>& list, std::string_view type,
                                    std::string_view typed, int mode, int offset);

// Employees who may buy at the till, as the sale screen's list holds them: characters 1-5 the
// number, 6-44 the name, then the password decoded from pairs of decimal digits (each pair one
// character code; decoding stops at a pair that is not two digits). Empty when the file is missing.
std::vector<std::string> readEmployeeList(std::string_view path = kEmployeeFile);
std::string employeeEntry(std::string_view fileLine);

}  // namespace till
