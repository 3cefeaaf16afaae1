/*
 * Exercises the schedule-template rules: building a week of default hours, decoding the server's
 * item rows into one day's opening, closing, day-off flag and block list, adding and removing
 * blocks, stepping and reading HH:MM times, and checking or confirming a block. Each slot builds
 * its own week, so no state carries between tests. Decoding writes into a week that already holds
 * the salon's hours, so a data row expects those hours unless one of its rows overrides them. Rows
 * come from the fixtures' itemRow, given kind, start, end, weekday and an optional description.
 */
#include "support/testenv.h"

#include "schedulefixtures.h"

#include "pages/schedule/modelehorairerules.h"

#include <QtTest>

namespace {

// Every day opens at 09:00 and closes at 17:00. Decoded rows without -1 or -2 keep these hours,
// and the untouched days are checked against them.
ModeleHoraireWeek salonWeek()
{
    return ModeleHoraireWeek::withHours(QStringLiteral("09:00"), QStringLiteral("17:00"));
}

} // namespace

class TestModeleHoraireRules : public QObject
{
    Q_OBJECT

private slots:
    void aNewWeekHasTheSalonsHoursAndNothingElse()
    {
        const ModeleHoraireWeek week = ModeleHoraireWeek::withHours(QStringLiteral("08:30"), QStringLiteral("9h"));
        QCOMPARE(week.hreOuvertureJour, QStringList(7, QStringLiteral("08:30")));
        // Copied as they stand, even when not a time.
        QCOMPARE(week.hreFermetureJour, QStringList(7, QStringLiteral("9h")));
        // A new week has no day off and, for each of the seven days, an empty block list and an
        // empty tag list kept in step with it.
        QCOMPARE(week.congeJour, QList<bool>(7, false));
        QCOMPARE(week.listHoraireItem.size(), 7);
        QCOMPARE(week.listTagHoraireItem, QList<QStringList>(7));
        // Day labels run from DIM at index 0 to SAM at index 6, the same indices the rows' weekday
        // field selects.
        QCOMPARE(jourLabel(0), QStringLiteral("DIM"));
        QCOMPARE(jourLabel(6), QStringLiteral("SAM"));
    }

    void decode_data()
    {
        QTest::addColumn<QList<ModeleHoraireItemInfo>>("rows");
        QTest::addColumn<QString>("ouverture");
        QTest::addColumn<QString>("fermeture");
        QTest::addColumn<bool>("conge");
        QTest::addColumn<QStringList>("tags");

        // Weekday "1" lands in index 1 of every per-day list, which is where decode reads its
        // results.
        const QString lundi = QStringLiteral("1");
        // Hours come as decimal hours: 8.5 is 8 h plus 0.5×60 = 30 min, giving 08:30, and 17.75
        // gives 17:45. The -1 row's end and the -2 row's start are the values that set the day.
        QTest::newRow("-1 gives the opening from its end, -2 the closing from its start")
            << QList{itemRow("-1", "0", "8.5", lundi), itemRow("-2", "17.75", "24", lundi)} << "08:30" << "17:45" << false
            << QStringList();
        // The -5 row runs from 8.5 to 17.75, exactly the decoded opening to closing, so it marks
        // the day off instead of adding a block.
        QTest::newRow("-5 across the whole opening is a day off, no tag")
            << QList{itemRow("-1", "0", "8.5", lundi), itemRow("-2", "17.75", "24", lundi), itemRow("-5", "8.5", "17.75", lundi)}
            << "08:30" << "17:45" << true << QStringList();
        // A -5 row shorter than the day becomes an ordinary block, tagged as its description
        // followed by start-end in HH:MM.
        QTest::newRow("-5 within the day is a block")
            << QList{itemRow("-1", "0", "8.5", lundi), itemRow("-2", "17.75", "24", lundi),
                     itemRow("-5", "12", "13", lundi, QStringLiteral("Dîner"))}
            << "08:30" << "17:45" << false << QStringList{QStringLiteral("Dîner 12:00-13:00")};
        // With no -1 or -2 rows, the -5 row is matched against the hours already in the week,
        // 09:00 to 17:00.
        QTest::newRow("-5 over the salon's hours on a day without -1 and -2")
            << QList{itemRow("-5", "9", "17", lundi)} << "09:00" << "17:00" << true << QStringList();
        // Both -1 rows apply in order, so the second end, 10.25 = 10:15, is the one left.
        QTest::newRow("a later row of the same kind wins")
            << QList{itemRow("-1", "0", "8", lundi), itemRow("-1", "0", "10.25", lundi)} << "10:15" << "17:00" << false
            << QStringList();
        // Although the -5 row comes first, it is matched against the 10:00 and 16:00 set by the
        // later rows, so the comparison runs once all hour rows are read.
        QTest::newRow("the -5 row is compared after every hour row, whatever the order")
            << QList{itemRow("-5", "10", "16", lundi), itemRow("-1", "0", "10", lundi), itemRow("-2", "16", "24", lundi)}
            << "10:00" << "16:00" << true << QStringList();
        // Kinds other than -1, -2 and -5 are kept as blocks in the order received, not sorted by
        // start time: 14:00 stays before 10:00.
        QTest::newRow("other kinds are blocks in reply order")
            << QList{itemRow("7", "14", "14.5", lundi, QStringLiteral("Appel")), itemRow("3", "10", "10.25", lundi, QStringLiteral("Café"))}
            << "09:00" << "17:00" << false
            << QStringList{QStringLiteral("Appel 14:00-14:30"), QStringLiteral("Café 10:00-10:15")};
        // Rows for weekday "7" or an empty weekday change nothing, including a -5 row that would
        // otherwise match the day's hours.
        QTest::newRow("weekday 7 or empty is left out")
            << QList{itemRow("-1", "0", "6", "7"), itemRow("-2", "12", "24", ""), itemRow("3", "10", "11", "7"),
                     itemRow("-5", "9", "17", "")}
            << "09:00" << "17:00" << false << QStringList();
        // An unreadable start is taken as 0 hours.
        QTest::newRow("an hour that is not a number shows 00:00")
            << QList{itemRow("3", "midi", "13", lundi, QStringLiteral("Pause"))} << "09:00" << "17:00" << false
            << QStringList{QStringLiteral("Pause 00:00-13:00")};
    }

