#include "demoscreenfixture.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"

#include "app/appwindow.h"
#include "mainscreen/maincalendar.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "util/toast.h"

#include <QLineEdit>
#include <QtTest>

// The section lists on the demo service, as scripts/run shows them: each
// lists the demo's records, a search narrows them, and the deletions, the
// merge and the new order of the services change the demo's lists. With
// BRINDEL_SHOTS set to a folder, each list is saved there as PNG.
class TestDemoSections : public QObject, public DemoScreenFixture
{
    Q_OBJECT

private:
    void show(const QString &section)
    {
        static const QStringList bottom = {"", "client", "race", "soins"};
        const int index = int(bottom.indexOf(section));
        if (index > 0)
            main->_onItemTapped(index);
        else
            main->onSelectMore(section);
    }

    SectionListView *view(SectionList list) { return main->sectionsArea()->view(list); }

    // The list shown holds `rows` rows of the newest reply.
    void waitForRows(SectionList list, int rows)
    {
        QTRY_VERIFY(main->sectionLoader()->shown(list).has_value() && !main->sectionLoader()->isLoading(list));
        QTRY_COMPARE(view(list)->model()->rowCount(), rows);
        QVERIFY(view(list)->isVisible());
    }

    QString title(SectionList list, int row)
    {
        return view(list)->sectionModel()->row(row).title.value(0).text;
    }

private slots:
    void init()
    {
        windowSize = QSize(1000, 760);
        openOnDemo();
    }

    void cleanup()
    {
        closeDemo();
        ToastView::dismiss();
    }

    void eachSectionListsTheDemo_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        // The inactive client waits for its box.
        QTest::newRow("clients") << "client" << int(SectionList::Clients) << 4 << "Tremblay, Julie";
        QTest::newRow("breeds") << "race" << int(SectionList::Races) << 4 << "Caniche nain";
        QTest::newRow("services") << "soins" << int(SectionList::Soins) << 4 << "Bain et séchage  [BS]";
        QTest::newRow("waiting list") << "listeAttente" << int(SectionList::Attente) << 3 << "[CC] 02:00 (Émilie)";
        QTest::newRow("templates") << "modeleHoraire" << int(SectionList::ModeleHoraire) << 2
                                   << "Semaine régulière  [Émilie]";
        QTest::newRow("expenses") << "depense" << int(SectionList::Depense) << 3 << "Shampoing hypoallergénique";
        QTest::newRow("receipts") << "recu" << int(SectionList::Recu) << 3 << "Julie Tremblay (Pistache)";
    }

    void eachSectionListsTheDemo()
    {
        QFETCH(QString, section);
        QFETCH(int, list);
        QFETCH(int, rows);
        QFETCH(QString, first);
        show(section);
        waitForRows(SectionList(list), rows);
        QCOMPARE(title(SectionList(list), 0), first);
        saveShot(QStringLiteral("section-") + section);
    }

    void searchingNarrowsTheClients()
    {
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 4);
        main->controllerSearchClient->setText(QStringLiteral("côté"));
        waitForRows(SectionList::Clients, 1);
        QCOMPARE(title(SectionList::Clients, 0), QStringLiteral("Côté, Émilie"));
        main->controllerSearchClient->clear();
        waitForRows(SectionList::Clients, 4);
        main->setAfficherInactifs(true);
        waitForRows(SectionList::Clients, 5);
        saveShot(QStringLiteral("section-client-inactifs"));
    }

    void deletionsMergeAndOrderChangeTheDemo()
    {
        show(QStringLiteral("depense"));
        waitForRows(SectionList::Depense, 3);
        main->deleteDepense(QStringLiteral("52"));
        QTRY_COMPARE(demo->sections().depenses.size(), 2);
        waitForRows(SectionList::Depense, 2);

        show(QStringLiteral("listeAttente"));
        waitForRows(SectionList::Attente, 3);
        main->deleteAttente(QStringLiteral("32"), main->license);
        waitForRows(SectionList::Attente, 2);
        QTRY_COMPARE(main->nbListeAttente, 2);

        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, 4);
        main->onClickMenuMerge(main->listClient.at(0));
        QVERIFY(main->flushbarMergeClient);
        saveShot(QStringLiteral("section-client-fusion"));
        main->mergeClient(QStringLiteral("101"), QStringLiteral("105"));
        QTRY_VERIFY(!main->flushbarMergeClient);
        waitForRows(SectionList::Clients, 3);
        QCOMPARE(demo->sections().clients.size(), 4);

        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 4);
        main->updateSoinsOrdre(3, 0);
        QTRY_COMPARE(title(SectionList::Soins, 0), QStringLiteral("Coupe de griffes  [GR]"));
        QTRY_COMPARE(orEmpty(demo->sections().soins.first().idSoins), QStringLiteral("12"));
    }
};

BRINDEL_TEST_MAIN(TestDemoSections)
#include "tst_demosections.moc"
