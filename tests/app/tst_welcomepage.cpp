/*
 * Tests how CalendarApp::build starts the app: the window opens on a welcome page and then routes,
 * by the stored license key and the OS kind, to the sign-in page or the main calendar. shape()
 * renders the page stack from bottom to top as words such as "welcome login(autoOpen)" or
 * "main(K-42)", so each routing case compares a single string. The OS kind and the key are global
 * state set by the tests, which is why cleanup resets both along with the window.
 */
#include "support/cannedsalon.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"

#include "app/appwindow.h"
#include "app/calendarapp.h"
#include "app/loginpage.h"
#include "app/pagestack.h"
#include "app/welcomepage.h"
#include "mainscreen/maincalendar.h"
#include "net/webservice.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using StoredKey = std::optional<QString>;

class TestWelcomePage : public QObject
{
    Q_OBJECT
private:
    AppWindow *window = nullptr;

    // Any other page kind becomes "?", so an unexpected page shows up in the string and fails the
    // comparison.
    QString shape() const
    {
        QStringList names;
        for (Page *p : window->pageStack()->pages()) {
            if (qobject_cast<WelcomePage *>(p))
                names << "welcome";
            else if (auto *login = qobject_cast<LoginPage *>(p))
                names << (login->autoOpen() ? "login(autoOpen)" : "login");
            else if (auto *main = qobject_cast<MainCalendar *>(p))
                names << "main(" + main->pageLicense + ")";
            else
                names << "?";
        }
        return names.join(' ');
    }

private slots:
    void cleanup()
    {
        delete window;
        window = nullptr;
        resetOsKindForTesting();
        // Without this, a key stored by one test or row would change the routing of the next.
        PreferenceStore().remove("licenseKey");
    }

    void buildShowsTheWelcomePageFirst()
    {
        window = CalendarApp::build();
        QCOMPARE(window->windowTitle(), QStringLiteral("Brindel"));
        auto *welcome = qobject_cast<WelcomePage *>(window->pageStack()->top());
        QVERIFY(welcome);
        const auto labels = welcome->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->text(), QStringLiteral("Brindel chargement en cours ..."));
        // The welcome page's background is read from its palette's Window role.
        QCOMPARE(welcome->palette().color(QPalette::Window), QColor(0x94, 0x0C, 0x4B));
    }

    void routing_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::addColumn<StoredKey>("stored");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no key: sign-in over welcome")
            << OsKind::Linux << StoredKey() << "welcome login(autoOpen)";
        QTest::newRow("a key: main screen alone")
            << OsKind::Linux << StoredKey("K-42") << "main(K-42)";
        // A stored key that is empty still routes to the main screen, whose license then shows as
        // "main()".
        QTest::newRow("empty key counts as a key")
            << OsKind::Linux << StoredKey("") << "main()";
        QTest::newRow("windows keeps welcome under the main screen")
            << OsKind::Windows << StoredKey("K-42") << "welcome main(K-42)";
        QTest::newRow("windows without a key")
            << OsKind::Windows << StoredKey() << "welcome login(autoOpen)";
        QTest::newRow("android: like every other system")
            << OsKind::Android << StoredKey("K") << "main(K)";
    }

    void routing()
    {
        QFETCH(OsKind, os);
        QFETCH(StoredKey, stored);
        QFETCH(QString, expected);
        setOsKindForTesting(os);
        // Only rows with a key store one; rows without a key rely on cleanup having removed the
        // previous one.
        if (stored)
            PreferenceStore().setText("licenseKey", *stored);
        window = CalendarApp::build();
        window->show();
        // Routing happens after the event loop runs, so the check retries until it matches.
        QTRY_COMPARE(shape(), expected);
        // And nothing further happens.
        QTest::qWait(100);
        // After the 100 ms wait the stack must still be the same, not moved on by a late step.
        QCOMPARE(shape(), expected);
    }

    // The stored key's check leaves before the window is first laid out,
    // and the main screen takes its reply rather than asking again.
    void aStoredKeyIsCheckedOnceFromTheStart()
    {
        FakeWebService fake;
        CannedSalon salon;
        salon.emptyCalendars = true;
        salon.answer(fake);
        setOsKindForTesting(OsKind::Linux);
        PreferenceStore().setText("licenseKey", "K-42");
        // The spy is made before build, so that a request posted during build itself is caught.
        QSignalSpy posted(&webService(), &WebService::requestPosted);
        window = CalendarApp::build();
        // The single account check has already been posted when build returns, before show lays
        // the window out.
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted.at(0).at(0).toString(), CannedSalon::kAccountCheck);
        window->show();
        QTRY_COMPARE(shape(), QStringLiteral("main(K-42)"));
        // Accepted: the groomers are asked with the reply's key.
        QTRY_COMPARE_WITH_TIMEOUT(fake.count(CannedSalon::kGroomers), 1, 20000);
        // Still one account check after the main screen loaded: it used the reply from the start
        // instead of asking again.
        QCOMPARE(fake.count(CannedSalon::kAccountCheck), 1);
    }

    void macosWaitsASecondWithoutBlocking()
    {
        setOsKindForTesting(OsKind::MacOS);
        PreferenceStore().setText("licenseKey", "K-9");
        window = CalendarApp::build();
        // Started after the welcome page's timer: what it reads is never more
        // than the time that timer has run, however slow this machine is.
        QElapsedTimer sinceWelcome;
        sinceWelcome.start();
        // -1 marks "not yet opened", so only the first opening of a MainCalendar is timed.
        qint64 mainOpenedAt = -1;
        connect(window->pageStack(), &PageStack::pageOpened, this, [&](Page *page) {
            if (qobject_cast<MainCalendar *>(page) && mainOpenedAt < 0)
                mainOpenedAt = sinceWelcome.elapsed();
        });
        // The event loop runs while the welcome page waits: the window is drawn.
        bool loopRanUnderWelcome = false;
        // The tick fires only while the event loop runs; seeing the welcome shape in it proves the
        // wait is not a blocking sleep.
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            if (shape() == QLatin1String("welcome"))
                loopRanUnderWelcome = true;
        });
        tick.start(50);
        window->show();
        // 300 ms is well under the second the welcome page waits, so normally only the welcome
        // page is on the stack.
        QTest::qWait(300);
        // A stalled machine may have let the second pass meanwhile.
        if (sinceWelcome.elapsed() < 900)
            QCOMPARE(shape(), QStringLiteral("welcome"));
        QTRY_COMPARE_WITH_TIMEOUT(shape(), QStringLiteral("main(K-9)"), 10000);
        // The shape must have been "welcome" on at least one tick.
        QVERIFY(loopRanUnderWelcome);
        // 900 rather than 1000: the clock started a moment after the timer.
        QVERIFY2(mainOpenedAt >= 900, qPrintable(QString::number(mainOpenedAt)));
    }
};

BRINDEL_TEST_MAIN(TestWelcomePage)
#include "tst_welcomepage.moc"
