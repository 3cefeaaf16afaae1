#pragma once

#include "model/attenteInfo.h"
#include "model/calendarCaseHoraire.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The rows of the calendar's list dialogs and of the booking bar's history
// menu, kept in the main screen's state as data; the dialog and the menu
// build their widgets from them.
struct ListTile
{
    enum class Kind {
        CaseHoraire, // a row of the appointment list dialog, in its mode
        History,     // a past appointment of the client in hand
        AttenteHeader, // the waiting-list dialog's groomer filter
        Attente,       // one waiting-list entry, booked at dateHeure
        Blank,         // an entry deleted from the open dialog
    };
    Kind kind = Kind::CaseHoraire;
    CaseHorairePtr record;
    int position = 0; // in the list, from 0
    int mode = 0;
    // A waiting-list entry, kept by its blank row too.
    std::shared_ptr<const AttenteInfo> attente = nullptr;
    QDateTime dateHeure = QDateTime();
};

// "Annulation" (888, 734) or "RDV" (777), a line break and the date; no
// dialog for any other mode.
std::optional<QString> listDialogTitle(int mode, const QString &date);

// One line of a row's text.
struct TextLine
{
    QString text;
    QColor color = Qt::black;
    int weight = 400;
    double size = 14;
    bool italic = false;
};

// The main and second texts of an appointment row by mode; none for an
// unknown mode.
struct ListRowTexts
{
    QList<TextLine> main;
    QString second;
};
ListRowTexts listRowTexts(const CaseHoraire &record, int mode);

// The status disc of a row: a frame in the border colour around a disc in
// the status colour with the service code's first letter. A border that does
// not read is left out; a status colour that does not read is grey.
struct StatusDisc
{
    QColor border;
    QColor fill;
    QString letter;
};
StatusDisc statusDisc(const CaseHoraire &record);

