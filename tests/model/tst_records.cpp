/*
 * Tests nineteen record types through one table of per-type operations, RecordOps, filled by
 * opsFor and stored by type name in allOps, so that data rows can pick a type with a string. For
 * each type it checks the key order of fields() against a fixed wire list and the declaration
 * order of members, a fromJson/toJson round trip, the nulls written for an empty object, and the
 * empty texts of emptyRecord. Other slots check that a reply fails as a whole and what its
 * messages say, null versus missing versus empty values, exact key spellings, the helpers in
 * recordlookup, and the toString texts.
 */
#include "model/jsonrecord.h"
#include "model/recordlookup.h"
#include "model/animalClientInfo.h"
#include "model/animalInfo.h"
#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/catDepenseInfo.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"
#include "model/especeInfo.h"
#include "model/modeleHoraireInfo.h"
#include "model/modeleHoraireItemInfo.h"
#include "model/paramAppInfo.h"
#include "model/raceInfo.h"
#include "model/requeteInfo.h"
#include "model/soinsExtraInfo.h"
#include "model/soinsInfo.h"
#include "model/statutInfo.h"
#include "model/tailleInfo.h"
#include "model/toiletteurInfo.h"
#include "model/typeCaseInfo.h"
#include "support/testenv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What the tests need of each record type, without knowing the type.
struct RecordOps
{
    // Every key of Record::fields(), in table order.
    QStringList (*keys)();
    // Only the keys whose field is flagged written. These are the keys toJson is expected to emit.
    QStringList (*writtenKeys)();
    bool (*membersInWireOrder)();
    // Runs fromJson then toJson, and gives nullopt when fromJson rejects the object.
    std::optional<QJsonObject> (*roundTrip)(const QJsonObject &);
    // The value of each field of emptyRecord, in fields() order.
    QStringList (*emptyRecordTexts)();
};

// The lambdas capture nothing, so each one converts to the plain function pointer that RecordOps
// stores.
template <typename Record>
RecordOps opsFor()
{
    return {
        [] {
            QStringList keys;
            for (const auto &field : Record::fields())
                keys << QString(field.key);
            return keys;
        },
        [] {
            QStringList keys;
            for (const auto &field : Record::fields()) {
                if (field.written)
                    keys << QString(field.key);
            }
            return keys;
        },
        // The all-fields constructor is positional: the members must be
        // declared in wire order.
        [] {
            // Takes each field's byte offset through its member pointer in a value-initialized
            // record. The offsets must rise strictly in fields() order, which also catches two
            // keys sharing one member, since their offsets would be equal.
            const Record record{};
            const char *base = reinterpret_cast<const char *>(&record);
            qsizetype previous = -1;
            for (const auto &field : Record::fields()) {
                const qsizetype offset =
                    reinterpret_cast<const char *>(&(record.*field.member)) - base;
                if (offset <= previous)
                    return false;
                previous = offset;
            }
            // Nothing may be declared after the last listed field. For example, fields at offsets
            // 0, 24 and 48 with a 24-byte text type require sizeof(Record) to be 72.
            return qsizetype(sizeof(Record)) == previous + qsizetype(sizeof(typename RecordText<Record>::type));
        },
        [](const QJsonObject &object) -> std::optional<QJsonObject> {
            const std::optional<Record> record = Record::fromJson(object);
            if (!record)
                return std::nullopt;
            return record->toJson();
        },
        [] {
            const Record record = emptyRecord<Record>();
            QStringList texts;
            for (const auto &field : Record::fields())
                texts << (record.*field.member).value_or(u"<absent>"_s);
            return texts;
        },
    };
}

