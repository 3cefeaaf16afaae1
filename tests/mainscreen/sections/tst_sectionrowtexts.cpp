/*
 * Checks the pure functions that turn client, breed, service, waiting-list, schedule template,
 * expense and receipt records into SectionRow values, along with the menus, menu actions and merge
 * banner built from the same records. Each test fills a record through the small builders below
 * and calls one row or menu function. It then compares the flattened line texts, avatar text and
 * colour, buttons and menu entries with fixed strings. Data-driven slots pair a _data table with a
 * slot that QFETCHes its columns by name, so column names and types must match on both sides. No
 * state is shared between slots, and each record is built afresh.
 */
#include "mainscreen/sections/sectionmenus.h"
#include "mainscreen/sections/sectionrowtexts.h"

#include "support/storedamounts.h"
#include "support/testenv.h"

#include <QtTest>

// Registers the record types with the meta-type system so QTest::addColumn and QFETCH can carry
// whole ClientInfo and AttenteInfo values through the data tables.
Q_DECLARE_METATYPE(ClientInfo)
Q_DECLARE_METATYPE(AttenteInfo)

namespace {

// Keeps only each line's text, so comparisons ignore styling; pixel size, colour, italic and
// weight are checked on the RowLine fields themselves where they matter.
QStringList texts(const QList<RowLine> &lines)
{
    QStringList t;
    for (const RowLine &line : lines)
        t << line.text;
    return t;
}

// Starts from ClientInfo::empty() so any field not passed in keeps that default; the fixed animal
// text comes back as the last subtitle line and inside the merge banner.
ClientInfo client(const QString &prenom, const QString &nom, const QString &cell, const QString &maison,
                  const QString &actif)
{
    ClientInfo c = ClientInfo::empty();
    c.idClient = QStringLiteral("101");
    c.prenomClient = prenom;
    c.nomClient = nom;
    c.telCell = cell;
    c.telMaison = maison;
    c.actif = actif;
    c.animaux = QStringLiteral("Pistache (Caniche)");
    return c;
}

// Every field but idCase and adresse is fixed, so the title lines stay the same across the
// waitingListRows rows. tempsEstime "1.5" shows as 01:30 and hreDebutCase "10.5" as 10:30. With
// telCell and courriel empty, the SMS and e-mail menu entries are greyed.
AttenteInfo attente(const QString &idCase, const QString &adresse)
{
    AttenteInfo a;
    a.idAttente = QStringLiteral("31");
    a.codeDisplay = QStringLiteral("CC");
    a.tempsEstime = QStringLiteral("1.5");
    a.prenomToiletteur = QStringLiteral("Émilie");
    a.nomRace = QStringLiteral("Caniche");
    a.nomAnimal = QStringLiteral("Pistache");
    a.prenomClient = QStringLiteral("Julie");
    a.nomClient = QStringLiteral("Tremblay");
    a.tel = QStringLiteral("5145551234");
    a.telCell = QString();
    a.courriel = QString();
    // Only the date part, 2024-03-15, shows in the subtitle.
    a.dateInscription = QStringLiteral("2024-03-15 10:15:00");
    a.idCase = idCase;
    a.dateJourCase = QStringLiteral("2024-04-02");
    a.hreDebutCase = QStringLiteral("10.5");
    a.noteDispo = QStringLiteral("  ");
    a.adresse = adresse;
    return a;
}

} // namespace

