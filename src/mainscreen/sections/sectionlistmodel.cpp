/*
 * Serves one section's records to a view as rows. The records stay as they came, and a row's texts
 * are built only when asked for, by visiting the records variant with RowOf. setRecords resets the
 * model and stores the new count. setDraggable only repaints the rows. A dropped row is not moved
 * here: it is reported through moveRequested, and the records stay as they are until the next
 * setRecords brings the new order.
 */
#include "mainscreen/sections/sectionlistmodel.h"

namespace {

// Visitor that picks the row builder matching the list's record type; draggable only reaches the
// service rows.
struct RowOf
{
    int i;
    bool draggable;
    SectionRow operator()(const QList<ClientInfo> &l) const { return clientRow(l.at(i)); }
    SectionRow operator()(const QList<RaceInfo> &l) const { return raceRow(l.at(i)); }
    SectionRow operator()(const QList<SoinsInfo> &l) const { return soinsRow(l.at(i), draggable); }
    SectionRow operator()(const QList<AttenteInfo> &l) const { return attenteRow(l.at(i)); }
    SectionRow operator()(const QList<ModeleHoraireInfo> &l) const { return modeleHoraireRow(l.at(i)); }
    SectionRow operator()(const QList<DepenseInfo> &l) const { return depenseRow(l.at(i)); }
    SectionRow operator()(const QList<CaseHoraire> &l) const { return recuRow(l.at(i)); }
};

} // namespace

SectionListModel::SectionListModel(SectionList list, QObject *parent)
    : QAbstractListModel(parent)
    , m_list(list)
{
}

void SectionListModel::setRecords(const std::optional<SectionRecords> &records)
{
    beginResetModel();
    // std::exchange stores the new records and hands the old ones to releaseOffThread in one step,
    // between the reset calls.
    releaseOffThread(std::exchange(m_records, records));
    // The size is cached so rowCount and the bounds checks need not visit the variant; no records
    // gives 0.
    m_count = records ? int(std::visit([](const auto &l) { return l.size(); }, *records)) : 0;
    endResetModel();
}

void SectionListModel::setDraggable(bool draggable)
{
    if (draggable == m_draggable)
        return;
    m_draggable = draggable;
    // Only the drag flag changed, so a dataChanged over all rows is enough, without a reset; an
    // empty list is skipped because it would need index(-1).
    if (m_count > 0)
        emit dataChanged(index(0), index(m_count - 1));
}

SectionRow SectionListModel::row(int i) const
{
    // No records or a row out of range gives a default SectionRow.
    if (!m_records || i < 0 || i >= m_count)
        return {};
    return std::visit(RowOf{i, m_draggable}, *m_records);
}

int SectionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant SectionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_count)
        return {};
    switch (role) {
    case RowRole:
        return QVariant::fromValue(row(index.row()));
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return row(index.row()).accessibleText();
    default:
        return {};
    }
}

Qt::ItemFlags SectionListModel::flags(const QModelIndex &index) const
{
    // The root index accepts drops only while draggable, so a view refuses drops otherwise.
    if (!index.isValid())
        return m_draggable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_draggable)
        f |= Qt::ItemIsDragEnabled;
    return f;
}

bool SectionListModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                                const QModelIndex &destinationParent, int destinationChild)
{
    // Only a single top-level row moves, and only while draggable; dragging row 2 to position 5
    // emits moveRequested(2, 5) and leaves the rows unchanged.
    if (!m_draggable || sourceParent.isValid() || destinationParent.isValid() || count != 1)
        return false;
    emit moveRequested(sourceRow, destinationChild);
    return true;
}
