/*
 * Builds the menus, actions, requests and row data behind the calendar's list dialogs, without
 * touching any widget. The menu builders return entries whose `value` strings are what a dialog
 * hands back, and statutOfMenuValue and contactMenuAction turn those same strings into a status
 * code or a RowMenuAction, so a value renamed in one place must be renamed in the other.
 * Waiting-list rows are plain ListTile data from listAttenteTiles, and attenteTileTexts renders
 * their text. recolouredTile lets a dialog show a status change at once, and restoreTile puts the
 * earlier row back later.
 */
#include "mainscreen/calendar/listdialogrules.h"

#include "mainscreen/sections/sectionrowtexts.h"
#include "model/recordlookup.h"
#include "util/utils.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kPurple(0x80, 0x00, 0x80);
const QColor kSmsOrange(0xCC, 0x84, 0x00);

// Both SMS status entries, the contact "sms" entry and the "sms" action all depend on this one
// test of a non-empty mobile.
bool hasCell(const CaseHoraire &r)
{
    return !orEmpty(r.telCell).isEmpty();
}

// Keeps each menu table to one line per entry; a default empty moreValue leaves the entry without
// a second button.
ListMenuEntry entry(const QString &value, const QString &label, ListMenuIcon icon, const QColor &color,
                    bool enabled = true, const QString &moreValue = {})
{
    return ListMenuEntry{value, label, icon, color, enabled, moreValue};
}

} // namespace

QList<ListMenuEntry> statutMenuEntries(const CaseHoraire &record)
{
    // Computed once so that "smsConfirmation" and "soinsTermines" agree. Without a mobile they
    // stay listed but disabled.
    const bool cell = hasCell(record);
    return {
        entry(u"confirmer"_s, u"Confirmer"_s, ListMenuIcon::Check, QColor(0x00, 0x99, 0x00)),
        entry(u"annuler"_s, u"Annuler"_s, ListMenuIcon::DeleteForever, QColor(0x2F, 0x1A, 0x2F)),
        entry(u"smsConfirmation"_s, u"Sms conf."_s, ListMenuIcon::SmsFailed, kSmsOrange, cell),
        entry(u"clientArrive"_s, u"Client arrivé"_s, ListMenuIcon::ClientArrive, QColor(0x3B, 0xAE, 0xE5)),
        entry(u"noShow"_s, u"No show"_s, ListMenuIcon::Close, QColor(0xD2, 0x19, 0x19)),
        entry(u"inscrit"_s, u"Inscrit"_s, ListMenuIcon::Book, kPurple),
        entry(u"msgLaisse"_s, u"Msg laissé"_s, ListMenuIcon::Voicemail, QColor(0x7E, 0x3F, 0x12)),
        entry(u"soinsTermines"_s, u"Soins terminés"_s, ListMenuIcon::Message, QColor(0x00, 0x6B, 0x33), cell),
    };
}

// Only "sms", "courriel" and "itineraire" can be disabled, each when its field is empty. Only
// "sms" carries a second-button value.
QList<ListMenuEntry> contactMenuEntries(const CaseHoraire &record)
{
    return {
        entry(u"appeler"_s, u"Appeler"_s, ListMenuIcon::Phone, kPurple),
        entry(u"sms"_s, u"SMS"_s, ListMenuIcon::Sms, kPurple, hasCell(record), kSmsTextesMenu),
        entry(u"courriel"_s, u"courriel"_s, ListMenuIcon::Mail, kPurple, !orEmpty(record.courriel).isEmpty()),
        entry(u"itineraire"_s, u"Itinéraire"_s, ListMenuIcon::Directions, kPurple,
              !orEmpty(record.adresseDep).isEmpty()),
        entry(u"ficheClient"_s, u"Client"_s, ListMenuIcon::Person, kPurple),
        entry(u"ficheAnimal"_s, u"Fiche animal"_s, ListMenuIcon::Paw, kPurple),
        entry(u"recu"_s, u"Envoyer reçu"_s, ListMenuIcon::Receipt, kPurple),
        entry(u"delete"_s, u"Suppression du RDV"_s, ListMenuIcon::Delete, Qt::black),
    };
}

