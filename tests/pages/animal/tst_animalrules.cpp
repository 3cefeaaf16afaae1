/*
 * Checks the animal page's rules as plain functions against the shared breed fixtures. Covered are
 * the breed filter and its message, the price and length totals, the form for a new animal or a
 * loaded record, and where the date pickers open. Each case calls a function with fixed inputs,
 * including a fixed date passed as today, and compares its result.
 */
#include "support/testenv.h"

#include "pages/animal/animalrules.h"

#include <QtTest>

#include "animalfixtures.h"

namespace {
// Breed names in the order the filter returns them, orEmpty turning an absent French name into an
// empty string.
QStringList names(const QList<RaceInfo> &races)
{
    QStringList n;
    for (const RaceInfo &r : races)
        n << orEmpty(r.nomRaceFr);
    return n;
}
} // namespace

class TestAnimalRules : public QObject
{
    Q_OBJECT

private slots:
    void breedFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The filter matches anywhere in the name, folds case and accents on both sides and keeps
        // the list's order; the first match exists exactly when the filter finds any.
        QTest::newRow("an empty text matches every breed")
            << "" << QStringList{"Berger allemand", "Épagneul breton", "Labrador", "Retriever du Labrador"};
        QTest::newRow("contains, in list order") << "lab" << QStringList{"Labrador", "Retriever du Labrador"};
        QTest::newRow("case folded") << "LAB" << QStringList{"Labrador", "Retriever du Labrador"};
        QTest::newRow("accents folded both ways") << "epa" << QStringList{"Épagneul breton"};
        QTest::newRow("typed accent") << "ÉPAG" << QStringList{"Épagneul breton"};
        QTest::newRow("inside a word") << "rado" << QStringList{"Labrador", "Retriever du Labrador"};
        QTest::newRow("nothing") << "caniche" << QStringList{};
    }

    void breedFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QCOMPARE(names(animal::getFilteredListRaceInfo(kRaces, text)), found);
        QCOMPARE(firstRaceMatch(kRaces, text).has_value(), !found.isEmpty());
    }

    void totals_data()
    {
        QTest::addColumn<QString>("race");
        QTest::addColumn<QString>("tarifExtra");
        QTest::addColumn<QString>("tempsExtra");
        QTest::addColumn<std::optional<QString>>("prix");
        QTest::addColumn<std::optional<QString>>("duree");
        using T = std::optional<QString>;
        // With Labrador's 10.00 and 30 minutes, shown by the empty-extras row, 2.50 and 15 give
        // 12.50 and 45.
        QTest::newRow("15 extra minutes on a 0.5 h breed") << "Labrador" << "2.50" << "15" << T("12.50") << T("45");
        // Negative extras subtract: -5 and -30 give 20.00 and 60 for this breed.
        QTest::newRow("negative extras") << "Berger allemand" << "-5" << "-30" << T("20.00") << T("60");
        // A comma reads as the decimal point, and 7,5 extra minutes end in a whole total, here 53.
        QTest::newRow("comma decimal") << "Épagneul breton" << "1,25" << "7,5" << T("13.75") << T("53");
        // Unlike the filter, the totals look up the breed by its exact name, so a lower-case name
        // finds none and gives 0.00 and 0.
        QTest::newRow("no breed of that exact name") << "labrador" << "2" << "15" << T("0.00") << T("0");
        QTest::newRow("empty breed") << "" << "2" << "15" << T("0.00") << T("0");
        // Mended: an empty number stopped the totals.
        QTest::newRow("empty extras count as 0") << "Labrador" << "" << "" << T("10.00") << T("30");
        // A text that is no number gives no total at all, unlike an empty one, which counts as 0.
        QTest::newRow("unreadable extras leave the totals")
            << "Labrador" << "abc" << "1.2.3" << T() << T();
    }

    void totals()
    {
        QFETCH(QString, race);
        QFETCH(QString, tarifExtra);
        QFETCH(QString, tempsExtra);
        QFETCH(std::optional<QString>, prix);
        QFETCH(std::optional<QString>, duree);
        QCOMPARE(calculPrix(kRaces, race, tarifExtra), prix);
        QCOMPARE(calculDuree(kRaces, race, tempsExtra), duree);
    }

    void breedMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Race inexistante";
        QTest::newRow("no match") << "caniche" << "Race inexistante";
        // A partial name matching a breed gives no message; an empty text or no match gives Race
        // inexistante, as does any text against an empty list.
        QTest::newRow("partial") << "retr" << "";
    }

    void breedMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(raceMessage(kRaces, text), message);
        QCOMPARE(raceMessage({}, text), QStringLiteral("Race inexistante"));
    }

    void newAnimal()
    {
        // The date passed in becomes a new animal's reminder date, in ISO form.
        const AnimalForm form = newAnimalForm(QDate(2024, 3, 15));
        QCOMPARE(form.tempsExtra, QStringLiteral("0"));
        QCOMPARE(form.tarifExtra, QStringLiteral("0.00"));
        QCOMPARE(form.dateRappel, QStringLiteral("2024-03-15"));
        QVERIFY(form.nomAnimal.isEmpty() && form.totalPrix.isEmpty() && form.totalDuree.isEmpty());
        QVERIFY(form.anniversaire.isEmpty() && form.toiletteurPref.isEmpty());
        QVERIFY(!form.inactif && !form.rappelAutorise && !form.rappelAEnvoyer);
    }

    void formFromRecord()
    {
        AnimalInfo a;
        a.nomAnimal = QStringLiteral("Pistache");
        a.nomRace = QStringLiteral("Labrador");
        a.tarifExtra = QStringLiteral("5");
        a.soinsTempsExtra = QStringLiteral("0.25");
        a.tarifEstime = QStringLiteral("60.5");
        a.tempsEstime = QStringLiteral("1.5");
        a.note = QStringLiteral("Mord");
        a.anniversaireAnimal = QStringLiteral("2019-06-01");
        a.toiletteurPref = QStringLiteral("Julie");
        a.actif = QStringLiteral("0");
        a.rappelAEnvoyer = QStringLiteral("1");
        a.rappelAutorise = QStringLiteral("0");
        a.dateRappel = QStringLiteral("2024-05-01 00:00:00");
        // The price total is tarifEstime 60.5 plus tarifExtra 5, 65.50; the length total is
        // tempsEstime 1.5 h, 90 minutes, plus 0.25 h, 15 minutes, 105; dateRappel keeps its date
        // only, and actif 0 becomes inactif.
        const AnimalForm form = animalFormFromRecord(a, QDate(2024, 3, 15));
        QCOMPARE(form.nomAnimal, QStringLiteral("Pistache"));
        QCOMPARE(form.race, QStringLiteral("Labrador"));
        QCOMPARE(form.tarifExtra, QStringLiteral("5.00"));
        QCOMPARE(form.tempsExtra, QStringLiteral("15"));
        QCOMPARE(form.totalPrix, QStringLiteral("65.50"));
        QCOMPARE(form.totalDuree, QStringLiteral("105"));
        QCOMPARE(form.note, QStringLiteral("Mord"));
        QCOMPARE(form.anniversaire, QStringLiteral("2019-06-01"));
        QCOMPARE(form.toiletteurPref, QStringLiteral("Julie"));
        QCOMPARE(form.dateRappel, QStringLiteral("2024-05-01"));
        QVERIFY(form.inactif);
        QVERIFY(form.rappelAEnvoyer);
        QVERIFY(!form.rappelAutorise);
    }

    // Mended: an empty estimate stopped the load half way, leaving a form
    // that a save would post over the record.
    void recordWithEmptyNumbers()
    {
        AnimalInfo a;
        a.nomAnimal = QStringLiteral("Moka");
        a.tarifExtra = QStringLiteral("");
        a.tarifEstime = QStringLiteral("");
        a.soinsTempsExtra = QStringLiteral("0.5");
        a.actif = QStringLiteral("1");
        // Empty numbers read as 0: no estimate gives 0.00, soinsTempsExtra 0.5 h alone gives 30
        // minutes, and with no reminder date the date passed in is used.
        const AnimalForm form = animalFormFromRecord(a, QDate(2024, 3, 15));
        QCOMPARE(form.totalPrix, QStringLiteral("0.00"));
        QCOMPARE(form.totalDuree, QStringLiteral("30"));
        QCOMPARE(form.tarifExtra, QStringLiteral("0.00"));
        QCOMPARE(form.dateRappel, QStringLiteral("2024-03-15"));
        QVERIFY(!form.inactif);
    }

    void pickerStarts()
    {
        const QDate today(2024, 3, 15);
        QCOMPARE(birthdayPickerStart(QStringLiteral("2019-06-01")), QDate(2019, 6, 1));
        // An empty or unreadable birthday opens the picker on 2000-01-01; an empty reminder opens
        // on the day passed in.
        QCOMPARE(birthdayPickerStart(QString()), QDate(2000, 1, 1));
        QCOMPARE(birthdayPickerStart(QStringLiteral("juin")), QDate(2000, 1, 1));
        QCOMPARE(reminderPickerStart(QStringLiteral("2024-05-01"), today), QDate(2024, 5, 1));
        QCOMPARE(reminderPickerStart(QString(), today), today);
    }
};

BRINDEL_TEST_MAIN(TestAnimalRules)
#include "tst_animalrules.moc"
