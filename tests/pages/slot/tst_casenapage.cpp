/*
 * Drives the slot page through a real AppWindow against a FakeWebService. Each test opens the page
 * for a new slot ("0") or an existing one (7001) from a base page, with "11" posted back as
 * idToiletteur and the clicked cell 2024-03-15 09:30, waits for loading to end, then saves and
 * checks the form posted to updateCaseNA_V5.php and the result given to the opener's callback.
 * init sets the kind list and a success reply before each test, and cleanup drops the toast,
 * window and fake so no state carries over. Hours are posted as decimal hours, e.g. 09:30 as "9.5"
 * and 11:15 as "11.25".
 */
#include "support/cannedappointment.h"
#include "support/fakewebservice.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "app/pagefactory.h"
#include "app/pagestack.h"
#include "pages/slot/casenapage.h"
#include "widgets/dialogs/alertdialog.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/toast.h"

#include <QLabel>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kLicense = u"CLE-1"_s;

// Returns the first count of four kinds as JSON; the order matters, since a new slot takes the
// third kind when there are three or more, and the first otherwise.
QString kinds(int count = 4)
{
    const QList<QPair<QString, QString>> all{
        {u"-1"_s, u"Ouverture"_s}, {u"-2"_s, u"Fermeture"_s}, {u"-3"_s, u"Dîner"_s}, {u"-99"_s, u"Note du jour"_s}};
    QList<TypeCaseInfo> list;
    for (int i = 0; i < count; ++i) {
        TypeCaseInfo kind;
        kind.idTypeCase = all.at(i).first;
        kind.typeCase = all.at(i).second;
        list.append(kind);
    }
    return jsonOf(list);
}

// A stored slot 7001 on 2024-03-15 whose start and end are decimal hour strings such as "8.5",
// with a note so a loaded page has text to show.
CaseHoraire block(const QString &typeCase, const QString &descFr, const QString &debut, const QString &fin)
{
    CaseHoraire c = emptyRecord<CaseHoraire>();
    c.idCaseHoraire = u"7001"_s;
    c.typeCase = typeCase;
    c.descFr = descFr;
    c.dateJour = u"2024-03-15"_s;
    c.hreDebut = debut;
    c.hreFin = fin;
    c.noteRDV = u"Fermé tôt"_s;
    return c;
}

} // namespace

class TestCaseNaPage : public QObject
{
    Q_OBJECT

    FakeWebService *fake = nullptr;
    AppWindow *window = nullptr;
    CaseNaPage *page = nullptr;
    // The outer optional stays empty until the page answers its opener; the inner one is the
    // answer itself.
    std::optional<std::optional<QString>> result;

