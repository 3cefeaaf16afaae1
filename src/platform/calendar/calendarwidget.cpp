#include "platform/calendar/calendarwidget.h"

#include "platform/calendar/calendaraccessible.h"
#include "platform/calendar/calendardates.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QtMath>

namespace {
constexpr double resizeGrip = 6;
constexpr int resizeSnapMinutes = 5;

bool isDayView(CalendarView v)
{
    return v == CalendarView::Day || v == CalendarView::Week || v == CalendarView::WorkWeek;
}
} // namespace

CalendarWidget::CalendarWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    installCalendarAccessibility();
    m_ownController = new CalendarController(this);
    m_ownController->setView(CalendarView::Week);
    m_controller = m_ownController;
    connectController();
    pushNavigationContext();

    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    m_vbar->hide();
    m_hbar->hide();
    connect(m_vbar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_hbar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));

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
}

void CalendarWidget::setController(CalendarController *controller)
{
    if (!controller)
        controller = m_ownController;
    if (controller == m_controller)
        return;
    CalendarController *old = m_controller;
    if (old)
        disconnect(old, nullptr, this, nullptr);
    m_controller = controller;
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
    invalidate();
    scheduleReport();
}

void CalendarWidget::connectController()
{
    rememberShown();
    connect(m_controller, &CalendarController::viewChanged, this, [this] {
        rememberShown();
        m_agendaScroll = 0;
        invalidate();
        scheduleReport();
    });
    connect(m_controller, &CalendarController::displayDateChanged, this, [this] {
        rememberShown();
        invalidate();
        scheduleReport();
    });
    connect(m_controller, &CalendarController::selectedDateChanged, this, [this] {
        rememberShown();
        if (view() == CalendarView::Month)
            m_agendaScroll = 0;
        invalidate();
    });
    // An owner may drop its controller before handing the next one: keep
    // showing what it held.
    connect(m_controller, &QObject::destroyed, this, [this] {
        m_controller = m_ownController;
        m_ownController->setView(m_shownView);
        m_ownController->setDisplayDate(m_shownDate);
        m_ownController->setSelectedDate(m_shownSelected);
        connectController();
        pushNavigationContext();
        invalidate();
    });
}

void CalendarWidget::rememberShown()
{
    m_shownView = m_controller->view();
    m_shownDate = m_controller->displayDate();
    m_shownSelected = m_controller->selectedDate();
}

void CalendarWidget::pushNavigationContext()
{
    m_controller->setTimelineDays(m_settings.timeSlot.numberOfDays);
    m_controller->setMonthWeeks(m_settings.month.numberOfWeeks);
}

QDateTime CalendarWidget::displayDate() const
{
    const QDateTime d = m_controller->displayDate();
    return d.isValid() ? d : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QList<QDate> CalendarWidget::visibleDates() const
{
    return CalendarDates::visibleDates(view(), displayDate().date(), m_settings.hiddenWeekdays,
                                       m_settings.timeSlot.numberOfDays, m_settings.month.numberOfWeeks);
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
        connect(m_source, &QObject::destroyed, this, &CalendarWidget::invalidateData);
    }
    invalidateData();
}

void CalendarWidget::setSettings(const CalendarSettings &settings)
{
    const bool datesMayChange = settings.hiddenWeekdays != m_settings.hiddenWeekdays
        || settings.timeSlot.numberOfDays != m_settings.timeSlot.numberOfDays
        || settings.month.numberOfWeeks != m_settings.month.numberOfWeeks;
    const bool reindex = settings.timeSlot.minimumEntryMinutes != m_settings.timeSlot.minimumEntryMinutes;
    m_settings = settings;
    pushNavigationContext();
    if (reindex)
        m_dataDirty = true;
    invalidate();
    if (datesMayChange)
        scheduleReport();
}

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
    m_settings.allowEntryResize = allow;
}

void CalendarWidget::setEntryBuilder(CalendarEntryBuilder builder)
{
    m_builder = std::move(builder);
    update();
}

