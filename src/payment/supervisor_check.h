#pragma once
// A supervisor authorises a step of the payment: the notice goes to the back office, the error
// sound plays, the supervisor form is shown (the item print queue waits meanwhile) and the
// notice is withdrawn.
#include <string>

#include "shifts/notices.h"
#include "startup/context.h"

namespace till {

class ABERTO;

// True when a supervisor (or the emergency gesture) authorised `reason`.
bool supervisorAuthorises(Context& ctx, ABERTO& sale, const std::string& reason, notices::Notice notice);

}  // namespace till
