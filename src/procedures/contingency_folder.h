#pragma once
// The NFC-e notes issued in offline contingency that wait in C:\VARELO\CONTINGENCIA\ for the
// resend: each file is named by its note's access key ("<44 digits>-nfe.xml") and carries the
// note's emission time (dhEmi). A contingency note must reach the authority within 24 hours of
// its emission; the sale screen warns from 20 hours on.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfce_files.h"
#include "platform/datetime.h"

namespace fiscal {

// The sale screen warns while a note waits longer than this; past the limit it is late.
inline constexpr int64_t kContingencyWarningMs = int64_t(20) * 3600 * 1000;
inline constexpr int64_t kContingencyLimitMs = int64_t(24) * 3600 * 1000;
// The status line's warning (it begins with the free text, so the screen still counts as free).
inline constexpr const char* kContingencyWarning =
    "CAIXA LIVRE - NFC-e EM CONTINGÊNCIA HÁ MAIS DE 20 HORAS: FAÇA A LEITURA X";

struct ContingencyNote {
    std::string name;  // the file's name
    std::string key;   // its access key
    // The emission time of the XML (dhEmi); the file's time when the XML has none.
    std::optional<plat::DateTime> issued;
};

struct ContingencyFolder {
    std::vector<ContingencyNote> notes;  // oldest first (no time last), then by name
    std::vector<std::string> strays;     // *.XML files not named by a valid access key
};

// The period of an access key, MMYYYY (characters 5-6, "20", characters 3-4).
std::string keyPeriod(std::string_view key);
// The note number of an access key (characters 26-34) without leading zeros.
std::string keyNoteNumber(std::string_view key);
// The emission time (dhEmi, "yyyy-mm-ddThh:mm:ss" and a zone) of a note's XML text.
std::optional<plat::DateTime> emissionTimeOf(std::string_view xml);
// A file name made of a valid access key, "-nfe" optional, and ".xml" in any case.
bool isContingencyName(std::string_view name);

// The *.XML files of the contingency folder.
ContingencyFolder readContingencyFolder();

// The oldest note of the folder, reading only the files not seen before (the sale screen asks
// after every sale).
class ContingencyAges {
public:
    std::optional<plat::DateTime> oldest();

private:
    std::map<std::string, std::optional<plat::DateTime>> seen_;
};

}  // namespace fiscal
