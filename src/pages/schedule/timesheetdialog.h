#pragma once

#include "util/modaloverlay.h"

#include <QTime>

#include <functional>

class QComboBox;

// The time picker sheet of the template editor: it rises from the bottom of
// the window with an hour column and a minute column, captioned in French,
// "Annuler" and "OK". Only "OK" hands over the time; leaving any other way
// changes nothing.
class TimeSheetDialog : public ModalOverlay
{
    Q_OBJECT
public:
    TimeSheetDialog(QWidget *context, const QTime &initial);

    static TimeSheetDialog *ask(QWidget *context, const QTime &initial,
                                const std::function<void(const QTime &)> &chosen);

    QTime value() const;
    void setValue(const QTime &time);
    QComboBox *hourColumn() const { return m_hour; }
    QComboBox *minuteColumn() const { return m_minute; }
    // Presses "OK".
    void accept();

protected:
    void placeContent() override;

private:
    QComboBox *m_hour;
    QComboBox *m_minute;
    std::function<void(const QTime &)> m_chosen;
};
