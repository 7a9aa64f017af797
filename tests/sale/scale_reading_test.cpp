// Readings of both scales against the scale stand-in on a pseudo-terminal, on the virtual
// clock: every answer the scale may give, the bound on the time a reading takes, a stop, a
// missing device and a hang-up; the answer frames one by one; and the reading on the sale
// screen.
#include <gtest/gtest.h>

#include <string>

#include "aberto_fixture.h"
#include "fiscal/exchange_peers.h"
#include "sale/balanca.h"

#include "platform/clock.h"
#include "platform/serial.h"
#include "platform/temp_root.h"
#include "sale/scale_protocol.h"
#include "scale/lib/scale_standin.h"

namespace {

using till::ScaleAnswer;
using till::ScaleFamily;
using till::ScaleReading;
using tools::ScaleMode;

// The answer in the last STX…ETX frame counts. Five digits give grams, and letters I, N or S give
// Unstable or NoWeight. A frame without ETX is Incomplete, and one without STX, or with a sign or
// a non-digit, is Invalid. The field argument bounds the body's width: ten digits fail at 6 and
// pass at 10.
TEST(ScaleAnswerFrames, WeightsMarksAndNoise) {
    const struct {
        std::string bytes;
        size_t field;
        ScaleAnswer::Kind kind;
        int64_t grams;
    } cases[] = {
        {"\x02" "01250\x03", 6, ScaleAnswer::Weight, 1250},
        {"\x02" "00000\x03", 6, ScaleAnswer::Weight, 0},
        {"junk\x02" "IIIII\x03\x02" "00750\x03", 6, ScaleAnswer::Weight, 750},  // the last frame counts
        {"\x02" "IIIII\x03", 6, ScaleAnswer::Unstable, 0},
        {"\x02" "NNNNN\x03", 6, ScaleAnswer::NoWeight, 0},
        {"\x02" "SSSSS\x03", 6, ScaleAnswer::NoWeight, 0},
        {"\x02" "012", 6, ScaleAnswer::Incomplete, 0},                 // cut short: wait for the rest
        {"", 6, ScaleAnswer::Incomplete, 0},
        {"\x02" "01x50\x03", 6, ScaleAnswer::Invalid, 0},
        {"01250\x03", 6, ScaleAnswer::Invalid, 0},                     // no start
        {"\x02" "0001250000\x03", 6, ScaleAnswer::Invalid, 0},         // wider than the field
        {"\x02" "0001250000\x03", 10, ScaleAnswer::Weight, 1250000},
        {"\x02" "-1250\x03", 6, ScaleAnswer::Invalid, 0},
    };
    for (const auto& c : cases) {
        const ScaleAnswer a = till::parseScaleAnswer(c.bytes, c.field);
        EXPECT_EQ(a.kind, c.kind) << c.bytes;
        EXPECT_EQ(a.grams, c.grams) << c.bytes;
    }
}

TEST(ScaleWeightEntry, KilogramsWithThreeDecimalsAndAStar) {
    // Grams become kilograms with three decimals and a trailing star: 1250 → "1.250*", 5 →
    // "0.005*".
    EXPECT_EQ(till::weightEntry(1250), "1.250*");
    EXPECT_EQ(till::weightEntry(5), "0.005*");
    EXPECT_EQ(till::weightEntry(99999), "99.999*");
}

class ScaleReadingRun : public ::testing::Test {
protected:
    ScaleReadingRun() {
        root.folder("c/VARELO/DADOS");
        EXPECT_TRUE(plat::mapSerialPort(1, scale.device()));
    }
    ScaleReading read(ScaleFamily family, int64_t& elapsedMs, const std::function<bool()>& stop = [] { return false; }) {
        till::ScalePort port;
        port.family = family;
        port.port = 1;
        port.speed = 9600;
        const int64_t start = clock.ticksMs();
        const ScaleReading r = till::readScale(port, clock, [&] {
            scale.poll();
            return stop();
        });
        elapsedMs = clock.ticksMs() - start;
        return r;
    }
    TempRoot root;
    plat::VirtualClock clock;
    tools::ScaleStandIn scale;
};

// Requests count how often the scale was asked. A stable weight needs one and a settling scale
// three. Zero, unstable, noisy or silent answers are asked ten times, yet each reading still ends
// within 10000 ms. Overweight and negative end after one request as no weight.
TEST_F(ScaleReadingRun, EveryAnswerOnBothScalesEndsWithinTenSeconds) {
    ASSERT_FALSE(scale.device().empty());
    const struct {
        ScaleMode mode;
        int64_t grams;
        ScaleReading::End end;
        int64_t weight;
        std::string status;
        int requests;
    } cases[] = {
        {ScaleMode::Stable, 1250, ScaleReading::Weight, 1250, "", 1},
        {ScaleMode::Settling, 800, ScaleReading::Weight, 800, "", 3},
        {ScaleMode::Stable, 0, ScaleReading::NoWeight, 0, "Sem peso na balança", 10},
        {ScaleMode::Unstable, 1250, ScaleReading::NoWeight, 0, "Peso instável na balança", 10},
        {ScaleMode::Overweight, 0, ScaleReading::NoWeight, 0, "Sem peso na balança", 1},
        {ScaleMode::Negative, 0, ScaleReading::NoWeight, 0, "Sem peso na balança", 1},
        {ScaleMode::Noisy, 0, ScaleReading::NoWeight, 0, "Resposta inválida da balança", 10},
        {ScaleMode::Silent, 0, ScaleReading::NoWeight, 0, "A balança não respondeu", 10},
    };
    // Both families must give the same ends, statuses and request counts.
    for (ScaleFamily family : {ScaleFamily::Filizola, ScaleFamily::Toledo}) {
        for (const auto& c : cases) {
            const int before = scale.requests();
            scale.setMode(c.mode, c.grams);
            int64_t elapsed = 0;
            const ScaleReading r = read(family, elapsed);
            const std::string what = "family " + std::to_string(int(family)) + " mode " + std::to_string(int(c.mode));
            EXPECT_EQ(r.end, c.end) << what;
            EXPECT_EQ(r.grams, c.weight) << what;
            EXPECT_EQ(r.status, c.status) << what;
            EXPECT_EQ(scale.requests() - before, c.requests) << what;
            EXPECT_LE(elapsed, 10000) << what;
        }
    }
}

TEST_F(ScaleReadingRun, StopMissingDeviceAndHangUpEndAtOnce) {
    scale.setMode(ScaleMode::Silent);
    int64_t elapsed = 0;
    int turns = 0;
    // The stop answers true on the fifth poll, and the reading ends Stopped well under a second.
    ScaleReading r = read(ScaleFamily::Filizola, elapsed, [&] { return ++turns == 5; });
    EXPECT_EQ(r.end, ScaleReading::Stopped);
    EXPECT_EQ(r.status, "Leitura da balança interrompida");
    EXPECT_LT(elapsed, 1000);

    turns = 0;
    r = read(ScaleFamily::Toledo, elapsed, [&] {
        // Hanging up on the third turn ends the reading as Failed with the disconnection status.
        if (++turns == 3) scale.hangUp();
        return false;
    });
    EXPECT_EQ(r.end, ScaleReading::Failed);
    EXPECT_EQ(r.status, "A balança desconectou");
    EXPECT_LT(elapsed, 1000);

    // A port that cannot be opened fails with its path in the status, before any time passes.
    plat::mapSerialPort(1, "/dev/nonexistent-scale");
    r = read(ScaleFamily::Toledo, elapsed);
    EXPECT_EQ(r.end, ScaleReading::Failed);
    EXPECT_EQ(r.status, "Balança: Porta serial inexistente: /dev/nonexistent-scale");
    EXPECT_EQ(elapsed, 0);
}

}  // namespace

