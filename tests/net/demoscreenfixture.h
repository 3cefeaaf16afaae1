#pragma once

#include "demoservice.h"
#include "support/mainscreenfixture.h"

#include "app/appwindow.h"

#include "net/webservice.h"
#include "platform/installsettings.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

// The main screen opened on the demo service, as scripts/run shows it.
class DemoScreenFixture : public MainScreenFixture
{
protected:
    // A fresh demo salon (the small one unless `salon` is given) and empty
    // preferences (`prepare` sets some before the screen reads them), the
    // screen opened with the demo's key and ready.
    void openOnDemo(const std::function<void()> &prepare = {}, std::optional<DemoSalon> salon = std::nullopt)
    {
        QSettings(QStringLiteral("Brindel"), QStringLiteral("Brindel")).clear();
        if (prepare)
            prepare();
        demo = new DemoService(salon ? std::move(*salon) : DemoSalon::sample(QDate::currentDate()));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
        InstallSettings settings = installSettings();
        settings.serviceBaseUrl = demo->baseUrl();
        setInstallSettings(settings);
        openScreen(demo->salon().licenseKey);
        QTRY_COMPARE(main->mainSession().groomers().idToiletteurSelected, demo->salon().ownGroomerId);
        waitUntilReady();
    }

    // With BRINDEL_SHOTS set to a folder, the window saved there as
    // `name`.png; false when it is not set.
    bool saveShot(const QString &name)
    {
        const QString folder = qEnvironmentVariable("BRINDEL_SHOTS");
        if (folder.isEmpty())
            return false;
        QDir().mkpath(folder);
        QTest::qWait(100);
        window->grab().save(folder + u'/' + name + QStringLiteral(".png"));
        return true;
    }

    void closeDemo()
    {
        closeScreen();
        delete demo;
        demo = nullptr;
    }

    DemoService *demo = nullptr;
};
