#pragma once

#include "widgets/keyboardfocus.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// Over the calendar area while the calendar shown is not loaded: a veil over
// what is kept beneath it (the last good load of the same dates, or
// nothing), why, and "Réessayer". A week that did not load never reads as
// free time.
class CalendarFailureView : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarFailureView(QWidget *area);

    // "" takes the veil away.
    void setError(const QString &error);
    QString error() const { return m_error; }
    QPushButton *retryButton() const { return m_retry; }

signals:
    void retry();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Centred, as wide as it may be and as high as its text then needs.
    void placeCard();

    QString m_error;
    QFrame *m_card;
    QLabel *m_reason;
    QPushButton *m_retry;
    FocusReturn m_focusReturn;
};
