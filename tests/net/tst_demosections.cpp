/*
 * The fixture opens the main screen on the demo service in init and closes it in cleanup, so every
 * test starts from a fresh demo salon. A test switches section with show, waits through the
 * section loader until the list's newest reply is on screen, and then compares rows and titles
 * with the demo's data. Edits go either through the sections' methods or through record pages
 * opened from a row or "+". After those, the test checks that the demo salon's stored lists
 * changed and that the list shows the change. Expected counts come from the same sample data that
 * the demo serves.
 */
#include "demoscreenfixture.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"

#include "app/appwindow.h"
#include "app/pagestack.h"
#include "mainscreen/frame/mainfabarea.h"
#include "mainscreen/maincalendar.h"
#include "mainscreen/sections/mainsectionsarea.h"
#include "mainscreen/sections/sectionlistview.h"
#include "mainscreen/sections/sectionloader.h"
#include "pages/animal/animalpage.h"
#include "pages/breed/racepage.h"
#include "pages/common/recordappbar.h"
#include "pages/service/soinspage.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

// The section lists on the demo service, as scripts/run shows them: each
// lists the demo's records, a search narrows them, and the deletions, the
// merge and the new order of the services change the demo's lists; rows and
// "+" open the record pages, whose saves come back to the list. With
// BRINDEL_SHOTS set to a folder, each list is saved there as PNG.
class TestDemoSections : public QObject, public DemoScreenFixture
{
    Q_OBJECT

private:
    // The empty first entry keeps the real sections at bottom-bar indexes 1 to 3. For example,
    // "race" gives 2 and is tapped, while a name not in the list, such as "depense", gives -1 and
    // goes through the More menu.
    void show(const QString &section)
    {
        static const QStringList bottom = {"", "client", "race", "soins"};
        const int index = int(bottom.indexOf(section));
        if (index > 0)
            main->frame()._onItemTapped(index);
        else
            main->frame().onSelectMore(section);
    }

    SectionListView *view(SectionList list) { return main->sectionsArea()->view(list); }

    // The list shown holds `rows` rows of the newest reply.
    void waitForRows(SectionList list, int rows)
    {
        // Waiting until the loader has shown this list and is no longer loading keeps rowCount
        // from being read off an earlier reply.
        QTRY_VERIFY(main->sections().loader()->shown(list).has_value() && !main->sections().loader()->isLoading(list));
        QTRY_COMPARE(view(list)->model()->rowCount(), rows);
        QVERIFY(view(list)->isVisible());
    }

    QString title(SectionList list, int row)
    {
        // Only the text of the row's first title part is compared; value(0) yields an empty part
        // rather than failing when a row has no title.
        return view(list)->sectionModel()->row(row).title.value(0).text;
    }

