/*
 * Checks the list dialog's rules that need no widgets: which menu entries a record enables, which
 * status each menu value sets, how a row is recoloured at once and put back later, what a contact
 * choice does, how the deletion request and its reply are read, and how waiting-list rows are
 * built and worded. A tile holds a shared pointer to its record. The recolouring tests therefore
 * check that the row on screen gets a new record while the old one stays intact for a later
 * restore. The fixtures are one record with every contact field filled and a three-entry status
 * list.
 */
#include "mainscreen/calendar/listdialogrules.h"

#include "support/testenv.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A home number, a different mobile, an e-mail and an address, so every menu entry starts enabled.
CaseHoraire record()
{
    CaseHoraire r;
    r.idCaseHoraire = u"503"_s;
    r.idStatut = u"1"_s;
    r.couleur = u"#2196F3"_s;
    r.prenomClient = u"Julie"_s;
    r.tel = u"5145550000"_s;
    r.telCell = u"5145551234"_s;
    r.courriel = u"julie@example.com"_s;
    r.adresseDep = u"12 rue Principale"_s;
    return r;
}

// Three statuses with distinct colours; status 1 is listed first.
QList<StatutInfo> statuts()
{
    QList<StatutInfo> list;
    for (const auto &[id, couleur] : QList<std::pair<QString, QString>>{
             {u"1"_s, u"#2196F3"_s}, {u"4"_s, u"#D21919"_s}, {u"99"_s, u"#2F1A2F"_s}}) {
        StatutInfo s;
        s.idStatut = id;
        s.couleur = couleur;
        list << s;
    }
    return list;
}

// A new-appointment entry (idCase 0) with a blank availability note and no address, so its second
// lines hold only the inscription date.
AttenteInfo attente()
{
    AttenteInfo a;
    a.idAttente = u"31"_s;
    a.codeDisplay = u"B+G"_s;
    a.tempsEstime = u"1.5"_s;
    a.prenomToiletteur = u"Mathieu"_s;
    a.nomRace = u"Caniche"_s;
    a.nomAnimal = u"Rex"_s;
    a.prenomClient = u"Julie"_s;
    a.nomClient = u"Roy"_s;
    a.tel = u"5145551234"_s;
    a.dateInscription = u"2024-03-01 10:22:00"_s;
    a.idCase = u"0"_s;
    a.noteDispo = u"  "_s;
    a.adresse = u""_s;
    return a;
}

// Keeps only the values of enabled entries, in menu order; a disabled entry is dropped rather than
// marked.
QStringList enabledValues(const QList<ListMenuEntry> &entries)
{
    QStringList values;
    for (const ListMenuEntry &e : entries) {
        if (e.enabled)
            values << e.value;
    }
    return values;
}

QStringList texts(const QList<TextLine> &lines)
{
    QStringList list;
    for (const TextLine &l : lines)
        list << l.text;
    return list;
}

} // namespace

class TestListDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void menus();
    void statutByValue_data();
    void statutByValue();
    void noShowRecoloursACopy();
    void restoreOnlyWhatIsStillShown();
    void contactActions_data();
    void contactActions();
    void deletion_data();
    void deletion();
    void attenteRequestAndRows();
    void attenteTexts_data();
    void attenteTexts();
};

void TestListDialogRules::menus()
{
    CaseHoraire r = record();
    // With every contact field filled, all eight entries of each menu are enabled.
    QCOMPARE(enabledValues(statutMenuEntries(r)).size(), 8);
    QCOMPARE(enabledValues(contactMenuEntries(r)).size(), 8);
    QStringList labels;
    for (const ListMenuEntry &e : statutMenuEntries(r))
        labels << e.label;
    QCOMPARE(labels, QStringList({u"Confirmer"_s, u"Annuler"_s, u"Sms conf."_s, u"Client arrivé"_s, u"No show"_s,
                                  u"Inscrit"_s, u"Msg laissé"_s, u"Soins terminés"_s}));
    labels.clear();
    for (const ListMenuEntry &e : contactMenuEntries(r))
        labels << e.label;
    QCOMPARE(labels, QStringList({u"Appeler"_s, u"SMS"_s, u"courriel"_s, u"Itinéraire"_s, u"Client"_s,
                                  u"Fiche animal"_s, u"Envoyer reçu"_s, u"Suppression du RDV"_s}));
    // The SMS entry points to the text submenu instead of acting by itself.
    QCOMPARE(contactMenuEntries(r).at(1).moreValue, kSmsTextesMenu);

    // No mobile: the SMS entries are greyed; no address or e-mail: theirs too.
    r.telCell = u""_s;
    r.courriel = u""_s;
    r.adresseDep = u""_s;
    // Without a mobile the status menu disables the SMS confirmation and care-finished entries;
    // without e-mail and address the contact menu also disables SMS, courriel and Itinéraire.
    QCOMPARE(enabledValues(statutMenuEntries(r)), QStringList({u"confirmer"_s, u"annuler"_s, u"clientArrive"_s,
                                                                u"noShow"_s, u"inscrit"_s, u"msgLaisse"_s}));
    QCOMPARE(enabledValues(contactMenuEntries(r)),
             QStringList({u"appeler"_s, u"ficheClient"_s, u"ficheAnimal"_s, u"recu"_s, u"delete"_s}));

    // The submenu's values are its display texts themselves, line breaks and padding included.
    QStringList values;
    for (const ListMenuEntry &e : smsTextMenuEntries())
        values << e.value;
    QCOMPARE(values, QStringList({u"Sms conf."_s, u"  Soins\nterminés"_s, u"Message\n       1"_s,
                                  u"Message\n       2"_s}));
}

