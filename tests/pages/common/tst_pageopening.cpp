// What each page asks the service for as it opens, before any reply: every
// request that needs no other reply first leaves at once, and only those
// that need one wait for it.
#include "app/page.h"
#include "app/pagefactory.h"
#include "model/jsonrecord.h"
#include "net/webservice.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"

#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Opener = std::function<Page *(PageFactory &)>;

// kNoms and kIds are passed side by side to the pages that take both, so their lengths match.
const QStringList kNoms{u"Émilie"_s, u"Mathieu"_s, u"Tous"_s};
const QStringList kIds{u"11"_s, u"12"_s, u"1001"_s};
const QDateTime kSlot(QDate(2024, 3, 15), QTime(9, 30));

// Starts from an empty settings record and fills only the two tax rates, so every page opens with
// non-empty rates.
PageFactory::Settings settings()
{
    ParamAppInfo p = emptyRecord<ParamAppInfo>();
    p.tauxTPS = u"0.05"_s;
    p.tauxTVQ = u"0.09975"_s;
    return p;
}

// The lambda captures the ids by value because it runs later, inside the test slot, after this
// call has returned. An id of "0" means none: the rows below expect no load by that id.
Opener editor(const QString &idCaseHoraire, const QString &idAttente, const QString &idClient = QString(),
              const QString &nomAnimal = QString(), const QString &codeSoins = QString())
{
    return [=](PageFactory &f) {
        return f.caseHorairePage(idCaseHoraire, {}, kNoms, kIds, u"11"_s, u"11"_s, u"CLE"_s, kSlot, settings(),
                                 idAttente, idClient, nomAnimal, codeSoins);
    };
}

// A request as this test names it: the endpoint, and the animals' "addNew".
QString named(const QString &endpoint, const FormFields &fields)
{
    // Only the animal requests carry addNew. Tagging the name with its value keeps the client
    // page's two calls, one with addNew=1 and one with addNew=0, distinct in the sorted list.
    for (const auto &[name, value] : fields) {
        if (name == u"addNew"_s)
            return endpoint + u" addNew="_s + value;
    }
    return endpoint;
}

} // namespace

// Registers the opener type with Qt's meta-type system so it can serve as a test-data column and
// be read back with QFETCH.
Q_DECLARE_METATYPE(Opener)

class TestPageOpening : public RecordPageTestCase
{
    Q_OBJECT

private slots:
    void init() { RecordPageTestCase::init(); }
    void cleanup() { RecordPageTestCase::cleanup(); }

    // Each row opens one page and lists, in any order, the requests it must post before any reply.
    // A request that waits on another's reply must not appear.
    void requestsBeforeAnyReply_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<QStringList>("first");

