/*
 * Checks the request helpers of the sections with no service involved. It covers which list a
 * bottom index and sub-view index select, and the endpoint, form fields and cache flag
 * sectionQuery builds for each list. It also covers the fields of the delete, merge and reorder
 * actions, and how an action's reply is judged failed and worded. Each test compares a helper's
 * return value with the expected values in its data rows.
 */
#include "mainscreen/sections/sectionrequests.h"

#include "support/testenv.h"

#include <QtTest>

// QTest data columns of these types need the metatype declarations, which QFETCH then reads back.
Q_DECLARE_METATYPE(SectionList)
Q_DECLARE_METATYPE(SectionSearch)

class TestSectionRequests : public QObject
{
    Q_OBJECT

private slots:
    // Under bottom index 5 the sub-view index decides: 6 to 9 give the waiting list, templates,
    // expenses and receipts, while 10 and 0 give none. The breeds row pairs bottom index 2 with
    // sub-view 9.
    void listOfSection_data()
    {
        QTest::addColumn<int>("bottomIndex");
        QTest::addColumn<int>("moreIndex");
        QTest::addColumn<int>("list"); // -1: none
        QTest::newRow("calendar") << 0 << 6 << -1;
        QTest::newRow("clients") << 1 << 0 << int(SectionList::Clients);
        QTest::newRow("breeds, whatever the sub-view") << 2 << 9 << int(SectionList::Races);
        QTest::newRow("services") << 3 << 0 << int(SectionList::Soins);
        QTest::newRow("boarding") << 4 << 6 << -1;
        QTest::newRow("waiting list") << 5 << 6 << int(SectionList::Attente);
        QTest::newRow("templates") << 5 << 7 << int(SectionList::ModeleHoraire);
        QTest::newRow("expenses") << 5 << 8 << int(SectionList::Depense);
        QTest::newRow("receipts") << 5 << 9 << int(SectionList::Recu);
        QTest::newRow("reminders") << 5 << 10 << -1;
        QTest::newRow("no sub-view yet") << 5 << 0 << -1;
    }

    void listOfSection()
    {
        QFETCH(int, bottomIndex);
        QFETCH(int, moreIndex);
        QFETCH(int, list);
        const std::optional<SectionList> found = sectionListOf(bottomIndex, moreIndex);
        // An empty optional maps to -1, so it compares with the row's list column.
        QCOMPARE(found ? int(*found) : -1, list);
    }

    void requests_data()
    {
        QTest::addColumn<SectionList>("list");
        QTest::addColumn<SectionSearch>("search");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<FormFields>("fields");
        QTest::addColumn<bool>("feedsCache");

        // The rows share this one filled search, so each row also shows that a list reads only its
        // own fields from it.
        SectionSearch s;
        s.searchClient = QStringLiteral("Côté Œuvre");
        s.searchRace = QStringLiteral("Bichon frisé");
        s.searchSoins = QStringLiteral("Coupe été");
        s.searchAttente = QStringLiteral("Émilie");
        s.idToiletteurAttente = QStringLiteral("12");
        s.searchModeleHoraire = QStringLiteral("Été");
        s.searchDepense = QStringLiteral("Crème");
        s.dateDebutDepense = QStringLiteral("2023-03-15");
        s.dateFinDepense = QStringLiteral("2024-03-25");
        s.searchRecu = QStringLiteral("Hélène");
        const QString k = QStringLiteral("CLE");

        // Only the client search is folded; everything else goes as typed.
        QTest::newRow("clients folded, active only")
            << SectionList::Clients << s << "searchClientV1.php"
            << FormFields{{"license", k}, {"search", "Cote OEuvre"}, {"actif", "1"}} << false;
        QTest::newRow("breeds") << SectionList::Races << s << "searchRace.php"
                                << FormFields{{"license", k}, {"search", "Bichon frisé"}} << false;
        QTest::newRow("services") << SectionList::Soins << s << "searchSoinsV1.php"
                                  << FormFields{{"license", k}, {"search", "Coupe été"}} << false;
        QTest::newRow("waiting list")
            << SectionList::Attente << s << "searchAttenteV2.php"
            << FormFields{{"license", k}, {"search", "Émilie"}, {"idToiletteur", "12"}} << false;
        QTest::newRow("templates") << SectionList::ModeleHoraire << s << "searchModeleHoraire.php"
                                   << FormFields{{"license", k}, {"search", "Été"}} << false;
        QTest::newRow("expenses with their dates")
            << SectionList::Depense << s << "searchDepense_V1.php"
            << FormFields{{"license", k}, {"search", "Crème"}, {"dateDebut", "2023-03-15"}, {"dateFin", "2024-03-25"}}
            << false;
        QTest::newRow("receipts") << SectionList::Recu << s << "getCaseHoraireRecuV1.php"
                                  << FormFields{{"license", k}, {"search", "Hélène"}} << false;

        SectionSearch empty;
        empty.afficherInactifs = true;
        QTest::newRow("every client, inactive ones too")
            << SectionList::Clients << empty << "searchClientV1.php"
            << FormFields{{"license", k}, {"search", ""}, {"actif", "0"}} << true;
        QTest::newRow("every service") << SectionList::Soins << empty << "searchSoinsV1.php"
                                       << FormFields{{"license", k}, {"search", ""}} << true;
        QTest::newRow("the whole waiting list of every groomer")
            << SectionList::Attente << empty << "searchAttenteV2.php"
            << FormFields{{"license", k}, {"search", ""}, {"idToiletteur", "1001"}} << true;
        QTest::newRow("every breed keeps no list") << SectionList::Races << empty << "searchRace.php"
                                                   << FormFields{{"license", k}, {"search", ""}} << false;
    }

