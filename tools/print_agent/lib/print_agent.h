#pragma once
// Stand-in for the printing agent: takes each print file "acbr_comando.txt" that the till drops
// into the print folder, appends its text rendering (print_render) to the day's archive
// "IMPRESSOS\IMPRESSO_yyyymmdd.TXT" under the print folder, and deletes it, which tells the
// till that the printer took the document. Each document in the archive starts with the line
// "===== DOCUMENTO n dd/mm/yyyy hh:mm:ss =====".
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

    // Takes the waiting print file, if any.
    void poll() override;
    // Takes one print file; false when there was none.
    bool takeOne();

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
};

}  // namespace tools
