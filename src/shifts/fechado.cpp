/*
 * The closed-till screen. It builds its full-screen layout and finishes the start-up when it
 * loads: the instance lock, the connection check, the setup refresh and the default key map. Each
 * time it is activated it refreshes its captions from the setup. Enter in its password box either
 * ends the program on "SAIR" or runs `acionar_senha`. That sequence runs the supervisor check when
 * SETUP1 requires it, with a back-office notice around it, then the modal OP_FECH operator form,
 * then the sale screen, after which this screen unloads.
 */
#include "shifts/fechado.h"

#include "platform/files.h"
#include "platform/text.h"
#include "shifts/notices.h"
#include "shifts/op_fech.h"
#include "shifts/sale_screen_link.h"
#include "shifts/superv.h"
#include "startup/baspdv.h"
#include "core/instance_lock.h"
#include "startup/key_map.h"
#include "startup/server_link.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

FECHADO::FECHADO(Context& ctx) : ui::Form(ctx.ui, "FECHADO"), ctx_(ctx) {
    maximized = true;
    setBackColor(ui::colors::DarkBlue);
    move(0, 0, 12000, 9000);

    auto& name = add<ui::Label>("Label2");
    name.setFontSize(24);
    name.setFontBold(true);
    name.setAlignment(ui::Align::Center);
    name.setBackColor(ui::colors::DarkBlue);
    name.setForeColor(ui::colors::White);
    name.move(240, 360, 11520, 720);

    auto& env = add<ui::Label>("Label5");
    env.setFontSize(8);
    env.setBackColor(ui::colors::DarkBlue);
    env.setForeColor(ui::colors::Yellow);
    env.move(120, 60, 3000, 240);

    auto& logo = add<ui::Picture>("Image1");
    logo.stretch = true;
    logo.move(3600, 1440, 4800, 4800);

    auto& noLink = add<ui::Picture>("Image2");
    noLink.setText("C:\\VARELO\\DADOS\\SEM_LINK.BMP");
    noLink.setVisible(false);
    noLink.move(10800, 60, 1080, 720);

    auto& status = add<ui::Label>("Label1");
    status.setText("CAIXA FECHADO");
    status.setFontSize(36);
    status.setFontBold(true);
    status.setAlignment(ui::Align::Center);
    status.setBackColor(ui::colors::DarkBlue);
    status.setForeColor(ui::colors::Yellow);
    status.move(240, 6600, 11520, 900);

    // Label3 takes the same rectangle as Label1 and starts hidden; `acionar_senha` shows it over
    // the status text while the sale screen is being brought up.
    auto& wait = add<ui::Label>("Label3");
    wait.setText("A G U A R D E...");
    wait.setFontSize(36);
    wait.setFontBold(true);
    wait.setAlignment(ui::Align::Center);
    wait.setBackColor(ui::colors::DarkBlue);
    wait.setForeColor(ui::colors::White);
    wait.setVisible(false);
    wait.move(240, 6600, 11520, 900);

    auto& input = add<ui::TextBox>("Text1");
    input.setPasswordChar(U'*');
    input.setFontSize(10);
    input.move(5400, 7800, 1200, 330);
    // Only Text1's key-down is wired, and `Text1_KeyDown` reacts to Enter alone.
    input.onKeyDown = [this](int& keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
}

void FECHADO::onLoad() {
    // The lock is made once and kept in the context. When this instance does not hold it, the UI
    // is told to end before any connection check or setup load.
    if (!ctx_.instanceLock) ctx_.instanceLock = std::make_unique<InstanceLock>();
    if (!ctx_.instanceLock->held()) ctx_.ui.end();
    VERIFICA_CONEXAO_FECHADO(ctx_, *this);
    ATUALIZA_SETUP_FECHADO(ctx_, *this);
    // The NFC-e series is read after `ATUALIZA_SETUP_FECHADO`, so it comes from the refreshed
    // SETUP2.
    ctx_.nfceSeries = ctx_.SETUP2.raw(S2::NFCE_SERIES.index);
    writeDefaultKeyMap(ctx_);
}

void FECHADO::playVoice(const std::string& file) {
    // Voice files are taken from the data folder and are skipped when SETUP2's sound switch is
    // "N".
    if (!ctx_.SETUP2.is(S2::SOUNDS, "N")) ctx_.sound.play(std::string(kDataFolder) + file);
}

void FECHADO::onActivate() {
    const auto& s0 = ctx_.SETUP0;
    const auto& s2 = ctx_.SETUP2;
    // Label5 gets the trimmed, lower-cased resend-off value of SETUP0 followed by the text of each
    // SETUP2 config-line flag, in the order of `CONFIG_LINE_FLAGS`.
    std::string marks = plat::LCase(plat::Trim(s0.raw(S0::RESEND_OFF.index)));
    for (const auto& key : S2::CONFIG_LINE_FLAGS) marks += s2.text(key);
    label("Label5").setText(marks);
    std::string caption = ctx_.programCaption + " " + ctx_.closedTillCaption;
    // " NFCe" is added only when the printer mode starts with "S".
    if (s2.startsWith(S2::PRINTER_MODE, "S")) caption += " NFCe";
    setCaption(caption);
    // `todayText` is recomputed on every activation, not only at load.
    ctx_.todayText = plat::Format(ctx_.clock.now(), "dd/mm/yyyy");
    // A nonzero X_NAME_LINE in SETUP1 shows the store-name line; zero shows the legal name.
    label("Label2").setText(ctx_.SETUP1.integer(S1::X_NAME_LINE) != 0 ? s0.raw(S0::STORE_NAME_LINE.index)
                                                                             : s0.raw(S0::LEGAL_NAME.index));
    picture("Image1").setText(std::string(kDataFolder) + "LOGO.BMP");
    // Without SETUP3.CFG no operator can be identified. The warning sound plays only when sounds
    // are not off and configured sounds are on; the message and the end follow in either case.
    if (!plat::files::exists(std::string(kDataFolder) + "SETUP3.CFG")) {
        if (!s2.is(S2::SOUNDS, "N") && s2.is(S2::CONFIGURED_SOUNDS))
            ctx_.sound.play(std::string(kDataFolder) + ctx_.SETUP1.raw(S1::WARNING_SOUND.index) + ".WAV");
        ctx_.ui.msgBox("ATENÇÃO, AINDA NAO EXISTE O ARQUIVO DOS OPERADORES, PRECISA ACIONAR O CONFIGURADOR NO "
                       "SERVIDOR E CADASTRA-LOS.");
        ctx_.ui.end();
    }
    textBox("Text1").setFocus();
}

void FECHADO::onUnload(int& cancel) {}

void FECHADO::Text1_KeyDown(int& keyCode, int shift) {
    // Any key other than Return is ignored, so typing only fills the box.
    if (keyCode != ui::vk::Return) return;
    auto& box = textBox("Text1");
    // The text is upper-cased, so "sair" and "Sair" also match "SAIR". Any other text, the empty
    // one included, starts the opening sequence; the text is not checked as a password here.
    const std::string typed = plat::UCase(box.text());
    if (typed == "SAIR") ctx_.ui.end();
    acionar_senha();
    unload();
}

void FECHADO::acionar_senha() {
    if (ctx_.SETUP1.is(S1::START_NEEDS_SUPERVISOR)) {
        // The notice goes in the context before `MENSAGENS`, because the post reads number and
        // code from there. Quantity 0 makes the row's QUANTIDADE "0".
        notices::set(ctx_, notices::START_OF_WORK, 0);
        MENSAGENS();
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        playVoicePrompt(ctx_, "SENHA_DO_SUPERVISOR.WAV");
        askSupervisor(ctx_, "INICIAR TRABALHO");
        // The notice is withdrawn before the result is looked at, so it goes away whether the
        // password was right or wrong.
        APAGAR_MENSAGEM();
        // Only `auth::Identified` lets the opening go on; anything else shows "SENHA INCORRETA"
        // and ends the program.
        if (ctx_.authorisationFlag != auth::Identified) {
            ctx_.ui.msgBox("SENHA INCORRETA", "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Critical);
            ctx_.ui.end();
        }
    }
    // The flag is reset so the supervisor's result is not taken for the operator's. OP_FECH's
    // third failure never comes back here, because `priceCheckFromClosedTill` throws.
    ctx_.authorisationFlag = auth::Refused;
    ctx_.form<OP_FECH>().showModal();
    // The voice prompt and the "A G U A R D E..." label cover the time the sale screen takes to
    // come up.
    playVoicePrompt(ctx_, "AGUARDE_A_LEITURA_DOS_DADOS.WAV");
    label("Label3").setVisible(true);
    saleScreen(ctx_).show();
}

// Thin wrappers over the closed-till post and withdraw of the notices module.
void FECHADO::MENSAGENS() { notices::postFromClosedTill(ctx_); }
void FECHADO::APAGAR_MENSAGEM() { notices::withdrawFromClosedTill(ctx_); }

}  // namespace till
