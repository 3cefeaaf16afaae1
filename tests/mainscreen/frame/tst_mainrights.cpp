/*
 * Checks, for each account type, whether a bottom-bar section or a drawer page opens directly,
 * asks for a password, shows a refusal alert or does nothing. The data rows pair seven account
 * types with six shared targets, plus three fixed rows per type. Each row sets the salon before
 * open(), starts on the "rappel" page with bottomIndex 5, clicks the target, and judges success by
 * navigation index, URL handoff count or the type of the top page. A second test covers a public
 * account whose settings reply is an empty list.
 */
#include "mainframetest.h"

#include "support/recordingurlhandoff.h"
#include "mainscreen/frame/mainbottombar.h"
#include "pages/export/exportpage.h"
#include "pages/settings/paramapppage.h"
#include "widgets/dialogs/alertdialog.h"

#include <QLabel>
#include <QLineEdit>

// Who may open which section or drawer page, by account type.
class TestMainRights : public MainFrameTest
{
    Q_OBJECT

private:
    // Collects the title text of each AlertDialog layer that has a label named alertTitle; layers
    // without one are skipped, so an empty list means no titled alert is showing.
    QStringList alertTitles()
    {
        QStringList titles;
        for (AlertDialog *a : layers<AlertDialog>()) {
            if (auto *title = a->findChild<QLabel *>(QStringLiteral("alertTitle")))
                titles << title->text();
        }
        return titles;
    }

private slots:
    void accessMatrix_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("outcome"); // open, password, refused, nothing

