/*
 * Opens each record page in a host while the fake service gives that page's load endpoint one
 * broken reply, and answers every other endpoint with an empty JSON array. subjects() lists each
 * page with its load endpoint and a factory. hostileLoads() lists each reply and whether the load
 * must fail. loads_data crosses both lists by index, and loads() rebuilds them to pick its pair.
 * Each run then checks the alert, the fields, what a save posts, and leaving by the back arrow.
 */
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "pages/animal/animalpage.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/expense/depensepage.h"
#include "pages/schedule/modelehorairepage.h"
#include "pages/service/soinspage.h"
#include "pages/settings/paramapppage.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/fields/formfieldwidget.h"

#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QtTest>

#include <functional>

namespace {

using PageMaker = std::function<RecordPage *()>;

// One page to try: its row label, the endpoint its first load posts to, and a factory building it
// on a record id, "7" for most of them.
struct Subject
{
    QString name;
    QString loadEndpoint;
    PageMaker make;
};

QList<Subject> subjects()
{
    const QString key = QStringLiteral("CLE");
    return {
        {QStringLiteral("animal"), QStringLiteral("getAnimalById_V2.php"),
         [key] { return new AnimalPage(QStringLiteral("7"), QStringLiteral("101"), key, std::nullopt, {}); }},
        {QStringLiteral("breed"), QStringLiteral("getRaceById.php"),
         [key] { return new RacePage(QStringLiteral("7"), key); }},
        {QStringLiteral("service"), QStringLiteral("getSoinsById.php"),
         [key] { return new SoinsPage(QStringLiteral("7"), key, QStringLiteral("B"), QStringLiteral("Chien")); }},
        {QStringLiteral("client"), QStringLiteral("getClientById.php"),
         [key] {
             return new ClientPage(QStringLiteral("7"), key, QStringLiteral("admin"), {QStringLiteral("11")},
                                   {QStringLiteral("Émilie")}, {}, {}, std::nullopt);
         }},
        {QStringLiteral("expense"), QStringLiteral("getDepenseById_V1.php"),
         [key] { return new DepensePage(QStringLiteral("7"), key, std::nullopt); }},
        {QStringLiteral("waiting list"), QStringLiteral("getAttenteByIdV1.php"),
         [key] {
             return new AttentePage(QStringLiteral("7"), {}, {QStringLiteral("Émilie")}, {QStringLiteral("11")},
                                    QStringLiteral("11"), key, std::nullopt, QStringLiteral("0"));
         }},
        {QStringLiteral("template"), QStringLiteral("getModeleHoraireById.php"),
         [key] {
             return new ModeleHorairePage(key, {QStringLiteral("11")}, {QStringLiteral("Émilie")},
                                          QStringLiteral("Émilie"), QStringLiteral("7"), std::nullopt);
         }},
        {QStringLiteral("settings"), QStringLiteral("getParam_V10.php"), [key] { return new ParamAppPage(key); }},
    };
}

struct Hostile
{
    QString name;
    FakeAnswer answer;
    bool fails; // the load cannot be read: the page says so
};

QList<Hostile> hostileLoads()
{
    // The body stops short of the 400 bytes its Content-Length announces, so the reply ends early.
    FakeAnswer cut = FakeAnswer::text(QStringLiteral("[{\"idAnimal\":\"7\",\"nomAnimal\":\"Re"));
    cut.contentLength = 400;
    // Every row but the last must fail. The 5000-character body exceeds the 4000 cap that loads()
    // sets, and silence outlasts its 300 time-out. The last row is readable JSON with non-finite
    // and huge numbers that must load without showing as such.
    return {
        {QStringLiteral("status 500"), FakeAnswer::text(QStringLiteral("[]"), 500), true},
        {QStringLiteral("garbage"), FakeAnswer::text(QStringLiteral("\x01\x02 Fatal error")), true},
        {QStringLiteral("wrong shape"), FakeAnswer::text(QStringLiteral("{\"idAnimal\":\"7\"}")), true},
        {QStringLiteral("nulls"), FakeAnswer::text(QStringLiteral("[null]")), true},
        {QStringLiteral("nested arrays"), FakeAnswer::text(QStringLiteral("[[[[]]]]")), true},
        {QStringLiteral("cut body"), cut, true},
        {QStringLiteral("silence past the time-out"), FakeAnswer::silence(), true},
        {QStringLiteral("over the size cap"), FakeAnswer::text(QString(5000, u'x')), true},
        {QStringLiteral("markup"), FakeAnswer::text(QStringLiteral("<script>alert(1)</script>")), true},
        {QStringLiteral("NaN"),
         FakeAnswer::text(QStringLiteral("[{\"tarifExtra\":\"NaN\",\"soinsTempsExtra\":\"Infinity\","
                                         "\"montantDepense\":\"1e308\",\"nomAnimal\":\"Rex\"}]")),
         false},
    };
}

} // namespace