void TestListDialogRules::statutByValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("statut");
    // Each menu value maps to one status id; a label, or a value in another case, maps to an empty
    // id, so matching is exact.
    QTest::newRow("confirmer") << u"confirmer"_s << u"3"_s;
    QTest::newRow("annuler") << u"annuler"_s << u"99"_s;
    QTest::newRow("smsConfirmation") << u"smsConfirmation"_s << u"2"_s;
    QTest::newRow("clientArrive") << u"clientArrive"_s << u"7"_s;
    QTest::newRow("noShow") << u"noShow"_s << u"4"_s;
    QTest::newRow("inscrit") << u"inscrit"_s << u"1"_s;
    QTest::newRow("msgLaisse") << u"msgLaisse"_s << u"5"_s;
    QTest::newRow("soinsTermines") << u"soinsTermines"_s << u"8"_s;
    QTest::newRow("a label is not a value") << u"No show"_s << QString();
    QTest::newRow("case counts") << u"noshow"_s << QString();
}

void TestListDialogRules::statutByValue()
{
    QFETCH(QString, value);
    QFETCH(QString, statut);
    QCOMPARE(statutOfMenuValue(value), statut);
}

void TestListDialogRules::noShowRecoloursACopy()
{
    // A tile at position 2 in mode 777, holding its own copy of the fixture record.
    const ListTile tile{ListTile::Kind::CaseHoraire, std::make_shared<CaseHoraire>(record()), 2, 777};
    // Recolouring to status 4 yields a new record with that status and its colour, and keeps the
    // tile's position and mode.
    const ListTile shown = recolouredTile(tile, statuts(), u"4"_s);
    QCOMPARE(shown.record->couleur, u"#D21919"_s);
    QCOMPARE(shown.record->idStatut, u"4"_s);
    QCOMPARE(shown.position, 2);
    QCOMPARE(shown.mode, 777);
    // The row that was shown keeps its colour, to be put back.
    QCOMPARE(tile.record->couleur, u"#2196F3"_s);

    // An unknown status takes the first one's colour; no status list, no change.
    QCOMPARE(recolouredTile(tile, statuts(), u"42"_s).record->idStatut, u"1"_s);
    // With no statuses the tile comes back holding the very same record pointer, so nothing was
    // copied.
    QCOMPARE(recolouredTile(tile, {}, u"4"_s).record, tile.record);
}

void TestListDialogRules::restoreOnlyWhatIsStillShown()
{
    const ListTile before{ListTile::Kind::CaseHoraire, std::make_shared<CaseHoraire>(record()), 1, 777};
    const ListTile after = recolouredTile(before, statuts(), u"4"_s);
    // The recoloured tile sits at index 1, as if its status change were still pending.
    QList<ListTile> tiles{before, after};
    // The restore succeeds because index 1 still holds the recoloured tile, and the original
    // colour comes back.
    QVERIFY(restoreTile(tiles, 1, after, before));
    QCOMPARE(tiles.at(1).record->couleur, u"#2196F3"_s);

    // A newer status on the row, or a new fill, stays.
    const ListTile newer = recolouredTile(before, statuts(), u"99"_s);
    // Index 1 now holds a later recolouring to status 99, not the tile the restore expects, so it
    // is kept and false is returned. Indices past the end or negative also return false.
    tiles = {before, newer};
    QVERIFY(!restoreTile(tiles, 1, after, before));
    QCOMPARE(tiles.at(1).record->couleur, u"#2F1A2F"_s);
    QVERIFY(!restoreTile(tiles, 5, after, before));
    QVERIFY(!restoreTile(tiles, -1, after, before));

    // A blanked waiting-list row comes back; a row of another fill does not.
    const ListTile entry = getListTileAttenteInfo(attente(), 1, QDateTime());
    ListTile blank = entry;
    blank.kind = ListTile::Kind::Blank;
    tiles = {ListTile{}, ListTile{}, blank};
    // The blanked copy at index 2 is what the restore expects, so the row returns to the Attente
    // kind.
    QVERIFY(restoreTile(tiles, 2, blank, entry));
    QCOMPARE(tiles.at(2).kind, ListTile::Kind::Attente);
    // A freshly built entry at index 2 is not the blanked tile, so the restore leaves it alone.
    tiles = {ListTile{}, ListTile{}, getListTileAttenteInfo(attente(), 1, QDateTime())};
    QVERIFY(!restoreTile(tiles, 2, blank, entry));
}

