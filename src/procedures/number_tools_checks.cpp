/*
 * Validates the panel's boxes before a tool uses them. Each check returns the value, or true, when
 * it passes; otherwise it shows its message, moves focus to the box at fault and returns "" or
 * false.
 */
#include "procedures/number_tools_checks.h"

#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_panel.h"

namespace fiscal::numbers {

std::string checkedSeries(NumberPanel& panel) {
    const std::string series = seriesFromBox(panel.seriesTyped());
    if (series.empty()) {
        panel.message(kWrongSeries);
        panel.focus("Text4");
    }
    return series;
}

bool checkedRange(NumberPanel& panel, int first, int last) {
    const int64_t from = panel.boxNumber(first), to = panel.boxNumber(last);
    // to - from must stay below kWidestRange: 10 to 100009 passes, 10 to 100010 fails.
    if (from >= 1 && from <= to && to - from < kWidestRange) return true;
    panel.message(kWrongNumbers);
    panel.focus("Text2", first);
    return false;
}

bool checkedAamm(NumberPanel& panel) {
    const std::string aamm = panel.boxText(4);
    // The month is read from characters 3-4. substr starts at most at the text's size, so a short
    // entry gives no month rather than throwing; "2413" fails with month 13.
    const int64_t month = plat::ValInt(aamm.substr(std::min<size_t>(2, aamm.size())));
    if (aamm.size() == 4 && plat::DigitsOnly(aamm) == aamm && month >= 1 && month <= 12) return true;
    panel.message(kWrongAamm);
    panel.focus("Text2", 4);
    return false;
}

}  // namespace fiscal::numbers
