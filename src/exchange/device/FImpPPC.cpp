// The wizard's three pages and their buttons; the steps themselves are in FImpPPCLogic.
#include "exchange/device/FImpPPC.h"

#include "exchange/device/CaricaFileRientro.h"
#include "exchange/device/RicodificaNuoviClienti.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::exchange::device {

namespace {

// Indexed by the step number in ImpostaPasso, so the order must match the order in which the
// constructor adds the pages.
const char* const kTitoli[] = {"Specifiche di importazione", "Analisi dati da importare",
                               "Opzioni di importazione"};

// Widths in pixels of a list's columns: its width less 300 twips, shared by the fractions.
void dimensionaColonne(QTreeWidget& lista, std::initializer_list<double> frazioni)
{
    // At 15 twips to the pixel, 300 twips are 20 pixels: a viewport of 620 leaves 600, and the
    // fractions 0.2, 0.6 and 0.2 give 120, 360 and 120. The floor of 20 pixels keeps a column
    // visible in a very narrow list.
    const int larghezza = lista.viewport()->width() - ui::twipsToPixels(300);
    int i = 0;
    for (double f : frazioni) lista.setColumnWidth(i++, std::max(20, int(larghezza * f)));
}

QPushButton* pulsante(const QString& testo, const char* nome, QWidget* parent)
{
    auto* p = new QPushButton(testo, parent);
    p->setObjectName(QString::fromLatin1(nome));
    return p;
}

}  // namespace

FImpPPC& FImpPPC::instance() { return ui::SharedInstance<FImpPPC>::get(); }

// The constructor only builds the widgets; Form_Load fills them, so it has to run before exec().
// The window is destroyed when it closes (WA_DeleteOnClose), so w must not be used after exec()
// returns.
void FImpPPC::Apri()
{
    FImpPPC& w = instance();
    w.Form_Load();
    w.exec();
}

