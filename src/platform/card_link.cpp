#include "platform/card_link.h"

#include "platform/files.h"

namespace plat::card {

CardLink::CardLink(Clock& clock, std::string folder, int64_t boundMs, std::function<void()> beforeLook)
    : clock_(clock), folder_(std::move(folder)), boundMs_(boundMs), beforeLook_(std::move(beforeLook)) {
    continueAfter(clock_.now().toMillis());
}

std::optional<Answer> CardLink::exchange(const Call& call) {
    const std::string folder = folder_.empty() ? exchangeFolder() : folder_;
    const std::string callFile = folder + kCallFile, answerFile = folder + kAnswerFile;
    (void)files::makeFolders(folder);  // the write of the call reports a missing folder
    if (!files::writeLinesAtomic(callFile, encode(call))) return std::nullopt;
    const int64_t bound = boundMs_ > 0 ? boundMs_ : callBoundMs();
    const int64_t start = clock_.ticksMs();
    for (;;) {
        if (beforeLook_) beforeLook_();
        if (auto lines = files::readLines(answerFile)) {
            (void)files::remove(answerFile);  // absent is the usual case; a failure is in the problems log
            const auto answer = decodeAnswer(*lines);
            if (answer && answer->seq == call.seq) return answer;
        }
        if (clock_.ticksMs() - start >= bound) break;
        clock_.sleepMs(kLookMs);
    }
    (void)files::remove(callFile);  // a call nobody took is not taken later  // a failure is in the problems log
    return std::nullopt;
}

}  // namespace plat::card
