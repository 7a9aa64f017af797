#include "startup/setup_loader.h"

#include <filesystem>
#include <system_error>

#include "fiscal/exchange_files.h"
#include "fiscal/exchange_startup.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "startup/baspdv.h"
#include "startup/server_link.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"
#include "startup/version.h"

namespace till {

namespace files = plat::files;

namespace {

void closedTillCaption(Context& ctx, ui::Form& screen) {
    std::string caption = ctx.versionText + "  ";
    if (!ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S")) caption += ctx.printerPort;
    if (ctx.SETUP1.is(S1::ROBOT_MODE)) caption = plat::Trim(caption) + "R";
    ctx.closedTillCaption = caption;
    screen.setCaption(caption);
}

// Copies a file from the server, the local copy deleted first.
void replaceFromServer(const std::string& from, const std::string& to) {
    (void)files::remove(to);  // absent is the usual case
    (void)files::copy(from, to);  // the callers read what is there; failure logged
}

// Copies a file and gives the copy the original's modification time, as a Windows copy does,
// so that comparing the two dates later tells whether the original changed.
void copyKeepingDate(const std::string& from, const std::string& to) {
    if (!files::copy(from, to)) return;
    const auto source = plat::mapPath(from);
    const auto target = plat::mapPath(to);
    if (!source || !target) return;
    std::error_code ec;
    const auto when = std::filesystem::last_write_time(*source, ec);
    if (!ec) std::filesystem::last_write_time(*target, when, ec);
}

void refreshLogo(Context& ctx) {
    const std::string serverLogo = serverDataFile(ctx, "LOGO.BMP");
    for (int attempt = 0; attempt < kLoaderAttempts && !files::exists(serverLogo); ++attempt)
        (void)files::copy(serverDataFile(ctx, "DIDUVEZ.BMP"), serverLogo);  // the loop looks for the logo again
    const auto serverDate = files::modified(serverLogo);
    if (!serverDate) return;
    const std::string localLogo = dataFile("LOGO.BMP");
    if (files::modified(localLogo) != serverDate) copyKeepingDate(serverLogo, localLogo);
}

void setStatus(ui::Form& screen, const std::string& text) {
    if (ui::Control* status = screen.find("Label1", 0)) status->setText(text);
}

// Sale-screen loader, step 6: the employees allowed to buy at the till.
void loadEmployees(ui::Form& screen) {
    ui::Control* control = screen.find("List3");
    auto* list = dynamic_cast<ui::ListBox*>(control);
    if (!list) return;
    list->clear();
    if (const auto lines = readSetupLines(dataFile("FUNC.TXT")))
        for (const auto& line : *lines) list->addItem(employeeListEntry(line));
    if (ui::Control* hint = screen.find("Label8")) hint->setVisible(list->listCount() > 0);
}

// Sale-screen loader, step 8: the modality grid and the zeroed running-totals template.
void loadPaymentModalities(Context& ctx, ui::Form& screen, SaleScreenSync& state) {
    if (!ctx.SETUP0.startsWith(S0::PAYMENT_MODALITIES, "S")) return;
    const auto names = readSetupLines(dataFile("SETUP_M.CFG"));
    if (!names) return;

    std::vector<std::string> totals;
    plat::iniWrite(totals, "Variaveis", "Reducao_Z", "0");
    plat::iniWrite(totals, "Clientes", "Clientes", "0");
    auto* grid = dynamic_cast<ui::Grid*>(screen.find("GRID_PAG_MODALIDADES"));
    const bool large = ctx.SETUP2.integer(S2::SCREEN_SIZE) == 2;
    if (grid) {
        grid->setMaxRows(0);
        grid->setFontSize(large ? 18 : 14);
        if (large) {
            grid->setColWidth(1, 41.75);
            grid->setColWidth(2, 22.88);
        }
    }
    auto addRow = [&](const std::string& text) {
        if (!grid) return 0;
        const int row = grid->maxRows() + 1;
        grid->setCell(row, 1, text);
        if (large) grid->setRowHeight(row, 26);
        return row;
    };
    state.modalities.clear();
    for (const auto& line : *names) {
        const std::string name = plat::Trim(line);
        // A blank line names no tender (it would write a key without a name).
        if (name.empty()) continue;
        addRow(name);
        state.modalities.push_back(name);
        plat::iniWrite(totals, "Forma_Pagamento", name, "0");
    }
    for (const char* key : {"Troco", "Sangria", "Suprimento", "Cancelados"})
        plat::iniWrite(totals, "Forma_Pagamento", key, "0");
    addRow("DINHEIRO");
    const int paid = addRow("VALOR PAGO");
    if (grid) grid->setRowColors(paid, ui::colors::LightGreen, ui::colors::Black);
    // Written whole in one go: a reader sees the old template or the new one.
    (void)files::writeLines(dataFile("INI_LPT.INI"), totals);  // the old template stays; failure logged
}

// Sale-screen loader, step 14: the accountant's configuration.
void loadAccountantFile(Context& ctx) {
    const std::string onServer = serverFile(ctx, "SETUPC.txt");
    if (!files::exists(onServer)) {
        ctx.ui.msgBox("Não posso continuar pois não encontrei o arquivo de configuração do contador no SERVIDOR. "
                      "SETUPC.TXT!",
                      "Aviso");
        ctx.ui.end();
    }
    (void)files::copy(onServer, dataFile("SETUPC.TXT"));  // the old local copy is read; failure logged
    const auto lines = readSetupLines(dataFile("SETUPC.TXT"));
    if (!lines) return;
    if (!ctx.SETUP2.is(S2::IDENTIFICATION_FROM_SETUPC)) {
        ctx.accountantTable = *lines;
        return;
    }
    loadIdentificationLines(ctx, *lines);
    if (ctx.accountantTable.size() < S0::IDENTIFICATION_LINES) ctx.accountantTable.resize(S0::IDENTIFICATION_LINES);
    for (int n = 0; n < S0::IDENTIFICATION_LINES; ++n) ctx.accountantTable[static_cast<size_t>(n)].clear();
}

}  // namespace

// Sale-screen loader, step 12: the quantity hint.
void showQuantityHint(Context& ctx, ui::Form& screen) {
    ui::Control* hint = screen.find("Label10");
    if (!hint) return;
    const int64_t limit = ctx.SETUP1.integer(S1::QUANTITY_LIMIT);
    if (limit == 1) hint->setText("QUANT. LIMITADA A 1 PRODUTO");
    else if (limit > 1) hint->setText("QUANT. LIMITADA A " + std::to_string(limit) + " PRODUTOS");
    hint->setVisible(limit >= 1);
}

std::string employeeListEntry(const std::string& funcLine) {
    const std::string encoded = plat::Mid(funcLine, 45);
    std::string password;
    for (size_t i = 0; i + 1 < encoded.size(); i += 2) {
        const char hi = encoded[i], lo = encoded[i + 1];
        if (hi < '0' || hi > '9' || lo < '0' || lo > '9') continue;
        password += static_cast<char>((hi - '0') * 10 + (lo - '0'));
    }
    return plat::Mid(funcLine, 1, 5) + plat::Mid(funcLine, 6, 39) + password;
}

bool refreshProductBase(Context& ctx, ui::Control* bigLabel, const std::string& idleText, bool extraFiles) {
    auto copyCompanions = [&] {
        replaceFromServer(serverDataFile(ctx, "ITPA.TXT"), dataFile("ITPA.TXT"));
        replaceFromServer(serverDataFile(ctx, "SETUPC.TXT"), dataFile("SETUPC.TXT"));
        if (extraFiles) {
            if (ctx.SETUP0.is(S0::CUSTOMER_BASE) || ctx.SETUP0.is(S0::CUSTOMER_BASE, "T"))
                (void)files::copy(serverDataFile(ctx, "BASECLIENTE.TXT"), dataFile("BASECLIENTE.TXT"));  // the old local copy stays; failure logged
            (void)files::copy(serverDataFile(ctx, "SORTEIO.TXT"), dataFile("SORTEIO.TXT"));  // as above
        }
    };
    copyCompanions();
    const std::string serverBase = serverDataFile(ctx, "BASEPDV.TXT");
    bool copied = false;
    for (int attempt = 0; attempt < kLoaderAttempts && files::exists(serverBase); ++attempt) {
        const std::string serverStamp = stampOf(serverBase);
        const bool localMissing = !files::exists(dataFile("BASEPDV.TXT"));
        // A server base with an empty stamp never replaces the till's own.
        if (!localMissing && (serverStamp.empty() || serverStamp == stampOf(dataFile("BASEPDV.TXT")))) break;
        if (bigLabel) bigLabel->setText("ATUALIZANDO DADOS, AGUARDE.");
        copied = files::copy(serverBase, dataFile("BASEPDV.TXT")) || copied;
        copyCompanions();
        if (bigLabel) bigLabel->setText(idleText);
    }
    return copied;
}

void MUDAR_RESOLUCAO_FROM_SETUP(Context& ctx) {
    switch (ctx.SETUP2.integer(S2::SCREEN_SIZE)) {
    case 0: ctx.system.setDisplayMode(640, 480); break;
    case 1: ctx.system.setDisplayMode(800, 600); break;
    case 2: ctx.system.setDisplayMode(1024, 768); break;
    default: break;
    }
}

void choosePictureSet(Context& ctx) {
    int set = static_cast<int>(ctx.SETUP2.integer(S2::PICTURE_SET));
    if (set == 0) set = std::uniform_int_distribution<int>(1, 5)(ctx.random);
    ctx.pictureSet = set;
    ctx.largeScreenMark = ctx.SETUP2.integer(S2::SCREEN_SIZE) == 2 ? "1024" : "";
}

void applyAccountantIdentification(Context& ctx) {
    if (!ctx.SETUP2.is(S2::IDENTIFICATION_FROM_SETUPC)) return;
    const auto lines = readSetupLines(dataFile("SETUPC.TXT"));
    if (!lines) return;
    loadIdentificationLines(ctx, *lines);
    CARREGAR_DADOS_DA_LOJA(ctx);
}

void ensureNfceCounterFile(Context& ctx, const std::string& path) {
    if (path.empty() || files::exists(path)) return;
    std::vector<std::string> lines;
    plat::iniWrite(lines, "SERIE", "SERIE", std::to_string(ctx.SETUP2.integer(S2::NFCE_SERIES)));
    plat::iniWrite(lines, "ULTIMA_GRAVACAO", "DATA", plat::Format(ctx.clock.now(), "dd/mm/yyyy"));
    plat::iniWrite(lines, "COO", "CUPOM", "000000000");
    (void)files::writeLines(path, lines);  // written again on the next load; failure logged
}

void ATUALIZA_SETUP_FECHADO(Context& ctx, ui::Form& screen) {
    if (!files::exists(dataFile("SETUP2.CFG"))) {
        ctx.ui.msgBox("Preciso que execute o configurador do PDV TRIVANO que fica no SERVIDOR e acione GRAVAR E SAIR.",
                      "Quelmar Sistemas");
        ctx.ui.end();
    }
    loadSETUP2(ctx);
    ctx.versionText = "V:" + std::to_string(kVersionMajor) + "." + std::to_string(kVersionRevision);
    ctx.printerPort = "LPT1";
    ui::Control* bigLabel = screen.find("Label1");

    bool robotStarted = false;
    for (int attempt = 1;; ++attempt) {
        loadSETUP1(ctx);
        // Started once per load, even when a newer SETUP1 is read again.
        if (!robotStarted && (ctx.SETUP1.is(S1::ROBOT_MODE) || ctx.SETUP1.is(S1::START_ROBOT))) {
            ctx.system.shell(std::string(kAppFolder) + "\\Robo_caixa.exe");
            robotStarted = true;
        }
        closedTillCaption(ctx, screen);
        if (ctx.CONECTADO == "NAO") break;
        ctx.CONECTADO = "SIM";
        copySetup035FromServer(ctx, true);
        showNoLinkPicture(screen, false);
        if (!files::exists(serverFile(ctx, "SETUP1.CFG"))) {
            ctx.CONECTADO = "NAO";
            break;
        }
        if (stampOf(serverFile(ctx, "SETUP1.CFG")) == ctx.SETUP1.stamp() || attempt >= kLoaderAttempts) {
            refreshProductBase(ctx, bigLabel, "CAIXA FECHADO", false);
            refreshLogo(ctx);
            break;
        }
        for (const char* name : {"SETUP1.CFG", "SETUP3.CFG", "SETUP5.CFG"}) (void)files::copy(serverFile(ctx, name), dataFile(name));  // the old local copies stay; failure logged
        copySetup035BackupsFromServer(ctx);
    }
    if (ctx.CONECTADO == "NAO") showNoLinkPicture(screen, true);
    MUDAR_RESOLUCAO_FROM_SETUP(ctx);
    choosePictureSet(ctx);
    applyAccountantIdentification(ctx);
}

void ATUALIZA_SETUP_ABERTO(Context& ctx, ui::Form& screen, SaleScreenSync& state) {
    // 1. Between full refreshes only the counter file is checked.
    if (state.syncCounter != 0 && state.syncCounter < ctx.SETUP1.integer(S1::SYNC_INTERVAL)) {
        ensureNfceCounterFile(ctx, state.nfceCounterFile);
        return;
    }
    state.syncCounter = 1;
    setStatus(screen, kLoaderWaitText);

    // 3. Disconnected mode: the server is not touched.
    if (ctx.disconnectionMark == "DESCONECTADO") {
        ctx.CONECTADO = "NAO";
        showNoLinkPicture(screen, true);
        setStatus(screen, kNoLinkText);
        return;
    }

    // 4-7. With the link, the server's files first.
    VERIFICA_CONEXAO_ABERTO(ctx, screen, state.syncCounter);
    const bool linked = ctx.CONECTADO != "NAO";
    if (!linked) {
        setStatus(screen, kNoLinkText);
    } else {
        if (ctx.SETUP1.is(S1::ROBOT_MODE)) {
            ctx.serverFolder = kRobotFolder;
            ctx.SETUP2.set(S2::SERVER_DATA_FOLDER, kRobotFolder);
        } else {
            copySetup035FromServer(ctx, true);
            (void)files::copy(serverFile(ctx, "SETUP_M.CFG"), dataFile("SETUP_M.CFG"));  // the old local copies stay; failure logged
            (void)files::copy(serverFile(ctx, "SETUP_M.CFG"), dataFile("XSETUP_M.CFG"));  // as above
            (void)files::copy(serverFile(ctx, "FUNC.TXT"), dataFile("FUNC.TXT"));  // as above
        }
        loadEmployees(screen);
        (void)files::copy(serverFile(ctx, "SETUP3.CFG"), dataFile("SETUP3.CFG"));  // as above
        if (!files::exists(dataFile("SETUP2.CFG"))) {
            ctx.ui.msgBox("Preciso que execute o configurador do PDV TRIVANO que fica no SERVIDOR.", "Quelmar Sistemas");
            ctx.ui.end();
        }
        loadSETUP2(ctx);
        if (ctx.SETUP1.is(S1::ROBOT_MODE)) ctx.SETUP2.set(S2::SERVER_DATA_FOLDER, kRobotFolder);
    }

    // 8. Payment modalities, with or without the link.
    loadPaymentModalities(ctx, screen, state);
    if (!linked) return;

    // 10. SETUP1, taken again from the server while its stamp differs.
    for (int attempt = 1;; ++attempt) {
        loadSETUP1(ctx);
        fiscal::keepPrintFolder(ctx);
        if (stampOf(serverFile(ctx, "SETUP1.CFG")) == ctx.SETUP1.stamp() || attempt >= kLoaderAttempts) break;
        for (const char* name : {"SETUP1.CFG", "SETUP3.CFG", "SETUP5.CFG", "SETUP_M.CFG"})
            (void)files::copy(serverFile(ctx, name), dataFile(name));  // the loop checks the stamps again
        copySetup035BackupsFromServer(ctx);
    }

    // 11-13. Counter file, product base, logo.
    ensureNfceCounterFile(ctx, state.nfceCounterFile);
    if (refreshProductBase(ctx, screen.find("Label1", 0), kLoaderWaitText, true) && state.CRIALISTAGEM)
        state.CRIALISTAGEM();
    showQuantityHint(ctx, screen);
    if (!files::exists(dataFile("LOGO.BMP"))) (void)files::copy(serverDataFile(ctx, "LOGO.BMP"), dataFile("LOGO.BMP"));  // no logo is shown; failure logged

    // 14-15.
    loadAccountantFile(ctx);
    setStatus(screen, "");
}

}  // namespace till
