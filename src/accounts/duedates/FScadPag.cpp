/*
 * Runs a window with two views in one grid, due dates ("S") and collections ("I"), narrowed by
 * five selections, periods and state options. The widgets' handlers bring m_st up to date and call
 * CaricaElenco, which builds the query from m_st, refills the grid and then the totals.
 * ImpostaVista switches captions, colours and visible controls but does not refill the grid, so
 * its callers reload after it. InCaricamento holds back reloads while the program itself sets the
 * widgets.
 */
#include "accounts/duedates/FScadPag.h"
#include "accounts/duedates/FScadPagStampe.h"

#include "common/EsisteNumeroDocumento.h"
#include "common/FLGrid.h"
#include "common/ImpostaColonnaGriglia.h"
#include "common/ProgramState.h"
#include "masterdata/products/RicPr.h"
#include "common/clsRimappaTastiera.h"
#include "common/ctlSelDate.h"
#include "common/ctlSelDateLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

struct SorgenteSelezione {
    const char* sql;
    const char* chiave;
    const char* mostrato;
};

// Indexed like ChkSel, DbCmbSel and m_st.sel, so the order must match the kSel constants, and the
// key columns match the names Apri passes to presetSelezione. A client "Rossi" with code 12 shows
// as "Rossi [12]". The currency query names one column twice because code and shown text are the
// same.
const SorgenteSelezione kSorgenti[kNumSelezioni] = {
    {"SELECT CODICE,RAGSOC+' ['+CODICE+']' AS RSOC,VALUTA FROM CLIENTI ORDER BY RAGSOC", "CODICE",
     "RSOC"},
    {"SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC", "COD", "RAGSOC"},
    {"SELECT CODAGE,RAGSOC FROM AGENTI ORDER BY RAGSOC", "CODAGE", "RAGSOC"},
    {"SELECT COD,RAG FROM AGENZIA ORDER BY RAG", "COD", "RAG"},
    {"SELECT VALUTA AS COD,VALUTA FROM VALUTE ORDER BY VALUTA", "COD", "VALUTA"},
};

}  // namespace

FScadPag& FScadPag::instance() { return ui::SharedInstance<FScadPag>::get(); }

// Without a database the program's main one is used. m_db is a reference, so a database passed in
// must outlive the window.
FScadPag::FScadPag(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database ? *database : common::DbPrincipale) {
    setObjectName(QStringLiteral("FScadPag"));
    chiediTesto = [this](const QString& descrizione, const QString& predefinito) {
        return masterdata::RicPr::instance().RichiestaTesto(this, descrizione, 0, predefinito);
    };
    // The login's limits go into the state before any list is queried, since QueryElenco is given
    // only m_st.
    m_st.utenteLimitato = common::Login.UtenteLimitato;
    m_st.agenteUtente = common::Login.CodAgenteUtente;
    costruisci();
    costruisciMenu();
    collegaGriglia();
    auto* rimappa = new common::clsRimappaTastiera(this);
    rimappa->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    // Filling CmbValuta fires its handler; the flag lets it store the choice without loading a
    // list before Apri has set a view.
    InCaricamento = true;
    CaricaSelezioni();
    InCaricamento = false;
}

FScadPag::~FScadPag() = default;

