/*
 * Checks the client page's pure rules by calling each free function directly with fixed inputs;
 * the test builds no widget and answers no request. The rules covered are form validation, window
 * titles, the field lists posted to each endpoint, how save and merge replies turn into an action
 * and a toast, the menu choice per account type, and the animal filter built from loaded records.
 * Each data-driven slot pairs a _data table with a body that QFETCHes its inputs and QTESTs its
 * outputs by column name. Expected strings are the exact French texts the page shows.
 */
#include "support/testenv.h"

#include "pages/client/clientrequests.h"
#include "pages/client/clientrules.h"

#include <QtTest>

// Lets FormFields travel in a QVariant, as Qt's meta-type system requires; the checks below
// compare FormFields values directly with QCOMPARE.
Q_DECLARE_METATYPE(FormFields)

class TestClientRules : public QObject
{
    Q_OBJECT

    static AnimalInfo animal(const QString &id, const QString &nom)
    {
        // Builds a record with only the id and name set, which is what the filter and merge-bar
        // checks read; a caller that needs the breed sets nomRace itself.
        AnimalInfo a;
        a.idAnimal = id;
        a.nomAnimal = nom;
        return a;
    }

private slots:
    // Each row gives the home and cell numbers and the error expected on each; an empty expected
    // error means that number passes.
    void phones_data()
    {
        QTest::addColumn<QString>("fixe");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("fixeError");
        QTest::addColumn<QString>("cellError");
        const QString none = QStringLiteral("au moins un numéro doit être spécifié");
        QTest::newRow("both empty") << "" << "" << none << none;
        // Dashes are reported as a wrong length, not as invalid characters: only the letter in the
        // next-but-one row triggers the invalid-character message.
        QTest::newRow("dashes") << "" << "514-555-1234" << "" << "doit contenir 10 chiffres.";
        QTest::newRow("nine digits") << "" << "514555123" << "" << "doit contenir 10 chiffres.";
        QTest::newRow("nine digits and a letter") << "" << "514555123a" << "" << "a des caractères invalides";
        // Blank-only numbers raise no error at all, not even the at-least-one rule that fires when
        // both are empty strings.
        QTest::newRow("blanks only") << "  " << " " << "" << "";
        QTest::newRow("fixe empty, cell ten digits") << "" << "5145551234" << "" << "";
    }
    void phones()
    {
        QFETCH(QString, fixe);
        QFETCH(QString, cell);
        ClientForm form;
        form.prenom = QStringLiteral("Léa");
        // A lone blank in nom satisfies the required check, and prenom is filled, so across rows
        // only the phone errors vary.
        form.nom = QStringLiteral(" ");
        form.telMaison = fixe;
        form.telCell = cell;
        const ClientFormErrors errors = validateClientForm(form);
        QTEST(errors.telMaison, "fixeError");
        QTEST(errors.telCell, "cellError");
        QVERIFY(errors.prenom.isEmpty());
        QVERIFY(errors.nom.isEmpty()); // blanks pass, as typed
    }

    // A default form has empty names; with a valid cell number set, only the two name errors
    // remain, and ok() reports false for them.
    void names()
    {
        ClientForm form;
        form.telCell = QStringLiteral("5145551234");
        const ClientFormErrors errors = validateClientForm(form);
        QCOMPARE(errors.prenom, QStringLiteral("champ obligatoire"));
        QCOMPARE(errors.nom, QStringLiteral("champ obligatoire"));
        QVERIFY(!errors.ok());
    }

    void titles()
    {
        // Both titles carry trailing spaces, and the comparison is exact, so the padding is part
        // of the expected text.
        QCOMPARE(newClientTitle(), QStringLiteral("Nouveau client              "));
        QCOMPARE(editClientTitle(), QStringLiteral("Modif. client               "));
    }

