#include "sale/balanca.h"

#include "fiscal/exchange_peers.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "sale/print_queue.h"
#include "sale/quotes.h"
#include "sale/scale_label.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace {

constexpr const char* kPrecoUnitario = "PREÇO UNITÁRIO";

// The flag raised for the whole reading and lowered on every way out.
struct ReadingFlag {
    ABERTO& sale;
    explicit ReadingFlag(ABERTO& s) : sale(s) {
        sale.scaleReading = true;
        sale.scaleStop = false;
    }
    ~ReadingFlag() {
        sale.scaleReading = false;
        sale.scaleStop = false;
    }
};

// A turn of the outside programs and of the keyboard; true when the reading must stop (Esc on
// the screen, or the stop file BAL_OK.TXT, deleted when seen).
bool readingTurn(Context& ctx, ABERTO& sale) {
    fiscal::pollPeers();
    ctx.ui.takeWaitingInput();
    if (plat::files::exists(kScaleStopFile)) {
        (void)plat::files::remove(kScaleStopFile);  // absent is the usual case; a failure is in the problems log
        return true;
    }
    return sale.scaleStop;
}

bool attached(const Context& ctx, ScaleFamily family) {
    return family == ScaleFamily::Filizola ? ctx.SETUP2.startsWith(S2::FILIZOLA_SCALE, "S")
                                           : ctx.SETUP2.startsWith(S2::TOLEDO_SCALE, "S");
}

ScaleReading read(Context& ctx, ABERTO& sale, ScaleFamily family) {
    const ReadingFlag flag(sale);
    return readScale(scalePort(ctx, family), ctx.clock, [&] { return readingTurn(ctx, sale); });
}

}  // namespace

bool ABERTO::scaleKeyTaken(int& key) {
    if (!scaleReading) return false;
    if (key == ui::vk::Escape) scaleStop = true;
    key = 0;
    return true;
}

bool readScaleIntoBox(Context& ctx, ABERTO& sale, ScaleFamily family) {
    auto& box = sale.textBox("Text1", 0);
    const ScaleReading r = read(ctx, sale, family);
    sale.scaleNoWeight = r.end == ScaleReading::Weight ? "" : r.status;
    if (r.end != ScaleReading::Weight) {
        sale.showStatus(r.status);
        return false;
    }
    if (plat::Trim(box.text()) == "0") box.setText("");
    if (plat::Trim(box.text()).empty()) {
        // The caret after the "*": the code typed next is sold with this quantity.
        box.setText(weightEntry(r.grams));
        box.setSelStart(int(box.text().size()));
    }
    box.setFocus();
    return true;
}

ScaleReading readAttachedScale(Context& ctx, ABERTO& sale) {
    if (attached(ctx, ScaleFamily::Filizola)) return read(ctx, sale, ScaleFamily::Filizola);
    if (attached(ctx, ScaleFamily::Toledo)) return read(ctx, sale, ScaleFamily::Toledo);
    return {};
}

void balanca_toledo(Context& ctx, ABERTO& sale) { readScaleIntoBox(ctx, sale, ScaleFamily::Toledo); }
void balanca_filizola(Context& ctx, ABERTO& sale) { readScaleIntoBox(ctx, sale, ScaleFamily::Filizola); }

void balanca(Context& ctx, ABERTO& sale) {
    // A reading ends by itself (bounded): registration never needs to call it again.
    sale.registration.scaleRetry = false;
    if (attached(ctx, ScaleFamily::Filizola)) balanca_filizola(ctx, sale);
    else if (attached(ctx, ScaleFamily::Toledo)) balanca_toledo(ctx, sale);
    sale.timer("Timer5").setEnabled(true);
}

void BALANCA_TOLEDO_DIRETO(Context& ctx, ABERTO& sale) { balanca_toledo(ctx, sale); }
void BALANCA_FILIZOLA_DIRETO(Context& ctx, ABERTO& sale) { balanca_filizola(ctx, sale); }

void BALANCA_DIRETO(Context& ctx, ABERTO& sale) {
    if (sale.CUPOM_STATUS == cupom::BLOQUEADO) {
        sale.mensagemDeBloqueio();
        return;
    }
    auto& box = sale.textBox("Text1", 0);
    sale.setLetreiro(input_text::COLOQUE_NA_BALANCA);
    box.setText("");
    box.setFocus();
    sale.scaleNoWeight.clear();
    SaleScreenCalls::run(sale.calls.balanca);
    // No weight: the reason stays on the status line.
    if (!sale.scaleNoWeight.empty()) return sale.showStatus(sale.scaleNoWeight);
    // The scale key's own words for the next step ("AGORA O CÓDIGO DO PRODUTO"); a unit price
    // when the till sells weighed goods by the price typed.
    sale.setLetreiro(ctx.SETUP2.is(S2::CODE_ENTRY_MODE, "P") ? kPrecoUnitario : input_text::AGORA_O_CODIGO);
}

bool abre_serial(Context& ctx, ABERTO& sale) {
    const bool mode = ctx.SETUP2.startsWith(S2::PRINTER_MODE, "N") || plat::InStr(ctx.SETUP2.text(S2::PRINTER_MODE), "S") > 0;
    const int64_t speed = ctx.SETUP2.integer(S2::SERIAL_PRINTER_SPEED);
    if (!mode || speed <= 0) return true;
    const auto port = plat::serialPortOfPath(sale.printerPath);
    if (!port) {
        sale.showStatus("Impressora serial: o caminho " + sale.printerPath + " não é uma porta COM");
        return false;
    }
    std::string status;
    if (!plat::SerialPort::open(plat::serialDevice(*port), int(speed), status)) {
        sale.showStatus("Impressora serial: " + status);
        return false;
    }
    // Opened and closed again; the printouts go to the port at this speed (print_queue.h).
    plat::mapSerialPort(*port, plat::serialDevice(*port), int(speed));
    return true;
}

void fecha_serial() {}
void FECHA_PORTA_SERIAL() { fecha_serial(); }

void attachScalesAndQuotes(Context& ctx, ABERTO& sale) {
    sale.calls.balanca = [&ctx, &sale] { balanca(ctx, sale); };
    sale.calls.BALANCA_DIRETO = [&ctx, &sale] { BALANCA_DIRETO(ctx, sale); };
    sale.calls.PROCURAR_ETIQUETA_DE_BALANCA = [&ctx, &sale] { PROCURAR_ETIQUETA_DE_BALANCA(ctx, sale); };
    sale.calls.PROCURA_ORCAMENTO = [&ctx, &sale] { PROCURA_ORCAMENTO(ctx, sale); };
}

}  // namespace till