void FScadPag::costruisci() {
    resize(1100, 700);
    auto* alto = new QGridLayout;
    OptTipoDoc[0] = new QRadioButton(QStringLiteral("Scadenze"), this);
    OptTipoDoc[1] = new QRadioButton(QStringLiteral("Incassi"), this);
    for (int i = 0; i < 2; ++i) {
        OptTipoDoc[i]->setObjectName(QStringLiteral("OptTipoDoc_%1").arg(i));
        alto->addWidget(OptTipoDoc[i], i, 0);
        // A switch fires toggled twice, once for the button going off; that call is dropped so the
        // list loads once.
        connect(OptTipoDoc[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || InCaricamento) return;
            ImpostaVista(i == 0 ? QStringLiteral("S") : QStringLiteral("I"));
            CaricaElenco();
            DbGDoc->horizontalScrollBar()->setValue(0);
        });
    }
    for (int i = 0; i < kNumSelezioni; ++i) {
        ChkSel[i] = new QCheckBox(DidascaliaSelezione(i, true), this);
        ChkSel[i]->setObjectName(QStringLiteral("ChkSel_%1").arg(i));
        DbCmbSel[i] = new QComboBox(this);
        DbCmbSel[i]->setObjectName(QStringLiteral("DbCmbSel_%1").arg(i));
        DbCmbSel[i]->setEnabled(false);
        alto->addWidget(ChkSel[i], i, 1);
        alto->addWidget(DbCmbSel[i], i, 2);
        connect(ChkSel[i], &QCheckBox::toggled, this, [this, i](bool on) {
            DbCmbSel[i]->setEnabled(on);
            m_st.sel[i].spuntata = on;
            if (!InCaricamento) CaricaElenco();
        });
        // The row is read again on every change, even while loading; only the reload depends on
        // the flag and on there being a row.
        connect(DbCmbSel[i], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int) {
            leggiSelezione(i);
            if (InCaricamento || !m_st.sel[i].haRiga) return;
            DbCmbSel[i]->setToolTip(m_st.sel[i].mostrato);
            CaricaElenco();
        });
    }
    SelDate = new common::ctlSelDate(this);
    SelDate->setObjectName(QStringLiteral("SelDate"));
    alto->addWidget(SelDate, 0, 3, 5, 1);
    connect(SelDate, &common::ctlSelDate::SelezioneModificata, this, [this] {
        if (!InCaricamento) CaricaElenco();
    });
    static const char* const opzioni[] = {"Visualizza regolari saldate", "Visualizza regolari non saldate",
                                          "Visualizza insoluti saldati", "Visualizza insoluti non saldati",
                                          "Escludi se provvigioni pagate"};
    for (int i = 0; i < 5; ++i) {
        ChkOpz[i] = new QCheckBox(QString::fromUtf8(opzioni[i]), this);
        ChkOpz[i]->setObjectName(QStringLiteral("ChkOpz_%1").arg(i));
        ChkOpz[i]->setChecked(m_st.opz[i]);
        alto->addWidget(ChkOpz[i], i, 4);
        // clicked comes from the user and not from setChecked, so setting a box in code does not
        // reload. While "Escludi se provvigioni pagate" is on, the four state boxes are greyed but
        // keep their values in m_st.opz.
        connect(ChkOpz[i], &QCheckBox::clicked, this, [this, i](bool on) {
            m_st.opz[i] = on;
            for (int j = 0; j < 4; ++j) ChkOpz[j]->setEnabled(!m_st.opz[kOpzEscludiProvvPagate]);
            CaricaElenco();
        });
    }
    Label1[0] = new QLabel(QStringLiteral("Mostra gli Importi in ..."), this);
    CmbValuta = new QComboBox(this);
    CmbValuta->setObjectName(QStringLiteral("CmbValuta"));
    alto->addWidget(Label1[0], 5, 1);
    alto->addWidget(CmbValuta, 5, 2);
    connect(CmbValuta, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        m_st.valutaOriginale = i == 0;
        if (!InCaricamento) CaricaElenco();
    });
    PulsMenu = new QPushButton(QStringLiteral(">>"), this);
    PulsMenu->setObjectName(QStringLiteral("PulsMenu"));
    PulsMenu->setToolTip(QStringLiteral("Attivazione Colonne"));
    alto->addWidget(PulsMenu, 5, 4);
    connect(PulsMenu, &QPushButton::clicked, this, [this] {
        // Each view has its own layout text, which goes with the ChiaveLayout that CaricaElenco
        // last set.
        QString& layout = m_st.vistaScadenze() ? LayoutScadenze : LayoutIncassi;
        common::FLGrid::Apri(DbGDoc, ChiaveLayout, ColonneFisse(m_st), layout);
    });

    m_dtDoc.setParent(this);
    DbGDoc = new ui::BoundGrid(this);
    DbGDoc->setObjectName(QStringLiteral("DbGDoc"));
    DbGDoc->setDataSource(&m_dtDoc);
    DbGDoc->setAllowAddNew(false);
    DbGDoc->setAllowDelete(false);
    DbGDoc->setAllowUpdate(true);
    DbGDoc->setContextMenuPolicy(Qt::CustomContextMenu);
    // Tracking makes mouse moves arrive with no button pressed. The viewport is what receives
    // them, so eventFilter is installed there.
    DbGDoc->setMouseTracking(true);
    DbGDoc->viewport()->installEventFilter(this);
    LVwExtra = new QTreeWidget(this);
    LVwExtra->setObjectName(QStringLiteral("LVwExtra"));
    LVwExtra->hide();

    auto* totali = new QGridLayout;
    LDescrTot = new QLabel(this);
    LDescrTot->setObjectName(QStringLiteral("LDescrTot"));
    totali->addWidget(LDescrTot, 0, 0);
    // Label1[i] belongs to LDato[i - 2] and sits to its left: i = 4 puts "Da incassare" in column
    // 5 and LDato[2] in column 6. Label1[1] is not created here and stays null.
    for (int i = 2; i <= 5; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        LDato[i - 2] = new QLabel(this);
        LDato[i - 2]->setObjectName(QStringLiteral("LDato_%1").arg(i - 2));
        LDato[i - 2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totali->addWidget(Label1[i], 0, 2 * (i - 2) + 1);
        totali->addWidget(LDato[i - 2], 0, 2 * (i - 2) + 2);
    }
    Label1[4]->setText(QStringLiteral("Da incassare"));
    Label1[5]->setText(QStringLiteral("Fido Cliente"));
    LAvviso = new QLabel(QString::fromUtf8("[ ! ] - Per la scadenza selezionata è stato disattivato "
                                           "il calcolo automatico delle provvigioni"),
                         this);
    LAvviso->setObjectName(QStringLiteral("LAvviso"));
    LAvviso->hide();

    auto* pulsanti = new QHBoxLayout;
    static const char* const titoli[] = {"Aggiungi", "Elimina", "Saldo Assegni", "Stampe", "Modifica",
                                         "Chiudi", "Sblocca da distinta definitiva", "Ristampa distinta "};
    // The index is the button's identity: the connections below and the visibility set in
    // ImpostaVista rely on the order of titoli.
    for (int i = 0; i < 8; ++i) {
        Puls[i] = new QPushButton(QString::fromUtf8(titoli[i]), this);
        Puls[i]->setObjectName(QStringLiteral("Puls_%1").arg(i));
        pulsanti->addWidget(Puls[i]);
    }
    PulsExtra = new QPushButton(QStringLiteral("Funzioni aggiuntive >>>"), this);
    PulsExtra->setObjectName(QStringLiteral("PulsExtra"));
    pulsanti->addWidget(PulsExtra);
    // "Ristampa distinta " waits for a collection already sent.
    Puls[7]->setEnabled(false);
    connect(Puls[0], &QPushButton::clicked, this, &FScadPag::AggiungiScadenza);
    connect(Puls[4], &QPushButton::clicked, this, &FScadPag::ModificaScadenza);
    connect(Puls[1], &QPushButton::clicked, this, &FScadPag::EliminaCorrente);
    connect(Puls[2], &QPushButton::clicked, this, &FScadPag::SaldoAssegni);
    connect(Puls[5], &QPushButton::clicked, this, &QDialog::close);
    connect(Puls[6], &QPushButton::clicked, this, &FScadPag::SbloccaDistinta);

    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(DbGDoc, 1);
    l->addWidget(LAvviso);
    l->addLayout(totali);
    l->addLayout(pulsanti);
    collegaStampe(*l);
}

