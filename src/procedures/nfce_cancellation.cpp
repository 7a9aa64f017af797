// The receipt cancellation in NFC-e mode: the sale's note at the authority, then the till's
// totals, voucher and log.
#include "core/setup_index.h"
#include "fiscal/exchange_files.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "fiscal/nfce_counter.h"
#include "fiscal/print_files.h"
#include "payment/last_sale_copy.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "procedures/receipt_cancellation.h"
#include "sale/aberto.h"
#include "startup/printer_settings.h"

namespace till {

namespace files = plat::files;

namespace {

constexpr const char* kJustification = "CLIENTE DESISTIU";
constexpr int64_t kBeforeCommandMs = 2000;

std::string nowText(const Context& ctx) { return plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss"); }

// CANCELADAS_dd-yyyy.TXT in a folder: the day of the month and the year of today.
std::string dayLog(const Context& ctx, const char* folder) {
    return std::string(folder) + "CANCELADAS_" + plat::Format(ctx.clock.now(), "dd-yyyy") + ".TXT";
}
std::string acceptedLog(const Context& ctx) { return dayLog(ctx, kCancelledFolder); }
std::string refusedLog(const Context& ctx) { return dayLog(ctx, "C:\\VARELO\\PROBLEMAS\\"); }

bool loggedAsCancelled(const Context& ctx, const std::string& key) {
    for (const auto& line : files::readLines(acceptedLog(ctx)).value_or(std::vector<std::string>{}))
        if (line.starts_with(key)) return true;
    return false;
}

bool inFolder(const std::string& path, const char* folder) {
    return plat::UCase(plat::folderOf(path)) == plat::UCase(folder);
}

void forgetLastXml() { (void)files::writeLines(kLastXmlFile, {" "}); }  // failure logged; the logged key guards a retry

// The note never sent: moved to CANCELADAS (the copy checked before the original goes) and its
// number given back.
bool withdrawContingencyNote(Context& ctx, ABERTO& sale, const std::string& xml, int64_t number) {
    const std::string moved = kCancelledFolder + plat::fileNameOf(xml);
    if (files::exists(xml)) {
        const auto bytes = files::readBytes(xml);
        if (!bytes || !files::makeFolders(kCancelledFolder) || !files::copy(xml, moved) || files::readBytes(moved) != bytes)
            return stopCancellation(sale, cancel_text::XML_NAO_COPIADO);
        (void)files::remove(xml);  // failure logged; the copy is in CANCELADAS
    }
    (void)fiscal::Mantem_Numero_nfce(ctx, sale.sync.nfceCounterFile, number);  // a later note keeps its number
    forgetLastXml();
    return true;
}

// The cancellation asked of the authority (once more when no answer came): its reason.
std::string askAuthority(Context& ctx, const std::string& key) {
    std::string reason;
    for (int attempt = 0; attempt < 2 && reason.empty(); ++attempt) {
        (void)fiscal::deleteAnswer(ctx);  // usually there is none
        fiscal::exchangeWait(ctx, kBeforeCommandMs);
        if (!fiscal::sendCommand(ctx, fiscal::cmd::CANCELARNFE(key, kJustification))) continue;
        (void)fiscal::CHECAR_SAINFE_TXT(ctx);  // bounded; no answer reads as an empty reason
        reason = plat::Trim(fiscal::answerValue(ctx, fiscal::kSectionCancelamento, fiscal::kKeyXMotivo));
    }
    return reason;
}

int64_t feedLines(const Context& ctx) {
    const int64_t n = ctx.SETUP2.integer(S2::FEED_LINES);
    return n > 0 ? n : plat::ValInt(readPrinterSetting(printer::FEED_LINES));
}

}  // namespace

bool cancelledBefore(const std::string& reason) {
    const std::string r = plat::UCase(plat::StripAccents(reason));
    return r.find("JA ESTA CANCELADA") != std::string::npos || r.find("DUPLICIDADE DE EVENTO") != std::string::npos;
}

NoteCancellation cancelNoteOfSale(Context& ctx, ABERTO& sale, const LastSale& last) {
    NoteCancellation note;
    (void)writePrinterSettings({{printer::SERIES, ctx.SETUP2.text(S2::NFCE_SERIES)},
                                {printer::LAST_WRITE, nowText(ctx)},
                                {printer::RECEIPT_NUMBER, std::to_string(last.coupon)}});  // failure logged
    const std::string xml = plat::Trim(files::firstLine(kLastXmlFile).value_or(""));
    // No note to cancel (not an NFC-e screen, or the sale's note was not authorised): the till alone.
    if (sale.caption().find("NFCe") == std::string::npos || xml.empty()) {
        note.done = true;
        return note;
    }
    const std::string key = fiscal::accessKeyOf(xml);
    if (plat::Len(key) != 44 || plat::DigitsOnly(key) != key) {
        stopCancellation(sale, cancel_text::XML_ILEGIVEL);
        return note;
    }
    const int64_t number = plat::ValInt(key.substr(25, 9));
    if (number != last.coupon) {
        stopCancellation(sale, cancel_text::NOTA_DE_OUTRO_CUPOM);
        return note;
    }
    // ULTIMO_XML.TXT names the monitor's XML of a contingency note; the till's copy waiting in
    // CONTINGENCIA (until the resend takes it) says the note was never sent.
    const std::string waiting = kContingencyFolder + plat::fileNameOf(xml);
    if (inFolder(xml, kContingencyFolder) || files::isFile(waiting)) {
        note.done = withdrawContingencyNote(ctx, sale, waiting, number);
        return note;
    }
    note.key = key;
    if (!loggedAsCancelled(ctx, key)) {
        (void)files::makeFolders(kCancelledFolder);      // failure logged
        (void)files::copy(xml, kCancelledFolder + plat::fileNameOf(xml));  // failure logged; the authority keeps the note
        const std::string reason = askAuthority(ctx, key);
        if (reason != kCancellationAccepted && !cancelledBefore(reason)) {
            (void)files::makeFolders("C:\\VARELO\\PROBLEMAS");  // failure logged
            (void)files::appendLine(refusedLog(ctx), reason + " " + key + "  " + nowText(ctx));  // failure logged
            stopCancellation(sale, reason.empty() ? std::string(cancel_text::SEM_RESPOSTA) : reason);
            return note;
        }
        note.protocol = plat::Trim(fiscal::answerValue(ctx, fiscal::kSectionCancelamento, fiscal::kKeyNProt));
        (void)files::appendLine(acceptedLog(ctx), key + "  " + nowText(ctx));  // failure logged
        // The monitor's copy of the note goes once the note is cancelled.
        (void)files::remove(plat::joinPath(fiscal::monitorFolder(ctx), "LOGS\\" + plat::fileNameOf(xml)));  // failure logged
    }
    forgetLastXml();
    note.done = true;
    return note;
}

bool EXECUTA_EXCLUSAO_DO_CUPOM_LPT1(Context& ctx, ABERTO& sale, const LastSale& last, const NoteCancellation& note) {
    const auto total = takeOffTotals(ctx, sale, last);
    if (!total) return false;
    CancellationVoucher v{ctx.clock.now(), ctx.tillNumber, last.coupon, *total, ctx.operatorName,
                          sale.cancellingSupervisor};
    v.feedLines = static_cast<int>(feedLines(ctx));
    v.tagged = true;
    v.noteLines = sale.caption().find("NFCe") != std::string::npos;
    v.protocolLines = !ctx.SETUP2.is(S2::OUTPUT_OVERRIDE);
    v.protocol = note.protocol;
    v.key = note.key;
    (void)fiscal::composePrintFile(ctx, fiscal::Staging::X, cancellationVoucher(v));  // failure logged
    logCancelledReceipt(ctx, last.lines);
    fiscal::checar_arquivo_autocom(ctx, [&sale](const std::string& t) { sale.setLetreiro(t); });
    (void)fiscal::handOver(ctx, fiscal::Staging::X, fiscal::HandOver::Copy);  // failure logged
    return true;
}

}  // namespace till
