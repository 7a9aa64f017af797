// The access key and the QR text the DANFE reads from the XML of its note.
#include "fiscal/danfe_xml.h"

#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

// The same 44-digit key the DANFE tests use.
const std::string kKey = "22210623636541000297650010005839601005839610";
const std::string kQr = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + kKey + "|2|2|1|ABCDEF";

TEST(DanfeXml, AccessKeyAndQrText) {
    struct Case {
        const char* name;
        std::string xml, key, qr;
    };
    // Setting the last digit to '1' breaks the check digit, so the whole key is refused.
    std::string wrongDigit = kKey;
    wrongDigit.back() = '1';
    // The key must be found whatever the attribute order, quotes or line breaks. A bad check digit
    // or a 43-digit key gives an empty key, and the QR text needs a closed qrCode element, with or
    // without CDATA.
    const Case cases[] = {
        {"usual order", "<NFe><infNFe Id=\"NFe" + kKey + "\" versao=\"4.00\"><ide>", kKey, ""},
        {"other attribute order", "<infNFe versao=\"4.00\" Id=\"NFe" + kKey + "\"><ide>", kKey, ""},
        {"single quotes, several lines", "<?xml version='1.0'?>\n<NFe>\n<infNFe\n  versao='4.00'\n  Id='NFe" + kKey +
                                             "'>\n<ide>\n</ide>", kKey, ""},
        {"wrong check digit", "<infNFe Id=\"NFe" + wrongDigit + "\">", "", ""},
        {"too short", "<infNFe Id=\"NFe" + kKey.substr(1) + "\">", "", ""},
        {"QR in CDATA", "<infNFeSupl><qrCode><![CDATA[" + kQr + "]]></qrCode>", "", kQr},
        {"QR without CDATA", "<infNFeSupl><qrCode>" + kQr + "</qrCode>", "", kQr},
        {"QR left open", "<qrCode><![CDATA[" + kQr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fiscal::accessKeyFromXml(c.xml), c.key);
        EXPECT_EQ(fiscal::qrTextFromXml(c.xml), c.qr);
    }
}

TEST(DanfeXml, KeyInGroupsOfFour) {
    // The 44 digits split into eleven groups of four, joined by single spaces.
    EXPECT_EQ(fiscal::keyInGroups(kKey), "2221 0623 6365 4100 0297 6500 1000 5839 6010 0583 9610");
}

TEST_F(FiscalTest, DanfeXmlFromAFileOrNone) {
    put("C:\\VARELO\\ENVIADAS\\nota.xml",
        {"<nfeProc>", "<NFe><infNFe Id=\"NFe" + kKey + "\" versao=\"4.00\">", "<ide></ide></infNFe>",
         "<infNFeSupl><qrCode><![CDATA[" + kQr + "]]></qrCode></infNFeSupl></NFe></nfeProc>"});
    const auto read = fiscal::readDanfeXml("C:\\VARELO\\ENVIADAS\\nota.xml");
    EXPECT_EQ(read.accessKey, kKey);
    EXPECT_EQ(read.qrText, kQr);
    // An empty path and a file that does not exist both give an empty key and an empty QR text.
    for (const std::string missing : {"", "C:\\VARELO\\ENVIADAS\\outra.xml"}) {
        const auto none = fiscal::readDanfeXml(missing);
        EXPECT_EQ(none.accessKey, "");
        EXPECT_EQ(none.qrText, "");
    }
}

}  // namespace
}  // namespace fiscal_test
