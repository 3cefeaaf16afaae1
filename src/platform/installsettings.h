#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Settings of one installation, read from one INI file (see
// config/brindel.example.ini): where the web service lives, the SMTP
// account, API keys, storage, support contacts. Several are secrets: this
// class has no debug output on purpose, and nothing here is ever logged.
class InstallSettings
{
public:
    QUrl serviceBaseUrl;        // service/baseUrl
    int serviceTimeoutSeconds = 30; // service/timeoutSeconds: a silent request ends as "no reply"
    int maxReplyMegabytes = 64;     // service/maxReplyMegabytes: a larger reply is a failure
    QString webSiteUrl;         // site/url: terms, download and invoices pages

    QString smtpHost;           // smtp/host
    int smtpPort = 465;         // smtp/port
    QString receiptsSender;     // smtp/receiptsSender
    QString appointmentsSender; // smtp/appointmentsSender
    QString smtpPassword;       // smtp/password (secret)
    QString smtpCaFile;         // smtp/caFile: an authority added to the system's

    QString mapsApiKey;         // maps/apiKey (secret)
    QString placesUrl;          // maps/placesUrl
    QString distanceMatrixUrl;  // maps/distanceMatrixUrl

    QString accountCheckUser;     // accountCheck/username
    QString accountCheckPassword; // accountCheck/password (secret)

    QString supportEmail;       // support/email
    QString supportPhone;       // support/phone
    QString specialAccountKey;  // account/specialKey (secret)

    QString storageBucket;      // storage/bucket
    QString storageDownloadUrl; // storage/downloadUrl
    QString storageToken;       // storage/token (secret): uploads and deletions

    // The key for which the drawer hides the support line, invoices and
    // updates. An unset special key matches nothing, not an empty key.
    bool isSpecialAccountKey(const QString &accountKey) const
    {
        return !specialAccountKey.isEmpty() && accountKey == specialAccountKey;
    }

    // BRINDEL_SETTINGS when set, else brindel.ini in the per-user config folder.
    static QString defaultPath();

    struct Loaded;
    // Reads and checks the file. On failure the result carries a French
    // message for the user instead of settings.
    static Loaded load();
    static Loaded loadFrom(const QString &path);

    // Whether the service may be reached at this address: https, or plain
    // http to this machine only (the demo and the tests).
    static bool isAcceptableServiceUrl(const QUrl &url);
};

struct InstallSettings::Loaded
{
    std::optional<InstallSettings> settings;
    QString errorMessage;

    bool ok() const { return settings.has_value(); }
};

// The settings the application runs with, set once at start-up (and by tests).
const InstallSettings &installSettings();
void setInstallSettings(const InstallSettings &settings);
