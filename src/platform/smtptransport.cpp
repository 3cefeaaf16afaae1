/*
 * Sends a mail over SMTPS with libcurl on a pool that runs at most four sends at a time. send
 * copies the account from the installation settings on the UI thread and passes it with the mail
 * to the shared SmtpWorkers. Each worker runs sendOverSmtp, which reads the attachments, builds
 * the MIME message, sets up a fresh curl handle and runs the transfer. The result is then queued
 * back to the UI thread. smtpFailureReason turns libcurl codes into French reasons, and the
 * library's own text goes only to the log.
 */
#include "platform/smtptransport.h"

#include "platform/installsettings.h"
#include "util/applicationobjects.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <curl/curl.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcMail, "brindel.mail")

// What a send logs in with, copied from the settings on the UI thread.
struct SmtpAccount
{
    QString host;
    // 465 is the usual port for TLS from the first byte, which matches the "smtps" scheme.
    int port = 465;
    QString password;
    QString caFile;
};

// How long the server may take to let us in, and to answer each command.
constexpr long connectSeconds = 30;
constexpr long responseSeconds = 60;
constexpr int parallelSends = 4;

// bytes is a reference, so the message must outlive the transfer. In sendOverSmtp both live on its
// stack until curl_easy_perform returns.
struct MessageReader
{
    const QByteArray &bytes;
    qsizetype offset = 0;
};

// Copies up to size*count bytes per call and advances the offset. For example, a 10-byte message
// with a 4-byte buffer gives 4, 4, 2 and then 0, which ends the upload.
size_t readMessage(char *buffer, size_t size, size_t count, void *userdata)
{
    auto *reader = static_cast<MessageReader *>(userdata);
    const size_t left = size_t(reader->bytes.size() - reader->offset);
    const size_t chunk = qMin(left, size * count);
    memcpy(buffer, reader->bytes.constData() + reader->offset, chunk);
    reader->offset += qsizetype(chunk);
    return chunk;
}

// A non-zero return stops the transfer with CURLE_ABORTED_BY_CALLBACK, which smtpFailureReason
// reports as cut short at closing.
int abortWhenCancelled(void *cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<const std::atomic_bool *>(cancelled)->load() ? 1 : 0;
}

// The library's own words go to the log, never on screen: they are English
// and may quote the server. The password never reaches either.
void logFailure(CURLcode code, const QString &detail, const SmtpAccount &account)
{
    QString logged = detail;
    if (!account.password.isEmpty())
        logged.replace(account.password, QStringLiteral("***"));
    qCWarning(lcMail, "sending failed: %s (%d)", qUtf8Printable(logged), int(code));
}

// The system's authorities and the installation's own, as one PEM text:
// curl takes either a file or a blob, and a blob alone would drop the system's.
std::optional<QByteArray> authorities(CURL *curl, const QString &caFile)
{
    // An unreadable installation file gives nothing, and the caller then fails the send before
    // connecting.
    QFile own(caFile);
    if (!own.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray pem;
    char *systemBundle = nullptr;
    // CURLINFO_CAINFO gives libcurl's default bundle path. If there is none or it cannot be read,
    // only the installation's authorities are used. The '\n' keeps the system bundle's last
    // certificate apart from the first one of the installation file.
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &systemBundle) == CURLE_OK && systemBundle) {
        QFile system(QString::fromLocal8Bit(systemBundle));
        if (system.open(QIODevice::ReadOnly))
            pem = system.readAll() + '\n';
    }
    return pem + own.readAll();
}