void FScadPag::CaricaSelezioni() {
    for (int i = 0; i < kNumSelezioni; ++i) {
        m_dtSel[i].setRecordset(
            m_db.openRecordset(QString::fromUtf8(kSorgenti[i].sql), db::RecordsetType::Snapshot));
        // setModel and setCurrentIndex could fire the combo's handler while it is half set up; the
        // row is read once by hand below instead.
        const QSignalBlocker b(DbCmbSel[i]);
        DbCmbSel[i]->setModel(m_dtSel[i].model());
        DbCmbSel[i]->setModelColumn(m_dtSel[i].recordset().fieldIndex(kSorgenti[i].mostrato));
        DbCmbSel[i]->setCurrentIndex(m_dtSel[i].model()->rowCount() > 0 ? 0 : -1);
        leggiSelezione(i);
    }
    m_st.valutaRiferimento = common::RicavaValutaRiferimento(m_db);
    CmbValuta->clear();
    CmbValuta->addItems({QStringLiteral("Valuta originale"), m_st.valutaRiferimento});
    // Adding to the empty combo selects index 0 and so turns valutaOriginale on; moving to 1 turns
    // it off again, which makes the reference currency the starting choice.
    CmbValuta->setCurrentIndex(1);
    LDescrTot->setText(QStringLiteral("Totali [") + m_st.valutaRiferimento + QLatin1Char(']'));
}

void FScadPag::leggiSelezione(int i) {
    Selezione& s = m_st.sel[i];
    const int riga = DbCmbSel[i]->currentIndex();
    db::Recordset& rs = m_dtSel[i].recordset();
    // The combo's row is used as the record position, so the model must keep the recordset's
    // order. Without a row the old code and text are cleared, so no former choice stays in the
    // state.
    s.haRiga = riga >= 0 && riga < rs.recordCount();
    if (!s.haRiga) {
        s.chiave.clear();
        s.mostrato.clear();
        return;
    }
    rs.setAbsolutePosition(riga);
    s.chiave = rs.value(QString::fromLatin1(kSorgenti[i].chiave)).toString();
    s.mostrato = rs.value(QString::fromLatin1(kSorgenti[i].mostrato)).toString();
}

