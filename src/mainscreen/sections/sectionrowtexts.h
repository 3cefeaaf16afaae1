#pragma once

#include "model/attenteInfo.h"
#include "model/casehoraire.h"
#include "model/clientInfo.h"
#include "model/depenseInfo.h"
#include "model/modeleHoraireInfo.h"
#include "model/raceInfo.h"
#include "model/soinsInfo.h"

#include <QColor>
#include <QList>
#include <QString>

// What one row of a section list shows, worked out from its record; the
// list view draws it. Texts shorter than a rule asks for (an empty name, a
// date under ten characters) show what there is.

// The pictures of the rows, their buttons and their menus.
enum class RowIcon {
    None,
    Dog,
    Cat,
    AttachFile,
    Phone,
    MoreVert,
    Delete,
    Mail,
    DragHandle,
    Sms,
    Directions,
    Person,
    Paw,
    Merge,
};

struct RowLine
{
    QString text;
    QColor color;
    int pixelSize = 14;
    int weight = 400; // 600 semi-bold, 700 bold
    bool italic = false;
};

// A button at the right of a row.
struct RowButton
{
    RowIcon icon = RowIcon::None;
    QColor color;
    QString tooltip;
    // What a screen reader calls it, when its tooltip does not say enough.
    QString name;
    // The name, else the tooltip on one line.
    QString accessibleName() const;
};

struct SectionRow
{
    // At the left: a round avatar (letters or a picture), or a column of a
    // fixed width (the expense's clip and amount, the receipt's number).
    enum class Leading { None, Avatar, Column };
    Leading leading = Leading::None;
    QColor avatarColor;
    QString avatarText;           // white, 18
    RowIcon avatarIcon = RowIcon::None;
    int leadingWidth = 0;
    RowIcon leadingIcon = RowIcon::None; // the paper clip, 20
    RowLine leadingText;

    QList<RowLine> title;
    QList<RowLine> subtitle;
    QList<RowButton> buttons;
    // The accessible text of the row: its title and subtitle in one line.
    QString accessibleText() const;
};

// Grey when the record is not active; else the client rows' purple in the
// client section, the breed rows' wine colour elsewhere.
QColor getClientAvatarColor(const QString &actif, int bottomIndex);
// Grey for a service no longer used; teal for a dog's, light teal otherwise.
QColor getSoinsAvatarColor(const QString &nonUtilise, const QString &idEspece);

SectionRow clientRow(const ClientInfo &client);
SectionRow raceRow(const RaceInfo &race);
// `draggable`: the handle that reorders the services.
SectionRow soinsRow(const SoinsInfo &soins, bool draggable);
SectionRow attenteRow(const AttenteInfo &attente);
SectionRow modeleHoraireRow(const ModeleHoraireInfo &modele);
SectionRow depenseRow(const DepenseInfo &depense);
SectionRow recuRow(const CaseHoraire &recu);

// The number the client row's phone button and "Appeler" dial: the first ten
// characters of the mobile followed by the home number, so the mobile, or
// the home number when there is no mobile.
QString clientPhoneToDial(const ClientInfo &client);

// "Temps : 01h30" and "Tarif :    12.50" of the breeds and services.
QString tempsLine(const OptionalText &hours);
QString tarifLine(const OptionalText &amount);
