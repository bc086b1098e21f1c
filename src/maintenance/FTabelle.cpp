// The window reads its choices into a SceltaQuery and shows what the logic composes or runs;
// only the access code of the folder window opens it.
#include "maintenance/FTabelle.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::maintenance {

namespace {

constexpr Operatore kOperatori[] = {Operatore::Minore, Operatore::Maggiore, Operatore::Uguale,
                                    Operatore::Like};
const char* const kCaptionOperatori[] = {"<", ">", "=", "LIKE"};

}  // namespace

FTabelle::FTabelle(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FTabelle"));
    setWindowTitle(QStringLiteral("Editor SQL delle Tabelle dell'Archivio"));
    costruisci();
    m_caricamento = true;
    try {
        CmbTab->addItems(CaricaElencoTabelle(common::DbPrincipale));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    m_caricamento = false;
    if (CmbTab->count() > 0)
        CmbTab_Click();
    resize(860, 640);
}

FTabelle::~FTabelle()
{
    Grid->setDataSource(nullptr);
    m_dati.setRecordset(db::Recordset());
}

void FTabelle::costruisci()
{
    LstCampi = new QListWidget(this);
    LstCampi->setObjectName(QStringLiteral("LstCampi"));
    LstCampi->setSelectionMode(QAbstractItemView::MultiSelection);
    CmbTab = new QComboBox(this);
    CmbTab->setObjectName(QStringLiteral("CmbTab"));
    ChkSel = new QCheckBox(QStringLiteral("WHERE"), this);
    ChkSel->setObjectName(QStringLiteral("ChkSel"));
    CmbSelCampo = new QComboBox(this);
    CmbSelCampo->setObjectName(QStringLiteral("CmbSelCampo"));
    auto* operatori = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        ChkOp[i] = new QCheckBox(QString::fromLatin1(kCaptionOperatori[i]), this);
        ChkOp[i]->setObjectName(QStringLiteral("ChkOp") + QString::number(i));
        operatori->addWidget(ChkOp[i]);
        connect(ChkOp[i], &QCheckBox::clicked, this, [this, i] { ChkOp_Click(kOperatori[i]); });
    }
    ChkOp[2]->setChecked(true);
    CmbVal = new QComboBox(this);
    CmbVal->setObjectName(QStringLiteral("CmbVal"));
    CmbVal->setEditable(true);
    CmbVal->setInsertPolicy(QComboBox::NoInsert);
    PulsVal = new QPushButton(QStringLiteral("Carica i possibili valori ------>"), this);
    PulsVal->setObjectName(QStringLiteral("PulsVal"));
    PulsVal->setAutoDefault(false);
    TxtQry = new QPlainTextEdit(this);
    TxtQry->setObjectName(QStringLiteral("TxtQry"));
    TxtQry->installEventFilter(this);
    PulsEsegui = new QPushButton(QStringLiteral("Esegui"), this);
    PulsEsegui->setObjectName(QStringLiteral("PulsEsegui"));
    auto* PulsCanc = new QPushButton(QStringLiteral("Cancella"), this);
    PulsCanc->setObjectName(QStringLiteral("PulsCanc"));
    PulsCanc->setAutoDefault(false);
    DataTab = new QLabel(this);
    DataTab->setObjectName(QStringLiteral("DataTab"));
    Grid = new ui::BoundGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setAllowAddNew(true);
    Grid->setAllowDelete(true);
    Grid->setAllowUpdate(true);

    auto* scelte = new QGridLayout;
    scelte->addWidget(new QLabel(QStringLiteral("SELECT"), this), 0, 0);
    scelte->addWidget(LstCampi, 0, 1, 3, 1);
    scelte->addWidget(new QLabel(QStringLiteral("FROM"), this), 0, 2);
    scelte->addWidget(CmbTab, 0, 3, 1, 2);
    scelte->addWidget(ChkSel, 1, 2);
    scelte->addWidget(CmbSelCampo, 1, 3);
    scelte->addLayout(operatori, 1, 4);
    scelte->addWidget(PulsVal, 2, 2, 1, 2);
    scelte->addWidget(CmbVal, 2, 4);
    auto* query = new QGroupBox(QStringLiteral("Query SQL"), this);
    auto* queryLayout = new QHBoxLayout(query);
    queryLayout->addWidget(TxtQry, 1);
    auto* queryPulsanti = new QVBoxLayout;
    queryPulsanti->addWidget(PulsEsegui);
    queryPulsanti->addWidget(PulsCanc);
    queryPulsanti->addStretch();
    queryLayout->addLayout(queryPulsanti);
    auto* tabella = new QGroupBox(QStringLiteral("Tabella"), this);
    auto* tabellaLayout = new QVBoxLayout(tabella);
    tabellaLayout->addWidget(Grid, 1);
    tabellaLayout->addWidget(DataTab);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scelte);
    layout->addWidget(query);
    layout->addWidget(tabella, 1);

    connect(CmbTab, &QComboBox::activated, this, [this] { CmbTab_Click(); });
    connect(LstCampi, &QListWidget::itemSelectionChanged, this, [this] { LstCampi_Click(); });
    connect(ChkSel, &QCheckBox::clicked, this, [this] { ChkSel_Click(); });
    connect(CmbSelCampo, &QComboBox::currentIndexChanged, this, [this] { ComponiQuery(); });
    connect(CmbVal, &QComboBox::currentTextChanged, this, [this] { ComponiQuery(); });
    connect(PulsVal, &QPushButton::clicked, this, [this] { PulsVal_Click(); });
    connect(PulsEsegui, &QPushButton::clicked, this, [this] { PulsEsegui_Click(); });
    connect(PulsCanc, &QPushButton::clicked, this, [this] {
        TxtQry->clear();
        TxtQry->setFocus();
    });
    connect(&m_dati, &db::DataSource::positionChanged, this, [this] { mostraPosizione(); });
    connect(&m_dati, &db::DataSource::recordsetChanged, this, [this] { mostraPosizione(); });
    ChkSel_Click();
}

