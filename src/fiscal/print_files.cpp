/*
 * Moves documents into the printing agent's print file. A document is composed in a staging file,
 * then handed over by rename, by copy or through a reprint copy. Each hand-over calls pollPeers at
 * once, so the agent can take the file. checar_arquivo_autocom waits for the agent to delete the
 * previous print file. In this file it runs only before a second copy; the other functions here do
 * not wait.
 */
#include "fiscal/print_files.h"

#include "fiscal/exchange_peers.h"
#include "fiscal/monitor_exchange.h"
#include "platform/files.h"
#include "core/setup_index.h"

namespace fiscal {

namespace {

// A file the agent may take: then the agent gets its turn at once.
bool handedOver(bool done) {
    // Polls even when the write, copy or rename failed; the result is passed through unchanged.
    pollPeers();
    return done;
}

}  // namespace

void checar_arquivo_autocom(till::Context& ctx, const ScreenNotice& notice) {
    // Replay mode (SETUP2[47]) skips the wait completely.
    if (ctx.SETUP2.is(till::S2::REPLAY_MODE)) return;
    const std::string file = printFile(ctx);
    int64_t looks = 0;
    for (;;) {
        pollPeers();
        // The check comes before the count, so a free folder returns at once.
        if (!plat::files::exists(file)) return;
        // Every 20th look sleeps 1 ms. At look 100000 the operator is asked instead; any answer
        // but "2", the default "1" included, starts the count again.
        if (++looks >= kPrintFolderLooks) {
            if (notice) notice(kNoPrinter);
            if (ctx.ui.inputBox(kPrinterQuestion, kPrinterQuestionTitle, "1") == "2") return;
            looks = 0;
        } else if (looks % kLooksPerPause == 0) {
            ctx.clock.sleepMs(kPauseMs);
        }
    }
}

bool composePrintFile(till::Context& ctx, Staging kind, const std::vector<std::string>& lines) {
    const std::string staging = stagingFile(ctx, kind);
    (void)plat::files::remove(staging);  // absent or not: the staging file is written whole next
    return plat::files::writeLinesAtomic(staging, lines);
}

bool writePrintFile(till::Context& ctx, const std::vector<std::string>& lines) {
    return handedOver(plat::files::writeLinesAtomic(printFile(ctx), lines));
}

bool copyToReprintCopy(till::Context& ctx, Staging kind, ReprintCopy copy) {
    return plat::files::copy(stagingFile(ctx, kind), reprintCopyFile(ctx, copy));
}

bool handOverReprintCopy(till::Context& ctx, ReprintCopy copy) {
    return handedOver(plat::files::rename(reprintCopyFile(ctx, copy), printFile(ctx)));
}

bool handOverFile(till::Context& ctx, const std::string& path) {
    return handedOver(plat::files::copy(path, printFile(ctx)));
}

bool handOver(till::Context& ctx, Staging kind, HandOver way) {
    switch (way) {
    // Rename leaves no staging file behind; Copy keeps it, which is what printSecondCopy needs.
    case HandOver::Rename: return handedOver(plat::files::rename(stagingFile(ctx, kind), printFile(ctx)));
    case HandOver::Copy: return handOverFile(ctx, stagingFile(ctx, kind));
    case HandOver::ThroughReprintCopy:
        // The copy's result is not checked; only the rename's result is returned.
        copyToReprintCopy(ctx, kind, reprintCopyOf(kind));
        return handOverReprintCopy(ctx, reprintCopyOf(kind));
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

bool printSecondCopy(till::Context& ctx, Staging kind, const ScreenNotice& notice) {
    checar_arquivo_autocom(ctx, notice);
    // A fixed 400 ms after the folder is free, before the staging file goes over the print file
    // again.
    exchangeWait(ctx, kSecondCopyPauseMs);
    return handOverFile(ctx, stagingFile(ctx, kind));
}

}  // namespace fiscal
