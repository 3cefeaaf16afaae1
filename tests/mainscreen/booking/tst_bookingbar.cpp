/*
 * Drives the booking flow of the main calendar. The client picker searches on Return. Taking a row
 * asks in turn for the animal's history, its services and its free slots. A BookingBar then shows
 * the client, the chosen service code, and menus of free slots and past appointments. The fake web
 * service answers each endpoint with JSON built by the helpers below, and several tests delay
 * replies to check that only the latest search or bar build is shown. The later tests put a bar
 * alone on a bare widget, to show that it only reports choices and leaves the booking state as it
 * was.
 */
#include "mainscreen/calendar/calendartapstest.h"

#include "mainscreen/booking/bookingbar.h"
#include "mainscreen/booking/clientpickerdialog.h"
#include "mainscreen/calendar/listtileview.h"
#include "support/largesalonservices.h"
#include "util/utils.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Endpoint names the fake service matches requests by; each test answers them with reply or
// replyOnce.
const QString kSearch = u"searchAnimalClient.php"_s;
const QString kHistory = u"getCaseHoraireByClientV4.php"_s;
const QString kSoins = u"getSoinsByAnimal.php"_s;
const QString kDispo = u"getDispoV3.php"_s;

// The objects as a compact JSON array in text form, the shape in which replies are fed to the
// fake.
QString json(const QList<QJsonObject> &objects)
{
    QJsonArray array;
    for (const QJsonObject &o : objects)
        array.append(o);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// One search result. idAnimal is "4" followed by idClient, so client "03" owns animal "403", the
// id the history and services requests must carry. A tempsEstime of 1.5 shows as 01:30 in the row.
QJsonObject client(const QString &idClient, const QString &prenom, const QString &animal)
{
    return QJsonObject{{"idClient", idClient},   {"prenomClient", prenom}, {"nomClient", "Pelletier"},
                       {"tel", "5145553456"},    {"telCell", ""},          {"courriel", ""},
                       {"adresseDep", ""},       {"idAnimal", "4" + idClient}, {"nomAnimal", animal},
                       {"nomRace", "Shih Tzu"},  {"toiletteurPref", ""},   {"noteClient", ""},
                       {"noteAnimal", ""},       {"tempsEstime", "1.5"}};
}

QJsonObject soins(const QString &code, const QString &temps, const QString &desc = QString())
{
    return QJsonObject{{"codeSoins", code}, {"soinsTempsExtra", temps}, {"descSoins", desc}};
}

} // namespace

class TestBookingBar : public CalendarTapsTest
{
    Q_OBJECT

private:
    ClientPickerDialog *picker() const
    {
        const auto open = openLayers<ClientPickerDialog>(window);
        return open.isEmpty() ? nullptr : open.first();
    }
    // Null whenever the booking state holds no bar, which the QTRY checks on !bar() wait for.
    BookingBar *bar() const { return qobject_cast<BookingBar *>(main->booking().state().flushbarAnimalClient.data()); }

