/*
 * Moves documents from the till's print file and, when enabled, from the receipt printer file into
 * the day's archive. Both paths go through archive, which numbers documents with a count kept for
 * the object's life. A source file is removed only after its document was appended.
 */
#include "print_agent/lib/print_agent.h"

#include "fiscal/exchange_files.h"
#include "peers/lib/setup_folders.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/recovery_copy.h"

namespace tools {

PrintAgent::PrintAgent(plat::Clock& clock, std::string printFolder, RenderOptions render)
    : clock_(clock), fixedFolder_(std::move(printFolder)), render_(render) {
    render_.checkQr = true;  // the agent reads each QR code as a phone would
}

std::string PrintAgent::printFolder() {
    // A folder given at construction always wins. A found folder is kept only once envia.ini
    // exists, so until then the setup is read again on every turn.
    if (!fixedFolder_.empty()) return fixedFolder_;
    if (!foundFolder_.empty()) return foundFolder_;
    const std::string monitor = configuredMonitorFolder();
    const std::string folder = configuredPrintFolder(monitor);
    if (!monitor.empty() && plat::files::exists(plat::joinPath(monitor, fiscal::kAgentSettingsName)))
        foundFolder_ = folder;
    return folder;
}

std::string PrintAgent::archiveFile() {
    // The date is taken from the clock on each call, so documents after midnight go to the next
    // day's file.
    return plat::joinPath(printFolder(), "IMPRESSOS\\IMPRESSO_" + plat::Format(clock_.now(), "yyyymmdd") + ".TXT");
}

void PrintAgent::poll() {
    takeOne();
    if (takePrinter_) takePrinterOutput();
}

bool PrintAgent::archive(const std::vector<std::string>& lines) {
    const std::string file = archiveFile();
    (void)plat::files::makeFolders(plat::folderOf(file));  // the append below fails and is reported
    // The number is printed_ + 1, and printed_ grows only after a successful append, so a failed
    // append reuses the number.
    std::vector<std::string> out{"===== DOCUMENTO " + std::to_string(printed_ + 1) + " " +
                                 plat::Format(clock_.now(), "dd/mm/yyyy hh:mm:ss") + " ====="};
    out.insert(out.end(), lines.begin(), lines.end());
    if (!plat::files::appendLines(file, out)) return false;
    ++printed_;
    return true;
}

bool PrintAgent::takeOne() {
    const std::string file = plat::joinPath(printFolder(), fiscal::kPrintFileName);
    const auto lines = plat::files::readLines(file);
    // Removed only once it is archived: a document is never lost.
    if (!lines || !archive(renderPrintFile(*lines, render_))) return false;
    (void)plat::files::remove(file);  // archived already; printed again at worst
    return true;
}

bool PrintAgent::takePrinterOutput() {
    const std::string printer = configuredPrinterPath();
    // Nothing is taken while the recovery copy exists, that is, during a sale.
    if (printer.empty() || !plat::files::isFile(printer) || plat::files::exists(till::kRecoveryCopy)) return false;
    const auto written = plat::files::modified(printer);
    // The file must be quiet for a second: modified at least 1000 ms before the clock's now.
    if (!written || clock_.now().toMillis() - written->toMillis() < 1000) return false;
    // Moved aside first: whatever the till writes meanwhile starts a new printer file.
    const std::string taking = printer + ".IMPRIMINDO";
    // A .IMPRIMINDO file left by a failed turn is archived first, without moving the printer file;
    // the new printer file then waits for a later turn.
    if (!plat::files::exists(taking) && !plat::files::rename(printer, taking)) return false;
    const auto lines = plat::files::readLines(taking);
    if (!lines || !archive(*lines)) return false;
    (void)plat::files::remove(taking);  // as above
    return true;
}

}  // namespace tools
