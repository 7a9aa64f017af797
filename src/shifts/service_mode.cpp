/*
 * Reads the service word, test password and password offset from the service settings file, and
 * decides from those settings and the marker file what an operator password box starts with.
 * applyServiceCommand writes or removes the marker, and inServiceMode reads the marker back on
 * each later call.
 */
#include "shifts/service_mode.h"

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace till {

namespace {
constexpr const char* kSection = "SERVICO";
}

ServiceSettings readServiceSettings() {
    ServiceSettings s;
    s.word = plat::UCase(plat::LER_INI(kSection, "PALAVRA", kServiceSettingsFile));
    s.testPassword = plat::LER_INI(kSection, "SENHA_TESTE", kServiceSettingsFile);
    const std::string offset = plat::LER_INI(kSection, "DESLOCAMENTO", kServiceSettingsFile);
    // An offset that is not numeric or lies outside 0 to 255 leaves kDefaultPasswordOffset in
    // place.
    if (plat::IsNumeric(offset) && plat::ValInt(offset) >= 0 && plat::ValInt(offset) <= 255)
        s.passwordOffset = static_cast<int>(plat::ValInt(offset));
    return s;
}

bool inServiceMode(const ServiceSettings& s) {
    if (!s.available()) return false;
    const auto first = plat::files::firstLine(kServiceMarkerFile);
    // A missing or unreadable marker counts as off, and so does a blank first line.
    return first && !plat::Trim(*first).empty();
}

std::string serviceStartText(const ServiceSettings& s) { return inServiceMode(s) ? s.testPassword : ""; }

std::optional<std::string> applyServiceCommand(const std::string& typed, const ServiceSettings& s) {
    // The typed text is trimmed and upper-cased, so it matches the word in any case and with
    // blanks around it.
    const std::string word = plat::UCase(plat::Trim(typed));
    if (word == "NORMAL") {
        (void)plat::files::remove(kServiceMarkerFile);  // absent is the usual case; failure logged
        return std::string();
    }
    // The word is honoured only when available() holds, so a settings file missing either value
    // can never switch the mode on.
    if (s.available() && word == s.word) {
        (void)plat::files::writeLines(kServiceMarkerFile, {"1"});  // the mode holds for this run; failure logged
        return s.testPassword;
    }
    return std::nullopt;
}

}  // namespace till
