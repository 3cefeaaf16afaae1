/*
 * Checks that each focused control on the main screen, its pages, bars and dialogs draws a
 * keyboard focus mark that stands out. For each data row, locate opens the named place and finds
 * the control, by name or as a list row. The test then grabs the control's area as the window
 * shows it, once without focus and once with Tab focus. It counts the pixels whose two colours
 * differ by a contrast ratio of 3:1 or more, and needs at least as many as the area's perimeter.
 * The fixture's init and cleanup run around every row, so each row opens a fresh screen.
 */
#include "mainframetest.h"
#include "support/cannedappointment.h"
#include "support/recordsjson.h"

#include "app/placeholderpage.h"
#include "mainscreen/actions/calendarmenus.h"
#include "mainscreen/actions/listdialogs.h"
#include "mainscreen/booking/bookingbar.h"
#include "mainscreen/booking/clientbooking.h"
#include "mainscreen/booking/clientpickerdialog.h"
#include "mainscreen/calendar/appointmentinfobar.h"
#include "mainscreen/calendar/listcasehorairedialog.h"
#include "mainscreen/calendar/tapstate.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/frame/legenddialog.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlists.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "pages/appointment/extradialog.h"
#include "pages/appointment/soinsextratagswidget.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/common/pictureslotsarea.h"
#include "pages/common/recordappbar.h"
#include "platform/localpath.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/datepickerdialog.h"
#include "widgets/tabrowbar.h"

