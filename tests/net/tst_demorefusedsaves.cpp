#include "demopagetestcase.h"
#include "support/testenv.h"

#include "pages/animal/animalpage.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/expense/depensepage.h"
#include "pages/service/soinspage.h"
#include "pages/slot/casenapage.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/fields/formfieldwidget.h"
#include "widgets/tabrowbar.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

// A save refused for a field out of view, on the pages loaded from the
// demo service: "enreg." brings that field into view with the focus in
// it, so that its message is seen and read.
class TestDemoRefusedSaves : public DemoPageTestCase
{
    Q_OBJECT

    Page *openPage(const QString &which)
    {
        const DemoSalon &salon = demo->salon();
        const QDateTime slot(salon.today, QTime(9, 0));
        Page *opened = nullptr;
        if (which == u"rendez-vous")
            opened = host->open(new CaseHorairePage(orEmpty(firstAppointment().idCaseHoraire), {}, groomerNames(),
                                                    groomerIds(), groomerIds().first(), groomerIds().first(),
                                                    salon.licenseKey, slot, salon.settings, u"0"_s, QString(),
                                                    QString(), QString()));
        else if (which == u"nouveau rendez-vous")
            opened = host->open(new CaseHorairePage(u"0"_s, {}, groomerNames(), groomerIds(), groomerIds().first(),
                                                    groomerIds().first(), salon.licenseKey, slot, salon.settings,
                                                    u"0"_s, QString(), QString(), QString()));
        else if (which == u"non-dispo")
            opened = host->open(new CaseNaPage(u"0"_s, groomerIds().first(), salon.licenseKey, slot, salon.settings));
        else if (which == u"client")
            opened = host->open(new ClientPage(orEmpty(salon.clients.first().idClient), salon.licenseKey, u"admin"_s,
                                               groomerIds(), groomerNames(), {}, {}, salon.settings));
        else if (which == u"animal")
            opened = host->open(new AnimalPage(u"402"_s, u"302"_s, salon.licenseKey, salon.settings, groomerNames()));
        else if (which == u"race")
            opened = host->open(new RacePage(u"7"_s, salon.licenseKey));
        else if (which == u"soin")
            opened = host->open(new SoinsPage(u"3"_s, salon.licenseKey, u"CC"_s, u"Chien"_s));
        else if (which == u"dépense")
            opened = host->open(new DepensePage(u"51"_s, salon.licenseKey, salon.settings));
        else if (which == u"liste d'attente")
            opened = host->open(new AttentePage(u"31"_s, {}, groomerNames(), groomerIds(), groomerIds().first(),
                                                salon.licenseKey, salon.settings, u"0"_s));
        return opened;
    }

    // An appointment of a client, not a block or a day note.
    CaseHoraire firstAppointment() const
    {
        for (const CaseHoraire &cell : demo->salon().cells) {
            if (orEmpty(cell.idClient).toInt() > 0)
                return cell;
        }
        return CaseHoraire();
    }

