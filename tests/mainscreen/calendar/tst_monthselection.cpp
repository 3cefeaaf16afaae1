#include "calendartapstest.h"

#include "mainscreen/frame/frameactions.h"
#include "mainscreen/session/navigation.h"
#include "platform/calendar/access/calendaraccessibleitems.h"

using namespace Qt::StringLiterals;

// The month view selects one day: the day framed in its grid is the day its
// agenda lists and the day the week and day views open on; paging a month
// moves that day into the month shown.
class TestMonthSelection : public CalendarTapsTest
{
    Q_OBJECT

    // The calendars in front: the single one, or each groomer's under "Tous".
    QList<CalendarWidget *> shown() const
    {
        QList<CalendarWidget *> front;
        if (main->calendarArea()->singleCalendar()->isVisible())
            front << main->calendarArea()->singleCalendar();
        for (CalendarWidget *c : main->calendarArea()->groomerCalendars()) {
            if (c->isVisible())
                front << c;
        }
        return front;
    }

    void openOn(const QString &nom)
    {
        salon.answer(*fake);
        answerCells();
        fake->reply(CannedSalon::kReminders, QStringLiteral("[]"));
        fake->reply(CannedSalon::kBoardingCalendar, QStringLiteral("[]"));
        open(nom);
        QVERIFY(!shown().isEmpty());
    }

    void settle()
    {
        QTRY_VERIFY(calendarsSettled());
        waitForRest();
    }

    // The first and last dates of the latest calendar request.
    QString asked() const
    {
        const FakeRequest r = fake->last(CannedSalon::kCalendar);
        return r.field(QStringLiteral("dateDebut")) + QStringLiteral(" - ") + r.field(QStringLiteral("dateFin"));
    }

    // Every calendar in front frames `day` and its agenda lists it.
    void verifySelected(const QDate &day)
    {
        for (CalendarWidget *c : shown()) {
            QCOMPARE(c->selectedDate().date(), day);
            QCOMPARE(c->agendaDay(), day);
        }
    }