    // A loaded client's boxes and texts come back unchanged in the save.
    void saveFieldsKeepLoadedValues()
    {
        ClientInfo client = ClientInfo::empty();
        client.idClient = QStringLiteral("77");
        client.prenomClient = QStringLiteral("Léa");
        client.nomClient = QStringLiteral("Tremblay");
        client.telMaison = QStringLiteral("4505551234");
        client.telCell = QStringLiteral("5145551234");
        client.courriel = QStringLiteral("lea@exemple.ca");
        client.anniversaire = QStringLiteral("1985-06-03");
        client.adresseDep = QStringLiteral("12 rue Principale, Laval");
        client.note = QStringLiteral("n1");
        client.note2 = QStringLiteral("n2 & co");
        client.note3 = QStringLiteral("n3");
        client.note4 = QStringLiteral(" n4 ");
        // The stored "0" for actif loads as inactif true and disableWeb "1" loads as true; the
        // save must turn both back into the same strings.
        client.actif = QStringLiteral("0");
        client.disableWeb = QStringLiteral("1");
        const ClientForm form = clientFormFromRecord(client);
        QVERIFY(form.inactif);
        QVERIFY(form.disableWeb);
        // The expected list fixes the order as well as the values: license first, then idClient
        // and actif, with disableWeb last at index 14. Notes go out as noteClient to noteClient4,
        // and the blanks around the fourth note are kept.
        QCOMPARE(saveClientFields("CLE", form),
                 (FormFields{{"license", "CLE"},
                             {"idClient", "77"},
                             {"actif", "0"},
                             {"prenom", "Léa"},
                             {"nom", "Tremblay"},
                             {"telMaison", "4505551234"},
                             {"telCell", "5145551234"},
                             {"courriel", "lea@exemple.ca"},
                             {"anniversaire", "1985-06-03"},
                             {"adresseDep", "12 rue Principale, Laval"},
                             {"noteClient", "n1"},
                             {"noteClient2", "n2 & co"},
                             {"noteClient3", "n3"},
                             {"noteClient4", " n4 "},
                             {"disableWeb", "1"}}));
        // A default form saves with idClient "0", which saveClientEndpoint below sends to the
        // insert script, actif "1" and disableWeb "0".
        ClientForm fresh;
        const FormFields fields = saveClientFields("CLE", fresh);
        QCOMPARE(fields.at(1), (QPair<QString, QString>("idClient", "0")));
        QCOMPARE(fields.at(2), (QPair<QString, QString>("actif", "1")));
        QCOMPARE(fields.at(14), (QPair<QString, QString>("disableWeb", "0")));
    }

    void requests()
    {
        // Id "0" marks a new client and goes to the insert script; "123" goes to the update
        // script.
        QCOMPARE(saveClientEndpoint("0"), QStringLiteral("insertClientV2.php"));
        QCOMPARE(saveClientEndpoint("123"), QStringLiteral("updateClientV1.php"));
        QCOMPARE(getClientByIdFields("CLE", "5"), (FormFields{{"license", "CLE"}, {"idClient", "5"}}));
        // The bool becomes the third field, addNew, as "1" when true and "0" when false.
        QCOMPARE(getAnimalFromClientFields("CLE", "5", true),
                 (FormFields{{"license", "CLE"}, {"idClient", "5"}, {"addNew", "1"}}));
        QCOMPARE(getAnimalFromClientFields("CLE", "5", false).at(2).second, QStringLiteral("0"));
        // Order matters: the animal to keep comes before the one to delete.
        QCOMPARE(mergeAnimalFields("CLE", "1", "2"),
                 (FormFields{{"license", "CLE"}, {"idAnimalToKeep", "1"}, {"idAnimalToDelete", "2"}}));
        QCOMPARE(caseHoraireByClientFields("CLE", "9", "5"),
                 (FormFields{{"license", "CLE"}, {"idAnimal", "9"}, {"idClient", "5"}}));
    }

