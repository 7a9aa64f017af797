/*
 * Each function loads SETUP2.CFG again on every call and derives one setting from it, falling back
 * to a default when the file cannot be loaded.
 */
#include "peers/lib/setup_folders.h"

#include <optional>

#include "fiscal/exchange_files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/sale_screen_files.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"
#include "core/setup_table.h"

namespace tools {

namespace {
std::optional<till::SetupTable> loadSetup2() {
    till::SetupTable setup2(till::Table::SETUP2, false);
    if (!setup2.load(till::dataFile("SETUP2.CFG"))) return std::nullopt;
    return setup2;
}
}  // namespace

std::string configuredMonitorFolder() {
    const auto setup2 = loadSetup2();
    return setup2 ? plat::Trim(setup2->text(till::S2::MONITOR_FOLDER)) : "";
}

std::string configuredPrinterPath() {
    const auto setup2 = loadSetup2();
    if (!setup2) return "";
    // An OUTPUT_OVERRIDE of "L" wins over any printer path.
    if (setup2->is(till::S2::OUTPUT_OVERRIDE, "L")) return till::kNoPrinterFile;
    return plat::Trim(setup2->text(till::S2::PRINTER_PATH));
}

int configuredScalePort() {
    const auto setup2 = loadSetup2();
    const std::string first = setup2 ? plat::Left(setup2->text(till::S2::SCALE_PORT), 1) : "";
    // Compares one-character strings: "3" gives 3, while "", "0", "7" or a letter give 1.
    return first >= "1" && first <= "6" ? first[0] - '0' : 1;
}

std::string configuredPrintFolder(const std::string& monitorFolder) {
    std::string folder;
    if (!monitorFolder.empty())
        folder = plat::LER_INI("NFCe", "Pasta", plat::joinPath(monitorFolder, fiscal::kAgentSettingsName));
    return folder.empty() ? fiscal::kDefaultPrintFolder : folder;
}

}  // namespace tools
