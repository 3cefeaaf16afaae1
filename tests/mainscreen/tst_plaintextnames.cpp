#include "support/fakewebservice.h"
#include "support/mainscreenfixture.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/appwindow.h"
#include "mainscreen/frame/mainappbar.h"
#include "mainscreen/maincalendar.h"
#include "widgets/dialogs/choicemenu.h"
#include "widgets/dialogs/multiselectdialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

const QString kBold = QStringLiteral("<b>x</b>");

// A label lays out the characters it was given, tags included, rather than
// reading them as markup.
void checkShownAsText(QLabel *label, const QString &text)
{
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QVERIFY(label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(text));
}

} // namespace

// Names from the service are text wherever the main screen shows them: a
// groomer named "<b>x</b>" reads "<b>x</b>", not a bold x.
class TestPlainTextNames : public QObject, public MainScreenFixture
{
    Q_OBJECT

private slots:
    void init() { startFakeService(); }
    void cleanup() { closeScreen(); }

    void groomerNamesShowTheirCharacters()
    {
        salon.groomers[1].prenom = kBold; // the account's own
        salon.groomers[2].prenom = QStringLiteral("Chloé & Cie");
        open();
        MainAppBar *bar = main->appBar();
        checkShownAsText(bar->groomerName(), kBold);

        // The groomer menu; a button shows "&&" as one "&".
        bar->groomerButton()->click();
        QList<ChoiceMenu *> menus = openLayers<ChoiceMenu>(window);
        QCOMPARE(menus.size(), 1);
        QStringList entries;
        for (QPushButton *b : menus.first()->entries())
            entries << b->text();
        QCOMPARE(entries, (QStringList{"Émilie", kBold, "Chloé && Cie", "Tous"}));
        QTRY_VERIFY(!calendar().isLoadingCalendar);
        QVERIFY(menus.first()->choose(QStringLiteral("Tous")));
        QCOMPARE(main->mainSession().groomers().nomToiletteurSelected, QStringLiteral("Tous"));

        // The column titles under "Tous".
        QTRY_VERIFY(main->findChild<QWidget *>(QStringLiteral("groomerColumn2")));
        const QStringList names{"Émilie", kBold, "Chloé & Cie"};
        for (int i = 0; i < names.size(); ++i) {
            QWidget *column = main->findChild<QWidget *>(QStringLiteral("groomerColumn%1").arg(i));
            QVERIFY(column);
            checkShownAsText(column->findChild<QLabel *>(QStringLiteral("groomerName")), names[i]);
        }

        // The groomers shown under "Tous".
        bar->checkButton()->click();
        const QList<MultiSelectDialog *> dialogs = openLayers<MultiSelectDialog>(window);
        QCOMPARE(dialogs.size(), 1);
        QStringList rows;
        for (QCheckBox *row : dialogs.first()->rows())
            rows << row->text();
        QCOMPARE(rows, (QStringList{"Émilie", kBold, "Chloé && Cie"}));
    }
};

BRINDEL_TEST_MAIN(TestPlainTextNames)
#include "tst_plaintextnames.moc"
