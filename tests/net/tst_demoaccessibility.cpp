/*
 * Checks what a screen reader gets from each page the demo service can feed. Each test opens a
 * page through the host from DemoPageTestCase and waits until loadedAndFilled reports its loads
 * answered. The first test then walks the accessibility tree down from the page with review, which
 * collects one line per fault; isInteractive and isPressable choose which roles need a name or a
 * press action, and shownValue gives the text a field shows so review can compare it with the
 * tree's Value. The second test finds a field by its label and compares the accessible names of
 * the buttons inside it with an expected list, in order.
 */
#include "demopagetestcase.h"
#include "support/testenv.h"
#include "support/widgettest.h"

#include "app/loginpage.h"
#include "net/webservice.h"
#include "pages/animal/animalpage.h"
#include "pages/appointment/casehorairepage.h"
#include "pages/breed/racepage.h"
#include "pages/client/clientpage.h"
#include "pages/expense/depensepage.h"
#include "pages/export/exportpage.h"
#include "pages/service/soinspage.h"
#include "pages/settings/paramapppage.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/busyoverlay.h"
#include "widgets/fields/formfieldwidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// What a person presses, types in or chooses.
bool isInteractive(QAccessible::Role role)
{
    // Roles a person acts on, each of which must carry a name; ListItem and PageTab are here
    // because a person picks them.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// What a person presses.
bool isPressable(QAccessible::Role role)
{
    // A narrower set than isInteractive: editable text, spin boxes, sliders, list items and links
    // need a name but are not required to offer an action.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
        return true;
    default:
        return false;
    }
}

// The text a field holds on screen, if `object` is a field.
std::optional<QString> shownValue(QObject *object)
{
    // A field with an editor falls through to the casts below and gets nullopt unless it is itself
    // a line edit or combo box, so its shown text is only compared where a matching object is
    // found.
    if (auto *field = qobject_cast<FormFieldWidget *>(object); field && !field->hasEditor())
        return field->text();
    // Any echo mode other than Normal falls through to nullopt, so masked text is never required
    // as a Value.
    if (auto *line = qobject_cast<QLineEdit *>(object); line && line->echoMode() == QLineEdit::Normal)
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(object))
        return combo->currentText();
    return std::nullopt;
}

// A screen reader's review of what shows: every node's name, role, states
// and value; a list's first rows stand for the rest.
void review(QAccessibleInterface *node, const QString &path, QStringList &faults, int &nodes)
{
    // An invisible node is skipped with its whole subtree and is not counted in nodes.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    ++nodes;
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name).trimmed();
    QObject *object = node->object();
    // For example, from path "client", a QLineEdit named "nom" gives "client/QLineEdit#nom", and a
    // node with no QObject gives "client/item".
    const QString where = path + u'/' + (object ? QString::fromLatin1(object->metaObject()->className()) : u"item"_s)
                          + (object && !object->objectName().isEmpty() ? u'#' + object->objectName() : QString());
    if (isInteractive(role) && name.isEmpty())
        faults << where + u" has no name"_s;
    // What a screen reader would misread: a part of the page taken for a
    // window's frame, a button that cannot be pressed, a text field that
    // also offers a number to increase.
    if (role == QAccessible::Border || role == QAccessible::Window)
        faults << where + u" is read as a window's frame"_s;
    // Disabled controls are exempt; an action interface listing no actions is a fault just as a
    // missing one.
    if (isPressable(role) && !node->state().disabled
        && (!node->actionInterface() || node->actionInterface()->actionNames().isEmpty()))
        faults << where + u" cannot be pressed"_s;
    if (role == QAccessible::EditableText && node->valueInterface())
        faults << where + u" offers a number"_s;
    // An activatable field must list the press action by that exact name; any other action does
    // not count.
    if (auto *field = qobject_cast<FormFieldWidget *>(object); field && field->isActivatable()
        && (!node->actionInterface()
            || !node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())))
        faults << where + u" opens a list but cannot be pressed"_s;
    // An empty shown value is not compared, so a blank field with no Value text passes.
    if (const std::optional<QString> value = shownValue(object); value && !value->isEmpty()
        && node->text(QAccessible::Value) != *value)
        faults << where + u" hides its value \""_s + *value + u'"';
    const int count = node->childCount();
    // Only lists and tables are cut: a list of 150 rows reviews rows 0 to 19 with their subtrees,
    // while every other role reviews all its children.
    const int shown = role == QAccessible::List || role == QAccessible::Table ? qMin(count, 20) : count;
    for (int i = 0; i < shown; ++i)
        review(node->child(i), where, faults, nodes);
}

} // namespace

// Every page read through the accessibility bus once loaded on the demo
// service: no control without a name, no field without its value, no part
// read in a role it does not have.
class TestDemoAccessibility : public DemoPageTestCase
{
    Q_OBJECT