    // The field is cleared so the new text replaces the last search; Return is the key that starts
    // the search.
    void search(const QString &text)
    {
        QLineEdit *field = picker()->field();
        field->clear();
        field->insert(text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // A free slot of that groomer on day `day` of the visible week.
    QJsonObject slot(const QString &id, const QString &prenom, const QString &idToiletteur, const QDate &day)
    {
        // The slot runs from 9.5 to 10, which is why choosing it sets the selected time to 09:30.
        QJsonObject o = cell(id, u"-100"_s, 9.5, 10);
        o.insert("prenomToiletteur", prenom);
        o.insert("idToiletteur", idToiletteur);
        o.insert("dateJour", day.toString(Qt::ISODate));
        o.insert("couleur", "#39C9BB");
        return o;
    }

    // A bar at the foot of a screen of its own, shown; none when the screen
    // could not be shown.
    static BookingBar *barOnItsOwn(const BookingState &booking, const ListDialogState &lists, bool landscape,
                                   QWidget &screen)
    {
        // A 900x600 screen with the bar across its last 100 pixels.
        screen.resize(900, 600);
        auto *bar = new BookingBar(booking, lists, AnimalClientInfo::empty(), u"1.5"_s, landscape, &screen);
        bar->setGeometry(0, 500, 900, 100);
        screen.show();
        // Returns null when exposure times out, so callers QVERIFY the result.
        return QTest::qWaitForWindowExposed(&screen) ? bar : nullptr;
    }

    // value(i) gives a default QDateTime, hence a null date, when the week has no day i.
    QDate visibleDay(int i) const { return calendar().visibleDates->visibleDates.value(i).date(); }

    // Picks Noémie in the picker: the booking bar's three requests follow.
    void takeNoemie()
    {
        // The search answer is set before searching, so the single row can be clicked; that click
        // starts the history, services and free-slot requests.
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        fake->reply(kSearch, json({client(u"03"_s, u"Noémie"_s, u"Câline"_s)}));
        search(u"Noémie"_s);
        QTRY_COMPARE(picker()->rows().size(), 1);
        picker()->rows().first()->click();
    }

    void answerBooking(const QList<QJsonObject> &freeSlots)
    {
        // A past appointment from 9 to 10.5, so the history row reads 09:00 with (01h30).
        QJsonObject past = rdv(u"450"_s, 9, 10.5, u"Noémie"_s, u"Câline"_s);
        past.insert("dateJour", "2024-02-02");
        past.insert("descSoins", "Toilettage complet");
        past.insert("descSoinsExtras", "");
        fake->reply(kHistory, json({past}));
        // Two services: B takes 1.5 and T takes 0.75. With B chosen, the free slots are asked for
        // 1.5.
        fake->reply(kSoins, json({soins(u"B"_s, u"1.5"_s, u"Bain"_s), soins(u"T"_s, u"0.75"_s, u"Toilettage"_s)}));
        fake->reply(kDispo, json(freeSlots));
    }

    // The darkest opaque colour drawn by the row's label of that text: the
    // ink of its glyphs where they cover whole pixels.
    static QColor inkOfLine(QWidget *row, const QString &text)
    {
        // Returns an invalid QColor when no label of the row has that text.
        const auto labels = row->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->text() != text)
                continue;
            const QImage image = label->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            QColor darkest(Qt::white);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Only fully opaque pixels count, so that edge pixels partly blended with the
                    // background are skipped, and the darkest pixel left is the glyph ink; white
                    // comes back if none is darker.
                    if (c.alpha() == 255 && c.lightness() < darkest.lightness())
                        darkest = c;
                }
            }
            return darkest;
        }
        return QColor();
    }

