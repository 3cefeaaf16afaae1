#pragma once

#include <QColor>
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
    // The colour laid over the page (half-opaque white unless set).
    void setVeilColor(const QColor &color) { m_veil = color; }
    bool isBusy() const { return m_busy; }
    // The circle's colour (the accent unless set).
    void setIndicatorColor(const QColor &color);
    // Over a part of a page whose fields stay in use (a list under its
    // search field), presses are held but the keyboard focus stays put.
    void setTakesFocus(bool takesFocus);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QRectF indicatorRect() const;

    QTimer m_spin;
    bool m_busy = false;
    int m_angle = 0;
    QPoint m_offset;
    QColor m_veil = QColor(255, 255, 255, 128);
    QPointer<QWidget> m_focusBefore;
    QColor m_indicator;
    bool m_takesFocus = true;
};
