#pragma once

#include "mainscreen/sections/sectionrowtexts.h"

#include <QList>
#include <QString>

// The menus of the client and waiting-list rows: their entries, and what
// choosing one does.

struct RowMenuEntry
{
    QString value;
    QString label;
    bool enabled = true;
    RowIcon icon = RowIcon::None;
};

QList<RowMenuEntry> clientMenuEntries(const ClientInfo &client);
QList<RowMenuEntry> attenteMenuEntries(const AttenteInfo &attente);

// What a chosen entry asks for; the main screen does it.
struct RowMenuAction
{
    enum class Kind { None, Call, Sms, Mail, Directions, Alert, Merge, OpenClient, OpenAnimal, Recu, Delete };
    Kind kind = Kind::None;
    QString phone;
    QString message;
    QString address; // e-mail or street address
    QString alert;   // the alert's message
};

RowMenuAction makeRowMenuAction(RowMenuAction::Kind kind, const QString &phone = {}, const QString &message = {},
                                const QString &address = {});
RowMenuAction clientMenuAction(const ClientInfo &client, const QString &value);
RowMenuAction attenteMenuAction(const AttenteInfo &attente, const QString &value);

// The merge banner: the client held, and what comes next.
QString mergeBannerText(const ClientInfo &client);