private slots:
    void onlyEnterSearches()
    {
        openOnMathieu();
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        QCOMPARE(picker()->field()->accessibleName(), u"Recherche client"_s);
        picker()->field()->insert(u"Noémie Côté"_s);
        // Typing alone posts nothing, even after a short wait.
        QTest::qWait(50);
        QCOMPARE(fake->count(kSearch), 0);
        QVERIFY(picker()->clearButton()->isVisible());

        fake->reply(kSearch, json({client(u"03"_s, u"Noémie"_s, u"Câline"_s), client(u"04"_s, u"Noémie"_s, u"Pixel"_s)}));
        QTest::keyClick(picker()->field(), Qt::Key_Return);
        QTRY_COMPARE(picker()->rows().size(), 2);
        const FakeRequest posted = fake->last(kSearch);
        // The search is posted as license then search, with accents stripped: "Noémie Côté" goes
        // out as "Noemie Cote".
        QCOMPARE(posted.fieldNames(), QStringList({u"license"_s, u"search"_s}));
        QCOMPARE(posted.field(u"license"_s), u"CLE-ITEM5"_s);
        QCOMPARE(posted.field(u"search"_s), u"Noemie Cote"_s);
        QCOMPARE(picker()->rows().first()->texts().mid(0, 3),
                 QStringList({u"Noémie Pelletier"_s, u"Câline (Shih Tzu) 01:30"_s, u"514-555-3456"_s}));
        // The animal's line is drawn blue, the client's black.
        QCOMPARE(inkOfLine(picker()->rows().first(), u"Câline (Shih Tzu) 01:30"_s), QColor(0xFF2196F3u));
        QCOMPARE(inkOfLine(picker()->rows().first(), u"Noémie Pelletier"_s), QColor(Qt::black));
        QVERIFY(!main->isLoadingList);

        // "Effacer" empties the rows and asks for nothing.
        picker()->clearButton()->click();
        // Rows and text are emptied at once, without any request, so the count below stays 1.
        QCOMPARE(picker()->rows().size(), 0);
        QCOMPARE(picker()->field()->text(), QString());
        QCOMPARE(fake->count(kSearch), 1);

        // Opened again: an empty field and no rows.
        search(u"Noémie"_s);
        QTRY_COMPARE(picker()->rows().size(), 2);
        picker()->fermerButton()->click();
        QTRY_VERIFY(!picker());
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        // The reopened picker starts with an empty field and no rows, even though the last search
        // had shown two.
        QCOMPARE(picker()->field()->text(), QString());
        QCOMPARE(picker()->rows().size(), 0);
    }

    void aLateReplyOfAnEarlierSearchIsDropped()
    {
        openOnMathieu();
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        // replyOnce answers are used in order: the first search, "Anc", gets Rex 600 ms late, and
        // "Réc" gets Moka at once.
        fake->replyOnce(kSearch, FakeAnswer::text(json({client(u"01"_s, u"Ancien"_s, u"Rex"_s)})).late(600));
        fake->replyOnce(kSearch, FakeAnswer::text(json({client(u"02"_s, u"Récent"_s, u"Moka"_s)})));
        search(u"Anc"_s);
        QTRY_COMPARE(fake->count(kSearch), 1);
        search(u"Réc"_s);
        QTRY_COMPARE(picker()->rows().size(), 1);
        QTRY_COMPARE(fake->count(kSearch), 2);
        // By now Rex's late reply has arrived; it must not replace Moka's row.
        QTest::qWait(900);
        QCOMPARE(picker()->rows().size(), 1);
        QCOMPARE(picker()->rows().first()->texts().first(), u"Récent Pelletier"_s);
    }

    void aFailedSearchEndsTheProgressAndKeepsTheRows()
    {
        openOnMathieu();
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        fake->replyOnce(kSearch, FakeAnswer::text(json({client(u"03"_s, u"Noémie"_s, u"Câline"_s)})));
        // After the one good answer, every further search gets HTTP 500.
        fake->reply(kSearch, 500, u"erreur"_s);
        search(u"Noémie"_s);
        QTRY_COMPARE(picker()->rows().size(), 1);
        search(u"Noé"_s);
        QTRY_COMPARE(fake->count(kSearch), 2);
        QTRY_VERIFY(!main->isLoadingList);
        QVERIFY(!picker()->progress()->isVisible());
        // The failure ends the loading flag and hides the progress bar, and the row from the
        // earlier success stays.
        QCOMPARE(picker()->rows().size(), 1);
    }

    // However a search ends, its veil over the picker and the calendar goes.
    void everyEndOfASearchLiftsTheVeil_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("Effacer") << u"effacer"_s;
        QTest::newRow("picker opened again") << u"reopened"_s;
        QTest::newRow("picker closed, then the reply") << u"closed"_s;
    }

    void everyEndOfASearchLiftsTheVeil()
    {
        QFETCH(QString, end);
        openOnMathieu();
        auto *veil = main->findChild<BusyOverlay *>(u"loadingVeil"_s);
        QVERIFY(veil);
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        // The 300 ms delay keeps the search in flight while each way of ending it happens.
        fake->reply(kSearch, FakeAnswer::text(json({client(u"03"_s, u"Noémie"_s, u"Câline"_s)})).late(300));
        search(u"Noémie"_s);
        QTRY_COMPARE(fake->count(kSearch), 1);
        QVERIFY(main->isLoadingList);
        // Something redraws the screen meanwhile: the calendar shows the veil.
        main->redraw();
        // While the list is loading, a redraw makes the calendar's veil busy.
        QVERIFY(veil->isBusy());

        if (end == u"effacer"_s) {
            picker()->field()->insert(u"x"_s);
            picker()->clearButton()->click();
        } else if (end == u"reopened"_s) {
            main->booking().openListClientPage();
        } else {
            // The picker's close button, found by its object name pickerClose.
            picker()->findChild<QToolButton *>(u"pickerClose"_s)->click();
            QTRY_VERIFY(!picker());
        }
        QTRY_VERIFY(!main->isLoadingList);
        QTRY_VERIFY(!veil->isBusy());
        // Only the ends that leave the picker open still have a progress bar to check.
        if (picker())
            QVERIFY(!picker()->progress()->isVisible());
    }

    void contactMenuOfARow()
    {
        openOnMathieu();
        main->booking().openListClientPage();
        QTRY_VERIFY(picker());
        fake->reply(kSearch, json({client(u"03"_s, u"Noémie"_s, u"Câline"_s)}));
        search(u"Noémie"_s);
        QTRY_COMPARE(picker()->rows().size(), 1);
        auto *menuButton = picker()->rows().first()->findChild<QToolButton *>();
        QCOMPARE(menuButton->toolTip(), u"Afficher menu"_s);
        QStringList labels;
        QStringList enabled;
        for (QAction *a : menuButton->menu()->actions()) {
            labels << a->text();
            if (a->isEnabled())
                enabled << a->data().toString();
        }
        QCOMPARE(labels, QStringList({u"Appeler"_s, u"SMS"_s, u"courriel"_s, u"Itinéraire"_s, u"Client"_s,
                                      u"Fiche animal"_s}));
        // Only call and the two sheets are enabled: the sample client has a phone but empty cell,
        // email and address. What is collected is each action's data, not its label.
        QCOMPARE(enabled, QStringList({u"appeler"_s, u"ficheClient"_s, u"ficheAnimal"_s}));
        // The last action, the animal sheet, opens an AnimalPage with animal 403, client 03, the
        // license, the salon name and the groomer names.
        menuButton->menu()->actions().last()->trigger();
        QTRY_COMPARE(pages->count(u"AnimalPage"_s), 1);
        QCOMPARE(args(u"AnimalPage"_s), QStringList({u"403"_s, u"03"_s, u"CLE-OUVERTE"_s, u"Salon Poil Doux"_s,
                                                     u"Émilie,Mathieu,Chloé,Tous"_s}));
        // Opening the sheet also closes the picker.
        QTRY_VERIFY(!picker());
    }

    void aClientInHandGetsItsBookingBar()
    {
        openOnMathieu();
        // Mathieu's slot (groomer 12) falls on day 2 of the visible week and Chloé's (13) on day
        // 3.
        answerBooking({slot(u"d1"_s, u"Mathieu"_s, u"12"_s, visibleDay(2)), slot(u"d2"_s, u"Chloé"_s, u"13"_s, visibleDay(3))});
        // Free slots are asked for from the calendar's load start to 90 days after it.
        const QString dateDeb = getDatePart(calendar().dateDebutCharge);
        const QString dateFin = getDatePart(calendar().dateDebutCharge.addDays(90));
        // Calendar loads are counted now, to see below that the free slots cause one more.
        const int loads = fake->count(CannedSalon::kCalendar);
        takeNoemie();
        QTRY_VERIFY(bar());
        QVERIFY(!picker());
        QCOMPARE(orEmpty(main->booking().state().animalClientSelected.idClient), u"03"_s);

        QCOMPARE(fake->last(kHistory).fields,
                 FormFields({{u"license"_s, u"CLE-ITEM5"_s}, {u"idAnimal"_s, u"403"_s}, {u"idClient"_s, u"03"_s}}));
        QCOMPARE(fake->last(kSoins).fields, FormFields({{u"license"_s, u"CLE-ITEM5"_s}, {u"idAnimal"_s, u"403"_s}}));
        // tempsEstime is the soinsTempsExtra of the chosen code B, 1.5.
        QCOMPARE(fake->last(kDispo).fields,
                 FormFields({{u"license"_s, u"CLE-ITEM5"_s},
                             {u"idToiletteur"_s, u"1001"_s},
                             {u"dateDeb"_s, dateDeb},
                             {u"dateFin"_s, dateFin},
                             {u"tempsEstime"_s, u"1.5"_s}}));
        const QStringList order = fake->endpointsCalled();
        // The three requests go out one after another: history, then services, then free slots.
        QVERIFY(order.indexOf(kHistory) < order.indexOf(kSoins));
        QVERIFY(order.indexOf(kSoins) < order.indexOf(kDispo));

        QCOMPARE(bar()->codeText(), u"[B]"_s);
        QCOMPARE(bar()->clientText(), u"Noémie Pelletier"_s);
        // The code's button is named by its list; each code is read with
        // its service's name.
        QCOMPARE(bar()->codeButton()->accessibleName(), u"Liste des soins"_s);
        QCOMPARE(bar()->codeButton()->toolTip(), u"Liste des soins"_s);
        bar()->codeButton()->click();
        QTRY_COMPARE(openLayers<ChoiceMenu>(window).size(), 1);
        QStringList items;
        for (QPushButton *entry : openLayers<ChoiceMenu>(window).first()->entries()) {
            QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entry);
            items << item->text(QAccessible::Name) + u" / "_s + item->text(QAccessible::Description);
        }
        // Each entry's accessible name is its code, and its description is that service's
        // descSoins.
        QCOMPARE(items, (QStringList{u"B / Bain"_s, u"T / Toilettage"_s}));
        openLayers<ChoiceMenu>(window).first()->dismiss();
        // Dismissing the menu leaves the code as it was.
        QCOMPARE(main->booking().state().codeSoinsSelected, u"B"_s);
        QCOMPARE(main->booking().state().listDispo.size(), 2);
        QTRY_VERIFY(!main->isLoadingList);
        // Mathieu's free slot is drawn on his calendar.
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        QTRY_VERIFY(entryIndex(u"d1"_s) >= 0);
        // Only the slot of Mathieu, whose calendar is shown, becomes an entry; Chloé's is not
        // drawn.
        QCOMPARE(entryIndex(u"d2"_s), -1);

        // The history menu shows the client's past appointments.
        TileMenuView *history = bar()->openHistoryMenu();
        // The one past appointment from answerBooking becomes one history row.
        QCOMPARE(history->rows().size(), 1);
        QCOMPARE(history->rows().first()->texts(),
                 QStringList({u"Toilettage complet \nPar Mathieu"_s, u"2024-02-02 09:00 (01h30)\n"_s, u"60.00"_s}));
        history->dismiss();

        // A new appointment in Mathieu's free slot carries the client and the code.
        tapEntry(u"d1"_s);
        // After two taps on the free slot, one CaseHorairePage is open.
        tapEntry(u"d1"_s);
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        const QStringList a = args(u"CaseHorairePage"_s);
        QCOMPARE(a.first(), u"0"_s);
        // From the eleventh argument on: the client id, the animal's name and the service code.
        QCOMPARE(a.mid(10), QStringList({u"03"_s, u"Câline"_s, u"B"_s}));

        // Saved while slots are proposed: the client is released.
        closeLast(u"CaseHorairePage"_s, u"saved~succes~0~1~2~3~no"_s);
        // Saving while free slots are proposed releases the client and empties the slots, yet code
        // B stays chosen.
        QTRY_VERIFY(!bar());
        QCOMPARE(orEmpty(main->booking().state().animalClientSelected.idClient), QString());
        QVERIFY(main->booking().state().listDispo.isEmpty());
        QCOMPARE(main->booking().state().codeSoinsSelected, u"B"_s);
    }

    void aSlotInsideTheWeekSwitchesTheGroomer()
    {
        openOnMathieu();
        answerBooking({slot(u"d1"_s, u"Mathieu"_s, u"12"_s, visibleDay(2)), slot(u"d2"_s, u"Chloé"_s, u"13"_s, visibleDay(3))});
        takeNoemie();
        QTRY_VERIFY(bar());
        waitForRest();
        TileMenuView *menu = bar()->openDispoMenu();
        QCOMPARE(menu->rows().size(), 2);
        // Row 1 is Chloé's slot on day 3. Choosing it switches the selected groomer to her (id 13)
        // and the date to 09:30 that day, and the calendar then reloads for groomer 13.
        menu->rows().at(1)->click();
        QTRY_COMPARE(main->mainSession().groomers().nomToiletteurSelected, u"Chloé"_s);
        QCOMPARE(main->mainSession().groomers().idToiletteurSelected, u"13"_s);
        QCOMPARE(main->navigation().state().dateSelected, QDateTime(visibleDay(3), QTime(9, 30)));
        QTRY_COMPARE(fake->last(CannedSalon::kCalendar).field(u"idToiletteur"_s), u"13"_s);
    }

    void onlyTheLatestBuildShowsItsBar()
    {
        openOnMathieu();
        answerBooking({});
        // The first free-slot answer comes 700 ms late and the second at once. Choosing T starts a
        // second build, whose answer arrives first.
        fake->replyOnce(kDispo, FakeAnswer::text(json({slot(u"ancien"_s, u"Mathieu"_s, u"12"_s, visibleDay(2))})).late(700));
        fake->replyOnce(kDispo, FakeAnswer::text(json({slot(u"nouveau"_s, u"Mathieu"_s, u"12"_s, visibleDay(3))})));
        takeNoemie();
        QTRY_COMPARE(fake->count(kDispo), 1);
        main->booking().onSelectSoinsFlushbarAnimalClient(u"T"_s);
        QTRY_VERIFY(bar());
        QCOMPARE(fake->last(kDispo).field(u"tempsEstime"_s), u"0.75"_s);
        // By now the late answer to the first build has arrived; it must show no second bar.
        QTest::qWait(1000);
        int shown = 0;
        for (BookingBar *b : main->findChildren<BookingBar *>())
            shown += b->isVisible() ? 1 : 0;
        QCOMPARE(shown, 1);
        QCOMPARE(bar()->codeText(), u"[T]"_s);
        QCOMPARE(main->booking().state().listDispo.size(), 1);
        QCOMPARE(orEmpty(main->booking().state().listDispo.first()->idCaseHoraire), u"nouveau"_s);
        // The history was not asked again.
        QCOMPARE(fake->count(kHistory), 1);
    }

    void releasedWhileBuildingShowsNoBar()
    {
        openOnMathieu();
        answerBooking({});
        fake->reply(kDispo, FakeAnswer::text(json({slot(u"d1"_s, u"Mathieu"_s, u"12"_s, visibleDay(2))})).late(500));
        takeNoemie();
        QTRY_COMPARE(fake->count(kDispo), 1);
        // The delayed free-slot answer keeps the list loading.
        QVERIFY(main->isLoadingList);
        main->booking().dismissFlushbarAnimalClient();
        // Releasing the client ends the loading at once, and the late answer 500 ms on must
        // neither show a bar nor fill the free slots.
        QVERIFY(!main->isLoadingList);
        QTest::qWait(800);
        QVERIFY(!bar());
        QVERIFY(main->booking().state().listDispo.isEmpty());
        QCOMPARE(orEmpty(main->booking().state().animalClientSelected.idClient), QString());
    }

    void aCodeTheAnimalLacksFitsNoTime()
    {
        openOnMathieu();
        answerBooking({});
        // X is not among the animal's services B and T, so it has no time of its own.
        main->booking().setCodeSoinsSelected(u"X"_s);
        takeNoemie();
        QTRY_VERIFY(bar());
        // With no time for X, the free slots are asked for 0.00 and the bar still shows [X].
        QCOMPARE(fake->last(kDispo).field(u"tempsEstime"_s), u"0.00"_s);
        QCOMPARE(bar()->codeText(), u"[X]"_s);
    }

    // The large salon's 48 dog services in the bar's code menu, at 1024x700:
    // a click on a code chooses that code, and the free slots are asked for
    // its length.
    void aClickInTheLongCodeMenuChoosesThatCode_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"BSP", "CCG", "CCM", "EPP", "BTG", "CNM", "ENX"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void aClickInTheLongCodeMenuChoosesThatCode()
    {
        QFETCH(QString, code);
        // Set before opening, so the window is 1024x700 and the 48-entry menu is longer than it.
        windowSize = QSize(1024, 700);
        openOnMathieu();
        answerBooking({});
        const QStringList codes = largeSalonServices(false).mid(0, 48);
        QList<QJsonObject> offered;
        // Code i gets time 0.25 * (i + 1): the third code asks for 0.75, and the 48th for 12.
        for (int i = 0; i < codes.size(); ++i)
            offered << soins(codes.at(i), QString::number(0.25 * (i + 1)));
        fake->reply(kSoins, json(offered));
        takeNoemie();
        QTRY_VERIFY(bar());
        waitForRest();
        // Counted after the bar's own build, so exactly one more request must come from the click.
        const int asked = fake->count(kDispo);

        clickWhereShown(bar()->codeButton());
        QTRY_COMPARE(openLayers<ChoiceMenu>(window).size(), 1);
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).first();
        QCOMPARE(menu->entries().size(), 48);
        // Entries are in the order of the services reply, so a code's index in codes finds its
        // entry.
        QPushButton *entry = menu->entries().at(codes.indexOf(code));
        QCOMPARE(entry->text(), code);
        // Scrolled into view when the list is longer than the window.
        if (auto *area = menu->findChild<QScrollArea *>())
            area->ensureWidgetVisible(entry, 0, 0);
        clickWhereShown(entry);

        QTRY_COMPARE(fake->count(kDispo), asked + 1);
        // QString::number formats the time the same way the reply gave it, so 0.75 is compared as
        // "0.75".
        QCOMPARE(fake->last(kDispo).field(u"tempsEstime"_s), QString::number(0.25 * (codes.indexOf(code) + 1)));
        QCOMPARE(main->booking().state().codeSoinsSelected, code);
        QTRY_COMPARE(bar()->codeText(), u'[' + code + u']');
    }

    // The bar holds no screen: it draws the booking's state and says what
    // was chosen, for the booking's owner to do.
    void theBarSaysWhatWasChosen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QStringList>("heard");
        // Effacer asks for a release; a tap closes only in portrait; the second free slot reports
        // index 1; service T reports its code.
        QTest::newRow("Effacer") << u"effacer"_s << true << QStringList{u"release"_s};
        QTest::newRow("a tap in portrait") << u"tap"_s << false << QStringList{u"close"_s};
        QTest::newRow("a tap in landscape") << u"tap"_s << true << QStringList();
        QTest::newRow("a free slot") << u"dispo"_s << true << QStringList{u"slot 1"_s};
        QTest::newRow("a service") << u"code"_s << false << QStringList{u"service T"_s};
    }

    void theBarSaysWhatWasChosen()
    {
        QFETCH(QString, control);
        QFETCH(bool, landscape);
        QFETCH(QStringList, heard);
        BookingState booking;
        booking.codeSoinsSelected = u"B"_s;
        booking.listCodeSoins = {u"B"_s, u"T"_s};
        booking.listTileDispo = {{u"Mathieu"_s, u"lundi"_s, u"09:30"_s}, {u"Chloé"_s, u"mardi"_s, u"10:00"_s}};
        const ListDialogState lists;
        QWidget screen;
        BookingBar *bar = barOnItsOwn(booking, lists, landscape, screen);
        QVERIFY(bar);
        QCOMPARE(bar->codeText(), u"[B]"_s);

        QStringList said;
        connect(bar, &BookingBar::closeRequested, this, [&said] { said << u"close"_s; });
        connect(bar, &BookingBar::releaseRequested, this, [&said] { said << u"release"_s; });
        connect(bar, &BookingBar::slotChosen, this, [&said](int i) { said << u"slot "_s + QString::number(i); });
        connect(bar, &BookingBar::serviceChosen, this, [&said](const QString &c) { said << u"service "_s + c; });
        if (control == u"effacer"_s) {
            bar->effacerButton()->click();
        } else if (control == u"tap"_s) {
            // A click 4 pixels down at the middle of the bar, as a tap on the bar itself.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 4));
        } else if (control == u"dispo"_s) {
            TileMenuView *menu = bar->openDispoMenu();
            QCOMPARE(menu->rows().size(), 2);
            menu->rows().at(1)->click();
        } else {
            bar->openCodeMenu();
            QTRY_COMPARE(openLayers<ChoiceMenu>(&screen).size(), 1);
            QVERIFY(openLayers<ChoiceMenu>(&screen).first()->choose(u"T"_s));
        }
        QTRY_COMPARE(said, heard);
        // Nothing was changed by the bar itself.
        QCOMPARE(booking.codeSoinsSelected, u"B"_s);
        // The bar keeps showing the booking's code [B] until the booking's owner acts on the
        // choice.
        QCOMPARE(bar->codeText(), u"[B]"_s);
    }

    // The free slots (and the history) of a client with many: the keys move
    // through them as through any menu, and keep the focused row in view.
    void theFreeSlotsMenuMovesByKeys()
    {
        BookingState booking;
        // 40 slots are more than the menu can show at once, so the last row starts out of view.
        for (int i = 0; i < 40; ++i)
            booking.listTileDispo.append({u"Mathieu"_s, u"jour "_s + QString::number(i), u"09:30"_s});
        const ListDialogState lists;
        QWidget screen;
        BookingBar *bar = barOnItsOwn(booking, lists, true, screen);
        QVERIFY(bar);
        int chosen = -1;
        connect(bar, &BookingBar::slotChosen, this, [&chosen](int i) { chosen = i; });

        TileMenuView *menu = bar->openDispoMenu();
        const QList<ListTileView *> rows = menu->rows();
        auto *scroll = menu->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // A row counts as in view only when the whole of it lies inside the scroll viewport.
        const auto inView = [scroll](QWidget *row) {
            const QRect shown = scroll->viewport()->rect();
            const QRect at(row->mapTo(scroll->viewport(), QPoint(0, 0)), row->size());
            return shown.contains(at);
        };
        // The menu opens with the focus on its first row.
        QTRY_VERIFY(rows.first()->hasFocus());
        QVERIFY(!inView(rows.last()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTRY_VERIFY(rows.last()->hasFocus());
        QTRY_VERIFY(inView(rows.last()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        QTRY_VERIFY(rows.first()->hasFocus());
        QTRY_VERIFY(inView(rows.first()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        // PageDown moves by more than one row; the row it lands on is read back and used as the
        // base for Down and Up.
        const int page = int(rows.indexOf(qobject_cast<ListTileView *>(QApplication::focusWidget())));
        QVERIFY2(page > 1, qPrintable(QString::number(page)));
        QTRY_VERIFY(inView(rows.at(page)));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(rows.at(page + 1)->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // Up returns to the PageDown row, and PageUp from there reaches the first row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
        QTRY_VERIFY(rows.first()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // End, then Space, chooses the last row, index 39.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(chosen, 39);
    }

    void effacerReleasesTheClient()
    {
        openOnMathieu();
        answerBooking({slot(u"d1"_s, u"Mathieu"_s, u"12"_s, visibleDay(2))});
        takeNoemie();
        QTRY_VERIFY(bar());
        QTRY_VERIFY(entryIndex(u"d1"_s) >= 0);
        waitForRest();
        QVERIFY(bar()->effacerButton());
        QCOMPARE(bar()->effacerButton()->accessibleName(), u"Effacer"_s);
        bar()->effacerButton()->click();
        QTRY_VERIFY(!bar());
        // Unlike saving, Effacer also clears the chosen code.
        QCOMPARE(main->booking().state().codeSoinsSelected, QString());
        QVERIFY(main->booking().state().listDispo.isEmpty());
        QVERIFY(main->listDialogs().state().listTileDialog.isEmpty());
        // The free slot's entry leaves the calendar with the client.
        QTRY_COMPARE(entryIndex(u"d1"_s), -1);
    }
};

BRINDEL_TEST_MAIN(TestBookingBar)
#include "tst_bookingbar.moc"
