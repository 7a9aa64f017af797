/*
 * Reads the monitor's answer file on demand: each accessor opens answerFile(ctx) again, so it sees
 * whatever answer is on disk when it is called, not a copy taken earlier. A missing file gives
 * empty text or no lines. When SETUP2[20] is "13", the reason and protocol are read from
 * [Items001]. The XML path helpers hand what they find to pathFromAnswer before returning it.
 */
#include "fiscal/monitor_answer.h"

#include "fiscal/exchange_files.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace fiscal {

namespace {

// The layout switch shared by reasonSection and noteSection; any value other than "13" keeps the
// [RETORNO] and NFE<number> layout.
bool itemsLayout(const till::Context& ctx) { return ctx.SETUP2.is(till::S2::MONITOR_ANSWER_ITEMS, "13"); }

}  // namespace

std::string answerFirstLine(const till::Context& ctx) {
    return plat::files::firstLine(answerFile(ctx)).value_or("");
}

std::vector<std::string> answerLines(const till::Context& ctx, std::size_t max) {
    auto lines = plat::files::readLines(answerFile(ctx)).value_or(std::vector<std::string>{});
    // The whole file is read first and then cut; with the default SIZE_MAX nothing is cut.
    if (lines.size() > max) lines.resize(max);
    return lines;
}

std::string answerValue(const till::Context& ctx, std::string_view section, std::string_view key) {
    return plat::LER_INI(section, key, answerFile(ctx));
}

// InStr gives 0 when the text is absent, so > 0 means found anywhere in the line; "Erro" and
// "erro" match too, through the upper-casing.
bool isErrorLine(std::string_view firstLine) { return plat::InStr(plat::UCase(firstLine), "ERRO") > 0; }

// Case-sensitive, unlike isErrorLine: the line must hold one of the codes exactly as
// kNetworkErrors writes it.
bool isNetworkError(std::string_view line) {
    for (const char* e : kNetworkErrors)
        if (plat::InStr(line, e) > 0) return true;
    return false;
}

bool isServiceInactive(std::string_view line) { return plat::InStr(line, kServiceInactive) > 0; }

std::string reasonSection(const till::Context& ctx) { return itemsLayout(ctx) ? kSectionItems001 : kSectionRetorno; }

std::string noteSection(const till::Context& ctx, int64_t number) {
    // Note 41 gives section "NFE41": std::to_string writes no leading zeros, so a zero-padded
    // receipt number would name a section that does not exist.
    return itemsLayout(ctx) ? kSectionItems001 : "NFE" + std::to_string(number);
}

std::string emissionReason(const till::Context& ctx) { return answerValue(ctx, reasonSection(ctx), kKeyXMotivo); }

std::string protocolOf(const till::Context& ctx, int64_t number) {
    return answerValue(ctx, noteSection(ctx, number), kKeyNProt);
}

std::string noteXmlPath(const till::Context& ctx, int64_t number) {
    // The monitor may write the path under either section; "NFE_ARQ" + number is read only when
    // "NFE" + number gives empty text.
    std::string path = answerValue(ctx, "NFE" + std::to_string(number), kKeyArquivo);
    if (path.empty()) path = answerValue(ctx, "NFE_ARQ" + std::to_string(number), kKeyArquivo);
    return pathFromAnswer(path);
}

// The text from the fourth character on, past the "OK:" prefix, goes to pathFromAnswer as the
// path.
std::string authorisedXmlPath(std::string_view firstLine) { return pathFromAnswer(plat::Mid(firstLine, 4)); }

std::string createdXmlPath(const till::Context& ctx, const std::vector<std::string>& lines) {
    // Windows paths: the monitor may write its folder in another case than the setup line.
    const std::string folder = plat::UCase(plat::Trim(monitorFolder(ctx)));
    if (folder.empty()) return "";
    // Only the first 100 lines are searched, however long the answer is.
    const std::size_t count = std::min<std::size_t>(lines.size(), 100);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string upper = plat::UCase(lines[i]);
        const long at = plat::InStr(upper, folder);
        // Both positions come from the upper-cased copy, but the path is cut from the original
        // line, so it keeps the monitor's case.
        if (at == 0) continue;
        const long end = plat::InStr(upper, "-NFE.XML", at);
        // With at = 5 and end = 30 the length is 30 + 8 - 5 = 33, which ends on the last character
        // of the 8-character "-NFE.XML". Without that ending, the rest of the line is taken.
        const std::string path = end == 0 ? plat::Mid(lines[i], at) : plat::Mid(lines[i], at, end + 8 - at);
        return pathFromAnswer(path);
    }
    return "";
}

// For a name such as the 44-digit key followed by "-nfe.xml", this gives the 44 digits.
std::string accessKeyOf(std::string_view xmlPath) { return plat::Left(plat::fileNameOf(xmlPath), 44); }

}  // namespace fiscal
