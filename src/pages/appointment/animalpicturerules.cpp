/*
 * Picks a picture's compression quality from its byte size, and names new picture files with a
 * fresh GUID.
 */
#include "pages/appointment/animalpicturerules.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

int animalPictureQuality(qint64 bytes)
{
    // A negative size counts as 0. For example, 1,000,000 bytes gives k = 1000 and 30 + 40 = 70;
    // 150,000 bytes gives 200 + 40, capped at 100.
    const qint64 k = std::max<qint64>(std::llround(double(std::max<qint64>(bytes, 0)) / 1000), 1);
    const qint64 q = std::llround(30000.0 / double(k));
    return int(std::min<qint64>(q + 40, 100));
}

QString newPictureName(const QString &extension)
{
    QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (guid.isEmpty())
        guid = QStringLiteral("00000000-0000-0000-0000-000000000000");
    return guid + extension;
}
