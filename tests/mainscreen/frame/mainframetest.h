#pragma once

#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "mainscreen/frame/drawertilebutton.h"
#include "mainscreen/frame/maindrawerarea.h"
#include "mainscreen/maincalendar.h"
#include "platform/installsettings.h"
#include "platform/osinfo.h"
#include "widgets/toast.h"

#include <QObject>
#include <QtTest>

// The main screen's bars, floating buttons and drawer, opened on the canned
// salon in a 1000 x 700 window with the installation's web site and support
// contacts set. QtTest runs the init() and cleanup() below around each test
// function of a class deriving from this.
class MainFrameTest : public QObject, public MainScreenFixture
{
    Q_OBJECT

protected:
    template <typename T>
    QList<T *> layers()
    {
        return openLayers<T>(window);
    }

    Page *top() { return window->pageStack()->top(); }

    void clickDrawer(const QString &row)
    {
        main->openDrawer();
        DrawerTileButton *tile = main->drawer()->tile(row);
        QVERIFY2(tile && tile->isVisible(), qPrintable(row));
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(60, tile->height() / 2));
    }

    // A groomer change is ignored while a calendar load runs.
    void selectGroomer(const QString &nom)
    {
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        main->calendarModel().onSelectToiletteuse(nom);
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, nom);
    }

protected slots:
    void init()
    {
        startFakeService();
        salon.emptyCalendars = true;
        windowSize = QSize(1000, 700);
        InstallSettings settings = installSettings();
        settings.webSiteUrl = QStringLiteral("https://www.exemple.ca/brindel");
        settings.supportEmail = QStringLiteral("aide@exemple.ca");
        settings.supportPhone = QStringLiteral("514 555 0100");
        settings.specialAccountKey = QString();
        setInstallSettings(settings);
    }

    void cleanup()
    {
        closeScreen();
        resetOsKindForTesting();
        ToastView::dismiss();
    }
};
