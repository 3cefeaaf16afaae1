/*
 * Applies the installation settings to the shared service at start-up.
 */
#include "net/installation.h"

#include "net/webservice.h"
#include "platform/installsettings.h"

QString loadInstallation()
{
    const InstallSettings::Loaded loaded = InstallSettings::load();
    // On failure nothing is changed, neither the settings nor the service.
    if (!loaded.ok())
        return loaded.errorMessage;
    setInstallSettings(*loaded.settings);
    webService().setBaseUrl(loaded.settings->serviceBaseUrl);
    webService().setTimeout(loaded.settings->serviceTimeoutSeconds * 1000);
    // The qint64 cast comes before the multiplications, so 4096 MB does not overflow int.
    webService().setMaxReplySize(qint64(loaded.settings->maxReplyMegabytes) * 1024 * 1024);
    return {};
}
