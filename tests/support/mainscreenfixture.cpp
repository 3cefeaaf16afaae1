/*
 * Provides the fixture's life cycle around the real main screen. startFakeService() empties the
 * stored settings and starts a new fake service. open() saves an optional groomer name, registers
 * the canned answers, builds the window and waits until the screen is ready. closeScreen() deletes
 * the window and then the fake. waitUntilReady() polls a chain of conditions with a 20-second
 * limit each, and ends with calendarsSettled(), which matches each visible calendar's shown dates
 * against its own report and against the model.
 */
#include "support/mainscreenfixture.h"

#include "support/fakewebservice.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/preferencestore.h"

#include <QSettings>
#include <QtTest>

namespace {

// Start-up under a loaded machine can take long; a failure still ends.
constexpr int kReadyMs = 20000;

// Keeps only the date of each visible date-time, in order, so the model's view can be compared
// with a widget's list of dates.
QList<QDate> datesOf(const CalendarViewChangedDetails &details)
{
    QList<QDate> dates;
    for (const QDateTime &d : details.visibleDates)
        dates << d.date();
    return dates;
}

} // namespace

void MainScreenFixture::startFakeService()
{
    // The same organization and application names that the test main sets, so a preference left by
    // an earlier test function cannot reach this one.
    QSettings(QStringLiteral("Brindel"), QStringLiteral("Brindel")).clear();
    salon = CannedSalon();
    fake = new FakeWebService;
    QVERIFY(fake->isListening());
}

void MainScreenFixture::closeScreen()
{
    // The window is deleted first, while the fake service it may still use exists; base is only
    // reset here, not deleted.
    delete window;
    window = nullptr;
    base = nullptr;
    delete fake;
    fake = nullptr;
}

void MainScreenFixture::openScreen(const QString &pageKey, std::chrono::milliseconds refresh)
{
    window = new AppWindow;
    window->resize(windowSize);
    base = new Page;
    window->pageStack()->push(base);
    // main is a QPointer, so it reads null once the screen is destroyed along with the window.
    main = new MainCalendar(pageKey, refresh);
    base->openPage(main);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void MainScreenFixture::open(const QString &nomToiletteur, std::chrono::milliseconds refresh)
{
    // An empty name writes nothing, and the comparison at the end is skipped too.
    if (!nomToiletteur.isEmpty())
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), nomToiletteur);
    // The replies are registered before openScreen(), so the screen's first requests find them.
    salon.answer(*fake);
    openScreen(QStringLiteral("CLE-OUVERTE"), refresh);
    // A failed QVERIFY only returns from the helper that ran it, so each step checks for failure
    // before waiting on a screen that may not exist.
    if (QTest::currentTestFailed())
        return;
    waitUntilReady();
    if (QTest::currentTestFailed())
        return;
    if (!nomToiletteur.isEmpty())
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, nomToiletteur);
}

void MainScreenFixture::waitUntilReady()
{
    // "-1" stands for no groomer selected yet; main is tested first because the QPointer empties
    // if the screen is gone.
    QTRY_VERIFY_WITH_TIMEOUT(main && main->mainSession().groomers().idToiletteurSelected != QLatin1String("-1"), kReadyMs);
    QTRY_VERIFY_WITH_TIMEOUT(main->mainSession().state().paramApp.has_value(), kReadyMs);
    // The expected counts are known only for the canned salon, so these checks run only on the
    // fake service.
    if (fake) {
        // The replies handled, not only the requests seen.
        QTRY_VERIFY_WITH_TIMEOUT(fake->count(CannedSalon::kBoardingGroomers) > 0, kReadyMs);
        // Equal sizes show the replies were parsed into the session, e.g. three canned statuses
        // give a listStatut of three.
        QTRY_COMPARE_WITH_TIMEOUT(main->mainSession().state().listStatut.size(), salon.statuses.size(), kReadyMs);
        QTRY_COMPARE_WITH_TIMEOUT(main->mainSession().groomers().listToiletteurPension.size(), salon.boardingGroomers.size(), kReadyMs);
    }
    // Both loading flags and the settled calendars are tested in one condition, so all of them
    // must hold at the same moment.
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoadingList && !calendar().isLoadingCalendar && calendarsSettled(),
                             kReadyMs);
}

void MainScreenFixture::waitForRest()
{
    QTRY_VERIFY(!calendar().isLoadingCalendar);
    QTRY_VERIFY(!main->isLoadingList);
}

bool MainScreenFixture::calendarsSettled() const
{
    // False while the screen is gone or the model holds no view change yet.
    if (!main || !calendar().visibleDates)
        return false;
    // The single, boarding and per-groomer calendars; null or hidden ones are skipped below.
    QList<CalendarWidget *> front{main->calendarArea()->singleCalendar(), main->calendarArea()->pensionCalendar()};
    front += main->calendarArea()->groomerCalendars();
    const QList<QDate> held = datesOf(*calendar().visibleDates);
    bool any = false;
    for (CalendarWidget *calendar : std::as_const(front)) {
        if (!calendar || !calendar->isVisible())
            continue;
        any = true;
        const QList<QDate> shown = calendar->visibleDates();
        // A report that differs from the shown dates means a view change is still queued; the
        // model must also hold the same dates in the same order.
        if (calendar->reportedDates() != shown || held != shown)
            return false;
    }
    // Stays false when no calendar is visible, so a screen showing none never counts as settled.
    return any;
}
