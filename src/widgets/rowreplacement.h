#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// Rows rebuilt while one of their own controls may still be handling the
// event that led here (a menu's choice, a click, a confirmation): the old
// rows leave their layout at once and are deleted once that event is over,
// and the focus, when one of them holds it, goes to the same control of the
// row that takes its place, so that a keyboard or screen reader user keeps
// their place.
class RowReplacement
{
public:
    // Takes `rows` out of their layout: the new ones are built after this.
    explicit RowReplacement(const QList<QWidget *> &rows);
    template <typename Row>
    explicit RowReplacement(const QList<Row *> &rows)
        : RowReplacement(QList<QWidget *>(rows.cbegin(), rows.cend()))
    {
    }

    // Without finish(), the old rows go all the same, the focus left to Qt.
    ~RowReplacement();
    RowReplacement(const RowReplacement &) = delete;
    RowReplacement &operator=(const RowReplacement &) = delete;

    // The old row that holds the focus, -1 when none does.
    int focusRow() const { return m_focusRow; }

    // With the new rows in place: the focus goes to the same control of the
    // new row at focusRow(), else to `fallback`; then the old rows hide and
    // are deleted later.
    void finish(const QList<QWidget *> &rows, QWidget *fallback);
    template <typename Row>
    void finish(const QList<Row *> &rows, QWidget *fallback)
    {
        finish(QList<QWidget *>(rows.cbegin(), rows.cend()), fallback);
    }

private:
    void retire();

    QList<QPointer<QWidget>> m_rows;
    int m_focusRow = -1;
    // The control that held it: its name and its place among the row's
    // controls that take the focus.
    QString m_focusName;
    int m_focusStop = -1;
};