        // Six shared targets plus the three fixed rows give nine rows per type, so seven types
        // make 63 rows, named like "public / Soins" or "(empty) / Race".
        const QStringList targets = {"Client", "Race", "Soins", "Factures", "Paramètres", "Export CSV (Excel)"};
        const QList<std::pair<QString, QString>> types = {
            {"admin", "open"},      {"autonome", "open"}, {"public", "password"},
            {"user", "refused"},    {"single", "refused"}, {"", "nothing"}, {"gestion", "nothing"},
        };
        for (const auto &[type, outcome] : types) {
            const QString name = type.isEmpty() ? QStringLiteral("(empty)") : type;
            for (const QString &target : targets)
                QTest::newRow(qPrintable(name + " / " + target)) << type << target << outcome;
            // "Horaire" and, with a boarding groomer, "Pensions" open for every type.
            QTest::newRow(qPrintable(name + " / Horaire")) << type << "Horaire" << "open";
            QTest::newRow(qPrintable(name + " / Pensions")) << type << "Pensions" << "open";
            // "Pensions-none" clicks the Pensions section with boardingGroomers cleared, and is
            // refused for every type, admin included.
            QTest::newRow(qPrintable(name + " / Pensions without boarding")) << type << "Pensions-none"
                                                                             << "refused";
        }
    }

    void accessMatrix()
    {
        QFETCH(QString, type);
        QFETCH(QString, target);
        QFETCH(QString, outcome);
        // Records launched URLs instead of opening them; Factures counts as opened only when
        // exactly one URL was launched.
        RecordingUrlHandoff handoff;
        salon.accountType = type;
        const bool boarding = target != QLatin1String("Pensions-none");
        // This must happen before open() so the session loads without boarding groomers, which the
        // next comparison checks.
        if (!boarding)
            salon.boardingGroomers.clear();
        open();
        fake->reply(QStringLiteral("getRequete.php"), QStringLiteral("[]"));
        // "Pensions" opens with a boarding groomer only.
        QCOMPARE(main->mainSession().groomers().listToiletteurPension.isEmpty(), !boarding);
        QCOMPARE(main->mainSession().state().typeCompte, type);
        // Start away from the target section, on the calendar in the month view.
        main->frame().onSelectMore(QStringLiteral("rappel"));
        QCOMPARE(main->navigation().state().bottomIndex, 5);

        static const QStringList sections = {"Horaire", "Client", "Race", "Soins", "Pensions"};
        const QString sectionName = target == QLatin1String("Pensions-none") ? QStringLiteral("Pensions") : target;
        // The list order matches the bottom-bar item order, e.g. "Soins" gives 3 and "Factures"
        // gives -1, which sends the click to the drawer by label.
        const int section = int(sections.indexOf(sectionName));
        if (section >= 0)
            main->bottomBar()->items().at(section)->click();
        else
            clickDrawer(target);

        // Evaluated lazily so each branch can check it before and after the password is entered.
        const auto opened = [&] {
            if (section >= 0)
                return main->navigation().state().bottomIndex == section;
            if (target == QLatin1String("Factures"))
                return handoff.launched.size() == 1;
            if (target == QLatin1String("Export CSV (Excel)"))
                return qobject_cast<ExportPage *>(top()) != nullptr;
            return target == QStringLiteral("Paramètres") && qobject_cast<ParamAppPage *>(top()) != nullptr;
        };

        if (outcome == QLatin1String("open")) {
            QVERIFY(opened());
            QVERIFY(alertTitles().isEmpty());
        } else if (outcome == QLatin1String("password")) {
            QVERIFY(!opened());
            auto *field = window->findChild<QLineEdit *>(QStringLiteral("passwordField"));
            QVERIFY(field && field->isVisible());
            // A wrong password keeps the dialog; the salon's opens.
            field->setText(QStringLiteral("secret 1"));
            findButton(window, QStringLiteral("ouvrir"))->click();
            QVERIFY(field->isVisible());
            QVERIFY(!opened());
            field->setText(QStringLiteral("Secret 1"));
            findButton(window, QStringLiteral("ouvrir"))->click();
            // QTRY waits because the page opens only after the password is accepted.
            QTRY_VERIFY(opened());
        } else if (outcome == QLatin1String("refused")) {
            QVERIFY(!opened());
            QCOMPARE(alertTitles(), QStringList{"Accès refusé"});
            QVERIFY(visibleLabelTexts(window).contains("Vous n'avez pas l'autorisation sur cette section"));
            QVERIFY(findButton(window, QStringLiteral("fermer")));
            // A refusal leaves moreIndex at 10 and, for bottom-bar sections, bottomIndex at the
            // starting 5.
            QCOMPARE(main->navigation().state().moreIndex, 10);
            if (section >= 0)
                QCOMPARE(main->navigation().state().bottomIndex, 5);
        } else {
            QVERIFY(!opened());
            QVERIFY(alertTitles().isEmpty());
            QVERIFY(!window->findChild<QLineEdit *>(QStringLiteral("passwordField")));
            // "nothing" rows leave no alert, no password field, no navigation and no launched URL.
            QCOMPARE(main->navigation().state().bottomIndex, 5);
            QVERIFY(handoff.launched.isEmpty());
        }
    }

    // With an empty settings reply, a public account tapping the Client item is neither prompted
    // nor moved.
    void publicBeforeTheSettingsIsAskedNothing()
    {
        salon.accountType = QStringLiteral("public");
        salon.answer(*fake);
        fake->reply(CannedSalon::kSettings, FakeAnswer::text("[]"));
        openScreen(QStringLiteral("CLE"));
        QTRY_COMPARE(main->mainSession().state().typeCompte, QStringLiteral("public"));
        // Waits until the settings request was sent exactly once, so the click happens after the
        // session knows its type.
        QTRY_COMPARE(fake->count("getParam_V10.php"), 1);
        main->bottomBar()->items().at(1)->click();
        // Index 0 is where the screen sits after opening, so the click changed nothing.
        QCOMPARE(main->navigation().state().bottomIndex, 0);
        QVERIFY(!window->findChild<QLineEdit *>(QStringLiteral("passwordField")));
    }
};

BRINDEL_TEST_MAIN(TestMainRights)
#include "tst_mainrights.moc"
