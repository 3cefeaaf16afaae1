/*
 * Drives the calendar's long-press menus from start to finish against a fake salon service. Each
 * test seeds calendar cells and opens the main screen. It then fires held presses on empty cells
 * or on entries, picks a menu item by its exact title, and checks what the fake received: the
 * posted form fields, the toast or alert shown, the clipboard bar and whether the calendar
 * reloaded. openWith installs success replies for every write endpoint, so a test that wants
 * another answer must set it after openWith. A fresh RecordingUrlHandoff is built after the base
 * fixture's init and dropped after its cleanup.
 */
#include "calendartapstest.h"

#include "support/heardevents.h"
#include "support/recordingurlhandoff.h"

#include <QAccessible>

#include "mainscreen/calendar/copiercollerbar.h"
#include "mainscreen/calendar/calendarmenurules.h"
#include "mainscreen/frame/mainbottombar.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/frameicons.h"
#include "widgets/menu_item_widget.h"
#include "widgets/popup_menu.h"

#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Endpoint names used as keys into the fake's reply table and request log; tests count and inspect
// requests by these exact strings.
const QString kPause = u"updateCaseNA_V3.php"_s;
const QString kNote = u"updateCaseNA_V5.php"_s;
const QString kConge = u"insertJourneeConge.php"_s;
const QString kOuverture = u"insertOuvertureFermeture.php"_s;
const QString kDispo = u"calculateDispo.php"_s;
const QString kCopyRdv = u"copyCaseHoraireRDV_V1.php"_s;
const QString kCutRdv = u"cutCaseHoraireRDV.php"_s;
const QString kCopyNa = u"copyCaseHoraireNA_V1.php"_s;
const QString kCutNa = u"cutCaseHoraireNA.php"_s;
const QString kStatut = u"updateCaseStatut.php"_s;
const QString kSms = u"insertSendSms.php"_s;
const QString kRappel = u"updateAnimalRappel.php"_s;

} // namespace

class TestCalendarMenus : public CalendarTapsTest
{
    Q_OBJECT

private:
    // Captures what the app hands off, read here through its clipboard list; rebuilt for every
    // test so entries never carry over.
    std::unique_ptr<RecordingUrlHandoff> handoff;

    // Answers the success word on every write endpoint, including the v1 SMS endpoint that has no
    // constant. A later fake->reply on the same endpoint replaces this answer, which is how the
    // failure tests get their refusals.
    void answerWrites()
    {
        for (const QString &endpoint : {kPause, kNote, kConge, kOuverture, kDispo, kCopyRdv, kCutRdv, kCopyNa, kCutNa,
                                        kStatut, kSms, kRappel, u"insertSendSms_v1.php"_s})
            fake->reply(endpoint, u"succes"_s);
    }

    // Cells are assigned before the screen opens so that the first calendar load serves them; the
    // write answers follow.
    void openWith(const QList<QJsonObject> &shown)
    {
        cells = shown;
        openOnMathieu();
        answerWrites();
    }

    // Takes the list by value and stamps every cell with one client id, which is what lets the
    // calendar fold same-time appointments into the single group entry of kind -2001 used below.
    static QList<QJsonObject> sameClient(QList<QJsonObject> shown)
    {
        for (QJsonObject &o : shown)
            o.insert("idClient", "c-julie");
        return shown;
    }

    // A press held on an empty cell at `at`, where the finger went down.
    void longPressCell(const QDateTime &at)
    {
        // Signals are emitted directly instead of mouse events, so no hit test runs: the down
        // position is a fixed point, and only details.dateTime decides which time the menu is for.
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        emit single->pointerDown(single->mapToGlobal(QPoint(300, 300)));
        CalendarTapDetails details;
        details.target = CalendarTarget::TimeCell;
        details.dateTime = at;
        emit single->longPressed(details);
    }

    // Waits until the entry exists and has been laid out with a non-null rect, then presses at its
    // centre. The details come from detailsAt on that point, so here the hit test is real. The
    // index is looked up again each time because a reload can reorder entries.
    void longPressEntry(const QString &idOrKind)
    {
        QTRY_VERIFY2(entryIndex(idOrKind) >= 0, qPrintable(idOrKind));
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        QTRY_VERIFY(!single->entryRect(entryIndex(idOrKind)).isNull());
        const QPointF at = single->entryRect(entryIndex(idOrKind)).center();
        emit single->pointerDown(single->mapToGlobal(at.toPoint()));
        emit single->longPressed(single->detailsAt(at));
    }

