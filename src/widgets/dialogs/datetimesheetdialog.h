#pragma once

#include "widgets/modaloverlay.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;

// The date-and-time picker sheet of the systems without a picker dialog of
// their own: it rises from the bottom of the window with a column each for
// the day, the month (French names), the year, the hour and the minute, the
// whole choice written out in French above them, "Annuler" and "OK". Only
// "OK" hands over the choice; leaving any other way changes nothing.
class DateTimeSheetDialog : public ModalOverlay
{
    Q_OBJECT
public:
    // The choice stays within `earliest` and `latest` when they are given.
    DateTimeSheetDialog(QWidget *context, const QDateTime &initial,
                        const std::optional<QDateTime> &earliest = std::nullopt,
                        const std::optional<QDateTime> &latest = std::nullopt);

    static DateTimeSheetDialog *ask(QWidget *context, const QDateTime &initial,
                                    const std::optional<QDateTime> &earliest,
                                    const std::optional<QDateTime> &latest,
                                    const std::function<void(const QDateTime &)> &chosen);

    void onChosen(const std::function<void(const QDateTime &)> &chosen) { m_chosen = chosen; }

    // The date-time the columns show.
    QDateTime value() const;
    // Sets the columns, kept within the bounds.
    void setValue(const QDateTime &value);
    // Presses "OK".
    void accept();
    // The choice as the sheet writes it out: "vendredi 15 mars 2024, 09:30",
    // or "09:30" with the time alone.
    QString summary() const;
    // Only the hour and minute columns: the day stays the initial one.
    void showTimeOnly();
    QComboBox *hourColumn() const { return m_hour; }
    QComboBox *minuteColumn() const { return m_minute; }

protected:
    void placeContent() override;

private:
    void columnsChanged();
    void fillDays(int year, int month);

    std::optional<QDateTime> m_earliest;
    std::optional<QDateTime> m_latest;
    QComboBox *m_day;
    QComboBox *m_month;
    QSpinBox *m_year;
    QComboBox *m_hour;
    QComboBox *m_minute;
    QLabel *m_summary;
    QList<QWidget *> m_dateColumns;
    bool m_timeOnly = false;
    bool m_updating = false;
    std::function<void(const QDateTime &)> m_chosen;
};
