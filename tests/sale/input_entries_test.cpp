// What Enter and Esc do with what was typed into the input box: item entries and the status
// words that are not entries, customers and quotes, the service words, the total discount, the
// cash received, and the locked states with their refusals.
#include "support/open_sale_state.h"
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "journal/sale_journal.h"
#include "platform/database.h"
#include "sale/print_queue.h"
#include "sale/procurar.h"
#include "sale/recovery_copy.h"
#include "sale/sale_screen_files.h"

using namespace till;
using namespace input_test;
namespace files = plat::files;
using plat::Amount;

namespace {

// Every test starts with the item searches replaced by notes, so an Enter that reaches item
// registration shows up in calls as the search's name and the box text, and the box is emptied
// just as the search would leave it.
class Entries : public InputTest {
protected:
    void SetUp() override { noteSearches(); }
};

TEST_F(Entries, WithNoSaleOpenOnlyNumbersAndTheLinkWordsAreSearched) {
    open();
    noteSearches();
    struct Case {
        const char* typed;
        bool searched;
    };
    // Zeros alone, letters, a value with a decimal comma and a lone minus never reach the search;
    // a nonzero number, a full code and quantity*code each make exactly one search. Either way the
    // box ends empty, emptied by the refusal or by the noted search.
    const Case cases[] = {
        {"000", false}, {"0", false},        {"ABC", false},         {"0,00", false},
        {"7", true},    {"7891910588138", true}, {"2*7891910588138", true}, {"-", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared each round, so the count checked is that of this entry alone.
        calls.clear();
        enter(c.typed);
        EXPECT_EQ(boxText(), "");
        EXPECT_EQ(calls.size(), c.searched ? 1u : 0u);
    }
    // The link words go to the search, which switches the link.
    enter("desconectar");
    // The word is typed in small letters and still switches the link off, setting both the link
    // flag and the mark shown for it.
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_EQ(ctx.disconnectionMark, "DESCONECTADO");
    // Whether the word itself is noted as a search is left open: no call and one call both pass.
    EXPECT_TRUE(calls.empty() || calls.size() == 1);
}

TEST_F(Entries, ATrailingStarIsNotAnEntryAndStatusWordsOnlyEmptyTheBox) {
    openWithSale();
    noteSearches();
    // A quantity with a star and no code stays in the box and runs nothing; the code typed after
    // it joins it, and the next Enter hands the whole "3*code" to the search.
    enter("3*");
    EXPECT_EQ(boxText(), "3*");
    EXPECT_TRUE(calls.empty());
    type("7891910588138");
    press("ENTER");
    EXPECT_EQ(calls, std::vector<std::string>{"PROCURAR_2 3*7891910588138"});

    calls.clear();
    // Each of these is set straight into the box rather than typed, and Enter empties it without
    // any search, the all-nines forms included.
    for (const char* word : {"R$ 4.50", "CÓD.ERRADO 789", "TROCO 1.50", "SEM PREÇO", "99999", "9999912345"}) {
        SCOPED_TRACE(word);
        screen().textBox("Text1", 0).setText(word);
        press("ENTER");
        EXPECT_EQ(boxText(), "");
    }
    EXPECT_TRUE(calls.empty());
    // A club customer's items go to the club registration.
    screen().openSale.setCustomer({.name = "ANA", .club = true});
    enter("7891910588138");
    EXPECT_EQ(calls, std::vector<std::string>{"PROCURAR_3 7891910588138"});
}

TEST_F(Entries, PlusAndACodeIdentifiesTheCustomerFromTheCustomerBase) {
    // Each line is a 14-digit code followed by the name; the code 12 appears twice, and only the
    // first of those two lines is taken.
    ASSERT_TRUE(files::writeLines(kCustomerBase, {"00000000000007JOSÉ DA SILVA", "00000000000012ANA MARIA DE SOUZA BARBOSA LIMA",
                                                  "00000000000012OUTRA ANA"}));
    struct Case {
        const char* base;   // SETUP0[104]
        const char* typed;
        const char* shown;
        const char* name;
        bool club;
    };
    // The greeting cuts the name to 20 characters: "ANA MARIA DE SOUZA B" is the first 20 of the
    // 31-character name, while the 13 characters of "JOSÉ DA SILVA" fit whole. With S the found
    // customer is a club customer, with T not, and an unknown code leaves no name.
    const Case cases[] = {
        {"S", "+12", "Bem vindo ANA MARIA DE SOUZA B", "ANA MARIA DE SOUZA BARBOSA LIMA", true},
        {"T", "+7", "Bem vindo JOSÉ DA SILVA", "JOSÉ DA SILVA", false},
        {"S", "+99", "NÃO CADASTRADO", "", false},
    };
    auto& sale = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ctx.SETUP0.set(S0::CUSTOMER_BASE, c.base);
        // A customer is set first so the test can see the "+" alone clear it.
        sale.openSale.setCustomer({.name = "ANTES"});
        type("+");
        // The "+" acts at once, before any Enter: it shows the prompt that goes with the base
        // letter and drops the earlier customer.
        EXPECT_EQ(status(), std::string(c.base) == "T" ? "DIGITE O CPF OU CNPJ" : "CLIENTE MAIS");
        EXPECT_EQ(sale.openSale.customer().name, "");
        // Only the digits after the "+" are typed now, since the "+" is already in the box.
        enter(plat::Mid(c.typed, 2));
        EXPECT_EQ(status(), c.shown);
        EXPECT_EQ(sale.openSale.customer().name, c.name);
        EXPECT_EQ(sale.openSale.customer().club, c.club);
        EXPECT_EQ(boxText(), "");
    }
    // No case sets a customer code: the look-up fills only the name and the club flag.
    EXPECT_EQ(sale.openSale.customer().code, "");
    EXPECT_TRUE(calls.empty());
    // Another SETUP0[104]: the keypad "+" only empties the box.
    ctx.SETUP0.set(S0::CUSTOMER_BASE, "N");
    sale.showStatus("X");
    type("5");
    // With the base letter N, the "5" typed before is gone, the box holds only the "+", and the
    // status set just before stays as it was.
    type("+");
    EXPECT_EQ(boxText(), "+");
    EXPECT_EQ(status(), "X");
}

TEST_F(Entries, DoublePlusPrintsTheCustomerFormWhenTheStoreKeepsCustomers) {
    auto& sale = open();
    sale.calls.IMPRIMIR_FICHA_PDV = note("IMPRIMIR_FICHA_PDV");
    ctx.SETUP0.set(S0::CUSTOMER_BASE, "S");
    // With the customer base on but the form flag not set, "++" calls nothing.
    enter("++");
    EXPECT_TRUE(calls.empty());
    // The flag is a small "s" here; with it the same "++" prints the form and empties the box.
    ctx.SETUP0.set(S0::PRINT_CUSTOMER_FORM, "s");
    enter("++");
    EXPECT_EQ(calls, std::vector<std::string>{"IMPRIMIR_FICHA_PDV"});
    EXPECT_EQ(boxText(), "");
}

TEST_F(Entries, AQuoteNeedsTheServerAndInReplayModeGoesStraightToCash) {
    auto& sale = open();
    // The quote search is replaced by a note that also empties the box and opens the receipt with
    // a total of 10, so the cash closing that follows has a sale to close.
    sale.calls.PROCURA_ORCAMENTO = [&] {
        calls.push_back("PROCURA_ORCAMENTO " + boxText());
        sale.textBox("Text1", 0).setText("");
        sale.CUPOM_STATUS = cupom::ABERTO;
        test_support::setTotal(sale.openSale, Amount::fromInt(10));
        sale.showTotal();
    };
    sale.calls.FECHAR_CUPOM_EM_DINHEIRO = note("FECHAR_CUPOM_EM_DINHEIRO");
    // Without the server: the refusal stays five seconds (nothing else runs meanwhile).
    const auto before = clock.now();
    enter("-15");
    EXPECT_EQ(clock.now().toMillis() - before.toMillis(), 5000);
    EXPECT_TRUE(played("ERRO.WAV"));
    EXPECT_EQ(status(), "");
    EXPECT_EQ(boxText(), "");
    // Even refused, the entry leaves the quote flag set and the number 15 kept; only the forced
    // NFC-e number stays 0.
    EXPECT_TRUE(ctx.quoteSale);
    EXPECT_EQ(sale.quoteNumber, 15);
    EXPECT_EQ(ctx.forcedNfceNumber, 0);
    EXPECT_TRUE(calls.empty());

    // With it, in replay mode: the number is forced, the quotes database is made from its model,
    // and Page Down then Enter close the sale in cash.
    linked();
    ctx.SETUP2.set(S2::REPLAY_MODE, "s");
    // The model XORCACLI.MDB is written at the path the database layer uses; after "-16"
    // ORCACLI.MDB holds the same text, which shows the quotes database is copied from the model.
    ASSERT_TRUE(files::writeText(plat::Database::dbPathFor(std::string(kServer) + "DADOS\\XORCACLI.MDB"), "model"));
    enter("-16");
    EXPECT_EQ(ctx.forcedNfceNumber, 16);
    EXPECT_EQ(files::readText(plat::Database::dbPathFor(std::string(kServer) + "DADOS\\ORCACLI.MDB")), "model");
    // The quote search runs first and the cash closing right after it, in that order, with the
    // payment mode left at DINHEIRO.
    EXPECT_EQ(calls, (std::vector<std::string>{"PROCURA_ORCAMENTO -16", "FECHAR_CUPOM_EM_DINHEIRO"}));
    EXPECT_EQ(sale.PAGAMENTO_EM, "DINHEIRO");

    // With c:\paf.txt the "-" entry is not a quote.
    calls.clear();
    ASSERT_TRUE(files::writeText(kPafMarker, ""));
    // The payment mode is cleared so that the DINHEIRO left by the replay run does not take this
    // Enter.
    sale.PAGAMENTO_EM.clear();
    enter("-17");
    EXPECT_EQ(calls, std::vector<std::string>{"PROCURAR_2 -17"});
}

TEST_F(Entries, TheReceiptLookUpNeedsASupervisor) {
    auto& sale = open();
    // The log holds one cancelled receipt: three lines, with the item between the two marks.
    ASSERT_TRUE(files::writeLines(receiptLogOfMonth(clock.now()), {"** CUPOM ABAIXO CANCELADO **", "001 ARROZ", "** CUPOM ACIMA CANCELADO **"}));
    // The log name comes from the month and year of the virtual clock: March 2026 gives
    // log_03_2026.txt.
    EXPECT_EQ(receiptLogOfMonth(clock.now()), "c:\\varelo\\dados\\log_03_2026.txt");
    supervisorAnswers("9876");
    // "c" with the supervisor CARLOS answering 9876 opens the look-up.
    enter("c");
    EXPECT_EQ(status(), "USE AS SETAS");
    auto& items = sale.listBox("List1");
    EXPECT_EQ(items.items().size(), 3u);
    // All three lines are loaded, the selection sits on the last one (index 2) and the focus moves
    // to the list, with the error sound played.
    EXPECT_EQ(items.listIndex(), 2);
    EXPECT_TRUE(items.hasFocus());
    EXPECT_TRUE(played("ERRO.WAV"));
    EXPECT_EQ(boxText(), "C");  // the item list's Esc knows the look-up by it

    // Refused: the box and status line emptied, and the recovery copy goes.
    sale.textBox("Text1", 0).setText("");
    sale.textBox("Text1", 0).setFocus();
    ASSERT_TRUE(files::writeText(kRecoveryCopy, "x"));
    // 1111 is neither of the passwords in the fixture's SETUP3.CFG, so the supervisor form
    // refuses.
    supervisorRefuses();
    enter("C");
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(boxText(), "");
    // The refusal deletes the recovery copy written just before and puts the focus back in the
    // box.
    EXPECT_FALSE(files::exists(kRecoveryCopy));
    EXPECT_TRUE(sale.textBox("Text1", 0).hasFocus());
}

TEST_F(Entries, TheServiceWordsSwitchTheAutomaticCancellation) {
    auto& sale = open();
    sale.calls.STATUS_DO_SERVICO = note("STATUS_DO_SERVICO");
    std::vector<std::string> shown;
    // Every text the box shows is recorded, because "CANCEL.DESL." is there only during the pause
    // and is gone by the time Enter returns.
    sale.textBox("Text1", 0).onChange = [&] { shown.push_back(boxText()); };
    const auto before = clock.now();
    enter("cad");
    // Lower-case "cad" writes step 0 to the service step file, shows the word, pauses 2000 ms on
    // the virtual clock and asks for the service status.
    EXPECT_EQ(files::readLines(kServiceStepFile), std::vector<std::string>{"0"});
    EXPECT_NE(std::find(shown.begin(), shown.end(), "CANCEL.DESL."), shown.end());
    EXPECT_EQ(clock.now().toMillis() - before.toMillis(), 2000);
    EXPECT_EQ(boxText(), "");
    // Upper-case "CAL" writes step 2 and asks for the status again with no pause: the elapsed time
    // stays at the 2000 ms of the first word.
    enter("CAL");
    EXPECT_EQ(files::readLines(kServiceStepFile), std::vector<std::string>{"2"});
    EXPECT_EQ(clock.now().toMillis() - before.toMillis(), 2000);  // no pause
    EXPECT_EQ(calls, (std::vector<std::string>{"STATUS_DO_SERVICO", "STATUS_DO_SERVICO"}));
    EXPECT_EQ(boxText(), "");
}

// ---- Locked states

TEST_F(Entries, AfterASaleTheTillStaysLockedUntilEsc) {
    // Locking after a sale is on, and the warning sound is limited to two refusals.
    ctx.SETUP1.set(S1::LOCK_AFTER_SALE, "s");
    ctx.SETUP1.set(S1::LOCK_WARNINGS, "2");
    auto& sale = open();
    sale.calls.CHECA_STATUS_DA_GAVETA = note("CHECA_STATUS_DA_GAVETA");
    // Emptying the sale's variables is what puts the till into its locked state here.
    sale.ESVAZIAR_VARIAVEIS();
    EXPECT_EQ(status(), "CAIXA BLOQUEADO (ESC)");
    // Three codes, each with Enter; none reaches the search or changes the status.
    for (int i = 0; i < 3; ++i) enter("7891910588138");
    EXPECT_EQ(status(), "CAIXA BLOQUEADO (ESC)");
    EXPECT_TRUE(calls.empty());
    // Every key refused; the warning sound only the first two times.
    int warnings = 0;
    // Counts each AVISO.WAV among all the sounds played since the screen opened.
    for (const auto& p : played()) warnings += p == "AVISO.WAV";
    EXPECT_EQ(warnings, 2);
    EXPECT_EQ(sale.lockMessageCount, 42);  // 14 keys a code and Enter, three times

    // Esc frees the till: the status, the lock flag and the message counter are reset, and the
    // drawer status is checked once.
    press("ESC");
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_FALSE(sale.TRAVADO_APOS_VENDA);
    EXPECT_EQ(sale.lockMessageCount, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"CHECA_STATUS_DA_GAVETA"});
    enter("7891910588138");
    EXPECT_EQ(calls.back(), "PROCURAR_2 7891910588138");

