#pragma once

#include <QColor>
#include <QString>

#include <optional>

// Colours of the web service's hexadecimal texts.

// The 32-bit colour (alpha highest) of a hexadecimal text, "#" ignored; six
// digits are opaque, other lengths read as they are (8 digits: alpha, red,
// green, blue). nullopt when it does not read as base 16.
std::optional<quint32> getColorFromHex(const QString &text);
// getColorFromHex as a colour; an invalid QColor when it does not read.
QColor HexColor(const QString &text);
