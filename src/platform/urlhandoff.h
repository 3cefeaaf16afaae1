#pragma once

#include <QString>
#include <QUrl>

// Hands URLs (web pages, mailto, maps, tel, sms, local files), files to share
// and clipboard texts to the system. Tests put a recording double in place of
// the system's handler.
class UrlHandoff
{
public:
    virtual ~UrlHandoff() = default;
    virtual bool canLaunch(const QUrl &url) = 0;
    virtual bool launch(const QUrl &url) = 0;
    // The phones' share sheet for one file, the subject as its title.
    virtual bool share(const QString &path, const QString &subject, const QString &text) = 0;
    virtual void setClipboardText(const QString &text) = 0;
};

// The handler in use: the system's, unless a test set its own.
UrlHandoff &urlHandoff();
// `handoff` stays owned by the caller; null puts the system's back.
void setUrlHandoffForTesting(UrlHandoff *handoff);

// Opens the URL when something can take it. On failure `error` gets
// "Could not launch " followed by the URL; the links of the pages ignore it.
bool launchURL(const QString &url, QString *error = nullptr);
bool launchURL(const QUrl &url, QString *error = nullptr);

// The phone to the phone application, on Android, iOS and macOS; elsewhere
// nothing. Nothing is reported when no application takes it.
void callIntent(const QString &phone);
// The phone, and on Android the message, to the SMS application, on Android,
// iOS and macOS; elsewhere nothing.
void smsIntent(const QString &phone, const QString &message);
// A new e-mail to the address with the message as its body, on every system.
void mailtoMultiPlatform(const QString &message, const QString &address);
// A map search for the address in the chosen application, or in Google Maps
// when nothing takes that application's link.
void showDirection(const QString &address, const QString &mapApp);

// Opens a local file with its default application; false when there is no
// such file or nothing takes it.
bool openFile(const QString &path);

// The French message for a file to share that is not there.
QString shareFileMissingMessage(const QString &path);
// Phones: the share sheet for the file, with the subject and the message.
// Desktop systems: the file opened with its default application. A missing
// file shares nothing: false, and `error` gets shareFileMissingMessage.
bool shareFile(const QString &path, const QString &subject, const QString &message,
               QString *error = nullptr);