FImpPPC::FImpPPC(db::Database* principale, QWidget* parent)
    : QDialog(parent), m_principale(principale)
{
    setObjectName(QStringLiteral("FImpPPC"));
    setWindowTitle(QStringLiteral("Importazione dati da PDA"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    m_lTit = new QLabel(this);
    m_lTit->setObjectName(QStringLiteral("LTit"));
    QFont grassetto = m_lTit->font();
    grassetto.setBold(true);
    m_lTit->setFont(grassetto);
    l->addWidget(m_lTit);
    m_frmWait = new QFrame(this);
    m_frmWait->setObjectName(QStringLiteral("FrmWait"));
    m_frmWait->setFrameShape(QFrame::Box);
    m_lWait = new QLabel(m_frmWait);
    m_lWait->setObjectName(QStringLiteral("LWait"));
    (new QHBoxLayout(m_frmWait))->addWidget(m_lWait);
    l->addWidget(m_frmWait);
    m_pagine = new QStackedWidget(this);
    // The order of these three calls fixes the page numbers that ImpostaPasso takes.
    m_pagine->addWidget(creaPagina0());
    m_pagine->addWidget(creaPagina1());
    m_pagine->addWidget(creaPagina2());
    l->addWidget(m_pagine, 1);
    resize(640, 480);
}

FImpPPC::~FImpPPC() = default;

db::Database& FImpPPC::db() { return m_principale ? *m_principale : common::DbPrincipale; }

// The index serves only the object name, which tells the three pages' buttons apart; all of them
// run the same pulsAnnulla. The button starts as the dialog's child and passes to the page when
// its layout takes it in.
QPushButton* FImpPPC::pulsanteAnnulla(int indice)
{
    auto* p = new QPushButton(QStringLiteral("Annulla"), this);
    p->setObjectName(QStringLiteral("PulsAnnulla(%1)").arg(indice));
    connect(p, &QPushButton::clicked, this, [this] { pulsAnnulla(); });
    return p;
}

QWidget* FImpPPC::creaPagina0()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    auto* testo = new QLabel(QStringLiteral(
        "La seguente procedura consente di importare i dati presenti nel Pocket PC. Affinchè "
        "l'operazione abbia successo la macchina e il PDA devono essere correttamente collegati e "
        "Microsoft ActiveSync 3.5 o superiore deve essere correttamente installato."), pagina);
    testo->setWordWrap(true);
    l->addWidget(testo, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    QPushButton* apri = pulsante(QStringLiteral("Apri"), "PulsApri", pagina);
    connect(apri, &QPushButton::clicked, this, [this] { pulsApri(); });
    pulsanti->addWidget(apri);
    pulsanti->addWidget(pulsanteAnnulla(0));
    l->addLayout(pulsanti);
    return pagina;
}

QWidget* FImpPPC::creaPagina1()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    m_lvwTabelle = new QTreeWidget(pagina);
    m_lvwTabelle->setObjectName(QStringLiteral("LvwTabelle"));
    m_lvwTabelle->setRootIsDecorated(false);
    m_lvwTabelle->setHeaderLabels({QStringLiteral("Dati"), QStringLiteral("Descrizione"),
                                   QStringLiteral("N.Record")});
    // itemChanged also fires when the code itself changes an item. m_caricando is raised around
    // such changes, so that only the user's ticks reach spuntaCambiata.
    connect(m_lvwTabelle, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_caricando) spuntaCambiata(m_lvwTabelle->indexOfTopLevelItem(item));
    });
    // When no item is current the row becomes -1, which MostraAnteprima answers by hiding the
    // grid.
    connect(m_lvwTabelle, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_caricando) MostraAnteprima(item ? m_lvwTabelle->indexOfTopLevelItem(item) : -1);
    });
    l->addWidget(m_lvwTabelle, 1);
    m_dbgImp = new ui::BoundGrid(pagina);
    m_dbgImp->setObjectName(QStringLiteral("DbgImp"));
    m_dbgImp->setAllowUpdate(false);
    m_dbgImp->setAllowAddNew(false);
    m_dbgImp->setAllowDelete(false);
    l->addWidget(m_dbgImp, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    QPushButton* avanti = pulsante(QStringLiteral("Avanti >>"), "PulsImpostazioni", pagina);
    connect(avanti, &QPushButton::clicked, this, [this] { pulsImpostazioni(); });
    pulsanti->addWidget(avanti);
    pulsanti->addWidget(pulsanteAnnulla(1));
    l->addLayout(pulsanti);
    return pagina;
}

QWidget* FImpPPC::creaPagina2()
{
    auto* pagina = new QWidget(this);
    auto* l = new QVBoxLayout(pagina);
    m_lvwImpost = new QTreeWidget(pagina);
    m_lvwImpost->setObjectName(QStringLiteral("LvwImpost"));
    m_lvwImpost->setRootIsDecorated(false);
    m_lvwImpost->setHeaderLabels({QStringLiteral("Dati"), QStringLiteral("Num.Rec."),
                                  QStringLiteral("Risultato")});
    l->addWidget(m_lvwImpost, 1);
    auto* frmOpz = new QGroupBox(QStringLiteral("Opzioni Importazione "), pagina);
    frmOpz->setObjectName(QStringLiteral("FrmOpz"));
    auto* opzioni = new QFormLayout(frmOpz);
    m_dbCmbAgz = new QComboBox(frmOpz);
    m_dbCmbAgz->setObjectName(QStringLiteral("DbCmbAgz"));
    // activated fires only on the user's choice, so filling the box in Form_Load does not move
    // m_dtAgz. The index can serve as the record position because Form_Load adds the agencies in
    // recordset order; sorting the box separately would pick the wrong agency.
    connect(m_dbCmbAgz, &QComboBox::activated, this, [this](int i) { m_dtAgz.setPosition(i); });
    opzioni->addRow(QStringLiteral("Agenzia"), m_dbCmbAgz);
    m_txtIdImp = new QLineEdit(frmOpz);
    m_txtIdImp->setObjectName(QStringLiteral("TxtIdImp"));
    opzioni->addRow(QStringLiteral("Identificativo Importazione"), m_txtIdImp);
    m_chkNumOrd = new QCheckBox(QStringLiteral("Utilizza numerazione ordini del PDA"), frmOpz);
    m_chkNumOrd->setObjectName(QStringLiteral("ChkNumOrd"));
    opzioni->addRow(m_chkNumOrd);
    l->addWidget(frmOpz);
    m_pBar1 = new QProgressBar(pagina);
    m_pBar1->setObjectName(QStringLiteral("PBar1"));
    m_pBar2 = new QProgressBar(pagina);
    m_pBar2->setObjectName(QStringLiteral("PBar2"));
    l->addWidget(m_pBar1);
    l->addWidget(m_pBar2);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    m_pulsImporta = pulsante(QStringLiteral("Importa"), "PulsImporta", pagina);
    connect(m_pulsImporta, &QPushButton::clicked, this, [this] { pulsImporta(); });
    QPushButton* indietro = pulsante(QStringLiteral("<<== Indietro"), "PulsBack", pagina);
    // Going back to step 1 analyses the return database again, so the ticks return to their
    // defaults: set wherever there are records.
    connect(indietro, &QPushButton::clicked, this, [this] { ImpostaPasso(1); });
    pulsanti->addWidget(m_pulsImporta);
    pulsanti->addWidget(indietro);
    pulsanti->addWidget(pulsanteAnnulla(2));
    l->addLayout(pulsanti);
    return pagina;
}