    void decode()
    {
        QFETCH(QList<ModeleHoraireItemInfo>, rows);
        QFETCH(QString, ouverture);
        QFETCH(QString, fermeture);
        QFETCH(bool, conge);
        QFETCH(QStringList, tags);

        // Each row starts from the salon week, so the untouched fields are expected to read 09:00
        // and 17:00.
        ModeleHoraireWeek week = salonWeek();
        decodeModeleHoraireItems(week, rows);
        QCOMPARE(week.hreOuvertureJour.at(1), ouverture);
        QCOMPARE(week.hreFermetureJour.at(1), fermeture);
        QCOMPARE(week.congeJour.at(1), conge);
        QCOMPARE(week.listTagHoraireItem.at(1), tags);
        // Blocks and their tags are parallel lists, so their sizes must match.
        QCOMPARE(week.listHoraireItem.at(1).size(), tags.size());
        // Nothing reaches another day.
        for (int jour : {0, 2, 3, 4, 5, 6}) {
            QCOMPARE(week.hreOuvertureJour.at(jour), QStringLiteral("09:00"));
            QCOMPARE(week.hreFermetureJour.at(jour), QStringLiteral("17:00"));
            QVERIFY(!week.congeJour.at(jour));
            QVERIFY(week.listHoraireItem.at(jour).isEmpty());
        }
    }

    void decodedBlocksComeAfterTheUsersAndKeepTheirKind()
    {
        ModeleHoraireWeek week = salonWeek();
        // addBlock adds the editing placeholder: tag "éditer", id "0", no kind and no times.
        week.addBlock(3);
        // 12.5 decimal hours becomes 12:30.
        decodeModeleHoraireItems(week, {itemRow("4", "12.5", "13", "3", QStringLiteral("Dîner"))});
        QCOMPARE(week.listTagHoraireItem.at(3), (QStringList{QStringLiteral("éditer"), QStringLiteral("Dîner 12:30-13:00")}));
        // The decoded item keeps the row's kind "4" and its description, with the times rewritten
        // to HH:MM.
        const ModeleHoraireItemInfo &bloc = week.listHoraireItem.at(3).at(1);
        QCOMPARE(orEmpty(bloc.typeCase), QStringLiteral("4"));
        QCOMPARE(orEmpty(bloc.descFr), QStringLiteral("Dîner"));
        QCOMPARE(orEmpty(bloc.hreDebut), QStringLiteral("12:30"));
        QCOMPARE(orEmpty(bloc.hreFin), QStringLiteral("13:00"));
        const ModeleHoraireItemInfo &nouveau = week.listHoraireItem.at(3).at(0);
        QCOMPARE(orEmpty(nouveau.idModeleHoraireItem), QStringLiteral("0"));
        QVERIFY(orEmpty(nouveau.typeCase).isEmpty());
        QVERIFY(orEmpty(nouveau.hreDebut).isEmpty());
    }

