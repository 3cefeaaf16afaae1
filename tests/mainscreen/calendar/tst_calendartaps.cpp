/*
 * Drives taps on the main screen's calendar through the CalendarTapsTest fixture, whose cells hold
 * the calendar records each test opens with. A first tap on an entry shows the information bar and
 * a second tap on the same entry opens its editor page; the tests check the arguments the page
 * receives and what closing it reloads. Group entries fetch their members by id into a list
 * dialog, boarding cancellations list their stays the same way, taps on past dates depend on the
 * account type, and appointment pictures are downloaded once into localPath() from the storage
 * base set by useStorage.
 */
#include "calendartapstest.h"

#include "support/heardevents.h"
#include "support/recordingurlhandoff.h"

#include <QAccessible>

#include "mainscreen/calendar/appointmentinfobar.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/listtileview.h"
#include "platform/localpath.h"
#include "widgets/dialogs/alertdialog.h"

#include "util/utils.h"

#include <QBuffer>
#include <QPushButton>
#include <QToolButton>
#include <QFile>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// Endpoint that returns full records for a comma-separated id list; kPictures is the storage path
// a picture name is appended to.
const QString kIds = u"getCaseHoraireByIdsV2.php"_s;
const QString kPictures = u"/v0/b/bucket/o/brindel/salon-7/"_s;