#include <QApplication>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Relative luminance and contrast ratio, as the accessibility guidelines
// define them.
double luminance(QRgb colour)
{
    // Linearises one sRGB channel: values up to 0.04045 lie on the straight segment, the rest on
    // the 2.4 power curve. For example, 255 gives s = 1 and a linear value of 1.0.
    const auto channel = [](int value) {
        const double s = value / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The ratio runs from 1 for equal colours to 21 for black against white: (1 + 0.05) / (0 +
    // 0.05) = 21. The order of the arguments does not matter.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// What the window shows of `rect` of `widget`, painted now.
QImage shown(QWidget *widget, const QRect &rect)
{
    // Grabbing the window region rather than the widget alone also captures whatever other widgets
    // of the window paint over it.
    QWidget *window = widget->window();
    // mapTo turns the widget-relative corner into window coordinates. RGB32 drops alpha, so the
    // pixels compare as plain colours.
    return window->grab(QRect(widget->mapTo(window, rect.topLeft()), rect.size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The first shown button under `root` named `name` (object name,
// accessible name or text).
QAbstractButton *shownButton(QWidget *root, const QString &name)
{
    // findChildren searches recursively, and hidden buttons that match are skipped, so a hidden
    // duplicate cannot hide a shown one later in the list.
    const auto buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        const bool named = button->objectName() == name || button->accessibleName() == name || button->text() == name;
        if (named && button->isVisible())
            return button;
    }
    return nullptr;
}

} // namespace

// Each focused control shows where the keyboard is by a mark that stands at
// least 3:1 from what it is drawn on: the control is painted without and
// with the focus, and the pixels that changed by that much must at least
// go once around it.
class TestFocusMarks : public MainFrameTest
{
    Q_OBJECT

    // The control `name` in `where`, shown: the widget painted, the part of
    // it the mark goes around, and the widget that takes the focus.
    struct Located
    {
        // The widget that is grabbed.
        QWidget *widget = nullptr;
        // The grabbed area, in the widget's own coordinates.
        QRect rect;
        // The widget given and cleared of focus. It differs from widget only for the section list,
        // where the view takes focus and its viewport is painted.
        QWidget *focusTaker = nullptr;
    };

    // The page `where` opened over the calendar, once its loads are in.
    void openPage(const QString &where)
    {
        const SessionState &state = main->mainSession().state();
        const QStringList noms = main->mainSession().groomers().listNomToiletteur;
        const QStringList ids = main->mainSession().groomers().listIdToiletteur;
        // The second groomer's id, or the first's when there is only one; QList::value gives an
        // empty string when there is none.
        const QString id = ids.value(1, ids.value(0));
        const QDateTime at(QDate::currentDate(), QTime(9, 0));
        if (where == u"record page"_s)
            main->openers().openRacePage(u"0"_s);
        else if (where == u"settings page"_s)
            main->openers().openParamAppPage(state.license);
        else if (where == u"schedule template page"_s)
            main->openers().openModeleHorairePage(u"0"_s, noms, ids, noms.value(1));
        else if (where == u"schedule page"_s)
            main->openers().openHorairePage(at, state.paramApp);
        else if (where == u"appointment editor"_s)
            main->openers().openCaseHorairePage(u"0"_s, {}, noms, ids, id, id, at, state.paramApp, u"0"_s, QString(),
                                                QString(), QString());
        else if (where == u"non-available slot editor"_s)
            main->openers().openCaseNaPage(u"0"_s, id, at);
        else if (where == u"export page"_s)
            main->openers().openExportPage(state.paramApp, state.license, noms, ids);
        else if (where == u"client page"_s)
            main->openers().openClientPage(u"0"_s, state.paramApp);
        else if (where == u"known client page"_s)
            main->openers().openClientPage(u"301"_s, state.paramApp);
        // The opener pushes a new page; waiting until it is on top and visible keeps the grab off
        // the calendar.
        QTRY_VERIFY(top() != main);
        QTRY_VERIFY(top()->isVisible());
        waitForRest();
    }

    // Fills found for the place where and the control name. Most branches set root and let the
    // common tail below find the button by name. The drawer branch sets found.widget directly, and
    // the section list branch fills found and returns. Failures go through QVERIFY, which only
    // returns from this method, so the caller checks currentTestFailed.
    void locate(const QString &where, const QString &name, Located &found)
    {
        QWidget *root = nullptr;
        // Places ending in "page" or "editor" go through openPage. The "client page, …" places end
        // otherwise and reach their own branch further down.
        if (where.endsWith(u"page"_s) || where.endsWith(u"editor"_s)) {
            openPage(where);
            root = top();
        } else if (where == u"drawer"_s) {
            main->openDrawer();
            // The Paramètres tile serves as the sample drawer row.
            DrawerTileButton *tile = main->drawer()->tile(u"Paramètres"_s);
            QVERIFY(tile);
            if (name == u"a row"_s)
                found.widget = tile;
            else if (name == u"a row's button"_s)
                found.widget = tile->findChild<QToolButton *>();
            else
                found.widget = main->drawer()->findChild<QPushButton *>(name);
            // The panel has slid in.
            QTRY_COMPARE(main->drawer()->findChild<QWidget *>(u"drawerPanel"_s)->x(), 0);
        } else if (where == u"section list"_s) {
            // Item 1 brings up the client list, filled from the canned search reply set in the
            // test, which holds two clients; hence the row count of 2.
            main->frame()._onItemTapped(1);
            QTRY_VERIFY(main->sections().loader()->shown(SectionList::Clients).has_value());
            SectionListView *view = main->sectionsArea()->view(SectionList::Clients);
            QTRY_VERIFY(view->isVisible() && view->model()->rowCount() == 2);
            view->setCurrentIndex(view->model()->index(0, 0));
            // The list holds the focus; its current row shows it.
            found = {view->viewport(), view->rowRect(0), view};
            QVERIFY(!found.rect.isEmpty());
            // Returning here keeps the common tail from overwriting the row area with the whole
            // widget's rectangle.
            return;
        } else if (where == u"main bar"_s || where == u"boarding bar"_s || where == u"search bar"_s) {
            if (where != u"main bar"_s)
                main->frame()._onItemTapped(where == u"boarding bar"_s ? 4 : 1);
            root = main->appBar();
        } else if (where == u"bottom bar"_s) {
            root = main->bottomBar();
        } else if (where.startsWith(u"floating buttons"_s)) {
            root = main->fabs();
            if (where.endsWith(u"client list"_s))
                main->frame()._onItemTapped(1);
            // The refresh button is set spinning before the grab, so its mark is checked in the
            // loading state.
            if (where.endsWith(u"loading"_s))
                qobject_cast<FabButton *>(shownButton(root, name))->setSpinning(true);
        } else if (where == u"client picker"_s) {
            main->booking().openListClientPage();
            QTRY_COMPARE(layers<ClientPickerDialog>().size(), 1);
            auto *picker = layers<ClientPickerDialog>().first();
            // The clear button shows once something is typed.
            picker->field()->setText(u"Tr"_s);
            root = picker;
        } else if (where == u"appointment list"_s) {
            main->listDialogs().openListCaseHorairePage(u"Rendez-vous"_s);
            QTRY_COMPARE(layers<ListCaseHoraireDialog>().size(), 1);
            root = layers<ListCaseHoraireDialog>().first();
        } else if (where == u"copy bar"_s) {
            main->menus().showFlushbarCopierColler(QPixmap(), u"Copier"_s, 14);
            QTRY_VERIFY(main->menus().state().flushbarCopierColler);
            root = main->menus().state().flushbarCopierColler.data();
        } else if (where == u"information bar"_s) {
            // Static, so the object handed to the bar outlives this call while the bar is still
            // shown.
            static TapState tapState;
            auto *bar = new AppointmentInfoBar(tapState, InfoBarContent{u"10:30 - 11:00"_s, 14, QString(), 0, false},
                                               false, main);
            // Each free-standing widget is placed at y 120, inside the 1000 x 700 window, so the
            // check that it lies wholly in the window can pass.
            bar->setGeometry(0, 120, main->width(), 100);
            bar->show();
            root = bar;
        } else if (where == u"merge bar"_s) {
            main->sections().showFlushbarMergeClient(ClientInfo{});
            QTRY_VERIFY(main->sections().state().flushbarMergeClient);
            root = main->sections().state().flushbarMergeClient.data();
        } else if (where == u"placeholder"_s) {
            auto *page = new PlaceholderPage(u"ExportPage"_s, main);
            page->setGeometry(main->rect());
            page->show();
            root = page;
        } else if (where == u"extra dialog"_s) {
            auto *dialog = new ExtraDialog(main);
            dialog->open();
            root = dialog;
        } else if (where == u"service tags"_s) {
            auto *tags = new SoinsExtraTagsWidget(main);
            tags->setGeometry(0, 120, main->width(), 100);
            tags->setLabels({u"Coupe griffes"_s});
            tags->show();
            root = tags;
        } else if (where == u"picture slots"_s) {
            // A slot whose copy is here shows its removal button.
            const QString name = u"0b0c6a52-4f0e-4d2a-9a55-2d1c2a3b4c5d.jpg"_s;
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(Qt::green);
            // Saving the picture into localPath is what makes the slot find a local copy and show
            // its removal button.
            QVERIFY(picture.save(localPath() + u'/' + name));
            auto *area = new PictureSlotsArea(PictureSlotsOptions{}, u"salon-7"_s, main);
            area->setAutoFillBackground(true);
            // A white background gives the unfocused grab a known colour to measure the mark
            // against.
            area->setPalette(QPalette(Qt::white));
            area->setGeometry(0, 120, main->width(), 160);
            area->showStored(name, QString());
            area->show();
            root = area;
        } else if (where == u"booking bar"_s) {
            // Static for the same reason as tapState: the bar is given these objects and lives
            // past locate.
            static BookingState booking;
            static const ListDialogState lists;
            auto *bar = new BookingBar(booking, lists, AnimalClientInfo::empty(), u"1.5"_s, true, main);
            bar->setGeometry(0, 120, main->width(), 100);
            bar->show();
            root = bar;
        } else if (where == u"waiting list"_s) {
            // The waiting list opens through the More menu's listeAttente entry and shows in the
            // sections area.
            main->frame().onSelectMore(u"listeAttente"_s);
            root = main->sectionsArea();
        } else if (where.startsWith(u"client page, "_s)) {
            if (where.endsWith(u"history"_s))
                fake->reply("getCaseHoraireByClientV4.php", jsonArrayOf(QList<CaseHoraire>{cannedAppointment()}));
            AnimalInfo rex = AnimalInfo::empty();
            rex.idAnimal = u"41"_s;
            rex.idClient = u"301"_s;
            rex.nomAnimal = u"Rex"_s;
            fake->reply("getAnimalFromClientV1.php", jsonArrayOf(QList<AnimalInfo>{rex}));
            openPage(u"known client page"_s);
            auto *client = qobject_cast<ClientPage *>(top());
            QVERIFY(client);
            if (where.endsWith(u"history"_s)) {
                client->tabBar()->tab(ClientPage::RdvTab)->click();
                QTRY_VERIFY(client->rdvTab()->isVisible());
                QTRY_COMPARE(client->rdvTab()->rows().size(), 1);
                root = client->rdvTab();
            } else if (where.endsWith(u"animals"_s)) {
                client->tabBar()->tab(ClientPage::AnimauxTab)->click();
                QTRY_COMPARE(client->animalRows().size(), 1);
                root = client->animauxTab();
            } else {
                // The merge bar is shown by hand, and a tab is opened so the page lays the bar out
                // before the grab.
                client->mergeBar()->show();
                // The floating button makes room for the bar as a tab shows.
                client->tabBar()->tab(ClientPage::RdvTab)->click();
                root = client->mergeBar();
            }
        } else if (where == u"alert"_s) {
            auto *alert = new AlertDialog(main, u"Titre"_s, u"Message"_s);
            alert->addRaisedButton(u"Annuler"_s);
            alert->addRaisedButton(u"OK"_s, [] {});
            alert->addTextButton(u"Plus tard"_s, [] {});
            alert->open();
            root = alert;
        } else if (where == u"legend"_s) {
            main->frame().openLegendePage();
            QTRY_COMPARE(layers<LegendDialog>().size(), 1);
            root = layers<LegendDialog>().first();
        } else if (where == u"date picker"_s) {
            // The date picker returns its dialog, which becomes the root to search.
            root = DatePickerDialog::ask(main, u"Sélectionner une date"_s, QDate(2026, 12, 22), QDate(1900, 1, 1),
                                         QDate(3000, 12, 31), [](const QDate &) {});
        } else if (where == u"choice menu"_s) {
            root = ChoiceMenu::open(main->appBar()->findChild<QWidget *>(u"viewButton"_s),
                                    QStringList{u"Jour"_s, u"Semaine"_s, u"Mois"_s}, [](const QString &) {});
        }
        if (root) {
            // QTRY waits for the button to be created and shown, since many places build or lay
            // out their content after an event loop turn.
            QTRY_VERIFY(shownButton(root, name));
            found.widget = shownButton(root, name);
        }
        QVERIFY2(found.widget, qPrintable(name));
        // Both checks below must pass before grabbing: a control partly outside the window would
        // be grabbed clipped, and the size check in the test would fail.
        QTRY_VERIFY(found.widget->isVisible());
        // A dialog has opened and come whole into the window (the two
        // paintings compared are made one after the other, with no event
        // between them: a dialog still sliding in is alike in both).
        if (auto *layer = qobject_cast<ModalOverlay *>(root))
            QTRY_VERIFY(layer->isOpen());
        QTRY_VERIFY(window->rect().contains(
            QRect(found.widget->mapTo(window, QPoint()), found.widget->size())));
        // In every branch that reaches here, the whole widget is the area checked and also the
        // widget that takes focus.
        found.rect = found.widget->rect();
        found.focusTaker = found.widget;
    }

private slots:
    // Forward to the fixture's setup and teardown, which start the fake service and close the
    // screen around each data row.
    void init() { MainFrameTest::init(); }
    void cleanup() { MainFrameTest::cleanup(); }

    void everyFocusedControlShowsAMark_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("name");
        // Each place with the names of its controls. A name matches an object name, an accessible
        // name or a button text; "a row" and "a row's button" are read by the drawer and section
        // list branches instead.
        const QList<std::pair<QString, QStringList>> controls = {
            {u"record page"_s, {u"Retour"_s, u"enreg."_s, u"ENREGISTRER"_s}},
            {u"settings page"_s, {u"Retour"_s, u"enreg."_s, u"ENREGISTRER"_s}},
            {u"schedule template page"_s, {u"enreg."_s, u"Liste des employés"_s}},
            {u"schedule page"_s, {u"enreg."_s}},
            {u"appointment editor"_s,
             {u"Retour"_s, u"Liste des employés"_s, u"enreg."_s, u"ENREGISTRER"_s, u"borderMenuButton"_s,
              u"Liste des soins"_s}},
            {u"non-available slot editor"_s,
             {u"Retour"_s, u"enreg."_s, u"ENREGISTRER"_s, u"borderMenuButton"_s, u"typeCaseMenuButton"_s}},
            {u"placeholder"_s, {u"backButton"_s}},
            {u"extra dialog"_s, {u"Description extra"_s}},
            {u"service tags"_s, {u"Retirer Coupe griffes"_s}},
            {u"picture slots"_s, {u"Retirer l'image 1"_s}},
            {u"booking bar"_s, {u"bookingHistory"_s, u"bookingDispo"_s, u"bookingCode"_s, u"bookingEffacer"_s}},
            {u"export page"_s, {u"Retour"_s, u"exportTextButton"_s, u"exportIconButton"_s, u"extractionMenuButton"_s}},
            {u"client page"_s, {u"Nouv. Animal"_s}},
            {u"client page, history"_s, {u"Nom animal"_s, u"historyStatus"_s}},
            {u"client page, merge bar"_s, {u"Terminer"_s}},
            {u"client page, animals"_s, {u"animalMerge"_s}},
            {u"waiting list"_s, {u"attenteFilter"_s}},
            {u"client picker"_s, {u"pickerClose"_s, u"pickerClear"_s}},
            {u"appointment list"_s, {u"listClose"_s}},
            {u"copy bar"_s, {u"Terminer"_s}},
            {u"information bar"_s, {u"Terminer"_s}},
            {u"merge bar"_s, {u"Terminer"_s}},
            {u"drawer"_s, {u"a row"_s, u"a row's button"_s, u"supportLine"_s}},
            {u"section list"_s, {u"a row"_s}},
            {u"main bar"_s, {u"menuButton"_s, u"groomerButton"_s, u"Sélectionner un client"_s, u"viewButton"_s}},
            {u"boarding bar"_s, {u"annulationButton"_s}},
            {u"search bar"_s, {u"Ouvrir le menu de navigation"_s}},
            {u"bottom bar"_s, {u"Horaire"_s, u"Client"_s, u"Plus"_s}},
            {u"floating buttons"_s, {u"refreshButton"_s, u"previousButton"_s, u"nextButton"_s}},
            {u"floating buttons, client list"_s, {u"Nouv. Client"_s}},
            {u"floating buttons, loading"_s, {u"refreshButton"_s}},
            {u"alert"_s, {u"Annuler"_s, u"OK"_s, u"Plus tard"_s}},
            {u"legend"_s, {u"fermer"_s}},
            {u"date picker"_s, {u"OK"_s}},
            {u"choice menu"_s, {u"Semaine"_s}},
        };
        // One data row per place and control, named "place: control" so a failure says where.
        for (const auto &[where, names] : controls) {
            for (const QString &name : names)
                QTest::newRow(qPrintable(where + u": "_s + name)) << where << name;
        }
    }

    void everyFocusedControlShowsAMark()
    {
        QFETCH(QString, where);
        QFETCH(QString, name);
        // Two canned clients for the search request; the section list expects exactly two rows
        // from it.
        fake->reply("searchClientV1.php",
                    uR"([{"idClient":"301","nomClient":"Tremblay","prenomClient":"Julie","actif":"1"},)"
                    uR"({"idClient":"302","nomClient":"Morin","prenomClient":"Louis","actif":"1"}])"_s);
        open();
        // setFocus gives keyboard focus only within the active window, so without this the focus
        // wait below would time out.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));

        Located found;
        locate(where, name, found);
        // locate reports its failures through QVERIFY, which only leaves locate; this stops the
        // test before it grabs a null widget.
        if (QTest::currentTestFailed())
            return;
        QWidget *widget = found.widget;
        const QRect rect = found.rect;

        // The unfocused grab is taken first, after focus has really left, so the two grabs differ
        // only by the focus.
        found.focusTaker->clearFocus();
        QTRY_VERIFY(!found.focusTaker->hasFocus());
        const QImage without = shown(widget, rect);
        found.focusTaker->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(found.focusTaker->hasFocus());
        const QImage with = shown(widget, rect);
        // Grabbing stops at the window's edge, so a clipped grab would come out smaller than the
        // rectangle.
        QCOMPARE(with.size(), rect.size());

        int marked = 0;
        // best starts at 1, the ratio of unchanged pixels, and is only reported in the failure
        // message.
        double best = 1;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                const double ratio = contrast(with.pixel(x, y), without.pixel(x, y));
                best = qMax(best, ratio);
                if (ratio >= 3)
                    ++marked;
            }
        }
        // The perimeter of the area, about one pixel ring around it: a 100 x 30 button needs 2 ×
        // (100 + 30) = 260 pixels at 3:1 or more. The changed pixels are only counted, so they may
        // lie anywhere in the area.
        const int around = 2 * (rect.width() + rect.height());
        QVERIFY2(marked >= around, qPrintable(u"%1 pixels at 3:1 or more (best %2:1), %3 needed"_s.arg(marked)
                                                  .arg(best, 0, 'f', 2)
                                                  .arg(around)));
    }
};

BRINDEL_TEST_MAIN(TestFocusMarks)
#include "tst_focusmarks.moc"
