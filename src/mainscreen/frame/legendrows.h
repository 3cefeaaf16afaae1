#pragma once

#include "model/statutInfo.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// One line of the legend: a filled circle and its text.
struct LegendRow
{
    QColor color;
    QString text;

    bool operator==(const LegendRow &) const = default;
};

inline const QString kLegendeAttente = QStringLiteral("Statut plus foncé = Client sur la liste d'attente");

// One row per status in list order, in the status's colour, then the grey
// waiting-list row. Nothing when a status's colour is not a colour text: the
// legend then does not open.
std::optional<QList<LegendRow>> getLegendeList(const QList<StatutInfo> &listStatut);
