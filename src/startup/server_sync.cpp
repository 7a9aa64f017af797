// The journal transfer, the program update check and the after-sale service step.
#include "startup/setting_paths.h"
#include "startup/server_sync.h"

#include "journal/journal_paths.h"
#include "journal/sale_journal.h"
#include "platform/files.h"
#include "platform/text.h"
#include "startup/baspdv.h"
#include "startup/server_link.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"

namespace till {

namespace files = plat::files;

namespace {

bool robotMode(const Context& ctx) { return ctx.SETUP1.is(S1::ROBOT_MODE, "S"); }

// Copies `from` to `to` when `from` exists; false when it exists and could not be copied.
bool copyIfPresent(const std::string& from, const std::string& to) {
    if (!files::isFile(from)) return true;
    return files::copy(from, to);
}

}  // namespace

std::string transferDestination(const Context& ctx) {
    if (robotMode(ctx))
        return std::string(kRobotFolder) + "LOG\\CAIXA" + journal::tillDigits(ctx.tillNumber) + "\\";
    return journal::serverTillFolder(ctx.serverFolder, ctx.tillNumber);
}

bool ATUALIZA_VENDAS(Context& ctx, ui::Form& screen, int& syncCounter) {
    if (ctx.disconnectionMark == "DESCONECTADO") {
        ctx.CONECTADO = "NAO";
        showNoLinkPicture(screen, true);
        return false;
    }
    ++syncCounter;
    if (syncCounter != 0 && syncCounter < ctx.SETUP1.integer(S1::SYNC_INTERVAL)) return false;
    VERIFICA_CONEXAO_ABERTO(ctx, screen, syncCounter);
    if (ctx.CONECTADO == "NAO") {
        syncCounter = 0;
        return false;
    }
    const plat::DateTime today = ctx.clock.now();
    closeJournalChannel(ctx);
    const std::string tillFolder = journal::tillFolder(ctx.tillNumber);
    const std::string stem = journal::dayStem(today);
    const char* suffixes[] = {"00.LOG", "00.TEF", "01.LOG"};

    const std::string destination = transferDestination(ctx);
    (void)files::makeFolders(destination);  // the copies below fail and are counted
    bool copied = true;
    for (const char* suffix : suffixes) copied = copyIfPresent(tillFolder + stem + suffix, destination + stem + suffix) && copied;

    const std::string second = plat::Trim(ctx.SETUP2.text(S2::SECOND_JOURNAL_FOLDER));
    if (!second.empty()) {
        bool ok = true;
        for (const char* suffix : suffixes) ok = copyIfPresent(tillFolder + stem + suffix, second + stem + suffix) && ok;
        if (!ok) {
            if (ui::Control* status = screen.find("Label1", 0)) status->setText(kPendriveProblem);
        }
    }
    return copied;
}

bool ATUALIZAR_VERSAO(Context& ctx, ui::Form& screen) {
    if (files::firstLine(kTrivanoCfg)) ctx.serverFolder = serverFolderSetting();
    const auto local = files::modified(kRunningProgram);
    const std::string onServer = ctx.serverFolder + "VARELO.EXE";
    if (!files::isFile(onServer)) return false;
    // The reference is the copy the till takes its other files from: the server's outside the
    // background-program mode, the mirror's in it.
    const std::string reference = robotMode(ctx) ? std::string(kRobotFolder) + "VARELO.EXE" : onServer;
    const auto remote = files::modified(reference);
    if (!local || !remote || *local == *remote) return false;
    if (ui::Control* status = screen.find("Label1", 0)) status->setText(kUpdatingText);
    ctx.clock.sleepSeconds(5);
    ctx.system.shell(kLauncher);
    ctx.ui.end();
}

void EM_SERVICO(Context& ctx, const std::function<void()>& cancelLastSale,
                const std::function<void()>& statusOfService) {
    // The cancellation runs this step again at its end: that run must not cancel once more.
    static bool cancelling = false;
    if (!files::exists(kServiceStepFile)) (void)files::writeLines(kServiceStepFile, {"0"});  // read as no step when missing; failure logged
    if (!cancelling && plat::Trim(files::firstLine(kServiceStepFile).value_or("")) == "2" && cancelLastSale) {
        ctx.clock.sleepSeconds(2);
        cancelling = true;
        cancelLastSale();
        cancelling = false;
    }
    if (statusOfService) statusOfService();
}

}  // namespace till
