// The checkout scale on the demo store, through the headless driver and the scale stand-in
// (`peer scale`): the scale key F12 on both scales and every answer, Esc during a reading, a
// missing device, a weighed item sold, the automatic weighing, and a cash closing after a
// reading that found no weight.
#include "peers/lib/in_process.h"
#include "platform/ini.h"
#include "platform/serial.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;

constexpr const char* kBanana = "1014";  // BANANA NANICA KG, 5.99 a kilogram

class ScaleKey : public RegistrationRun {
protected:
    void setup2(const till::SetupKey& key, const std::string& value) { setCell(at(kTillData, "SETUP2.CFG"), key, value); }
    void attach(const std::string& family) {
        setup2(till::S2::SCALE_PORT, "1");
        setup2(till::S2::FILIZOLA_SCALE, family == "Filizola" ? "S,9600" : "N");
        setup2(till::S2::TOLEDO_SCALE, family == "Filizola" ? "N" : "S");
    }
    TillRun weigh(const std::string& lines) {
        return run(std::string(kLogin) + lines + "show\n", tools::startTillWithStandIns);
    }
};

TEST_F(ScaleKey, EveryAnswerOfBothScales) {
    const struct {
        const char* peer;
        const char* box;
        const char* status;
    } cases[] = {
        {"stable 1250", "1.250*", "AGORA O CÓDIGO DO PRODUTO"},
        {"settling 800", "0.800*", "AGORA O CÓDIGO DO PRODUTO"},
        {"unstable", "", "Peso instável na balança"},
        {"overweight", "", "Sem peso na balança"},
        {"negative", "", "Sem peso na balança"},
        {"silent", "", "A balança não respondeu"},
    };
    for (const char* family : {"Filizola", "Toledo"}) {
        attach(family);
        for (const auto& c : cases) {
            const auto r = weigh(std::string("peer scale ") + c.peer + "\nkey F12\n");
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_EQ(control(r, "Text1(0)"), c.box) << family << " " << c.peer;
            EXPECT_EQ(control(r, "Label1(0)"), c.status) << family << " " << c.peer;
        }
    }
}

TEST_F(ScaleKey, EscStopsAReadingAndAMissingDeviceEndsIt) {
    attach("Filizola");
    auto r = weigh("peer scale silent\nkey F12\nkey ESC\nwait 1\ntype 99\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "Leitura da balança interrompida");
    EXPECT_EQ(control(r, "Text1(0)"), "99");  // typed after the reading, not during it

    ASSERT_TRUE(plat::GRAVAR_INI("COM1", "Dispositivo", "/dev/no-such-scale", plat::kPortMapFile));
    r = weigh("key F12\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "Balança: Porta serial inexistente: /dev/no-such-scale");
    EXPECT_EQ(control(r, "Text1(0)"), "");

    setup2(till::S2::FILIZOLA_SCALE, "S,fast");
    r = weigh("peer scale stable 1250\nkey F12\n");
    EXPECT_EQ(control(r, "Label1(0)"), "Velocidade da balança inválida (SETUP2 linha 31)");
}

const std::vector<std::string> kBananaLines = {
    "0001 000000000101-4 BANANA NANICA KG                                  *II      0.23",
    "       1.250 x 5.99                 7.48          QTESP0",
};

TEST_F(ScaleKey, TheWeightSellsTheNextCode) {
    attach("Toledo");
    const auto r = weigh(std::string("peer scale stable 1250\nkey F12\nwait 1\n") + enter(kBanana));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(list1(r), withHeader(kBananaLines, "04/03/2026 10:00:01")) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 7.48");
}

TEST_F(ScaleKey, WeighableGoodsAreWeighedWithoutTheKey) {
    attach("Filizola");
    setup2(till::S2::SCALE_KEY, "N");
    const auto r = weigh(std::string("peer scale settling 1250\n") + enter(kBanana));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(list1(r), withHeader(kBananaLines)) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 7.48");
}

TEST_F(ScaleKey, ACashClosingAfterAFailedReadingTakesEnter) {
    attach("Filizola");
    const auto r = weigh(enter(kRice) + "peer scale silent\nkey F12\nwait 1\nkey PGDN\ntype 30\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
    EXPECT_EQ(control(r, "Text1(0)"), "TROCO: 2.10");
}

}  // namespace
