/*
 * Shows one calendar view, chosen by the controller's view, and turns the pointer and keyboard
 * into reports. Controller and data-source signals only set dirty flags and schedule a repaint.
 * Work is done lazily in the chain ensureIndex → ensureLayout → ensureAccessibleItems, which
 * painting, hit tests and key focus each call first. Presses become taps, long presses, swipes or,
 * in the column views, resizes of timed entries. Keys move a focus that follows layout rebuilds
 * and is announced to screen readers. When a controller is swapped or destroyed, its view, date
 * and selection carry over, falling back to the widget's own controller.
 */
#include "platform/calendar/calendarwidget.h"

#include "platform/calendar/access/calendaraccessible.h"
#include "platform/calendar/calendardates.h"
#include "platform/calendar/calendarnavigationbutton.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QtMath>

#include <utility>

namespace {
// Pixels from a timed box's top or bottom edge within which a press resizes. Boxes under 3 × 6 =
// 18 px tall cannot be resized.
constexpr double resizeGrip = 6;
// Resized times snap to the nearest five minutes, and an entry keeps at least five minutes.
constexpr int resizeSnapMinutes = 5;

// The three column views share the m_day layout.
bool isDayView(CalendarView v)
{
    return v == CalendarView::Day || v == CalendarView::Week || v == CalendarView::WorkWeek;
}

// The scroll position that shows [from, to] in a view `extent` long, moved
// as little as it can; the start wins when both ends cannot show.
double scrollToShow(double position, double extent, double from, double to)
{
    // Example: position 100, extent 200 and the range [250, 350] give 150; for [50, 400] the end
    // first moves it to 200, then the start wins with 50.
    if (to > position + extent)
        position = to - extent;
    if (from < position)
        position = from;
    return position;
}

void scrollBarToShow(QScrollBar *bar, double extent, double from, double to)
{
    // A hidden bar is left as is; the new value is floored to whole pixels.
    if (bar->isVisible())
        bar->setValue(int(qFloor(scrollToShow(bar->value(), extent, from, to))));
}
} // namespace

CalendarWidget::CalendarWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    installCalendarAccessibility();
    // The widget's own controller starts in the week view and is the fallback whenever no other
    // controller is set.
    m_ownController = new CalendarController(this);
    m_ownController->setView(CalendarView::Week);
    m_controller = m_ownController;
    connectController();
    pushNavigationContext();

    // The bars stay hidden until placeScrollBars finds the layout needs them.
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_vbar->hide();
    m_hbar->hide();
    // Tab leaves the calendar: its scroll bars follow the keyboard's focus.
    m_vbar->setFocusPolicy(Qt::NoFocus);
    m_hbar->setFocusPolicy(Qt::NoFocus);
    connect(m_vbar, &QScrollBar::valueChanged, this, &CalendarWidget::scrolled);
    connect(m_hbar, &QScrollBar::valueChanged, this, &CalendarWidget::scrolled);
    // After the calendar in the Tab order.
    m_back = new CalendarNavigationButton(this);
    m_forward = new CalendarNavigationButton(this);
    m_back->hide();
    m_forward->hide();
    connect(m_back, &QAbstractButton::clicked, this, [this] { backward(); });
    connect(m_forward, &QAbstractButton::clicked, this, [this] { forward(); });

    // Single-shot: started by a left press and stopped by moving, releasing, a right press or a
    // context menu.
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(longPressMs);
    connect(&m_longPressTimer, &QTimer::timeout, this, &CalendarWidget::onLongPressTimeout);
}

CalendarWidget::~CalendarWidget()
{
    // The own controller is a child and dies after this class's members, in
    // QWidget's destructor: its destroyed() must not reach them.
    disconnect(m_ownController, nullptr, this, nullptr);
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    if (m_scaleGroup) {
        disconnect(m_scaleGroup, nullptr, this, nullptr);
        m_scaleGroup->remove(this);
        Q_EMIT m_scaleGroup->memberChanged(this);
    }
}

void CalendarWidget::setController(CalendarController *controller)
{
    // Null hands control back to the widget's own controller.
    if (!controller)
        controller = m_ownController;
    if (controller == m_controller)
        return;
    CalendarController *old = m_controller;
    if (old)
        disconnect(old, nullptr, this, nullptr);
    m_controller = controller;
    // Once shown, the new controller takes the old one's view, date and selection. Before the
    // first show, it takes them only where it has none of its own.
    if (old) {
        if (m_shown || !controller->hasView())
            controller->setView(old->view());
        if (m_shown || !controller->displayDate().isValid())
            controller->setDisplayDate(old->displayDate());
        if (m_shown || !controller->selectedDate().isValid())
            controller->setSelectedDate(old->selectedDate());
    }
    connectController();
    pushNavigationContext();
    holdSelectionInMonth();
    invalidate();
    scheduleReport();
}

// m_controller must already be set. rememberShown runs first, so the destroyed() fallback has
// values even if no signal ever arrives.
void CalendarWidget::connectController()
{
    rememberShown();
    connect(m_controller, &CalendarController::viewChanged, this, [this] {
        holdSelectionInMonth();
        rememberShown();
        // A new view starts its month agenda at the top.
        m_agendaScroll = 0;
        invalidate();
        scheduleReport();
    });
    connect(m_controller, &CalendarController::displayDateChanged, this, [this] {
        holdSelectionInMonth();
        rememberShown();
        invalidate();
        scheduleReport();
    });
    connect(m_controller, &CalendarController::selectedDateChanged, this, [this] {
        rememberShown();
        // Only the month's agenda is laid out from the selection; the other
        // views draw it over their layout.
        if (view() == CalendarView::Month) {
            m_agendaScroll = 0;
            invalidate();
        } else {
            update();
        }
    });
    // An owner may drop its controller before handing the next one: keep
    // showing what it held.
    connect(m_controller, &QObject::destroyed, this, [this] {
        // The own controller picks up what was last shown, so the screen does not jump when an
        // owner's controller dies.
        m_controller = m_ownController;
        m_ownController->setView(m_shownView);
        m_ownController->setDisplayDate(m_shownDate);
        m_ownController->setSelectedDate(m_shownSelected);
        connectController();
        pushNavigationContext();
        invalidate();
    });
}

