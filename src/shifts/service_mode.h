#pragma once
// Service mode of the operator password boxes: while the marker file EMSERVICO.TXT holds a
// non-empty first line, those boxes start filled with a test password. The service word that
// switches it on, the test password and the offset of the stored passwords are the store's
// settings, in C:\VARELO\DADOS\SERVICO_PDV.INI:
//
//   [SERVICO]
//   PALAVRA=           service word, typed in an operator password box (any case)
//   SENHA_TESTE=       the test password the boxes start with
//   DESLOCAMENTO=3     offset of the passwords stored in SETUP3.CFG (the configurator's)
//
// With no service word or no test password, service mode cannot be switched on and the boxes
// start empty; "NORMAL" always switches it off. Without the file the offset is 3.
#include <optional>
#include <string>

namespace till {

inline constexpr const char* kServiceSettingsFile = "C:\\VARELO\\DADOS\\SERVICO_PDV.INI";
inline constexpr const char* kServiceMarkerFile = "C:\\VARELO\\DADOS\\EMSERVICO.TXT";
inline constexpr int kDefaultPasswordOffset = 3;

struct ServiceSettings {
    std::string word;          // upper-cased
    std::string testPassword;
    int passwordOffset = kDefaultPasswordOffset;
    bool available() const { return !word.empty() && !testPassword.empty(); }
};

ServiceSettings readServiceSettings();

// Service mode is on: the marker holds a non-empty first line and the settings allow it.
bool inServiceMode(const ServiceSettings& s);
// What an operator password box starts with: the test password in service mode, else "".
std::string serviceStartText(const ServiceSettings& s);
// The service word switches service mode on and gives the test password; "NORMAL" switches it
// off and gives "". Any other text (and the word when service mode is not available): nullopt.
std::optional<std::string> applyServiceCommand(const std::string& typed, const ServiceSettings& s);

}  // namespace till
