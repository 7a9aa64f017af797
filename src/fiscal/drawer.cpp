#include "fiscal/drawer.h"

#include "fiscal/pos_tags.h"
#include "platform/files.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace fiscal {

namespace {

namespace S2 = till::S2;

bool agentPrints(const till::Context& ctx) {
    return ctx.SETUP2.startsWith(S2::PRINTER_MODE_ANY_CASE, "S") || ctx.SETUP2.startsWith(S2::PRINTER_MODE_ANY_CASE, "N");
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

void ABRE_GAVETA_LPT1(till::Context& ctx, const ScreenNotice& notice) {
    // Without a print folder (the exchange with the agent was not started) no one would take
    // the file, and the next document would wait for it for ever.
    if (!agentPrints(ctx) || ctx.printFolder.empty()) return;
    // An opening the agent has not taken yet opens the drawer anyway: a second one right after
    // it (the cash closing opens it twice in non-fiscal mode) is not queued behind it.
    const auto waiting = plat::files::readLines(printFile(ctx));
    if (waiting && *waiting == std::vector<std::string>{tag::GAVETA}) return;
    checar_arquivo_autocom(ctx, notice);
    writePrintFile(ctx, {tag::GAVETA});
}

void ABREGAVETALOGO(till::Context& ctx, const ScreenNotice& notice) {
    if (ctx.SETUP2.is(S2::OPEN_DRAWER) && agentPrints(ctx)) ABRE_GAVETA_LPT1(ctx, notice);
}

std::string drawerBytes(std::string_view printerMode) {
    using namespace std::string_literals;
    if (endsWith(printerMode, "EP")) return "\x1b\x70\x00\x30\x00\xff\r\n"s;
    if (endsWith(printerMode, "DI")) return "\x1b&0\x0c\x30\r\n"s;
    if (endsWith(printerMode, "EL")) return "\x1b\x76\x39\r\n"s;
    if (endsWith(printerMode, "D")) return "\x1b\x70"s;
    return {};
}

void ABRE_GAVETA_NAO_FISCAL(till::Context& ctx, const std::string& printerPath) {
    if (!ctx.SETUP2.startsWith(S2::OPEN_DRAWER, "S") || printerPath.empty()) return;
    const std::string bytes = drawerBytes(ctx.SETUP2.text(S2::PRINTER_MODE));
    if (bytes.empty()) return;
    // A printer port takes the bytes after what it printed before; its stand-in file keeps both.
    const std::string before = plat::files::readBytes(printerPath).value_or("");
    (void)plat::files::writeBytes(printerPath, before + bytes, plat::files::Flush::None);  // a failure is in the problems log; the drawer simply stays shut
}

}  // namespace fiscal
