/*
 * Opens the waiting-list entry page against the demo salon through a page host and checks what it
 * loads and what a save leaves in the demo's attentes list. open builds the groomer names and ids
 * the page expects and waits for its breeds to load. findGenevieve runs the client search and
 * picks the first care code, which a save needs. A save is judged by the host closing with
 * "saved", by the demo list's size and last entry, or by the toast a refusal shows.
 */
#include "demopagetestcase.h"
#include "net/webservice.h"
#include "pages/waitinglist/attentepage.h"
#include "support/fakewebservice.h"
#include "support/pagehost.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "widgets/fields/formfieldwidget.h"

#include <QLineEdit>
#include <QtTest>

// The waiting-list entry page on the demo service: a new entry for the
// client the search finds, an entry of the list, one made from an
// appointment, and what the saves leave in the list.
class TestDemoWaitingList : public DemoPageTestCase
{
    Q_OBJECT

    AttentePage *attente = nullptr;

    // Captions are given as UTF-8 bytes, so accented captions such as "prénom" match the form's
    // labels.
    FormFieldWidget *field(const char *caption) const { return attente->formField(QString::fromUtf8(caption)); }

    void open(const QString &idAttente, const QString &idCaseHoraire)
    {
        // Names and ids are parallel lists: each demo groomer in order, then "Tous" paired with id
        // "1001"; the first id becomes the selected groomer.
        QStringList noms;
        QStringList ids;
        for (const ToiletteurInfo &groomer : demo->salon().groomers) {
            noms << orEmpty(groomer.prenomToiletteur);
            ids << orEmpty(groomer.idToiletteur);
        }
        noms << QStringLiteral("Tous");
        ids << QStringLiteral("1001");
        attente = host->open(new AttentePage(idAttente, {}, noms, ids, ids.first(), demo->salon().licenseKey,
                                             demo->salon().settings, idCaseHoraire));
        // A non-empty breed list is taken as the sign that the page has finished its first load.
        QTRY_VERIFY(!attente->listRace().isEmpty());
    }

    void findGenevieve()
    {
        QTRY_VERIFY(!attente->listClient().isEmpty());
        attente->searchField()->setFocus();
        // The search text "gene" must find the client whose animal fills in as "Biscuit"; the
        // first care code is chosen only after the codes arrive.
        QTest::keyClicks(attente->searchField(), QStringLiteral("gene"));
        QTest::keyClick(attente->searchField(), Qt::Key_Return);
        QTRY_COMPARE(field("Nom animal")->text(), QStringLiteral("Biscuit"));
        QTRY_VERIFY(!attente->listCodeSoins().isEmpty());
        attente->onSelectSoins(attente->listCodeSoins().first());
    }

private slots:
    void aNewEntryForTheClientFound()
    {
        const qsizetype before = demo->salon().attentes.size();
        // Ids of "0" open a blank entry; aRowOpensItsEntry passes a real entry id instead.
        open(QStringLiteral("0"), QStringLiteral("0"));
        findGenevieve();
        QCOMPARE(field("prénom")->text(), QStringLiteral("Geneviève"));
        QCOMPARE(field("Race")->text(), QStringLiteral("Caniche nain"));
        QCOMPARE(field("min. sup")->text(), QStringLiteral("15"));
        attente->save();
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(QStringLiteral("saved")));
        // A successful save adds exactly one entry, appended at the end of the demo list, carrying
        // the found client's and animal's ids and the breed.
        QCOMPARE(demo->salon().attentes.size(), before + 1);
        const AttenteInfo &saved = demo->salon().attentes.last();
        QCOMPARE(saved.idClient, OptionalText("106"));
        QCOMPARE(saved.nomAnimal, OptionalText("Biscuit"));
        QCOMPARE(saved.idAnimal, OptionalText("206"));
        QCOMPARE(saved.nomRace, OptionalText("Caniche nain"));

        // She waits already.
        delete host;
        // The first save closed its host, so a new host is made before the page is opened again.
        host = new PageHost(page);
        open(QStringLiteral("0"), QStringLiteral("0"));
        findGenevieve();
        attente->save();
        // The same client saved a second time is refused with a toast, and the list keeps its
        // size.
        QTRY_COMPARE(toast(), QStringLiteral("Client déjà sur la liste d'attente"));
        QCOMPARE(demo->salon().attentes.size(), before + 1);
    }

    void aNewClientWithAKnownPhone()
    {
        open(QStringLiteral("0"), QStringLiteral("0"));
        QTRY_VERIFY(!attente->listClient().isEmpty());
        // The fields the page prefilled are cleared so the typed client is a new one, with a phone
        // the demo already has.
        attente->clearClientFields();
        field("prénom")->setText(QStringLiteral("Luc"));
        field("nom")->setText(QStringLiteral("Roy"));
        field("cellulaire")->setText(QStringLiteral("5145551234"));
        field("Nom animal")->setText(QStringLiteral("Rex"));
        field("Race")->setText(QStringLiteral("Chat"));
        field("Race")->lineEdit()->setFocus();
        // Return in the breed field loads the care codes the save needs.
        QTest::keyClick(field("Race")->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY(!attente->listCodeSoins().isEmpty());
        attente->onSelectSoins(attente->listCodeSoins().first());
        attente->save();
        QTRY_COMPARE(toast(), QStringLiteral("doublon de téléphone"));
        // The refused save leaves the page open.
        QVERIFY(!host->closed());
    }

    void aRowOpensItsEntry()
    {
        // Entry 31 of the demo list loads its client and availability note; isLoading is awaited
        // last so the page is idle before the test ends.
        open(QStringLiteral("31"), QStringLiteral("0"));
        QTRY_COMPARE(field("prénom")->text(), QStringLiteral("Julie"));
        QCOMPARE(field("Note sur disponibilité")->text(), QStringLiteral("Disponible les matins seulement"));
        QCOMPARE(attente->idAttente(), QStringLiteral("31"));
        QTRY_VERIFY(!attente->isLoading());
    }

    void anEntryFromAnAppointment()
    {
        const CaseHoraire *appointment = nullptr;
        for (const CaseHoraire &cell : demo->salon().cells) {
            // The first demo cell of kind "1" with a client is used; QVERIFY fails if the sample
            // salon has none.
            if (cell.typeCase == QLatin1String("1") && !orEmpty(cell.idClient).isEmpty()) {
                appointment = &cell;
                break;
            }
        }
        QVERIFY(appointment);
        open(QStringLiteral("0"), orEmpty(appointment->idCaseHoraire));
        // A new entry opened from that cell takes the cell's client and animal name.
        QTRY_COMPARE(attente->idClient(), orEmpty(appointment->idClient));
        QTRY_COMPARE(field("Nom animal")->text(), orEmpty(appointment->nomAnimal));
        QTRY_VERIFY(!attente->isLoading());
    }
};

BRINDEL_TEST_MAIN(TestDemoWaitingList)
#include "tst_demowaitinglist.moc"