    // Blocked meanwhile: the blocked message instead.
    sale.TRAVADO_APOS_VENDA = true;
    sale.CUPOM_STATUS = cupom::BLOQUEADO;
    sound.played.clear();
    press("ESC");
    EXPECT_EQ(status(), status_text::Z_EMITIDO);
    EXPECT_TRUE(played("ESTE_PDV_NAO_PODE_TRABALHAR.WAV"));
    EXPECT_TRUE(sale.TRAVADO_APOS_VENDA);
}

TEST_F(Entries, ABlockedTillSellsNothingWhateverIsTyped) {
    auto& sale = open();
    sale.CUPOM_STATUS = cupom::BLOQUEADO;
    sale.calls.FECHAR_CUPOM_EM_DINHEIRO = note("FECHAR_CUPOM_EM_DINHEIRO");
    // A code, a number, a customer and a quote all get the same answer: the blocked message and
    // just that one sound.
    for (const char* typed : {"7891910588138", "7", "+12", "-5"}) {
        SCOPED_TRACE(typed);
        sale.showStatus("");
        sound.played.clear();
        enter(typed);
        EXPECT_EQ(status(), status_text::Z_EMITIDO);
        EXPECT_EQ(played(), std::vector<std::string>{"ESTE_PDV_NAO_PODE_TRABALHAR.WAV"});
        sale.textBox("Text1", 0).setText("");
    }
    // Even in cash mode, an amount with Enter and then Esc change nothing: the status stays
    // blocked and no cash closing runs.
    sale.PAGAMENTO_EM = "DINHEIRO";
    enter("50");
    sale.showStatus("");
    press("ESC");
    EXPECT_EQ(status(), status_text::Z_EMITIDO);
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::BLOQUEADO);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Entries, WithoutAPrinterAnyKeyButEscEndsTheProgram) {
    auto& sale = open();
    sale.LETREIRO = input_text::SEM_IMPRESSORA;
    // With the no-printer sign, Esc is let through and the screen stays up.
    press("ESC");
    EXPECT_TRUE(sale.visible());
    // The sign is set again before the next key, together with the blocked status, which wins:
    // Enter shows the blocked message.
    sale.LETREIRO = input_text::SEM_IMPRESSORA;
    sale.CUPOM_STATUS = cupom::BLOQUEADO;
    press("ENTER");
    EXPECT_EQ(status(), status_text::Z_EMITIDO);
    sale.CUPOM_STATUS = cupom::LIVRE;
    // Once the status is free, any other key, here "7", ends the program by throwing ProgramEnd.
    EXPECT_THROW(press("7"), ui::ProgramEnd);
}

