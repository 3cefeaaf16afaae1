/*
 * Drives a CalendarWidget with simulated keys, a keyboard context-menu event and a mouse click. It
 * then checks where the keyboard focus lands, which signals fire, how the widget scrolls clear of
 * widgets laid over it, and what it tells the accessibility layer. The Calendar fixture fills a
 * TestSource, shows and activates its window and focuses the widget before any key is sent. Most
 * expectations are the focused item's accessible name, read through focused(), so a data row is
 * just a view, a key sequence and a French name. The accessibility test installs recordFocus with
 * setCalendarAnnouncer and removes it again at its end.
 */
#include "calendartestsource.h"
#include "platform/calendar/access/calendaraccessible.h"
#include "platform/calendar/calendarscalegroup.h"
#include "platform/calendar/calendarwidget.h"
#include "support/testenv.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

// Lets CalendarView be a QTest data column and be read back by QFETCH, both of which go through
// QVariant.
Q_DECLARE_METATYPE(CalendarView)

namespace {

// The accessibility events a screen reader would hear: the name of each
// item that took the focus.
QStringList &heardFocus()
{
    // A function-local static, so it survives between calls and recordFocus, a plain function with
    // no captures, can reach it. It also outlives each test, so the test that reads it clears it
    // first.
    static QStringList names;
    return names;
}

// Handed to setCalendarAnnouncer; keeps focus events only and records the accessible name carried
// by each.
void recordFocus(QAccessibleEvent *event)
{
    // Any other event type is dropped, so the list holds focus moves alone.
    if (event->type() != QAccessible::Focus)
        return;
    // An event with no interface adds nothing.
    if (QAccessibleInterface *iface = event->accessibleInterface())
        heardFocus().append(iface->text(QAccessible::Name));
}

// The week of 10 March 2024, 07:00 to 19:00 in half hours, in a window with
// a field before and after the calendar. Wednesday 09:00-10:00 Julie; an
// all-day note on Tuesday; on Thursday at 10:00 Anne (an hour) beside Bob
// (half an hour). Two rows for the timeline; the selection on Wednesday 08:30.
struct Calendar
{
    // Read by the source through a pointer; entries appended after setDataSource reach the widget
    // once source.notifyChanged() is called.
    QList<CalendarEntryPtr> entries;
    // The ids "21" and "22" are what the entries list as their resources, which puts Julie in
    // Chenil's row and Anne and Bob in Salle's row of the timeline.
    QList<CalendarResource> resources{{u"21"_s, u"Chenil"_s, Qt::darkGreen}, {u"22"_s, u"Salle"_s, Qt::darkBlue}};
    // Built from pointers to the two lists above, so it must be declared after them: members are
    // initialised in declaration order.
    TestSource source{&entries, &resources};
    // Declared after source, so it is destroyed first, together with the calendar that points at
    // the source; the three widgets below become its children when the layout adds them.
    QWidget window;
    // before and after give Tab and Backtab somewhere to go on either side of the calendar.
    QLineEdit *before = new QLineEdit;
    CalendarWidget *widget = new CalendarWidget;
    QLineEdit *after = new QLineEdit;

    // Works in a fixed order: settings, view and dates, then the source, then the entries and
    // their notification, then showing the window and giving the focus.
    explicit Calendar(CalendarView view)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        // Stretch 1 gives the calendar all spare height, leaving the two fields at their natural
        // size.
        layout->addWidget(widget, 1);
        layout->addWidget(after);
        CalendarSettings settings = testSettings(-1);
        // The month rows reach the agenda by pressing Down past the grid's last week.
        settings.month.showAgenda = true;
        widget->setSettings(settings);
        widget->setView(view);
        // Displaying 13 March 2024 shows the week from Sunday 10 March. The selection at 08:30 is
        // where the keyboard focus starts, as the first data row expects.
        widget->setDisplayDate(at(2024, 3, 13, 10));
        widget->setSelectedDate(at(2024, 3, 13, 8, 30));
        // The source is set while the list is still empty; notifyChanged below tells the widget it
        // has grown.
        widget->setDataSource(&source);
        entries << CalendarEntryPtr(new TestEntry(u"Julie"_s, at(2024, 3, 13, 9), at(2024, 3, 13, 10), Qt::blue,
                                                  false, {u"21"_s}));
        entries << CalendarEntryPtr(new TestEntry(u"Note du jour"_s, at(2024, 3, 12), at(2024, 3, 12, 23, 59),
                                                  Qt::yellow, true));
        entries << CalendarEntryPtr(new TestEntry(u"Anne"_s, at(2024, 3, 14, 10), at(2024, 3, 14, 11), Qt::red,
                                                  false, {u"22"_s}));
        entries << CalendarEntryPtr(new TestEntry(u"Bob"_s, at(2024, 3, 14, 10), at(2024, 3, 14, 10, 30),
                                                  Qt::darkRed, false, {u"22"_s}));
        source.notifyChanged();
        window.resize(800, 700);
        window.show();
        // Only a warning, so the test goes on and fails on its own comparisons if the window never
        // showed.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("calendar not exposed");
        // Key clicks and the hasFocus checks need this window to be the active one.
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("calendar's window not active");
        widget->setFocus(Qt::TabFocusReason);
    }