    // The slot page is opened from a base page so it can report back through the callback; for any
    // id other than "0" loading also fetches the slot.
    void open(const QString &idCaseHoraire)
    {
        window = new AppWindow;
        window->resize(700, 800);
        auto *base = new Page;
        window->pageStack()->push(base);
        page = qobject_cast<CaseNaPage *>(pageFactory().caseNaPage(
            idCaseHoraire, u"11"_s, kLicense, QDateTime(QDate(2024, 3, 15), QTime(9, 30)), std::nullopt));
        QVERIFY(page);
        base->openPage(page, [this](const std::optional<QString> &r) { result = r; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(!page->isLoading);
    }

    void save() { page->findChild<QToolButton *>(u"saveIconButton"_s)->click(); }

    FakeRequest saved()
    {
        // QTRY_COMPARE returns from the enclosing function on failure, so it sits in a void lambda
        // inside this function that returns a value.
        [&] { QTRY_COMPARE(fake->count(u"updateCaseNA_V5.php"_s), 1); }();
        return fake->last(u"updateCaseNA_V5.php"_s);
    }

    QString alertTitle() const
    {
        const auto alerts = openLayers<AlertDialog>(window);
        // Reads the title of the topmost alert, or an empty string when no alert is open.
        QLabel *title = alerts.isEmpty() ? nullptr : alerts.last()->findChild<QLabel *>(u"alertTitle"_s);
        return title ? title->text() : QString();
    }

private slots:
    void init()
    {
        fake = new FakeWebService;
        fake->reply(u"getTypeCaseNA.php"_s, kinds());
        fake->reply(u"updateCaseNA_V5.php"_s, u"succes~7001"_s);
        result.reset();
    }

    void cleanup()
    {
        ToastView::dismiss();
        delete window;
        window = nullptr;
        page = nullptr;
        delete fake;
        fake = nullptr;
    }

    // A new slot takes Dîner, starts at the clicked cell and ends 30 minutes later. Leaving with
    // it unsaved asks first, and choosing ENREGISTRER posts the form and answers with "saved~"
    // followed by the server's reply.
    void aNewSlotAtTheCell()
    {
        open(u"0"_s);
        QCOMPARE(page->titleLabel()->text(), u"Nouvel non-dispo      "_s);
        QCOMPARE(page->typeCaseController->text(), u"Dîner"_s);
        QCOMPARE(page->dateHeureDebutController->text(), u"2024-03-15 09:30"_s);
        QCOMPARE(page->heureFinController->text(), u"10:00"_s);
        page->findChild<QToolButton *>(u"backButton"_s)->click();
        QTRY_COMPARE(alertTitle(), u"Voulez-vous enregistrer avant de quitter?"_s);
        findButton(openLayers<AlertDialog>(window).last(), u"ENREGISTRER"_s)->click();
        const FakeRequest sent = saved();
        QCOMPARE(sent.fields, (FormFields{{u"license"_s, kLicense},
                                          {u"idCaseHoraire"_s, u"0"_s},
                                          {u"dateJour"_s, u"2024-03-15"_s},
                                          {u"hreDebut"_s, u"9.5"_s},
                                          {u"hreFin"_s, u"10.0"_s},
                                          {u"typeCaseHoraire"_s, u"-3"_s},
                                          {u"idToiletteur"_s, u"11"_s},
                                          {u"noteRDV"_s, u""_s},
                                          {u"borderColor"_s, u""_s}}));
        QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"saved~succes~7001"_s));
    }

    void fewerThanThreeKindsTakeTheFirst()
    {
        fake->reply(u"getTypeCaseNA.php"_s, kinds(2));
        open(u"0"_s);
        QCOMPARE(page->typeCaseController->text(), u"Ouverture"_s);
    }

    // Choosing Fermeture sets the end to 23:59 and locks it, so the picker won't open, and 23:59
    // is posted as 23 + 59/60, i.e. "23.983333333333334".
    void aClosingBlockEndsAtMidnight()
    {
        open(u"0"_s);
        page->findChild<QToolButton *>(u"typeCaseMenuButton"_s)->click();
        ChoiceMenu *menu = openLayers<ChoiceMenu>(window).value(0);
        QVERIFY(menu);
        QVERIFY(menu->choose(u"Fermeture"_s));
        QCOMPARE(page->heureFinController->text(), u"23:59"_s);
        QVERIFY(!page->isHeureFinModifiable);
        page->showHeureFinPicker();
        QVERIFY(openLayers<ModalOverlay>(window).isEmpty());
        save();
        QCOMPARE(saved().field(u"hreDebut"_s), u"9.5"_s);
        QCOMPARE(saved().field(u"hreFin"_s), u"23.983333333333334"_s);
    }

    // The start field shows the block's end, 08:30, yet the posted hours stay 0.0 and 8.5. Loading
    // leaves the page unmodified; picking a border marks it and fills borderColor.
    void anOpeningBlockShowsItsEnd()
    {
        fake->reply(u"getCaseHoraireById_V1.php"_s, jsonOf(QList<CaseHoraire>{block(u"-1"_s, u"Ouverture"_s, u"0"_s, u"8.5"_s)}));
        open(u"7001"_s);
        QCOMPARE(fake->last(u"getCaseHoraireById_V1.php"_s).fields,
                 (FormFields{{u"license"_s, kLicense}, {u"idCaseHoraire"_s, u"7001"_s}}));
        QCOMPARE(page->titleLabel()->text(), u"Modif. non-dispo        "_s);
        QCOMPARE(page->dateHeureDebutController->text(), u"2024-03-15 08:30"_s);
        QCOMPARE(page->noteRDVController->text(), u"Fermé tôt"_s);
        QVERIFY(!page->isModified);
        page->onSelectBorder(2);
        save();
        QCOMPARE(saved().field(u"hreDebut"_s), u"0.0"_s);
        QCOMPARE(saved().field(u"hreFin"_s), u"8.5"_s);
        QCOMPARE(saved().field(u"idCaseHoraire"_s), u"7001"_s);
        QVERIFY(!saved().field(u"borderColor"_s).isEmpty());
    }

