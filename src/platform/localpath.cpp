#include "platform/localpath.h"

#include "platform/osinfo.h"

#include <QDir>
#include <QStandardPaths>

QString documentsPath()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    while (documents.size() > 1 && documents.endsWith(QLatin1Char('/')))
        documents.chop(1);
    // A fresh Linux account may have no documents folder yet; files written
    // here would otherwise fail.
    if (!QDir(documents).exists())
        QDir().mkpath(documents);
    return documents;
}

QString localPath()
{
    const QString documents = documentsPath();
    if (!isWindows())
        return documents;
    const QString folder = documents + QStringLiteral("/brindel");
    QDir dir(folder);
    if (!dir.exists())
        QDir(documents).mkdir(QStringLiteral("brindel"));
    return folder;
}
