/*
 * Drives the list dialog through the main window against a fake web service, using a group of
 * three appointments opened from the calendar and a groomer's waiting list. Each test queues the
 * service's replies before the action that sends the request. It then checks what was posted, what
 * the rows show, which widget holds the focus and what a screen reader can walk. A status change
 * recolours its row at once and posts the status. The rows are then read again on success, or the
 * row is put back on refusal; waiting-list deletions blank and restore a row the same way. The
 * helpers return the single open dialog or menu, or null otherwise.
 */
#include "calendartapstest.h"

#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/listtileview.h"
#include "platform/handoffurls.h"
#include "platform/osinfo.h"
#include "widgets/dialogs/choicemenu.h"

#include "support/accessiblewalk.h"
#include "support/heardevents.h"
#include "support/recordingurlhandoff.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Endpoint names the fake is told to answer and is asked about.
const QString kIds = u"getCaseHoraireByIdsV2.php"_s;
const QString kStatut = u"updateCaseStatut.php"_s;
const QString kSearchAttente = u"searchAttenteV2.php"_s;
const QString kDeleteAttente = u"deleteAttente.php"_s;
const QString kDeleteCase = u"deleteCaseHoraire.php"_s;
// Disc fills for status 4, which the group helper adds to the salon, and for status 1, the rows'
// starting status.
const QColor kNoShow(0xD2, 0x19, 0x19);
const QColor kInscrit(0x21, 0x96, 0xF3);

// Serialises the objects as one compact JSON array, the body the fake returns for list requests.
QString json(const QList<QJsonObject> &objects)
{
    QJsonArray array;
    for (const QJsonObject &o : objects)
        array.append(o);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Entry n gets idAttente 30+n, idClient 100+n and idAnimal 200+n, so entry 2 has idAttente 32, and
// the animal name carries n so rows are told apart. idCase 0 marks a new appointment; any other
// value marks one to move.
QJsonObject attente(int n, const QString &idCase = u"0"_s)
{
    return QJsonObject{{"idAttente", QString::number(30 + n)},
                       {"idClient", QString::number(100 + n)},
                       {"idAnimal", QString::number(200 + n)},
                       {"idToiletteur", "12"},
                       {"codeDisplay", "B"},
                       {"tempsEstime", "1.5"},
                       {"prenomToiletteur", "Mathieu"},
                       {"nomRace", "Caniche"},
                       {"nomAnimal", u"Rex %1"_s.arg(n)},
                       {"prenomClient", "Julie"},
                       {"nomClient", "Roy"},
                       {"tel", "5145551234"},
                       {"telCell", "5145551234"},
                       {"courriel", ""},
                       {"adresse", ""},
                       {"dateInscription", "2024-03-01 10:00:00"},
                       {"idCase", idCase},
                       {"dateJourCase", "2024-03-20"},
                       {"hreDebutCase", "9.5"},
                       {"noteDispo", ""}};
}

} // namespace

