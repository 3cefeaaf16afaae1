#pragma once

#include "pages/service/soinsrules.h"

#include <QList>
#include <QWidget>

class QListWidget;
class QProgressBar;
class QStackedLayout;

// A list of rows to tick: a round badge (a check mark on turquoise when
// ticked, the row's letters on purple otherwise), a title and an optional
// subtitle; ticked rows show as selected. A tap on a row reports the index
// its caller gave it. Until its first rows are known it shows progress.
class TickListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TickListWidget(const QString &accessibleName, QWidget *parent = nullptr);

    // The rows to show, each with the index it stands for in the caller's list.
    void setRows(const QList<TickRow> &rows, const QList<int> &indices);
    void setWaiting(bool waiting);
    bool isWaiting() const;

    QListWidget *list() const { return m_list; }
    QList<TickRow> rows() const { return m_rows; }
    // Taps the shown row at `row`, as a click on it would.
    void tap(int row);

signals:
    void rowTapped(int index);

private:
    QListWidget *m_list;
    QProgressBar *m_progress;
    QStackedLayout *m_stack;
    QList<TickRow> m_rows;
    QList<int> m_indices;
};
