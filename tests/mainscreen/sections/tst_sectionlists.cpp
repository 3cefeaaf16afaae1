/*
 * Exercises the main screen's section lists against a fake web service: the requests each list
 * posts, how loading, failures and superseded replies appear, what rows and their buttons open,
 * deletions, client merges and the ordering of services. init starts the fake service; each test
 * registers replies, then opens the screen, and cleanup closes it and resets the toast and OS
 * kind. Helpers act as a user would, through the frame's section handlers and clicks at the rects
 * the list view reports. Results are read back from the fake's recorded requests, the loader, the
 * shared section state, toasts and alert dialogs.
 */
#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/recordingmailtransport.h"
#include "support/recordingpagefactory.h"
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "mainscreen/actions/calendarmessaging.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/load/calendarfailureview.h"
#include "mainscreen/maincalendar.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/mergeclientbar.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/toast.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QAccessible>
#include <QApplication>
#include <QtTest>

namespace {

// Three clients in reply order. Row 1 is id 102, inactive and with only a home phone. Row 2 is id
// 105 and repeats row 0's name and mobile but has no mail.
const QString kClients = QStringLiteral(
    R"([{"idClient":"101","prenomClient":"Julie","nomClient":"Tremblay","telCell":"5145551234",)"
    R"("telMaison":"","courriel":"julie@exemple.ca","adresseDep":"","animaux":"Pistache","actif":"1"},)"
    R"({"idClient":"102","prenomClient":"Marc","nomClient":"Gagnon","telCell":"","telMaison":"4505550202",)"
    R"("courriel":"","adresseDep":"","animaux":"Moka","actif":"0"},)"
    R"({"idClient":"105","prenomClient":"Julie","nomClient":"Tremblay","telCell":"5145551234",)"
    R"("telMaison":"","courriel":"","adresseDep":"","animaux":"Pistache","actif":"1"}])");

// Four services in the order 7, 3, 9, 12, which is the order the reorder tests start from. Service
// 9 belongs to the second species, and service 12 has nonUtilise set to "1".
const QString kSoins = QStringLiteral(
    R"([{"idSoins":"7","codeSoins":"BS","descSoins":"Bain","idEspece":"1","nonUtilise":"0","nomEspece":"Chien"},)"
    R"({"idSoins":"3","codeSoins":"CC","descSoins":"Coupe","idEspece":"1","nonUtilise":"0","nomEspece":"Chien"},)"
    R"({"idSoins":"9","codeSoins":"TC","descSoins":"Chat","idEspece":"2","nonUtilise":"0","nomEspece":"Chat"},)"
    R"({"idSoins":"12","codeSoins":"GR","descSoins":"Griffes","idEspece":"1","nonUtilise":"1","nomEspece":"Chien"}])");

// A single waiting-list entry whose address holds only blanks and which names an appointment to
// move, through idCase, its day and a start of "10.5".
const QString kAttente = QStringLiteral(
    R"([{"idAttente":"31","idClient":"101","idAnimal":"201","codeDisplay":"CC","tempsEstime":"2",)"
    R"("prenomToiletteur":"Émilie","nomRace":"Caniche","nomAnimal":"Pistache","prenomClient":"Julie",)"
    R"("nomClient":"Tremblay","tel":"5145551234","telCell":"","courriel":"","adresse":"  ",)"
    R"("dateInscription":"2024-03-15 10:00:00","idCase":"5012","dateJourCase":"2024-04-02","hreDebutCase":"10.5",)"
    R"("noteDispo":""}])");

// Builds a JSON array of count objects with one key and ids counting up from 50. For example,
// rows("idDepense", 3) gives ids 50, 51 and 52, and a count of 0 gives "[]".
QString rows(const QString &key, int count)
{
    QStringList objects;
    for (int i = 0; i < count; ++i)
        objects << QStringLiteral(R"({"%1":"%2"})").arg(key).arg(50 + i);
    return QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']');
}

} // namespace

class TestSectionLists : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    void openSalon()
    {
        // Replies are registered before the screen opens, and waitUntilReady holds each test until
        // the fixture reports the screen ready.
        openSalonReplies();
        openScreen();
        waitUntilReady();
    }

    void openSalonReplies()
    {
        // The salon's canned replies go first. The calendar endpoint answers an empty array, so
        // the calendar section loads with no appointments.
        salon.answer(*fake);
        fake->reply("searchClientV1.php", kClients);
        fake->reply("searchRace.php", R"([{"idRace":"1","nomRaceFr":"Caniche","codeTaille":"P","actif":"1"}])");
        fake->reply("searchSoinsV1.php", kSoins);
        fake->reply("searchAttenteV2.php", kAttente);
        fake->reply("searchModeleHoraire.php", rows("idModeleHoraire", 2));
        fake->reply("searchDepense_V1.php", rows("idDepense", 3));
        fake->reply("getCaseHoraireRecuV1.php",
                    R"([{"idCaseHoraire":"6001","idRecu":"1001","courriel":"client@example.com","tauxTPS":"0.05",)"
                    R"("tauxTVQ":"0.09975","prixFinal":"100","prixAvTx":"114.98"}])");
        fake->reply("getCaseHoraireByToiletteurV14.php", "[]");
    }

    // Turns a failure name into a misbehaviour of the fake. "status 500" answers with an empty
    // array, "no reply" drops the connection, and "time-out" silences the endpoint under a 300 ms
    // service time-out. Any other name answers with an HTML body where JSON is expected.
    void failWith(const QString &endpoint, const QString &failing)
    {
        if (failing == QLatin1String("status 500")) {
            fake->reply(endpoint, 500, QStringLiteral("[]"));
        } else if (failing == QLatin1String("no reply")) {
            fake->dropConnection(endpoint);
        } else if (failing == QLatin1String("time-out")) {
            fake->setServiceTimeout(300);
            fake->silence(endpoint);
        } else {
            fake->reply(endpoint, QStringLiteral("<html><body>Erreur</body></html>"));
        }
    }

    // Names in the bottom list are tapped by their index, so "client" is 1 and "pension" is 4. Any
    // other name goes to the "Plus" menu handler as a choice key.
    void show(const QString &section)
    {
        static const QStringList bottom = {"calendar", "client", "race", "soins", "pension"};
        const int index = int(bottom.indexOf(section));
        if (index >= 0)
            main->frame()._onItemTapped(index);
        else
            main->frame().onSelectMore(section);
    }

    MainSectionsArea *area() { return main->sectionsArea(); }
    SectionListView *view(SectionList list) { return area()->view(list); }

    // Waits in three steps: first the loader has a shown result and is not loading, then the model
    // holds count rows, then the view is visible with the busy indicator off.
    void waitForRows(SectionList list, int count)
    {
        QTRY_VERIFY(main->sections().loader()->shown(list).has_value() && !main->sections().loader()->isLoading(list));
        QTRY_COMPARE(view(list)->model()->rowCount(), count);
        QTRY_VERIFY(view(list)->isVisible() && !area()->busyIndicator()->isBusy());
    }

    void clickButton(SectionList list, int row, int button)
    {
        // Clicks the centre of the button's rect in viewport coordinates. An empty rect fails the
        // test, which is how a missing button shows.
        const QRect rect = view(list)->buttonRect(row, button);
        QVERIFY(!rect.isEmpty());
        QTest::mouseClick(view(list)->viewport(), Qt::LeftButton, {}, rect.center());
    }

    void clickRow(SectionList list, int row)
    {
        const QRect rect = view(list)->rowRect(row);
        // Clicks 100 pixels in from the row's left edge, at half its height, as a tap on the row
        // itself.
        QTest::mouseClick(view(list)->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 100, rect.center().y()));
    }

    ChoiceMenu *menu()
    {
        const auto menus = openLayers<ChoiceMenu>(window);
        // Null unless exactly one ChoiceMenu layer is open, so QTRY_VERIFY(menu()) also keeps
        // waiting while two are stacked.
        return menus.size() == 1 ? menus.first() : nullptr;
    }

    void pressInDialog(const QString &label)
    {
        // The button is looked up once inside the polling wait and again to click it.
        QTRY_VERIFY(findButton(window, label));
        findButton(window, label)->click();
    }

    // An SMTP account whose receipts a recording transport takes.
    void useReceiptsAccount()
    {
        // The install settings are read, given a host, a password and a sender, and stored back,
        // so that receipt mails reach the RecordingMailTransport.
        InstallSettings settings = installSettings();
        settings.smtpHost = QStringLiteral("127.0.0.1");
        settings.smtpPassword = QStringLiteral("x");
        settings.receiptsSender = QStringLiteral("recus@salon.example");
        setInstallSettings(settings);
    }

    // Empty when no toast is current.
    QString toast() { return ToastView::current() ? ToastView::current()->message() : QString(); }
    QString failure() { return openAlertMessage(window); }

