#pragma once
// Pictures named by till paths (C:\VARELO\FUNDO.BMP, ...), read from where the path maps to.
#include <QPixmap>
#include <string>

namespace gui {

// A null pixmap when the name is empty, the file is missing or not a picture.
QPixmap loadTillPicture(const std::string& tillPath);

}  // namespace gui
