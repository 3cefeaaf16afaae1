#pragma once

#include "mainscreen/frame/legendrows.h"
#include "widgets/modaloverlay.h"

class QVariantAnimation;

// "Légende": the colours of the appointment statuses and of the clients on
// the waiting list. It slides in from the top over the page, which stays
// undimmed; a press beside it does nothing, only "fermer" closes it.
class LegendDialog : public ModalOverlay
{
    Q_OBJECT
public:
    LegendDialog(QWidget *context, const QList<LegendRow> &rows);

    // The rows as shown, top to bottom.
    QList<LegendRow> rows() const { return m_rows; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void placeContent() override;

private:
    QList<LegendRow> m_rows;
    QVariantAnimation *m_slide;
    qreal m_shown = 1.0;
};
