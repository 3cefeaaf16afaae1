/*
 * Runs every record page's save against broken write replies. A DemoService answers the loads from
 * a sample salon until the switch is flipped. Each test opens a page on a stored record and waits
 * until its field is filled, no busy overlay shows, every posted request has its reply, and the
 * page's own readiness check passes. It then types over one field, sends writes the row's hostile
 * answer and clicks the save button. It expects a short French "Erreur de sauvegarde" message in
 * an alert or a bottom toast, the page open and idle, and the typed text kept.
 */
#include "demoservice.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "net/webservice.h"
#include "pages/animal/animalpage.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/expense/depensepage.h"
#include "pages/schedule/modelehorairepage.h"
#include "pages/service/soinspage.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/busyoverlay.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One record page opened on a stored record of the demo salon, and the
// field a user changes before saving.
struct Subject
{
    QString name;
    // Builds the page from the demo salon, so its ids and lists match the salon's stored records.
    std::function<Page *(const DemoSalon &)> make;
    // Finds the field to type into; a null result fails the test.
    std::function<FormFieldWidget *(Page *)> field;
    QString typed;
    // Its lists in, beyond what the busy veil covers.
    std::function<bool(Page *)> ready = [](Page *) { return true; };
};

QStringList groomerNames(const DemoSalon &salon)
{
    // Groomer names end with "Tous", and groomerIds appends "1001" at the same position, so the
    // two lists stay aligned by index.
    QStringList noms;
    for (const ToiletteurInfo &t : salon.groomers)
        noms << orEmpty(t.prenomToiletteur);
    return noms << u"Tous"_s;
}

QStringList groomerIds(const DemoSalon &salon)
{
    QStringList ids;
    for (const ToiletteurInfo &t : salon.groomers)
        ids << orEmpty(t.idToiletteur);
    return ids << u"1001"_s;
}

FormFieldWidget *captioned(Page *page, const QString &caption)
{
    // Only a RecordPage can look a field up by caption; any other page gives null.
    auto *record = qobject_cast<RecordPage *>(page);
    return record ? record->formField(caption) : nullptr;
}

QList<Subject> subjects()
{
    // Turns a caption into the field finder a Subject stores.
    const auto byCaption = [](const QString &caption) {
        return [caption](Page *page) { return captioned(page, caption); };
    };
    return {
        {u"editor"_s,
         [](const DemoSalon &salon) -> Page * {
             QString id;
             // The first cell of type "1" with non-empty extra service codes wins, because id is
             // set only while still empty; with no such cell, id stays empty.
             for (const CaseHoraire &cell : salon.cells) {
                 if (cell.typeCase == u"1"_s && !orEmpty(cell.codeSoinsExtras).isEmpty() && id.isEmpty())
                     id = orEmpty(cell.idCaseHoraire);
             }
             return new CaseHorairePage(id, {}, groomerNames(salon), groomerIds(salon), groomerIds(salon).first(),
                                        groomerIds(salon).first(), salon.licenseKey,
                                        QDateTime(salon.today, QTime(9, 0)), salon.settings, u"0"_s, QString(),
                                        QString(), QString());
         },
         [](Page *page) { return static_cast<CaseHorairePage *>(page)->noteRDVController; }, u"Sonner deux fois"_s,
         // The services of the animal's breed come at the end of the opening's
         // chain; without them its service is refused as unknown.
         [](Page *page) {
             const auto *editor = static_cast<CaseHorairePage *>(page);
             return !editor->listCodeSoins.isEmpty() && editor->soinsRequests == 0;
         }},
        {u"animal"_s,
         [](const DemoSalon &salon) -> Page * {
             return new AnimalPage(u"402"_s, u"302"_s, salon.licenseKey, salon.settings, groomerNames(salon));
         },
         byCaption(u"Nom animal"_s), u"Pistache II"_s},
        {u"breed"_s, [](const DemoSalon &salon) -> Page * { return new RacePage(u"7"_s, salon.licenseKey); },
         byCaption(u"Race"_s), u"Labrador retro"_s},
        {u"service"_s,
         [](const DemoSalon &salon) -> Page * {
             return new SoinsPage(u"3"_s, salon.licenseKey, u"CC"_s, u"Chien"_s);
         },
         byCaption(u"Desc. soin"_s), u"Coupe complete ete"_s},
        {u"client"_s,
         [](const DemoSalon &salon) -> Page * {
             return new ClientPage(orEmpty(salon.clients.first().idClient), salon.licenseKey, u"admin"_s,
                                   groomerIds(salon), groomerNames(salon), {}, {}, salon.settings);
         },
         byCaption(u"prénom"_s), u"Marie Eve"_s},
        {u"waiting-list entry"_s,
         [](const DemoSalon &salon) -> Page * {
             return new AttentePage(u"31"_s, {}, groomerNames(salon), groomerIds(salon), groomerIds(salon).first(),
                                    salon.licenseKey, salon.settings, u"0"_s);
         },
         byCaption(u"prénom"_s), u"Marie Eve"_s},
        {u"expense"_s,
         [](const DemoSalon &salon) -> Page * {
             return new DepensePage(u"51"_s, salon.licenseKey, salon.settings);
         },
         byCaption(u"Description de la dépense"_s), u"Shampoing avoine"_s},
        {u"schedule template"_s,
         [](const DemoSalon &salon) -> Page * {
             return new ModeleHorairePage(salon.licenseKey, groomerIds(salon), groomerNames(salon),
                                          groomerNames(salon).first(), u"41"_s, salon.settings);
         },
         byCaption(u"Descriptif de l'horaire"_s), u"Semaine hiver"_s},
    };
}

