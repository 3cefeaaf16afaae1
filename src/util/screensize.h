#pragma once

#include <QSizeF>

// Phone, tablet and orientation by the logical screen size.

// A screen whose logical diagonal exceeds 1100 is a tablet.
bool isTablet(const QSizeF &logicalScreenSize);
bool isLandscape(const QSizeF &logicalScreenSize);
