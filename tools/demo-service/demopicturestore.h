#pragma once

#include "localhttp/localhttpserver.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// The demo's cloud picture storage, at "/v0/b/demo-bucket/o/<object path>":
// GET with "alt=media" serves the demo animals' pictures and what was
// uploaded; PUT and DELETE need a bearer token, any one, and change only
// what this run keeps in memory.
class DemoPictureStore
{
public:
    static QString bucket() { return QStringLiteral("demo-bucket"); }
    // The picture file name of a demo animal.
    static QString pictureName(const QString &idAnimal);

    DemoPictureStore();

    bool handles(const HttpRequest &request) const;
    HttpAnswer answer(const HttpRequest &request);

private:
    std::optional<QByteArray> stored(const QString &objectPath) const;

    QHash<QString, QByteArray> m_uploaded;
    QSet<QString> m_deleted;
};
