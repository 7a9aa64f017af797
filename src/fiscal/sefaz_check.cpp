#include "fiscal/sefaz_check.h"

#include "fiscal/exchange_files.h"
#include "fiscal/monitor_answer.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace fiscal {

int CONFERIR_RETORNO_SEFAZ(till::Context& ctx, int64_t number) {
    // The answer of the configured monitor folder: wherever the monitor is installed.
    if (isErrorLine(answerFirstLine(ctx))) return sefaz::MonitorError;
    const std::string reason = answerValue(ctx, kSectionEnvio, kKeyXMotivo);
    if (plat::InStr(plat::UCase(reason), "AUTORIZADO") > 0) return sefaz::Authorised;

    const std::string trimmed = plat::Trim(reason);
    const std::string log = std::string(kProblemsFolder) +
                            plat::Format(ctx.SETUP2.integer(till::S2::TILL_NUMBER), "000") +
                            plat::Format(ctx.clock.now(), "ddmmyyyy") + ".txt";
    (void)plat::files::makeFolders(plat::folderOf(log));  // the append below fails and is logged if it is missing
    (void)plat::files::appendLine(log, plat::Format(number, "000000000") + trimmed);  // the answer is still shown; a lost log line is in the problems log
    ctx.ui.msgBox(trimmed, "Sefaz", ui::Buttons::OK, ui::Icon::Exclamation);
    return sefaz::NotAuthorised;
}

}  // namespace fiscal
