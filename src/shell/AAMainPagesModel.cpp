// The dashboard grid's model: read-only cells formatted as their column says.
#include "shell/AAMainPagesModel.h"

#include <algorithm>

namespace ordivo::shell {

// Hands the dashboard's rows to the grid and lets it read them in blocks. imposta replaces columns
// and rows together, data formats a cell through its column, and canFetchMore and fetchMore extend
// the list while rows remain to be read.
AAMainPagesModel::AAMainPagesModel(QObject* parent) : QAbstractTableModel(parent) {}

void AAMainPagesModel::imposta(std::vector<ColonnaDashboard> colonne, ElencoDashboard elenco)
{
    beginResetModel();
    m_colonne = std::move(colonne);
    m_elenco = std::move(elenco);
    endResetModel();
}

int AAMainPagesModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(m_elenco.righe.size());
}

int AAMainPagesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_colonne.size());
}

QVariant AAMainPagesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ColonnaDashboard& c = m_colonne[size_t(index.column())];
    if (role == Qt::DisplayRole)
        return testoCella(c, m_elenco, index.row());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (c.destra ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

bool AAMainPagesModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_elenco.altreDaLeggere();
}

void AAMainPagesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int prima = rowCount();
    const int dopo = m_elenco.conteggioFino(prima + kRigheBloccoDashboard);
    // The view must be told before the rows are added, and the last index is inclusive: going from
    // 100 to 150 rows announces 100 to 149 and then reads 50.
    beginInsertRows({}, prima, dopo - 1);
    m_elenco.leggiAltre(dopo - prima);
    endInsertRows();
}

QVariant AAMainPagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row numbers and other roles are left to the base class.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_colonne[size_t(section)].caption;
}

}  // namespace ordivo::shell
