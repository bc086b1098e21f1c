// The dashboard's rows as the grid shows them: eleven columns, each through its format.
#pragma once

#include "shell/AAMainDashboardLogic.h"

#include <QAbstractTableModel>

namespace ordivo::shell {

class AAMainPagesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit AAMainPagesModel(QObject* parent = nullptr);

    void imposta(std::vector<ColonnaDashboard> colonne, ElencoDashboard elenco);
    const ElencoDashboard& elenco() const { return m_elenco; }
    const std::vector<ColonnaDashboard>& colonne() const { return m_colonne; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The next block of rows, asked by the grid as it scrolls to the end of those read.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<ColonnaDashboard> m_colonne;
    ElencoDashboard m_elenco;
};

}  // namespace ordivo::shell
