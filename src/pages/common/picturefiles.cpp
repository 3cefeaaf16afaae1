#include "pages/common/picturefiles.h"

#include "pages/common/pictureslotrules.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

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
    const bool jpeg = kind == PickedFileKind::Jpeg;
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, jpeg ? "jpeg" : "png");
    // For PNG the writer's quality is the inverse of zlib's level: 100
    // stores the pixels uncompressed, 0 squeezes them hardest. JPEG takes
    // the picture's quality.
    writer.setQuality(jpeg ? std::clamp(quality, 0, 100) : 0);
    if (!writer.write(image))
        return QString();
    buffer.close();
    // A picture is never made larger than the one picked: a small or
    // already well-compressed file keeps its own bytes.
    QFile picked(source);
    if (picked.size() <= encoded.size()) {
        if (!picked.open(QIODevice::ReadOnly))
            return QString();
        encoded = picked.readAll();
        if (encoded.size() != picked.size())
            return QString();
    }
    QDir().mkpath(folder);
    const QString target = folder + QLatin1Char('/') + newPictureName(jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(encoded) != encoded.size() || !out.commit())
        return QString();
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