// Every record page's load against the replies a broken service gives: no
// crash, no freeze, no silent blank form, and no save over the stored
// record until a load is read.
class TestHostileReplies : public RecordPageTestCase
{
    Q_OBJECT

    static AlertDialog *alertOf(QWidget *root)
    {
        // Returns the last open alert layer, or null when none is open.
        const auto alerts = openLayers<AlertDialog>(root);
        return alerts.isEmpty() ? nullptr : alerts.last();
    }

private slots:
    void loads_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("hostile");
        const QList<Subject> pages = subjects();
        const QList<Hostile> replies = hostileLoads();
        // Rows carry only indexes into the two lists; loads() rebuilds the lists to look the
        // values up.
        for (int s = 0; s < pages.size(); ++s) {
            for (int h = 0; h < replies.size(); ++h)
                QTest::addRow("%s, %s", qPrintable(pages.at(s).name), qPrintable(replies.at(h).name)) << s << h;
        }
    }

    void loads()
    {
        QFETCH(int, subject);
        QFETCH(int, hostile);
        const Subject tried = subjects().at(subject);
        const Hostile answer = hostileLoads().at(hostile);
        // The limits and the side answers are set before the page opens, so its very first load is
        // bound by them.
        fake->setServiceTimeout(300);
        fake->setServiceMaxReplySize(4000);
        fake->replyToOthers([](const FakeRequest &) { return FakeAnswer::text(QStringLiteral("[]")); });
        fake->reply(tried.loadEndpoint, answer.answer);
        const QPointer<RecordPage> record = host->open(tried.make());
        // The load must actually have been asked for before its outcome is judged.
        QTRY_VERIFY(fake->count(tried.loadEndpoint) >= 1);
        if (answer.fails) {
            // Said, in French, with the way to try again.
            QTRY_VERIFY_WITH_TIMEOUT(alertOf(page), 10000);
            const QStringList texts = visibleLabelTexts(alertOf(page));
            bool said = false;
            for (const QString &text : texts)
                said = said || text.startsWith(QStringLiteral("Fiche non chargée : "));
            QVERIFY2(said, qPrintable(texts.join(u'|')));
            QVERIFY(findButton(alertOf(page), QStringLiteral("Réessayer")));
            // The alert is dismissed and its closing awaited, so later steps do not find it again.
            alertOf(page)->dismiss();
            QTRY_VERIFY(!alertOf(page));
        } else {
            // A short wait gives any alert time to appear before asserting that none did.
            QTest::qWait(50);
            QVERIFY(!alertOf(page));
        }
        // Nothing of the reply is shown as a number or as markup.
        QVERIFY(record);
        for (FormFieldWidget *field : record->findChildren<FormFieldWidget *>()) {
            QVERIFY2(!field->text().contains(QStringLiteral("NaN")), qPrintable(field->label()));
            QVERIFY2(!field->text().contains(QStringLiteral("Infinity")), qPrintable(field->label()));
            QVERIFY2(!field->text().contains(QStringLiteral("<script>")), qPrintable(field->label()));
        }
        // A save after a failed load posts nothing over the stored record.
        const int before = fake->count();
        record->save();
        QTest::qWait(50);
        if (answer.fails) {
            // Only failed loads are checked: an update or insert sent after one would write a form
            // that never held the stored record.
            for (const FakeRequest &request : fake->requests().mid(before))
                QVERIFY2(!request.endpoint.startsWith(QStringLiteral("update"))
                             && !request.endpoint.startsWith(QStringLiteral("insert")),
                         qPrintable(request.endpoint));
        }
        // Nothing typed: the save itself may have closed the page ("cancel").
        if (host->closed())
            return;
        // The back arrow still leaves, once any question is answered.
        QTest::mouseClick(record->appBar()->backButton(), Qt::LeftButton);
        // A page with edits may ask first; "Ne pas enregistrer" leaves without saving.
        if (AlertDialog *question = alertOf(page)) {
            if (QAbstractButton *leave = findButton(question, QStringLiteral("Ne pas enregistrer")))
                leave->click();
        }
        QTRY_VERIFY(host->closed());
    }
};

BRINDEL_TEST_MAIN(TestHostileReplies)
#include "tst_hostilereplies.moc"
