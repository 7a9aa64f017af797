/*
 * Finds the missing NFC-e numbers among those sent yesterday and today, and voids them one number
 * at a time. sentNumbersOfDay reads the sent folder for a day's month and keeps this store's
 * model-65 files of the series that were modified on that day. gapsBetween turns the sorted
 * numbers into missing ranges. INUTILIZAR_NOTAS_NAO_ENVIADAS passes the ranges to a VoidingRun. It
 * records as not voided any gap wider than kWidestGap, and every number once a voiding has failed.
 */
#include "procedures/number_tools_pass.h"

#include <algorithm>

#include "core/setup_index.h"
#include "platform/folder_scan.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_voiding.h"
#include "sale/aberto.h"

namespace fiscal::numbers {

namespace {

constexpr const char* kAjustando = "AJUSTANDO NUMERAÇÃO...";
constexpr const char* kQuaseTerminando = "QUASE TERMINANDO....";

bool sameDay(const plat::DateTime& a, const plat::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::string sentFolderOf(const plat::DateTime& day) {
    // The folder name is kSentFolder followed by the two-digit month and the four-digit year of
    // the day.
    return std::string(kSentFolder) + plat::Format(day, "MMyyyy");
}

std::vector<int64_t> sentNumbersOfDay(std::string_view folder, std::string_view cnpj, int64_t series,
                                      const plat::DateTime& day) {
    std::vector<int64_t> numbers;
    KeyNumber k;
    // Only names that are this store's access keys of model 65 and the series, + "-nfe.xml".
    const auto note = [&](std::string_view name) {
        // 52 characters are a 44-digit key plus "-nfe.xml". Characters 7-20 of the key must equal
        // the store's CNPJ digits.
        return name.size() == 52 && plat::LCase(name.substr(44)) == "-nfe.xml" && keyNumberOf(name, k) &&
               k.model == kModel && k.series == series && name.substr(6, 14) == cnpj;
    };
    for (const auto& file : plat::files::filesWithTimes(folder, note))
        if (sameDay(file.modified, day) && keyNumberOf(file.name, k)) numbers.push_back(k.number);
    std::sort(numbers.begin(), numbers.end());
    // Duplicates are removed so that the same number sent twice does not disturb the gap count.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

std::vector<Gap> gapsBetween(const std::vector<int64_t>& sorted) {
    std::vector<Gap> gaps;
    for (size_t i = 1; i < sorted.size(); ++i)
        if (sorted[i] - sorted[i - 1] > 1) gaps.push_back({sorted[i - 1] + 1, sorted[i] - 1});
    return gaps;
}

void INUTILIZAR_NOTAS_NAO_ENVIADAS(till::Context& ctx, till::ABERTO& sale) {
    sale.setLetreiro(kAjustando);
    const int64_t series = ctx.SETUP2.integer(till::S2::NFCE_SERIES);
    const std::string cnpj = cnpjDigits(ctx);
    VoidingRun run(ctx, std::to_string(series), 0);

    const plat::DateTime today = ctx.clock.now();
    struct Day {
        plat::DateTime date;
        std::vector<Gap> gaps;
    };
    std::vector<Day> days;
    // Yesterday comes first, then today. Each day reads its own month's folder, so a change of
    // month is handled.
    for (const auto& d : {today.plusDays(-1), today})
        days.push_back({d, gapsBetween(sentNumbersOfDay(sentFolderOf(d), cnpj, series, d))});

    bool stopped = false;
    for (size_t i = 0; i < days.size(); ++i) {
        if (i == 1) sale.setLetreiro(kQuaseTerminando);
        // The two-digit year of the gap's own day is what voidNumber receives.
        const std::string yy = plat::Format(days[i].date, "yy");
        for (const Gap& g : days[i].gaps) {
            if (stopped) {
                run.notVoided(g.first, g.last, run.stopReason());
            } else if (g.last - g.first + 1 > kWidestGap) {
                run.notVoided(g.first, g.last, "faixa maior que " + std::to_string(kWidestGap) + " números");
            } else {
                // After the first failure, the rest of that gap and every later gap are recorded
                // with the run's stop reason instead of being tried.
                for (int64_t m = g.first; m <= g.last && !stopped; ++m)
                    if (!run.voidNumber(m, yy)) {
                        stopped = true;
                        run.notVoided(m, g.last, run.stopReason());
                    }
            }
        }
    }
}

}  // namespace fiscal::numbers
