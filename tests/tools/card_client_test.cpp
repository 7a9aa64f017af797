// The card client seam: the exchange-file protocol, the stand-in's modes in-process, and the
// link over the exchange folder with the stand-in serving it, on the virtual clock.
#include <gtest/gtest.h>

#include "card_client/lib/card_standin.h"
#include "platform/card_link.h"
#include "platform/files.h"
#include "platform/temp_root.h"

namespace {

using namespace plat::card;
using plat::Amount;

// ---- Protocol --------------------------------------------------------------------------------

TEST(CardProtocol, CallsAndAnswersComeBackAsWritten) {
    const Call call{42, op::ESTORNAR, {"se\\nha", "linha 1\nlinha 2"}};
    const auto back = decodeCall(encode(call));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->seq, 42);
    EXPECT_EQ(back->op, op::ESTORNAR);
    EXPECT_EQ(back->args, call.args);

    auto r = IterationResult::of(Kind::Approval, 1, "");
    r.customerCopy = "VISA - DEBITO\nCONTROLE=1";
    r.storeCopy = "LOJA\\X";
    auto a = Answer::of(7, 0, r);
    auto got = decodeAnswer(encode(a));
    ASSERT_TRUE(got && got->result);
    EXPECT_EQ(got->result->kind, Kind::Approval);
    EXPECT_EQ(got->result->endKind, 1);
    EXPECT_EQ(got->result->customerCopy, r.customerCopy);
    EXPECT_EQ(got->result->storeCopy, r.storeCopy);

    auto choice = IterationResult::of(Kind::TransactionChoice, 0, "");
    choice.transactions = {{"100001", "VI|SA", "REDE", "40.00", "04/03/2026"}, {"2", "b", "c", "d", "e"}};
    got = decodeAnswer(encode(Answer::of(8, 0, choice)));
    ASSERT_TRUE(got && got->result);
    ASSERT_EQ(got->result->transactions.size(), 2u);
    EXPECT_EQ(got->result->transactions[0].NomeBandeiraCartao, "VI|SA");
    EXPECT_EQ(got->result->transactions[1].DataHoraAutorizacao, "e");
}

TEST(CardProtocol, GarbledAnswersReadAsNothing) {
    const std::vector<std::vector<std::string>> garbled = {
        {},
        {"SEQ=1", "CODIGO=0"},                          // cut short: no FIM
        {"SEQ=1", "CODIGO=0", "LIXO", "FIM"},           // a line without "="
        {"SEQ=x", "CODIGO=0", "FIM"},                   // not a number
        {"CODIGO=0", "SEQ=1", "FIM"},                   // out of order
        {"SEQ=1", "CODIGO=0", "TEXTO=a", "FIM"},        // a result value without its kind
        {"SEQ=1", "CODIGO=0", "TIPO=RECUSA", "ERRO=?", "FIM"},
        {"SEQ=1", "CODIGO=0", "TIPO=MENSAGEM", "TEXTO=a\\q", "FIM"},  // unknown escape
        {"SEQ=1", "CODIGO=0", "TIPO=ESCOLHA", "TRANSACAO=1|2|3", "FIM"},
        {"SEQ=1", "CODIGO=0", "TIPO=MENSAGEM", "OUTRA=1", "FIM"},
    };
    for (const auto& lines : garbled) EXPECT_FALSE(decodeAnswer(lines)) << testing::PrintToString(lines);
    // A kind this till does not know is read, as unknown.
    const auto unknown = decodeAnswer({"SEQ=1", "CODIGO=0", "TIPO=SORTEIO", "ENCERRA=0", "FIM"});
    ASSERT_TRUE(unknown && unknown->result);
    EXPECT_EQ(unknown->result->kind, Kind::Unknown);
}

// ---- The stand-in's modes, in-process ---------------------------------------------------------

