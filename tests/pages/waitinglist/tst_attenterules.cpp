/*
 * Tests the pure rules behind the waiting-list page. It covers the kind of an entry taken from its
 * ids, groomer name-to-id mapping, the client and animal to pre-fill, animal hours turned into
 * minutes, and the service code kept after services load. It also checks form validation.
 * checkAttenteForm returns a message per field and can rewrite the form's race in place, so the
 * tests check both the messages and the form afterwards.
 */
#include "support/testenv.h"

#include "attentefixtures.h"

#include "pages/waitinglist/attenterules.h"

#include <QtTest>

// Registered so that std::optional<QString> can serve as a data column.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// kNoms and kIds are parallel lists, so position i of one pairs with position i of the other
// ("Tous" with "1001").
const QStringList kNoms{"Julie", "Marc", "Tous"};
const QStringList kIds{"7", "8", "1001"};

// Two breeds start with "Canich", so completion has to choose between them by their order here.
const QList<RaceInfo> kRaces{attenteRace("1", "Caniche nain"), attenteRace("2", "Caniche royal"),
                             attenteRace("3", "Chat")};

// This is the smallest form that passes: only the cell phone, no home phone, zero extra time and a
// breed and service from the lists.
AttenteForm validForm()
{
    AttenteForm f;
    f.telCell = "5145551234";
    f.prenomClient = "Geneviève";
    f.nomClient = "Bélanger";
    f.nomAnimal = "Biscuit";
    f.tarifExtra = "0.00";
    f.tempsExtra = "0";
    f.race = "Caniche nain";
    f.soins = "CC";
    return f;
}

} // namespace

class TestAttenteRules : public QObject
{
    Q_OBJECT

private slots:
    void kinds()
    {
        // Any idAttente other than "0" makes the entry Existante, whatever its idCase. With "0",
        // an idCase of "0" means a new entry, and any other idCase means one made from an
        // appointment.
        QCOMPARE(attenteKind("0", "0"), AttenteKind::Nouvelle);
        QCOMPARE(attenteKind("0", "5012"), AttenteKind::NouvelleDepuisRdv);
        QCOMPARE(attenteKind("31", "5012"), AttenteKind::Existante);
        QCOMPARE(attenteKind("31", "0"), AttenteKind::Existante);
    }