TEST_F(Entries, TheEmployeeHintTakesFForAnEmployeePurchase) {
    auto& sale = open();
    // A row of the employee list: a five-digit code, the name padded to 39 characters, then the
    // four-digit password 4321.
    sale.listBox("List3").addItem("00005" + plat::PadRight("JOSÉ FUNCIONÁRIO", 39) + "4321");
    // Hint hidden: "F" is only a letter.
    type("f");
    // With Label8 hidden, the small "f" is typed in as a capital.
    EXPECT_EQ(boxText(), "F");
    sale.textBox("Text1", 0).setText("");

    sale.label("Label8").setVisible(true);
    // Showing Label8 makes "F" ask for the employee's password, and the queued 4321 answers it.
    supervisorAnswers("4321");
    type("f");
    EXPECT_EQ(boxText(), "");  // the F is not typed
    EXPECT_TRUE(sale.employeeSale);
    EXPECT_EQ(status(), "JOSÉ FUNCIONÁRIO");
    EXPECT_EQ(played(), (std::vector<std::string>{"FUNCIONARIO_DIGITE_A_SUA_SENHA.WAV",
                                                  "FUNCIONARIO_IDENTIFICADO_PODE_CONTINUAR.WAV"}));
    // Identified: the employee sale is on, the name is in the status, the two voice prompts played
    // in order, and Timer5 is running.
    EXPECT_TRUE(sale.timer("Timer5").enabled());

    sound.played.clear();
    // A wrong password turns the employee sale off again, with the warning and unknown-password
    // sounds after the prompt.
    supervisorAnswers("1111");
    type("F");
    EXPECT_FALSE(sale.employeeSale);
    EXPECT_EQ(status(), "FUNCIONÁRIO NÃO IDENTIFICADO");
    EXPECT_EQ(played(), (std::vector<std::string>{"FUNCIONARIO_DIGITE_A_SUA_SENHA.WAV", "AVISO.WAV",
                                                  "SENHA_DESCONHECIDA.WAV"}));
}

