/*
 * Reads a till-named picture from the path plat::mapPath gives; an empty name, no mapping or no
 * regular file gives a null pixmap.
 */
#include "gui/pictures.h"

#include <system_error>

#include "gui/units.h"
#include "platform/paths.h"

namespace gui {

QPixmap loadTillPicture(const std::string& tillPath) {
    if (tillPath.empty()) return {};
    const auto path = plat::mapPath(tillPath);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) return {};
    return QPixmap(qs(path->string()));
}

}  // namespace gui