    Page *top() { return window->pageStack()->top(); }
    void tapRow(SectionList list, int row)
    {
        // The row is clicked at the centre of its rectangle on the viewport, as a user's tap would
        // be, so the view's own handling opens the page.
        QTest::mouseClick(view(list)->viewport(), Qt::LeftButton, {}, view(list)->rowRect(row).center());
    }
    // Focus, select all, then typing replaces the whole field through key events, so the field
    // reacts as it does to a user rather than to setText.
    static void retype(FormFieldWidget *field, const QString &text)
    {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    // A client counts as active only when its flag is exactly the string "1".
    static int activeClients(const DemoSalon &salon)
    {
        return int(std::count_if(salon.clients.cbegin(), salon.clients.cend(),
                                 [](const ClientInfo &c) { return c.actif == QStringLiteral("1"); }));
    }
    static QString toast() { return ToastView::current() ? ToastView::current()->message() : QString(); }
    // The record page on top saved: back on the main screen with "sauvegardé".
    void saveAndReturn(RecordPage *page)
    {
        // Dismissing first keeps a toast left by an earlier step from satisfying the check below.
        ToastView::dismiss();
        QTest::mouseClick(page->appBar()->saveIconButton(), Qt::LeftButton);
        // main is a guarded pointer to the main calendar, so it is cast to Page* to compare it
        // with the stack's top of the same type.
        QTRY_COMPARE(top(), static_cast<Page *>(main.data()));
        QTRY_COMPARE(toast(), QStringLiteral("sauvegardé"));
    }

private slots:
    void init()
    {
        // The size is set before openOnDemo so that the window opens at it and the lists lay out
        // their rows for the saved shots.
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
        // The expected rows are taken from a sample built for today's date, the same kind of data
        // that the demo serves.
        const DemoSalon salon = DemoSalon::sample(QDate::currentDate());
        // The inactive client waits for its box.
        QTest::newRow("clients") << "client" << int(SectionList::Clients) << activeClients(salon)
                                 << "Tremblay, Julie";
        QTest::newRow("breeds") << "race" << int(SectionList::Races) << 15 << "Bichon maltais";
        QTest::newRow("services") << "soins" << int(SectionList::Soins) << 8 << "Bain et séchage  [BS]";
        QTest::newRow("waiting list") << "listeAttente" << int(SectionList::Attente) << 4 << "[CC] 02:00 (Émilie)";
        QTest::newRow("templates") << "modeleHoraire" << int(SectionList::ModeleHoraire) << 2
                                   << "Semaine régulière  [Émilie]";
        QTest::newRow("expenses") << "depense" << int(SectionList::Depense) << 3 << "Shampoing hypoallergénique";
        // Every appointment paid has its receipt, the newest first.
        QList<CaseHoraire> paid;
        // A cell counts as a receipt when its receipt id is present and non-empty.
        std::copy_if(salon.cells.cbegin(), salon.cells.cend(), std::back_inserter(paid),
                     [](const CaseHoraire &c) { return !orEmpty(c.idRecu).isEmpty(); });
        QVERIFY(paid.size() > 20);
        // Sorts from newest to oldest by the ISO date string, which orders like the date, and then
        // by start hour read as a number. On the same day, "14" comes before "9.5". stable_sort
        // keeps the sample order for exact ties.
        std::stable_sort(paid.begin(), paid.end(), [](const CaseHoraire &a, const CaseHoraire &b) {
            return std::pair(orEmpty(a.dateJour), orEmpty(a.hreDebut).toDouble())
                   > std::pair(orEmpty(b.dateJour), orEmpty(b.hreDebut).toDouble());
        });
        const CaseHoraire &newest = paid.first();
        // The receipt row's title is first name, last name and the animal in parentheses, built
        // from the newest paid cell.
        QTest::newRow("receipts") << "recu" << int(SectionList::Recu) << int(paid.size())
                                  << orEmpty(newest.prenomClient) + QLatin1Char(' ') + orEmpty(newest.nomClient)
                                         + QStringLiteral(" (") + orEmpty(newest.nomAnimal) + QLatin1Char(')');
    }

    void eachSectionListsTheDemo()
    {
        QFETCH(QString, section);
        QFETCH(int, list);
        QFETCH(int, rows);
        QFETCH(QString, first);
        // Each row opens its section, waits for the expected count, checks the first title and
        // then saves a shot under the section's name.
        show(section);
        waitForRows(SectionList(list), rows);
        QCOMPARE(title(SectionList(list), 0), first);
        saveShot(QStringLiteral("section-") + section);
    }

    void searchingNarrowsTheClients()
    {
        const int active = activeClients(demo->salon());
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, active);
        // The lowercase search still finds the capitalised names, so matching ignores case here.
        main->controllerSearchClient->setText(QStringLiteral("côté"));
        waitForRows(SectionList::Clients, 2);
        QCOMPARE(title(SectionList::Clients, 0), QStringLiteral("Côté, Émilie"));
        QCOMPARE(title(SectionList::Clients, 1), QStringLiteral("Côté, Marc"));
        // The calendar's clients are the list's.
        main->controllerSearchClient->setText(QStringLiteral("Gauthier"));
        waitForRows(SectionList::Clients, 1);
        QCOMPARE(title(SectionList::Clients, 0), QStringLiteral("Gauthier, Camille"));
        // A phone typed as the program prints it.
        main->controllerSearchClient->setText(QStringLiteral("514-555-0401"));
        QTRY_COMPARE(title(SectionList::Clients, 0), QStringLiteral("Bélanger, Geneviève"));
        waitForRows(SectionList::Clients, 1);
        main->controllerSearchClient->clear();
        waitForRows(SectionList::Clients, active);
        // With inactive clients shown, the list grows to every client the demo holds, and the next
        // check proves that exactly one is inactive.
        main->sections().setAfficherInactifs(true);
        waitForRows(SectionList::Clients, int(demo->salon().clients.size()));
        QCOMPARE(active + 1, int(demo->salon().clients.size()));
        saveShot(QStringLiteral("section-client-inactifs"));
    }

