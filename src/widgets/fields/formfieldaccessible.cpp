#include "widgets/fields/formfieldaccessible.h"

#include "widgets/fields/formfieldwidget.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>

namespace {

// Text only: a value interface would add a number with "Increase" and
// "Decrease" actions on the bus.
class FormFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface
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

    // A value that opens a picker or a list is pressed as a button is.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (field()->isActivatable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            field()->activate();
        else
            QAccessibleWidget::doAction(name);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (standsIn() && t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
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
};

QAccessibleInterface *formFieldFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("FormFieldWidget") && object && object->isWidgetType())
        return new FormFieldAccessible(static_cast<FormFieldWidget *>(object));
    return nullptr;
}

// The widget a Tab from `from` reaches, as Qt chooses it.
QWidget *nextTabStop(QWidget *from, bool next)
{
    QWidget *window = from->window();
    for (QWidget *w = next ? from->nextInFocusChain() : from->previousInFocusChain(); w && w != from;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled()
            && w->isVisibleTo(window) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

// A field reached by Tab makes its editor before the focus moves, so the
// focus lands on the editor at once: a screen reader hears one focus event,
// not the field's after its editor's.
class TabMakesEditors : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool backwards = key->key() == Qt::Key_Backtab
                               || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        if (auto *field = qobject_cast<FormFieldWidget *>(nextTabStop(static_cast<QWidget *>(watched), !backwards));
            field && !field->hasEditor())
            field->editor();
        return false;
    }
};

} // namespace

void installFormFieldAccessible()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QAccessible::installFactory(formFieldFactory);
    qApp->installEventFilter(new TabMakesEditors(qApp));
}
