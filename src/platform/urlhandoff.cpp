#include "platform/urlhandoff.h"

#include <QDesktopServices>

namespace {
class SystemUrlHandoff : public UrlHandoff
{
public:
    bool canLaunch(const QUrl &url) override
    {
        return url.isValid() && !url.scheme().isEmpty();
    }
    bool launch(const QUrl &url) override { return QDesktopServices::openUrl(url); }
};

UrlHandoff *testHandoff = nullptr;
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
    const QUrl parsed(url, QUrl::StrictMode);
    UrlHandoff &handoff = urlHandoff();
    if (!handoff.canLaunch(parsed) || !handoff.launch(parsed)) {
        if (error)
            *error = QStringLiteral("Could not launch ") + url;
        return false;
    }
    return true;
}