void CalendarWidget::holdSelectionInMonth()
{
    // Acts only after the first show and only in the month view. The selectedDateChanged this may
    // emit re-lays out the agenda.
    if (!m_shown || view() != CalendarView::Month)
        return;
    const QDate day = monthAgendaDay(selectedDate().date(), displayDate().date(), QDate::currentDate());
    if (day.isValid() && day != selectedDate().date())
        m_controller->setSelectedDate(QDateTime(day, QTime(0, 0)));
}

void CalendarWidget::rememberShown()
{
    m_shownView = m_controller->view();
    m_shownDate = m_controller->displayDate();
    m_shownSelected = m_controller->selectedDate();
}

void CalendarWidget::pushNavigationContext()
{
    // The controller is told the timeline's day count and the month's week count from the
    // settings.
    m_controller->setTimelineDays(m_settings.timeSlot.numberOfDays);
    m_controller->setMonthWeeks(m_settings.month.numberOfWeeks);
}

QDateTime CalendarWidget::displayDate() const
{
    const QDateTime d = m_controller->displayDate();
    // With no date on the controller, today at midnight is shown.
    return d.isValid() ? d : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QList<QDate> CalendarWidget::visibleDates() const
{
    return CalendarDates::visibleDates(view(), displayDate().date(), m_settings.hiddenWeekdays,
                                       m_settings.timeSlot.numberOfDays, m_settings.month.numberOfWeeks);
}

QDate CalendarWidget::agendaDay()
{
    ensureLayout();
    // Outside a month layout there is no agenda day, and an invalid date is returned.
    return m_layoutView == CalendarView::Month ? m_month.agendaDay : QDate();
}

void CalendarWidget::setDataSource(CalendarDataSource *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &CalendarDataSource::dataChanged, this, &CalendarWidget::invalidateData);
        connect(m_source, &CalendarDataSource::appended, this, &CalendarWidget::onAppended);
        connect(m_source, &CalendarDataSource::entriesChanged, this, &CalendarWidget::onEntriesChanged);
        // A deleted source also triggers a full re-read.
        connect(m_source, &QObject::destroyed, this, &CalendarWidget::invalidateData);
    }
    invalidateData();
}

void CalendarWidget::setSettings(const CalendarSettings &settings)
{
    // The owner hands them again at each redraw: the same ones keep the
    // layout and the accessible items a screen reader walks.
    if (settings == m_settings)
        return;
    // These three fields feed visibleDates, so only they can change the dates reported to the
    // owner.
    const bool datesMayChange = settings.hiddenWeekdays != m_settings.hiddenWeekdays
        || settings.timeSlot.numberOfDays != m_settings.timeSlot.numberOfDays
        || settings.month.numberOfWeeks != m_settings.month.numberOfWeeks;
    // The minimum entry length is passed to the index, so a change forces a full re-read.
    const bool reindex = settings.timeSlot.minimumEntryMinutes != m_settings.timeSlot.minimumEntryMinutes;
    m_settings = settings;
    pushNavigationContext();
    if (reindex)
        m_dataDirty = true;
    invalidate();
    if (datesMayChange)
        scheduleReport();
}

// Copies the settings and replaces one member. Going through setSettings keeps the same equality
// check and invalidation for every partial setter.
template <typename T>
void CalendarWidget::setPart(T CalendarSettings::*part, const T &value)
{
    CalendarSettings s = m_settings;
    s.*part = value;
    setSettings(s);
}

void CalendarWidget::setTimeSlotSettings(const CalendarTimeSlotSettings &settings)
{
    setPart(&CalendarSettings::timeSlot, settings);
}

void CalendarWidget::setMonthSettings(const CalendarMonthSettings &settings)
{
    setPart(&CalendarSettings::month, settings);
}

void CalendarWidget::setHeaderSettings(const CalendarHeaderSettings &settings)
{
    setPart(&CalendarSettings::header, settings);
}

void CalendarWidget::setViewHeaderSettings(const CalendarViewHeaderSettings &settings)
{
    setPart(&CalendarSettings::viewHeader, settings);
}

void CalendarWidget::setDecorations(const CalendarDecorations &decorations)
{
    setPart(&CalendarSettings::decorations, decorations);
}

void CalendarWidget::setHiddenWeekdays(const QList<int> &weekdays)
{
    setPart(&CalendarSettings::hiddenWeekdays, weekdays);
}

void CalendarWidget::setResourcePanelWidth(double width)
{
    setPart(&CalendarSettings::resourcePanelWidth, width);
}

void CalendarWidget::setAllowEntryResize(bool allow)
{
    // Written without invalidating: no layout depends on it, and resizeEdgeAt reads it at each
    // hover and press.
    m_settings.allowEntryResize = allow;
}

void CalendarWidget::setEntryBuilder(CalendarEntryBuilder builder)
{
    m_builder = std::move(builder);
    update();
}

void CalendarWidget::invalidate()
{
    // Layout, accessible items and the all-day row count are all marked stale; nothing is rebuilt
    // until a reader calls ensureLayout.
    m_layoutDirty = true;
    m_itemsDirty = true;
    m_allDayNeedDirty = true;
    update();
    if (m_scaleGroup)
        Q_EMIT m_scaleGroup->memberChanged(this);
    // Screen readers ask for the items again.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    // The focused item may stand elsewhere now, or read otherwise.
    if (hasFocus())
        followKeyFocus();
}

// Scrolling moves the accessible items' rectangles but not the layout, so only the items are
// marked stale.
void CalendarWidget::scrolled()
{
    m_itemsDirty = true;
    update();
}

