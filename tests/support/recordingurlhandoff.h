#pragma once

// Stands in for the system's URL handler and remembers what it was given.
// Installs itself for its lifetime.

#include "platform/urlhandoff.h"

#include <QList>
#include <QSet>
#include <QUrl>

class RecordingUrlHandoff : public UrlHandoff
{
public:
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

    QList<QUrl> asked;
    QList<QUrl> launched;
    // What "no application can open this" looks like.
    QSet<QString> refusedSchemes;
    QSet<QString> refusedHosts;
};
