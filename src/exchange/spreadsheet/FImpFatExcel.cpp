// The invoice wizard's window: its options beside the field lists, the checks list of step 4
// and the transfer of step 5.
#include "exchange/spreadsheet/FImpFatExcel.h"

#include "exchange/spreadsheet/LinkLists.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::exchange {

// Drives an invoice import from an Excel sheet through field links, an analysis and a transfer, on
// top of the ImportWizard base. The options chosen on page 2 are read into an OpzioniFatture by
// both the analysis and the transfer. Analisi checks the sheet through AnalisiFatture and keeps
// the outcome in m_analisiOk, which ValidaAnalisi tests together with the row counter. The file
// from fileStampe() is handed to analysis, validation and transfer alike, so its path must be the
// same for all three.
void FImpFatExcel::Apri(const QString& pCdDitta, const QString& pRagSocDitta) {
    auto& w = ui::SharedInstance<FImpFatExcel>::get(pCdDitta, pRagSocDitta);
    w.exec();
}

FImpFatExcel::FImpFatExcel(QString codiceDitta, QString ragioneSociale, QWidget* parent)
    : ImportWizard(WizardKind::Invoices, std::make_unique<FImpFatExcelLinks>(), parent),
      CodiceDitta(std::move(codiceDitta)),
      RagioneSocialeDitta(std::move(ragioneSociale)) {
    setObjectName(QStringLiteral("FImpFatExcel"));
    // Qt deletes the window once it is closed, so nothing may use it after exec() returns, as Apri
    // does not.
    setAttribute(Qt::WA_DeleteOnClose);
    // The option controls must exist before anything calls PreparaListeCampi or CaricaCampiExcel,
    // which use them without a null test.
    costruisciOpzioni();
    carica(testiWizard(WizardKind::Invoices).caption);
    // Hides the detail list to match the unticked m_chkDett, whose toggled signal has not fired
    // yet.
    liste()->mostraLista(1, false);
}

FImpFatExcelLinks& FImpFatExcel::campi() {
    // The unchecked cast holds because the constructor gave the base an FImpFatExcelLinks. Passing
    // another links class there would make it undefined behaviour.
    return static_cast<FImpFatExcelLinks&>(collegamenti());
}

QString FImpFatExcel::fileStampe() const {
    return settings::fileInFolder(settings::PathLocale, QStringLiteral("stampe.db"));
}

void FImpFatExcel::costruisciOpzioni() {
    auto* frmGen = new QGroupBox(pagina(2));
    frmGen->setObjectName(QStringLiteral("FrmGen"));
    auto* grid = new QGridLayout(frmGen);
    const auto combo = [&](const char* name, const QString& label, const QStringList& items) {
        auto* c = new QComboBox(frmGen);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        // The row is read once, before either widget is added: adding the label raises rowCount(),
        // and a second call would put the combo one row lower. An empty grid already counts one
        // row, so the first combo lands in row 1.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(label, frmGen), row, 0);
        grid->addWidget(c, row, 1);
        return c;
    };
    // Shared by the VAT and commission combos, so index 0 means a percentage and 1 an amount in
    // both.
    const QStringList percentuale{QStringLiteral("Percentuale"), QStringLiteral("Valuta")};
    m_cmbIdCli = combo("CmbIdCli", QStringLiteral("Per identificare il cliente utilizza ..."),
                       {QStringLiteral("Codice Cliente-Ditta"), QStringLiteral("Codice Cliente"),
                        QStringLiteral("Partita Iva")});
    m_cmbModPag =
        combo("CmbModPag", QStringLiteral("Imposta modalita pagamento e sub-agente da:"),
              {QStringLiteral("Relazione Cliente-Ditta"), QStringLiteral("Specifiche importazione")});
    m_cmbImp = combo("CmbImp", QStringLiteral("Considera importo ..."),
                     {QStringLiteral("al netto IVA"), QStringLiteral("lordo IVA")});
    m_cmbIva = combo("CmbIva", QStringLiteral("Iva specificata in  ..."), percentuale);
    m_cmbProvv = combo("CmbProvv", QStringLiteral("Provvigioni specificate in  "), percentuale);
    const auto check = [&](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, frmGen);
        c->setObjectName(QString::fromLatin1(name));
        grid->addWidget(c, grid->rowCount(), 0, 1, 2);
        return c;
    };
    m_ckIva = check("CkIva", QStringLiteral("Imposta IVA con aliquote diverse"));
    m_chkScad = check("ChkScad", QStringLiteral("Genera scedenze (possibile solo se impostate le "
                                                "modalità di pagamento nelle rel cliente/ditta)"));
    m_chkDett = check("ChkDett", QStringLiteral("Importa anche il dettaglio della fattura"));
    pagina(2)->layout()->addWidget(frmGen);

    // activated fires for a choice by the user, not for setCurrentIndex. Code that resets this
    // combo therefore has to call CmbModPag_Click itself, as PreparaListeCampi and
    // CaricaCampiExcel do.
    connect(m_cmbModPag, &QComboBox::activated, this, [this](int index) {
        campi().CmbModPag_Click(index);
        liste()->aggiorna();
    });
    // The detail fields and their list switch together; with only one of them changed, the window
    // would not show what the links hold.
    connect(m_chkDett, &QCheckBox::toggled, this, [this](bool on) {
        campi().impostaDettaglio(on);
        liste()->mostraLista(1, on);
    });

    m_lvwAnalisi = new QTreeWidget(pagina(4));
    m_lvwAnalisi->setObjectName(QStringLiteral("LvwAnalisi"));
    m_lvwAnalisi->setRootIsDecorated(false);
    m_lvwAnalisi->setHeaderLabels(
        {QStringLiteral("Controllo"), QStringLiteral("Stato"), QStringLiteral("Note")});
    pagina(4)->layout()->addWidget(m_lvwAnalisi);
}

