#include "journal/sale_journal.h"

#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace till {

namespace files = plat::files;

namespace {

// How far back the first record of a day looks for the journal to hand to the server.
constexpr int kHandOverDays = 11;

// Appends, creating the journal's folder (and its parents) first when it is missing, so that the
// first record of a till never goes through a failed open (and a line in the problems log).
bool appendCreatingFolder(const std::string& path, const std::vector<std::string>& records) {
    const std::string folder = plat::folderOf(path);
    if (!files::isFolder(folder) && !files::makeFolders(folder)) return false;
    return journal::appendRecords(path, records);
}

// The server has counted fewer lines of that day than the journal holds (or none at all).
bool serverLacksLines(const Context& ctx, const plat::DateTime& day, const std::string& journalPath) {
    const auto lines = files::readLines(journalPath);
    const auto counted = files::firstLine(journal::serverLineCount(ctx.serverFolder, ctx.tillNumber, day));
    if (!counted || plat::Trim(*counted).empty()) return true;
    return plat::ValInt(*counted) < int64_t(lines ? lines->size() : 0);
}

// The newest journal of the previous eleven days goes to the server when the server lacks lines.
void handOverPreviousDay(const Context& ctx, const plat::DateTime& today) {
    if (plat::Trim(ctx.serverFolder).empty()) return;  // no server folder known: nowhere to send
    for (int back = 1; back <= kHandOverDays; ++back) {
        const plat::DateTime day = today.plusDays(-back);
        const std::string path = journal::saleJournal(ctx.tillNumber, day);
        if (!files::isFile(path)) continue;
        if (serverLacksLines(ctx, day, path)) {
            const std::string target = journal::serverTillFolder(ctx.serverFolder, ctx.tillNumber) +
                                       plat::fileNameOf(path);
            if (files::copy(path, target))
                (void)files::writeLines(journal::serverNotice(ctx.serverFolder), {plat::Format(day, "dd/mm/yyyy")});  // the server notice only speeds up the pick-up; the copy is there
        }
        return;
    }
}

}  // namespace

std::string todaysJournal(const Context& ctx) { return journal::saleJournal(ctx.tillNumber, ctx.clock.now()); }

JournalWrite GRAVA_VENDAS(Context& ctx) {
    const plat::DateTime now = ctx.clock.now();
    const std::string path = journal::saleJournal(ctx.tillNumber, now);
    closeJournalChannel(ctx);
    if (!files::isFile(path)) {
        if (ctx.disconnectionMark == "DESCONECTADO") {
            (void)files::writeLines(journal::kOfflineMark, {"Sem conexão: " + plat::Format(now, "dd/mm/yyyy hh:mm:ss")});  // the mark is advice for the back office; failure logged
        } else {
            handOverPreviousDay(ctx, now);
            (void)files::remove(journal::kOfflineMark);  // absent is the usual case; a failure is logged
        }
        (void)files::remove(journal::kOpenSaleMark);  // as above
        if (!appendCreatingFolder(path, {})) return JournalWrite::failed();
    }
    ctx.journalChannel = path;
    return JournalWrite::written();
}

void closeJournalChannel(Context& ctx) { ctx.journalChannel.clear(); }

JournalWrite writeToJournal(Context& ctx, const std::vector<std::string>& records) {
    if (ctx.journalChannel.empty()) {
        JournalWrite opened = GRAVA_VENDAS(ctx);
        if (!opened) return opened;
    }
    return appendCreatingFolder(ctx.journalChannel, records) ? JournalWrite::written() : JournalWrite::failed();
}

JournalWrite GRAVA_LOG(Context& ctx) {
    const plat::DateTime now = ctx.clock.now();
    return appendCreatingFolder(journal::saleJournal(ctx.tillNumber, now), {journal::endOfSaleRecord(now)})
               ? JournalWrite::written()
               : JournalWrite::failed();
}

JournalWrite GRAVA_MOVIMENTO_AVULSO_NO_LOG(Context& ctx, const journal::CashMovement& movement) {
    const plat::DateTime now = ctx.clock.now();
    const std::string record = journal::cashMovementRecord(movement, now, ctx.tillNumber, ctx.operatorCode);
    return appendCreatingFolder(journal::saleJournal(ctx.tillNumber, now), {record}) ? JournalWrite::written()
                                                                                     : JournalWrite::failed();
}

JournalWrite markSaleStart(Context& ctx) {
    JournalWrite opened = GRAVA_VENDAS(ctx);
    if (!opened) return opened;
    writeOpenSaleMark(journal::countRecords(ctx.journalChannel));
    return opened;
}

std::optional<int64_t> readOpenSaleMark() {
    const auto line = files::firstLine(journal::kOpenSaleMark);
    if (!line || !plat::IsNumeric(*line)) return std::nullopt;
    return plat::ValInt(*line);
}

bool writeOpenSaleMark(int64_t lines) { return files::writeLines(journal::kOpenSaleMark, {std::to_string(lines)}); }

}  // namespace till