    // An empty description shows the kind's name. A day note is posted over the whole day, 0.0 to
    // 23.98…, whatever start was typed.
    void aDayNoteWithoutTextTakesItsKind()
    {
        fake->reply(u"getCaseHoraireById_V1.php"_s, jsonOf(QList<CaseHoraire>{block(u"-99"_s, u""_s, u"0"_s, u"24"_s)}));
        open(u"7001"_s);
        QCOMPARE(page->typeCaseController->text(), u"Note du jour"_s);
        page->dateHeureDebutController->setText(u"2024-03-15 10:00"_s);
        page->onSelectBorder(0);
        save();
        QCOMPARE(saved().field(u"hreDebut"_s), u"0.0"_s);
        QCOMPARE(saved().field(u"hreFin"_s), u"23.983333333333334"_s);
        QCOMPARE(saved().field(u"typeCaseHoraire"_s), u"-99"_s);
    }

    // Saving with nothing changed posts nothing and answers "cancel".
    void unchangedReturnsCancel()
    {
        fake->reply(u"getCaseHoraireById_V1.php"_s, jsonOf(QList<CaseHoraire>{block(u"-3"_s, u"Dîner"_s, u"12"_s, u"13"_s)}));
        open(u"7001"_s);
        QCOMPARE(page->heureFinController->text(), u"13:00"_s);
        save();
        QTRY_COMPARE(result, std::optional<std::optional<QString>>(u"cancel"_s));
        QCOMPARE(fake->count(u"updateCaseNA_V5.php"_s), 0);
    }

    // An empty reply turns the page into a new slot: id reset to "0" and the defaults from the
    // clicked cell.
    void aSlotNotFoundGoesOnAsNew()
    {
        fake->reply(u"getCaseHoraireById_V1.php"_s, u"[]"_s);
        open(u"7001"_s);
        QCOMPARE(page->idCaseHoraire, u"0"_s);
        QCOMPARE(page->dateHeureDebutController->text(), u"2024-03-15 09:30"_s);
        QCOMPARE(page->heureFinController->text(), u"10:00"_s);
        save();
        QCOMPARE(saved().field(u"idCaseHoraire"_s), u"0"_s);
    }

    // An end before the start, or equal to it, is refused with an error and nothing is posted.
    void anEndBeforeTheStartIsRefused()
    {
        open(u"0"_s);
        page->heureFinController->setText(u"09:00"_s);
        save();
        QCOMPARE(page->heureFinController->errorText(), u"doit suivre l'heure de début"_s);
        page->heureFinController->setText(u"09:30"_s);
        save();
        QVERIFY(!page->heureFinController->errorText().isEmpty());
        QCOMPARE(fake->count(u"updateCaseNA_V5.php"_s), 0);
        page->heureFinController->setText(u"11:15"_s);
        save();
        QCOMPARE(saved().field(u"hreFin"_s), u"11.25"_s);
    }

    // A "doublon" reply gets its own toast; any other refusal is shown after "Erreur de sauvegarde
    // ".
    void refusalsKeepThePage_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("duplicate") << "doublon" << "doublon de téléphone";
        QTest::newRow("refused") << "non" << "Erreur de sauvegarde non";
    }
    void refusalsKeepThePage()
    {
        QFETCH(QString, reply);
        QFETCH(QString, toast);
        fake->reply(u"updateCaseNA_V5.php"_s, reply);
        // The first reply is held back 200 ms so the second click lands while the first post is
        // still open; only one request must go, and a refusal leaves the page open and still
        // modified.
        fake->replyOnce(u"updateCaseNA_V5.php"_s, FakeAnswer::text(reply).late(200));
        open(u"0"_s);
        save();
        save(); // ignored while the first is posted
        QTRY_COMPARE(ToastView::current() ? ToastView::current()->message() : QString(), toast);
        QCOMPARE(fake->count(u"updateCaseNA_V5.php"_s), 1);
        QVERIFY(!result.has_value());
        QVERIFY(page->isModified);
    }
};

BRINDEL_TEST_MAIN(TestCaseNaPage)
#include "tst_casenapage.moc"
