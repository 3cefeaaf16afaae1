/*
 * Tests picture storage: the object paths and URLs, the checks on file names, and the download,
 * upload and delete requests sent to a local HTTP server. For each slot, init starts a fresh
 * server whose handler records every request in m_requests and answers with m_answer. It also
 * creates a temporary directory and points the install settings at the server's bucket with a test
 * token. Tests set m_answer before calling, then inspect the recorded method, target, headers and
 * body. cleanup restores the real OS kind and empty settings and stops the server, and results
 * come back through callbacks that AsyncOutcome collects.
 */
#include "localhttp/localhttpserver.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "platform/picturestorage.h"
#include "support/asyncoutcome.h"
#include "support/testenv.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lets HttpAnswer serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HttpAnswer)

namespace {
// The bucket part of the path the server sees; every request target starts with / followed by
// this.
const QString bucketPath = QStringLiteral("v0/b/salon-bucket");
const QByteArray token = "jeton-de-test";

using Outcome = AsyncOutcome<StorageResult>;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray samplePicture()
{
    // Eight leading bytes followed by 50000 bytes of i*13 mod 256, 50008 bytes in all. 13 is odd,
    // so every byte value appears.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 50000; ++i)
        bytes.append(char(i * 13 % 256));
    return bytes;
}
} // namespace

class TestPictureStorage : public QObject
{
    Q_OBJECT

private:
    // Recreated by init for each slot and destroyed by cleanup.
    std::unique_ptr<LocalHttpServer> m_server;
    QList<HttpRequest> m_requests;
    // What the handler returns for every request; tests replace it before calling the storage
    // functions.
    HttpAnswer m_answer;
    // A fresh directory for each slot, replaced in init, so files left by one slot never show up
    // in the next.
    std::unique_ptr<QTemporaryDir> m_temp;

    QString localFile(const QString &name) const { return m_temp->filePath(name); }

    // Replaces all the install settings with settings that hold only the storage fields, with the
    // service URL and the bucket name fixed.
    void useStorage(const QString &downloadUrl, const QString &storageToken)
    {
        InstallSettings s;
        s.serviceBaseUrl = QUrl(QStringLiteral("https://service.example.com/"));
        s.storageBucket = QStringLiteral("salon-bucket");
        s.storageDownloadUrl = downloadUrl;
        s.storageToken = storageToken;
        setInstallSettings(s);
    }

    // The server's base URL followed by v0/b/salon-bucket, used as the storage download address.
    QString serverBucketUrl() const { return m_server->baseUrl().toString() + bucketPath; }

private slots:
    void init()
    {
        m_requests.clear();
        m_temp = std::make_unique<QTemporaryDir>();
        m_answer = HttpAnswer::text(QStringLiteral("{}"));
        m_server = std::make_unique<LocalHttpServer>();
        // Runs for each request the server receives. It records the request and answers with
        // m_answer as it stands at that moment.
        m_server->setHandler([this](const HttpRequest &request) {
            m_requests.append(request);
            return m_answer;
        });
        QVERIFY(m_server->listen());
        useStorage(serverBucketUrl(), QString::fromLatin1(token));
    }

    void cleanup()
    {
        // Undoes any OS override set by windows(), so the next slot sees the real OS.
        resetOsKindForTesting();
        setInstallSettings(InstallSettings());
        m_server.reset();
    }

    void objectAddress_data()
    {
        QTest::addColumn<QString>("downloadUrl");
        QTest::addColumn<QString>("idSalon");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("address");
        // The object path is escaped as a single segment after /o/, with its slashes as %2F. A
        // trailing slash on the bucket URL is not doubled.
        const QByteArray base = "https://storage.example.com/v0/b/salon-bucket/o/";
        QTest::newRow("slashes as %2F") << "https://storage.example.com/v0/b/salon-bucket" << "42" << "a.png"
                                        << base + "brindel%2F42%2Fa.png";
        QTest::newRow("trailing slash of the bucket") << "https://storage.example.com/v0/b/salon-bucket/" << "42"
                                                      << "a.png" << base + "brindel%2F42%2Fa.png";
        QTest::newRow("GUID name") << "https://storage.example.com/v0/b/salon-bucket" << "42"
                                   << "3f2b8c1e-9d4a-4c2e-8f1a-2b3c4d5e6f70.jpg"
                                   << base + "brindel%2F42%2F3f2b8c1e-9d4a-4c2e-8f1a-2b3c4d5e6f70.jpg";
        // ç becomes its UTF-8 bytes %C3%A7, and the blank, #, ?, & and = are escaped so that none
        // of them reads as URL syntax.
        QTest::newRow("name to encode") << "https://storage.example.com/v0/b/salon-bucket" << "42"
                                        << "reçu #1 ?&=.png"
                                        << base + "brindel%2F42%2Fre%C3%A7u%20%231%20%3F%26%3D.png";
        // Plain http is accepted only toward 127.0.0.1. Any other http host, or no address at all,
        // gives an empty URL.
        QTest::newRow("plain http to this machine") << "http://127.0.0.1:8080/v0/b/b" << "7" << "a.png"
                                                    << QByteArray("http://127.0.0.1:8080/v0/b/b/o/brindel%2F7%2Fa.png");
        QTest::newRow("plain http elsewhere") << "http://storage.example.com/v0/b/b" << "7" << "a.png" << QByteArray();
        QTest::newRow("none") << "" << "7" << "a.png" << QByteArray();
    }

