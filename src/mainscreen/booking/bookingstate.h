#pragma once

#include "mainscreen/booking/bookingrules.h"
#include "model/animalClientInfo.h"
#include "model/calendarCaseHoraire.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

// The client picker and the booking bar of the client in hand.
struct BookingState
{
    // Redraws the open client picker.
    std::function<void()> refreshClientDialog;
    // Rows of the booking bar's free-slot menu (row i shows listDispo[i]) and
    // of the client picker.
    QList<DispoRowTexts> listTileDispo;
    QList<AnimalClientInfo> listTileClient;
    // The client picker's text field, and the widget that takes its focus.
    QLineEdit *controllerClientDialog = nullptr;
    QPointer<QWidget> focusClientDialog;
    // The booking bar while shown.
    QPointer<QWidget> flushbarAnimalClient;
    // The client in hand; every field "" when there is none.
    AnimalClientInfo animalClientSelected;
    // Service chosen in the booking bar, handed to the appointment editor,
    // and the codes of the animal's services it offers, with their names.
    QString codeSoinsSelected;
    QStringList listCodeSoins;
    QStringList listDescSoins;
    // Past appointments of the client in hand; free slots the booking bar proposes.
    QList<CaseHorairePtr> listCaseHoraireAnimal;
    QList<CaseHorairePtr> listDispo;
};
