#include "peers/lib/setup_folders.h"

#include "fiscal/exchange_files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "startup/setup_files.h"
#include "startup/setup_index.h"
#include "startup/setup_table.h"

namespace tools {

std::string configuredMonitorFolder() {
    till::SetupTable setup2(till::Table::SETUP2, false);
    if (!setup2.load(till::dataFile("SETUP2.CFG"))) return "";
    return plat::Trim(setup2.text(till::S2::MONITOR_FOLDER));
}

std::string configuredPrintFolder(const std::string& monitorFolder) {
    std::string folder;
    if (!monitorFolder.empty())
        folder = plat::LER_INI("NFCe", "Pasta", plat::joinPath(monitorFolder, fiscal::kAgentSettingsName));
    return folder.empty() ? fiscal::kDefaultPrintFolder : folder;
}

}  // namespace tools