void CalendarWidget::invalidateData()
{
    m_dataDirty = true;
    invalidate();
}

void CalendarWidget::onAppended(qsizetype first)
{
    // Entries the index already read were replaced: read them all again.
    if (first < m_index.readCount())
        m_dataDirty = true;
    else
        m_appendDirty = true;
    invalidate();
}

void CalendarWidget::onEntriesChanged(const QList<qsizetype> &positions)
{
    // A whole re-read to come reads them anyway.
    if (!m_dataDirty) {
        m_changed.append(positions);
        // Past a few, one pass over the list costs less than finding each.
        if (m_changed.size() > 64 && m_changed.size() > m_index.readCount() / 16)
            m_dataDirty = true;
    }
    invalidate();
}

void CalendarWidget::scheduleReport()
{
    // Coalesces any number of changes in one event-loop pass into one report.
    if (m_reportQueued)
        return;
    m_reportQueued = true;
    // Queued so that a handler may move other calendars' controllers.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reportQueued = false;
            reportIfChanged();
        },
        Qt::QueuedConnection);
}

void CalendarWidget::reportIfChanged()
{
    // A hidden calendar reports nothing.
    if (!isVisible())
        return;
    const QList<QDate> dates = visibleDates();
    // The first report always goes out, even for an empty list; later ones only when the dates
    // differ.
    if (m_reported && dates == m_lastReported)
        return;
    m_reported = true;
    m_lastReported = dates;
    CalendarViewChangedDetails details;
    for (const QDate &d : dates)
        details.visibleDates.append(QDateTime(d, QTime(0, 0)));
    Q_EMIT viewChanged(details);
}

void CalendarWidget::ensureIndex()
{
    // A full re-read covers pending appends and changed positions, so both are dropped. Resources
    // are re-read only here.
    if (m_dataDirty) {
        m_index.rebuild(m_source, m_settings.timeSlot.minimumEntryMinutes);
        m_resources = m_source ? m_source->resources() : QList<CalendarResource>();
        m_dataDirty = false;
        m_appendDirty = false;
        m_changed.clear();
        m_layoutDirty = true;
    } else {
        // Changed positions are applied before appends; every path that touches the index marks
        // the layout stale.
        if (!m_changed.isEmpty()) {
            m_index.update(m_source, m_changed, m_settings.timeSlot.minimumEntryMinutes);
            m_changed.clear();
            m_layoutDirty = true;
        }
        if (m_appendDirty) {
            m_index.append(m_source, m_settings.timeSlot.minimumEntryMinutes);
            m_appendDirty = false;
            m_layoutDirty = true;
        }
    }
}

void CalendarWidget::ensureLayout()
{
    ensureIndex();
    if (!m_layoutDirty)
        return;
    m_layoutDirty = false;
    // The generation lets the key focus notice that the layout was rebuilt.
    ++m_layoutGeneration;
    CalendarLayoutInput in;
    in.view = view();
    in.displayDate = displayDate().date();
    in.dates = visibleDates();
    in.size = size();
    in.settings = &m_settings;
    in.source = m_source;
    in.index = &m_index;
    in.resources = m_resources;
    in.selectedDate = selectedDate();
    // The style's scroll-bar thickness lets the layout reserve room for its bars.
    in.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (m_scaleGroup && isDayView(in.view))
        in.minimumAllDayRows = m_scaleGroup->allDayRowsBeside(this);
    in.coveredBottom = coveredBottom();
    // Only one layout is rebuilt. Readers go by m_layoutView, which records which layout is
    // current, rather than by view().
    m_layoutView = in.view;
    if (isDayView(in.view))
        m_day.build(in);
    else if (in.view == CalendarView::Month)
        m_month.build(in);
    else
        m_timeline.build(in);
    placeScrollBars();
    placeNavigation();
}

void CalendarWidget::placeScrollBars()
{
    // New ranges clamp the bars: no one scrolled, the group keeps its scroll.
    const QScopedValueRollback quiet(m_quietScroll, true);
    bool vertical = false, horizontal = false;
    if (isDayView(m_layoutView) && m_day.verticalScroll) {
        vertical = true;
        m_vbar->setGeometry(QRectF(m_day.body.right(), m_day.body.top(), width() - m_day.body.right(),
                                   m_day.body.height()).toRect());
        // The range includes the scroll room. Example: 1200 px of content, 24 px of room and a 500
        // px body give a maximum of 724.
        m_vbar->setRange(0, int(qCeil(m_day.contentHeight + m_day.scrollRoom - m_day.body.height())));
        m_vbar->setPageStep(int(m_day.body.height()));
        m_vbar->setSingleStep(int(qMax(1.0, m_day.axis.slotExtent())));
        // In a group, the column takes the group's vertical scroll after each build.
        if (m_scaleGroup)
            m_vbar->setValue(m_scaleGroup->verticalScroll());
    } else if (m_layoutView == CalendarView::TimelineDay) {
        const CalendarTimelineLayout &t = m_timeline;
        if (t.verticalScroll) {
            vertical = true;
            m_vbar->setGeometry(QRectF(t.body.right(), t.body.top(), width() - t.body.right(), t.body.height()).toRect());
            m_vbar->setRange(0, int(qCeil(t.contentHeight + t.scrollRoom - t.body.height())));
            m_vbar->setPageStep(int(t.body.height()));
            m_vbar->setSingleStep(int(qMax(1.0, t.rowHeight / 2)));
        }
        if (t.horizontalScroll) {
            horizontal = true;
            m_hbar->setGeometry(QRectF(t.body.left(), t.body.bottom(), t.body.width(), height() - t.body.bottom()).toRect());
            m_hbar->setRange(0, int(qCeil(t.contentWidth - t.body.width())));
            m_hbar->setPageStep(int(t.body.width()));
            m_hbar->setSingleStep(int(qMax(1.0, t.axis.slotExtent())));
        }
    }
    // A bar that goes away resets to 0, so a later layout that needs it starts at the top or left.
    if (!vertical)
        m_vbar->setValue(0);
    if (!horizontal)
        m_hbar->setValue(0);
    m_vbar->setVisible(vertical);
    m_hbar->setVisible(horizontal);
}

