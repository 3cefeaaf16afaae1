/*
 * Tests the request side of saving a waiting-list entry. It checks how extra minutes become hour
 * text, and how a form plus a save context become the twenty ordered fields that are posted. It
 * also checks how a save reply is read into a saved flag and a toast, and what the appointment
 * load request holds. The helpers filledForm, context and expected use matching values, so the
 * whole field list from updateAttenteFields can be compared at once. The helper text wraps a body
 * in a successful reply.
 */
#include "support/testenv.h"

#include "attentefixtures.h"

#include "pages/waitinglist/attenterequests.h"

#include <QtTest>

using namespace AttenteRequests;

// QTest columns and QFETCH need these types registered as metatypes before they can carry them.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(WebReply)

namespace {

// Every field is filled to match context(): "Biscuit" is in listAnimal, "Caniche nain" is in
// listRace and "CC" is in listCodeSoins, so the save resolves every id.
AttenteForm filledForm()
{
    AttenteForm f;
    f.telMaison = "4505550101";
    f.telCell = "5145551234";
    f.prenomClient = "Geneviève";
    f.nomClient = "Bélanger";
    f.noteClient = "Préfère les matins";
    f.adresse = "12, rue des Érables";
    f.courriel = "gen@exemple.ca";
    f.nomAnimal = "Biscuit";
    f.tarifExtra = "5.00";
    f.tempsExtra = "15";
    f.race = "Caniche nain";
    f.noteAnimal = "Craint le séchoir";
    f.soins = "CC";
    f.noteDispo = "Lundi ou mardi";
    return f;
}

// The soins lists pair codes with ids by position, so "CC" resolves to idSoins "42". The "0" row
// in listAnimal is the new-animal choice.
AttenteSaveContext context(const QString &idAttente, const QString &idClient, const QString &idCase)
{
    AttenteSaveContext c;
    c.license = "CLE";
    c.idAttente = idAttente;
    c.idClient = idClient;
    c.idToiletteur = "7";
    c.idCase = idCase;
    c.listAnimal = {attenteAnimal("201", "Biscuit"), attenteAnimal("0", "Nouvel animal")};
    c.listNomAnimal = {"Biscuit", "Nouvel animal"};
    c.listRace = {attenteRace("1", "Caniche nain")};
    c.listSoins = {attenteSoins("41", "BS"), attenteSoins("42", "CC")};
    c.listCodeSoins = {"BS", "CC"};
    return c;
}

// The order matters because FormFields is compared as a list. Worked value: tempsExtra "15"
// becomes soinsTempsExtra "0.25" (15 / 60). The form's adresse is posted under "adresseDep".
FormFields expected(const QString &idAttente, const QString &idAnimal, const QString &idClient,
                    const QString &idCase)
{
    return {{"license", "CLE"},
            {"idAttente", idAttente},
            {"idAnimal", idAnimal},
            {"idRace", "1"},
            {"nomAnimal", "Biscuit"},
            {"noteAnimal", "Craint le séchoir"},
            {"soinsTempsExtra", "0.25"},
            {"tarifExtra", "5.00"},
            {"idClient", idClient},
            {"prenomClient", "Geneviève"},
            {"nomClient", "Bélanger"},
            {"telMaison", "4505550101"},
            {"telCell", "5145551234"},
            {"noteClient", "Préfère les matins"},
            {"courriel", "gen@exemple.ca"},
            {"adresseDep", "12, rue des Érables"},
            {"idToiletteur", "7"},
            {"noteDispo", "Lundi ou mardi"},
            {"idSoins", "42"},
            {"idCase", idCase}};
}

// The status defaults to 200, and the last string is left empty.
WebReply text(const QString &body, int status = 200)
{
    return {true, status, body, QString()};
}

} // namespace

