#pragma once
// Where the stand-ins find their folders, as the real programs are installed beside the till:
// the monitor folder is SETUP2[38] of the till's C:\VARELO\DADOS\SETUP2.CFG, the print folder is
// key Pasta of section NFCe of envia.ini in the monitor folder (C:\Q7NFCE until the till
// writes that file).
#include <string>

namespace tools {

// "" when SETUP2.CFG is missing or its line 38 is blank.
std::string configuredMonitorFolder();
// The receipt printer of the non-fiscal mode: SETUP2[45], or C:\TRV\SEM_IMPRESSORA.TXT when
// SETUP2[25] is "L" (as the sale screen chooses it); "" when neither is set.
std::string configuredPrinterPath();
// The port of the till's scale: the first character of SETUP2[29] when it is 1 to 6, else 1.
int configuredScalePort();
// The print folder of envia.ini in `monitorFolder`; C:\Q7NFCE when there is none.
std::string configuredPrintFolder(const std::string& monitorFolder);

}  // namespace tools
