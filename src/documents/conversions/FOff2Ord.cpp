// The offer-to-orders window stays thin: staging, checks and orders are FOff2OrdLogic's.
#include "documents/conversions/FOff2Ord.h"

#include "documents/conversions/ConversionWindowParts.h"

#include "common/CentraForm.h"
#include "common/CompletaData.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::documents {
namespace {

// Turns an offer into orders, either one for each ticked firm or a single one for them all. Apri
// checks the offer, Inizializza copies it into the scratch database and fills the firm list and
// the grid, and GeneraOrdini gathers the choices into a request for the logic function of the same
// name. The tree of firms is itself the store of ticks, numbers and dates, which ditte() reads
// back whenever they are needed. Changing a tick reloads the grid, and m_caricando mutes that
// reaction while code changes the tree.
QString datiIni() { return settings::fileInFolder(settings::PathArchivi, "Dati.INI"); }

QList<ui::GridColumn> colonne() {
    // The order matters: the edit hook of the grid knows "Q.tà [Ord]" as column 4.
    return colonneGriglia({{"Ditta", "DITTA", "", true},
                           {"Codice", "CODPRO", "", true},
                           {"Descrizione", "DESCR", "", true},
                           {"Q.tà [Off]", "RESIDUO", "", true},
                           {"Q.tà [Ord]", "QTCONF", "", false},
                           {"Q.tà Omag.", "QOMAG", "", false}});
}

}  // namespace

FOff2Ord& FOff2Ord::instance() { return ui::SharedInstance<FOff2Ord>::get(); }

FOff2Ord::FOff2Ord(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Creazione ordini da offerte"));
    resize(760, 560);
    costruisci();
}

// The database given to the constructor is used if there is one, otherwise the program's main
// database.
db::Database& FOff2Ord::db() { return m_db ? *m_db : common::DbPrincipale; }

