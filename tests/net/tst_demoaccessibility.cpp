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
#include "pages/service/soinspage.h"
#include "pages/settings/paramapppage.h"
#include "pages/waitinglist/attentepage.h"
#include "widgets/busyoverlay.h"
#include "widgets/fields/formfieldwidget.h"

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

// The text a field holds on screen, if `object` is a field.
std::optional<QString> shownValue(QObject *object)
{
    if (auto *field = qobject_cast<FormFieldWidget *>(object); field && !field->hasEditor())
        return field->text();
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
    if (!node || !node->isValid() || node->state().invisible)
        return;
    ++nodes;
    const QAccessible::Role role = node->role();
    const QString name = node->text(QAccessible::Name).trimmed();
    QObject *object = node->object();
    const QString where = path + u'/' + (object ? QString::fromLatin1(object->metaObject()->className()) : u"item"_s)
                          + (object && !object->objectName().isEmpty() ? u'#' + object->objectName() : QString());
    if (isInteractive(role) && name.isEmpty())
        faults << where + u" has no name"_s;
    if (const std::optional<QString> value = shownValue(object); value && !value->isEmpty()
        && node->text(QAccessible::Value) != *value)
        faults << where + u" hides its value \""_s + *value + u'"';
    const int count = node->childCount();
    const int shown = role == QAccessible::List || role == QAccessible::Table ? qMin(count, 20) : count;
    for (int i = 0; i < shown; ++i)
        review(node->child(i), where, faults, nodes);
}

} // namespace

// Every page read through the accessibility bus once loaded on the demo
// service: no control without a name, no field without its value.
class TestDemoAccessibility : public DemoPageTestCase
{
    Q_OBJECT

    QStringList groomerNames() const
    {
        QStringList noms;
        for (const ToiletteurInfo &t : demo->salon().groomers)
            noms << orEmpty(t.prenomToiletteur);
        return noms << u"Tous"_s;
    }
    QStringList groomerIds() const
    {
        QStringList ids;
        for (const ToiletteurInfo &t : demo->salon().groomers)
            ids << orEmpty(t.idToiletteur);
        return ids << u"1001"_s;
    }

    Page *openPage(const QString &which)
    {
        const DemoSalon &salon = demo->salon();
        if (which == u"connexion")
            return host->open(new LoginPage(false));
        if (which == u"paramètres")
            return host->open(new ParamAppPage(salon.licenseKey));
        if (which == u"rendez-vous") {
            QString id;
            for (const CaseHoraire &cell : salon.cells) {
                if (!orEmpty(cell.codeSoinsExtras).isEmpty() && id.isEmpty())
                    id = orEmpty(cell.idCaseHoraire);
            }
            return host->open(new CaseHorairePage(id, {}, groomerNames(), groomerIds(), groomerIds().first(),
                                                  groomerIds().first(), salon.licenseKey,
                                                  QDateTime(salon.today, QTime(9, 0)), salon.settings, u"0"_s,
                                                  QString(), QString(), QString()));
        }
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

    // Its loads answered: no busy veil, and a field holding a value.
    static bool loaded(Page *page)
    {
        const auto overlays = page->findChildren<BusyOverlay *>();
        for (BusyOverlay *overlay : overlays) {
            if (overlay->isBusy())
                return false;
        }
        const auto fields = page->findChildren<FormFieldWidget *>();
        for (FormFieldWidget *field : fields) {
            if (field->isVisible() && !field->text().isEmpty())
                return true;
        }
        return fields.isEmpty();
    }

private slots:
    void everyControlIsNamedAndEveryFieldRead_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"connexion", "paramètres", "rendez-vous", "client", "animal", "race", "soin",
                                 "dépense", "liste d'attente"})
            QTest::newRow(page) << QString::fromUtf8(page);
    }

    void everyControlIsNamedAndEveryFieldRead()
    {
        QFETCH(QString, page);
        Page *opened = openPage(page);
        QVERIFY(opened);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(opened), 10000);
        QTest::qWait(100);
        QStringList faults;
        int nodes = 0;
        review(QAccessible::queryAccessibleInterface(opened), page, faults, nodes);
        QVERIFY(nodes > 10);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

BRINDEL_TEST_MAIN(TestDemoAccessibility)
#include "tst_demoaccessibility.moc"
