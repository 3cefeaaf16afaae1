/*
 * Tests the calendar widget as seen by accessibility tools. Each visible entry, day header, time
 * cell and month cell is a child interface with a name, a role and a press action that emits
 * tapped with matching details. The Calendar fixture builds a widget over a TestSource that reads
 * a timed entry and an all-day note; childNamed looks up children by name, and walk queries every
 * child the way a screen reader would. The other tests check spoken statuses and appointment
 * counts, item rebuilding limited to once per change of what is shown, the focus following an
 * appointment across list changes, and the invalidation of stale items.
 */
#include "calendartestsource.h"
#include "platform/calendar/access/calendaraccessible.h"
#include "platform/calendar/access/calendaraccessibleitems.h"
#include "platform/calendar/calendarwidget.h"
#include "support/testenv.h"

#include <QAccessible>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registered so that the view can be a data column.
Q_DECLARE_METATYPE(CalendarView)

namespace {

// The members are built in declaration order, so entries and resources exist before source takes
// their addresses. They are destroyed in reverse order, so the widget goes before the source it
// reads.
struct Calendar
{
    QList<CalendarEntryPtr> entries;
    // The one resource has id "21", the id the timed entry names.
    QList<CalendarResource> resources{{u"21"_s, u"Chenil"_s, Qt::darkGreen}};
    TestSource source{&entries, &resources};
    CalendarWidget widget;

    // By default, slotHeight -1 lets the half hours share the height. The entries are appended
    // after setDataSource, so it is notifyChanged that makes the widget read them.
    explicit Calendar(CalendarView view, double slotHeight = -1)
    {
        widget.setSettings(testSettings(slotHeight));
        widget.setView(view);
        // This shows Wednesday 13 March 2024; the all-day note falls on Tuesday 12 March, in the
        // same week.
        widget.setDisplayDate(at(2024, 3, 13, 10));
        widget.setDataSource(&source);
        widget.resize(750, 580);
        entries << CalendarEntryPtr(new TestEntry(u"Julie Roy\nRex"_s, at(2024, 3, 13, 9), at(2024, 3, 13, 10),
                                                  Qt::blue, false, {u"21"_s}));
        entries << CalendarEntryPtr(new TestEntry(u"Note du jour"_s, at(2024, 3, 12), at(2024, 3, 12, 23, 59),
                                                  Qt::yellow, true));
        source.notifyChanged();
        widget.show();
        // A window that is not exposed only logs a warning. The name checks that follow then fail
        // on their own.
        if (!QTest::qWaitForWindowExposed(&widget))
            qWarning("calendar not exposed");
    }

    QAccessibleInterface *iface() { return QAccessible::queryAccessibleInterface(&widget); }

    // Only direct children are searched, on an exact and case-sensitive match of their name. With
    // no match the result is nullptr.
    QAccessibleInterface *childNamed(const QString &name)
    {
        QAccessibleInterface *parent = iface();
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface *child = parent->child(i);
            if (child && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }

    // What a screen reader's review asks of every item.
    int walk()
    {
        QAccessibleInterface *parent = iface();
        int named = 0;
        // Role, state, rect and actions are queried for every child, so that the build-count tests
        // see these queries as well. The result is -1 if indexOfChild disagrees with a child's
        // position, and otherwise the number of children that have a name.
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface *child = parent->child(i);
            if (!child->text(QAccessible::Name).isEmpty())
                ++named;
            child->role();
            child->state();
            child->rect();
            if (parent->indexOfChild(child) != i)
                return -1;
            if (child->actionInterface())
                child->actionInterface()->actionNames();
        }
        return named;
    }
};

// What a screen reader hears: each focus event and name change, with the
// name of the item it is about.
QStringList &heard()
{
    // The list is static and shared by every test that listens, so each user clears it before
    // recording.
    static QStringList events;
    return events;
}

// Only focus and name-change events are kept, as "focus: <name>" or "name: <name>". An event with
// no interface records an empty name.
void recordHeard(QAccessibleEvent *event)
{
    QString kind;
    if (event->type() == QAccessible::Focus)
        kind = u"focus"_s;
    else if (event->type() == QAccessible::NameChanged)
        kind = u"name"_s;
    else
        return;
    QAccessibleInterface *iface = event->accessibleInterface();
    heard().append(kind + u": "_s + (iface ? iface->text(QAccessible::Name) : QString()));
}

// Setting id makes the source report this id instead of the default entry id, so a replacement
// entry object with the same id still counts as the same appointment.
CalendarEntryPtr appointment(const QString &id, const QString &subject, const QDateTime &from, int minutes = 60)
{
    auto *entry = new TestEntry(subject, from, from.addSecs(minutes * 60));
    entry->id = id;
    return CalendarEntryPtr(entry);
}

} // namespace