void FImpFatExcel::PreparaListeCampi() {
    campi().PreparaListeCampi(CodiceDitta, RagioneSocialeDitta,
                              common::RicavaValutaRiferimento(common::DbPrincipale));
    for (QComboBox* c : {m_cmbIdCli, m_cmbIva, m_cmbImp, m_cmbProvv, m_cmbModPag})
        c->setCurrentIndex(0);
    // The reset above emits no activated signal, so the links are told of choice 0 directly.
    campi().CmbModPag_Click(0);
    // Line n of m_linee is row n of the tree. mostraLinea finds its row by that number, so both
    // must be filled in the same order.
    m_linee = lineeAnalisiIniziali();
    m_lvwAnalisi->clear();
    // Built with the tree as parent, the item appends itself and belongs to the tree; the clear()
    // above deletes the earlier ones.
    for (const LineaAnalisi& l : m_linee)
        new QTreeWidgetItem(m_lvwAnalisi, {l.controllo, l.stato, l.note});
}

void FImpFatExcel::CaricaCampiExcel() {
    campi().CaricaCampiExcel(FoglioExcel(), AreaExcel(), intestazioni());
    // Newly loaded sheet fields put the payment choice back to 0 in both the combo and the links.
    // The redraw comes last so that it shows the final state.
    m_cmbModPag->setCurrentIndex(0);
    campi().CmbModPag_Click(0);
    liste()->aggiorna();
}

bool FImpFatExcel::ValidaAssociazioni() {
    if (campi().ValidaAssociazioni(ui::prompter())) return true;
    // The list is found by its object name: a missing field in list 1 leads to "LVwDest1". The
    // refusal stands even when no such tree is found; only the jump to the row is lost.
    auto* tree = findChild<QTreeWidget*>(QStringLiteral("LVwDest") +
                                         QString::number(campi().listaMancante()));
    if (tree && campi().rigaMancante() >= 0) {
        QTreeWidgetItem* item = tree->topLevelItem(campi().rigaMancante());
        tree->setCurrentItem(item);
        tree->scrollToItem(item);
    }
    return false;
}

OpzioniFatture FImpFatExcel::opzioni() const {
    OpzioniFatture o;
    // Choices travel as bare positions, for example 2 in CmbIdCli for the Partita Iva. The order
    // of the entries in costruisciOpzioni is therefore part of what the import code relies on.
    o.CmbIdCli = m_cmbIdCli->currentIndex();
    o.CmbModPag = m_cmbModPag->currentIndex();
    o.CmbImp = m_cmbImp->currentIndex();
    o.CmbIva = m_cmbIva->currentIndex();
    o.CmbProvv = m_cmbProvv->currentIndex();
    o.CkIva = m_ckIva->isChecked();
    o.ChkScad = m_chkScad->isChecked();
    o.ChkDett = m_chkDett->isChecked();
    return o;
}

void FImpFatExcel::mostraLinea(int n, const LineaAnalisi& linea) {
    QTreeWidgetItem* item = m_lvwAnalisi->topLevelItem(n);
    // A number outside the list gives a null item and is ignored.
    if (!item) return;
    item->setText(1, linea.stato);
    item->setText(2, linea.note);
    m_lvwAnalisi->setCurrentItem(item);
    m_lvwAnalisi->scrollToItem(item);
}

