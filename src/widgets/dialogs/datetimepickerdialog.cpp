/*
 * Shows a modal card with a month calendar bounded to [first, last], a time field and Annuler/OK,
 * and reports the outcome through two callbacks. The calendar refuses days that PickerRules
 * rejects by snapping the selection back to m_lastGoodDay. OK marks the dialog confirmed, closes
 * it and passes the day and time to m_chosen. The closed signal then calls m_left only when OK was
 * not pressed.
 */
#include "widgets/dialogs/datetimepickerdialog.h"

#include "widgets/theme.h"
#include "widgets/dialogs/pickerrules.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QVBoxLayout>

DateTimePickerDialog::DateTimePickerDialog(QWidget *context, const QDateTime &initial,
                                           const QDate &first, const QDate &last)
    : ModalOverlay(context)
    , m_calendar(new QCalendarWidget)
    , m_time(new QTimeEdit)
{
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("pickerCard"));
    card->setStyleSheet(QStringLiteral("#pickerCard { background: white; border-radius: 4px; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 8);

    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(initial.date());
    // The fallback starts as the day the calendar actually holds, not as initial's date.
    m_lastGoodDay = m_calendar->selectedDate();
    QTextCharFormat closedDay;
    closedDay.setForeground(QColor(0xBD, 0xBD, 0xBD));
    closedDay.setFontStrikeOut(true);
    const QDate closed(2023, 2, 25);
    // This one day is drawn grey and struck out only when it lies in [first, last] and PickerRules
    // rejects it.
    if (closed >= first && closed <= last && !PickerRules::isSelectable(closed))
        m_calendar->setDateTextFormat(closed, closedDay);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, [this] {
        const QDate day = m_calendar->selectedDate();
        // A rejected day is never kept: the selection returns to the last accepted day, which
        // stays the fallback.
        if (PickerRules::isSelectable(day))
            m_lastGoodDay = day;
        else
            m_calendar->setSelectedDate(m_lastGoodDay);
    });
    column->addWidget(m_calendar);

    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    m_time->setTime(initial.time());
    m_time->setObjectName(QStringLiteral("pickerTime"));
    column->addWidget(m_time, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(QStringLiteral("Annuler"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    for (QPushButton *b : {cancel, ok}) {
        b->setStyleSheet(Theme::textButtonStyle());
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { dismiss(); });
    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before closeThen, so the closed handler skips m_left and only m_chosen is called.
        m_confirmed = true;
        const QDateTime picked(m_calendar->selectedDate(), m_time->time());
        closeThen([chosen = m_chosen, picked] {
            if (chosen)
                chosen(picked);
        });
    });
    connect(this, &ModalOverlay::closed, this, [this] {
        if (!m_confirmed && m_left)
            m_left();
    });
    setContent(card);
    // Joining the window hands the calendar the window's locale, which resets
    // its first weekday and selection: set them once it is in place.
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setSelectedDate(initial.date());
}