CalendarScroll CalendarWidget::scroll() const
{
    CalendarScroll s;
    // A hidden bar counts as no scroll, whatever value it last held.
    s.x = m_hbar->isVisible() ? m_hbar->value() : 0;
    s.y = m_vbar->isVisible() ? m_vbar->value() : 0;
    s.agenda = m_agendaScroll;
    return s;
}

void CalendarWidget::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QPainter p(this);
    p.fillRect(rect(), m_settings.decorations.background);
    CalendarPainter::State state;
    state.settings = &m_settings;
    state.source = m_source;
    state.builder = &m_builder;
    state.today = QDate::currentDate();
    state.selectedDate = selectedDate();
    state.selectedRow = m_selectedRow;
    state.scroll = scroll();
    // The resize preview is drawn only while a resize is under way.
    if (m_resizeEdge != ResizeEdge::None) {
        state.previewBox = m_resizeBox;
        state.previewRect = m_resizeRect;
    }
    const CalendarPainter painter(state);
    if (isDayView(m_layoutView))
        painter.paintDay(p, m_day);
    else if (m_layoutView == CalendarView::Month)
        painter.paintMonth(p, m_month);
    else
        painter.paintTimeline(p, m_timeline);
    // The focus mark is painted at the focused accessible item's rectangle, only while the widget
    // has focus and the mark is shown.
    if (hasFocus() && m_keyFocusShown) {
        if (const auto item = accessibleItem(focusedItemKey()))
            CalendarPainter::paintKeyFocus(p, item->rect);
    }
}

QList<QFont> CalendarWidget::textFonts() const
{
    QList<QFont> fonts{m_settings.header.textStyle.font(), m_settings.viewHeader.dayTextStyle.font(),
                       m_settings.viewHeader.dateTextStyle.font()};
    // The time font is used only outside the month view, and the entry font only when no builder
    // draws the entries.
    if (view() != CalendarView::Month)
        fonts.append(m_settings.timeSlot.timeTextStyle.font());
    if (!m_builder)
        fonts.append(m_settings.decorations.entryTextStyle.font());
    return fonts;
}

void CalendarWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Built at once, so the scroll bars and navigation buttons sit at the new size before the next
    // paint.
    invalidate();
    ensureLayout();
}

void CalendarWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // On the first show a controller with no date is set to today.
    if (!m_shown) {
        m_shown = true;
        if (!m_controller->displayDate().isValid())
            m_controller->setDisplayDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
        holdSelectionInMonth();
    }
    scheduleReport();
    // A column shown again counts in its group's hour scale.
    if (m_scaleGroup)
        Q_EMIT m_scaleGroup->memberChanged(this);
}

void CalendarWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_scaleGroup)
        Q_EMIT m_scaleGroup->memberChanged(this);
}

CalendarHit CalendarWidget::hitAt(const QPointF &pos)
{
    ensureLayout();
    // Goes by the layout just built, not by the controller's view.
    if (isDayView(m_layoutView))
        return m_day.hitTest(pos, scroll());
    if (m_layoutView == CalendarView::Month)
        return m_month.hitTest(pos, scroll());
    return m_timeline.hitTest(pos, scroll());
}

CalendarTapDetails CalendarWidget::detailsOf(const CalendarHit &hit) const
{
    CalendarTapDetails d;
    d.target = hit.target;
    d.dateTime = hit.dateTime;
    if (m_source) {
        const qsizetype n = m_source->count();
        for (qsizetype i : hit.indices) {
            // Indices outside the source's current count are skipped.
            if (i >= 0 && i < n)
                d.entries.append(m_source->entryAt(i));
        }
        // An agenda row reports its entry's own start.
        if (m_layoutView == CalendarView::Month && hit.target == CalendarTarget::Entry && !hit.indices.isEmpty()
            && hit.indices.first() < n)
            d.dateTime = m_source->startTime(hit.indices.first());
    }
    // An out-of-range row gives no resource.
    if (hit.resourceRow >= 0 && hit.resourceRow < m_resources.size())
        d.resource = m_resources.at(hit.resourceRow);
    return d;
}

CalendarTapDetails CalendarWidget::detailsAt(const QPointF &pos)
{
    return detailsOf(hitAt(pos));
}

QRectF CalendarWidget::entryRect(qsizetype sourceIndex)
{
    ensureLayout();
    const CalendarScroll s = scroll();
    if (isDayView(m_layoutView)) {
        // All-day boxes are returned untranslated; timed, agenda and timeline boxes are moved into
        // widget coordinates, with the scroll, and cut to their viewport. The first box with the
        // index wins; an entry that is not laid out gives an empty rect.
        for (const CalendarEntryBox &b : m_day.allDayBoxes)
            if (b.index == sourceIndex)
                return b.rect;
        for (const CalendarEntryBox &b : m_day.timed)
            if (b.index == sourceIndex)
                return b.rect.translated(m_day.body.left(), m_day.body.top() - s.y).intersected(m_day.body);
    } else if (m_layoutView == CalendarView::Month) {
        for (const CalendarEntryBox &b : m_month.agendaBoxes)
            if (b.index == sourceIndex)
                return b.rect.translated(m_month.agendaRows.left(), m_month.agendaRows.top() - s.agenda)
                    .intersected(m_month.agendaRows);
    } else {
        for (const CalendarEntryBox &b : m_timeline.boxes)
            if (b.index == sourceIndex)
                return b.rect.translated(m_timeline.body.left() - s.x, m_timeline.body.top() - s.y)
                    .intersected(m_timeline.body);
    }
    return {};
}

