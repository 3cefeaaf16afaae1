/*
 * Checks how the install settings file is found and read. The path comes from BRINDEL_SETTINGS, or
 * else the app config folder. load and loadFrom return a Loaded value whose ok() tells success; it
 * holds either the filled settings or a French errorMessage. Each test writes its INI text into
 * one temporary folder owned by the test object and loads it from there. The tests cover missing
 * and unreadable files, the service address rule, every key and its defaults, request limits, the
 * shipped example file, and error messages that leave secret values out.
 */
#include "platform/installsettings.h"
#include "support/testenv.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestInstallSettings : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the folder and every file written by writeIni are
    // shared across tests, and a reused name is overwritten.
    QTemporaryDir m_dir;

    // Truncates so a reused name holds only the new content. A file that cannot be written stops
    // the whole run through qFatal rather than failing one test.
    QString writeIni(const QByteArray &content, const QString &name = "brindel.ini")
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write test file");
        file.write(content);
        return path;
    }

private slots:
    // Clears the variable so each following test starts from the default path.
    void cleanup() { qunsetenv("BRINDEL_SETTINGS"); }

    void pathFromEnvironment()
    {
        qputenv("BRINDEL_SETTINGS", "/tmp/ailleurs/brindel-demo.ini");
        QCOMPARE(InstallSettings::defaultPath(), QString("/tmp/ailleurs/brindel-demo.ini"));
    }

    void pathInUserConfigFolder()
    {
        const QString expected = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/brindel.ini";
        QCOMPARE(InstallSettings::defaultPath(), expected);
        // The config folder must lie under XDG_CONFIG_HOME as set for this run.
        QVERIFY(expected.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    }

    // The variable points at a file that does not exist. The message starts with the French text
    // and names both the path and the variable.
    void missingFileGivesFrenchMessage()
    {
        const QString path = m_dir.filePath("absent.ini");
        qputenv("BRINDEL_SETTINGS", path.toUtf8());
        const InstallSettings::Loaded loaded = InstallSettings::load();
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.errorMessage.startsWith("Fichier de configuration introuvable : "));
        QVERIFY(loaded.errorMessage.contains(path));
        QVERIFY(loaded.errorMessage.contains("BRINDEL_SETTINGS"));
    }

    // A folder exists but cannot be read as a file, so it gets the unreadable message, not the
    // missing one.
    void folderInsteadOfFileIsUnreadable()
    {
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(m_dir.path());
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.errorMessage.startsWith("Impossible de lire le fichier de configuration : "));
    }

    void unreadableFile()
    {
        const QString path = writeIni("[service]\nbaseUrl=https://service.example.com/\n", "locked.ini");
        QFile::setPermissions(path, QFileDevice::Permissions());
        QFile probe(path);
        // Clearing all permissions does not stop a process whose rights read any file. The probe
        // detects that case and skips instead of failing.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("running with rights that read any file");
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(path);
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.errorMessage.startsWith("Impossible de lire le fichier de configuration : "));
    }

    // A file without service/baseUrl fails, and the message names that key.
    void missingBaseUrl()
    {
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(writeIni("[smtp]\nhost=smtp.example.com\n"));
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.errorMessage.contains("service/baseUrl"));
    }

    void serviceAddressRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << "https://service.example.com/" << true;
        QTest::newRow("https with path") << "https://service.example.com/brindel/" << true;
        QTest::newRow("HTTPS capitals") << "HTTPS://service.example.com/" << true;
        QTest::newRow("http to a remote host") << "http://service.example.com/" << false;
        QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("http to 127.0.0.2") << "http://127.0.0.2:8080/" << true;
        QTest::newRow("http to localhost") << "http://localhost:8080/" << true;
        QTest::newRow("http to ::1") << "http://[::1]:8080/" << true;
        QTest::newRow("http to localhost look-alike") << "http://localhost.example.com/" << false;
        QTest::newRow("http to 127 look-alike name") << "http://127.0.0.1.example.com/" << false;
        QTest::newRow("http to a private address") << "http://192.168.1.10/" << false;
        QTest::newRow("ftp") << "ftp://service.example.com/" << false;
        QTest::newRow("no scheme") << "service.example.com" << false;
        QTest::newRow("no host") << "https:///chemin" << false;
    }

    void serviceAddressRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        const QString path = writeIni("[service]\nbaseUrl=" + url.toUtf8() + "\n");
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(path);
        QCOMPARE(loaded.ok(), accepted);
        if (!accepted)
            QVERIFY(loaded.errorMessage.contains("https://"));
    }

    // The quoted password keeps its comma and semicolon and loses its quotes. A relative caFile
    // resolves against the folder holding the INI. isSpecialAccountKey matches only the configured
    // key.
    void readsEveryKey()
    {
        const QString path = writeIni(
            "[service]\nbaseUrl=https://service.example.com/\n"
            "[site]\nurl=https://www.example.com/\n"
            "[smtp]\nhost=smtp.example.com\nport=2465\nreceiptsSender=recus@example.com\n"
            "appointmentsSender=rdv@example.com\npassword=\"p@ss,word;x\"\ncaFile=certs/autorite.pem\n"
            "[maps]\napiKey=KEY-123\nplacesUrl=https://maps.example.com/places\n"
            "distanceMatrixUrl=https://maps.example.com/distance\n"
            "[accountCheck]\nusername=verif\npassword=verif-pass\n"
            "[support]\nemail=aide@example.com\nphone=5145550000\n"
            "[account]\nspecialKey=SPECIAL\n"
            "[storage]\nbucket=salon-bucket\ndownloadUrl=https://storage.example.com/v0/b/salon-bucket\n"
            "token=JETON-123\n");
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(path);
        QVERIFY2(loaded.ok(), qPrintable(loaded.errorMessage));
        const InstallSettings &s = *loaded.settings;
        QCOMPARE(s.serviceBaseUrl, QUrl("https://service.example.com/"));
        QCOMPARE(s.webSiteUrl, QString("https://www.example.com/"));
        QCOMPARE(s.smtpHost, QString("smtp.example.com"));
        QCOMPARE(s.smtpPort, 2465);
        QCOMPARE(s.receiptsSender, QString("recus@example.com"));
        QCOMPARE(s.appointmentsSender, QString("rdv@example.com"));
        QCOMPARE(s.smtpPassword, QString("p@ss,word;x"));
        // A relative authority file sits beside the settings file.
        QCOMPARE(s.smtpCaFile, m_dir.filePath("certs/autorite.pem"));
        QCOMPARE(s.mapsApiKey, QString("KEY-123"));
        QCOMPARE(s.placesUrl, QString("https://maps.example.com/places"));
        QCOMPARE(s.distanceMatrixUrl, QString("https://maps.example.com/distance"));
        QCOMPARE(s.accountCheckUser, QString("verif"));
        QCOMPARE(s.accountCheckPassword, QString("verif-pass"));
        QCOMPARE(s.supportEmail, QString("aide@example.com"));
        QCOMPARE(s.supportPhone, QString("5145550000"));
        QCOMPARE(s.specialAccountKey, QString("SPECIAL"));
        QCOMPARE(s.storageBucket, QString("salon-bucket"));
        QCOMPARE(s.storageDownloadUrl, QString("https://storage.example.com/v0/b/salon-bucket"));
        QCOMPARE(s.storageToken, QString("JETON-123"));
        QVERIFY(s.isSpecialAccountKey("SPECIAL"));
        QVERIFY(!s.isSpecialAccountKey("AUTRE"));
    }

    // Without quotes, a,b still comes back as the single string "a,b".
    void unquotedCommaSurvives()
    {
        const QString path = writeIni("[service]\nbaseUrl=https://service.example.com/\n[smtp]\npassword=a,b\n");
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(path);
        QVERIFY(loaded.ok());
        QCOMPARE(loaded.settings->smtpPassword, QString("a,b"));
    }

    // With only baseUrl given, the port falls back to 465 and the optional strings stay empty.
    void defaultsWhenOptionalKeysAbsent()
    {
        const InstallSettings::Loaded loaded =
            InstallSettings::loadFrom(writeIni("[service]\nbaseUrl=https://service.example.com/\n"));
        QVERIFY(loaded.ok());
        QCOMPARE(loaded.settings->smtpPort, 465);
        QVERIFY(loaded.settings->smtpPassword.isEmpty());
        QVERIFY(loaded.settings->smtpCaFile.isEmpty());
        QVERIFY(loaded.settings->storageToken.isEmpty());
        // No special key configured: an empty account key is not special.
        QVERIFY(!loaded.settings->isSpecialAccountKey(""));
    }

    // A port that is not a number fails, and the message names smtp/port.
    void badPort()
    {
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(
            writeIni("[service]\nbaseUrl=https://service.example.com/\n[smtp]\nport=quatre\n"));
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.errorMessage.contains("smtp/port"));
    }

    // Absent keys give 30 seconds and 64 MB, and 3600 and 4096 are accepted as the largest values.
    // A zero timeout, words, a negative size or 4097 MB are refused; a timeout of 0 in the table
    // marks those rows.
    void requestLimits_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<int>("timeout");  // 0: refused
        QTest::addColumn<int>("megabytes");
        QTest::newRow("absent") << QByteArray() << 30 << 64;
        QTest::newRow("given") << QByteArray("timeoutSeconds=12\nmaxReplyMegabytes=8\n") << 12 << 8;
        QTest::newRow("largest") << QByteArray("timeoutSeconds=3600\nmaxReplyMegabytes=4096\n") << 3600 << 4096;
        QTest::newRow("zero timeout") << QByteArray("timeoutSeconds=0\n") << 0 << 0;
        QTest::newRow("words") << QByteArray("timeoutSeconds=trente\n") << 0 << 0;
        QTest::newRow("negative size") << QByteArray("maxReplyMegabytes=-1\n") << 0 << 0;
        QTest::newRow("size past 4 GB") << QByteArray("maxReplyMegabytes=4097\n") << 0 << 0;
    }

    void requestLimits()
    {
        QFETCH(QByteArray, lines);
        QFETCH(int, timeout);
        QFETCH(int, megabytes);
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(
            writeIni("[service]\nbaseUrl=https://service.example.com/\n" + lines));
        // Whichever key is wrong, the message names both keys.
        if (timeout == 0) {
            QVERIFY(!loaded.ok());
            QVERIFY(loaded.errorMessage.contains("service/timeoutSeconds"));
            QVERIFY(loaded.errorMessage.contains("service/maxReplyMegabytes"));
            return;
        }
        QVERIFY2(loaded.ok(), qPrintable(loaded.errorMessage));
        QCOMPARE(loaded.settings->serviceTimeoutSeconds, timeout);
        QCOMPARE(loaded.settings->maxReplyMegabytes, megabytes);
    }

    void exampleFileLoads()
    {
        // QFINDTESTDATA looks the example up relative to the test sources and gives an empty
        // string when it is not found.
        const QString example = QFINDTESTDATA("../../config/brindel.example.ini");
        QVERIFY(!example.isEmpty());
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(example);
        QVERIFY2(loaded.ok(), qPrintable(loaded.errorMessage));
        QCOMPARE(loaded.settings->serviceBaseUrl.scheme(), QString("https"));
        QCOMPARE(loaded.settings->smtpPort, 465);
    }

    // Loading fails because of the http address to a remote host. The message must include neither
    // the password nor the API key value from the same file.
    void errorMessageNeverShowsSecrets()
    {
        const QString path = writeIni("[service]\nbaseUrl=http://service.example.com/\n"
                                      "[smtp]\npassword=TRES-SECRET\n[maps]\napiKey=CLE-SECRETE\n");
        const InstallSettings::Loaded loaded = InstallSettings::loadFrom(path);
        QVERIFY(!loaded.ok());
        QVERIFY(!loaded.errorMessage.contains("TRES-SECRET"));
        QVERIFY(!loaded.errorMessage.contains("CLE-SECRETE"));
    }
};

BRINDEL_TEST_MAIN(TestInstallSettings)
#include "tst_installsettings.moc"
