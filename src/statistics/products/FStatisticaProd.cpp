// The product statistics window.
#include "statistics/products/FStatisticaProd.h"

#include "statistics/frame/StatisticsFrame.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"
#include "schema/ArchivePaths.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "common/Wait.h"
#include "common/clsCampiRagg.h"
#include "common/ctlSelDate.h"
#include "common/ctlSelExtra.h"

#include "platform/db/TableDef.h"
#include "platform/report/ReportDocument.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Error.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::statistics {

// Runs the product statistics dialog, from filling its lists to showing the report preview. Apri
// sets the document type and Form_Load fills the controls from it; the click handlers then keep
// the grouping levels, their value lists and the product search in step. Printing copies the
// controls into a SceltaStampaProd through scelta, and StampaRpt passes that one copy to the
// functions that choose, stage and format the report. ElencoGruppi is shared with the extra filter
// control and links the combo positions to the groups. Closing saves the two column choices and
// releases the lists.
FStatisticaProd& FStatisticaProd::instance() { return ui::SharedInstance<FStatisticaProd>::get(); }

void FStatisticaProd::Apri(const QString& pTipoDoc)
{
    FStatisticaProd& w = instance();
    // Set before loading, because Form_Load derives the tables, categories, periods, captions and
    // colour from it.
    w.TipoDoc = pTipoDoc;
    ApriStatistica(w, [&w] { w.Form_Load(); });
}

