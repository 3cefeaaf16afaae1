#include "support/backgroundgate.h"
#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/loginpage.h"
#include "app/pagestack.h"
#include "app/session.h"
#include "app/welcomepage.h"
#include "mainscreen/load/calendarloader.h"
#include "mainscreen/maincalendar.h"
#include "net/webservice.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/preferencestore.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/toast.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

const QString kCheck = CannedSalon::kAccountCheck;
const QString kCalendar = CannedSalon::kCalendar;

// The start-up endpoints after the account check.
const QStringList kStartup = {CannedSalon::kSettings, CannedSalon::kStatuses, CannedSalon::kGroomers,
                              CannedSalon::kBoardingGroomers};

} // namespace

// The main screen closing (sign-out, the window going) while its work is
// still under way: late replies, the refresh timer, queued view changes.
class TestMainClosing : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Endpoints posted since watchPosts().
    QStringList posted;
    QMetaObject::Connection watching;

    void watchPosts()
    {
        posted.clear();
        watching = connect(&webService(), &WebService::requestPosted, this,
                           [this](const QString &endpoint, const FormFields &) { posted << endpoint; });
    }

    // Lets late replies, timers and deferred deletions run their course.
    void settle(int ms = 700)
    {
        QTest::qWait(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Page *top() const { return window->pageStack()->top(); }

    static void accountCheckAnswers()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("accepted") << CannedSalon().accountCheckReply();
        QTest::newRow("refused") << QStringLiteral("non");
    }

    // Events run but the closed screen is not deleted yet: what a reply
    // already queued behind the sign-out finds.
    void runWithoutDeleting(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    static int pagesAlive(const QMetaObject &kind)
    {
        int n = 0;
        for (QWidget *w : QApplication::allWidgets())
            n += kind.cast(w) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        startFakeService();
        salon.emptyCalendars = true;
    }

    void cleanup()
    {
        disconnect(watching);
        closeScreen();
        ToastView::dismiss();
    }

    void signOutWhileTheStartUpRepliesAreLate()
    {
        salon.answer(*fake);
        for (const QString &endpoint : kStartup)
            fake->reply(endpoint, FakeAnswer::text("[]").late(300));
        PreferenceStore().setText(kLicenseKeyPreference, QStringLiteral("CLE"));
        openScreen();
        QTRY_VERIFY(main->mainSession().refreshTimer());
        watchPosts();
        main->frame().logout();
        settle();
        QVERIFY(main.isNull());
        QVERIFY(qobject_cast<LoginPage *>(top()));
        QCOMPARE(posted, QStringList());
        QVERIFY(session().listNomToiletteurGlobale().isEmpty());
    }

    void signOutWhileTheAccountCheckIsLate_data()
    {
        accountCheckAnswers();
    }

    void signOutWhileTheAccountCheckIsLate()
    {
        QFETCH(QString, answer);
        salon.answer(*fake);
        fake->reply(kCheck, FakeAnswer::text(answer).late(200));
        openScreen();
        QTRY_COMPARE(fake->count(kCheck), 1);
        watchPosts();
        main->frame().logout();
        settle();
        QVERIFY(main.isNull());
        QCOMPARE(posted, QStringList());
        // Only the welcome page's sign-in remains: no second page came up.
        QCOMPARE(window->pageStack()->depth(), 3);
        QVERIFY(qobject_cast<LoginPage *>(top()));
        QCOMPARE(window->findChildren<LoginPage *>().size(), 1);
    }

    // The account check answers after the sign-out, before the closed screen
    // is deleted: it starts nothing and opens no page.
    void anAnswerReachingTheClosedScreen_data()
    {
        accountCheckAnswers();
    }

    void anAnswerReachingTheClosedScreen()
    {
        QFETCH(QString, answer);
        salon.answer(*fake);
        fake->reply(kCheck, FakeAnswer::text(answer).late(100));
        openScreen();
        QTRY_COMPARE(fake->count(kCheck), 1);
        QTest::qWait(10);
        watchPosts();
        const int loginPages = pagesAlive(LoginPage::staticMetaObject);
        main->frame().logout();
        runWithoutDeleting(600);
        QVERIFY(main);
        QCOMPARE(posted, QStringList());
        QVERIFY(!main->mainSession().refreshTimer());
        // The welcome page's own sign-in page only.
        QCOMPARE(pagesAlive(LoginPage::staticMetaObject), loginPages + 1);
        QCOMPARE(pagesAlive(MainCalendar::staticMetaObject), 1);
        settle(50);
        QVERIFY(main.isNull());
        QCOMPARE(pagesAlive(LoginPage::staticMetaObject), loginPages + 1);
    }

    // The account check refuses the key while a menu of the screen is open:
    // the menu goes with the screen, and none of its entries can reach it.
    void aMenuOfTheScreenGoesWithIt_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("view") << QStringLiteral("viewButton");
        QTest::newRow("more") << QStringLiteral("moreButton");
        QTest::newRow("groomers") << QStringLiteral("groomerButton");
    }

    void aMenuOfTheScreenGoesWithIt()
    {
        QFETCH(QString, button);
        salon.answer(*fake);
        fake->reply(kCheck, FakeAnswer::text(QStringLiteral("non")).late(300));
        openScreen();
        auto *opener = main->findChild<QAbstractButton *>(button);
        QVERIFY(opener);
        opener->click();
        QCOMPARE(openLayers<ChoiceMenu>(window).size(), 1);
        QPointer<ChoiceMenu> menu = openLayers<ChoiceMenu>(window).first();
        QTRY_VERIFY(main.isNull());
        QVERIFY(qobject_cast<LoginPage *>(top()));
        QTRY_VERIFY(menu.isNull());
    }

    // A view change still queued when the screen closes reloads nothing.
    void signOutWithAViewChangeStillQueued()
    {
        open();
        watchPosts();
        main->frame().gotoNextCalendar();
        main->frame().logout();
        settle();
        QVERIFY(main.isNull());
        QCOMPARE(posted, QStringList());
    }

    void signOutJustAsTheRefreshTicks()
    {
        salon.answer(*fake);
        openScreen(QStringLiteral("CLE-OUVERTE"), 20ms);
        waitUntilReady();
        QTRY_VERIFY(fake->count(kCalendar) >= 2);
        watchPosts();
        main->frame().logout();
        settle();
        QVERIFY(main.isNull());
        QCOMPARE(posted, QStringList());
    }

    // A failed load's toast is showing over the window when the screen goes.
    void signOutUnderTheFailureToast()
    {
        open();
        fake->dropConnection(kCalendar);
        main->frame().onPressFabRefresh();
        QTRY_VERIFY(ToastView::isVisible());
        main->frame().logout();
        settle(100);
        QVERIFY(main.isNull());
        delete window;
        window = nullptr;
        QVERIFY(!ToastView::isVisible());
        QVERIFY(!ToastView::current());
    }

    // The screen goes while a reply is still being decoded off the UI
    // thread: the work ends on its own, nothing reaches the closed screen.
    void closedWhileAReplyIsDecoded_data()
    {
        QTest::addColumn<bool>("windowGoes");
        QTest::newRow("sign-out") << false;
        QTest::newRow("window closed") << true;
    }

    void closedWhileAReplyIsDecoded()
    {
        QFETCH(bool, windowGoes);
        open();
        waitForRest();
        auto gate = std::make_unique<BackgroundGate>();
        QPointer<CalendarLoader> loader = main->calendarModel().loader();
        main->frame().onPressFabRefresh();
        QTRY_COMPARE(loader->buildsRunning(), 1);
        watchPosts();
        if (windowGoes) {
            delete window;
            window = nullptr;
            QVERIFY(main.isNull());
            QVERIFY(loader.isNull());
        } else {
            main->frame().logout();
        }
        // The closed screen is not deleted yet when the work comes back.
        gate->open();
        backgroundPool()->waitForDone();
        runWithoutDeleting(100);
        if (loader)
            QCOMPARE(loader->buildsRunning(), 0);
        gate.reset();
        settle(100);
        QVERIFY(main.isNull());
        QCOMPARE(posted, QStringList());
        QVERIFY(!ToastView::isVisible());
    }

    // The window goes with the screen on it, at every stage of its start-up.
    void windowClosedDuringTheStartUp_data()
    {
        QTest::addColumn<int>("afterMs");
        for (int ms : {0, 5, 20, 60, 150, 400})
            QTest::newRow(qPrintable(QString::number(ms) + " ms")) << ms;
    }

    void windowClosedDuringTheStartUp()
    {
        QFETCH(int, afterMs);
        salon.answer(*fake);
        for (const QString &endpoint : kStartup)
            fake->reply(endpoint, FakeAnswer::text(QStringLiteral("[]")).late(50));
        fake->reply(kCalendar, FakeAnswer::text(QStringLiteral("[]")).late(50));
        openScreen(QStringLiteral("CLE-OUVERTE"), 30ms);
        QTest::qWait(afterMs);
        watchPosts();
        delete window;
        window = nullptr;
        QVERIFY(main.isNull());
        settle(300);
        QCOMPARE(posted, QStringList());
        QVERIFY(session().listNomToiletteurGlobale().isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestMainClosing)
#include "tst_mainclosing.moc"
