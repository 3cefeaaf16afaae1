/*
 * Classes a logical screen size as a tablet when its diagonal exceeds 1100, and as landscape when
 * it is wider than tall.
 */
#include "util/screensize.h"

#include <cmath>


bool isTablet(const QSizeF &logicalScreenSize)
{
    const double w = logicalScreenSize.width();
    const double h = logicalScreenSize.height();
    return std::sqrt(w * w + h * h) > 1100;
}

bool isLandscape(const QSizeF &logicalScreenSize)
{
    return logicalScreenSize.width() > logicalScreenSize.height();
}