void CalendarWidget::deliver(const QPointF &pos, bool longPress)
{
    const CalendarHit hit = hitAt(pos);
    if (hit.target == CalendarTarget::None)
        return;
    // The header's arrows navigate on a tap; a long press on them is reported instead.
    if (!longPress && hit.target == CalendarTarget::Header && hit.navigation != 0) {
        if (hit.navigation < 0)
            backward();
        else
            forward();
        return;
    }
    const CalendarTapDetails details = detailsOf(hit);
    focusFromHit(hit);
    // Only time and month cells change the selected date and row; entries and headers do not.
    if (hit.target == CalendarTarget::TimeCell || hit.target == CalendarTarget::MonthCell) {
        m_selectedRow = hit.resourceRow;
        m_controller->setSelectedDate(hit.dateTime);
        update();
    }
    if (longPress)
        Q_EMIT longPressed(details);
    else
        Q_EMIT tapped(details);
}

void CalendarWidget::ensureAccessibleItems()
{
    ensureLayout();
    if (!m_itemsDirty)
        return;
    m_itemsDirty = false;
    ++m_itemBuilds;
    m_items = calendarAccessibleItems(m_layoutView, m_day, m_month, m_timeline, scroll(), m_source);
    // Maps each item's key to its position, for accessibleItemIndex.
    m_itemIndex.clear();
    m_itemIndex.reserve(m_items.size());
    for (int i = 0; i < m_items.size(); ++i)
        m_itemIndex.insert(m_items.at(i).key, i);
}

QList<CalendarAccessibleItem> CalendarWidget::accessibleItems()
{
    ensureAccessibleItems();
    return m_items;
}

std::optional<CalendarAccessibleItem> CalendarWidget::accessibleItem(const QString &key)
{
    const int i = accessibleItemIndex(key);
    if (i < 0)
        return std::nullopt;
    return m_items.at(i);
}

int CalendarWidget::accessibleItemIndex(const QString &key)
{
    ensureAccessibleItems();
    return m_itemIndex.value(key, -1);
}

void CalendarWidget::tapAt(const QPointF &pos)
{
    deliver(pos, false);
}

void CalendarWidget::onLongPressTimeout()
{
    // Fires only while the press is still held, unmoved and not resizing.
    if (!m_pressed || m_moved || m_resizeEdge != ResizeEdge::None)
        return;
    // Keeps the release that follows from also reporting a tap.
    m_longPressDone = true;
    deliver(m_pressPos, true);
}

CalendarWidget::ResizeEdge CalendarWidget::resizeEdgeAt(const QPointF &pos, int *box)
{
    // Resizing works only in the column views, and only when the settings allow it.
    if (!m_settings.allowEntryResize || !isDayView(view()))
        return ResizeEdge::None;
    ensureLayout();
    if (!m_day.body.contains(pos))
        return ResizeEdge::None;
    // Content y adds the vertical scroll; x does not scroll in these views.
    const QPointF c(pos.x() - m_day.body.left(), pos.y() - m_day.body.top() + scroll().y);
    for (int i = 0; i < m_day.timed.size(); ++i) {
        const QRectF r = m_day.timed.at(i).rect;
        if (c.x() < r.left() || c.x() > r.right() || r.height() < 3 * resizeGrip)
            continue;
        // The bottom edge is tried before the top, within the box's own x span.
        if (qAbs(c.y() - r.bottom()) <= resizeGrip) {
            *box = i;
            return ResizeEdge::End;
        }
        if (qAbs(c.y() - r.top()) <= resizeGrip) {
            *box = i;
            return ResizeEdge::Start;
        }
    }
    return ResizeEdge::None;
}

void CalendarWidget::updateResizePreview(const QPointF &pos)
{
    const CalendarEntryBox &box = m_day.timed.at(m_resizeBox);
    // The grab offset keeps the edge where it was under the pointer instead of jumping to it.
    const double y = pos.y() - m_day.body.top() + scroll().y - m_resizeGrab;
    const double ppm = m_day.axis.pixelsPerMinute();
    // Example: first minute 480 and 2 px a minute; y 300 gives 480 + 150 = 630. y 304 gives 632,
    // which snaps to 630. y is first clamped into the content.
    double minute = m_day.axis.firstMinute() + qBound(0.0, y, m_day.contentHeight) / ppm;
    minute = qRound(minute / resizeSnapMinutes) * resizeSnapMinutes;
    const double dayStart = box.date.toJulianDay() * 1440.0;
    double start = box.startMinute - dayStart;
    double end = box.endMinute - dayStart;
    // The moved edge stays at least five minutes from the other one.
    if (m_resizeEdge == ResizeEdge::End)
        end = qMax(start + resizeSnapMinutes, minute);
    else
        start = qMin(end - resizeSnapMinutes, minute);
    m_resizeRect = QRectF(box.rect.left(), m_day.axis.position(start), box.rect.width(),
                          qMax(1.0, m_day.axis.position(end) - m_day.axis.position(start) - 1));
    auto toDateTime = [&](double m) {
        // Minutes are counted from the box's date at midnight; 1440 or more rolls into the next
        // day.
        return QDateTime(box.date, QTime(0, 0)).addSecs(qint64(qRound(m * 60)));
    };
    m_resizeStart = toDateTime(start);
    m_resizeEnd = toDateTime(end);
    update();
}

// Reports the previewed times. The source is not changed here, so the entry is drawn at its own
// times again until the owner changes its data.
void CalendarWidget::finishResize()
{
    const CalendarEntryBox box = m_day.timed.at(m_resizeBox);
    CalendarResizeEndDetails details;
    if (m_source && box.index < m_source->count())
        details.entry = m_source->entryAt(box.index);
    details.start = m_resizeStart;
    details.end = m_resizeEnd;
    m_resizeEdge = ResizeEdge::None;
    m_resizeBox = -1;
    unsetCursor();
    update(); // the entry goes back to its own times
    Q_EMIT resizeEnded(details);
}

