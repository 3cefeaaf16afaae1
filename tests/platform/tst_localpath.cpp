/*
 * Checks where localPath puts files for each system kind. Off Windows it gives the Documents
 * folder itself and makes no brindel folder there. On Windows it gives Documents/brindel, creating
 * it on the first call and reusing it afterwards with its contents kept. The path never ends with
 * a separator, and a missing Documents folder is created.
 */
#include "platform/localpath.h"
#include "platform/osinfo.h"
#include "support/testenv.h"

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

class TestLocalPath : public QObject
{
    Q_OBJECT

private slots:
    // Resets the system kind so no test inherits another's.
    void cleanup() { resetOsKindForTesting(); }

    void documentsFolderOffWindows()
    {
        setOsKindForTesting(OsKind::Linux);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(localPath(), documents);
        QVERIFY(!QDir(documents + "/brindel").exists());
        setOsKindForTesting(OsKind::MacOS);
        QCOMPARE(localPath(), documents);
        QVERIFY(!QDir(documents + "/brindel").exists());
    }

    void windowsFolderCreatedOnceThenReused()
    {
        setOsKindForTesting(OsKind::Windows);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Removed first, so the first call has to create the folder.
        QDir(documents + "/brindel").removeRecursively();
        const QString path = localPath();
        QCOMPARE(path, documents + "/brindel");
        QVERIFY(QDir(path).exists());
        // A file written between the two calls must survive the second one, so reuse does not
        // empty the folder.
        QFile marker(path + "/invite.ics");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        QCOMPARE(localPath(), path);
        QVERIFY(QFile::exists(path + "/invite.ics"));
    }

    void noTrailingSeparator()
    {
        QVERIFY(!localPath().endsWith('/'));
        setOsKindForTesting(OsKind::Windows);
        QVERIFY(!localPath().endsWith('/'));
    }

    void missingDocumentsFolderIsCreated()
    {
        setOsKindForTesting(OsKind::Linux);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The Documents folder is removed entirely, so localPath must create it again even on a
        // system kind that adds no subfolder.
        QDir(documents).removeRecursively();
        QCOMPARE(localPath(), documents);
        QVERIFY(QDir(documents).exists());
    }
};

BRINDEL_TEST_MAIN(TestLocalPath)
#include "tst_localpath.moc"
