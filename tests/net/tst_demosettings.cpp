#include "demopagetestcase.h"
#include "net/webservice.h"
#include "pages/settings/paramapppage.h"
#include "support/pagehost.h"
#include "support/recordpagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"
#include "widgets/fields/formfieldwidget.h"

#include <QDir>
#include <QScrollArea>
#include <QtTest>

using namespace Qt::StringLiterals;

// The salon settings page on the demo service: it shows the demo salon's
// settings, and what it saves comes back at the next opening. With
// BRINDEL_SHOTS set to a folder, the page is saved there as PNG once loaded.
class TestDemoSettings : public DemoPageTestCase
{
    Q_OBJECT

    ParamAppPage *open()
    {
        delete host;
        host = new PageHost(page);
        auto *param = host->open(new ParamAppPage(demo->salon().licenseKey));
        [&] { QTRY_VERIFY(param->isLoaded()); }();
        return param;
    }

private slots:
    void theDemoSalonsSettingsSavedAndShownAgain()
    {
        ParamAppPage *param = open();
        const ParamAppInfo settings = demo->salon().settings;
        QCOMPARE(param->formField(u"Nom du salon"_s)->text(), orEmpty(settings.nomSalon));
        QCOMPARE(param->formField(u"Heure d'ouverture"_s)->text(), orEmpty(settings.hreOuverture));
        QCOMPARE(param->formField(u"Politique supplémentaire sur la page de confirmation"_s)->text(),
                 u"Stationnement gratuit à l'arrière."_s);
        shot(u"parametres"_s);
        // The whole form, its counters and swatches.
        if (auto *scroll = param->body()->findChild<QScrollArea *>())
            shot(u"parametres-tout"_s, scroll->widget());

        FormFieldWidget *label = param->formField(u"Libellé note client 1"_s);
        label->textEdit()->setFocus();
        label->textEdit()->selectAll();
        QTest::keyClicks(label->editor(), u"Temperament"_s);
        FormFieldWidget *note = param->formField(u"Politique supplémentaire sur la page de confirmation"_s);
        note->editor()->setFocus();
        note->textEdit()->moveCursor(QTextCursor::End);
        QTest::keyClick(note->editor(), Qt::Key_Return);
        QTest::keyClicks(note->editor(), u"Merci !"_s);
        pressSaveIcon(param);
        QTRY_VERIFY(host->closed());
        QCOMPARE(host->result(), std::optional<QString>(u"saved"_s));
        QCOMPARE(orEmpty(demo->salon().settings.labelNote1), u"Temperament"_s);
        // The password and the hidden reminder went back as they were.
        QCOMPARE(orEmpty(demo->salon().settings.password), orEmpty(settings.password));
        QCOMPARE(orEmpty(demo->salon().settings.msgRappel), orEmpty(settings.msgRappel));

        param = open();
        QCOMPARE(param->formField(u"Libellé note client 1"_s)->text(), u"Temperament"_s);
        QCOMPARE(param->formField(u"Politique supplémentaire sur la page de confirmation"_s)->text(),
                 u"Stationnement gratuit à l'arrière.\nMerci !"_s);
    }
};

BRINDEL_TEST_MAIN(TestDemoSettings)
#include "tst_demosettings.moc"
