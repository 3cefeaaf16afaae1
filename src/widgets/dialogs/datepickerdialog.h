#pragma once

#include "widgets/modaloverlay.h"

#include <QDate>
#include <QString>

#include <functional>

class QCalendarWidget;
class QLabel;

// The standard date picker: a header band with the help text and the day
// chosen, a month calendar limited to [first, last], "Annuler" and "OK".
// "OK" closes and hands over the day; leaving any other way hands nothing.
class DatePickerDialog : public ModalOverlay
{
    Q_OBJECT
public:
    DatePickerDialog(QWidget *context, const QString &helpText, const QDate &initial,
                     const QDate &first, const QDate &last);

    static DatePickerDialog *ask(QWidget *context, const QString &helpText, const QDate &initial,
                                 const QDate &first, const QDate &last,
                                 const std::function<void(const QDate &)> &chosen);

    void onChosen(const std::function<void(const QDate &)> &chosen) { m_chosen = chosen; }

    QCalendarWidget *calendar() const { return m_calendar; }
    QString helpText() const { return m_helpText; }
    // Presses "OK" with the day selected.
    void accept();

private:
    void showSelected();

    QString m_helpText;
    QCalendarWidget *m_calendar;
    QLabel *m_dayLabel;
    std::function<void(const QDate &)> m_chosen;
};
