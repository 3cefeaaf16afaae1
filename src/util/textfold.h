#pragma once

#include <QString>
#include <QStringList>

// Searching texts: accent folding and list positions.

// Folds accented letters and ligatures to plain letters (É to E, œ to oe).
QString removeAccent(const QString &text);
// Position of the first element equal to the value, -1 when none.
int findInArrayString(const QStringList &list, const QString &value);
