#pragma once

#include "support/cannedsalon.h"

#include "mainscreen/calendar/calendararea.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/maincalendar.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/calendar/calendarwidget.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <chrono>

class AppWindow;
class FakeWebService;
class Page;

// The real main screen, opened as after a sign-in, for the tests that drive
// MainCalendar. A test class derives from QObject and then from this, calls
// startFakeService() (or points webService() at another service) in init()
// and closeScreen() in cleanup():
//
//     salon.accountType = QStringLiteral("user");   // before it opens
//     open(QStringLiteral("Tous"));   // the salon's answers, opened, ready
//     calendar().listCalendarController[1]->forward();
//
// A test that wants a reply of its own calls salon.answer(*fake), sets it,
// then openScreen().
class MainScreenFixture
{
protected:
    // Empty preferences, the salon as canned, and a fresh fake web service
    // that webService() uses.
    void startFakeService();
    // Closes the window (and the screen with it) and stops the fake service.
    void closeScreen();

    // The screen opened with `pageKey` over a base page of a shown window of
    // windowSize. Returns at once: nothing is answered yet.
    void openScreen(const QString &pageKey = QStringLiteral("CLE-OUVERTE"),
                    std::chrono::milliseconds refresh = MainSession::kRefreshPeriod);

    // The salon's answers, `nomToiletteur` saved as the groomer last chosen
    // (none: the account's own), openScreen() and waitUntilReady().
    void open(const QString &nomToiletteur = QString(),
              std::chrono::milliseconds refresh = MainSession::kRefreshPeriod);

    // The screen selected its groomer, holds the salon's settings (and, on
    // the fake service, the salon's statuses and boarding groomers), its
    // first calendar load answered (the veil starts on), no load runs, and
    // the calendars in front reported the dates they show.
    void waitUntilReady();
    // No load runs and the veil is off.
    void waitForRest();
    // Each calendar in front has reported the dates it shows (no view change
    // is still on its way) and the screen holds those dates. Before this, a
    // queued first report of one column can pull the others back to it.
    bool calendarsSettled() const;
    // The calendars' state, as its model holds it.
    const CalendarState &calendar() const { return main->calendarModel().state(); }

    CannedSalon salon;
    QSize windowSize{1200, 800};
    FakeWebService *fake = nullptr;
    AppWindow *window = nullptr;
    Page *base = nullptr;
    QPointer<MainCalendar> main;
};