void FImpPPC::Form_Load()
{
    common::CentraForm(*this);
    // The entries start without counts or ticks from the database; AnalizzaVoci supplies these
    // once a return file has been received.
    m_voci = CreaListaTabelle();
    CaricaLista();
    ImpostaPasso(0);
    m_dtAgz.setRecordset(apriElencoAgenzie(db()));
    m_dbCmbAgz->clear();
    for (db::Recordset& rs = m_dtAgz.recordset(); !rs.eof(); rs.moveNext())
        m_dbCmbAgz->addItem(rs.value(QStringLiteral("RAG")).toString());
    // The loop has left the recordset past its end. It is brought back to the first agency to
    // agree with index 0 chosen below; otherwise opzioniOrdini would find no current record until
    // the user picked one.
    m_dtAgz.moveFirst();
    m_dbCmbAgz->setCurrentIndex(m_dbCmbAgz->count() > 0 ? 0 : -1);
    // The moment of opening is only a proposal, for example "05/03/2024 09:30:00"; opzioniOrdini
    // reads whatever the field holds when the import starts.
    m_txtIdImp->setText(
        vb::Clock::instance().now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    m_chkNumOrd->setChecked(false);
    m_pBar1->hide();
    m_pBar2->hide();
    nascondiAttesa();
}

// The entry list as m_voci holds it.
void FImpPPC::CaricaLista()
{
    // Creating and setting up the items raises the list's signals. The flag keeps the handlers
    // from writing half-built rows back into m_voci or opening a preview.
    m_caricando = true;
    m_lvwTabelle->clear();
    for (const VoceRientro& v : m_voci) {
        auto* item = new QTreeWidgetItem(m_lvwTabelle, {v.testo, v.descrizione, v.conteggio});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, v.spuntata ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_caricando = false;
}

// Accepts 0 to 2, as passo indexes kTitoli unchecked. Entering step 1 also starts the analysis,
// which on failure calls back here with 0; step 0 analyses nothing, so the two methods cannot
// chase each other.
void FImpPPC::ImpostaPasso(int passo)
{
    m_pagine->setCurrentIndex(passo);
    m_lTit->setText(QString::fromUtf8(kTitoli[passo]));
    if (passo == 1) AnalizzaDatiRientro();
}

void FImpPPC::AnalizzaDatiRientro()
{
    // This is how a failed creation of the return database shows itself, since
    // RiceviDatiDispositivo returns true even then.
    if (!m_rientro.isOpen()) {
        ImpostaPasso(0);
        return;
    }
    // Runs before the entries are counted and previewed, on every entry into step 1, including the
    // return from step 2. A message from it sends the wizard back to the first page.
    const QString errore = RicodificaNuoviClienti(m_rientro, db());
    if (!errore.isEmpty()) {
        ui::prompter().msgBox(errore, ui::vbCritical);
        ImpostaPasso(0);
        return;
    }
    AnalizzaVoci(m_rientro, m_voci);
    CaricaLista();
    dimensionaColonne(*m_lvwTabelle, {0.2, 0.6, 0.2});
    // Selecting the first row would open its preview through the signal. The flag holds that back,
    // and the explicit call below opens it once, even if the row was already current.
    m_caricando = true;
    m_lvwTabelle->setCurrentItem(m_lvwTabelle->topLevelItem(0));
    m_caricando = false;
    MostraAnteprima(0);
}

void FImpPPC::MostraAnteprima(int riga)
{
    // Covers -1 for no current item as well as entries with nothing to show, so apriAnteprima is
    // asked only for a selectable entry.
    if (riga < 0 || riga >= m_voci.size() || !m_voci[riga].selezionabile()) {
        m_dbgImp->hide();
        return;
    }
    m_dbgImp->show();
    // The grid is detached before the recordset behind m_dtTab is replaced, and attached again
    // only when the new one is in place.
    m_dbgImp->setDataSource(nullptr);
    m_dtTab.setRecordset(apriAnteprima(m_rientro, m_voci[riga].chiave));
    m_dbgImp->setColumns({});
    m_dbgImp->setDataSource(&m_dtTab);
    const int larghezza = m_dbgImp->viewport()->width() - ui::twipsToPixels(600);
    const std::vector<double> frazioni = anteprimaDi(m_voci[riga].chiave).frazioni;
    // Bounded by both counts: a "SELECT *" preview has two fractions but may have more columns,
    // and those beyond the second keep the width they have.
    for (int i = 0; i < int(frazioni.size()) && i < m_dbgImp->model()->columnCount(); ++i)
        m_dbgImp->setColumnWidth(i, std::max(20, int(larghezza * frazioni[i])));
}

// A row that has nothing to import cannot be ticked.
void FImpPPC::spuntaCambiata(int riga)
{
    if (riga < 0 || riga >= m_voci.size()) return;
    // CaricaLista adds the items in the order of m_voci, so one index serves both.
    QTreeWidgetItem* item = m_lvwTabelle->topLevelItem(riga);
    const bool spuntata = item->checkState(0) == Qt::Checked;
    if (spuntata && !m_voci[riga].selezionabile()) {
        // Removing the tick raises itemChanged again; the flag stops that second call. m_voci is
        // left alone, as its entry was never ticked.
        m_caricando = true;
        item->setCheckState(0, Qt::Unchecked);
        m_caricando = false;
        return;
    }
    // The choice is kept in m_voci, which is where vociDaImportare reads it, not in the list.
    m_voci[riga].spuntata = spuntata;
}

void FImpPPC::mostraAttesa(const QString& testo)
{
    m_lWait->setText(testo);
    m_frmWait->show();
    m_frmWait->raise();
    // Painted at once, because the work that follows keeps the event loop from running and an
    // ordinary update would appear only when it is over.
    repaint();
}

void FImpPPC::nascondiAttesa() { m_frmWait->hide(); }

void FImpPPC::pulsApri()
{
    // The preview lets go of the return database that the copy replaces.
    m_dbgImp->setDataSource(nullptr);
    m_dtTab.setRecordset({});
    // Stays false if the transfer throws: runReportingError tells the user, and the wizard remains
    // on the first page.
    bool ricevuti = false;
    {
        // The block ends the wait cursor before step 1 starts, which may itself open message
        // boxes.
        ui::WaitCursor attesa;
        mostraAttesa(QStringLiteral("Trasferimento in corso ... Attendere"));
        ui::runReportingError([&] { ricevuti = RiceviDatiDispositivo(m_rientro, ui::prompter()); },
                              ui::prompter());
        nascondiAttesa();
    }
    if (ricevuti) ImpostaPasso(1);
}

void FImpPPC::pulsImpostazioni()
{
    m_lvwImpost->clear();
    // Copies the ticked entries in list order. pulsImporta later marks results by index, so
    // m_riepilogo and the rows of m_lvwImpost must be filled together.
    m_riepilogo = vociDaImportare(m_voci);
    for (const VoceRientro& v : m_riepilogo)
        new QTreeWidgetItem(m_lvwImpost, {v.testo, v.conteggio});
    if (m_riepilogo.isEmpty()) {
        ui::prompter().msgBox(QStringLiteral("Non ci sono dati da importare."), ui::vbInformation);
        return;
    }
    ImpostaPasso(2);
    // The widths come from the viewport, so they are worked out after the page has become the
    // current one.
    dimensionaColonne(*m_lvwImpost, {0.3, 0.1, 0.6});
}

void FImpPPC::pulsImporta()
{
    // The button's text is its state: after one run it reads "Fine", and the next click closes the
    // window instead of importing a second time.
    if (m_pulsImporta->text() == QLatin1String("Fine")) {
        close();
        return;
    }
    mostraAttesa(QStringLiteral("Importazione in corso ... Attendere"));
    m_pBar1->setMaximum(int(m_riepilogo.size()));
    m_pBar1->setValue(0);
    m_pBar1->show();
    EsitoImportazione esito;
    // Set beforehand because an exception that ImportaDatiRientro does not catch skips the
    // assignment below, and the run must then be announced as failed.
    esito.ok = false;
    {
        ui::WaitCursor attesa;
        ui::runReportingError(
            [&] {
                esito = ImportaDatiRientro(
                    db(), m_rientro, m_riepilogo, opzioniOrdini(),
                    [this](int n) { m_pBar1->setValue(n); },
                    [this](int fatti, int totale) {
                        // The maximum goes first, since QProgressBar ignores a value outside its
                        // range. With the bar still at 100 from a shorter table, row 150 of 200
                        // would otherwise not show.
                        m_pBar2->setMaximum(totale);
                        m_pBar2->setValue(fatti);
                        m_pBar2->show();
                        m_pBar2->repaint();
                    });
            },
            ui::prompter());
    }
    m_pBar1->hide();
    m_pBar2->hide();
    for (const QString& errore : esito.errori) ui::prompter().msgBox(errore, ui::vbOKOnly);
    for (const QString& avviso : esito.avvisi) ui::prompter().msgBox(avviso, ui::vbInformation);
    // fatte runs parallel to m_riepilogo. It is empty when the import ended in an exception caught
    // outside, and all false after a rollback, so no row is marked in either case.
    for (int i = 0; i < esito.fatte.size(); ++i)
        if (esito.fatte[i]) m_lvwImpost->topLevelItem(i)->setText(2, QStringLiteral("Ok"));
    QString messaggio = esito.ok ? QStringLiteral("Importazione correttamente effettuata")
                                 : QStringLiteral("Problemi durante l'importazione");
    if (!esito.errore.isEmpty()) messaggio += QStringLiteral("\r\r") + esito.errore;
    ui::prompter().msgBox(messaggio, ui::vbInformation);
    nascondiAttesa();
    m_pulsImporta->setText(QStringLiteral("Fine"));
}

OpzioniOrdiniDispositivo FImpPPC::opzioniOrdini()
{
    OpzioniOrdiniDispositivo o;
    o.numerazionePda = m_chkNumOrd->isChecked();
    o.idImportazione = m_txtIdImp->text();
    const db::Recordset& agenzie = m_dtAgz.recordset();
    // With no agencies in the archive there is no current record to read, and agenzia keeps its
    // default.
    if (agenzie.isOpen() && !agenzie.eof() && !agenzie.bof())
        o.agenzia = agenzie.value(QStringLiteral("COD")).toString();
    o.settoreTessile = settings::ParametriIni.SettoreTessile;
    return o;
}

void FImpPPC::pulsAnnulla()
{
    if (ui::prompter().msgBox(QStringLiteral("Annullare l'operazione di importazione ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    // The preview reads from the return database, so it lets go before that is closed. Nothing
    // needs undoing in the main archive: ImportaDatiRientro has ended its transaction before the
    // button can respond again.
    m_dbgImp->setDataSource(nullptr);
    m_dtTab.setRecordset({});
    m_rientro.close();
    close();
}

}  // namespace ordivo::exchange::device
