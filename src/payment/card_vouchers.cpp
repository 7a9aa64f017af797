/*
 * Turns the card voucher files waiting in the print folder into print files for the printing
 * agent, and keeps a copy for reprints. printCopies reads a voucher file, formats it with
 * voucherPrintLines, writes the print file and deletes the source so the same vouchers do not
 * print twice. ReimprimirTefPdv hands the kept copy over again.
 */
#include "payment/card_vouchers.h"

#include "fiscal/exchange_files.h"
#include "fiscal/pos_tags.h"
#include "fiscal/print_files.h"
#include "payment/cappta.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace till {

namespace files = plat::files;

namespace {

constexpr int64_t kPauseMs = 500;

fiscal::ScreenNotice noticeOf(ABERTO& sale) {
    // The lambda holds the sale by reference, so it must not outlive the sale screen.
    return [&sale](const std::string& text) { sale.setLetreiro(text); };
}

void printCopies(Context& ctx, ABERTO& sale, const char* voucherFile, fiscal::Staging staging,
                 fiscal::ReprintCopy copy) {
    const std::string path = plat::joinPath(ctx.printFolder.empty() ? "C:\\Q7NFCE" : ctx.printFolder, voucherFile);
    const auto lines = files::readLines(path);
    // A missing voucher file means nothing was approved since the last print, so no status text is
    // set and nothing is printed.
    if (!lines) return;
    sale.setLetreiro("IMPRIMINDO...");
    fiscal::checar_arquivo_autocom(ctx, noticeOf(sale));
    fiscal::composePrintFile(ctx, staging, voucherPrintLines(*lines));
    (void)files::remove(path);  // the staging file is rewritten next time; a failure is in the problems log
    // With output override "L", no reprint copy is kept or handed over.
    if (ctx.SETUP2.is(S2::OUTPUT_OVERRIDE, "L")) return;
    fiscal::copyToReprintCopy(ctx, staging, copy);
    ctx.clock.sleepMs(kPauseMs);
    fiscal::handOverReprintCopy(ctx, copy);
}

}  // namespace

std::vector<std::string> voucherPrintLines(const std::vector<std::string>& voucherLines) {
    std::vector<std::string> out;
    std::optional<std::string> first;  // a line waiting for its partner
    const auto flushAlone = [&] {
        if (first) out.push_back(std::string(fiscal::tag::CE) + *first);
        first.reset();
    };
    for (size_t i = 0; i < voucherLines.size(); ++i) {
        const std::string line = plat::Replace(voucherLines[i], "\"", "");
        if (plat::InStr(line, "###") > 0) {
            flushAlone();
            // A separator on the last line adds no feed or cut. For example, A, B, C, ###, D, ###
            // gives "</ce>A  B", "</ce>C", feed, cut, "</ce>D", then three blank lines.
            if (i + 1 < voucherLines.size()) {
                out.emplace_back(fiscal::tag::PULAR_LINHAS);
                out.emplace_back(fiscal::tag::CE_CORTE_TOTAL);
            }
            continue;
        }
        if (!first) {
            first = plat::Trim(line);
            continue;
        }
        out.push_back(std::string(fiscal::tag::CE) + *first + "  " + plat::Trim(line));
        first.reset();
    }
    flushAlone();
    out.insert(out.end(), 3, " ");
    return out;
}

void Na_marra_Tef_Cliente(Context& ctx, ABERTO& sale) {
    printCopies(ctx, sale, kCustomerVoucherFile, fiscal::Staging::TefCliente, fiscal::ReprintCopy::BakTefCliente);
}

void Na_marra_Tef_Loja(Context& ctx, ABERTO& sale) {
    printCopies(ctx, sale, kStoreVoucherFile, fiscal::Staging::TefLoja, fiscal::ReprintCopy::BakTefLoja);
}

void ReimprimirTefPdv(Context& ctx, ABERTO& sale, bool customer) {
    const std::string kept = fiscal::stagingFile(ctx, customer ? fiscal::Staging::TefCliente : fiscal::Staging::TefLoja);
    // If no copy was ever kept, there is nothing to reprint.
    if (!files::exists(kept)) return;
    fiscal::handOverFile(ctx, kept);
    ctx.clock.sleepMs(kPauseMs);
    // After the pause, this waits for the agent to take the file, showing progress in the status
    // line.
    fiscal::checar_arquivo_autocom(ctx, noticeOf(sale));
}

}  // namespace till
