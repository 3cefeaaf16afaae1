#pragma once

#include "model/attenteInfo.h"
#include "model/clientInfo.h"
#include "model/soinsInfo.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The section lists: what they hold, the waiting list's filter and the
// client merge under way.
struct SectionListsState
{
    // Clients, services and waiting list of their sections.
    QList<ClientInfo> listClient;
    QList<SoinsInfo> listSoins;
    QList<AttenteInfo> listAttente;
    // The client-merge bar while shown.
    QPointer<QWidget> flushbarMergeClient;
    // Set after a local reorder of the services: the next fetch is skipped once.
    bool skipFetchSoins = false;
    // First client chosen for a merge; "" id when none.
    ClientInfo clientMerge = ClientInfo::empty();
    // The clients list includes inactive clients.
    bool afficherInactifs = false;
    // Groomer filter of the waiting list.
    QString nomToiletteurAttente = QStringLiteral("Tous");
    QString idToiletteurAttente = QStringLiteral("1001");
};
