// Quotes on the demo store: "-" + number sells the quote's lines from the server's
// CLIENTES_LOJA database in SEQUENCIA order, a second apart, with its customer; a missing quote
// is logged; the replay use sets the clock from the quote; bad lines and a missing database
// sell nothing and say why.
#include "platform/database.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;

constexpr const char* kQuotes = R"(\\SERVIDOR\TRIVANO\dados\CLIENTES_LOJA.mdb)";
constexpr const char* kCustomers = R"(\\SERVIDOR\TRIVANO\dados\orcacli.mdb)";
constexpr const char* kMissingLog = R"(C:\VARELO\PROBLEMAS\SERIE_1_INEXISTENTES.txt)";

struct Line {
    std::string numero;    // stored as an integer; as text when it starts with "'"
    int sequencia;
    std::string code;
    std::string quantity;  // "NULL" for a null
    std::string price;
    std::string telefone = "";  // "" : no customer (null address)
    std::string data = "04/03/2026";
    std::string cliente = "JOSÉ DA SILVA";
};

class QuoteRetrieval : public RegistrationRun {
protected:
    void quotes(const std::vector<Line>& lines) {
        (void)plat::files::remove(plat::Database::dbPathFor(kQuotes));  // not the demo's quotes
        auto db = plat::Database::open(kQuotes, true);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE ORCAMENTOS (NUMERO, SEQUENCIA, COD_PRODUTO, QUANTIDADE, UNITARIO, "
                             "DESCRICAO, CLIENTE, ENDERECO, TELEFONE, DATA)"));
        for (const auto& l : lines) {
            const bool text = l.numero.starts_with("'");
            const auto number = [](const std::string& v) { return v == "NULL" ? std::string("NULL") : "?"; };
            std::vector<std::string> params = {text ? l.numero.substr(1) : l.numero, std::to_string(l.sequencia), l.code};
            std::string sql = std::string("INSERT INTO ORCAMENTOS VALUES (") + (text ? "?" : "CAST(? AS INTEGER)") +
                              ", CAST(? AS INTEGER), ?, ";
            for (const auto* v : {&l.quantity, &l.price}) {
                sql += number(*v) == "?" ? "(CASE WHEN ? GLOB '*[^0-9.]*' THEN ? ELSE CAST(? AS REAL) END), " : "NULL, ";
                if (*v != "NULL") params.insert(params.end(), {*v, *v, *v});
            }
            sql += "'ITEM " + std::to_string(l.sequencia) + "', ?, " + (l.telefone.empty() ? "NULL" : "'RUA A, 1'") +
                   ", ?, ?)";
            params.insert(params.end(), {l.cliente, l.telefone, l.data});
            ASSERT_TRUE(db->exec(sql, params)) << db->lastError();
        }
    }
    void customersTable() {
        (void)plat::files::remove(plat::Database::dbPathFor(kCustomers));  // set-up; the checks that follow show a failure
        auto db = plat::Database::open(kCustomers, true);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE vendidos (codigo, data, cod_produto, descricao, unitario, quantidade)"));
    }
    static std::vector<std::string> itemCodes() {
        std::vector<std::string> codes;
        for (const auto& r : journal()) codes.push_back(r.substr(7, 13));
        return codes;
    }
    static std::vector<plat::Row> rows(const char* db, const std::string& sql) {
        auto d = plat::Database::open(db);
        return d ? d->query(sql).value_or(std::vector<plat::Row>{}) : std::vector<plat::Row>{};
    }
};

const std::string kBanana = "0000000001014";

