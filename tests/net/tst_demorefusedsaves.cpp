#include "demopagetestcase.h"
#include "support/testenv.h"

#include "pages/animal/animalpage.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/common/recordappbar.h"
#include "pages/expense/depensepage.h"
#include "pages/service/soinspage.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/busyoverlay.h"
#include "widgets/fields/formfieldwidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace Qt::StringLiterals;

// A save refused for a field out of view, on the record pages loaded from
// the demo service: "enreg." brings that field into view with the focus in
// it, so that its message is seen and read.
class TestDemoRefusedSaves : public DemoPageTestCase
{
    Q_OBJECT

    RecordPage *openPage(const QString &which)
    {
        const DemoSalon &salon = demo->salon();
        Page *opened = nullptr;
        if (which == u"client")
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
        return qobject_cast<RecordPage *>(opened);
    }

    static bool loaded(RecordPage *page)
    {
        const auto overlays = page->findChildren<BusyOverlay *>();
        return std::none_of(overlays.cbegin(), overlays.cend(), [](BusyOverlay *o) { return o->isBusy(); });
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

    void aRefusedSaveShowsTheFieldInError_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("client") << u"client"_s << u"cellulaire"_s << u"123"_s << u"doit contenir 10 chiffres."_s;
        QTest::newRow("animal") << u"animal"_s << u"Minutes extra"_s << u"abc"_s << u"Minutes invalides"_s;
        QTest::newRow("breed") << u"race"_s << u"Minutes"_s << u"abc"_s << u"Minutes invalides"_s;
        QTest::newRow("service") << u"soin"_s << u"Minutes"_s << u"abc"_s << u"Minutes invalides"_s;
        QTest::newRow("expense") << u"dépense"_s << u"Montant total"_s << u"abc"_s << u"Montant invalide"_s;
        QTest::newRow("waiting-list entry") << u"liste d'attente"_s << u"min. sup"_s << u"abc"_s
                                            << u"Minutes invalides"_s;
    }

    void aRefusedSaveShowsTheFieldInError()
    {
        QFETCH(QString, page);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Low enough that the form scrolls.
        this->page->resize(800, 200);
        this->page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(this->page));
        RecordPage *opened = openPage(page);
        QVERIFY(opened);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(opened), 10000);
        FormFieldWidget *field = opened->formField(caption);
        QVERIFY(field);
        // The record is in: its value fills the field.
        QTRY_VERIFY_WITH_TIMEOUT(!field->text().isEmpty(), 10000);
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
        // The form scrolled until the field is out of view (a form that
        // does not scroll shows it always), the keyboard on "enreg.".
        QPushButton *save = opened->appBar()->saveTextButton();
        save->setFocus(Qt::TabFocusReason);
        if (QScrollArea *scroll = scrollOf(field)) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            if (inView(field))
                scroll->verticalScrollBar()->setValue(0);
            QTRY_VERIFY(!inView(field));
        }

        QTest::keyClick(save, Qt::Key_Space);
        QTRY_COMPARE(field->errorText(), message);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused && (focused == field || field->isAncestorOf(focused)),
                 qPrintable(u"focus on "_s
                            + (focused ? QString::fromLatin1(focused->metaObject()->className()) : u"nothing"_s)));
        QTRY_VERIFY(inView(field));
        // Nothing was posted: the page stays, with what was typed.
        QCOMPARE(host->stack()->top(), static_cast<Page *>(opened));
        QCOMPARE(field->text(), text);
    }
};

BRINDEL_TEST_MAIN(TestDemoRefusedSaves)
#include "tst_demorefusedsaves.moc"
