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

const QString kToiletteurs = QStringLiteral(
    R"([{"idToiletteur":"11","prenomToiletteur":"Émilie"},)"
    R"({"idToiletteur":"12","prenomToiletteur":"Mathieu"},)"
    R"({"idToiletteur":"13","prenomToiletteur":"Chloé"}])");

const QString kStatuts = QStringLiteral(
    R"([{"idStatut":"1","couleur":"#2196F3"},{"idStatut":"3","couleur":"#4CAF50"},)"
    R"({"idStatut":"101","couleur":"#42069F"},{"idStatut":"102","couleur":"#9C27B0"}])");

const QString kPensionnaires = QStringLiteral(
    R"([{"idToiletteur":"21","prenomToiletteur":"Chenil"},)"
    R"({"idToiletteur":"22","prenomToiletteur":"Félix"}])");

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
    QSettings(QStringLiteral("Brindel"), QStringLiteral("Brindel")).clear();
    fake = new FakeWebService;
    QVERIFY(fake->isListening());
}

void MainScreenFixture::closeScreen()
{
    delete window;
    window = nullptr;
    base = nullptr;
    delete fake;
    fake = nullptr;
}

void MainScreenFixture::replyStartup()
{
    fake->reply("validateLicenseKeyAndOptions.php", "ok~Salon~x~12~admin~CLE");
    fake->reply("getParam_V10.php", R"([{"hreOuverture":"09:00","hreFermeture":"17:00"}])");
    fake->reply("getStatut.php", kStatuts);
    fake->reply("getToiletteurBySessionV3.php", kToiletteurs);
    fake->reply("getToiletteurPension.php", kPensionnaires);
    fake->reply("getNbAttente_V1.php", "0");
    fake->reply("getFactureNonPaye.php", "0");
    fake->reply("getLatestVersionIos.php", "3.2.30");
}

void MainScreenFixture::openScreen(const QString &pageKey, std::chrono::milliseconds refresh)
{
    window = new AppWindow;
    window->resize(windowSize);
    base = new Page;
    window->pageStack()->push(base);
    main = new MainCalendar(pageKey, refresh);
    base->openPage(main);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void MainScreenFixture::open(const QString &nomToiletteur, std::chrono::milliseconds refresh)
{
    if (!nomToiletteur.isEmpty())
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), nomToiletteur);
    replyStartup();
    openScreen(QStringLiteral("CLE-OUVERTE"), refresh);
    if (QTest::currentTestFailed())
        return;
    waitUntilReady();
    if (QTest::currentTestFailed())
        return;
    if (!nomToiletteur.isEmpty())
        QCOMPARE(main->nomToiletteurSelected, nomToiletteur);
    QCOMPARE(main->heureFinJour, 18.0);
}

void MainScreenFixture::waitUntilReady()
{
    QTRY_VERIFY_WITH_TIMEOUT(main && main->idToiletteurSelected != QLatin1String("-1"), kReadyMs);
    QTRY_VERIFY_WITH_TIMEOUT(main->paramApp.has_value(), kReadyMs);
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoadingList && !main->isLoadingCalendar && calendarsSettled(),
                             kReadyMs);
}

void MainScreenFixture::waitForRest()
{
    QTRY_VERIFY(!main->isLoadingCalendar);
    QTRY_VERIFY(!main->isLoadingList);
}

bool MainScreenFixture::calendarsSettled() const
{
    if (!main || !main->visibleDates)
        return false;
    QList<CalendarWidget *> front{main->singleCalendar(), main->pensionCalendar()};
    front += main->groomerCalendars();
    const QList<QDate> held = datesOf(*main->visibleDates);
    bool any = false;
    for (CalendarWidget *calendar : std::as_const(front)) {
        if (!calendar || !calendar->isVisible())
            continue;
        any = true;
        const QList<QDate> shown = calendar->visibleDates();
        if (calendar->reportedDates() != shown || held != shown)
            return false;
    }
    return any;
}
