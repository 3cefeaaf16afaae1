#pragma once

#include <QRect>
#include <QSize>

#include <optional>

// Where the window opens: the size of the last run when it fits the screen's
// available area, else the default size shrunk to that area; centred in it.
// A screen smaller than the window's minimum still gets the minimum: its
// controls stay whole, the system lets the user move the window.
QRect openingWindowGeometry(const QRect &available, const std::optional<QSize> &lastSize,
                            const QSize &defaultSize, const QSize &minimum);