void CalendarWidget::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pointerDown(event->globalPosition().toPoint());
    // Any press hides the keyboard's focus mark.
    if (m_keyFocusShown) {
        m_keyFocusShown = false;
        update();
    }
    // Other buttons cancel a pending press and long press.
    if (event->button() != Qt::LeftButton) {
        m_longPressTimer.stop();
        m_pressed = false;
        return;
    }
    m_pressed = true;
    m_moved = false;
    m_longPressDone = false;
    m_pressPos = event->position();
    int box = -1;
    const ResizeEdge edge = resizeEdgeAt(m_pressPos, &box);
    if (edge != ResizeEdge::None) {
        m_resizeEdge = edge;
        m_resizeBox = box;
        const QRectF r = m_day.timed.at(box).rect;
        const double y = m_pressPos.y() - m_day.body.top() + scroll().y;
        // An end edge measures from bottom + 1: a box is drawn 1 px shorter than its span, so that
        // is where its end lies on the axis.
        m_resizeGrab = y - (edge == ResizeEdge::End ? r.bottom() + 1 : r.top());
        updateResizePreview(m_pressPos);
        return;
    }
    m_longPressTimer.start();
}

void CalendarWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second press is a second tap, as on a touch screen.
    mousePressEvent(event);
}

void CalendarWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    if (m_resizeEdge != ResizeEdge::None) {
        updateResizePreview(pos);
        return;
    }
    if (!m_pressed) {
        int box = -1;
        // Without a press, hovering over a resizable edge shows the vertical resize cursor.
        if (resizeEdgeAt(pos, &box) != ResizeEdge::None)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    // Past the drag distance the press counts as a swipe, and the long press is cancelled.
    if ((pos - m_pressPos).manhattanLength() > QApplication::startDragDistance()) {
        m_moved = true;
        m_longPressTimer.stop();
    }
}

void CalendarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_longPressTimer.stop();
    if (m_resizeEdge != ResizeEdge::None) {
        // The final preview uses the release position, so the reported times match where the
        // button came up.
        updateResizePreview(event->position());
        finishResize();
        m_pressed = false;
        return;
    }
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_longPressDone)
        return;
    const QPointF delta = event->position() - m_pressPos;
    if (!m_moved) {
        deliver(m_pressPos, false);
        return;
    }
    // A swipe moves one period.
    const bool vertical = view() == CalendarView::Month && m_settings.month.navigationDirection == Qt::Vertical;
    const double along = vertical ? delta.y() : delta.x();
    const double across = vertical ? delta.x() : delta.y();
    const bool sideways = view() == CalendarView::TimelineDay && m_hbar->isVisible();
    // Example: 600 px wide gives a threshold of max(60, 100) = 100 px; a drag of −150 px across
    // with 40 px of drift moves one period forward. A timeline with a horizontal bar never changes
    // period by dragging.
    if (!sideways && qAbs(along) > qMax(60.0, (vertical ? height() : width()) / 6.0) && qAbs(along) > 2 * qAbs(across)) {
        if (along < 0)
            forward();
        else
            backward();
    }
}

void CalendarWidget::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    // From the keyboard: the focused item, not what lies under the pointer.
    // The Menu key's own press may have opened it already.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // m_keyMenuClock is started when the Menu key or Shift+F10 is pressed. A menu event within
        // 500 ms of that press was already handled there.
        if (!m_keyMenuClock.isValid() || m_keyMenuClock.elapsed() > 500)
            pressKeyFocus(true);
        m_keyMenuClock.invalidate();
        return;
    }
    // The right button's press already reported its position.
    if (event->reason() != QContextMenuEvent::Mouse)
        Q_EMIT pointerDown(event->globalPos());
    m_longPressTimer.stop();
    m_pressed = false;
    deliver(event->pos(), true);
}

