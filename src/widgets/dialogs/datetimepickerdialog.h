#pragma once

#include "widgets/modaloverlay.h"

#include <QDate>
#include <QDateTime>

#include <functional>

class QCalendarWidget;
class QTimeEdit;

// A calendar and a time field over the page. `chosen` is called with the
// picked date-time on "OK"; leaving any other way calls `left`.
class DateTimePickerDialog : public ModalOverlay
{
    Q_OBJECT
public:
    DateTimePickerDialog(QWidget *context, const QDateTime &initial, const QDate &first,
                         const QDate &last);

    void onChosen(const std::function<void(const QDateTime &)> &chosen) { m_chosen = chosen; }
    void onLeft(const std::function<void()> &left) { m_left = left; }

    QCalendarWidget *calendar() const { return m_calendar; }
    QTimeEdit *timeEdit() const { return m_time; }

private:
    QCalendarWidget *m_calendar;
    QTimeEdit *m_time;
    QDate m_lastGoodDay;
    bool m_confirmed = false;
    std::function<void(const QDateTime &)> m_chosen;
    std::function<void()> m_left;
};
