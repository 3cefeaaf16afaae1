/*
 * Returns the eight border colours as hex texts, indexed 0 to 7 by the stored position.
 */
#include "util/bordercolors.h"

QStringList getArrayColorHex()
{
    return {QStringLiteral("#ffffff"), QStringLiteral("#000000"), QStringLiteral("#e00e0e"),
            QStringLiteral("#EDEA63"), QStringLiteral("#FFA500"), QStringLiteral("#25FFFF"),
            QStringLiteral("#8FCE00"), QStringLiteral("#6FA8DC")};
}
