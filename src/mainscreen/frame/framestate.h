#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;

// What the main screen's frame holds itself: the drawer and "+" handles,
// the loading veil and the text fields of the app bar's searches.
struct FrameState
{
    // The drawer, opened by the app bar's menu button.
    QPointer<QWidget> scaffoldKey;
    // The "+" button.
    QPointer<QWidget> fabKey;
    // The loading veil over the calendar area; cleared by the first calendar load.
    bool isLoadingList = true;
    // Text fields of the app bar's searches; the expense dates are
    // year-month-day texts.
    QLineEdit *controllerSearchClient = nullptr;
    QLineEdit *controllerSearchDepense = nullptr;
    QLineEdit *controllerSearchRace = nullptr;
    QLineEdit *controllerSearchSoins = nullptr;
    QLineEdit *controllerSearchModeleHoraire = nullptr;
    QLineEdit *controllerSearchAttente = nullptr;
    QLineEdit *controllerSearchRecu = nullptr;
    QLineEdit *controllerDateDebutDepense = nullptr;
    QLineEdit *controllerDateFinDepense = nullptr;
};
