/*
 * Points the XDG folders and HOME at one temporary folder per process and unsets BRINDEL_SETTINGS,
 * so every user file the tests write lands there.
 */
#include "support/testenv.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

void isolateUserConfig()
{
    // Lives until the process ends; removed with it.
    static QTemporaryDir dir;
    const QByteArray root = QDir(dir.path()).absolutePath().toUtf8();
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("HOME", root);
    // Only config and Documents are created here; the data and cache folders are not made in
    // advance.
    QDir().mkpath(QString::fromUtf8(root + "/config"));
    QDir().mkpath(QString::fromUtf8(root + "/Documents"));
    qunsetenv("BRINDEL_SETTINGS");
}
