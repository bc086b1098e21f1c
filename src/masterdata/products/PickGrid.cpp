#include "masterdata/products/PickGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>

namespace ordivo::masterdata {

void addToolKeys(QToolBar* bar, std::initializer_list<ToolKey> keys,
                 const std::function<void(const QString&)>& command) {
    for (const ToolKey& t : keys) {
        QAction* a = bar->addAction(QString::fromUtf8(t.caption));
        const QString key = QString::fromUtf8(t.key);
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(t.tooltip));
        QObject::connect(a, &QAction::triggered, bar, [command, key] { command(key); });
    }
}

PickGrid::PickGrid(QWidget* parent) : QTableWidget(parent) {
    setColumnCount(3);
    setHorizontalHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                               QStringLiteral("Scegli")});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    verticalHeader()->hide();
    connect(this, &QTableWidget::cellClicked, this, [this](int riga, int colonna) {
        if (colonna == 2 && onPick) onPick(riga);
    });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int colonna) {
        if (onHeading) onHeading(colonna);
    });
}

void PickGrid::mostra(const ElencoScelte& elenco) {
    const int corrente = currentRow();
    setRowCount(int(elenco.size()));
    for (int r = 0; r < elenco.size(); ++r) {
        const VoceScelta& v = elenco[r];
        setItem(r, 0, new QTableWidgetItem(v.codice));
        setItem(r, 1, new QTableWidgetItem(v.descrizione));
        setItem(r, 2, new QTableWidgetItem(v.scelta ? QStringLiteral("Sì") : QStringLiteral("No")));
    }
    if (corrente >= 0 && corrente < rowCount()) setCurrentCell(corrente, 2);
}

}  // namespace ordivo::masterdata
