#include "widgets/fields/formfieldaccessible.h"

#include "widgets/fields/formfieldwidget.h"

#include <QAccessibleWidget>

namespace {

class FormFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleValueInterface
{
public:
    explicit FormFieldAccessible(FormFieldWidget *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    FormFieldWidget *field() const { return static_cast<FormFieldWidget *>(widget()); }
    // Standing for its editor: not made yet.
    bool standsIn() const { return !field()->hasEditor(); }

    QAccessible::Role role() const override
    {
        return standsIn() ? QAccessible::EditableText : QAccessible::Grouping;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Value:
            return standsIn() ? field()->text() : QString();
        case QAccessible::Description:
            return field()->errorText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (standsIn()) {
            s.focusable = true;
            s.editable = !field()->isReadOnly();
            s.readOnly = field()->isReadOnly();
            s.multiLine = field()->kind() == FormFieldWidget::Kind::MultiLine;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (standsIn() && t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (standsIn() && t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: the value as it stands, no caret nor selection
    // until the editor is made.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // The value interface: the same text.
    QVariant currentValue() const override { return field()->text(); }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return QVariant(); }
    QVariant minimumValue() const override { return QVariant(); }
    QVariant minimumStepSize() const override { return QVariant(); }
};

QAccessibleInterface *formFieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("FormFieldWidget") && object && object->isWidgetType())
        return new FormFieldAccessible(static_cast<FormFieldWidget *>(object));
    return nullptr;
}

} // namespace

void installFormFieldAccessible()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(formFieldFactory);
}
