// Item registration: the refusals. A special product or a quantity above the limit waits for a
// supervisor; a code not found, a product without price and a wrong quantity follow the store's
// policy SETUP1[15]: "S" a supervisor until authorised, "O" an operator until identified (with
// the setup reloaded for a code not found), anything else no lock. Every refusal returns before
// anything of the item is listed, queued, journaled or totalled.
#include "platform/number_bounds.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "sale/item_entry.h"
#include "sale/item_lines.h"
#include "shifts/notices.h"
#include "shifts/operad.h"
#include "shifts/superv.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

using plat::Amount;

void ItemRegistration::voice(const char* file) {
    if (variant_ == Variant::Club) playVoicePrompt(ctx_, file);
    else if (soundsOn(ctx_)) ctx_.sound.play(std::string(kDataFolder) + file);
}

void ItemRegistration::endSelected() {
    selectInputText(screen_);
    screen_.textBox("Text1", 0).setFocus();
}

bool ItemRegistration::supervisorAuthorises(const std::string& title) {
    screen_.timer("Timer3").setEnabled(true);
    screen_.timer("Timer5").setEnabled(false);
    till::askSupervisor(ctx_, title);
    screen_.timer("Timer3").setEnabled(true);
    screen_.timer("Timer5").setEnabled(true);
    return ctx_.authorisationFlag != auth::Refused;
}

bool ItemRegistration::operatorIdentifies() {
    playConfiguredSound(ctx_, S1::ATTENTION_SOUND);
    screen_.timer("Timer3").setEnabled(true);
    screen_.timer("Timer5").setEnabled(false);
    ctx_.authorisationFlag = auth::Refused;
    ctx_.form<OPERAD>().showModal();
    screen_.timer("Timer3").setEnabled(true);
    screen_.timer("Timer5").setEnabled(true);
    return ctx_.authorisationFlag != auth::Refused;
}

void ItemRegistration::supervisorUntilAuthorised(const std::string& title, bool productVoice) {
    for (;;) {
        notices::set(ctx_, notices::PRODUCT_NOT_FOUND);
        notices::postFromSaleScreen(ctx_);
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        if (productVoice) voice("PRODUTO_INEXISTENTE.WAV");
        const bool authorised = supervisorAuthorises(title);
        notices::withdrawFromSaleScreen(ctx_);
        if (authorised) return;
        screen_.setLetreiro("");
    }
}

void ItemRegistration::operatorUntilIdentified() {
    while (!operatorIdentifies()) screen_.setLetreiro("");
}

// The setup reloaded at once (the sync counter past its interval), the status line kept.
void ItemRegistration::reloadSetup() {
    const std::string status = screen_.label("Label1", 0).text();
    screen_.sync.syncCounter = int(ctx_.SETUP1.integer(S1::SYNC_INTERVAL)) + 1;
    screen_.ATUALIZA_SETUP();
    screen_.showStatus(status);
}

void ItemRegistration::refuse(Refusal refusal, const Entry& e) {
    auto& box = screen_.textBox("Text1", 0);
    const std::string policy = ctx_.SETUP1.text(S1::UNKNOWN_CODE_POLICY);
    const auto goOn = [&](const char* status) {
        screen_.setLetreiro(status);
        box.setText("");
        voice("PODE_CONTINUAR.WAV");
    };
    switch (refusal) {
    case Refusal::NotFound:
        screen_.setLetreiro(item_text::INEXISTENTE_TRAVADO);
        if (policy == "S") {
            supervisorUntilAuthorised("Produto Inexistente", false);
            goOn(item_text::PODE_CONTINUAR);
        } else if (policy == "O") {
            box.setText("");
            for (;;) {
                reloadSetup();
                if (screen_.productBase.rows() <= 1) break;
                if (operatorIdentifies()) {
                    goOn(item_text::PODE_CONTINUAR);
                    break;
                }
                screen_.setLetreiro("");
            }
        } else {
            notFoundWithoutLock(e);
        }
        break;
    case Refusal::NoPrice:
        if (policy != "I") screen_.setLetreiro(item_text::SEM_PRECO_TRAVADO);
        if (policy == "S") {
            supervisorUntilAuthorised("Produto Inexistente", false);
            goOn(item_text::PODE_CONTINUAR);
        } else if (policy == "O") {
            operatorUntilIdentified();
            goOn(item_text::PODE_CONTINUAR);
        }
        break;
    case Refusal::WrongQuantity:
        screen_.setLetreiro(item_text::QUANTIDADE_ERRADA);
        voice("A_QUANTIDADE_ESTA_ERRADA.WAV");
        if (policy == "S") {
            supervisorUntilAuthorised("Produto Inexistente", true);
            goOn(status_text::PODE_CONTINUAR);
        } else if (policy == "O") {
            box.setText("");
            operatorUntilIdentified();
            goOn(item_text::PODE_CONTINUAR);
        }
        break;
    case Refusal::TooLarge:
        screen_.showStatus(plat::bounds::TOO_LARGE);
        box.setText(item_text::ATENCAO);
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        break;
    }
    endSelected();
}

