#pragma once

#include "model/calendarCaseHoraire.h"

#include <QColor>
#include <QString>

// How one calendar entry is drawn: a box of the entry's colour, its text in
// white one point above the calendar's font size, and a border. The painter
// draws exactly this: no inner spacing, no rounded corners, no icon.
struct AppointmentDrawing
{
    QColor fill;
    QColor borderColor; // transparent when the appointment has no usable border colour
    int borderWidth = 2;
    QString text;
    QColor textColor;
    double fontSize = 0; // the calendar's font size may be fractional (12.5)
};

// The size of the entries' text: one point above the calendar's.
double appointmentFontSize(double calendarFontSize);

// borderColor is the appointment's own (CaseHoraire::borderColor): absent,
// "", "#ffffff" in any case, or a text HexColor cannot read give a
// transparent border 2 wide; any other colour a border 4 wide in it.
AppointmentDrawing appointmentDrawing(const OptionalText &borderColor, const QColor &background,
                                      const QString &subject, double calendarFontSize);

// The same for one entry of the calendar: its colour and text, its record's border.
AppointmentDrawing appointmentDrawing(const CalendarCaseHoraire &entry, double calendarFontSize);
