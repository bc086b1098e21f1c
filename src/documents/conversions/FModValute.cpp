// The currency-change window stays thin: checks and the run are FModValuteLogic's.
#include "documents/conversions/FModValute.h"

#include "documents/conversions/ConversionWindowParts.h"
#include "documents/conversions/FModValuteLogic.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::documents {
namespace {

// Lets the user change the currency and conversion factor of a staged list of documents and then
// apply the list to the main archive. Apri opens the scratch database, carica binds its rows to
// the grid, and the modal loop runs until chiudi stores the result that Apri returns. Cell edits
// and the "Esegui" button change the scratch rows alone; the main archive is written when applica
// calls ApplicaModificheValuta. The flag m_caricando keeps the currency box from reacting while
// carica fills it.
QList<ui::GridColumn> colonne() {
    return colonneGriglia({{"Numero", "NUMDOC", "", true},
                           {"Data", "DATA", "", true},
                           {"Ditta", "DITTA", "", true},
                           {"Valuta", "VALUTA", "", false},
                           {"Fattore Conversione", "FATTCONV", "###,###,##0.00000", false}});
}

}  // namespace

FModValute& FModValute::instance() { return ui::SharedInstance<FModValute>::get(); }

FModValute::FModValute(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    auto* avviso = new QLabel(
        QStringLiteral("Il presente modulo consente di modificare il fattore di conversione della "
                       "valuta su ordini/fatture già inserite. Nel caso di condivisione degli "
                       "archivi in rete è consigliabile eseguire questa operazione sul server ed "
                       "assicurarsi che nessun altra macchina stia lavorando sugli stessi. A causa "
                       "delle inevitabili approssimazioni che ogni conversione comporta è "
                       "consigliabile usare questa funzione con ESTREMA CAUTELA."),
        this);
    avviso->setObjectName("LDescr_0");
    avviso->setWordWrap(true);
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName("DbGDoc");
    // The rows stand for documents chosen beforehand and are matched to the archive by ID_KEY, so
    // the grid may change them but not add or remove any.
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setColumns(colonne());
    // Columns are known by position, so this hook depends on the order in colonne(): 3 is the
    // currency and 4 the factor. An edit in another column is cancelled. An accepted factor is
    // handed on as a number in place of the typed text.
    m_griglia->hooks().beforeColUpdate = [this](ui::CellUpdate& c) {
        const QString testo = c.newValue.toString();
        if (c.column == 3) c.cancel = !ValidaValutaDocumento(db(), testo, ui::prompter());
        else if (c.column == 4) {
            c.cancel = !ValidaFattoreConversione(testo, ui::prompter());
            if (!c.cancel) c.newValue = vb::CDbl(vb::Variant(testo));
        } else c.cancel = true;
    };
    auto* griglia = new QGroupBox(QStringLiteral("Documenti selezionati"), this);
    (new QVBoxLayout(griglia))->addWidget(m_griglia);

    auto* opz = new QGroupBox(this);
    opz->setObjectName("FrmOpz");
    m_cmbSel = new QComboBox(opz);
    m_cmbSel->setObjectName("DbCmbSel");
    // Filling the box also raises this signal; without the flag the factor would be looked up
    // while the list is still being built.
    connect(m_cmbSel, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_caricando) protetto([this] { sceltaValuta(); });
    });
    m_lUno = new QLabel(opz);
    m_lUno->setObjectName("LDescr_2");
    m_txtConv = new QLineEdit(opz);
    m_txtConv->setObjectName("txtConv");
    m_lRif = new QLabel(opz);
    m_lRif->setObjectName("LDescr_3");
    auto* pulsImp = new QPushButton(QStringLiteral("Esegui"), opz);
    pulsImp->setObjectName("PulsImp");
    connect(pulsImp, &QPushButton::clicked, this, [this] { protetto([this] { esegui(); }); });
    auto* g = new QGridLayout(opz);
    g->addWidget(new QLabel(QStringLiteral("Imposta tutti i documenti in ..."), opz), 0, 0);
    g->addWidget(m_cmbSel, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("applicando il fattore di conversione "), opz), 1, 0);
    g->addWidget(m_lUno, 1, 1);
    g->addWidget(m_txtConv, 1, 2);
    g->addWidget(m_lRif, 1, 3);
    g->addWidget(pulsImp, 0, 4, 2, 1);

    m_pBar = new QProgressBar(this);
    m_pBar->setObjectName("PBar");
    m_pBar->hide();
    m_chkPag = new QCheckBox(QStringLiteral("Aggiorna scadenze  pagamento collegate"), this);
    m_chkPag->setObjectName("ChkPag");
    m_chkPag->setToolTip(
        QStringLiteral("Applica le modifiche alle scadenze collegate alle singole fatture"));
    auto* applica = new QPushButton(QStringLiteral("&Applica Modifiche"), this);
    applica->setObjectName("Puls_0");
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), this);
    annulla->setObjectName("Puls_1");
    // The button pointer declared above hides the method of the same name, so the call needs the
    // explicit this.
    connect(applica, &QPushButton::clicked, this, [this] { protetto([this] { this->applica(); }); });
    connect(annulla, &QPushButton::clicked, this, [this] { chiudi(false); });
    auto* puls = new QHBoxLayout;
    puls->addWidget(m_chkPag);
    puls->addStretch();
    puls->addWidget(applica);
    puls->addWidget(annulla);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(avviso);
    layout->addWidget(griglia, 1);
    layout->addWidget(opz);
    layout->addWidget(m_pBar);
    layout->addLayout(puls);
    resize(700, 560);
}

