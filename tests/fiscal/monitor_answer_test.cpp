// Reading the monitor's answer: first line, INI sections, the SETUP2[20] layouts, and the
// paths it names, which are used only inside the till root.
#include "fiscal/monitor_answer.h"

#include "fiscal/exchange_files.h"
#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

using MonitorAnswer = FiscalTest;

// A 44-digit key that names the XML file in the answers.
const std::string kKey = "33260312345678000195650010000000421000000120";

TEST_F(MonitorAnswer, FirstLineAndSections) {
    // The answer holds a first line with OK and the path, an Envio section and an NFE42 section.
    put(kAnswer, {"OK: C:\\ACBRMON\\LOGS\\" + kKey + "-nfe.xml", "[Envio]", "XMotivo=Autorizado o uso da NF-e",
                  "[NFE42]", "NProt=133260000000001", "Arquivo=C:\\ACBRMON\\LOGS\\" + kKey + "-nfe.xml"});
    EXPECT_EQ(fiscal::answerFirstLine(ctx), "OK: C:\\ACBRMON\\LOGS\\" + kKey + "-nfe.xml");
    EXPECT_EQ(fiscal::answerLines(ctx).size(), 6u);
    // The second argument limits how many lines are read.
    EXPECT_EQ(fiscal::answerLines(ctx, 2).size(), 2u);
    // Section and key names match without regard to case.
    EXPECT_EQ(fiscal::answerValue(ctx, "envio", "xmotivo"), "Autorizado o uso da NF-e");
    // protocolOf and noteXmlPath read the section named NFE followed by the note number, 42 here.
    EXPECT_EQ(fiscal::protocolOf(ctx, 42), "133260000000001");
    EXPECT_EQ(fiscal::noteXmlPath(ctx, 42), "C:\\ACBRMON\\LOGS\\" + kKey + "-nfe.xml");
    EXPECT_EQ(fiscal::authorisedXmlPath(fiscal::answerFirstLine(ctx)), "C:\\ACBRMON\\LOGS\\" + kKey + "-nfe.xml");
    // The key is taken from the file name in front of "-nfe.xml".
    EXPECT_EQ(fiscal::accessKeyOf(fiscal::authorisedXmlPath(fiscal::answerFirstLine(ctx))), kKey);
}

TEST_F(MonitorAnswer, Setup2Line20Of13ReadsTheItemsSection) {
    // Three sections each hold XMotivo and NProt, so the test shows which one is read.
    put(kAnswer, {"ERRO: x", "[RETORNO]", "XMotivo=from retorno", "NProt=1", "[NFE7]", "NProt=2", "[Items001]",
                  "XMotivo=from items", "NProt=3"});
    EXPECT_EQ(fiscal::emissionReason(ctx), "from retorno");
    EXPECT_EQ(fiscal::protocolOf(ctx, 7), "2");
    setup2({{20, "13"}});
    EXPECT_EQ(fiscal::emissionReason(ctx), "from items");
    EXPECT_EQ(fiscal::protocolOf(ctx, 7), "3");
}

TEST_F(MonitorAnswer, TheXmlOfANoteMayComeUnderNfeArq) {
    // The path may sit in an NFE_ARQ section; a note with no section gives an empty path.
    put(kAnswer, {"OK:", "[NFE_ARQ9]", "Arquivo=C:\\ACBRMON\\LOGS\\x-nfe.xml"});
    EXPECT_EQ(fiscal::noteXmlPath(ctx, 9), "C:\\ACBRMON\\LOGS\\x-nfe.xml");
    EXPECT_EQ(fiscal::noteXmlPath(ctx, 8), "");
}