TEST_F(Entries, TheControlNumberOfACardPaymentGoesToTheCardClient) {
    ctx.SETUP2.set(S2::TEF, "S");
    auto& sale = open();
    std::string asked;
    // Records the number handed to the card client and accepts it.
    sale.calls.controlNumber = [&](const std::string& number) {
        asked = number;
        return true;
    };
    // Notes the status while the vouchers print, to show that "Imprimindo..." is up during
    // printing.
    sale.calls.printCardVouchers = [&] {
        calls.push_back("vouchers while " + status());
    };
    sale.showStatus(input_text::NUMERO_DE_CONTROLE);
    // The leading space is dropped: the card client gets "123456", the vouchers print once, and
    // the till goes back to free with the box empty.
    enter(" 123456");
    EXPECT_EQ(asked, "123456");
    EXPECT_EQ(calls, std::vector<std::string>{"vouchers while Imprimindo..."});
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(boxText(), "");
}

// ---- The total discount

struct DiscountCase {
    const char* mode;    // SETUP1[12]
    const char* limit;   // SETUP1[80]
    const char* other;   // SETUP1[43]
    const char* cut;     // SETUP2[18]
    const char* typed;
    const char* discount;  // "" when refused
};

TEST_F(Entries, TheTotalDiscountTypedAfterItsPromptIsCheckedAgainstTheLimit) {
    // In both modes the limit is a percentage of the 45.90 total, so a limit of 10 lets through 10
    // % or 4.59 and nothing more; an empty cut setting rounds, while T cuts.
    const DiscountCase cases[] = {
        {"P", "0", "0", "", "10", "4.59"},       // no limit
        {"P", "0", "3", "", "10", "4.59"},       // SETUP1[43] has nothing to do with the limit
        {"P", "5", "0", "", "10", ""},           // above the limit
        {"P", "10", "0", "", "10", "4.59"},      // at the limit
        {"P", "0", "0", "", "3.33", "1.53"},     // 1.52847 rounded
        {"P", "0", "0", "T", "3.33", "1.52"},    // cut
        {"P", "0", "0", "", "100", ""},          // nothing left to pay
        {"V", "0", "0", "", "5", "5.00"},
        {"V", "10", "0", "", "4.59", "4.59"},    // 10 % of 45.90
        {"V", "10", "0", "", "4.60", ""},
        {"V", "0", "0", "", "45.90", ""},        // not less than the total
        {"V", "0", "0", "", "-3", ""},           // a discount takes off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " limit " + c.limit + " typed " + c.typed);
        ctx.SETUP1.set(S1::DISCOUNT_IN_PERCENT, c.mode);
        ctx.SETUP1.set(S1::TOTAL_DISCOUNT_LIMIT, c.limit);
        ctx.SETUP1.set(S1::LOCK_WARNINGS, c.other);
        ctx.SETUP2.set(S2::TOTAL_DISCOUNT_CUT, c.cut);
        // Each case opens a fresh screen with the 45.90 sale and receipt number 42, the number the
        // journal line must carry.
        auto& sale = openWithSale();
        sale.openSale.open(42, "");
        test_support::putSale(sale.openSale, Amount::fromCents(4590), 3, {"001 ARROZ"});
        // The prompt in the status line is what makes Enter read the box as a discount, and its
        // wording must match the mode.
        sale.showStatus(std::string(c.mode) == "P" ? "DIGITE PERC. DESCONTO" : "DIGITE O DESCONTO");
        enter(c.typed);
        auto& items = sale.listBox("List1");
        if (std::string(c.discount).empty()) {
            // A refusal shows V.INCORRETO in the box, leaves the total and the list as they were,
            // plays two sounds, counts one error and does not lock the input.
            EXPECT_EQ(boxText(), "V.INCORRETO");
            EXPECT_EQ(sale.openSale.total(), Amount::fromCents(4590));
            EXPECT_EQ(items.listCount(), 1);
            EXPECT_EQ(played(), (std::vector<std::string>{"AVISO.WAV", "VALOR_NAO_PERMITIDO.WAV"}));
            EXPECT_FALSE(sale.ENTRADA_TRAVADA);
            EXPECT_EQ(sale.errorCount, 1);
            // What is typed next replaces the refusal.
            type("1");
            EXPECT_EQ(boxText(), "1");
        } else {
            const Amount v = *Amount::parse(c.discount);
            EXPECT_EQ(sale.openSale.total(), Amount::fromCents(4590) - v);
            EXPECT_EQ(sale.openSale.totalDiscount(), v);
            // Accepted: four lines follow the item (a rule, the subtotal, the discount and the new
            // total), and the selection moves to the total at index 4.
            ASSERT_EQ(items.listCount(), 5);
            EXPECT_EQ(items.item(1), "   =====================================");
            EXPECT_EQ(items.item(2), "                SUBTOTAL:          45.90");
            // In percent mode the discount line also shows the percentage typed, padded to 14
            // characters after one space.
            if (std::string(c.mode) == "P")
                EXPECT_EQ(items.item(3), " " + plat::PadLeft(c.typed, 14) + "  DESCONTO:" + plat::PadLeft(c.discount, 15));
            else
                EXPECT_EQ(items.item(3), "                DESCONTO:" + plat::PadLeft(c.discount, 15));
            EXPECT_EQ(items.item(4), "                   TOTAL:" +
                                         plat::PadLeft(plat::Format(Amount::fromCents(4590) - v, "0.00"), 15));
            EXPECT_EQ(items.listIndex(), 4);
            EXPECT_EQ(status(), "ESCOLHA FORMA DE PAGAMENTO");
            EXPECT_EQ(played(), std::vector<std::string>{"ESCOLHA_A_FORMA_DE_PAGAMENTO.WAV"});
            EXPECT_EQ(sale.label("Label3", 0).text(), "TOTAL: R$ " + plat::Format(Amount::fromCents(4590) - v, "0.00"));
            // The input is locked after an accepted discount; Esc and Page Down are what lift it.
            EXPECT_TRUE(sale.ENTRADA_TRAVADA);
            EXPECT_EQ(boxText(), "");
            const auto journal = files::readLines(todaysJournal(ctx)).value_or(std::vector<std::string>{});
            ASSERT_FALSE(journal.empty());
            // The journal's last line records the discount and the receipt number.
            EXPECT_EQ(journal.back(), std::string("DESCONTO ") + c.discount + " NUM_CUPOM=42");
        }
        // The screen is unloaded and the journal removed and closed, so the next case starts
        // without the previous case's lines.
        sale.unload();
        (void)files::remove(todaysJournal(ctx));  // absent or not: the test needs it gone
        closeJournalChannel(ctx);
        sound.played.clear();
    }
}