    void requests()
    {
        QFETCH(SectionList, list);
        QFETCH(SectionSearch, search);
        QFETCH(QString, endpoint);
        QFETCH(FormFields, fields);
        QFETCH(bool, feedsCache);
        const SectionQuery query = sectionQuery(list, QStringLiteral("CLE"), search);
        QCOMPARE(query.list, list);
        QCOMPARE(query.endpoint, endpoint);
        QCOMPARE(query.fields, fields);
        QCOMPARE(query.feedsCache, feedsCache);
    }

    void actions()
    {
        QCOMPARE(deleteDepenseFields("K", "51"), (FormFields{{"license", "K"}, {"idDepense", "51"}}));
        QCOMPARE(deleteModeleHoraireFields("K", "41"), (FormFields{{"license", "K"}, {"idModeleHoraire", "41"}}));
        QCOMPARE(deleteAttenteFields("K", "31"), (FormFields{{"license", "K"}, {"idAttente", "31"}}));
        QCOMPARE(mergeClientFields("K", "101", "105"),
                 (FormFields{{"license", "K"}, {"idClientToKeep", "101"}, {"idClientToDelete", "105"}}));
        // The order string goes as given, and the old and new indexes go as decimal text, here
        // moving index 3 to 0.
        QCOMPARE(updateSoinsOrdreFields("K", "12;7;3;9;", 3, 0),
                 (FormFields{{"license", "K"}, {"idSoinsOrdre", "12;7;3;9;"}, {"oldIdx", "3"}, {"newIdx", "0"}}));
    }

    // A reply holding "erreur" or "error", even inside a longer text, counts as failed; "succes"
    // and an empty body do not.
    void actionFailed_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("failed");
        QTest::newRow("succes") << "succes" << false;
        QTest::newRow("empty body") << "" << false;
        QTest::newRow("erreur") << "erreur : dépense introuvable" << true;
        QTest::newRow("error") << "error : fusion impossible" << true;
        QTest::newRow("inside a longer text") << "Fatal error in mergeClient.php" << true;
    }

    void actionFailed()
    {
        QFETCH(QString, reply);
        QFETCH(bool, failed);
        QCOMPARE(::actionFailed(reply), failed);
    }

    // A body with "erreur" or "error" is shown as it is, even under status 500. Another body under
    // an error status, "succes" included, gives the status message, and no reply gives the
    // unreachable message.
    void actionFailure_data()
    {
        QTest::addColumn<bool>("received");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("succes") << true << 200 << "succes" << "";
        QTest::newRow("empty body") << true << 200 << "" << "";
        QTest::newRow("erreur, shown as it is") << true << 200 << "erreur : ordre refusé" << "erreur : ordre refusé";
        QTest::newRow("error with an error status") << true << 500 << "error : client introuvable"
                                                    << "error : client introuvable";
        QTest::newRow("an error status is no success")
            << true << 502 << "Bad Gateway" << "Le service a répondu par une erreur (statut 502).";
        QTest::newRow("an error status with succes") << true << 500 << "succes"
                                                     << "Le service a répondu par une erreur (statut 500).";
        QTest::newRow("no reply") << false << 0 << "" << "Impossible de joindre le service (aucune réponse).";
    }

    // What the alert of a merge, a reordering or a deletion says; nothing
    // when it went through.
    void actionFailure()
    {
        QFETCH(bool, received);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, failure);
        WebReply reply;
        reply.received = received;
        reply.status = status;
        reply.text = body;
        // NoReply is set only for the row whose reply was not received.
        if (!received)
            reply.failure = WebFailure::NoReply;
        QCOMPARE(::actionFailure(reply).value_or(QString()), failure);
        // A value must exist exactly when a message is expected, so an empty message never passes
        // as a failure.
        QCOMPARE(::actionFailure(reply).has_value(), !failure.isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestSectionRequests)
#include "tst_sectionrequests.moc"
