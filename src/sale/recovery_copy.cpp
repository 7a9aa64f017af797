#include "sale/recovery_copy.h"

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/number_bounds.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace till {

namespace {

// A number line within `largest`; beyond it the copy is damaged.
std::optional<plat::Amount> numberLine(const std::string& line, plat::Amount largest) {
    const std::string t = plat::Trim(line);
    if (!plat::IsNumeric(t)) return std::nullopt;
    return plat::bounds::fileAmount(t, largest);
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
    const auto count = numberLine(lines[i + 1], plat::Amount::fromInt(plat::bounds::kLargestCount));
    const auto total = numberLine(lines[i + 2], plat::bounds::kLargestSaleAmount);
    const auto tax = numberLine(lines[i + 3], plat::bounds::kLargestSaleAmount);
    if (!count || !total || !tax || *count < plat::Amount{}) return std::nullopt;
    copy.QTD_ITENS = count->whole();
    copy.TOTAL_DA_VENDA = *total;
    copy.saleTaxAccumulator = *tax;
    return copy;
}

std::vector<std::string> recoveryCopyLines(const std::vector<std::string>& itemLines, int64_t QTD_ITENS,
                                           plat::Amount TOTAL_DA_VENDA, plat::Amount saleTaxAccumulator) {
    std::vector<std::string> lines;
    lines.reserve(itemLines.size() + 4);
    lines.insert(lines.end(), itemLines.begin(), itemLines.end());
    lines.push_back(kRecoveryCopyEnd);
    lines.push_back(std::to_string(QTD_ITENS));
    lines.push_back(plat::Format(TOTAL_DA_VENDA, ""));
    lines.push_back(plat::Format(saleTaxAccumulator, ""));
    return lines;
}

bool writeRecoveryCopy(const std::vector<std::string>& itemLines, int64_t QTD_ITENS, plat::Amount TOTAL_DA_VENDA,
                       plat::Amount saleTaxAccumulator) {
    return plat::files::writeLinesAtomic(kRecoveryCopy,
                                         recoveryCopyLines(itemLines, QTD_ITENS, TOTAL_DA_VENDA, saleTaxAccumulator));
}

bool RecoveryCopyWriter::write(const std::vector<std::string>& itemLines, int64_t QTD_ITENS,
                               plat::Amount TOTAL_DA_VENDA, plat::Amount saleTaxAccumulator) {
    // Keep the bytes of the lines that are as they were, encode the rest.
    size_t same = 0;
    while (same < lines_.size() && same < itemLines.size() && lines_[same] == itemLines[same]) ++same;
    lines_.resize(same);
    ends_.resize(same);
    bytes_.resize(same == 0 ? 0 : ends_.back());
    for (size_t i = same; i < itemLines.size(); ++i) {
        lines_.push_back(itemLines[i]);
        bytes_ += plat::utf8ToCp1252(itemLines[i]);
        bytes_ += "\r\n";
        ends_.push_back(bytes_.size());
    }
    std::string trailer;
    for (const auto& line : recoveryCopyLines({}, QTD_ITENS, TOTAL_DA_VENDA, saleTaxAccumulator)) trailer += line + "\r\n";
    // Rewritten after every item, replaced whole by a rename but not flushed: a till that dies
    // leaves this copy or the one before it. After a power cut the same holds on the till's ext4
    // (a file replaced by rename reaches the disk before the rename does); the journal holds
    // every item flushed anyway. The trailer goes after the kept bytes for the write and is taken
    // off again (no copy).
    const size_t kept = bytes_.size();
    bytes_ += plat::utf8ToCp1252(trailer);
    // Tried twice: a copy one item behind the journal would lose that item at the next start.
    const bool written = plat::files::writeBytes(kRecoveryCopy, bytes_, plat::files::Flush::None) ||
                         plat::files::writeBytes(kRecoveryCopy, bytes_, plat::files::Flush::None);
    bytes_.resize(kept);
    return written;
}

static std::string asideName(const std::string& copy, const plat::DateTime& now, std::string_view stem) {
    const std::string base = plat::folderOf(copy) + std::string(stem) + plat::Format(now, "yyyymmdd_hhmmss");
    std::string name = base + ".TXT";
    for (int n = 2; plat::files::exists(name); ++n) name = base + "_" + std::to_string(n) + ".TXT";
    return name;
}

std::string damagedCopyName(const std::string& copy, const plat::DateTime& now) {
    return asideName(copy, now, "TEMP_DANIFICADO_");
}

std::string moveCopyAside(const std::string& copy, const plat::DateTime& now, std::string_view stem) {
    const std::string name = asideName(copy, now, stem);
    return plat::files::rename(copy, name) ? name : std::string();
}

std::string moveDamagedCopyAside(const std::string& copy, const plat::DateTime& now) {
    return moveCopyAside(copy, now, "TEMP_DANIFICADO_");
}

}  // namespace till