    Page *openPage(const QString &which)
    {
        // Maps a row's page name to a page opened through the host; a name not listed gives
        // nullptr, which the caller's QVERIFY stops on.
        const DemoSalon &salon = demo->salon();
        if (which == u"connexion")
            return host->open(new LoginPage(false));
        if (which == u"paramètres")
            return host->open(new ParamAppPage(salon.licenseKey));
        if (which == u"rendez-vous") {
            // id ends as the first cell with non-empty extras, since later matches are ignored
            // once it is set; with none it stays empty.
            QString id;
            for (const CaseHoraire &cell : salon.cells) {
                if (!orEmpty(cell.codeSoinsExtras).isEmpty() && id.isEmpty())
                    id = orEmpty(cell.idCaseHoraire);
            }
            // groomerIds() puts "1001" last, so first() is the demo's first groomer, given as both
            // groomer arguments; the start is today at 09:00.
            return host->open(new CaseHorairePage(id, {}, groomerNames(), groomerIds(), groomerIds().first(),
                                                  groomerIds().first(), salon.licenseKey,
                                                  QDateTime(salon.today, QTime(9, 0)), salon.settings, u"0"_s,
                                                  QString(), QString(), QString()));
        }
        // The same arguments as the row above, with "0" in place of a cell id.
        if (which == u"nouveau rendez-vous")
            return host->open(new CaseHorairePage(u"0"_s, {}, groomerNames(), groomerIds(), groomerIds().first(),
                                                  groomerIds().first(), salon.licenseKey,
                                                  QDateTime(salon.today, QTime(9, 0)), salon.settings, u"0"_s,
                                                  QString(), QString(), QString()));
        if (which == u"export")
            return host->open(new ExportPage(salon.licenseKey, groomerIds(), groomerNames(), salon.settings));
        if (which == u"client")
            return host->open(new ClientPage(orEmpty(salon.clients.first().idClient), salon.licenseKey, u"admin"_s,
                                             groomerIds(), groomerNames(), {}, {}, salon.settings));
        if (which == u"animal")
            return host->open(new AnimalPage(u"402"_s, u"302"_s, salon.licenseKey, salon.settings, groomerNames()));
        if (which == u"race")
            return host->open(new RacePage(u"7"_s, salon.licenseKey));
        if (which == u"soin")
            return host->open(new SoinsPage(u"3"_s, salon.licenseKey, u"CC"_s, u"Chien"_s));
        if (which == u"dépense")
            return host->open(new DepensePage(u"51"_s, salon.licenseKey, salon.settings));
        if (which == u"liste d'attente")
            return host->open(new AttentePage(u"31"_s, {}, groomerNames(), groomerIds(), groomerIds().first(),
                                              salon.licenseKey, salon.settings, u"0"_s));
        return nullptr;
    }

private slots:
    void everyControlIsNamedAndEveryFieldRead_data()
    {
        QTest::addColumn<QString>("page");
        // Row names are the UTF-8 page names, the same strings openPage compares, so a name it
        // does not know fails at QVERIFY(opened).
        for (const char *page : {"connexion", "paramètres", "rendez-vous", "nouveau rendez-vous", "client",
                                 "animal", "race", "soin", "dépense", "liste d'attente", "export"})
            QTest::newRow(page) << QString::fromUtf8(page);
    }

    void everyControlIsNamedAndEveryFieldRead()
    {
        QFETCH(QString, page);
        Page *opened = openPage(page);
        QVERIFY(opened);
        // Allows up to 10 s for the loads; the 100 ms wait after it processes queued events before
        // the tree is read.
        QTRY_VERIFY_WITH_TIMEOUT(loadedAndFilled(opened), 10000);
        QTest::qWait(100);
        QStringList faults;
        int nodes = 0;
        // The page name is the root of every path, so each fault line starts with the row's page.
        review(QAccessible::queryAccessibleInterface(opened), page, faults, nodes);
        // More than 10 reviewed nodes guards against a tree that is missing or hidden, which would
        // otherwise pass with no faults.
        QVERIFY(nodes > 10);
        // All faults are reported together, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The buttons at a field's ends are named by what they do to that field:
    // a list's arrow by the field it fills, the two clearing buttons apart.
    void fieldButtonsAreNamedByTheirField_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        // The expected accessible names, in the order findChildren returns the buttons.
        QTest::addColumn<QStringList>("buttons");
        const QString swap = QStringLiteral("Inverser les numéros de téléphone");
        QTest::newRow("appointment, animal") << "rendez-vous" << "Nom animal" << QStringList{"Nom animal"};
        QTest::newRow("appointment, groomer") << "rendez-vous" << "Toil. préf." << QStringList{"Toil. préf."};
        QTest::newRow("new appointment, home phone")
            << "nouveau rendez-vous" << "fixe" << QStringList{swap, "Effacer le client (fixe)"};
        QTest::newRow("new appointment, mobile")
            << "nouveau rendez-vous" << "cellulaire" << QStringList{swap, "Effacer le client (cellulaire)"};
        QTest::newRow("waiting list, animal") << "liste d'attente" << "Nom animal" << QStringList{"Nom animal"};
        QTest::newRow("waiting list, home phone")
            << "liste d'attente" << "fixe" << QStringList{swap, "Effacer le client (fixe)"};
        QTest::newRow("waiting list, mobile")
            << "liste d'attente" << "cellulaire" << QStringList{swap, "Effacer le client (cellulaire)"};
        QTest::newRow("animal, groomer") << "animal" << "Toil. préf." << QStringList{"Toil. préf."};
    }

    // Fails when no field has the label; if several have it, the last one found is checked.
    void fieldButtonsAreNamedByTheirField()
    {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QStringList, buttons);
        Page *opened = openPage(page);
        QVERIFY(opened);
        QTRY_VERIFY_WITH_TIMEOUT(loadedAndFilled(opened), 10000);
        FormFieldWidget *found = nullptr;
        for (FormFieldWidget *candidate : opened->findChildren<FormFieldWidget *>()) {
            if (candidate->label() == field)
                found = candidate;
        }
        QVERIFY2(found, qPrintable(field));
        QStringList names;
        // findChildren searches recursively, so every button nested in the field counts, and
        // QCOMPARE needs the exact count and order.
        for (QAbstractButton *button : found->findChildren<QAbstractButton *>())
            names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        QCOMPARE(names, buttons);
    }
};

BRINDEL_TEST_MAIN(TestDemoAccessibility)
#include "tst_demoaccessibility.moc"