    void removingKeepsTheOthersInOrder()
    {
        ModeleHoraireWeek week = salonWeek();
        decodeModeleHoraireItems(week, {itemRow("3", "10", "11", "2", QStringLiteral("A")),
                                        itemRow("3", "12", "13", "2", QStringLiteral("B")),
                                        itemRow("3", "14", "15", "2", QStringLiteral("C"))});
        // Removes index 1 of day 2 from both the item and the tag lists, so B goes and C moves up
        // to index 1.
        week.removeBlock(2, 1);
        QCOMPARE(week.listTagHoraireItem.at(2), (QStringList{QStringLiteral("A 10:00-11:00"), QStringLiteral("C 14:00-15:00")}));
        QCOMPARE(orEmpty(week.listHoraireItem.at(2).at(1).descFr), QStringLiteral("C"));
    }

    void steps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("expected");
        // 12:00 plus 5 minutes three times gives 12:15.
        QTest::newRow("plus three times on 12:00") << "12:00" << 5 << 3 << "12:15";
        // Steps wrap within the day: 00:00 − 5 gives 23:55 and 23:55 + 5 gives 00:00.
        QTest::newRow("minus on 00:00 wraps back") << "00:00" << -5 << 1 << "23:55";
        QTest::newRow("plus on 23:55 wraps forward") << "23:55" << 5 << 1 << "00:00";
        // The step is added as it stands, with no rounding to a multiple of five.
        QTest::newRow("off the grid stays off it") << "09:03" << 5 << 1 << "09:08";
        // Unreadable text is read as 12:00 first, so −5 gives 11:55.
        QTest::newRow("not a time starts at noon") << "" << -5 << 1 << "11:55";
    }

    void steps()
    {
        QFETCH(QString, start);
        QFETCH(int, minutes);
        QFETCH(int, times);
        QFETCH(QString, expected);
        QString text = start;
        // Each call takes the previous result, chaining the steps.
        for (int i = 0; i < times; ++i)
            text = stepTime(text, minutes);
        QCOMPARE(text, expected);
    }

    void aPickerStartsAtTheFieldsTimeOrNoon()
    {
        QCOMPARE(timeOfField(QStringLiteral("08:45")), QTime(8, 45));
        // Only the two-digit hour form parses; "9:00" falls back to noon, as an empty field does.
        QCOMPARE(timeOfField(QStringLiteral("9:00")), QTime(12, 0));
        QCOMPARE(timeOfField(QString()), QTime(12, 0));
    }

    void aBlockEndsAfterItStarts_data()
    {
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("doit suivre l'heure de début");
        QTest::newRow("in order") << "12:00" << "13:00" << "";
        QTest::newRow("five minutes") << "23:50" << "23:55" << "";
        QTest::newRow("ends before it starts") << "13:00" << "12:00" << refused;
        QTest::newRow("ends as it starts") << "12:00" << "12:00" << refused;
        // An end of 00:00 counts as the start of the day, so it precedes 17:00 and is refused.
        QTest::newRow("ends at midnight") << "17:00" << "00:00" << refused;
        // When the start cannot be read, the check returns no message.
        QTest::newRow("a time not read") << "" << "12:00" << "";
    }

    void aBlockEndsAfterItStarts()
    {
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(QString, message);
        QCOMPARE(blocFinError(debut, fin), message);
    }

    void okTakesTheFirstKindOfTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::newRow("a kind of the list") << "Dîner" << "4";
        // "Pause" names kinds 3 and 5; the first in list order wins.
        QTest::newRow("two kinds of one name: the first") << "Pause" << "3";
        // A name matching no kind, whether typed or empty, yields no block.
        QTest::newRow("a typed name") << "Sieste" << "";
        QTest::newRow("the empty kind of a new block") << "" << "";
    }

    void okTakesTheFirstKindOfTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        const QList<TypeCaseInfo> kinds{kindOf("3", "Pause"), kindOf("4", "Dîner"), kindOf("5", "Pause")};
        // Is false when no kind matches the name; otherwise it holds a block with that kind, the
        // name as description and the two times.
        const auto bloc = confirmedBloc(kinds, name, QStringLiteral("12:00"), QStringLiteral("13:00"));
        if (id.isEmpty()) {
            QVERIFY(!bloc);
            return;
        }
        QVERIFY(bloc);
        QCOMPARE(orEmpty(bloc->typeCase), id);
        QCOMPARE(orEmpty(bloc->descFr), name);
        QCOMPARE(orEmpty(bloc->hreDebut), QStringLiteral("12:00"));
        QCOMPARE(orEmpty(bloc->hreFin), QStringLiteral("13:00"));
        // The label is the name, a space, then start-end.
        QCOMPARE(blocLabel(name, QStringLiteral("12:00"), QStringLiteral("13:00")), name + QStringLiteral(" 12:00-13:00"));
    }
};

BRINDEL_TEST_MAIN(TestModeleHoraireRules)
#include "tst_modelehorairerules.moc"
