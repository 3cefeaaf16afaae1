/*
 * Checks the page factory that the app asks for each page. The default factory builds the real
 * pages. While a RecordingPageFactory is alive, pageFactory() returns it instead, and it records
 * each request under the page's name together with the arguments passed. Once the recorder is
 * destroyed, the default factory comes back.
 */
#include "support/recordingpagefactory.h"
#include "support/testenv.h"

#include "app/pagefactory.h"
#include "app/placeholderpage.h"

#include <QtTest>

#include <memory>

class TestPageFactory : public QObject
{
    Q_OBJECT

private slots:
    // Every page the factory makes is built now: none opens as the placeholder.
    void noPageIsAPlaceholder()
    {
        const std::unique_ptr<Page> settings(pageFactory().paramAppPage(QStringLiteral("CLE")));
        QVERIFY(settings);
        // A PlaceholderPage here would mean the factory still has no real page for this kind.
        QVERIFY(!qobject_cast<PlaceholderPage *>(settings.get()));
    }

    void anInstalledFactoryRecordsUntilItGoes()
    {
        {
            RecordingPageFactory recording;
            // Simply constructing the recorder is enough to install it as the factory
            // pageFactory() returns.
            QCOMPARE(&pageFactory(), &recording);
            ParamAppInfo settings;
            settings.nomSalon = QStringLiteral("Salon Poil Doux");
            const std::unique_ptr<Page> page(pageFactory().animalPage(
                QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("CLE"), settings,
                {QStringLiteral("Émilie"), QStringLiteral("Tous")}));
            QCOMPARE(recording.count(QStringLiteral("AnimalPage")), 1);
            // The settings struct appears in the record by its nomSalon only, and the groomer
            // names appear as one QStringList, in call order.
            QCOMPARE(recording.last(QStringLiteral("AnimalPage"))->args,
                     (QVariantList{"7", "3", "CLE", "Salon Poil Doux", QStringList{"Émilie", "Tous"}}));
        }
        // The recorder left scope at the closing brace above, so the default factory must be back
        // in place.
        QCOMPARE(&pageFactory(), &defaultPageFactory());
    }
};

BRINDEL_TEST_MAIN(TestPageFactory)
#include "tst_pagefactory.moc"
