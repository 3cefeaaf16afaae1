#pragma once

#include "model/statutInfo.h"

#include <QList>

// The appointment statuses and the two group statuses, all one colour.
inline QList<StatutInfo> benchStatuts()
{
    QList<StatutInfo> list;
    for (const char *id : {"1", "2", "3", "4", "5", "6", "7", "101", "102"}) {
        StatutInfo s;
        s.idStatut = QString::fromLatin1(id);
        s.couleur = QStringLiteral("#446688");
        list << s;
    }
    return list;
}
