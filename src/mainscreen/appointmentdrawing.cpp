#include "mainscreen/appointmentdrawing.h"

#include "util/utils.h"

AppointmentDrawing appointmentDrawing(const OptionalText &borderColor, const QColor &background,
                                      const QString &subject, double calendarFontSize)
{
    AppointmentDrawing drawing;
    drawing.fill = background;
    drawing.text = subject;
    drawing.textColor = Qt::white;
    drawing.fontSize = calendarFontSize + 1;
    drawing.borderColor = Qt::transparent;
    drawing.borderWidth = 2;
    if (borderColor && !borderColor->isEmpty()
        && borderColor->compare(QLatin1String("#ffffff"), Qt::CaseInsensitive) != 0) {
        const QColor color = HexColor(*borderColor);
        if (color.isValid()) {
            drawing.borderColor = color;
            drawing.borderWidth = 4;
        }
    }
    return drawing;
}

AppointmentDrawing appointmentDrawing(const CalendarCaseHoraire &entry, double calendarFontSize)
{
    return appointmentDrawing(entry.caseHoraire ? OptionalText(entry.caseHoraire->borderColor) : OptionalText(),
                              entry.background, entry.subject, calendarFontSize);
}
