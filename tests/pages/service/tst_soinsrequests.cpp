/*
 * Checks the pure request helpers of the service page. Each builder turns a license key and its
 * arguments into an ordered list of name/value pairs to post, and each reply reader decides
 * whether a reply can be used. Whole lists are compared, so the tests fix the order of the fields
 * as well as their values.
 */
#include "support/testenv.h"

#include "pages/service/soinsrequests.h"

#include <QtTest>

Q_DECLARE_METATYPE(FormFields)

class TestSoinsRequests : public QObject
{
    Q_OBJECT

private slots:
    void loads()
    {
        // The license always comes first. searchEspeceFields takes no search text and sends an
        // empty "search" field.
        QCOMPARE(getSoinsByIdFields("CLE", "7"), (FormFields{{"license", "CLE"}, {"idSoins", "7"}}));
        QCOMPARE(searchEspeceFields("CLE"), (FormFields{{"license", "CLE"}, {"search", ""}}));
        QCOMPARE(getCodeDisplayByIdEspeceFields("CLE", "2"), (FormFields{{"license", "CLE"}, {"idEspece", "2"}}));
        QCOMPARE(searchRaceFields("CLE", "Chien"), (FormFields{{"license", "CLE"}, {"search", "Chien"}}));
        QCOMPARE(getToiletteursFields("CLE"), (FormFields{{"license", "CLE"}}));
    }

    void anExistingService()
    {
        SoinsForm form;
        form.descSoins = QStringLiteral("Coupe & bain");
        form.codeSoins = QStringLiteral("CC");
        form.prix = QStringLiteral("12,5");
        form.minutes = QStringLiteral("90");
        form.soinsParents = QStringLiteral("[BS]");
        form.inactif = true;
        form.tempsAbsolu = true;
        form.isExtra = false;
        // The save builder renames and converts the form fields. prix is posted as tarifExtra
        // unchanged, comma included. Minutes become hours (90 gives 1.5). Each flag becomes "1" or
        // "0". The species id, race ids and groomer list are passed through from the arguments.
        // The expected list fixes the order of all 16 fields.
        QCOMPARE(updateSoinsFields("CLE", "7", form, "2", "12,40,9999999", "[AB][EF]"),
                 (FormFields{{"license", "CLE"},
                             {"idSoins", "7"},
                             {"descSoins", "Coupe & bain"},
                             {"codeSoins", "CC"},
                             {"idEspece", "2"},
                             {"tarifExtra", "12,5"},
                             {"soinsTempsExtra", "1.5"},
                             {"inactif", "1"},
                             {"tempsAbsolu", "1"},
                             {"tarifAbsolu", "0"},
                             {"allRaces", "0"},
                             {"dispoWeb", "0"},
                             {"raceIds", "12,40,9999999"},
                             {"isExtra", "0"},
                             {"toiletteurs", "[AB][EF]"},
                             {"idSoinsParent", "[BS]"}}));
    }

    void minutes_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("hours");
        // Hours are minutes divided by 60, so 45 gives 0.75. A whole result still keeps ".0" (120
        // gives "2.0"). A comma is read as the decimal point, so 45.5/60 gives 0.7583…. Text that
        // cannot be read becomes "0".
        QTest::newRow("45") << "45" << "0.75";
        QTest::newRow("90") << "90" << "1.5";
        QTest::newRow("120") << "120" << "2.0";
        QTest::newRow("45,5") << "45,5" << "0.7583333333333333";
        QTest::newRow("unreadable") << "abc" << "0";
    }

    void minutes()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, hours);
        SoinsForm form;
        form.minutes = minutes;
        const FormFields fields = updateSoinsFields("CLE", "0", form, "0", "9999999", "");
        // Index 6 is where soinsTempsExtra sits in the field order fixed by anExistingService.
        QCOMPARE(fields.at(6).first, QStringLiteral("soinsTempsExtra"));
        QCOMPARE(fields.at(6).second, hours);
    }

    void loadsReadOnlyA200()
    {
        // Of these four replies, only the last is accepted: a 200 status with an empty JSON array.
        // A 404, a reply flagged as failed, and a 200 whose body is a JSON object are all refused.
        QVERIFY(!readSoinsReply({true, 404, "[]", {}}));
        QVERIFY(!readEspeceReply({false, 0, {}, {}}));
        QVERIFY(!readSearchRaceReply({true, 200, "{}", {}}));
        QVERIFY(readToiletteursReply({true, 200, "[]", {}}));
    }
};

BRINDEL_TEST_MAIN(TestSoinsRequests)
#include "tst_soinsrequests.moc"
