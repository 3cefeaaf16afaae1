/*
 * Checks the request builders and reply readers behind the breed page: the fields of each load,
 * the insertRace fields built from a RaceForm and a size class, and that each reader returns a
 * value only for a good reply whose body parses.
 */
#include "support/testenv.h"

#include "pages/breed/racerequests.h"

#include "breedfixtures.h"

#include <QtTest>

// Registered so that QFETCH can carry these types through the data table.
Q_DECLARE_METATYPE(FormFields)
Q_DECLARE_METATYPE(RaceForm)

class TestRaceRequests : public QObject
{
    Q_OBJECT

private slots:
    void loads()
    {
        QCOMPARE(getTailleFields("CLE"), (FormFields{{"license", "CLE"}}));
        QCOMPARE(getRaceByIdFields("CLE", "5"), (FormFields{{"license", "CLE"}, {"idRace", "5"}}));
        QCOMPARE(getSoinsByIdEspeceFields("CLE", "2"), (FormFields{{"license", "CLE"}, {"idEspece", "2"}}));
    }

    void saveFields_data()
    {
        QTest::addColumn<QString>("idRace");
        QTest::addColumn<RaceForm>("form");
        QTest::addColumn<FormFields>("fields");
        RaceForm fresh;
        fresh.nomRace = QStringLiteral("Shih Tzu");
        fresh.espece = QStringLiteral("Petit chien");
        fresh.prix = QStringLiteral("7.00");
        fresh.minutes = QStringLiteral("45");
        // 45 minutes posts as 45/60 = 0.75 hours, and idTaille and idEspece are those of the size
        // class passed in.
        QTest::newRow("new breed, 45 minutes")
            << "0" << fresh
            << FormFields{{"license", "CLE"},     {"idRace", "0"},       {"actif", "1"},
                          {"nomRace", "Shih Tzu"}, {"nomRaceEn", "Shih Tzu"}, {"tarifExtra", "7.00"},
                          {"soinsTempsExtra", "0.75"}, {"idTaille", "1"},  {"idEspece", "1"},
                          {"soins", ""}};
        RaceForm inactive = fresh;
        inactive.inactif = true;
        inactive.minutes = QStringLiteral("12.5");
        inactive.prix = QStringLiteral("7");
        inactive.soins = QStringLiteral("[A][B]");
        // Inactif posts actif 0, the price goes out as typed, and 12.5 minutes becomes 12.5/60 at
        // full double precision.
        QTest::newRow("existing inactive breed, as typed")
            << "5" << inactive
            << FormFields{{"license", "CLE"},     {"idRace", "5"},       {"actif", "0"},
                          {"nomRace", "Shih Tzu"}, {"nomRaceEn", "Shih Tzu"}, {"tarifExtra", "7"},
                          {"soinsTempsExtra", "0.20833333333333334"}, {"idTaille", "1"}, {"idEspece", "1"},
                          {"soins", "[A][B]"}};
    }

    void saveFields()
    {
        QFETCH(QString, idRace);
        QFETCH(RaceForm, form);
        QFETCH(FormFields, fields);
        QCOMPARE(insertRaceFields("CLE", idRace, form, kTailles.first()), fields);
    }

    void loadsReadOnlyA200()
    {
        // A 500 status, a failed transfer and an unparsable 200 body each give no value.
        QVERIFY(!readRaceByIdReply({true, 500, "[]", {}}));
        QVERIFY(!readSoinsByEspeceReply({false, 0, {}, {}}));
        QVERIFY(!readTailleReply({true, 200, "erreur", {}}));
        // A parsed size list yields the names in reply order alongside the full records.
        const auto sizes = readTailleReply(
            {true, 200, R"([{"idTaille":"3","taille":"Chat","codeTaille":"C","idEspece":"2","espece":"Chat"}])", {}});
        QVERIFY(sizes);
        QCOMPARE(sizes->names, QStringList{"Chat"});
        QCOMPARE(orEmpty(sizes->list.first().idEspece), QStringLiteral("2"));
    }
};

BRINDEL_TEST_MAIN(TestRaceRequests)
#include "tst_racerequests.moc"
