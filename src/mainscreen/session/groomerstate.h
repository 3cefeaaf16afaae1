#pragma once

#include "model/toiletteurInfo.h"
#include "widgets/dialogs/multiselectitem.h"

#include <QList>
#include <QString>
#include <QStringList>

// The groomers of the account and the one shown.
struct GroomerState
{
    // The groomer shown, by first name; "Tous" shows all side by side.
    QString nomToiletteurSelected;
    // Its id, "1001" for "Tous"; "-1" until the groomer list has arrived.
    QString idToiletteurSelected = QStringLiteral("-1");
    // Groomer first names and ids in the service's order, "Tous" / "1001" last.
    QStringList listNomToiletteur;
    QStringList listIdToiletteur;
    // Boarding groomers in the service's order, with their names and ids.
    QList<ToiletteurInfo> listToiletteurPension;
    QStringList listNomToiletteurPension;
    QStringList listIdToiletteurPension;
    // First names of the groomers shown under "Tous", in the order they were added.
    QStringList setToiletteurAffiche;
    // One item per groomer for the dialog that picks the groomers shown.
    QList<MultiSelectDialogItem> listMultiSelectToiletteur;
};