class TestSectionRowTexts : public QObject
{
    Q_OBJECT

private slots:
    // Columns: the record, then the avatar initials and colour, the single title line, the
    // subtitle lines, the number clientPhoneToDial picks and the phone button's accessible name.
    void clientRows_data()
    {
        QTest::addColumn<ClientInfo>("client");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("subtitle");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<QString>("call");

        // Ten-digit numbers are dotted 3.3.4 behind "C :" and "M :", initials are upper-cased, the
        // title is last name, comma, first name, and the mobile is dialled over the home number.
        QTest::newRow("active")
            << client("julie", "tremblay", "5145551234", "4505550101", "1") << "JT" << QColor(0x99, 0x32, 0x99)
            << "tremblay, julie" << QStringList{"C :514.555.1234", "M :450.555.0101", "Pistache (Caniche)"}
            << "5145551234" << "Appeler julie tremblay";
        // An actif flag of "0" turns the avatar grey; with the mobile empty the call falls back to
        // the home number, and "C :" stays with nothing after it.
        QTest::newRow("inactive is grey, no mobile dials home")
            << client("Émilie", "Côté", "", "4505550101", "0") << "ÉC" << QColor(0x9E, 0x9E, 0x9E)
            << "Côté, Émilie"
            << QStringList{"C :", "M :450.555.0101", "Pistache (Caniche)"} << "4505550101" << "Appeler Émilie Côté";
        QTest::newRow("phones not of ten digits stay as typed")
            << client("Marc", "Gagnon", "555-1234", "12", "1") << "MG" << QColor(0x99, 0x32, 0x99) << "Gagnon, Marc"
            << QStringList{"C :555-1234", "M :12", "Pistache (Caniche)"} << "555-123412" << "Appeler Marc Gagnon";
        // Only the non-empty name gives an initial, the title keeps its comma and space, no phone
        // gives an empty dial string, and the accessible name holds no doubled space.
        QTest::newRow("empty names show what there is")
            << client("", "Gagnon", "", "", "1") << "G" << QColor(0x99, 0x32, 0x99) << "Gagnon, "
            << QStringList{"C :", "M :", "Pistache (Caniche)"} << "" << "Appeler Gagnon";
    }

    // Every client row leads with an avatar and carries exactly two buttons, a phone and then a
    // more-actions button, whichever phones are set.
    void clientRows()
    {
        QFETCH(ClientInfo, client);
        QFETCH(QString, avatar);
        QFETCH(QColor, color);
        QFETCH(QString, title);
        QFETCH(QStringList, subtitle);
        QFETCH(QString, dial);
        QFETCH(QString, call);
        const SectionRow row = clientRow(client);
        QCOMPARE(row.leading, SectionRow::Leading::Avatar);
        QCOMPARE(row.avatarText, avatar);
        QCOMPARE(row.avatarColor, color);
        QCOMPARE(texts(row.title), QStringList{title});
        QCOMPARE(texts(row.subtitle), subtitle);
        QCOMPARE(clientPhoneToDial(client), dial);
        QCOMPARE(row.buttons.size(), 2);
        QCOMPARE(row.buttons[0].icon, RowIcon::Phone);
        QCOMPARE(row.buttons[1].icon, RowIcon::MoreVert);
        // Named for a screen reader by whom they call and what they open.
        QCOMPARE(row.buttons[0].accessibleName(), call);
        QCOMPARE(row.buttons[1].accessibleName(), QStringLiteral("Actions"));
    }