// A function-local static, built once on first use. Its keys must match the "record" row names,
// because the tests look types up with value().
const QMap<QString, RecordOps> &allOps()
{
    static const QMap<QString, RecordOps> ops{
        {u"CaseHoraire"_s, opsFor<CaseHoraire>()},
        {u"ClientInfo"_s, opsFor<ClientInfo>()},
        {u"AnimalInfo"_s, opsFor<AnimalInfo>()},
        {u"AnimalClientInfo"_s, opsFor<AnimalClientInfo>()},
        {u"RaceInfo"_s, opsFor<RaceInfo>()},
        {u"EspeceInfo"_s, opsFor<EspeceInfo>()},
        {u"TailleInfo"_s, opsFor<TailleInfo>()},
        {u"SoinsInfo"_s, opsFor<SoinsInfo>()},
        {u"SoinsExtraInfo"_s, opsFor<SoinsExtraInfo>()},
        {u"StatutInfo"_s, opsFor<StatutInfo>()},
        {u"TypeCaseInfo"_s, opsFor<TypeCaseInfo>()},
        {u"ToiletteurInfo"_s, opsFor<ToiletteurInfo>()},
        {u"ModeleHoraireInfo"_s, opsFor<ModeleHoraireInfo>()},
        {u"ModeleHoraireItemInfo"_s, opsFor<ModeleHoraireItemInfo>()},
        {u"AttenteInfo"_s, opsFor<AttenteInfo>()},
        {u"DepenseInfo"_s, opsFor<DepenseInfo>()},
        {u"CatDepenseInfo"_s, opsFor<CatDepenseInfo>()},
        {u"RequeteInfo"_s, opsFor<RequeteInfo>()},
        {u"ParamAppInfo"_s, opsFor<ParamAppInfo>()},
    };
    return ops;
}

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysInWireOrder_data();
    void keysInWireOrder();
    // These three tables reuse keysInWireOrder_data, so every round-trip check covers the same
    // nineteen types. Their slots fetch only the "record" column.
    void roundTrip_data() { keysInWireOrder_data(); }
    void roundTrip();
    void noKeysWritesNulls_data() { keysInWireOrder_data(); }
    void noKeysWritesNulls();
    void emptyRecordIsAllEmptyTexts_data() { keysInWireOrder_data(); }
    void emptyRecordIsAllEmptyTexts();

    void replyFailsWhole_data();
    void replyFailsWhole();
    void valuesAndAbsence();
    void replyKeepsOrderAndAccents();
    void capitalTailles();
    void paramAppReadsItsOwnKeys();
    void caseHoraireLeavesOutIdRecu();

    void findInAnimalInfoList();
    void namedLookUps_data();
    void namedLookUps();
    void displayTexts_data();
    void displayTexts();
};

