/*
 * Imitates a cloud object store for animal pictures. handles picks the requests under "/v0/b/",
 * and answer checks the bucket, then dispatches on the HTTP method. Built-in pictures come from a
 * Qt resource that the constructor loads. Uploads live in m_uploaded and deletions in m_deleted,
 * both for this run only. stored resolves a path by checking uploads first, then hiding deleted or
 * foreign paths, then reading the resource.
 */
#include "demopicturestore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QUrlQuery>

namespace {
// The demo salon's id: its pictures are under "brindel/demo/".
const QString builtInFolder = QStringLiteral("brindel/demo/");

QString objectsPrefix()
{
    return QStringLiteral("/v0/b/") + DemoPictureStore::bucket() + QStringLiteral("/o/");
}

QByteArray typeOf(const QString &objectPath)
{
    // The type comes from the file extension alone, so "x.png" gives "image/png" whatever the
    // bytes hold.
    return QMimeDatabase().mimeTypeForFile(objectPath, QMimeDatabase::MatchExtension).name().toLatin1();
}
} // namespace

static void loadDemoPictures()
{
    // The pictures are a resource of this static library.
    Q_INIT_RESOURCE(demo);
}

QString DemoPictureStore::pictureName(const QString &idAnimal)
{
    // The animal id is read as an integer and zero-padded to twelve digits: "42" gives
    // "00000000-0000-4000-8000-000000000042.png". A non-numeric id reads as 0.
    return QStringLiteral("00000000-0000-4000-8000-%1.png").arg(idAnimal.toInt(), 12, 10, QLatin1Char('0'));
}

DemoPictureStore::DemoPictureStore()
{
    loadDemoPictures();
}

bool DemoPictureStore::handles(const HttpRequest &request) const
{
    return request.path().startsWith(QStringLiteral("/v0/b/"));
}

std::optional<QByteArray> DemoPictureStore::stored(const QString &objectPath) const
{
    if (const auto it = m_uploaded.constFind(objectPath); it != m_uploaded.constEnd())
        return *it;
    if (m_deleted.contains(objectPath) || !objectPath.startsWith(builtInFolder))
        return std::nullopt;
    const QString name = objectPath.mid(builtInFolder.size());
    QFile picture(QStringLiteral(":/demo-pictures/") + name);
    // A name with a further slash is refused, so only files directly in the resource folder are
    // served.
    if (name.contains(QLatin1Char('/')) || !picture.open(QIODevice::ReadOnly))
        return std::nullopt;
    return picture.readAll();
}

HttpAnswer DemoPictureStore::answer(const HttpRequest &request)
{
    const QString path = request.path();
    if (!path.startsWith(objectsPrefix()))
        return HttpAnswer::text(QStringLiteral("{\"error\":\"bucket\"}"), 404);
    const QString objectPath = path.mid(objectsPrefix().size());
    // Any non-empty text after "Bearer " counts as a token; the token itself is not checked.
    const bool authorised = request.header("Authorization").startsWith("Bearer ")
                            && request.header("Authorization").size() > 7;

    if (request.method == "GET") {
        const QByteArray target = request.target;
        const QUrlQuery query(QString::fromUtf8(target.mid(target.indexOf('?') + 1)));
        // Without a "?", the query would be read from the whole target, so its absence is tested
        // on its own. Reads need no token.
        if (!target.contains('?') || query.queryItemValue(QStringLiteral("alt")) != QLatin1String("media"))
            return HttpAnswer::text(QStringLiteral("{\"error\":\"alt=media\"}"), 400);
        if (const std::optional<QByteArray> bytes = stored(objectPath))
            return HttpAnswer::bytes(*bytes, typeOf(objectPath));
        return HttpAnswer::text(QStringLiteral("{\"error\":\"not found\"}"), 404);
    }
    if (request.method == "PUT" || request.method == "DELETE") {
        if (!authorised)
            return HttpAnswer::text(QStringLiteral("{\"error\":\"token\"}"), 401);
        if (request.method == "DELETE") {
            if (!stored(objectPath))
                return HttpAnswer::text(QStringLiteral("{\"error\":\"not found\"}"), 404);
            m_uploaded.remove(objectPath);
            // Marking the path deleted also hides a built-in picture at the same path, which
            // stored would otherwise still read from the resource.
            m_deleted.insert(objectPath);
            return HttpAnswer::bytes(QByteArray(), QByteArray(), 204);
        }
        m_uploaded.insert(objectPath, request.body);
        // An upload over a deleted path makes it readable again.
        m_deleted.remove(objectPath);
        const QJsonObject metadata{{"name", objectPath},
                                   {"bucket", bucket()},
                                   {"size", QString::number(request.body.size())},
                                   {"contentType", QString::fromLatin1(request.header("Content-Type"))}};
        return HttpAnswer::bytes(QJsonDocument(metadata).toJson(QJsonDocument::Compact),
                                 "application/json; charset=UTF-8");
    }
    return HttpAnswer::text(QString(), 405);
}
