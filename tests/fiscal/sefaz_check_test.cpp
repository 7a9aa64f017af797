// CONFERIR_RETORNO_SEFAZ: the three outcomes, its problems file and its "Sefaz" box.
#include "fiscal/sefaz_check.h"

#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

using SefazCheck = FiscalTest;
const char* kProblems = "C:\\VARELO\\PROBLEMAS\\00104032026.txt";  // till 001, 04/03/2026

// One row of the table. When `present` is true, `answer` holds the lines written to the answer
// file. `outcome` is the expected result. `box` is only checked for `NotAuthorised`: there it is
// the text after "Sefaz: " and the reason written to the problems file.
struct Case {
    const char* name;
    std::vector<std::string> answer;  // empty: no answer file
    bool present;
    int outcome;
    std::string box;  // "" none; else the box text
};

// Rows cover the following rules. The match is case-insensitive. A first line starting with "ERRO"
// wins over an authorised XMotivo. A refusal reason is trimmed of outer spaces. A missing, empty
// or cut answer counts as not authorised, with an empty reason.
TEST_F(SefazCheck, ClassifiesEveryKindOfAnswer) {
    const Case cases[] = {
        {"authorised", {"OK: C:\\ACBRMON\\LOGS\\k-nfe.xml", "[Envio]", "XMotivo=Autorizado o uso da NF-e"}, true,
         fiscal::sefaz::Authorised, "-"},
        {"upper-case test", {"OK:", "[ENVIO]", "xmotivo=autorizado"}, true, fiscal::sefaz::Authorised, "-"},
        {"error first line wins", {"ERRO: Rejeicao", "[Envio]", "XMotivo=Autorizado o uso da NF-e"}, true,
         fiscal::sefaz::MonitorError, "-"},
        {"error in lower case", {"erro interno: 10060"}, true, fiscal::sefaz::MonitorError, "-"},
        {"refused", {"OK: Lote processado", "[Envio]", "XMotivo=  Rejeicao: Data-Hora de Emissao atrasada "}, true,
         fiscal::sefaz::NotAuthorised, "Rejeicao: Data-Hora de Emissao atrasada"},
        {"missing", {}, false, fiscal::sefaz::NotAuthorised, ""},
        {"empty", {}, true, fiscal::sefaz::NotAuthorised, ""},
        {"cut after the first line", {"OK: C:\\ACBRMON\\LOGS\\k-nfe.xml", "[Env"}, true,
         fiscal::sefaz::NotAuthorised, ""},
    };
    // Before each row the answer file, the problems file and the recorded boxes are cleared, so no
    // row sees another row's leftovers.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)plat::files::remove(kAnswer);  // absent or not: the test needs it gone
        (void)plat::files::remove(kProblems);  // absent or not: the test needs it gone
        frontend.boxes.clear();
        frontend.icons.clear();
        if (c.present) put(kAnswer, c.answer);
        EXPECT_EQ(fiscal::CONFERIR_RETORNO_SEFAZ(ctx, 42), c.outcome);
        if (c.outcome != fiscal::sefaz::NotAuthorised) {
            EXPECT_TRUE(frontend.boxes.empty());
            EXPECT_FALSE(plat::files::exists(kProblems));
            continue;
        }
        ASSERT_EQ(frontend.boxes.size(), 1u);
        EXPECT_EQ(frontend.boxes[0], "Sefaz: " + c.box);
        EXPECT_EQ(frontend.icons[0], ui::Icon::Exclamation);
        // Each problems line is the number passed in (here 42), zero-padded to nine digits,
        // followed by the reason and CRLF.
        EXPECT_EQ(text(kProblems), "000000042" + c.box + "\r\n");
    }
}

TEST_F(SefazCheck, GarbageNeverCrashes) {
    // The length is given explicitly because the bytes start with a NUL. A `std::string` built
    // from a plain `char*` would stop at that byte.
    EXPECT_TRUE(plat::files::writeBytes(kAnswer, std::string("\x00\x01\xff\xfe[Envio]\nXMotivo=\x80\x81\x9d", 22)));
    EXPECT_EQ(fiscal::CONFERIR_RETORNO_SEFAZ(ctx, 1), fiscal::sefaz::NotAuthorised);
    EXPECT_EQ(frontend.boxes.size(), 1u);
}

TEST_F(SefazCheck, ReadsTheAnswerOfTheConfiguredMonitorFolder) {
    // An authorised answer at the usual path of other installations is not this till's answer.
    put("c:\\acbrmonitorplus\\sainfe.txt", {"OK:", "[Envio]", "XMotivo=Autorizado o uso da NF-e"});
    put(kAnswer, {"ERRO: Rejeicao: Duplicidade de NF-e"});
    EXPECT_EQ(fiscal::CONFERIR_RETORNO_SEFAZ(ctx, 1), fiscal::sefaz::MonitorError);
}

// The second refusal is appended to the first rather than replacing it. 123456789 already has nine
// digits, so it gets no padding.
TEST_F(SefazCheck, RefusalsOfTheDayAccumulateInTheProblemsFile) {
    put(kAnswer, {"OK:", "[Envio]", "XMotivo=Rejeicao: A"});
    fiscal::CONFERIR_RETORNO_SEFAZ(ctx, 7);
    put(kAnswer, {"OK:", "[Envio]", "XMotivo=Rejeicao: B"});
    fiscal::CONFERIR_RETORNO_SEFAZ(ctx, 123456789);
    EXPECT_EQ(text(kProblems), "000000007Rejeicao: A\r\n123456789Rejeicao: B\r\n");
}

}  // namespace
}  // namespace fiscal_test