// Each key list is split on single spaces, so neighbouring keys must be separated by exactly one
// space. The spellings are the wire keys, case included: ToiletteurInfo really has "Tailles".
void TestRecords::keysInWireOrder_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expectedKeys");
    // This list has 61 keys. Because idRecu is read but never written, toJson gives the 60 keys
    // that caseHoraireLeavesOutIdRecu counts.
    QTest::newRow("CaseHoraire")
        << u"CaseHoraire"_s
        << QString::fromLatin1(
               "typeCase idCaseHoraire idClient prenomClient nomClient idAnimal nomAnimal nomFr "
               "idStatut dateJour dateJourYear dateJourMonth dateJourDay hreDebut hreFin "
               "idSoins codeSoins descFr idEspece proprioPresent couleur descCouleur "
               "prenomToiletteur nomToiletteur note codeDifficulte codeDegriffe tel telCell "
               "telMaison tarifExtra soinsTempsExtra tarifEstime tarifDeBase tempsDeBase "
               "noteClient noteClient2 noteClient3 noteClient4 idToiletteur codeToiletteur "
               "codeDisplay noteRDV prixFinal prixAvTx tauxTPS tauxTVQ adresseDep courriel "
               "descSoins idRecu noteAnimal descSoinsExtras codeSoinsExtras montantExtras "
               "dureeExtras borderColor soinsBorderColor raceBorderColor image1 image2");
    QTest::newRow("ClientInfo")
        << u"ClientInfo"_s
        << QString::fromLatin1(
               "idClient prenomClient nomClient telMaison telCell note courriel codeSMS actif "
               "creePar dateCreation rappelAutorise adresseDep note2 note3 note4 anniversaire "
               "animaux disableWeb balance");
    QTest::newRow("AnimalInfo")
        << u"AnimalInfo"_s
        << QString::fromLatin1(
               "idAnimal idClient nomAnimal idRace nomRace idEspece nomEspece soinsTempsExtra "
               "tarifExtra codeDifficulte codeDegriffe dateRappel rappelAutorise rappelAEnvoyer "
               "toiletteurPref note tempsEstime tarifEstime actif anniversaireAnimal image1 "
               "image2");
    QTest::newRow("AnimalClientInfo")
        << u"AnimalClientInfo"_s
        << QString::fromLatin1(
               "idClient prenomClient nomClient telMaison telCell tel noteClient courriel actif "
               "adresseDep noteClient2 noteClient3 noteClient4 anniversaireClient idAnimal "
               "nomAnimal idRace nomRace idEspece nomEspece toiletteurPref noteAnimal "
               "tempsEstime tarifEstime anniversaireAnimal");
    QTest::newRow("RaceInfo")
        << u"RaceInfo"_s
        << QString::fromLatin1(
               "idRace idEspece nomEspece nomRaceFr nomRaceEn idTaille nomTaille codeTaille "
               "tempsExtra tarifExtra actif soins");
    QTest::newRow("EspeceInfo") << u"EspeceInfo"_s << QString::fromLatin1("idEspece nomEspece");
    QTest::newRow("TailleInfo") << u"TailleInfo"_s
                                << QString::fromLatin1(
                                       "idTaille taille codeTaille idEspece espece");
    QTest::newRow("SoinsInfo")
        << u"SoinsInfo"_s
        << QString::fromLatin1(
               "idSoins codeSoins codeDisplay soinsTempsExtra tarifExtra idEspece nomEspece "
               "toiletteurs descSoins descSoinsWeb nonUtilise tarifAbsolu tempsAbsolu dispoWeb "
               "allRaces isExtra idSoinsParent");
    QTest::newRow("SoinsExtraInfo")
        << u"SoinsExtraInfo"_s
        << QString::fromLatin1(
               "idSoinsExtra idCaseHoraire descSoinsExtra codeSoinsExtra montantSoinsExtra "
               "dureeSoinsExtra");
    QTest::newRow("StatutInfo") << u"StatutInfo"_s
                                << QString::fromLatin1("idStatut statut couleur descCouleur ordre");
    QTest::newRow("TypeCaseInfo") << u"TypeCaseInfo"_s
                                  << QString::fromLatin1("idTypeCase typeCase");
    QTest::newRow("ToiletteurInfo")
        << u"ToiletteurInfo"_s
        << QString::fromLatin1(
               "idToiletteur prenomToiletteur nomToiletteur telMaison telCell courriel "
               "blocHoraire actif idSalon Tailles codeToiletteur codeSoinsToiletteur "
               "dispoWebToiletteur");
    QTest::newRow("ModeleHoraireInfo")
        << u"ModeleHoraireInfo"_s
        << QString::fromLatin1(
               "idModeleHoraire nomModele idToiletteur prenomToiletteur nomToiletteur "
               "typeModele descModeleFr hreDebutDim hreFinDim hreDebutLun hreFinLun hreDebutMar "
               "hreFinMar hreDebutMer hreFinMer hreDebutJeu hreFinJeu hreDebutVen hreFinVen "
               "hreDebutSam hreFinSam");
    QTest::newRow("ModeleHoraireItemInfo")
        << u"ModeleHoraireItemInfo"_s
        << QString::fromLatin1(
               "idModeleHoraireItem idModeleHoraire typeCase hreDebut hreFin jourSemaine descFr");
    QTest::newRow("AttenteInfo")
        << u"AttenteInfo"_s
        << QString::fromLatin1(
               "idAttente idToiletteur idAnimal idClient idSoins prenomToiletteur "
               "dateInscription noteDispo codeDisplay codeSoins descSoins nomRace nomAnimal "
               "prenomClient nomClient telMaison telCell courriel adresse tarifEstime "
               "tempsEstime noteClient1 noteClient2 noteClient3 noteClient4 tel statut idCase "
               "dateJourCase hreDebutCase");
    QTest::newRow("DepenseInfo")
        << u"DepenseInfo"_s
        << QString::fromLatin1(
               "idDepense descDepense dateDepense idCatDepense montantDepense montantTps "
               "montantTvq montantTotal adresseDep adresseDest retourDomicile km refNum image1 "
               "image2");
    QTest::newRow("CatDepenseInfo")
        << u"CatDepenseInfo"_s
        << QString::fromLatin1("idCatDepense descCatDepense compteComptable");
    QTest::newRow("RequeteInfo")
        << u"RequeteInfo"_s
        << QString::fromLatin1(
               "idRequete titreRequete descRequete requeteSql colEntetes param1 param2 param3 "
               "param4 param5 param6");
    QTest::newRow("ParamAppInfo")
        << u"ParamAppInfo"_s
        << QString::fromLatin1(
               "heureRappel noTPS tauxNegTPS noTVQ tauxNegTVQ nomSalon urlRdv nbJourRetroAndro "
               "nbJourRetroWin afficherAdresse noTVH msgRappel msgTermine msgConfirmation "
               "msgLegende tauxTVH tauxTPS tauxTVQ hreOuverture hreFermeture htmlListRdv "
               "urlLogo adresseInitiale labelNote1 labelNote2 labelNote3 labelNote4 password "
               "idkey token htmlRecu borderBlack borderRed borderYellow borderOrange "
               "borderTurquoise borderGreen borderBlue msg1 msg2 htmlRDV rdvCondition idSalon "
               "telSalon nomDb googleBusiness facebookId clickCancel paypalId noteRedir");
}

