/*
 * Drives the whole main calendar screen against a fake web service. MainScreenFixture opens the
 * screen, and the fake answers each endpoint with canned salon replies, delays, error statuses or
 * dropped connections. The tests then read back the screen's session, groomer, display and
 * navigation state. Every request the WebService posts is recorded in order with its form fields
 * through requestPosted, so tests can check which endpoints were called, how often and with what.
 * Start-up runs the account check, then settings, statuses, groomers and boarding groomers, then
 * the waiting-list count, unpaid invoices and version; several tests break one link of that chain.
 */
#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/loginpage.h"
#include "app/pagestack.h"
#include "app/session.h"
#include "mainscreen/maincalendar.h"
#include "net/webservice.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/preferencestore.h"
#include "widgets/busyoverlay.h"

#include <QSettings>
#include <QTimer>
#include <QtTest>

using namespace std::chrono_literals;

// Registers both enums so they can be QTest data columns.
Q_DECLARE_METATYPE(OsKind)
Q_DECLARE_METATYPE(CalendarView)

namespace {

// Short aliases for the endpoint names, matched against recorded posts and the fake's per-endpoint
// counts.
const QString kCheck = CannedSalon::kAccountCheck;
const QString kParam = CannedSalon::kSettings;
const QString kStatut = CannedSalon::kStatuses;
const QString kToiletteur = CannedSalon::kGroomers;
const QString kPension = CannedSalon::kBoardingGroomers;
const QString kNbAttente = CannedSalon::kWaitingListCount;
const QString kFacture = CannedSalon::kUnpaidInvoices;
const QString kVersion = CannedSalon::kVersionIos;

// Builds a full canned settings reply in which only the opening and closing times vary, for the
// hour-range tests.
QString settingsJson(const QString &ouverture, const QString &fermeture)
{
    CannedSalon salon;
    salon.opening = ouverture;
    salon.closing = fermeture;
    return salon.settingsReply();
}

// One recorded request: its endpoint and form fields as posted.
struct Post
{
    QString endpoint;
    FormFields fields;
};

} // namespace

class TestMainCalendar : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Filled in emission order by the connection made in init and emptied there, so each test sees
    // only its own requests.
    QList<Post> posts;

    QStringList postedEndpoints() const
    {
        QStringList names;
        for (const Post &p : posts)
            names << p.endpoint;
        return names;
    }

    // "-1" is the selection before any groomer is chosen, so moving off it means the groomers
    // reply was handled. The settings endpoint must also have been hit exactly once.
    void waitUntilSettledWithoutSettings()
    {
        QTRY_VERIFY(main->mainSession().groomers().idToiletteurSelected != QLatin1String("-1"));
        QTRY_COMPARE(fake->count(kParam), 1);
    }

    // A fresh store reads what the screen saved.
    std::optional<QString> stored(const QString &key) { return PreferenceStore().text(key); }