    void tapMonthDay(const QDate &day)
    {
        CalendarWidget *c = shown().last();
        QTRY_VERIFY(c->accessibleItem(calendarMonthCellKey(day)).has_value());
        QTest::mouseClick(c, Qt::LeftButton, {}, c->accessibleItem(calendarMonthCellKey(day))->rect.center().toPoint());
    }

private slots:
    void pagingMovesTheSelectedDay_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::newRow("one groomer") << QStringLiteral("Mathieu");
        QTest::newRow("Tous") << QStringLiteral("Tous");
    }

    // December, the 14th tapped, "<" three times: September selects its 1st,
    // and "Semaine" asks for that week.
    void pagingMovesTheSelectedDay()
    {
        QFETCH(QString, nom);
        openOn(nom);
        main->frame().jumpToDate(QDate(2026, 12, 16));
        main->frame().onSelectView(CalendarView::Month);
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-11-29 - 2027-01-09"));
        verifySelected(QDate(2026, 12, 16));

        // Under "Tous" a day tapped in one column is every column's.
        tapMonthDay(QDate(2026, 12, 14));
        verifySelected(QDate(2026, 12, 14));
        for (int i = 0; i < 3; ++i)
            main->frame().gotoPreviousCalendar();
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-08-30 - 2026-10-10"));
        verifySelected(QDate(2026, 9, 1));

        main->frame().onSelectView(CalendarView::Week);
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-08-30 - 2026-09-05"));
        QCOMPARE(main->navigation().state().dateSelected.date(), QDate(2026, 9, 1));

        // Back to the month and paged forward: October selects its 1st, and
        // "Jour" opens on it.
        main->frame().onSelectView(CalendarView::Month);
        settle();
        verifySelected(QDate(2026, 9, 1));
        main->frame().gotoNextCalendar();
        settle();
        QCOMPARE(asked(), QStringLiteral("2026-09-27 - 2026-11-07"));
        verifySelected(QDate(2026, 10, 1));
        main->frame().onSelectView(CalendarView::Day);
        settle();
        QCOMPARE(main->navigation().state().dateSelected.date(), QDate(2026, 10, 1));
        for (CalendarWidget *c : shown())
            QCOMPARE(c->visibleDates(), QList<QDate>{QDate(2026, 10, 1)});
    }

    void monthOfTheWeekShown_data() { pagingMovesTheSelectedDay_data(); }

    // From the week of 14 March 2027, "Mois" frames and lists the 14th, and
    // "Semaine" goes back to that week.
    void monthOfTheWeekShown()
    {
        QFETCH(QString, nom);
        openOn(nom);
        main->frame().jumpToDate(QDate(2027, 3, 14));
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-03-14 - 2027-03-20"));

        main->frame().onSelectView(CalendarView::Month);
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-02-28 - 2027-04-10"));
        verifySelected(QDate(2027, 3, 14));

        main->frame().onSelectView(CalendarView::Week);
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-03-14 - 2027-03-20"));
    }

    // A day of the neighbouring month shown in the grid is framed and listed
    // when tapped.
    void neighbouringDayTapped_data() { pagingMovesTheSelectedDay_data(); }

    void neighbouringDayTapped()
    {
        QFETCH(QString, nom);
        openOn(nom);
        main->frame().jumpToDate(QDate(2027, 3, 14));
        main->frame().onSelectView(CalendarView::Month);
        settle();
        tapMonthDay(QDate(2027, 2, 28));
        verifySelected(QDate(2027, 2, 28));
        main->frame().onSelectView(CalendarView::Week);
        settle();
        QCOMPARE(asked(), QStringLiteral("2027-02-28 - 2027-03-06"));
    }

    // A month day's cell says how many appointments the day has, not how many
    // entries: the closed hours before opening and after closing, lunch, the
    // day's note and the cancelled appointments' entry are drawn there too.
    void monthDaysCountTheirAppointments_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("name");
        QTest::newRow("one appointment among blocks, a note and a cancellation")
            << QDate(2026, 12, 15) << 6 << u"mardi 15 décembre, 1 rendez-vous"_s;
        QTest::newRow("blocks, a note and two cancellations")
            << QDate(2026, 12, 16) << 5 << u"mercredi 16 décembre, aucun rendez-vous"_s;
        QTest::newRow("three appointments and lunch") << QDate(2026, 12, 17) << 4
                                                      << u"jeudi 17 décembre, 3 rendez-vous"_s;
        QTest::newRow("an empty day") << QDate(2026, 12, 18) << 0 << u"vendredi 18 décembre, aucun rendez-vous"_s;
    }

    void monthDaysCountTheirAppointments()
    {
        QFETCH(QDate, date);
        QFETCH(int, entries);
        QFETCH(QString, name);
        const auto on = [](QJsonObject o, const QDate &d) {
            o.insert("dateJour", d.toString(Qt::ISODate));
            return o;
        };
        const auto cancelled = [](QJsonObject o) {
            o.insert("idStatut", "99");
            return o;
        };
        const auto blocks = [&](const QDate &d, const QString &id) {
            return QList<QJsonObject>{on(cell(id + u"o"_s, u"-1"_s, 0, 9), d), on(cell(id + u"d"_s, u"-3"_s, 12, 13), d),
                                      on(cell(id + u"f"_s, u"-2"_s, 17, 24), d),
                                      on(cell(id + u"n"_s, u"-99"_s, 0, 24), d)};
        };
        const QDate d15(2026, 12, 15), d16(2026, 12, 16), d17(2026, 12, 17);
        QList<QJsonObject> month = blocks(d15, u"15"_s) + blocks(d16, u"16"_s);
        month << on(rdv(u"601"_s, 10, 11, u"Julie"_s, u"Rex"_s), d15)
              << on(cancelled(rdv(u"602"_s, 14, 15, u"Marc"_s, u"Pixel"_s)), d15)
              << on(cancelled(rdv(u"603"_s, 10, 11, u"Léa"_s, u"Nala"_s)), d16)
              << on(cancelled(rdv(u"604"_s, 14, 15, u"Paul"_s, u"Moka"_s)), d16)
              << on(rdv(u"605"_s, 9, 10, u"Julie"_s, u"Rex"_s), d17)
              << on(rdv(u"606"_s, 10, 11, u"Marc"_s, u"Pixel"_s), d17)
              << on(rdv(u"607"_s, 13, 14, u"Léa"_s, u"Nala"_s), d17)
              << on(cell(u"17d"_s, u"-3"_s, 12, 13), d17);
        openOn(u"Mathieu"_s);
        // Each request gets the cells of the dates it asks for.
        fake->replyWith(CannedSalon::kCalendar, [month](const FakeRequest &r) {
            const QString from = r.field(u"dateDebut"_s), to = r.field(u"dateFin"_s);
            QJsonArray array;
            for (const QJsonObject &o : month) {
                const QString d = o.value("dateJour").toString();
                if (d >= from && d <= to)
                    array.append(o);
            }
            return FakeAnswer::text(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
        });
        main->frame().jumpToDate(QDate(2026, 12, 16));
        main->frame().onSelectView(CalendarView::Month);
        settle();
        QCOMPARE(asked(), u"2026-11-29 - 2027-01-09"_s);
        int drawn = 0;
        for (const CalendarCaseHorairePtr &e : calendar().listCalendarCaseHoraire)
            drawn += e->from.date() == date ? 1 : 0;
        QCOMPARE(drawn, entries);

        CalendarWidget *c = main->calendarArea()->singleCalendar();
        QTRY_VERIFY(c->accessibleItem(calendarMonthCellKey(date)).has_value());
        QCOMPARE(c->accessibleItem(calendarMonthCellKey(date))->name, name);
    }
};

BRINDEL_TEST_MAIN(TestMonthSelection)
#include "tst_monthselection.moc"
