#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

// Half-opaque white layer with a turning progress circle over a page. While
// it shows, no press or key reaches the page beneath.
class BusyOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit BusyOverlay(QWidget *page);

    void setBusy(bool busy);
    // Moves the progress circle from the centre, to keep clear of a centred text.
    void setIndicatorOffset(const QPoint &offset) { m_offset = offset; }
    bool isBusy() const { return m_busy; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QTimer m_spin;
    bool m_busy = false;
    int m_angle = 0;
    QPoint m_offset;
    QPointer<QWidget> m_focusBefore;
};