void TestListDialogRules::contactActions_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("withCell");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("closes");
    using K = RowMenuAction::Kind;
    // Calling uses the home number, not the mobile, and carries no message.
    QTest::newRow("appeler") << u"appeler"_s << true << int(K::Call) << u"5145550000"_s << QString() << QString()
                             << false;
    // An SMS goes to the mobile with a greeting that uses the client's first name; without a
    // mobile the same choice does nothing.
    QTest::newRow("sms") << u"sms"_s << true << int(K::Sms) << u"5145551234"_s << u"Bonjour Julie"_s << QString()
                         << false;
    QTest::newRow("sms without a mobile") << u"sms"_s << false << int(K::None) << QString() << QString()
                                          << QString() << false;
    // For mail the e-mail lands in the address field, with the same greeting as message;
    // directions put the street address there instead.
    QTest::newRow("courriel") << u"courriel"_s << true << int(K::Mail) << QString() << u"Bonjour Julie"_s
                              << u"julie@example.com"_s << false;
    QTest::newRow("itineraire") << u"itineraire"_s << true << int(K::Directions) << QString() << QString()
                                << u"12 rue Principale"_s << false;
    // Opening either file, the receipt or the deletion closes the dialog; the other choices keep
    // it open.
    QTest::newRow("ficheClient") << u"ficheClient"_s << true << int(K::OpenClient) << QString() << QString()
                                 << QString() << true;
    QTest::newRow("ficheAnimal") << u"ficheAnimal"_s << true << int(K::OpenAnimal) << QString() << QString()
                                 << QString() << true;
    QTest::newRow("recu") << u"recu"_s << true << int(K::Recu) << QString() << QString() << QString() << true;
    QTest::newRow("delete") << u"delete"_s << true << int(K::Delete) << QString() << QString() << QString() << true;
    // A capitalised label is not a value and gives no action.
    QTest::newRow("a label does nothing") << u"Appeler"_s << true << int(K::None) << QString() << QString()
                                          << QString() << false;
}

void TestListDialogRules::contactActions()
{
    QFETCH(QString, value);
    QFETCH(bool, withCell);
    QFETCH(int, kind);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QFETCH(QString, address);
    QFETCH(bool, closes);
    CaseHoraire r = record();
    if (!withCell)
        r.telCell = u""_s;
    const RowMenuAction action = contactMenuAction(r, value);
    QCOMPARE(int(action.kind), kind);
    QCOMPARE(action.phone, phone);
    QCOMPARE(action.message, message);
    QCOMPARE(action.address, address);
    QCOMPARE(contactValueClosesDialog(value), closes);
}

void TestListDialogRules::deletion_data()
{
    QTest::addColumn<bool>("received");
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QString>("toast");
    // A success body reloads without a toast; a body starting with error is shown as the toast and
    // nothing reloads.
    QTest::newRow("succes") << true << u"succes"_s << true << QString();
    QTest::newRow("error") << true << u"error: introuvable"_s << false << u"error: introuvable"_s;
    // Only "error" is this endpoint's failure.
    QTest::newRow("erreur is not its word") << true << u"erreur"_s << true << QString();
    // With no reply there is no reload, and a fixed message tells that no answer came.
    QTest::newRow("no reply") << false << QString() << false
                              << u"Impossible de joindre le service (aucune réponse)."_s;
}

void TestListDialogRules::deletion()
{
    QFETCH(bool, received);
    QFETCH(QString, body);
    QFETCH(bool, reload);
    QFETCH(QString, toast);
    // The deletion posts the licence and the record id, in that order.
    const LoadRequest request = deleteCaseHoraireRequest(u"CLE"_s, u"503"_s);
    QCOMPARE(request.endpoint, u"deleteCaseHoraire.php"_s);
    QCOMPARE(request.fields, FormFields({{u"license"_s, u"CLE"_s}, {u"idCaseHoraire"_s, u"503"_s}}));
    WebReply reply;
    reply.received = received;
    // A received reply gets status 200; one never received gets status 0 and the no-reply failure.
    reply.status = received ? 200 : 0;
    reply.text = body;
    if (!received)
        reply.failure = WebFailure::NoReply;
    const ActionOutcome outcome = deleteCaseHoraireOutcome(reply);
    QCOMPARE(outcome.reload, reload);
    QCOMPARE(outcome.toast, toast);
}