TEST_F(Entries, AfterADiscountOnlyEscPageDownAndInsertAreTakenAndEscUndoesIt) {
    auto& sale = openWithSale();
    int helps = 0;
    ctx.SETUP1.set(S1::DISCOUNT_IN_PERCENT, "V");
    sale.showStatus("DIGITE O DESCONTO");
    sale.discountGranted = true;  // VAI_VER_DESCONTO sets it
    // Typed with a decimal comma and still read as 5.90: 45.90 less 5.90 leaves 40.
    enter("5,90");
    ASSERT_TRUE(sale.ENTRADA_TRAVADA);
    EXPECT_EQ(sale.openSale.total(), Amount::fromInt(40));
    // Typed keys and other function keys are refused.
    type("123");
    EXPECT_EQ(boxText(), "");
    // The queued step runs only if a modal form opens, so helps staying at 0 shows that F1 opened
    // none.
    later([&] { ++helps; });
    press("F1");
    EXPECT_EQ(helps, 0);
    // An entry with Enter is refused too, and no search runs.
    enter("77");
    EXPECT_TRUE(calls.empty());
    // Esc undoes the discount: four lines, the total, and it counts an error.
    sound.played.clear();
    press("ESC");
    EXPECT_FALSE(sale.ENTRADA_TRAVADA);
    EXPECT_EQ(sale.openSale.total(), Amount::fromCents(4590));
    EXPECT_EQ(sale.openSale.totalDiscount(), Amount{});
    EXPECT_EQ(sale.listBox("List1").items(), std::vector<std::string>{"001 ARROZ"});
    EXPECT_EQ(sale.label("Label3", 0).text(), "TOTAL: R$ 45.90");
    EXPECT_EQ(sale.errorCount, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"ATENCAO_OPERACAO_CANCELADA.WAV"});
    EXPECT_FALSE(sale.discountGranted);
    // In percent mode Esc gives back the money taken off, not the percentage typed.
    ctx.SETUP1.set(S1::DISCOUNT_IN_PERCENT, "P");
    sale.showStatus("DIGITE PERC. DESCONTO");
    enter("10");
    // 10 % of 45.90 takes off 4.59, leaving 41.31; Esc then puts back 45.90 and zeroes the
    // percentage.
    ASSERT_EQ(sale.openSale.total(), Amount::fromCents(4131));
    EXPECT_EQ(sale.totalDiscountPercent, Amount::fromInt(10));
    press("ESC");
    EXPECT_EQ(sale.openSale.total(), Amount::fromCents(4590));
    EXPECT_EQ(sale.totalDiscountPercent, Amount{});
    ctx.SETUP1.set(S1::DISCOUNT_IN_PERCENT, "V");
    // Page Down lifts the lock and is the cash key.
    sale.showStatus("DIGITE O DESCONTO");
    enter("10");
    ASSERT_TRUE(sale.ENTRADA_TRAVADA);
    // Page Down both ends the lock and starts cash payment, leaving "RECEBIDO " in the box for the
    // amount.
    press("PGDN");
    EXPECT_FALSE(sale.ENTRADA_TRAVADA);
    EXPECT_EQ(sale.PAGAMENTO_EM, "DINHEIRO");
    EXPECT_EQ(boxText(), "RECEBIDO ");
}

