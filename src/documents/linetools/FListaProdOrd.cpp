// The client purchase history window.
#include "documents/linetools/FListaProdOrd.h"

#include "documents/linetools/FListaProdOrdLogic.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace ordivo::documents {

// One shared window serves every caller of this function, so the client code and the sort order of
// the last opening are still set when it opens again.
FListaProdOrd& FListaProdOrd::instance() { return ui::SharedInstance<FListaProdOrd>::get(); }

// Builds the grid, the button row and the period panel once. The constructor loads no data,
// because the client is known only when Apri runs. A null database is accepted here and resolved
// later by db().
FListaProdOrd::FListaProdOrd(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setObjectName("FListaProdOrd");
    setWindowTitle("Elenco articoli precedentemente ordinati");
    DbgProd = new QTableView(this);
    DbgProd->setObjectName("DbgProd");
    DbgProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgProd->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DbgProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new db::RecordsetModel(this);
    DbgProd->setModel(m_model);
    const char* const captions[] = {"Cancella riga", "Chiudi", "Cancella periodo"};
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Puls[i] = new QPushButton(captions[i], this);
        Puls[i]->setObjectName(QString("Puls_%1").arg(i));
        buttons->addWidget(Puls[i]);
    }
    FramePul = new QGroupBox("Cancellazione periodo", this);
    FramePul->setObjectName("FramePul");
    auto* frame = new QVBoxLayout(FramePul);
    const char* const options[] = {"Verifica ultimo acquisto da ordini",
                                   "Verifica ultimo acquisto da fatture"};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(options[i], FramePul);
        Option1[i]->setObjectName(QString("Option1_%1").arg(i));
        frame->addWidget(Option1[i]);
    }
    // Orders are the default source: esegui looks only at Option1[1], so this button being checked
    // means that invoices are not used.
    Option1[0]->setChecked(true);
    frame->addWidget(new QLabel("Data limite articoli da cancellare/mantenere", FramePul));
    DTPicker1 = new QDateEdit(FramePul);
    DTPicker1->setObjectName("DTPicker1");
    DTPicker1->setCalendarPopup(true);
    frame->addWidget(DTPicker1);
    auto* spiega = new QLabel(QString::fromUtf8(
        "Con questa funzione è possibile cancellare dallo storico acquisti del cliente i "
        "prodotti acquistati prima di una data definita."), FramePul);
    spiega->setWordWrap(true);
    frame->addWidget(spiega);
    auto* btEsegui = new QPushButton("Esegui", FramePul);
    btEsegui->setObjectName("btEsegui");
    auto* fine = new QPushButton("Chiudi", FramePul);
    fine->setObjectName("btEndCanc");
    auto* frameButtons = new QHBoxLayout;
    frameButtons->addWidget(btEsegui);
    frameButtons->addWidget(fine);
    frame->addLayout(frameButtons);
    // The panel starts hidden and is opened by Puls[2] through mostraPeriodo.
    FramePul->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DbgProd, 1);
    layout->addWidget(FramePul);
    layout->addLayout(buttons);
    resize(560, 460);

    connect(DbgProd->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { onHeader(c); });
    connect(Puls[0], &QPushButton::clicked, this, [this] { cancellaRiga(); });
    connect(Puls[1], &QPushButton::clicked, this, &QDialog::accept);
    connect(Puls[2], &QPushButton::clicked, this, [this] { mostraPeriodo(true); });
    connect(fine, &QPushButton::clicked, this, [this] { mostraPeriodo(false); });
    connect(btEsegui, &QPushButton::clicked, this, [this] { esegui(); });
}

// The fallback is resolved at each call, not stored, so m_db stays null for a window that works on
// the main archive.
db::Database& FListaProdOrd::db() { return m_db ? *m_db : common::DbPrincipale; }

