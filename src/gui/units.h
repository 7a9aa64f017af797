#pragma once
// Conversions between the form model's units and Qt's: twips and points to pixels (96 dpi,
// 15 twips to a pixel), 0xRRGGBB colours, UTF-8 text.
#include <QColor>
#include <QString>
#include <string>

#include "ui/control.h"

namespace gui {

constexpr int kTwipsPerPixel = 15;

inline int px(int twips) { return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel; }
inline int pointsToPx(double pt) { return static_cast<int>(pt * 96.0 / 72.0 + 0.5); }

inline QColor qcolor(ui::Color c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace gui