// An 8 by 8 PNG of one colour, so a downloaded picture is recognised by sampling a single pixel.
QByteArray png(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Serialises records as a compact JSON array, the shape the fake serves as a reply body.
QString records(const QList<QJsonObject> &objects)
{
    QJsonArray array;
    for (const QJsonObject &o : objects)
        array.append(o);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

class TestCalendarTaps : public CalendarTapsTest
{
    Q_OBJECT

private:
    // An entry's start in the calendar list as yyyy-MM-dd HH:mm, or empty when no entry has that
    // id; used to predict the editor's start argument.
    QString startOf(const QString &id) const
    {
        const qsizetype i = entryIndex(id);
        return i < 0 ? QString() : calendar().listCalendarCaseHoraire.at(i)->from.toString(u"yyyy-MM-dd HH:mm"_s);
    }

    // Points storage downloads at the fake server, so picture requests arrive under the kPictures
    // path.
    void useStorage()
    {
        InstallSettings s = installSettings();
        s.storageDownloadUrl = fake->baseUrl().toString() + u"v0/b/bucket"_s;
        setInstallSettings(s);
    }

private slots:
    // A panel whose text is read out as it appears.
    void theInformationBarIsReadAsItAppears()
    {
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s)};
        openOnMathieu();
        // Cleared first so only announcements caused by this tap are counted; the bar's text must
        // be announced once, as a Notification.
        HeardEvents::clear();
        tapEntry(u"501"_s);
        QTRY_VERIFY(infoBar() && infoBar()->isVisible());
        const QString text = static_cast<AppointmentInfoBar *>(infoBar())->text();
        QCOMPARE(QAccessible::queryAccessibleInterface(infoBar())->role(), QAccessible::Pane);
        QCOMPARE(HeardEvents::shownNames(QAccessible::Notification), QStringList{text});
    }

    void secondTapOpensTheEditor()
    {
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), rdv(u"502"_s, 10, 10.5, u"Marc"_s, u"Pistache"_s)};
        openOnMathieu();
        tapEntry(u"501"_s);
        QTRY_VERIFY(infoBar() && infoBar()->isVisible());
        const QString text = static_cast<AppointmentInfoBar *>(infoBar())->text();
        QVERIFY2(text.startsWith(u"09:30 - 10:00\nC514-555-1234\nJulie Roy\nRex  Caniche\n[B] 60.00$  (68.99$)"_s),
                 qPrintable(text));
        // The first tap only shows the bar; no editor page opens yet.
        QCOMPARE(pages->count(u"CaseHorairePage"_s), 0);

        tapEntry(u"501"_s);
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        // The editor gets the entry id, the groomer name and id lists with the all-groomers entry,
        // the license, the entry's start and the salon name among its arguments.
        QCOMPARE(args(u"CaseHorairePage"_s),
                 QStringList({u"501"_s, QString(), u"Émilie,Mathieu,Chloé,Tous"_s, u"11,12,13,1001"_s, u"12"_s,
                              u"12"_s, u"CLE-OUVERTE"_s, startOf(u"501"_s), u"Salon Poil Doux"_s, u"0"_s, QString(),
                              QString(), QString()}));

        // Left without saving: the bar closes, nothing reloads.
        const int loads = fake->count(CannedSalon::kCalendar);
        closeLast(u"CaseHorairePage"_s, u"cancel"_s);
        QTRY_VERIFY(!infoBar());
        QCOMPARE(fake->count(CannedSalon::kCalendar), loads);
    }

    void anotherEntryInBetweenMakesAFirstTap()
    {
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), rdv(u"502"_s, 10, 10.5, u"Marc"_s, u"Pistache"_s)};
        openOnMathieu();
        tapEntry(u"501"_s);
        tapEntry(u"502"_s);
        QTRY_VERIFY(infoBar() && static_cast<AppointmentInfoBar *>(infoBar())->text().contains(u"Marc Roy"_s));
        // Tapping another entry in between resets the double tap, so returning to the first one
        // shows its bar again and opens no editor.
        tapEntry(u"501"_s);
        QTRY_VERIFY(infoBar() && static_cast<AppointmentInfoBar *>(infoBar())->text().contains(u"Julie Roy"_s));
        QCOMPARE(pages->count(u"CaseHorairePage"_s), 0);
        // "Terminer" closes the bar.
        static_cast<AppointmentInfoBar *>(infoBar())->terminerButton()->click();
        QTRY_VERIFY(!infoBar());
    }

    void savedEditorReloadsAndRefreshesTheWaitingList_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("countRefreshes");
        // The waiting list count is fetched again only when the result ends in updateAttente,
        // whatever the number of fields before it.
        QTest::newRow("taken off the waiting list") << u"saved~succes~1~2~3~4~updateAttente"_s << 1;
        QTest::newRow("not on the waiting list") << u"saved~succes~0~2~3~4~no"_s << 0;
        QTest::newRow("a short reply still ending in updateAttente") << u"saved~succes~updateAttente"_s << 1;
    }

    void savedEditorReloadsAndRefreshesTheWaitingList()
    {
        QFETCH(QString, result);
        QFETCH(int, countRefreshes);
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s)};
        openOnMathieu();
        tapEntry(u"501"_s);
        tapEntry(u"501"_s);
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        const int loads = fake->count(CannedSalon::kCalendar);
        const int counts = fake->count(CannedSalon::kWaitingListCount);
        closeLast(u"CaseHorairePage"_s, result);
        // Any saved result reloads the calendar, shows the sauvegardé toast and closes the bar.
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        QTRY_VERIFY(ToastView::current() && ToastView::current()->message() == u"sauvegardé"_s);
        QVERIFY(!infoBar());
        QTRY_COMPARE(fake->count(CannedSalon::kWaitingListCount), counts + countRefreshes);
    }

    void slotEditorSavedKeepsTheBar()
    {
        QJsonObject block = cell(u"601"_s, u"-3"_s, 10.5, 11);
        block.insert("noteRDV", u" Dîner d'équipe "_s);
        block.insert("descFr", u"Dîner"_s);
        cells = {block};
        openOnMathieu();
        tapEntry(u"601"_s);
        QTRY_VERIFY(infoBar());
        // For this non-appointment cell the bar shows only the time range and noteRDV with its
        // outer spaces trimmed.
        QCOMPARE(static_cast<AppointmentInfoBar *>(infoBar())->text(), u"10:30 - 11:00\nDîner d'équipe"_s);
        tapEntry(u"601"_s);
        QTRY_COMPARE(pages->count(u"CaseNaPage"_s), 1);
        QCOMPARE(args(u"CaseNaPage"_s),
                 QStringList({u"601"_s, u"12"_s, u"CLE-OUVERTE"_s, startOf(u"601"_s), u"Salon Poil Doux"_s}));
        const int loads = fake->count(CannedSalon::kCalendar);
        closeLast(u"CaseNaPage"_s, u"saved~succes"_s);
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        // Saving the CaseNaPage editor reloads the calendar but, unlike the appointment editor,
        // leaves the bar open.
        QVERIFY(infoBar());
    }

    void groupListsItsAppointments()
    {
        QJsonObject julie = rdv(u"503"_s, 11, 11.5, u"Julie"_s, u"Rex"_s);
        QJsonObject marc = rdv(u"504"_s, 11, 12, u"Marc"_s, u"Pistache"_s);
        marc.insert("idClient", "c-marc");
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s), julie, marc};
        openOnMathieu();
        // The overlapping appointments appear under a group entry found as -2000; its members are
        // then served dated on the group's day.
        QTRY_VERIFY(entryIndex(u"-2000"_s) >= 0);
        const CalendarCaseHorairePtr group = calendar().listCalendarCaseHoraire.at(entryIndex(u"-2000"_s));
        julie.insert("dateJour", group->from.date().toString(Qt::ISODate));
        marc.insert("dateJour", group->from.date().toString(Qt::ISODate));
        fake->reply(kIds, records({julie, marc}));

        tapEntry(u"501"_s);
        QTRY_VERIFY(infoBar());
        tapEntry(u"-2000"_s);
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        // Opening the list dialog closes the bar left by the earlier tap.
        QVERIFY(!infoBar());
        const FakeRequest posted = fake->last(kIds);
        QCOMPARE(posted.fieldNames(), QStringList({u"license"_s, u"ids"_s}));
        QCOMPARE(posted.field(u"license"_s), u"CLE-OUVERTE"_s);
        // The group's idCaseHoraire is posted as the ids field, with the license as the only other
        // field.
        QCOMPARE(posted.field(u"ids"_s), group->idCaseHoraire);
        ListCaseHoraireDialog *dialog = openLayers<ListCaseHoraireDialog>(window).first();
        QCOMPARE(dialog->title(), u"RDV\n"_s + getDatePart(group->from));
        QCOMPARE(dialog->rows().size(), 2);
        // A row reads client name, animal with breed and care codes, then the time range.
        QCOMPARE(dialog->rows().at(1)->texts(),
                 QStringList({u"Marc Roy"_s, u"Rex (Caniche) [B]"_s.replace(u"Rex"_s, u"Pistache"_s),
                              u"11:00-12:00\n"_s}));
        QVERIFY(!main->isLoadingList);

        // A row opens its appointment at the group's start.
        dialog->rows().at(1)->click();
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        // The editor opens on the chosen member's id but starts at the group's start, not the
        // member's.
        QCOMPARE(args(u"CaseHorairePage"_s),
                 QStringList({u"504"_s, QString(), u"Émilie,Mathieu,Chloé,Tous"_s, u"11,12,13,1001"_s, u"12"_s,
                              u"12"_s, u"CLE-OUVERTE"_s, startOf(u"-2000"_s), u"Salon Poil Doux"_s, u"0"_s,
                              QString(), QString(), QString()}));
        // The list dialog closes once the editor is open.
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 0);
    }

    void listDialogFailureAndFermer()
    {
        cells = {rdv(u"503"_s, 11, 11.5, u"Julie"_s, u"Rex"_s), rdv(u"504"_s, 11, 11.5, u"Marc"_s, u"Pistache"_s)};
        cells[1].insert("idClient", "c-marc");
        openOnMathieu();
        fake->reply(kIds, 500, u"erreur"_s);
        tapEntry(u"-2000"_s);
        // A 500 reply ends the list loading without opening any dialog.
        QTRY_COMPARE(fake->count(kIds), 1);
        QTRY_VERIFY(!main->isLoadingList);
        QTest::qWait(50);
        QCOMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 0);

        // A second tap lists again; "fermer" clears the veil, whoever set it.
        fake->reply(kIds, records({rdv(u"503"_s, 11, 11.5, u"Julie"_s, u"Rex"_s)}));
        tapEntry(u"-2000"_s);
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        main->isLoadingList = true;
        openLayers<ListCaseHoraireDialog>(window).first()->fermerButton()->click();
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 0);
        QVERIFY(!main->isLoadingList);
    }

    void boardingAnnulationListsTheCancelledStays()
    {
        cells = {};
        openOnMathieu();
        QList<CaseHoraire> cancelled(3);
        for (int i = 0; i < 3; ++i)
            cancelled[i].idCaseHoraire = QString::number(7003 + i);
        // Three cancelled stays are stored but the count says 2; the posted ids are 7003, 7004 and
        // -999, so 7005 is not sent.
        session().listAnnulationPension = cancelled;
        main->mainSession().setNbAnnulationPension(2);
        // The stay runs from hour 10 to hour 34, which the row shows as 10:00 on the 15th to 10:00
        // on the 16th.
        QJsonObject stay = rdv(u"7003"_s, 10, 34, u"Julie"_s, u"Rex"_s);
        stay.insert("dateJour", u"2024-03-15"_s);
        stay.insert("nomToiletteur", u"pension"_s);
        stay.insert("idToiletteur", u"21"_s);
        fake->reply(kIds, records({stay}));
        main->frame().onPressAnnulationPension();
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        QCOMPARE(fake->last(kIds).field(u"ids"_s), u"7003,7004,-999"_s);
        ListCaseHoraireDialog *dialog = openLayers<ListCaseHoraireDialog>(window).first();
        QCOMPARE(dialog->title(), u"Annulation\n"_s + getDatePart(calendar().calendarController->displayDate()));
        QCOMPARE(dialog->rows().first()->texts().first(),
                 u"15 mars 10:00 - 16 mars 10:00\nJulie Roy - Caniche 514-555-1234\n[B]   $60.00 (68.99)"_s);
        dialog->rows().first()->click();
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        const QStringList a = args(u"CaseHorairePage"_s);
        // The editor gets the boarding resources' names and ids and the stay's groomer 21 in both
        // following slots, and starts at the controller's display date.
        QCOMPARE(a.mid(2, 4), QStringList({u"Sophie,Félix"_s, u"21,22"_s, u"21"_s, u"21"_s}));
        QCOMPARE(a.at(7), calendar().calendarController->displayDate().toString(u"yyyy-MM-dd HH:mm"_s));
    }

    void boardingCellsUnderTousOpenNewStays()
    {
        // Answers every request the screen makes on opening under all groomers, with empty
        // reminder and boarding lists.
        salon.answer(*fake);
        answerCells();
        fake->reply(CannedSalon::kReminders, u"[]"_s);
        fake->reply(CannedSalon::kBoardingCalendar, u"[]"_s);
        open(u"Tous"_s);
        // Switching to item 4 moves the bottom index there before the taps.
        main->frame()._onItemTapped(4);
        QCOMPARE(main->navigation().state().bottomIndex, 4);
        const CalendarView view = main->navigation().state().calendarView;
        CalendarTapDetails midnight;
        midnight.target = CalendarTarget::TimeCell;
        midnight.dateTime = QDateTime(QDate::currentDate().addDays(1), QTime(0, 0));
        main->taps().onTapCalendar(midnight, u"21"_s);
        main->taps().onTapCalendar(midnight, u"21"_s);
        QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
        // A new stay gets 21, the tapped resource, and then 12 in the next slot, where the
        // cancelled stay had 21 in both.
        QCOMPARE(args(u"CaseHorairePage"_s).mid(2, 4), QStringList({u"Sophie,Félix"_s, u"21,22"_s, u"21"_s, u"12"_s}));
        // A stay at midnight is no day header of the groomers' week.
        QCOMPARE(main->navigation().state().calendarView, view);
    }

    void pastDates_data()
    {
        // A user account is refused dates before the load window; an admin widens the window
        // instead.
        QTest::addColumn<QString>("typeCompte");
        QTest::newRow("user") << u"user"_s;
        QTest::newRow("admin") << u"admin"_s;
    }

    void pastDates()
    {
        QFETCH(QString, typeCompte);
        salon.accountType = typeCompte;
        openOnMathieu();
        CalendarTapDetails old;
        old.target = CalendarTarget::TimeCell;
        // Ten days before the loaded range, so the tap falls outside it.
        old.dateTime = calendar().dateDebutCharge.addDays(-10);
        const int loads = fake->count(CannedSalon::kCalendar);
        main->taps().onTapCalendar(old, u"12"_s);
        if (typeCompte == u"user"_s) {
            QTRY_COMPARE(openLayers<AlertDialog>(window).size(), 1);
            const QStringList texts = visibleLabelTexts(openLayers<AlertDialog>(window).first());
            QVERIFY(texts.contains(u"Accès refusé"_s));
            QVERIFY(texts.contains(u"Vous n'avez pas les droits d'afficher les anciens RDV"_s));
            QVERIFY(findButton(openLayers<AlertDialog>(window).first(), u"fermer"_s));
        } else {
            // The window restarts 45 days before the tapped date and the calendar is loaded again.
            QCOMPARE(calendar().dateDebutCharge, old.dateTime.addDays(-45));
            QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
            QCOMPARE(openLayers<AlertDialog>(window).size(), 0);
        }
    }

    void aMissingPictureIsFetchedOnceThenReadLocally()
    {
        useStorage();
        const QString name = u"00000000-0000-4000-8000-000000000501.png"_s;
        // Removed first so the first tap must download the picture.
        QFile::remove(localPath() + u'/' + name);
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s, name)};
        openOnMathieu();
        fake->reply(kPictures + name, FakeAnswer::bytes(png(Qt::red), "image/png"));
        RecordingUrlHandoff handoff;

        tapEntry(u"501"_s);
        QTRY_COMPARE(main->taps().state().pathImage1, localPath() + u'/' + name);
        QVERIFY(QFile::exists(main->taps().state().pathImage1));
        // Red at a sampled pixel proves the downloaded bytes were decoded into slot 1.
        QCOMPARE(main->taps().state().image1.toImage().pixelColor(2, 2), QColor(Qt::red));
        auto *bar = static_cast<AppointmentInfoBar *>(infoBar());
        QTRY_COMPARE(bar->photo(1).toImage().pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(main->taps().state().pathImage2, QString());
        // With no second picture name, slot 2 shows the blank animal picture.
        QCOMPARE(bar->photo(2).toImage(), blankAnimalPicture().toImage());

        // A photo opens its file.
        bar->photoSlot(1)->click();
        // RecordingUrlHandoff records the URLs handed out; a click on the empty slot hands out
        // none.
        QCOMPARE(handoff.launched, QList<QUrl>({QUrl::fromLocalFile(main->taps().state().pathImage1)}));
        bar->photoSlot(2)->click();
        QCOMPARE(handoff.launched.size(), 1);

        // Closing the bar makes the next tap a first tap again.
        main->taps().dismissFlushbarInfoCh();
        tapEntry(u"501"_s);
        QTRY_COMPARE(main->taps().state().pathImage1, localPath() + u'/' + name);
        // The second tap reads the local copy, so the fake served the picture only once.
        QCOMPARE(fake->count(kPictures + name), 1);
    }

    void aLateDownloadChangesNoSlotOfTheNextBar()
    {
        useStorage();
        const QString name = u"00000000-0000-4000-8000-000000000777.png"_s;
        QFile::remove(localPath() + u'/' + name);
        QJsonObject block = cell(u"601"_s, u"-3"_s, 10.5, 11);
        block.insert("noteRDV", u"Dîner"_s);
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s, name), block};
        openOnMathieu();
        // The download is held back 800 ms, so slot 1 shows the loading picture while it runs.
        fake->reply(kPictures + name, FakeAnswer::bytes(png(Qt::green), "image/png").late(800));

        tapEntry(u"501"_s);
        QTRY_COMPARE(fake->count(kPictures + name), 1);
        QCOMPARE(main->taps().state().image1.toImage(), loadingAnimalPicture().toImage());
        tapEntry(u"601"_s);
        QTRY_VERIFY(static_cast<AppointmentInfoBar *>(infoBar())->text().startsWith(u"10:30 - 11:00"_s));
        // The download ends: the copy is kept for later, the block's slots stay blank.
        QTRY_VERIFY(QFile::exists(localPath() + u'/' + name));
        // Gives the finished download time to reach the state before it is checked.
        QTest::qWait(100);
        QCOMPARE(main->taps().state().pathImage1, QString());
        QCOMPARE(main->taps().state().image1.toImage(), blankAnimalPicture().toImage());
        QCOMPARE(static_cast<AppointmentInfoBar *>(infoBar())->photo(1).toImage(), blankAnimalPicture().toImage());
    }

    // A picture name with a directory part is never requested or written: no request path contains
    // it, no file appears beside localPath(), and slot 1 stays blank.
    void onlyBarePictureNamesAreFetched()
    {
        useStorage();
        QFile::remove(localPath() + u"/../evil.png"_s);
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s, u"../evil.png"_s)};
        openOnMathieu();
        tapEntry(u"501"_s);
        QTRY_COMPARE(main->taps().state().image1.toImage(), blankAnimalPicture().toImage());
        QTest::qWait(100);
        for (const FakeRequest &r : fake->requests())
            QVERIFY2(!r.path.contains(u"evil"_s), qPrintable(r.path));
        QVERIFY(!QFile::exists(localPath() + u"/../evil.png"_s));
        QCOMPARE(main->taps().state().pathImage1, QString());
    }
};

BRINDEL_TEST_MAIN(TestCalendarTaps)
#include "tst_calendartaps.moc"
