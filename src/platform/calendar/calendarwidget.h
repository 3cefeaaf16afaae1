#pragma once

#include "platform/calendar/access/calendaraccessibleitems.h"
#include "platform/calendar/calendarcontroller.h"
#include "platform/calendar/calendardaylayout.h"
#include "platform/calendar/calendardetails.h"
#include "platform/calendar/calendarentryindex.h"
#include "platform/calendar/access/calendarkeyfocus.h"
#include "platform/calendar/calendarmonthlayout.h"
#include "platform/calendar/calendarpainter.h"
#include "platform/calendar/calendarscalegroup.h"
#include "platform/calendar/calendarsettings.h"
#include "platform/calendar/calendartimelinelayout.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class CalendarNavigationButton;
class QScrollBar;

// The calendar view component: day, week, work week, month (with the agenda
// of the selected day) and the timeline with resource rows. It knows nothing
// of salons: it shows what its data source answers, asks the owner to paint
// each entry, and reports taps, long presses, pointer-downs, view changes and
// the end of entry resizes.
//
// From the keyboard a focused entry, cell or day header is drawn with a
// frame: arrows move it (calendarkeyfocus.h), Page Up and Page Down move a
// period, Home and End go to the day's first and last slot, Return and Space
// tap it, the Menu key and Shift+F10 press it long (the pointer-down reported
// at its centre); Tab leaves. The focused item is the accessible focus.
class CalendarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarWidget(QWidget *parent = nullptr);
    ~CalendarWidget() override;

    // The controller holds the view, the display date and the selected date.
    // Without one the widget keeps its own. Once shown, a widget handed
    // another controller keeps its date and view, and the new controller
    // takes them over; before that, it takes what the controller holds.
    CalendarController *controller() const { return m_controller; }
    void setController(CalendarController *controller);

    // Shortcuts through the controller.
    CalendarView view() const { return m_controller->view(); }
    void setView(CalendarView view) { m_controller->setView(view); }
    QDateTime displayDate() const;
    void setDisplayDate(const QDateTime &date) { m_controller->setDisplayDate(date); }
    QDateTime selectedDate() const { return m_controller->selectedDate(); }
    void setSelectedDate(const QDateTime &date) { m_controller->setSelectedDate(date); }
    void backward() { m_controller->backward(); }
    void forward() { m_controller->forward(); }
    QList<QDate> visibleDates() const;
    // The day the month view's agenda lists (invalid in the other views).
    QDate agendaDay();
    // The dates of the last viewChanged (none before the first). Equal to
    // visibleDates() once every change has reached the owner.
    QList<QDate> reportedDates() const { return m_lastReported; }

    // Read, never copied; the source's dataChanged makes the widget re-read.
    // The source stays the owner's.
    CalendarDataSource *dataSource() const { return m_source; }
    void setDataSource(CalendarDataSource *source);

    const CalendarSettings &settings() const { return m_settings; }
    void setSettings(const CalendarSettings &settings);
    void setTimeSlotSettings(const CalendarTimeSlotSettings &settings);
    void setMonthSettings(const CalendarMonthSettings &settings);
    void setHeaderSettings(const CalendarHeaderSettings &settings);
    void setViewHeaderSettings(const CalendarViewHeaderSettings &settings);
    void setDecorations(const CalendarDecorations &decorations);
    void setHiddenWeekdays(const QList<int> &weekdays); // Monday 1 ... Sunday 7
    void setResourcePanelWidth(double width);
    void setAllowEntryResize(bool allow);

    // Side by side with the group's other calendars on one hour scale (see
    // calendarscalegroup.h); none: alone.
    void setScaleGroup(CalendarScaleGroup *group);
    // The all-day rows its own entries take in the dates shown (0 outside
    // the day views, or when hidden).
    int allDayRowsNeeded();

    // Widgets that float over the calendar (a column of buttons at its foot):
    // the hours, or the timeline's rows, scroll on until the last clears
    // them, and the keyboard's item is scrolled clear of them.
    void setCoveringWidgets(const QList<QWidget *> &widgets);
    // How far up from its foot they reach, with a gap: 0 when none is over it.
    double ownCoveredBottom() const;

    // Without a builder the widget draws the colour and the subject itself.
    void setEntryBuilder(CalendarEntryBuilder builder);

    // The fonts its view draws text in (title, day names and dates, hours,
    // and the subjects when no builder draws the entries): their engines
    // can be loaded ahead of a first paint.
    QList<QFont> textFonts() const;

    // Where the entry at a source position is drawn now (its first piece),
    // in widget coordinates; null when it is not on screen.
    QRectF entryRect(qsizetype sourceIndex);
    // What a press at this point would report.
    CalendarTapDetails detailsAt(const QPointF &pos);

    // What the calendar shows, item by item, for accessibility (see
    // calendaraccessibleitems.h), and a tap at a point as a press would make it.
    // The items are kept until the entries, the visible dates, the geometry
    // or a scroll position change: a screen reader asks about each of them
    // many times.
    QList<CalendarAccessibleItem> accessibleItems();
    std::optional<CalendarAccessibleItem> accessibleItem(const QString &key);
    int accessibleItemIndex(const QString &key); // -1 when not shown
    int accessibleItemBuilds() const { return m_itemBuilds; }
    void tapAt(const QPointF &pos);

    // The keyboard's focus and the key of its accessible item ("" when none).
    CalendarKeyFocus keyFocus();
    QString focusedItemKey();

    // How long a press is held to count as a long press.
    static constexpr int longPressMs = 500;

