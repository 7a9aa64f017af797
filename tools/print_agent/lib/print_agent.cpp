#include "print_agent/lib/print_agent.h"

#include "fiscal/exchange_files.h"
#include "peers/lib/setup_folders.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tools {

PrintAgent::PrintAgent(plat::Clock& clock, std::string printFolder, RenderOptions render)
    : clock_(clock), fixedFolder_(std::move(printFolder)), render_(render) {}

std::string PrintAgent::printFolder() {
    if (!fixedFolder_.empty()) return fixedFolder_;
    if (!foundFolder_.empty()) return foundFolder_;
    const std::string monitor = configuredMonitorFolder();
    const std::string folder = configuredPrintFolder(monitor);
    if (!monitor.empty() && plat::files::exists(plat::joinPath(monitor, fiscal::kAgentSettingsName)))
        foundFolder_ = folder;
    return folder;
}

std::string PrintAgent::archiveFile() {
    return plat::joinPath(printFolder(), "IMPRESSOS\\IMPRESSO_" + plat::Format(clock_.now(), "yyyymmdd") + ".TXT");
}

void PrintAgent::poll() { takeOne(); }

bool PrintAgent::takeOne() {
    const std::string file = plat::joinPath(printFolder(), fiscal::kPrintFileName);
    const auto lines = plat::files::readLines(file);
    if (!lines) return false;
    const std::string archive = archiveFile();
    plat::files::makeFolders(plat::folderOf(archive));
    std::vector<std::string> out{"===== DOCUMENTO " + std::to_string(printed_ + 1) + " " +
                                 plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss") + " ====="};
    for (auto& l : renderPrintFile(*lines, render_)) out.push_back(std::move(l));
    // Removed only once it is archived: a document is never lost.
    if (!plat::files::appendLines(archive, out)) return false;
    plat::files::remove(file);
    ++printed_;
    return true;
}

}  // namespace tools
