/*
 * Drives the demo main screen the way a screen reader would. Each test gets a fresh demo service
 * in init, which points the web service and the picture download address at it and opens the
 * screen for the demo licence; cleanup tears both down. press walks the single calendar's
 * accessible children and fires the press action on the first one whose name a predicate accepts.
 * firstAppointment picks a name to press by matching accessible items against the calendar's
 * loaded entries. The tests then check what each press leaves in the tap, list-dialog and booking
 * state and in the demo salon's data, saving window grabs through shot.
 */
#include "demoservice.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "app/session.h"
#include "mainscreen/calendar/appointmentinfobar.h"
#include "mainscreen/booking/bookingbar.h"
#include "mainscreen/booking/clientpickerdialog.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/listtileview.h"
#include "mainscreen/maincalendar.h"
#include "net/webservice.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/installsettings.h"
#include "platform/localpath.h"
#include "platform/preferencestore.h"
#include "widgets/toast.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QtTest>

using namespace Qt::StringLiterals;

// The taps of scripts/run on the demo service, pressed through the calendar's
// accessibility as a screen reader would: the information bar with the
// animal's picture, the appointment editor, the lists, and the client picker with its
// free slots. BRINDEL_SHOTS saves what they show.
class TestDemoTaps : public QObject, public MainScreenFixture
{
    Q_OBJECT

private:
    // Created in init and deleted in cleanup, so every test starts on a new sample salon dated
    // today.
    DemoService *demo = nullptr;

    // Does nothing unless BRINDEL_SHOTS names a folder; the folder is created if needed and the
    // whole window is grabbed.
    void shot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("BRINDEL_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        // Lets pending events and repaints run for 100 ms so the grab shows the state just
        // reached.
        QTest::qWait(100);
        window->grab().save(folder + u'/' + name + u".png"_s);
    }

    // Presses the visible item whose name passes `wanted`; false when none.
    bool press(const std::function<bool(const QString &)> &wanted)
    {
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(main->calendarArea()->singleCalendar());
        // Only the first accepted child is pressed, so a predicate that several items pass presses
        // whichever the calendar lists first; children without an action interface are skipped.
        for (int i = 0; i < calendar->childCount(); ++i) {
            QAccessibleInterface *child = calendar->child(i);
            if (child && child->actionInterface() && wanted(child->text(QAccessible::Name))) {
                child->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return true;
            }
        }
        return false;
    }

