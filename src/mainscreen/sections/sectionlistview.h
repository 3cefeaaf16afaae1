#pragma once

#include "mainscreen/sections/sectionlistmodel.h"
#include "widgets/frameicons.h"

#include <QListView>

// The drawn icon of a row's picture, button or menu entry.
FrameIcon frameIconOf(RowIcon icon);

// One section list: the rows of its model, each drawn from its SectionRow
// (avatar or leading column, title and subtitle lines, buttons at the
// right). A press on a row's button reports the button, a press elsewhere on
// the row the row; Enter reports the current row and the menu key its menu
// button; Ctrl+Up and Ctrl+Down move a draggable row as its handle does.
// With a bottom padding the list scrolls that far past its last row, clear
// of the floating buttons.
class SectionListView : public QListView
{
    Q_OBJECT

public:
    explicit SectionListView(SectionListModel *model, QWidget *parent = nullptr);

    SectionListModel *sectionModel() const { return m_model; }
    void setBottomPadding(int pixels);
    int bottomPadding() const { return m_bottomPadding; }
    // Follows the model: services dragged by their handle into a new order.
    void updateDragging();

    // Where button `button` of row `row` is drawn, in the viewport's
    // coordinates; empty when there is no such button.
    QRect buttonRect(int row, int button) const;
    // The row's rectangle in the viewport.
    QRect rowRect(int row) const;
    // The width of the rows' leading column (the receipt's number, the
    // expense's amount): the rows' own least width, grown to the widest
    // text of the list, so that no number is cut; 0 without such a column.
    int leadingColumnWidth() const { return m_leadingColumn; }

    // What a tap on the row, or on one of its buttons, reports: the press
    // actions of a screen reader.
    void pressRow(int row);
    void pressButton(int row, int button);

signals:
    void rowTapped(int row);
    void buttonClicked(int row, int button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    // The button under a point of the viewport: its row and position, or -1.
    std::pair<int, int> buttonAt(const QPoint &point) const;
    void measureLeadingColumn();

    SectionListModel *m_model;
    int m_bottomPadding = 0;
    int m_pressedRow = -1;
    int m_leadingColumn = 0;
};
