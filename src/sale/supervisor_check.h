#pragma once
// A supervisor authorises a step of the sale: the notice goes to the back office, the sound
// plays (the error sound unless told otherwise) with its voice prompt, the supervisor form is
// shown (the item print queue waits meanwhile) and the notice is withdrawn. The payment calls it
// as it is; the sale screen's input box wraps it with its timers and refusal (AUTHORISE).
#include <optional>
#include <string>

#include "shifts/notices.h"
#include "core/context.h"
#include "core/setup_index.h"

namespace till {

class ABERTO;

// True when a supervisor (or the emergency gesture) authorised `reason`. `prompt` is a voice prompt
// played after the sound ("" for none).
bool supervisorAuthorises(Context& ctx, ABERTO& sale, const std::string& reason,
                          std::optional<notices::Notice> notice, SetupKey sound = S1::ERROR_SOUND,
                          const std::string& prompt = "");

}  // namespace till
