// The main screen's calendars: the single calendar, one column per groomer
// under "Tous", the boarding timeline, and the calendar's operations that the
// session code calls.

#include "calendar/maincalendar.h"

#include "app/langue.h"
#include "calendar/calendaralign.h"
#include "calendar/calendarload.h"
#include "model/calendarCaseHoraireDataSource.h"
#include "platform/calendar/calendarwidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Page indexes in the calendar stack; buildCalendars inserts each widget at its value, and
// setCurrentIndex picks pages by these same values.
enum CalendarPage { SinglePage, GroomersPage, BoardingPage };

} // namespace

// Gathers the main screen's display settings into one value, which the single, groomer and
// boarding settings builders read.
CalendarFormParams MainCalendar::calendarFormParams() const
{
    CalendarFormParams p;
    p.calendarFontSize = calendarFontSize;
    p.cellHeight = cellHeight;
    p.heureDebutJour = heureDebutJour;
    p.heureFinJour = heureFinJour;
    p.intervalleMinutes = intervalleMinutes;
    p.nonWorkingDays = nonWorkingDays;
    p.pensionCellEchelle = pensionCellEchelle;
    p.pensionCellHeight = pensionCellHeight;
    p.pensionCellWidth = pensionCellWidth;
    p.pensionCellTimeFormat = pensionCellTimeFormat;
    p.pensionNbDays = pensionNbDays;
    return p;
}

// Builds the three stacked calendars inside m_calendarArea and ends with a redraw that picks the
// page in front; redrawCalendars does nothing before this runs, because m_calendarStack is still
// null.
void MainCalendar::buildCalendars()
{
    m_calendarStack = new QStackedWidget;
    m_calendarStack->setObjectName(QStringLiteral("calendarStack"));
    auto *areaLayout = new QVBoxLayout(m_calendarArea);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(m_calendarStack);

    m_singleCalendar = new CalendarWidget;
    m_singleCalendar->setObjectName(QStringLiteral("singleCalendar"));
    m_singleCalendar->setController(calendarController);
    // The single calendar keeps this one source for the page's lifetime; redraws only notify it of
    // changes.
    m_singleSource = new CalendarCaseHoraireDataSource(listCalendarCaseHoraire, {}, this);
    m_singleCalendar->setDataSource(m_singleSource);
    // Under "Tous" the single calendar stands for the first groomer.
    const auto singleGroomer = [this] {
        // Example: with "Tous" selected and ids ["12", "7"], taps are credited to "12"; with an
        // empty id list the selected id is used instead.
        return nomToiletteurSelected == Langue::tous() && !listIdToiletteur.isEmpty()
                   ? listIdToiletteur.first()
                   : idToiletteurSelected;
    };
    connect(m_singleCalendar, &CalendarWidget::tapped, this, [this, singleGroomer](const CalendarTapDetails &d) {
        idToiletteurCellule = singleGroomer();
        onTapCalendar(d, idToiletteurCellule);
    });
    connect(m_singleCalendar, &CalendarWidget::longPressed, this,
            [this, singleGroomer](const CalendarTapDetails &d) {
                idToiletteurCellule = singleGroomer();
                onLongPressCalendar(d, idToiletteurCellule);
            });
    connect(m_singleCalendar, &CalendarWidget::viewChanged, this,
            [this](const CalendarViewChangedDetails &d) { onCalendarDateChanged(d, calendarController); });
    connect(m_singleCalendar, &CalendarWidget::resizeEnded, this, &MainCalendar::onResizeEnd);
    // Every calendar writes its press point to the same tapPosition, so it holds the latest press
    // on any of them.
    connect(m_singleCalendar, &CalendarWidget::pointerDown, this,
            [this](const QPoint &at) { tapPosition = at; });
    m_calendarStack->insertWidget(SinglePage, m_singleCalendar);

    m_groomerRow = new QWidget;
    m_groomerRow->setObjectName(QStringLiteral("groomerCalendars"));
    m_groomerRowLayout = new QHBoxLayout(m_groomerRow);
    m_groomerRowLayout->setContentsMargins(0, 0, 0, 0);
    m_groomerRowLayout->setSpacing(1);
    m_calendarStack->insertWidget(GroomersPage, m_groomerRow);

    // The timeline is created on the first call only and fed pensionDataSource.
    m_calendarStack->insertWidget(BoardingPage, _getShiftScheduler(pensionDataSource));
    redrawCalendars();
}

