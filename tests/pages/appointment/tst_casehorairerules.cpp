/*
 * Checks the appointment page's rules by calling each rule directly with fixed inputs. The rules
 * cover reading breed lists from web replies, choosing how the page opens, trimming the groomer
 * lists, the border-colour menu, date and length arithmetic, field checks, and turning a stored
 * CaseHoraire into the text the form shows. No state is shared between slots beyond the
 * appointment() record and the at() helper. Each *_data table feeds the slot of the same name,
 * which QTest runs once per row.
 */
#include "pages/appointment/casehorairerequests.h"
#include "pages/appointment/casehorairerules.h"

#include "support/cannedreply.h"
#include "support/testenv.h"

#include <QtTest>

// QTest columns only carry registered metatypes, so the opening enum has to be declared before
// opening_data() can add it as a column.
Q_DECLARE_METATYPE(CaseHoraireOpening)

namespace {

// Parses the same yyyy-MM-dd HH:mm layout the page shows. Text in any other layout gives an
// invalid QDateTime, so expected values must be written exactly this way.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, "yyyy-MM-dd HH:mm");
}

// A stored appointment with decimal hours: 9.5 is 09:30 and 10.75 is 10:45, 75 minutes apart. Its
// 0.25 extra hours is 15 minutes. fillOfAnAppointment traces these numbers.
CaseHoraire appointment()
{
    CaseHoraire c = emptyRecord<CaseHoraire>();
    c.idCaseHoraire = "5001";
    c.dateJour = "2024-03-15";
    c.hreDebut = "9.5";
    c.hreFin = "10.75";
    c.prenomToiletteur = "Émilie";
    c.prenomClient = "Julie";
    c.nomClient = "Roy";
    c.telCell = "5145551234";
    c.telMaison = "4505550000";
    c.idClient = "301";
    c.nomAnimal = "Rex";
    c.codeDisplay = "B";
    c.prixFinal = "55";
    // Written with a comma and expected back with a dot as 63.24. prixFinal 55 and tarifExtra 7.5
    // come back with two decimals.
    c.prixAvTx = "63,24";
    c.soinsTempsExtra = "0.25";
    c.tarifExtra = "7.5";
    c.noteRDV = "Museler";
    c.noteClient3 = "Coupe courte";
    c.courriel = "julie@exemple.ca";
    return c;
}

} // namespace

class TestCaseHoraireRules : public QObject
{
    Q_OBJECT

private slots:
    // The breed list read last is kept: a reply of other breeds, or none,
    // is never answered with it.
    void breedsAreReadFromEachReplysOwnText()
    {
        // Builds a reply around the given body. Passing false marks it as not received, which
        // breedsOf is expected to reject even when the body is a valid breed list.
        const auto reply = [](const QString &text, bool received = true) {
            WebReply r = cannedReply(text);
            r.received = received;
            return r;
        };
        const QString chiens = R"([{"idRace":"1","nomRaceFr":"Caniche"},{"idRace":"2","nomRaceFr":"Beagle"}])";
        const QString chats = R"([{"idRace":"9","nomRaceFr":"Siamois"}])";
        // Flattens an optional breed list to names and treats an absent list like an empty one, so
        // an empty result cannot tell the two apart. The QVERIFY lines check absence instead.
        const auto names = [](const std::optional<QList<RaceInfo>> &breeds) {
            QStringList list;
            for (const RaceInfo &r : breeds.value_or(QList<RaceInfo>()))
                list << r.nomRaceFr.value_or(QString());
            return list;
        };

        QCOMPARE(names(CaseHoraireRequests::breedsOf(reply(chiens))), QStringList({"Caniche", "Beagle"}));
        QCOMPARE(names(CaseHoraireRequests::breedsOf(reply(chiens))), QStringList({"Caniche", "Beagle"}));
        QCOMPARE(names(CaseHoraireRequests::breedsOf(reply(chats))), QStringList({"Siamois"}));
        // A reply not received and a body that is not JSON both give no list, and the cat list
        // read just before is not handed back.
        QVERIFY(!CaseHoraireRequests::breedsOf(reply(chats, false)));
        QVERIFY(!CaseHoraireRequests::breedsOf(reply("pas du JSON")));
        // An empty JSON array gives no names, and the dog list read afterwards still comes back
        // whole.
        QCOMPARE(names(CaseHoraireRequests::breedsOf(reply("[]"))), QStringList());
        QCOMPARE(names(CaseHoraireRequests::breedsOf(reply(chiens))), QStringList({"Caniche", "Beagle"}));
    }