void FTabelle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    common::CentraForm(*this);
    CmbTab->setFocus();
}

bool FTabelle::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the statement runs nothing: it moves to "Esegui".
    if (watched == TxtQry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PulsEsegui->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FTabelle::CmbTab_Click()
{
    m_caricamento = true;
    LstCampi->clear();
    CmbSelCampo->clear();
    m_campi.clear();
    try {
        m_campi = CampiTabella(common::DbPrincipale, CmbTab->currentText());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    for (const CampoTabella& campo : m_campi) {
        LstCampi->addItem(campo.nome);
        LstCampi->item(LstCampi->count() - 1)->setSelected(true);
        CmbSelCampo->addItem(campo.nome);
    }
    m_caricamento = false;
    ComponiQuery();
}

void FTabelle::LstCampi_Click()
{
    if (m_caricamento)
        return;
    ComponiQuery();
    m_caricamento = true;
    CmbSelCampo->clear();
    for (int i = 0; i < LstCampi->count(); ++i)
        if (LstCampi->item(i)->isSelected())
            CmbSelCampo->addItem(LstCampi->item(i)->text());
    if (CmbSelCampo->count() > 0)
        CmbSelCampo->setCurrentIndex(0);
    m_caricamento = false;
    ComponiQuery();
}

void FTabelle::ChkSel_Click()
{
    const bool attivo = ChkSel->isChecked();
    CmbSelCampo->setEnabled(attivo);
    for (QCheckBox* box : ChkOp)
        box->setEnabled(attivo);
    PulsVal->setEnabled(attivo);
    CmbVal->setEnabled(attivo);
    ComponiQuery();
}

void FTabelle::ChkOp_Click(Operatore cliccato)
{
    Operatori boxes{ChkOp[0]->isChecked(), ChkOp[1]->isChecked(), ChkOp[2]->isChecked(),
                    ChkOp[3]->isChecked()};
    boxes = RegolaOperatori(boxes, cliccato);
    ChkOp[0]->setChecked(boxes.minore);
    ChkOp[1]->setChecked(boxes.maggiore);
    ChkOp[2]->setChecked(boxes.uguale);
    ChkOp[3]->setChecked(boxes.like);
    ComponiQuery();
}

SceltaQuery FTabelle::scelta() const
{
    SceltaQuery s;
    s.tabella = CmbTab->currentText();
    s.campi = m_campi;
    for (int i = 0; i < LstCampi->count(); ++i)
        s.selezionati << LstCampi->item(i)->isSelected();
    s.where = ChkSel->isChecked();
    s.campoCondizione = CmbSelCampo->currentText();
    s.operatori = {ChkOp[0]->isChecked(), ChkOp[1]->isChecked(), ChkOp[2]->isChecked(),
                   ChkOp[3]->isChecked()};
    s.valore = CmbVal->currentText();
    return s;
}

void FTabelle::ComponiQuery()
{
    if (m_caricamento || CmbTab->currentIndex() < 0)
        return;
    try {
        TxtQry->setPlainText(maintenance::ComponiQuery(scelta()));
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
}

void FTabelle::PulsVal_Click()
{
    if (CmbSelCampo->currentText().isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Selezionare un campo."), ui::vbInformation);
        CmbSelCampo->setFocus();
        return;
    }
    QStringList valori;
    try {
        ui::WaitCursor attesa;
        valori = ValoriDistinti(common::DbPrincipale, CmbTab->currentText(),
                                CmbSelCampo->currentText());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return;
    }
    const QString testo = CmbVal->currentText();
    CmbVal->clear();
    CmbVal->addItems(valori);
    CmbVal->setEditText(testo);
}

void FTabelle::PulsEsegui_Click()
{
    const QString testo = TxtQry->toPlainText();
    if (testo.trimmed().isEmpty())
        return;
    EsitoIstruzione esito;
    {
        ui::WaitCursor attesa;
        esito = EseguiIstruzione(common::DbPrincipale, testo);
    }
    if (!esito.errore.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Query SQL Errata\r") + esito.errore,
                              ui::vbCritical, QStringLiteral("Attenzione"));
        TxtQry->setFocus();
        return;
    }
    if (!esito.query) {
        ui::prompter().msgBox(QStringLiteral("Righe modificate: ") + QString::number(esito.righe),
                              ui::vbInformation);
        if (m_dati.isOpen())
            m_dati.refresh();
        return;
    }
    Grid->setDataSource(nullptr);
    QList<ui::GridColumn> colonne;
    for (int i = 0; i < esito.recordset.fieldCount(); ++i) {
        ui::GridColumn colonna;
        colonna.caption = esito.recordset.field(i).name;
        colonna.field = esito.recordset.field(i).name;
        colonne << colonna;
    }
    m_dati.setRecordset(std::move(esito.recordset));
    Grid->setColumns(colonne);
    Grid->setDataSource(&m_dati);
    if (m_dati.recordset().recordCount() > 0)
        m_dati.moveLast();
    mostraPosizione();
}

void FTabelle::mostraPosizione()
{
    DataTab->setText(m_dati.isOpen() ? DidascaliaRecord(m_dati.recordset()) : QString());
}

}  // namespace ordivo::maintenance
