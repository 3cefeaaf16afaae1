#pragma once

#include "demoservice.h"
#include "support/pagehost.h"
#include "support/windowtestcase.h"

#include "net/webservice.h"
#include "widgets/busyoverlay.h"
#include "widgets/fields/formfieldwidget.h"

#include <QDate>
#include <QDir>
#include <QtTest>

// A test of pages on the demo service: per test function, a shown window, a
// fresh demo salon that webService() uses, and a host to open the pages in
// as their opener would. A test class that needs more declares its own
// init() and cleanup() and calls these from them.
class DemoPageTestCase : public WindowTestCase
{
    Q_OBJECT

protected:
    DemoService *demo = nullptr;
    PageHost *host = nullptr;

    // The demo's groomers as the pages take them, "Tous" last.
    QStringList groomerNames() const
    {
        QStringList noms;
        for (const ToiletteurInfo &t : demo->salon().groomers)
            noms << orEmpty(t.prenomToiletteur);
        return noms << QStringLiteral("Tous");
    }
    QStringList groomerIds() const
    {
        QStringList ids;
        for (const ToiletteurInfo &t : demo->salon().groomers)
            ids << orEmpty(t.idToiletteur);
        return ids << QStringLiteral("1001");
    }

    // Its loads answered: no busy veil, and a field holding a value.
    static bool loadedAndFilled(QWidget *page)
    {
        const auto overlays = page->findChildren<BusyOverlay *>();
        for (BusyOverlay *overlay : overlays) {
            if (overlay->isBusy())
                return false;
        }
        const auto fields = page->findChildren<FormFieldWidget *>();
        for (FormFieldWidget *field : fields) {
            if (field->isVisible() && !field->text().isEmpty())
                return true;
        }
        return fields.isEmpty();
    }

    // With BRINDEL_SHOTS set to a folder, `what` (the window by default) saved
    // there as `name`.png, laid out and painted as a user would see it.
    void shot(const QString &name, QWidget *what = nullptr)
    {
        const QString folder = qEnvironmentVariable("BRINDEL_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QTest::qWait(100);
        (what ? what : page)->grab().save(folder + u'/' + name + QStringLiteral(".png"));
    }

protected slots:
    void init()
    {
        WindowTestCase::init();
        demo = new DemoService(DemoSalon::sample(QDate::currentDate()));
        QVERIFY(demo->listen());
        webService().setBaseUrl(demo->baseUrl());
        host = new PageHost(page);
    }

    void cleanup()
    {
        delete host;
        host = nullptr;
        WindowTestCase::cleanup();
        delete demo;
        demo = nullptr;
    }
};
