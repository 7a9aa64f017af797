// The NFC-e number counter: the next number, forced numbers, the give-back, the numeric code.
#include "fiscal/nfce_counter.h"

#include "fiscal_fixture.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace fiscal_test {
namespace {

const std::string kCounter = "C:\\VARELO\\DADOS\\CNPJ_12345678000195_CX001_CONTA_NFCe_PRODUCAO.txt";

class NfceCounterTest : public FiscalTest {
protected:
    void stored(const std::string& cupom) {
        put(kCounter, {"[COO]", "CUPOM=" + cupom, "[SERIE]", "SERIE=1"});
    }
    std::string key(const char* section, const char* k) { return plat::LER_INI(section, k, kCounter); }
};

TEST_F(NfceCounterTest, TakesTheNextNumberOrTheForcedOneWithoutEverLoweringTheCounter) {
    struct Case {
        const char* stored;  // nullptr: no counter file
        int64_t forced;
        bool hold;
        int64_t number;
        const char* cupomAfter;
        const char* receipt;
    };
    const Case cases[] = {
        {"000000041", 0, false, 42, "000000042", "000042"},
        {nullptr, 0, false, 1, "000000001", "000001"},
        {"0", 0, false, 1, "000000001", "000001"},
        {"41", 0, false, 42, "000000042", "000042"},  // other forms read as numbers
        {"garbage", 0, false, 1, "000000001", "000001"},
        {"000000041", 0, true, 41, "000000041", "000041"},
        {"000000041", 7, false, 7, "000000041", "000007"},    // a forced number never lowers CUPOM
        {"000000005", 7, false, 7, "000000007", "000007"},    // the next sale takes 8
        {"000000041", 50, false, 50, "000000050", "000050"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "<none>") + " forced " + std::to_string(c.forced));
        (void)plat::files::remove(kCounter);  // set-up; the checks that follow show a failure
        if (c.stored) stored(c.stored);
        clock.advanceMs(1000);
        EXPECT_EQ(fiscal::takeNfceNumber(ctx, kCounter, {"2", c.forced, c.hold}), c.number);
        EXPECT_EQ(key("COO", "CUPOM"), c.cupomAfter);
        EXPECT_EQ(key("SERIE", "SERIE"), "2");
        EXPECT_EQ(key("ULTIMA_GRAVACAO", "DATA"), plat::Format(clock.now(), "dd/mm/yyyy hh:mm:ss"));
        EXPECT_EQ(ctx.nfce.receiptNumber, c.receipt);
        EXPECT_EQ(ctx.nfce.series, "2");
    }
}

TEST_F(NfceCounterTest, GivesANumberBackOnlyWhileTheCounterStillHoldsIt) {
    stored("000000042");
    EXPECT_FALSE(fiscal::Mantem_Numero_nfce(ctx, kCounter, 41));  // a later note keeps its number
    EXPECT_EQ(key("COO", "CUPOM"), "000000042");
    EXPECT_TRUE(fiscal::Mantem_Numero_nfce(ctx, kCounter, 42));
    EXPECT_EQ(key("COO", "CUPOM"), "000000041");
    EXPECT_EQ(key("ULTIMA_GRAVACAO", "DATA"), "04/03/2026 10:00:00");
    EXPECT_FALSE(fiscal::Mantem_Numero_nfce(ctx, kCounter, 42));  // given back once only
    EXPECT_EQ(key("COO", "CUPOM"), "000000041");
    (void)plat::files::remove(kCounter);  // set-up; the checks that follow show a failure
    EXPECT_FALSE(fiscal::Mantem_Numero_nfce(ctx, kCounter, 41));
    EXPECT_FALSE(plat::files::exists(kCounter));
}

TEST_F(NfceCounterTest, NumericCodeNeverEqualsTheNoteNumber) {
    EXPECT_EQ(fiscal::nfceNumericCode(11, true), "12");
    EXPECT_EQ(fiscal::nfceNumericCode(12, true), "13");
    EXPECT_EQ(fiscal::nfceNumericCode(13, false), "0000012");
    EXPECT_EQ(fiscal::nfceNumericCode(12, false), "0000013");
}

}  // namespace
}  // namespace fiscal_test
