#pragma once

#include "mainscreen/sections/sectionloader.h"
#include "mainscreen/sections/sectionrowtexts.h"

#include <QAbstractListModel>

#include <optional>

// The rows of one section list, for its view. It holds the records as they
// came and works out a row's texts when the row is drawn, so that a list of
// thousands of clients shows at the cost of the rows on screen.
class SectionListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The row (a SectionRow) of an index.
    static constexpr int RowRole = Qt::UserRole + 1;

    explicit SectionListModel(SectionList list, QObject *parent = nullptr);

    SectionList list() const { return m_list; }
    // The records to show; none empties the list.
    void setRecords(const std::optional<SectionRecords> &records);
    const std::optional<SectionRecords> &records() const { return m_records; }
    // The services can be dragged into a new order (not while searching).
    void setDraggable(bool draggable);
    bool isDraggable() const { return m_draggable; }

    SectionRow row(int index) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    // A dropped row: reports the move and leaves the rows as they are; the
    // new order comes back with the next records.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;

signals:
    // Positions before the move, as updateSoinsOrdre takes them.
    void moveRequested(int oldIdx, int newIdx);

private:
    SectionList m_list;
    std::optional<SectionRecords> m_records;
    int m_count = 0;
    bool m_draggable = false;
};

Q_DECLARE_METATYPE(SectionRow)