// ---- Other Enter forms of a sale

TEST_F(Entries, EnterOnTheLastItemsAmountSellsItAgain) {
    auto& sale = openWithSale();
    // With Enter repeating the item, Enter on the amount shown for the last item sells that last
    // code again.
    ctx.SETUP1.set(S1::ENTER_REPEATS_ITEM, "s");
    sale.ULTIMO_PRODUTO = "7891910588138";
    sale.textBox("Text1", 0).setText("R$ 4.50");
    press("ENTER");
    EXPECT_EQ(calls, std::vector<std::string>{"PROCURAR_2 7891910588138"});

    // With codes kept without their check digit, the repeat drops the last digit: 7891910588138
    // becomes 789191058813.
    ctx.SETUP0.set(S0::CODE_WITHOUT_CHECK_DIGIT, "S");
    sale.textBox("Text1", 0).setText("R$ 4.50");
    press("ENTER");
    EXPECT_EQ(calls.back(), "PROCURAR_2 789191058813");

    sale.ULTIMO_PRODUTO = "2000150010003";  // a scale label
    sale.textBox("Text1", 0).setText("R$ 4.50");
    press("ENTER");
    // No search for the scale label: the count stays at 2 and the box is emptied.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(boxText(), "");

    // With repeating off, the same Enter only empties the box.
    ctx.SETUP1.set(S1::ENTER_REPEATS_ITEM, "N");
    sale.ULTIMO_PRODUTO = "7891910588138";
    sale.textBox("Text1", 0).setText("R$ 4.50");
    press("ENTER");
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(boxText(), "");
}