// A helper's failed check returns from the helper only: the test stops
// there too, rather than going on with a dialog that is not open.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class TestListDialogs : public CalendarTapsTest
{
    Q_OBJECT

private:
    ListCaseHoraireDialog *dialog() const
    {
        // Null when no list dialog is open and also when more than one is, so a duplicate opening
        // fails the checks.
        const auto open = openLayers<ListCaseHoraireDialog>(window);
        return open.size() == 1 ? open.first() : nullptr;
    }

    ChoiceMenu *menu() const
    {
        const auto menus = openLayers<ChoiceMenu>(window);
        return menus.size() == 1 ? menus.first() : nullptr;
    }

    void pressInDialog(const QString &label)
    {
        // Waits until a button with that label exists before clicking it.
        QTRY_VERIFY(findButton(window, label));
        findButton(window, label)->click();
    }

    QString toast() const { return ToastView::current() ? ToastView::current()->message() : QString(); }

    QString failure() const { return openAlertMessage(window); }

    QColor discColour(int row) const
    {
        // Returns an invalid colour when the row has no disc; the dialog must be open, since it is
        // dereferenced.
        const StatusDiscView *disc = dialog()->rows().at(row)->findChild<StatusDiscView *>();
        return disc ? disc->disc().fill : QColor();
    }

    // Three appointments of three clients at 11:00.
    static QList<QJsonObject> threeRows()
    {
        // Ids 601 to 603, so row 2 is appointment 603 and row 1 is 602; distinct client ids keep
        // the three as separate clients.
        QList<QJsonObject> three;
        for (int i = 0; i < 3; ++i) {
            QJsonObject o = rdv(QString::number(601 + i), 11, 11.5, u"Client%1"_s.arg(i + 1), u"Rex"_s);
            o.insert("idClient", u"c%1"_s.arg(i));
            three << o;
        }
        return three;
    }

    // The three, listed from their group.
    void openGroupOfThree(const QList<QJsonObject> &three = threeRows())
    {
        // Status 4 and its colour are added to the salon, so the recolouring has a colour to use.
        salon.statuses.append({u"4"_s, u"No show"_s, kNoShow.name().toUpper()});
        cells = three;
        openOnMathieu();
        // Waits for the group entry -2000 in the calendar, then queues the ids reply before the
        // tap that asks for it.
        QTRY_VERIFY(entryIndex(u"-2000"_s) >= 0);
        fake->reply(kIds, json(three));
        tapEntry(u"-2000"_s);
        QTRY_VERIFY(dialog());
        QCOMPARE(dialog()->rows().size(), 3);
    }

    void chooseStatus(int row, const QString &label)
    {
        // A failed check here only leaves this helper, so callers wrap it in STEP.
        auto *button = dialog()->rows().at(row)->findChild<QAbstractButton *>(u"statutButton"_s);
        QVERIFY(button);
        button->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(label));
    }

    QAbstractButton *rowControl(int row, const QString &name) const
    {
        return dialog()->rows().at(row)->findChild<QAbstractButton *>(name);
    }

    // The entry of the open menu, else the button of the open dialog, that
    // shows `label`, clicked with the mouse.
    void clickLabel(const QString &label)
    {
        QAbstractButton *button = nullptr;
        if (ChoiceMenu *open = menu()) {
            for (QPushButton *entry : open->entries()) {
                if (entry->text() == label)
                    button = entry;
            }
        } else {
            button = findButton(window, label);
        }
        QVERIFY2(button, qPrintable(label));
        clickWithMouse(button);
    }

    // What a screen reader reads of the whole window: every node alive.
    void walkWindow() { verifyAccessibleTree(window); }

    // The waiting list of Mathieu's column, booked at 14:45.
    void openWaitingList(const QList<QJsonObject> &entries)
    {
        openOnMathieu();
        // The search reply is queued first. Pressing cell 12 picks the groomer column whose id is
        // posted, and the selected 14:45 becomes the time the entries are booked at.
        fake->reply(kSearchAttente, json(entries));
        main->calendarModel().pressCell(u"12"_s);
        main->navigation().selectDate(QDateTime(QDate(2024, 3, 15), QTime(14, 45)));
        main->listDialogs().fillListAttenteDialog(main->navigation().state().dateSelected);
        QTRY_VERIFY(dialog());
    }

    void chooseInAttenteMenu(int row, const QString &label)
    {
        auto *more = dialog()->rows().at(row)->findChild<QToolButton *>(u"attenteMenu"_s);
        QVERIFY(more);
        more->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(label));
    }

