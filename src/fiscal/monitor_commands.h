#pragma once
// The command lines the till sends to ACBrMonitorPLUS, exactly as the monitor expects them.
// One function per row of the table of commands; q in the comments stands for a double quote.
#include <string>
#include <string_view>

namespace fiscal::cmd {

// The request file every emission command names.
inline constexpr const char* kRequestFile = "c:\\varelo\\dados\\arquivo_nfe.ini";

// "ACBr.LERINI": the monitor reloads its settings (sale screen activation).
std::string LERINI();
// "NFe.SetFormaEmissao(1)" before a normal emission, "(9)" before a contingency one.
std::string SetFormaEmissao(int form);
// "NFe.StatusServico".
std::string StatusServico();

// How the emission command is written (who sends which is the emission cycle's choice).
enum class Emission {
    MonitorPrints,  // SETUP2[43] "S":             NFE.CriarEnviarNFe (q path q,1,1,1)
    Regime1,        // regime 1, not "S":          NFE.CriarEnviarNFe (q path q,1,bImprimirPDF,1)
    RegimeNormal,   // regimes 2 and 3, not "S":   NFE.CriarEnviarNFe (q path q,1),bImprimirPDF,1
};
std::string CriarEnviarNFe(Emission form, std::string_view requestPath = kRequestFile);
// Offline contingency: NFE.CriarNFe (q path q,1,bImprimirPDF) for regime 1, else (q path q,1).
std::string CriarNFe(bool regime1, std::string_view requestPath = kRequestFile);
// NFE.ImprimirDanfe (q xml q).
std::string ImprimirDanfe(std::string_view xmlPath);
// NFe.LerNFe(q xml q).
std::string LerNFe(std::string_view xmlPath);
// NFe.EnviarNFe(q xml q,1,0,,,1): the contingency resend.
std::string EnviarNFeResend(std::string_view xmlPath);
// NFe.EnviarNFe(q xml q,1,0,0): the XML resend tool.
std::string EnviarNFeTool(std::string_view xmlPath);
// NFe.ConsultarNFe(q key-nfe.xml q): `fileName` is the access key followed by "-nfe.xml".
std::string ConsultarNFe(std::string_view fileName);
// NFE.CANCELARNFE(q key q ,q justification q).
std::string CANCELARNFE(std::string_view accessKey, std::string_view justification);
// NFE.InutilizarNFe(q cnpj q,q justification q,q year q,q model q,q series q,q first q,q last q).
std::string InutilizarNFe(std::string_view cnpjDigits, std::string_view justification, std::string_view year,
                          std::string_view model, std::string_view series, std::string_view first,
                          std::string_view last);

}  // namespace fiscal::cmd