    // Matches the title exactly, embedded newlines and padding spaces included, then waits until
    // the menu is gone or replaced by another one, as with the waiting-list submenu. If no title
    // matches, the test fails with the missing label.
    void choose(const QString &label)
    {
        QTRY_VERIFY(menu());
        PopupMenu *shown = menu();
        for (MenuItemWidget *cell : shown->cells()) {
            if (cell->item().menuTitle() == label) {
                QTest::mouseClick(cell, Qt::LeftButton);
                QTRY_VERIFY(!menu() || menu() != shown);
                return;
            }
        }
        QFAIL(qPrintable(u"no item "_s + label));
    }

    // Waits for a button with this label anywhere in the window, such as the "oui" or "SUPPRIMER"
    // of a confirmation, then clicks it.
    void confirm(const QString &label)
    {
        QTRY_VERIFY(findButton(window, label));
        findButton(window, label)->click();
    }

    // Empty when no toast is showing, so checks for "no toast" compare against an empty string.
    QString toast() const { return ToastView::current() ? ToastView::current()->message() : QString(); }

    QString failure() const { return openAlertMessage(window); }

    // Read: its "OK" closes it.
    void dismissFailure()
    {
        // Closes the topmost alert (the last layer) with its "OK" and waits until no alert
        // remains, so the next failure message the test reads is a new one.
        const auto alerts = openLayers<AlertDialog>(window);
        QVERIFY(!alerts.isEmpty());
        QVERIFY(findButton(alerts.last(), u"OK"_s));
        findButton(alerts.last(), u"OK"_s)->click();
        QTRY_VERIFY(openLayers<AlertDialog>(window).isEmpty());
    }

    // Null whenever no copy/cut bar is shown, which tests use to tell a filled clipboard from an
    // empty one.
    CopierCollerBar *bar() const { return qobject_cast<CopierCollerBar *>(main->menus().state().flushbarCopierColler.data()); }

    // Turns the posted fields into "name=value" strings in posting order, so comparisons also
    // check field order and repeats; for example a field license with value CLE-ITEM5 becomes
    // "license=CLE-ITEM5".
    QStringList fieldValues(const FakeRequest &r) const
    {
        QStringList values;
        for (const auto &f : r.fields)
            values << f.first + u'=' + f.second;
        return values;
    }

private slots:
    void init()
    {
        CalendarTapsTest::init();
        handoff = std::make_unique<RecordingUrlHandoff>();
    }

    void cleanup()
    {
        CalendarTapsTest::cleanup();
        handoff.reset();
    }

    void aHeldPressOpensTheCellMenuWithItsToast()
    {
        openWith({});
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        // A real press held on an empty cell.
        const QPoint at = single->rect().center();
        const CalendarTapDetails where = single->detailsAt(at);
        QVERIFY(where.target == CalendarTarget::TimeCell);
        // A real press that is held and not released: the menu appearing shows the widget times
        // the hold by itself.
        QTest::mousePress(single, Qt::LeftButton, {}, at);
        QTRY_VERIFY(menu());
        // Releasing over the menu's corner must not pick an item; the twelve items are still there
        // afterwards.
        QTest::mouseRelease(menu(), Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(labels().size(), 12);
        QCOMPARE(labels().first(), u"Nouveau\n    RDV"_s);
        QCOMPARE(toast(), longPressToastText(where.dateTime));
        // The menu state keeps the pressed cell's time, and the calendar keeps groomer "12" as the
        // cell's groomer.
        QCOMPARE(main->menus().state().dateCellule, where.dateTime);
        QCOMPARE(calendar().idToiletteurCellule, u"12"_s);
    }

    void longPressRoutes()
    {
        QJsonObject cancelled = rdv(u"520"_s, 9, 9.5, u"Luc"_s, u"Milo"_s);
        // Status 99 is the one the cancellation test posts; here it makes the entry count among
        // the day's cancellations, found below by the kind "-1000".
        cancelled.insert("idStatut", "99");
        openWith({rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), cancelled});

        // Midnight: neither toast nor menu.
        longPressCell(QDateTime(day(), QTime(0, 0)));
        QVERIFY(!menu());
        QVERIFY(toast().isEmpty());

        // The day's cancellations only move the selection.
        longPressEntry(u"-1000"_s);
        QCOMPARE(calendar().calendarCaseHoraireSelected->typeCase, u"-1000"_s);
        // Pressing that entry moves the selected date to the entry's start, without opening any
        // menu.
        QCOMPARE(main->navigation().state().dateSelected, calendar().calendarCaseHoraireSelected->from);
        QVERIFY(!menu());

        // Once the reminders were shown, cells open nothing, entries still do.
        // As a groomer change after "Rappel" leaves it: the sub-view kept, the view as it was.
        const CalendarView view = main->navigation().state().calendarView;
        main->navigation().showMore(10);
        main->navigation().setSection(0);
        main->navigation().setView(view);
        longPressCell(QDateTime(day(), QTime(10, 0)));
        QVERIFY(!menu());
        longPressEntry(u"501"_s);
        QTRY_VERIFY(menu());
        // An appointment's menu has twenty items, and the menu state remembers which entry opened
        // it.
        QCOMPARE(labels().size(), 20);
        QCOMPARE(main->menus().state().idCaseHoraireMenu, u"501"_s);
    }

