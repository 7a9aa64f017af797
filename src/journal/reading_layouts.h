#pragma once
// The printed X and Z readings and the customer registration form, line by line.
//
// The staged layouts carry the printing agent's tags ("</ce>" centred, "</zera>" plain, "<c>"
// condensed, "<n>" bold); the direct-print one goes to a printer the till drives itself and has
// no tags. Nothing here is a fiscal document: every reading says "SEM EFEITO FISCAL".
#include <string>
#include <vector>

#include "journal/readings_tally.h"

namespace till::journal {

// The four staged layouts: 80 mm or 58 mm, classic or modality tenders.
enum class ReadingLayout {
    Classic,       // X_LPT1
    Pos58,         // X_Pos58
    Modalities,    // X_LPT1_novo
    Modalities58,  // X_LPT1_NOVO_W
};

// Everything a staged reading prints besides its figures.
struct ReadingHeader {
    std::string nameLine;      // SETUP0[1] or SETUP0[2], trimmed
    std::string street;        // SETUP0[5] as it stands
    std::string district;      // SETUP0[6], SETUP0[10], SETUP0[3], trimmed
    std::string headerLine;
    std::string cnpj;
    std::string dateLine;      // the Z date text, or the date and time of the reading
    std::string now;           // "dd/mm/yyyy hh:mm:ss"
    std::string till;          // three digits
    std::string supervisor;    // the last supervisor check's
    std::string operatorName;
    bool z = false;            // titled "Z" (the authorisation flag is 5000)
    int feedLines = 0;         // closing "<c>" lines
};

std::vector<std::string> readingLines(ReadingLayout layout, const ReadingHeader& header, const ReadingFigures& f);

// The direct-print reading (X_NAO_FISCAL), classic figures.
struct DirectReadingHeader {
    std::vector<std::string> storeLines;  // already laid out (directStoreLine); empty ones are skipped
    std::string now;
    bool z = false;
    int lineFeeds = 4;                    // empty lines at the end
};
std::vector<std::string> directReadingLines(const DirectReadingHeader& header, const ReadingFigures& f);
// A store line of the direct print: 21 to 40 characters are centred in 40 columns.
std::string directStoreLine(const std::string& text);

// The customer registration form (IMPRIMIR_FICHA_PDV).
struct CustomerForm {
    std::string legalName;     // trimmed, upper case, without accents
    std::string till;          // two digits
    std::string operatorName;
    std::string today;         // "dd/mm/yyyy"
    int width = 60;            // 55 on the narrow printer
};
std::vector<std::string> customerFormLines(const CustomerForm& form);

}  // namespace till::journal
