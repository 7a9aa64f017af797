#pragma once
// The number-adjusting pass INUTILIZAR_NOTAS_NAO_ENVIADAS, run by the Z reading after its paper
// cut: the numbers missing between the NFC-e XML files of yesterday and of today are voided.
//
// The files looked at: C:\VARELO\ENVIADAS\MMYYYY (the month of each day), names "*-nfe.xml"
// that are this store's access keys of model 65 and of the series SETUP2[42], written (last
// write) on that day; their numbers (characters 26-34) sorted as numbers. The numbers between
// two neighbours are missing. Every outcome is in the run log of the range voiding; an
// unanswered request or a refusal ("Consumo Indevido") ends the pass at once, the numbers left
// named in the log, so a silent monitor never holds the Z.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "platform/datetime.h"

namespace till {
class ABERTO;
}

namespace fiscal::numbers {

// A run of missing numbers, first to last.
struct Gap {
    int64_t first = 0, last = 0;
};

// The numbers of the store's notes of `series` in the folder written on `day`, sorted, once each.
std::vector<int64_t> sentNumbersOfDay(std::string_view folder, std::string_view cnpj, int64_t series,
                                      const plat::DateTime& day);
// The numbers strictly between neighbours of a sorted list, as runs.
std::vector<Gap> gapsBetween(const std::vector<int64_t>& sorted);
// The folder of the notes sent on a day: C:\VARELO\ENVIADAS\ + MMYYYY.
std::string sentFolderOf(const plat::DateTime& day);

// A gap wider than this is not voided (a stray file, not lost sales): it is named in the log.
inline constexpr int64_t kWidestGap = 1000;

void INUTILIZAR_NOTAS_NAO_ENVIADAS(till::Context& ctx, till::ABERTO& sale);

}  // namespace fiscal::numbers