    // "Plus" > "Rappel", then "Horaire": the cell menu and its toast are back.
    void cellMenuBackAfterTheReminders()
    {
        openWith({});
        // Opening the reminders through "Plus" makes empty cells open nothing until the first
        // bottom item is chosen again.
        main->frame().onSelectMore(u"rappel"_s);
        longPressCell(QDateTime(day(), QTime(10, 0)));
        QVERIFY(!menu());
        main->bottomBar()->items().at(0)->click();
        QCOMPARE(main->navigation().state().bottomIndex, 0);
        // Clears any toast left over so the final comparison reads the one this long press shows.
        ToastView::dismiss();
        longPressCell(QDateTime(day(), QTime(10, 0)));
        QTRY_VERIFY(menu());
        QCOMPARE(labels().size(), 12);
        QCOMPARE(toast(), longPressToastText(QDateTime(day(), QTime(10, 0))));
    }

    // Hours are posted as decimal fractions: a break at 11:45 runs 11.75 to 12.25 (thirty minutes,
    // kind -7), and lunch at 12:00 runs 12.0 to 13.0 (one hour, kind -3). Both go to the same
    // endpoint.
    void breakAndLunchFromTheCellMenu_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("kind");
        QTest::newRow("break at 11:45") << u"Pause"_s << QTime(11, 45) << u"11.75"_s << u"12.25"_s << u"-7"_s;
        QTest::newRow("lunch at 12:00") << u"Dîner"_s << QTime(12, 0) << u"12.0"_s << u"13.0"_s << u"-3"_s;
    }

    void breakAndLunchFromTheCellMenu()
    {
        QFETCH(QString, label);
        QFETCH(QTime, at);
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(QString, kind);
        openWith({});
        // Calendar loads are counted before the action, so a success can be shown to trigger a
        // reload.
        const int loads = fake->count(CannedSalon::kCalendar);
        longPressCell(QDateTime(day(), at));
        choose(label);
        QTRY_COMPARE(fake->count(kPause), 1);
        // idCaseHoraire=0 marks a new block; the note field is posted empty.
        QCOMPARE(fieldValues(fake->last(kPause)),
                 QStringList({u"license=CLE-OUVERTE"_s, u"idCaseHoraire=0"_s,
                              u"dateJour="_s + day().toString(Qt::ISODate), u"hreDebut="_s + debut,
                              u"hreFin="_s + fin, u"typeCaseHoraire="_s + kind, u"idToiletteur=12"_s,
                              u"noteRDV="_s}));
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        // The loading flag must be cleared once the reload ends.
        QTRY_VERIFY(!main->isLoadingList);
    }

    void aRefusedBreakSaysSo()
    {
        openWith({});
        // Set after openWith so it overrides the success answer; the alert prefixes "Erreur de
        // sauvegarde " to the reply, and no reload follows.
        fake->reply(kPause, u"erreur: case occupée"_s);
        const int loads = fake->count(CannedSalon::kCalendar);
        longPressCell(QDateTime(day(), QTime(10, 15)));
        choose(u"Pause"_s);
        QTRY_COMPARE(failure(), u"Erreur de sauvegarde erreur: case occupée"_s);
        QCOMPARE(fake->count(CannedSalon::kCalendar), loads);
        QVERIFY(!main->isLoadingList);
    }

    // Worked hours: with no salon hours, a vacation falls back to 9.0 to 18.0; a day off takes the
    // salon's 09:00 and 17:00 as 9.0 and 17.0; opening blocks turn 07:30 and 17:45 into 7.5 and
    // 17.75. The note posts 0 to 1 with kind -99, and the recalculation posts only license,
    // groomer and date. The pressed 14:15 shows up in none of them.
    void dayBlocks_data()
    {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("fields");
        const QString d = u"dateJour=%1"_s;
        QTest::newRow("vacation, salon hours empty")
            << QString() << QString() << u"Vacances"_s << kConge
            << QStringList({u"license=CLE-ITEM5"_s, d, u"hreOuverture=9.0"_s, u"hreFermeture=18.0"_s,
                            u"idToiletteur=12"_s, u"typeCaseHoraire=-4"_s});
        QTest::newRow("day off") << u"09:00"_s << u"17:00"_s << u"  Jour\nCongé"_s << kConge
                                 << QStringList({u"license=CLE-ITEM5"_s, d, u"hreOuverture=9.0"_s,
                                                 u"hreFermeture=17.0"_s, u"idToiletteur=12"_s,
                                                 u"typeCaseHoraire=-5"_s});
        QTest::newRow("opening blocks at 07:30 and 17:45")
            << u"07:30"_s << u"17:45"_s << u"Ouverture\nfermeture"_s << kOuverture
            << QStringList({u"license=CLE-ITEM5"_s, d, u"hreOuverture=7.5"_s, u"hreFermeture=17.75"_s,
                            u"idToiletteur=12"_s});
        QTest::newRow("day note")
            << QString() << QString() << u"note du jour"_s << kNote
            << QStringList({u"license=CLE-ITEM5"_s, u"idCaseHoraire="_s, d, u"hreDebut=0"_s, u"hreFin=1"_s,
                            u"typeCaseHoraire=-99"_s, u"idToiletteur=12"_s, u"noteRDV=Note"_s,
                            u"borderColor="_s});
        QTest::newRow("recalculation")
            << QString() << QString() << u"Recalcul\n Dispos"_s << kDispo
            << QStringList({u"license=CLE-ITEM5"_s, u"idToiletteur=12"_s, d});
    }

    void dayBlocks()
    {
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(QString, label);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, fields);
        salon.opening = opening;
        salon.closing = closing;
        openWith({});
        const int loads = fake->count(CannedSalon::kCalendar);
        longPressCell(QDateTime(day(), QTime(14, 15)));
        choose(label);
        QTRY_COMPARE(fake->count(endpoint), 1);
        // replaceInStrings edits fields in place and returns it; only the dateJour entry holds the
        // %1 placeholder.
        QCOMPARE(fieldValues(fake->last(endpoint)), fields.replaceInStrings(u"%1"_s, day().toString(Qt::ISODate)));
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        QTRY_VERIFY(!main->isLoadingList);
    }

    // Each endpoint turns a non-success reply into its own message: the note's "doublon" becomes a
    // phone-duplicate message, the vacation refusal gets the save-error prefix, and the
    // recalculation error is shown as it came.
    void dayBlockReplies_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("failure");
        QTest::newRow("note doublon") << u"note du jour"_s << kNote << u"doublon"_s << u"doublon de téléphone"_s;
        QTest::newRow("vacation refused") << u"Vacances"_s << kConge << u"erreur"_s << u"Erreur de sauvegarde erreur"_s;
        QTest::newRow("recalculation error") << u"Recalcul\n Dispos"_s << kDispo << u"error: jour fermé"_s
                                             << u"error: jour fermé"_s;
    }

    void dayBlockReplies()
    {
        QFETCH(QString, label);
        QFETCH(QString, endpoint);
        QFETCH(QString, reply);
        QFETCH(QString, failure);
        openWith({});
        fake->reply(endpoint, reply);
        const int loads = fake->count(CannedSalon::kCalendar);
        longPressCell(QDateTime(day(), QTime(14, 15)));
        choose(label);
        // this-> is required because the QFETCH local named failure hides the member function.
        QTRY_COMPARE(this->failure(), failure);
        QCOMPARE(fake->count(CannedSalon::kCalendar), loads);
        QVERIFY(!main->isLoadingList);
    }

    void noReplyLiftsTheVeil()
    {
        openWith({});
        // The note request is sent but never answered; the app must give up, show the no-reply
        // alert and clear the loading flag.
        fake->dropConnection(kNote);
        longPressCell(QDateTime(day(), QTime(14, 15)));
        choose(u"note du jour"_s);
        QTRY_COMPARE(fake->count(kNote), 1);
        QTRY_COMPARE(failure(), u"Impossible de joindre le service (aucune réponse)."_s);
        QVERIFY(!main->isLoadingList);
    }

    void copiedAppointmentPastesAndStays()
    {
        QJsonObject other = rdv(u"413"_s, 10.5, 11, u"Marc"_s, u"Pistache"_s);
        other.insert("tel", "4505551111");
        openWith({rdv(u"412"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), other});
        longPressEntry(u"412"_s);
        // Heard accessibility events are cleared just before copying, so only the bar's own
        // notification is counted.
        HeardEvents::clear();
        choose(u"Copier"_s);
        QTRY_VERIFY(bar());
        // Copy mode is 20 (cut is 21); the clipboard holds the entry's id.
        QCOMPARE(main->menus().state().modePressePapier, 20);
        QCOMPARE(main->menus().state().idsPressePapier, u"412"_s);
        QCOMPARE(bar()->text(), u"09:30 - 10:00\nC514-555-1234\nJulie Roy\nRex  Caniche\n[B] 60.00$"_s);
        // A panel whose text is read out as it appears.
        QCOMPARE(QAccessible::queryAccessibleInterface(bar())->role(), QAccessible::Pane);
        QCOMPARE(HeardEvents::shownNames(QAccessible::Notification), QStringList{bar()->text()});

        const int loads = fake->count(CannedSalon::kCalendar);
        longPressCell(QDateTime(day(), QTime(14, 45)));
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCopyRdv), 1);
        // An appointment paste sends the ids with a trailing semicolon, and the pressed 14:45 as
        // 14.7500, with four decimals.
        QCOMPARE(fieldValues(fake->last(kCopyRdv)),
                 QStringList({u"license=CLE-ITEM5"_s, u"idsCaseHoraire=412;"_s,
                              u"dateJour="_s + day().toString(Qt::ISODate), u"hreDebut=14.7500"_s,
                              u"idToiletteur=12"_s}));
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        // A copy can be pasted again, here on another appointment's start.
        QVERIFY(bar());
        // Pasting from an entry's menu uses that entry's start: 10.5 is posted as 10.5000, and the
        // copy stays in the clipboard.
        longPressEntry(u"413"_s);
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCopyRdv), 2);
        QCOMPARE(fake->last(kCopyRdv).field(u"hreDebut"_s), u"10.5000"_s);

        // "Terminer" empties it.
        bar()->terminerButton()->click();
        QTRY_VERIFY(!bar());
        QCOMPARE(main->menus().state().modePressePapier, 0);
        QVERIFY(main->menus().state().idsPressePapier.isEmpty());
        QVERIFY(!main->menus().state().caseHorairePressePapier);
    }

    void cutPastedOnceThenEmpty()
    {
        openWith({rdv(u"412"_s, 9.5, 10, u"Julie"_s, u"Rex"_s)});
        longPressEntry(u"412"_s);
        choose(u"Couper"_s);
        QTRY_VERIFY(bar());
        QCOMPARE(main->menus().state().modePressePapier, 21);

        // A refusal, then no reply: the clipboard stays.
        fake->replyOnce(kCutRdv, FakeAnswer::text(u"erreur: case occupée"_s));
        longPressCell(QDateTime(day(), QTime(8, 0)));
        choose(u"Coller"_s);
        QTRY_COMPARE(failure(), u"erreur: case occupée"_s);
        QCOMPARE(main->menus().state().modePressePapier, 21);
        dismissFailure();
        // The second attempt goes unanswered: its alert must stay until dismissed, and the ids
        // stay in the clipboard.
        fake->dropConnection(kCutRdv);
        longPressCell(QDateTime(day(), QTime(8, 0)));
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCutRdv), 2);
        // A paste with no reply stays on screen until read.
        QTRY_COMPARE(failure(), u"Impossible de joindre le service (aucune réponse)."_s);
        dismissFailure();
        QVERIFY(bar());
        QCOMPARE(main->menus().state().idsPressePapier, u"412"_s);

        // Only a successful cut paste empties the clipboard. A later paste then just shows the
        // empty-clipboard toast and posts nothing, so the count stays at 3.
        fake->reply(kCutRdv, u"succes"_s);
        longPressCell(QDateTime(day(), QTime(8, 0)));
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCutRdv), 3);
        QTRY_VERIFY(!bar());
        QCOMPARE(main->menus().state().modePressePapier, 0);
        longPressCell(QDateTime(day(), QTime(8, 0)));
        choose(u"Coller"_s);
        QTRY_COMPARE(toast(), kPressePapierVide);
        QCOMPARE(fake->count(kCutRdv), 3);
    }

    void aNewerCopySurvivesTheCutsReply()
    {
        openWith({rdv(u"412"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), rdv(u"413"_s, 10.5, 11, u"Marc"_s, u"Pistache"_s)});
        // The cut's reply comes once another appointment was copied.
        fake->replyLate(kCutRdv, 3000, u"succes"_s);
        longPressEntry(u"412"_s);
        choose(u"Couper"_s);
        const int loads = fake->count(CannedSalon::kCalendar);
        longPressCell(QDateTime(day(), QTime(8, 0)));
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCutRdv), 1);
        longPressEntry(u"413"_s);
        choose(u"Copier"_s);
        QCOMPARE(main->menus().state().idsPressePapier, u"413"_s);
        // No reload has happened yet when the copy is made; the ten-second wait covers the delayed
        // reply.
        QCOMPARE(fake->count(CannedSalon::kCalendar), loads);
        QTRY_VERIFY_WITH_TIMEOUT(fake->count(CannedSalon::kCalendar) > loads, 10000);
        // The late cut success reloads the calendar but must leave the newer copy in place, still
        // in mode 20.
        QVERIFY(bar());
        QCOMPARE(main->menus().state().modePressePapier, 20);
    }

    void blocksPasteByTheirOwnId()
    {
        QJsonObject lunch = cell(u"601"_s, u"-3"_s, 12, 13);
        lunch.insert("descFr", u"Dîner"_s);
        openWith({rdv(u"412"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), lunch});
        // An empty clipboard: the block menu says so too.
        longPressEntry(u"601"_s);
        QTRY_VERIFY(menu());
        // A block's menu has six titles, with an empty title between the open/cancel pair and the
        // clipboard actions; with nothing copied, "Coller" only shows the toast.
        QCOMPARE(labels(), QStringList({u"Ouvrir"_s, u"Annuler"_s, QString(), u"Copier"_s, u"Couper"_s, u"Coller"_s}));
        choose(u"Coller"_s);
        QTRY_COMPARE(toast(), kPressePapierVide);

        longPressEntry(u"601"_s);
        choose(u"Copier"_s);
        QTRY_VERIFY(bar());
        // A copied block's bar shows the block's subject instead of the appointment details.
        QCOMPARE(bar()->text(), calendar().calendarCaseHoraireSelected->subject());
        // Pasted from an appointment's menu, at its start.
        longPressEntry(u"412"_s);
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCopyNa), 1);
        // Block pastes go to the block endpoint with a single idCaseHoraire and no semicolon,
        // starting at the appointment's 9.5.
        QCOMPARE(fieldValues(fake->last(kCopyNa)),
                 QStringList({u"license=CLE-ITEM5"_s, u"idCaseHoraire=601"_s,
                              u"dateJour="_s + day().toString(Qt::ISODate), u"hreDebut=9.5000"_s,
                              u"idToiletteur=12"_s}));
    }

    // Each day block has its own picture: a sun, a thumb up, a cup, a meal,
    // a note with a plus; the block menu opens with an open folder.
    void menuIconsAsNamed()
    {
        QJsonObject lunch = cell(u"601"_s, u"-3"_s, 12, 13);
        lunch.insert("descFr", u"Dîner"_s);
        openWith({lunch});
        // Renders an item's icon at 24x24 and device pixel ratio 2.0 so it can be compared with
        // frameIconPixmap drawn in white; an unknown title gives a null image.
        const auto imageOf = [this](const QString &label) {
            for (MenuItemWidget *cell : menu()->cells()) {
                if (cell->item().menuTitle() == label)
                    return cell->item().menuImage().pixmap(QSize(24, 24), 2.0).toImage();
            }
            return QImage();
        };
        const auto drawn = [](FrameIcon icon) { return frameIconPixmap(icon, Qt::white).toImage(); };
        longPressCell(QDateTime(day(), QTime(14, 15)));
        QTRY_VERIFY(menu());
        const QList<QPair<QString, FrameIcon>> cellItems{{u"Vacances"_s, FrameIcon::Sun},
                                                         {u"  Jour\nCongé"_s, FrameIcon::ThumbUp},
                                                         {u"Pause"_s, FrameIcon::Cup},
                                                         {u"Dîner"_s, FrameIcon::Meal},
                                                         {u"note du jour"_s, FrameIcon::NoteAdd}};
        QList<QImage> pictures;
        for (const auto &[label, icon] : cellItems) {
            QCOMPARE(imageOf(label), drawn(icon));
            pictures << imageOf(label);
        }
        menu()->dismiss();
        QTRY_VERIFY(!menu());
        longPressEntry(u"601"_s);
        QTRY_VERIFY(menu());
        QCOMPARE(imageOf(u"Ouvrir"_s), drawn(FrameIcon::FolderOpen));
        pictures << imageOf(u"Ouvrir"_s);
        // No two alike, and none of the stand-ins they had.
        for (FrameIcon former : {FrameIcon::CalendarCancel, FrameIcon::Clock, FrameIcon::Plus, FrameIcon::MoreHoriz})
            pictures << drawn(former);
        // i runs over the six menu pictures only, while j reaches every later picture, including
        // the four extra icons, so the six differ from one another and from those four.
        for (int i = 0; i < 6; ++i) {
            for (int j = i + 1; j < pictures.size(); ++j)
                QVERIFY2(pictures.at(i) != pictures.at(j), qPrintable(QString::number(i) + u' ' + QString::number(j)));
        }
    }

    void groupActions()
    {
        // One client's three appointments at 11:00.
        openWith(sameClient({rdv(u"101"_s, 11, 11.5, u"Julie"_s, u"Rex"_s), rdv(u"102"_s, 11, 11.5, u"Julie"_s, u"Rex"_s),
                             rdv(u"103"_s, 11, 12, u"Julie"_s, u"Rex"_s)}));
        QTRY_VERIFY(entryIndex(u"-2001"_s) >= 0);
        // The group entry's id field holds the member ids together; groupIds splits them into the
        // three appointments.
        const QString ids = calendar().listCalendarCaseHoraire.at(entryIndex(u"-2001"_s))->idCaseHoraire;
        QCOMPARE(groupIds(ids).size(), 3);

        longPressEntry(u"-2001"_s);
        QTRY_COMPARE(labels().size(), 20);
        choose(u"No show"_s);
        confirm(u"oui"_s);
        // "No show" posts one status request per member, each with status 4, in member order.
        QTRY_COMPARE(fake->count(kStatut), 3);
        QStringList posted;
        for (const FakeRequest &r : fake->requests(kStatut))
            posted << r.field(u"idCaseHoraire"_s) + u'=' + r.field(u"idStatut"_s);
        QCOMPARE(posted, QStringList({u"101=4"_s, u"102=4"_s, u"103=4"_s}));

        // The service sends one confirmation for the group.
        longPressEntry(u"-2001"_s);
        choose(u"Sms conf."_s);
        confirm(u"oui"_s);
        // The confirmation SMS marks all three members again (six status posts in all) but sends
        // only one SMS, which carries the first member's id, 101.
        QTRY_COMPARE(fake->count(kStatut), 6);
        QTRY_COMPARE(fake->count(kSms), 1);
        QCOMPARE(fake->last(kSms).field(u"idCaseHoraire"_s), u"101"_s);

        // Cut as a whole, pasted unchanged.
        longPressEntry(u"-2001"_s);
        choose(u"Couper"_s);
        QTRY_VERIFY(bar());
        QCOMPARE(main->menus().state().idsPressePapier, ids);
        longPressCell(QDateTime(day(), QTime(15, 0)));
        choose(u"Coller"_s);
        QTRY_COMPARE(fake->count(kCutRdv), 1);
        // The group is cut as a whole: the cut request carries the same joined ids that the
        // clipboard holds.
        QCOMPARE(fake->last(kCutRdv).field(u"idsCaseHoraire"_s), ids);
    }

    void autonomeGroupTextGoesToTheClipboard()
    {
        salon.accountType = u"autonome"_s;
        openWith(sameClient({rdv(u"101"_s, 11, 11.5, u"Julie"_s, u"Rex"_s), rdv(u"102"_s, 11, 11.5, u"Julie"_s, u"Rex"_s)}));
        // For a group the placeholder becomes "vos animaux", so "vNomAnimal sont prêts" is
        // expected as "vos animaux sont prêts".
        main->mainSession().stateForTest().paramApp->msgTermine = u"vNomAnimal sont prêts"_s;
        longPressEntry(u"-2001"_s);
        choose(u"  Soins\nterminés"_s);
        confirm(u"oui"_s);
        // An autonome account still posts one status per member, but the message goes to the
        // clipboard and no SMS is requested.
        QTRY_COMPARE(fake->count(kStatut), 2);
        QTRY_COMPARE(handoff->clipboard, QStringList({u"vos animaux sont prêts"_s}));
        QCOMPARE(fake->count(kSms), 0);
    }

    void reminderForANonAdmin()
    {
        salon.accountType = u"user"_s;
        openWith({});
        // A reminder cell of kind -98 with id 0, carrying the animal id, its name and the mobile
        // number the reminder needs.
        QJsonObject rappel = cell(u"0"_s, u"-98"_s, 9, 10);
        rappel.insert("idAnimal", "a77");
        rappel.insert("nomAnimal", "Rex");
        rappel.insert("telCell", "5145559999");
        rappel.insert("dateJour", day().toString(Qt::ISODate));
        main->mainSession().stateForTest().paramApp->msgRappel = u"Rappel pour vNomAnimal"_s;
        // The entry is built over this shared record; the test relies on the entry seeing the
        // later change to telCell.
        auto record = std::make_shared<CaseHoraire>(*CaseHoraire::fromJson(rappel));
        auto entry = CalendarCaseHoraire::ofRecord(record, u"Rex"_s);
        QVERIFY(entry);
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        // The press carries the constructed entry directly, so the reminder does not have to be
        // among the calendar's loaded cells.
        emit single->pointerDown(single->mapToGlobal(QPoint(300, 300)));
        CalendarTapDetails details;
        details.target = CalendarTarget::Entry;
        details.dateTime = entry->from;
        details.entries = {entry};
        emit single->longPressed(details);
        // A non-admin gets exactly these three items for a reminder.
        QTRY_COMPARE(labels(), QStringList({u"Fiche animal"_s, u"Envoyer\nRappel"_s, u"Annuler\nRappel"_s}));
        choose(u"Envoyer\nRappel"_s);
        QTRY_COMPARE(fake->count(kRappel), 1);
        QCOMPARE(fake->last(kRappel).field(u"idAnimal"_s), u"a77"_s);
        // The reminder text replaces vNomAnimal with the animal's name and is handed to the
        // clipboard.
        QCOMPARE(handoff->clipboard, QStringList({u"Rappel pour Rex"_s}));

        // Without a mobile number nothing is marked sent.
        record->telCell = QString();
        // The same details are sent again with no new pointerDown; without a mobile number the
        // toast appears and no second reminder request is posted.
        emit single->longPressed(details);
        choose(u"Envoyer\nRappel"_s);
        QTRY_COMPARE(toast(), kCellulaireNonSpecifie);
        QCOMPARE(fake->count(kRappel), 1);
    }

    void cancellationAsksFirst()
    {
        openWith({rdv(u"412"_s, 9.5, 10, u"Julie"_s, u"Rex"_s)});
        longPressEntry(u"412"_s);
        choose(u"Annuler"_s);
        // No status is posted until the deletion is confirmed; confirming posts status 99 for that
        // entry.
        QTRY_VERIFY(findButton(window, u"SUPPRIMER"_s));
        QCOMPARE(fake->count(kStatut), 0);
        confirm(u"SUPPRIMER"_s);
        QTRY_COMPARE(fake->count(kStatut), 1);
        QCOMPARE(fake->last(kStatut).field(u"idCaseHoraire"_s), u"412"_s);
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"99"_s);
    }

    void newAppointmentAndWaitingListFromTheMenus()
    {
        openWith({rdv(u"412"_s, 9.5, 10, u"Julie"_s, u"Rex"_s)});
        longPressCell(QDateTime(day(), QTime(14, 0)));
        choose(u"Nouveau\n    RDV"_s);
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        // A new appointment page opens with id "0" in argument 0 and the pressed day and time in
        // argument 7.
        QCOMPARE(args(u"CaseHorairePage"_s).value(0), u"0"_s);
        QCOMPARE(args(u"CaseHorairePage"_s).value(7), day().toString(Qt::ISODate) + u" 14:00"_s);
        // The page is closed before the next press so that the following menu opens on the
        // calendar.
        closeLast(u"CaseHorairePage"_s, u"cancel"_s);

        longPressEntry(u"412"_s);
        choose(u"  Liste\nattente"_s);
        // "Liste attente" opens a two-item submenu instead of acting, which is why choose accepts
        // a replaced menu.
        QTRY_COMPARE(labels(), QStringList({u" Ajout \nà liste"_s, u"Visualiser \n     liste"_s}));
        choose(u" Ajout \nà liste"_s);
        QTRY_COMPARE(pages->count(u"AttentePage"_s), 1);
        QVERIFY(args(u"AttentePage"_s).contains(u"412"_s));
    }
};

BRINDEL_TEST_MAIN(TestCalendarMenus)
#include "tst_calendarmenus.moc"
