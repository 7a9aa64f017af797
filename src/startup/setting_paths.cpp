/*
 * Resolves the server folder from TRIVANO.CFG and blanks any SETUP2 path setting that
 * plat::settingPath refuses, naming it "SETUP2[n]".
 */
#include "startup/setting_paths.h"

#include "core/setup_index.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "startup/baspdv.h"

namespace till {

std::string serverFolderSetting() {
    const std::string folder = plat::Trim(plat::files::firstLine(kTrivanoCfg).value_or(""));
    // The folder is checked under the config file's path as its name; a missing or refused folder
    // gives "".
    return plat::settingPath(kTrivanoCfg, folder).value_or("");
}

void refuseSetupPathsOutsideTheRoot(Context& ctx) {
    for (const SetupKey& key : {S2::SERVER_DATA_FOLDER, S2::PICTURE_FOLDER, S2::SECOND_JOURNAL_FOLDER,
                                S2::MONITOR_FOLDER, S2::PRINTER_PATH}) {
        const std::string value = plat::Trim(ctx.SETUP2.text(key));
        // A value that serialPortOfPath recognises as a port is kept without the path check.
        if (plat::serialPortOfPath(value)) continue;  // a serial port, not a path
        if (!plat::settingPath("SETUP2[" + std::to_string(key.index) + "]", value)) ctx.SETUP2.set(key, "");
    }
}

}  // namespace till
