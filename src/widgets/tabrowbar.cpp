/*
 * Builds a row of flat tab buttons, one per caption, and keeps the current index. A click, or a
 * screen reader's press action, sets the index: this recolours the captions, updates the
 * "currentTab" property, tells screen readers which tabs changed selection and repaints the
 * underline. An accessibility factory, installed once, makes the buttons page tabs and the bar a
 * page tab list.
 */
#include "widgets/tabrowbar.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {

// Dynamic property, set by setCurrentIndex() and read by the accessible state.
const char *const kCurrentTab = "currentTab";

// A tab of the row: a flat button that a screen reader takes for a page tab.
class RowTabButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};

class RowTabAccessible : public QAccessibleWidget
{
public:
    explicit RowTabAccessible(QWidget *tab)
        : QAccessibleWidget(tab, QAccessible::PageTab)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        // Without an accessible name, the caption names the tab.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QAbstractButton *>(widget())->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        // Selection follows the property kept by setCurrentIndex().
        s.selected = widget()->property(kCurrentTab).toBool();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        // Press clicks the button, which leads through clicked() to setCurrentIndex().
        if (name == pressAction())
            static_cast<QAbstractButton *>(widget())->click();
        else
            QAccessibleWidget::doAction(name);
    }
};

// Matched by class name; RowTabButton has its own Q_OBJECT, so it reports that name. Any other
// object gets null and is left to the other factories.
QAccessibleInterface *rowTabFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("RowTabButton"))
        return new RowTabAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("TabRowBar"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::PageTabList);
    return nullptr;
}

} // namespace

TabRowBar::TabRowBar(const QStringList &captions, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The function-local static installs the factory once per process, when the first bar is
    // built.
    static const bool factory = (QAccessible::installFactory(rowTabFactory), true);
    Q_UNUSED(factory);
    QFont font = this->font();
    font.setPixelSize(14);
    for (int index = 0; index < captions.size(); ++index) {
        auto *tab = new RowTabButton(captions.at(index));
        tab->setFlat(true);
        tab->setFont(font);
        tab->setMinimumHeight(44);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(tab, &QPushButton::clicked, this, [this, index] { setCurrentIndex(index); });
        row->addWidget(tab);
        m_tabs.append(tab);
    }
    // m_current already starts at 0, so this sets the colours and the property without emitting
    // currentChanged; with no captions it does nothing.
    setCurrentIndex(0);
}

QString TabRowBar::tabText(int index) const
{
    // Out of range gives an empty string.
    return index >= 0 && index < count() ? m_tabs.at(index)->text() : QString();
}

void TabRowBar::setCurrentIndex(int index)
{
    if (index < 0 || index >= count())
        return;
    const bool changed = index != m_current;
    m_current = index;
    for (int i = 0; i < count(); ++i) {
        QPalette palette = m_tabs.at(i)->palette();
        palette.setColor(QPalette::ButtonText, i == index ? QColor(Qt::white) : QColor(255, 255, 255, 180));
        m_tabs.at(i)->setPalette(palette);
        const bool selected = i == index;
        // Only tabs whose selection flips get a state-change event marking `selected`; going from
        // tab 0 to tab 2 sends two events.
        if (m_tabs.at(i)->property(kCurrentTab).toBool() != selected) {
            m_tabs.at(i)->setProperty(kCurrentTab, selected);
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(m_tabs.at(i), changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    update();
    if (changed)
        emit currentChanged(index);
}

void TabRowBar::paintEvent(QPaintEvent *)
{
    // tab() returns null for an out-of-range index, as with no tabs, and then nothing is drawn.
    if (QAbstractButton *current = tab(m_current)) {
        QPainter painter(this);
        const QRect under = current->geometry();
        // The tab is a child, so its geometry is in the bar's coordinates: a 2-pixel white line
        // runs along the bar's bottom under it.
        painter.fillRect(QRect(under.left(), height() - 2, under.width(), 2), Qt::white);
    }
}

#include "tabrowbar.moc"