// A database given to the constructor wins; without one the window works on the program's main
// database.
db::Database& FModValute::db() { return m_db ? *m_db : common::DbPrincipale; }

bool FModValute::Apri(const QString& pTipoDoc, const QString& pValuta) {
    // Cleared at each opening because the shared window outlives a call; closing it without a
    // button then also returns false.
    m_risultato = false;
    m_tipo = pTipoDoc;
    m_valuta = pValuta;
    m_scratch = db::Database::open(schema::scratchPath());
    carica();
    exec();
    // The data source still holds a recordset of the scratch database, so it is emptied before
    // that database is closed.
    m_dati.setRecordset(db::Recordset());
    m_scratch.close();
    return m_risultato;
}

void FModValute::carica() {
    m_caricando = true;
    common::CentraForm(*this);
    const TabelleValuta t = TabelleDelTipo(m_tipo);
    setWindowTitle(QStringLiteral("Gestione valute (") + t.parola + ')');
    m_lRif->setText(common::RicavaValutaRiferimento(db()));
    // For orders the box is hidden yet stays ticked. That has no effect, since the collections
    // check passes orders through and the run tests the kind before it touches due dates.
    m_chkPag->setVisible(t.fatture);
    m_chkPag->setChecked(true);
    m_pBar->hide();
    m_dati.setRecordset(ApriDocumentiSelezionati(m_scratch, m_tipo));
    m_griglia->setDataSource(&m_dati);
    m_cmbSel->clear();
    m_cmbSel->addItems(CodiciValute(db()));
    if (m_cmbSel->count() > 0) {
        m_cmbSel->setCurrentIndex(0);
        // The change signal is muted during loading, so the factor of the first currency has to be
        // filled in by hand.
        sceltaValuta();
    }
    m_caricando = false;
}

void FModValute::sceltaValuta() {
    const QString codice = m_cmbSel->currentText();
    // The label, the factor box and the reference code read as one equation, such as "1 XYZ = 2
    // ABC" for a factor of 2.
    m_lUno->setText(QStringLiteral("1 ") + codice + QStringLiteral(" ="));
    m_txtConv->setText(vb::Format(vb::Variant(common::RicavaFattoreConversione(db(), codice)),
                                  QStringLiteral("0.0000000000")));
}

// Sets the chosen currency and the typed factor on the whole staged list, replacing single edits
// made before. The factor comes from the text box, so it may differ from the one in the currency
// table.
void FModValute::esegui() {
    const QString codice = m_cmbSel->currentText();
    if (codice.isEmpty()) return;
    if (!ValidaFattoreConversione(m_txtConv->text(), ui::prompter())) return;
    ui::WaitCursor attesa;
    ImpostaTuttiDocumenti(m_scratch, m_tipo, codice, vb::CDbl(vb::Variant(m_txtConv->text())));
    // The update went through SQL, past the recordset behind the grid, so the rows must be read
    // again to show it.
    m_dati.refresh();
}

void FModValute::applica() {
    // A cell still being edited has to reach the scratch table first, because the check and the
    // run read their documents from there and not from the grid.
    m_griglia->commitRow();
    if (ui::prompter().msgBox(QStringLiteral("Avviare la modifica dei documenti?"),
                              ui::vbYesNo | ui::vbInformation)
        != ui::vbYes)
        return;
    const bool scadenze = m_chkPag->isChecked();
    if (!ControllaIncassiCollegati(db(), m_scratch, m_tipo, scadenze, ui::prompter())) return;
    ui::WaitCursor attesa;
    m_pBar->show();
    const bool fatto = ApplicaModificheValuta(
        db(), m_scratch, m_tipo, scadenze,
        [this](int valore, int massimo) {
            // The maximum goes first: QProgressBar ignores a value outside its current range.
            m_pBar->setMaximum(massimo);
            m_pBar->setValue(valore);
        },
        ui::prompter());
    // On false the window stays open with the staged rows, so the factor named in the message can
    // be corrected and the run started again.
    if (fatto) chiudi(true);
}

void FModValute::chiudi(bool risultato) {
    // Stored before accept or reject ends the modal loop, because Apri returns this field and not
    // the dialog code.
    m_risultato = risultato;
    if (risultato) accept();
    else reject();
}

}  // namespace ordivo::documents
