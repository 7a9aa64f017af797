#pragma once
// The NFC-e emission cycle: the builders (nfce_builder.h) end with it. It asks ACBrMonitorPLUS to
// create and send the note, waits for the answer, retries after network errors, takes the next
// number when the authority says the number is used, issues the note in offline contingency when
// the authority cannot be reached, files the XML and prints the DANFE. What it leaves for the rest
// of the sale is in Context::nfce (rejected flag, last error, XML paths).
//
// Folders and files (fixed paths, created on demand):
//   C:\VARELO\ENVIADAS\MMYYYY\      authorised XMLs, the month of the access key
//   C:\VARELO\CONTINGENCIA\         XMLs created in contingency, waiting for the resend
//   C:\VARELO\PROBLEMAS\            request copies with their reason (section SUPORTEN4, key
//                                   RETORNO), XMLs of notes not issued, the network logs
//   c:\varelo\duplicidade\          access keys reported as duplicates, one file a month
//   C:\VARELO\DADOS\ULTIMO_XML.TXT  the XML of this sale's note; blank until one exists
//   C:\VARELO\DADOS\NFCE_EM_ENVIO.TXT  written before a note goes to the monitor, removed when
//                                   the cycle ends: found at start-up it names the note to check.
#include <string>

#include "procedures/nfce_request.h"
#include "core/context.h"
#include "fiscal/nfce_files.h"

namespace till {
class ABERTO;
}

namespace fiscal {

inline constexpr const char* kNetworkLog = "c:\\varelo\\problemas\\Erro Interno 10060_10054_10091_11004_40001.txt";
inline constexpr const char* kServiceLog =
    "c:\\varelo\\problemas\\Erro Interno 12031 Inativo ou Inoperante tente novamente.txt";
inline constexpr const char* kDuplicatesFolder = "c:\\varelo\\duplicidade\\";
inline constexpr const char* kPendingMark = "C:\\VARELO\\DADOS\\NFCE_EM_ENVIO.TXT";

// Screen texts.
inline constexpr const char* kNoConnectionTry = "SEM CONEXÃO! TENTATIVA ";
inline constexpr const char* kNoConnectionContingency = "SEM CONEXÃO! ENVIANDO EM CONTIGÊNCIA.";
inline constexpr const char* kSchemaHint = "  Verifique CST  e ou CSOSN dos itens.";
inline constexpr const char* kContingencyReason = "SEM CONEXAO COM A INTERNET";
inline constexpr const char* kRejectionText = "Rejeição da NFCe";
inline constexpr const char* kCancelledBecause = "Cupom cancelado por motivo >>> ";
inline constexpr const char* kRefusedSaleStands =
    "NFC-e NÃO AUTORIZADA (Rejeição da NFCe). O CUPOM NÃO FOI CANCELADO: A VENDA CONTINUA REGISTRADA.";
inline constexpr const char* kNoDocument =
    "O MONITOR NÃO RESPONDEU: NENHUMA NFC-e FOI EMITIDA PARA ESTA VENDA. CONFIRA A NFC-e ";
inline constexpr const char* kTooManyDuplicates =
    "A SEFAZ RECUSOU NÚMEROS SEGUIDOS POR DUPLICIDADE: NENHUMA NFC-e FOI EMITIDA PARA ESTA VENDA.";
inline constexpr const char* kPendingFound = "A ÚLTIMA NFC-e FICOU SEM RESPOSTA QUANDO O CAIXA PAROU. CONFIRA A NFC-e ";
// Duplicates in a row before the cycle gives up.
inline constexpr int kMaxDuplicates = 20;

// The month of an access key as the folders name it: characters 5-6, "20", characters 3-4.
std::string keyPeriod(const std::string& accessKey);

// The cycle for the build the builder made (its number, request and regime).
void emitNfce(till::Context& ctx, till::ABERTO& sale, NfceBuild& build);

// The end of a sale in NFC-e mode (TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1).
void TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1(till::Context& ctx, till::ABERTO& sale);

// At the sale screen's load: a note left without answer when the till stopped. The sale it
// belongs to is in the journal already: its recovery copy is set aside (never reopened to be paid
// again) and the operator is told which note to check. True when there was one.
bool checkPendingNote(till::Context& ctx, till::ABERTO& sale);

// Binds nfceEmission and TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1.
void attachNfceCycle(till::Context& ctx, till::ABERTO& sale);

}  // namespace fiscal