    void opening_data()
    {
        QTest::addColumn<QString>("idCaseHoraire");
        QTest::addColumn<QString>("idAttente");
        QTest::addColumn<QString>("idClient");
        QTest::addColumn<QString>("codeSoins");
        QTest::addColumn<CaseHoraireOpening>("expected");
        // A non-zero idCaseHoraire wins over everything, as the last row shows. Otherwise a
        // non-zero idAttente gives a waiting-list booking. A client id gives ClientInHand only
        // together with a code; without one it falls back to PlainNew.
        QTest::newRow("new") << "0" << "0" << "" << "" << CaseHoraireOpening::PlainNew;
        QTest::newRow("from the waiting list") << "0" << "12" << "" << "" << CaseHoraireOpening::WaitingListBooking;
        QTest::newRow("client in hand") << "0" << "0" << "301" << "B" << CaseHoraireOpening::ClientInHand;
        QTest::newRow("client in hand without a code") << "0" << "0" << "301" << "" << CaseHoraireOpening::PlainNew;
        QTest::newRow("existing") << "5001" << "0" << "" << "" << CaseHoraireOpening::Existing;
        QTest::newRow("existing, from the waiting list") << "5001" << "12" << "301" << "B"
                                                         << CaseHoraireOpening::Existing;
    }
    void opening()
    {
        QFETCH(QString, idCaseHoraire);
        QFETCH(QString, idAttente);
        QFETCH(QString, idClient);
        QFETCH(QString, codeSoins);
        QFETCH(CaseHoraireOpening, expected);
        // The animal name is Rex in every row, so only the four columns decide the outcome.
        QCOMPARE(caseHoraireOpening(idCaseHoraire, idAttente, idClient, "Rex", codeSoins), expected);
    }

    void groomerListsLoseTousOnly()
    {
        // Tous and the id at its position, 1001, are dropped together, so the two lists stay
        // aligned index by index. Lists without Tous, and empty ones, come through unchanged.
        const GroomerLists calendar = withoutTous({"Émilie", "Mathieu", "Tous"}, {"11", "12", "1001"});
        QCOMPARE(calendar.noms, (QStringList{"Émilie", "Mathieu"}));
        QCOMPARE(calendar.ids, (QStringList{"11", "12"}));
        const GroomerLists pension = withoutTous({"Chenil", "Chatterie"}, {"21", "22"});
        QCOMPARE(pension.noms, (QStringList{"Chenil", "Chatterie"}));
        QCOMPARE(pension.ids, (QStringList{"21", "22"}));
        QCOMPARE(withoutTous({}, {}).ids, QStringList());
    }

    void groomerMissingFromTheListsHasNoName()
    {
        const GroomerLists groomers = withoutTous({"Émilie", "Mathieu", "Tous"}, {"11", "12", "1001"});
        QCOMPARE(nomToiletteurOf(groomers, "12"), QString("Mathieu"));
        // An unknown id and the id that went with the dropped Tous both give an empty name rather
        // than a neighbour's.
        QCOMPARE(nomToiletteurOf(groomers, "99"), QString());
        QCOMPARE(nomToiletteurOf(groomers, "1001"), QString());
    }

    void borderMenuHasTheSalonsCaptions()
    {
        // Only the black and blue captions are set. The captions left unset come back as empty
        // text.
        ParamAppInfo settings;
        settings.borderBlack = "Mord";
        settings.borderBlue = "Paiement en attente";
        const QList<BorderMenuItem> items = borderMenuItems(settings);
        // Eight entries. Index 0 is the fixed no-border white, index 1 the black border, and the
        // last, value 7, the blue border. With no settings at all, index 3 still has an empty
        // caption.
        QCOMPARE(items.size(), 8);
        QCOMPARE(items.first().caption, QString("aucun"));
        QCOMPARE(items.first().color, QString("#ffffff"));
        QCOMPARE(items.at(1).caption, QString("Mord"));
        QCOMPARE(items.at(1).color, QString("#000000"));
        QCOMPARE(items.at(2).caption, QString());
        QCOMPARE(items.last().caption, QString("Paiement en attente"));
        QCOMPARE(items.last().value, 7);
        QCOMPARE(borderMenuItems(std::nullopt).at(3).caption, QString());
    }