// A code not found without locking: "INEXISTENTE " in the box, or the product that the search
// value does name ("Achei: ... certo?") when the choice was left without one.
void ItemRegistration::notFoundWithoutLock(const Entry& e) {
    auto& box = screen_.textBox("Text1", 0);
    screen_.setLetreiro("");
    const ProductRow row = e.searchValue > 0 ? screen_.productBase.first(uint64_t(e.searchValue)) : 0;
    if (row != 0)
        screen_.showStatus("Achei: " + screen_.productBase.record(row).trimmed(layout::ITEM_DESCRIPTION) + " certo?");
    else
        box.setText(item_text::INEXISTENTE);
    notices::set(ctx_, notices::PRODUCT_NOT_FOUND);
    notices::postFromSaleScreen(ctx_);
    voice("PRODUTO_INEXISTENTE.wav");
    playConfiguredSound(ctx_, S1::WARNING_SOUND);
    screen_.timer("Timer5").setEnabled(true);
}

// A special product (record column 193 "1") waits for a supervisor "Produto Especial"; in replay
// mode the first look-up counts it as authorised.
bool ItemRegistration::specialProduct(Entry& e, const ProductRecord& record, bool replayShortcut) {
    notices::set(ctx_, notices::SPECIAL_PRODUCT);
    notices::postFromSaleScreen(ctx_);
    screen_.showStatus(record.text(layout::STATUS_DESCRIPTION));
    playConfiguredSound(ctx_, S1::ERROR_SOUND);
    voice("PRODUTO_ESPECIAL.WAV");
    e.specialAsked = true;
    const bool authorised =
        (replayShortcut && ctx_.SETUP2.is(S2::REPLAY_MODE_ANY_CASE)) || supervisorAuthorises("Produto Especial");
    notices::withdrawFromSaleScreen(ctx_);
    if (authorised) return true;
    screen_.showStatus(item_text::VENDA_IMPEDIDA);
    screen_.textBox("Text1", 0).setText(item_text::ATENCAO);
    playConfiguredSound(ctx_, S1::ERROR_SOUND);
    voice("VENDA_IMPEDIDA_DESTE_PRODUTO.WAV");
    endSelected();
    return false;
}

// The quantity limit of whole units: the product's own (record columns 194-198) or the general
// one SETUP1[84], enforced when SETUP1[85] is "S".
bool ItemRegistration::quantityLimit(Entry& e, Amount quantity) {
    const int64_t general = ctx_.SETUP1.integer(S1::QUANTITY_LIMIT);
    const ProductRecord record = screen_.productBase.record(e.firstRow);
    const int64_t own = record.maxQuantity();
    if (general == 0 && own == 0) return true;
    const bool exceeded = ctx_.SETUP1.is(S1::QUANTITY_LIMIT_ON) &&
                          ((own == 0 && general > 0 && quantity > Amount::fromInt(general)) ||
                           (own > 0 && quantity > Amount::fromInt(own)));
    if (!exceeded) return true;
    notices::set(ctx_, notices::QUANTITY_ABOVE_LIMIT);
    notices::postFromSaleScreen(ctx_);
    screen_.showStatus(record.text(layout::STATUS_DESCRIPTION));
    playConfiguredSound(ctx_, S1::ERROR_SOUND);
    voice("QUANTIDADE_MAXIMA_EXCEDIDA.WAV");
    const std::string limit = own > 0 ? record.trimmed(layout::MAX_QUANTITY) : std::to_string(general);
    const bool authorised =
        supervisorAuthorises("Quantidade pedida: " + plainNumber(quantity) + ", máximo de " + limit);
    notices::withdrawFromSaleScreen(ctx_);
    if (authorised) return true;
    screen_.showStatus(item_text::QUANTIDADE_EXCEDIDA);
    screen_.textBox("Text1", 0).setText(item_text::ATENCAO);
    playConfiguredSound(ctx_, S1::ERROR_SOUND);
    voice("VENDA_IMPEDIDA_DESTE_PRODUTO.WAV");
    endSelected();
    return false;
}

}  // namespace till
