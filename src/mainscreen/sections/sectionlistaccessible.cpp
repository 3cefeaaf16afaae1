/*
 * Gives each SectionListView an accessibility tree: the list, one item per model row, and under
 * each row one item per pressable button. Row and button items have no QObject of their own. They
 * are registered with QAccessible on first request, cached by index in hashes, and deleted when
 * the model resets, changes layout or gains, loses or moves rows, or when the item that owns them
 * is destroyed. Every item keeps a guarded pointer to the view and checks its row and button
 * against the model on each call, so a stale item reports empty text and an empty rect.
 * installSectionListAccessible registers the factory once.
 */
#include "mainscreen/sections/sectionlistaccessible.h"

#include "mainscreen/sections/sectionlistview.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

namespace {

// An empty rectangle stays empty instead of becoming a zero-size rectangle at the viewport's
// screen position.
QRect toScreen(const SectionListView *view, const QRect &inViewport)
{
    if (inViewport.isEmpty())
        return QRect();
    return QRect(view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

// The buttons a person can press: the drag handle only drags.
QList<int> pressableButtons(const SectionRow &row)
{
    // The result holds positions in row.buttons, so a child index maps through it. For buttons
    // [DragHandle, Edit, Delete] it gives [1, 2], and child 0 is button 1.
    QList<int> buttons;
    for (int i = 0; i < row.buttons.size(); ++i) {
        if (row.buttons.at(i).icon != RowIcon::DragHandle)
            buttons.append(i);
    }
    return buttons;
}

// An interface without an object of its own, standing for a part of the view.
class ViewPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ViewPartAccessible(SectionListView *view)
        : m_view(view)
    {
    }

    // The item has no QObject behind it; it stands for a region of the view.
    QObject *object() const override { return nullptr; }
    // The window comes from the view's top-level widget while the view still exists.
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the action interface is exposed.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

protected:
    QPointer<SectionListView> m_view;
};

class RowAccessible;

class RowButtonAccessible : public ViewPartAccessible
{
public:
    RowButtonAccessible(SectionListView *view, RowAccessible *row, int button)
        : ViewPartAccessible(view)
        , m_row(row)
        , m_button(button)
    {
    }

    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // A button whose rectangle is empty, either invalid or not laid out, is reported
        // offscreen.
        s.offscreen = rect().isEmpty();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override;

private:
    // A plain pointer to the owning row item, which deletes its button items in its own
    // destructor.
    RowAccessible *m_row;
    int m_button;
};

class RowAccessible : public ViewPartAccessible
{
public:
    RowAccessible(SectionListView *view, int row)
        : ViewPartAccessible(view)
        , m_row(row)
    {
    }
    ~RowAccessible() override
    {
        // The row owns the button items it registered and removes them from QAccessible as it
        // goes.
        for (QAccessible::Id id : std::as_const(m_buttons))
            QAccessible::deleteAccessibleInterface(id);
    }

    int row() const { return m_row; }
    SectionListView *view() const { return m_view; }

    // A row stays valid while the view exists and its index is below the model's current row
    // count.
    bool isValid() const override { return m_view && m_row < m_view->sectionModel()->rowCount(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return m_view->sectionModel()->row(m_row).accessibleText();
    }
    QRect rect() const override { return isValid() ? toScreen(m_view, m_view->rowRect(m_row)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        const bool current = m_view->currentIndex().row() == m_row;
        s.selectable = true;
        s.focusable = true;
        // Only the current row can be selected or focused; focus also needs the view itself to
        // have focus.
        s.selected = current && m_view->selectionModel()->isRowSelected(m_row, QModelIndex());
        s.focused = current && m_view->hasFocus();
        // Offscreen when the row's rectangle does not meet the visible viewport.
        s.offscreen = !m_view->viewport()->rect().intersects(m_view->rowRect(m_row));
        return s;
    }

    int childCount() const override
    {
        // The drag handle is left out of the count, so only buttons that can be pressed are
        // children.
        return isValid() ? int(pressableButtons(m_view->sectionModel()->row(m_row)).size()) : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Items are created on first request. The const_cast is needed because child() is const
        // while the cache is filled.
        if (!m_buttons.contains(index)) {
            // The child index counts pressable buttons only; the stored index is the button's
            // position in the row.
            const int button = pressableButtons(m_view->sectionModel()->row(m_row)).at(index);
            auto *self = const_cast<RowAccessible *>(this);
            self->m_buttons.insert(index, QAccessible::registerAccessibleInterface(
                                              new RowButtonAccessible(m_view, self, button)));
        }
        return QAccessible::accessibleInterface(m_buttons.value(index));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        // Reverse lookup by unique id; an item that is not one of this row's buttons gives -1.
        return m_buttons.key(id, -1);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Each button's screen rectangle is hit-tested in turn, which creates the button items
        // that have not been asked for yet.
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *button = child(i); button && button->rect().contains(x, y))
                return button;
        }
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString &name) override
    {
        if (!isValid())
            return;
        const QModelIndex index = m_view->sectionModel()->index(m_row);
        // Both actions make the row current first; focus then moves to the view, while press acts
        // on the row through pressRow.
        if (name == setFocusAction()) {
            m_view->setCurrentIndex(index);
            m_view->setFocus(Qt::OtherFocusReason);
        } else if (name == pressAction()) {
            m_view->setCurrentIndex(index);
            m_view->pressRow(m_row);
        }
    }

private:
    int m_row;
    QHash<int, QAccessible::Id> m_buttons;
};

bool RowButtonAccessible::isValid() const
{
    // The button index is checked against all of the row's buttons, drag handle included, in the
    // model's current data.
    return m_row->isValid() && m_button < m_view->sectionModel()->row(m_row->row()).buttons.size();
}

QAccessibleInterface *RowButtonAccessible::parent() const
{
    return m_row;
}

QString RowButtonAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    const RowButton button = m_view->sectionModel()->row(m_row->row()).buttons.at(m_button);
    if (t == QAccessible::Name)
        return button.accessibleName();
    if (t == QAccessible::Help)
        return button.tooltip.simplified();
    return QString();
}

QRect RowButtonAccessible::rect() const
{
    return isValid() ? toScreen(m_view, m_view->buttonRect(m_row->row(), m_button)) : QRect();
}

void RowButtonAccessible::doAction(const QString &name)
{
    // Only the press action acts, and only while the button is still valid.
    if (name == pressAction() && isValid())
        m_view->pressButton(m_row->row(), m_button);
}

class SectionListAccessible : public QAccessibleWidget
{
public:
    explicit SectionListAccessible(SectionListView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
        // Rows that move or go take their items with them.
        QAbstractItemModel *model = view->sectionModel();
        // The view is the connection context, so these connections end when the view is destroyed.
        const auto forget = [this] { clearRows(); };
        // Any of these signals drops every cached row item, and with each row its button items;
        // the next child() call builds fresh items for the new indexes.
        QObject::connect(model, &QAbstractItemModel::modelReset, view, forget);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, forget);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, view, forget);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, view, forget);
        QObject::connect(model, &QAbstractItemModel::rowsMoved, view, forget);
    }
    ~SectionListAccessible() override { clearRows(); }

    SectionListView *view() const { return static_cast<SectionListView *>(widget()); }

    int childCount() const override { return view()->sectionModel()->rowCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto *self = const_cast<SectionListAccessible *>(this);
        auto id = m_rows.constFind(index);
        if (id == m_rows.constEnd())
            id = self->m_rows.insert(index, QAccessible::registerAccessibleInterface(new RowAccessible(view(), index)));
        return QAccessible::accessibleInterface(*id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // The row number is read only from a list item whose parent is this list; anything else
        // gives -1.
        if (child && child->role() == QAccessible::ListItem && child->parent() == this)
            return static_cast<const RowAccessible *>(child)->row();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates and is mapped into the viewport before indexAt.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        // A focused child exists only while the view has focus and a current row.
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    void clearRows()
    {
        for (QAccessible::Id id : std::as_const(m_rows))
            QAccessible::deleteAccessibleInterface(id);
        m_rows.clear();
    }

    QHash<int, QAccessible::Id> m_rows;
};

QAccessibleInterface *sectionListFactory(const QString &className, QObject *object)
{
    // Only widgets whose class name is "SectionListView" get this interface; for anything else the
    // factory returns null and leaves it to other factories.
    if (className == QLatin1String("SectionListView") && object && object->isWidgetType())
        return new SectionListAccessible(static_cast<SectionListView *>(object));
    return nullptr;
}

} // namespace

void installSectionListAccessible()
{
    // The static's initializer runs installFactory once, on the first call; later calls do
    // nothing.
    static const bool installed = (QAccessible::installFactory(sectionListFactory), true);
    Q_UNUSED(installed);
}
