/*
 * Checks how each hand-off to the system (phone call, text message, mail, directions, clipboard,
 * file sharing and file opening) becomes launched URLs or share requests on each kind of system.
 * Each test fixes the system kind with setOsKindForTesting and builds a RecordingUrlHandoff. It
 * then reads what the recorder captured: launched URLs, clipboard texts and share-sheet requests.
 * The recorder's refusedHosts and refusedSchemes make it turn launches down. User-facing messages
 * are checked through the toast shown on the page that WindowTestCase provides.
 */
#include "support/recordingurlhandoff.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "support/windowtestcase.h"

#include "platform/devicehandoffs.h"
#include "platform/handoffurls.h"
#include "platform/osinfo.h"
#include "platform/urlhandoff.h"
#include "util/utils.h"
#include "widgets/toast.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using Handoff = std::function<void()>;
// Both types must be declared as metatypes so QTest::addColumn and QFETCH can carry them in the
// data tables below.
Q_DECLARE_METATYPE(Handoff)
Q_DECLARE_METATYPE(OsKind)

static bool writeFile(const QString &path, const QByteArray &bytes = QByteArray())
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written. With the default empty bytes it
    // just creates an empty file, since write returns 0, which equals the size.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class TestHandoffs : public WindowTestCase
{
    Q_OBJECT

private slots:
    // Overriding the slot replaces the base one, so the base cleanup is called explicitly. Then
    // the system kind is reset so the next test does not inherit the one set here.
    void cleanup()
    {
        WindowTestCase::cleanup();
        resetOsKindForTesting();
    }

    // As the rows show, punctuation and a leading +1 are dropped, and eleven digits keep the last
    // ten: "15145551234" gives 5145551234, shown as "+1 514-555-1234". Fewer than ten digits get
    // no dash grouping, so "555-1234" gives "+1 5551234". An empty number still gets the "+1 "
    // prefix.
    void preparePhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("brackets and space") << "(514) 555-1234" << "+1 514-555-1234";
        QTest::newRow("dots") << "514.555.1234" << "+1 514-555-1234";
        QTest::newRow("bare digits") << "5145551234" << "+1 514-555-1234";
        QTest::newRow("leading +1") << "+1 514 555 1234" << "+1 514-555-1234";
        QTest::newRow("eleven digits keep the last ten") << "15145551234" << "+1 514-555-1234";
        QTest::newRow("seven digits unchanged") << "555-1234" << "+1 5551234";
        QTest::newRow("empty") << "" << "+1 ";
    }

    void preparePhone()
    {
        QFETCH(QString, phone);
        QFETCH(QString, expected);
        QCOMPARE(preparePhoneForIntent(phone), expected);
    }

    // What each hand-off gives the system, per kind of system. An empty list:
    // nothing at all is handed over.
    void handedOver_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::addColumn<Handoff>("handoff");
        QTest::addColumn<QStringList>("refusedHosts");
        QTest::addColumn<QStringList>("expected");

        const QStringList none;
        // Each hand-off is wrapped in a lambda so the call runs inside handedOver, after the
        // system kind is set and the recorder exists, and not while the table is being built.
        const auto call = [](const QString &phone) { return Handoff([=] { callIntent(phone); }); };
        const auto sms = [](const QString &phone, const QString &message) {
            return Handoff([=] { smsIntent(phone, message); });
        };
        const auto mail = [](const QString &message, const QString &address) {
            return Handoff([=] { mailtoMultiPlatform(message, address); });
        };
        const auto map = [](const QString &address, const QString &app) {
            return Handoff([=] { showDirection(address, app); });
        };
        const QString rue = QStringLiteral("1234 rue Saint-Denis, Montréal");
        // Spaces become %20, the comma %2C and é its UTF-8 bytes %C3%A9. Every map row expects
        // this same query text.
        const QString rueEncoded = QStringLiteral("1234%20rue%20Saint-Denis%2C%20Montr%C3%A9al");
        const QString google =
            QStringLiteral("https://www.google.com/maps/search/?api=1&query=") + rueEncoded;

        // Android gets the prepared number, "+1 514-555-1234" with its space as %20. iOS and macOS
        // keep the number as typed. Windows and Linux hand over nothing for calls or texts.
        QTest::newRow("tel android prepared") << OsKind::Android << call("(514) 555-1234") << none
                                              << QStringList{"tel:+1%20514-555-1234"};
        QTest::newRow("tel ios as typed") << OsKind::IOS << call("(514) 555-1234") << none
                                          << QStringList{"tel:(514)%20555-1234"};
        QTest::newRow("tel macos as typed") << OsKind::MacOS << call("5145551234") << none
                                            << QStringList{"tel:5145551234"};
        QTest::newRow("tel windows nothing") << OsKind::Windows << call("5145551234") << none
                                             << none;
        QTest::newRow("tel linux nothing") << OsKind::Linux << call("5145551234") << none << none;
        // The ?, = and # are percent-encoded into the number, so the whole text stays the phone
        // part and starts no query or fragment.
        QTest::newRow("tel phone text cannot add a query")
            << OsKind::IOS << call("514?body=x#y") << none
            << QStringList{"tel:514%3Fbody%3Dx%23y"};

        // Only Android carries the message, with &, :, ?, % and + turned into %26, %3A, %3F, %25
        // and %2B, so the body cannot end early or gain fields. The iOS and macOS rows drop the
        // message.
        QTest::newRow("sms android with the message encoded")
            << OsKind::Android << sms("514 555 1234", "Rex & Fido: 9h30 demain? 100% ok+")
            << none
            << QStringList{"sms:+1%20514-555-1234?body=Rex%20%26%20Fido%3A%209h30%20demain%3F%20100%25%20ok%2B"};
        QTest::newRow("sms ios phone only") << OsKind::IOS << sms("514-555-1234", "Bonjour")
                                            << none << QStringList{"sms:514-555-1234"};
        QTest::newRow("sms macos phone only") << OsKind::MacOS << sms("5145551234", "Bonjour")
                                              << none << QStringList{"sms:5145551234"};
        QTest::newRow("sms windows nothing") << OsKind::Windows << sms("5145551234", "Bonjour")
                                             << none << none;
        QTest::newRow("sms linux nothing") << OsKind::Linux << sms("5145551234", "Bonjour")
                                           << none << none;

        // Mail is handed over on every system kind, with an empty subject and a body where spaces
        // are %20 rather than + and à becomes %C3%A0.
        QTest::newRow("mailto spaces as %20")
            << OsKind::Windows << mail("Bonjour Marie, à demain", "marie@exemple.ca") << none
            << QStringList{"mailto:marie@exemple.ca?subject=&body=Bonjour%20Marie%2C%20%C3%A0%20demain"};
        QTest::newRow("mailto plus and ampersand stay in the body")
            << OsKind::Linux << mail("1+1 & co=2", "a@b.ca") << none
            << QStringList{"mailto:a@b.ca?subject=&body=1%2B1%20%26%20co%3D2"};
        // The address's ?, = and & are encoded while @ stays, so cc and bcc remain part of the
        // address text instead of becoming mail fields.
        QTest::newRow("mailto address cannot add fields")
            << OsKind::MacOS << mail("x", "a@b.ca?cc=c@d.ca&bcc=e@f.ca") << none
            << QStringList{"mailto:a@b.ca%3Fcc%3Dc@d.ca%26bcc%3De@f.ca?subject=&body=x"};
        QTest::newRow("mailto empty message") << OsKind::Android << mail("", "a@b.ca") << none
                                              << QStringList{"mailto:a@b.ca?subject=&body="};

        // Google is chosen for "Google Maps" in either casing, for an empty name and for unknown
        // names. A lowercase "waze" is not taken as Waze.
        QTest::newRow("maps Google Maps") << OsKind::Windows << map(rue, "Google Maps") << none
                                          << QStringList{google};
        QTest::newRow("maps drawer label Google maps")
            << OsKind::Windows << map(rue, "Google maps") << none << QStringList{google};
        QTest::newRow("maps empty name") << OsKind::Windows << map(rue, "") << none
                                         << QStringList{google};
        QTest::newRow("maps unknown name") << OsKind::Linux << map(rue, "waze") << none
                                           << QStringList{google};
        QTest::newRow("maps Waze") << OsKind::Windows << map(rue, "Waze") << none
                                   << QStringList{"https://waze.com/ul?q=" + rueEncoded};
        QTest::newRow("maps Apple map") << OsKind::MacOS << map(rue, "Apple map") << none
                                        << QStringList{"https://maps.apple.com/?q=" + rueEncoded};
        // When the recorder refuses the chosen app's host, the link is retried with Google. When
        // Google's host is refused too, nothing is launched at all.
        QTest::newRow("maps Waze not taken falls back to Google")
            << OsKind::Windows << map(rue, "Waze") << QStringList{"waze.com"}
            << QStringList{google};
        QTest::newRow("maps Apple not taken falls back to Google")
            << OsKind::Windows << map(rue, "Apple map") << QStringList{"maps.apple.com"}
            << QStringList{google};
        QTest::newRow("maps nothing takes Google either")
            << OsKind::Windows << map(rue, "Waze")
            << QStringList{"waze.com", "www.google.com"} << none;
        // The & and # in the address are encoded, so they cannot add a parameter or a fragment to
        // the Waze link.
        QTest::newRow("maps address cannot add parameters")
            << OsKind::Windows << map("1 rue A&api=2#x", "Waze") << none
            << QStringList{"https://waze.com/ul?q=1%20rue%20A%26api%3D2%23x"};
    }

    // The launched URLs are compared as text, in order. In every row, no hand-off may also touch
    // the clipboard or the share sheet.
    void handedOver()
    {
        QFETCH(OsKind, os);
        QFETCH(Handoff, handoff);
        QFETCH(QStringList, refusedHosts);
        QFETCH(QStringList, expected);
        setOsKindForTesting(os);
        RecordingUrlHandoff recorder;
        // Refused hosts make the recorder turn down launches to them, which drives the fallback
        // rows.
        for (const QString &host : refusedHosts)
            recorder.refusedHosts.insert(host);
        handoff();
        QCOMPARE(recorder.launchedTexts(), expected);
        QVERIFY(recorder.clipboard.isEmpty());
        QVERIFY(recorder.shared.isEmpty());
    }

    // With https refused, launchURL returns false and fills the error with the URL it tried. The
    // refused attempt leaves launched empty.
    void launchUrlNobodyTakesGivesTheError()
    {
        RecordingUrlHandoff recorder;
        recorder.refusedSchemes << QStringLiteral("https");
        QString error;
        QVERIFY(!launchURL(QStringLiteral("https://www.exemple.ca/download.html"), &error));
        QCOMPARE(error, QStringLiteral("Could not launch https://www.exemple.ca/download.html"));
        QVERIFY(recorder.launched.isEmpty());
    }

    // A centred toast confirms the copy. The text, query and space included, is copied exactly as
    // given and is never launched.
    void copyToClipboardSaysSoAndCopies()
    {
        RecordingUrlHandoff recorder;
        const QString text = QStringLiteral("https://www.exemple.ca/factures/?idkey=12&token=ab c");
        copyToClipboard(page, text);
        QVERIFY(ToastView::current());
        QCOMPARE(ToastView::current()->message(), QStringLiteral("Message copié dans presse-papier"));
        QCOMPARE(ToastView::current()->position(), int(ToastCenter));
        QCOMPARE(recorder.clipboard, QStringList{text});
        QVERIFY(recorder.launched.isEmpty());
    }

    // No recorder is built here, so the text must reach the real system clipboard.
    void systemClipboardGetsTheText()
    {
        copyToClipboard(page, QStringLiteral("Rex, 9h30"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Rex, 9h30"));
    }

    void shareFileMissing_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::newRow("windows") << OsKind::Windows;
        QTest::newRow("android") << OsKind::Android;
        QTest::newRow("ios") << OsKind::IOS;
        QTest::newRow("macos") << OsKind::MacOS;
    }

    // On every system kind listed, a missing file fails with a toast naming only the file name. It
    // shares and launches nothing, and creates neither the file nor its export folder.
    void shareFileMissing()
    {
        QFETCH(OsKind, os);
        setOsKindForTesting(os);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("export/ventes.csv"));
        RecordingUrlHandoff recorder;
        QVERIFY(!shareFile(page, path, QStringLiteral("Ventes"), QStringLiteral("Voici")));
        QVERIFY(ToastView::current());
        QCOMPARE(ToastView::current()->message(),
                 QStringLiteral("Fichier introuvable, rien n'a été partagé : ventes.csv"));
        QVERIFY(recorder.shared.isEmpty());
        QVERIFY(recorder.launched.isEmpty());
        // Nothing is made up in its place.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QDir(dir.filePath(QStringLiteral("export"))).exists());
    }

    void shareFileOnPhonesUsesTheShareSheet_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::newRow("android") << OsKind::Android;
        QTest::newRow("ios") << OsKind::IOS;
    }

    // On phones the file path, subject and text go to the share sheet exactly once. Nothing is
    // launched and no toast is shown.
    void shareFileOnPhonesUsesTheShareSheet()
    {
        QFETCH(OsKind, os);
        setOsKindForTesting(os);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recu.html"));
        QVERIFY(writeFile(path, "<html></html>"));
        RecordingUrlHandoff recorder;
        QVERIFY(shareFile(page, path, QStringLiteral("Reçu"), QStringLiteral("Votre reçu")));
        QCOMPARE(recorder.shared.size(), 1);
        QCOMPARE(recorder.shared.first().path, path);
        QCOMPARE(recorder.shared.first().subject, QStringLiteral("Reçu"));
        QCOMPARE(recorder.shared.first().text, QStringLiteral("Votre reçu"));
        QVERIFY(recorder.launched.isEmpty());
        QVERIFY(!ToastView::current());
    }

    void shareFileOnDesktopsOpensIt_data()
    {
        QTest::addColumn<OsKind>("os");
        QTest::newRow("windows") << OsKind::Windows;
        QTest::newRow("macos") << OsKind::MacOS;
        QTest::newRow("linux") << OsKind::Linux;
    }

    // On desktops the file is opened through its local file URL, with the space in its name, and
    // no share request is made.
    void shareFileOnDesktopsOpensIt()
    {
        QFETCH(OsKind, os);
        setOsKindForTesting(os);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mes ventes.csv"));
        // An empty file, so the size check below shows that opening it did not write to it.
        QVERIFY(writeFile(path));
        RecordingUrlHandoff recorder;
        QVERIFY(shareFile(page, path, QStringLiteral("Ventes"), QStringLiteral("Voici")));
        QCOMPARE(recorder.launched, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(recorder.shared.isEmpty());
        // The file is left as it was.
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // The name holds a space and a #, and the launched URL maps back to the exact path, so # is
    // not read as a fragment. A missing file returns false and launches nothing. The list is
    // cleared first so that check sees only the second call.
    void openFileHandsTheFileOver()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rdv #1.html"));
        QVERIFY(writeFile(path));
        RecordingUrlHandoff recorder;
        QVERIFY(openFile(path));
        QCOMPARE(recorder.launched, QList<QUrl>{QUrl::fromLocalFile(path)});
        QCOMPARE(recorder.launched.first().toLocalFile(), path);

        recorder.launched.clear();
        QVERIFY(!openFile(dir.filePath(QStringLiteral("absent.html"))));
        QVERIFY(recorder.launched.isEmpty());
    }
};

BRINDEL_TEST_MAIN(TestHandoffs)
#include "tst_handoffs.moc"
