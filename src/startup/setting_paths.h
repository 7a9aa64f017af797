#pragma once
// Settings that name a folder or a file keep to the till root: a value that leads out of it (a
// Linux path elsewhere, a link inside a share that leads out) is refused with a line in the
// problems log naming the setting, and the till goes on as if it were blank.
#include <string>

#include "core/context.h"

namespace till {

// The server folder: the first line of C:\VARELO\TRIVANO.CFG, trimmed; "" when the file is
// missing or the folder is refused.
std::string serverFolderSetting();

// The folders and files SETUP2 names (the server's data folder, the picture prefix, the second
// journal folder, the monitor folder, the printer path): each refused one is blanked in the
// table. Run after each load of SETUP2.
void refuseSetupPathsOutsideTheRoot(Context& ctx);

}  // namespace till
