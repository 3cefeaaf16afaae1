/*
 * Checks how the appointment form's values become the save request and how the reply text is read.
 * Also covers the client, breed and phone helpers and the picture rules the form uses. input()
 * builds one complete form whose names all resolve against its own lists, so each test changes one
 * value and reads one field back with fieldOf(). caseHoraireSave() produces the ordered field
 * list, the groomer id and the chosen animal. readSaveReply() classifies the reply, and
 * waitingListQuestion() builds the follow-up prompt.
 */
#include "pages/appointment/casehoraireclientrules.h"
#include "pages/appointment/casehorairesave.h"
#include "pages/common/pictureslotrules.h"

#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Every name here is found in its list: Rex is the first listNomAnimal entry (id 401), Caniche is
// id 7, code B is idSoins 31 and Mathieu is groomer 12. idToiletteur holds 11, so the saved 12
// shows that the name lookup wins.
CaseHoraireSaveInput input()
{
    CaseHoraireSaveInput in;
    in.license = u"CLE-1"_s;
    in.idCaseHoraire = u"5001"_s;
    // 09:20 for 50 minutes ends at 10:10. These become the decimal hours 9.3333 and 10.1666 in the
    // save fields.
    in.dateHeure = u"2024-03-15 09:20"_s;
    in.duree = u"50"_s;
    in.nomAnimal = u"Rex"_s;
    in.noteAnimal = u"Calme"_s;
    in.tempsExtra = u"10"_s;
    in.tarifExtra = u"5.00"_s;
    in.idClient = u"301"_s;
    in.prenomClient = u"Julie"_s;
    in.nomClient = u"Roy"_s;
    in.telMaison = u"4505550000"_s;
    in.telCell = u"5145551234"_s;
    in.noteClient = u"n1"_s;
    in.noteClient2 = u"n2"_s;
    in.noteClient3 = u"n3"_s;
    in.noteClient4 = u"n4"_s;
    in.courriel = u"julie@exemple.ca"_s;
    in.adresseDep = u"12, rue des Érables"_s;
    in.nomToiletteur = u"Mathieu"_s;
    in.idToiletteur = u"11"_s;
    in.noteRDV = u"Museler"_s;
    in.prixFinal = u"55.00"_s;
    in.prixAvTx = u"63.24"_s;
    in.tauxTPS = u"0.05"_s;
    in.tauxTVQ = u"0.09975"_s;
    in.codeSoins = u"B"_s;
    in.toiletteurPref = u"Émilie"_s;
    in.listSoinsExtra = u"D;Dents;12.00;10~"_s;
    // White is the no-border colour, and the save sends it as an empty borderColor.
    in.borderColor = u"#ffffff"_s;
    // Only this path's file name, rex1.jpg, is expected in image1. pathImage2 stays empty, so
    // image2 is sent empty even though Rex's record holds rex2.jpg.
    in.pathImage1 = u"/home/u/Documents/rex1.jpg"_s;
    in.nomRace = u"Caniche"_s;
    SoinsInfo b;
    b.idSoins = u"31"_s;
    b.codeDisplay = u"B"_s;
    in.listSoins = {b};
    in.listCodeSoins = {u"B"_s};
    AnimalInfo rex = AnimalInfo::empty();
    rex.idAnimal = u"401"_s;
    rex.nomAnimal = u"Rex"_s;
    rex.image1 = u"rex1.jpg"_s;
    rex.image2 = u"rex2.jpg"_s;
    // listAnimal and listNomAnimal are kept parallel, index for index, each ending with an empty
    // entry.
    in.listAnimal = {rex, AnimalInfo::empty()};
    in.listNomAnimal = {u"Rex"_s, u""_s};
    RaceInfo caniche;
    caniche.idRace = u"7"_s;
    caniche.nomRaceFr = u"Caniche"_s;
    in.listRace = {caniche};
    in.listNomToiletteur = {u"Émilie"_s, u"Mathieu"_s};
    in.listIdToiletteur = {u"11"_s, u"12"_s};
    return in;
}

