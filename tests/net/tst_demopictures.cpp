/*
 * Starts the demo service listening and points the application's install settings at it, so the
 * application's own storage calls (firebaseUploadFile, firebaseDownloadFile, firebaseDeleteFile)
 * reach the demo picture store. init builds a fresh service and installs settings naming its base
 * URL, the store's bucket and the token "demo", and cleanup puts default settings back so later
 * tests do not see them. Each transfer reports through an AsyncOutcome whose done() callback is
 * handed to the call; wait then blocks on it. The last test skips the transfers and calls the
 * store's answer() directly to check which methods need the token.
 */
#include "demopicturestore.h"
#include "demoservice.h"
#include "platform/installsettings.h"
#include "platform/picturestorage.h"
#include "support/asyncoutcome.h"
#include "support/testenv.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Outcome = AsyncOutcome<StorageResult>;

// The demo service's picture store, through the application's own transfers
// with the settings scripts/run writes.
class TestDemoPictures : public QObject
{
    Q_OBJECT

private:
    // Rebuilt by each init from a new sample salon, so every test gets its own service and base
    // URL.
    std::unique_ptr<DemoService> m_demo;
    // Made once with the test object and shared by all its tests, which is why each test writes to
    // its own file names.
    QTemporaryDir m_dir;

    // Spins the event loop until the outcome has arrived, for at most 20000 ms; a timeout becomes
    // a failed result with the error "no result", so callers only need to check ok and error.
    StorageResult wait(const Outcome &outcome)
    {
        if (!QTest::qWaitFor([&] { return outcome.arrived(); }, 20000))
            return {false, QStringLiteral("no result")};
        return outcome.value();
    }

private slots:
    void init()
    {
        m_demo = std::make_unique<DemoService>(DemoSalon::sample(QDate(2024, 3, 15)));
        QVERIFY(m_demo->listen());
        InstallSettings s;
        s.serviceBaseUrl = m_demo->baseUrl();
        s.storageBucket = DemoPictureStore::bucket();
        // Built by plain concatenation, so it relies on the base URL's text ending in a slash for
        // the path to read base/v0/b/bucket.
        s.storageDownloadUrl = m_demo->baseUrl().toString() + "v0/b/" + DemoPictureStore::bucket();
        // writesNeedAToken shows the store accepting "Bearer demo" for writes, which is why this
        // token is installed.
        s.storageToken = QStringLiteral("demo");
        setInstallSettings(s);
    }

    // Restores default settings so the demo URL and token do not leak into tests run after this
    // one.
    void cleanup() { setInstallSettings(InstallSettings()); }

    // Every picture the calendar's appointments name is in the store.
    void demoAnimalsHavePictures()
    {
        // A set, because several appointments can show the same animal; the count of 10 is of
        // distinct picture names.
        QSet<QString> names;
        for (const CaseHoraire &cell : m_demo->salon().cells) {
            if (cell.typeCase == QLatin1String("1") && !orEmpty(cell.image1).isEmpty())
                names.insert(orEmpty(cell.image1));
        }
        QCOMPARE(names.size(), 10);
        for (const QString &name : std::as_const(names)) {
            // Checked before the name is used in a local file path and in the object path.
            QVERIFY2(isSafePictureName(name), qPrintable(name));
            const QString local = m_dir.filePath(name);
            Outcome outcome;
            firebaseDownloadFile(pictureObjectPath("demo", name), local, nullptr, outcome.done());
            const StorageResult r = wait(outcome);
            QVERIFY2(r.ok, qPrintable(name + ": " + r.error));
            // A 320×240 size shows that the downloaded file decodes as an image, not only that
            // some bytes arrived.
            QCOMPARE(QImage(local).size(), QSize(320, 240));
        }
    }

    void uploadThenDownloadThenDelete()
    {
        const QString object = pictureObjectPath("demo", "3f2b8c1e-9d4a-4c2e-8f1a-2b3c4d5e6f70.jpg");
        const QString source = m_dir.filePath("source.jpg");
        {
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Not a real JPEG: the store keeps the bytes as sent, so the download is compared byte
            // for byte.
            file.write("jpeg bytes");
        }
        Outcome upload;
        firebaseUploadFile(object, source, nullptr, upload.done());
        QVERIFY2(wait(upload).ok, qPrintable(upload.value().error));

        Outcome download;
        const QString copy = m_dir.filePath("copy.jpg");
        firebaseDownloadFile(object, copy, nullptr, download.done());
        QVERIFY(wait(download).ok);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("jpeg bytes"));

        Outcome removal;
        firebaseDeleteFile(object, nullptr, removal.done());
        QVERIFY(wait(removal).ok);
        Outcome gone;
        firebaseDownloadFile(object, m_dir.filePath("gone.jpg"), nullptr, gone.done());
        // After the delete, the download has to fail and must leave no file at the target path.
        QVERIFY(!wait(gone).ok);
        QVERIFY(!QFile::exists(m_dir.filePath("gone.jpg")));
    }

    void writesNeedAToken()
    {
        DemoPictureStore store;
        HttpRequest put;
        put.method = "PUT";
        // The object path is percent-encoded, with %2F between its segments, as one segment after
        // /o/.
        put.target = "/v0/b/demo-bucket/o/brindel%2Fdemo%2Fa.png";
        put.body = "x";
        // A PUT with no Authorization header is refused with 401 and, judging by the GET below,
        // stores nothing.
        QCOMPARE(store.answer(put).status, 401);
        put.headers.append({QByteArray("Authorization"), QByteArray("Bearer demo")});
        QCOMPARE(store.answer(put).status, 200);
        // The copy keeps the target and body; clearing its headers checks that DELETE also needs
        // the token.
        HttpRequest removal = put;
        removal.method = "DELETE";
        removal.headers.clear();
        QCOMPARE(store.answer(removal).status, 401);
        HttpRequest get;
        get.method = "GET";
        get.target = put.target + "?alt=media";
        // The GET carries no token, so reads are open; its body is the "x" stored by the
        // authorized PUT.
        QCOMPARE(store.answer(get).body, QByteArray("x"));
    }
};

BRINDEL_TEST_MAIN(TestDemoPictures)
#include "tst_demopictures.moc"