void TestListDialogRules::attenteRequestAndRows()
{
    // The waiting-list search posts the licence, an empty search text and the groomer id.
    const LoadRequest request = listAttenteRequest(u"CLE"_s, u"1001"_s);
    QCOMPARE(request.endpoint, u"searchAttenteV2.php"_s);
    QCOMPARE(request.fields,
             FormFields({{u"license"_s, u"CLE"_s}, {u"search"_s, QString()}, {u"idToiletteur"_s, u"1001"_s}}));

    const QDateTime at(QDate(2024, 3, 15), QTime(14, 45));
    // Three entries give four tiles: a header first, then each entry with position 0 to 2 and the
    // booking time passed in.
    const QList<ListTile> tiles = listAttenteTiles({attente(), attente(), attente()}, at);
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(tiles.first().kind, ListTile::Kind::AttenteHeader);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(tiles.at(i).kind, ListTile::Kind::Attente);
        QCOMPARE(tiles.at(i).position, i - 1);
        QCOMPARE(tiles.at(i).dateHeure, at);
        // The number shown is the position plus one, so position 0 reads #1.
        QVERIFY(attenteTileTexts(*tiles.at(i).attente, tiles.at(i).position).main.startsWith(
            u"#"_s + QString::number(i) + u"\n"_s));
    }
    // An empty list still gets its header tile.
    QCOMPARE(listAttenteTiles({}, at).size(), 1);
    // Opening the client or animal file closes the dialog; deletion keeps it open.
    QVERIFY(attenteValueClosesDialog(u"ficheClient"_s));
    QVERIFY(attenteValueClosesDialog(u"ficheAnimal"_s));
    QVERIFY(!attenteValueClosesDialog(u"delete"_s));
}

void TestListDialogRules::attenteTexts_data()
{
    QTest::addColumn<QString>("idCase");
    QTest::addColumn<QString>("noteDispo");
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QStringList>("second");
    // A blank availability note is left out, so only the inscription date, cut to its day,
    // remains.
    QTest::newRow("a new appointment") << u"0"_s << u" "_s << QString() << QStringList({u"2024-03-01"_s});
    // An idCase other than 0, even with spaces around it, adds a move line built from the entry's
    // case date and start hour, with 9.5 read as 09:30.
    QTest::newRow("an appointment to move")
        << u" 812 "_s << QString() << QString()
        << QStringList({u"2024-03-01"_s, u"Déplacement RDV du 2024-03-20 09:30"_s});
    // The availability note and the address each add their own line after the date.
    QTest::newRow("availability and address")
        << u"0"_s << u"Lundi matin"_s << u"12 rue Principale"_s
        << QStringList({u"2024-03-01"_s, u"Lundi matin"_s, u"12 rue Principale"_s});
}

void TestListDialogRules::attenteTexts()
{
    QFETCH(QString, idCase);
    QFETCH(QString, noteDispo);
    QFETCH(QString, adresse);
    QFETCH(QStringList, second);
    AttenteInfo a = attente();
    a.idCase = idCase;
    a.dateJourCase = u"2024-03-20"_s;
    a.hreDebutCase = u"9.5"_s;
    a.noteDispo = noteDispo;
    a.adresse = adresse;
    const AttenteTileTexts t = attenteTileTexts(a, 1);
    // Position 1 shows #2. The estimated time 1.5 reads as 01:30 before the groomer's first name,
    // then come breed with the animal in brackets, the client's name, and the phone as 3-3-4
    // digits.
    QCOMPARE(t.main, u"#2\n[B+G] 01:30 - Mathieu\nCaniche (Rex)\nJulie Roy\n514-555-1234"_s);
    QCOMPARE(texts(t.second), second);
    // The date line is indigo in every case.
    QCOMPARE(t.second.first().color, QColor(0x3F, 0x51, 0xB5));
    // The move line, present only for a non-zero idCase, is set at weight 600 and in italics.
    if (second.size() > 1 && !idCase.trimmed().startsWith(u'0')) {
        QCOMPARE(t.second.at(1).weight, 600);
        QVERIFY(t.second.at(1).italic);
    }
}

// The checks need no application object, so none is created.
QTEST_APPLESS_MAIN(TestListDialogRules)
#include "tst_listdialogrules.moc"
