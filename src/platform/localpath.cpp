#include "platform/localpath.h"

#include "platform/osinfo.h"

#include <QDir>
#include <QStandardPaths>

QString localPath()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A fresh Linux account may have no documents folder yet; files written
    // here would otherwise fail.
    if (!QDir(documents).exists())
        QDir().mkpath(documents);
    if (!isWindows())
        return documents;
    const QString folder = documents + QStringLiteral("/brindel");
    QDir dir(folder);
    if (!dir.exists())
        QDir(documents).mkdir(QStringLiteral("brindel"));
    return folder;
}
