#pragma once
// The file protocol between the till and the card client program beside it.
//
// Folder: key PASTA of section [TEF] of C:\VARELO\DADOS\TEF.INI (default C:\VARELO\TEF\).
// The till writes each call as "pedido.txt", whole (temporary name, then rename); the client
// takes it (deletes it) and writes its answer as "resposta.txt", whole, the same way; the till
// reads the answer and deletes it. Both are text files, one "KEY=value" a line:
//
//   call                          answer
//   SEQ=17                        SEQ=17              the call's sequence number, repeated
//   OP=DEBITO                     CODIGO=0            the result code
//   ARG=40.00                     TIPO=APROVACAO      iteration only: MENSAGEM, PERGUNTA,
//   ...                                               ESCOLHA, RECUSA, APROVACAO
//   FIM                           ENCERRA=1           iteration only: 0 goes on, 1 or 2 ended
//                                 TEXTO=...           message, question or refusal reason
//                                 ERRO=5              refusal code
//                                 VIA_CLIENTE=...     approval: the voucher copies
//                                 VIA_LOJA=...
//                                 VIA_REDUZIDA=...
//                                 TRANSACAO=c|b|a|v|d transaction choice, one a line
//                                 FIM
//
// Operations and their arguments, in order: AUTENTICAR cnpj, till, key; CONFIGURAR flag (0/1);
// DEBITO amount ("0.00"); CREDITO amount, instalments (0/1), count, type; REIMPRIMIR_ULTIMA
// copies; REIMPRIMIR control, copies; ESTORNAR password, control; ITERAR; RESPONDER text,
// action; CONFIRMAR; DESFAZER.
//
// Values are escaped: "\\" a backslash, "\n" a line break, "\p" a "|" (in a transaction).
// A file without its final "FIM", with a line of no known key or a value that does not parse
// is garbled and read as nothing; an answer whose SEQ is not the call's is stale or foreign and
// is ignored (deleted).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/card_client.h"

namespace plat::card {

inline constexpr const char* kSettingsFile = "C:\\VARELO\\DADOS\\TEF.INI";
inline constexpr const char* kSettingsSection = "TEF";
inline constexpr const char* kDefaultFolder = "C:\\VARELO\\TEF\\";
inline constexpr const char* kCallFile = "pedido.txt";
inline constexpr const char* kAnswerFile = "resposta.txt";

// The exchange folder of TEF.INI, ending with "\".
std::string exchangeFolder();
// How long a call waits for the client's answer: key LIMITE_SEGUNDOS of [TEF] (whole seconds,
// 1 to 3600; anything else: 60).
int64_t callBoundMs();

struct Call {
    long long seq = 0;
    std::string op;
    std::vector<std::string> args;
};

struct Answer {
    long long seq = 0;
    int code = 0;
    std::optional<IterationResult> result;  // iteration answers
    static Answer of(long long seq, int code, std::optional<IterationResult> result = {}) {
        Answer a;
        a.seq = seq;
        a.code = code;
        a.result = std::move(result);
        return a;
    }
};

std::vector<std::string> encode(const Call& call);
std::vector<std::string> encode(const Answer& answer);
std::optional<Call> decodeCall(const std::vector<std::string>& lines);
std::optional<Answer> decodeAnswer(const std::vector<std::string>& lines);

// Names of the operations.
namespace op {
inline constexpr const char* AUTENTICAR = "AUTENTICAR";
inline constexpr const char* CONFIGURAR = "CONFIGURAR";
inline constexpr const char* DEBITO = "DEBITO";
inline constexpr const char* CREDITO = "CREDITO";
inline constexpr const char* REIMPRIMIR_ULTIMA = "REIMPRIMIR_ULTIMA";
inline constexpr const char* REIMPRIMIR = "REIMPRIMIR";
inline constexpr const char* ESTORNAR = "ESTORNAR";
inline constexpr const char* ITERAR = "ITERAR";
inline constexpr const char* RESPONDER = "RESPONDER";
inline constexpr const char* CONFIRMAR = "CONFIRMAR";
inline constexpr const char* DESFAZER = "DESFAZER";
}  // namespace op

// Turns the client operations into calls and hands each to `exchange`, which returns the answer
// (nullopt: none within the bound). Both the link and the in-process stand-in are built on it.
class CallingClient : public CardClient {
public:
    int authenticate(const std::string& cnpj, int tillNumber, const std::string& key) override;
    int configure(bool flag) override;
    int payDebit(Amount amount) override;
    int payCredit(Amount amount, const CreditDetails& details) override;
    int reprintLast(Copies copies) override;
    int reprint(const std::string& controlNumber, Copies copies) override;
    int reverse(const std::string& adminPassword, const std::string& controlNumber) override;
    int iterate(IterationResult& out) override;
    int sendAnswer(const std::string& answer, int action) override;
    int confirm() override;
    int undo() override;

protected:
    // The answer to `call` (its seq set by this class), or nullopt.
    virtual std::optional<Answer> exchange(const Call& call) = 0;
    // The next call gets the number after `seq` (a link starts from the time, so an answer left
    // by an earlier run never matches).
    void continueAfter(long long seq) { seq_ = seq; }

private:
    std::optional<Answer> send(std::string op, std::vector<std::string> args = {});
    int codeOf(std::string op, std::vector<std::string> args = {});
    long long seq_ = 0;
};

}  // namespace plat::card