    // Typed as the user does, or chosen through the field's picker.
    static void type(FormFieldWidget *field, const QString &text)
    {
        if (field->isReadOnly()) {
            field->setText(text);
            return;
        }
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    static FormFieldWidget *fieldOf(Page *page, const QString &caption)
    {
        const auto fields = page->findChildren<FormFieldWidget *>();
        for (FormFieldWidget *field : fields) {
            if (field->label() == caption || (field->label().isEmpty() && field->hint() == caption))
                return field;
        }
        return nullptr;
    }

    static QScrollArea *scrollOf(QWidget *widget)
    {
        for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(w))
                return scroll;
        }
        return nullptr;
    }

    // The field's value and message lie inside what its form shows.
    static bool inView(FormFieldWidget *field)
    {
        QScrollArea *scroll = scrollOf(field);
        if (!scroll)
            return field->isVisible();
        const QRect at(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
        return scroll->viewport()->rect().contains(at);
    }

private slots:
    void init() { DemoPageTestCase::init(); }
    void cleanup() { DemoPageTestCase::cleanup(); }

    // `text` is typed into the field named `typed` (chosen through its
    // picker when it takes no typing; nothing when empty); the save is
    // refused for the highest field in error, `caption`, with `message`.
    // The form is scrolled so that the field is above the view, or, with
    // `below`, under it: scrolled in, it lies at the window's bottom edge,
    // and its message under it shows too.
    void aRefusedSaveShowsTheFieldInError_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("below");
        const auto row = [](const char *name, const QString &page, const QString &caption, const QString &text,
                            const QString &message, bool below = false) {
            QTest::newRow(name) << page << caption << text << caption << message << below;
        };
        row("client, field below", u"client"_s, u"cellulaire"_s, u"123"_s, u"doit contenir 10 chiffres."_s, true);
        row("animal, field below", u"animal"_s, u"Minutes extra"_s, u"abc"_s, u"Minutes invalides"_s, true);
        row("expense, field below", u"dépense"_s, u"Montant total"_s, u"abc"_s, u"Montant invalide"_s, true);
        row("appointment, field below", u"rendez-vous"_s, u"Prix"_s, u"abc"_s, u"Montant invalide"_s, true);
        row("client", u"client"_s, u"cellulaire"_s, u"123"_s, u"doit contenir 10 chiffres."_s);
        row("animal", u"animal"_s, u"Minutes extra"_s, u"abc"_s, u"Minutes invalides"_s);
        row("breed", u"race"_s, u"Minutes"_s, u"abc"_s, u"Minutes invalides"_s);
        row("service", u"soin"_s, u"Minutes"_s, u"abc"_s, u"Minutes invalides"_s);
        row("expense", u"dépense"_s, u"Montant total"_s, u"abc"_s, u"Montant invalide"_s);
        row("waiting-list entry", u"liste d'attente"_s, u"min. sup"_s, u"abc"_s, u"Minutes invalides"_s);
        row("appointment", u"rendez-vous"_s, u"Prix"_s, u"abc"_s, u"Montant invalide"_s);
        row("appointment, extra price", u"rendez-vous"_s, u"prix sup"_s, u"abc"_s, u"Montant invalide"_s);
        QTest::newRow("new appointment, nothing filled in")
            << u"nouveau rendez-vous"_s << QString() << QString() << u"fixe"_s
            << u"au moins un numéro doit être spécifié"_s << false;
        row("non-available slot", u"non-dispo"_s, u"Heure fin"_s, u"08:00"_s, u"doit suivre l'heure de début"_s);
    }

    void aRefusedSaveShowsTheFieldInError()
    {
        QFETCH(QString, page);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(bool, below);
        // Low enough that the form scrolls.
        this->page->resize(800, 200);
        this->page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(this->page));
        Page *opened = openPage(page);
        QVERIFY(opened);
        QTRY_VERIFY_WITH_TIMEOUT(loadedAndFilled(opened), 10000);
        // The editor checks its service against those of the breed.
        if (auto *editor = qobject_cast<CaseHorairePage *>(opened))
            QTRY_COMPARE_WITH_TIMEOUT(editor->soinsRequests, 0, 10000);
        FormFieldWidget *field = fieldOf(opened, caption);
        QVERIFY(field);
        if (!typed.isEmpty()) {
            FormFieldWidget *typedInto = fieldOf(opened, typed);
            QVERIFY(typedInto);
            // The record is in: its value fills the field.
            QTRY_VERIFY_WITH_TIMEOUT(!typedInto->text().isEmpty(), 10000);
            type(typedInto, text);
        }
        const QString before = field->text();
        // The form scrolled until the field is out of view (a form that
        // does not scroll shows it always), the keyboard on "enreg.".
        auto *save = opened->findChild<QPushButton *>(u"saveTextButton"_s);
        QVERIFY(save);
        save->setFocus(Qt::TabFocusReason);
        if (QScrollArea *scroll = scrollOf(field)) {
            scroll->verticalScrollBar()->setValue(below ? 0 : scroll->verticalScrollBar()->maximum());
            if (!below && inView(field))
                scroll->verticalScrollBar()->setValue(0);
            QTRY_VERIFY(!inView(field));
            if (below)
                QVERIFY(field->mapTo(scroll->viewport(), QPoint(0, 0)).y() > 0);
        }

        QTest::keyClick(save, Qt::Key_Space);
        QTRY_COMPARE(field->errorText(), message);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && (focused == field || field->isAncestorOf(focused)),
                 qPrintable(u"focus on "_s
                            + (focused ? QString::fromLatin1(focused->metaObject()->className()) : u"nothing"_s)));
        // Laid out with the room for its message, the field shows whole.
        QTRY_VERIFY(field->height() >= field->sizeHint().height());
        QVERIFY(inView(field));
        // Nothing was posted: the page stays, with what was there.
        QCOMPARE(host->stack()->top(), opened);
        QCOMPARE(field->text(), before);
    }

    // The editor checks its Infos tab only: a save refused while another
    // tab shows brings the Infos back, the field in error focused.
    void aRefusedSaveOnAnotherTabShowsTheInfos_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("Notes") << 1;
        QTest::newRow("RDV") << 2;
    }

    void aRefusedSaveOnAnotherTabShowsTheInfos()
    {
        QFETCH(int, tab);
        this->page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(this->page));
        auto *editor = qobject_cast<CaseHorairePage *>(openPage(u"rendez-vous"_s));
        QVERIFY(editor);
        QTRY_VERIFY_WITH_TIMEOUT(loadedAndFilled(editor), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(editor->soinsRequests, 0, 10000);
        FormFieldWidget *prix = fieldOf(editor, u"Prix"_s);
        QVERIFY(prix);
        QTRY_VERIFY_WITH_TIMEOUT(!prix->text().isEmpty(), 10000);
        type(prix, u"abc"_s);
        editor->tabBar()->tab(tab)->click();
        QTRY_VERIFY(!prix->isVisible());
        auto *save = editor->findChild<QPushButton *>(u"saveTextButton"_s);
        save->setFocus(Qt::TabFocusReason);

        QTest::keyClick(save, Qt::Key_Space);
        QTRY_COMPARE(prix->errorText(), u"Montant invalide"_s);
        QCOMPARE(editor->tabBar()->currentIndex(), 0);
        QVERIFY(prix->isVisible());
        QVERIFY(prix->isAncestorOf(QApplication::focusWidget()));
        QTRY_VERIFY(inView(prix));
        QCOMPARE(prix->text(), u"abc"_s);
    }
};

BRINDEL_TEST_MAIN(TestDemoRefusedSaves)
#include "tst_demorefusedsaves.moc"