Q_SIGNALS:
    void tapped(const CalendarTapDetails &details);
    void longPressed(const CalendarTapDetails &details);
    // Once per change of the visible dates, queued after the current event.
    void viewChanged(const CalendarViewChangedDetails &details);
    // The screen position of every press, before its tap or long press.
    void pointerDown(const QPoint &globalPos);
    void resizeEnded(const CalendarResizeEndDetails &details);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class ResizeEdge { None, Start, End };

    // One part of the settings changed, through setSettings().
    template <typename T>
    void setPart(T CalendarSettings::*part, const T &value);
    void connectController();
    // Once shown, the month view selects a day of the month it shows: the
    // day its agenda lists, framed, and the day the other views open on.
    void holdSelectionInMonth();
    void rememberShown();
    void pushNavigationContext();
    void invalidate();
    void invalidateData();
    void scrolled();
    void ensureAccessibleItems();
    CalendarKeyLayouts keyLayouts() const;
    void ensureKeyFocus();
    void setKeyFocus(const CalendarKeyFocus &focus);
    void focusFromHit(const CalendarHit &hit);
    void moveKeyFocus(CalendarKeys::Move move);
    void movePeriodByKey(int direction);
    void pressKeyFocus(bool longPress);
    void scrollToKeyFocus();
    void announceKeyFocus();
    // After a change: a focus event when the focus now stands on another
    // item or came back to the calendar, a name change (first) when its item
    // reads otherwise than it was last told.
    void followKeyFocus();
    qsizetype shownEntry(const QString &entryId) const; // its position, -1 when not laid out
    void rememberKeyFocusEntry();
    void onAppended(qsizetype first);
    void onEntriesChanged(const QList<qsizetype> &positions);
    void scheduleReport();
    void reportIfChanged();
    void ensureIndex();
    void ensureLayout();
    void placeScrollBars();
    void placeNavigation();
    QList<QRect> coveringRects() const;
    double coveredBottom() const; // its group's, in a group
    void followGroupScroll();
    // How much of `viewport`, from its top, shows what lies between left
    // and right: down to what floats over it there.
    double uncoveredHeight(const QRectF &viewport, double left, double right) const;
    static constexpr double coverGap = 8; // between what floats over the calendar and an item clear of it
    CalendarScroll scroll() const;
    CalendarHit hitAt(const QPointF &pos);
    CalendarTapDetails detailsOf(const CalendarHit &hit) const;
    void deliver(const QPointF &pos, bool longPress);
    void onLongPressTimeout();
    ResizeEdge resizeEdgeAt(const QPointF &pos, int *box);
    void updateResizePreview(const QPointF &pos);
    void finishResize();

    CalendarSettings m_settings;
    QPointer<CalendarController> m_controller;
    CalendarController *m_ownController = nullptr;
    CalendarView m_shownView = CalendarView::Week;
    QDateTime m_shownDate;
    QDateTime m_shownSelected;
    QPointer<CalendarDataSource> m_source;
    CalendarEntryBuilder m_builder;

    CalendarEntryIndex m_index;
    QList<CalendarResource> m_resources;
    bool m_dataDirty = true;
    bool m_appendDirty = false; // only new entries at the source's end to read
    QList<qsizetype> m_changed; // read positions changed in place, to read again
    bool m_layoutDirty = true;
    QPointer<CalendarScaleGroup> m_scaleGroup;
    bool m_quietScroll = false; // the scroll bar moves, but not by anyone's wish: the group keeps its scroll
    bool m_allDayNeedDirty = true;
    int m_allDayNeed = 0;
    CalendarView m_layoutView = CalendarView::Week;
    CalendarDayLayout m_day;
    CalendarMonthLayout m_month;
    CalendarTimelineLayout m_timeline;
    QList<CalendarAccessibleItem> m_items;
    QHash<QString, int> m_itemIndex;
    bool m_itemsDirty = true;
    int m_itemBuilds = 0;
    int m_layoutGeneration = 0;
    CalendarKeyFocus m_keyFocus;
    int m_keyFocusGeneration = -1; // the layout the focus was settled in
    QString m_keyFocusEntry;        // the id of the entry it stands on
    // The item a screen reader was last told of, and its name then. Kept
    // while the focus is away (a reload's veil holds it): the reader still
    // knows the item by that name when the focus comes back to it.
    QString m_announcedKey;
    QString m_announcedName;
    bool m_focusReturned = false; // its item is announced again
    bool m_followQueued = false;
    QElapsedTimer m_keyMenuClock;   // the Menu key's press, before its context-menu event
    bool m_keyFocusShown = false;   // the keyboard moved in it since the last press of the pointer
    QScrollBar *m_vbar = nullptr;
    QScrollBar *m_hbar = nullptr;
    QList<QPointer<QWidget>> m_covering;
    CalendarNavigationButton *m_back = nullptr; // the header's arrows, where it shows them
    CalendarNavigationButton *m_forward = nullptr;
    double m_agendaScroll = 0;
    int m_wheelAccumulator = 0;

    bool m_shown = false;
    bool m_reportQueued = false;
    bool m_reported = false;
    QList<QDate> m_lastReported;

    QTimer m_longPressTimer;
    bool m_pressed = false;
    bool m_moved = false;
    bool m_longPressDone = false;
    QPointF m_pressPos;
    int m_selectedRow = -1;

    ResizeEdge m_resizeEdge = ResizeEdge::None;
    int m_resizeBox = -1;
    QRectF m_resizeRect;
    double m_resizeGrab = 0; // pointer to edge, so the edge does not jump
    QDateTime m_resizeStart;
    QDateTime m_resizeEnd;
};