    void saveReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("addAnimal");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("newId");
        QTest::addColumn<QString>("toast");
        // The actions are stored as ints because the enum travels through an int column.
        const int close = int(ClientSaveResult::Action::CloseSaved);
        const int open = int(ClientSaveResult::Action::OpenAnimalPage);
        const int toast = int(ClientSaveResult::Action::Toast);
        QTest::newRow("plain save") << "succes" << false << close << "" << "";
        // The animal page opens only when addAnimal is set and the reply carries an id after
        // "succes~"; the id is trimmed, so " succes~ 45\n" gives "45".
        QTest::newRow("insert then add") << "succes~123" << true << open << "123" << "";
        QTest::newRow("insert then add, blanks") << " succes~ 45\n" << true << open << "45" << "";
        // With addAnimal set but no usable id, whether there is no tilde, only a tilde or only
        // blanks, the save simply closes.
        QTest::newRow("success without id") << "succes" << true << close << "" << "";
        QTest::newRow("success, tilde alone") << "succes~" << true << close << "" << "";
        QTest::newRow("success with blank id") << "succes~  " << true << close << "" << "";
        QTest::newRow("doublon") << "doublon" << true << toast << "" << "doublon de téléphone";
        // Other replies become "Erreur de sauvegarde" followed by a blank and the reply; an empty
        // reply gives the prefix alone, with no trailing blank.
        QTest::newRow("failure") << "error x" << false << toast << "" << "Erreur de sauvegarde error x";
        QTest::newRow("empty") << "" << false << toast << "" << "Erreur de sauvegarde";
    }
    void saveReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, addAnimal);
        // A received 200 reply whose text is the row's reply; only the text varies between rows.
        WebReply answer;
        answer.received = true;
        answer.status = 200;
        answer.text = reply;
        const ClientSaveResult result = clientSaveResult(answer, addAnimal);
        QTEST(int(result.action), "action");
        QTEST(result.newId, "newId");
        QTEST(result.toast, "toast");
    }

    void saveWithoutReply()
    {
        // A default WebReply was never received: it still yields an error toast with the usual
        // prefix and no id.
        const ClientSaveResult result = clientSaveResult(WebReply{}, true);
        QCOMPARE(int(result.action), int(ClientSaveResult::Action::Toast));
        QVERIFY(result.toast.startsWith(QStringLiteral("Erreur de sauvegarde")));
        QVERIFY(result.newId.isEmpty());
    }

    void merge_data()
    {
        QTest::addColumn<bool>("received");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QString>("toast");
        QTest::newRow("success") << true << "succes" << true << "Fusion réussie";
        // Of these rows, only the error reply refuses the merge; an empty but received reply
        // counts as merged. A refusal shows the reply text itself as the toast.
        QTest::newRow("any other reply") << true << "" << true << "Fusion réussie";
        QTest::newRow("error") << true << "error: animal inconnu" << false << "error: animal inconnu";
        QTest::newRow("no reply") << false << "" << false << "Échec de la fusion";
    }
    void merge()
    {
        QFETCH(bool, received);
        QFETCH(QString, reply);
        const MergeResult result = mergeResult(received, reply);
        QTEST(result.merged, "merged");
        QTEST(result.toast, "toast");
    }

    void mergeChecks()
    {
        // Merging an animal into itself is refused with a message; two distinct ids give a null
        // string, meaning no refusal.
        QCOMPARE(mergeRefusal("8", "8"), QStringLiteral("Fusion impossilble"));
        QCOMPARE(mergeRefusal("8", "9"), QString());
        AnimalInfo a = animal("8", "Pistache");
        a.nomRace = QStringLiteral("Caniche");
        // The name and the breed each end in a blank and a line break, and "Avec..." follows on
        // the last line.
        QCOMPARE(mergeBarText(a), QStringLiteral("Fusionner \nPistache \nCaniche \nAvec..."));
    }

    void menuChoices_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("statusMenu");
        QTest::addColumn<QString>("typeCompte");
        QTest::addColumn<QString>("statut");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("soinsTerminesToSmsApp");
        using M = HistoryAction::Message;
        const QString autonome = QStringLiteral("autonome");
        const QString admin = QStringLiteral("admin");
        // For an autonome account, the confirmation chosen from the status menu goes to the
        // phone's SMS app; the same choice from the actions menu, or from any other account type,
        // goes through the SMS service.
        QTest::newRow("autonome disc: confirmation to the SMS app")
            << "smsConfirmation" << true << autonome << "2" << int(M::CellConfirmation) << false;
        QTest::newRow("autonome actions: confirmation through the service")
            << "smsConfirmation" << false << autonome << "2" << int(M::SmsConfirmation) << false;
        QTest::newRow("other account disc: through the service")
            << "smsConfirmation" << true << admin << "2" << int(M::SmsConfirmation) << false;
        // For care finished, the SMS-app case shows as message None plus the
        // soinsTerminesToSmsApplication flag rather than as a message value of its own.
        QTest::newRow("autonome disc: care finished to the SMS app")
            << "soinsTermines" << true << autonome << "8" << int(M::None) << true;
        QTest::newRow("other account disc: care finished through the service")
            << "soinsTermines" << true << admin << "8" << int(M::SmsSoinsTermines) << false;
        QTest::newRow("autonome disc: plain status") << "confirmer" << true << autonome << "3" << int(M::None) << false;
    }
    void menuChoices()
    {
        QFETCH(QString, value);
        QFETCH(bool, statusMenu);
        QFETCH(QString, typeCompte);
        // The result may be empty, so QVERIFY checks it before it is dereferenced.
        const auto chosen = clientMenuAction(value, statusMenu, typeCompte);
        QVERIFY(chosen);
        QTEST(chosen->action.statut, "statut");
        QTEST(int(chosen->action.message), "message");
        QTEST(chosen->soinsTerminesToSmsApplication, "soinsTerminesToSmsApp");
        // An unknown value such as "sms" yields an empty result; this is checked once per row with
        // that row's account type.
        QVERIFY(!clientMenuAction(QStringLiteral("sms"), false, typeCompte));
    }

    void animalFilter()
    {
        // The last record becomes the "Tous" entry whatever its own name, here "x", and the filter
        // starts on the first record: nom "A", id "8".
        AnimalFilter filter = animalFilterFromRecords({animal("8", "A"), animal("9", "B"), animal("-1", "x")});
        QCOMPARE(filter.names, (QStringList{"A", "B", "Tous"}));
        QCOMPARE(filter.nom, QStringLiteral("A"));
        QCOMPARE(filter.idAnimal, QStringLiteral("8"));
        // Choosing by name sets the id of the matching entry, so "Tous" gives the last record's
        // "-1".
        chooseAnimalFilter(filter, QStringLiteral("Tous"));
        QCOMPARE(filter.idAnimal, QStringLiteral("-1"));
        chooseAnimalFilter(filter, QStringLiteral("B"));
        QCOMPARE(filter.idAnimal, QStringLiteral("9"));

        // No animal: "Tous" alone, its record's id as filter.
        filter = animalFilterFromRecords({animal("0", "")});
        QCOMPARE(filter.names, QStringList{"Tous"});
        QCOMPARE(filter.idAnimal, QStringLiteral("0"));

        // An animal named "Tous": the first of the name wins.
        filter = animalFilterFromRecords({animal("3", "Tous"), animal("-1", "")});
        chooseAnimalFilter(filter, QStringLiteral("Tous"));
        QCOMPARE(filter.idAnimal, QStringLiteral("3"));

        // Not loaded: empty name, id "0".
        filter = animalFilterFromRecords({});
        QVERIFY(filter.names.isEmpty());
        QCOMPARE(filter.nom, QString());
        QCOMPARE(filter.idAnimal, QStringLiteral("0"));
    }
};

BRINDEL_TEST_MAIN(TestClientRules)
#include "tst_clientrules.moc"
