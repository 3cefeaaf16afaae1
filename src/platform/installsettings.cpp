/*
 * Reads the installation's INI file into InstallSettings and keeps one process-wide copy. loadFrom
 * checks, in order, that the file exists, is readable and well formed, that service/baseUrl is
 * present and acceptable, and that the bounded numbers and SMTP port are valid. The first failure
 * returns an errorMessage and no settings. loadFrom never changes the stored copy:
 * setInstallSettings does, and installSettings reads it.
 */
#include "platform/installsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace {
InstallSettings &current()
{
    static InstallSettings settings;
    return settings;
}

// An unquoted value with a comma comes back from QSettings as a list.
QString text(const QSettings &ini, const QString &key)
{
    const QVariant value = ini.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// A whole number from 1 to `most`, or the default when the key is absent.
std::optional<int> boundedCount(const QSettings &ini, const QString &key, int fallback, int most)
{
    const QString value = text(ini, key).trimmed();
    // An absent or blank value gives `fallback`. "0", "abc", or 3601 against a `most` of 3600 give
    // nothing.
    if (value.isEmpty())
        return fallback;
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < 1 || n > most)
        return std::nullopt;
    return n;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
} // namespace

QString InstallSettings::defaultPath()
{
    // A non-empty BRINDEL_SETTINGS takes precedence over the per-user configuration location.
    const QString fromEnv = qEnvironmentVariable("BRINDEL_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/brindel.ini");
}

InstallSettings::Loaded InstallSettings::load()
{
    return loadFrom(defaultPath());
}

InstallSettings::Loaded InstallSettings::loadFrom(const QString &path)
{
    Loaded result;
    const QString shownPath = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists()) {
        result.errorMessage = QStringLiteral(
            "Fichier de configuration introuvable : %1\n"
            "Copiez config/brindel.example.ini à cet endroit et remplissez-le, "
            "ou donnez son chemin dans la variable d'environnement BRINDEL_SETTINGS.").arg(shownPath);
        return result;
    }
    QFile probe(path);
    // A file that exists but cannot be opened, or is not a regular file, gets its own message
    // before QSettings reads it.
    if (!info.isFile() || !probe.open(QIODevice::ReadOnly)) {
        result.errorMessage = QStringLiteral("Impossible de lire le fichier de configuration : %1").arg(shownPath);
        return result;
    }
    probe.close();

    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        result.errorMessage = QStringLiteral("Le fichier de configuration est mal formé : %1").arg(shownPath);
        return result;
    }

    InstallSettings s;
    const QString base = text(ini, QStringLiteral("service/baseUrl")).trimmed();
    if (base.isEmpty()) {
        result.errorMessage = QStringLiteral(
            "L'adresse du service web (service/baseUrl) manque dans le fichier de configuration %1").arg(shownPath);
        return result;
    }
    s.serviceBaseUrl = QUrl(base, QUrl::StrictMode);
    if (!isAcceptableServiceUrl(s.serviceBaseUrl)) {
        result.errorMessage = QStringLiteral(
            "L'adresse du service web (service/baseUrl) doit commencer par https:// "
            "(http:// n'est accepté que vers cet ordinateur) : %1").arg(base);
        return result;
    }

    // Each default is the value InstallSettings is built with, used when the key is absent.
    const std::optional<int> timeout =
        boundedCount(ini, QStringLiteral("service/timeoutSeconds"), s.serviceTimeoutSeconds, 3600);
    const std::optional<int> maxReply =
        boundedCount(ini, QStringLiteral("service/maxReplyMegabytes"), s.maxReplyMegabytes, 4096);
    if (!timeout || !maxReply) {
        result.errorMessage = QStringLiteral(
            "Le délai (service/timeoutSeconds, de 1 à 3600) ou la taille maximale des réponses "
            "(service/maxReplyMegabytes, de 1 à 4096) du fichier de configuration n'est pas un "
            "nombre valide : %1").arg(shownPath);
        return result;
    }
    s.serviceTimeoutSeconds = *timeout;
    s.maxReplyMegabytes = *maxReply;

    s.webSiteUrl = text(ini, QStringLiteral("site/url")).trimmed();
    s.smtpHost = text(ini, QStringLiteral("smtp/host")).trimmed();
    const QString port = text(ini, QStringLiteral("smtp/port")).trimmed();
    // An empty port keeps the default; 0, 70000 or "abc" reject the file.
    if (!port.isEmpty()) {
        bool ok = false;
        const int value = port.toInt(&ok);
        if (!ok || value <= 0 || value > 65535) {
            result.errorMessage = QStringLiteral(
                "Le port SMTP (smtp/port) du fichier de configuration n'est pas un nombre valide : %1").arg(port);
            return result;
        }
        s.smtpPort = value;
    }
    s.receiptsSender = text(ini, QStringLiteral("smtp/receiptsSender")).trimmed();
    s.appointmentsSender = text(ini, QStringLiteral("smtp/appointmentsSender")).trimmed();
    // Secrets are not trimmed, so blanks around them stay part of the value.
    s.smtpPassword = text(ini, QStringLiteral("smtp/password"));
    // A relative authority file sits beside the settings file.
    const QString caFile = text(ini, QStringLiteral("smtp/caFile")).trimmed();
    if (!caFile.isEmpty())
        s.smtpCaFile = QDir(info.absolutePath()).absoluteFilePath(caFile);
    s.mapsApiKey = text(ini, QStringLiteral("maps/apiKey")).trimmed();
    s.placesUrl = text(ini, QStringLiteral("maps/placesUrl")).trimmed();
    s.distanceMatrixUrl = text(ini, QStringLiteral("maps/distanceMatrixUrl")).trimmed();
    s.accountCheckUser = text(ini, QStringLiteral("accountCheck/username"));
    s.accountCheckPassword = text(ini, QStringLiteral("accountCheck/password"));
    s.supportEmail = text(ini, QStringLiteral("support/email")).trimmed();
    s.supportPhone = text(ini, QStringLiteral("support/phone")).trimmed();
    s.specialAccountKey = text(ini, QStringLiteral("account/specialKey"));
    s.storageBucket = text(ini, QStringLiteral("storage/bucket")).trimmed();
    s.storageDownloadUrl = text(ini, QStringLiteral("storage/downloadUrl")).trimmed();
    s.storageToken = text(ini, QStringLiteral("storage/token")).trimmed();
    result.settings = s;
    return result;
}

bool InstallSettings::isAcceptableServiceUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

const InstallSettings &installSettings()
{
    return current();
}

void setInstallSettings(const InstallSettings &settings)
{
    current() = settings;
}
