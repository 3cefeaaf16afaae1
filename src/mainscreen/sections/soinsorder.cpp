/*
 * Moves one service to a new place and reports its final index and every id in the new order. Both
 * indexes count in the list before the move. When moving down, the target is decreased by one
 * because taking the row out shifts the later rows up. For example, in five rows, oldIdx 1 and
 * newIdx 4 put the row at 3.
 */
#include "mainscreen/sections/soinsorder.h"

std::optional<SoinsReorder> reorderSoins(QList<SoinsInfo> &list, int oldIdx, int newIdx)
{
    if (oldIdx < 0 || oldIdx >= list.size() || newIdx < 0 || newIdx > list.size())
        return std::nullopt;
    const SoinsInfo moved = list.takeAt(oldIdx);
    if (oldIdx < newIdx)
        --newIdx;
    list.insert(newIdx, moved);
    SoinsReorder reorder;
    reorder.newIdx = newIdx;
    for (const SoinsInfo &soins : std::as_const(list))
        reorder.idSoinsOrdre += orEmpty(soins.idSoins) + QLatin1Char(';');
    return reorder;
}
