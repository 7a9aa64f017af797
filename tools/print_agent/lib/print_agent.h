#pragma once
// Stand-in for the printing agent: takes each print file "acbr_comando.txt" that the till drops
// into the print folder, appends its text rendering (print_render) to the day's archive
// "IMPRESSOS\IMPRESSO_yyyymmdd.TXT" under the print folder, and deletes it, which tells the
// till that the printer took the document. Each document in the archive starts with the line
// "===== DOCUMENTO n dd/mm/yyyy hh:mm:ss =====".
//
// Beside the till (varelo-print_agent) it also stands in for the receipt printer of the
// non-fiscal mode, where the till writes receipts straight to the printer path: between sales
// (no recovery copy TEMP.TXT, the printer file quiet for a second) it takes what was written
// there into the same archive as one document and removes the file. In-process it leaves the
// printer file alone, for the tests that read it.
#include <functional>
#include <string>

#include "fiscal/exchange_peers.h"
#include "platform/clock.h"
#include "print_render/lib/print_render.h"

namespace tools {

class PrintAgent final : public fiscal::ExchangePeer {
public:
    // `printFolder` (a Windows path) "" finds it as the installed agent would (setup_folders.h)
    // at each turn until the till has written envia.ini.
    PrintAgent(plat::Clock& clock, std::string printFolder = "", RenderOptions render = {});

    // Also take the non-fiscal receipts from the printer path (see above).
    void takeReceiptPrinter(bool on) { takePrinter_ = on; }

    // Takes the waiting print file, if any.
    void poll() override;
    // Takes one print file; false when there was none.
    bool takeOne();
    // Takes what the till printed on the non-fiscal printer path; false when nothing was taken.
    bool takePrinterOutput();

    int printed() const { return printed_; }
    std::string printFolder();
    // The archive of the day the clock shows.
    std::string archiveFile();

private:
    plat::Clock& clock_;
    std::string fixedFolder_;
    std::string foundFolder_;  // kept once envia.ini exists
    RenderOptions render_;
    int printed_ = 0;
    bool takePrinter_ = false;

    // Appends one document to the day's archive.
    bool archive(const std::vector<std::string>& lines);
};

}  // namespace tools
