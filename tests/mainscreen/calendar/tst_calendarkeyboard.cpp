/*
 * Drives the main screen's calendar with key clicks only, on one seeded appointment or an empty
 * cell, and checks what each key sequence opens or posts. The fake service answers and records the
 * requests, and page counts show which editors opened. focusOn puts the keyboard on the day's
 * first slot, or on the appointment below it. focusedSlot and focusedCentre read that focus before
 * any key moves it. A second test changes the focused appointment on the service, reloads it
 * through its menu or the refresh button, and checks its accessible name and the events a screen
 * reader hears.
 */
#include "calendartapstest.h"

#include "support/heardevents.h"

#include "mainscreen/calendar/calendarmenurules.h"
#include "mainscreen/frame/frameactions.h"
#include "widgets/menu_item_widget.h"
#include "widgets/popup_menu.h"

#include <QAccessible>
#include <QApplication>

using namespace Qt::StringLiterals;

// The main screen's calendar from the keyboard alone: what each key does on
// the focused appointment or empty cell.
class TestCalendarKeyboard : public CalendarTapsTest
{
    Q_OBJECT

private:
    // The calendar has the keyboard, on the cells' day: its first slot, or
    // the appointment below it.
    void focusOn(const QString &place) { focusOn(main->calendarArea()->singleCalendar(), place); }

    // The window is activated, and the test waits until it is active, because key clicks would not
    // reach the calendar otherwise. Up to seven Left or Right presses then walk the key focus
    // toward day(), and Home goes to its first slot. For an appointment, up to sixty Down presses
    // move on until the target is an entry. These bounds end the walk, leaving the final check to
    // fail if the place was not reached.
    void focusOn(CalendarWidget *calendar, const QString &place)
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        calendar->setFocus(Qt::TabFocusReason);
        QVERIFY(calendar->hasFocus());
        for (int i = 0; i < 7 && calendar->keyFocus().date != day(); ++i)
            QTest::keyClick(calendar, calendar->keyFocus().date < day() ? Qt::Key_Right : Qt::Key_Left);
        QTest::keyClick(calendar, Qt::Key_Home);
        QCOMPARE(calendar->keyFocus().date, day());
        for (int i = 0; i < 60 && place == u"appointment"_s && calendar->keyFocus().target != CalendarTarget::Entry; ++i)
            QTest::keyClick(calendar, Qt::Key_Down);
        QCOMPARE(calendar->keyFocus().target,
                 place == u"appointment"_s ? CalendarTarget::Entry : CalendarTarget::TimeCell);
    }

    // The focused minute counts from midnight. For example, minute 570 is 570 × 60000 = 34200000
    // ms, which is 09:30 on the focused date.
    QDateTime focusedSlot() const
    {
        const CalendarKeyFocus f = main->calendarArea()->singleCalendar()->keyFocus();
        return QDateTime(f.date, QTime::fromMSecsSinceStartOfDay(int(f.minute * 60000)));
    }

    // Global position of the focused item's centre, or a null point when that item has no
    // accessible entry. Menus opened from the keyboard are checked to set tapPosition to this
    // point.
    QPoint focusedCentre() const
    {
        CalendarWidget *calendar = main->calendarArea()->singleCalendar();
        const auto item = calendar->accessibleItem(calendar->focusedItemKey());
        return item ? calendar->mapToGlobal(item->rect.center().toPoint()) : QPoint();
    }