TEST_F(QuoteRetrieval, TheLinesSellInSequenceOrderASecondApart) {
    quotes({{"123", 3, kRice, "1", "27.90"},
            {"'00123", 1, kMilk, "2", "5.49"},
            {"123", 2, "1014", "1.2505", "5.99"},
            {"124", 1, kCachaca, "1", "14.90"}});
    const auto r = sell(enter("-123"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(itemCodes(), (std::vector<std::string>{kMilk, kBanana, kRice})) << r.out;
    // 2 x 5.49 + 1.251 x 5.99 (7.49) + 27.90
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 46.37");
    EXPECT_EQ(control(r, "Text1(0)"), "");
    // A quote sale opens no receipt on the printer.
    EXPECT_FALSE(plat::files::exists(R"(C:\VARELO\IMPRESSORA.TXT)") &&
                 has(plat::files::readText(R"(C:\VARELO\IMPRESSORA.TXT)").value_or(""), "COO:000001"));
}

TEST_F(QuoteRetrieval, AMissingQuoteIsLoggedAndAMissingDatabaseIsNot) {
    quotes({{"124", 1, kRice, "1", "27.90"}});
    auto r = sell(enter("-123"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Text1(0)"), "");
    EXPECT_EQ(plat::files::readLines(kMissingLog), std::vector<std::string>{"0"});
    EXPECT_TRUE(journal().empty());

    ASSERT_TRUE(plat::files::remove(plat::Database::dbPathFor(kQuotes)));
    r = sell(enter("-123"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "Orçamentos indisponíveis: a base CLIENTES_LOJA não pôde ser lida");
    EXPECT_EQ(plat::files::readLines(kMissingLog), std::vector<std::string>{"0"});
}

TEST_F(QuoteRetrieval, TheQuoteCustomerGetsARowPerItem) {
    customersTable();
    quotes({{"123", 1, kRice, "1", "27.90", "(11) 5555-1234@57"}, {"123", 2, kMilk, "3", "5.49", "(11) 5555-1234@57"}});
    const auto r = sell(enter("-123"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto sold = rows(kCustomers, "SELECT codigo, cod_produto, quantidade FROM vendidos ORDER BY rowid");
    ASSERT_EQ(sold.size(), 2u);
    EXPECT_EQ(*sold[0][0], "57");
    EXPECT_EQ(*sold[1][1], kMilk);
    EXPECT_EQ(*sold[1][2], "3");
}

TEST_F(QuoteRetrieval, ALoadedQuoteIsDeletedWhenTheStoreSaysSo) {
    setCell(at(kServerData, "SETUP0.CFG"), till::S0::DELETE_LOADED_QUOTE, "S");
    quotes({{"123", 1, kRice, "1", "27.90"}, {"'123", 2, kMilk, "1", "5.49"}, {"124", 1, kMilk, "1", "5.49"},
            {"1234", 1, kMilk, "1", "5.49"}});
    const auto r = sell(enter("-123"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(itemCodes().size(), 2u);
    const auto left = rows(kQuotes, "SELECT NUMERO FROM ORCAMENTOS ORDER BY rowid");
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(*left[0][0], "124");
    EXPECT_EQ(*left[1][0], "1234");
}

// A line registration refuses (a code not in the base) and lines whose fields cannot be sold
// leave the other lines sold.
TEST_F(QuoteRetrieval, BadLinesLeaveTheOthersSold) {
    quotes({{"123", 1, "999999", "1", "1.00"},
            {"123", 2, kRice, "NULL", "27.90"},
            {"123", 3, kRice, "dois", "27.90"},
            {"123", 4, kRice, "1", "99999999999999999999"},
            {"123", 5, "78x9", "1", "1.00"},
            {"123", 6, kMilk, "2", "5.49"}});
    const auto r = sell(enter("-123") + "expect Label1(0) = Linha do orçamento inválida: 2, 3, 4, 5\n" + enter(kRice));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(itemCodes(), (std::vector<std::string>{kMilk, kRice}));
    // The next item is typed: the quote's counter is back to 0.
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 38.88");
}

// A server folder left in C:\TRIVANO.cfg replaces the till's own, and is removed once copied.
TEST_F(QuoteRetrieval, ALooseServerFileIsTakenOnceCopied) {
    quotes({{"123", 1, kRice, "1", "27.90"}});
    ASSERT_TRUE(plat::files::writeLines(R"(C:\TRIVANO.cfg)", {R"(\\SERVIDOR\TRIVANO\)", "2"}));
    const auto r = sell(enter("-123"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(plat::files::exists(R"(C:\TRIVANO.cfg)"));
    EXPECT_EQ(plat::files::readLines(R"(C:\VARELO\TRIVANO.CFG)"),
              (std::vector<std::string>{R"(\\SERVIDOR\TRIVANO\)", "2"}));
    EXPECT_EQ(itemCodes(), std::vector<std::string>{kRice});
}

// Replay of a missing NFC-e number: the till's clock takes the quote's date and time (CLIENTE),
// when both are valid.
TEST_F(QuoteRetrieval, TheReplayUseSetsTheClockFromTheQuote) {
    setCell(at(kTillData, "SETUP2.CFG"), till::S2::REPLAY_MODE, "S");
    const struct {
        const char* data;
        const char* cliente;
        plat::DateTime day;    // of the journal
        const char* expected;  // "#04..#05.." of the item record
    } cases[] = {
        {"05/03/2026", "14:30:00", {2026, 3, 5}, "#0414:30#0505/03/2026"},
        {"2026-03-06", "09:15", {2026, 3, 6}, "#0409:15#0506/03/2026"},
        {"31/02/2026", "14:30:00", {2026, 3, 4}, "#0410:00#0504/03/2026"},
        {"05/03/2026", "JOSÉ DA SILVA", {2026, 3, 4}, "#0410:00#0504/03/2026"},
    };
    for (const auto& c : cases) {
        quotes({{"77", 1, kRice, "1", "27.90", "", c.data, c.cliente}});
        const auto r = sell(enter("-77"));
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const auto j = till::journal::readJournal(till::journal::saleJournal("1", c.day));
        ASSERT_TRUE(j) << c.data << r.out;
        std::string item;
        for (const auto& record : j->records)
            if (record.starts_with("062,")) item = record;
        EXPECT_TRUE(has(item, c.expected)) << item;
        std::filesystem::remove_all(root.dir() / "c" / "VARELO" / "DADOS" / "TEMP.TXT");
    }
}

}  // namespace
