/*
 * Carries out the file exchange with the monitor. The old answer is deleted first, so an answer
 * file found later belongs to the new command. Then the command is written or copied, and
 * pollPeers gives the outside programs their turn. CHECAR_SAINFE_TXT then polls for the answer on
 * the context clock.
 */
#include "fiscal/monitor_exchange.h"

#include <algorithm>

#include "fiscal/exchange_files.h"
#include "fiscal/exchange_peers.h"
#include "platform/files.h"

namespace fiscal {

bool deleteAnswer(till::Context& ctx) { return plat::files::remove(answerFile(ctx)); }

bool deleteCommand(till::Context& ctx) { return plat::files::remove(commandFile(ctx)); }

void clearExchangeFiles(till::Context& ctx) {
    // The results are dropped: a file that was already absent is the state wanted.
    deleteAnswer(ctx);
    deleteCommand(ctx);
}

bool sendCommand(till::Context& ctx, std::string_view command, bool startOfExchange) {
    deleteAnswer(ctx);
    // Without startOfExchange, an existing command file is simply replaced by the atomic write.
    if (startOfExchange) deleteCommand(ctx);
    const bool written = plat::files::writeLinesAtomic(commandFile(ctx), {std::string(command)});
    // The peers get their turn even when the write failed.
    pollPeers();
    return written;
}

bool storeAndSendCommand(till::Context& ctx, std::string_view command, std::string_view storedFile) {
    // A stored file left from an earlier command must not be sent in place of this one.
    if (!plat::files::writeLinesAtomic(storedFile, {std::string(command)})) return false;
    return sendStoredCommand(ctx, storedFile);
}

bool sendStoredCommand(till::Context& ctx, std::string_view storedFile) {
    deleteAnswer(ctx);
    // The copy replaces the command file and the stored file stays, so it can be sent again for a
    // reprint.
    const bool sent = plat::files::copy(storedFile, commandFile(ctx));
    pollPeers();
    return sent;
}

bool CHECAR_SAINFE_TXT(till::Context& ctx) {
    const std::string answer = answerFile(ctx);
    const int64_t start = ctx.clock.ticksMs();
    for (;;) {
        pollPeers();
        if (plat::files::exists(answer)) return true;
        const int64_t waited = ctx.clock.ticksMs() - start;
        // Each sleep is at most 250 ms and never passes the bound. With 20900 ms waited, the last
        // sleep is 100 ms; the next check then finds 21000 and returns false if the file is still
        // missing.
        if (waited >= kAnswerWaitMs) return false;
        ctx.clock.sleepMs(std::min(kAnswerPollMs, kAnswerWaitMs - waited));
    }
}

void exchangeWait(till::Context& ctx, int64_t ms) {
    // The sleep comes first, then pollPeers runs once.
    ctx.clock.sleepMs(ms);
    pollPeers();
}

}  // namespace fiscal
