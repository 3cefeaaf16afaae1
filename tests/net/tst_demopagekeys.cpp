/*
 * Opens each page that loads data, from the calendar, a section list or a drawer tile, using key
 * presses only, and checks where the keyboard is once the load is done. Each data row names a
 * starting point and the page class expected on top of the page stack. The helpers move the
 * calendar's key focus to a matching entry or free cell, select the first row of a section list,
 * or focus a drawer tile, and then press Return. Once no BusyOverlay of the page is busy, a
 * KeysBehind filter records any key press that reaches the main screen while arrows are pressed.
 * Escape must then bring back the main screen, still with no key behind.
 */
#include "demoscreenfixture.h"
#include "support/testenv.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "mainscreen/frame/frameactions.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/frame/drawertilebutton.h"
#include "mainscreen/maincalendar.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "widgets/busyoverlay.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Counts the keys that reach the main screen while a page stands over it.
class KeysBehind : public QObject
{
public:
    // The filter is installed on the whole application, so it sees key presses sent to any object
    // before they are delivered.
    explicit KeysBehind(QWidget *screen)
        : m_screen(screen)
    {
        qApp->installEventFilter(this);
    }
    // Removed on destruction, so it works only while the test's local object lives.
    ~KeysBehind() override { qApp->removeEventFilter(this); }

    QStringList received;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses are recorded, and every event passes on unchanged because the filter
        // returns false.
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        // A press counts when it targets the screen or any widget inside it. The QPointer becomes
        // null if the screen is destroyed, and then nothing is recorded.
        if (widget && m_screen && (widget == m_screen || m_screen->isAncestorOf(widget))) {
            // Entries read as class and key, e.g. "CalendarWidget Down", so a failure shows which
            // widget got which key.
            received << QString::fromLatin1(widget->metaObject()->className()) + u' '
                            + QKeySequence(static_cast<QKeyEvent *>(event)->key()).toString();
        }
        return false;
    }

private:
    QPointer<QWidget> m_screen;
};

} // namespace

// The pages that open with a load, opened from the keyboard on the demo
// service: from the calendar, the section lists and the drawer. Once the
// load is in, the keyboard is inside the page, Escape closes it, and no key
// reaches the calendar hidden behind it.
class TestDemoPageKeys : public QObject, public DemoScreenFixture
{
    Q_OBJECT

private:
    Page *top() const { return window->pageStack()->top(); }

    // Keys as the window gets them: to whatever has the focus.
    void press(Qt::Key key)
    {
        // Sent to the window handle, so Qt delivers it to whichever widget has the focus.
        QTest::keyClick(window->windowHandle(), key);
    }

    // The calendar has the keyboard, on the first appointment (or block)
    // from today on whose name passes `wanted`.
    bool focusEntry(const std::function<bool(const QString &)> &wanted)
    {
        CalendarWidget *calendar = main->calendarArea()->singleCalendar();
        // If the calendar does not take the focus, false is returned at once.
        calendar->setFocus(Qt::TabFocusReason);
        if (!calendar->hasFocus())
            return false;
        // Scans up to seven days, each from Home with at most 80 Down presses; Right moves to the
        // next day. An entry matches by the accessible name of the focused item.
        for (int day = 0; day < 7; ++day) {
            press(Qt::Key_Home);
            for (int i = 0; i < 80; ++i) {
                const CalendarKeyFocus f = calendar->keyFocus();
                if (f.target == CalendarTarget::Entry) {
                    const auto item = calendar->accessibleItem(calendar->focusedItemKey());
                    if (item && wanted(item->name))
                        return true;
                }
                press(Qt::Key_Down);
            }
            press(Qt::Key_Right);
        }
        return false;
    }

    // Whether the item named so is an appointment (or else a block), from
    // the entries shown.
    bool isKind(const QString &name, bool appointment) const
    {
        for (const CalendarCaseHorairePtr &e : calendar().listCalendarCaseHoraire) {
            // The name may add the status to the subject.
            if (!e->subject().isEmpty() && name.startsWith(e->subject())) {
                const int type = e->typeCase.toInt();
                // Appointments are type "1"; blocks are types -97 to -3.
                return appointment ? e->typeCase == u"1"_s : (type < -2 && type > -98 && type != -1000
                                                                  && type != -2000 && type != -2001);
            }
        }
        return false;
    }

    void openFromList(const QString &section, SectionList list)
    {
        // The first three list sections have bottom-bar buttons at indexes 1 to 3. Any other
        // section, where indexOf gives -1, and the empty name at index 0 go through the "more"
        // menu instead.
        static const QStringList bottom = {u""_s, u"client"_s, u"race"_s, u"soins"_s};
        const int index = int(bottom.indexOf(section));
        if (index > 0)
            main->frame()._onItemTapped(index);
        else
            main->frame().onSelectMore(section);
        SectionListView *view = main->sectionsArea()->view(list);
        // Waits until the list is shown, done loading and has a row; row 0 is then selected and
        // opened with Return.
        QTRY_VERIFY(main->sections().loader()->shown(list).has_value() && !main->sections().loader()->isLoading(list));
        QTRY_VERIFY(view->isVisible() && view->model()->rowCount() > 0);
        view->setFocus(Qt::TabFocusReason);
        view->setCurrentIndex(view->model()->index(0, 0));
        QVERIFY(view->hasFocus());
        press(Qt::Key_Return);
    }

    void openFromDrawer(const QString &tile)
    {
        main->openDrawer();
        QTRY_VERIFY(main->drawer()->isVisible());
        DrawerTileButton *button = main->drawer()->tile(tile);
        QVERIFY(button);
        // The tile is focused and opened with Return, as a list row is.
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        press(Qt::Key_Return);
    }