// Builds the column for index i, a name label over a calendar, and records it in m_groomerColumns;
// the caller adds the returned column to the row layout.
QWidget *MainCalendar::getGroomerCalendar(int i)
{
    GroomerColumn c;
    c.column = new QWidget;
    c.column->setObjectName(QStringLiteral("groomerColumn%1").arg(i));
    auto *layout = new QVBoxLayout(c.column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    c.name = new QLabel;
    c.name->setObjectName(QStringLiteral("groomerName"));
    c.name->setAlignment(Qt::AlignCenter);
    c.name->setAutoFillBackground(true);
    layout->addWidget(c.name);
    c.calendar = new CalendarWidget;
    c.calendar->setObjectName(QStringLiteral("groomerCalendar%1").arg(i));
    // value(i) gives a null controller when the controller list has no entry i.
    c.calendar->setController(listCalendarController.value(i));
    layout->addWidget(c.calendar, 1);

    connect(c.calendar, &CalendarWidget::tapped, this, [this, i](const CalendarTapDetails &d) {
        // The id is looked up at tap time, so a column follows listIdToiletteur as it changes; an
        // index past its end gives an empty id.
        const QString id = listIdToiletteur.value(i);
        idToiletteurCellule = id;
        onTapCalendar(d, id);
    });
    connect(c.calendar, &CalendarWidget::longPressed, this, [this, i](const CalendarTapDetails &d) {
        const QString id = listIdToiletteur.value(i);
        idToiletteurCellule = id;
        onLongPressCalendar(d, id);
    });
    connect(c.calendar, &CalendarWidget::viewChanged, this, [this, i](const CalendarViewChangedDetails &d) {
        onCalendarDateChanged(d, listCalendarController.value(i));
    });
    connect(c.calendar, &CalendarWidget::pointerDown, this, [this](const QPoint &at) { tapPosition = at; });
    m_groomerColumns.append(c);
    return c.column;
}

// Only the first call creates the timeline and its connections; every call, including those from
// redrawCalendars, reapplies the source and the settings built from the current form parameters.
QWidget *MainCalendar::_getShiftScheduler(CalendarCaseHoraireDataSource *source)
{
    if (!m_shiftScheduler) {
        m_shiftScheduler = new QWidget;
        m_shiftScheduler->setObjectName(QStringLiteral("shiftScheduler"));
        auto *layout = new QVBoxLayout(m_shiftScheduler);
        layout->setContentsMargins(0, 0, 0, 0);
        m_pensionCalendar = new CalendarWidget;
        m_pensionCalendar->setObjectName(QStringLiteral("pensionCalendar"));
        m_pensionCalendar->setView(CalendarView::TimelineDay);
        layout->addWidget(m_pensionCalendar);
        // Only a press on a row reaches the handlers, with that row's groomer.
        connect(m_pensionCalendar, &CalendarWidget::tapped, this, [this](const CalendarTapDetails &d) {
            // A press outside any row carries no resource and is dropped, leaving
            // idToiletteurCellule unchanged.
            if (!d.resource)
                return;
            idToiletteurCellule = d.resource->id;
            onTapCalendar(d, d.resource->id);
        });
        connect(m_pensionCalendar, &CalendarWidget::longPressed, this, [this](const CalendarTapDetails &d) {
            if (!d.resource)
                return;
            idToiletteurCellule = d.resource->id;
            onLongPressCalendar(d, d.resource->id);
        });
        connect(m_pensionCalendar, &CalendarWidget::viewChanged, this, &MainCalendar::onPensionDateChanged);
        connect(m_pensionCalendar, &CalendarWidget::pointerDown, this,
                [this](const QPoint &at) { tapPosition = at; });
    }
    m_pensionCalendar->setDataSource(source);
    m_pensionCalendar->setSettings(boardingTimelineSettings(calendarFormParams()));
    return m_shiftScheduler;
}

// Lists the calendar of each column built so far, in column order, hidden ones included.
QList<CalendarWidget *> MainCalendar::groomerCalendars() const
{
    QList<CalendarWidget *> calendars;
    for (const GroomerColumn &c : m_groomerColumns)
        calendars.append(c.calendar);
    return calendars;
}

// Chooses the stack page from the current state and reconfigures it: bottomIndex 4 shows the
// boarding timeline, the "Tous" selection shows the groomer columns, and anything else shows the
// single calendar.
void MainCalendar::redrawCalendars()
{
    if (!m_calendarStack)
        return;
    const CalendarFormParams params = calendarFormParams();
    const bool tous = nomToiletteurSelected == Langue::tous();

    // One controller drives the calendar in front: the one not shown keeps
    // its own, so the timeline's view never reaches the day calendar.
    if (bottomIndex == 4) {
        m_singleCalendar->setController(nullptr);
        m_pensionCalendar->setController(calendarController);
        calendarController->setView(CalendarView::TimelineDay);
        // Reapplies the source and settings to the timeline that already exists; the returned
        // widget is not needed here.
        _getShiftScheduler(pensionDataSource);
        m_calendarStack->setCurrentIndex(BoardingPage);
        return;
    }
    // Outside the boarding page the shared controller returns to the single calendar, even while
    // the groomer columns show.
    m_pensionCalendar->setController(nullptr);
    m_singleCalendar->setController(calendarController);

    if (tous) {
        // Columns are only added here: with 3 controllers and 1 column, columns 1 and 2 are built,
        // while columns left over from a longer list stay and get null controllers.
        while (m_groomerColumns.size() < listCalendarController.size())
            m_groomerRowLayout->addWidget(getGroomerCalendar(int(m_groomerColumns.size())), 1);
        const CalendarSettings settings = groomerCalendarSettings(params);
        QFont nameFont = groomerNameStyle(calendarFontSize).font();
        for (int i = 0; i < m_groomerColumns.size(); ++i) {
            GroomerColumn &c = m_groomerColumns[i];
            const QString nom = listNomToiletteur.value(i);
            c.name->setText(nom);
            c.name->setFont(nameFont);
            c.name->setStyleSheet(QStringLiteral("color: %1; background: white; padding: 2px;")
                                      .arg(groomerNameStyle(calendarFontSize).color.name()));
            c.calendar->setController(listCalendarController.value(i));
            c.calendar->setView(calendarView);
            c.calendar->setSettings(settings);
            // A new source over the list as it is now: the outer list may have
            // been replaced since the last redraw.
            auto *source = i < listCalendarCaseHoraireToiletteur.size()
                               ? new CalendarCaseHoraireDataSource(listCalendarCaseHoraireToiletteur[i], {}, this)
                               : nullptr;
            c.calendar->setDataSource(source);
            // The old source is deleted only after the calendar has taken the new one, so the
            // calendar never points at a freed source.
            delete c.source;
            c.source = source;
            // A column shows only when its groomer's name is in setToiletteurAffiche; an index
            // past listNomToiletteur gives an empty name.
            c.column->setVisible(setToiletteurAffiche.contains(nom));
        }
        m_calendarStack->setCurrentIndex(GroomersPage);
    } else {
        m_singleCalendar->setView(calendarView);
        m_singleCalendar->setSettings(singleCalendarSettings(params));
        // The single calendar keeps its source and only notifies it, unlike the groomer columns.
        m_singleSource->notifyChanged();
        m_calendarStack->setCurrentIndex(SinglePage);
    }
}

// Does nothing for the "no groomer" id; otherwise it moves the load start to the first visible
// date, drops both loading flags and redraws, without fetching anything.
void MainCalendar::reloadCalendar()
{
    if (idToiletteurSelected == kIdToiletteurAucun)
        return;
    if (visibleDates)
        dateDebutCharge = visibleDates->first();
    // Nothing is fetched yet: the veil lifts as a finished load would lift it.
    isLoadingList = false;
    isLoadingCalendar = false;
    redraw();
}

// Works as reloadCalendar does, but without the "no groomer" check, for the boarding timeline.
void MainCalendar::reloadPension()
{
    if (visibleDates)
        dateDebutCharge = visibleDates->first();
    isLoadingList = false;
    isLoadingCalendar = false;
    redraw();
}

// Under the "Tous" id, the groomer calendars are aligned to the controller whose view moved before
// the reload; a null controller skips the alignment.
void MainCalendar::onCalendarDateChanged(const CalendarViewChangedDetails &details,
                                         CalendarController *controller)
{
    if (idToiletteurSelected == kIdTous && controller)
        alignGroomerCalendars(listCalendarController, *controller, intervalleMinutes);
    visibleDates = details;
    reloadCalendar();
}

void MainCalendar::onPensionDateChanged(const CalendarViewChangedDetails &details)
{
    visibleDates = details;
    reloadPension();
}

// Only a tap on a valid date-time moves dateSelected; the groomer id is not read.
void MainCalendar::onTapCalendar(const CalendarTapDetails &details, const QString &)
{
    if (details.dateTime.isValid())
        dateSelected = details.dateTime;
}

// Long presses are received and ignored.
void MainCalendar::onLongPressCalendar(const CalendarTapDetails &, const QString &)
{
}

// Resize ends are received and ignored.
void MainCalendar::onResizeEnd(const CalendarResizeEndDetails &)
{
}