// Each value differs from its label only by a line break and padding, so handlers must match on
// the value. All four entries are always enabled.
QList<ListMenuEntry> smsTextMenuEntries()
{
    return {
        entry(u"Sms conf."_s, u"Sms conf."_s, ListMenuIcon::Sms, kSmsOrange),
        entry(u"  Soins\nterminés"_s, u"Soins terminés"_s, ListMenuIcon::Sms, kSmsOrange),
        entry(u"Message\n       1"_s, u"Message 1"_s, ListMenuIcon::Sms, kSmsOrange),
        entry(u"Message\n       2"_s, u"Message 2"_s, ListMenuIcon::Sms, kSmsOrange),
    };
}

// A linear search over eight fixed pairs, built on the first call. Every value statutMenuEntries
// emits has a pair, so an empty result means the value came from another menu.
QString statutOfMenuValue(const QString &value)
{
    static const QList<std::pair<QString, QString>> statuts = {
        {u"confirmer"_s, u"3"_s}, {u"annuler"_s, u"99"_s},     {u"noShow"_s, u"4"_s},
        {u"inscrit"_s, u"1"_s},   {u"smsConfirmation"_s, u"2"_s}, {u"msgLaisse"_s, u"5"_s},
        {u"clientArrive"_s, u"7"_s}, {u"soinsTermines"_s, u"8"_s},
    };
    for (const auto &[v, statut] : statuts) {
        if (v == value)
            return statut;
    }
    return {};
}

ListTile recolouredTile(const ListTile &tile, const QList<StatutInfo> &statuts, const QString &idStatut)
{
    const std::optional<StatutInfo> statut = findInAnimalInfoList(statuts, idStatut);
    if (!statut || !tile.record)
        return tile;
    // A fresh copy keeps any other holder of the old shared record, such as a row kept for
    // restoreTile, in its old colour.
    auto record = std::make_shared<CaseHoraire>(*tile.record);
    record->couleur = statut->couleur;
    record->idStatut = statut->idStatut;
    ListTile recoloured = tile;
    recoloured.record = record;
    return recoloured;
}

bool restoreTile(QList<ListTile> &tiles, int row, const ListTile &shown, const ListTile &original)
{
    if (row < 0 || row >= tiles.size())
        return false;
    const ListTile &now = tiles.at(row);
    // Compares record and entry as pointers, not contents. A reload that builds new records
    // therefore counts as a newer row even when its data is the same, and that row stays.
    if (now.kind != shown.kind || now.record != shown.record || now.attente != shown.attente)
        return false;
    tiles[row] = original;
    return true;
}

RowMenuAction contactMenuAction(const CaseHoraire &record, const QString &value)
{
    using Kind = RowMenuAction::Kind;
    // Built even for values that never use it. With no first name it ends in a bare space,
    // "Bonjour ".
    const QString bonjour = u"Bonjour"_s + u" "_s + orEmpty(record.prenomClient);
    if (value == u"appeler"_s)
        return makeRowMenuAction(Kind::Call, orEmpty(record.tel));
    if (value == u"sms"_s)
        return hasCell(record) ? makeRowMenuAction(Kind::Sms, orEmpty(record.telCell), bonjour) : RowMenuAction();
    if (value == u"courriel"_s) {
        const QString courriel = orEmpty(record.courriel);
        return courriel.isEmpty() ? RowMenuAction() : makeRowMenuAction(Kind::Mail, {}, bonjour, courriel);
    }
    if (value == u"itineraire"_s) {
        const QString adresse = orEmpty(record.adresseDep);
        return adresse.isEmpty() ? RowMenuAction() : makeRowMenuAction(Kind::Directions, {}, {}, adresse);
    }
    if (value == u"ficheClient"_s)
        return makeRowMenuAction(Kind::OpenClient);
    if (value == u"ficheAnimal"_s)
        return makeRowMenuAction(Kind::OpenAnimal);
    if (value == u"recu"_s)
        return makeRowMenuAction(Kind::Recu);
    if (value == u"delete"_s)
        return makeRowMenuAction(Kind::Delete);
    // Any other value, kSmsTextesMenu included, gives an empty action.
    return {};
}

