// The grid reads the problem rows as it scrolls; the combo lists the linked table by its
// descriptive field and carries each entry's key.
#include "tools/mendalo/FrmCorr.h"

#include "tools/mendalo/FrmRepairLogicControlli.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ordivo::mendalo {

namespace {

constexpr int kBlocco = 500;

// Rows are picked by the user's clicks and keys alone: the grid standing on a record after
// loading or a requery selects nothing, so a correction never takes a row nobody chose.
class GrigliaRecord : public ui::BoundGrid {
public:
    using ui::BoundGrid::BoundGrid;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override
    {
        return event ? ui::BoundGrid::selectionCommand(index, event)
                     : QItemSelectionModel::NoUpdate;
    }
};

}  // namespace

FrmCorr::FrmCorr(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrmCorr"));
    LDescr0 = new QLabel(QStringLiteral("Elenco Record con problemi"));
    DBGrid1 = new GrigliaRecord;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAllowUpdate(false);
    DBGrid1->setAllowAddNew(false);
    DBGrid1->setAllowDelete(false);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setDataSource(&DtRow);
    auto* LDescr2 =
        new QLabel(QStringLiteral("Selezionare i record tenendo premuto il tasto Ctrl"));
    const char* const captions[3] = {"Elimina", "Associa a ---->", "Associa a ---->"};
    for (int i = 0; i < 3; ++i) {
        OptCorr[i] = new QRadioButton(QString::fromUtf8(captions[i]));
        OptCorr[i]->setObjectName(QStringLiteral("OptCorr%1").arg(i));
    }
    OptCorr[2]->hide();
    DbCmb = new QComboBox;
    DbCmb->setObjectName(QStringLiteral("DbCmb"));
    PulsSelAll = new QPushButton(QStringLiteral("Seleziona Tutti"));
    PulsSelAll->setObjectName(QStringLiteral("PulsSelAll"));
    PBar = new QProgressBar;
    PBar->setObjectName(QStringLiteral("PBar"));
    PBar->hide();

    auto* scelte = new QGridLayout;
    scelte->addWidget(OptCorr[0], 0, 0);
    scelte->addWidget(OptCorr[1], 1, 0);
    scelte->addWidget(DbCmb, 1, 1);
    scelte->addWidget(OptCorr[2], 2, 0);
    scelte->setColumnStretch(1, 1);
    auto* sotto = new QHBoxLayout;
    sotto->addLayout(scelte, 1);
    sotto->addWidget(PulsSelAll, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LDescr0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(LDescr2);
    layout->addLayout(sotto);
    layout->addWidget(PBar);
    connect(PulsSelAll, &QPushButton::clicked, this, [this] { selezionaTutti(); });
}

void FrmCorr::prepara(db::Database& archivio, const DatiTask& task, const QString& descrizione)
{
    ui::WaitCursor wait;
    DtRow.setRecordset(archivio.openPagedDynaset(queryProblemi(task)));
    // The grid stands on the first row; only rows the user picks are corrected.
    DBGrid1->clearSelection();
    DbCmb->clear();
    const bool enc = task.Tipo == QLatin1String("ENC");
    if (enc) {
        db::Recordset coll =
            archivio.openRecordset(QStringLiteral("SELECT * FROM ") + task.parametro(1),
                                   db::RecordsetType::Snapshot);
        for (; !coll.eof(); coll.moveNext())
            DbCmb->addItem(coll.value(task.parametro(4)).toString(),
                           coll.value(task.parametro(3)));
        // No entry is taken for the user: a relink needs one chosen.
        DbCmb->setCurrentIndex(-1);
        const QString fisso = task.parametro(5);
        OptCorr[2]->setText(QStringLiteral("Associa a ---> ") + fisso);
        OptCorr[2]->setVisible(!fisso.isEmpty());
        OptCorr[1]->setChecked(true);
    } else {
        OptCorr[2]->hide();
        OptCorr[0]->setChecked(true);
    }
    DbCmb->setVisible(enc);
    OptCorr[1]->setVisible(enc);
    LDescr0->setText(descrizione);
}

void FrmCorr::selezionaTutti()
{
    db::Recordset& rs = DtRow.recordset();
    if (!rs.isOpen() || rs.recordCountUpTo(1) == 0)
        return;
    ui::WaitCursor wait;
    const int righe = rs.recordCount();
    QAbstractItemModel* model = DBGrid1->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    PBar->setMaximum(righe);
    PBar->setValue(0);
    PBar->show();
    QItemSelectionModel* sel = DBGrid1->selectionModel();
    // In blocks: the grid follows each change of the selection with a pass over it.
    const int tutte = std::min(righe, model->rowCount());
    for (int da = 0; da < tutte; da += kBlocco) {
        const int a = std::min(tutte, da + kBlocco) - 1;
        sel->select(QItemSelection(model->index(da, 0), model->index(a, 0)),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        PBar->setValue(a + 1);
        PBar->repaint();
    }
    PBar->hide();
}

Correzione FrmCorr::correzione() const
{
    Correzione c;
    c.scelta = OptCorr[0]->isChecked()   ? SceltaCorrezione::Elimina
               : OptCorr[1]->isChecked() ? SceltaCorrezione::Associa
                                         : SceltaCorrezione::AssociaFisso;
    c.selezione = DBGrid1->selBookmarks();
    if (DbCmb->currentIndex() >= 0)
        c.collegato = DbCmb->currentData();
    return c;
}

EsitoCorrezione FrmCorr::esegui(const ContestoCorrezione& ctx, const DatiTask& task)
{
    Correzione c = correzione();
    c.avanzamento = [this](int fatti, int totale) {
        PBar->setMaximum(totale);
        PBar->setValue(fatti);
        PBar->show();
        PBar->repaint();
    };
    EsitoCorrezione esito = EsitoCorrezione::Nessuna;
    {
        ui::WaitCursor wait;
        esito = task.Tipo == QLatin1String("ENP")
                       ? GestisciCorrezioneENP(ctx, task, DtRow.recordset(), c)
                       : GestisciCorrezioneEN(ctx, task, DtRow.recordset(), c);
    }
    PBar->hide();
    if (esito != EsitoCorrezione::Nessuna) {
        DBGrid1->refresh();
        DBGrid1->clearSelection();
    }
    return esito;
}

}  // namespace ordivo::mendalo
