/*
 * Drives the main screen's page openers end to end against a fake web service. Each test opens the
 * salon screen with empty calendars and lists, moves to a section through show(), and triggers an
 * opener by button, menu callback or direct call. It then reads what the RecordingPageFactory
 * captured. close() ends the newest page with a chosen result, after which the test checks the
 * toast and counts the requests the fake received. init and cleanup give every test a fresh
 * factory and a closed screen, so counts start from the same baseline.
 */
#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/recordingpagefactory.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/maincalendar.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QtTest>

// The openers through a recording page factory: each page gets its
// arguments in order, and each result refreshes what the opener says.
class TestPageOpeners : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Recorded openings, newest last, each with the page name, its arguments and a pointer to the
    // page instance; rebuilt for every test.
    RecordingPageFactory *pages = nullptr;

    // The groomer ids and names the tests expect the screen to hold after openSalon(), paired by
    // position; they appear unchanged in several expected argument lists.
    const QStringList ids{"11", "12", "13", "1001"};
    const QStringList noms{"Émilie", "Mathieu", "Chloé", "Tous"};

    void openSalon()
    {
        // Set before answer() so the replies it registers are built with this flag.
        salon.emptyCalendars = true;
        salon.answer(*fake);
        // Every list endpoint answers with an empty JSON array, so opening any section finds no
        // rows and needs no further setup.
        for (const char *list : {"searchClientV1.php", "searchRace.php", "searchSoinsV1.php", "searchAttenteV2.php",
                                 "searchModeleHoraire.php", "searchDepense_V1.php", "getCaseHoraireRecuV1.php"})
            fake->reply(list, "[]");
        openScreen();
        waitUntilReady();
    }

    void show(const QString &section)
    {
        // Positions in this list are the bottom-bar indices: "race" gives index 2 and goes to
        // _onItemTapped(2), while a name not listed, such as "listeAttente", gives -1 and is
        // opened through the more menu.
        static const QStringList bottom = {"calendar", "client", "race", "soins", "pension"};
        const int index = int(bottom.indexOf(section));
        if (index >= 0)
            main->frame()._onItemTapped(index);
        else
            main->frame().onSelectMore(section);
    }

    // The last page opened, closed with `result`.
    void close(const std::optional<QString> &result)
    {
        // The page must be on top of the stack before it is closed, and the main screen must be on
        // top afterwards, so a page that fails to pop itself fails here.
        QVERIFY(!pages->opened.isEmpty());
        Page *page = pages->opened.last().instance;
        QVERIFY(page);
        QCOMPARE(window->pageStack()->top(), page);
        page->closePage(result);
        QCOMPARE(window->pageStack()->top(), main.data());
    }

    QString toast() { return ToastView::current() ? ToastView::current()->message() : QString(); }

