#include "net/webservice.h"
#include "util/applicationobjects.h"
#include "util/backgroundwork.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <memory>

// Each test makes and ends its own application, as a process does.
class TestApplicationObjects : public QObject
{
    Q_OBJECT

    static void withApplication(const std::function<void()> &run)
    {
        int argc = 1;
        char name[] = "tst_applicationobjects";
        char *argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        run();
    }

private slots:
    // Ended among the application's children, after its event machinery,
    // the network manager left what its replies held unfreed.
    void processWideObjectsEndWhileTheApplicationStands_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("web service's network") << 0;
        QTest::newRow("background threads") << 1;
    }

    void processWideObjectsEndWhileTheApplicationStands()
    {
        QFETCH(int, which);
        auto ended = std::make_shared<bool>(false);
        auto applicationStood = std::make_shared<bool>(false);
        withApplication([&] {
            QObject *object = which == 0 ? static_cast<QObject *>(webService().network())
                                         : static_cast<QObject *>(backgroundPool());
            QObject::connect(object, &QObject::destroyed, [ended, applicationStood] {
                *ended = true;
                *applicationStood = QCoreApplication::instance() != nullptr;
            });
        });
        QVERIFY(*ended);
        QVERIFY(*applicationStood);
    }

    // What an ending object hands to the event loop to delete (a reply it
    // let go) is deleted before the application goes.
    void whatTheirEndingLeavesToTheEventLoopGoesToo()
    {
        QPointer<QObject> handedOver;
        withApplication([&] {
            auto *owner = new QObject(QCoreApplication::instance());
            handedOver = new QObject;
            QObject::connect(owner, &QObject::destroyed, handedOver.data(), &QObject::deleteLater);
            endWithApplication(owner);
        });
        QVERIFY(handedOver.isNull());
    }
};

QTEST_APPLESS_MAIN(TestApplicationObjects)
#include "tst_applicationobjects.moc"
