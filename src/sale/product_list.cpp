/*
 * Loads the till's product base with status texts and a closing voice prompt, words the count of
 * skipped records, and maps a typed in-store code to its product-list row when SETUP1 enables the
 * check.
 */
#include "sale/product_list.h"

#include "platform/text.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

ProductBaseLoad CRIALISTAGEM(Context& ctx, ProductBase& base, const std::function<void(const std::string&)>& showStatus) {
    if (showStatus) showStatus("ATUALIZANDO LISTA DE PRODUTOS");
    const ProductBaseLoad loaded = base.load(kProductBaseFile);
    // Shown only when records were skipped; otherwise the first text stays on the status line.
    if (loaded.badRecords > 0 && showStatus) showStatus(skippedRecordsText(loaded.badRecords));
    playVoicePrompt(ctx, "AGUARDE_SO_MAIS_UM_POUQUINHO.WAV");
    return loaded;
}

std::string skippedRecordsText(int64_t count) {
    // Zero or negative counts give "", so callers can skip showing it.
    if (count <= 0) return "";
    if (count == 1) return "BASE DE PRODUTOS: 1 REGISTRO COM DEFEITO IGNORADO";
    return "BASE DE PRODUTOS: " + std::to_string(count) + " REGISTROS COM DEFEITO IGNORADOS";
}

ProductRow VerificarPesavel(const Context& ctx, const ProductBase& base, std::string_view box) {
    if (!ctx.SETUP1.is(S1::IN_STORE_CODE_CHECK)) return 0;
    const long star = plat::InStr(box, "*");
    // "3*2001234000000" looks up "2001234000000"; a box without '*' is looked up whole.
    const std::string code = star > 0 ? plat::Mid(box, star + 1) : std::string(box);
    return base.GRID_CHINES().find(code);
}

}  // namespace till
