/*
 * Builds the paths of the exchange files from two folders. One is the monitor folder, taken from
 * Context or SETUP2. The other is the print folder that keepPrintFolder stores in Context. The
 * staging and reprint names map their enums to fixed file names. pathFromAnswer filters paths read
 * from monitor answers so that only ones mapping inside the till root are kept.
 */
#include "fiscal/exchange_files.h"

#include "platform/paths.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace fiscal {

std::string monitorFolder(const till::Context& ctx) {
    // Before the exchange has started, the folder comes from SETUP2 read by its key's rule, with
    // no trimming here.
    if (!ctx.monitorFolder.empty()) return ctx.monitorFolder;
    return ctx.SETUP2.text(till::S2::MONITOR_FOLDER);
}

std::string commandFile(const till::Context& ctx) { return plat::joinPath(monitorFolder(ctx), kCommandFileName); }
std::string answerFile(const till::Context& ctx) { return plat::joinPath(monitorFolder(ctx), kAnswerFileName); }
std::string monitorSettings(const till::Context& ctx) {
    return plat::joinPath(monitorFolder(ctx), kMonitorSettingsName);
}
std::string agentSettings(const till::Context& ctx) { return plat::joinPath(monitorFolder(ctx), kAgentSettingsName); }

std::string printFile(const till::Context& ctx) { return plat::joinPath(ctx.printFolder, kPrintFileName); }

std::string stagingFileName(Staging kind) {
    switch (kind) {
    case Staging::X: return "acbr_comando_X.txt";
    case Staging::S58: return "acbr_comando_58.txt";
    case Staging::XZ: return "acbr_comando_xz.txt";
    case Staging::TefCliente: return "acbr_comando_TefCliente.txt";
    case Staging::TefLoja: return "acbr_comando_TefLoja.txt";
    }
    // Reached only by a value outside the enum, which falls back to the X staging file; the same
    // holds for the bak copy below.
    return "acbr_comando_X.txt";
}

std::string stagingFile(const till::Context& ctx, Staging kind) {
    return plat::joinPath(ctx.printFolder, stagingFileName(kind));
}

std::string reprintCopyName(ReprintCopy kind) {
    switch (kind) {
    case ReprintCopy::Bak: return "acbr_comando_bak.txt";
    case ReprintCopy::BakTefCliente: return "acbr_comando_bakTefCliente.txt";
    case ReprintCopy::BakTefLoja: return "acbr_comando_bakTefLoja.txt";
    }
    return "acbr_comando_bak.txt";
}

std::string reprintCopyFile(const till::Context& ctx, ReprintCopy kind) {
    return plat::joinPath(ctx.printFolder, reprintCopyName(kind));
}

ReprintCopy reprintCopyOf(Staging kind) {
    switch (kind) {
    case Staging::TefCliente: return ReprintCopy::BakTefCliente;
    case Staging::TefLoja: return ReprintCopy::BakTefLoja;
    // X, S58 and XZ all share acbr_comando_bak.txt.
    default: return ReprintCopy::Bak;
    }
}

std::string pathFromAnswer(std::string_view text) {
    const std::string path = plat::Trim(text);
    // A Linux path would be used as it stands (plat::mapPath): never from an answer.
    if (path.empty() || path.front() == '/') return "";
    const auto mapped = plat::mapPath(path);
    if (!mapped) return "";
    // mapPath keeps a Windows path inside its drive or share; checked again here, since the
    // answer is written by another program.
    const auto rel = mapped->lexically_normal().lexically_relative(plat::root().lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return "";
    // The trimmed Windows text is returned, not the mapped path, so callers map it themselves.
    return path;
}

}  // namespace fiscal
