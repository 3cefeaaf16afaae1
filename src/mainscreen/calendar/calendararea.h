#pragma once

#include "model/calendarCaseHoraire.h"
#include "platform/calendar/calendardetails.h"
#include "platform/calendar/calendartextcache.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QRectF>

class CalendarCaseHoraireDataSource;
class CalendarModel;
class CalendarScaleGroup;
class CalendarWidget;
class QHBoxLayout;
class QLabel;
class QPainter;
class QStackedWidget;
struct DisplayState;
struct GroomerState;
struct NavigationState;

// The calendars of the main screen, built into the screen's calendar area:
// the single calendar, one column per groomer under "Tous" and the boarding
// timeline, with the band of the cells a load left out. They draw the
// model's entry lists in place; a press tells the model where it was and
// which groomer's column, then says what was pressed.
class CalendarArea : public QObject
{
    Q_OBJECT

public:
    CalendarArea(QWidget *host, CalendarModel &model, const GroomerState &groomers,
                 const NavigationState &navigation, const DisplayState &display, QObject *parent = nullptr);
    ~CalendarArea() override;

    // The calendar in front and its settings, sources and names from the state.
    void redraw();
    // The band of the cells the last load could not place.
    void redrawLeftOut();
    // What floats over the calendars (the floating buttons): each calendar
    // keeps the keyboard's item clear of it.
    void setCoveringWidgets(const QList<QWidget *> &widgets);
    // The fonts the calendar in front draws text in, its entries' included.
    QList<QFont> textFonts() const;

    CalendarWidget *singleCalendar() const { return m_singleCalendar; }
    QList<CalendarWidget *> groomerCalendars() const;
    CalendarWidget *pensionCalendar() const { return m_pensionCalendar; }

    // The column of groomer i under "Tous": its name above its calendar.
    QWidget *getGroomerCalendar(int i);
    // The boarding timeline over that source (none: no rows, no entries).
    QWidget *_getShiftScheduler(CalendarCaseHoraireDataSource *source);
    // Draws one entry of any calendar (rect in the calendar's coordinates).
    void appointmentBuilder(QPainter &painter, const QRectF &rect, const CalendarEntryPtr &entry);
    // The end of an entry resize in the single calendar: changes nothing.
    void onResizeEnd(const CalendarResizeEndDetails &details);


signals:
    // A tap or long press on a calendar, with the groomer of its column (or
    // boarding row).
    void tapped(const CalendarTapDetails &details, const QString &idToiletteur);
    void longPressed(const CalendarTapDetails &details, const QString &idToiletteur);

private:
    struct GroomerColumn
    {
        QWidget *column = nullptr;
        QLabel *name = nullptr;
        CalendarWidget *calendar = nullptr;
        CalendarCaseHoraireDataSource *source = nullptr;
        // The entry list the source reads, and its content at the last read.
        const QList<CalendarCaseHorairePtr> *list = nullptr;
        QList<CalendarCaseHorairePtr> seen;
    };

    void build(QWidget *host);

    CalendarModel &m_model;
    const GroomerState &m_groomers;
    const NavigationState &m_navigation;
    const DisplayState &m_display;
    QLabel *m_leftOutBand = nullptr;
    QStackedWidget *m_calendarStack = nullptr;
    CalendarWidget *m_singleCalendar = nullptr;
    CalendarCaseHoraireDataSource *m_singleSource = nullptr;
    QList<CalendarCaseHorairePtr> m_singleSeen;
    QFont m_entryFont;
    double m_entryFontSize = -1;
    CalendarTextCache m_entryTexts;
    QWidget *m_groomerRow = nullptr;
    QHBoxLayout *m_groomerRowLayout = nullptr;
    QList<GroomerColumn> m_groomerColumns;
    CalendarScaleGroup *m_groomerScale = nullptr;
    QList<QWidget *> m_covering;
    QWidget *m_shiftScheduler = nullptr;
    CalendarWidget *m_pensionCalendar = nullptr;
};