// The replay of a previous sale types "quantity*code" and Enter, one item every 800 ms.
TEST_F(Entries, TheReplayTimerEntersItsItemsThroughTheBox) {
    auto& sale = open();
    noteSearches();
    auto& previous = sale.grid("GRID_ANTERIOR");
    // Two rows, with the code in column 1 and the quantity in column 2.
    previous.setMaxRows(2);
    previous.setCell(1, 1, "7891000100103");
    previous.setCell(1, 2, "1");
    previous.setCell(2, 1, "7891910588138");
    previous.setCell(2, 2, "2");
    // Nothing goes in at 799 ms; the first item goes in at 800 ms.
    ui.advance(799);
    EXPECT_TRUE(calls.empty());
    ui.advance(1);
    // The last row comes first: row 2 is entered before row 1, each as quantity*code.
    EXPECT_EQ(calls, std::vector<std::string>{"PROCURAR_2 2*7891910588138"});
    ui.advance(800);
    EXPECT_EQ(calls, (std::vector<std::string>{"PROCURAR_2 2*7891910588138", "PROCURAR_2 1*7891000100103"}));
    // After both rows nothing more is entered, however long the clock runs.
    ui.advance(8000);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Entries, TheCashReceivedAndTheCancellationModeTakeEnter) {
    auto& sale = openWithSale();
    sale.calls.FECHAR_CUPOM_EM_DINHEIRO = [&] { calls.push_back("FECHAR_CUPOM_EM_DINHEIRO " + boxText()); };
    sale.PAGAMENTO_EM = "DINHEIRO";
    sale.textBox("Text1", 0).setText("RECEBIDO ");
    // The "RECEBIDO " prompt is selected, so typing "50" replaces it and the cash closing sees
    // just "50".
    selectInputText(sale);
    enter("50");
    // The same Enter also sets the payment type to DINHEIRO.
    EXPECT_EQ(sale.tipo_de_pagamento, "DINHEIRO");
    EXPECT_EQ(calls, std::vector<std::string>{"FECHAR_CUPOM_EM_DINHEIRO 50"});

    calls.clear();
    // In cancellation mode, Enter with a code leaves the mode and sends the code to the ordinary
    // search.
    sale.PAGAMENTO_EM = "CANCELAR CUPOM";
    sale.textBox("Text1", 0).setText("");
    enter("7891910588138");
    EXPECT_EQ(sale.PAGAMENTO_EM, "");
    EXPECT_EQ(calls, std::vector<std::string>{"PROCURAR_2 7891910588138"});
}