    void deletionsMergeAndOrderChangeTheDemo()
    {
        show(QStringLiteral("depense"));
        waitForRows(SectionList::Depense, 3);
        // The deletion must reach the demo's stored expenses, not only the shown list, and the
        // list then reloads with one row fewer.
        main->sections().deleteDepense(QStringLiteral("52"));
        QTRY_COMPARE(demo->salon().depenses.size(), 2);
        waitForRows(SectionList::Depense, 2);

        show(QStringLiteral("listeAttente"));
        waitForRows(SectionList::Attente, 4);
        main->sections().deleteAttente(QStringLiteral("32"), main->mainSession().state().license);
        waitForRows(SectionList::Attente, 3);
        // Deleting from the waiting list also updates the session's waiting count.
        QTRY_COMPARE(main->mainSession().state().nbListeAttente, 3);

        const int active = activeClients(demo->salon());
        const qsizetype clients = demo->salon().clients.size();
        show(QStringLiteral("client"));
        waitForRows(SectionList::Clients, active);
        // Choosing merge on the first client only raises the merge bar. mergeClient then does the
        // merge, and the bar clears once it is finished.
        main->sections().onClickMenuMerge(main->sections().state().listClient.at(0));
        QVERIFY(main->sections().state().flushbarMergeClient);
        saveShot(QStringLiteral("section-client-fusion"));
        main->sections().mergeClient(QStringLiteral("101"), QStringLiteral("105"));
        QTRY_VERIFY(!main->sections().state().flushbarMergeClient);
        waitForRows(SectionList::Clients, active - 1);
        QCOMPARE(demo->salon().clients.size(), clients - 1);
        // Her dog is now the one kept's.
        QCOMPARE(orEmpty(demo->salon().animal(QStringLiteral("205"))->idClient), QStringLiteral("101"));

        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 8);
        // Moving the service in row 3 to row 0 changes both the list's first title and the first
        // service in the demo's stored order.
        main->sections().updateSoinsOrdre(3, 0);
        QTRY_COMPARE(title(SectionList::Soins, 0), QStringLiteral("Coupe de griffes  [GR]"));
        QTRY_COMPARE(orEmpty(demo->salon().soins.first().idSoins), QStringLiteral("12"));
    }

    void recordPagesOpenFromTheirListsAndSaveBack()
    {
        show(QStringLiteral("race"));
        waitForRows(SectionList::Races, 15);
        // The title is checked before tapping so that the tap and the later check of races.at(6)
        // refer to the same breed.
        QCOMPARE(title(SectionList::Races, 6), QStringLiteral("Labrador"));
        tapRow(SectionList::Races, 6);
        QTRY_VERIFY(qobject_cast<RacePage *>(top()));
        auto *race = qobject_cast<RacePage *>(top());
        QTRY_COMPARE(race->formField(QStringLiteral("Race"))->text(), QStringLiteral("Labrador"));
        // The page's service choices load on their own, so saving before they arrive could save an
        // incomplete record.
        QTRY_VERIFY(!race->serviceChoices().isEmpty());
        retype(race->formField(QStringLiteral("Prix")), QStringLiteral("17"));
        saveAndReturn(race);
        // The page's "Prix" field is stored as the breed's extra rate in the demo.
        QCOMPARE(orEmpty(demo->salon().races.at(6).tarifExtra), QStringLiteral("17"));
        waitForRows(SectionList::Races, 15);

        // "+": a new breed; left untouched, nothing is saved.
        main->fabs()->plusButton()->click();
        QTRY_VERIFY(qobject_cast<RacePage *>(top()));
        QCOMPARE(qobject_cast<RacePage *>(top())->formField(QStringLiteral("Race"))->text(), QString());
        QTest::mouseClick(qobject_cast<RecordPage *>(top())->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(top(), static_cast<Page *>(main.data()));
        // Leaving with the back button saves nothing, so the demo's breed count stays at 15.
        QCOMPARE(demo->salon().races.size(), 15);

        show(QStringLiteral("soins"));
        waitForRows(SectionList::Soins, 8);
        tapRow(SectionList::Soins, 0);
        QTRY_VERIFY(qobject_cast<SoinsPage *>(top()));
        auto *soins = qobject_cast<SoinsPage *>(top());
        QTRY_COMPARE(soins->formField(QStringLiteral("Desc. soin"))->text(), QStringLiteral("Bain et séchage"));
        // Both the breeds for "Chien" and the published groomers are awaited before editing, so
        // the save runs after the page has loaded.
        QTRY_VERIFY(soins->breeds().isLoadedFor(QStringLiteral("Chien")) && soins->groomers().isPublished());
        retype(soins->formField(QStringLiteral("Desc. soin")), QStringLiteral("Bain complet"));
        saveAndReturn(soins);
        // The list shows the new description and keeps the service's code in brackets.
        QTRY_COMPARE(title(SectionList::Soins, 0), QStringLiteral("Bain complet  [BS]"));

        main->fabs()->plusButton()->click();
        QTRY_VERIFY(qobject_cast<SoinsPage *>(top()));
        QCOMPARE(qobject_cast<SoinsPage *>(top())->formField(QStringLiteral("Code"))->text(), QString());
        QTest::mouseClick(qobject_cast<RecordPage *>(top())->appBar()->backButton(), Qt::LeftButton);
        QTRY_COMPARE(top(), static_cast<Page *>(main.data()));

        // The waiting list's "Fiche animal": Pistache, Julie Tremblay's poodle.
        show(QStringLiteral("listeAttente"));
        waitForRows(SectionList::Attente, 4);
        // shownAs gives the list's shown records as waiting-list entries, or null, which QVERIFY
        // rejects before first() is used.
        const auto *attentes = main->sections().loader()->shownAs<AttenteInfo>(SectionList::Attente);
        QVERIFY(attentes);
        main->sections().onClickMenuAttente(attentes->first(), QStringLiteral("ficheAnimal"));
        QTRY_VERIFY(qobject_cast<AnimalPage *>(top()));
        auto *animal = qobject_cast<AnimalPage *>(top());
        QTRY_COMPARE(animal->formField(QStringLiteral("Nom animal"))->text(), QStringLiteral("Pistache"));
        QCOMPARE(animal->formField(QStringLiteral("Race"))->text(), QStringLiteral("Caniche nain"));
        retype(animal->formField(QStringLiteral("Nom animal")), QStringLiteral("Pistache II"));
        saveAndReturn(animal);
        // The renamed animal is the demo's eighth stored animal, so the save changed the record in
        // place.
        QCOMPARE(orEmpty(demo->salon().animaux.at(7).nomAnimal), QStringLiteral("Pistache II"));
    }
};

BRINDEL_TEST_MAIN(TestDemoSections)
#include "tst_demosections.moc"
