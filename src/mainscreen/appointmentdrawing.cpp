/*
 * Turns an appointment's colour, text and border colour into one AppointmentDrawing. Both public
 * overloads end in drawingOf. The text overload parses the border with HexColor on every call. The
 * calendar-entry overload takes the colour factColor gives for the record's stored border, and
 * draws no border when the entry has no record. drawingOf starts from a transparent border 2 wide
 * and widens it to 4 in the parsed colour only when every check passes.
 */
#include "mainscreen/appointmentdrawing.h"

#include "util/utils.h"

namespace {

// `color` is the border's text read by HexColor.
AppointmentDrawing drawingOf(const QString *borderColor, const QColor &color, const QColor &background,
                             const QString &subject, double calendarFontSize)
{
    AppointmentDrawing drawing;
    drawing.fill = background;
    drawing.text = subject;
    drawing.textColor = Qt::white;
    drawing.fontSize = appointmentFontSize(calendarFontSize);
    drawing.borderColor = Qt::transparent;
    drawing.borderWidth = 2;
    // A text that fails here, or that HexColor could not read (an invalid colour), keeps the
    // transparent 2-wide border. For example, "#FFFFFF" matches case-insensitively and stays
    // transparent.
    if (borderColor && !borderColor->isEmpty()
        && borderColor->compare(QLatin1String("#ffffff"), Qt::CaseInsensitive) != 0) {
        if (color.isValid()) {
            drawing.borderColor = color;
            drawing.borderWidth = 4;
        }
    }
    return drawing;
}

} // namespace

double appointmentFontSize(double calendarFontSize)
{
    return calendarFontSize + 1;
}

AppointmentDrawing appointmentDrawing(const OptionalText &borderColor, const QColor &background,
                                      const QString &subject, double calendarFontSize)
{
    return drawingOf(borderColor ? &*borderColor : nullptr, borderColor ? HexColor(*borderColor) : QColor(),
                     background, subject, calendarFontSize);
}

AppointmentDrawing appointmentDrawing(const CalendarCaseHoraire &entry, double calendarFontSize)
{
    // With no record behind the entry there is no border text, so the drawing uses the entry's
    // colour and subject with the transparent 2-wide border.
    if (!entry.caseHoraire)
        return drawingOf(nullptr, QColor(), entry.background, entry.subject(), calendarFontSize);
    // Every repaint draws each visible entry: its colour was read once, in the store.
    const CompactText &border = entry.caseHoraire->borderColor;
    return drawingOf(border ? &*border : nullptr, factColor(border), entry.background, entry.subject(),
                     calendarFontSize);
}
