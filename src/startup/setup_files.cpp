/*
 * Builds the local, server and server-data paths of the setup files, copies SETUP0/3/5 between the
 * server, the working copies and the x-prefixed backups, and loads SETUP0/1/2 into the context.
 * Copy failures are ignored, so a load reads whatever working copy is left. loadSETUP1 takes the
 * till number from SETUP2, so SETUP2 must be loaded first.
 */
#include "startup/setting_paths.h"
#include "startup/setup_files.h"

#include "platform/files.h"
#include "platform/text.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"

namespace till {

namespace files = plat::files;

namespace {
const char* const kSetup035[] = {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"};
}

std::string dataFile(const std::string& name) { return std::string(kDataFolder) + name; }
std::string serverFile(const Context& ctx, const std::string& name) { return ctx.serverFolder + "DADOS\\" + name; }
std::string serverDataFile(const Context& ctx, const std::string& name) {
    // Unlike serverFile, this uses SETUP2's data folder; when refuseSetupPathsOutsideTheRoot has
    // blanked it, the result is the relative "DADOS\" + name.
    return ctx.SETUP2.text(S2::SERVER_DATA_FOLDER) + "DADOS\\" + name;
}
std::string stampOf(const std::string& path) { return firstSetupLine(path); }

void copySetup035FromServer(const Context& ctx, bool backups) {
    for (const char* name : kSetup035) (void)files::copy(serverFile(ctx, name), dataFile(name));  // the local copy stays; failure logged
    if (backups) copySetup035BackupsFromServer(ctx);
}

void copySetup035BackupsFromServer(const Context& ctx) {
    // The backups come from the server's masters, not from the working copies.
    for (const char* name : kSetup035) (void)files::copy(serverFile(ctx, name), dataFile(std::string("x") + name));  // as above
}

void restoreSetup035Backups() {
    for (const char* name : kSetup035) (void)files::copy(dataFile(std::string("x") + name), dataFile(name));  // as above
}

void loadSETUP0(Context& ctx) {
    ctx.SETUP0.load(dataFile("SETUP0.CFG"));
    ctx.SETUP0.set(S0::RESEND_OFF, "N");
}

void loadSETUP1(Context& ctx) {
    ctx.SETUP1.load(dataFile("SETUP1.CFG"));
    ctx.messageTable[0] = ctx.SETUP1.text(S1::FIRST_MESSAGE);
    ctx.messageTable[1] = ctx.SETUP1.text(S1::SALE_START_MESSAGE);
    ctx.messageTable[2] = ctx.SETUP1.text(S1::RECEIPT_MESSAGE);
    ctx.taxTextPrefix = " " + ctx.SETUP1.text(S1::VALUE_PREFIX);
    ctx.tillNumber = ctx.SETUP2.raw(S2::TILL_NUMBER.index);
}

bool loadSETUP2(Context& ctx) {
    const bool loaded = ctx.SETUP2.load(dataFile("SETUP2.CFG"));
    // The paths are checked even when the load failed; the return value reflects only the load.
    refuseSetupPathsOutsideTheRoot(ctx);
    return loaded;
}

void loadIdentificationLines(Context& ctx, const std::vector<std::string>& setupcLines) {
    // With 4 SETUPC lines, the first four identification slots from STORE_NAME_LINE are
    // overwritten and the rest keep their values; lines beyond IDENTIFICATION_LINES are ignored.
    for (int n = 0; n < S0::IDENTIFICATION_LINES && n < static_cast<int>(setupcLines.size()); ++n)
        ctx.SETUP0.set(S0::STORE_NAME_LINE.index + n, setupcLines[static_cast<size_t>(n)]);
}

std::string accountantLine(const Context& ctx, int n) {
    // The index is 1-based: n of 0, or n past the table's size, gives "".
    if (n < 1 || n > static_cast<int>(ctx.accountantTable.size())) return "";
    return ctx.accountantTable[static_cast<size_t>(n - 1)];
}

}  // namespace till
