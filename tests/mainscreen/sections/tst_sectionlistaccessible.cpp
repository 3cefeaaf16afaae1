/*
 * Drives the main screen against a fake web service while a simulated screen reader is active from
 * program start, and checks what the accessibility tree shows of each section list. openSalon
 * registers canned replies for every list endpoint, then opens the screen and waits until it is
 * ready. Each test switches section through the frame and polls shows() until the list is loaded,
 * filled, visible and clear of the busy indicator. The EarlyReader filter is installed once,
 * before any list exists, so that the accessible interface of every list, the first included, is
 * requested while the list is still being filled.
 */
#include "support/fakewebservice.h"
#include "support/heardevents.h"
#include "support/mainscreenfixture.h"
#include "support/recordingpagefactory.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "mainscreen/frame/mainbottombar.h"
#include "mainscreen/maincalendar.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistmodel.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/choicemenu.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// A screen reader that looks at each list as soon as it holds anything, as
// a running one does when the list is given its model.
class EarlyReader : public QObject
{
public:
    // The filter sees events for every object in the application. Each time a child is added to a
    // list view, it requests that view's accessible interface.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->inherits("SectionListView"))
            QAccessible::queryAccessibleInterface(watched);
        // Returning false passes every event on to its target.
        return false;
    }
};

} // namespace

// The section lists as a screen reader running from the start of the
// program meets them.
class TestSectionListAccessible : public QObject, public MainScreenFixture
{
    Q_OBJECT

    void openSalon()
    {
        // The salon's own replies come first. The list replies after them give every list at least
        // one row, and two races so that the key test can move between rows.
        salon.answer(*fake);
        fake->reply("searchClientV1.php",
                    R"([{"idClient":"101","prenomClient":"Julie","nomClient":"Tremblay","telCell":"5145551234",)"
                    R"("telMaison":"","courriel":"julie@exemple.ca","adresseDep":"","animaux":"Pistache","actif":"1"}])");
        fake->reply("searchRace.php",
                    R"([{"idRace":"1","nomRaceFr":"Bichon maltais","codeTaille":"P","actif":"1"},)"
                    R"({"idRace":"2","nomRaceFr":"Caniche","codeTaille":"M","actif":"1"}])");
        fake->reply("searchSoinsV1.php",
                    R"([{"idSoins":"7","codeSoins":"BS","descSoins":"Bain","idEspece":"1","nonUtilise":"0",)"
                    R"("nomEspece":"Chien"}])");
        fake->reply("searchAttenteV2.php",
                    R"([{"idAttente":"31","idClient":"101","idAnimal":"201","codeDisplay":"CC","tempsEstime":"2",)"
                    R"("prenomToiletteur":"Émilie","nomRace":"Caniche","nomAnimal":"Pistache","prenomClient":"Julie",)"
                    R"("nomClient":"Tremblay","tel":"5145551234","telCell":"","courriel":"","adresse":"  ",)"
                    R"("dateInscription":"2024-03-15 10:00:00","idCase":"5012","dateJourCase":"2024-04-02",)"
                    R"("hreDebutCase":"10.5","noteDispo":""}])");
        // Two templates and one expense, so that child(0) exists in these lists too.
        fake->reply("searchModeleHoraire.php", R"([{"idModeleHoraire":"50"},{"idModeleHoraire":"51"}])");
        fake->reply("searchDepense_V1.php", R"([{"idDepense":"50"}])");
        fake->reply("getCaseHoraireRecuV1.php",
                    R"([{"idCaseHoraire":"6001","idRecu":"1001","courriel":"client@example.com","tauxTPS":"0.05",)"
                    R"("tauxTVQ":"0.09975","prixFinal":"100","prixAvTx":"114.98"}])");
        openScreen();
        waitUntilReady();
    }

    // Kept as a member so that it lives as long as the test object; the application filter
    // installed in initTestCase points to it.
    EarlyReader m_reader;

    SectionListView *view(SectionList list) { return main->sectionsArea()->view(list); }

    // True only when the loader holds a shown result for the list, no load of it is running, the
    // model has rows, the view is visible and the busy indicator is off. A list that loaded empty
    // never counts as shown.
    bool shows(SectionList list)
    {
        SectionLoader *loader = main->sections().loader();
        return loader->shown(list).has_value() && !loader->isLoading(list) && view(list)->model()->rowCount() > 0
               && view(list)->isVisible() && !main->sectionsArea()->busyIndicator()->isBusy();
    }

private slots:
    // Installed on the application before any test builds a list, so that the first list built is
    // read as early as the later ones.
    void initTestCase()
    {
        // Before any list exists.
        qApp->installEventFilter(&m_reader);
    }

    void init()
    {
        startFakeService();
    }

    void cleanup()
    {
        closeScreen();
    }

    // Each list's rows open as a tap does, and hold their buttons, the
    // first list built as much as the others.
    void everyListsRowsArePressedAndHoldTheirButtons_data()
    {
        // The bottom bar's section, or the "Plus" menu's choice.
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("more");
        QTest::addColumn<int>("list");
        QTest::newRow("clients") << 1 << QString() << int(SectionList::Clients);
        QTest::newRow("races") << 2 << QString() << int(SectionList::Races);
        QTest::newRow("soins") << 3 << QString() << int(SectionList::Soins);
        QTest::newRow("liste d'attente") << -1 << QStringLiteral("listeAttente") << int(SectionList::Attente);
        QTest::newRow("modèles horaires") << -1 << QStringLiteral("modeleHoraire") << int(SectionList::ModeleHoraire);
        QTest::newRow("dépenses") << -1 << QStringLiteral("depense") << int(SectionList::Depense);
        QTest::newRow("reçus") << -1 << QStringLiteral("recu") << int(SectionList::Recu);
    }

