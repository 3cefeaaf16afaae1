#include "pages/common/picturefiles.h"

#include "pages/common/pictureslotrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace {
constexpr int kLargestSide = 1920;

QByteArray formatOf(PickedFileKind kind)
{
    return kind == PickedFileKind::Jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("png");
}
} // namespace

bool canCompressPicture(const QString &source)
{
    const PickedFileKind kind = pickedFileKind(source);
    if (kind != PickedFileKind::Jpeg && kind != PickedFileKind::Png)
        return false;
    QImageReader reader(source, formatOf(kind));
    reader.setDecideFormatFromContent(false);
    return reader.canRead();
}

QString compressPictureInto(const QString &source, const QString &folder, int quality)
{
    const PickedFileKind kind = pickedFileKind(source);
    if (kind != PickedFileKind::Jpeg && kind != PickedFileKind::Png)
        return QString();
    // The extension decides the type: a GIF renamed ".jpg" is refused.
    QImageReader reader(source, formatOf(kind));
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return QString();
    if (std::max(image.width(), image.height()) > kLargestSide)
        image = image.scaled(kLargestSide, kLargestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QDir().mkpath(folder);
    const bool jpeg = kind == PickedFileKind::Jpeg;
    const QString target = folder + QLatin1Char('/') + newPictureName(jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    QImageWriter writer(target, jpeg ? "jpeg" : "png");
    writer.setQuality(std::clamp(quality, 0, 100));
    if (!writer.write(image)) {
        QFile::remove(target);
        return QString();
    }
    return target;
}

QString copyPdfInto(const QString &source, const QString &folder)
{
    const QString name = bareFileName(source);
    const QString extension = name.mid(name.lastIndexOf(QLatin1Char('.')));
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + newPictureName(extension);
    return QFile::copy(source, target) ? target : QString();
}