struct Hostile
{
    QString name;
    FakeAnswer answer;
};

// The reply size cap set during the save; the two huge bodies sit 1000 above and 100 below it.
constexpr qint64 kCap = 4000;

QList<Hostile> hostileSaves()
{
    // Two rows carry "succes", one under status 500 and one placed past the cap, and both must
    // still end in the error message.
    return {
        {u"status 500 saying succes"_s, FakeAnswer::text(u"succes"_s, 500)},
        {u"empty body"_s, FakeAnswer::text(QString())},
        {u"markup"_s, FakeAnswer::text(u"<html><body><h1>Service Unavailable</h1></body></html>"_s)},
        {u"JSON"_s, FakeAnswer::text(u"[{\"idClient\":\"7\",\"statut\":\"ok\"}]"_s)},
        {u"huge body over the cap"_s, FakeAnswer::text(QString(kCap + 1000, u'x') + u"succes"_s)},
        {u"huge body under the cap"_s, FakeAnswer::text(QString(kCap - 100, u'x'))},
        {u"silence, then no reply"_s, FakeAnswer::silence()},
        {u"not UTF-8"_s, FakeAnswer::bytes(QByteArray("\xff\xfe\xc3\x28 \xa0\xa1 erreur \xe9t\xe9", 18),
                                           "text/plain; charset=utf-8")},
    };
}

// What the user typed, whatever kind of editor the field has.
void typeOver(FormFieldWidget *field, const QString &text)
{
    // Picks the one-line editor when the field has one, else its multi-line editor; Ctrl+A
    // followed by typing replaces the whole content.
    QWidget *editor = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit())
                                        : static_cast<QWidget *>(field->textEdit());
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
}

bool busy(Page *page)
{
    // Returns true while any busy overlay in the page reports busy.
    const auto overlays = page->findChildren<BusyOverlay *>();
    for (BusyOverlay *overlay : overlays) {
        if (overlay->isBusy())
            return true;
    }
    return false;
}

// Counts the requests that leave and the replies that come back, so that a
// test waits until every reply is in rather than for a guessed time.
class RepliesIn
{
public:
    RepliesIn()
    {
        // m_context owns both connections, which end when this object is destroyed, so the lambdas
        // never run after the this they capture is gone.
        QObject::connect(&webService(), &WebService::requestPosted, &m_context, [this] { ++m_posted; });
        QObject::connect(webService().network(), &QNetworkAccessManager::finished, &m_context,
                         [this] { ++m_finished; });
    }
    // Connections start in the constructor, so only requests posted after construction are
    // counted. QNetworkAccessManager::finished fires for failed replies too.
    bool all() const { return m_finished == m_posted; }

private:
    QObject m_context;
    int m_posted = 0;
    int m_finished = 0;
};

} // namespace