    void groomerName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nom");
        QTest::newRow("a groomer") << "8" << "Marc";
        QTest::newRow("every groomer") << "1001" << "Tous";
        // An id missing from kIds, or an empty id, gives an empty name rather than a wrong one.
        QTest::newRow("not in the list: nobody") << "99" << "";
        QTest::newRow("no id") << "" << "";
    }
    void groomerName()
    {
        QFETCH(QString, id);
        QFETCH(QString, nom);
        QCOMPARE(nomToiletteurFor(kIds, kNoms, id), nom);
    }

    void groomerId_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::newRow("a groomer") << "Julie" << std::optional<QString>("7");
        QTest::newRow("Tous") << "Tous" << std::optional<QString>("1001");
        // With no match, the function returns nothing, so a caller cannot post an id for a name
        // the list lacks.
        QTest::newRow("no name shown: none, never a made-up id") << "" << std::optional<QString>();
        QTest::newRow("a name the list lacks") << "Zoé" << std::optional<QString>();
    }
    void groomerId()
    {
        QFETCH(QString, nom);
        QFETCH(std::optional<QString>, id);
        QCOMPARE(idToiletteurFor(kNoms, kIds, nom), id);
        // The placeholder text shown before a groomer is picked is fixed.
        QCOMPARE(choisissezToiletteur(), QStringLiteral("Choisissez un toiletteur"));
    }

    void clientOfAnAppointment()
    {
        ClientInfo a = ClientInfo::empty();
        a.idClient = "301";
        ClientInfo b = ClientInfo::empty();
        b.idClient = "302";
        // The client whose id matches is returned. When none matches, the first client in the list
        // is used instead.
        QCOMPARE(clientForAppointment({a, b}, "302")->idClient, OptionalText("302"));
        QCOMPARE(clientForAppointment({a, b}, "999")->idClient, OptionalText("301"));
        // Nothing to fill: the page stays on a new client.
        QVERIFY(!clientForAppointment({}, "302"));
    }

    void animalChosen_data()
    {
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("position");
        // A shared name picks its last position (2, not 0). A missing name picks position 0. An
        // empty list picks nothing, which row four expresses as -1.
        QTest::newRow("the last of a shared name") << QStringList{"A", "B", "A", "Nouvel animal"} << "A" << 2;
        QTest::newRow("a name not there: the first") << QStringList{"A", "B", "Nouvel animal"} << "Z" << 0;
        QTest::newRow("no animals: the new-animal row") << QStringList{"Nouvel animal"} << "" << 0;
        QTest::newRow("none at all") << QStringList{} << "A" << -1;
    }
    void animalChosen()
    {
        QFETCH(QStringList, noms);
        QFETCH(QString, nom);
        QFETCH(int, position);
        // value_or(-1) maps an empty result onto the int column. The cast matches the qsizetype
        // position that the function returns.
        QCOMPARE(animalToChoose(noms, nom).value_or(-1), qsizetype(position));
    }

    void animalMinutes_data()
    {
        QTest::addColumn<OptionalText>("hours");
        QTest::addColumn<QString>("minutes");
        // Hours are multiplied by 60 and rounded: 0.3333 × 60 = 19.998 gives "20". A comma is read
        // as the decimal point. Unreadable or absent text gives "0".
        QTest::newRow("0.25") << OptionalText("0.25") << "15";
        QTest::newRow("0.3333") << OptionalText("0.3333") << "20";
        QTest::newRow("comma") << OptionalText("0,5") << "30";
        QTest::newRow("negative") << OptionalText("-0.25") << "-15";
        QTest::newRow("unreadable") << OptionalText("abc") << "0";
        QTest::newRow("absent") << OptionalText() << "0";
    }
    void animalMinutes()
    {
        QFETCH(OptionalText, hours);
        QFETCH(QString, minutes);
        QCOMPARE(animalMinutesText(hours), minutes);
    }

    void soinsAfterServicesLoad_data()
    {
        QTest::addColumn<QString>("soins");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<std::optional<QString>>("appointmentCode");
        QTest::addColumn<QString>("expected");
        // A code from an appointment always wins, even when the loaded list lacks it. Otherwise,
        // the current code is kept only if the list offers it, and is emptied if not.
        QTest::newRow("offered: kept") << "CC" << QStringList{"BS", "CC"} << std::optional<QString>() << "CC";
        QTest::newRow("not offered: emptied") << "CC" << QStringList{"BS"} << std::optional<QString>() << "";
        QTest::newRow("from an appointment: its code again")
            << "" << QStringList{"BS", "CC"} << std::optional<QString>("CC") << "CC";
        QTest::newRow("from an appointment, even when the list lacks it")
            << "CC" << QStringList{"BS"} << std::optional<QString>("CC") << "CC";
    }
    void soinsAfterServicesLoad()
    {
        QFETCH(QString, soins);
        QFETCH(QStringList, codes);
        QFETCH(std::optional<QString>, appointmentCode);
        QFETCH(QString, expected);
        QCOMPARE(soinsAfterLoad(soins, codes, appointmentCode), expected);
    }

    void aValidFormPasses()
    {
        AttenteForm f = validForm();
        QVERIFY(checkAttenteForm(f, kRaces, {"BS", "CC"}).isValid());
    }

    void formChecks_data()
    {
        QTest::addColumn<QString>("telMaison");
        QTest::addColumn<QString>("telCell");
        QTest::addColumn<QString>("maisonMessage");
        QTest::addColumn<QString>("cellMessage");
        const QString auMoins = QStringLiteral("au moins un numéro doit être spécifié");
        // With both phones empty, each field carries the same message. The dashed number has
        // twelve characters and is refused on its length. The ten characters with a letter are
        // refused on their characters.
        QTest::newRow("both empty") << "" << "" << auMoins << auMoins;
        QTest::newRow("only the cell, ten digits") << "" << "5145551234" << "" << "";
        QTest::newRow("dashes") << "514-555-1234" << "" << "doit contenir 10 chiffres." << "";
        QTest::newRow("a letter") << "514555123a" << "" << "a des caractères invalides" << "";
    }
    void formChecks()
    {
        QFETCH(QString, telMaison);
        QFETCH(QString, telCell);
        QFETCH(QString, maisonMessage);
        QFETCH(QString, cellMessage);
        AttenteForm f = validForm();
        f.telMaison = telMaison;
        f.telCell = telCell;
        const AttenteFormMessages m = checkAttenteForm(f, kRaces, {"CC"});
        QCOMPARE(m.telMaison, maisonMessage);
        QCOMPARE(m.telCell, cellMessage);
    }

    // Each cleared required field gets "champ obligatoire", and any message at all makes isValid
    // false.
    void requiredFields()
    {
        AttenteForm f = validForm();
        f.prenomClient.clear();
        f.nomAnimal.clear();
        f.tempsExtra.clear();
        f.nomClient = " "; // blanks count as filled
        const AttenteFormMessages m = checkAttenteForm(f, kRaces, {"CC"});
        QCOMPARE(m.prenomClient, QStringLiteral("champ obligatoire"));
        QCOMPARE(m.nomAnimal, QStringLiteral("champ obligatoire"));
        QCOMPARE(m.tempsExtra, QStringLiteral("champ obligatoire"));
        QCOMPARE(m.nomClient, QString());
        QVERIFY(!m.isValid());
    }

    void breedIsCompletedOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        // Typed text is matched case- and accent-blind against the start of a breed name, and is
        // completed to the first breed that matches in kRaces order. With no match, the text stays
        // as typed and is refused, even when it is empty.
        QTest::newRow("part of a name: the first breed") << "canich" << "" << "Caniche nain";
        QTest::newRow("accents and case aside") << "CHÂT" << "" << "Chat";
        QTest::newRow("no such breed") << "Licorne" << "Race inexistante" << "Licorne";
        QTest::newRow("empty") << "" << "Race inexistante" << "";
    }
    void breedIsCompletedOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        AttenteForm f = validForm();
        f.race = typed;
        QCOMPARE(checkAttenteForm(f, kRaces, {"CC"}).race, message);
        // The form passed in is changed by the check itself, so the completed race is read back
        // from f.
        QCOMPARE(f.race, after);
    }

    void soinsMustBeAmongTheLoadedServices_data()
    {
        QTest::addColumn<QString>("soins");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        // The service code must be among the loaded codes. While no codes have arrived, even "CC"
        // is refused.
        QTest::newRow("offered") << "CC" << QStringList{"CC"} << "";
        QTest::newRow("empty") << "" << QStringList{"CC"} << "champ obligatoire";
        QTest::newRow("an appointment's code the breed lacks") << "TC" << QStringList{"CC"} << "champ obligatoire";
        QTest::newRow("services not in yet") << "CC" << QStringList{} << "champ obligatoire";
    }
    void soinsMustBeAmongTheLoadedServices()
    {
        QFETCH(QString, soins);
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        AttenteForm f = validForm();
        f.soins = soins;
        QCOMPARE(checkAttenteForm(f, kRaces, codes).soins, message);
    }

    // Most fields copy across by name. The entry's noteClient1 fills noteClient, and its
    // codeDisplay fills soins.
    void anEntryFillsTheClientPart()
    {
        AttenteInfo e;
        e.telCell = "5145551234";
        e.telMaison = "4505550101";
        e.adresse = "4321, avenue du Parc";
        e.nomClient = "Tremblay";
        e.prenomClient = "Julie";
        e.noteClient1 = "Matins";
        e.codeDisplay = "CC";
        e.noteDispo = "Lundi";
        e.courriel = "julie@exemple.ca";
        e.nomAnimal = "Pistache";
        const AttenteForm f = attenteFormFromEntry(e);
        QCOMPARE(f.telCell, QStringLiteral("5145551234"));
        QCOMPARE(f.telMaison, QStringLiteral("4505550101"));
        QCOMPARE(f.adresse, QStringLiteral("4321, avenue du Parc"));
        QCOMPARE(f.nomClient, QStringLiteral("Tremblay"));
        QCOMPARE(f.prenomClient, QStringLiteral("Julie"));
        QCOMPARE(f.noteClient, QStringLiteral("Matins"));
        QCOMPARE(f.soins, QStringLiteral("CC"));
        QCOMPARE(f.noteDispo, QStringLiteral("Lundi"));
        QCOMPARE(f.courriel, QStringLiteral("julie@exemple.ca"));
        QCOMPARE(f.nomAnimal, QStringLiteral("Pistache"));
    }
};

// The moc output for the Q_OBJECT class defined here.
BRINDEL_TEST_MAIN(TestAttenteRules)
#include "tst_attenterules.moc"
