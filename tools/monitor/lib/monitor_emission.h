#pragma once
// The emission outcomes of the monitor stand-in (monitor_standin.h lists them).
#include <string>
#include <vector>

#include "monitor/lib/monitor_standin.h"

namespace tools {

// The name of an emission outcome mode ("net10054", ...).
const char* emissionModeName(MonitorMode mode);
// The answer of an authorised note as the mode delivers it (lost, cut, garbled, autherror); the
// answer itself for any other mode.
std::vector<std::string> alterAnswer(MonitorMode mode, std::vector<std::string> answer);

}  // namespace tools
