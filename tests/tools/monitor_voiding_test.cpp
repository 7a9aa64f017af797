// The monitor stand-in as the authority for numbers: what a voiding request gets, by what it
// remembers and by mode.
#include <gtest/gtest.h>

#include "fiscal/exchange_peers.h"
#include "fiscal/fiscal_fixture.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "monitor/lib/monitor_standin.h"

namespace fiscal_test {
namespace {

using tools::MonitorMode;

class MonitorVoiding : public FiscalTest {
protected:
    // The first line and XMotivo of the answer to voiding `number` of `model`.
    std::string voiding(const char* model, const char* number) {
        // The same `number` is passed as both ends of the range, so each call voids a single
        // number.
        fiscal::sendCommand(ctx, fiscal::cmd::InutilizarNFe("12345678000195", "DEFEITO O MICRO", "26", model, "1",
                                                            number, number));
        if (!fiscal::CHECAR_SAINFE_TXT(ctx)) return "<none>";
        // A throttled answer has no XMotivo, so its string ends in " | " with nothing after it, as
        // in "ERRO: Consumo Indevido | ".
        return fiscal::answerFirstLine(ctx) + " | " + fiscal::answerValue(ctx, "INUTILIZACAO", "XMotivo");
    }
    tools::MonitorStandIn monitor{clock, MonitorMode::Authorise, kMonitor};
    fiscal::ScopedPeer turns{monitor};
};

TEST_F(MonitorVoiding, AnswersByMemoryAndMode) {
    EXPECT_EQ(voiding("65", "10"), "OK: Inutilizacao de numero homologado | Inutilizacao de numero homologado");
    EXPECT_EQ(voiding("65", "10"),
              "ERRO: Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao | "
              "Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao");
    // For model 55 the batch itself is processed (first line OK), but the motive carries the
    // rejection.
    EXPECT_EQ(voiding("55", "11"), "OK: Lote processado | Rejeicao: Modelo do documento difere do Modelo do Web Service");
    EXPECT_EQ(voiding("65", "x"), "OK: Lote processado | Rejeicao: Serie utilizada nao permitida no Web Service");

    monitor.setMode(MonitorMode::Throttle);
    EXPECT_EQ(voiding("65", "12"), "ERRO: Consumo Indevido | ");
    // After the refusal above, 3599 s later the request is still refused.
    clock.advanceMs(3599 * 1000);
    EXPECT_EQ(voiding("65", "12"), "ERRO: Consumo Indevido | ");
    clock.advanceMs(1000);
    // This is 3600 s after the first refusal, so the second refusal did not restart the window.
    EXPECT_EQ(voiding("65", "12"), "OK: Inutilizacao de numero homologado | Inutilizacao de numero homologado");
    monitor.setMode(MonitorMode::ThrottleAlways);
    // In ThrottleAlways mode even a full day later the request is still refused.
    clock.advanceMs(24 * 3600 * 1000);
    EXPECT_EQ(voiding("65", "13"), "ERRO: Consumo Indevido | ");
    // The name lookup accepts mixed case, as with "THROTTLE-always".
    EXPECT_EQ(tools::monitorModeByName("THROTTLE-always"), MonitorMode::ThrottleAlways);
    EXPECT_EQ(tools::monitorModeByName("loop"), MonitorMode::Loop);
}

}  // namespace
}  // namespace fiscal_test
