#pragma once

#include "model/soinsInfo.h"

#include <QList>
#include <QString>

#include <optional>

// A service row dropped at a new place. Both positions count from 0 in the
// list as it was before the move, so a row moved down reports one past its
// final place.
struct SoinsReorder
{
    int newIdx = 0;       // its final place, as posted
    QString idSoinsOrdre; // every idSoins in the new order, each followed by ";"
};

// Moves the entry within `list`. A position outside the list changes nothing
// and gives nothing to post.
std::optional<SoinsReorder> reorderSoins(QList<SoinsInfo> &list, int oldIdx, int newIdx);