// Returns (absent) for a missing field, so a test can tell a field that is not sent from one sent
// empty. The first field with the name wins.
QString fieldOf(const FormFields &fields, const QString &name)
{
    for (const auto &f : fields) {
        if (f.first == name)
            return f.second;
    }
    return u"(absent)"_s;
}

ClientInfo client(const QString &prenom, const QString &nom, const QString &note = QString(),
                  const QString &telCell = QString())
{
    ClientInfo c = ClientInfo::empty();
    c.prenomClient = prenom;
    c.nomClient = nom;
    c.note = note;
    c.telCell = telCell;
    return c;
}

} // namespace

class TestCaseHoraireSave : public QObject
{
    Q_OBJECT

private slots:
    void theThirtySevenFieldsInOrder()
    {
        // The end hour is cut, not rounded, to four decimals: 10 + 10/60 = 10.16666… is sent as
        // 10.1666. The 10 extra minutes go as 10/60 hours at full double precision. codeDifficulte
        // and codeDeg go empty, and proprioPresent goes as 0.
        const CaseHoraireSave save = caseHoraireSave(input());
        const FormFields expected{
            {u"license"_s, u"CLE-1"_s},           {u"idCaseHoraire"_s, u"5001"_s},
            {u"dateJour"_s, u"2024-03-15"_s},     {u"hreDebut"_s, u"9.3333"_s},
            {u"hreFin"_s, u"10.1666"_s},          {u"idAnimal"_s, u"401"_s},
            {u"idRace"_s, u"7"_s},                {u"nomAnimal"_s, u"Rex"_s},
            {u"noteAnimal"_s, u"Calme"_s},        {u"codeDifficulte"_s, u""_s},
            {u"codeDeg"_s, u""_s},                {u"soinsTempsExtra"_s, u"0.16666666666666666"_s},
            {u"tarifExtra"_s, u"5.00"_s},         {u"idClient"_s, u"301"_s},
            {u"prenomClient"_s, u"Julie"_s},      {u"nomClient"_s, u"Roy"_s},
            {u"telMaison"_s, u"4505550000"_s},    {u"telCell"_s, u"5145551234"_s},
            {u"noteClient"_s, u"n1"_s},           {u"noteClient2"_s, u"n2"_s},
            {u"noteClient3"_s, u"n3"_s},          {u"noteClient4"_s, u"n4"_s},
            {u"courriel"_s, u"julie@exemple.ca"_s}, {u"adresseDep"_s, u"12, rue des Érables"_s},
            {u"idToiletteur"_s, u"12"_s},         {u"noteRDV"_s, u"Museler"_s},
            {u"prixFinal"_s, u"55.00"_s},         {u"prixAvTx"_s, u"63.24"_s},
            {u"tauxTPS"_s, u"0.05"_s},            {u"tauxTVQ"_s, u"0.09975"_s},
            {u"proprioPresent"_s, u"0"_s},        {u"idSoins"_s, u"31"_s},
            {u"toiletteurPref"_s, u"Émilie"_s},   {u"listSoinsExtra"_s, u"D;Dents;12.00;10~"_s},
            {u"borderColor"_s, u""_s},            {u"image1"_s, u"rex1.jpg"_s},
            {u"image2"_s, u""_s}};
        // The count and the order are both checked, so a field added or moved breaks this test.
        QCOMPARE(save.fields.size(), 37);
        QCOMPARE(save.fields, expected);
        QCOMPARE(save.idToiletteur, u"12"_s);
        QVERIFY(save.animal);
    }

