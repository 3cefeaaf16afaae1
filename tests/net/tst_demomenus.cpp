/*
 * Long-presses the demo calendar shown by DemoScreenFixture, picks items from the popup menu that
 * opens, then waits for the reloaded entries to show the result. longPress sends a pointer-down
 * and then a long-press for a time cell or, given an entry, for that entry. choose clicks a menu
 * item by its title and waits for the menu to close. find and weekday search the entries and days
 * currently loaded. The tests add a lunch block, copy and paste an appointment, then cut and paste
 * it.
 */
#include "demoscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "mainscreen/calendar/copiercollerbar.h"
#include "mainscreen/maincalendar.h"
#include "net/webservice.h"
#include "platform/calendar/calendarwidget.h"
#include "platform/installsettings.h"
#include "platform/preferencestore.h"
#include "widgets/menu_item_widget.h"
#include "widgets/popup_menu.h"
#include "widgets/toast.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The long-press menus of scripts/run on the demo service: what they add,
// copy and move shows after the calendar reloads.
class TestDemoMenus : public QObject, public DemoScreenFixture
{
    Q_OBJECT

private:
    void longPress(const QDateTime &at, const CalendarCaseHorairePtr &entry = {})
    {
        CalendarWidget *single = main->calendarArea()->singleCalendar();
        // The long-press is preceded by a pointer-down on the calendar, in global coordinates.
        emit single->pointerDown(single->mapToGlobal(QPoint(300, 300)));
        CalendarTapDetails details;
        // With an entry, the press targets that entry and carries it; otherwise it targets the
        // empty time cell at `at`.
        details.target = entry ? CalendarTarget::Entry : CalendarTarget::TimeCell;
        details.dateTime = at;
        if (entry)
            details.entries = {entry};
        emit single->longPressed(details);
    }

    void choose(const QString &label)
    {
        QTRY_VERIFY(!openLayers<PopupMenu>(window).isEmpty());
        for (MenuItemWidget *cell : openLayers<PopupMenu>(window).last()->cells()) {
            if (cell->item().menuTitle() == label) {
                QTest::mouseClick(cell, Qt::LeftButton);
                // The click must close the menu; the wait keeps the next step from finding the old
                // menu.
                QTRY_VERIFY(openLayers<PopupMenu>(window).isEmpty());
                return;
            }
        }
        // No title matched, so the test fails and names the label.
        QFAIL(qPrintable(u"no item "_s + label));
    }

    CalendarCaseHorairePtr find(const std::function<bool(const CalendarCaseHoraire &)> &wanted) const
    {
        // Returns the first entry passing `wanted`, or a null pointer. The list is reread on each
        // call, so QTRY can poll through it.
        for (const CalendarCaseHorairePtr &e : calendar().listCalendarCaseHoraire) {
            if (wanted(*e))
                return e;
        }
        return {};
    }

    // A weekday shown, other than the one of `other`.
    QDate weekday(const QDate &other = QDate()) const
    {
        for (const QDateTime &d : calendar().visibleDates->visibleDates) {
            // Monday to Friday only, dayOfWeek 1 to 5; returns an invalid date if no such day is
            // shown.
            if (d.date().dayOfWeek() <= 5 && d.date() != other)
                return d.date();
        }
        return QDate();
    }

private slots:
    void init()
    {
        windowSize = QSize(1280, 800);
        openOnDemo();
    }

    void cleanup()
    {
        ToastView::dismiss();
        closeDemo();
    }

    void aLunchAddedShowsAfterTheReload()
    {
        // 15:15 on a shown weekday. "Dîner" adds a type "-3" entry there lasting one hour, so from
        // 15:15 to 16:15.
        const QDateTime at(weekday(), QTime(15, 15));
        longPress(at);
        choose(u"Dîner"_s);
        QTRY_VERIFY(find([&](const CalendarCaseHoraire &e) { return e.typeCase == u"-3"_s && e.from == at; }));
        QCOMPARE(find([&](const CalendarCaseHoraire &e) { return e.typeCase == u"-3"_s && e.from == at; })->to,
                 at.addSecs(3600));
    }

    void aCopyShowsElsewhereAndACutMoves()
    {
        QTRY_VERIFY(find([](const CalendarCaseHoraire &e) { return e.typeCase == u"1"_s; }));
        const CalendarCaseHorairePtr rdv = find([](const CalendarCaseHoraire &e) { return e.typeCase == u"1"_s; });
        const QString animal = orEmpty(rdv->caseHoraire->nomAnimal);
        const QString id = rdv->idCaseHoraire;
        longPress(rdv->from, rdv);
        choose(u"Copier"_s);
        // After "Copier", the copy/paste bar is shown.
        QTRY_VERIFY(main->menus().state().flushbarCopierColler);

        // The paste goes to another shown weekday at 18:00, so it cannot land on the original.
        const QDateTime copyAt(weekday(rdv->from.date()), QTime(18, 0));
        longPress(copyAt);
        choose(u"Coller"_s);
        const auto copied = [&](const CalendarCaseHoraire &e) {
            return e.typeCase == u"1"_s && e.from == copyAt && orEmpty(e.caseHoraire->nomAnimal) == animal;
        };
        QTRY_VERIFY(find(copied));
        // A copy is a new entry with its own id, and the original stays.
        QVERIFY(find(copied)->idCaseHoraire != id);
        QVERIFY(find([&](const CalendarCaseHoraire &e) { return e.idCaseHoraire == id; }));
        // After a copy is pasted, the bar stays up, so more pastes can follow.
        QVERIFY(main->menus().state().flushbarCopierColler);

        longPress(rdv->from, rdv);
        choose(u"Couper"_s);
        // "Couper" sets clipboard mode 21; after the paste the mode returns to 0 and the bar goes
        // away.
        QTRY_COMPARE(main->menus().state().modePressePapier, 21);
        const QDateTime cutAt(copyAt.date(), QTime(19, 0));
        longPress(cutAt);
        choose(u"Coller"_s);
        // A cut moves the same entry: its id is unchanged, and it now starts at 19:00 on the
        // copy's day.
        QTRY_VERIFY(find([&](const CalendarCaseHoraire &e) { return e.idCaseHoraire == id && e.from == cutAt; }));
        QTRY_VERIFY(!main->menus().state().flushbarCopierColler);
        QCOMPARE(main->menus().state().modePressePapier, 0);
    }
};

BRINDEL_TEST_MAIN(TestDemoMenus)
#include "tst_demomenus.moc"