private slots:
    void init()
    {
        startFakeService();
        windowSize = QSize(1000, 700);
        InstallSettings settings = installSettings();
        settings.accountCheckUser = QStringLiteral("verif+salon");
        // These credentials contain +, &, =, an accented letter and a space; the first recorded
        // post is compared field by field, so they must reach the account-check form unchanged.
        settings.accountCheckPassword = QStringLiteral("m&p=é 1");
        setInstallSettings(settings);
        posts.clear();
        // A lambda connection cannot be made unique, so cleanup removes it. Otherwise each init
        // would add one more connection and every request would be recorded once per earlier test.
        connect(&webService(), &WebService::requestPosted, this,
                [this](const QString &endpoint, const FormFields &fields) {
                    posts.append({endpoint, fields});
                });
    }

    void cleanup()
    {
        disconnect(&webService(), &WebService::requestPosted, this, nullptr);
        closeScreen();
        // Undoes setOsKindForTesting from tousKeepsTheViewOffPhones, so later tests see the real
        // platform.
        resetOsKindForTesting();
    }

    void startUpPostsInOrderWithTheirFields()
    {
        // The version is read trimmed.
        salon.latestVersion = QStringLiteral("3.2.30\n");
        salon.answer(*fake);
        openScreen();
        // Nothing opens before the account check has accepted the key.
        QCOMPARE(main->mainSession().state().typeCompte, QString());
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("-1"));
        waitUntilReady();
        QTRY_COMPARE(main->mainSession().state().latestVersion, QStringLiteral("3.2.30"));
        QTRY_COMPARE(main->mainSession().state().nbListeAttente, 4);

        // Checked first so that posts[0] to posts[4] exist below.
        QVERIFY(posts.size() >= 5);
        // The first five requests come in this fixed order; the requests after them are checked
        // only by count and fields, not by position.
        QCOMPARE(postedEndpoints().mid(0, 5), (QStringList{kCheck, kParam, kStatut, kToiletteur, kPension}));
        QCOMPARE(posts[0].fields, (FormFields{{"license", "CLE-OUVERTE"},
                                              {"username", "verif+salon"},
                                              {"password", "m&p=é 1"}}));
        // Settings and statuses with the key the screen was opened with.
        QCOMPARE(posts[1].fields, (FormFields{{"license", "CLE-OUVERTE"}}));
        QCOMPARE(posts[2].fields, (FormFields{{"license", "CLE-OUVERTE"}}));
        // The groomers with items 3 and 4 of the reply and the key of item 5.
        QCOMPARE(posts[3].fields,
                 (FormFields{{"license", "CLE-ITEM5"}, {"idToiletteur", "12"}, {"typeCompte", "admin"}}));
        QCOMPARE(posts[4].fields, (FormFields{{"license", "CLE-ITEM5"}}));

        // What follows the replies, each once.
        QCOMPARE(postedEndpoints().count(kNbAttente), 1);
        QCOMPARE(postedEndpoints().count(kFacture), 1);
        QCOMPARE(postedEndpoints().count(kVersion), 1);
        for (const Post &p : posts) {
            if (p.endpoint == kNbAttente)
                QCOMPARE(p.fields, (FormFields{{"license", "CLE-ITEM5"}}));
            if (p.endpoint == kFacture)
                QCOMPARE(p.fields, (FormFields{{"idkey", "FACT+1"}, {"token", "jeton&x"}}));
            if (p.endpoint == kVersion)
                QCOMPARE(p.fields, FormFields{});
        }
        // The unpaid-invoice count of 2 comes from the invoice reply and is polled, since that
        // reply can land after the checks above.
        QTRY_COMPARE(main->mainSession().state().nbFactureNonPaye, 2);

        QCOMPARE(main->mainSession().state().typeCompte, QStringLiteral("admin"));
        QCOMPARE(main->mainSession().state().idToiletteurSession, QStringLiteral("12"));
        // The session state takes the key from the check reply, while the page and the top-level
        // session keep the key the screen was opened with.
        QCOMPARE(main->mainSession().state().license, QStringLiteral("CLE-ITEM5"));
        QCOMPARE(main->pageLicense, QStringLiteral("CLE-OUVERTE"));
        QCOMPARE(session().licenseGlobale, QStringLiteral("CLE-OUVERTE"));
        QCOMPARE(orEmpty(main->mainSession().state().paramApp->nomSalon), QStringLiteral("Salon Poil Doux"));
        QCOMPARE(orEmpty(main->mainSession().state().listStatut.at(1).statut), QStringLiteral("Confirmé"));
        QVERIFY(main->mainSession().refreshTimer() && main->mainSession().refreshTimer()->isActive());
        // 300000 ms, five minutes, is the interval when openScreen is called without one;
        // refreshTicksBySection passes 100 ms instead.
        QCOMPARE(main->mainSession().refreshTimer()->interval(), 300000);
        // The key is never shown.
        for (const QString &text : visibleLabelTexts(main))
            QVERIFY(!text.contains(QStringLiteral("CLE-")));
    }

    void groomerListsAndOwnGroomer()
    {
        open();
        // The list holds the three groomers of the reply plus "Tous" with id 1001 at the end. Only
        // the three real groomers get a calendar controller and a multi-select entry, and each
        // entry uses the name as both value and label.
        QCOMPARE(main->mainSession().groomers().listNomToiletteur, (QStringList{"Émilie", "Mathieu", "Chloé", "Tous"}));
        QCOMPARE(main->mainSession().groomers().listIdToiletteur, (QStringList{"11", "12", "13", "1001"}));
        QCOMPARE(calendar().listCalendarController.size(), 3);
        QCOMPARE(calendar().listCalendarController.first(), calendar().calendarController);
        QCOMPARE(main->mainSession().groomers().setToiletteurAffiche, (QStringList{"Émilie", "Mathieu", "Chloé"}));
        QCOMPARE(main->mainSession().groomers().listMultiSelectToiletteur.size(), 3);
        QCOMPARE(main->mainSession().groomers().listMultiSelectToiletteur.at(2).value, QStringLiteral("Chloé"));
        QCOMPARE(main->mainSession().groomers().listMultiSelectToiletteur.at(2).label, QStringLiteral("Chloé"));
        // Mathieu, id 12, is the own groomer from the account-check reply (the idToiletteur of
        // posts[3]), and the choice is saved under nomToiletteur.
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Mathieu"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        QCOMPARE(stored(QStringLiteral("nomToiletteur")), std::optional<QString>("Mathieu"));
        QCOMPARE(main->mainSession().groomers().listNomToiletteurPension, (QStringList{"Sophie", "Félix"}));
        QCOMPARE(main->mainSession().groomers().listIdToiletteurPension, (QStringList{"21", "22"}));
        // The boarding list keeps full records, so "Roy" is read from the nomToiletteur of the
        // first record, not from the name list.
        QCOMPARE(orEmpty(main->mainSession().groomers().listToiletteurPension.first().nomToiletteur), QStringLiteral("Roy"));
        // The top-level lists are the screen's own.
        QCOMPARE(&session().listNomToiletteurGlobale(), &main->mainSession().groomers().listNomToiletteur);
        QCOMPARE(&session().listIdToiletteurPensionGlobale(), &main->mainSession().groomers().listIdToiletteurPension);
        QCOMPARE(session().listIdToiletteurGlobale().last(), QStringLiteral("1001"));
        // The first calendar load lifts the veil.
        QTRY_VERIFY(!main->isLoadingList);
        QVERIFY(!main->findChild<BusyOverlay *>(QStringLiteral("loadingVeil"))->isVisible());
    }

    void ownGroomerMissingStartsOnTheFirst()
    {
        // An own groomer that is absent from the list falls back on the first groomer, and the
        // account type "user" is still taken from the reply.
        salon.ownGroomer = QStringLiteral("99");
        salon.accountType = QStringLiteral("user");
        open();
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Émilie"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("11"));
        QCOMPARE(main->mainSession().state().typeCompte, QStringLiteral("user"));
    }

    void refusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        // Every row is a 200 reply that is still refused: a bare "error", six items ending in
        // "error", one item too few, and nothing at all.
        QTest::newRow("error") << 200 << "error";
        QTest::newRow("error inside six items") << 200 << "a~b~c~1~admin~error";
        QTest::newRow("five items") << 200 << "a~b~c~1~admin";
        QTest::newRow("empty") << 200 << "";
    }

    void refusal()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        // A stored key shows that a refusal leaves the saved key in place.
        PreferenceStore().setText(QStringLiteral("licenseKey"), QStringLiteral("CLE-STOCKEE"));
        salon.answer(*fake);
        fake->reply(kCheck, status, reply);
        // With a 50 ms refresh interval, any running timer would tick several times during the 300
        // ms wait below; a single recorded post shows that none started.
        openScreen(QStringLiteral("CLE-STOCKEE"), 50ms);
        // On refusal the login page is pushed with autoOpen off, and the main page leaves the
        // stack and is deleted, leaving only base and login.
        QTRY_VERIFY(qobject_cast<LoginPage *>(window->pageStack()->top()));
        auto *login = qobject_cast<LoginPage *>(window->pageStack()->top());
        QVERIFY(!login->autoOpen());
        QCOMPARE(window->pageStack()->pages(), (QList<Page *>{base, login}));
        QTRY_VERIFY(main.isNull());
        QCOMPARE(stored(QStringLiteral("licenseKey")), std::optional<QString>("CLE-STOCKEE"));
        // Nothing else loads and no timer ticks.
        QTest::qWait(300);
        QCOMPARE(postedEndpoints(), QStringList{kCheck});
    }

    void noReplyLoadsNothingAndStartsNoTimer()
    {
        salon.answer(*fake);
        // The account check never gets an answer. The screen must stay up with its veil, with no
        // timer and no other request.
        fake->dropConnection(kCheck);
        openScreen(QStringLiteral("CLE"), 50ms);
        // Allows up to 10 s for the check to be posted, then half a second more for anything else
        // to be sent.
        QTRY_VERIFY_WITH_TIMEOUT(fake->count(kCheck) >= 1, 10000);
        QTest::qWait(500);
        QCOMPARE(window->pageStack()->top(), main.data());
        QVERIFY(!main->mainSession().refreshTimer());
        QCOMPARE(postedEndpoints(), QStringList{kCheck});
        QVERIFY(main->isLoadingList);
        QVERIFY(main->findChild<BusyOverlay *>(QStringLiteral("loadingVeil"))->isVisible());
    }

    void hourRangeFromTheOpeningHours_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<double>("debut");
        QTest::addColumn<double>("fin");
        QTest::newRow("nine to five") << settingsJson("09:00", "17:00") << 8.0 << 18.0;
        QTest::newRow("half past nine to a quarter to six") << settingsJson("09:30", "17:45") << 9.0 << 19.0;
        // "[]" carries no settings, so the range is the no-settings one of 7 to 20.
        QTest::newRow("no settings") << "[]" << 7.0 << 20.0;
    }

    void hourRangeFromTheOpeningHours()
    {
        QFETCH(QString, settings);
        QFETCH(double, debut);
        QFETCH(double, fin);
        salon.answer(*fake);
        fake->reply(kParam, settings);
        openScreen();
        // Waits for the groomer selection and a single settings request before reading the hours,
        // which are set once both are handled.
        QTRY_VERIFY(main->mainSession().groomers().idToiletteurSelected != QLatin1String("-1"));
        QTRY_VERIFY(postedEndpoints().contains(kParam) && fake->count(kParam) == 1);
        QTRY_COMPARE(calendar().heureDebutJour, debut);
        QTRY_COMPARE(calendar().heureFinJour, fin);
    }

    void settingsArrivingAfterTheGroomersStillSetTheHours()
    {
        salon.answer(*fake);
        // Settings arrive 2 s late, so the groomers reply is handled first.
        fake->replyLate(kParam, 2000, settingsJson("09:30", "17:45"));
        openScreen();
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        // Once the saved choice is applied (after the groomers' handler), the
        // hours without settings; the settings' own when they come.
        QTRY_COMPARE(calendar().heureDebutJour, 7.0);
        QTRY_COMPARE(calendar().heureDebutJour, 9.0);
        QCOMPARE(calendar().heureFinJour, 19.0);
        // Settings arriving last set the lower bound 45 days back for one groomer.
        QVERIFY(qAbs(calendar().dateDebutCharge.daysTo(QDateTime::currentDateTime()) - 45) <= 1);
    }

    void noSettingsNoBadgeRequests()
    {
        salon.answer(*fake);
        // With settings failing, neither the invoice nor the version request is sent, and the
        // hours stay at the no-settings 7 to 20.
        fake->reply(kParam, 500, "erreur");
        openScreen();
        waitUntilSettledWithoutSettings();
        // The 200 ms wait gives any request that would follow the settings time to be recorded.
        QTest::qWait(200);
        QVERIFY(!main->mainSession().state().paramApp);
        QVERIFY(!postedEndpoints().contains(kFacture));
        QVERIFY(!postedEndpoints().contains(kVersion));
        QCOMPARE(calendar().heureDebutJour, 7.0);
        QCOMPARE(calendar().heureFinJour, 20.0);
    }

    void aLaterFailedSettingsLoadKeepsThePreviousSettings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        // The 500 row carries a well-formed 06:00 to 22:00 body, so the status alone must cause
        // the rejection. The second row is a 200 with no settings in it.
        QTest::newRow("status 500") << 500 << settingsJson("06:00", "22:00");
        QTest::newRow("empty array") << 200 << "[]";
    }

    void aLaterFailedSettingsLoadKeepsThePreviousSettings()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        open();
        // 18.0 comes from the canned 09:00 to 17:00 settings, and it must survive the failed
        // second load.
        QTRY_COMPARE(calendar().heureFinJour, 18.0);
        fake->reply(kParam, status, reply);
        // Reloads the settings directly; the count reaching 2 shows that the second request went
        // out.
        main->mainSession().getParamApp();
        QTRY_COMPARE(fake->count(kParam), 2);
        QTest::qWait(200);
        QCOMPARE(orEmpty(main->mainSession().state().paramApp->hreOuverture), QStringLiteral("09:00"));
        QCOMPARE(calendar().heureDebutJour, 8.0);
        QCOMPARE(calendar().heureFinJour, 18.0);
    }

    void failedStatusesLeaveTheListEmpty()
    {
        salon.answer(*fake);
        // A valid statuses body with status 500 must still be dropped.
        fake->reply(kStatut, 500, salon.statusesReply());
        openScreen();
        QTRY_VERIFY(main->mainSession().state().paramApp.has_value());
        QTRY_COMPARE(fake->count(kStatut), 1);
        QTest::qWait(100);
        QVERIFY(main->mainSession().state().listStatut.isEmpty());
    }

    void failedGroomerLoadSelectsNobody()
    {
        salon.answer(*fake);
        fake->reply(kToiletteur, 500, salon.groomersReply());
        openScreen();
        QTRY_COMPARE(fake->count(kToiletteur), 1);
        QTRY_VERIFY(main->mainSession().state().paramApp.has_value());
        QTest::qWait(200);
        QVERIFY(main->mainSession().groomers().listNomToiletteur.isEmpty());
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("-1"));
        // Choosing with no list (the "Horaire" tab, say) selects nobody and saves nothing.
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Tous"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("-1"));
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QString());
        QCOMPARE(stored(QStringLiteral("nomToiletteur")), std::optional<QString>());
        // With no groomer selected, no waiting-list count is requested and the veil stays up.
        QVERIFY(!postedEndpoints().contains(kNbAttente));
        QVERIFY(main->isLoadingList);
    }

    void preferencesOfAnEmptyStore()
    {
        salon.answer(*fake);
        openScreen();
        // Before the load the defaults of absent keys show already: the
        // calendar drawn while the groomers come does not change its slots
        // once an empty store is read (they were 35 high, then 31.25).
        QCOMPARE(main->displaySettings().state().calendarFontSize, 12.5);
        QCOMPARE(main->displaySettings().state().cellHeight, 25.0);
        QVERIFY(!main->displaySettings().state().groupRdvWeek);
        QCOMPARE(main->calendarArea()->singleCalendar()->settings().timeSlot.slotHeight, 31.25);
        waitUntilReady();
        QCOMPARE(main->calendarArea()->singleCalendar()->settings().timeSlot.slotHeight, 31.25);
        QTRY_COMPARE(main->displaySettings().state().calendarFontSize, 12.5);
        QCOMPARE(main->displaySettings().state().calendarEchelle, 15.0);
        QCOMPARE(main->displaySettings().state().cellHeight, 25.0);
        QVERIFY(!main->displaySettings().state().groupRdvWeek);
        QVERIFY(!main->displaySettings().state().groupRdvDay);
        QVERIFY(!main->displaySettings().state().infoAbrege);
        QCOMPARE(main->displaySettings().state().mapApp, QStringLiteral("Google Maps"));
        QCOMPARE(main->displaySettings().state().nonWorkingDays(), QList<int>());
        QCOMPARE(main->displaySettings().state().pensionCellEchelle, 60);
        QCOMPARE(main->displaySettings().state().pensionCellTimeFormat(), QStringLiteral("HH"));
        QCOMPARE(main->displaySettings().state().pensionNbDays, 1);
        QCOMPARE(main->displaySettings().state().pensionCellHeight, -1.0);
        QCOMPARE(main->displaySettings().state().pensionCellWidth, -1.0);
        // 15 is the default scale of 15.0, used as the slot length for a single groomer, as
        // calendarParam does.
        QCOMPARE(calendar().intervalleMinutes, 15);
        // With no saved name, the own groomer from the account check is chosen.
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Mathieu"));
    }

    void savedPreferencesAreApplied()
    {
        PreferenceStore store;
        // The saved name Chloé, id 13, wins over the own groomer Mathieu.
        store.setText(QStringLiteral("nomToiletteur"), QStringLiteral("Chloé"));
        store.setDecimal(QStringLiteral("sfCalendarFontSize"), 14.0);
        store.setDecimal(QStringLiteral("sfCalendarEchelle"), 30.0);
        store.setDecimal(QStringLiteral("cellHeight"), -1.0);
        store.setFlag(QStringLiteral("groupRdvWeek"), true);
        store.setFlag(QStringLiteral("infoAbrege"), true);
        store.setText(QStringLiteral("mapApp"), QStringLiteral("Waze"));
        store.setFlag(QStringLiteral("hideSaturday"), true);
        store.setFlag(QStringLiteral("hideSunday"), true);
        // A boarding scale of 30 gives "HH:mm" below.
        store.setInteger(QStringLiteral("pensionCellEchelle"), 30);
        store.setInteger(QStringLiteral("pensionNbDays"), 3);
        open();
        QTRY_COMPARE(main->displaySettings().state().calendarFontSize, 14.0);
        QCOMPARE(main->displaySettings().state().cellHeight, -1.0);
        QVERIFY(main->displaySettings().state().groupRdvWeek);
        QVERIFY(!main->displaySettings().state().groupRdvDay);
        QVERIFY(main->displaySettings().state().infoAbrege);
        QCOMPARE(main->displaySettings().state().mapApp, QStringLiteral("Waze"));
        QVERIFY(main->displaySettings().state().hideSaturday && main->displaySettings().state().hideSunday && !main->displaySettings().state().hideMonday);
        QCOMPARE(main->displaySettings().state().nonWorkingDays(), (QList<int>{6, 7}));
        QCOMPARE(main->displaySettings().state().pensionCellTimeFormat(), QStringLiteral("HH:mm"));
        QCOMPARE(main->displaySettings().state().pensionNbDays, 3);
        // The saved groomer, with the scale as the slot length.
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("13"));
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Chloé"));
        // The 30.0 scale becomes a 30-minute slot because one groomer is shown.
        QCOMPARE(calendar().intervalleMinutes, 30);
    }

    void savedTousShowsEveryGroomerAndKeepsTheSlotLength()
    {
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), QStringLiteral("Tous"));
        PreferenceStore().setDecimal(QStringLiteral("sfCalendarEchelle"), 30.0);
        open();
        // "Tous" selects id 1001, and the slot length stays at 15 even though the saved scale is
        // 30.0.
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Tous"));
        QCOMPARE(calendar().intervalleMinutes, 15);
        // On the desktop the view stays as it was.
        QCOMPARE(main->navigation().state().calendarView, CalendarView::Week);
    }

    void savedNameNotInTheListSelectsTheFirst()
    {
        PreferenceStore().setText(QStringLiteral("nomToiletteur"), QStringLiteral("Julie"));
        open();
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("11"));
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Émilie"));
        // The name asked for stays saved.
        QCOMPARE(stored(QStringLiteral("nomToiletteur")), std::optional<QString>("Julie"));
    }

    void aSelectionDuringACalendarLoadIsIgnored()
    {
        open();
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        // While a calendar load is flagged, a selection changes neither the groomer nor the saved
        // name.
        main->calendarModel().setLoadingCalendarForTest(true);
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Chloé"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        QCOMPARE(stored(QStringLiteral("nomToiletteur")), std::optional<QString>("Mathieu"));
        main->calendarModel().setLoadingCalendarForTest(false);
        // Selecting from section 2 also brings the bottom navigation back to index 0, along with
        // choosing and saving the groomer.
        main->navigation().setSection(2);
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Chloé"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("13"));
        QCOMPARE(main->navigation().state().bottomIndex, 0);
        QCOMPARE(stored(QStringLiteral("nomToiletteur")), std::optional<QString>("Chloé"));
    }

    void tousKeepsTheViewOffPhones_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::addColumn<CalendarView>("view");
        // The offscreen screen (800 x 800) is a tablet's: phones are in the table
        // of tousShowsOneDay.
        QTest::newRow("android tablet") << OsKind::Android << CalendarView::Week;
        QTest::newRow("windows") << OsKind::Windows << CalendarView::Week;
        QTest::newRow("macos") << OsKind::MacOS << CalendarView::Week;
    }

    void tousKeepsTheViewOffPhones()
    {
        QFETCH(OsKind, os);
        QFETCH(CalendarView, view);
        open();
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("12"));
        // Set after opening, so start-up runs on the real platform; cleanup resets it.
        setOsKindForTesting(os);
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Tous"));
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, QStringLiteral("1001"));
        QCOMPARE(main->navigation().state().calendarView, view);
        // The navigation state and the calendar controller must both show the same view.
        QCOMPARE(calendar().calendarController->view(), view);
    }

    void refreshTicksBySection()
    {
        salon.answer(*fake);
        openScreen(QStringLiteral("CLE"), 100ms);
        waitUntilReady();
        // Ticks may have come already on a loaded machine: counts are relative.
        QTRY_VERIFY(fake->count(kNbAttente) >= 1);
        // The 100 ms passed to openScreen becomes the refresh interval.
        QCOMPARE(main->mainSession().refreshTimer()->interval(), 100);

        // A list section: the tick only clears the loading flag.
        main->navigation().setSection(1);
        main->calendarModel().setLoadingCalendarForTest(true);
        // The tick clears the flag set just above.
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        // Counted once the flag is cleared; the following 400 ms covers about four ticks without
        // any new waiting-list request.
        const qsizetype inList = postedEndpoints().count(kNbAttente);
        QTest::qWait(400);
        QCOMPARE(postedEndpoints().count(kNbAttente), inList);

        // The calendar: the calendar reloads with the waiting-list count.
        main->navigation().setSection(0);
        QTRY_VERIFY(postedEndpoints().count(kNbAttente) > inList);

        // Boarding too.
        main->navigation().setSection(4);
        const int before = int(postedEndpoints().count(kNbAttente));
        QTRY_VERIFY(postedEndpoints().count(kNbAttente) > before);

        // Never the account, settings, statuses or groomers again.
        QCOMPARE(postedEndpoints().count(kCheck), 1);
        QCOMPARE(postedEndpoints().count(kParam), 1);
        QCOMPARE(postedEndpoints().count(kStatut), 1);
        QCOMPARE(postedEndpoints().count(kToiletteur), 1);
        QCOMPARE(postedEndpoints().count(kPension), 1);
    }

    void countsThatCannotBeReadKeepTheirValue()
    {
        salon.answer(*fake);
        // An unreadable invoice count with status 200, and readable values with status 500, are
        // all ignored, leaving 0, 0 and an empty version.
        fake->reply(kFacture, "pas un nombre");
        fake->reply(kNbAttente, 500, "7");
        fake->reply(kVersion, 500, "3.2.30");
        openScreen();
        waitUntilReady();
        // Waits for the version and waiting-list requests, then 200 ms for their replies to be
        // handled, before checking that nothing changed.
        QTRY_COMPARE(fake->count(kVersion), 1);
        QTRY_COMPARE(fake->count(kNbAttente), 1);
        QTest::qWait(200);
        QCOMPARE(main->mainSession().state().nbFactureNonPaye, 0);
        QCOMPARE(main->mainSession().state().nbListeAttente, 0);
        QCOMPARE(main->mainSession().state().latestVersion, QString());
    }

    void closingTheScreenForgetsTheTopLevelLists()
    {
        open();
        // Four names, the three groomers and "Tous", while the screen is open.
        QCOMPARE(session().listNomToiletteurGlobale().size(), 4);
        main->closePage();
        // Once the page is gone, the session's top-level groomer lists are empty, since they were
        // the screen's own lists.
        QTRY_VERIFY(main.isNull());
        QVERIFY(session().listNomToiletteurGlobale().isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestMainCalendar)
#include "tst_maincalendar.moc"