// An empty or unknown code leaves the selection as it was; a found one is chosen and ticked. Call
// it with InCaricamento set, or the choice and the tick can each reload the list.
void FScadPag::presetSelezione(int i, const QString& campo, const QString& codice) {
    if (codice.isEmpty()) return;
    db::Recordset& rs = m_dtSel[i].recordset();
    if (rs.recordCount() == 0 || !rs.findFirst(campo + QLatin1Char('=') + db::jetText(codice)))
        return;
    const int pos = rs.absolutePosition();
    // The model may load its rows in blocks. With 100 rows loaded and the record at position 250,
    // setCurrentIndex would find no such row and select nothing, so rows are fetched until the
    // position exists or none are left.
    db::RecordsetModel* modello = m_dtSel[i].model();
    while (modello->rowCount() <= pos && modello->canFetchMore({})) modello->fetchMore({});
    DbCmbSel[i]->setCurrentIndex(pos);
    // setCurrentIndex sends no signal when the index is already current, as with a match on the
    // first row, so the selection is read here too.
    leggiSelezione(i);
    ChkSel[i]->setChecked(true);
}

void FScadPag::Apri(const QString& pTipoDoc, const QString& pcodcli, const QString& pCodDit,
                    const QString& pCodAge, const QString& pCodAgz, const QString& pmodo) {
    CodiceCliente = pcodcli;
    CodiceDitta = pCodDit;
    CodiceAgenzia = pCodAgz;
    CodiceAgente = pCodAge;
    m_st.ColonnaOrdine = pTipoDoc == u"S" ? 6 : 2;
    m_st.DirezioneOrdine = QStringLiteral("ASC");
    // The codes preset the selections only the first time the window opens; later calls switch the
    // view and reload but leave the selections alone. The "caricata" property remembers that first
    // time.
    const bool primaVolta = !isVisible() && property("caricata").isNull();
    ImpostaVista(pTipoDoc);
    if (primaVolta) {
        setProperty("caricata", true);
        // The presets would each reload the list; the flag leaves a single CaricaElenco after
        // them.
        InCaricamento = true;
        OptTipoDoc[m_st.vistaScadenze() ? 0 : 1]->setChecked(true);
        presetSelezione(kSelCliente, QStringLiteral("CODICE"), CodiceCliente);
        presetSelezione(kSelDitta, QStringLiteral("COD"), CodiceDitta);
        presetSelezione(kSelAgente, QStringLiteral("CODAGE"), CodiceAgente);
        presetSelezione(kSelAgenzia, QStringLiteral("COD"), CodiceAgenzia);
        InCaricamento = false;
    }
    CaricaElenco();
    if (pmodo == u"1") {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

void FScadPag::ImpostaVista(const QString& vista) {
    m_st.TipoVista = vista;
    m_st.FiltroSelezione.clear();
    // Any other view is stored in the state but leaves the controls as they are.
    if (vista != u"S" && vista != u"I") return;
    const bool s = m_st.vistaScadenze();
    const QList<common::Periodo> periodi = PeriodiVista(vista, vb::today().year());
    QVariantList triple;
    // Inizializza takes one flat list with three entries per period: four periods give twelve.
    for (const auto& p : periodi) triple << p.nome << p.inizio << p.fine;
    SelDate->Inizializza(triple);
    DbGDoc->setStyleSheet(s ? QStringLiteral("QTableView { background: #FFFFFF; }")
                            : QStringLiteral("QTableView { background: #FFE0C0; }"));
    DbGDoc->setToolTip(s ? QStringLiteral("Elenco scadenze pagamento")
                         : QStringLiteral("Elenco incassi effettuati"));
    ChkSel[kSelValuta]->setText(DidascaliaSelezione(kSelValuta, s));
    for (QCheckBox* c : ChkOpz) c->setVisible(s);
    for (int i : {kSelAgente, kSelAgenzia}) {
        ChkSel[i]->setVisible(s);
        DbCmbSel[i]->setVisible(s);
    }
    PulsExtra->setVisible(s);
    MnOp->menuAction()->setVisible(s);
    MnSep->setVisible(s);
    Label1[2]->setText(s ? QStringLiteral("Scadenze") : QStringLiteral("Incassi"));
    Label1[3]->setText(s ? QStringLiteral("Incassato") : QStringLiteral("Abbuoni"));
    Label1[4]->setVisible(s);
    LDato[2]->setVisible(s);
    // 0 to 4 belong to due dates, 6 and 7 to collections, and 5 ("Chiudi") stays in both views.
    for (int i = 0; i <= 4; ++i) Puls[i]->setVisible(s);
    Puls[6]->setVisible(!s);
    Puls[7]->setVisible(!s);
    {
        // Without the blockers the toggled handler would call ImpostaVista again and load the list
        // in the middle of the switch.
        const QSignalBlocker b0(OptTipoDoc[0]), b1(OptTipoDoc[1]);
        OptTipoDoc[s ? 0 : 1]->setChecked(true);
    }
}

void FScadPag::leggiPeriodi() {
    m_st.periodi.clear();
    for (int p = 1; p <= SelDate->NumeroPeriodi(); ++p)
        m_st.periodi.append({SelDate->Descrizione_Periodo(p), common::TestoCellaData(SelDate->DataIni(p)),
                             common::TestoCellaData(SelDate->DataFine(p)), SelDate->Selezionata(p),
                             true});
}

void FScadPag::CaricaElenco() {
    ui::WaitCursor clessidra;
    leggiPeriodi();
    for (int i = 0; i < kNumSelezioni; ++i) m_st.sel[i].spuntata = ChkSel[i]->isChecked();
    const QString sql = QueryElenco(m_st);  // unticks the selections without a row
    // Puts the ticks QueryElenco may have removed back into the boxes. The blockers keep toggled
    // from starting CaricaElenco from within itself, and since its handler does not run, the
    // combos are enabled or disabled by hand.
    for (int i = 0; i < kNumSelezioni; ++i) {
        const QSignalBlocker b(ChkSel[i]);
        ChkSel[i]->setChecked(m_st.sel[i].spuntata);
        DbCmbSel[i]->setEnabled(m_st.sel[i].spuntata);
    }
    const QList<ui::GridColumn> colonne = ColonneVista(m_st);
    DbGDoc->setColumns(colonne);
    // A dynaset accepts edits, which the grid allows; the combos only read and use snapshots.
    m_dtDoc.setRecordset(m_db.openRecordset(sql, db::RecordsetType::Dynaset));
    ChiaveLayout = m_st.vistaScadenze() ? QStringLiteral("LC_VisScadenze") : QStringLiteral("LC_VisIncassi");
    common::FLGrid::Imposta(DbGDoc, ChiaveLayout, ColonneFisse(m_st),
                            m_st.vistaScadenze() ? LayoutScadenze : LayoutIncassi);
    AggiornaDescr();
    onRecordCorrente();
}

void FScadPag::AggiornaDescr() {
    const Totali t = LeggiTotali(m_db, m_st);
    setWindowTitle(Didascalia(m_st, t));
    const QStringList testi = TestiTotali(m_st, t);
    for (int i = 0; i < testi.size(); ++i) LDato[i]->setText(testi[i]);
    // The credit caption, its amount and "Saldo Assegni" show or hide together. As this runs after
    // ImpostaVista, it has the last word on Puls[2]. The credit text is read only when it is
    // shown.
    const bool fido = MostraFido(m_st);
    Label1[5]->setVisible(fido);
    LDato[3]->setVisible(fido);
    Puls[2]->setVisible(fido);
    if (fido) LDato[3]->setText(TestoFido(m_db, m_st));
}

bool FScadPag::eventFilter(QObject* watched, QEvent* event) {
    // Moving over the grid puts the commission-invoice list away.
    if (watched == DbGDoc->viewport() && event->type() == QEvent::MouseMove) LVwExtra->hide();
    return QDialog::eventFilter(watched, event);
}

void FScadPag::keyPressEvent(QKeyEvent* event) {
    // Escape takes the same way out as "Chiudi", through close(), and does not reach the dialog's
    // own handling of the key.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Needs an open list and a position inside it. An empty list fails the last test, as position 0 is
// not below a count of 0.
bool FScadPag::rigaCorrente() const {
    auto& ds = const_cast<db::DataSource&>(m_dtDoc);
    return ds.isOpen() && ds.position() >= 0 && ds.position() < ds.recordset().recordCount();
}

// 0 means there is no current row; a NULL field also reads as 0. The recordset is first moved to
// the data source's position, so although the method is const, it moves the recordset behind the
// grid.
int FScadPag::idCorrente(const char* campo) const {
    if (!rigaCorrente()) return 0;
    auto& rs = const_cast<db::DataSource&>(m_dtDoc).recordset();
    rs.setAbsolutePosition(m_dtDoc.position());
    return rs.value(QString::fromLatin1(campo)).toInt();
}

}  // namespace ordivo::accounts
