#pragma once

#include <QString>

// The animal pictures' compression quality and names.

// 30000 over the size in kilobytes (rounded), rounded, plus 40, at most
// 100; a picture under 500 bytes counts as one kilobyte.
int animalPictureQuality(qint64 bytes);

// A fresh GUID followed by the extension given with its dot (".jpg").
QString newPictureName(const QString &extension);