void FOff2Ord::costruisci() {
    auto* intest = new QGroupBox(this);
    intest->setObjectName("FrmIntest");
    m_perDitta = new QRadioButton(QStringLiteral("Crea un ordine per ogni ditta"), intest);
    m_perDitta->setObjectName("OptTipo_0");
    m_unico = new QRadioButton(QStringLiteral("Crea un unico ordine [VARIE]"), intest);
    m_unico->setObjectName("OptTipo_1");
    m_perDitta->setChecked(true);
    // The clicked signal comes from the user and not from setChecked, so Inizializza calls
    // cambiaModo itself after resetting the choice.
    for (QRadioButton* b : {m_perDitta, m_unico})
        connect(b, &QRadioButton::clicked, this, [this] { cambiaModo(); });
    m_ditte = new QTreeWidget(intest);
    m_ditte->setObjectName("LvwDitte");
    m_ditte->setRootIsDecorated(false);
    m_ditte->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal comes for text changes as well as ticks, and for changes made by code, hence the
    // flag.
    connect(m_ditte, &QTreeWidget::itemChanged, this, [this] {
        if (!m_caricando) protetto([this] { CaricaRigheOfferta(); });
    });
    connect(m_ditte, &QTreeWidget::itemDoubleClicked, this, [this] { apriPannello(); });
    connect(m_ditte, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.setObjectName("MnPu");
        // The argument means "current firm alone", so false ticks the whole list.
        menu.addAction(QStringLiteral("Seleziona Tutte"), this, [this] { spuntaTutte(false); });
        menu.addAction(QStringLiteral("Seleziona solo questa"), this,
                       [this] { spuntaTutte(true); });
        menu.exec(m_ditte->viewport()->mapToGlobal(pos));
    });
    // Boxes 0 and 1 are the number and date in the panel of one firm, 2 and 3 those of the single
    // order.
    for (int i = 0; i < 4; ++i) {
        m_txtNum[i] = new QLineEdit(intest);
        m_txtNum[i]->setObjectName(QStringLiteral("TxtNum_%1").arg(i));
    }
    m_txtNum[0]->setMaxLength(10);
    m_txtNum[2]->setMaxLength(10);
    for (int i : {1, 3}) {
        QLineEdit* box = m_txtNum[i];
        // The pointer is captured by value, because the loop variable no longer exists when the
        // signal arrives.
        connect(box, &QLineEdit::editingFinished, this, [this, box] { completaData(box); });
    }
    m_lNumero = new QLabel(QStringLiteral("Numero"), intest);
    m_lData = new QLabel(QStringLiteral("Data"), intest);
    m_frmNum = new QGroupBox(intest);
    m_frmNum->setObjectName("FrmNum");
    auto* pannello = new QGridLayout(m_frmNum);
    pannello->addWidget(new QLabel(QStringLiteral("Numero Ordine"), m_frmNum), 0, 0);
    pannello->addWidget(m_txtNum[0], 0, 1);
    pannello->addWidget(new QLabel(QStringLiteral("Data"), m_frmNum), 1, 0);
    pannello->addWidget(m_txtNum[1], 1, 1);
    auto* pulsOk = new QPushButton(QStringLiteral("Ok"), m_frmNum);
    pulsOk->setObjectName("PulsNum_1");
    auto* pulsAnn = new QPushButton(QStringLiteral("Annulla"), m_frmNum);
    pulsAnn->setObjectName("PulsNum_0");
    pannello->addWidget(pulsOk, 2, 0);
    pannello->addWidget(pulsAnn, 2, 1);
    connect(pulsOk, &QPushButton::clicked, this, [this] { okPannello(); });
    connect(pulsAnn, &QPushButton::clicked, this, [this] { chiudiPannello(); });
    auto* g = new QGridLayout(intest);
    g->addWidget(m_perDitta, 0, 0);
    g->addWidget(m_unico, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ditte"), intest), 1, 0);
    g->addWidget(m_ditte, 2, 0, 1, 2);
    g->addWidget(m_lNumero, 3, 0);
    g->addWidget(m_txtNum[2], 3, 1);
    g->addWidget(m_lData, 4, 0);
    g->addWidget(m_txtNum[3], 4, 1);
    g->addWidget(m_frmNum, 5, 0, 1, 2);

    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName("DbgProd");
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setColumns(colonne());
    QPalette p = m_griglia->palette();
    p.setColor(QPalette::Base, QColor(192, 255, 192));
    m_griglia->setPalette(p);
    // The offered remainder is taken from the current record of the data source, which is the row
    // being edited. A refused quantity cancels the edit; an accepted one replaces the typed text
    // with the number that the check returned.
    m_griglia->hooks().beforeColUpdate = [this](ui::CellUpdate& c) {
        if (c.column != 4) return;
        float valore = 0;
        const double residuo = m_dati.recordset().value("RESIDUO").toDouble();
        c.cancel = !AccettaQuantitaOrdine(c.newValue.toString(), residuo, valore);
        if (!c.cancel) c.newValue = valore;
    };
    auto* prodotti = new QGroupBox(QStringLiteral("Prodotti offerti"), this);
    (new QVBoxLayout(prodotti))->addWidget(m_griglia);

    auto* puls = new QHBoxLayout;
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), this);
    annulla->setObjectName("Puls_0");
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName("Puls_1");
    puls->addStretch();
    puls->addWidget(annulla);
    puls->addWidget(ok);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { protetto([this] { GeneraOrdini(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intest);
    layout->addWidget(prodotti, 1);
    layout->addLayout(puls);
}

bool FOff2Ord::Apri(qint32 pIdOff) {
    m_idOff = pIdOff;
    {
        ui::WaitCursor attesa;
        // Checked before anything is loaded, so an offer that cannot be converted leaves the
        // scratch database unopened and the window hidden.
        if (!OffertaConvertibile(db(), pIdOff)) return false;
        common::CentraForm(*this);
        Inizializza();
    }
    // The wait cursor lives in the block above, so it is gone before the window starts waiting for
    // the user.
    exec();
    // The grid rows belong to the scratch database, so their recordset is let go before the
    // database closes.
    m_dati.setRecordset(db::Recordset());
    m_scratch.close();
    return false;
}

// The shared window keeps its state between openings, so the mode, the panel and the list are
// reset here. The order counts: the offer must be in the scratch database, and the firms with
// their ticks in the tree, before CaricaRigheOfferta can select rows from them.
void FOff2Ord::Inizializza() {
    m_scratch = db::Database::open(schema::scratchPath());
    const CaricamentoOff2Ord c = CaricaOff2Ord(db(), m_scratch, m_idOff, datiIni());
    m_txtNum[2]->setText(c.numeroUnico);
    m_txtNum[3]->setText(c.dataUnica);
    m_perDitta->setChecked(true);
    m_frmNum->hide();
    m_ditte->setEnabled(true);
    CaricaDitte(c.ditte);
    cambiaModo();
    CaricaRigheOfferta();
}

void FOff2Ord::CaricaDitte(const std::vector<DittaOff2Ord>& ditte) {
    // Adding items and setting their ticks would otherwise reload the grid once per change;
    // Inizializza loads it a single time afterwards.
    m_caricando = true;
    m_ditte->clear();
    m_ditte->setHeaderLabels({QStringLiteral("Ragione Sociale"), QStringLiteral("Numero Ordine"),
                              QStringLiteral("Data")});
    for (const DittaOff2Ord& d : ditte) {
        auto* item = new QTreeWidgetItem(m_ditte, {d.ragSoc, d.numero, d.data});
        // The firm code has no column of its own; it travels in the user data of the first one,
        // where ditte() finds it.
        item->setData(0, Qt::UserRole, d.cod);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, d.spuntata ? Qt::Checked : Qt::Unchecked);
    }
    m_caricando = false;
}

std::vector<DittaOff2Ord> FOff2Ord::ditte() const {
    std::vector<DittaOff2Ord> out;
    for (int i = 0; i < m_ditte->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = m_ditte->topLevelItem(i);
        // The values are matched by position to name, code, number, date and tick, so this line
        // has to follow the field order of DittaOff2Ord.
        out.push_back({it->text(0), it->data(0, Qt::UserRole).toString(), it->text(1), it->text(2),
                       it->checkState(0) == Qt::Checked});
    }
    return out;
}

void FOff2Ord::CaricaRigheOfferta() {
    m_dati.setRecordset(ApriRigheOfferta(m_scratch, ditte()));
    m_griglia->setDataSource(&m_dati);
}

void FOff2Ord::cambiaModo() {
    const bool unico = m_unico->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_lNumero), static_cast<QWidget*>(m_lData),
                       static_cast<QWidget*>(m_txtNum[2]), static_cast<QWidget*>(m_txtNum[3])})
        w->setVisible(unico);
    const int larghezza = m_ditte->viewport()->width();
    // In single-order mode the number and date columns shrink to nothing but keep their texts,
    // which return with the other mode. Otherwise the width is split 70/15/15: 400 pixels give
    // 280, 60 and 60.
    m_ditte->setColumnWidth(0, unico ? larghezza : larghezza * 7 / 10);
    m_ditte->setColumnWidth(1, unico ? 0 : larghezza * 15 / 100);
    m_ditte->setColumnWidth(2, unico ? 0 : larghezza * 15 / 100);
}

