#pragma once

#include "mainscreen/sessionrequests.h"
#include "model/paramAppInfo.h"
#include "model/statutInfo.h"

#include <QList>
#include <QString>

#include <optional>

// The signed-in account: its key and type, the salon settings, the statuses,
// the refresh and the badge counts.
struct SessionState
{
    // Salon settings: first record of the settings reply; passed to most pages.
    std::optional<ParamAppInfo> paramApp;
    // Account key sent as "license"; replaced by item 5 of the account check.
    QString license;
    // The installation's account-check credentials (secret: never shown).
    QString username;
    QString password;
    // The signed-in user's own groomer id (item 3 of the account check).
    QString idToiletteurSession = QStringLiteral("1");
    // Account type, item 4 of the account check. Empty, which opens no
    // protected section or drawer row, until the check has accepted the key.
    QString typeCompte;
    // The refresh timer reloads only while resumed; nothing changes it.
    AppLifecycle lifecycleState = AppLifecycle::Resumed;
    // Appointment statuses with their colours, in the service's order.
    QList<StatutInfo> listStatut;
    int nbFactureNonPaye = 0;
    // Latest application version the service reports.
    QString latestVersion;
    int nbListeAttente = 0;
    // Cancelled boarding appointments, badge of the app bar's "Annulation".
    int nbAnnulationPension = 0;
};
