#pragma once
// Print files for the printing agent: a document is composed in a staging file of the print
// folder and handed over as the print file "acbr_comando.txt", which the agent prints and
// deletes. The deletion is the till's only sign that the printer took the document, so every
// hand-over first waits for a free print folder (checar_arquivo_autocom).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fiscal/exchange_files.h"
#include "core/context.h"

namespace fiscal {

// What the exchange needs of the sale screen: its status line. The sale screen passes a function
// that sets LETREIRO to the text and calls AVISO_DA_TELA; an empty one shows nothing.
using ScreenNotice = std::function<void(const std::string&)>;

inline constexpr const char* kNoPrinter = "ATENÇÃO, SEM IMPRESSORA.";
inline constexpr const char* kPrinterQuestion = "Impressora desconectada, deseja tentar novamente. 1-Sim , 2-Não";
inline constexpr const char* kPrinterQuestionTitle = "VARELO";
// The wait for a free print folder: the operator is asked after this many looks in a row that
// found the print file. The wait looks kLooksPerPause times, then sleeps kPauseMs, so the bound
// takes about five seconds without holding the processor.
inline constexpr int64_t kPrintFolderLooks = 100000;
inline constexpr int kLooksPerPause = 20;
inline constexpr int64_t kPauseMs = 1;
// The pause before a second copy is handed over.
inline constexpr int64_t kSecondCopyPauseMs = 400;

// Waits until the print file is gone (returns at once when SETUP2[47] is "S"). After 100 000
// looks that found it: notice "ATENÇÃO, SEM IMPRESSORA." and the question; "2" stops waiting
// (the caller then writes its document anyway), any other answer starts the count again.
void checar_arquivo_autocom(till::Context& ctx, const ScreenNotice& notice = {});

// Composes a document: deletes the staging file of its kind and writes the lines (each ended
// by CR LF, tags as in pos_tags.h) under a temporary name renamed into place.
bool composePrintFile(till::Context& ctx, Staging kind, const std::vector<std::string>& lines);
// Writes lines straight as the print file (one receipt line at a time, NFC-e mode).
bool writePrintFile(till::Context& ctx, const std::vector<std::string>& lines);

// The three ways of handing a composed document over, named by the printing procedures.
enum class HandOver {
    Rename,             // the staging file becomes the print file
    Copy,               // the staging file is copied over the print file (and stays)
    ThroughReprintCopy, // copied to its reprint copy, which becomes the print file (the DANFE way)
};
bool handOver(till::Context& ctx, Staging kind, HandOver way);
// The two steps of the DANFE way, for callers that do something in between (the DANFE's archive
// copy and print question, the TEF vouchers' pause).
bool copyToReprintCopy(till::Context& ctx, Staging kind, ReprintCopy copy);
bool handOverReprintCopy(till::Context& ctx, ReprintCopy copy);
// Copies any file (a reprint from the archive) over the print file.
bool handOverFile(till::Context& ctx, const std::string& path);

// A second copy of the document just handed over: waits for a free print folder, waits 0.4 s and
// copies the staging file over the print file once more.
bool printSecondCopy(till::Context& ctx, Staging kind, const ScreenNotice& notice = {});

}  // namespace fiscal
