#pragma once
// The card client (the TEF program that talks to the card network) as the till sees it: a set of
// operations, each answering with a result code (0 accepted), and an iteration that hands out
// what the client has to say about the transaction in progress until one result ends it.
//
// Two implementations: the link to the client program beside the till over exchange files
// (platform/card_link.h), and the stand-in that runs inside the till's process for tests and
// headless runs (tools/card_client). The till reaches whichever is installed through
// cardClient(); with none installed it uses the link.
//
// Every call is bounded: a client that does not answer within the bound makes the call return
// kNoAnswer (the time passes on the clock the client was given).
#include <memory>
#include <string>
#include <vector>

#include "platform/amount.h"

namespace plat::card {

// Result codes of the operations (the client's own numbering).
inline constexpr int kAccepted = 0;
inline constexpr int kUnauthorised = 1;
inline constexpr int kBadRequest = 3;
inline constexpr int kCancelled = 4;
inline constexpr int kInternalError = 7;
inline constexpr int kNoAnswer = 8;  // no answer from the client within the bound

// Which voucher copies a reprint asks for.
enum class Copies { Both = 1, Customer = 2, Store = 3 };
// Who finances credit in instalments.
inline constexpr int kInstalmentsByAdministrator = 1, kInstalmentsByStore = 2;

struct CreditDetails {
    bool instalments = false;
    int count = 0;
    int type = 0;  // kInstalmentsByAdministrator, kInstalmentsByStore
};

// Actions of sendAnswer.
inline constexpr int kAnswer = 1, kCancel = 2;

// What one iteration hands out.
enum class Kind { Message, Question, TransactionChoice, Refusal, Approval, Unknown };

// One transaction the client offers to choose from.
struct Transaction {
    std::string numeroControle, NomeBandeiraCartao, NomeAdquirente, valor, DataHoraAutorizacao;
};

struct IterationResult {
    Kind kind = Kind::Unknown;
    // 0: the transaction goes on; 1 or 2: it has ended.
    int endKind = 0;
    std::string text;  // message, question, refusal reason
    int refusalCode = 0;
    std::vector<Transaction> transactions;
    std::string customerCopy, storeCopy, shortCopy;  // approval
    bool ends() const { return endKind == 1 || endKind == 2; }
    static IterationResult of(Kind kind, int endKind, std::string text = {}) {
        IterationResult r;
        r.kind = kind;
        r.endKind = endKind;
        r.text = std::move(text);
        return r;
    }
};

class CardClient {
public:
    virtual ~CardClient() = default;
    virtual int authenticate(const std::string& cnpj, int tillNumber, const std::string& key) = 0;
    virtual int configure(bool flag) = 0;
    virtual int payDebit(Amount amount) = 0;
    virtual int payCredit(Amount amount, const CreditDetails& details) = 0;
    virtual int reprintLast(Copies copies) = 0;
    virtual int reprint(const std::string& controlNumber, Copies copies) = 0;
    virtual int reverse(const std::string& adminPassword, const std::string& controlNumber) = 0;
    // `out` holds the result when the code is 0.
    virtual int iterate(IterationResult& out) = 0;
    virtual int sendAnswer(const std::string& answer, int action) = 0;
    virtual int confirm() = 0;
    virtual int undo() = 0;
};

// The client of this process: the one installed, else the file link (created on first use).
CardClient& cardClient();
// Installs `client` for the rest of the run (nullptr: back to the link). Not owned.
void installCardClient(CardClient* client);

}  // namespace plat::card
