#pragma once

#include "mainscreen/calendar/calendaractionrequests.h"
#include "mainscreen/calendar/listdialogrows.h"
#include "mainscreen/sections/sectionmenus.h"
#include "model/attenteInfo.h"
#include "model/statutInfo.h"
#include "net/webreply.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

// What the rows of the list dialogs offer and what their choices do: the
// appointment rows' status, contact and SMS-text menus, the deletion of an
// appointment, and the waiting-list dialog's rows and request.

enum class ListMenuIcon {
    Check,
    DeleteForever,
    SmsFailed,
    ClientArrive,
    Close,
    Book,
    Voicemail,
    Message,
    Phone,
    Sms,
    Mail,
    Directions,
    Person,
    Paw,
    Receipt,
    Delete,
};

struct ListMenuEntry
{
    QString value;
    QString label;
    ListMenuIcon icon = ListMenuIcon::Check;
    QColor iconColor;
    bool enabled = true;
    // A second "Afficher menu" button on the entry hands over this value.
    QString moreValue;
};

// The value the contact menu's "SMS" entry hands over from its own button.
inline const QString kSmsTextesMenu = QStringLiteral("smsTextes");

// The SMS entries need a mobile; every other entry is always there.
QList<ListMenuEntry> statutMenuEntries(const CaseHoraire &record);
QList<ListMenuEntry> contactMenuEntries(const CaseHoraire &record);
QList<ListMenuEntry> smsTextMenuEntries();

// The status a status-menu value posts ("noShow" "4", "annuler" "99");
// empty for a value it does not know.
QString statutOfMenuValue(const QString &value);

// The row with a copy of its record in the colour and id of the status
// (the first of that id, else the first status); unchanged when there is
// no status at all.
ListTile recolouredTile(const ListTile &tile, const QList<StatutInfo> &statuts, const QString &idStatut);

// `original` back at `row`, as long as that row still is `shown` (the same
// record, entry and kind): a newer fill or change stays.
bool restoreTile(QList<ListTile> &tiles, int row, const ListTile &shown, const ListTile &original);

// The contact menu's choice; "recu" asks for the receipt.
RowMenuAction contactMenuAction(const CaseHoraire &record, const QString &value);

// The contact and waiting-list menu values that close the dialog before
// they run: the record pages, the receipt and the appointment's deletion.
bool contactValueClosesDialog(const QString &value);
bool attenteValueClosesDialog(const QString &value);

// The appointment's deletion, and what its reply leads to: "error" or no
// reply says why, anything else reloads what is shown.
LoadRequest deleteCaseHoraireRequest(const QString &license, const QString &idCaseHoraire);
ActionOutcome deleteCaseHoraireOutcome(const WebReply &reply);
inline const QString kSuppressionRdvTitle = QStringLiteral("Suppression du RDV");
inline const QString kSuppressionRdvMessage =
    QStringLiteral("Êtes-vous sûr(e) de vouloir supprimer définitivement ce RDV?");
inline const QString kAnnulerCaseMessage = QStringLiteral("Êtes-vous sûr(e) de vouloir annuler cette case?");

// ---- the waiting-list dialog

inline const QString kListeAttenteTitle = QStringLiteral("  Liste\nattente");
inline const QString kSupprimerAttenteTitle = QStringLiteral("Supprimer ce client de la liste d'attente");

// The groomer's whole waiting list, whatever a section searches.
LoadRequest listAttenteRequest(const QString &license, const QString &idToiletteur);

// One entry's row, numbered from its position in the reply, booked at `dateHeure`.
ListTile getListTileAttenteInfo(const AttenteInfo &attente, int position, const QDateTime &dateHeure);
// The header row, then one row per entry in the reply's order.
QList<ListTile> listAttenteTiles(const QList<AttenteInfo> &entries, const QDateTime &dateHeure);

// "#2", the services and groomer, the breed and animal, the client and the
// phone; then the inscription date, the appointment to move, the
// availability and the address, each only when there is one.
struct AttenteTileTexts
{
    QString main;
    QList<TextLine> second;
};
AttenteTileTexts attenteTileTexts(const AttenteInfo &attente, int position);

// Why a list did not come: the service out of reach, or a reply that does
// not read as a list.
QString listReplyFailure(const WebReply &reply);