TEST_F(Entries, ANumberTypedWhileThePaymentIsAskedForIsAnError) {
    auto& sale = openWithSale();
    sale.showStatus("ESCOLHA FORMA DE PAGAMENTO");
    // While the payment is asked for, what is typed into the box is checked key by key.
    type("12");
    press("ENTER");
    EXPECT_EQ(boxText(), "");
    EXPECT_EQ(sale.errorCount, 2);  // the "2" and the Enter each found a number in the box
    EXPECT_TRUE(played("ESCOLHA_A_FORMA_DE_PAGAMENTO.WAV"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Entries, EscLeavesThePaymentModeAndClearsThePendingRequests) {
    auto& sale = openWithSale();
    sale.PAGAMENTO_EM = "DINHEIRO";
    sale.tipo_de_pagamento = "DINHEIRO";
    sale.NOME_DA_ACAO = sale.NOME_DA_ACAO_ANTERIOR = "DINHEIRO";
    sale.LETREIRO = "PAGAMENTO EM DINHEIRO";
    sale.registration.itemDiscountRequested = true;
    sale.lockMessageCount = 3;
    sale.timer("Timer5").setEnabled(false);
    sale.textBox("Text1", 0).setText("RECEBIDO 5");
    // Esc in cash mode clears the payment and action names, the sign, the status, the box and the
    // pending item discount, resets the message counter, restarts Timer5 and writes the scale stop
    // file; the receipt stays open and no error is counted.
    press("ESC");
    EXPECT_EQ(sale.PAGAMENTO_EM, "");
    EXPECT_EQ(sale.tipo_de_pagamento, "");
    EXPECT_EQ(sale.NOME_DA_ACAO, "");
    EXPECT_EQ(sale.NOME_DA_ACAO_ANTERIOR, "");
    EXPECT_EQ(sale.LETREIRO, "");
    EXPECT_EQ(status(), "");
    EXPECT_EQ(boxText(), "");
    EXPECT_FALSE(sale.registration.itemDiscountRequested);
    EXPECT_EQ(sale.lockMessageCount, 0);
    EXPECT_TRUE(sale.timer("Timer5").enabled());
    EXPECT_TRUE(files::exists(kScaleStopFile));
    EXPECT_EQ(sale.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_EQ(sale.errorCount, 0);
}

}  // namespace
