#pragma once
// Talking to ACBrMonitorPLUS: one command line in the command file, one answer in the answer
// file. The till serialises commands by deleting the answer file before each command; an
// answer that comes late is deleted by the next command's first step.
//
// A command goes: sendCommand, then CHECAR_SAINFE_TXT (or a fixed wait), then the answer is read
// (monitor_answer.h), then deleteAnswer before the next command.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/context.h"

namespace fiscal {

// The answer wait: at most 21 seconds, looking for the answer file this often.
inline constexpr int64_t kAnswerWaitMs = 21000;
inline constexpr int64_t kAnswerPollMs = 250;

// Deletes the answer file (false when there was none or it could not be deleted).
bool deleteAnswer(till::Context& ctx);
// Deletes the command file.
bool deleteCommand(till::Context& ctx);
// Both, as at the start of an exchange.
void clearExchangeFiles(till::Context& ctx);

// Sends one command: deletes the answer file (and, at the start of an exchange, the command
// file), then writes the command as the one line of the command file, under a temporary name
// renamed into place so the monitor never reads half a line. False when it could not be
// written (the caller goes on: its answer wait then times out).
bool sendCommand(till::Context& ctx, std::string_view command, bool startOfExchange = false);
// Keeps `command` in `storedFile` (a Windows path) and sends that file's copy over the command
// file: the way the monitor's print command of a contingency DANFE goes out.
bool storeAndSendCommand(till::Context& ctx, std::string_view command, std::string_view storedFile);
// Sends a command kept before: deletes the answer file, then copies `storedFile` over the
// command file (the reprint of a contingency DANFE). False when the file is missing.
bool sendStoredCommand(till::Context& ctx, std::string_view storedFile);

// Waits for the answer file: returns as soon as it exists, or after 21 seconds without it.
// True when it is there. The caller goes on either way and reads what there is.
bool CHECAR_SAINFE_TXT(till::Context& ctx);

// A fixed wait of the exchange (the 0.4 s before a second copy, ...): the clock's busy wait,
// during which the outside programs go on working.
void exchangeWait(till::Context& ctx, int64_t ms);

}  // namespace fiscal
