#pragma once
// The day's sale journal C:\VARELO\LOG\CAIXAnnn\yymmdd00.LOG: opened by the first record of a
// sale (and, on the first record of a day, the previous day handed to the server), then
// appended to record by record. Every write is whole and flushed before it returns
// (journal_file.h). A write that fails is never silent: the result carries the text the sale
// screen shows on its status line, and the sale goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal_file.h"
#include "journal/journal_records.h"
#include "core/context.h"

namespace till {

// Status-line text when a record could not be written.
inline constexpr const char* kJournalNotWritten = "FALHA AO GRAVAR O LOG DE VENDAS!";

struct [[nodiscard]] JournalWrite {
    bool ok = true;
    std::string warning;  // "" when written; kJournalNotWritten otherwise
    explicit operator bool() const { return ok; }
    static JournalWrite written() { return {}; }
    static JournalWrite failed() { return {false, kJournalNotWritten}; }
};

// Opens today's journal as the journal channel (ctx.journalChannel). On the first record of a
// day it creates the journal, deletes REGISTRO.TXT and, unless the till works disconnected,
// sends the newest journal of the last eleven days to the server when the server has not
// counted all its lines (and says so in the server's LOG\AVISO.TXT); disconnected, it leaves
// checar_log_no_servidor.txt instead. A missing journal folder is created at once.
JournalWrite GRAVA_VENDAS(Context& ctx);
// Closes the journal channel (the journal transfer, the X and the Z do so).
void closeJournalChannel(Context& ctx);

// Appends records to the journal channel, opening it first when it is closed; each call's
// records go out together and are flushed before it returns.
JournalWrite writeToJournal(Context& ctx, const std::vector<std::string>& records);
inline JournalWrite writeToJournal(Context& ctx, const std::string& record) {
    return writeToJournal(ctx, std::vector<std::string>{record});
}

// Appends "CLIENTE" + today's date to today's journal through a channel of its own.
JournalWrite GRAVA_LOG(Context& ctx);
// Appends one cash-movement record (withdrawal, supply, drawer opening) to today's journal,
// with the operator code of ctx.
JournalWrite GRAVA_MOVIMENTO_AVULSO_NO_LOG(Context& ctx, const journal::CashMovement& movement);

// Today's journal (by the clock of ctx).
std::string todaysJournal(const Context& ctx);

// Opening a sale: opens the journal and notes in REGISTRO.TXT how many records it held
// before the sale, so that a cancellation knows where the sale starts.
JournalWrite markSaleStart(Context& ctx);
// REGISTRO.TXT: the line count noted by markSaleStart, or -1 once that sale was cancelled;
// nullopt when the file is missing or holds no number.
std::optional<int64_t> readOpenSaleMark();
bool writeOpenSaleMark(int64_t lines);

}  // namespace till