// The calendar seen from outside: each visible entry, day header and cell
// is a named child whose press is a tap on it.
class TestCalendarAccessible : public QObject
{
    Q_OBJECT

private slots:
    void subjectsAreReadWithoutRules_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("heard");
        // A line made only of '=' or '-' is dropped from what is read. An '=' inside a line of
        // text stays.
        QTest::newRow("the cancellations") << "Annulations (2)\n==========\nJulie Tremblay\n==========\nMarc Gagnon"
                                           << "Annulations (2)\nJulie Tremblay\nMarc Gagnon";
        QTest::newRow("one line") << "Pistache (Caniche)" << "Pistache (Caniche)";
        QTest::newRow("a rule of dashes") << "Dîner\n----------" << "Dîner";
        QTest::newRow("an equals sign in a word stays") << "Prix = 40\nToilettage" << "Prix = 40\nToilettage";
    }

    void subjectsAreReadWithoutRules()
    {
        QFETCH(QString, subject);
        QFETCH(QString, heard);
        QCOMPARE(accessibleSubject(subject), heard);
    }

    void entriesAreNamedAndPressed_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::newRow("week") << CalendarView::Week;
        QTest::newRow("day") << CalendarView::Day;
        QTest::newRow("timeline") << CalendarView::TimelineDay;
    }

    // In each timed view, the entry is a Button whose parent is the calendar. Its single press
    // action emits tapped once, and the details of that tap point to the very entry object.
    void entriesAreNamedAndPressed()
    {
        QFETCH(CalendarView, view);
        Calendar c(view);
        QAccessibleInterface *entry = c.childNamed(u"Julie Roy\nRex"_s);
        QVERIFY(entry);
        QCOMPARE(entry->role(), QAccessible::Button);
        QVERIFY(entry->rect().isValid());
        QVERIFY(entry->actionInterface());
        QCOMPARE(entry->actionInterface()->actionNames(), QStringList({QAccessibleActionInterface::pressAction()}));
        QCOMPARE(entry->parent(), c.iface());
        QCOMPARE(c.iface()->indexOfChild(entry) >= 0, true);

        QSignalSpy taps(&c.widget, &CalendarWidget::tapped);
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps.size(), 1);
        // tapped carries CalendarTapDetails as its first argument, inside a QVariant.
        const auto details = taps.first().first().value<CalendarTapDetails>();
        QVERIFY(details.isEntry());
        QCOMPARE(details.firstEntry(), c.entries.first());
    }

    void headersAndCells()
    {
        Calendar c(CalendarView::Week);
        // Names match case-sensitively, so the note is found only under its subject exactly as
        // written.
        QVERIFY(c.childNamed(u"note du jour"_s) == nullptr);
        QVERIFY(c.childNamed(u"Note du jour"_s));
        QAccessibleInterface *header = c.childNamed(u"vendredi 15 mars"_s);
        QVERIFY(header);
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        // A cell is named by its day header followed by the slot's start time. The press on the
        // 14:30 cell gives TimeCell at that time, and the press on the header gives DayHeader at
        // midnight of 15 March.
        QAccessibleInterface *cell = c.childNamed(u"vendredi 15 mars 14:30"_s);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        // The entry's own slot is not offered as a cell: a press there is the entry's.
        QVERIFY(!c.childNamed(u"mercredi 13 mars 09:00"_s));

        QSignalSpy taps(&c.widget, &CalendarWidget::tapped);
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps.size(), 2);
        QCOMPARE(taps.at(0).first().value<CalendarTapDetails>().dateTime, at(2024, 3, 15, 14, 30));
        QCOMPARE(taps.at(0).first().value<CalendarTapDetails>().target, CalendarTarget::TimeCell);
        QCOMPARE(taps.at(1).first().value<CalendarTapDetails>().target, CalendarTarget::DayHeader);
        QCOMPARE(taps.at(1).first().value<CalendarTapDetails>().dateTime, at(2024, 3, 15));
    }

    void monthCells()
    {
        Calendar c(CalendarView::Month);
        // In the month view, a day with no entries is named with "aucun rendez-vous" after its
        // date.
        QAccessibleInterface *cell = c.childNamed(u"vendredi 15 mars, aucun rendez-vous"_s);
        QVERIFY(cell);
        QSignalSpy taps(&c.widget, &CalendarWidget::tapped);
        cell->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps.size(), 1);
        QCOMPARE(taps.first().first().value<CalendarTapDetails>().target, CalendarTarget::MonthCell);
    }

    // What colours tell is said too: an entry's status after its subject, a
    // month day's number of entries after its date.
    void statusesAndCountsAreSaid_data()
    {
        QTest::addColumn<CalendarView>("view");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("names");
        // The status is set only on the first entry, so the all-day note is named by its subject
        // alone. In the month view, 12 March has the note (1), 13 March has both Roy entries (2),
        // and 14 March has none.
        QTest::newRow("week, confirmed") << CalendarView::Week << u"Confirmé"_s
                                         << QStringList{u"Julie Roy\nRex\nConfirmé"_s, u"Note du jour"_s};
        QTest::newRow("day, the client arrived")
            << CalendarView::Day << u"Client arrivé"_s << QStringList{u"Julie Roy\nRex\nClient arrivé"_s};
        QTest::newRow("timeline, cancelled")
            << CalendarView::TimelineDay << u"Annulé"_s << QStringList{u"Julie Roy\nRex\nAnnulé"_s};
        QTest::newRow("week, no status") << CalendarView::Week << QString() << QStringList{u"Julie Roy\nRex"_s};
        QTest::newRow("month") << CalendarView::Month << u"Confirmé"_s
                               << QStringList{u"mardi 12 mars, 1 rendez-vous"_s, u"mercredi 13 mars, 2 rendez-vous"_s,
                                              u"jeudi 14 mars, aucun rendez-vous"_s};
    }

    void statusesAndCountsAreSaid()
    {
        QFETCH(CalendarView, view);
        QFETCH(QString, status);
        QFETCH(QStringList, names);
        Calendar c(view);
        // The status and the second timed entry are changed after construction, so notifyChanged
        // is needed again for the names to show them.
        static_cast<TestEntry *>(c.entries.first().get())->status = status;
        c.entries << CalendarEntryPtr(new TestEntry(u"Marc Roy"_s, at(2024, 3, 13, 15), at(2024, 3, 13, 16)));
        c.source.notifyChanged();
        for (const QString &name : names)
            QVERIFY2(c.childNamed(name), qPrintable(name));
    }

    // A month day is said with the number of its appointments: the entries
    // its source does not call appointments (a note, a block) are not counted.
    void monthDaysCountTheirAppointments_data()
    {
        // Entries whose subjects are listed in others are marked as not appointments. The added
        // lunch makes 13 March hold two entries besides the note.
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("every entry an appointment")
            << QStringList() << QStringList{u"mardi 12 mars, 1 rendez-vous"_s, u"mercredi 13 mars, 2 rendez-vous"_s};
        QTest::newRow("the note is not") << QStringList{u"Note du jour"_s}
                                         << QStringList{u"mardi 12 mars, aucun rendez-vous"_s,
                                                        u"mercredi 13 mars, 2 rendez-vous"_s};
        QTest::newRow("nor the lunch") << QStringList{u"Note du jour"_s, u"Dîner"_s}
                                       << QStringList{u"mardi 12 mars, aucun rendez-vous"_s,
                                                      u"mercredi 13 mars, 1 rendez-vous"_s};
    }

    void monthDaysCountTheirAppointments()
    {
        QFETCH(QStringList, others);
        QFETCH(QStringList, names);
        Calendar c(CalendarView::Month);
        c.entries << CalendarEntryPtr(new TestEntry(u"Dîner"_s, at(2024, 3, 13, 12), at(2024, 3, 13, 13)));
        for (const CalendarEntryPtr &e : std::as_const(c.entries)) {
            auto *entry = static_cast<TestEntry *>(e.get());
            entry->appointment = !others.contains(entry->subject);
        }
        c.source.notifyChanged();
        for (const QString &name : names)
            QVERIFY2(c.childNamed(name), qPrintable(name));
    }

    // The items are built once for what is shown: questions about them
    // build nothing, a change of what is shown builds them once again.
    void itemsAreBuiltOncePerChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("the next day") << u"forward"_s;
        QTest::newRow("the entries changed") << u"entries"_s;
        QTest::newRow("resized") << u"resize"_s;
        QTest::newRow("scrolled") << u"scroll"_s;
    }

    void itemsAreBuiltOncePerChange()
    {
        QFETCH(QString, change);
        // With 40-pixel half hours, the 24 slots from 07:00 to 19:00 give 960 pixels, which is
        // taller than the 580-pixel widget, so the scroll row has room to move.
        Calendar c(CalendarView::Day, 40);
        QVERIFY(c.walk() > 10);
        // The count is taken after the first walk has built the items, so the second walk and the
        // lookup must leave it unchanged.
        const int built = c.widget.accessibleItemBuilds();
        QVERIFY(c.walk() > 10);
        QVERIFY(c.childNamed(u"Julie Roy\nRex"_s));
        QCOMPARE(c.widget.accessibleItemBuilds(), built);

        if (change == u"forward"_s) {
            c.widget.forward();
        } else if (change == u"entries"_s) {
            c.source.notifyChanged();
        } else if (change == u"resize"_s) {
            c.widget.resize(700, 500);
        } else {
            QScrollBar *bar = c.widget.findChild<QScrollBar *>();
            QVERIFY(bar && bar->maximum() > 0);
            // This scrolls by 40 pixels, which is one slot at this height.
            bar->setValue(bar->value() + 40);
        }
        // Two walks after the change must add exactly one build between them.
        QVERIFY(c.walk() > 5);
        QVERIFY(c.walk() > 5);
        QCOMPARE(c.widget.accessibleItemBuilds(), built + 1);
    }

    // The keyboard stands on Sophie Lavoie's 10:30, after Louis Morin's
    // 08:30 in the list; then the list changes, the focus on the calendar or
    // away from it meanwhile (as a reload's veil holds it). The focus stays
    // on her appointment, wherever the list now holds it; a screen reader
    // hears a name change when her entry reads otherwise than it was told,
    // and a focus event when the focus had to move or came back.
    void theFocusStaysOnItsAppointment_data()
    {
        // away clears the focus before the change. sameObject says whether the focused interface
        // after the change is the very one from before.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("away");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("sameObject");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("an entry pasted before it")
            << u"paste"_s << false << u"Sophie Lavoie\n10:30"_s << true << QStringList();
        QTest::newRow("reloaded, in another order")
            << u"reload"_s << false << u"Sophie Lavoie\n10:30"_s << true << QStringList();
        QTest::newRow("its note changed") << u"note"_s << false << u"Sophie Lavoie\n10:30\nAllergie"_s << true
                                          << QStringList{u"name: Sophie Lavoie\n10:30\nAllergie"_s};
        QTest::newRow("removed") << u"remove"_s << false << u"mercredi 13 mars 10:30"_s << false
                                 << QStringList{u"focus: mercredi 13 mars 10:30"_s};
        QTest::newRow("another in its place") << u"replace"_s << false << u"Marc Roy\n10:30"_s << false
                                              << QStringList{u"focus: Marc Roy\n10:30"_s};
        QTest::newRow("reloaded while away") << u"reload"_s << true << u"Sophie Lavoie\n10:30"_s << true
                                             << QStringList{u"focus: Sophie Lavoie\n10:30"_s};
        QTest::newRow("its note changed while away")
            << u"note"_s << true << u"Sophie Lavoie\n10:30\nAllergie"_s << true
            << QStringList{u"name: Sophie Lavoie\n10:30\nAllergie"_s, u"focus: Sophie Lavoie\n10:30\nAllergie"_s};
        QTest::newRow("another in its place while away") << u"replace"_s << true << u"Marc Roy\n10:30"_s << false
                                                         << QStringList{u"focus: Marc Roy\n10:30"_s};
    }

    void theFocusStaysOnItsAppointment()
    {
        QFETCH(QString, change);
        QFETCH(bool, away);
        QFETCH(QString, focused);
        QFETCH(bool, sameObject);
        QFETCH(QStringList, events);

        // Each appointment carries an id, which is how Sophie's entry is known once her position
        // or her object changes.
        QList<CalendarEntryPtr> entries{appointment(u"5801"_s, u"Louis Morin\n08:30"_s, at(2024, 3, 13, 8, 30)),
                                        appointment(u"5803"_s, u"Sophie Lavoie\n10:30"_s, at(2024, 3, 13, 10, 30))};
        TestSource source(&entries);
        CalendarWidget widget;
        widget.setSettings(testSettings(-1));
        widget.setView(CalendarView::Week);
        widget.setDisplayDate(at(2024, 3, 13, 10));
        // The selected time is 10:30, and the first event heard, once the widget takes focus, is
        // focus on Sophie's entry.
        widget.setSelectedDate(at(2024, 3, 13, 10, 30));
        widget.setDataSource(&source);
        widget.resize(750, 580);
        heard().clear();
        // From here until it is reset at the end, accessibility events go to recordHeard.
        setCalendarAnnouncer(recordHeard);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.activateWindow();
        // The window has to be active before the focus event can reach the announcer.
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        widget.setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(heard(), QStringList{u"focus: Sophie Lavoie\n10:30"_s});
        QAccessibleInterface *calendar = QAccessible::queryAccessibleInterface(&widget);
        QAccessibleInterface *before = calendar->focusChild();
        QVERIFY(before);
        if (away) {
            widget.clearFocus();
            QVERIFY(!widget.hasFocus());
        }
        // Clearing the list here means only the events caused by the change are compared.
        heard().clear();

        if (change == u"paste"_s) {
            // The pasted entry is on another day; it shifts Sophie to position 2 without touching
            // her. A reload reverses the order, a new note keeps her id with a longer subject, and
            // a replace puts id 5820 at her time.
            entries.prepend(appointment(u"5810"_s, u"Copie\n14:00"_s, at(2024, 3, 14, 14)));
        } else if (change == u"reload"_s) {
            entries = {appointment(u"5803"_s, u"Sophie Lavoie\n10:30"_s, at(2024, 3, 13, 10, 30)),
                       appointment(u"5801"_s, u"Louis Morin\n08:30"_s, at(2024, 3, 13, 8, 30))};
        } else if (change == u"note"_s) {
            entries[1] = appointment(u"5803"_s, u"Sophie Lavoie\n10:30\nAllergie"_s, at(2024, 3, 13, 10, 30));
        } else if (change == u"remove"_s) {
            entries.removeAt(1);
        } else {
            entries[1] = appointment(u"5820"_s, u"Marc Roy\n10:30"_s, at(2024, 3, 13, 10, 30));
        }
        source.notifyChanged();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (away) {
            // While the focus is away, nothing is announced. Any event waits until the focus
            // returns.
            QVERIFY(heard().isEmpty());
            widget.setFocus(Qt::OtherFocusReason);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }

        QAccessibleInterface *after = calendar->focusChild();
        QVERIFY(after);
        QCOMPARE(after->text(QAccessible::Name), focused);
        // When an entry with the same id survives, the old interface is kept and stays valid.
        // Otherwise it is invalidated, and a new item, such as the bare 10:30 cell after a
        // removal, takes the focus.
        QCOMPARE(after == before, sameObject);
        QCOMPARE(before->isValid(), sameObject);
        QCOMPARE(heard(), events);
        setCalendarAnnouncer(nullptr);
    }

    // The owner hands the same settings again at each redraw: the items a
    // screen reader walks are kept, and so is the layout.
    void theSameSettingsKeepTheItems()
    {
        // The settings are handed back as an equal copy; the build count shows that this rebuilds
        // nothing.
        Calendar c(CalendarView::Week);
        QVERIFY(c.walk() > 10);
        const int built = c.widget.accessibleItemBuilds();
        c.widget.setSettings(CalendarSettings(c.widget.settings()));
        QVERIFY(c.walk() > 10);
        QCOMPARE(c.widget.accessibleItemBuilds(), built);
    }

    void aHiddenEntryIsNoLongerOffered()
    {
        Calendar c(CalendarView::Week);
        QAccessibleInterface *entry = c.childNamed(u"Julie Roy\nRex"_s);
        QVERIFY(entry && entry->isValid());
        // Moving forward shows a period without the entry. The interface taken before the move is
        // now invalid, and pressing it emits no tap.
        c.widget.forward();
        QVERIFY(!c.childNamed(u"Julie Roy\nRex"_s));
        QVERIFY(!entry->isValid());
        QSignalSpy taps(&c.widget, &CalendarWidget::tapped);
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps.size(), 0);
    }
};

// The moc output for the Q_OBJECT class defined here.
BRINDEL_TEST_MAIN(TestCalendarAccessible)
#include "tst_calendaraccessible.moc"