FStatisticaProd::FStatisticaProd()
{
    setObjectName(QStringLiteral("FStatisticaProd"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The guide page is asked for through a lambda because TipoDoc still holds its default here;
    // Apri sets the real type after construction.
    QToolBar* barra = CreaToolbarAnteprima(
        this, [this] { return GuidaStatisticaProd(TipoDoc); }, [this] { Stampa_Click(); });
    Label1 = Nominato(new QLabel(this), QStringLiteral("Label1"));
    auto* picture = Nominato(new QLabel(this), QStringLiteral("Picture1"));

    auto* frmData = Nominato(new QGroupBox(QStringLiteral("Periodo Interessato"), this),
                             QStringLiteral("FrmData"));
    SelDate = Nominato(new common::ctlSelDate(frmData), QStringLiteral("SelDate"));
    (new QVBoxLayout(frmData))->addWidget(SelDate);

    CmbLivDett = Nominato(new QComboBox(this), QStringLiteral("CmbLivDett"));
    Label2 = Nominato(new QLabel(QStringLiteral("Ordina per"), this), QStringLiteral("Label2"));
    Combo1 = Nominato(new QComboBox(this), QStringLiteral("Combo1"));
    Combo1->addItems({QString::fromUtf8("Quantità"), QStringLiteral("Importi")});
    cmbRiep = Nominato(new QComboBox(this), QStringLiteral("cmbRiep"));
    ChkDettPro = Nominato(new QCheckBox(QStringLiteral("Dettaglio Prodotti"), this),
                          QStringLiteral("ChkDettPro"));
    ChkRiep = Nominato(new QCheckBox(QStringLiteral("Includi statistiche di riepilogo"), this),
                       QStringLiteral("ChkRiep"));
    // This signal also fires on changes made by code, so Form_Load blocks it while it refills the
    // list.
    connect(CmbLivDett, &QComboBox::currentIndexChanged, this, [this] { AggiornaTick(); });

    auto* frmTipo = Nominato(new QGroupBox(QStringLiteral("Raggruppa per ..."), this),
                             QStringLiteral("FrmTipo"));
    // CmbGrp, ChkGrp, ChkSel, DbCmbFiltro and ChkTot are references into Livelli, so they point to
    // widgets only after this call.
    CreaRigheLivelli(Livelli, frmTipo, {QStringLiteral("e per .."), QStringLiteral("e per ..")});
    for (int n = 0; n < 3; ++n) {
        DbCmbFiltro[n]->setModel(DataFat[n].model());
        // The activated signal answers a user's pick but not setCurrentIndex, which is why
        // InizializzaSelezioni calls CmbGrp_Click itself.
        connect(CmbGrp[n], &QComboBox::activated, this, [this, n] { CmbGrp_Click(n); });
        connect(DbCmbFiltro[n], &QComboBox::activated, this, [this, n] { DbCmbFiltro_Click(n); });
        // The value handler runs on this click too, so a firm already shown in the combo narrows
        // the product search without being picked again.
        connect(ChkSel[n], &QCheckBox::clicked, this, [this, n] {
            AggiornaTick();
            DbCmbFiltro_Click(n);
        });
        // There are three levels but only two boxes that add one: ChkGrp[0] adds the second level
        // and ChkGrp[1] the third.
        if (n < 2)
            connect(ChkGrp[n], &QCheckBox::clicked, this, [this] { AggiornaTick(); });
    }

    ChkIntPage = Nominato(new QCheckBox(this), QStringLiteral("ChkIntPage"));
    ChkTotGen = Nominato(new QCheckBox(QStringLiteral("Includi totali generali"), this),
                         QStringLiteral("ChkTotGen"));
    ChkIntCod = Nominato(new QCheckBox(QStringLiteral("Seleziona intervallo codici prodotto da "), this),
                         QStringLiteral("ChkIntCod"));
    for (int i = 0; i < 2; ++i) {
        TxtIntCod[i] = Nominato(new QLineEdit(this), NomeIndice("TxtIntCod", i));
        // Disabled by hand because ChkIntCod starts unticked and its toggled signal reports
        // changes only, not the starting state.
        TxtIntCod[i]->setEnabled(false);
    }
    btCercaProd = Nominato(new QPushButton(QStringLiteral("Cerca"), this), QStringLiteral("btCercaProd"));
    btCercaProd->setEnabled(false);
    connect(ChkIntCod, &QCheckBox::toggled, this, [this](bool on) {
        TxtIntCod[0]->setEnabled(on);
        TxtIntCod[1]->setEnabled(on);
        btCercaProd->setEnabled(on);
    });
    // Typing one code gives a one-code range.
    connect(TxtIntCod[0], &QLineEdit::textChanged, TxtIntCod[1], &QLineEdit::setText);
    // Focusing the second box puts the cursor at the end, so the code copied from the first can be
    // extended instead of being overtyped.
    TxtIntCod[1]->installEventFilter(this);

    FrCercaProd = Nominato(new QGroupBox(QStringLiteral("Ricerca prodotto"), this),
                           QStringLiteral("FrCercaProd"));
    DBCombo1 = Nominato(new QComboBox(FrCercaProd), QStringLiteral("DBCombo1"));
    // The model is attached once; apriElenco and DbCmbFiltro_Click later replace the recordset
    // inside DataProd and leave the combo's model alone.
    DBCombo1->setModel(DataProd.model());
    auto* btOkProd = Nominato(new QPushButton(QStringLiteral("Ok"), FrCercaProd), QStringLiteral("btOkProd"));
    auto* cerca = new QHBoxLayout(FrCercaProd);
    cerca->addWidget(DBCombo1, 1);
    cerca->addWidget(btOkProd);
    FrCercaProd->hide();
    connect(btCercaProd, &QPushButton::clicked, FrCercaProd, &QWidget::show);
    connect(btOkProd, &QPushButton::clicked, FrCercaProd, &QWidget::hide);
    // Only a pick in the list part writes the code; typing in the box does not.
    connect(DBCombo1, &QComboBox::activated, this, &FStatisticaProd::DBCombo1_Click);

    ChkCampi = Nominato(new QCheckBox(QStringLiteral("Campi >>"), this), QStringLiteral("ChkCampi"));
    ChkCampi->setToolTip(QStringLiteral("Personalizzazione campi da visualizzare"));
    FrmCampi = Nominato(new QFrame(this), QStringLiteral("FrmCampi"));
    FrmCampi->setFrameShape(QFrame::Box);  // the border shape Sh
    auto* campi = new QGridLayout(FrmCampi);
    auto* testoCampi = new QLabel(QStringLiteral("E' possibile scegliere l'informazione da "
                                                 "visualizzare nelle ultime due colonne"),
                                  FrmCampi);
    testoCampi->setWordWrap(true);
    campi->addWidget(testoCampi, 0, 0, 1, 2);
    const char* etichette[2] = {"Prima colonna", "Seconda colonna"};
    for (int k = 0; k < 2; ++k) {
        cmbCampiPers[k] = Nominato(new QComboBox(FrmCampi), NomeIndice("cmbCampiPers", k));
        campi->addWidget(new QLabel(QString::fromLatin1(etichette[k]), FrmCampi), k + 1, 0);
        campi->addWidget(cmbCampiPers[k], k + 1, 1);
        // Moves a restricted user off a column he may not choose, for example from position 2 to
        // 3. The correction goes through setCurrentIndex, which does not emit activated, so the
        // handler is not entered again.
        connect(cmbCampiPers[k], &QComboBox::activated, this, [this, k](int i) {
            const int v = ColonnaConsentita(i, common::Login.UtenteLimitato);
            if (v != i)
                cmbCampiPers[k]->setCurrentIndex(v);
        });
    }
    FrmCampi->hide();
    connect(ChkCampi, &QCheckBox::toggled, this, [this](bool on) {
        FrmCampi->setVisible(on);
        if (on)
            FrmCampi->raise();
    });

    auto* lVal = Nominato(new QLabel(QStringLiteral("Valuta:"), this), QStringLiteral("LVal"));
    DbCmbVal = Nominato(new QComboBox(this), QStringLiteral("DbCmbVal"));
    DbCmbVal->setToolTip(QStringLiteral("Selezione della valuta di stampa"));
    SelExtra = Nominato(new common::ctlSelExtra(this), QStringLiteral("SelExtra"));

    auto* tipo = new QGridLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo Stampa"), this), 0, 0);
    tipo->addWidget(CmbLivDett, 0, 1);
    tipo->addWidget(Label2, 1, 0);
    tipo->addWidget(Combo1, 1, 1);
    tipo->addWidget(cmbRiep, 1, 2);
    tipo->addWidget(ChkDettPro, 1, 3);
    tipo->addWidget(ChkRiep, 2, 1);
    auto* codici = new QHBoxLayout;
    codici->addWidget(ChkIntCod);
    codici->addWidget(TxtIntCod[0]);
    codici->addWidget(new QLabel(QStringLiteral("a"), this));
    codici->addWidget(TxtIntCod[1]);
    codici->addWidget(btCercaProd);
    auto* valuta = new QHBoxLayout;
    valuta->addWidget(ChkCampi);
    valuta->addStretch(1);
    valuta->addWidget(lVal);
    valuta->addWidget(DbCmbVal);

    auto* l = new QVBoxLayout(this);
    l->addWidget(barra);
    l->addWidget(Label1);
    l->addWidget(picture);
    l->addWidget(frmData);
    l->addLayout(tipo);
    l->addWidget(frmTipo);
    l->addWidget(ChkIntPage);
    l->addWidget(ChkTotGen);
    l->addLayout(codici);
    l->addWidget(FrCercaProd);
    l->addLayout(valuta);
    l->addWidget(FrmCampi);
    l->addWidget(SelExtra, 1);
    resize(820, 760);
}

// The event is passed on to the base class, not consumed. The zero timer runs once control is back
// in the event loop, and because the box is its context object, it is dropped if the box is
// destroyed first.
bool FStatisticaProd::eventFilter(QObject* watched, QEvent* event)
{
    // After the box's own focus handling, which may select the whole text.
    if (watched == TxtIntCod[1] && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, TxtIntCod[1], [e = TxtIntCod[1]] { e->setCursorPosition(e->text().size()); });
    return QDialog::eventFilter(watched, event);
}

// Fills the window for the current TipoDoc. The extra filter receives its database before
// InizializzaSelezioni adds categories to it, and the tick states are settled once the detail
// levels are in place.
void FStatisticaProd::Form_Load()
{
    ui::WaitCursor attesa;
    db::Database& db = common::DbPrincipale;
    SelExtra->setDatabase(db);
    InizializzaSelezioni();
    common::CentraForm(*this);
    // A failure here is reported and loading goes on, leaving the currency list as far as it got.
    ui::runReportingError(
        [&] {
            CaricaValute(DbCmbVal, db, QStringLiteral("SELECT * FROM VALUTE WHERE TIPO='F'"),
                         common::RicavaValutaRiferimento(db));
        },
        ui::prompter());
    apriElenco(DataProd, DBCombo1, QString::fromLatin1(kQueryProdotti), QStringLiteral("DESCR"));
    {
        // Clearing and refilling would otherwise run AggiornaTick on half-built choices.
        const QSignalBlocker b(CmbLivDett);
        CmbLivDett->clear();
        CmbLivDett->addItems(LivelliDettaglioProd(TipoDoc));
    }
    // A flat list of triples: name, start and end of each period, so two periods give six entries.
    QVariantList periodi;
    for (const common::Periodo& p : PeriodiStatisticaProd(TipoDoc, vb::today()))
        periodi << p.nome << p.inizio << p.fine;
    SelDate->Inizializza(periodi);
    CmbLivDett->setCurrentIndex(0);
    // Called explicitly because adding items to the empty combo has already selected entry 0 while
    // signals were blocked; the setCurrentIndex(0) above then changes nothing and emits nothing.
    AggiornaTick();
    const AspettoProd a = AspettoStatisticaProd(TipoDoc);
    setWindowTitle(a.titolo);
    Label1->setText(a.intestazione);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(a.rosso, a.verde, a.blu));
    setPalette(pal);
    setAutoFillBackground(true);
    Combo1->setCurrentIndex(0);
}

// Builds the group list, then the level combos that index it, then the free columns. The order
// matters: CmbGrp_Click looks its group up in ElencoGruppi by combo position, so the list must be
// complete before a combo is filled from it.
void FStatisticaProd::InizializzaSelezioni()
{
    db::Database& db = common::DbPrincipale;
    const TestataLetta testata = LeggiTestata(db, TabellaTestataProd(TipoDoc));
    const QString& h = testata.tabella;
    for (const CategoriaExtra& c : CategorieStatisticaProd(TipoDoc, h, testata.campi,
                                                           settings::ParametriIni.SettoreTessile))
        SelExtra->Aggiungi_Categoria(c.tabella, c.campo, c.descrizione, c.tabellaCodifica,
                                     c.campoCodifica, c.distinct);
    // The very list the filter holds: it knows the grouping-only entries, its chooser does not.
    ElencoGruppi = SelExtra->Gruppo();
    RiempiElencoGruppi(*ElencoGruppi, GruppiSoloRaggruppamento(TipoDoc));
    // The same object, not a copy: the summary combo and the level combos index one list.
    ElencoRiepilogo = ElencoGruppi;
    for (int n = 0; n < 3; ++n) {
        ElencoGruppi->RiempiControlloSelettore(CmbGrp[n], true);
        // The three levels start on the first three groups. The handler is then called by hand to
        // load each level's values, since setting the index does not emit activated.
        CmbGrp[n]->setCurrentIndex(n);
        CmbGrp_Click(n);
    }
    ElencoRiepilogo->RiempiControlloSelettore(cmbRiep, true);
    // The fourth entry, the one after the three taken by the levels.
    cmbRiep->setCurrentIndex(3);
    ColonnePers = ColonnePersProd(TipoDoc, TabellaRigheProd(TipoDoc), h);
    const settings::UserStore store = settings::UserStore::forCurrentUser();
    const QString chiavi[2] = {QString::fromLatin1(kChiaveCampo1), QString::fromLatin1(kChiaveCampo2)};
    for (int k = 0; k < 2; ++k) {
        cmbCampiPers[k]->clear();
        for (const ColonnaPers& c : ColonnePers)
            cmbCampiPers[k]->addItem(c.DescrColonna);
        // What is stored is a position, under keys shared by the document types, while the lists
        // differ in length. Position 6 saved from orders does not exist among the four invoice
        // columns, so PosizioneColonna falls back to k + 1. With nothing saved the columns start
        // at 1 and 2, and a restricted user gets 3 instead of 2.
        const QString salvato = store.value(QString::fromLatin1(kSezioneStatistiche), chiavi[k],
                                            QString::number(k + 1));
        cmbCampiPers[k]->setCurrentIndex(PosizioneColonna(
            salvato, int(ColonnePers.size()), k + 1, common::Login.UtenteLimitato));
    }
}

// Loads a query into a data source and selects its first row, or no row when the result is empty
// or the query fails. Signals are blocked so that the refill does not look like a change of
// choice, and parametri fills the query's placeholders.
void FStatisticaProd::apriElenco(db::DataSource& sorgente, QComboBox* combo, const QString& sql,
                                 const QString& campo, const QVariantList& parametri)
{
    const QSignalBlocker b(combo);
    const bool letto = ui::runReportingError(
        [&] {
            sorgente.setRecordset(common::DbPrincipale.openPagedDynaset(sql, parametri));
            combo->setModelColumn(sorgente.recordset().fieldIndex(campo));
        },
        ui::prompter());
    // Also undoes a half-done load, where the query opened but the column was not found; without
    // it the combo could offer the previous group's values under the new group.
    if (!letto)
        sorgente.setRecordset(db::Recordset());
    const bool vuoto = !letto || sorgente.recordset().eof();
    combo->setCurrentIndex(vuoto ? -1 : 0);
}

// The combo position doubles as the group number. The check covers a combo without a selection and
// the time after done has released ElencoGruppi.
void FStatisticaProd::CmbGrp_Click(int n)
{
    const int id = CmbGrp[n]->currentIndex();
    if (!ElencoGruppi || id < 0 || id >= ElencoGruppi->Numero_Gruppi())
        return;
    apriElenco(DataFat[n], DbCmbFiltro[n], QueryValoriLivello(*ElencoGruppi, id),
               CampoValoriLivello(*ElencoGruppi, id));
    // The page break option names the first level only, so the other two leave its caption alone.
    if (n == 0)
        ChkIntPage->setText(DidascaliaInterruzione(CmbGrp[0]->currentText()));
}

// Brings the level's recordset to the chosen row and, when the level groups by firm, narrows the
// product search to that firm. Other groupings leave the search list as it is.
void FStatisticaProd::DbCmbFiltro_Click(int n)
{
    if (DbCmbFiltro[n]->currentText().isEmpty())
        return;
    const int riga = DbCmbFiltro[n]->currentIndex();
    // The firm code is read from the recordset's current row further down, so the row must first
    // follow the combo.
    if (riga >= 0)
        DataFat[n].setPosition(riga);
    if (CmbGrp[n]->currentText() != u"Ditta")
        return;
    // The product search lists that firm's products until the window closes; a restriction that
    // cannot be made leaves the list as it was.
    try {
        const QString ditta = DataFat[n].recordset().value(QStringLiteral("COD")).toString();
        if (ditta.isEmpty())
            return;
        // Opened into a local recordset first: if the query throws, DataProd has not been touched
        // yet.
        db::Recordset rs = common::DbPrincipale.openPagedDynaset(
            QString::fromLatin1(kQueryProdottiDitta), {ditta});
        const QSignalBlocker b(DBCombo1);
        // Read before the move below hands the rows over to DataProd.
        const bool vuoto = rs.eof();
        DataProd.setRecordset(std::move(rs));
        DBCombo1->setModelColumn(DataProd.recordset().fieldIndex(QStringLiteral("DESCR")));
        DBCombo1->setCurrentIndex(vuoto ? -1 : 0);
    } catch (const std::exception&) {
    }
}

// One pass from controls to rules and back: read the ticks, normalise them, write them back, then
// show or hide what depends on them. The level boxes are connected to clicked, which setChecked
// does not emit, so writing ticks back does not start another pass.
void FStatisticaProd::AggiornaTick()
{
    TickProd t;
    // Assigns only the level part of t; the detail level and the product detail tick are read
    // separately below.
    static_cast<TickLivelli&>(t) = LeggiLivelli(Livelli);
    t.livDett = CmbLivDett->currentIndex();
    t.dettPro = ChkDettPro->isChecked();
    t = Normalizza(t);
    MostraLivelli(Livelli, t);
    Spunta(ChkDettPro, t.dettPro);
    const ControlliProd c = Controlli(t);
    cmbRiep->setVisible(c.riepilogo);
    ChkDettPro->setVisible(c.riepilogo);
    ChkRiep->setVisible(c.chkRiep);
    Label2->setVisible(c.ordina);
    Combo1->setVisible(c.ordina);
}

void FStatisticaProd::DBCombo1_Click(int riga)
{
    if (riga < 0)
        return;
    DataProd.setPosition(riga);
    const QString codice = DataProd.recordset().value(QStringLiteral("CODICE")).toString();
    TxtIntCod[0]->setText(codice);
    // Not redundant with the link between the boxes: if the first box already holds this code its
    // textChanged does not fire, and an end code edited by hand would remain.
    TxtIntCod[1]->setText(codice);
}

void FStatisticaProd::done(int r)
{
    // A failed save is reported but does not stop the window from closing.
    ui::runReportingError(
        [&] {
            settings::UserStore store = settings::UserStore::forCurrentUser();
            store.save(QString::fromLatin1(kSezioneStatistiche), QString::fromLatin1(kChiaveCampo1),
                       QString::number(cmbCampiPers[0]->currentIndex()));
            store.save(QString::fromLatin1(kSezioneStatistiche), QString::fromLatin1(kChiaveCampo2),
                       QString::number(cmbCampiPers[1]->currentIndex()));
        },
        ui::prompter());
    // From here CmbGrp_Click returns at once and scelta refuses to build a choice, since both test
    // this pointer. The extra filter is given an empty list in place of the shared one.
    ElencoGruppi.reset();
    ElencoRiepilogo.reset();
    SelExtra->AssegnaGruppi(std::make_shared<common::clsCampiRagg>(), true);
    DataProd.setRecordset(db::Recordset());
    // Comes last because it closes the dialog, and WA_DeleteOnClose then has it deleted.
    QDialog::done(r);
}

}  // namespace ordivo::statistics