    // The accessible name of the item holding the calendar's keyboard focus. It is an empty string
    // when the key matches no item, so a comparison fails with a readable value.
    QString focused() const
    {
        const auto item = widget->accessibleItem(widget->focusedItemKey());
        return item ? item->name : QString();
    }

    // Sends each key as one press and release with no modifier, in order, straight to the
    // calendar.
    void press(const QList<int> &keys)
    {
        for (int key : keys)
            QTest::keyClick(widget, Qt::Key(key));
    }
};

} // namespace

class TestCalendarKeys : public QObject
{
    Q_OBJECT

private slots:
    // tapped and longPressed carry a CalendarTapDetails; registering it lets QSignalSpy keep that
    // argument in a QVariant and value<CalendarTapDetails>() read it back.
    void initTestCase() { qRegisterMetaType<CalendarTapDetails>(); }

    // Each row holds a view, the keys pressed from the starting focus, and the name expected
    // afterwards. Slots are named by weekday, date and time, and day headers by date alone. Month
    // days also give their count of entries, and timeline slots their resource first.
    void arrowsMoveTheFocus_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focused");
        const auto week = CalendarView::Week;
        QTest::newRow("week: the selected slot first") << week << QList<int>{} << u"mercredi 13 mars 08:30"_s;
        // Julie starts at 09:00, so Down from 08:30 lands on her instead of on the 09:00 slot.
        QTest::newRow("week: down onto an entry") << week << QList<int>{Qt::Key_Down} << u"Julie"_s;
        // The second Down skips the 09:00 and 09:30 slots Julie covers and comes to 10:00.
        QTest::newRow("week: down past the entry")
            << week << QList<int>{Qt::Key_Down, Qt::Key_Down} << u"mercredi 13 mars 10:00"_s;
        // Up from 10:00 returns to the entry, not to the 09:30 slot beneath it.
        QTest::newRow("week: up back onto it") << week << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                               << u"Julie"_s;
        // Left and Right keep the time and change the day.
        QTest::newRow("week: right a day") << week << QList<int>{Qt::Key_Right} << u"jeudi 14 mars 08:30"_s;
        QTest::newRow("week: left a day") << week << QList<int>{Qt::Key_Left} << u"mardi 12 mars 08:30"_s;
        // With hours from 07:00 to 19:00 in half hours, Home gives 07:00 and End 18:30.
        QTest::newRow("week: home, the day's first slot") << week << QList<int>{Qt::Key_Home}
                                                          << u"mercredi 13 mars 07:00"_s;
        QTest::newRow("week: end, its last") << week << QList<int>{Qt::Key_End} << u"mercredi 13 mars 18:30"_s;
        // Wednesday has no all-day entry, so Up from 07:00 reaches its header; on Tuesday the
        // all-day note stands in between.
        QTest::newRow("week: above the slots, the day header") << week << QList<int>{Qt::Key_Home, Qt::Key_Up}
                                                               << u"mercredi 13 mars"_s;
        QTest::newRow("week: above Tuesday's slots, its all-day entry")
            << week << QList<int>{Qt::Key_Left, Qt::Key_Home, Qt::Key_Up} << u"Note du jour"_s;
        // From Thursday 08:30 the Downs go to 09:00, 09:30, then Anne at 10:00; Right steps to Bob
        // beside her.
        QTest::newRow("week: entries side by side, left to right")
            << week << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}
            << u"Bob"_s;
        // The next Right leaves Thursday for Friday at Bob's 10:00.
        QTest::newRow("week: then the next day")
            << week
            << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}
            << u"vendredi 15 mars 10:00"_s;
        // Thursday, Friday, Saturday, then the fourth Right crosses into the next week's Sunday.
        QTest::newRow("week: right past Saturday, the next week")
            << week << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}
            << u"dimanche 17 mars 08:30"_s;
        // PageDown and PageUp move seven days and keep the time.
        QTest::newRow("week: page down, the same day a week on") << week << QList<int>{Qt::Key_PageDown}
                                                                 << u"mercredi 20 mars 08:30"_s;
        QTest::newRow("week: page up") << week << QList<int>{Qt::Key_PageUp} << u"mercredi 6 mars 08:30"_s;
        QTest::newRow("day: left, the day before") << CalendarView::Day << QList<int>{Qt::Key_Left}
                                                   << u"mardi 12 mars 08:30"_s;

        const auto month = CalendarView::Month;
        // Wednesday holds Julie and Thursday holds Anne and Bob, hence 1 and 2.
        QTest::newRow("month: the selected day") << month << QList<int>{} << u"mercredi 13 mars, 1 rendez-vous"_s;
        QTest::newRow("month: right a day") << month << QList<int>{Qt::Key_Right} << u"jeudi 14 mars, 2 rendez-vous"_s;
        QTest::newRow("month: down a week") << month << QList<int>{Qt::Key_Down} << u"mercredi 20 mars, aucun rendez-vous"_s;
        QTest::newRow("month: end of the week") << month << QList<int>{Qt::Key_End}
                                                         << u"samedi 16 mars, aucun rendez-vous"_s;
        // PageDown moves a month and keeps the day of the month.
        QTest::newRow("month: page down") << month << QList<int>{Qt::Key_PageDown} << u"samedi 13 avril, aucun rendez-vous"_s;
        // March 2024's grid starts on Sunday 25 February and has six rows. Three Downs reach 3
        // April in the last row; the fourth leaves the grid for the agenda, which lists the 13th's
        // entry.
        QTest::newRow("month: down from the last week, the agenda")
            << month << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << u"Julie"_s;
        // Up from the agenda returns to the day it lists, not to 3 April where the grid was left.
        QTest::newRow("month: up from the agenda, its day")
            << month << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
            << u"mercredi 13 mars, 1 rendez-vous"_s;

        const auto timeline = CalendarView::TimelineDay;
        // Chenil is the first resource, so its row holds the starting focus.
        QTest::newRow("timeline: the selected slot of the first row")
            << timeline << QList<int>{} << u"Chenil, mercredi 13 mars 08:30"_s;
        // In the timeline Right moves along time, here from 08:30 onto Julie at 09:00.
        QTest::newRow("timeline: right onto a stay") << timeline << QList<int>{Qt::Key_Right} << u"Julie"_s;
        QTest::newRow("timeline: right past it") << timeline << QList<int>{Qt::Key_Right, Qt::Key_Right}
                                                 << u"Chenil, mercredi 13 mars 10:00"_s;
        // Down changes row and keeps the time.
        QTest::newRow("timeline: down a row") << timeline << QList<int>{Qt::Key_Down}
                                              << u"Salle, mercredi 13 mars 08:30"_s;
        QTest::newRow("timeline: page down, the next day")
            << timeline << QList<int>{Qt::Key_Down, Qt::Key_PageDown} << u"Salle, jeudi 14 mars 08:30"_s;
        // In Salle's row on Thursday, the Rights go to 09:00, 09:30, then Anne. Down then reaches
        // Bob, stacked under her in the same row.
        QTest::newRow("timeline: stays stacked in a row, top to bottom")
            << timeline
            << QList<int>{Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}
            << u"Bob"_s;
        QTest::newRow("timeline: home, the day's first slot")
            << timeline << QList<int>{Qt::Key_Home} << u"Chenil, mercredi 13 mars 07:00"_s;
    }

    // A new fixture for each row, so every sequence starts from Wednesday 08:30.
    void arrowsMoveTheFocus()
    {
        QFETCH(CalendarView, view);
        QFETCH(QList<int>, keys);
        QFETCH(QString, focused);
        Calendar c(view);
        c.press(keys);
        QCOMPARE(c.focused(), focused);
    }

    // Return and Space tap the focused item, the Menu key and Shift+F10 press
    // it long, at its centre: the pointer-down comes first, as from a finger.
    void keysTapAndPressTheFocusedItem_data()
    {
        // Keys, modifiers and targets are stored as int and cast back when read.
        QTest::addColumn<QList<int>>("moves");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("longPress");
        QTest::addColumn<int>("target");
        QTest::addColumn<QDateTime>("dateTime");
        // The reported time is the item's own: a slot's start, an entry's start (Julie at 09:00),
        // or a day header's midnight.
        QTest::newRow("Return on a cell") << QList<int>{} << int(Qt::Key_Return) << 0 << false
                                          << int(CalendarTarget::TimeCell) << at(2024, 3, 13, 8, 30);
        QTest::newRow("Space on an entry") << QList<int>{Qt::Key_Down} << int(Qt::Key_Space) << 0 << false
                                           << int(CalendarTarget::Entry) << at(2024, 3, 13, 9);
        QTest::newRow("Return on a day header") << QList<int>{Qt::Key_Home, Qt::Key_Up} << int(Qt::Key_Return)
                                                << 0 << false << int(CalendarTarget::DayHeader) << at(2024, 3, 13);
        // Right first, so the long press falls on Thursday's 08:30 slot.
        QTest::newRow("Menu key on a cell") << QList<int>{Qt::Key_Right} << int(Qt::Key_Menu) << 0 << true
                                            << int(CalendarTarget::TimeCell) << at(2024, 3, 14, 8, 30);
        QTest::newRow("Shift+F10 on an entry") << QList<int>{Qt::Key_Down} << int(Qt::Key_F10)
                                               << int(Qt::ShiftModifier) << true << int(CalendarTarget::Entry)
                                               << at(2024, 3, 13, 9);
    }

    void keysTapAndPressTheFocusedItem()
    {
        QFETCH(QList<int>, moves);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, longPress);
        QFETCH(int, target);
        QFETCH(QDateTime, dateTime);
        Calendar c(CalendarView::Week);
        c.press(moves);
        // Taken before the key, in the widget's coordinates, for the pointer-down check below.
        const QRectF itemRect = c.widget->accessibleItem(c.widget->focusedItemKey())->rect;
        // Spies made after the moves count only what the tested key emits.
        QSignalSpy taps(c.widget, &CalendarWidget::tapped);
        QSignalSpy presses(c.widget, &CalendarWidget::longPressed);
        QSignalSpy downs(c.widget, &CalendarWidget::pointerDown);
        QTest::keyClick(c.widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QSignalSpy &reported = longPress ? presses : taps;
        // Exactly one of the two signals fires for the key.
        QCOMPARE(taps.size() + presses.size(), 1);
        QCOMPARE(reported.size(), 1);
        const auto details = reported.first().first().value<CalendarTapDetails>();
        QCOMPARE(int(details.target), target);
        QCOMPARE(details.dateTime, dateTime);
        // A pointer-down is checked for long presses only: one, in global coordinates, at the
        // item's centre.
        if (longPress) {
            QCOMPARE(downs.size(), 1);
            QCOMPARE(downs.first().first().toPoint(), c.widget->mapToGlobal(itemRect.center().toPoint()));
        }
    }

    // A keyboard context menu is the focused item's, wherever the pointer is.
    void keyboardContextMenuPressesTheFocusedItem()
    {
        Calendar c(CalendarView::Week);
        // Down puts the focus on Julie.
        c.press({Qt::Key_Down});
        QSignalSpy presses(c.widget, &CalendarWidget::longPressed);
        // Point (5, 5) is near the calendar's corner, away from Julie. The press is still expected
        // on her, the first entry in the list.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), c.widget->mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers at once, so the spy can be read on the next line.
        QApplication::sendEvent(c.widget, &menu);
        QCOMPARE(presses.size(), 1);
        QCOMPARE(presses.first().first().value<CalendarTapDetails>().firstEntry(), c.entries.first());
    }

    // Without header arrows the calendar is one tab stop. Tab goes to the field after it, and
    // Backtab, pressed twice, goes back through the calendar to the field before.
    void tabLeavesTheCalendar()
    {
        Calendar c(CalendarView::Week);
        QVERIFY(c.widget->hasFocus());
        QTest::keyClick(c.widget, Qt::Key_Tab);
        QVERIFY(c.after->hasFocus());
        QTest::keyClick(c.after, Qt::Key_Backtab);
        QVERIFY(c.widget->hasFocus());
        QTest::keyClick(c.widget, Qt::Key_Backtab);
        QVERIFY(c.before->hasFocus());
    }

    // The timeline's "‹ date ›" arrows are controls: Tab stops after the
    // calendar, named on the bus by what they do, pressed by Return.
    void theHeaderArrowsAreTabStops()
    {
        // The arrows are switched on after construction, when the calendar already has the focus.
        Calendar c(CalendarView::TimelineDay);
        CalendarHeaderSettings header = c.widget->settings().header;
        header.showNavigationArrows = true;
        c.widget->setHeaderSettings(header);
        // Polls, processing events, until both buttons exist and the first is shown, since a
        // hidden button can't take the focus.
        QTRY_VERIFY(c.widget->findChildren<QAbstractButton *>().size() == 2
                    && c.widget->findChildren<QAbstractButton *>().first()->isVisible());
        QVERIFY(c.widget->hasFocus());

        // Tab from the calendar's items goes first to the back arrow, a child of the calendar.
        QTest::keyClick(c.widget, Qt::Key_Tab);
        QWidget *back = QApplication::focusWidget();
        QVERIFY(back && c.widget->isAncestorOf(back));
        QCOMPARE(back->accessibleName(), u"Jour précédent"_s);
        QTest::keyClick(back, Qt::Key_Tab);
        QWidget *forward = QApplication::focusWidget();
        QCOMPARE(forward->accessibleName(), u"Jour suivant"_s);
        // Return on the forward arrow moves the display from 13 to 14 March.
        QTest::keyClick(forward, Qt::Key_Return);
        QCOMPARE(c.widget->displayDate().date(), QDate(2024, 3, 14));
        QTest::keyClick(forward, Qt::Key_Tab);
        QVERIFY(c.after->hasFocus());
        QTest::keyClick(c.after, Qt::Key_Backtab);
        // Backtab from the next field comes back to the last arrow, not to the calendar's items.
        QCOMPARE(QApplication::focusWidget(), forward);
        QTest::keyClick(forward, Qt::Key_Backtab);
        // Space presses the back arrow as Return pressed the other, returning to the 13th.
        QTest::keyClick(back, Qt::Key_Space);
        QCOMPARE(c.widget->displayDate().date(), QDate(2024, 3, 13));
        // Backtab from the first arrow reaches the calendar's items.
        QTest::keyClick(back, Qt::Key_Backtab);
        QVERIFY(c.widget->hasFocus());

        // In the accessible tree, beside the calendar's items.
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(c.widget);
        QStringList buttons;
        for (int i = 0; i < calendar->childCount(); ++i) {
            QAccessibleInterface *child = calendar->child(i);
            // Keeps only children that are buttons backed by a QObject, so children with no object
            // of their own aren't counted.
            if (child && child->role() == QAccessible::Button && child->object())
                buttons << child->text(QAccessible::Name);
        }
        // Both arrows in tab order, and no other button.
        QCOMPARE(buttons, (QStringList{u"Jour précédent"_s, u"Jour suivant"_s}));
    }

    // The column of floating buttons at the calendar's foot never hides the
    // entry the keyboard stands on: the hours, or the timeline's rows, scroll
    // it clear of them, whether they have a height of their own or share the
    // view's.
    void theFocusedEntryClearsWhatFloatsOverIt_data()
    {
        QTest::addColumn<CalendarView>("view");
        // -1 means hours or rows fitted to the view, as the row names say.
        QTest::addColumn<double>("slotHeight");
        QTest::addColumn<QList<int>>("toward"); // then the last of them again until the entry
        // Three Rights from Wednesday reach Saturday; Down is then repeated toward its 17:00
        // Dîner.
        QTest::newRow("week, hours of a set height")
            << CalendarView::Week << 40.0 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down};
        QTest::newRow("week, hours fitted to the view")
            << CalendarView::Week << -1.0 << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down};
        // The day view shows Wednesday, whose Dîner is reached by Down alone.
        QTest::newRow("day, hours fitted to the view") << CalendarView::Day << -1.0 << QList<int>{Qt::Key_Down};
        // Down to Salle's row, which the Dîner entries name by id "22", then Right repeated along
        // time.
        QTest::newRow("timeline, rows fitted to the view")
            << CalendarView::TimelineDay << -1.0 << QList<int>{Qt::Key_Down, Qt::Key_Right};
        QTest::newRow("timeline, rows of a set height")
            << CalendarView::TimelineDay << 240.0 << QList<int>{Qt::Key_Down, Qt::Key_Right};
    }

    void theFocusedEntryClearsWhatFloatsOverIt()
    {
        QFETCH(CalendarView, view);
        QFETCH(double, slotHeight);
        QFETCH(QList<int>, toward);
        Calendar c(view);
        // Only slotHeight changes; the rest of the time-slot settings go back as they were.
        CalendarTimeSlotSettings timing = c.widget->settings().timeSlot;
        timing.slotHeight = slotHeight;
        c.widget->setTimeSlotSettings(timing);
        // Late in the day, in the room's row, on the Wednesday shown and on Saturday.
        for (int day : {13, 16})
            c.entries << CalendarEntryPtr(new TestEntry(u"Dîner"_s, at(2024, 3, day, 17), at(2024, 3, day, 18),
                                                        Qt::darkCyan, false, {u"22"_s}));
        // Once, after both entries are in the list.
        c.source.notifyChanged();
        // A child of the window, so its geometry is in window coordinates. At 110 by 160, its
        // right edge sits 11 inside the calendar's right edge and its bottom 11 above the
        // calendar's bottom.
        auto *buttons = new QWidget(&c.window);
        const QRect calendar = c.widget->geometry();
        buttons->setGeometry(calendar.right() - 120, calendar.bottom() - 170, 110, 160);
        buttons->show();
        // Raised so it lies over the calendar, which was added earlier.
        buttons->raise();
        // Tells the calendar what lies over it, so it can keep the focused entry clear.
        c.widget->setCoveringWidgets({buttons});

        c.press(toward);
        // At most 60 more presses, so an entry never reached ends the loop and the comparison
        // fails.
        for (int i = 0; i < 60 && c.focused() != u"Dîner"_s; ++i)
            c.press({toward.last()});
        QCOMPARE(c.focused(), u"Dîner"_s);
        // The item's rect is in the calendar's coordinates; shifted by the calendar's top-left, it
        // is in window coordinates like the buttons.
        const QRect item = c.widget->accessibleItem(c.widget->focusedItemKey())->rect.toRect();
        const QRect onWindow = item.translated(calendar.topLeft());
        QVERIFY2(!onWindow.intersects(buttons->geometry()),
                 qPrintable(u"entry at %1,%2-%3,%4, buttons from %5,%6"_s.arg(onWindow.left()).arg(onWindow.top())
                                .arg(onWindow.right()).arg(onWindow.bottom()).arg(buttons->geometry().left())
                                .arg(buttons->geometry().top())));
        // Scrolling the entry clear must not push it off the calendar's other edge.
        QVERIFY(c.widget->rect().contains(item));
    }

    // Columns side by side on one hour scale, the hours fitted to the view,
    // the buttons over the last: its entry under them scrolls clear, and the
    // other columns scroll with it, so that 17:00 stays level in each.
    void columnsOnOneHourScaleScrollTogether()
    {
        // Each column has its own entries, source and widget; the widget goes to the window once
        // the layout adds it.
        struct Column
        {
            QList<CalendarEntryPtr> entries;
            TestSource source{&entries};
            CalendarWidget *widget = new CalendarWidget;
        };
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        // No margins or spacing, so the three columns fill the 900 width and the buttons, from x
        // 780, lie over the last one.
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        // Shared by all three columns through setScaleGroup; the entryRect comparisons below rely
        // on it.
        CalendarScaleGroup group;
        Column columns[3];
        const QStringList names{u"Émilie 17:00"_s, u"Mathieu 9:00"_s, u"Dîner"_s};
        for (int i = 0; i < 3; ++i) {
            Column &column = columns[i];
            column.widget->setSettings(testSettings(-1));
            column.widget->setView(CalendarView::Day);
            column.widget->setDisplayDate(at(2024, 3, 13, 10));
            column.widget->setSelectedDate(at(2024, 3, 13, 8, 30));
            column.widget->setDataSource(&column.source);
            column.widget->setScaleGroup(&group);
            // Mathieu's entry at 09:00 is in the middle column, Émilie's and the Dîner at 17:00 in
            // the others.
            const int hour = i == 1 ? 9 : 17;
            column.entries << CalendarEntryPtr(
                new TestEntry(names[i], at(2024, 3, 13, hour), at(2024, 3, 13, hour + 1)));
            column.source.notifyChanged();
            row->addWidget(column.widget);
        }
        window.resize(900, 600);
        auto *buttons = new QWidget(&window);
        // The lower right of the 900 by 600 window, over the last column.
        buttons->setGeometry(900 - 120, 600 - 170, 110, 160);
        for (Column &column : columns)
            column.widget->setCoveringWidgets({buttons});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        buttons->raise();
        CalendarWidget *last = columns[2].widget;
        last->setFocus(Qt::TabFocusReason);

        // As Calendar::focused, for the last column.
        const auto focused = [last] {
            const auto item = last->accessibleItem(last->focusedItemKey());
            return item ? item->name : QString();
        };
        // At most 40 Downs, so a Dîner never reached ends the loop and fails the comparison.
        for (int i = 0; i < 40 && focused() != u"Dîner"_s; ++i)
            QTest::keyClick(last, Qt::Key_Down);
        QCOMPARE(focused(), u"Dîner"_s);
        const QRect item = last->accessibleItem(last->focusedItemKey())->rect.toRect();
        // Shifted by the column's place in the window, to compare with the buttons' window
        // geometry.
        const QRect onWindow = item.translated(last->geometry().topLeft());
        QVERIFY2(!onWindow.intersects(buttons->geometry()),
                 qPrintable(u"entry at %1-%2, buttons from %3"_s.arg(onWindow.top()).arg(onWindow.bottom())
                                .arg(buttons->geometry().top())));
        QVERIFY(last->rect().contains(item));
        // Émilie's entry is at 17:00 too, so equal rects mean the first column scrolled as far as
        // the last.
        QCOMPARE(columns[0].widget->entryRect(0), last->entryRect(0));
        // Scrolled back by another column's keys, all together.
        const QRectF nineBefore = columns[1].widget->entryRect(0);
        columns[0].widget->setFocus(Qt::TabFocusReason);
        // Home takes the first column's focus up to 07:00 and scrolls it back. The middle column's
        // 09:00 entry moving down shows that the other columns followed.
        QTest::keyClick(columns[0].widget, Qt::Key_Home);
        QVERIFY(columns[1].widget->entryRect(0).top() > nineBefore.top());
        QCOMPARE(columns[0].widget->entryRect(0), last->entryRect(0));
    }

    // A screen reader follows the focused item: it is the calendar's focused
    // child, announced as it moves; a tap puts the keyboard's focus there.
    void theFocusedItemIsTheAccessibleFocus()
    {
        // The list is static and may hold names from earlier tests.
        heardFocus().clear();
        // Installed before the fixture is built, so the starting focus is heard too.
        setCalendarAnnouncer(recordFocus);
        Calendar c(CalendarView::Week);
        // QTRY waits for the announcement; value() gives an empty string while the list is empty,
        // where last() would assert.
        QTRY_COMPARE(heardFocus().value(heardFocus().size() - 1), u"mercredi 13 mars 08:30"_s);
        c.press({Qt::Key_Down});
        QCOMPARE(heardFocus().last(), u"Julie"_s);
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(c.widget);
        // The calendar's interface reports the item holding the keyboard focus as its focused
        // child.
        QAccessibleInterface *focusChild = calendar->focusChild();
        QVERIFY(focusChild);
        QCOMPARE(focusChild->text(QAccessible::Name), u"Julie"_s);
        QVERIFY(focusChild->state().focused);
        QVERIFY(focusChild->state().focusable);

        // The Friday 14:00 slot's rect, in the calendar's coordinates, gives the point to click.
        const auto cell = c.widget->accessibleItem(calendarCellKey(at(2024, 3, 15, 14)));
        QVERIFY(cell);
        // A click moves the keyboard focus to the slot under it.
        QTest::mouseClick(c.widget, Qt::LeftButton, {}, cell->rect.center().toPoint());
        QCOMPARE(c.focused(), u"vendredi 15 mars 14:00"_s);
        // Removed so later tests don't report into the list.
        setCalendarAnnouncer(nullptr);
    }
};

BRINDEL_TEST_MAIN(TestCalendarKeys)
#include "tst_calendarkeys.moc"
