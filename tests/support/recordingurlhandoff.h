#pragma once

// Stands in for the system's URL handler and remembers what it was given.
// Installs itself for its lifetime.

#include "platform/urlhandoff.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QUrl>

class RecordingUrlHandoff : public UrlHandoff
{
public:
    struct Shared
    {
        QString path;
        QString subject;
        QString text;
    };

    RecordingUrlHandoff() { setUrlHandoffForTesting(this); }
    ~RecordingUrlHandoff() override { setUrlHandoffForTesting(nullptr); }

    bool canLaunch(const QUrl &url) override
    {
        asked.append(url);
        return !refusedSchemes.contains(url.scheme()) && !refusedHosts.contains(url.host());
    }
    bool launch(const QUrl &url) override
    {
        launched.append(url);
        return true;
    }
    bool share(const QString &path, const QString &subject, const QString &text) override
    {
        shared.append({path, subject, text});
        return true;
    }
    void setClipboardText(const QString &text) override { clipboard.append(text); }

    // The launched URLs as handed over, fully encoded.
    QStringList launchedTexts() const
    {
        QStringList texts;
        for (const QUrl &url : launched)
            texts.append(QString::fromLatin1(url.toEncoded()));
        return texts;
    }

    QList<QUrl> asked;
    QList<QUrl> launched;
    QList<Shared> shared;
    // Every text put on the clipboard, in order.
    QStringList clipboard;
    // What "no application can open this" looks like.
    QSet<QString> refusedSchemes;
    QSet<QString> refusedHosts;
};
