#pragma once
// Reading ACBrMonitorPLUS's answer file: its first line ("OK: ..." or "ERRO: ..."), then INI
// sections. The file comes from another program: a missing, empty, cut or garbled file reads as
// empty text and empty values, never as an error; paths found in it are only used inside the
// till root (exchange_files.h, pathFromAnswer).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"

namespace fiscal {

// Sections and keys of the answer.
inline constexpr const char* kSectionEnvio = "Envio";
inline constexpr const char* kSectionRetorno = "RETORNO";
inline constexpr const char* kSectionItems001 = "Items001";
inline constexpr const char* kSectionStatus = "Status";
inline constexpr const char* kSectionConsulta = "CONSULTA";
inline constexpr const char* kSectionInutilizacao = "INUTILIZACAO";
inline constexpr const char* kSectionCancelamento = "CANCELAMENTO";
inline constexpr const char* kKeyXMotivo = "XMotivo";
inline constexpr const char* kKeyNProt = "NProt";
inline constexpr const char* kKeyArquivo = "Arquivo";

// Lines that tell the authority could not be reached (network), or that its service is inactive.
inline constexpr const char* kNetworkErrors[] = {"Erro Interno: 10060", "Erro Interno: 10054",
                                                 "Erro Interno: 10091", "Erro Interno: 11004",
                                                 "Erro Interno: 40001"};
inline constexpr const char* kServiceInactive = "Erro Interno: 12031";
// The first line of a StatusServico answer when the authority's service is up.
inline constexpr const char* kServiceUp = "OK: Servico em Operacao";
// The reason of an authorised note.
inline constexpr const char* kAuthorised = "Autorizado o uso da NF-e";

// First line of the answer; "" when there is no answer file.
std::string answerFirstLine(const till::Context& ctx);
// The answer's lines, at most `max` of them; none when there is no answer file.
std::vector<std::string> answerLines(const till::Context& ctx, std::size_t max = SIZE_MAX);
// Key of a section of the answer (LER_INI on the answer file); "" when absent.
std::string answerValue(const till::Context& ctx, std::string_view section, std::string_view key);

// The first line reports a failure: its upper-case form contains "ERRO".
bool isErrorLine(std::string_view firstLine);
bool isNetworkError(std::string_view line);
bool isServiceInactive(std::string_view line);

// Layouts chosen by SETUP2[20] ("13": the monitor puts the note's data in [Items001]).
// The section of the reason of a failed emission: [RETORNO], or [Items001].
std::string reasonSection(const till::Context& ctx);
// The section of a note's protocol: "NFE" + the number without leading zeros, or [Items001].
std::string noteSection(const till::Context& ctx, int64_t number);
// Key XMotivo of the reason section.
std::string emissionReason(const till::Context& ctx);
// Key NProt of the note's section.
std::string protocolOf(const till::Context& ctx, int64_t number);
// Key Arquivo of section "NFE" + number, else of "NFE_ARQ" + number: the XML written for that
// note ("" when absent or outside the till root).
std::string noteXmlPath(const till::Context& ctx, int64_t number);

// After a successful NFE.CriarEnviarNFe: the first line from its fourth character, trimmed, is
// the path of the authorised XML ("" when absent or outside the till root).
std::string authorisedXmlPath(std::string_view firstLine);
// After NFE.CriarNFe: among the first 100 lines, the first that holds the monitor folder holds
// the XML path, from there to the end of "-nfe.xml" ("" when none, or outside the root).
std::string createdXmlPath(const till::Context& ctx, const std::vector<std::string>& lines);
// The access key of an XML path: the first 44 characters of its file name.
std::string accessKeyOf(std::string_view xmlPath);

}  // namespace fiscal
