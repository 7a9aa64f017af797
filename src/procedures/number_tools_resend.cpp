// The XML resend tool (Command2 "Pegar xml"): the offline-contingency XML files (emission type
// "9" at the name's 35th character) of c:\quelmar\serie<series> are sent again, one by one,
// unless the file already holds an authorisation (<nProt>). One line per file sent in
// ocorrencias.txt of the folder: the reason, with the name when the reason speaks of the NCM;
// the name alone with "SEM RESPOSTA DO MONITOR" when the monitor did not answer.
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "platform/files.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_checks.h"
#include "procedures/number_tools_panel.h"
#include "sale/aberto.h"
#include "startup/sounds.h"

namespace fiscal::numbers {

void xmlResendTool(NumberPanel& panel) {
    const std::string series = checkedSeries(panel);
    if (series.empty()) return;
    till::Context& ctx = panel.ctx;
    const std::string folder = "c:\\quelmar\\serie" + series;
    auto& files = panel.sale.listBox("File5");
    auto& toSend = panel.sale.listBox("List11");
    files.clear();
    toSend.clear();
    for (const auto& name : plat::files::list(folder, "*-nfe.xml")) {
        files.addItem(name);
        // Only names that are an access key and "-nfe.xml".
        KeyNumber k;
        if (name.size() == 52 && keyNumberOf(name, k) && name[34] == '9') toSend.addItem(name);
    }
    const std::string log = folder + "\\ocorrencias.txt";
    for (int i = 0; i < toSend.listCount(); ++i) {
        const std::string name = toSend.item(i);
        const std::string path = folder + "\\" + name;
        toSend.setListIndex(i);
        const auto first = plat::files::textUpTo(path, "\r\n");
        if (!first) {
            (void)plat::files::appendLine(log, name + " XML ILEGÍVEL");  // failure logged and shown
            continue;
        }
        if (first->find("<nProt>") != std::string::npos) continue;
        (void)fiscal::sendCommand(ctx, cmd::EnviarNFeTool(path), true);  // unwritten: no answer below
        std::string line = name + " SEM RESPOSTA DO MONITOR";
        if (fiscal::CHECAR_SAINFE_TXT(ctx)) {
            const std::string reason = fiscal::answerValue(ctx, kSectionRetorno, kKeyXMotivo);
            line = reason.find("NCM") != std::string::npos ? name + " " + reason : reason;
        }
        (void)plat::files::appendLine(log, line);  // failure logged and shown
        fiscal::exchangeWait(ctx, 500);
        (void)fiscal::deleteAnswer(ctx);  // the next command deletes it again
    }
    till::playVoicePrompt(ctx, kCompletionPrompt);
    panel.message("ACABEI.");
}

}  // namespace fiscal::numbers
