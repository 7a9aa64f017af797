#pragma once
// Stand-in for the card client. It speaks the file protocol of platform/card_protocol.h: given
// the lines of a call it returns the lines of its answer (none when it keeps silent). The
// in-process client (InProcessCardClient) hands it each call directly on the till's clock; the
// program varelo-card_client serves the exchange folder with it (CardServer).
//
// Card payments are approved or refused by the mode; approvals hand out vouchers whose lines
// the till reads: "<BRAND> - DEBITO" / "<BRAND> - CREDITO", "PARCELADO LOJA" / "PARCELADO ADM"
// with the instalments, "CONTROLE=<number>", and, for a reversal, "ESTORNO" and "VALOR=<amount>".
// Modes:
//   approve       every payment approved (after the card prompts); reprints and reversals of
//                 known control numbers approved, unknown ones refused (5)
//   decline       payments refused by the network: 5 for debit, 6 for credit
//   unauthorised  every operation answers 1 (not authenticated)
//   offline       refusal "... verifique sua conexão"
//   pending       refusal "Detectamos que outro pagamento estava em executação"
//   ask           a payment asks a question first (an empty answer cancels: refusal 4); a
//                 reversal offers a transaction choice (answered with a control number)
//   error         refusal 7 (internal error)
//   silent        accepts the operations, then never answers an iteration, an undo or a
//                 confirmation
//   broken        accepts the operations, then answers iterations cut short or garbled
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal/exchange_peers.h"
#include "platform/card_protocol.h"
#include "platform/clock.h"

namespace tools {

enum class CardMode { Approve, Decline, Unauthorised, Offline, Pending, Ask, Error, Silent, Broken };
std::optional<CardMode> cardModeByName(std::string_view name);
const char* cardModeName(CardMode mode);
// "approve, decline, ..." for usage texts.
std::string cardModeNames();
// A call as one line for a log: the operation and its arguments, the authentication key and the
// administrative password masked.
std::string describeCall(const plat::card::Call& call);

class CardStandIn {
public:
    explicit CardStandIn(CardMode mode = CardMode::Approve) : mode_(mode) {}
    void setMode(CardMode mode) { mode_ = mode; }
    CardMode mode() const { return mode_; }

    // The answer lines to a call's lines; nullopt when it does not answer.
    std::optional<std::vector<std::string>> handle(const std::vector<std::string>& callLines);

    // Every call taken, in order (garbled ones as empty calls).
    const std::vector<plat::card::Call>& calls() const { return calls_; }
    // The operation names of the calls, in order ("DEBITO", "ITERAR", ...).
    std::vector<std::string> operations() const;
    // Transactions approved and neither undone nor reversed, by control number.
    struct Sale {
        std::string type;  // "DEBITO" or "CREDITO"
        std::string brand;
        plat::Amount amount;
        std::string instalments;  // "PARCELADO LOJA 06" or ""
        bool confirmed = false, reversed = false;
        std::string customerCopy, storeCopy;
    };
    const std::map<std::string, Sale>& sales() const { return sales_; }

private:
    plat::card::Answer answer(const plat::card::Call& call);
    void startPayment(const std::string& type, plat::Amount amount, std::string instalments);
    void approvePayment();
    void reprint(const std::string& control, int copies);
    void reverse(const std::string& control);
    plat::card::IterationResult refusal(const std::string& reason, int code) const;

    CardMode mode_;
    std::vector<plat::card::Call> calls_;
    std::vector<plat::card::IterationResult> queue_;  // what the next iterations hand out
    std::map<std::string, Sale> sales_;
    std::optional<Sale> asked_;   // a payment waiting for the answer to its question
    std::string pendingControl_;  // the payment approved and not yet confirmed
    bool choosing_ = false;       // a reversal waits for its transaction choice
    long long nextControl_ = 100001;
    int brokenTurn_ = 0;
};

// The stand-in inside the till's process: each call goes to the stand-in at once; no answer, or
// an answer that cannot be read, takes the whole bound on the clock and returns kNoAnswer.
class InProcessCardClient final : public plat::card::CallingClient {
public:
    InProcessCardClient(plat::Clock& clock, CardStandIn& standIn, int64_t boundMs = 0)
        : clock_(clock), standIn_(standIn), boundMs_(boundMs) {}

protected:
    std::optional<plat::card::Answer> exchange(const plat::card::Call& call) override;

private:
    plat::Clock& clock_;
    CardStandIn& standIn_;
    int64_t boundMs_;
};

// Keeps `client` installed as the till's card client while it lives.
class ScopedCardClient {
public:
    explicit ScopedCardClient(plat::card::CardClient& client) { plat::card::installCardClient(&client); }
    ~ScopedCardClient() { plat::card::installCardClient(nullptr); }
    ScopedCardClient(const ScopedCardClient&) = delete;
    ScopedCardClient& operator=(const ScopedCardClient&) = delete;
};

// Serves the exchange folder: takes a waiting call (deleting it) and writes the answer whole.
class CardServer final : public fiscal::ExchangePeer {
public:
    // `folder` "" reads it from the till's TEF.INI at each turn.
    CardServer(CardStandIn& standIn, std::string folder = "") : standIn_(standIn), folder_(std::move(folder)) {}
    void poll() override;
    // Told of every call taken (describeCall).
    std::function<void(const std::string&)> onCall;
    int answered() const { return answered_; }

private:
    CardStandIn& standIn_;
    std::string folder_;
    int answered_ = 0;
};

}  // namespace tools