// The client code must be stored before Caricadati, whose query reads it. The proposed date and
// the closed panel are set again at each opening, since the window may have been used for another
// client, and exec blocks until it closes.
void FListaProdOrd::Apri(const QString& pcodcli) {
    m_codCli = pcodcli;
    common::CentraForm(*this);
    Caricadati();
    DTPicker1->setDate(limiteProposto(vb::today()));
    mostraPeriodo(false);
    exec();
}

// Runs the query again with the current client and sort, then sets the captions and the hidden
// column on the new recordset. Deletions and header clicks both end here, so the grid shows what
// the archive holds and not a locally edited copy.
void FListaProdOrd::Caricadati() {
    m_model->setRecordset(caricaStorico(db(), m_codCli, m_sortColumn, m_descending));
    const char* const captions[] = {"Codice", "Ditta", "Descrizione"};
    for (int i = 0; i < 3; ++i) m_model->setFieldCaption(i, captions[i]);
    DbgProd->setColumnHidden(3, true);  // the destination identifies the row, it is not shown
    // Selecting a row also makes it current, which cancellaRiga needs before it will do anything.
    if (m_model->rowCount() > 0) DbgProd->selectRow(0);
}

// A click on the sorted column flips the direction; a click on another column changes the column
// and keeps the direction. Sorted descending on 0, a click on 2 gives column 2 descending.
void FListaProdOrd::onHeader(int column) {
    if (column == m_sortColumn) m_descending = !m_descending;
    else m_sortColumn = column;
    Caricadati();
}

// Turns the selected grid rows into STORCLI keys, deletes them in one call and puts the selection
// back near where it was. With an empty grid or no current cell it does nothing, not even ask.
void FListaProdOrd::cancellaRiga() {
    if (m_model->rowCount() == 0 || !DbgProd->currentIndex().isValid()) return;
    QList<int> rows;
    for (const QModelIndex& i : DbgProd->selectionModel()->selectedRows()) rows << i.row();
    if (rows.isEmpty()) rows << DbgProd->currentIndex().row();
    const QString question = rows.size() > 1 ? "Eliminare gli articoli selezionati ?"
                                             : "Eliminare l'articolo selezionato ?";
    if (ui::prompter().msgBox(question, ui::vbInformation + ui::vbYesNo) == ui::vbNo) return;
    // The keys are copied out before anything is deleted, because grid row numbers lose their
    // meaning at the reload. Field 3 stays a QVariant so that a null destination remains distinct
    // from a value.
    QList<RigaStorico> righe;
    auto field = [&](int row, int col) { return m_model->index(row, col).data(Qt::EditRole); };
    for (int r : rows)
        righe.append({field(r, 0).toString(), field(r, 1).toString(), field(r, 3)});
    // The row above the topmost deleted one is selected afterwards. Deleting rows 4 and 6 gives 3,
    // and deleting row 0 gives 0; if only two rows remain after the reload, the 3 is cut down to
    // 1.
    const int back = std::max(0, *std::min_element(rows.begin(), rows.end()) - 1);
    try {
        cancellaRighe(db(), m_codCli, righe);
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
    // Reloads after a failure too, so that the grid matches the archive whatever the outcome.
    Caricadati();
    if (m_model->rowCount() > 0) DbgProd->selectRow(std::min(back, m_model->rowCount() - 1));
}

// Panel and button are kept opposite: while the panel is open, the button that opens it is
// disabled.
void FListaProdOrd::mostraPeriodo(bool shown) {
    FramePul->setVisible(shown);
    Puls[2]->setEnabled(!shown);
}

// Prunes by date with the panel's choices, then closes the panel and reloads whether or not the
// deletion worked. The inner block ends the wait cursor before those last two steps.
void FListaProdOrd::esegui() {
    {
        ui::WaitCursor wait;
        try {
            cancellaPeriodo(db(), m_codCli, DTPicker1->date(), Option1[1]->isChecked());
        } catch (const db::Error& e) {
            ui::prompter().msgBox(e.what(), ui::vbCritical);
        }
    }
    mostraPeriodo(false);
    Caricadati();
}

}  // namespace ordivo::documents