void CalendarWidget::invalidate()
{
    m_layoutDirty = true;
    update();
    // Screen readers ask for the items again.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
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

void CalendarWidget::scheduleReport()
{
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
    if (!isVisible())
        return;
    const QList<QDate> dates = visibleDates();
    if (m_reported && dates == m_lastReported)
        return;
    m_reported = true;
    m_lastReported = dates;
    CalendarViewChangedDetails details;
    for (const QDate &d : dates)
        details.visibleDates.append(QDateTime(d, QTime(0, 0)));
    Q_EMIT viewChanged(details);
}

void CalendarWidget::ensureLayout()
{
    if (m_dataDirty) {
        m_index.rebuild(m_source, m_settings.timeSlot.minimumEntryMinutes);
        m_resources = m_source ? m_source->resources() : QList<CalendarResource>();
        m_dataDirty = false;
        m_appendDirty = false;
        m_layoutDirty = true;
    } else if (m_appendDirty) {
        m_index.append(m_source, m_settings.timeSlot.minimumEntryMinutes);
        m_appendDirty = false;
        m_layoutDirty = true;
    }
    if (!m_layoutDirty)
        return;
    m_layoutDirty = false;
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
    in.scrollBarExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    m_layoutView = in.view;
    if (isDayView(in.view))
        m_day.build(in);
    else if (in.view == CalendarView::Month)
        m_month.build(in);
    else
        m_timeline.build(in);
    placeScrollBars();
}

void CalendarWidget::placeScrollBars()
{
    bool vertical = false, horizontal = false;
    if (isDayView(m_layoutView) && m_day.verticalScroll) {
        vertical = true;
        m_vbar->setGeometry(QRectF(m_day.body.right(), m_day.body.top(), width() - m_day.body.right(),
                                   m_day.body.height()).toRect());
        m_vbar->setRange(0, int(qCeil(m_day.contentHeight - m_day.body.height())));
        m_vbar->setPageStep(int(m_day.body.height()));
        m_vbar->setSingleStep(int(qMax(1.0, m_day.axis.slotExtent())));
    } else if (m_layoutView == CalendarView::TimelineDay) {
        const CalendarTimelineLayout &t = m_timeline;
        if (t.verticalScroll) {
            vertical = true;
            m_vbar->setGeometry(QRectF(t.body.right(), t.body.top(), width() - t.body.right(), t.body.height()).toRect());
            m_vbar->setRange(0, int(qCeil(t.contentHeight - t.body.height())));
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
}

void CalendarWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    invalidate();
    ensureLayout();
}

void CalendarWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        if (!m_controller->displayDate().isValid())
            m_controller->setDisplayDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    scheduleReport();
}

CalendarHit CalendarWidget::hitAt(const QPointF &pos)
{
    ensureLayout();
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
            if (i >= 0 && i < n)
                d.entries.append(m_source->entryAt(i));
        }
        // An agenda row reports its entry's own start.
        if (m_layoutView == CalendarView::Month && hit.target == CalendarTarget::Entry && !hit.indices.isEmpty()
            && hit.indices.first() < n)
            d.dateTime = m_source->startTime(hit.indices.first());
    }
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
    if (!longPress && hit.target == CalendarTarget::Header && hit.navigation != 0) {
        if (hit.navigation < 0)
            backward();
        else
            forward();
        return;
    }
    const CalendarTapDetails details = detailsOf(hit);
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

QList<CalendarAccessibleItem> CalendarWidget::accessibleItems()
{
    ensureLayout();
    return calendarAccessibleItems(m_layoutView, m_day, m_month, m_timeline, scroll(), m_source);
}

void CalendarWidget::tapAt(const QPointF &pos)
{
    deliver(pos, false);
}

void CalendarWidget::onLongPressTimeout()
{
    if (!m_pressed || m_moved || m_resizeEdge != ResizeEdge::None)
        return;
    m_longPressDone = true;
    deliver(m_pressPos, true);
}

CalendarWidget::ResizeEdge CalendarWidget::resizeEdgeAt(const QPointF &pos, int *box)
{
    if (!m_settings.allowEntryResize || !isDayView(view()))
        return ResizeEdge::None;
    ensureLayout();
    if (!m_day.body.contains(pos))
        return ResizeEdge::None;
    const QPointF c(pos.x() - m_day.body.left(), pos.y() - m_day.body.top() + scroll().y);
    for (int i = 0; i < m_day.timed.size(); ++i) {
        const QRectF r = m_day.timed.at(i).rect;
        if (c.x() < r.left() || c.x() > r.right() || r.height() < 3 * resizeGrip)
            continue;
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
    const double y = pos.y() - m_day.body.top() + scroll().y - m_resizeGrab;
    const double ppm = m_day.axis.pixelsPerMinute();
    double minute = m_day.axis.firstMinute() + qBound(0.0, y, m_day.contentHeight) / ppm;
    minute = qRound(minute / resizeSnapMinutes) * resizeSnapMinutes;
    const double dayStart = box.date.toJulianDay() * 1440.0;
    double start = box.startMinute - dayStart;
    double end = box.endMinute - dayStart;
    if (m_resizeEdge == ResizeEdge::End)
        end = qMax(start + resizeSnapMinutes, minute);
    else
        start = qMin(end - resizeSnapMinutes, minute);
    m_resizeRect = QRectF(box.rect.left(), m_day.axis.position(start), box.rect.width(),
                          qMax(1.0, m_day.axis.position(end) - m_day.axis.position(start) - 1));
    auto toDateTime = [&](double m) {
        return QDateTime(box.date, QTime(0, 0)).addSecs(qint64(qRound(m * 60)));
    };
    m_resizeStart = toDateTime(start);
    m_resizeEnd = toDateTime(end);
    update();
}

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
        if (resizeEdgeAt(pos, &box) != ResizeEdge::None)
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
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
    if (!sideways && qAbs(along) > qMax(60.0, (vertical ? height() : width()) / 6.0) && qAbs(along) > 2 * qAbs(across)) {
        if (along < 0)
            forward();
        else
            backward();
    }
}

void CalendarWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The right button's press already reported its position.
    if (event->reason() != QContextMenuEvent::Mouse)
        Q_EMIT pointerDown(event->globalPos());
    m_longPressTimer.stop();
    m_pressed = false;
    deliver(event->pos(), true);
    event->accept();
}

void CalendarWidget::wheelEvent(QWheelEvent *event)
{
    ensureLayout();
    const QPoint delta = event->angleDelta();
    const QPointF pos = event->position();
    if (m_layoutView == CalendarView::Month) {
        if (m_month.agendaRows.contains(pos)) {
            const double room = qMax(0.0, m_month.agendaContentHeight - m_month.agendaRows.height());
            m_agendaScroll = qBound(0.0, m_agendaScroll - delta.y() / 2.0, room);
            update();
            event->accept();
            return;
        }
        m_wheelAccumulator += delta.y() != 0 ? delta.y() : delta.x();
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
    event->ignore();
}

void CalendarWidget::leaveEvent(QEvent *event)
{
    if (m_resizeEdge == ResizeEdge::None)
        unsetCursor();
    QWidget::leaveEvent(event);
}
