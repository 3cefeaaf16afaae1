/*
 * Checks the animal page's request helpers without a server: the fields posted to load an animal,
 * the breeds and the save, and how the load and breed-list replies are read. Each helper is called
 * with fixed values and its result compared. The save's fields are compared as an ordered list, so
 * both names and order count.
 */
#include "support/testenv.h"

#include "pages/animal/animalrequests.h"

#include <QtTest>

// Registered so that FormFields, AnimalForm and WebReply can be columns of the data-driven tests
// below.
Q_DECLARE_METATYPE(FormFields)
Q_DECLARE_METATYPE(AnimalForm)
Q_DECLARE_METATYPE(WebReply)

class TestAnimalRequests : public QObject
{
    Q_OBJECT

    static AnimalForm sampleForm()
    {
        // A full form with 90 extra minutes and a note holding an ampersand, which the expected
        // fields keep as typed.
        AnimalForm form;
        form.nomAnimal = QStringLiteral("Pistache");
        form.race = QStringLiteral("Labrador");
        form.tarifExtra = QStringLiteral("5");
        form.tempsExtra = QStringLiteral("90");
        form.note = QStringLiteral("Mord & griffe");
        form.anniversaire = QStringLiteral("2019-06-01");
        form.toiletteurPref = QStringLiteral("Julie");
        form.dateRappel = QStringLiteral("2024-05-01");
        form.rappelAutorise = true;
        return form;
    }

private slots:
    void loads()
    {
        QCOMPARE(getAnimalByIdFields("CLE", "201"), (FormFields{{"license", "CLE"}, {"idAnimal", "201"}}));
        QCOMPARE(getRaceFields("CLE"), (FormFields{{"license", "CLE"}}));
    }

    void saveFields_data()
    {
        QTest::addColumn<QString>("idAnimal");
        QTest::addColumn<AnimalForm>("form");
        QTest::addColumn<FormFields>("fields");

        // A new, inactive animal: inactif turns actif to 0, both reminder flags flip, 20 minutes
        // become 20/60 hours, and Caniche is not in the one-breed list.
        AnimalForm inactive = sampleForm();
        inactive.inactif = true;
        inactive.rappelAutorise = false;
        inactive.rappelAEnvoyer = true;
        inactive.tempsExtra = QStringLiteral("20");
        inactive.race = QStringLiteral("Caniche");
        inactive.anniversaire = QString();

        // Labrador is in the given list, so idRace is its 12; 90 minutes become 1.5 hours; the
        // pictures passed as a.jpg and an empty name come last as image1 and image2.
        QTest::newRow("existing animal")
            << "201" << sampleForm()
            << FormFields{{"license", "CLE"},           {"idAnimal", "201"},       {"actif", "1"},
                          {"idClient", "101"},          {"nomAnimal", "Pistache"}, {"idRace", "12"},
                          {"tarifExtra", "5"},          {"soinsTempsExtra", "1.5"}, {"noteAnimal", "Mord & griffe"},
                          {"rappelAutorise", "1"},      {"rappelAEnvoyer", "0"},    {"dateRappel", "2024-05-01"},
                          {"codeDegriffe", ""},         {"codeDifficulte", ""},     {"anniversaireAnimal", "2019-06-01"},
                          {"toiletteurPref", "Julie"},  {"image1", "a.jpg"},        {"image2", ""}};
        // An unknown breed posts idRace -1, and an empty birthday an empty anniversaireAnimal.
        QTest::newRow("new inactive animal, unknown breed")
            << "0" << inactive
            << FormFields{{"license", "CLE"},          {"idAnimal", "0"},
                          {"actif", "0"},              {"idClient", "101"},
                          {"nomAnimal", "Pistache"},   {"idRace", "-1"},
                          {"tarifExtra", "5"},         {"soinsTempsExtra", "0.3333333333333333"},
                          {"noteAnimal", "Mord & griffe"}, {"rappelAutorise", "0"},
                          {"rappelAEnvoyer", "1"},     {"dateRappel", "2024-05-01"},
                          {"codeDegriffe", ""},        {"codeDifficulte", ""},
                          {"anniversaireAnimal", ""},  {"toiletteurPref", "Julie"},
                          {"image1", "a.jpg"},         {"image2", ""}};
    }

    void saveFields()
    {
        QFETCH(QString, idAnimal);
        QFETCH(AnimalForm, form);
        QFETCH(FormFields, fields);
        RaceInfo labrador;
        labrador.idRace = QStringLiteral("12");
        labrador.nomRaceFr = QStringLiteral("Labrador");
        // Only Labrador, id 12, is in the breed list; client 101 and the two pictures are the same
        // for both rows.
        QCOMPARE(updateAnimalFields("CLE", idAnimal, "101", form, {labrador}, {"a.jpg", ""}), fields);
    }

    void minutesToHours_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("hours");
        QTest::newRow("90") << "90" << "1.5";
        // Whole hours keep one decimal, 0 giving 0.0 and 60 giving 1.0, while 20 minutes give
        // every digit of 20/60.
        QTest::newRow("0") << "0" << "0.0";
        QTest::newRow("20") << "20" << "0.3333333333333333";
        QTest::newRow("60") << "60" << "1.0";
    }

    void minutesToHours()
    {
        QFETCH(QString, minutes);
        QFETCH(QString, hours);
        AnimalForm form = sampleForm();
        form.tempsExtra = minutes;
        const FormFields fields = updateAnimalFields("CLE", "0", "1", form, {}, {});
        // soinsTempsExtra is the eighth field, index 7, in the order the save posts them.
        QCOMPARE(fields.at(7).first, QStringLiteral("soinsTempsExtra"));
        QCOMPARE(fields.at(7).second, hours);
    }

    void animalReply_data()
    {
        QTest::addColumn<WebReply>("reply");
        QTest::addColumn<int>("count"); // -1: the load failed
        QTest::newRow("one animal") << WebReply{true, 200, R"([{"idAnimal":"201","nomAnimal":"Rex"}])", {}} << 1;
        QTest::newRow("none: a new animal") << WebReply{true, 200, "[]", {}} << 0;
        // A reply that never arrived, a status other than 200 or a body that is not a JSON array
        // reads as a failed load, unlike an empty list, which means a new animal.
        QTest::newRow("no reply") << WebReply{false, 0, {}, "refused"} << -1;
        QTest::newRow("failing status") << WebReply{true, 500, "[]", {}} << -1;
        QTest::newRow("unreadable body") << WebReply{true, 200, "<html>", {}} << -1;
    }

    void animalReply()
    {
        QFETCH(WebReply, reply);
        QFETCH(int, count);
        const auto animals = readAnimalReply(reply);
        QCOMPARE(animals ? int(animals->size()) : -1, count);
    }

    void breedListIsReadWhateverTheStatus()
    {
        // The breed list is read from its body even under status 404; only a reply that never came
        // fails.
        const auto races = readRaceListReply({true, 404, R"([{"idRace":"1","nomRaceFr":"Labrador"}])", {}});
        QVERIFY(races);
        QCOMPARE(races->size(), 1);
        QVERIFY(!readRaceListReply({false, 0, {}, {}}));
    }
};

BRINDEL_TEST_MAIN(TestAnimalRequests)
#include "tst_animalrequests.moc"
