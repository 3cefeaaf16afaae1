/*
 * Turns each status into a row in its colour, stops with nullopt at the first colour HexColor
 * cannot read, then appends the grey waiting-list row.
 */
#include "mainscreen/frame/legendrows.h"

#include "util/utils.h"

std::optional<QList<LegendRow>> getLegendeList(const QList<StatutInfo> &listStatut)
{
    QList<LegendRow> rows;
    for (const StatutInfo &s : listStatut) {
        const QColor color = HexColor(orEmpty(s.couleur));
        if (!color.isValid())
            return std::nullopt;
        rows.append({color, orEmpty(s.statut)});
    }
    rows.append({QColor(0x9E, 0x9E, 0x9E), kLegendeAttente});
    return rows;
}
