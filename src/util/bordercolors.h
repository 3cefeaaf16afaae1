#pragma once

#include <QStringList>

// The eight border colours of an appointment; an appointment stores the
// position in this list, so the order never changes.
QStringList getArrayColorHex();