    // The name of the first visible appointment: its subject, then its status.
    QString firstAppointment() const
    {
        // Accessible items come in display order, so the first matching item wins; an empty result
        // means nothing matched yet, which lets callers wait on it with QTRY_VERIFY.
        const QList<CalendarAccessibleItem> items = main->calendarArea()->singleCalendar()->accessibleItems();
        for (const CalendarAccessibleItem &item : items) {
            for (const CalendarCaseHorairePtr &e : calendar().listCalendarCaseHoraire) {
                // An item matches when it is an entry whose name starts with the subject of a kind
                // "1" entry followed by a newline; only entries with a first picture count, since
                // the test then checks that this picture reaches the disk.
                if (item.target == CalendarTarget::Entry && e->typeCase == u"1"_s
                    && item.name.startsWith(e->subject() + u'\n')
                    && !orEmpty(e->caseHoraire->image1).isEmpty())
                    return item.name;
            }
        }
        return QString();
    }

private slots:
    void init()
    {
        // Clearing the stored settings first keeps preferences written by earlier runs out of this
        // one.
        QSettings(u"Brindel"_s, u"Brindel"_s).clear();
        // Set before the screen opens, so appointments that start together already appear as one
        // entry when the calendar first loads.
        PreferenceStore().setFlag(u"groupRdvWeek"_s, true);
        demo = new DemoService(DemoSalon::sample(QDate::currentDate()));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
        InstallSettings settings = installSettings();
        settings.serviceBaseUrl = demo->baseUrl();
        // Picture downloads go to the demo's picture store: its base address, then "v0/b/" and the
        // store's bucket.
        settings.storageDownloadUrl = demo->baseUrl().toString() + u"v0/b/"_s + DemoPictureStore::bucket();
        setInstallSettings(settings);
        // Set before openScreen, so the screen opens at 1280 by 800.
        windowSize = QSize(1280, 800);
        openScreen(demo->salon().licenseKey);
        // The screen counts as open only once the session has selected the salon's own groomer.
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, demo->salon().ownGroomerId);
        waitUntilReady();
    }

    void cleanup()
    {
        // Any toast left showing is dismissed before the screen closes, and the demo service is
        // deleted only after the screen that was pointed at it is gone.
        ToastView::dismiss();
        closeScreen();
        delete demo;
        demo = nullptr;
    }

    void anAppointmentShowsItsBarThenOpens()
    {
        QTRY_VERIFY(!firstAppointment().isEmpty());
        const QString subject = firstAppointment();
        const auto isIt = [&subject](const QString &name) { return name == subject; };
        QVERIFY(press(isIt));
        // The first press only opens the information bar; the animal's picture is then downloaded
        // to a path under localPath() and must exist on disk.
        QTRY_VERIFY(main->taps().state().flushbarInfoCh);
        QTRY_VERIFY(!main->taps().state().pathImage1.isEmpty());
        QVERIFY(main->taps().state().pathImage1.startsWith(localPath()));
        QVERIFY(QFile::exists(main->taps().state().pathImage1));
        shot(u"demo-infobar"_s);

        // A second press on the same appointment opens its editor page on top of the stack instead
        // of the bar.
        QVERIFY(press(isIt));
        Page *opened = window->pageStack()->top();
        QVERIFY(opened != main);
        QCOMPARE(opened->metaObject()->className(), "CaseHorairePage");
        // Closing the editor with "cancel" also takes the information bar down.
        opened->closePage(u"cancel"_s);
        QTRY_VERIFY(!main->taps().state().flushbarInfoCh);
    }

    void theGroupAndTheCancellationsList()
    {
        // The afternoon: the client with two animals at 13:30.
        for (QScrollBar *bar : main->calendarArea()->singleCalendar()->findChildren<QScrollBar *>())
            bar->setValue(bar->maximum());
        // The scroll bars are first set to their maximum so the afternoon's items are among the
        // accessible children; the predicate accepts the kind "-2001" entry whose subject equals
        // the item's name.
        QVERIFY(press([this](const QString &name) {
            for (const CalendarCaseHorairePtr &e : calendar().listCalendarCaseHoraire)
                if (e->typeCase == u"-2001"_s && e->subject() == name)
                    return true;
            return false;
        }));
        // The group opens one list dialog with one row per animal, two here.
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        QCOMPARE(openLayers<ListCaseHoraireDialog>(window).first()->rows().size(), 2);
        shot(u"demo-groupe"_s);
        openLayers<ListCaseHoraireDialog>(window).first()->dismiss();
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 0);

        // The cancellations list opens through the frame's handler and reuses the same dialog
        // type, told apart by its title.
        main->frame().onPressAnnulationPension();
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        QVERIFY(openLayers<ListCaseHoraireDialog>(window).first()->title().startsWith(u"Annulation\n"_s));
    }

    // A row of the group's list recolours, then its appointment is deleted
    // from the demo week; the waiting list books an entry into the editor.
    void theListDialogsWorkOnTheDemo()
    {
        for (QScrollBar *bar : main->calendarArea()->singleCalendar()->findChildren<QScrollBar *>())
            bar->setValue(bar->maximum());
        QVERIFY(press([this](const QString &name) {
            for (const CalendarCaseHorairePtr &e : calendar().listCalendarCaseHoraire)
                if (e->typeCase == u"-2001"_s && e->subject() == name)
                    return true;
            return false;
        }));
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        // Row 1 is the second row of the group list; marking it noShow recolours its record at
        // once, and the demo cell is then expected to carry status "4".
        main->listDialogs().onSelectStatutListTile(1, u"noShow"_s);
        QCOMPARE(orEmpty(main->listDialogs().state().listTileDialog.at(1).record->couleur), u"#F44336"_s);
        const QString id = orEmpty(main->listDialogs().state().listTileDialog.at(1).record->idCaseHoraire);
        const QList<CaseHoraire> &cells = demo->salon().cells;
        // QTRY_VERIFY, because the change reaches the demo salon only after the call returns.
        QTRY_VERIFY(std::any_of(cells.cbegin(), cells.cend(), [&id](const CaseHoraire &c) {
            return c.idCaseHoraire == id && c.idStatut == u"4"_s;
        }));
        // Deleting by id must remove every demo cell with that id.
        main->listDialogs().deleteCaseHoraire(id);
        QTRY_VERIFY(std::none_of(cells.cbegin(), cells.cend(),
                                 [&id](const CaseHoraire &c) { return c.idCaseHoraire == id; }));
        openLayers<ListCaseHoraireDialog>(window).first()->dismiss();
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 0);

        main->calendarModel().pressCell(u"1001"_s);
        // The dialog is filled for tomorrow at 10:00 and holds one row more than the demo has
        // waiting entries, while the session's waiting count matches the entries alone.
        main->listDialogs().fillListAttenteDialog(QDateTime(QDate::currentDate().addDays(1), QTime(10, 0)));
        QTRY_COMPARE(openLayers<ListCaseHoraireDialog>(window).size(), 1);
        ListCaseHoraireDialog *dialog = openLayers<ListCaseHoraireDialog>(window).first();
        QCOMPARE(dialog->rows().size(), demo->salon().attentes.size() + 1);
        QCOMPARE(main->mainSession().state().nbListeAttente, int(demo->salon().attentes.size()));
        shot(u"demo-attente"_s);
        // Clicking row 1 opens the appointment editor page, which is then closed with "cancel".
        dialog->rows().at(1)->click();
        QTRY_VERIFY(window->pageStack()->top() != main);
        QCOMPARE(window->pageStack()->top()->metaObject()->className(), "CaseHorairePage");
        window->pageStack()->top()->closePage(u"cancel"_s);
    }

    void aClientFoundGetsItsFreeSlots()
    {
        // The client picker opens as a layer; typing "Noémie" and pressing Return runs the search,
        // which finds two rows.
        main->booking().openListClientPage();
        QTRY_COMPARE(openLayers<ClientPickerDialog>(window).size(), 1);
        ClientPickerDialog *picker = openLayers<ClientPickerDialog>(window).first();
        picker->field()->insert(u"Noémie"_s);
        QTest::keyClick(picker->field(), Qt::Key_Return);
        QTRY_COMPARE(picker->rows().size(), 2);
        shot(u"demo-picker"_s);
        // Picking the first row raises a BookingBar and fills listDispo; the calendar gains at
        // least one kind "-100" entry, waited for because it arrives after the click returns.
        picker->rows().first()->click();
        QTRY_VERIFY(qobject_cast<BookingBar *>(main->booking().state().flushbarAnimalClient.data()));
        QVERIFY(!main->booking().state().listDispo.isEmpty());
        QTRY_VERIFY(std::any_of(calendar().listCalendarCaseHoraire.cbegin(), calendar().listCalendarCaseHoraire.cend(),
                                [](const CalendarCaseHorairePtr &e) { return e->typeCase == u"-100"_s; }));
        shot(u"demo-booking"_s);
    }
};

BRINDEL_TEST_MAIN(TestDemoTaps)
#include "tst_demotaps.moc"