class CardStandInTest : public ::testing::Test {
protected:
    // Pays by debit and iterates to the end: the last result's kind and code, or the failing code.
    std::string payAndIterate(tools::CardMode mode, const std::string& answer = "") {
        standIn.setMode(mode);
        const int started = client.payDebit(Amount::fromInt(40));
        if (started != kAccepted) return "code " + std::to_string(started);
        IterationResult r;
        for (int i = 0; i < 20; ++i) {
            const int code = client.iterate(r);
            if (code != kAccepted) return "code " + std::to_string(code);
            if (r.kind == Kind::Question) client.sendAnswer(answer, answer.empty() ? kCancel : kAnswer);
            if (r.ends()) break;
        }
        if (r.kind == Kind::Refusal) return "refusal " + std::to_string(r.refusalCode) + " " + r.text;
        if (r.kind == Kind::Approval) return "approval " + r.customerCopy;
        return "other";
    }
    TempRoot root;
    plat::VirtualClock clock;
    tools::CardStandIn standIn;
    tools::InProcessCardClient client{clock, standIn, 30'000};
};

TEST_F(CardStandInTest, EachModeEndsAPaymentItsOwnWay) {
    struct Case {
        tools::CardMode mode;
        std::string answer, outcome;
        int64_t waitedMs;
    };
    const Case cases[] = {
        {tools::CardMode::Approve, "", "approval VISA - DEBITO\nVIA CLIENTE\nLOJA DEMONSTRACAO\nCONTROLE=100001\nVALOR=40.00", 0},
        {tools::CardMode::Decline, "", "refusal 5 Transação negada", 0},
        {tools::CardMode::Unauthorised, "", "code 1", 0},
        {tools::CardMode::Offline, "", "refusal 8 Não foi possível conectar ao servidor, verifique sua conexão", 0},
        {tools::CardMode::Pending, "", "refusal 9 Detectamos que outro pagamento estava em executação", 0},
        {tools::CardMode::Ask, "", "refusal 4 Operação cancelada pelo operador", 0},
        {tools::CardMode::Error, "", "refusal 7 Erro interno do cliente", 0},
        {tools::CardMode::Silent, "", "code 8", 30'000},
        {tools::CardMode::Broken, "", "code 8", 30'000},
    };
    for (const auto& c : cases) {
        const int64_t before = clock.ticksMs();
        EXPECT_EQ(payAndIterate(c.mode, c.answer), c.outcome) << tools::cardModeName(c.mode);
        EXPECT_EQ(clock.ticksMs() - before, c.waitedMs) << tools::cardModeName(c.mode);
    }
    // A question answered: the payment goes on to its approval.
    EXPECT_EQ(payAndIterate(tools::CardMode::Ask, "1234").substr(0, 22), "approval VISA - DEBITO");
}

TEST(CardStandInLog, MasksTheKeyAndThePassword) {
    EXPECT_EQ(tools::describeCall({1, op::AUTENTICAR, {"123", "1", "chave"}}), "AUTENTICAR \"123\" \"1\" ***");
    EXPECT_EQ(tools::describeCall({2, op::ESTORNAR, {"brisol", "100001"}}), "ESTORNAR *** \"100001\"");
    EXPECT_EQ(tools::describeCall({3, op::ITERAR, {}}), "ITERAR");
}

TEST_F(CardStandInTest, ReversalsAndReprintsOfKnownPaymentsOnly) {
    ASSERT_EQ(payAndIterate(tools::CardMode::Approve).substr(0, 8), "approval");
    client.confirm();
    IterationResult r;
    ASSERT_EQ(client.reprint("100001", Copies::Customer), kAccepted);
    ASSERT_EQ(client.iterate(r), kAccepted);
    EXPECT_EQ(r.kind, Kind::Approval);
    EXPECT_FALSE(r.customerCopy.empty());
    EXPECT_TRUE(r.storeCopy.empty());

    ASSERT_EQ(client.reverse("brisol", "100001"), kAccepted);
    do ASSERT_EQ(client.iterate(r), kAccepted);
    while (!r.ends());
    EXPECT_EQ(r.kind, Kind::Approval);
    EXPECT_EQ(r.customerCopy.substr(0, 8), "ESTORNO\n");
    // Twice is refused; an empty password is a bad request.
    ASSERT_EQ(client.reverse("brisol", "100001"), kAccepted);
    do ASSERT_EQ(client.iterate(r), kAccepted);
    while (!r.ends());
    EXPECT_EQ(r.kind, Kind::Refusal);
    EXPECT_EQ(client.reverse("", "100001"), kBadRequest);
    // An undone payment is forgotten.
    payAndIterate(tools::CardMode::Approve);
    client.undo();
    EXPECT_EQ(standIn.sales().count("100002"), 0u);
}

// ---- The link over the exchange folder ---------------------------------------------------------

class CardLinkTest : public ::testing::Test {
protected:
    TempRoot root;
    plat::VirtualClock clock;
    tools::CardStandIn standIn;
    tools::CardServer server{standIn};
    bool serverRuns = true;
    std::vector<std::string> strayAnswer;  // found at the next look instead of the server's turn
    CardLink link{clock, "", 10'000, [this] {
                      if (!strayAnswer.empty()) {
                          (void)plat::files::writeLines(std::string(kDefaultFolder) + kAnswerFile, strayAnswer);  // set-up; the checks that follow show a failure
                          strayAnswer.clear();
                      } else if (serverRuns) {
                          server.poll();
                      }
                  }};
};

TEST_F(CardLinkTest, APaymentGoesThroughTheFiles) {
    ASSERT_EQ(link.authenticate("12345678000195", 1, "chave"), kAccepted);
    ASSERT_EQ(link.payDebit(Amount::fromCents(4050)), kAccepted);
    IterationResult r;
    do ASSERT_EQ(link.iterate(r), kAccepted);
    while (!r.ends());
    EXPECT_EQ(r.kind, Kind::Approval);
    EXPECT_NE(r.customerCopy.find("VALOR=40.50"), std::string::npos);
    EXPECT_EQ(standIn.calls()[1].args, std::vector<std::string>{"40.50"});
    EXPECT_FALSE(plat::files::exists(std::string(kDefaultFolder) + kAnswerFile));
    EXPECT_EQ(clock.ticksMs(), 0);  // each answer was there at the first look
}

TEST_F(CardLinkTest, StaleForeignAndMissingAnswersAreNotTaken) {
    // An answer to an earlier call, then a garbled file: each ignored; the call's own is taken.
    for (std::vector<std::string> stray : {std::vector<std::string>{"SEQ=1", "CODIGO=1", "FIM"},
                                           std::vector<std::string>{"SEQ=", "lixo"}}) {
        strayAnswer = stray;
        const int64_t before = clock.ticksMs();
        EXPECT_EQ(link.configure(false), kAccepted);
        EXPECT_EQ(clock.ticksMs() - before, CardLink::kLookMs);
    }

    // Nobody serves the folder: the call is taken back after the bound.
    serverRuns = false;
    const int64_t before = clock.ticksMs();
    EXPECT_EQ(link.confirm(), kNoAnswer);
    EXPECT_EQ(clock.ticksMs() - before, 10'000);
    EXPECT_FALSE(plat::files::exists(std::string(kDefaultFolder) + kCallFile));
}

}  // namespace