    void everyListsRowsArePressedAndHoldTheirButtons()
    {
        QFETCH(int, section);
        QFETCH(QString, more);
        QFETCH(int, list);
        RecordingPageFactory pages;
        openSalon();
        // A non-negative section is tapped on the bottom bar by index; -1 sends the more key to
        // the menu's selection handler instead.
        if (section >= 0)
            main->frame()._onItemTapped(section);
        else
            main->frame().onSelectMore(more);
        // The fake service answers asynchronously, so this polls until the list is shown with
        // rows.
        QTRY_VERIFY(shows(SectionList(list)));
        SectionListView *shown = view(SectionList(list));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(iface->role(), QAccessible::List);
        // There is one accessible child per model row, and the first row's name must equal the
        // model's accessible text for row 0.
        QCOMPARE(iface->childCount(), shown->model()->rowCount());
        QAccessibleInterface *row = iface->child(0);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), shown->sectionModel()->row(0).accessibleText());
        QVERIFY(row->actionInterface());
        QVERIFY2(row->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                 qPrintable(row->actionInterface()->actionNames().join(u", ")));

        // Drag handles get no accessible child, so they are left out of the expected names. The
        // remaining buttons must appear as children in the same order, each one pressable.
        QStringList buttons;
        for (const RowButton &button : shown->sectionModel()->row(0).buttons) {
            if (button.icon != RowIcon::DragHandle)
                buttons << button.accessibleName();
        }
        QStringList children;
        for (int i = 0; i < row->childCount(); ++i) {
            QAccessibleInterface *child = row->child(i);
            QCOMPARE(child->role(), QAccessible::Button);
            QVERIFY(child->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
            children << child->text(QAccessible::Name);
        }
        QCOMPARE(children, buttons);

        // Its "⋮" opens a menu of items.
        for (int i = 0; i < row->childCount(); ++i) {
            // Only the child named "Actions" opens a menu. Pressing it must open exactly one
            // ChoiceMenu whose entries all report the menu-item role. The menu is dismissed and
            // its closing awaited before the row press below.
            if (row->child(i)->text(QAccessible::Name) != QLatin1String("Actions"))
                continue;
            row->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTRY_COMPARE(openLayers<ChoiceMenu>(window).size(), 1);
            ChoiceMenu *menu = openLayers<ChoiceMenu>(window).first();
            QVERIFY(!menu->entries().isEmpty());
            for (QPushButton *entry : menu->entries())
                QCOMPARE(QAccessible::queryAccessibleInterface(entry)->role(), QAccessible::MenuItem);
            menu->dismiss();
            QTRY_VERIFY(openLayers<ChoiceMenu>(window).isEmpty());
        }

        // The comparison comes right after doAction, so the row's press must emit rowTapped with
        // index 0 before doAction returns.
        int opened = -1;
        connect(shown, &SectionListView::rowTapped, this, [&opened](int at) { opened = at; });
        row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(opened, 0);
    }

    // Only the list that has the keys says which row is current: the list
    // shown again behind the bottom bar's button stays silent, while in the
    // list each new row is read.
    void onlyTheListWithTheKeysReadsItsRow()
    {
        openSalon();
        // The window is activated first because the focus checks below depend on keyboard focus
        // reaching the widgets.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        main->frame()._onItemTapped(2);
        QTRY_VERIFY(shows(SectionList::Races));
        SectionListView *races = view(SectionList::Races);
        const QString first = races->sectionModel()->row(0).accessibleText();
        const QString second = races->sectionModel()->row(1).accessibleText();
        QVERIFY(first.startsWith(QStringLiteral("Bichon maltais")));

        // Index 2 is the races section, the same index that _onItemTapped(2) used above; its
        // accessible name must be "Race".
        BottomBarItem *race = main->bottomBar()->items().at(2);
        QCOMPARE(race->accessibleName(), QStringLiteral("Race"));
        race->setFocus(Qt::TabFocusReason);
        // Cleared so that only the events from this key press and the index change that follows
        // are examined.
        HeardEvents::clear();
        QTest::keyClick(race, Qt::Key_Return);
        QTRY_VERIFY(shows(SectionList::Races));
        // Changing the current row while the bottom-bar item keeps focus must produce no Focus
        // event for the list, so the reader stays silent.
        races->setCurrentIndex(races->model()->index(1, 0));
        QVERIFY(race->hasFocus());
        for (const HeardEvent &event : HeardEvents::of(QAccessible::Focus))
            QVERIFY2(event.object != races, qPrintable(event.name));

        // With the list focused and row 0 current, each arrow key adds exactly one Focus event
        // naming the new current row. Down gives the second row's text; Up then appends the
        // first's.
        races->setFocus(Qt::TabFocusReason);
        races->setCurrentIndex(races->model()->index(0, 0));
        HeardEvents::clear();
        QTest::keyClick(races, Qt::Key_Down);
        QCOMPARE(HeardEvents::focusNames(), QStringList{second});
        QTest::keyClick(races, Qt::Key_Up);
        QCOMPARE(HeardEvents::focusNames(), (QStringList{second, first}));
    }
};

BRINDEL_TEST_MAIN(TestSectionListAccessible)
#include "tst_sectionlistaccessible.moc"