    void objectAddress()
    {
        QFETCH(QString, downloadUrl);
        QFETCH(QString, idSalon);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, address);
        // The object path is brindel, the salon id and the file name, joined by slashes.
        QCOMPARE(pictureObjectPath(idSalon, fileName), "brindel/" + idSalon + "/" + fileName);
        QCOMPARE(pictureObjectUrl(downloadUrl, pictureObjectPath(idSalon, fileName)).toEncoded(), address);
    }

    void safePictureName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("png") << "a.png" << true;
        QTest::newRow("GUID jpg") << "3f2b8c1e-9d4a-4c2e-8f1a-2b3c4d5e6f70.jpg" << true;
        QTest::newRow("extension in capitals") << "IMG_0042.JPEG" << true;
        QTest::newRow("heic") << "photo.heic" << true;
        QTest::newRow("receipt pdf") << "facture.pdf" << true;
        // A name is refused when it has any path part, a drive prefix, a control character, a
        // Windows device name or an extension outside the accepted picture and PDF ones.
        QTest::newRow("parent folder") << "../a.png" << false;
        QTest::newRow("sub-folder") << "a/b.png" << false;
        QTest::newRow("backslash") << "a\\b.png" << false;
        QTest::newRow("drive") << "C:a.png" << false;
        QTest::newRow("program") << "a.exe" << false;
        QTest::newRow("picture then program") << "a.png.exe" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("extension only") << ".png" << false;
        QTest::newRow("no extension") << "png" << false;
        QTest::newRow("control character") << "a\nb.png" << false;
        QTest::newRow("Windows device") << "con.png" << false;
        QTest::newRow("Windows port") << "COM1.jpg" << false;
        // 252 + 4 = 256 characters is refused, while the next row, 251 + 4 = 255, is the longest
        // name accepted.
        QTest::newRow("too long") << QString(252, 'a') + ".png" << false;
        QTest::newRow("longest") << QString(251, 'a') + ".png" << true;
    }

    void safePictureName()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(isSafePictureName(name), safe);
    }

    void downloadWritesTheFile()
    {
        const QByteArray picture = samplePicture();
        m_answer = HttpAnswer::bytes(picture, "image/png");
        // The photos folder does not exist yet, so the download has to create it. The blank in the
        // name checks escaping as %20.
        const QString local = localFile("photos/a b.png");
        Outcome outcome;
        firebaseDownloadFile(pictureObjectPath("42", "a b.png"), local, nullptr, outcome.done());
        QTRY_VERIFY(outcome.arrived());
        QVERIFY2(outcome.value().ok, qPrintable(outcome.value().error));
        QCOMPARE(readFile(local), picture);
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests.first().method, QByteArray("GET"));
        // A download is a GET on the object URL with ?alt=media, and it carries no Authorization
        // header.
        QCOMPARE(m_requests.first().target, "/" + bucketPath.toLatin1() + "/o/brindel%2F42%2Fa%20b.png?alt=media");
        QVERIFY(m_requests.first().header("Authorization").isEmpty());
    }

    // Anything but a 200 leaves the local file as it was.
    void failedDownloadWritesNothing_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not found") << HttpAnswer::text("{\"error\":{}}", 404) << "la photo n'existe pas dans le stockage";
        QTest::newRow("refused") << HttpAnswer::text("{}", 403) << "le stockage a refusé l'accès";
        QTest::newRow("server error") << HttpAnswer::text("oups", 500) << "le stockage a répondu 500";
        QTest::newRow("no content") << HttpAnswer::text("", 204) << "le stockage a répondu 204";
        QTest::newRow("connection dropped") << HttpAnswer::dropped() << "le stockage est injoignable";
    }

    void failedDownloadWritesNothing()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(QString, reason);
        m_answer = answer;
        const QString absent = localFile("absent.png");
        const QString existing = localFile("existing.png");
        // The existing file checks that a failed download never overwrites or truncates what is
        // already there.
        QVERIFY(writeFile(existing, "old picture"));
        Outcome first;
        Outcome second;
        // Both downloads get the same failing answer: one targets a missing path, the other the
        // existing file.
        firebaseDownloadFile(pictureObjectPath("42", "x.png"), absent, nullptr, first.done());
        firebaseDownloadFile(pictureObjectPath("42", "x.png"), existing, nullptr, second.done());
        QTRY_VERIFY(first.arrived() && second.arrived());
        QVERIFY(!first.value().ok);
        QVERIFY(first.value().error.startsWith("La photo n'a pas été téléchargée : "));
        QVERIFY2(first.value().error.contains(reason), qPrintable(first.value().error));
        QVERIFY(!QFile::exists(absent));
        QCOMPARE(readFile(existing), QByteArray("old picture"));
        // Listing hidden files too shows that no partial or temporary file was left behind in the
        // folder.
        QCOMPARE(QDir(m_temp->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.png"});
    }

    void uploadPutsTheBytesWithTypeAndToken()
    {
        const QByteArray picture = samplePicture();
        const QString local = localFile("3f2b8c1e.png");
        QVERIFY(writeFile(local, picture));
        Outcome outcome;
        firebaseUploadFile(pictureObjectPath("42", "3f2b8c1e.png"), local, nullptr, outcome.done());
        QTRY_VERIFY(outcome.arrived());
        QVERIFY2(outcome.value().ok, qPrintable(outcome.value().error));
        QCOMPARE(m_requests.size(), 1);
        const HttpRequest &put = m_requests.first();
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.target, "/" + bucketPath.toLatin1() + "/o/brindel%2F42%2F3f2b8c1e.png");
        QCOMPARE(put.header("Content-Type"), QByteArray("image/png"));
        // The upload sends the token in a Bearer Authorization header, and its content type comes
        // from the .png extension.
        QCOMPARE(put.header("Authorization"), "Bearer " + token);
        QCOMPARE(put.body, picture);
    }

    void refusedUploadFails()
    {
        const QString local = localFile("a.jpg");
        QVERIFY(writeFile(local, "jpeg"));
        m_answer = HttpAnswer::text("{}", 401);
        Outcome outcome;
        firebaseUploadFile(pictureObjectPath("42", "a.jpg"), local, nullptr, outcome.done());
        QTRY_VERIFY(outcome.arrived());
        QVERIFY(!outcome.value().ok);
        QCOMPARE(outcome.value().error, QString("La photo n'a pas été envoyée : le stockage a refusé l'accès."));
        // The token must never appear in the error text shown to the user.
        QVERIFY(!outcome.value().error.contains(QString::fromLatin1(token)));
    }

    void uploadOfAMissingFileFailsAtOnce()
    {
        Outcome outcome;
        firebaseUploadFile(pictureObjectPath("42", "a.jpg"), localFile("absent.jpg"), nullptr, outcome.done());
        QTRY_VERIFY(outcome.arrived());
        QVERIFY(!outcome.value().ok);
        QVERIFY(outcome.value().error.startsWith("Photo introuvable : "));
        // The missing file is caught before any request, so the server sees none.
        QVERIFY(m_requests.isEmpty());
    }

    void deleteSendsTheToken_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("ok");
        // Only a 204 counts as deleted; a 404 counts as a failure.
        QTest::newRow("deleted") << 204 << true;
        QTest::newRow("no such object") << 404 << false;
    }

    void deleteSendsTheToken()
    {
        QFETCH(int, status);
        QFETCH(bool, ok);
        m_answer = HttpAnswer::text(QString(), status);
        Outcome outcome;
        firebaseDeleteFile(pictureObjectPath("42", "a.jpg"), nullptr, outcome.done());
        QTRY_VERIFY(outcome.arrived());
        QCOMPARE(outcome.value().ok, ok);
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests.first().method, QByteArray("DELETE"));
        QCOMPARE(m_requests.first().target, "/" + bucketPath.toLatin1() + "/o/brindel%2F42%2Fa.jpg");
        QCOMPARE(m_requests.first().header("Authorization"), "Bearer " + token);
    }

    // Windows has no storage facility: uploads fail and deletions ask nothing;
    // downloads still go by the plain GET.
    void windows()
    {
        // Forces the Windows behaviour; cleanup restores the real OS kind.
        setOsKindForTesting(OsKind::Windows);
        const QString local = localFile("a.png");
        QVERIFY(writeFile(local, "png"));
        Outcome upload;
        Outcome removal;
        firebaseUploadFile(pictureObjectPath("42", "a.png"), local, nullptr, upload.done());
        firebaseDeleteFile(pictureObjectPath("42", "a.png"), nullptr, removal.done());
        QTRY_VERIFY(upload.arrived() && removal.arrived());
        QVERIFY(!upload.value().ok);
        QCOMPARE(upload.value().error, QString("Le stockage des photos n'est pas disponible sur Windows."));
        QVERIFY(!removal.value().ok);
        // Neither the refused upload nor the delete reached the server.
        QVERIFY(m_requests.isEmpty());

        m_answer = HttpAnswer::bytes("windows picture", "image/png");
        Outcome download;
        firebaseDownloadFile(pictureObjectPath("42", "b.png"), localFile("b.png"), nullptr, download.done());
        QTRY_VERIFY(download.arrived());
        QVERIFY(download.value().ok);
        QCOMPARE(readFile(localFile("b.png")), QByteArray("windows picture"));
        QCOMPARE(m_requests.size(), 1);
        // The download is the same plain GET with ?alt=media used on other systems.
        QVERIFY(m_requests.first().target.endsWith("?alt=media"));
    }

    // No bucket address: nothing moves. No token: only downloads do.
    void unconfigured_data()
    {
        QTest::addColumn<bool>("withAddress");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("no address") << false << false;
        QTest::newRow("no token") << true << true;
    }

    void unconfigured()
    {
        QFETCH(bool, withAddress);
        QFETCH(bool, downloads);
        // Each row leaves exactly one of the address and the token empty.
        useStorage(withAddress ? serverBucketUrl() : QString(), withAddress ? QString() : QString::fromLatin1(token));
        const QString local = localFile("a.png");
        QVERIFY(writeFile(local, "png"));
        Outcome download;
        Outcome upload;
        Outcome removal;
        firebaseDownloadFile(pictureObjectPath("42", "b.png"), localFile("b.png"), nullptr, download.done());
        firebaseUploadFile(pictureObjectPath("42", "a.png"), local, nullptr, upload.done());
        firebaseDeleteFile(pictureObjectPath("42", "a.png"), nullptr, removal.done());
        QTRY_VERIFY(download.arrived() && upload.arrived() && removal.arrived());
        const QString message = "Le stockage des photos n'est pas configuré.";
        QCOMPARE(upload.value().error, message);
        QCOMPARE(removal.value().error, message);
        QCOMPARE(download.value().ok, downloads);
        if (!downloads)
            QCOMPARE(download.value().error, message);
        // Only the row that still downloads reaches the server, with a single GET.
        QCOMPARE(m_requests.size(), downloads ? 1 : 0);
    }

    void closedContextHearsNothing()
    {
        // late(200) holds the answer back, so the context can be destroyed while the download is
        // still under way.
        m_answer = HttpAnswer::bytes("late", "image/png").late(200);
        auto context = std::make_unique<QObject>();
        bool called = false;
        firebaseDownloadFile(pictureObjectPath("42", "a.png"), localFile("late.png"), context.get(),
                             [&](const StorageResult &) { called = true; });
        // Waits until the request has reached the server before destroying the context.
        QTRY_COMPARE(m_requests.size(), 1);
        context.reset();
        Outcome witness;
        // The witness delete keeps the event loop running past the context's destruction.
        firebaseDeleteFile(pictureObjectPath("42", "a.png"), nullptr, witness.done());
        QTRY_VERIFY(witness.arrived());
        // The file is still written, although the callback tied to the destroyed context is
        // dropped.
        QTRY_VERIFY(QFile::exists(localFile("late.png")));
        QVERIFY(!called);
    }
};

BRINDEL_TEST_MAIN(TestPictureStorage)
#include "tst_picturestorage.moc"