class TestAttenteRequests : public QObject
{
    Q_OBJECT

private slots:
    // The minutes are divided by 60. Whole results keep one decimal ("60" gives "1.0"), and thirds
    // keep sixteen digits. "-0" is written as "0.0", and unreadable text gives no value at all.
    void minutesInHours_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<std::optional<QString>>("hours");
        QTest::newRow("0") << "0" << std::optional<QString>("0.0");
        QTest::newRow("15") << "15" << std::optional<QString>("0.25");
        QTest::newRow("20") << "20" << std::optional<QString>("0.3333333333333333");
        QTest::newRow("30") << "30" << std::optional<QString>("0.5");
        QTest::newRow("60") << "60" << std::optional<QString>("1.0");
        QTest::newRow("90") << "90" << std::optional<QString>("1.5");
        QTest::newRow("-15") << "-15" << std::optional<QString>("-0.25");
        QTest::newRow("-0 is no time") << "-0" << std::optional<QString>("0.0");
        QTest::newRow("unreadable") << "abc" << std::optional<QString>();
    }
    void minutesInHours()
    {
        QFETCH(QString, minutes);
        QFETCH(std::optional<QString>, hours);
        // An empty optional only compares equal to an empty optional, so the unreadable row must
        // yield nothing, not "0".
        QCOMPARE(soinsTempsExtraHours(minutes), hours);
    }

    void theTwentyFieldsInOrder_data()
    {
        QTest::addColumn<QString>("idAttente");
        QTest::addColumn<QString>("idClient");
        QTest::addColumn<QString>("idCase");
        // idAnimal is "201" in every row, because the typed "Biscuit" is found in the list
        // whatever kind of entry is saved.
        QTest::newRow("a new entry for a found client") << "0" << "301" << "0";
        QTest::newRow("a new entry made from an appointment") << "0" << "301" << "5012";
        QTest::newRow("an existing entry") << "31" << "101" << "0";
    }
    void theTwentyFieldsInOrder()
    {
        QFETCH(QString, idAttente);
        QFETCH(QString, idClient);
        QFETCH(QString, idCase);
        const auto fields = updateAttenteFields(filledForm(), context(idAttente, idClient, idCase));
        QVERIFY(fields);
        QCOMPARE(fields->size(), 20);
        QCOMPARE(*fields, expected(idAttente, "201", idClient, idCase));
    }

    // With no listed animals and ids of "0", every id sent is "0" and the rest of the fields are
    // unchanged.
    void aNewClientAndANewAnimal()
    {
        AttenteSaveContext c = context("0", "0", "0");
        c.listAnimal.clear();
        c.listNomAnimal.clear();
        const auto fields = updateAttenteFields(filledForm(), c);
        QVERIFY(fields);
        QCOMPARE(*fields, expected("0", "0", "0", "0"));
    }

    void animalIds_data()
    {
        QTest::addColumn<QString>("nomAnimal");
        QTest::addColumn<int>("chosen"); // position in the list, -1 none
        QTest::addColumn<QString>("idAnimal");
        // A typed name that is not in the list always sends "0", even when a found animal had been
        // chosen. A listed name with no choice sends the first match. Among duplicates, the chosen
        // one wins.
        QTest::newRow("a name typed by hand, not in the list") << "Biscotte" << -1 << "0";
        QTest::newRow("even after a found animal was chosen") << "Biscotte" << 0 << "0";
        QTest::newRow("a listed name typed") << "Rex" << -1 << "301";
        QTest::newRow("the second of two animals of one name, chosen") << "Rex" << 1 << "302";
        QTest::newRow("the first of them, chosen") << "Rex" << 0 << "301";
    }
    void animalIds()
    {
        QFETCH(QString, nomAnimal);
        QFETCH(int, chosen);
        QFETCH(QString, idAnimal);
        AttenteSaveContext c = context("0", "301", "0");
        // Both ids share the name "Rex", so only chosenAnimal can tell 301 from 302.
        c.listAnimal = {attenteAnimal("301", "Rex"), attenteAnimal("302", "Rex"), attenteAnimal("0", "Nouvel animal")};
        c.listNomAnimal = {"Rex", "Rex", "Nouvel animal"};
        if (chosen >= 0)
            c.chosenAnimal = c.listAnimal.at(chosen);
        AttenteForm f = filledForm();
        f.nomAnimal = nomAnimal;
        const auto fields = updateAttenteFields(f, c);
        QVERIFY(fields);
        // Position 2 is idAnimal in the order that expected() lays out.
        QCOMPARE(fields->at(2), (QPair<QString, QString>("idAnimal", idAnimal)));
    }

    // An unknown breed does not stop the save. idRace, at position 3, is sent as "-1".
    void aBreedNotKnownSendsMinusOne()
    {
        AttenteForm f = filledForm();
        f.race = "Licorne";
        QCOMPARE(updateAttenteFields(f, context("0", "0", "0"))->at(3), (QPair<QString, QString>("idRace", "-1")));
    }

    // Each of these cases gives no fields at all: a service code missing from listCodeSoins (even
    // for an entry made from appointment 5012), no loaded services, or unreadable extra minutes.
    void nothingIsPostedWithoutAServiceRecord()
    {
        AttenteForm f = filledForm();
        f.soins = "TC";
        QVERIFY(!updateAttenteFields(f, context("0", "0", "5012")));
        f = filledForm();
        AttenteSaveContext c = context("0", "0", "0");
        c.listSoins.clear();
        c.listCodeSoins.clear();
        QVERIFY(!updateAttenteFields(f, c));
        f = filledForm();
        f.tempsExtra = "abc";
        QVERIFY(!updateAttenteFields(f, context("0", "0", "0")));
    }

    void replies_data()
    {
        QTest::addColumn<WebReply>("reply");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("toast");
        // Only exact bodies get their own toast. A plain "doublon" falls through to the general
        // error, which is "Erreur de sauvegarde" plus one blank and the body. A default WebReply
        // counts as no reply. A success gives an empty toast.
        QTest::newRow("succes") << text("succes") << true << "";
        QTest::newRow("doublon client") << text("doublon client") << false << "doublon de téléphone";
        QTest::newRow("doublon attente") << text("doublon attente") << false << "Client déjà sur la liste d'attente";
        QTest::newRow("a plain doublon is an error") << text("doublon") << false << "Erreur de sauvegarde doublon";
        QTest::newRow("anything else, after one blank") << text("x") << false << "Erreur de sauvegarde x";
        QTest::newRow("no reply") << WebReply{} << false
                                  << "Erreur de sauvegarde : le service web n'a pas répondu";
    }
    void replies()
    {
        QFETCH(WebReply, reply);
        QFETCH(bool, saved);
        QFETCH(QString, toast);
        const SaveReplyReading reading = readSaveReply(reply, attenteSaveReplyRules());
        QCOMPARE(reading.saved, saved);
        QCOMPARE(reading.toast, toast);
    }

    void theAppointmentLoad()
    {
        // Loading an appointment posts just the license and idCaseHoraire to this endpoint.
        QCOMPARE(getCaseHoraireById, QStringLiteral("getCaseHoraireByIdV1.php"));
        QCOMPARE(caseHoraireFields("CLE", "5012"), (FormFields{{"license", "CLE"}, {"idCaseHoraire", "5012"}}));
    }
};

// The Q_OBJECT class is declared in this .cpp file, so its moc output is included right after it.
BRINDEL_TEST_MAIN(TestAttenteRequests)
#include "tst_attenterequests.moc"
