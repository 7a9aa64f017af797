#pragma once
// The cancellation of the last closed receipt (F6 "CANCELAR CUPOM", or the after-sale service
// step): the sale's card payments reversed, its money taken off the day's running totals, the
// negated copies of its records added to the day's journal, a cancellation voucher printed and
// the receipt kept in the month's log of cancelled receipts.
//
// The sale is the copy the closing left (payment/last_sale_copy.h). Each step is guarded so that
// a retry after a failure or a crash reverses nothing twice: a card payment reversed leaves the
// sale's list of control numbers, the journal is rewritten once (REGISTRO.TXT "-1", and a
// reversed total already after the sale's start), the totals come off once (the last sale's keys
// go to 0), and the receipt number lands in the printer settings' ULTIMO_CUPOM_CANCELADO before
// the copy is consumed. A step that fails shows why and stops: the cancellation may be asked
// again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "fiscal/nfce_files.h"
#include "platform/amount.h"
#include "platform/datetime.h"

namespace till {

class ABERTO;
struct LastSale;

// While this file exists no receipt may be cancelled.
inline constexpr const char* kNoCancellationMark = "C:\\VARELO\\DADOS\\X.TXT";

namespace cancel_text {
inline constexpr const char* NAO_PERMITIDO = "NÃO PERMITIDO";
inline constexpr const char* JA_CANCELADO = "+++++++++ O CUPOM JÁ FOI CANCELADO +++++++++";
inline constexpr const char* CUPOM_CANCELADO = " *** CUPOM CANCELADO *** CUPOM CANCELADO ***";
inline constexpr const char* ABAIXO = "** CUPOM ABAIXO CANCELADO **";
inline constexpr const char* ACIMA = "** CUPOM ACIMA CANCELADO **";
// Why a cancellation stopped with nothing of its step done.
inline constexpr const char* COPIA_ILEGIVEL = "CANCELAMENTO NÃO FEITO: CÓPIA DO ÚLTIMO CUPOM SEM O NÚMERO (COO)";
inline constexpr const char* REGISTRO_ILEGIVEL = "CANCELAMENTO NÃO FEITO: REGISTRO.TXT ILEGÍVEL";
inline constexpr const char* LOG_ILEGIVEL = "CANCELAMENTO NÃO FEITO: LOG DE VENDAS ILEGÍVEL";
inline constexpr const char* LOG_NAO_GRAVADO = "CANCELAMENTO NÃO FEITO: FALHA AO GRAVAR O LOG DE VENDAS";
inline constexpr const char* TOTAIS_NAO_GRAVADOS = "CANCELAMENTO NÃO FEITO: FALHA AO GRAVAR OS TOTAIS DO DIA";
inline constexpr const char* ESTORNO_NAO_FEITO = "ESTORNO DO CARTÃO NÃO FEITO, CONTROLE: ";
inline constexpr const char* XML_ILEGIVEL = "CANCELAMENTO NÃO FEITO: ULTIMO_XML.TXT SEM CHAVE DE ACESSO";
inline constexpr const char* NOTA_DE_OUTRO_CUPOM = "CANCELAMENTO NÃO FEITO: A NOTA DO ULTIMO_XML.TXT NÃO É DESTE CUPOM";
inline constexpr const char* XML_NAO_COPIADO = "CANCELAMENTO NÃO FEITO: FALHA AO COPIAR O XML PARA CANCELADAS";
inline constexpr const char* SEM_RESPOSTA = "CANCELAMENTO NÃO FEITO: SEM RESPOSTA DO MONITOR";
}  // namespace cancel_text

using fiscal::kContingencyFolder;  // nfce_files.h
using fiscal::kLastXmlFile;
inline constexpr const char* kCancelledFolder = "C:\\VARELO\\CANCELADAS\\";
// The authority's answer to an accepted cancellation.
inline constexpr const char* kCancellationAccepted = "Evento registrado e vinculado a NF-e";

// Binds EXECUTA_EXCLUSAO_DO_CUPOM of the sale screen.
void attachCancellation(Context& ctx, ABERTO& sale);

// The whole cancellation; true only when the sale was reversed (the input interpreter then
// takes its cash off the cash of the day).
bool EXECUTA_EXCLUSAO_DO_CUPOM(Context& ctx, ABERTO& sale);
// Non-fiscal mode: the totals, ULTIMO_CUPOM_CANCELADO, the voucher printed on the printer and
// the month's log. False when the totals could not be written (nothing else done).
bool EXECUTA_EXCLUSAO_DO_CUPOM_NAO_FISCAL(Context& ctx, ABERTO& sale, const LastSale& last);
// NFC-e mode, the note of the sale: with "NFCe" in the screen's caption and a note in
// ULTIMO_XML.TXT whose number is the sale's, a contingency note (never sent) is moved to
// CANCELADAS and its number given back; an authorised one is cancelled at the authority, unless
// the day's CANCELADAS log already holds its key. `done` false: refused or unanswered (the
// reason shown and logged under PROBLEMAS), nothing of the sale may be reversed.
struct NoteCancellation {
    bool done = false;
    std::string key, protocol;  // of the note cancelled at the authority
};
NoteCancellation cancelNoteOfSale(Context& ctx, ABERTO& sale, const LastSale& last);
// True when the authority's reason says the note was cancelled before (an answer lost earlier).
bool cancelledBefore(const std::string& reason);
// NFC-e mode after the note: the totals, ULTIMO_CUPOM_CANCELADO, the voucher handed to the
// printing agent and the month's log. False when the totals could not be written.
bool EXECUTA_EXCLUSAO_DO_CUPOM_LPT1(Context& ctx, ABERTO& sale, const LastSale& last, const NoteCancellation& note);
// The totals of the last sale taken off, its number noted as cancelled and the copy consumed:
// the cancelled total; nullopt when the totals could not be written (nothing done).
std::optional<plat::Amount> takeOffTotals(Context& ctx, ABERTO& sale, const LastSale& last);
// "log_mm_yyyy.txt": every receipt cancelled in the month, between two marker lines.
void logCancelledReceipt(const Context& ctx, const std::vector<std::string>& lines);
// A step that stopped the cancellation: shown on the status line, noted in the problems log;
// false.
bool stopCancellation(ABERTO& sale, const std::string& why);

// The journal rewrite (skipped in replay mode, SETUP2[47] "S"); true when the journal holds
// the reversal (now or from before).
bool exclui_cupom(Context& ctx, ABERTO& sale, int64_t coupon);

// What the cancellation voucher names.
struct CancellationVoucher {
    plat::DateTime when;
    std::string tillNumber;
    int64_t coupon = 0;
    plat::Amount total;
    std::string operatorName, supervisorName;
    int feedLines = 4;
    bool tagged = false;         // NFC-e mode: for the printing agent
    bool noteLines = false;      // the rule of an NFC-e receipt ("NFCe" in the caption)
    bool protocolLines = false;  // the protocol and the key of the note cancelled
    std::string protocol, key;
};
// The voucher (42 columns): without tags on a non-fiscal printer, its feed lines empty; tagged
// for the agent, its feed lines "  ".
std::vector<std::string> cancellationVoucher(const CancellationVoucher& v);

}  // namespace till