// On the sale screen: the weight goes into an empty box (or one holding "0") and a box holding
// text keeps it; the reading flag is down again whatever the end, and BAL_OK.TXT stops a reading.
namespace {

class ScaleOnTheSaleScreen : public aberto_test::AbertoTest {
protected:
    // SCALE_PORT picks port 1, and FILIZOLA_SCALE "S,9600" picks the family and speed that balanca
    // reads.
    ScaleOnTheSaleScreen() {
        EXPECT_TRUE(plat::mapSerialPort(1, scale.device()));
        ctx.SETUP2.set(till::S2::SCALE_PORT, "1");
        ctx.SETUP2.set(till::S2::FILIZOLA_SCALE, "S,9600");
    }
    // After every reading, whatever its end, the screen's scaleReading flag must be down again.
    std::string weigh(const std::string& before) {
        auto& box = screen().textBox("Text1", 0);
        box.setText(before);
        till::balanca(ctx, screen());
        EXPECT_FALSE(screen().scaleReading);
        return box.text();
    }
    tools::ScaleStandIn scale;
    fiscal::ScopedPeer turns{scale};
};

TEST_F(ScaleOnTheSaleScreen, TheBoxTakesTheWeightOnlyWhenEmpty) {
    scale.setMode(ScaleMode::Stable, 1250);
    EXPECT_EQ(weigh(""), "1.250*");
    EXPECT_EQ(weigh("0"), "1.250*");
    // A box that already holds a code keeps it, even though the scale has a weight.
    EXPECT_EQ(weigh("7891910588138"), "7891910588138");
    scale.setMode(ScaleMode::Silent);
    EXPECT_EQ(weigh(""), "");
    EXPECT_EQ(screen().label("Label1", 0).text(), "A balança não respondeu");
    (void)plat::files::writeLines(till::kScaleStopFile, {"1"});  // set-up; the checks that follow show a failure
    const int64_t start = clock.ticksMs();
    EXPECT_EQ(weigh(""), "");
    EXPECT_EQ(screen().label("Label1", 0).text(), "Leitura da balança interrompida");
    EXPECT_FALSE(plat::files::exists(till::kScaleStopFile));
    EXPECT_EQ(clock.ticksMs(), start);
}

}  // namespace