struct CurlFree
{
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

MailResult sendOverSmtp(const SmtpAccount &account, const OutgoingMail &mail, const std::atomic_bool &cancelled)
{
    // All attachments are read before any connection, so a missing or unreadable one fails the
    // send with nothing sent.
    QList<MailAttachment> files;
    for (const QString &path : mail.attachments) {
        QFile file(path);
        if (!file.exists())
            return {false, missingAttachmentMessage(path)};
        if (!file.open(QIODevice::ReadOnly))
            return {false, QStringLiteral("Pièce jointe illisible : %1").arg(QDir::toNativeSeparators(path))};
        files.append({QFileInfo(path).fileName(), mailAttachmentType(path), file.readAll()});
    }
    const QByteArray message =
        buildMimeMessage(mail, files, QDateTime::currentDateTime(), newMessageId(mail.senderAddress));

    QUrl url;
    url.setScheme(QStringLiteral("smtps"));
    // In StrictMode a host with invalid characters leaves the URL invalid. That, like an empty
    // host, is reported as mail not configured.
    url.setHost(account.host, QUrl::StrictMode);
    url.setPort(account.port);
    if (!url.isValid() || url.host().isEmpty())
        return {false, mailNotConfiguredMessage()};

    // The deleter frees the handle on every return path, as it does the recipient list.
    const std::unique_ptr<CURL, CurlFree> curl(curl_easy_init());
    if (!curl)
        return {false, smtpFailureReason(CURLE_OUT_OF_MEMORY, QString())};
    CURL *c = curl.get();
    const QByteArray urlText = url.toEncoded();
    const QByteArray user = mail.senderAddress.toUtf8();
    const QByteArray password = account.password.toUtf8();
    const QByteArray from = '<' + user + '>';
    const QByteArray to = '<' + mail.recipient.toUtf8() + '>';
    const std::unique_ptr<curl_slist, CurlFree> recipients(curl_slist_append(nullptr, to.constData()));
    char errorText[CURL_ERROR_SIZE] = {};
    MessageReader reader{message};

    curl_easy_setopt(c, CURLOPT_URL, urlText.constData());
    // Only smtps is allowed, and every part of the session must use TLS.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtps");
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Each send opens its own connection and closes it at the end.
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    // No signals are used, which libcurl needs when it runs on several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connectSeconds);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseSeconds);
    // At a limit of 1 byte per second over responseSeconds, a transfer that moves nothing for 60 s
    // is abandoned, even in the middle of the message.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, responseSeconds);
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(c, CURLOPT_READDATA, &reader);
    // Progress callbacks are off by default. Turning them on lets abortWhenCancelled check the
    // cancel flag during the transfer.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic_bool *>(&cancelled));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    // Declared outside the if because CURL_BLOB_NOCOPY makes libcurl read these bytes in place.
    // They must stay alive until curl_easy_perform returns.
    std::optional<QByteArray> pem;
    if (!account.caFile.isEmpty()) {
        pem = authorities(c, account.caFile);
        if (!pem) {
            return {false, QStringLiteral("fichier d'autorité illisible (smtp/caFile) : %1")
                               .arg(QDir::toNativeSeparators(account.caFile))};
        }
        curl_blob blob{pem->data(), size_t(pem->size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &blob);
    }

    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return {true, QString()};
    // The library's message is logged with the password masked. In the CURLE_SEND_ERROR case it
    // also tells a refused recipient from a refused message.
    const QString detail = QString::fromUtf8(errorText).trimmed();
    logFailure(code, detail, account);
    return {false, smtpFailureReason(code, detail)};
}

// The worker threads, owned by the application object: when it goes, the
// sends under way are cancelled and waited for.
class SmtpWorkers : public QObject
{
public:
    using QObject::QObject;
    // Setting the flag first makes running transfers abort at their next progress callback, so
    // waitForDone does not wait for their timeouts.
    ~SmtpWorkers() override
    {
        m_cancelled = true;
        m_pool.waitForDone();
    }

    void start(const SmtpAccount &account, const OutgoingMail &mail, MailDone done)
    {
        // Set on the first start. After that at most four sends run at once and the others wait in
        // the queue.
        if (m_pool.maxThreadCount() != parallelSends)
            m_pool.setMaxThreadCount(parallelSends);
        m_pool.start([this, account, mail, done = std::move(done)] {
            // The lambda holds its own copies of account and mail. m_cancelled is the one flag
            // shared by all sends.
            const MailResult result = sendOverSmtp(account, mail, m_cancelled);
            // Queued to this object, which lives on the UI thread, so done runs there and never
            // inside send.
            QMetaObject::invokeMethod(this, [done, result] { done(result); }, Qt::QueuedConnection);
        });
    }

private:
    std::atomic_bool m_cancelled{false};
    QThreadPool m_pool;
};

// Made on first use under the application. If it is destroyed, the QPointer turns null and a later
// call makes a new one.
SmtpWorkers &workers()
{
    static QPointer<SmtpWorkers> current;
    if (!current) {
        current = new SmtpWorkers(QCoreApplication::instance());
        endWithApplication(current);
    }
    return *current;
}
} // namespace

// For example, CURLE_SEND_ERROR with text starting "RCPT" gives "adresse refusée par le serveur de
// courriel". A code not listed gives "erreur d'envoi n° " followed by the number.
QString smtpFailureReason(int curlCode, const QString &libraryText)
{
    switch (CURLcode(curlCode)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("serveur de courriel injoignable");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return QStringLiteral("identifiant ou mot de passe refusé par le serveur de courriel");
    case CURLE_SSL_CONNECT_ERROR:
        // Also a server that closes during the handshake: not always its certificate.
        return QStringLiteral("connexion sécurisée au serveur de courriel impossible");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("certificat du serveur de courriel refusé");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
        return QStringLiteral("le serveur de courriel ne répond pas");
    case CURLE_SEND_ERROR:
        // The one way to tell a refused recipient from a cut connection: the
        // command the library names.
        if (libraryText.startsWith(QLatin1String("RCPT")))
            return QStringLiteral("adresse refusée par le serveur de courriel");
        if (libraryText.startsWith(QLatin1String("MAIL")) || libraryText.startsWith(QLatin1String("DATA")))
            return QStringLiteral("message refusé par le serveur de courriel");
        return QStringLiteral("le serveur de courriel ne répond pas");
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("message refusé par le serveur de courriel");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("envoi interrompu à la fermeture du programme");
    default:
        return QStringLiteral("erreur d'envoi n° %1").arg(curlCode);
    }
}

void SmtpTransport::send(const OutgoingMail &mail, MailDone done)
{
    // Not thread-safe itself: done once here, on the UI thread, before any worker.
    static std::once_flag curlReady;
    // curl_global_init is not thread-safe, so it runs once per process here, before the first
    // worker starts.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    // The settings are copied on the UI thread, so the workers never read them.
    const InstallSettings &settings = installSettings();
    SmtpAccount account;
    account.host = settings.smtpHost;
    account.port = settings.smtpPort;
    account.password = settings.smtpPassword;
    account.caFile = settings.smtpCaFile;
    workers().start(account, mail, std::move(done));
}

SmtpTransport &smtpTransport()
{
    static SmtpTransport transport;
    return transport;
}