        // An existing appointment is loaded by its id, so no client search is posted. Every other
        // editor row expects searchClient.php.
        QTest::newRow("editor, existing appointment")
            << editor(u"5001"_s, u"0"_s)
            << QStringList{u"getCaseHoraireByIdV2.php"_s, u"getSoinsExtra.php"_s, u"getRace.php"_s};
        QTest::newRow("editor, booked from the waiting list")
            << editor(u"0"_s, u"901"_s)
            << QStringList{u"getAttenteByIdV1.php"_s, u"searchClient.php"_s, u"getRace.php"_s};
        QTest::newRow("editor, client in hand")
            << editor(u"0"_s, u"0"_s, u"301"_s, u"Max"_s, u"B"_s)
            << QStringList{u"getClientById.php"_s, u"searchClient.php"_s, u"getRace.php"_s};
        QTest::newRow("editor, new appointment")
            << editor(u"0"_s, u"0"_s) << QStringList{u"searchClient.php"_s, u"getRace.php"_s};
        QTest::newRow("client page")
            << Opener([](PageFactory &f) {
                   return f.clientPage(u"301"_s, u"CLE"_s, u"admin"_s, kIds, kNoms, {u"Paul"_s}, {u"21"_s},
                                       settings());
               })
            << QStringList{u"getClientById.php"_s, u"getAnimalFromClientV1.php addNew=1"_s,
                           u"getAnimalFromClientV1.php addNew=0"_s};
        // With client id "0" no client is fetched; its appointments request leaves instead, and
        // only the addNew=0 animal request is posted.
        QTest::newRow("new client")
            << Opener([](PageFactory &f) {
                   return f.clientPage(u"0"_s, u"CLE"_s, u"admin"_s, kIds, kNoms, {u"Paul"_s}, {u"21"_s},
                                       settings());
               })
            << QStringList{u"getAnimalFromClientV1.php addNew=0"_s, u"getCaseHoraireByClientV4.php"_s};
        QTest::newRow("animal")
            << Opener([](PageFactory &f) { return f.animalPage(u"41"_s, u"301"_s, u"CLE"_s, settings(), kNoms); })
            << QStringList{u"getRace.php"_s, u"getAnimalById_V2.php"_s};
        QTest::newRow("breed") << Opener([](PageFactory &f) { return f.racePage(u"7"_s, u"CLE"_s); })
                               << QStringList{u"getTaille.php"_s, u"getRaceById.php"_s};
        QTest::newRow("service")
            << Opener([](PageFactory &f) { return f.soinsPage(u"3"_s, u"CLE"_s, u"B"_s, u"Chien"_s); })
            << QStringList{u"searchEspece.php"_s, u"getTaille.php"_s, u"getSoinsById.php"_s,
                           u"searchRace.php"_s, u"getToiletteurs.php"_s};
        QTest::newRow("waiting-list entry")
            << Opener([](PageFactory &f) {
                   return f.attentePage(u"901"_s, {}, kNoms, kIds, u"11"_s, u"11"_s, u"CLE"_s, settings(), u"0"_s);
               })
            << QStringList{u"getAttenteByIdV1.php"_s, u"getRace.php"_s};
        QTest::newRow("waiting-list entry from an appointment")
            << Opener([](PageFactory &f) {
                   return f.attentePage(u"0"_s, {}, kNoms, kIds, u"11"_s, u"11"_s, u"CLE"_s, settings(), u"5001"_s);
               })
            << QStringList{u"getCaseHoraireByIdV1.php"_s, u"searchClient.php"_s, u"getRace.php"_s};
        QTest::newRow("expense") << Opener([](PageFactory &f) { return f.depensePage(u"2"_s, u"CLE"_s, settings()); })
                                 << QStringList{u"getCatDepense.php"_s, u"getDepenseById_V1.php"_s};
        QTest::newRow("schedule template")
            << Opener([](PageFactory &f) {
                   return f.modeleHorairePage(u"CLE"_s, kIds, kNoms, u"Émilie"_s, u"4"_s, settings());
               })
            << QStringList{u"getTypeCaseNA.php"_s, u"getModeleHoraireItemV1.php"_s, u"getModeleHoraireById.php"_s};
        QTest::newRow("settings") << Opener([](PageFactory &f) { return f.paramAppPage(u"CLE"_s); })
                                  << QStringList{u"getParam_V10.php"_s};
        QTest::newRow("export") << Opener([](PageFactory &f) { return f.exportPage(u"CLE"_s, kIds, kNoms, settings()); })
                                << QStringList{u"getRequete.php"_s};
    }

    void requestsBeforeAnyReply()
    {
        QFETCH(Opener, open);
        QFETCH(QStringList, first);
        // Every request gets silence, so nothing posted here can have been triggered by a reply.
        fake->replyToOthers([](const FakeRequest &) { return FakeAnswer::silence(); });
        QStringList posted;
        // The listener is the connection's context object. It is destroyed when the slot returns,
        // which ends the connection before posted goes out of scope.
        QObject listener;
        connect(&webService(), &WebService::requestPosted, &listener,
                [&posted](const QString &endpoint, const FormFields &fields) { posted << named(endpoint, fields); });
        host->open(open(defaultPageFactory()));
        // Nothing answers: what leaves now leaves before any reply.
        QTRY_VERIFY(!posted.isEmpty());
        // The first request may leave ahead of others queued in the same event turn; waiting 300
        // ms lets the rest arrive before the lists are compared.
        QTest::qWait(300);
        // Sorting both lists drops the order, which the test does not assert. Joining them makes a
        // failure print both lists in full.
        posted.sort();
        first.sort();
        QCOMPARE(posted.join(u", "_s), first.join(u", "_s));
    }
};

BRINDEL_TEST_MAIN(TestPageOpening)
#include "tst_pageopening.moc"
