#include "widgets/keyboardfocus.h"

#include "widgets/fields/formfieldwidget.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>

namespace {

constexpr char kPageMark[] = "brindelPage";

bool takesTab(const QWidget *w, const QWidget *root)
{
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(root);
}

// A form field takes the focus for the editor it makes then.
bool isField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QPlainTextEdit *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const FormFieldWidget *>(w);
}

// The Tab stops under `root`, in the Tab order.
QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> stops;
    for (QWidget *w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && takesTab(w, root) && !stops.contains(w))
            stops.append(w);
    }
    return stops;
}

class ReturnPressesButtons : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat()
            || (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)).toInt() != 0)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        // A dialog's push buttons already answer Return as its default.
        if (auto *push = qobject_cast<QPushButton *>(button); push && push->autoDefault()
            && qobject_cast<QDialog *>(push->window()))
            return false;
        button->click();
        return true;
    }
};

} // namespace

QWidget *firstField(QWidget *root)
{
    if (!root)
        return nullptr;
    const QList<QWidget *> stops = tabStops(root);
    for (QWidget *w : stops) {
        if (isField(w))
            return w;
    }
    return stops.isEmpty() ? nullptr : stops.first();
}

bool focusFirstField(QWidget *root, Qt::FocusReason reason)
{
    QWidget *field = firstField(root);
    if (!field)
        return false;
    field->setFocus(reason);
    return true;
}

bool focusFirstFieldInError(QWidget *root)
{
    if (!root)
        return false;
    FormFieldWidget *first = nullptr;
    QPoint firstAt;
    const auto fields = root->findChildren<FormFieldWidget *>();
    for (FormFieldWidget *field : fields) {
        if (field->errorText().isEmpty() || !field->isVisible())
            continue;
        const QPoint at = field->mapTo(root, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = field;
            firstAt = at;
        }
    }
    if (!first)
        return false;
    // The message just shown makes the field taller once the layouts have
    // run, each level in its own posted event: they run now, or the scroll
    // would leave the message under the edge.
    for (QWidget *w = first; w; w = w->parentWidget())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *w = first->parentWidget(); w && w != root; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->ensureWidgetVisible(first, 0, 8);
    }
    // The editor itself: focusing the field would take the focus out of an
    // editor that has it and back, and a field's leave handling rewrites
    // what it holds. A focus that moves in only enters the field.
    first->editor()->setFocus(Qt::OtherFocusReason);
    return true;
}

void markAsPage(QWidget *page)
{
    page->setProperty(kPageMark, true);
}

QWidget *pageOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kPageMark).toBool())
            return w;
    }
    return widget ? widget->window() : nullptr;
}

void FocusReturn::remember()
{
    m_widget = QApplication::focusWidget();
}

bool FocusReturn::restore(Qt::FocusReason reason)
{
    if (!m_widget || !m_widget->isVisible() || !m_widget->isEnabled())
        return false;
    m_widget->setFocus(reason);
    return true;
}

bool cycleFocusWithin(QWidget *root, bool next)
{
    // A layer going away hands the focus back itself.
    if (!root->isVisible())
        return false;
    const QList<QWidget *> stops = tabStops(root);
    if (stops.isEmpty())
        return true;
    const int count = int(stops.size());
    int at = -1;
    for (QWidget *w = QApplication::focusWidget(); w && at < 0; w = w->parentWidget()) {
        at = int(stops.indexOf(w));
        if (w == root)
            break;
    }
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void installReturnPressesButtons()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new ReturnPressesButtons(qApp);
    qApp->installEventFilter(installed);
}
