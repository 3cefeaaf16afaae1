#include "widgets/accessiblerole.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFrame>
#include <QWidget>

namespace {

constexpr char kRoleProperty[] = "brindelAccessibleRole";

// A button read in another role (a menu's entry): still pressed, and
// checked when it is checkable.
class RoledButtonAccessible : public QAccessibleWidget
{
public:
    RoledButtonAccessible(QAbstractButton *button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    {
    }

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = QString(button()->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *roleFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid()) {
        // Qt reads a plain frame (a card, a bar, a line) as a window's frame.
        if (className != QLatin1String("QFrame"))
            return nullptr;
        auto *frame = static_cast<QFrame *>(object);
        const bool line = frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine;
        return new QAccessibleWidget(frame, line ? QAccessible::Separator : QAccessible::Pane);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(object))
        return new RoledButtonAccessible(button, QAccessible::Role(role.toInt()));
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

// After Qt's own, which it comes before when asked.
void installRoleFactory()
{
    static const bool installed = (QAccessible::installFactory(roleFactory), true);
    Q_UNUSED(installed);
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    installRoleFactory();
    widget->setProperty(kRoleProperty, int(role));
    // An interface made before this, while the widget was being built under
    // a running screen reader, would keep Qt's guess for good.
    if (QAccessible::isActive()) {
        QAccessibleInterface *made = QAccessible::queryAccessibleInterface(widget);
        if (made && made->role() != role)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}