private slots:
    void init()
    {
        startFakeService();
        pages = new RecordingPageFactory;
    }

    void cleanup()
    {
        // The screen is closed before its factory is deleted, and any toast is dismissed so the
        // next test's toast() sees only its own.
        closeScreen();
        delete pages;
        pages = nullptr;
        ToastView::dismiss();
    }

    void argumentsInOrder_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QVariantList>("args");

        // Expected in the page arguments as the screen's key and salon name.
        const QString key = QStringLiteral("CLE-OUVERTE");
        const QString salonName = QStringLiteral("Salon Poil Doux");
        QTest::newRow("+ client") << "client" << "plus" << "ClientPage"
                                  << QVariantList{"0", key, "admin", ids, noms, QStringList{"Sophie", "Félix"},
                                                  QStringList{"21", "22"}, salonName};
        QTest::newRow("+ breed") << "race" << "plus" << "RacePage" << QVariantList{"0", key};
        QTest::newRow("+ service") << "soins" << "plus" << "SoinsPage" << QVariantList{"0", key, "", ""};
        // The two "12" entries are the selected groomer and the session's own, the same pair
        // waitingListPlusUnderTous reads at positions 4 and 5.
        QTest::newRow("+ waiting list")
            << "listeAttente" << "plus" << "AttentePage"
            << QVariantList{"0", QStringList(), noms, ids, "12", "12", key, salonName, "0"};
        QTest::newRow("+ template") << "modeleHoraire" << "plus" << "ModeleHorairePage"
                                    << QVariantList{key, ids, noms, "Mathieu", "0", salonName};
        QTest::newRow("+ expense") << "depense" << "plus" << "DepensePage" << QVariantList{"0", key, salonName};
        QTest::newRow("Paramètres") << "calendar" << "parametres" << "ParamAppPage" << QVariantList{key};
        // The export gets the key the requests send, and the screen's own lists.
        QTest::newRow("Export") << "calendar" << "export" << "ExportPage"
                                << QVariantList{"CLE-ITEM5", ids, noms, salonName};
    }

    void argumentsInOrder()
    {
        QFETCH(QString, section);
        QFETCH(QString, action);
        QFETCH(QString, page);
        QFETCH(QVariantList, args);
        openSalon();
        show(section);
        if (action == QLatin1String("plus"))
            main->fabs()->plusButton()->click();
        else if (action == QLatin1String("parametres"))
            main->frame().onTapParametres();
        else
            main->frame().onTapExport();
        // One action opens exactly one page, with the expected name and arguments in order, and
        // that page is now on top of the stack.
        QCOMPARE(pages->opened.size(), 1);
        QCOMPARE(pages->opened.first().page, page);
        QCOMPARE(pages->opened.first().args, args);
        QCOMPARE(window->pageStack()->top(), pages->opened.first().instance.data());
    }

    void waitingListPlusUnderTous()
    {
        openSalon();
        // Choosing "Tous" changes the selected groomer; waitForRest lets the loads this starts
        // settle before the section changes.
        main->calendarModel().onSelectToiletteuse(QStringLiteral("Tous"));
        waitForRest();
        show(QStringLiteral("listeAttente"));
        main->fabs()->plusButton()->click();
        const auto *opened = pages->last("AttentePage");
        QVERIFY(opened);
        // The selected groomer ("1001" for all) and the user's own.
        QCOMPARE(opened->args.at(4).toString(), QStringLiteral("1001"));
        QCOMPARE(opened->args.at(5).toString(), QStringLiteral("12"));
    }

    void savedByEquality_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("saved");
        QTest::newRow("saved") << QVariant("saved") << true;
        QTest::newRow("cancel") << QVariant("cancel") << false;
        QTest::newRow("saved and more") << QVariant("saved~1") << false;
        QTest::newRow("no result") << QVariant() << false;
    }

    void savedByEquality()
    {
        QFETCH(QVariant, result);
        QFETCH(bool, saved);
        openSalon();
        show(QStringLiteral("client"));
        // Waits for the search that opening the section sends, which sets the baseline count of 1
        // the unsaved rows check against.
        QTRY_COMPARE(fake->count("searchClientV1.php"), 1);
        main->openers().openClientPage(QStringLiteral("101"), main->mainSession().state().paramApp);
        // Typed while the page was open, without a redraw.
        {
            // The blocker keeps setText from emitting, so the new text reaches searchClient only
            // if closing the page reads it back from the field.
            const QSignalBlocker quiet(main->controllerSearchClient);
            main->controllerSearchClient->setText(QStringLiteral("Côté"));
        }
        ToastView::dismiss();
        close(result.isValid() ? std::optional<QString>(result.toString()) : std::nullopt);
        QCOMPARE(toast(), saved ? QStringLiteral("sauvegardé") : QString());
        if (saved) {
            QCOMPARE(main->navigation().state().searchClient, QStringLiteral("Côté"));
            // The request sends "Cote" for the typed "Côté": the accents are stripped before
            // searching, while searchClient keeps them.
            QTRY_COMPARE(fake->last("searchClientV1.php").field("search"), QStringLiteral("Cote"));
        } else {
            QCOMPARE(main->navigation().state().searchClient, QString());
            // Gives a refresh time to be posted; the count staying at 1 shows that no new search
            // was sent.
            QTest::qWait(50);
            QCOMPARE(fake->count("searchClientV1.php"), 1);
        }
    }

    void servicesRefreshWhateverTheResult()
    {
        openSalon();
        show(QStringLiteral("soins"));
        QTRY_COMPARE(fake->count("searchSoinsV1.php"), 1);
        main->openers().openSoinsPage(QStringLiteral("7"), QStringLiteral("BS"), QStringLiteral("Chien"));
        // Arguments follow the call: the id, then the screen's key, then the two codes in the
        // order given.
        QCOMPARE(pages->last("SoinsPage")->args, (QVariantList{"7", "CLE-OUVERTE", "BS", "Chien"}));
        {
            const QSignalBlocker quiet(main->controllerSearchSoins);
            main->controllerSearchSoins->setText(QStringLiteral("coupe"));
        }
        // Closing with no result still refreshes this section: no toast, but searchSoins picks up
        // "coupe" and a second search is posted with it.
        close(std::nullopt);
        QCOMPARE(toast(), QString());
        QCOMPARE(main->navigation().state().searchSoins, QStringLiteral("coupe"));
        QTRY_COMPARE(fake->count("searchSoinsV1.php"), 2);
        QCOMPARE(fake->last("searchSoinsV1.php").field("search"), QStringLiteral("coupe"));

        main->openers().openSoinsPage(QStringLiteral("7"), QStringLiteral("BS"), QStringLiteral("Chien"));
        // A saved result adds the toast on top of the same refresh, bringing the count to 3.
        close(QStringLiteral("saved"));
        QCOMPARE(toast(), QStringLiteral("sauvegardé"));
        QTRY_COMPARE(fake->count("searchSoinsV1.php"), 3);
    }

    void refreshOfEachOpener_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("reload");
        // Each row names the request the opener's refresh sends; both calendar openers reload
        // through the same endpoint, while the schedule opened from the boarding section reloads
        // the boarding data.
        QTest::newRow("client in the calendar") << "calendar" << "client" << "getCaseHoraireByToiletteurV14.php";
        QTest::newRow("waiting-list entry") << "listeAttente" << "attente" << "getNbAttente_V1.php";
        QTest::newRow("settings") << "calendar" << "parametres" << "getParam_V10.php";
        QTest::newRow("schedule from the calendar") << "calendar" << "horaire" << "getCaseHoraireByToiletteurV14.php";
        QTest::newRow("schedule from the boarding") << "pension" << "horaire" << "getCaseHorairePension_V1.php";
    }

    void refreshOfEachOpener()
    {
        QFETCH(QString, section);
        QFETCH(QString, opener);
        QFETCH(QString, reload);
        openSalon();
        show(section);
        // The timeline loads its dates first.
        if (section == QLatin1String("pension"))
            QTRY_VERIFY(fake->count(reload) > 0);
        waitForRest();
        if (opener == QLatin1String("client"))
            main->openers().openClientPage(QStringLiteral("101"), main->mainSession().state().paramApp);
        else if (opener == QLatin1String("attente"))
            main->openers().openAttentePage(QStringLiteral("31"), main->sections().state().listClient, main->mainSession().groomers().listNomToiletteur,
                                  main->mainSession().groomers().listIdToiletteur, main->mainSession().groomers().idToiletteurSelected, main->mainSession().state().idToiletteurSession,
                                  main->mainSession().state().paramApp, QStringLiteral("0"));
        else if (opener == QLatin1String("parametres"))
            main->openers().openParamAppPage(QStringLiteral("CLE-OUVERTE"));
        else
            main->openers().openHorairePage(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), main->mainSession().state().paramApp);
        waitForRest();
        // Counted after the screen has settled, so requests caused by opening the page are not
        // charged to the close.
        const int before = fake->count(reload);
        // A cancel result must leave the reload count unchanged and show no toast.
        close(QStringLiteral("cancel"));
        QTest::qWait(50);
        QCOMPARE(fake->count(reload), before);
        QCOMPARE(toast(), QString());

        pages->opened.last().instance.clear();
        if (opener == QLatin1String("client"))
            main->openers().openClientPage(QStringLiteral("101"), main->mainSession().state().paramApp);
        else if (opener == QLatin1String("attente"))
            main->openers().openAttentePage(QStringLiteral("31"), {}, {}, {}, {}, {}, {}, QStringLiteral("0"));
        else if (opener == QLatin1String("parametres"))
            main->openers().openParamAppPage(QStringLiteral("CLE-OUVERTE"));
        else
            main->openers().openHorairePage(QDateTime(QDate(2024, 3, 15), QTime(9, 0)), main->mainSession().state().paramApp);
        close(QStringLiteral("saved"));
        QCOMPARE(toast(), QStringLiteral("sauvegardé"));
        QTRY_COMPARE(fake->count(reload), before + 1);
    }

    void schedulePageGroomersBySection()
    {
        openSalon();
        const QDateTime start(QDate(2024, 3, 15), QTime(9, 0));
        // Pressing the cell of groomer "13" makes it current; "13" is third in ids, so the page
        // gets the third name, "Chloé".
        main->calendarModel().pressCell(QStringLiteral("13"));
        main->openers().openHorairePage(start, main->mainSession().state().paramApp);
        // The start is passed as text: 2024-03-15 at 09:00 becomes "2024-03-15 09:00".
        QCOMPARE(pages->last("HorairePage")->args,
                 (QVariantList{"CLE-OUVERTE", ids, noms, "Chloé", "2024-03-15 09:00", "Salon Poil Doux"}));
        close(std::nullopt);

        // In the boarding section the page gets the boarding lists with "1002" and "Tous"
        // appended, and cell "22" resolves to "Félix" through them.
        show(QStringLiteral("pension"));
        main->calendarModel().pressCell(QStringLiteral("22"));
        main->openers().openHorairePage(start, main->mainSession().state().paramApp);
        QCOMPARE(pages->last("HorairePage")->args,
                 (QVariantList{"CLE-OUVERTE", QStringList{"21", "22", "1002"}, QStringList{"Sophie", "Félix", "Tous"},
                               "Félix", "2024-03-15 09:00", "Salon Poil Doux"}));
        // The screen's boarding lists keep their length.
        QCOMPARE(main->mainSession().groomers().listIdToiletteurPension, (QStringList{"21", "22"}));
        QCOMPARE(main->mainSession().groomers().listNomToiletteurPension, (QStringList{"Sophie", "Félix"}));
    }

    void closedScreenIgnoresAResult_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("result");
        QTest::newRow("breed") << "RacePage" << "saved";
        // A result with extra fields after "saved~succes", the form an appointment page returns.
        QTest::newRow("appointment") << "CaseHorairePage" << "saved~succes~1~2~3~4~updateAttente";
        QTest::newRow("slot") << "CaseNaPage" << "saved~succes";
        QTest::newRow("animal") << "AnimalPage" << "saved";
    }

    void closedScreenIgnoresAResult()
    {
        QFETCH(QString, page);
        QFETCH(QString, result);
        openSalon();
        const QDateTime start(QDate(2024, 3, 15), QTime(9, 0));
        if (page == QLatin1String("RacePage"))
            main->openers().openRacePage(QStringLiteral("2"));
        else if (page == QLatin1String("CaseHorairePage"))
            main->openers().openCaseHorairePage(QStringLiteral("5"), {}, noms, ids, "12", "12", start, main->mainSession().state().paramApp,
                                                QStringLiteral("0"), {}, {}, {});
        else if (page == QLatin1String("CaseNaPage"))
            main->openers().openCaseNaPage(QStringLiteral("6"), QStringLiteral("12"), start);
        else
            main->openers().openAnimalPage(QStringLiteral("7"), QStringLiteral("101"), noms, main->mainSession().state().paramApp);
        // A QPointer goes null if the page is deleted, so QVERIFY(opened) below shows that logging
        // out left the page alive.
        QPointer<Page> opened = pages->last(page)->instance;
        const int posted = fake->count();
        // Logging out while the page stays open means its result reaches an opener whose screen is
        // gone.
        main->frame().logout();
        QVERIFY(opened);
        opened->closePage(result);
        QTest::qWait(50);
        // Neither a toast nor any request follows, whichever of the four pages returned.
        QCOMPARE(toast(), QString());
        QCOMPARE(fake->count(), posted);
    }
};

BRINDEL_TEST_MAIN(TestPageOpeners)
#include "tst_pageopeners.moc"