TEST_F(MonitorAnswer, MissingEmptyAndGarbledAnswersReadAsEmpty) {
    // A missing answer file reads as empty, with no error.
    EXPECT_EQ(fiscal::answerFirstLine(ctx), "");
    EXPECT_TRUE(fiscal::answerLines(ctx).empty());
    EXPECT_EQ(fiscal::emissionReason(ctx), "");

    put(kAnswer, {});
    EXPECT_EQ(fiscal::answerFirstLine(ctx), "");
    EXPECT_EQ(fiscal::answerValue(ctx, "Envio", "XMotivo"), "");

    // Writes 24 bytes holding a null, high bytes, a control byte and broken brackets. The explicit
    // length keeps the leading null in the string.
    EXPECT_TRUE(plat::files::writeBytes(kAnswer, std::string("\x00\xff[Envio\r\nXMotivo\x01=\xfe\n[[]]\n=\n", 24)));
    EXPECT_NO_THROW(fiscal::answerLines(ctx));
    EXPECT_EQ(fiscal::answerValue(ctx, "Envio", "XMotivo"), "");
    // Whatever the first line holds, a path taken from it stays under the till root.
    const std::string path = fiscal::authorisedXmlPath(fiscal::answerFirstLine(ctx));
    // The first line of the garbled answer yields the relative "Envio", which stays under the till
    // root.
    EXPECT_EQ(path, "Envio");  // relative: C:\VARELO\Envio
}

TEST_F(MonitorAnswer, PathsOutsideTheTillRootAreRefused) {
    // Unix absolute paths, blank input and a bare double-backslash host are all refused with an
    // empty string.
    for (const char* bad : {"/etc/passwd", "  /tmp/x-nfe.xml", "", "   ", "\\\\host"})
        EXPECT_EQ(fiscal::pathFromAnswer(bad), "") << bad;
    EXPECT_EQ(fiscal::authorisedXmlPath("OK: /etc/shadow"), "");
    // Windows paths map inside the root, ".." included.
    EXPECT_EQ(fiscal::pathFromAnswer(" C:\\..\\..\\etc\\passwd "), "C:\\..\\..\\etc\\passwd");
    EXPECT_EQ(fiscal::pathFromAnswer("\\\\SRV\\SHARE\\a.xml"), "\\\\SRV\\SHARE\\a.xml");
    // A refused path in the Arquivo key also gives an empty note path.
    put(kAnswer, {"OK:", "[NFE1]", "Arquivo=/etc/passwd"});
    EXPECT_EQ(fiscal::noteXmlPath(ctx, 1), "");
}

TEST_F(MonitorAnswer, CreatedXmlPathIsTheFirstLineNamingTheMonitorFolder) {
    // The second line names the monitor folder in lower case. The match ignores case, keeps the
    // path only up to its end, and never reaches the third line.
    const std::vector<std::string> lines = {"OK: NF-e criada", "Arquivo gerado em: c:\\acbrmon\\LOGS\\" + kKey +
                                                                   "-nfe.xml (assinado)",
                                            "C:\\ACBRMON\\LOGS\\other-nfe.xml"};
    EXPECT_EQ(fiscal::createdXmlPath(ctx, lines), "c:\\acbrmon\\LOGS\\" + kKey + "-nfe.xml");
    std::vector<std::string> late(100, "nothing here");
    late.push_back("C:\\ACBRMON\\LOGS\\" + kKey + "-nfe.xml");
    EXPECT_EQ(fiscal::createdXmlPath(ctx, late), "");  // only the first 100 lines
}

TEST(AnswerLines, ErrorNetworkAndServiceLines) {
    EXPECT_TRUE(fiscal::isErrorLine("ERRO: Rejeicao"));
    // A line beginning "Erro Interno:" counts as an error, as well as one beginning "ERRO:".
    EXPECT_TRUE(fiscal::isErrorLine("Erro Interno: 10060"));
    EXPECT_FALSE(fiscal::isErrorLine("OK: Autorizado o uso da NF-e"));
    for (const char* code : {"10060", "10054", "10091", "11004", "40001"})
        EXPECT_TRUE(fiscal::isNetworkError(std::string("xx Erro Interno: ") + code + " - yy")) << code;
    EXPECT_FALSE(fiscal::isNetworkError("Erro Interno: 12031"));
    // 12031 is not a network error, but with "Inativo" the line reads as an inactive service.
    EXPECT_TRUE(fiscal::isServiceInactive("Erro Interno: 12031 Inativo"));
    EXPECT_FALSE(fiscal::isNetworkError("erro interno: 10060"));  // the monitor's own spelling only
}

}  // namespace
}  // namespace fiscal_test