    void values_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // With the length set to 60, the end is 10:30, checked as 10.5000 after the field lookup.
        QTest::newRow("09:30 and 60 minutes: start") << "dateHeure" << "2024-03-15 09:30" << "hreDebut" << "9.5000";
        // Extra minutes are sent as hours: 0 and unreadable text both give 0.0, and 15 gives 0.25.
        QTest::newRow("no extra minutes") << "tempsExtra" << "0" << "soinsTempsExtra" << "0.0";
        QTest::newRow("15 extra minutes") << "tempsExtra" << "15" << "soinsTempsExtra" << "0.25";
        QTest::newRow("unreadable extra minutes") << "tempsExtra" << "abc" << "soinsTempsExtra" << "0.0";
        QTest::newRow("a border") << "borderColor" << "#ff0000" << "borderColor" << "#ff0000";
        // A breed not in listRace sends -1. A new animal name sends idAnimal 0 and leaves
        // save.animal empty. An empty groomer name keeps the input's 11. A code not in
        // listCodeSoins sends an empty idSoins.
        QTest::newRow("unknown breed") << "nomRace" << "Licorne" << "idRace" << "-1";
        QTest::newRow("new animal") << "nomAnimal" << "Pistache" << "idAnimal" << "0";
        QTest::newRow("groomer not in the lists keeps its id") << "nomToiletteur" << "" << "idToiletteur" << "11";
        QTest::newRow("code not offered") << "codeSoins" << "Z" << "idSoins" << "";
    }
    void values()
    {
        QFETCH(QString, change);
        QFETCH(QString, value);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        CaseHoraireSaveInput in = input();
        if (change == u"dateHeure"_s) {
            in.dateHeure = value;
            in.duree = u"60"_s;
        } else if (change == u"tempsExtra"_s) {
            in.tempsExtra = value;
        } else if (change == u"borderColor"_s) {
            in.borderColor = value;
        } else if (change == u"nomRace"_s) {
            in.nomRace = value;
        } else if (change == u"nomAnimal"_s) {
            in.nomAnimal = value;
        } else if (change == u"nomToiletteur"_s) {
            in.nomToiletteur = value;
        } else if (change == u"codeSoins"_s) {
            in.codeSoins = value;
        }
        const CaseHoraireSave save = caseHoraireSave(in);
        QCOMPARE(fieldOf(save.fields, field), expected);
        if (change == u"dateHeure"_s)
            QCOMPARE(fieldOf(save.fields, u"hreFin"_s), u"10.5000"_s);
        if (change == u"nomAnimal"_s)
            QVERIFY(!save.animal);
    }

    void newClientAndAnimal()
    {
        CaseHoraireSaveInput in = input();
        // Zero ids pass through as 0, and with no animals listed, idAnimal is 0 as well.
        in.idCaseHoraire = u"0"_s;
        in.idClient = u"0"_s;
        in.listAnimal.clear();
        in.listNomAnimal.clear();
        const CaseHoraireSave save = caseHoraireSave(in);
        QCOMPARE(fieldOf(save.fields, u"idClient"_s), u"0"_s);
        QCOMPARE(fieldOf(save.fields, u"idAnimal"_s), u"0"_s);
        QCOMPARE(fieldOf(save.fields, u"idCaseHoraire"_s), u"0"_s);
    }

    void replacedPicturesOnly()
    {
        AnimalInfo rex = AnimalInfo::empty();
        rex.image1 = u"a.jpg"_s;
        rex.image2 = u"b.jpg"_s;
        // A stored picture counts as replaced when the new path's file name differs from it or the
        // path is empty. With no animal there is nothing to replace.
        QCOMPARE(replacedPictureNames(rex, u"/d/a.jpg"_s, u"/d/b.jpg"_s), QStringList());
        QCOMPARE(replacedPictureNames(rex, u"/d/new.jpg"_s, u"/d/b.jpg"_s), QStringList{u"a.jpg"_s});
        QCOMPARE(replacedPictureNames(rex, u""_s, u""_s), (QStringList{u"a.jpg"_s, u"b.jpg"_s}));
        QCOMPARE(replacedPictureNames(std::nullopt, u""_s, u""_s), QStringList());
    }

    void replies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("idAttente");
        // succes marks a save. The second ~-separated item, trimmed, is the waiting-list id, and a
        // missing or empty item reads as 0. doublon is a duplicate, and any other text is a
        // refusal.
        QTest::newRow("saved, no entry") << "succes~0~a~b~c" << int(SaveOutcome::Saved) << "0";
        QTest::newRow("saved, an entry") << "succes~ 12 ~a~b~c" << int(SaveOutcome::Saved) << "12";
        QTest::newRow("saved without item 1") << "succes" << int(SaveOutcome::Saved) << "0";
        QTest::newRow("saved, item 1 empty") << "succes~~a" << int(SaveOutcome::Saved) << "0";
        QTest::newRow("duplicate") << "doublon" << int(SaveOutcome::Duplicate) << "0";
        QTest::newRow("refused") << "Erreur SQL" << int(SaveOutcome::Refused) << "0";
    }
    void replies()
    {
        QFETCH(QString, reply);
        QFETCH(int, outcome);
        QFETCH(QString, idAttente);
        const SaveReply read = readSaveReply(reply);
        QCOMPARE(int(read.outcome), outcome);
        QCOMPARE(read.idAttente, idAttente);
    }

    void waitingListQuestionMovesOnlyExisting()
    {
        CaseHoraire former = emptyRecord<CaseHoraire>();
        former.dateJour = u"2024-03-15"_s;
        former.hreDebut = u"9.5"_s;
        const QString question = u"Ce client figure sur la liste d'attente.\n\nVoulez-vous le retirer de la liste?"_s;
        // A new appointment (id 0) gets only the question. An existing one is prefixed with a
        // block between rows of 24 dashes, giving the former start and the new one. The former
        // start is rebuilt from dateJour and hreDebut 9.5 as 09:30.
        QCOMPARE(waitingListQuestion(former, u"0"_s, u"2024-03-18 10:00"_s), question);
        const QString dashes(24, u'-');
        QCOMPARE(waitingListQuestion(former, u"5001"_s, u"2024-03-18 10:00"_s),
                 u"\nDÉPLACEMENT DE RDV\n"_s + dashes + u"\n  Le RDV de\n    2024-03-15 09:30\n  a été MODIFIÉ pour\n"
                     u"    2024-03-18 10:00\n"_s + dashes + u"\n\n"_s + question);
    }

    void clientFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("phoneMode");
        QTest::addColumn<bool>("nouveau");
        QTest::addColumn<QStringList>("expected");
        // Matching ignores case and accents: eve finds Ève by first name and Marc through the note
        // Évelyne. Blanks alone find nobody.
        QTest::newRow("eve: a name and a note") << "eve" << false << true << QStringList{u"Ève"_s, u"Marc"_s};
        QTest::newRow("two blanks") << "  " << false << true << QStringList();
        // With two words only Jean Tremblay is kept, not Luc Jean, so both words have to match.
        QTest::newRow("jean t: both names") << "jean t" << false << true << QStringList{u"Jean"_s};
        // Phone mode finds Jean by cell number only for a new entry and finds nothing otherwise.
        // Digits typed in text mode still find Jean.
        QTest::newRow("phone, new") << "514" << true << true << QStringList{u"Jean"_s};
        QTest::newRow("phone, existing") << "514" << true << false << QStringList();
        QTest::newRow("a phone in text mode") << "5145" << false << false << QStringList{u"Jean"_s};
    }
    void clientFilter()
    {
        QFETCH(QString, text);
        QFETCH(bool, phoneMode);
        QFETCH(bool, nouveau);
        QFETCH(QStringList, expected);
        const QList<ClientInfo> clients{client(u"Ève"_s, u"Roy"_s), client(u"Marc"_s, u"Côté"_s, u"Fille: Évelyne"_s),
                                        client(u"Jean"_s, u"Tremblay"_s, QString(), u"5145550000"_s),
                                        client(u"Luc"_s, u"Jean"_s)};
        QStringList found;
        for (const ClientInfo &c : getFilteredListClientInfo(clients, text, phoneMode, nouveau))
            found << orEmpty(c.prenomClient);
        QCOMPARE(found, expected);
    }

    void breedFilter()
    {
        RaceInfo caniche;
        caniche.nomRaceFr = u"Caniche"_s;
        RaceInfo toy;
        toy.nomRaceFr = u"Caniche toy"_s;
        RaceInfo chat;
        chat.nomRaceFr = u"Chat"_s;
        const QList<RaceInfo> races{chat, caniche, toy};
        // CANÍ finds both Caniche names regardless of case and accent. An empty filter returns no
        // breeds rather than all of them.
        QCOMPARE(getFilteredListRaceInfo(races, u"CANÍ"_s).size(), 2);
        QCOMPARE(getFilteredListRaceInfo(races, u""_s).size(), 0);
    }

    void phoneChecks_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("expected");
        // A number may be empty only when the other one is filled in. Otherwise it needs ten
        // digits, and a dash is reported as invalid characters.
        QTest::newRow("both empty") << "" << "" << "au moins un numéro doit être spécifié";
        QTest::newRow("empty, the other has one") << "" << "5145551234" << "";
        QTest::newRow("ten digits") << "5145551234" << "" << "";
        QTest::newRow("nine digits") << "514555123" << "" << "doit contenir 10 chiffres.";
        QTest::newRow("dashes") << "514-555-12" << "" << "a des caractères invalides";
    }
    void phoneChecks()
    {
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(QString, expected);
        QCOMPARE(phoneError(own, other), expected);
    }

    void animalChoiceAfterALoad()
    {
        // With two Rex entries, index 1, the later match, is chosen, and an unknown name falls
        // back to 0. tempsExtraMinutes reads decimal hours, 0.25 as 15, and gives 0 when the value
        // is absent or unreadable.
        QCOMPARE(animalIndexToSelect({u"Rex"_s, u"Rex"_s, u""_s}, u"Rex"_s), 1);
        QCOMPARE(animalIndexToSelect({u"Rex"_s, u""_s}, u"Pistache"_s), 0);
        QCOMPARE(tempsExtraMinutes(u"0.25"_s), 15);
        QCOMPARE(tempsExtraMinutes(std::nullopt), 0);
        QCOMPARE(tempsExtraMinutes(u"beaucoup"_s), 0);
    }

    void pictureQuality_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<int>("quality");
        // Quality drops as the file grows: 1,500,000 bytes gives 60 and 30,000,000 gives 41.
        // 200,000 bytes, 300 bytes and an empty file all keep 100.
        QTest::newRow("1,500,000") << qint64(1500000) << 60;
        QTest::newRow("30,000,000") << qint64(30000000) << 41;
        QTest::newRow("200,000") << qint64(200000) << 100;
        QTest::newRow("300: k is at least 1") << qint64(300) << 100;
        QTest::newRow("empty file") << qint64(0) << 100;
    }
    void pictureQuality()
    {
        QFETCH(qint64, bytes);
        QFETCH(int, quality);
        QCOMPARE(::pictureQuality(bytes, kAnimalPictureOffset), quality);
    }

    void pictureNamesAreGuids()
    {
        // A name is a lowercase GUID plus the given extension, and two calls give different names.
        const QString name = newPictureName(u".jpg"_s);
        QVERIFY(QRegularExpression(u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.jpg$"_s)
                    .match(name)
                    .hasMatch());
        QVERIFY(newPictureName(u".jpg"_s) != name);
    }
};

// The .moc include that follows is required because this Q_OBJECT test class is declared inside
// the .cpp file.
BRINDEL_TEST_MAIN(TestCaseHoraireSave)
#include "tst_casehorairesave.moc"