private slots:
    void keysOnTheCalendar_data()
    {
        // Each outcome names what the keys must leave behind: "bar" for the information bar,
        // "editor <id>" for a CaseHorairePage with that id (0 for a new appointment), a menu, a
        // posted break, or "nothing". The sixth cell-menu item is reached from the first with five
        // Right presses; in the cell menu's order it is Pause, which posts a -7 block.
        QTest::addColumn<QString>("place");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Return on an appointment: its information bar")
            << u"appointment"_s << QList<int>{Qt::Key_Return} << u"bar"_s;
        QTest::newRow("Return again: the editor") << u"appointment"_s << QList<int>{Qt::Key_Return, Qt::Key_Return}
                                                  << u"editor 501"_s;
        QTest::newRow("Space twice: the editor too") << u"appointment"_s << QList<int>{Qt::Key_Space, Qt::Key_Space}
                                                     << u"editor 501"_s;
        QTest::newRow("Return twice on an empty cell: a new appointment there")
            << u"cell"_s << QList<int>{Qt::Key_Return, Qt::Key_Return} << u"editor 0"_s;
        QTest::newRow("Menu key on a cell: the cell menu, at the cell")
            << u"cell"_s << QList<int>{Qt::Key_Menu} << u"cell menu"_s;
        QTest::newRow("Shift+F10 on an appointment: its menu")
            << u"appointment"_s << QList<int>{-Qt::Key_F10} << u"appointment menu"_s;
        QTest::newRow("the cell menu's sixth item by arrows and Return: a break there")
            << u"cell"_s
            << QList<int>{Qt::Key_Menu, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                          Qt::Key_Return}
            << u"break"_s;
        QTest::newRow("Escape closes the menu") << u"cell"_s << QList<int>{Qt::Key_Menu, Qt::Key_Escape}
                                                << u"nothing"_s;
    }

    void keysOnTheCalendar()
    {
        QFETCH(QString, place);
        QFETCH(QList<int>, keys);
        QFETCH(QString, outcome);
        // One appointment, 501, from 9.5 to 10 hours, so the day has both an entry and empty
        // cells. The break post gets a canned "succes" reply.
        cells = {rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s)};
        openOnMathieu();
        fake->reply(u"updateCaseNA_V3.php"_s, u"succes"_s);
        focusOn(place);
        // Both are read before the keys, which move the focus and open menus.
        const QDateTime slot = focusedSlot();
        const QPoint centre = focusedCentre();
        for (int key : keys) {
            // A negative key: with Shift.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(qAbs(key)),
                            key < 0 ? Qt::ShiftModifier : Qt::NoModifier);
        }

        if (outcome == u"bar"_s) {
            QTRY_VERIFY(infoBar() && infoBar()->isVisible());
            // The first Return only shows the bar; no editor opens.
            QCOMPARE(pages->count(u"CaseHorairePage"_s), 0);
        } else if (outcome.startsWith(u"editor"_s)) {
            QTRY_COMPARE(pages->count(u"CaseHorairePage"_s), 1);
            // The text after "editor " (seven characters) is the id expected as the page's first
            // argument.
            const QString id = outcome.mid(7);
            QCOMPARE(args(u"CaseHorairePage"_s).value(0), id);
            // A new appointment also gets the focused slot as its eighth argument, formatted as
            // yyyy-MM-dd HH:mm.
            if (id == u"0"_s)
                QCOMPARE(args(u"CaseHorairePage"_s).value(7), slot.toString(u"yyyy-MM-dd HH:mm"_s));
        } else if (outcome == u"cell menu"_s) {
            QTRY_VERIFY(menu());
            // Twelve items, opened for the focused slot and placed at its centre.
            QCOMPARE(labels().size(), 12);
            QCOMPARE(main->menus().state().dateCellule, slot);
            QCOMPARE(calendar().tapPosition, centre);
            // The menu has the keyboard, on its first item.
            auto *focused = qobject_cast<MenuItemWidget *>(QApplication::focusWidget());
            QVERIFY(focused);
            QCOMPARE(focused->item().menuTitle(), u"Nouveau\n    RDV"_s);
        } else if (outcome == u"appointment menu"_s) {
            QTRY_VERIFY(menu());
            // Twenty items, opened for appointment 501 at its centre.
            QCOMPARE(labels().size(), 20);
            QCOMPARE(main->menus().state().idCaseHoraireMenu, u"501"_s);
            QCOMPARE(calendar().tapPosition, centre);
        } else if (outcome == u"break"_s) {
            QTRY_COMPARE(fake->count(u"updateCaseNA_V3.php"_s), 1);
            const FakeRequest posted = fake->requests(u"updateCaseNA_V3.php"_s).last();
            // The posted start is the slot in decimal hours, with ".0" appended to a whole hour.
            // 9:00 prints "9" and is compared as "9.0"; 9:15 stays "9.25".
            QString hour = QString::number(slot.time().msecsSinceStartOfDay() / 3600000.0);
            if (!hour.contains(u'.'))
                hour += u".0"_s;
            QCOMPARE(posted.field(u"dateJour"_s), slot.date().toString(Qt::ISODate));
            QCOMPARE(posted.field(u"hreDebut"_s), hour);
            QCOMPARE(posted.field(u"typeCaseHoraire"_s), u"-7"_s);
            // Choosing the item also closes the menu.
            QVERIFY(!menu());
        } else {
            // Escape must close the menu without opening a page or posting a break.
            QVERIFY(!menu());
            QCOMPARE(pages->count(u"CaseHorairePage"_s), 0);
            QCOMPARE(fake->count(u"updateCaseNA_V3.php"_s), 0);
        }
    }

    // The keyboard on an appointment that the service then sends otherwise:
    // its status changed from its own menu, or its client renamed and the
    // calendar refreshed. The loading veil holds the keyboard meanwhile; once
    // it is back, the focused entry reads as drawn, and a screen reader that
    // knew it by its old name is told of the new one before the focus.
    void theFocusedAppointmentReadsAsReloaded_data()
    {
        // Each row changes field from before to after on the service. was and now are the parts of
        // the accessible name that must change. item is the menu title chosen by keyboard, with
        // its blanks and line breaks exact. The "Tous" row reads the second calendar of the
        // every-groomer view.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("item"); // its menu's; none: the refresh button
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("now");
        QTest::newRow("care finished from its menu") << u"Mathieu"_s << u"idStatut"_s << u"1"_s << u"8"_s
                                                     << u"  Soins\nterminés"_s << u"\nInscrit"_s
                                                     << u"\nSoins terminés"_s;
        QTest::newRow("registered from its menu") << u"Mathieu"_s << u"idStatut"_s << u"3"_s << u"1"_s
                                                  << u"Inscrit"_s << u"\nConfirmé"_s << u"\nInscrit"_s;
        QTest::newRow("registered, every groomer shown") << u"Tous"_s << u"idStatut"_s << u"3"_s << u"1"_s
                                                         << u"Inscrit"_s << u"\nConfirmé"_s << u"\nInscrit"_s;
        QTest::newRow("the client renamed, refreshed") << u"Mathieu"_s << u"prenomClient"_s << u"Julie"_s
                                                       << u"Julia"_s << QString() << u"Julie Roy"_s
                                                       << u"Julia Roy"_s;
    }

    void theFocusedAppointmentReadsAsReloaded()
    {
        QFETCH(QString, nom);
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, item);
        QFETCH(QString, was);
        QFETCH(QString, now);
        // Status 8 is added to the salon so that "Soins terminés" has a name to show once it is
        // set.
        salon.statuses.append({u"8"_s, u"Soins terminés"_s, u"#00C853"_s});
        QJsonObject appointment = rdv(u"501"_s, 9.5, 10, u"Julie"_s, u"Rex"_s);
        appointment.insert(field, before);
        cells = {appointment};
        // The salon, cells, reminders and boarding answers are all in place before opening, so the
        // first load finds them.
        salon.answer(*fake);
        answerCells();
        fake->reply(CannedSalon::kReminders, u"[]"_s);
        fake->reply(CannedSalon::kBoardingCalendar, u"[]"_s);
        open(nom);
        // Canned successes for the status post and for insertSendSms.php.
        fake->reply(u"updateCaseStatut.php"_s, u"succes"_s);
        fake->reply(u"insertSendSms.php"_s, u"succes"_s);
        CalendarWidget *calendar = nom == u"Tous"_s ? main->calendarArea()->groomerCalendars().value(1)
                                                    : main->calendarArea()->singleCalendar();
        QVERIFY(calendar && calendar->isVisible());
        focusOn(calendar, u"appointment"_s);
        // The focused child's name holds the value from before the change. reads is the name
        // expected after the reload: the same text with was replaced by now.
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(calendar);
        QVERIFY(access->focusChild());
        const QString named = access->focusChild()->text(QAccessible::Name);
        QVERIFY2(named.contains(was), qPrintable(named));
        const QString reads = QString(named).replace(was, now);

        // The service holds the change from now on.
        appointment.insert(field, after);
        cells = {appointment};
        // The load count is taken and heard events are cleared here, so only what follows the
        // change is checked.
        const int loads = fake->count(CannedSalon::kCalendar);
        HeardEvents::clear();
        if (item.isEmpty()) {
            main->frame().onPressFabRefresh();
        } else {
            QTest::keyClick(calendar, Qt::Key_Menu);
            QTRY_VERIFY(menu());
            // Up to twenty Right presses, the size of the appointment menu, walk from the first
            // item to the one titled item. A focus that is not a menu item fails at once.
            for (int i = 0; i < 20; ++i) {
                auto *focused = qobject_cast<MenuItemWidget *>(QApplication::focusWidget());
                QVERIFY(focused);
                if (focused->item().menuTitle() == item)
                    break;
                QTest::keyClick(focused, Qt::Key_Right);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTRY_COMPARE(fake->count(u"updateCaseStatut.php"_s), 1);
            // The post carries the new status id.
            QCOMPARE(fake->last(u"updateCaseStatut.php"_s).field(u"idStatut"_s), after);
        }
        // A new calendar load shows the reload happened. After that, the focus must come back to
        // the calendar.
        QTRY_VERIFY(fake->count(CannedSalon::kCalendar) > loads);
        waitForRest();
        QTRY_VERIFY(calendar->hasFocus());

        QTRY_VERIFY(access->focusChild());
        QCOMPARE(access->focusChild()->text(QAccessible::Name), reads);
        // What the calendar told of its items, in order, names as they were
        // then: last, the new name, then the focus on it.
        const QStringList last{u"name: "_s + reads, u"focus: "_s + reads};
        QStringList told;
        // Rebuilt on each retry from every heard event. It keeps only name changes, and focus on a
        // child (index 0 or more), from this calendar. It passes when the last two are the new
        // name and then the focus on it; earlier events, such as the focus before the change, are
        // ignored.
        const auto hear = [&] {
            told.clear();
            for (const HeardEvent &e : HeardEvents::all()) {
                if (e.object == calendar && e.type == QAccessible::NameChanged)
                    told << u"name: "_s + e.name;
                else if (e.object == calendar && e.type == QAccessible::Focus && e.child >= 0)
                    told << u"focus: "_s + e.name;
            }
            return told.mid(told.size() - 2) == last;
        };
        // Retries until the events arrive or time runs out, and reports what was heard on failure.
        QTRY_VERIFY2(hear(), qPrintable(told.join(u" | "_s)));
    }
};

BRINDEL_TEST_MAIN(TestCalendarKeyboard)
#include "tst_calendarkeyboard.moc"