void CalendarWidget::wheelEvent(QWheelEvent *event)
{
    ensureLayout();
    const QPoint delta = event->angleDelta();
    const QPointF pos = event->position();
    // In the month view the agenda scrolls by half the delta, within its content; elsewhere in the
    // month view the wheel changes the period.
    if (m_layoutView == CalendarView::Month) {
        if (m_month.agendaRows.contains(pos)) {
            const double room = qMax(0.0, m_month.agendaContentHeight - m_month.agendaRows.height());
            m_agendaScroll = qBound(0.0, m_agendaScroll - delta.y() / 2.0, room);
            scrolled();
            event->accept();
            return;
        }
        m_wheelAccumulator += delta.y() != 0 ? delta.y() : delta.x();
        // One period per 120 units, one usual wheel notch; a negative sum goes forward.
        if (qAbs(m_wheelAccumulator) >= 120) {
            if (m_wheelAccumulator < 0)
                forward();
            else
                backward();
            m_wheelAccumulator = 0;
        }
        event->accept();
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // A sideways delta, or Shift with an upright wheel, scrolls horizontally when that bar is
    // shown.
    if ((delta.x() != 0 || shift) && m_hbar->isVisible()) {
        m_hbar->setValue(m_hbar->value() - (delta.x() != 0 ? delta.x() : delta.y()));
        event->accept();
        return;
    }
    if (m_vbar->isVisible()) {
        m_vbar->setValue(m_vbar->value() - delta.y());
        event->accept();
        return;
    }
    // Ignored with no bar to move, so a parent can scroll instead.
    event->ignore();
}

void CalendarWidget::leaveEvent(QEvent *event)
{
    if (m_resizeEdge == ResizeEdge::None)
        unsetCursor();
    QWidget::leaveEvent(event);
}

CalendarKeyLayouts CalendarWidget::keyLayouts() const
{
    return {m_layoutView, &m_day, &m_month, &m_timeline, m_source.data()};
}

qsizetype CalendarWidget::shownEntry(const QString &entryId) const
{
    // Finds a laid-out box by entry id. In the column views timed boxes are tried before all-day
    // boxes; an empty id finds nothing.
    if (entryId.isEmpty())
        return -1;
    const auto find = [this, &entryId](const QList<CalendarEntryBox> &boxes) -> qsizetype {
        for (const CalendarEntryBox &b : boxes) {
            if (calendarEntryId(m_source, b.index) == entryId)
                return b.index;
        }
        return -1;
    };
    if (isDayView(m_layoutView)) {
        const qsizetype timed = find(m_day.timed);
        return timed >= 0 ? timed : find(m_day.allDayBoxes);
    }
    if (m_layoutView == CalendarView::Month)
        return find(m_month.agendaBoxes);
    return find(m_timeline.boxes);
}

void CalendarWidget::rememberKeyFocusEntry()
{
    m_keyFocusEntry =
        m_keyFocus.target == CalendarTarget::Entry ? calendarEntryId(m_source, m_keyFocus.entry) : QString();
}

void CalendarWidget::ensureKeyFocus()
{
    ensureLayout();
    // Reused as long as the layout has not been rebuilt since the focus was last settled.
    if (m_keyFocusGeneration == m_layoutGeneration && m_keyFocus.isValid())
        return;
    // The entries may have moved in the list since: the focus stays on the
    // one it stood on, wherever it now is, or on its slot once it went.
    CalendarKeyFocus place = m_keyFocus;
    if (place.target == CalendarTarget::Entry)
        place.entry = shownEntry(m_keyFocusEntry);
    // settle fits the focus into the current layout, with the selected date and row as fallbacks.
    m_keyFocus = CalendarKeys::settle(keyLayouts(), place, selectedDate(), m_selectedRow);
    m_keyFocusGeneration = m_layoutGeneration;
    rememberKeyFocusEntry();
}

CalendarKeyFocus CalendarWidget::keyFocus()
{
    ensureKeyFocus();
    return m_keyFocus;
}

QString CalendarWidget::focusedItemKey()
{
    ensureKeyFocus();
    return CalendarKeys::itemKey(keyLayouts(), m_keyFocus);
}

// Setting the focus also scrolls it into view and, with focus, announces it.
void CalendarWidget::setKeyFocus(const CalendarKeyFocus &focus)
{
    ensureLayout();
    m_keyFocus = focus;
    m_keyFocusGeneration = m_layoutGeneration;
    rememberKeyFocusEntry();
    scrollToKeyFocus();
    update();
    if (hasFocus())
        announceKeyFocus();
}

void CalendarWidget::focusFromHit(const CalendarHit &hit)
{
    CalendarKeyFocus f;
    f.target = hit.target;
    f.date = hit.dateTime.date();
    f.row = hit.resourceRow;
    // Only time cells, entries, month cells and day headers move the key focus; other targets
    // leave it unchanged.
    switch (hit.target) {
    case CalendarTarget::TimeCell:
        f.minute = CalendarTimeAxis::minuteOfDay(hit.dateTime);
        break;
    case CalendarTarget::Entry:
        f.entry = hit.indices.value(0, -1);
        // In the month view an entry's focus date is the agenda's day. In the column views the
        // minute is taken only when hit.boxNumber is not negative.
        if (m_layoutView == CalendarView::Month)
            f.date = m_month.agendaDay;
        else if (!isDayView(m_layoutView) || hit.boxNumber >= 0)
            f.minute = CalendarTimeAxis::minuteOfDay(hit.dateTime);
        break;
    case CalendarTarget::MonthCell:
    case CalendarTarget::DayHeader:
        break;
    default:
        return;
    }
    m_keyFocus = CalendarKeys::settle(keyLayouts(), f, selectedDate(), m_selectedRow);
    m_keyFocusGeneration = m_layoutGeneration;
    rememberKeyFocusEntry();
    update();
}

void CalendarWidget::moveKeyFocus(CalendarKeys::Move move)
{
    ensureKeyFocus();
    if (!m_keyFocus.isValid())
        return;
    const CalendarKeys::Step step = CalendarKeys::move(keyLayouts(), m_keyFocus, move);
    // A step inside the period only moves the focus; a step out of it changes the period first.
    if (step.period == 0) {
        setKeyFocus(step.focus);
        return;
    }
    if (step.period > 0)
        forward();
    else
        backward();
    // Lays out the new period before landAfter places the focus in it.
    ensureLayout();
    setKeyFocus(CalendarKeys::landAfter(keyLayouts(), step));
}

void CalendarWidget::movePeriodByKey(int direction)
{
    ensureKeyFocus();
    CalendarKeyFocus before = m_keyFocus;
    // The day's position is taken before navigating, so afterPeriod can land on the same position
    // in the new period.
    const int dayIndex = CalendarKeys::dayIndexOf(keyLayouts(), before);
    if (m_layoutView == CalendarView::Month)
        before.date = before.date.addMonths(direction);
    if (direction > 0)
        forward();
    else
        backward();
    ensureLayout();
    setKeyFocus(CalendarKeys::afterPeriod(keyLayouts(), before, dayIndex));
}

void CalendarWidget::pressKeyFocus(bool longPress)
{
    ensureKeyFocus();
    scrollToKeyFocus();
    const std::optional<CalendarAccessibleItem> item = accessibleItem(focusedItemKey());
    if (!item)
        return;
    // Acts as a press at the centre of the focused item's rectangle, so keys go through the same
    // hit test as the pointer.
    const QPointF at = item->rect.center();
    if (longPress) {
        m_longPressTimer.stop();
        m_pressed = false;
        Q_EMIT pointerDown(mapToGlobal(at.toPoint()));
    }
    deliver(at, longPress);
}

void CalendarWidget::scrollToKeyFocus()
{
    ensureLayout();
    const CalendarKeyFocus &f = m_keyFocus;
    QRectF content; // in the scrolled area's own coordinates
    // Negative minutes clamp to midnight.
    const QDateTime slot(f.date, QTime::fromMSecsSinceStartOfDay(int(qRound(qMax(0.0, f.minute) * 60000.0))));
    if (isDayView(m_layoutView)) {
        if (f.target == CalendarTarget::TimeCell) {
            content = m_day.slotRect(slot);
        } else if (f.target == CalendarTarget::Entry) {
            const int c = int(m_day.dates.indexOf(f.date));
            for (const CalendarEntryBox &b : std::as_const(m_day.timed)) {
                if (b.index == f.entry && b.column == c)
                    content = b.rect;
            }
        }
        // The visible height can be less than the body where something floats over it, so the
        // vertical extent is measured across the box's own x span.
        if (!content.isNull()) {
            const double extent = uncoveredHeight(m_day.body, m_day.body.left() + content.left(),
                                                  m_day.body.left() + content.right());
            scrollBarToShow(m_vbar, extent, content.top(), content.bottom());
        }
    } else if (m_layoutView == CalendarView::Month) {
        if (f.target == CalendarTarget::Entry) {
            for (const CalendarEntryBox &b : std::as_const(m_month.agendaBoxes)) {
                if (b.index == f.entry)
                    content = b.rect;
            }
        }
        if (!content.isNull()) {
            const double view = m_month.agendaRows.height();
            // Clamped into the agenda's scroll range; agendaScroll changes only when the result
            // differs.
            const double y = qBound(0.0, scrollToShow(m_agendaScroll, view, content.top(), content.bottom()),
                                    qMax(0.0, m_month.agendaContentHeight - view));
            if (y != m_agendaScroll) {
                m_agendaScroll = y;
                scrolled();
            }
        }
    } else {
        if (f.target == CalendarTarget::TimeCell) {
            content = m_timeline.slotRect(slot, f.row);
        } else if (f.target == CalendarTarget::Entry) {
            for (const CalendarEntryBox &b : std::as_const(m_timeline.boxes)) {
                if (b.index == f.entry && b.resourceRow == f.row) {
                    content = b.rect;
                    // A long stay: the part at the focused slot.
                    const QRectF at = m_timeline.slotRect(slot, f.row);
                    if (!at.isNull())
                        content = QRectF(qMax(b.rect.left(), at.left()), b.rect.top(),
                                         qMin(b.rect.right(), at.right()) - qMax(b.rect.left(), at.left()),
                                         b.rect.height());
                }
            }
        }
        if (!content.isNull()) {
            // Scrolls sideways first, so that the vertical extent below is measured at the new x.
            scrollBarToShow(m_hbar, m_timeline.body.width(), content.left(), content.right());
            const double x = m_timeline.body.left() - scroll().x;
            const double extent = uncoveredHeight(m_timeline.body, x + content.left(), x + content.right());
            scrollBarToShow(m_vbar, extent, content.top(), content.bottom());
        }
    }
}

void CalendarWidget::announceKeyFocus()
{
    const QString key = focusedItemKey();
    const int index = accessibleItemIndex(key);
    if (index < 0)
        return;
    // The key and name are kept so followKeyFocus can tell when either changes.
    m_announcedKey = key;
    m_announcedName = m_items.at(index).name;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(index);
    announceCalendarEvent(&event);
}

void CalendarWidget::followKeyFocus()
{
    // Queued and coalesced: many changes in one pass give one announcement.
    if (m_followQueued)
        return;
    m_followQueued = true;
    // Once the change is whole: a reload changes the list, then the view.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followQueued = false;
            if (!hasFocus())
                return;
            const QString key = focusedItemKey();
            const int index = accessibleItemIndex(key);
            if (index < 0)
                return;
            // A name it knows the item by no longer holds: told before the
            // focus, which a reader reads out by the name it has.
            if (key == m_announcedKey && m_items.at(index).name != m_announcedName) {
                m_announcedName = m_items.at(index).name;
                QAccessibleEvent event(this, QAccessible::NameChanged);
                event.setChild(index);
                announceCalendarEvent(&event);
            }
            // Set by focusInEvent, so the first follow after focus comes back announces again even
            // if the key is unchanged.
            const bool returned = std::exchange(m_focusReturned, false);
            if (key != m_announcedKey || returned)
                announceKeyFocus();
        },
        Qt::QueuedConnection);
}