    // Every veil of the page is off.
    static bool loaded(Page *page)
    {
        // A page counts as loaded only when none of its overlays is busy, which is also true when
        // it has none.
        const auto overlays = page->findChildren<BusyOverlay *>();
        return std::none_of(overlays.cbegin(), overlays.cend(), [](BusyOverlay *o) { return o->isBusy(); });
    }

private slots:
    void init()
    {
        windowSize = QSize(1280, 800);
        openOnDemo();
        // Key presses go to the window's focus widget, so the window is made active first and the
        // test waits for that.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanup() { closeDemo(); }

    void theKeysStayOnThePageOpened_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("page");
        QTest::newRow("calendar: an appointment") << u"calendar appointment"_s << u"CaseHorairePage"_s;
        QTest::newRow("calendar: an empty cell") << u"calendar cell"_s << u"CaseHorairePage"_s;
        QTest::newRow("calendar: a block") << u"calendar block"_s << u"CaseNaPage"_s;
        QTest::newRow("list: a client") << u"client"_s << u"ClientPage"_s;
        QTest::newRow("list: a breed") << u"race"_s << u"RacePage"_s;
        QTest::newRow("list: a service") << u"soins"_s << u"SoinsPage"_s;
        QTest::newRow("list: a waiting-list entry") << u"listeAttente"_s << u"AttentePage"_s;
        QTest::newRow("list: a schedule template") << u"modeleHoraire"_s << u"ModeleHorairePage"_s;
        QTest::newRow("list: an expense") << u"depense"_s << u"DepensePage"_s;
        QTest::newRow("list: a receipt") << u"recu"_s << u"CaseHorairePage"_s;
        QTest::newRow("drawer: the settings") << u"Paramètres"_s << u"ParamAppPage"_s;
        QTest::newRow("drawer: the export") << u"Export CSV (Excel)"_s << u"ExportPage"_s;
    }

    void theKeysStayOnThePageOpened()
    {
        QFETCH(QString, from);
        QFETCH(QString, page);
        // These sources are section lists. A source not in this map and not from the calendar is a
        // drawer tile title.
        static const QHash<QString, SectionList> lists{
            {u"client"_s, SectionList::Clients},      {u"race"_s, SectionList::Races},
            {u"soins"_s, SectionList::Soins},         {u"listeAttente"_s, SectionList::Attente},
            {u"modeleHoraire"_s, SectionList::ModeleHoraire}, {u"depense"_s, SectionList::Depense},
            {u"recu"_s, SectionList::Recu}};
        CalendarWidget *calendar = main->calendarArea()->singleCalendar();
        if (from == u"calendar appointment"_s) {
            QVERIFY(focusEntry([this](const QString &name) { return isKind(name, true); }));
            // The calendar takes two Return presses to open a page from its key focus.
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        } else if (from == u"calendar block"_s) {
            QVERIFY(focusEntry([this](const QString &name) { return isKind(name, false); }));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        } else if (from == u"calendar cell"_s) {
            calendar->setFocus(Qt::TabFocusReason);
            press(Qt::Key_Home);
            // Past the closed morning, on a free slot.
            for (int i = 0; i < 80 && calendar->keyFocus().target != CalendarTarget::TimeCell; ++i)
                press(Qt::Key_Down);
            // The loop gives up after 80 steps; this check makes that case fail.
            QCOMPARE(calendar->keyFocus().target, CalendarTarget::TimeCell);
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        } else if (lists.contains(from)) {
            openFromList(from, lists.value(from));
        } else {
            openFromDrawer(from);
        }
        // A failed QVERIFY inside a helper returns only from the helper, so the test stops here
        // instead.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(QString::fromLatin1(top()->metaObject()->className()), page);
        Page *opened = top();
        // Focus is checked only after every overlay is off, waiting up to ten seconds;
        // processEvents lets focus changes queued by the load take effect.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(opened), 10000);
        QCoreApplication::processEvents();
        // The calendar's key position before the arrows are pressed, to show later that they did
        // not move it.
        const CalendarKeyFocus before = calendar->keyFocus();

        // Created only now, so the keys used to open the page are not counted.
        KeysBehind behind(main);
        // On one of its controls, which a screen reader names: never on the
        // page itself nor on a veil over it.
        QWidget *focused = QApplication::focusWidget();
        // The focused widget must also have a non-empty accessible name.
        QVERIFY2(focused && opened->isAncestorOf(focused)
                     && !QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name).isEmpty(),
                 qPrintable(u"focus on "_s
                            + (focused ? QString::fromLatin1(focused->metaObject()->className()) + u' '
                                             + focused->objectName()
                                       : u"nothing"_s)));
        press(Qt::Key_Down);
        press(Qt::Key_Up);
        // Neither arrow reached the main screen, the calendar's date and minute are unchanged, and
        // the page is still on top.
        QCOMPARE(behind.received, QStringList());
        QCOMPARE(calendar->keyFocus().date, before.date);
        QCOMPARE(calendar->keyFocus().minute, before.minute);
        QCOMPARE(top(), opened);

        press(Qt::Key_Escape);
        // Escape closes the page and leaves the main screen itself on top of the stack; that key
        // must not reach the screen either.
        QTRY_COMPARE(top(), static_cast<Page *>(main.data()));
        QCOMPARE(behind.received, QStringList());
    }
};

BRINDEL_TEST_MAIN(TestDemoPageKeys)
#include "tst_demopagekeys.moc"
