/*
 * Opens URLs and files through the system, behind the UrlHandoff interface, which a test can
 * replace. urlHandoff returns the test object when one is set, and otherwise a SystemUrlHandoff
 * built on QDesktopServices and the clipboard. The call, SMS, mail and map helpers build their
 * URLs with the handoffurls builders and pass them to launchURL, which asks canLaunch before
 * launch. shareFile uses the share sheet on phones and opens the file elsewhere.
 */
#include "platform/urlhandoff.h"

#include "platform/handoffurls.h"
#include "platform/osinfo.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>

namespace {
class SystemUrlHandoff : public UrlHandoff
{
public:
    bool canLaunch(const QUrl &url) override
    {
        // Any valid URL with a scheme is accepted; whether something handles it shows in the
        // result of openUrl.
        return url.isValid() && !url.scheme().isEmpty();
    }
    bool launch(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    // Qt offers no share sheet: the file opens with its application instead.
    bool share(const QString &path, const QString &, const QString &) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    void setClipboardText(const QString &text) override
    {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    }
};

// Not owned. Passing nullptr to setUrlHandoffForTesting brings back the system handoff.
UrlHandoff *testHandoff = nullptr;

bool isPhone()
{
    return isAndroid() || isIOS();
}
} // namespace

UrlHandoff &urlHandoff()
{
    static SystemUrlHandoff system;
    return testHandoff ? *testHandoff : system;
}

void setUrlHandoffForTesting(UrlHandoff *handoff)
{
    testHandoff = handoff;
}

bool launchURL(const QString &url, QString *error)
{
    // StrictMode leaves a malformed text invalid, so canLaunch refuses it and the error quotes the
    // text as given.
    const QUrl parsed(url, QUrl::StrictMode);
    UrlHandoff &handoff = urlHandoff();
    if (!handoff.canLaunch(parsed) || !handoff.launch(parsed)) {
        if (error)
            *error = QStringLiteral("Could not launch ") + url;
        return false;
    }
    return true;
}

bool launchURL(const QUrl &url, QString *error)
{
    UrlHandoff &handoff = urlHandoff();
    // An empty URL fails without asking the handoff.
    if (url.isEmpty() || !handoff.canLaunch(url) || !handoff.launch(url)) {
        if (error)
            *error = QStringLiteral("Could not launch ") + url.toString(QUrl::FullyEncoded);
        return false;
    }
    return true;
}

void callIntent(const QString &phone)
{
    const QUrl url = callIntentUrl(phone, osKind());
    if (!url.isEmpty())
        launchURL(url);
}

void smsIntent(const QString &phone, const QString &message)
{
    const QUrl url = smsIntentUrl(phone, message, osKind());
    if (!url.isEmpty())
        launchURL(url);
}

void mailtoMultiPlatform(const QString &message, const QString &address)
{
    launchURL(mailtoUrl(message, address));
}

void showDirection(const QString &address, const QString &mapApp)
{
    const QUrl chosen = mapSearchUrl(address, mapApp);
    const QUrl google = googleMapsSearchUrl(address);
    // If the chosen map URL fails, the Google Maps search is tried, unless it is the same URL. For
    // example, an empty chosen URL fails at once and falls through to Google Maps.
    if (!launchURL(chosen) && chosen != google)
        launchURL(google);
}

bool openFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // The absolute path keeps the file URL independent of the working directory.
    return launchURL(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

QString shareFileMissingMessage(const QString &path)
{
    return QStringLiteral("Fichier introuvable, rien n'a été partagé : ")
        + QFileInfo(path).fileName();
}

bool shareFile(const QString &path, const QString &subject, const QString &message,
               QString *error)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = shareFileMissingMessage(path);
        return false;
    }
    // Subject and message reach only the phone share; on a desktop the file simply opens.
    if (isPhone())
        return urlHandoff().share(QFileInfo(path).absoluteFilePath(), subject, message);
    return openFile(path);
}