void FImpFatExcel::Analisi() {
    // Without a sheet m_analisiOk keeps the false set by avviaAnalisi, so the run counts as
    // failed.
    if (!FoglioExcel()) return;
    const int prima = primaRigaDati(AreaExcel(), intestazioni());
    // Both ends count: first row 2 and last row 10 make 9 rows. A sheet with headings only, first
    // 2 and last 1, gives 0, and the max keeps an even lower result from going negative.
    const int dati = std::max(0, ultimaRigaDati(AreaExcel()) - prima + 1);
    statoAnalisi()->setText(QStringLiteral("Importazione di ") + QString::number(dati) +
                            QStringLiteral(" righe in corso"));
    // The fields are filled by position. exchange::colonnaRisultati is qualified because the
    // inherited member of the same name would hide the free function, and its result is raised by
    // one. The hooks start empty and are set below.
    ContestoAnalisi ctx{common::DbPrincipale,
                        fileStampe(),
                        *FoglioExcel(),
                        AreaExcel(),
                        intestazioni(),
                        campi().CampiTestata(),
                        campi().CampiDettaglio(),
                        opzioni(),
                        CodiceDitta,
                        exchange::colonnaRisultati(colonnaRisultati()) + 1,
                        {},
                        {},
                        {}};
    // Called with the rows loaded so far. Counter 0 set here is what ValidaAnalisi reads later,
    // and the value of proseguiAnalisi() goes back to the analysis as its answer.
    ctx.avanzamento = [this](int caricate) {
        barraAnalisi()->setValue(caricate);
        impostaContatore(0, caricate);
        return proseguiAnalisi();
    };
    ctx.mostraLinea = [this](int n, const LineaAnalisi& l) { mostraLinea(n, l); };
    ctx.barra = [this](int valore, int massimo) {
        barraAnalisi()->setRange(0, massimo);
        barraAnalisi()->setValue(valore);
    };
    int righe = 0;
    ui::WaitCursor busy;
    m_analisiOk = AnalisiFatture(ctx, m_linee, righe);
}

void FImpFatExcel::avviaAnalisi() {
    impostaAnalisiInCorso(true);
    pulsanteAnalisi(0)->setEnabled(false);
    pulsanteAnalisi(1)->setEnabled(true);
    // At least 1, because a QProgressBar with the range 0 to 0 shows an endless busy animation
    // instead of progress.
    barraAnalisi()->setRange(0, std::max(1, ultimaRigaDati(AreaExcel()) + 1));
    barraAnalisi()->setValue(0);
    barraAnalisi()->setVisible(true);
    abilitaNavigazione(false);
    // Cleared before the run, so a result from an earlier analysis cannot pass for this one if
    // Analisi returns early or throws.
    m_analisiOk = false;
    try {
        Analisi();
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Errore: ") + QString::fromStdString(e.what()),
                              ui::vbInformation);
        m_analisiOk = false;
    }
    // Reached after an Error as well, since the handler above does not leave; otherwise the wizard
    // would stay locked.
    abilitaNavigazione(true);
    pulsanteAnalisi(0)->setEnabled(true);
    impostaAnalisiInCorso(false);
    if (m_analisiOk) {
        statoAnalisi()->setText(QStringLiteral("Analisi Terminata"));
        pulsanteAnalisi(1)->setEnabled(false);
        barraAnalisi()->setVisible(false);
    } else {
        // After an Error this is the second box, following the one with its description.
        ui::prompter().msgBox(QStringLiteral("Problemi con i dati importati. Visualizzare il "
                                             "foglio Excel per maggiori dettagli."),
                              ui::vbInformation);
    }
}

bool FImpFatExcel::ValidaAnalisi() {
    // Takes the counter along with the flag, so the check also knows how many rows were loaded.
    return ValidaAnalisiFatture(contatore(0), m_analisiOk, fileStampe(), ui::prompter());
}

QList<ImportWizard::Trasferimento> FImpFatExcel::trasferimenti() {
    // A single transfer, which is why PulsImpDef_Click works with the labels at index 0.
    return {{QStringLiteral("1 ) Trasferimento dati "), {}, {}}};
}

void FImpFatExcel::PulsImpDef_Click() {
    // Either label may be null, hence the tests before each use.
    QLabel* passo = etichettaPasso(0);
    QLabel* risultato = etichettaRisultato(0);
    if (passo) passo->show();
    barraTrasferimenti()->show();
    EsitoTrasferimento esito;
    QString errore;
    {
        // The inner block ends the wait cursor before any of the boxes below opens.
        ui::WaitCursor busy;
        // Paints at once: the transfer holds the event loop, and an ordinary update would appear
        // only after it.
        repaint();
        try {
            esito = TrasferisciFatture(common::DbPrincipale, fileStampe(), opzioni(),
                                       ui::prompter());
        } catch (const ordivo::Error& e) {
            errore = QString::fromStdString(e.what());
        }
    }
    barraTrasferimenti()->hide();
    if (risultato) {
        risultato->setText(esito.ok ? QStringLiteral("( OK )") : QStringLiteral("( Problemi )"));
        risultato->show();
    }
    if (!errore.isEmpty()) {
        // Nothing of the invoices stayed: the transfer may be run again once mended.
        ui::prompter().msgBox(QStringLiteral("Importazione annullata, nessuna fattura "
                                             "registrata:") +
                                  QStringLiteral("\r") + errore,
                              ui::vbExclamation);
        return;
    }
    // A transfer that ends without ok and without an Error shows no box here; the result label
    // says so, and the import button stays enabled for another try.
    if (!esito.ok) return;
    // Disabled after a success, so the same invoices are not transferred a second time from this
    // window.
    pulsanteImportazione()->setEnabled(false);
    ui::prompter().msgBox(messaggioTrasferimento(esito), ui::vbInformation);
}

}  // namespace ordivo::exchange
