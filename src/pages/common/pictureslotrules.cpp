/*
 * Rules behind the picture slots that use no widget: a compression quality taken from the file
 * size, GUID file names, splitting paths and extensions, the check on stored names, and which
 * stored names a save replaces.
 */
#include "pages/common/pictureslotrules.h"

#include "platform/picturestorage.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

int pictureQuality(qint64 bytes, int offset)
{
    // The size in kilobytes is rounded and never below 1. For example, 250000 bytes gives 250, and
    // 30000/250 = 120, capped at 100. 3000000 bytes gives 3000, so quality is 10, plus offset 40,
    // which is 50.
    const qint64 k = std::max<qint64>(std::llround(double(std::max<qint64>(bytes, 0)) / 1000), 1);
    const qint64 q = std::llround(30000.0 / double(k));
    return int(std::min<qint64>(q + offset, 100));
}

QString newPictureName(const QString &extension)
{
    QString guid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (guid.isEmpty())
        guid = QStringLiteral("00000000-0000-0000-0000-000000000000");
    return guid + extension;
}

QString bareFileName(const QString &path)
{
    // With neither separator both indices are -1, so mid(0) returns the whole path.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

PickedFileKind pickedFileKind(const QString &path)
{
    const QString name = bareFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the text after the last dot counts: "scan.tar.PDF" is Pdf, and a name without a dot is
    // Other.
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return PickedFileKind::Jpeg;
    if (extension == QLatin1String("png"))
        return PickedFileKind::Png;
    if (extension == QLatin1String("pdf"))
        return PickedFileKind::Pdf;
    return PickedFileKind::Other;
}

bool isStoredPictureName(const QString &name, bool pdfAllowed)
{
    return isSafePictureName(name) && (pdfAllowed || pickedFileKind(name) != PickedFileKind::Pdf);
}

QStringList replacedPictureNames(const QString &stored1, const QString &stored2, const QString &pathImage1,
                                 const QString &pathImage2)
{
    QStringList names;
    const QList<QPair<QString, QString>> pictures{{stored1, bareFileName(pathImage1)},
                                                  {stored2, bareFileName(pathImage2)}};
    for (const auto &[stored, now] : pictures) {
        // A stored "b.png" whose slot path is empty is listed, because that slot's bare name is
        // "".
        if (!stored.isEmpty() && stored != now)
            names.append(stored);
    }
    return names;
}

QString pictureStillCompressingToast()
{
    return QStringLiteral("Image en cours de préparation, réessayez dans un instant.");
}