private slots:
    void noShowOnRowThreeRecoloursThatRowOnly()
    {
        // The status reply is queued before the list opens, and the reread reply before the
        // choice, so each request gets its answer.
        fake->reply(kStatut, u"succes"_s);
        STEP(openGroupOfThree());
        const QColor before = discColour(0);
        // What the service holds once it stored the status.
        QList<QJsonObject> stored = threeRows();
        stored[2].insert("idStatut", "4");
        stored[2].insert("couleur", kNoShow.name().toUpper());
        fake->reply(kIds, json(stored));
        STEP(chooseStatus(2, u"No show"_s));
        // At once, before the service answers.
        QCOMPARE(discColour(2), kNoShow);
        // The post carries the row's id (603) and the chosen status.
        QTRY_COMPARE(fake->count(kStatut), 1);
        const FakeRequest posted = fake->last(kStatut);
        QCOMPARE(posted.field(u"idCaseHoraire"_s), u"603"_s);
        QCOMPARE(posted.field(u"idStatut"_s), u"4"_s);
        // A second ids request means the list was read again after the success.
        QTRY_COMPARE(fake->count(kIds), 2);
        // Still open, the third row in the status's colour, the others as they were.
        QVERIFY(dialog());
        QTRY_COMPARE(discColour(2), kNoShow);
        QCOMPARE(discColour(0), before);
        QCOMPARE(discColour(1), before);
        // The state's records, not just the drawn discs, hold the new status on row 2 and the old
        // one on row 1.
        QCOMPARE(main->listDialogs().state().listTileDialog.at(2).record->idStatut, u"4"_s);
        QCOMPARE(main->listDialogs().state().listTileDialog.at(1).record->idStatut, u"1"_s);
    }

    // The row's own disc, which holds the focus, opens its menu to the mouse
    // and the mouse chooses: the dialog stays open, the row shows the new
    // status, the focus stays on that row's disc, and a screen reader reads
    // every node right after, once the rows are read again, and while a
    // menu and a dialog open and close over them.
    void statusChosenWithTheMouseFromTheFocusedDisc()
    {
        HeardEvents::clear();
        fake->reply(kStatut, u"succes"_s);
        QList<QJsonObject> rows = threeRows();
        // Row 1 starts at status 4, so choosing Inscrit visibly brings back the status 1 colour.
        rows[1].insert("idStatut", "4");
        rows[1].insert("couleur", kNoShow.name().toUpper());
        STEP(openGroupOfThree(rows));
        QCOMPARE(discColour(1), kNoShow);
        // It opened on a control a reader can name, not on its layer.
        QTRY_VERIFY(!focusedNameWithin(dialog()).isEmpty());
        // What the service holds once it stored the status.
        fake->reply(kIds, json(threeRows()));
        QAbstractButton *disc = rowControl(1, u"statutButton"_s);
        disc->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(disc->hasFocus());
        STEP(walkWindow());

        clickWithMouse(disc);
        QTRY_VERIFY(menu());
        STEP(walkWindow());
        STEP(clickLabel(u"Inscrit"_s));
        // A guarded pointer: the reread deletes the old row widget and this turns null, which
        // proves the rows were rebuilt.
        const QPointer<ListTileView> chosen = dialog()->rows().at(1);
        STEP(walkWindow());
        QVERIFY(dialog());
        QCOMPARE(discColour(1), kInscrit);
        QCOMPARE(discColour(0), kInscrit);
        // Right after the choice the focus is still on the same row's disc.
        QCOMPARE(QApplication::focusWidget(), rowControl(1, u"statutButton"_s));
        QTRY_COMPARE(fake->count(kStatut), 1);
        // Row 1 is appointment 602, posted with status 1.
        QCOMPARE(fake->last(kStatut).field(u"idCaseHoraire"_s), u"602"_s);
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"1"_s);

        // The rows read again after the stored status.
        QTRY_COMPARE(fake->count(kIds), 2);
        QTRY_VERIFY(!chosen);
        QCOMPARE(dialog()->rows().size(), 3);
        QCOMPARE(discColour(1), kInscrit);
        QCOMPARE(main->listDialogs().state().listTileDialog.at(1).record->idStatut, u"1"_s);
        // After the rebuild the focus is on the new row's disc, found again by name.
        QCOMPARE(QApplication::focusWidget(), rowControl(1, u"statutButton"_s));
        STEP(walkWindow());

        // A menu and a confirmation open and close over the new rows.
        clickWithMouse(rowControl(1, u"statutButton"_s));
        QTRY_VERIFY(menu());
        STEP(walkWindow());
        // Annuler asks first; answering non posts nothing, so the status count stays at one.
        STEP(clickLabel(u"Annuler"_s));
        QTRY_VERIFY(findButton(window, u"non"_s));
        STEP(walkWindow());
        STEP(clickLabel(u"non"_s));
        STEP(walkWindow());
        QTRY_COMPARE(QApplication::focusWidget(), rowControl(1, u"statutButton"_s));
        QVERIFY(dialog());
        QCOMPARE(fake->count(kStatut), 1);
        // A screen reader heard the disc take the focus back.
        QCOMPARE(HeardEvents::focusNames().last(), u"Afficher menu"_s);
    }

    // Each choice of a row's menu that redraws the dialog at once, made with
    // the mouse from the focused control: the dialog stays open, the focus
    // goes to the same control of the row in its place (or to the dialog
    // when that row has none), and a screen reader reads every node.
    void aRowRedrawnByItsOwnMenuKeepsTheFocus_data()
    {
        QTest::addColumn<bool>("waitingList");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("readAgain");
        // Confirming a cancellation reads the rows again, and the focus goes to the rebuilt row's
        // disc.
        QTest::newRow("a cancellation confirmed") << false << 0 << u"statutButton"_s
                                                  << QStringList{u"Annuler"_s, u"SUPPRIMER"_s} << u"statutButton"_s
                                                  << true;
        // Choosing Tous in the header's groomer filter searches again and rebuilds every row, the
        // header included.
        QTest::newRow("the waiting list's groomer") << true << 0 << u"attenteDialogFilter"_s
                                                    << QStringList{u"Tous"_s} << u"attenteDialogFilter"_s << true;
        // Deleting a waiting entry blanks row 2 in place with no new read; the blank row has no
        // control, so the dialog itself takes the focus.
        QTest::newRow("a waiting entry deleted") << true << 2 << u"attenteMenu"_s
                                                 << QStringList{u"SUPPRIMER"_s, u"SUPPRIMER"_s} << QString() << false;
    }

    void aRowRedrawnByItsOwnMenuKeepsTheFocus()
    {
        QFETCH(bool, waitingList);
        QFETCH(int, row);
        QFETCH(QString, control);
        QFETCH(QStringList, clicks);
        QFETCH(QString, focused);
        QFETCH(bool, readAgain);
        HeardEvents::clear();
        fake->reply(kStatut, u"succes"_s);
        fake->reply(kDeleteAttente, u"succes"_s);
        if (waitingList)
            STEP(openWaitingList({attente(1), attente(2), attente(3)}));
        else
            STEP(openGroupOfThree());
        QAbstractButton *start = rowControl(row, control);
        QVERIFY(start);
        start->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(start->hasFocus());
        clickWithMouse(start);
        for (const QString &label : std::as_const(clicks)) {
            // Each step waits for a menu or a button with the next label, whichever the previous
            // click opened.
            QTRY_VERIFY(menu() || findButton(window, label));
            STEP(walkWindow());
            STEP(clickLabel(label));
        }
        STEP(walkWindow());
        QVERIFY(dialog());
        // Looked up on each call, because a reread replaces the row widgets and an earlier lookup
        // would then point to a deleted one.
        const auto expected = [&]() -> QWidget * {
            return focused.isEmpty() ? static_cast<QWidget *>(dialog()) : rowControl(row, focused);
        };
        QVERIFY(expected());
        QCOMPARE(QApplication::focusWidget(), expected());
        // For the cases that read rows again, waits for the old row to be deleted and checks the
        // focus landed on the rebuilt one.
        if (readAgain) {
            const QPointer<ListTileView> shown = dialog()->rows().at(row);
            QTRY_VERIFY(!shown);
            QCOMPARE(QApplication::focusWidget(), expected());
            STEP(walkWindow());
        }
    }

    // A status stored may give the row a receipt number, and its colour is
    // the service's: the open list asks for its rows again and the row then
    // holds what the service holds. A refused one asks for nothing.
    void storedStatusAsksForTheRowsAgain()
    {
        const QColor termine(0x00, 0x6B, 0x33);
        // Status 8 with its own colour; the SMS endpoint is answered as well.
        salon.statuses.append({u"8"_s, u"Toilettage terminé"_s, termine.name().toUpper()});
        fake->reply(kStatut, u"succes"_s);
        fake->reply(u"insertSendSms.php"_s, u"succes"_s);
        STEP(openGroupOfThree());
        QList<QJsonObject> after = threeRows();
        after[2].insert("idStatut", "8");
        after[2].insert("couleur", termine.name().toUpper());
        // The stored row now carries a receipt number, which only the reread can bring into the
        // dialog.
        after[2].insert("idRecu", "R603");
        fake->reply(kIds, json(after));
        // Ids requests so far, so the checks below expect exactly one more.
        const int asked = fake->count(kIds);
        STEP(chooseStatus(2, u"Soins terminés"_s));
        QTRY_COMPARE(fake->count(kStatut), 1);
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"8"_s);
        QTRY_COMPARE(fake->count(kIds), asked + 1);
        // The reread asks for the same ids as the opening request.
        QCOMPARE(fake->last(kIds).field(u"ids"_s), fake->requests(kIds).first().field(u"ids"_s));
        QTRY_COMPARE(orEmpty(main->listDialogs().state().listTileDialog.at(2).record->idRecu), u"R603"_s);
        QVERIFY(dialog());
        QCOMPARE(dialog()->rows().size(), 3);
        QCOMPARE(discColour(2), termine);
        QCOMPARE(orEmpty(main->listDialogs().state().listTileDialog.at(0).record->idRecu), QString());

        // After a refusal the alert shows, and after a short wait the ids count has not moved; an
        // absent request cannot be waited for with QTRY.
        fake->reply(kStatut, u"error: statut refusé"_s);
        STEP(chooseStatus(0, u"No show"_s));
        QTRY_COMPARE(fake->count(kStatut), 2);
        QTRY_VERIFY(!failure().isEmpty());
        QTest::qWait(50);
        QCOMPARE(fake->count(kIds), asked + 1);
    }

    // A status the service refuses shows why and puts the row's colour back.
    void refusedStatusRestoresTheRow_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("error") << true;
        QTest::newRow("no reply") << false;
    }

    void refusedStatusRestoresTheRow()
    {
        QFETCH(bool, answered);
        // Either an error body or a dropped connection.
        if (answered)
            fake->reply(kStatut, u"error: statut refusé"_s);
        else
            fake->dropConnection(kStatut);
        STEP(openGroupOfThree());
        const QColor before = discColour(2);
        STEP(chooseStatus(2, u"No show"_s));
        QTRY_COMPARE(fake->count(kStatut), 1);
        // The row's record gets status 1 back, and its disc the colour it had.
        QTRY_COMPARE(main->listDialogs().state().listTileDialog.at(2).record->idStatut, u"1"_s);
        QTRY_COMPARE(discColour(2), before);
        QVERIFY(dialog());
        // The refusal stays on screen until read.
        QTRY_COMPARE(failure(), answered ? u"error: statut refusé"_s
                                         : u"Impossible de joindre le service (aucune réponse)."_s);
    }

    // An "autonome" account hands the care-finished text to the SMS application.
    void autonomeSoinsTerminesHandsTheTextOver()
    {
        // Records clipboard texts and launched URLs instead of passing them on. The OS is forced
        // to Android and put back by the scope guard, even when a check returns early.
        RecordingUrlHandoff handoff;
        setOsKindForTesting(OsKind::Android);
        const auto reset = qScopeGuard([] { resetOsKindForTesting(); });
        salon.accountType = u"autonome"_s;
        fake->reply(kStatut, u"succes"_s);
        STEP(openGroupOfThree());
        QCOMPARE(main->mainSession().state().typeCompte, u"autonome"_s);
        // The care-finished template; vNomAnimal is replaced by the row's animal name.
        main->mainSession().stateForTest().paramApp->msgTermine = u"vNomAnimal est prêt chez vNomSalon"_s;
        STEP(chooseStatus(2, u"Soins terminés"_s));
        QTRY_COMPARE(fake->count(kStatut), 1);
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"8"_s);
        // The text goes to the clipboard and to an SMS URL for the row's mobile, and nothing is
        // posted to the SMS endpoint.
        QCOMPARE(handoff.clipboard, QStringList({u"Rex est prêt chez vNomSalon"_s}));
        QTRY_VERIFY(!handoff.launched.isEmpty());
        QCOMPARE(handoff.launched.last(),
                 smsIntentUrl(u"5145551234"_s, u"Rex est prêt chez vNomSalon"_s, OsKind::Android));
        QCOMPARE(fake->count(u"insertSendSms.php"_s), 0);
    }

    void annulerAsksFirst()
    {
        fake->reply(kStatut, u"succes"_s);
        STEP(openGroupOfThree());
        STEP(chooseStatus(0, u"Annuler"_s));
        STEP(pressInDialog(u"non"_s));
        // A short wait, since nothing posted cannot be waited for with QTRY.
        QTest::qWait(50);
        QCOMPARE(fake->count(kStatut), 0);
        STEP(chooseStatus(0, u"Annuler"_s));
        STEP(pressInDialog(u"SUPPRIMER"_s));
        QTRY_COMPARE(fake->count(kStatut), 1);
        // Confirming with SUPPRIMER posts status 99.
        QCOMPARE(fake->last(kStatut).field(u"idStatut"_s), u"99"_s);
    }

    void rowWithoutMobileGreysItsSmsEntries()
    {
        STEP(openGroupOfThree());
        // Clears the mobile of row 1 in the state and redraws, without loading a new list.
        main->listDialogs().state().listTileDialog[1].record->telCell = u""_s;
        main->listDialogs().state().refreshListDialog();
        auto *button = dialog()->rows().at(1)->findChild<QAbstractButton *>(u"statutButton"_s);
        button->click();
        QTRY_VERIFY(menu());
        // choose returns false for a disabled entry, so both entries are greyed.
        QVERIFY(!menu()->choose(u"Sms conf."_s));
        QVERIFY(!menu()->choose(u"Soins terminés"_s));
    }

    void deletingAnAppointmentAsksThenReloads()
    {
        fake->reply(kDeleteCase, u"succes"_s);
        STEP(openGroupOfThree());
        // Calendar loads so far; a successful deletion must add one.
        const int loads = fake->count(CannedSalon::kCalendar);
        auto *more = dialog()->rows().at(1)->findChild<QToolButton *>(u"contactMenu"_s);
        QVERIFY(more);
        more->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Suppression du RDV"_s));
        // The list dialog closes before the confirmation shows.
        QTRY_VERIFY(!dialog());
        STEP(pressInDialog(u"SUPPRIMER"_s));
        QTRY_COMPARE(fake->count(kDeleteCase), 1);
        const FakeRequest posted = fake->last(kDeleteCase);
        // Only the licence and the id are posted, in that order; row 1 is appointment 602.
        QCOMPARE(posted.fieldNames(), QStringList({u"license"_s, u"idCaseHoraire"_s}));
        QCOMPARE(posted.field(u"idCaseHoraire"_s), u"602"_s);
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);

        // Refused: the reply is shown and nothing reloads.
        fake->reply(kDeleteCase, u"error: RDV facturé"_s);
        // Called directly with id 601 to skip reopening the list; the error body becomes the
        // alert.
        main->listDialogs().onClickDeleteCaseHoraire(u"601"_s);
        STEP(pressInDialog(u"SUPPRIMER"_s));
        QTRY_COMPARE(failure(), u"error: RDV facturé"_s);
    }

    void waitingListNumbersItsRowsAndCountsThem()
    {
        // The third entry has idCase 812, so only its row gets the move line.
        STEP(openWaitingList({attente(1), attente(2), attente(3, u"812"_s)}));
        const FakeRequest posted = fake->last(kSearchAttente);
        QCOMPARE(posted.fieldNames(), QStringList({u"license"_s, u"search"_s, u"idToiletteur"_s}));
        QCOMPARE(posted.field(u"search"_s), QString());
        QCOMPARE(posted.field(u"idToiletteur"_s), u"12"_s);
        // Four rows: the header, showing the groomer's first name, then the three entries numbered
        // from #1.
        QCOMPARE(dialog()->title(), u"  Liste\nattente"_s);
        QCOMPARE(dialog()->rows().size(), 4);
        QCOMPARE(dialog()->rows().at(0)->texts(), QStringList({u"Mathieu"_s}));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(dialog()->rows().at(i)->texts().first().startsWith(u"#%1\n"_s.arg(i)));
        QVERIFY(dialog()->rows().at(3)->texts().contains(u"Déplacement RDV du 2024-03-20 09:30"_s));
        QVERIFY(!dialog()->rows().at(1)->texts().join(u' ').contains(u"Déplacement"_s));
        // Opening also stores the entry count and the groomer in the session and section states,
        // and clears the loading flag.
        QCOMPARE(main->mainSession().state().nbListeAttente, 3);
        QCOMPARE(main->sections().state().nomToiletteurAttente, u"Mathieu"_s);
        QCOMPARE(main->sections().state().idToiletteurAttente, u"12"_s);
        QVERIFY(!main->isLoadingList);
    }

    void anEmptyWaitingListShowsItsHeaderOnly()
    {
        STEP(openWaitingList({}));
        QCOMPARE(dialog()->rows().size(), 1);
        QCOMPARE(main->mainSession().state().nbListeAttente, 0);
    }

    void aFailedWaitingListOpensNothing()
    {
        openOnMathieu();
        // A 500 reply with an error body: only a toast shows, no dialog opens and the loading flag
        // is cleared.
        fake->reply(kSearchAttente, 500, u"erreur"_s);
        main->listDialogs().fillListAttenteDialog(QDateTime(QDate(2024, 3, 15), QTime(14, 45)));
        QTRY_COMPARE(fake->count(kSearchAttente), 1);
        QTRY_VERIFY(!main->isLoadingList);
        QTRY_VERIFY(!toast().isEmpty());
        QCOMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 0);
    }

    void deletingNumberTwoBlanksItsRow()
    {
        fake->reply(kDeleteAttente, u"succes"_s);
        STEP(openWaitingList({attente(1), attente(2), attente(3)}));
        const QStringList first = dialog()->rows().at(1)->texts();
        const QStringList third = dialog()->rows().at(3)->texts();
        // Row 2 holds entry 2, so the post names idAttente 32.
        STEP(chooseInAttenteMenu(2, u"SUPPRIMER"_s));
        STEP(pressInDialog(u"SUPPRIMER"_s));
        // The row blanks to a single empty text at once, while its neighbours keep their texts.
        QTRY_COMPARE(dialog()->rows().at(2)->texts(), QStringList({QString()}));
        QCOMPARE(dialog()->rows().at(1)->texts(), first);
        QCOMPARE(dialog()->rows().at(3)->texts(), third);
        QTRY_COMPARE(fake->count(kDeleteAttente), 1);
        QCOMPARE(fake->last(kDeleteAttente).field(u"idAttente"_s), u"32"_s);
        QCOMPARE(fake->last(kDeleteAttente).field(u"license"_s), session().licenseGlobale);
        QTRY_COMPARE(toast(), u"Supprimé"_s);
        // After the success the row stays blank, since the list is not read again.
        QCOMPARE(dialog()->rows().at(2)->texts(), QStringList({QString()}));
    }

    // Either word of failure, or no reply, puts the entry back in its row.
    void aFailedDeletionRestoresTheRow_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("erreur") << u"erreur: entrée introuvable"_s;
        QTest::newRow("error") << u"error: entry not found"_s;
        QTest::newRow("no reply") << QString();
    }

    // Here both erreur and error mark a failure, unlike the appointment deletion, where only error
    // does.
    void aFailedDeletionRestoresTheRow()
    {
        QFETCH(QString, reply);
        if (reply.isEmpty())
            fake->dropConnection(kDeleteAttente);
        else
            fake->reply(kDeleteAttente, reply);
        STEP(openWaitingList({attente(1), attente(2), attente(3)}));
        const QStringList second = dialog()->rows().at(2)->texts();
        STEP(chooseInAttenteMenu(2, u"SUPPRIMER"_s));
        STEP(pressInDialog(u"SUPPRIMER"_s));
        QTRY_COMPARE(fake->count(kDeleteAttente), 1);
        // The row gets back exactly the texts it had before it was blanked.
        QTRY_COMPARE(dialog()->rows().at(2)->texts(), second);
        QTRY_COMPARE(failure(), reply.isEmpty() ? u"Impossible de joindre le service (aucune réponse)."_s : reply);
    }

    void tousListsEveryGroomer()
    {
        STEP(openWaitingList({attente(1)}));
        auto *filter = dialog()->rows().at(0)->findChild<QToolButton *>(u"attenteDialogFilter"_s);
        QVERIFY(filter);
        QCOMPARE(filter->toolTip(), u"Toiletteur"_s);
        // The second search answers with two entries, so the dialog should end with three rows.
        fake->reply(kSearchAttente, json({attente(1), attente(2)}));
        filter->click();
        QTRY_VERIFY(menu());
        QVERIFY(menu()->choose(u"Tous"_s));
        QTRY_COMPARE(fake->count(kSearchAttente), 2);
        const FakeRequest posted = fake->last(kSearchAttente);
        QCOMPARE(posted.field(u"license"_s), session().licenseGlobale);
        QCOMPARE(posted.field(u"search"_s), QString());
        // Tous posts groomer id 1001, the id paired with it in the groomer lists.
        QCOMPARE(posted.field(u"idToiletteur"_s), u"1001"_s);
        QTRY_COMPARE(dialog()->rows().size(), 3);
        QCOMPARE(dialog()->rows().at(0)->texts(), QStringList({u"Tous"_s}));
        QCOMPARE(main->sections().state().idToiletteurAttente, u"1001"_s);
        // The rows of the new list book where the first ones did.
        QCOMPARE(main->listDialogs().state().listTileDialog.at(2).dateHeure, QDateTime(QDate(2024, 3, 15), QTime(14, 45)));
    }

    void tappingAnEntryBooksItInTheEditor_data()
    {
        QTest::addColumn<QString>("idCase");
        QTest::newRow("a new appointment") << u"0"_s;
        QTest::newRow("an appointment to move") << u"812"_s;
    }

    void tappingAnEntryBooksItInTheEditor()
    {
        QFETCH(QString, idCase);
        STEP(openWaitingList({attente(1, idCase)}));
        // Clicking the first entry opens the appointment editor once and closes the dialog.
        dialog()->rows().at(1)->click();
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        const QStringList a = args(u"CaseHorairePage"_s);
        // The editor's arguments start with the entry's idCase. Next come the groomer names and
        // their matching ids, the selected groomer 12 and the session's groomer. The booking time
        // chosen when the list opened and the entry's idAttente 31 (entry 1) follow.
        QCOMPARE(a.at(0), idCase);
        QCOMPARE(a.mid(2, 4), QStringList({u"Émilie,Mathieu,Chloé,Tous"_s, u"11,12,13,1001"_s, u"12"_s,
                                           main->mainSession().state().idToiletteurSession}));
        QCOMPARE(a.at(7), u"2024-03-15 14:45"_s);
        QCOMPARE(a.at(9), u"31"_s);
        QTRY_VERIFY(!dialog());
        QVERIFY(!main->isLoadingList);
    }
};

QTEST_MAIN(TestListDialogs)
#include "tst_listdialogs.moc"