private slots:
    void init()
    {
        startFakeService();
    }

    void cleanup()
    {
        // The screen is closed first. The toast and the OS kind are then reset, since they are
        // static and would otherwise carry over into the next test.
        closeScreen();
        ToastView::dismiss();
        resetOsKindForTesting();
    }

    // ---- requests

    void typingPostsAtEachLetter()
    {
        openSalon();
        show(QStringLiteral("client"));
        // Showing the section posts once with an empty search. Each character typed or inserted
        // afterwards posts again with the whole field text.
        QTRY_COMPARE(fake->count("searchClientV1.php"), 1);
        main->controllerSearchClient->setFocus();
        QTest::keyClicks(main->controllerSearchClient, QStringLiteral("C"));
        QTRY_COMPARE(fake->count("searchClientV1.php"), 2);
        // As an accented key types it.
        main->controllerSearchClient->insert(QStringLiteral("ô"));
        QTRY_COMPARE(fake->count("searchClientV1.php"), 3);
        const QList<FakeRequest> sent = fake->requests("searchClientV1.php");
        // The first post carries exactly these three fields, in this order: license, an empty
        // search and actif "1".
        QCOMPARE(sent.at(0).fields, (FormFields{{"license", salon.key}, {"search", ""}, {"actif", "1"}}));
        QCOMPARE(sent.at(1).field("search"), QStringLiteral("C"));
        // In the client search, the inserted accented letter is posted without its accent, so "C"
        // followed by "ô" becomes "Co".
        QCOMPARE(sent.at(2).field("search"), QStringLiteral("Co"));
        // The search field keeps the keyboard while the list loads.
        QVERIFY(main->controllerSearchClient->hasFocus());

        // Accents go unchanged in the other lists.
        show(QStringLiteral("race"));
        main->controllerSearchRace->insert(QStringLiteral("é"));
        // Only the last request is read, because the race section's own first post comes before
        // the inserted letter.
        QTRY_COMPARE(fake->last("searchRace.php").field("search"), QStringLiteral("é"));
    }

    void refreshAndRedrawsPostTheListAgain()
    {
        openSalon();
        show(QStringLiteral("depense"));
        QTRY_COMPARE(fake->count("searchDepense_V1.php"), 1);
        const FakeRequest first = fake->last("searchDepense_V1.php");
        // Expense posts carry exactly these four fields, in this order. Their dates run from 365
        // days before today to 10 days after it.
        QCOMPARE(first.fieldNames(), (QStringList{"license", "search", "dateDebut", "dateFin"}));
        QCOMPARE(first.field("dateDebut"), QDate::currentDate().addDays(-365).toString(Qt::ISODate));
        QCOMPARE(first.field("dateFin"), QDate::currentDate().addDays(10).toString(Qt::ISODate));
        // Several redraws in one turn post once.
        main->redraw();
        main->redraw();
        // The two redraws above take the count from 1 to 2, not 3. The refresh button then adds
        // exactly one more post.
        QTRY_COMPARE(fake->count("searchDepense_V1.php"), 2);
        main->fabs()->refreshButton()->click();
        QTRY_COMPARE(fake->count("searchDepense_V1.php"), 3);
        // The wait gives any extra post time to arrive before the count is checked again.
        QTest::qWait(50);
        QCOMPARE(fake->count("searchDepense_V1.php"), 3);
        // The calendar posts no list.
        show(QStringLiteral("calendar"));
        // A redraw with the calendar shown posts no expense request.
        main->redraw();
        QTest::qWait(50);
        QCOMPARE(fake->count("searchDepense_V1.php"), 3);
    }

    void newestReplyShownWithTheOverlayMeanwhile()
    {
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        // Every search is answered with one client whose nomClient is the search text. The reply
        // for "a" comes after 600 ms and any other after 200 ms, so the reply for "ab" arrives
        // first.
        fake->replyWith("searchClientV1.php", [](const FakeRequest &r) {
            const QString one =
                QStringLiteral(R"([{"idClient":"1","nomClient":"%1","actif":"1"}])").arg(r.field("search"));
            // "a" answers after "ab".
            return FakeAnswer::text(one).late(r.field("search") == QLatin1String("a") ? 600 : 200);
        });
        main->controllerSearchClient->setText(QStringLiteral("a"));
        // The rows stay, under the purple indicator that holds the presses.
        QTRY_VERIFY(area()->busyIndicator()->isBusy());
        QVERIFY(view(SectionList::Clients)->isVisible());
        QCOMPARE(view(SectionList::Clients)->model()->rowCount(), 3);
        main->controllerSearchClient->setText(QStringLiteral("ab"));
        // The row title's first text is the reply's nomClient followed by a comma and a space.
        QTRY_COMPARE(view(SectionList::Clients)->sectionModel()->row(0).title.first().text, QStringLiteral("ab, "));
        QVERIFY(!area()->busyIndicator()->isBusy());
        // The late reply for "a" is counted as superseded, and the row still shows "ab".
        QTRY_COMPARE(main->sections().loader()->supersededReplies(), 1);
        QCOMPARE(view(SectionList::Clients)->sectionModel()->row(0).title.first().text, QStringLiteral("ab, "));
    }

    void lateReplyToASearchLeavesTheClients()
    {
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        QCOMPARE(main->sections().state().listClient.size(), 3);
        // Only the next client search answers late, with one client. Clearing the field asks for
        // the full list again, and that reply comes first.
        fake->replyOnce("searchClientV1.php",
                        FakeAnswer::text(R"([{"idClient":"9","nomClient":"ab","actif":"1"}])").late(500));
        main->controllerSearchClient->setText(QStringLiteral("ab"));
        QTRY_COMPARE(fake->count("searchClientV1.php"), 2);
        main->controllerSearchClient->clear();
        waitForRows(SectionList::Clients, 3);
        // The shared listClient keeps the three clients of the full list; the late search's single
        // client does not replace them.
        QTRY_COMPARE(main->sections().loader()->supersededReplies(), 1);
        // Still every client, for the pages the screen opens.
        QCOMPARE(main->sections().state().listClient.size(), 3);
        QCOMPARE(orEmpty(main->sections().state().listClient.first().idClient), QStringLiteral("101"));
    }

    void busyIndicatorAloneUntilTheFirstReply()
    {
        openSalon();
        // Races answer after 300 ms. Until then only the indicator shows, with neither the list
        // nor the failure card.
        fake->reply("searchRace.php", FakeAnswer::text("[]").late(300));
        show(QStringLiteral("race"));
        QVERIFY(area()->busyIndicator()->isBusy());
        QVERIFY(!view(SectionList::Races)->isVisible());
        QVERIFY(!area()->failureCard()->isVisible());
        // An empty list is a list: no text, no indicator.
        waitForRows(SectionList::Races, 0);

        // Entering a section again starts from the indicator.
        fake->reply("searchRace.php", R"([{"idRace":"1","nomRaceFr":"Caniche"}])");
        // A redraw with one race loads a filled list, so the next visit starts after rows have
        // already been shown.
        main->redraw();
        waitForRows(SectionList::Races, 1);
        fake->reply("searchRace.php", FakeAnswer::text("[]").late(300));
        // Leaving for soins and coming back starts again from the indicator alone; the rows from
        // the earlier load are not shown.
        show(QStringLiteral("soins"));
        show(QStringLiteral("race"));
        QVERIFY(area()->busyIndicator()->isBusy());
        QVERIFY(!view(SectionList::Races)->isVisible());
        waitForRows(SectionList::Races, 0);
    }

    void aFailedLoadSaysWhy_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("told");
        // Each list is paired with its section key and its endpoint.
        struct Section
        {
            const char *section;
            SectionList list;
            const char *endpoint;
        };
        const Section sections[] = {
            {"client", SectionList::Clients, "searchClientV1.php"},
            {"race", SectionList::Races, "searchRace.php"},
            {"soins", SectionList::Soins, "searchSoinsV1.php"},
            {"listeAttente", SectionList::Attente, "searchAttenteV2.php"},
            {"modeleHoraire", SectionList::ModeleHoraire, "searchModeleHoraire.php"},
            {"depense", SectionList::Depense, "searchDepense_V1.php"},
            {"recu", SectionList::Recu, "getCaseHoraireRecuV1.php"},
        };
        // A time-out and a dropped connection give the same text.
        const QList<QPair<QString, QString>> failures = {
            {"status 500", "Liste non chargée : statut 500."},
            {"no reply", "Liste non chargée : aucune réponse."},
            {"time-out", "Liste non chargée : aucune réponse."},
            {"markup", "Liste non chargée : réponse illisible."},
        };
        // Crosses each list with each failure: seven lists by four failures give 28 rows.
        for (const Section &s : sections) {
            for (const auto &[failing, told] : failures) {
                QTest::addRow("%s, %s", s.section, qPrintable(failing))
                    << s.section << int(s.list) << s.endpoint << failing << told;
            }
        }
    }

    void theCalendarListsSayWhyToo_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("told");
        // These sections have no markup case. Each of the three failures gives one boarding row
        // and one reminders row, six rows in all.
        const QList<QPair<QString, QString>> failures = {
            {"status 500", "Le service a répondu par une erreur (statut 500)."},
            {"no reply", "Impossible de joindre le service (aucune réponse)."},
            {"time-out", "Impossible de joindre le service (aucune réponse)."},
        };
        for (const auto &[failing, told] : failures) {
            QTest::addRow("boarding, %s", qPrintable(failing))
                << "pension" << CannedSalon::kBoardingCalendar << failing << told;
            QTest::addRow("reminders, %s", qPrintable(failing)) << "rappel" << "getRappel.php" << failing << told;
        }
    }

    // The boarding timeline and the reminders are calendars: their failure
    // is the calendar's, which says why with "Réessayer" as the lists do.
    void theCalendarListsSayWhyToo()
    {
        QFETCH(QString, section);
        QFETCH(QString, endpoint);
        QFETCH(QString, failing);
        QFETCH(QString, told);
        openSalon();
        failWith(endpoint, failing);
        show(section);
        auto *veil = main->findChild<CalendarFailureView *>();
        // The ten-second limit leaves room for the time-out case, where the fake's 300 ms service
        // time-out must pass first.
        QTRY_VERIFY_WITH_TIMEOUT(veil->isVisible(), 10000);
        QVERIFY(visibleLabelTexts(veil).contains(told));
        QVERIFY(veil->retryButton()->isVisible());
        QTRY_VERIFY(!main->findChild<BusyOverlay *>(QStringLiteral("loadingVeil"))->isBusy());
        // After the loading veil clears, another 100 ms shows that the failure view stays and no
        // load starts again by itself.
        QTest::qWait(100);
        QVERIFY(veil->isVisible());
        QVERIFY(!main->findChild<BusyOverlay *>(QStringLiteral("loadingVeil"))->isBusy());
    }

    // A list that did not load never looks like one loading: it says why,
    // and "Réessayer" asks again.
    void aFailedLoadSaysWhy()
    {
        QFETCH(QString, section);
        QFETCH(int, list);
        QFETCH(QString, endpoint);
        QFETCH(QString, failing);
        QFETCH(QString, told);
        const auto shown = SectionList(list);
        openSalon();
        failWith(endpoint, failing);
        show(section);
        // Up to ten seconds for the failure text; in the time-out case the service time-out has to
        // run out first.
        QTRY_COMPARE_WITH_TIMEOUT(area()->failureText()->text(), told, 10000);
        QVERIFY(area()->failureCard()->isVisible());
        QVERIFY(area()->retryButton()->isVisible());
        QCOMPARE(area()->retryButton()->accessibleName(), QStringLiteral("Réessayer"));
        QVERIFY(!area()->busyIndicator()->isBusy());
        QVERIFY(!view(shown)->isVisible());
        // It stays so: nothing goes on by itself.
        QTest::qWait(100);
        QVERIFY(area()->failureCard()->isVisible());
        QVERIFY(!area()->busyIndicator()->isBusy());

        // Replies are cleared and registered again so that the retry succeeds. The count taken
        // before the click shows that "Réessayer" posts exactly one new request.
        fake->clearReplies();
        openSalonReplies();
        const int asked = fake->count(endpoint);
        area()->retryButton()->click();
        QTRY_COMPARE(fake->count(endpoint), asked + 1);
        QTRY_VERIFY(view(shown)->isVisible());
        QVERIFY(view(shown)->model()->rowCount() > 0);
        QVERIFY(!area()->failureCard()->isVisible());
        QTRY_VERIFY(!area()->busyIndicator()->isBusy());
    }

    void inactiveClientsBox()
    {
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        QCheckBox *box = area()->inactifsBox();
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QStringLiteral("Afficher clients inactifs"));
        // The next client reply holds four rows. Ticking the box sets afficherInactifs at once,
        // and the next post asks with actif "0".
        fake->reply("searchClientV1.php", rows("idClient", 4));
        box->click();
        QVERIFY(main->sections().state().afficherInactifs);
        QTRY_COMPARE(fake->last("searchClientV1.php").field("actif"), QStringLiteral("0"));
        waitForRows(SectionList::Clients, 4);
        // The shared listClient follows the new reply.
        QCOMPARE(main->sections().state().listClient.size(), 4);
    }

    void bottomPaddingClearOfTheButtons()
    {
        // The window is kept small so that thirty rows overflow it and the list scrolls.
        windowSize = QSize(800, 500);
        openSalon();
        fake->reply("searchDepense_V1.php", rows("idDepense", 30));
        show(QStringLiteral("depense"));
        waitForRows(SectionList::Depense, 30);
        SectionListView *list = view(SectionList::Depense);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        // Scrolled to the end, the gap below the last row equals kBottomPadding. The minus one is
        // there because QRect::bottom() is the last pixel row inside the rect.
        QTRY_COMPARE(list->viewport()->height() - list->rowRect(29).bottom() - 1, MainSectionsArea::kBottomPadding);
        // Only the expense list gets the padding; the services list has none.
        QCOMPARE(view(SectionList::Soins)->bottomPadding(), 0);
    }

    // Rows that fit the list but not with the padding below them: the
    // padding alone makes the list scroll, and the list settles.
    void rowsThatFitOnlyWithoutThePadding()
    {
        windowSize = QSize(800, 500);
        openSalon();
        fake->reply("searchDepense_V1.php", rows("idDepense", 1));
        show(QStringLiteral("depense"));
        waitForRows(SectionList::Depense, 1);
        SectionListView *list = view(SectionList::Depense);
        // fitting is the number of whole rows that fit the viewport, and the check shows they
        // overflow once the padding is added. For instance, a 400-pixel viewport with 60-pixel
        // rows fits 6 rows, which use 360 pixels, so any padding above 40 pixels pushes them past
        // the viewport.
        const int rowHeight = list->rowRect(0).height();
        const int fitting = list->viewport()->height() / rowHeight;
        QVERIFY(fitting * rowHeight + MainSectionsArea::kBottomPadding > list->viewport()->height());
        fake->reply("searchDepense_V1.php", rows("idDepense", fitting));
        main->redraw();
        waitForRows(SectionList::Depense, fitting);
        // The scroll range is exactly the overflow that the padding causes, and the scroll bar is
        // visible.
        QTRY_COMPARE(list->verticalScrollBar()->maximum(),
                     fitting * rowHeight + MainSectionsArea::kBottomPadding - list->viewport()->height());
        QVERIFY(list->verticalScrollBar()->isVisible());
    }

    // ---- rows

    void rowsOpenTheirPages()
    {
        RecordingPageFactory pages;
        openSalon();
        // The arguments of the page a row's tap opened, once closed again.
        const auto opened = [&](const QString &section, SectionList list, int count, int row, const QString &page) {
            show(section);
            waitForRows(list, count);
            clickRow(list, row);
            if (!QTest::qWaitFor([&] { return pages.last(page) != nullptr; }))
                return QVariantList();
            const QVariantList args = pages.last(page)->args;
            pages.opened.last().instance->closePage();
            pages.opened.clear();
            return args;
        };
        // Row 1 is the inactive client, id 102.
        QCOMPARE(opened("client", SectionList::Clients, 3, 1, "ClientPage").value(0).toString(), QStringLiteral("102"));
        // Row 2 of the services is id 9, opened with its code and species name. The second
        // argument does not come from the reply.
        QCOMPARE(opened("soins", SectionList::Soins, 4, 2, "SoinsPage"),
                 (QVariantList{"9", "CLE-OUVERTE", "TC", "Chat"}));
        // Argument 1 is the ids of all clients loaded, in reply order, and argument 8 is the
        // entry's idCase.
        const QVariantList attente = opened("listeAttente", SectionList::Attente, 1, 0, "AttentePage");
        QCOMPARE(attente.value(0).toString(), QStringLiteral("31"));
        // Every client, and the appointment the entry moves.
        QCOMPARE(attente.value(1).toStringList(), (QStringList{"101", "102", "105"}));
        QCOMPARE(attente.value(8).toString(), QStringLiteral("5012"));
        // The receipt row opens the appointment page with the receipt's idCaseHoraire first.
        const QVariantList recu = opened("recu", SectionList::Recu, 1, 0, "CaseHorairePage");
        QCOMPARE(recu.value(0).toString(), QStringLiteral("6001"));
        QCOMPARE(recu.value(9).toString(), QStringLiteral("0"));
    }

    // The mail button of a receipt: its extras, then the choice to view or
    // send it; sent, it is announced once the server accepted it.
    void receiptMailButton()
    {
        RecordingMailTransport transport;
        useReceiptsAccount();
        fake->reply("getSoinsExtra.php", "[]");
        openSalon();
        show(QStringLiteral("recu"));
        waitForRows(SectionList::Recu, 1);
        // Counted before the click, so that the list reload started by the dialog can be seen.
        const int listPosts = fake->count("getCaseHoraireRecuV1.php");
        // Button 0 of the receipt row first posts for the extras with the row's idCaseHoraire,
        // then offers a choice that includes sending to the receipt's address.
        clickButton(SectionList::Recu, 0, 0);
        QTRY_COMPARE(fake->count("getSoinsExtra.php"), 1);
        QCOMPARE(fake->last("getSoinsExtra.php").field("idCaseHoraire"), QStringLiteral("6001"));
        pressInDialog(QString::fromUtf8("envoyer à client@example.com"));
        // The list is asked again as the dialog opens.
        QTRY_VERIFY(fake->count("getCaseHoraireRecuV1.php") > listPosts);
        // The transport holds exactly one message, for the receipt's address, by the time the list
        // reload has been seen. The toast is waited for after that.
        QCOMPARE(transport.sent.size(), 1);
        QCOMPARE(transport.sent.first().recipient, QStringLiteral("client@example.com"));
        QTRY_COMPARE(toast(), QString::fromUtf8("Reçu envoyer à client@example.com"));
    }

    // A receipt that would print a value no salon uses, or nothing at all,
    // is not offered: the alert names the appointment and stays until "OK";
    // nothing is sent nor opened.
    void receiptRefusedFromTheList_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("alert");
        // Appended to the alert to name the appointment, using the receipt's day, client and
        // animal from the reply built below.
        const QString named = QStringLiteral("\nRDV du 2026-12-17, Marc Caron, Rex");
        // A price of 1e308 and a TPS rate written as 5 are each refused. The empty-template alert
        // names no appointment.
        QTest::newRow("price 1e308") << "prixFinal" << "1e308"
                                     << QString::fromUtf8("Reçu non envoyé : prix illisible") + named;
        QTest::newRow("TPS 5 for 5 %") << "tauxTPS" << "5"
                                       << QString::fromUtf8("Reçu non envoyé : taux de taxes illisible") + named;
        QTest::newRow("empty template") << "htmlRecu" << ""
                                        << QString::fromUtf8("Modèle de courriel vide : voir les paramètres du salon");
    }

    void receiptRefusedFromTheList()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, alert);
        RecordingMailTransport transport;
        RecordingUrlHandoff handoff;
        useReceiptsAccount();
        // The template is set on the salon fixture, not on the receipt, before the salon's replies
        // are registered.
        if (field == QLatin1String("htmlRecu"))
            salon.htmlRecu = value;
        fake->reply("getSoinsExtra.php", "[]");
        openSalonReplies();
        QJsonObject receipt{{"idCaseHoraire", "6001"}, {"idRecu", "1001"},  {"courriel", "client@example.com"},
                            {"dateJour", "2026-12-17"},  {"prenomClient", "Marc"}, {"nomClient", "Caron"},
                            {"nomAnimal", "Rex"},        {"tauxTPS", "0.05"},     {"tauxTVQ", "0.09975"},
                            {"prixFinal", "100"},        {"prixAvTx", "114.98"}};
        // Only keys the receipt already holds are replaced, so the htmlRecu row leaves the receipt
        // as built.
        if (receipt.contains(field))
            receipt[field] = value;
        fake->reply("getCaseHoraireRecuV1.php",
                    QString::fromUtf8(QJsonDocument(QJsonArray{receipt}).toJson(QJsonDocument::Compact)));
        openScreen();
        waitUntilReady();
        show(QStringLiteral("recu"));
        waitForRows(SectionList::Recu, 1);
        clickButton(SectionList::Recu, 0, 0);
        QTRY_COMPARE(failure(), alert);
        // The extras are still fetched once before the refusal. The view choice never appears, and
        // no mail or URL goes out.
        QCOMPARE(fake->count("getSoinsExtra.php"), 1);
        QVERIFY(!findButton(window, QStringLiteral("Visualiser")));
        // The wait gives any late send or launch time to show before the checks.
        QTest::qWait(50);
        QVERIFY(transport.sent.isEmpty());
        QVERIFY(handoff.launched.isEmpty());
        AlertDialog *shown = openLayers<AlertDialog>(window).first();
        findButton(shown, QStringLiteral("OK"))->click();
        QTRY_COMPARE(openLayers<AlertDialog>(window).size(), 0);
        // Closing the alert with "OK" still offers no view choice.
        QVERIFY(!findButton(window, QStringLiteral("Visualiser")));
    }

    // A status the service accepted reloads the calendar in its section,
    // the boarding timeline in its own, and nothing in a list section.
    void statusChangeReloadsTheSectionShown()
    {
        fake->reply("updateCaseStatut.php", "succes");
        fake->reply("getCaseHorairePension_V1.php", "[]");
        openSalon();
        // The requests of `endpoint` a status change brings, once the section settled.
        const auto reloadsAfterStatus = [&](const QString &section, const char *endpoint, bool expected) {
            show(section);
            if (!QTest::qWaitFor([&] { return !calendar().isLoadingCalendar; }))
                return false;
            // A short settle, so that the section's own first load is not counted as a reload.
            QTest::qWait(50);
            const int statuses = fake->count("updateCaseStatut.php");
            const int before = fake->count(endpoint);
            main->messaging().updateStatutCaseHoraire("4512", "3");
            if (!QTest::qWaitFor([&] { return fake->count("updateCaseStatut.php") > statuses; }))
                return false;
            if (expected)
                return QTest::qWaitFor([&] { return fake->count(endpoint) > before; });
            QTest::qWait(200);
            return fake->count(endpoint) == before;
        };
        // The same status change reloads the calendar in its section and the boarding timeline in
        // its own.
        QVERIFY(reloadsAfterStatus("calendar", "getCaseHoraireByToiletteurV14.php", true));
        QVERIFY(reloadsAfterStatus("pension", "getCaseHorairePension_V1.php", true));
        // In a list section, the calendar endpoint is not asked again.
        QVERIFY(reloadsAfterStatus("client", "getCaseHoraireByToiletteurV14.php", false));
        // The status post carries exactly the license, the cell id and the new status.
        QCOMPARE(fake->last("updateCaseStatut.php").fields,
                 (FormFields{{"license", main->mainSession().state().license}, {"idCaseHoraire", "4512"}, {"idStatut", "3"}}));
    }

    // A screen reader's press on a row opens it as a tap does; the row's
    // phone and "⋮" are its named, pressable children.
    void rowsOnTheAccessibilityBus()
    {
        RecordingPageFactory pages;
        RecordingUrlHandoff handoff;
        // The OS kind is set before the screen opens, as in clientPhoneAndMenu, and cleanup resets
        // it.
        setOsKindForTesting(OsKind::MacOS);
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view(SectionList::Clients));
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 3);
        QAccessibleInterface *row = list->child(1);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QVERIFY(row->text(QAccessible::Name).startsWith(QStringLiteral("Gagnon, Marc")));
        QCOMPARE(list->indexOfChild(row), 1);
        // The same item when asked again.
        QCOMPARE(list->child(1), row);
        // The inactive client's row has two children, its phone and its "Actions" button, and both
        // lie inside the row's rect.
        QCOMPARE(row->childCount(), 2);
        QAccessibleInterface *phone = row->child(0);
        QAccessibleInterface *actions = row->child(1);
        QCOMPARE(phone->role(), QAccessible::Button);
        QCOMPARE(phone->text(QAccessible::Name), QStringLiteral("Appeler Marc Gagnon"));
        QCOMPARE(actions->text(QAccessible::Name), QStringLiteral("Actions"));
        QCOMPARE(phone->parent(), row);
        QVERIFY(row->rect().contains(phone->rect()));

        phone->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The home number is dialled because this client has no mobile.
        QCOMPARE(handoff.launchedTexts(), QStringList{"tel:4505550202"});
        actions->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(menu());
        menu()->dismiss();
        QTRY_VERIFY(!menu());

        QVERIFY(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(pages.last("ClientPage"));
        QCOMPARE(pages.last("ClientPage")->args.value(0).toString(), QStringLiteral("102"));
    }

    // Back from a client page, the list keeps its current row though it
    // reloaded, and the focus is on it again.
    void theListKeepsItsRowAfterAPage()
    {
        RecordingPageFactory pages;
        openSalon();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        SectionListView *list = view(SectionList::Clients);
        list->setFocus(Qt::TabFocusReason);
        // Row 0 is made current, then two Down presses land on row 2, id 105.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 2);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(pages.last("ClientPage"));
        QCOMPARE(pages.last("ClientPage")->args.value(0).toString(), QStringLiteral("105"));
        Page *client = pages.last("ClientPage")->instance;
        // The opened page holds the keyboard focus.
        QVERIFY(client->isAncestorOf(QApplication::focusWidget()));
        // Left by Escape: the focus on the row again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_COMPARE(window->pageStack()->top(), static_cast<Page *>(main.data()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
        QCOMPARE(list->currentIndex().row(), 2);
        // Saved: the list reloads under the page, and keeps the row.
        const int posts = fake->count("searchClientV1.php");
        // Opening the same row again and closing the page with "saved" must bring a new client
        // post. Afterwards the current row is still 2 and the list has the focus.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(pages.count("ClientPage"), 2);
        pages.last("ClientPage")->instance->closePage(QStringLiteral("saved"));
        QTRY_VERIFY(fake->count("searchClientV1.php") > posts);
        waitForRows(SectionList::Clients, 3);
        QTRY_VERIFY(!main->sections().loader()->isLoading(SectionList::Clients));
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
    }

    void clientPhoneAndMenu()
    {
        RecordingUrlHandoff handoff;
        setOsKindForTesting(OsKind::MacOS);
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        // No mobile: the home number.
        clickButton(SectionList::Clients, 1, 0);
        QCOMPARE(handoff.launchedTexts(), QStringList{"tel:4505550202"});

        // This client has no mobile, mail or address, and exactly those three entries are
        // disabled. Calling and merging stay enabled.
        clickButton(SectionList::Clients, 1, 1);
        QTRY_VERIFY(menu());
        QStringList entries;
        for (QPushButton *b : menu()->entries())
            entries << b->text() + (b->isEnabled() ? QString() : QStringLiteral(" (grisé)"));
        QCOMPARE(entries,
                 (QStringList{"Appeler", "SMS (grisé)", "courriel (grisé)", "Itinéraire (grisé)", "Fusionner"}));
        QVERIFY(menu()->choose(QStringLiteral("Appeler")));
        QTRY_COMPARE(handoff.launched.size(), 2);

        // Row 0 has a mail address, so its courriel entry launches a mailto URL, the third launch
        // in this test.
        clickButton(SectionList::Clients, 0, 1);
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(QStringLiteral("courriel")));
        QTRY_COMPARE(handoff.launched.size(), 3);
        QCOMPARE(handoff.launched.last().scheme(), QStringLiteral("mailto"));
    }

    void waitingListMenuAndHeader()
    {
        RecordingPageFactory pages;
        openSalon();
        show(QStringLiteral("listeAttente"));
        waitForRows(SectionList::Attente, 1);
        // With no groomer chosen yet, the header reads "Tous".
        QCOMPARE(area()->attenteName()->text(), QStringLiteral("Tous"));
        QCOMPARE(area()->attenteFilterButton()->toolTip(), QStringLiteral("Toiletteur"));
        const SectionRow row = view(SectionList::Attente)->sectionModel()->row(0);
        QCOMPARE(row.subtitle.size(), 2); // the address holds only blanks
        QCOMPARE(row.subtitle[1].text, QStringLiteral("Déplacement RDV du 2024-04-02 10:30"));

        clickButton(SectionList::Attente, 0, 0);
        QTRY_VERIFY(menu());
        // Entry 3 stays enabled even though the address holds only blanks.
        QVERIFY(menu()->entries().at(3)->isEnabled()); // "Itinéraire", untrimmed
        QVERIFY(menu()->choose(QStringLiteral("Fiche animal")));
        QTRY_VERIFY(pages.last("AnimalPage"));
        // The animal page receives the entry's idAnimal and idClient; argument 4 is the session's
        // groomer names.
        QCOMPARE(pages.last("AnimalPage")->args.at(0).toString(), QStringLiteral("201"));
        QCOMPARE(pages.last("AnimalPage")->args.at(1).toString(), QStringLiteral("101"));
        QCOMPARE(pages.last("AnimalPage")->args.at(4).toStringList(),
                 (QStringList{"Émilie", "Mathieu", "Chloé", "Tous"}));
        pages.opened.last().instance->closePage();

        // The groomer filter: name above the list, id in the request.
        area()->attenteFilterButton()->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(QStringLiteral("Chloé")));
        // Choosing a groomer posts its id from the session's groomer list and shows its name in
        // the header. Choosing "Tous" posts that entry's own id.
        QTRY_COMPARE(fake->last("searchAttenteV2.php").field("idToiletteur"), QStringLiteral("13"));
        QCOMPARE(main->sections().state().nomToiletteurAttente, QStringLiteral("Chloé"));
        QCOMPARE(area()->attenteName()->text(), QStringLiteral("Chloé"));
        main->sections().onSelectAttenteToiletteurFilter(QStringLiteral("Tous"));
        QTRY_COMPARE(fake->last("searchAttenteV2.php").field("idToiletteur"), QStringLiteral("1001"));
    }

    void sameGroomerNameTakesTheFirstId()
    {
        openSalon();
        // Two groomers share a name; the filter takes the id of the first match, 11, not 14.
        main->mainSession().groomersForTest().listNomToiletteur = {"Émilie", "Émilie", "Tous"};
        main->mainSession().groomersForTest().listIdToiletteur = {"11", "14", "1001"};
        main->sections().onSelectAttenteToiletteurFilter(QStringLiteral("Émilie"));
        QCOMPARE(main->sections().state().idToiletteurAttente, QStringLiteral("11"));
    }

    // ---- deletions

    void deletionReplies_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        // A refusal stays on screen until read.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("status");
        // Expense and waiting-list deletions toast "Supprimé" on success, while a template
        // deletion shows nothing on success. Refusals carrying erreur or error are shown as an
        // alert with the reply text as given.
        QTest::newRow("expense, succes") << "depense" << "succes" << "Supprimé" << "" << 200;
        QTest::newRow("expense, erreur") << "depense" << "erreur : introuvable" << "" << "erreur : introuvable" << 200;
        QTest::newRow("expense, error") << "depense" << "error in query" << "" << "error in query" << 200;
        QTest::newRow("waiting list, ok") << "listeAttente" << "ok" << "Supprimé" << "" << 200;
        QTest::newRow("waiting list, erreur") << "listeAttente" << "erreur" << "" << "erreur" << 200;
        QTest::newRow("waiting list, error") << "listeAttente" << "Fatal error" << "" << "Fatal error" << 200;
        QTest::newRow("template, succes says nothing") << "modeleHoraire" << "succes" << "" << "" << 200;
        QTest::newRow("template, error") << "modeleHoraire" << "error : lié" << "" << "error : lié" << 200;
        QTest::newRow("template, erreur") << "modeleHoraire" << "erreur : lié" << "" << "erreur : lié" << 200;
        // An error status is no deletion, whatever its body says.
        const QString statut500 = QStringLiteral("Le service a répondu par une erreur (statut 500).");
        QTest::newRow("expense, succes on status 500") << "depense" << "succes" << "" << statut500 << 500;
        QTest::newRow("waiting list, ok on status 500") << "listeAttente" << "ok" << "" << statut500 << 500;
        QTest::newRow("template, succes on status 500") << "modeleHoraire" << "succes" << "" << statut500 << 500;
    }

    void deletionReplies()
    {
        QFETCH(QString, what);
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        QFETCH(QString, failure);
        QFETCH(int, status);
        struct Deletion
        {
            SectionList list;
            QString endpoint;
            QString field;
            QString title;
            QString cancel;
            QString listEndpoint;
        };
        static const QHash<QString, Deletion> deletions = {
            {"depense",
             {SectionList::Depense, "deleteDepense.php", "idDepense", "Supprimer cette dépense?", "annuler",
              "searchDepense_V1.php"}},
            {"listeAttente",
             {SectionList::Attente, "deleteAttente.php", "idAttente", "Supprimer ce client de la liste d'attente",
              "annuler", "searchAttenteV2.php"}},
            {"modeleHoraire",
             {SectionList::ModeleHoraire, "deleteModeleHoraire.php", "idModeleHoraire", "SUPPRIMER", "non",
              "searchModeleHoraire.php"}},
        };
        // value() would return a default Deletion for an unknown key; every data row uses one of
        // the three keys above.
        const Deletion d = deletions.value(what);
        openSalon();
        show(what);
        // The deletion reply is registered before the rows are awaited.
        fake->reply(d.endpoint, status, reply);
        QTRY_VERIFY(main->sections().loader()->shown(d.list).has_value());
        // Waits for whatever row count the list shows once it has loaded.
        waitForRows(d.list, view(d.list)->model()->rowCount());
        // The bin button, or the entry "SUPPRIMER" of a waiting-list row's menu.
        const auto askToDelete = [&] {
            clickButton(d.list, 0, 0);
            if (d.list == SectionList::Attente) {
                QTRY_VERIFY(menu());
                QVERIFY(menu()->choose(QStringLiteral("SUPPRIMER")));
            }
            QTRY_VERIFY(visibleLabelTexts(window).contains(d.title));
        };
        askToDelete();
        // Cancelling posts nothing.
        pressInDialog(d.cancel);
        QTest::qWait(50);
        QCOMPARE(fake->count(d.endpoint), 0);

        askToDelete();
        // The counts are taken before confirming, and any earlier toast is dismissed, so the
        // checks read only this deletion's results.
        const int listed = fake->count(d.listEndpoint);
        const int counted = fake->count("getNbAttente_V1.php");
        ToastView::dismiss();
        pressInDialog(QStringLiteral("SUPPRIMER"));
        QTRY_COMPARE(fake->count(d.endpoint), 1);
        // The first row's id is 31 for the waiting list and 50 for the lists that rows() builds.
        const QString id = what == QLatin1String("listeAttente") ? QStringLiteral("31") : QStringLiteral("50");
        QCOMPARE(fake->last(d.endpoint).fields, (FormFields{{"license", salon.key}, {d.field, id}}));
        // The list is asked for again, whatever the reply (the waiting
        // list once more when its count comes back).
        QTRY_VERIFY(fake->count(d.listEndpoint) > listed);
        QCOMPARE(this->toast(), toast);
        QCOMPARE(this->failure(), failure);
        // The waiting list also posts for its count once more.
        if (d.list == SectionList::Attente)
            QTRY_COMPARE(fake->count("getNbAttente_V1.php"), counted + 1);
    }

    // The list stays as it is, and the user reads that nothing was deleted.
    void deletionWithoutReplyChangesNothing()
    {
        openSalon();
        show(QStringLiteral("depense"));
        waitForRows(SectionList::Depense, 3);
        fake->dropConnection("deleteDepense.php");
        const int listed = fake->count("searchDepense_V1.php");
        // Called directly with the first expense id. The dropped connection must raise the
        // no-reply alert, with no toast and no reload of the list.
        main->sections().deleteDepense(QStringLiteral("50"));
        QTRY_COMPARE(fake->count("deleteDepense.php"), 1);
        QTRY_COMPARE(failure(), QStringLiteral("Impossible de joindre le service (aucune réponse)."));
        QCOMPARE(toast(), QString());
        QCOMPARE(fake->count("searchDepense_V1.php"), listed);
    }

    // ---- merge

    void mergeOfTwoClients()
    {
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        // Opens the row's menu with button 1 and chooses "Fusionner".
        const auto fusionner = [this](int row) {
            clickButton(SectionList::Clients, row, 1);
            QTRY_VERIFY(menu());
            QVERIFY(menu()->choose(QStringLiteral("Fusionner")));
        };
        fusionner(0);
        // The first choice holds client 101 and shows the banner, whose text is built from the
        // held client's fields.
        QTRY_VERIFY(main->sections().state().flushbarMergeClient);
        auto *bar = qobject_cast<MergeClientBar *>(main->sections().state().flushbarMergeClient.data());
        QVERIFY(bar);
        QCOMPARE(bar->text(),
                 QStringLiteral("Fusionner \nTremblay, Julie \nC:514.555.1234 \nM: \n(Pistache) \nAvec..."));
        QCOMPARE(orEmpty(main->sections().state().clientMerge.idClient), QStringLiteral("101"));

        // The same client again: nothing is posted, the banner stays.
        fusionner(0);
        QTRY_VERIFY(visibleLabelTexts(window).contains("Êtes-vous sûr de vouloir fusionner ces 2 clients ?"));
        pressInDialog(QStringLiteral("Fusionner"));
        // Merging a client with itself is refused locally, with a toast and no post.
        QTRY_COMPARE(toast(), QStringLiteral("Fusion impossilble"));
        QCOMPARE(fake->count("mergeClient.php"), 0);
        QVERIFY(main->sections().state().flushbarMergeClient);

        // An "error" reply keeps the client held, and says so until read.
        fake->reply("mergeClient.php", "error : client introuvable");
        // Row 2 is id 105, so the post keeps 101 and deletes 105.
        fusionner(2);
        pressInDialog(QStringLiteral("Fusionner"));
        QTRY_COMPARE(failure(), QStringLiteral("error : client introuvable"));
        pressInDialog(QStringLiteral("OK"));
        QTRY_COMPARE(failure(), QString());
        QCOMPARE(fake->last("mergeClient.php").fields,
                 (FormFields{{"license", salon.key}, {"idClientToKeep", "101"}, {"idClientToDelete", "105"}}));
        QVERIFY(main->sections().state().flushbarMergeClient);
        QCOMPARE(orEmpty(main->sections().state().clientMerge.idClient), QStringLiteral("101"));

        fake->reply("mergeClient.php", "succes");
        fusionner(2);
        pressInDialog(QStringLiteral("Fusionner"));
        QTRY_COMPARE(toast(), QStringLiteral("Fusion réussie"));
        // Success drops both the banner and the held client.
        QTRY_VERIFY(!main->sections().state().flushbarMergeClient);
        QCOMPARE(orEmpty(main->sections().state().clientMerge.idClient), QString());
        // The list is asked again after the merge (the reload that followed
        // the refused one may still come in late on a busy machine).
        const auto listedAfterMerge = [this] {
            // Looks in the fake's call order for a client search after the last merge post;
            // requests that came earlier do not count.
            const QStringList called = fake->endpointsCalled();
            const qsizetype merged = called.lastIndexOf(QStringLiteral("mergeClient.php"));
            return merged >= 0 && called.indexOf(QStringLiteral("searchClientV1.php"), merged) > merged;
        };
        QTRY_VERIFY(listedAfterMerge());
    }

    void aMergeThatFailsStaysOnScreen_data()
    {
        QTest::addColumn<int>("status"); // 0: no reply
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << 200 << "error : client introuvable" << "error : client introuvable";
        QTest::newRow("an error status") << 502 << "Bad Gateway" << "Le service a répondu par une erreur (statut 502).";
        QTest::newRow("no reply") << 0 << "" << "Impossible de joindre le service (aucune réponse).";
    }

    // The two clients are still two: the reason stays until "OK", and the
    // first client stays held for another try.
    void aMergeThatFailsStaysOnScreen()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, told);
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        // A status of 0 drops the connection; any other status answers with that status and body.
        if (status)
            fake->reply("mergeClient.php", status, body);
        else
            fake->dropConnection("mergeClient.php");
        // Merges directly, with row 0 as the held client and row 2 as the one to delete.
        const QList<ClientInfo> clients = *main->sections().loader()->shownAs<ClientInfo>(SectionList::Clients);
        main->sections().onClickMenuMerge(clients.at(0));
        main->sections().mergeClient(orEmpty(main->sections().state().clientMerge.idClient), orEmpty(clients.at(2).idClient));
        QTRY_COMPARE(failure(), told);
        QVERIFY(main->sections().state().flushbarMergeClient);
        QCOMPARE(orEmpty(main->sections().state().clientMerge.idClient), QStringLiteral("101"));
        // No success toast is shown, and the banner stays after the alert is closed.
        QVERIFY(toast() != QStringLiteral("Fusion réussie"));
        pressInDialog(QStringLiteral("OK"));
        QTRY_COMPARE(failure(), QString());
        QVERIFY(main->sections().state().flushbarMergeClient);
    }

    void mergeBannerEnds()
    {
        openSalon();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 3);
        // Holds the inactive client, row 1.
        main->sections().onClickMenuMerge(main->sections().loader()->shownAs<ClientInfo>(SectionList::Clients)->at(1));
        QVERIFY(main->sections().state().flushbarMergeClient);
        // The banner outlives a change of section.
        show(QStringLiteral("race"));
        QVERIFY(main->sections().state().flushbarMergeClient);
        auto *bar = qobject_cast<MergeClientBar *>(main->sections().state().flushbarMergeClient.data());
        QCOMPARE(bar->endButton()->toolTip(), QStringLiteral("Terminer"));
        // Names from the service are shown as they are, never read as markup.
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("mergeClientText"))->textFormat(), Qt::PlainText);
        QCOMPARE(area()->attenteName()->textFormat(), Qt::PlainText);
        // The end button drops the banner and the held client.
        bar->endButton()->click();
        QTRY_VERIFY(!main->sections().state().flushbarMergeClient);
        QCOMPARE(orEmpty(main->sections().state().clientMerge.idClient), QString());
    }

    // ---- order of the services

    void reorderPostsTheNewOrder()
    {
        openSalon();
        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 4);
        QVERIFY(view(SectionList::Soins)->dragEnabled());
        const int listed = fake->count("searchSoinsV1.php");
        // As the list reports a drop: the first row below the third.
        QVERIFY(view(SectionList::Soins)->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
        QTRY_COMPARE(fake->count("updateSoinsOrdre.php"), 1);
        QCOMPARE(fake->last("updateSoinsOrdre.php").fields,
                 (FormFields{{"license", salon.key}, {"idSoinsOrdre", "3;9;7;12;"}, {"oldIdx", "0"}, {"newIdx", "2"}}));
        // Shown at once, from the list held, without a request.
        QTRY_COMPARE(view(SectionList::Soins)->sectionModel()->row(2).title.first().text, QStringLiteral("Bain  [BS]"));
        QTest::qWait(50);
        // No list post follows the move, and skipFetchSoins is false, so the next redraw fetches
        // again.
        QCOMPARE(fake->count("searchSoinsV1.php"), listed);
        QVERIFY(!main->sections().state().skipFetchSoins);
        // The next redraw asks the service.
        main->redraw();
        QTRY_COMPARE(fake->count("searchSoinsV1.php"), listed + 1);

        waitForRows(SectionList::Soins, 4);
        fake->reply("updateSoinsOrdre.php", "erreur : ordre refusé");
        // Moving index 3 to 0 in the freshly loaded order 7, 3, 9, 12 posts 12;7;3;9;.
        main->sections().updateSoinsOrdre(3, 0);
        QTRY_COMPARE(fake->count("updateSoinsOrdre.php"), 2);
        QCOMPARE(fake->last("updateSoinsOrdre.php").field("idSoinsOrdre"), QStringLiteral("12;7;3;9;"));
        QTRY_COMPARE(failure(), QStringLiteral("erreur : ordre refusé"));
        // The local order stays as moved.
        QCOMPARE(orEmpty(main->sections().state().listSoins.first().idSoins), QStringLiteral("12"));
    }

    void reorderByKeys_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("keys"); // Ctrl with each
        QTest::addColumn<QStringList>("posted"); // idSoinsOrdre, oldIdx, newIdx of each move
        QTest::addColumn<int>("current");
        // The services are 7, 3, 9 and 12; each move posts what a drag of the
        // handle to the same place posts.
        QTest::newRow("Ctrl+Down on the first") << 0 << QList<int>{Qt::Key_Down}
                                                << QStringList{"3;7;9;12; 0 1"} << 1;
        // Ctrl+Up on row 3 swaps services 12 and 9, posting 7;3;12;9; with a move from index 3 to
        // 2.
        QTest::newRow("Ctrl+Up on the last") << 3 << QList<int>{Qt::Key_Up} << QStringList{"7;3;12;9; 3 2"} << 2;
        // The current row follows the moved row, so the second Down moves service 7 again, from 1
        // to 2.
        QTest::newRow("Ctrl+Down twice: the row it moved moves again")
            << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << QStringList{"3;7;9;12; 0 1", "3;9;7;12; 1 2"} << 2;
        // A move past either end posts nothing and keeps the current row.
        QTest::newRow("Ctrl+Up on the first: nothing") << 0 << QList<int>{Qt::Key_Up} << QStringList{} << 0;
        QTest::newRow("Ctrl+Down on the last: nothing") << 3 << QList<int>{Qt::Key_Down} << QStringList{} << 3;
    }

    void reorderByKeys()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, posted);
        QFETCH(int, current);
        openSalon();
        fake->reply("updateSoinsOrdre.php", "succes");
        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 4);
        SectionListView *list = view(SectionList::Soins);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        for (int key : keys)
            QTest::keyClick(list, Qt::Key(key), Qt::ControlModifier);
        QTRY_COMPARE(fake->count("updateSoinsOrdre.php"), posted.size());
        QStringList sent;
        // Each post must have exactly four fields in this order. Their values are joined as order,
        // old index and new index, for comparison with posted.
        for (const FakeRequest &request : fake->requests("updateSoinsOrdre.php")) {
            QCOMPARE(request.fields.size(), 4);
            QCOMPARE(request.fields.at(0), (QPair<QString, QString>("license", salon.key)));
            QCOMPARE(request.fields.at(1).first, QStringLiteral("idSoinsOrdre"));
            QCOMPARE(request.fields.at(2).first, QStringLiteral("oldIdx"));
            QCOMPARE(request.fields.at(3).first, QStringLiteral("newIdx"));
            sent << request.fields.at(1).second + u' ' + request.fields.at(2).second + u' '
                        + request.fields.at(3).second;
        }
        // A short wait, so that any extra post would be counted.
        QTest::qWait(50);
        QCOMPARE(sent, posted);
        QCOMPARE(fake->count("updateSoinsOrdre.php"), posted.size());
        QTRY_COMPARE(list->currentIndex().row(), current);
        QVERIFY(list->hasFocus());
    }

    void aReorderThatFailsStaysOnScreen_data()
    {
        QTest::addColumn<int>("status"); // 0: no reply
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << 200 << "erreur : ordre refusé" << "erreur : ordre refusé";
        QTest::newRow("an error status") << 500 << "" << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("no reply") << 0 << "" << "Impossible de joindre le service (aucune réponse).";
    }

    // The order shown was not stored: the user reads it until "OK".
    void aReorderThatFailsStaysOnScreen()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, told);
        openSalon();
        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 4);
        if (status)
            fake->reply("updateSoinsOrdre.php", status, body);
        else
            fake->dropConnection("updateSoinsOrdre.php");
        // Moves index 3 to 0 directly. The local list keeps 12 first while the failure is shown.
        main->sections().updateSoinsOrdre(3, 0);
        QTRY_COMPARE(failure(), told);
        QCOMPARE(orEmpty(main->sections().state().listSoins.first().idSoins), QStringLiteral("12"));
        pressInDialog(QStringLiteral("OK"));
        QTRY_COMPARE(failure(), QString());
    }

    void noReorderWhileSearching()
    {
        openSalon();
        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 4);
        fake->reply("searchSoinsV1.php", R"([{"idSoins":"3","descSoins":"Coupe","idEspece":"1"}])");
        main->controllerSearchSoins->setText(QStringLiteral("coupe"));
        waitForRows(SectionList::Soins, 1);
        // While a search is in the field, drag is off, the row has no buttons, moveRow refuses the
        // move and updateSoinsOrdre posts nothing.
        QVERIFY(!view(SectionList::Soins)->dragEnabled());
        QVERIFY(view(SectionList::Soins)->sectionModel()->row(0).buttons.isEmpty());
        QVERIFY(!view(SectionList::Soins)->model()->moveRow(QModelIndex(), 0, QModelIndex(), 1));
        main->sections().updateSoinsOrdre(0, 2);
        // A position out of the list posts nothing either.
        main->controllerSearchSoins->clear();
        waitForRows(SectionList::Soins, 1);
        // The fake still answers with the one-row search reply, so after clearing the list holds
        // one row and index 5 is out of range.
        main->sections().updateSoinsOrdre(5, 0);
        QTest::qWait(50);
        QCOMPARE(fake->count("updateSoinsOrdre.php"), 0);
        QVERIFY(!main->sections().state().skipFetchSoins);
    }
};

BRINDEL_TEST_MAIN(TestSectionLists)
#include "tst_sectionlists.moc"
