/*
 * Reprints the last note by one of three routes, chosen in reimpressao. When the monitor prints
 * the DANFE, monitorReprint deletes the answer file, copies the stored DANFE command into the
 * command file and polls the peers. When the selected item-list row names a receipt and no offline
 * number skip is set, the archived receipt file is handed over. Otherwise the staging file X is
 * copied to the Bak reprint copy, and that copy is handed over.
 */
#include "procedures/reprint.h"

#include "procedures/danfe.h"
#include "fiscal/exchange_files.h"
#include "fiscal/exchange_peers.h"
#include "fiscal/monitor_exchange.h"
#include "fiscal/print_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"

namespace fiscal {

namespace {

namespace S2 = till::S2;
// Pauses in milliseconds, each passed to exchangeWait.
constexpr int64_t kMonitorPauseMs = 2000;
constexpr int64_t kCommandPauseMs = 400;
constexpr int64_t kReprintPauseMs = 500;
constexpr const char* kReceiptRow = "COO:";

void monitorReprint(till::Context& ctx, till::ABERTO& sale) {
    sale.showStatus(kPrinting);
    exchangeWait(ctx, kMonitorPauseMs);
    (void)plat::files::remove(answerFile(ctx));  // absent is the usual case; a failure is in the problems log
    (void)plat::files::copy(std::string(till::kAppFolder) + kStoredDanfeCommand, commandFile(ctx));  // no answer then comes, and the wait says so; a failure is in the problems log
    pollPeers();
    exchangeWait(ctx, kCommandPauseMs);
    sale.showStatus("");
}

}  // namespace

// Works on an uppercased copy, so "coo:" also matches; the 4 skipped characters are kReceiptRow's
// length.
std::string receiptOfRow(const std::string& row) {
    const std::string upper = plat::UCase(row);
    const size_t at = upper.find(kReceiptRow);
    if (at == std::string::npos) return {};
    const std::string digits = plat::DigitsOnly(upper.substr(at + 4));
    // Returns the digits only when the whole trimmed rest is digits: " 001234" gives "001234",
    // while "12A" gives digits "12", which differ, so the result is "".
    return plat::Trim(upper.substr(at + 4)) == digits ? digits : std::string();
}

void reimpressao(till::Context& ctx, till::ABERTO& sale) {
    // The monitor route returns before the row or the staging file is looked at.
    if (ctx.SETUP2.is(S2::MONITOR_PRINTS_DANFE)) return monitorReprint(ctx, sale);
    const ScreenNotice notice = [&sale](const std::string& text) { sale.setLetreiro(text); };
    const std::string receipt = receiptOfRow(sale.listBox("List1").text());
    // A nonzero offline number skip sends even a receipt row to the staging route.
    if (ctx.SETUP2.integer(S2::OFFLINE_NUMBER_SKIP) == 0 && !receipt.empty()) {
        exchangeWait(ctx, kReprintPauseMs);
        checar_arquivo_autocom(ctx, notice);
        const std::string archived = std::string(kReceiptArchiveFolder) + receipt + ".TXT";
        // A missing archive shows kReceiptNotFound, and nothing is handed over.
        if (!plat::files::exists(archived)) {
            ctx.ui.msgBox(kReceiptNotFound);
            return;
        }
        handOverFile(ctx, archived);
        checar_arquivo_autocom(ctx, notice);
        return;
    }
    // With no staging file X, the function returns without any message.
    if (!plat::files::exists(stagingFile(ctx, Staging::X))) return;
    // The hand-over then takes the Bak copy rather than the staging file itself.
    copyToReprintCopy(ctx, Staging::X, ReprintCopy::Bak);
    exchangeWait(ctx, kReprintPauseMs);
    checar_arquivo_autocom(ctx, notice);
    handOverReprintCopy(ctx, ReprintCopy::Bak);
    checar_arquivo_autocom(ctx, notice);
}

}  // namespace fiscal