    // For client, a is the actif flag and b the second argument as a number; for soins, a is
    // nonUtilise and b is idEspece. An active client gets one colour for 1 and another for 2, and
    // an actif of "0" or empty gives grey whatever b is. A service in use ("0") takes its colour
    // from b; one marked unused ("1") is grey.
    void avatarColors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QColor>("color");
        const QColor grey(0x9E, 0x9E, 0x9E);
        QTest::newRow("client") << "client" << "1" << "1" << QColor(0x99, 0x32, 0x99);
        QTest::newRow("breed") << "client" << "1" << "2" << QColor(0x94, 0x00, 0x4A);
        QTest::newRow("inactive breed") << "client" << "0" << "2" << grey;
        QTest::newRow("absent flag") << "client" << "" << "1" << grey;
        QTest::newRow("dog service") << "soins" << "0" << "1" << QColor(0x00, 0x96, 0x88);
        QTest::newRow("cat service") << "soins" << "0" << "2" << QColor(0x39, 0xC9, 0xBB);
        QTest::newRow("unused dog service") << "soins" << "1" << "1" << grey;
        QTest::newRow("unused cat service") << "soins" << "1" << "2" << grey;
    }

    // getClientAvatarColor takes its second argument as an int and getSoinsAvatarColor as a
    // string, hence the split.
    void avatarColors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QColor, color);
        if (kind == QLatin1String("client"))
            QCOMPARE(getClientAvatarColor(a, b.toInt()), color);
        else
            QCOMPARE(getSoinsAvatarColor(a, b), color);
    }

    // The avatar letter G matches codeTaille, not the name. tempsExtra "1.5" hours prints as
    // 01h30, and tarifExtra "12,5", written with a comma, reads as 12.50. The colour equals the
    // active client row with 2 in avatarColors, and a breed row has no buttons.
    void breedsAndServices()
    {
        RaceInfo race;
        race.nomRaceFr = QStringLiteral("Berger allemand");
        race.codeTaille = QStringLiteral("GR");
        race.tempsExtra = QStringLiteral("1.5");
        race.tarifExtra = QStringLiteral("12,5");
        race.actif = QStringLiteral("1");
        SectionRow row = raceRow(race);
        QCOMPARE(row.avatarText, QStringLiteral("G"));
        QCOMPARE(row.avatarColor, QColor(0x94, 0x00, 0x4A));
        QCOMPARE(texts(row.title), QStringList{"Berger allemand"});
        QCOMPARE(texts(row.subtitle), (QStringList{"Temps : 01h30", "Tarif :    12.50"}));
        QVERIFY(row.buttons.isEmpty());

        SoinsInfo soins;
        soins.descSoins = QStringLiteral("Toilettage chat");
        soins.codeSoins = QStringLiteral("TC");
        soins.idEspece = QStringLiteral("2");
        soins.nonUtilise = QStringLiteral("0");
        soins.soinsTempsExtra = QStringLiteral("0.25");
        // Passing true adds the drag handle. soinsTempsExtra 0.25 h prints as 00h15, the unset
        // tariff prints 0.00, and the title is the description, two spaces, then the code in
        // brackets.
        row = soinsRow(soins, true);
        QCOMPARE(row.avatarIcon, RowIcon::Cat);
        QCOMPARE(texts(row.title), QStringList{"Toilettage chat  [TC]"});
        QCOMPARE(texts(row.subtitle), (QStringList{"Temps : 00h15", "Tarif :    0.00"}));
        QCOMPARE(row.buttons.size(), 1);
        QCOMPARE(row.buttons[0].icon, RowIcon::DragHandle);
        // idEspece "1" gives the dog icon and "2" the cat one; passing false leaves the row with
        // no buttons.
        soins.idEspece = QStringLiteral("1");
        QCOMPARE(soinsRow(soins, false).avatarIcon, RowIcon::Dog);
        QVERIFY(soinsRow(soins, false).buttons.isEmpty());
    }

    // The subtitle starts with the inscription date, and a move line and the address follow only
    // for an appointment case; itineraire is whether the menu's directions entry is enabled.
    void waitingListRows_data()
    {
        QTest::addColumn<AttenteInfo>("attente");
        QTest::addColumn<QStringList>("subtitle");
        QTest::addColumn<bool>("itineraire");
        // idCase " 0 " counts as no case, so there is no move line; the three-space address adds
        // no line but still enables directions, since the menu tests it untrimmed.
        QTest::newRow("no appointment, blank address")
            << attente(" 0 ", "   ") << QStringList{"2024-03-15"} << true;
        // The move line joins dateJourCase with hreDebutCase 10.5 shown as 10:30, and the address
        // then follows as its own line.
        QTest::newRow("moves an appointment")
            << attente("5012", "12, rue Laval") << QStringList{"2024-03-15", "Déplacement RDV du 2024-04-02 10:30",
                                                               "12, rue Laval"}
            << true;
        // A null idCase and a null address give no move line and disable directions.
        QTest::newRow("no idCase at all moves nothing") << attente(QString(), QString()) << QStringList{"2024-03-15"}
                                                        << false;
    }

    // The title lines are code and estimated time with the groomer, breed with the animal name,
    // the client's full name, and tel dashed 3-3-4; they are the same for every row.
    void waitingListRows()
    {
        QFETCH(AttenteInfo, attente);
        QFETCH(QStringList, subtitle);
        QFETCH(bool, itineraire);
        const SectionRow row = attenteRow(attente);
        QCOMPARE(texts(row.title),
                 (QStringList{"[CC] 01:30 (Émilie)", "Caniche (Pistache)", "Julie Tremblay", "514-555-1234"}));
        // The first title line is drawn at 14 px and the first subtitle line in its own colour;
        // the move line, when present, is italic at weight 600.
        QCOMPARE(row.title.first().pixelSize, 14);
        QCOMPARE(texts(row.subtitle), subtitle);
        QCOMPARE(row.subtitle.first().color, QColor(0x3F, 0x51, 0xB5));
        if (subtitle.size() > 1) {
            QVERIFY(row.subtitle[1].italic);
            QCOMPARE(row.subtitle[1].weight, 600);
        }
        // The menu tests the address untrimmed.
        const QList<RowMenuEntry> menu = attenteMenuEntries(attente);
        // The menu always has seven entries, with directions at index 3 and SMS and e-mail at 1
        // and 2.
        QCOMPARE(menu.size(), 7);
        QCOMPARE(menu[3].label, QStringLiteral("Itinéraire"));
        QCOMPARE(menu[3].enabled, itineraire);
        QVERIFY(!menu[1].enabled); // no mobile: no SMS
        QVERIFY(!menu[2].enabled); // no e-mail
    }

    // A value shorter than a full date shows whole; after reset() empties the optional field, the
    // first subtitle line is still there with empty text.
    void shortDateShowsWhatThereIs()
    {
        AttenteInfo a = attente("0", QString());
        a.dateInscription = QStringLiteral("2024");
        QCOMPARE(attenteRow(a).subtitle.first().text, QStringLiteral("2024"));
        a.dateInscription.reset();
        QCOMPARE(attenteRow(a).subtitle.first().text, QString());
    }

    void templatesExpensesReceipts()
    {
        ModeleHoraireInfo m;
        m.nomModele = QStringLiteral("Semaine régulière");
        m.prenomToiletteur = QStringLiteral("émilie");
        m.nomToiletteur = QStringLiteral("tremblay");
        // Initials come from the groomer's first and last names. The title is the template name,
        // two spaces, then the groomer's first name in brackets, and the first button is a black
        // delete.
        SectionRow row = modeleHoraireRow(m);
        // Not upper-cased.
        QCOMPARE(row.avatarText, QStringLiteral("ét"));
        QCOMPARE(row.avatarColor, QColor(0x80, 0x00, 0x80));
        QCOMPARE(texts(row.title), QStringList{"Semaine régulière  [émilie]"});
        QCOMPARE(row.buttons[0].icon, RowIcon::Delete);
        QCOMPARE(row.buttons[0].color, QColor(Qt::black));

        DepenseInfo d;
        d.descDepense = QStringLiteral("Shampoing");
        d.dateDepense = QStringLiteral("2024-03-15");
        d.montantTotal = QStringLiteral("86.2");
        d.km = QStringLiteral("24");
        d.image1 = QString();
        d.image2 = QStringLiteral("depense-2.jpg");
        // With image1 empty, image2 alone is enough for the attachment icon; the total 86.2 shows
        // as 86.20 in an 80-wide leading slot, and km gets a km suffix.
        row = depenseRow(d);
        QCOMPARE(row.leadingIcon, RowIcon::AttachFile);
        QCOMPARE(row.leadingWidth, 80);
        QCOMPARE(row.leadingText.text, QStringLiteral("86.20"));
        QCOMPARE(texts(row.subtitle), (QStringList{"2024-03-15", "24km"}));
        QCOMPARE(row.buttons[0].color, QColor(0x39, 0xC9, 0xBB));
        d.image2 = QString();
        // With both images empty the leading icon is None.
        QCOMPARE(depenseRow(d).leadingIcon, RowIcon::None);

        CaseHoraire r;
        r.idRecu = QStringLiteral("1001");
        r.prenomClient = QStringLiteral("Julie");
        r.nomClient = QStringLiteral("Tremblay");
        r.nomAnimal = QStringLiteral("Pistache");
        r.dateJour = QStringLiteral("2024-03-15");
        r.prixAvTx = QStringLiteral("86.231");
        // The receipt number leads as #1001 in bold (700) in a 70-wide slot; prixAvTx 86.231
        // rounds to two places, 86.23, and the send button's tooltip breaks over two lines.
        row = recuRow(r);
        QCOMPARE(row.leadingText.text, QStringLiteral("#1001"));
        QCOMPARE(row.leadingText.weight, 700);
        QCOMPARE(row.leadingWidth, 70);
        QCOMPARE(texts(row.title), QStringList{"Julie Tremblay (Pistache)"});
        QCOMPARE(texts(row.subtitle), (QStringList{"2024-03-15", "86.23"}));
        QCOMPARE(row.buttons[0].tooltip, QStringLiteral("Envoyer\n   reçu"));
    }

    // Takes its rows from storedAmountRows in support/storedamounts.h, which supplies the amount
    // and shown columns fetched below.
    void storedAmounts_data() { storedAmountRows(); }

    // The breeds', services', expenses' and receipts' rows show a stored
    // amount as every screen reads it.
    void storedAmounts()
    {
        // Each builder sees only the amount, with every other field left at its default. value(1)
        // yields an empty string when a subtitle has fewer than two lines, so a missing line
        // becomes a mismatch rather than an out-of-range access.
        QFETCH(QString, amount);
        QFETCH(QString, shown);
        RaceInfo race;
        race.tarifExtra = amount;
        QCOMPARE(texts(raceRow(race).subtitle).value(1), QStringLiteral("Tarif :    ") + shown);
        SoinsInfo soins;
        soins.tarifExtra = amount;
        QCOMPARE(texts(soinsRow(soins, false).subtitle).value(1), QStringLiteral("Tarif :    ") + shown);
        DepenseInfo depense;
        depense.montantTotal = amount;
        QCOMPARE(depenseRow(depense).leadingText.text, shown);
        CaseHoraire recu;
        recu.prixAvTx = amount;
        QCOMPARE(texts(recuRow(recu).subtitle).value(1), shown);
    }

    void clientMenu()
    {
        const ClientInfo noMobile = client("Julie", "Tremblay", "", "4505550101", "1");
        // With only a home number, call and merge stay enabled while SMS, e-mail and directions
        // are greyed; the " (grisé)" suffix added below marks which.
        const QList<RowMenuEntry> entries = clientMenuEntries(noMobile);
        QStringList labels;
        for (const RowMenuEntry &e : entries)
            labels << e.label + (e.enabled ? "" : " (grisé)");
        QCOMPARE(labels,
                 (QStringList{"Appeler", "SMS (grisé)", "courriel (grisé)", "Itinéraire (grisé)", "Fusionner"}));

        // Action keys are call, SMS, email, gps and merge. Calling without a mobile dials the home
        // number, and each greyed entry answers with an Alert carrying its message.
        RowMenuAction a = clientMenuAction(noMobile, "call");
        QCOMPARE(a.kind, RowMenuAction::Kind::Call);
        QCOMPARE(a.phone, QStringLiteral("4505550101"));
        a = clientMenuAction(noMobile, "SMS");
        QCOMPARE(a.kind, RowMenuAction::Kind::Alert);
        QCOMPARE(a.alert, QStringLiteral("aucun cellulaire d'assigné"));
        QCOMPARE(clientMenuAction(noMobile, "email").alert, QStringLiteral("Courriel non défini"));
        QCOMPARE(clientMenuAction(noMobile, "gps").alert, QStringLiteral("adresse est vide"));
        QCOMPARE(clientMenuAction(noMobile, "merge").kind, RowMenuAction::Kind::Merge);

        // With a mobile, an e-mail and adresseDep set, SMS and mail open with "Bonjour ", the
        // first name, a comma and a newline, and directions use adresseDep.
        ClientInfo full = client("Julie", "Tremblay", "5145551234", "", "1");
        full.courriel = QStringLiteral("julie@exemple.ca");
        full.adresseDep = QStringLiteral("12, rue Laval");
        a = clientMenuAction(full, "SMS");
        QCOMPARE(a.kind, RowMenuAction::Kind::Sms);
        QCOMPARE(a.phone, QStringLiteral("5145551234"));
        QCOMPARE(a.message, QStringLiteral("Bonjour Julie,\n"));
        a = clientMenuAction(full, "email");
        QCOMPARE(a.kind, RowMenuAction::Kind::Mail);
        QCOMPARE(a.address, QStringLiteral("julie@exemple.ca"));
        QCOMPARE(a.message, QStringLiteral("Bonjour Julie,\n"));
        a = clientMenuAction(full, "gps");
        QCOMPARE(a.kind, RowMenuAction::Kind::Directions);
        QCOMPARE(a.address, QStringLiteral("12, rue Laval"));
    }

    void waitingListMenu()
    {
        AttenteInfo a = attente("0", "12, rue Laval");
        a.telCell = QStringLiteral("4385550303");
        a.courriel = QStringLiteral("julie@exemple.ca");
        QStringList values;
        // The entries' value strings are also the keys attenteMenuAction takes, in menu order.
        for (const RowMenuEntry &e : attenteMenuEntries(a))
            values << e.value;
        QCOMPARE(values,
                 (QStringList{"appeler", "sms", "courriel", "itineraire", "ficheClient", "ficheAnimal", "delete"}));
        // Calling uses tel even when telCell is set, while SMS goes to telCell; the greeting here
        // has no comma or newline, unlike the client menu's.
        QCOMPARE(attenteMenuAction(a, "appeler").phone, QStringLiteral("5145551234"));
        QCOMPARE(attenteMenuAction(a, "sms").message, QStringLiteral("Bonjour Julie"));
        QCOMPARE(attenteMenuAction(a, "sms").phone, QStringLiteral("4385550303"));
        QCOMPARE(attenteMenuAction(a, "courriel").message, QStringLiteral("Bonjour Julie"));
        QCOMPARE(attenteMenuAction(a, "itineraire").kind, RowMenuAction::Kind::Directions);
        QCOMPARE(attenteMenuAction(a, "ficheClient").kind, RowMenuAction::Kind::OpenClient);
        QCOMPARE(attenteMenuAction(a, "ficheAnimal").kind, RowMenuAction::Kind::OpenAnimal);
        QCOMPARE(attenteMenuAction(a, "delete").kind, RowMenuAction::Kind::Delete);
    }

    void mergeBanner()
    {
        ClientInfo c = client("Julie", "Tremblay", "5145551234", "4505550101", "1");
        // Each part sits on its own line ending in a space: the name as in the row title, the
        // phones dotted but with no space before the colon, the animals in parentheses, then
        // "Avec...".
        QCOMPARE(mergeBannerText(c), QStringLiteral("Fusionner \nTremblay, Julie \nC:514.555.1234 \nM:450.555.0101 \n"
                                                    "(Pistache (Caniche)) \nAvec..."));
    }
};

BRINDEL_TEST_MAIN(TestSectionRowTexts)
#include "tst_sectionrowtexts.moc"
