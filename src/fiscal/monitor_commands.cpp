/*
 * Builds the command lines for ACBrMonitorPLUS as plain strings. Nothing here sends them or checks
 * them; monitor_exchange.cpp writes them into the command file.
 */
#include "fiscal/monitor_commands.h"

namespace fiscal::cmd {

namespace {

// No escaping: a double quote inside an argument is copied into the line as it is.
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::string LERINI() { return "ACBr.LERINI"; }

// 1 gives "NFe.SetFormaEmissao(1)" and 9 the contingency form; the integer is written without
// checks.
std::string SetFormaEmissao(int form) { return "NFe.SetFormaEmissao(" + std::to_string(form) + ")"; }

std::string StatusServico() { return "NFe.StatusServico"; }

std::string CriarEnviarNFe(Emission form, std::string_view requestPath) {
    // These commands are spelled "NFE" in upper case with a space before the parenthesis, unlike
    // the "NFe." commands below. Each spelling is sent exactly as written here.
    const std::string head = "NFE.CriarEnviarNFe (" + quoted(requestPath);
    switch (form) {
    case Emission::MonitorPrints: return head + ",1,1,1)";
    case Emission::Regime1: return head + ",1,bImprimirPDF,1)";
    case Emission::RegimeNormal: return head + ",1),bImprimirPDF,1";  // the parenthesis stands after ",1"
    }
    // Reached only for a value outside the three enumerators; it falls back to the MonitorPrints
    // form.
    return head + ",1,1,1)";
}

std::string CriarNFe(bool regime1, std::string_view requestPath) {
    // bImprimirPDF goes out as literal text; the till puts no value in its place.
    return "NFE.CriarNFe (" + quoted(requestPath) + (regime1 ? ",1,bImprimirPDF)" : ",1)");
}

std::string ImprimirDanfe(std::string_view xmlPath) { return "NFE.ImprimirDanfe (" + quoted(xmlPath) + ")"; }

std::string LerNFe(std::string_view xmlPath) { return "NFe.LerNFe(" + quoted(xmlPath) + ")"; }

std::string EnviarNFeResend(std::string_view xmlPath) { return "NFe.EnviarNFe(" + quoted(xmlPath) + ",1,0,,,1)"; }

std::string EnviarNFeTool(std::string_view xmlPath) { return "NFe.EnviarNFe(" + quoted(xmlPath) + ",1,0,0)"; }

std::string ConsultarNFe(std::string_view fileName) { return "NFe.ConsultarNFe(" + quoted(fileName) + ")"; }

std::string CANCELARNFE(std::string_view accessKey, std::string_view justification) {
    // The space before the comma is part of the command line.
    return "NFE.CANCELARNFE(" + quoted(accessKey) + " ," + quoted(justification) + ")";
}

std::string InutilizarNFe(std::string_view cnpjDigits, std::string_view justification, std::string_view year,
                          std::string_view model, std::string_view series, std::string_view first,
                          std::string_view last) {
    // All seven arguments are quoted, numbers included: series 1 goes out as "1" with its quotes.
    return "NFE.InutilizarNFe(" + quoted(cnpjDigits) + "," + quoted(justification) + "," + quoted(year) + "," +
           quoted(model) + "," + quoted(series) + "," + quoted(first) + "," + quoted(last) + ")";
}

}  // namespace fiscal::cmd