namespace ordivo::statistics {

// Takes a snapshot of the controls, so the print functions work on plain values and not on
// widgets. It throws when a level in use has no valid group; StampaRpt catches that and keeps the
// text as its reason.
SceltaStampaProd FStatisticaProd::scelta() const
{
    SceltaStampaProd s;
    s.tipoDoc = TipoDoc;
    // A combo without a selection reports -1, which is read here as the first entry.
    s.livDett = std::max(0, CmbLivDett->currentIndex());
    s.ordinaPer = std::max(0, Combo1->currentIndex());
    s.dettPro = ChkDettPro->isChecked();
    s.riepilogo = ChkRiep->isChecked();
    // With only the first box ticked there are two levels, with the second ticked three, with
    // neither one. Levels beyond n are not read, whatever their combos show.
    const int n = ChkGrp[1]->isChecked() ? 3 : ChkGrp[0]->isChecked() ? 2 : 1;
    for (int i = 0; i < n; ++i) {
        const int id = CmbGrp[i]->currentIndex();
        if (!ElencoGruppi || id < 0 || id >= ElencoGruppi->Numero_Gruppi())
            throw ordivo::Error(5, "Scegliere il raggruppamento");
        s.livelli.push_back({ElencoGruppi->Campo_CR(id), ElencoGruppi->DESCR(id),
                             CmbGrp[i]->currentText(), ChkSel[i]->isChecked(),
                             DbCmbFiltro[i]->currentText(), ChkTot[i]->isChecked()});
    }
    s.interruzione = ChkIntPage->isChecked();
    s.totaliGenerali = ChkTotGen->isChecked();
    // The control numbers its periods from 1 and the vector from 0, so period 1 becomes
    // s.periodi[0].
    for (int i = 1; i <= SelDate->NumeroPeriodi(); ++i)
        s.periodi.push_back(SelDate->Dati(i));
    s.filtroAttivo = SelExtra->FiltroAttivo();
    s.formulaFiltro = SelExtra->FormulaCR_Filtro();
    s.descrizioneFiltro = SelExtra->Descrizione_Filtro();
    s.utenteLimitato = common::Login.UtenteLimitato;
    s.codAgente = common::Login.CodAgenteUtente;
    const int r = cmbRiep->currentIndex();
    // Without a valid summary group both of its texts keep their initial values, and unlike a
    // missing level this is not an error.
    if (ElencoRiepilogo && r >= 0 && r < ElencoRiepilogo->Numero_Gruppi()) {
        s.riepCampoCR = ElencoRiepilogo->Campo_CR(r);
        s.riepDescr = ElencoRiepilogo->DESCR(r);
    }
    for (int k = 0; k < 2; ++k) {
        const int c = cmbCampiPers[k]->currentIndex();
        s.descrCampo[k] = cmbCampiPers[k]->currentText();
        if (c >= 0 && c < ColonnePers.size())
            s.formulaCampo[k] = ColonnePers[c].FormulaColonna;
    }
    s.intervallo = ChkIntCod->isChecked();
    s.codDa = TxtIntCod[0]->text();
    s.codA = TxtIntCod[1]->text();
    s.valuta = DbCmbVal->currentText();
    return s;
}

// Builds the report in a fixed order: choices, conversion factor, report file, groups, staged
// data, sums, formulas, selection. The preview is shown only after the build has ended without an
// error; until then a failure leaves its reason in m_errore and returns false.
bool FStatisticaProd::StampaRpt()
{
    m_errore.clear();
    ui::WaitCursor attesa;
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    try {
        SceltaStampaProd s = scelta();
        // The choices were already copied, so the tick is set twice: on the control, for the user
        // to see, and on the copy that the print uses.
        if (TickPeriodoFatture(s)) {
            SelDate->setSelezionata(1, true);
            s.periodi[0].selezionato = true;
        }
        // Filled in before the staging, sums and formulas, which all receive s.
        s.fattore = common::RicavaFattoreConversione(common::DbPrincipale, s.valuta);
        const auto rpt = anteprima.Apri(FileStampaProd(s), TabellaRigheProd(TipoDoc) + u'|', false);
        if (!rpt) {
            m_errore = QStringLiteral("Report non trovato: ") + FileStampaProd(s);
            return false;
        }
        GruppiStampaProd(reports::FpreviewReport::state(), s);
        {
            // One action: shown, not cancellable.
            common::Wait& wait = common::Wait::instance();
            wait.Mostra(QStringLiteral("Estrazione dati in corso..."), 1);
            // The destructor unloads the wait window on the exception path too, so a failed
            // extraction does not leave it on screen.
            struct Chiudi {
                ~Chiudi() { ui::SharedInstance<common::Wait>::unload(); }
            } chiudi;
            StagingStampaProd(common::DbPrincipale, schema::scratchPath(), s);
            wait.setValore(1);
        }
        // From the sums on a step that fails is passed over: the print still shows.
        try {
            TotaliStampaProd(*rpt, s);
        } catch (const std::exception&) {
        }
        for (const auto& [nome, valore] : FormuleStampaProd(s)) {
            // Each formula has its own try, so one that cannot be assigned does not keep the
            // following ones from being set.
            try {
                anteprima.Rpt_AssegnaFormula(nome, valore);
            } catch (const std::exception&) {
            }
        }
        rpt->layout().selectionFormula = SelezioneStampaProd(s);
        anteprima.Rpt_Titolo(TitoloAnteprimaProd(TipoDoc));
        if (anteprima.CrVW())
            anteprima.CrVW()->hideGroupTree();
    } catch (const std::exception& e) {
        // Reached by errors outside the two inner try blocks, such as a missing group or a failed
        // extraction; the preview is not shown then.
        m_errore = QString::fromUtf8(e.what());
        return false;
    }
    anteprima.Mostra();
    return true;
}

void FStatisticaProd::Stampa_Click()
{
    // Keeps further clicks from starting a second print or changing the choices while this one is
    // built. StampaRpt turns exceptions from the build into false, so the window is enabled again
    // before the message appears.
    setEnabled(false);
    const bool ok = StampaRpt();
    setEnabled(true);
    if (!ok)
        ui::prompter().msgBox(QStringLiteral("Problemi con la creazione del report.\r") + m_errore,
                              ui::vbCritical, QStringLiteral("Attenzione"));
}

}  // namespace ordivo::statistics