void FOff2Ord::apriPannello() {
    QTreeWidgetItem* it = m_ditte->currentItem();
    // Numbers per firm have no use in a single order, so a double click does nothing in that mode.
    if (m_unico->isChecked() || it == nullptr) return;
    m_txtNum[0]->setText(it->text(1));
    m_txtNum[1]->setText(it->text(2));
    m_frmNum->show();
    // The list is locked while the panel is open, because okPannello writes to the current item
    // and the user must not move it meanwhile.
    m_ditte->setEnabled(false);
}

void FOff2Ord::okPannello() {
    const QString errore = ControllaNumeroDitta(m_txtNum[0]->text(), m_txtNum[1]->text());
    // An empty text means the number and date are accepted. With an error the panel stays open and
    // the firm keeps its former values.
    if (!errore.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Attenzione !!!\r\r") + errore,
                              ui::vbOKOnly | ui::vbInformation);
        return;
    }
    if (QTreeWidgetItem* it = m_ditte->currentItem()) {
        // The two texts raise itemChanged like a tick would; muted, they do not reload the grid.
        m_caricando = true;
        it->setText(1, m_txtNum[0]->text().trimmed());
        it->setText(2, m_txtNum[1]->text());
        m_caricando = false;
    }
    chiudiPannello();
}

// Serves both Ok and Annulla. What is left in the boxes does no harm, as apriPannello fills them
// again from the current firm.
void FOff2Ord::chiudiPannello() {
    m_frmNum->hide();
    m_ditte->setEnabled(true);
}

void FOff2Ord::spuntaTutte(bool soloCorrente) {
    QTreeWidgetItem* corrente = m_ditte->currentItem();
    if (soloCorrente && corrente == nullptr) return;
    // Ticking ten firms would otherwise reload the grid up to ten times; the single reload at the
    // end sees the final ticks.
    m_caricando = true;
    for (int i = 0; i < m_ditte->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = m_ditte->topLevelItem(i);
        it->setCheckState(0, !soloCorrente || it == corrente ? Qt::Checked : Qt::Unchecked);
    }
    m_caricando = false;
    protetto([this] { CaricaRigheOfferta(); });
}

// Setting the text from code does not raise editingFinished, so completing the date does not
// trigger itself again.
void FOff2Ord::completaData(QLineEdit* box) { box->setText(common::CompletaData(box->text())); }

void FOff2Ord::GeneraOrdini() {
    // A quantity still being typed must be stored before the orders are built, since they are made
    // from the scratch rows.
    m_griglia->commitRow();
    RichiestaOff2Ord r{m_idOff, m_unico->isChecked(), ditte(), m_txtNum[2]->text(),
                       m_txtNum[3]->text(), m_dati.recordset().recordCount()};
    // The namespace is spelled out because the method's own name hides the logic function. The
    // window closes when that function returns true; otherwise it stays open with the choices
    // intact.
    if (documents::GeneraOrdini(db(), m_scratch, r, datiIni(), ui::prompter())) accept();
}

}  // namespace ordivo::documents
