/*
 * Replaces rows in two steps. The constructor notes which row and control hold the focus and takes
 * the old rows out of their layout. finish(), called once the new rows exist, moves the focus to
 * the matching control of the new row and then retires the old rows. The control is found again by
 * its object name and by its place among the row's focus stops.
 */
#include "widgets/rowreplacement.h"

#include <QApplication>
#include <QLayout>

namespace {

// The row and its controls that take the focus, in the order they were made:
// rows built by the same code list theirs alike.
QList<QWidget *> focusStops(QWidget *row)
{
    QList<QWidget *> stops;
    if (row->focusPolicy() != Qt::NoFocus)
        stops << row;
    const auto children = row->findChildren<QWidget *>();
    for (QWidget *w : children) {
        if (w->focusPolicy() != Qt::NoFocus)
            stops << w;
    }
    return stops;
}

} // namespace

RowReplacement::RowReplacement(const QList<QWidget *> &rows)
{
    QWidget *focus = QApplication::focusWidget();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget *row = rows.at(i);
        if (!row)
            continue;
        m_rows << row;
        // `i` counts null entries too, so it lines up with the new row list; only the first row
        // holding the focus is noted.
        if (focus && m_focusRow < 0 && (focus == row || row->isAncestorOf(focus))) {
            m_focusRow = int(i);
            m_focusName = focus->objectName();
            m_focusStop = int(focusStops(row).indexOf(focus));
        }
        if (QWidget *parent = row->parentWidget(); parent && parent->layout())
            parent->layout()->removeWidget(row);
    }
}

void RowReplacement::finish(const QList<QWidget *> &rows, QWidget *fallback)
{
    if (m_focusRow >= 0) {
        QWidget *target = nullptr;
        if (QWidget *row = rows.value(m_focusRow)) {
            const QList<QWidget *> stops = focusStops(row);
            // The same place with the same name is tried first, then the first stop with that
            // name. An empty name is never searched for, since it would match any unnamed stop.
            if (QWidget *same = stops.value(m_focusStop); same && same->objectName() == m_focusName)
                target = same;
            for (qsizetype i = 0; !target && !m_focusName.isEmpty() && i < stops.size(); ++i) {
                if (stops.at(i)->objectName() == m_focusName)
                    target = stops.at(i);
            }
            // A layout shows the widgets added to it a turn later: the row
            // shows now, to take the focus.
            if (target && row->isHidden() && !row->testAttribute(Qt::WA_WState_ExplicitShowHide))
                row->show();
        }
        // When there is no match, or it is disabled or hidden, the fallback is used; the fallback
        // gets the focus only if it is visible.
        if (!target || !target->isEnabled() || !target->isVisible())
            target = fallback;
        if (target && target->isVisible())
            target->setFocus(Qt::OtherFocusReason);
    }
    retire();
}

RowReplacement::~RowReplacement()
{
    retire();
}

void RowReplacement::retire()
{
    for (const QPointer<QWidget> &old : std::as_const(m_rows)) {
        if (!old)
            continue;
        old->hide();
        old->deleteLater();
    }
    // Cleared, so the destructor after finish() has nothing left to do.
    m_rows.clear();
}
