#pragma once

#include <QString>
#include <QUrl>

// Hands URLs (web pages, mailto, maps, tel, sms) to the system. Tests put a
// recording double in place of the system's handler.
class UrlHandoff
{
public:
    virtual ~UrlHandoff() = default;
    virtual bool canLaunch(const QUrl &url) = 0;
    virtual bool launch(const QUrl &url) = 0;
};

// The handler in use: the system's, unless a test set its own.
UrlHandoff &urlHandoff();
// `handoff` stays owned by the caller; null puts the system's back.
void setUrlHandoffForTesting(UrlHandoff *handoff);

// Opens the URL when something can take it. On failure `error` gets
// "Could not launch " followed by the URL; the links of the pages ignore it.
bool launchURL(const QString &url, QString *error = nullptr);
