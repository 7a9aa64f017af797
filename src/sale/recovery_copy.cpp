#include "sale/recovery_copy.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace till {

namespace {

std::optional<plat::Amount> numberLine(const std::string& line) {
    const std::string t = plat::Trim(line);
    if (!plat::IsNumeric(t)) return std::nullopt;
    return plat::ValAmount(t);
}

}  // namespace

std::optional<RecoveryCopy> parseRecoveryCopy(const std::vector<std::string>& lines) {
    RecoveryCopy copy;
    size_t i = 0;
    for (; i < lines.size(); ++i) {
        if (plat::Left(lines[i], 3) == kRecoveryCopyEnd) break;
        copy.itemLines.push_back(lines[i]);
    }
    if (i == lines.size() || lines.size() - i - 1 < 3) return std::nullopt;
    const auto count = numberLine(lines[i + 1]);
    const auto total = numberLine(lines[i + 2]);
    const auto tax = numberLine(lines[i + 3]);
    if (!count || !total || !tax) return std::nullopt;
    copy.QTD_ITENS = count->whole();
    copy.TOTAL_DA_VENDA = *total;
    copy.saleTaxAccumulator = *tax;
    return copy;
}

std::string damagedCopyName(const std::string& copy, const plat::DateTime& now) {
    const std::string base = plat::folderOf(copy) + "TEMP_DANIFICADO_" + plat::Format(now, "yyyymmdd_hhmmss");
    std::string name = base + ".TXT";
    for (int n = 2; plat::files::exists(name); ++n) name = base + "_" + std::to_string(n) + ".TXT";
    return name;
}

std::string moveDamagedCopyAside(const std::string& copy, const plat::DateTime& now) {
    const std::string name = damagedCopyName(copy, now);
    return plat::files::rename(copy, name) ? name : std::string();
}

}  // namespace till