void TestRecords::keysInWireOrder()
{
    QFETCH(QString, record);
    QFETCH(QString, expectedKeys);
    // Checks the key order first, then the layout, because the all-fields constructor relies on
    // both.
    const RecordOps ops = allOps().value(record);
    QCOMPARE(ops.keys(), expectedKeys.split(u' '));
    QVERIFY(ops.membersInWireOrder());
}

void TestRecords::roundTrip()
{
    QFETCH(QString, record);
    const RecordOps ops = allOps().value(record);
    // Every key gets a value of its own, so two keys sharing a field show.
    QJsonObject object;
    for (const QString &key : ops.keys())
        object.insert(key, key + u" é"_s);
    QJsonObject expected;
    for (const QString &key : ops.writtenKeys())
        expected.insert(key, key + u" é"_s);
    // The unknown key must be dropped, and any key not flagged written must be missing from the
    // result, since expected holds only writtenKeys.
    object.insert(u"cléInconnue"_s, 12);

    const std::optional<QJsonObject> written = ops.roundTrip(object);
    QVERIFY(written);
    QCOMPARE(*written, expected);
}

void TestRecords::noKeysWritesNulls()
{
    QFETCH(QString, record);
    const RecordOps ops = allOps().value(record);
    // An object with no keys must still decode. toJson must then write exactly the written keys,
    // each as null; the size check catches any extra key.
    const std::optional<QJsonObject> written = ops.roundTrip(QJsonObject{});
    QVERIFY(written);
    QCOMPARE(written->keys().size(), ops.writtenKeys().size());
    for (const QString &key : ops.writtenKeys())
        QVERIFY2(written->value(key).isNull(), qPrintable(key));
}

void TestRecords::emptyRecordIsAllEmptyTexts()
{
    QFETCH(QString, record);
    const RecordOps ops = allOps().value(record);
    const QStringList texts = ops.emptyRecordTexts();
    // emptyRecord must hold one present, empty text for every key, not an absent value.
    QCOMPARE(texts.size(), ops.keys().size());
    for (const QString &text : texts)
        QCOMPARE(text, QString());
}

void TestRecords::replyFailsWhole_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("errorPart");

    // The well-formed object goes first in several rows, so the faulty element is index 1 and the
    // message must name it that way.
    const QString good = uR"({"typeCase":"1","idCaseHoraire":"11"})"_s;
    QTest::newRow("number instead of text")
        << u"[%1,{\"typeCase\":\"1\",\"idCaseHoraire\":12}]"_s.arg(good) << u"« idCaseHoraire »"_s;
    QTest::newRow("text 12 is fine, number 12 is not")
        << uR"([{"idCaseHoraire":"12"},{"idCaseHoraire":12}])"_s << u"élément 1"_s;
    QTest::newRow("boolean") << uR"([{"note":true}])"_s << u"« note »"_s;
    QTest::newRow("array") << uR"([{"note":["a"]}])"_s << u"« note »"_s;
    QTest::newRow("object") << uR"([{"note":{"a":"b"}}])"_s << u"« note »"_s;
    QTest::newRow("element not an object") << u"[%1,\"x\"]"_s.arg(good) << u"élément 1"_s;
    // A single object instead of an array must produce a message that mentions the list.
    QTest::newRow("not an array") << good << u"liste"_s;
    QTest::newRow("not JSON") << u"<html>error</html>"_s << u"JSON"_s;
    QTest::newRow("empty reply") << QString() << u"JSON"_s;
}

