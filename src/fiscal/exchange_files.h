#pragma once
// The folders and files of the exchange with ACBrMonitorPLUS (command file, answer file, its
// settings) and with the printing agent (print folder, print file, staging files and reprint
// copies). Paths are the till's Windows paths (plat::mapPath puts them under the till root).
#include <string>
#include <string_view>

#include "core/context.h"

namespace fiscal {

// Fixed names.
inline constexpr const char* kCommandFileName = "ENTNFE.TXT";
inline constexpr const char* kAnswerFileName = "SAINFE.TXT";
inline constexpr const char* kMonitorSettingsName = "ACBrMonitor.ini";
inline constexpr const char* kAgentSettingsName = "envia.ini";
inline constexpr const char* kPrintFileName = "acbr_comando.txt";
// The print folder written into a new envia.ini, and the folders the exchange creates.
inline constexpr const char* kDefaultPrintFolder = "C:\\Q7NFCE";
inline constexpr const char* kQ7Folder = "C:\\Q7";
inline constexpr const char* kQ7NfceFolder = "C:\\Q7nfce";
// The monitor's print command of a contingency DANFE is kept here and copied over the command
// file (and again by the reprint).
inline constexpr const char* kStoredDanfeCommand = "\\dados\\ultxmlimpresso.txt";
// Where the answer classifier logs the reasons of notes the authority did not authorise.
inline constexpr const char* kProblemsFolder = "\\problemas\\";

// Where a document is composed before it is handed over.
enum class Staging { X, S58, XZ, TefCliente, TefLoja };
// The last document of each kind, kept for hand-over and reprint.
enum class ReprintCopy { Bak, BakTefCliente, BakTefLoja };

// The monitor folder kept at start-up, or SETUP2[38] when the exchange has not started.
std::string monitorFolder(const till::Context& ctx);
std::string commandFile(const till::Context& ctx);      // monitor folder + "\ENTNFE.TXT"
std::string answerFile(const till::Context& ctx);       // monitor folder + "\SAINFE.TXT"
std::string monitorSettings(const till::Context& ctx);  // monitor folder + "\ACBrMonitor.ini"
std::string agentSettings(const till::Context& ctx);    // monitor folder + "\envia.ini"

// The print folder kept at start-up (key Pasta of section NFCe of envia.ini).
std::string printFile(const till::Context& ctx);  // print folder + "\acbr_comando.txt"
std::string stagingFileName(Staging kind);        // "acbr_comando_X.txt", ...
std::string stagingFile(const till::Context& ctx, Staging kind);
std::string reprintCopyName(ReprintCopy kind);    // "acbr_comando_bak.txt", ...
std::string reprintCopyFile(const till::Context& ctx, ReprintCopy kind);
// The reprint copy that goes with a staging file: the TEF vouchers have their own, every
// other document uses "acbr_comando_bak.txt".
ReprintCopy reprintCopyOf(Staging kind);

// A path read from a monitor answer (an XML file), as the till may use it: a Windows path,
// trimmed, that maps inside the till root. "" for anything else: empty text, a Linux path
// ("/etc/..."), a path that cannot be mapped.
std::string pathFromAnswer(std::string_view text);

}  // namespace fiscal
