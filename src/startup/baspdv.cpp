#include "startup/setting_paths.h"
#include "startup/baspdv.h"

#include <cstdlib>

#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/text.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"

namespace till {

namespace files = plat::files;

void COPIAR_WINMM(Context& ctx) {
    const std::string marker = std::string(kAppFolder) + "\\dados\\winmm.txt";
    if (files::exists(marker)) return;
    const char* wow = std::getenv("PROGRAMFILES(X86)");
    const std::string from = (wow && *wow) ? "c:\\windows\\syswow64\\winmm.dll" : "c:\\windows\\system32\\winmm.dll";
    (void)files::copy(from, std::string(kAppFolder) + "\\dados\\winmm.dll");  // only a sound library; failure logged
    (void)files::writeLines(marker, {"ok"});  // the next start tries again; failure logged
}

bool decimalPointIsDot() { return plat::Format(plat::Amount::fromDouble(2.5), "0.0") == "2.5"; }

void synchroniseSetup(Context& ctx) {
    // The server's file counts as newer whenever its stamp (first line) differs from ours.
    for (int attempt = 1;; ++attempt) {
        if (stampOf(dataFile("SETUP0.CFG")).empty()) {
            if (files::exists(serverFile(ctx, "SETUP0.CFG")) && attempt < kSyncAttempts) {
                copySetup035FromServer(ctx, true);
                continue;
            }
            restoreSetup035Backups();
        }
        loadSETUP0(ctx);
        const std::string serverStamp = stampOf(serverFile(ctx, "SETUP0.CFG"));
        if (plat::Trim(ctx.serverFolder).empty() && serverStamp.empty()) {
            ctx.ui.msgBox("PRIMEIRO, VOCÊ DEVE ACIONAR O CONFIGURADOR DO TRIVANO, CONFIGURACOES AVANCADAS E MANDAR GRAVAR.",
                          "QUELMAR SISTEMAS");
            ctx.ui.end();
        }
        if (serverStamp.empty() || serverStamp == ctx.SETUP0.stamp() || attempt >= kSyncAttempts) return;
        copySetup035FromServer(ctx, false);
    }
}

void CARREGAR_DADOS_DA_LOJA(Context& ctx) {
    const SetupTable& s = ctx.SETUP0;
    StoreIdentification& id = ctx.store;
    id.nameLine = s.text(S0::STORE_NAME_LINE);
    id.legalName = s.text(S0::LEGAL_NAME);
    id.cnpj = s.text(S0::CNPJ);
    std::string digits = id.cnpj;
    for (const char* sep : {",", ".", "-", "/"}) digits = plat::Replace(digits, sep, "");
    id.cnpjDigits = digits;
    id.ie = s.text(S0::STATE_REGISTRATION);
    id.street = s.text(S0::STREET_AND_NUMBER);
    id.district = s.text(S0::DISTRICT);
    id.city = s.text(S0::CITY);
    id.state = s.text(S0::STATE);
    id.cep = s.text(S0::POSTAL_CODE);
    id.line10 = s.text(S0::STORE_HEADER_LINE);
    const std::string caption = s.text(S0::CAPTION_TEXT);
    ctx.programCaption = caption.empty() ? std::string("Trivano 2000 - Quelmar Sistemas de Computadores - ") + kSupportPhone
                                         : "Trivano 2000 - " + caption;
}

// The temporary files a killed run left in the till's own folders (never the server's, where
// other tills write); only names this program makes.
static void removeLeftoversOfKilledRuns(const Context& ctx) {
    for (const std::string& folder : {std::string("C:\\VARELO"), std::string("C:\\VARELO\\DADOS"),
                                      journal::tillFolder(ctx.tillNumber), std::string("C:\\TRV"),
                                      std::string("C:\\Q7NFCE")})
        (void)files::removeLeftoverTemporaries(folder);  // a failed removal is logged; the name is never reused
}

void Main(Context& ctx, const std::function<void(Context&)>& showClosedTill) {
    COPIAR_WINMM(ctx);
    for (const char* folder : {"c:\\varelo\\enviadas", "c:\\varelo\\canceladas", "c:\\varelo\\contingencia",
                               "C:\\varelo\\problemas", "C:\\TRV"})
        (void)files::makeFolders(folder);  // each file written there then fails and is logged
    if (!files::isFolder("C:\\Q7NFCE\\CUPOM")) (void)files::makeFolders("C:\\Q7NFCE\\CUPOM");  // as above

    if (!decimalPointIsDot()) {
        ctx.system.shell("REGEDIT /C /S c:\\varelo\\Ponto_e_virg_XP.reg");
        ctx.system.shell("c:\\varelo\\iniciar_caixa.EXE");
        ctx.ui.end();
    }

    if (files::exists("C:\\TRIVANO.cfg")) {
        if (files::copy("C:\\TRIVANO.cfg", "C:\\VARELO\\TRIVANO.cfg")) (void)files::remove("C:\\TRIVANO.cfg");  // the copy is in place; a second copy is harmless
    }
    if (!files::exists(kTrivanoCfg)) {
        ctx.ui.msgBox("PRIMEIRO, VOCÊ DEVE ACIONAR O CONFIGURADOR DO PDV QUE ESTÁ NO SERVIDOR E ACIONAR GRAVAR.",
                      "QUELMAR SISTEMAS");
        ctx.ui.end();
    }
    ctx.serverFolder = serverFolderSetting();
    synchroniseSetup(ctx);
    removeLeftoversOfKilledRuns(ctx);
    CARREGAR_DADOS_DA_LOJA(ctx);
    showClosedTill(ctx);
}

}  // namespace till
