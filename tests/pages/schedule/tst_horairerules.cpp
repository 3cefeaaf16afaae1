/*
 * Tests the schedule helpers that need no page. They cover the inclusive day list sent as text,
 * the template menu and name lookup, the order of the fields posted for inserting and deleting
 * grey cells, and how a save reply or a template list reply is read. Data-driven slots pair each
 * `_data` table with a body that fetches its columns by name.
 */
#include "support/testenv.h"

#include "schedulefixtures.h"

#include "pages/common/savereply.h"
#include "pages/schedule/horairerequests.h"
#include "pages/schedule/horairerules.h"

#include <QtTest>

// Every slot calls free functions directly, so no widget, fake service or event loop is involved.
class TestHoraireRules : public QObject
{
    Q_OBJECT

private slots:
    void dayList_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("expected");
        // Each date is written as yyyy-MM-dd followed by a semicolon, the last one included, so
        // one day still ends in ";".
        QTest::newRow("one day") << QDate(2024, 3, 15) << QDate(2024, 3, 15) << "2024-03-15;";
        QTest::newRow("three days") << QDate(2024, 11, 2) << QDate(2024, 11, 4)
                                    << "2024-11-02;2024-11-03;2024-11-04;";
        // Both the first and last dates are included and no day is skipped or repeated: Nov 2 to
        // Nov 5 gives four entries.
        QTest::newRow("across the autumn change")
            << QDate(2024, 11, 2) << QDate(2024, 11, 5) << "2024-11-02;2024-11-03;2024-11-04;2024-11-05;";
        QTest::newRow("across the spring change")
            << QDate(2024, 3, 9) << QDate(2024, 3, 11) << "2024-03-09;2024-03-10;2024-03-11;";
        QTest::newRow("across a year and a leap day")
            << QDate(2023, 12, 31) << QDate(2024, 1, 1) << "2023-12-31;2024-01-01;";
        // A range that runs backwards yields an empty string rather than an error.
        QTest::newRow("last before first") << QDate(2024, 3, 15) << QDate(2024, 3, 14) << "";
    }

    void dayList()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, expected);
        QCOMPARE(dayListText(first, last), expected);
    }

    void theMenuEndsWithTheDeletion()
    {
        // Two templates share the name "Semaine" so the lookups below show which one a name
        // resolves to.
        const QList<ModeleHoraireInfo> modeles{modeleOf("41", "Semaine"), modeleOf("42", "Été"), modeleOf("43", "Semaine")};
        // The deletion entry is appended after the templates in their given order, duplicates
        // kept, and is the only entry for an empty list.
        QCOMPARE(modeleMenuEntries(modeles), (QStringList{"Semaine", "Été", "Semaine", "Supression cases grises"}));
        QCOMPARE(modeleMenuEntries({}), QStringList{"Supression cases grises"});
        // With a duplicated name the first template's id is returned: "Semaine" gives 41, not 43.
        QCOMPARE(idModeleForName(modeles, QStringLiteral("Semaine")), QStringLiteral("41"));
        QCOMPARE(idModeleForName(modeles, QStringLiteral("Été")), QStringLiteral("42"));
        // An unknown name falls back to the id "0".
        QCOMPARE(idModeleForName(modeles, QStringLiteral("Hiver")), QStringLiteral("0"));
    }

    void fieldsInOrder()
    {
        // FormFields is compared as an ordered list, so the posting order of the keys is part of
        // what is checked, not just their values.
        QCOMPARE(insertCaseNaFromModeleFields("CLE", "41", "2024-03-15;", "7"),
                 (FormFields{{"license", "CLE"}, {"idModeleHoraire", "41"}, {"dates", "2024-03-15;"},
                             {"idToiletteur", "7"}}));
        QCOMPARE(deleteCaseNaByDatesFields("CLE", "2024-03-15", "2024-03-17", "1002"),
                 (FormFields{{"license", "CLE"}, {"dateDeb", "2024-03-15"}, {"dateFin", "2024-03-17"},
                             {"idToiletteur", "1002"}}));
    }

    void replies_data()
    {
        QTest::addColumn<bool>("received");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");
        QTest::newRow("succes") << true << "succes" << true << "";
        QTest::newRow("doublon") << true << "doublon" << false << "doublon de téléphone";
        // A reply starting with "error" has its full text appended to the toast.
        QTest::newRow("error, after a blank") << true << "error x" << false << "Erreur de sauvegarde error x";
        // A reply that never arrived gets its own message, separate from any text the service
        // might send.
        QTest::newRow("no reply") << false << "" << false << "Erreur de sauvegarde : le service web n'a pas répondu";
    }

    void replies()
    {
        QFETCH(bool, received);
        QFETCH(QString, reply);
        QFETCH(bool, saved);
        QFETCH(QString, toast);
        WebReply web;
        web.received = received;
        // A reply that was not received carries status 0, so this case has both flags showing no
        // answer.
        web.status = received ? 200 : 0;
        web.text = reply;
        const SaveReplyReading reading = readSaveReply(web, horaireSaveRules());
        QCOMPARE(reading.saved, saved);
        QCOMPARE(reading.toast, toast);
    }

    void templatesAreReadWhateverTheStatus()
    {
        WebReply web;
        web.received = true;
        web.status = 404;
        // A 404 whose body is still a JSON array is parsed and yields its one template.
        web.text = QStringLiteral(R"([{"idModeleHoraire":"41","nomModele":"Semaine"}])");
        QCOMPARE(readModeleHoraireReply(web).value_or(QList<ModeleHoraireInfo>()).size(), 1);
        web.text = QStringLiteral("<html>");
        // A body that is not a JSON array gives an empty optional, whatever the status.
        QVERIFY(!readModeleHoraireReply(web));
    }
};

BRINDEL_TEST_MAIN(TestHoraireRules)
#include "tst_horairerules.moc"