// With an error pointer, the message must contain the row's fragment and start with the common
// prefix. Without a pointer, the call must still fail.
void TestRecords::replyFailsWhole()
{
    QFETCH(QString, reply);
    QFETCH(QString, errorPart);
    QString error;
    QVERIFY(!recordsFromJson<CaseHoraire>(reply, &error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    QVERIFY(error.startsWith(u"Réponse du serveur illisible"_s));
    QVERIFY(!recordsFromJson<CaseHoraire>(reply));
}

void TestRecords::valuesAndAbsence()
{
    const auto records = recordsFromJson<ClientInfo>(
        uR"([{"idClient":"4","prenomClient":null,"nomClient":"","courriel":"a@b.ca","inconnu":5}])"_s);
    QVERIFY(records);
    QCOMPARE(records->size(), 1);
    const ClientInfo &client = records->first();
    QCOMPARE(client.idClient, OptionalText(u"4"_s));
    // Null and a missing key both give an absent optional, while "" stays present. orEmpty turns
    // an absent value into an empty QString.
    QVERIFY(!client.prenomClient);                   // null
    QCOMPARE(client.nomClient, OptionalText(u""_s)); // empty text is not absent
    QVERIFY(client.nomClient.has_value());
    QVERIFY(!client.telCell); // missing key
    QCOMPARE(client.courriel, OptionalText(u"a@b.ca"_s));
    QCOMPARE(orEmpty(client.prenomClient), QString());

    const auto empty = recordsFromJson<ClientInfo>(u"[]"_s);
    QVERIFY(empty);
    QVERIFY(empty->isEmpty());

    // Values that look numeric or boolean must still arrive as text: 1 and 0.05 fail, while "0.05"
    // is kept verbatim.
    QVERIFY(!recordsFromJson<ClientInfo>(uR"([{"actif":1}])"_s));
    QVERIFY(!recordsFromJson<ParamAppInfo>(uR"([{"tauxTPS":0.05}])"_s));
    const auto param = recordsFromJson<ParamAppInfo>(uR"([{"tauxTPS":"0.05"}])"_s);
    QVERIFY(param);
    QCOMPARE(param->first().tauxTPS, OptionalText(u"0.05"_s));
}

void TestRecords::replyKeepsOrderAndAccents()
{
    // Records keep reply order, "3" before "1", with no sorting by identifier.
    const auto records = recordsFromJson<AnimalInfo>(
        uR"([{"idAnimal":"3","nomAnimal":"Éclair"},{"idAnimal":"1","nomAnimal":"Rex"}])"_s);
    QVERIFY(records);
    QCOMPARE(records->size(), 2);
    QCOMPARE(records->at(0).nomAnimal, OptionalText(u"Éclair"_s));
    QCOMPARE(records->at(1).idAnimal, OptionalText(u"1"_s));
}

void TestRecords::capitalTailles()
{
    // Key matching is case-sensitive. Lowercase "tailles" is ignored as an unknown key, so the
    // reply still decodes but Tailles stays absent.
    auto records = recordsFromJson<ToiletteurInfo>(uR"([{"idToiletteur":"2","tailles":"[P]"}])"_s);
    QVERIFY(records);
    QVERIFY(!records->first().Tailles);
    records = recordsFromJson<ToiletteurInfo>(uR"([{"idToiletteur":"2","Tailles":"[P]"}])"_s);
    QVERIFY(records);
    QCOMPARE(records->first().Tailles, OptionalText(u"[P]"_s));
}

void TestRecords::paramAppReadsItsOwnKeys()
{
    // Only the exact keys hreFermeture and rdvCondition are read. The look-alike keys
    // heureOuverture and msgCondition are ignored, so hreOuverture stays absent.
    const auto records = recordsFromJson<ParamAppInfo>(
        uR"([{"heureOuverture":"08:00","hreFermeture":"17:00","msgCondition":"x","rdvCondition":"y"}])"_s);
    QVERIFY(records);
    const ParamAppInfo &param = records->first();
    QVERIFY(!param.hreOuverture);
    QCOMPARE(param.hreFermeture, OptionalText(u"17:00"_s));
    QCOMPARE(param.rdvCondition, OptionalText(u"y"_s));
}

void TestRecords::caseHoraireLeavesOutIdRecu()
{
    // idRecu is read into the record but left out by toJson, which gives the 60 written keys of
    // CaseHoraire.
    const std::optional<CaseHoraire> cell =
        CaseHoraire::fromJson(QJsonObject{{u"idRecu"_s, u"R-7"_s}, {u"typeCase"_s, u"1"_s}});
    QVERIFY(cell);
    QCOMPARE(cell->idRecu, OptionalText(u"R-7"_s));
    const QJsonObject written = cell->toJson();
    QVERIFY(!written.contains(u"idRecu"_s));
    QCOMPARE(written.size(), 60);
    QCOMPARE(written.value(u"typeCase"_s).toString(), u"1"_s);
}

void TestRecords::findInAnimalInfoList()
{
    AnimalInfo four;
    four.idAnimal = u"4"_s;
    AnimalInfo seven;
    seven.idAnimal = u"7"_s;
    AnimalInfo noId;
    const QList<AnimalInfo> animals{four, seven};

    // A matching identifier returns that record. "9" matches nothing, so the first record, whose
    // idAnimal is "4", comes back.
    QCOMPARE(::findInAnimalInfoList(animals, u"7"_s)->idAnimal, OptionalText(u"7"_s));
    QCOMPARE(::findInAnimalInfoList(animals, u"9"_s)->idAnimal, OptionalText(u"4"_s));
    // An empty list has no first record to fall back on.
    QVERIFY(!::findInAnimalInfoList(QList<AnimalInfo>{}, u"7"_s));
    // An absent identifier matches nothing, not even "".
    QCOMPARE(::findInAnimalInfoList(QList<AnimalInfo>{four, noId}, QString())->idAnimal,
             OptionalText(u"4"_s));

    // The first field is the identifier whatever the record.
    StatutInfo annule;
    // annule's second field equals "1", but only the first field is compared, so inscrit is the
    // record found.
    annule.idStatut = u"99"_s;
    annule.statut = u"1"_s;
    StatutInfo inscrit;
    inscrit.idStatut = u"1"_s;
    QCOMPARE(::findInAnimalInfoList(QList<StatutInfo>{annule, inscrit}, u"1"_s)->idStatut,
             OptionalText(u"1"_s));
    RequeteInfo requete;
    requete.idRequete = u"5"_s;
    QCOMPARE(::findInAnimalInfoList(QList<RequeteInfo>{requete}, u"5"_s)->idRequete,
             OptionalText(u"5"_s));
}

// Rows give the looked-up name and the expected result: "id<index>" for the first exact match. On
// no match, animal, typeCase and espece give "0", while race and requete give "-1". Case and
// accents must match exactly, and an empty query never matches an absent name.
void TestRecords::namedLookUps_data()
{
    QTest::addColumn<QString>("lookUp");
    QTest::addColumn<QStringList>("names"); // in list order; "-" for an absent name
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("animal, first of two")
        << u"animal"_s << QStringList{u"Rex"_s, u"Rex"_s} << u"Rex"_s << u"id0"_s;
    QTest::newRow("animal, case counts")
        << u"animal"_s << QStringList{u"Rex"_s} << u"rex"_s << u"0"_s;
    QTest::newRow("animal, empty list") << u"animal"_s << QStringList{} << u"Rex"_s << u"0"_s;
    QTest::newRow("animal, absent name") << u"animal"_s << QStringList{u"-"_s} << u""_s << u"0"_s;
    QTest::newRow("race, empty list") << u"race"_s << QStringList{} << u"Caniche"_s << u"-1"_s;
    QTest::newRow("race, first of two")
        << u"race"_s << QStringList{u"Bichon"_s, u"Caniche"_s, u"Caniche"_s} << u"Caniche"_s
        << u"id1"_s;
    QTest::newRow("race, case counts")
        << u"race"_s << QStringList{u"Caniche"_s} << u"caniche"_s << u"-1"_s;
    QTest::newRow("race, accents count")
        << u"race"_s << QStringList{u"Bichon frisé"_s} << u"Bichon frise"_s << u"-1"_s;
    QTest::newRow("type case, empty list")
        << u"typeCase"_s << QStringList{} << u"Dîner"_s << u"0"_s;
    QTest::newRow("type case, found")
        << u"typeCase"_s << QStringList{u"Pause"_s, u"Dîner"_s} << u"Dîner"_s << u"id1"_s;
    QTest::newRow("espece, empty list") << u"espece"_s << QStringList{} << u"Chat"_s << u"0"_s;
    QTest::newRow("espece, found")
        << u"espece"_s << QStringList{u"Chien"_s, u"Chat"_s} << u"Chat"_s << u"id1"_s;
    QTest::newRow("requete, empty list") << u"requete"_s << QStringList{} << u"Ventes"_s << u"-1"_s;
    QTest::newRow("requete, first of two")
        << u"requete"_s << QStringList{u"Ventes"_s, u"Ventes"_s} << u"Ventes"_s << u"id0"_s;
    QTest::newRow("requete, absent title")
        << u"requete"_s << QStringList{u"-"_s} << u""_s << u"-1"_s;
}

void TestRecords::namedLookUps()
{
    QFETCH(QString, lookUp);
    QFETCH(QStringList, names);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    // Copies the template record once for each name, sets the name member unless the entry is "-",
    // and sets the id member to "id<i>". The member pointers let one lambda serve all five types.
    auto build = [&names](auto record, auto nameMember, auto idMember) {
        QList<decltype(record)> list;
        for (qsizetype i = 0; i < names.size(); ++i) {
            auto item = record;
            if (names.at(i) != u"-"_s)
                item.*nameMember = names.at(i);
            item.*idMember = u"id%1"_s.arg(i);
            list << item;
        }
        return list;
    };
    QString actual;
    if (lookUp == u"animal"_s)
        actual = getIdAnimalInList(
            build(AnimalInfo{}, &AnimalInfo::nomAnimal, &AnimalInfo::idAnimal), name);
    else if (lookUp == u"race"_s)
        actual = getIdRaceInList(build(RaceInfo{}, &RaceInfo::nomRaceFr, &RaceInfo::idRace), name);
    else if (lookUp == u"typeCase"_s)
        actual = getIdTypeCaseInList(
            build(TypeCaseInfo{}, &TypeCaseInfo::typeCase, &TypeCaseInfo::idTypeCase), name);
    else if (lookUp == u"espece"_s)
        actual = getIdTypeCaseInList(
            build(EspeceInfo{}, &EspeceInfo::nomEspece, &EspeceInfo::idEspece), name);
    else
        actual = getIdRequeteInList(
            build(RequeteInfo{}, &RequeteInfo::titreRequete, &RequeteInfo::idRequete), name);
    QCOMPARE(actual, expected);
}

// The display texts are computed while the table is built and compared in displayTexts. Only the
// fields set here contribute, for example "Rex (Roy)" from nomAnimal and nomClient.
void TestRecords::displayTexts_data()
{
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    CaseHoraire cell;
    cell.nomAnimal = u"Rex"_s;
    cell.nomClient = u"Roy"_s;
    QTest::newRow("cell") << cell.toString() << u"Rex (Roy)"_s;

    AnimalInfo animal;
    animal.nomAnimal = u"Rex"_s;
    animal.nomRace = u"Caniche"_s;
    QTest::newRow("animal") << animal.toString() << u"Rex (Caniche)"_s;
    // Once the breed is absent it is shown as empty, giving "Rex ()", so toString treats an absent
    // field as an empty text.
    animal.nomRace.reset();
    QTest::newRow("animal without breed") << animal.toString() << u"Rex ()"_s;

    SoinsInfo soins;
    soins.codeDisplay = u"B1"_s;
    soins.descSoins = u"Bain"_s;
    QTest::newRow("service") << soins.toString() << u"B1 Bain"_s;

    SoinsExtraInfo extra;
    extra.codeSoinsExtra = u"T"_s;
    extra.descSoinsExtra = u"Taille des griffes"_s;
    QTest::newRow("extra") << extra.toString() << u"T Taille des griffes"_s;

    ToiletteurInfo toiletteur;
    toiletteur.prenomToiletteur = u"Marie"_s;
    toiletteur.nomToiletteur = u"Tremblay"_s;
    QTest::newRow("groomer") << toiletteur.toString() << u"Marie Tremblay"_s;

    AttenteInfo attente;
    attente.prenomClient = u"Anne"_s;
    attente.nomClient = u"Roy"_s;
    QTest::newRow("waiting list") << attente.toString() << u"Anne Roy"_s;

    DepenseInfo depense;
    depense.descDepense = u"Essence"_s;
    depense.montantDepense = u"40.00"_s;
    QTest::newRow("expense") << depense.toString() << u"Essence (40.00)"_s;
}

void TestRecords::displayTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

BRINDEL_TEST_MAIN(TestRecords)
#include "tst_records.moc"