    void borderCaptionNamesTheColour_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("caption");
        QTest::newRow("no border") << "#ffffff" << "aucun";
        // FF000000 matches the black entry although the menu stores #000000, so the alpha-prefixed
        // form is accepted. Mord comes back trimmed because borderBlack is set with spaces around
        // it.
        QTest::newRow("written another way") << "FF000000" << "Mord";
        QTest::newRow("a colour without a caption") << "#e00e0e" << "";
        // A colour outside the menu and an empty colour both give an empty caption, not the
        // no-border entry.
        QTest::newRow("a colour of no border") << "#123456" << "";
        QTest::newRow("no colour") << "" << "";
    }

    void borderCaptionNamesTheColour()
    {
        QFETCH(QString, color);
        QFETCH(QString, caption);
        ParamAppInfo settings;
        settings.borderBlack = " Mord ";
        QCOMPARE(borderCaption(borderMenuItems(settings), color), caption);
    }

    void readingTheStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a date and time") << "2024-03-15 09:30" << "2024-03-15 09:30";
        // Text that is not a full date and time, including a date alone, falls back to 2000-01-01
        // 12:00 rather than an invalid value.
        QTest::newRow("empty") << "" << "2000-01-01 12:00";
        QTest::newRow("a date alone does not read") << "2024-03-15" << "2000-01-01 12:00";
    }
    void readingTheStart()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(readDateHeure(text), at(expected));
    }

    void lengthFromAnEnd_data()
    {
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<qint64>("minutes");
        const QDateTime start = at("2024-03-15 09:30");
        QTest::newRow("equal") << start << qint64(0);
        QTest::newRow("later") << start.addSecs(75 * 60) << qint64(75);
        QTest::newRow("45 minutes before") << start.addSecs(-45 * 60) << qint64(-45);
        // Whole minutes truncate toward zero: 90 seconds after gives 1 and 90 seconds before gives
        // -1, never 2 or -2.
        QTest::newRow("truncated toward zero") << start.addSecs(90) << qint64(1);
        QTest::newRow("truncated toward zero before") << start.addSecs(-90) << qint64(-1);
        // 09:30 to 08:00 on the next day is 22 h 30, which is 1350 minutes.
        QTest::newRow("next day") << at("2024-03-16 08:00") << qint64(22 * 60 + 30);
    }
    void lengthFromAnEnd()
    {
        QFETCH(QDateTime, end);
        QFETCH(qint64, minutes);
        QCOMPARE(minutesBetween(at("2024-03-15 09:30"), end), minutes);
    }

    void endFromTheLength()
    {
        // The length is text in minutes and may carry a decimal. 23:30 plus 90.0 crosses into the
        // next day at 01:00, and an empty length adds nothing.
        QCOMPARE(dateHeureFin(at("2024-03-15 09:30"), "45"), at("2024-03-15 10:15"));
        QCOMPARE(dateHeureFin(at("2024-03-15 23:30"), "90.0"), at("2024-03-16 01:00"));
        QCOMPARE(dateHeureFin(at("2000-01-01 12:00"), ""), at("2000-01-01 12:00"));
    }

    void checks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("duree");
        // requiredError only fires on truly empty text, so a single space passes it while
        // dureeError still rejects it. Zero, negatives, letters and 0.4 (under half a minute) are
        // all rejected.
        QTest::newRow("empty") << "" << "champ obligatoire" << "valeur invalide";
        QTest::newRow("zero") << "0" << "" << "valeur invalide";
        QTest::newRow("negative") << "-45" << "" << "valeur invalide";
        QTest::newRow("under half a minute") << "0.4" << "" << "valeur invalide";
        QTest::newRow("letters") << "abc" << "" << "valeur invalide";
        QTest::newRow("minutes") << "90" << "" << "";
        QTest::newRow("with a decimal") << "90.0" << "" << "";
        QTest::newRow("blank") << " " << "" << "valeur invalide";
    }
    void checks()
    {
        QFETCH(QString, text);
        QFETCH(QString, required);
        QFETCH(QString, duree);
        QCOMPARE(requiredError(text), required);
        QCOMPARE(dureeError(text), duree);
    }

    // "Soins" says what is wrong with it.
    void soinsCheck_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("arriving");
        QTest::addColumn<QString>("message");
        QTest::newRow("offered") << "B" << false << "";
        QTest::newRow("none chosen") << "" << false << "champ obligatoire";
        QTest::newRow("not offered for the breed and groomer")
            << "T" << false << "Soins non offert pour cette race et ce toiletteur";
        // While the offered services are still arriving, the loading message wins, even over an
        // empty choice. Otherwise an empty code is reported as required, and a code outside B and
        // BC as not offered.
        QTest::newRow("the services on their way") << "B" << true << "Chargement en cours, réessayez";
        QTest::newRow("none chosen while they come") << "" << true << "Chargement en cours, réessayez";
    }
    void soinsCheck()
    {
        QFETCH(QString, code);
        QFETCH(bool, arriving);
        QFETCH(QString, message);
        QCOMPARE(soinsCheckMessage(code, arriving, {"B", "BC"}), message);
    }

    // Once the offered services are in, "Soins" keeps a code they offer, or
    // the appointment's own even when they no longer offer it.
    void codeSoinsOnceTheServicesAreIn_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kept");
        // A code survives if it is offered or if it equals the appointment's stored code. A code
        // the user chose that is not offered, and any unoffered code on a new appointment with
        // nothing stored, is cleared to empty.
        QTest::newRow("offered") << "BC" << QStringList{"B", "BC"} << "B" << "BC";
        QTest::newRow("stored, no longer offered") << "BS" << QStringList{"B", "BC"} << "BS" << "BS";
        QTest::newRow("stored, nothing offered") << "BS" << QStringList() << "BS" << "BS";
        QTest::newRow("chosen, not offered") << "BS" << QStringList{"B", "BC"} << "B" << "";
        QTest::newRow("new appointment, not offered") << "BS" << QStringList{"B"} << "" << "";
        QTest::newRow("none") << "" << QStringList{"B"} << "" << "";
    }
    void codeSoinsOnceTheServicesAreIn()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, offered);
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        QCOMPARE(codeSoinsOnceOffered(code, offered, stored), kept);
    }

    // "prix sup" blank because its stored amount did not read says so.
    void tarifExtraCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("storedUnreadable");
        QTest::addColumn<QString>("message");
        // An empty field gets its own message when the stored amount could not be read, instead of
        // the generic required message.
        QTest::newRow("unreadable stored amount") << "" << true << "Prix sup illisible : entrez un montant";
        QTest::newRow("emptied") << "" << false << "champ obligatoire";
        QTest::newRow("amount") << "5.00" << false << "";
        QTest::newRow("letters") << "5x" << false << "Montant invalide";
    }
    void tarifExtraCheck()
    {
        QFETCH(QString, text);
        QFETCH(bool, storedUnreadable);
        QFETCH(QString, message);
        QCOMPARE(tarifExtraMessage(text, storedUnreadable), message);
    }

    void fillOfAnAppointment()
    {
        // With idAttente 0 the record's own date and times are used, and the slot passed in,
        // 2024-04-02 14:00, is ignored.
        const CaseHoraireFill fill = fillFromCaseHoraire(appointment(), "0", at("2024-04-02 14:00"));
        QCOMPARE(fill.dateHeure, QString("2024-03-15 09:30"));
        // hreDebut 9.5 and hreFin 10.75 give 09:30 and 75 minutes. soinsTempsExtra 0.25 hours
        // gives 15 minutes. The amounts come back with two decimals and a dot.
        QCOMPARE(fill.duree, QString("75"));
        QCOMPARE(fill.nomToiletteur, QString("Émilie"));
        QCOMPARE(fill.prenomClient, QString("Julie"));
        QCOMPARE(fill.telCell, QString("5145551234"));
        QCOMPARE(fill.telMaison, QString("4505550000"));
        QCOMPARE(fill.idClient, QString("301"));
        QCOMPARE(fill.noteClient3, QString("Coupe courte"));
        QCOMPARE(fill.courriel, QString("julie@exemple.ca"));
        QCOMPARE(fill.codeSoins, QString("B"));
        QCOMPARE(fill.prixFinal, QString("55.00"));
        QCOMPARE(fill.prixAvTx, QString("63.24"));
        QCOMPARE(fill.tarifExtra, QString("7.50"));
        QCOMPARE(fill.tempsExtra, QString("15"));
        QCOMPARE(fill.noteRDV, QString("Museler"));
        QCOMPARE(fill.nomAnimal, QString("Rex"));
        // The appointment carries no borderColor, so the form shows the no-border white.
        QCOMPARE(fill.borderColor, QString("#ffffff"));
    }

    void fillRoundsAndCompletes_data()
    {
        QTest::addColumn<QString>("dateJour");
        QTest::addColumn<QString>("hreDebut");
        QTest::addColumn<QString>("hreFin");
        QTest::addColumn<QString>("idAttente");
        QTest::addColumn<QString>("dateHeure");
        QTest::addColumn<QString>("duree");
        // 9.3333 h is 9 h 19.998 min, which rounds to 09:20. 10.1666 h rounds to 10:10, so the
        // length is 50 minutes.
        QTest::newRow("four decimals round to the minute")
            << "2024-03-15" << "9.3333" << "10.1666" << "0" << "2024-03-15 09:20" << "50";
        QTest::newRow("an empty day is 2000-01-01") << "" << "9.5" << "10" << "0" << "2000-01-01 09:30" << "30";
        QTest::newRow("a longer day text keeps its date")
            << "2024-03-15 00:00:00" << "14" << "15.5" << "0" << "2024-03-15 14:00" << "90";
        // With a waiting-list id, the start comes from the slot passed in, while the length is
        // still the record's 75 minutes.
        QTest::newRow("booked from the waiting list: the slot, the stored length")
            << "2024-03-15" << "9.5" << "10.75" << "12" << "2024-04-02 14:00" << "75";
        // An end hour past 24, here 25, is accepted and gives 120 minutes from 23:00 on the start
        // date.
        QTest::newRow("past midnight") << "2024-03-15" << "23" << "25" << "0" << "2024-03-15 23:00" << "120";
    }
    void fillRoundsAndCompletes()
    {
        QFETCH(QString, dateJour);
        QFETCH(QString, hreDebut);
        QFETCH(QString, hreFin);
        QFETCH(QString, idAttente);
        QFETCH(QString, dateHeure);
        QFETCH(QString, duree);
        CaseHoraire c = appointment();
        c.dateJour = dateJour;
        c.hreDebut = hreDebut;
        c.hreFin = hreFin;
        const CaseHoraireFill fill = fillFromCaseHoraire(c, idAttente, at("2024-04-02 14:00"));
        QCOMPARE(fill.dateHeure, dateHeure);
        QCOMPARE(fill.duree, duree);
    }

    void borderOfAnAppointment_data()
    {
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty is none") << std::optional<QString>("") << "#ffffff";
        QTest::newRow("absent is none") << std::optional<QString>() << "#ffffff";
        QTest::newRow("a colour") << std::optional<QString>("#e00e0e") << "#e00e0e";
    }
    void borderOfAnAppointment()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, shown);
        CaseHoraire c = appointment();
        c.borderColor = stored;
        // An invalid slot is enough here because idAttente is 0 and the slot is not read.
        QCOMPARE(fillFromCaseHoraire(c, "0", QDateTime()).borderColor, shown);
    }
};

// The .moc include that follows is required because this Q_OBJECT test class is declared inside
// the .cpp file.
BRINDEL_TEST_MAIN(TestCaseHoraireRules)
#include "tst_casehorairerules.moc"
