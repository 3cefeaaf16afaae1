#include "platform/picturestorage.h"

#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/uicallback.h"
#include "util/applicationobjects.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include <optional>

namespace {
// A transfer that moves nothing for this long is given up.
constexpr int stalledTransferMs = 60000;

QNetworkAccessManager &storageNetwork()
{
    // The QPointer turns null if the manager is destroyed, so the next call builds a new one.
    static QPointer<QNetworkAccessManager> network;
    if (!network) {
        network = new QNetworkAccessManager(QCoreApplication::instance());
        endWithApplication(network);
        // A redirection is a failure: the token never follows it elsewhere.
        network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *network;
}

QString unavailableOnWindowsMessage()
{
    return QStringLiteral("Le stockage des photos n'est pas disponible sur Windows.");
}

void failLater(const QString &message, StorageDone done)
{
    reportLater(std::move(done), StorageResult{false, message});
}

QUrl configuredObjectUrl(const QString &objectPath)
{
    return pictureObjectUrl(installSettings().storageDownloadUrl, objectPath);
}

} // namespace

bool pictureStorageWritable()
{
    // "brindel" is only a sample object path, used to test whether the download URL yields an
    // acceptable address.
    return !isWindows() && !configuredObjectUrl(QStringLiteral("brindel")).isEmpty()
           && !installSettings().storageToken.isEmpty();
}

namespace {

// The address of an object to write or delete; empty once the reason it
// cannot be is on its way to `done`.
QUrl writableObjectUrl(const QString &objectPath, const StorageDone &done)
{
    if (isWindows()) {
        failLater(unavailableOnWindowsMessage(), done);
        return QUrl();
    }
    const QUrl url = configuredObjectUrl(objectPath);
    if (url.isEmpty() || installSettings().storageToken.isEmpty()) {
        failLater(storageNotConfiguredMessage(), done);
        return QUrl();
    }
    return url;
}

QNetworkRequest request(const QUrl &url)
{
    QNetworkRequest request(url);
    // The timeout counts time without transfer, not the total, so a large picture still moving is
    // not cut off.
    request.setTransferTimeout(stalledTransferMs);
    return request;
}

QNetworkRequest requestWithToken(const QUrl &url)
{
    QNetworkRequest r = request(url);
    // Only writes and deletions carry the token; downloads go without it.
    r.setRawHeader("Authorization", "Bearer " + installSettings().storageToken.toUtf8());
    return r;
}

// Why a reply is not the expected success, in French; nothing when it is.
std::optional<QString> failureReason(QNetworkReply *reply, bool onlyOk)
{
    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came at all, as when the connection failed or timed out.
    if (!statusValue.isValid())
        return QStringLiteral("le stockage est injoignable (%1)").arg(reply->errorString());
    const int status = statusValue.toInt();
    // A download accepts only 200, while a write or deletion accepts any 2xx, such as 204. A good
    // status together with a network error means the body was cut off.
    if (onlyOk ? status == 200 : (status >= 200 && status < 300)) {
        if (reply->error() == QNetworkReply::NoError)
            return std::nullopt;
        return QStringLiteral("transfert interrompu (%1)").arg(reply->errorString());
    }
    if (status == 404)
        return QStringLiteral("la photo n'existe pas dans le stockage");
    if (status == 401 || status == 403)
        return QStringLiteral("le stockage a refusé l'accès");
    // Redirects are not followed, so a 302 ends here as "le stockage a répondu 302".
    return QStringLiteral("le stockage a répondu %1").arg(status);
}

// Reports the reply's end; `onSuccess` may still turn it into a failure.
void whenFinished(QNetworkReply *reply, const QString &failurePrefix, bool onlyOk, StorageDone done,
                  std::function<StorageResult(QNetworkReply *)> onSuccess = {})
{
    // The connection lives as long as the reply, and deleteLater keeps the reply readable until
    // this handler returns. A refused deletion reads "La photo n'a pas été supprimée : le stockage
    // a refusé l'accès."
    QObject::connect(reply, &QNetworkReply::finished, reply, [=] {
        reply->deleteLater();
        if (const std::optional<QString> reason = failureReason(reply, onlyOk)) {
            done({false, failurePrefix + *reason + QLatin1Char('.')});
            return;
        }
        done(onSuccess ? onSuccess(reply) : StorageResult{true, QString()});
    });
}

StorageResult writeWhole(const QString &localFile, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and renames it only on commit, so a failed write leaves
    // any earlier copy untouched.
    QDir().mkpath(QFileInfo(localFile).absolutePath());
    QSaveFile file(localFile);
    // A short write counts as a failure even when open and commit succeed.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return {true, QString()};
    return {false, QStringLiteral("La photo n'a pas pu être enregistrée : %1 (%2).")
                       .arg(QDir::toNativeSeparators(localFile), file.errorString())};
}

QByteArray fileMimeType(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isValid() && !type.isDefault() ? type.name().toLatin1() : QByteArrayLiteral("application/octet-stream");
}

// Compares in upper case: "com1" matches, while "COM10" (five letters) and "COM0" do not.
bool isWindowsDeviceName(const QString &stem)
{
    static const QStringList devices{"CON", "PRN", "AUX", "NUL"};
    const QString upper = stem.toUpper();
    if (devices.contains(upper))
        return true;
    return upper.size() == 4 && (upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT")))
           && upper.at(3) >= QLatin1Char('1') && upper.at(3) <= QLatin1Char('9');
}
} // namespace

QString pictureObjectPath(const QString &idSalon, const QString &fileName)
{
    return QStringLiteral("brindel/") + idSalon + QLatin1Char('/') + fileName;
}

QUrl pictureObjectUrl(const QString &downloadUrl, const QString &objectPath)
{
    QString base = downloadUrl.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl bucket(base, QUrl::StrictMode);
    if (base.isEmpty() || !InstallSettings::isAcceptableServiceUrl(bucket))
        return QUrl();
    return QUrl(base + QStringLiteral("/o/") + QString::fromLatin1(QUrl::toPercentEncoding(objectPath)),
                QUrl::StrictMode);
}

// Besides reserved characters, the name needs an extension from the list (in any case) and a
// non-empty stem. ".jpg" fails because its dot is at 0, and "con .JPG" fails because its trimmed
// stem "con" names a device.
bool isSafePictureName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255 || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return false;
    static const QStringList extensions{"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic", "pdf"};
    const QString stem = name.left(dot);
    return extensions.contains(name.mid(dot + 1).toLower()) && !isWindowsDeviceName(stem.trimmed());
}

QString storageNotConfiguredMessage()
{
    return QStringLiteral("Le stockage des photos n'est pas configuré.");
}

void firebaseDownloadFile(const QString &objectPath, const QString &localFile, QObject *context, StorageDone done)
{
    done = guardedCallback(context, std::move(done));
    // Reading needs neither the token nor a check of the system, unlike writing.
    QUrl url = configuredObjectUrl(objectPath);
    if (url.isEmpty())
        return failLater(storageNotConfiguredMessage(), std::move(done));
    url.setQuery(QStringLiteral("alt=media"));
    QNetworkReply *reply = storageNetwork().get(request(url));
    whenFinished(reply, QStringLiteral("La photo n'a pas été téléchargée : "), true, std::move(done),
                 [localFile](QNetworkReply *r) { return writeWhole(localFile, r->readAll()); });
}

void firebaseUploadFile(const QString &objectPath, const QString &localFile, QObject *context, StorageDone done)
{
    done = guardedCallback(context, std::move(done));
    const QUrl url = writableObjectUrl(objectPath, done);
    if (url.isEmpty())
        return;
    // The file is on the heap because the PUT streams from it after this call returns. Once it is
    // reparented to the reply, it is freed together with the reply.
    auto *file = new QFile(localFile);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return failLater(QStringLiteral("Photo introuvable : %1").arg(QDir::toNativeSeparators(localFile)),
                         std::move(done));
    }
    QNetworkRequest put = requestWithToken(url);
    // The type comes from the extension alone, so an unknown one goes as octet-stream.
    put.setHeader(QNetworkRequest::ContentTypeHeader, fileMimeType(localFile));
    QNetworkReply *reply = storageNetwork().put(put, file);
    file->setParent(reply);
    whenFinished(reply, QStringLiteral("La photo n'a pas été envoyée : "), false, std::move(done));
}

void firebaseDeleteFile(const QString &objectPath, QObject *context, StorageDone done)
{
    done = guardedCallback(context, std::move(done));
    const QUrl url = writableObjectUrl(objectPath, done);
    if (url.isEmpty())
        return;
    // The deletion uses the same token and reports any 2xx status as success.
    QNetworkReply *reply = storageNetwork().deleteResource(requestWithToken(url));
    whenFinished(reply, QStringLiteral("La photo n'a pas été supprimée : "), false, std::move(done));
}