bool contactValueClosesDialog(const QString &value)
{
    return value == u"ficheClient"_s || value == u"ficheAnimal"_s || value == u"recu"_s || value == u"delete"_s;
}

// Unlike the contact set, "recu" and "delete" do not close the waiting-list dialog.
bool attenteValueClosesDialog(const QString &value)
{
    return value == u"ficheClient"_s || value == u"ficheAnimal"_s;
}

LoadRequest deleteCaseHoraireRequest(const QString &license, const QString &idCaseHoraire)
{
    return {u"deleteCaseHoraire.php"_s, {{u"license"_s, license}, {u"idCaseHoraire"_s, idCaseHoraire}}};
}

ActionOutcome deleteCaseHoraireOutcome(const WebReply &reply)
{
    if (!reply.received)
        return {false, serviceUnreachableText(reply), false};
    // The match is case-sensitive and anywhere in the body, which is then shown verbatim. Any
    // other body, even an empty one, is a success with no message.
    if (reply.text.contains(u"error"_s))
        return {false, reply.text, false};
    return {true, QString(), false};
}

LoadRequest listAttenteRequest(const QString &license, const QString &idToiletteur)
{
    return {u"searchAttenteV2.php"_s,
            {{u"license"_s, license}, {u"search"_s, QString()}, {u"idToiletteur"_s, idToiletteur}}};
}

AttenteTileTexts attenteTileTexts(const AttenteInfo &a, int position)
{
    AttenteTileTexts t;
    // Position is zero-based, so position 1 shows "#2". Lines are separated by "\n", and empty
    // fields leave their separators in place.
    t.main = u"#"_s + QString::number(position + 1) + u"\n["_s + orEmpty(a.codeDisplay) + u"] "_s
             + floatToTimeFormat(orEmpty(a.tempsEstime)) + u" - "_s + orEmpty(a.prenomToiletteur) + u"\n"_s
             + orEmpty(a.nomRace) + u" ("_s + orEmpty(a.nomAnimal) + u")"_s + u"\n"_s + orEmpty(a.prenomClient)
             + u" "_s + orEmpty(a.nomClient) + u"\n"_s + phoneFormat(orEmpty(a.tel), u"-"_s);
    // The same lines as the waiting-list section's rows, black but for the date.
    const QList<RowLine> lines = attenteRow(a).subtitle;
    // Only the first subtitle line keeps its own colour; every later line is forced black. All
    // lines are set to size 14, keeping their weight and italics.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const RowLine &l = lines.at(i);
        t.second.append(TextLine{l.text, i == 0 ? l.color : QColor(Qt::black), l.weight, 14, l.italic});
    }
    return t;
}

ListTile getListTileAttenteInfo(const AttenteInfo &attente, int position, const QDateTime &dateHeure)
{
    ListTile tile;
    tile.kind = ListTile::Kind::Attente;
    tile.position = position;
    // The entry is copied into a new const shared AttenteInfo, so later changes to the caller's
    // list do not reach the tile.
    tile.attente = std::make_shared<const AttenteInfo>(attente);
    tile.dateHeure = dateHeure;
    return tile;
}

QList<ListTile> listAttenteTiles(const QList<AttenteInfo> &entries, const QDateTime &dateHeure)
{
    QList<ListTile> tiles;
    // The header sits at index 0, so entry i is at row i + 1 while its position, and so its "#"
    // number, comes from i.
    ListTile header;
    header.kind = ListTile::Kind::AttenteHeader;
    tiles.append(header);
    for (qsizetype i = 0; i < entries.size(); ++i)
        tiles.append(getListTileAttenteInfo(entries.at(i), int(i), dateHeure));
    return tiles;
}

QString listReplyFailure(const WebReply &reply)
{
    // isOk() means the service answered, so the failure is a body that did not parse as a list.
    return reply.isOk() ? u"Réponse du serveur illisible."_s : serviceUnreachableText(reply);
}
