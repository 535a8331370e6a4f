#pragma once
// The one palette of the interface pictures: flat colours, a dark slate for lines and text.

#include <QColor>

namespace Palette {
inline const QColor Face(0xEF, 0xEF, 0xEF);  // the bevel buttons' own face, behind every icon
inline const QColor Ink(0x33, 0x40, 0x4F);
inline const QColor Paper(0xFF, 0xFF, 0xFF);
inline const QColor Blue(0x2F, 0x7F, 0xD0);
inline const QColor LightBlue(0xA9, 0xCF, 0xF2);
inline const QColor Orange(0xF2, 0x9A, 0x2E);
inline const QColor DarkOrange(0xC9, 0x72, 0x12);
inline const QColor Green(0x3E, 0x9E, 0x58);
inline const QColor LightGreen(0x8F, 0xC9, 0x7A);
inline const QColor Red(0xD9, 0x48, 0x3B);
inline const QColor Yellow(0xF5, 0xC2, 0x42);
inline const QColor Grey(0x8C, 0x96, 0xA0);
inline const QColor LightGrey(0xC9, 0xCF, 0xD5);
}  // namespace Palette
