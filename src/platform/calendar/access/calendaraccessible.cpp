/*
 * Exposes the calendar widget to Qt accessibility. A factory gives CalendarWidget a table
 * interface whose children are the calendar's accessible items, followed by its real child
 * widgets. Each item interface keeps only the calendar and the item's key, and it asks the
 * calendar for the item again at every query. The table caches one registered interface id per key
 * and deletes the ones still registered when it is destroyed. Events pass through a replaceable
 * hook, and QAccessible::updateAccessibility is used when no hook is set.
 */
#include "platform/calendar/access/calendaraccessible.h"

#include "platform/calendar/calendarwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

class CalendarAccessible;

// One item of the calendar, found again by its key at each question: it is
// valid while the calendar shows it.
class CalendarItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // A QPointer holds the calendar, so the item reports nothing once the widget is deleted.
    CalendarItemAccessible(CalendarWidget *calendar, const QString &key)
        : m_calendar(calendar)
        , m_key(key)
    {
    }

    bool isValid() const override { return item().has_value(); }
    // Items are not QObjects, so no object backs them.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_calendar ? m_calendar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_calendar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const std::optional<CalendarAccessibleItem> it = item();
        // Only the Name text is given: the item's spoken name.
        return it && t == QAccessible::Name ? it->name : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const std::optional<CalendarAccessibleItem> it = item();
        if (!it || !m_calendar)
            return {};
        // The item's rect is in widget coordinates and is mapped to global screen coordinates
        // here. Its size is rounded to whole pixels.
        return QRect(m_calendar->mapToGlobal(it->rect.topLeft().toPoint()), it->rect.size().toSize());
    }
    // Entries act as buttons and day headers as column headers. Time cells and month cells fall
    // through to Cell.
    QAccessible::Role role() const override
    {
        const std::optional<CalendarAccessibleItem> it = item();
        if (it && it->target == CalendarTarget::Entry)
            return QAccessible::Button;
        if (it && it->target == CalendarTarget::DayHeader)
            return QAccessible::ColumnHeader;
        return QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // The item is invisible once the calendar no longer lists its key.
        s.invisible = !isValid();
        s.focusable = true;
        // The item is focused only when the widget has focus and its keyboard key is this item's
        // key.
        s.focused = m_calendar && m_calendar->hasFocus() && m_calendar->focusedItemKey() == m_key;
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is the only extra interface offered.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        const std::optional<CalendarAccessibleItem> it = item();
        // Pressing taps the centre of the item's rect, so it runs the same path as a touch.
        if (it && action == pressAction() && m_calendar)
            m_calendar->tapAt(it->rect.center());
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    QString key() const { return m_key; }

    CalendarWidget *calendar() const { return m_calendar.data(); }

private:
    std::optional<CalendarAccessibleItem> item() const
    {
        return m_calendar ? m_calendar->accessibleItem(m_key) : std::nullopt;
    }

    QPointer<CalendarWidget> m_calendar;
    QString m_key;
};

class CalendarAccessible : public QAccessibleWidget
{
public:
    explicit CalendarAccessible(CalendarWidget *calendar)
        : QAccessibleWidget(calendar, QAccessible::Table)
    {
    }

    ~CalendarAccessible() override
    {
        // Only ids whose interface is still registered are deleted.
        for (QAccessible::Id id : std::as_const(m_children)) {
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override
    {
        // The items come first, and the widget's own children follow after them.
        return int(calendar()->accessibleItems().size()) + QAccessibleWidget::childCount();
    }

    QAccessibleInterface *child(int index) const override
    {
        const QList<CalendarAccessibleItem> items = calendar()->accessibleItems();
        if (index >= 0 && index < items.size())
            return itemInterface(items.at(index).key);
        // An index past the items is shifted to a widget child. Example: with 5 items, index 6
        // gives widget child 1.
        return QAccessibleWidget::child(index - int(items.size()));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // dynamic_cast picks out item interfaces. An item of another calendar is not a child here.
        if (const auto *item = dynamic_cast<const CalendarItemAccessible *>(child)) {
            if (item->calendar() != calendar())
                return -1;
            return calendar()->accessibleItemIndex(item->key());
        }
        const int widgetIndex = QAccessibleWidget::indexOfChild(child);
        // A widget child's own index is moved past the items.
        return widgetIndex < 0 ? -1 : widgetIndex + int(calendar()->accessibleItems().size());
    }

    // The item the keyboard stands on, while the calendar has the focus.
    QAccessibleInterface *focusChild() const override
    {
        if (!calendar()->hasFocus())
            return nullptr;
        const QString key = calendar()->focusedItemKey();
        return calendar()->accessibleItemIndex(key) >= 0 ? itemInterface(key) : nullptr;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point is mapped into widget coordinates. The first item in list order whose rect
        // holds it wins, and the widget's children are asked only when none does.
        const QPoint local = calendar()->mapFromGlobal(QPoint(x, y));
        for (const CalendarAccessibleItem &it : calendar()->accessibleItems()) {
            if (it.rect.contains(local))
                return itemInterface(it.key);
        }
        return QAccessibleWidget::childAt(x, y);
    }

private:
    CalendarWidget *calendar() const { return static_cast<CalendarWidget *>(widget()); }

    // Hands out the cached interface for a key while its id is still registered. Otherwise it
    // makes and registers a new one, and the insert replaces the old id. The registry owns
    // registered interfaces.
    QAccessibleInterface *itemInterface(const QString &key) const
    {
        const auto it = m_children.constFind(key);
        if (it != m_children.constEnd()) {
            if (QAccessibleInterface *known = QAccessible::accessibleInterface(*it))
                return known;
        }
        auto *made = new CalendarItemAccessible(calendar(), key);
        m_children.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // mutable because the interfaces are made lazily from const queries.
    mutable QHash<QString, QAccessible::Id> m_children;
};

// A function-local static, so the hook starts out null and one reference both reads and replaces
// it.
void (*&announcer())(QAccessibleEvent *)
{
    static void (*hook)(QAccessibleEvent *) = nullptr;
    return hook;
}

QAccessibleInterface *calendarFactory(const QString &className, QObject *object)
{
    // The class name and the widget check are made before the static_cast to CalendarWidget.
    if (className == QLatin1String("CalendarWidget") && object && object->isWidgetType())
        return new CalendarAccessible(static_cast<CalendarWidget *>(object));
    return nullptr;
}

} // namespace

void installCalendarAccessibility()
{
    // The static's initialiser runs once, so the factory is installed only once however often this
    // is called.
    static const bool installed = [] {
        QAccessible::installFactory(calendarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCalendarEvent(QAccessibleEvent *event)
{
    // A set hook takes the event instead of the accessibility bus.
    if (announcer())
        announcer()(event);
    else
        QAccessible::updateAccessibility(event);
}

void setCalendarAnnouncer(void (*hook)(QAccessibleEvent *))
{
    announcer() = hook;
}
