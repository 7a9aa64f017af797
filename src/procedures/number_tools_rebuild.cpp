// The table rebuild (Command6 "Corrigir nº Faltantes"): the missing ranges of the series,
// table numeros_serie_<series> of C:\VARELO\DADOS\nfces_faltantes.db, made again from the rows
// of CORRECAO ("first / last" or one number), in one transaction: all or nothing. Rows that do
// not read as 1 <= first <= last are left out and named in the final message.
#include "platform/database.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_checks.h"
#include "procedures/number_tools_panel.h"
#include "sale/aberto.h"

namespace fiscal::numbers {

namespace {

constexpr const char* kDatabase = "c:\\varelo\\DADOS\\nfces_faltantes.mdb";

struct Range {
    int64_t first = 0, last = 0;
};

// A CORRECAO row: "first / last" or a single number.
std::optional<Range> rangeOf(const std::string& inicio) {
    const long p = plat::InStr(inicio, " / ");
    const Range r = p > 0 ? Range{plat::ValInt(plat::Left(inicio, p)), plat::ValInt(plat::Mid(inicio, p + 3))}
                          : Range{plat::ValInt(inicio), plat::ValInt(inicio)};
    if (r.first < 1 || r.first > r.last) return std::nullopt;
    return r;
}

}  // namespace

void tableRebuild(NumberPanel& panel) {
    const std::string series = checkedSeries(panel);
    if (series.empty()) return;
    if (panel.ctx.ui.msgBox("Usando a SÉRIE " + panel.sale.textBox("Text4").text() + ", correto?", "Quelmar Sistemas",
                            ui::Buttons::YesNo, ui::Icon::Critical, ui::DefaultButton::Second) != ui::Answer::Yes) {
        panel.focus("Text4");
        return;
    }
    auto db = plat::Database::open(kDatabase);
    const auto rows = db ? db->query("SELECT INICIO FROM CORRECAO") : std::nullopt;
    if (!rows) {
        panel.message("Não foi possível ler a tabela CORRECAO de " + plat::Database::dbPathFor(kDatabase) +
                      (db ? ": " + db->lastError() : "") + ". Nada foi alterado.");
        return;
    }
    std::vector<Range> ranges;
    std::string leftOut;
    for (const auto& row : *rows) {
        const std::string inicio = row.empty() || !row[0] ? "" : *row[0];
        if (const auto r = rangeOf(inicio)) ranges.push_back(*r);
        else leftOut += "\n\"" + inicio + "\"";
    }
    const std::string table = "\"numeros_serie_" + series + "\"";
    bool done = db->exec("BEGIN") && db->exec("DELETE FROM " + table);
    for (const Range& r : ranges)
        done = done && db->exec("INSERT INTO " + table + " (inicio, fim) VALUES (?, ?)",
                                {std::to_string(r.first), std::to_string(r.last)});
    done = done && db->exec("COMMIT");
    if (!done) {
        const std::string error = db->lastError();
        (void)db->exec("ROLLBACK");  // nothing was kept either way
        panel.message("Não foi possível refazer a tabela numeros_serie_" + series + ": " + error +
                      ". Nada foi alterado.");
        return;
    }
    panel.message(leftOut.empty() ? "PRONTO." : "PRONTO.\nLinhas de CORRECAO deixadas de fora:" + leftOut);
}

}  // namespace fiscal::numbers