void CalendarWidget::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is ignored; Ctrl, Alt and Meta combinations are left to QWidget.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        moveKeyFocus(CalendarKeys::Move::Up);
        break;
    case Qt::Key_Down:
        moveKeyFocus(CalendarKeys::Move::Down);
        break;
    case Qt::Key_Left:
        moveKeyFocus(CalendarKeys::Move::Left);
        break;
    case Qt::Key_Right:
        moveKeyFocus(CalendarKeys::Move::Right);
        break;
    case Qt::Key_Home:
        moveKeyFocus(CalendarKeys::Move::Home);
        break;
    case Qt::Key_End:
        moveKeyFocus(CalendarKeys::Move::End);
        break;
    case Qt::Key_PageUp:
        movePeriodByKey(-1);
        break;
    case Qt::Key_PageDown:
        movePeriodByKey(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Held keys do not press again and again.
        if (!event->isAutoRepeat())
            pressKeyFocus(false);
        break;
    case Qt::Key_F10:
        // Shift+F10 acts as the Menu key; plain F10 is passed on.
        if (!(mods & Qt::ShiftModifier)) {
            QWidget::keyPressEvent(event);
            return;
        }
        Q_FALLTHROUGH();
    case Qt::Key_Menu:
        if (!event->isAutoRepeat()) {
            m_keyMenuClock.start();
            pressKeyFocus(true);
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A handled key shows the focus mark.
    if (!m_keyFocusShown) {
        m_keyFocusShown = true;
        update();
    }
}

void CalendarWidget::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The mark is for the keyboard: a click that gave the focus shows none.
    if (event->reason() == Qt::MouseFocusReason)
        m_keyFocusShown = false;
    else if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        m_keyFocusShown = true;
    ensureKeyFocus();
    scrollToKeyFocus();
    update();
    // After the calendar's own focus event, which QWidget sends once this returns.
    m_focusReturned = true;
    followKeyFocus();
}

void CalendarWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