// Every record page's save against the replies a broken service gives: the
// failure stays on screen in French, the form keeps what was typed, and the
// page stays open for another try.
class TestHostileSaves : public RecordPageTestCase
{
    Q_OBJECT

    DemoService *demo = nullptr;
    // Flips to true just before the save, so the loads and any earlier requests get demo answers.
    bool hostile = false;
    // The hostile write reply for the current row, read by the replyToOthers handler.
    FakeAnswer answer;

    // Returns the labels of the top alert joined by "|", else the message of a bottom toast, else
    // an empty string while nothing is shown.
    QString failureShown() const
    {
        const auto alerts = openLayers<AlertDialog>(page);
        if (!alerts.isEmpty())
            return visibleLabelTexts(alerts.last()).join(u'|');
        // A toast stays on screen when it is the bottom one, of 5 s.
        ToastWidget *toast = ToastView::current();
        if (toast && toast->position() == ToastBottom)
            return toast->message();
        return QString();
    }

private slots:
    void init()
    {
        RecordPageTestCase::init();
        demo = new DemoService(DemoSalon::sample(QDate::currentDate()));
        hostile = false;
        // The demo salon answers the loads; once the page is loaded, every
        // write gets the hostile answer.
        fake->replyToOthers([this](const FakeRequest &request) {
            // Any endpoint not starting with "get" counts as a write.
            const bool write = !request.endpoint.startsWith(u"get"_s);
            if (hostile && write)
                return answer;
            return demo->answer(request.endpoint, request.fields);
        });
    }

    void cleanup()
    {
        RecordPageTestCase::cleanup();
        // init builds a new demo for each test, so cleanup deletes this one and clears the
        // pointer.
        delete demo;
        demo = nullptr;
    }

    void saves_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("reply");
        const QList<Subject> pages = subjects();
        const QList<Hostile> replies = hostileSaves();
        for (int s = 0; s < pages.size(); ++s) {
            for (int h = 0; h < replies.size(); ++h)
                QTest::addRow("%s, %s", qPrintable(pages.at(s).name), qPrintable(replies.at(h).name)) << s << h;
        }
    }

    void saves()
    {
        QFETCH(int, subject);
        QFETCH(int, reply);
        const Subject tried = subjects().at(subject);
        answer = hostileSaves().at(reply).answer;
        // Created before the page opens, so that the page's own load requests are counted.
        const RepliesIn replies;
        const QPointer<Page> opened = host->open(tried.make(demo->salon()));
        FormFieldWidget *field = tried.field(opened);
        QVERIFY(field);
        // The first wait covers the load: the field is filled and the overlay is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!field->text().isEmpty() && !busy(opened), 10000);
        // Lists still on their way would refuse the save for another reason.
        QTRY_VERIFY_WITH_TIMEOUT(replies.all() && !busy(opened) && tried.ready(opened), 10000);

        typeOver(field, tried.typed);
        QCOMPARE(field->text(), tried.typed);
        // The hostile answer, the time-out and the cap take effect only after loading, so only the
        // save meets them.
        hostile = true;
        fake->setServiceTimeout(300);
        fake->setServiceMaxReplySize(kCap);
        const int before = fake->count();
        // The save goes through the page's own button, as a user would press it.
        QTest::mouseClick(opened->findChild<QToolButton *>(u"saveIconButton"_s), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(!failureShown().isEmpty(), 10000);
        const QString shown = failureShown();
        // A rising request count proves the save was posted, not refused on the page before
        // sending.
        QVERIFY2(fake->count() > before, "nothing was posted");
        QVERIFY2(shown.startsWith(u"Erreur de sauvegarde"_s), qPrintable(shown));
        // Never a library's English, never a whole page of reply.
        QVERIFY2(!shown.contains(u"Error"_s) && !shown.contains(u"error"_s), qPrintable(shown));
        // Under 400 characters rules out echoing either huge body.
        QVERIFY2(shown.size() < 400, qPrintable(shown.left(400)));
        QVERIFY(!host->closed());
        QTRY_VERIFY(!busy(opened));
        // The failure must leave the typed text in the field for another try.
        QCOMPARE(field->text(), tried.typed);
        QVERIFY(opened && opened->isVisible());
    }
};

BRINDEL_TEST_MAIN(TestHostileSaves)
#include "tst_hostilesaves.moc"
