/*
 * Starts the exchange in NFC-e mode, where SETUP2's printer mode begins with "S". prepareExchange
 * must run before configureMonitor: it stores the monitor folder and the print folder in Context,
 * and monitorSettings builds its path from the monitor folder. configureMonitor writes the
 * PosPrinter settings and has the monitor reread them. It then rejects an outdated monitor version
 * and stores the environment that drives homologation and the account name.
 */
#include "fiscal/exchange_startup.h"

#include "fiscal/exchange_files.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace fiscal {

namespace {

constexpr const char* kWebService = "WebService";
// The last day a monitor of version 3.10 may issue notes.
constexpr plat::DateTime kLastDayOfVersion310{2018, 9, 30, 23, 59, 59, 999};

}  // namespace

bool nfceMode(const till::Context& ctx) { return ctx.SETUP2.startsWith(till::S2::PRINTER_MODE, "S"); }

void prepareExchange(till::Context& ctx) {
    if (!nfceMode(ctx)) return;
    (void)plat::files::makeFolders(kQ7Folder);  // a missing folder shows as the agent's files failing, each logged
    (void)plat::files::makeFolders(kQ7NfceFolder);  // as above
    ctx.monitorFolder = plat::Trim(ctx.SETUP2.text(till::S2::MONITOR_FOLDER));
    // An empty monitor folder leaves no place for the command file, so after the message the UI is
    // asked to end.
    if (ctx.monitorFolder.empty()) {
        ctx.ui.msgBox(kNoMonitorFolder);
        ctx.ui.end();
    }
    keepPrintFolder(ctx);
}

void keepPrintFolder(till::Context& ctx) {
    const std::string settings = agentSettings(ctx);
    // A new envia.ini is written with the default folder, so the read below always finds the key.
    if (!plat::files::exists(settings)) plat::GRAVAR_INI("NFCe", "Pasta", kDefaultPrintFolder, settings);
    // When the stored value cannot be turned into a usable path, the default print folder is used.
    ctx.printFolder = plat::settingPath(settings + " [NFCe] Pasta", plat::LER_INI("NFCe", "Pasta", settings))
                          .value_or(kDefaultPrintFolder);
}

void configureMonitor(till::Context& ctx) {
    if (!nfceMode(ctx)) return;
    const std::string settings = monitorSettings(ctx);
    for (const auto& [key, value] : kPosPrinterSettings) plat::GRAVAR_INI("PosPrinter", key, value, settings);
    // Sent after the settings are written, so the monitor rereads them.
    sendCommand(ctx, cmd::LERINI());
    // A 3.10 monitor past its last day shows a critical message, and the UI is asked to end.
    if (monitorVersion(ctx) == "3.10" && ctx.clock.now() > kLastDayOfVersion310) {
        ctx.ui.msgBox(kOutdatedMonitor, "Quelmar Sistemas", ui::Buttons::OKCancel, ui::Icon::Critical);
        ctx.ui.end();
    }
    // Read after LERINI, so the environment is the one in the file the monitor has just reread.
    readEnvironment(ctx);
}

void startExchange(till::Context& ctx) {
    prepareExchange(ctx);
    configureMonitor(ctx);
}

std::string monitorVersion(const till::Context& ctx) { return plat::LER_INI(kWebService, "Versao", monitorSettings(ctx)); }

void readEnvironment(till::Context& ctx) {
    ctx.nfceEnvironment = plat::LER_INI(kWebService, "Ambiente", monitorSettings(ctx));
}

// Only "1" counts as homologation; anything else, including "" from a missing key, counts as
// production.
bool homologation(const till::Context& ctx) { return ctx.nfceEnvironment == "1"; }

std::string accountName(const till::Context& ctx) {
    return homologation(ctx) ? kAccountHomologation : kAccountProduction;
}

// Production gives an empty notice.
std::string homologationNotice(const till::Context& ctx) { return homologation(ctx) ? kHomologationNotice : ""; }

}  // namespace fiscal
