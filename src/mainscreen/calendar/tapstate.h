#pragma once

#include "model/calendarCaseHoraire.h"
#include "platform/calendar/calendardetails.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// The taps on the calendars and the appointment information bar.
struct TapState
{
    // Redraws the information bar when a photo arrives.
    std::function<void()> refreshInfoBar;
    // The last first tap on an empty cell, for the second-tap test.
    std::optional<CalendarTapDetails> lastTapDetails;
    // Groomer of the calendar of the last first tap on an empty cell.
    QString idToiletteurTap;
    // The information bar while shown.
    QPointer<QWidget> flushbarInfoCh;
    // Entry of the previous tap: a second tap on the same entry opens it.
    CalendarCaseHorairePtr calendarCaseHorairePrecedent = CalendarCaseHoraire::empty();
    // The information bar's two animal photos: local paths and images.
    QString pathImage1;
    QString pathImage2;
    QPixmap image1;
    QPixmap image2;
    // The running download of an animal photo.
    QPointer<QObject> downloadTask;
};
