#pragma once

// The local mail sink (tools/mail-sink) for tests that follow an e-mail to a
// real SMTP server: TLS with the test certificate, a login per sender.

#include "platform/installsettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace testmail {

inline const QString receiptsSender = QStringLiteral("recus@salon.example");
inline const QString appointmentsSender = QStringLiteral("rdv@salon.example");
inline const QString password = QStringLiteral("mot-de-passe-du-test");
// TLS, Python and eight test programs at once: generous, but only a ceiling.
constexpr int sendTimeoutMs = 60000;

inline QString certificatePath()
{
    return QStringLiteral(BRINDEL_TESTS_DIR "/net/data/test-only-localhost.crt");
}

// The local mail sink (tools/mail-sink) on a free port, for one test: TLS
// with the test certificate, the two senders' logins, each message saved
// with a summary that Python's own mail parser wrote.
class MailSink
{
public:
    ~MailSink()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate(); // by its process id
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }

    bool start()
    {
        const QString script = QStringLiteral(BRINDEL_TESTS_DIR "/../tools/mail-sink/mailsink.py");
        const QString key = QStringLiteral(BRINDEL_TESTS_DIR "/net/data/test-only-localhost.key");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("BRINDEL_SINK_PASSWORD"), password);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Debian's interpreter, where python3-aiosmtpd is installed.
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {script, "--cert", certificatePath(), "--key", key, "--out", m_out.path(), "--user",
                         receiptsSender, "--user", appointmentsSender, "--summary"});
        if (!m_process.waitForStarted(20000))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running && clock.elapsed() < 30000)
            m_process.waitForReadyRead(1000);
        bool ok = false;
        m_port = quint16(m_process.readLine().trimmed().toUInt(&ok));
        return ok && m_port > 0;
    }

    quint16 port() const { return m_port; }

    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> found;
        const QDir dir(m_out.path());
        for (const QString &name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                found.append(QJsonDocument::fromJson(file.readAll()).object());
        }
        return found;
    }

    int savedCount() const { return int(QDir(m_out.path()).entryList({"*.eml"}, QDir::Files).size()); }

private:
    QProcess m_process;
    QTemporaryDir m_out;
    quint16 m_port = 0;
};

inline InstallSettings accountFor(quint16 port)
{
    InstallSettings s;
    s.serviceBaseUrl = QUrl(QStringLiteral("https://service.example.com/"));
    s.smtpHost = QStringLiteral("127.0.0.1");
    s.smtpPort = port;
    s.receiptsSender = receiptsSender;
    s.appointmentsSender = appointmentsSender;
    s.smtpPassword = password;
    s.smtpCaFile = certificatePath();
    return s;
}

} // namespace testmail
