#include "platform/calendar/calendarsettings.h"

#include <QtMath>

QFont CalendarTextStyle::font() const
{
    QFont f;
    // Point sizes keep the fractions (13.5) that pixel sizes would round away.
    f.setPointSizeF(qMax(1.0, size) * 72.0 / 96.0);
    f.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    f.setItalic(italic);
    if (!qFuzzyIsNull(letterSpacing))
        f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}
