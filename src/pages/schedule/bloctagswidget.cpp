/*
 * Wraps one SoinsExtraTagsWidget in a 40-high scroll area that scrolls only sideways. Its chip and
 * remove signals are passed on unchanged as tagTapped and removeTapped, and the getters expose its
 * labels, chips and remove buttons.
 */
#include "pages/schedule/bloctagswidget.h"

#include "pages/appointment/soinsextratagswidget.h"

#include <QAbstractButton>

BlocTagsWidget::BlocTagsWidget(QWidget *parent)
    : QScrollArea(parent)
    , m_line(new SoinsExtraTagsWidget)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(40);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_line->setSingleLine(2);
    setWidget(m_line);
    connect(m_line, &SoinsExtraTagsWidget::chipTapped, this, &BlocTagsWidget::tagTapped);
    connect(m_line, &SoinsExtraTagsWidget::removeTapped, this, &BlocTagsWidget::removeTapped);
}

void BlocTagsWidget::setLabels(const QStringList &labels)
{
    m_line->setLabels(labels);
    // widgetResizable is left off, so the scroll area never sizes its widget. Resizing the line to
    // its size hint after each change lets a long line grow wider than the view and scroll.
    m_line->resize(m_line->sizeHint());
}

QStringList BlocTagsWidget::labels() const
{
    return m_line->labels();
}

QList<QAbstractButton *> BlocTagsWidget::tags() const
{
    return m_line->chips();
}

QList<QAbstractButton *> BlocTagsWidget::removeButtons() const
{
    return m_line->removeButtons();
}
