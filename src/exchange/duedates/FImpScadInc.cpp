// The window reads the folder, hands the file to the logic, and shows its lists, counts and the
// results; its buttons follow the states No file, File open, Verified, Imported and Abandoned.
#include "exchange/duedates/FImpScadInc.h"

#include "exchange/duedates/FTrasfScadenzeLogicEsporta.h"

#include "common/CentraForm.h"
#include "common/DirSelector.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"
#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::exchange {

namespace {

// Drives one modal dialog that imports either due dates or collections, the kind being set by
// Apri. clickApri opens the transfer file into DbImportazione and Caricadati shows its rows;
// verifica stores its findings in m_verificaScadenze or m_verificaIncassi and lists the anomalies;
// importa hands those findings and the user's answer on replacing to the import; stampa previews
// the anomaly list. The order of these steps is kept by enabling and disabling buttons, as the
// later ones use DbImportazione and the findings without checking them.
template <class T>
T* nominato(T* w, const QString& nome) {
    w->setObjectName(nome);
    return w;
}

// ruolo must be the palette role the widget paints its background with: Base for edits and grids,
// Window for labels, Button for push buttons. Labels do not fill their background by themselves,
// hence setAutoFillBackground.
void sfondo(QWidget* w, const QColor& c, QPalette::ColorRole ruolo = QPalette::Base) {
    QPalette p = w->palette();
    p.setColor(ruolo, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The first text of each pair is the code, the second its meaning. The meanings hold accented
// letters and must be read as UTF-8; costruisci's loop counts on three pairs.
const char* const kLegenda[][2] = {
    {"OF", "Gli incassi che verranno importati saldano la scadenza oltre il suo importo "
           "(controllare la presenza di eventuali incassi già inseriti)"},
    {"NF", "La scadenza indicata nell'incasso da importare non è stata trovata"},
    {"IM", "L'importo della scadenza non coincide con quello presente nel file da importare."}};

}  // namespace

// The constructor does not know the kind of import, so TipoImportazione must be set before
// applicaTipo gives the window its titles, colours and columns.
void FImpScadInc::Apri(int pTipo) {
    auto& w = ui::SharedInstance<FImpScadInc>::get();
    w.TipoImportazione = pTipo;
    common::CentraForm(w);
    w.applicaTipo();
    // Blocks until the window closes; WA_DeleteOnClose then destroys it, so w must not be used
    // after this line.
    w.exec();
}

FImpScadInc::FImpScadInc(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FImpScadInc"));
    setAttribute(Qt::WA_DeleteOnClose);
    costruisci();
    collega();
    Inizializza();
}

FImpScadInc::~FImpScadInc() = default;

void FImpScadInc::costruisci() {
    const QColor giallo(255, 255, 192), verde(192, 255, 192);
    SSFrame2 = nominato(new QGroupBox(QStringLiteral("File da importare"), this), "SSFrame2");
    auto* file = new QHBoxLayout(SSFrame2);
    TxtFile = nominato(new QLineEdit(SSFrame2), "TxtFile");
    TxtFile->setReadOnly(true);
    sfondo(TxtFile, giallo);
    PulsApri = nominato(new QPushButton(QStringLiteral("Apri"), SSFrame2), "PulsApri");
    file->addWidget(TxtFile, 1);
    file->addWidget(PulsApri);
    FrmNote = nominato(new QGroupBox(QStringLiteral("Annotazioni allegate"), this), "FrmNote");
    auto* note = new QVBoxLayout(FrmNote);
    TxtNote = nominato(new QPlainTextEdit(FrmNote), "TxtNote");
    TxtNote->setReadOnly(true);
    sfondo(TxtNote, giallo);
    note->addWidget(TxtNote);
    auto* alto = new QHBoxLayout;
    alto->addWidget(SSFrame2, 1);
    alto->addWidget(FrmNote, 1);

    m_titoloGriglia = nominato(new QLabel(this), "TitoloGriglia");
    DBGRis = nominato(new ui::BoundGrid(this), "DBGRis");
    DBGRis->setAllowUpdate(false);
    DBGRis->setAllowAddNew(false);
    DBGRis->setAllowDelete(false);
    DBGRis->setDataSource(&m_dtRis);
    DtRis = nominato(new QLabel(this), "DtRis");
    LDescr1 = nominato(new QLabel(this), "LDescr1");
    LTotInc = nominato(new QLabel(this), "LTotInc");
    LTotInc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LTotInc->setFrameShape(QFrame::Box);
    LTotInc->setMinimumWidth(120);
    sfondo(LTotInc, giallo, QPalette::Window);
    LVal = nominato(new QLabel(this), "LVal");
    auto* totale = new QHBoxLayout;
    totale->addWidget(DtRis, 1);
    totale->addWidget(LDescr1);
    totale->addWidget(LTotInc);
    totale->addWidget(LVal);

    auto* FrmVer = nominato(new QFrame(this), "FrmVer");
    FrmVer->setFrameShape(QFrame::StyledPanel);
    auto* ver = new QGridLayout(FrmVer);
    PulsMenu[0] = nominato(new QPushButton(QStringLiteral(">>"), FrmVer), "PulsMenu0");
    sfondo(PulsMenu[0], verde, QPalette::Button);
    DtAnom = nominato(new QLabel(FrmVer), "DtAnom");
    sfondo(DtAnom, QColor(255, 192, 192), QPalette::Window);
    PBar = nominato(new QProgressBar(FrmVer), "PBar");
    PBar->hide();
    // The import acts on what the verification found: the anomaly list is read-only.
    DBGPag = nominato(new ui::BoundGrid(FrmVer), "DBGPag");
    DBGPag->setAllowUpdate(false);
    DBGPag->setAllowAddNew(false);
    DBGPag->setAllowDelete(false);
    DBGPag->setDataSource(&m_dtAnom);
    sfondo(DBGPag, giallo);
    FrmLegInc = nominato(new QGroupBox(QStringLiteral("Legenda Codici Anomalie"), FrmVer),
                         "FrmLegInc");
    auto* leg = new QGridLayout(FrmLegInc);
    for (int i = 0; i < 3; ++i) {
        auto* codice = new QLabel(QString::fromLatin1(kLegenda[i][0]), FrmLegInc);
        sfondo(codice, verde, QPalette::Window);
        auto* testo = new QLabel(QString::fromUtf8(kLegenda[i][1]), FrmLegInc);
        testo->setWordWrap(true);
        leg->addWidget(codice, i, 0);
        leg->addWidget(testo, i, 1);
    }
    PulsMenu[1] = nominato(new QPushButton(QStringLiteral("<<"), FrmLegInc), "PulsMenu1");
    sfondo(PulsMenu[1], verde, QPalette::Button);
    leg->addWidget(PulsMenu[1], 3, 0);
    FrmLegInc->hide();
    // The positions are fixed numbers elsewhere: 0 Verifica, 1 Importa, 2 Chiudi, 3 Stampa.
    // collega, statoPulsanti and importa rely on them, so reordering the texts would swap the
    // buttons' actions.
    const char* const pulsanti[] = {"&Verifica", "&Importa", "&Chiudi", "&Stampa"};
    for (int i = 0; i < 4; ++i)
        PulsVer[i] = nominato(new QPushButton(QString::fromLatin1(pulsanti[i]), FrmVer),
                              "PulsVer" + QString::number(i));
    auto* colonna = new QVBoxLayout;
    for (int i : {0, 1, 3}) colonna->addWidget(PulsVer[i]);
    colonna->addStretch();
    colonna->addWidget(PulsVer[2]);
    auto* barra = new QHBoxLayout;
    barra->addWidget(PulsMenu[0]);
    barra->addWidget(DtAnom, 1);
    barra->addWidget(PBar, 1);
    ver->addLayout(barra, 0, 0);
    ver->addWidget(DBGPag, 1, 0);
    // Same cell as DBGPag: the legend lies over the list when shown, and hiding it uncovers the
    // list again.
    ver->addWidget(FrmLegInc, 1, 0);
    ver->addLayout(colonna, 0, 1, 2, 1);

    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(m_titoloGriglia);
    l->addWidget(DBGRis, 1);
    l->addLayout(totale);
    l->addWidget(FrmVer, 1);
    resize(900, 640);
    // Last, since it reaches into the buttons, DtAnom and both grids, which must all exist; the
    // window thus starts without a file.
    abbandona();
}

void FImpScadInc::collega() {
    connect(PulsApri, &QPushButton::clicked, this, &FImpScadInc::clickApri);
    connect(DBGRis->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FImpScadInc::clickIntestazione);
    connect(PulsVer[0], &QPushButton::clicked, this, &FImpScadInc::verifica);
    connect(PulsVer[1], &QPushButton::clicked, this, &FImpScadInc::importa);
    connect(PulsVer[2], &QPushButton::clicked, this, &QDialog::close);
    connect(PulsVer[3], &QPushButton::clicked, this, &FImpScadInc::stampa);
    connect(PulsMenu[0], &QPushButton::clicked, this, [this] {
        FrmLegInc->show();
        FrmLegInc->raise();
    });
    connect(PulsMenu[1], &QPushButton::clicked, FrmLegInc, &QWidget::hide);
}

// CampoOrdinamento gets only its starting value here; the field picked later by clickIntestazione
// carries over to the next file opened.
void FImpScadInc::Inizializza() {
    CampoOrdinamento = QStringLiteral("CODCLI");
    ValutaRif = common::RicavaValutaRiferimento(common::DbPrincipale);
    LVal->setText(ValutaRif);
}

void FImpScadInc::applicaTipo() {
    const AspettoImportazione a = AspettoImportazioneDi(TipoImportazione);
    setWindowTitle(a.titolo);
    m_titoloGriglia->setText(a.titoloGriglia);
    sfondo(DBGRis, a.sfondo);
    sfondo(DtRis, a.sfondo, QPalette::Window);
    LDescr1->setText(a.descrTotale);
    // This button is the only way to the legend, so where it is hidden the legend stays closed.
    PulsMenu[0]->setVisible(a.anomaliaVisibile);
    DBGRis->setColumns(ColonneRisultati(TipoImportazione));
    DBGPag->setColumns(ColonneAnomalie(TipoImportazione));
}

// The three flags by state: file open is true, false, false; verified is true, true and whether
// anomalies exist; no file or abandoned is all false. Chiudi is not touched and stays usable in
// every state.
void FImpScadInc::statoPulsanti(bool verificaAttiva, bool importaAttiva, bool stampaAttiva) {
    PulsVer[0]->setEnabled(verificaAttiva);
    PulsVer[1]->setEnabled(importaAttiva);
    PulsVer[3]->setEnabled(stampaAttiva);
}

// List and findings are dropped together, so that what was found in one file is not carried over
// to the next.
void FImpScadInc::svuotaAnomalie() {
    m_dtAnom.setRecordset(db::Recordset());
    m_verificaIncassi = {};
    m_verificaScadenze = {};
    DtAnom->clear();
    DBGPag->viewport()->update();
}

// DbImportazione and the rows on show are left as they are; they are only put out of reach, since
// Verifica, Importa and the grid with its sorting header are disabled.
void FImpScadInc::abbandona() {
    statoPulsanti(false, false, false);
    svuotaAnomalie();
    DBGRis->setEnabled(false);
    DBGPag->setEnabled(false);
}

void FImpScadInc::clickApri() {
    const QString nome = NomeFileTrasf(TipoImportazione);
    ui::Prompter& p = ui::prompter();
    QString percorso;
    // Two ways out: the file is found, or the user confirms giving up, which also abandons a file
    // opened earlier. Answering No to the question, an unreadable folder or one without the file
    // brings the folder choice up again.
    for (;;) {
        const QString cartella = common::DirSelector().Apri(
            "Selezionare la cartella o l'unità contenente il file " + nome + " da importare.");
        if (cartella.isEmpty()) {
            if (p.msgBox(QStringLiteral("Annullare l'importazione?"),
                         ui::vbYesNo | ui::vbInformation) == ui::vbYes) {
                abbandona();
                return;
            }
            continue;
        }
        const QDir d(cartella);
        if (!d.exists() || !d.isReadable()) {
            p.msgBox(QStringLiteral("Cartella o Unità specificata non valida."),
                     ui::vbOKOnly | ui::vbInformation);
            continue;
        }
        percorso = FileNellaCartella(cartella, nome);
        if (!percorso.isEmpty()) break;
        p.msgBox("Il file <<" + nome + ">>non è presente nella cartella specificata.",
                 ui::vbOKOnly | ui::vbInformation);
    }
    TxtFile->setText(QDir::toNativeSeparators(percorso));
    // The new file is opened into a local first: DbImportazione is replaced only once opening has
    // succeeded and the lists have let go.
    auto nuovo = ApriFileImportazione(percorso, settings::PathLocale, p);
    if (!nuovo) {
        abbandona();  // the rows shown stay, in a disabled grid
        return;
    }
    // The lists let go of the old copy before it goes.
    svuotaAnomalie();
    m_dtRis.setRecordset(db::Recordset());
    DbImportazione = std::move(nuovo);
    TxtNote->setPlainText(DbImportazione->note());
    ui::runReportingError([this] { Caricadati(); }, p);
    statoPulsanti(true, false, false);
    DBGRis->setEnabled(true);
    DBGPag->setEnabled(true);
}

void FImpScadInc::Caricadati() {
    if (!DbImportazione) return;
    ui::WaitCursor clessidra;
    db::Database& file = DbImportazione->db();
    const ElencoImportazione e = LeggiElenco(file, TipoImportazione);
    NumRecord = e.NumRecord;
    m_dtRis.setRecordset(file.openRecordset(QueryRisultati(TipoImportazione, CampoOrdinamento),
                                            db::RecordsetType::Snapshot));
    DtRis->setText(e.didascalia);
    LTotInc->setText(e.LTotInc);
}

// colonna is an index into the grid's columns, whose field names serve directly as sort fields for
// QueryRisultati. A click on the column already in use reloads nothing.
void FImpScadInc::clickIntestazione(int colonna) {
    const QList<ui::GridColumn>& colonne = DBGRis->columns();
    if (colonna < 0 || colonna >= colonne.size()) return;
    if (colonne[colonna].field.compare(CampoOrdinamento, Qt::CaseInsensitive) == 0) return;
    CampoOrdinamento = colonne[colonna].field;
    ui::runReportingError([this] { Caricadati(); }, ui::prompter());
}

// The bar appears only on a call with fatti 0, which also sets its range, so a run must report 0
// first. Hiding it again is left to verifica and importa.
ProgressoImport FImpScadInc::progresso() {
    return [this](int fatti, int totale) {
        if (fatti == 0) {
            // With a total of 0 the range becomes 0 to 1, because QProgressBar takes 0 to 0 as a
            // busy indicator.
            PBar->setRange(0, std::max(totale, 1));
            PBar->show();
        }
        // QProgressBar ignores values outside its range: without the cap, a jump from 8 to 12 of
        // 10 would leave the bar at 8 rather than 10.
        PBar->setValue(std::min(fatti, PBar->maximum()));
    };
}

void FImpScadInc::verifica() {
    ui::Prompter& p = ui::prompter();
    if (p.msgBox(QStringLiteral("Avviare la verifica dei dati da importare ?"),
                 ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    svuotaAnomalie();
    const bool ok = ui::runReportingError(
        [this] {
            // Inside the lambda, so the wait cursor is already gone when a message box comes up.
            ui::WaitCursor clessidra;
            db::Database& file = DbImportazione->db();
            QString didascalia, query;
            // Only the findings of the current kind are filled; importa chooses between the two by
            // the same test.
            if (TipoImportazione == kImpScadenze) {
                m_verificaScadenze =
                    VerificaScadenze(common::DbPrincipale, file, progresso());
                didascalia = m_verificaScadenze.didascalia;
                query = QueryAnomalieScadenze();
            } else {
                m_verificaIncassi = VerificaIncassi(common::DbPrincipale, file, progresso());
                didascalia = m_verificaIncassi.didascalia;
                query = QueryAnomalieIncassi();
            }
            m_dtAnom.setRecordset(file.openRecordset(query, db::RecordsetType::Snapshot));
            DtAnom->setText(didascalia);
        },
        p);
    // Outside the guarded part, so the bar goes away after a failure too.
    PBar->hide();
    if (!ok) return;
    const bool anomalie = m_dtAnom.isOpen() && m_dtAnom.recordset().recordCount() > 0;
    // Anomalies do not block the import; they enable the print and make importa ask about
    // replacing.
    statoPulsanti(true, true, anomalie);
}

void FImpScadInc::importa() {
    ui::Prompter& p = ui::prompter();
    if (p.msgBox(QStringLiteral("Avviare l'importazione dei dati verificati?"),
                 ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    // With no anomalies the question is not asked and pSost stays false; with some, anything but
    // Yes counts as no.
    bool pSost = false;
    if (m_dtAnom.isOpen() && m_dtAnom.recordset().recordCount() > 0) {
        const QString domanda =
            TipoImportazione == kImpScadenze
                ? QStringLiteral("Sostituire le scadenze già presenti ?")
                : QStringLiteral("Sostituire le scadenze sulle quali sono state rilevate delle "
                                 "anomalie con quelle importate ?");
        pSost = p.msgBox(domanda, ui::vbYesNo | ui::vbInformation) == ui::vbYes;
    }
    // Whatever the outcome, a new verification comes before the next import.
    PulsVer[1]->setEnabled(false);
    RiepilogoImport r;
    const bool ok = ui::runReportingError(
        [&] {
            ui::WaitCursor clessidra;
            db::Database& file = DbImportazione->db();
            r = TipoImportazione == kImpScadenze
                    ? ImportaScadenze(common::DbPrincipale, file, m_verificaScadenze, pSost,
                                      CampoOrdinamento, progresso())
                    : ImportaIncassi(common::DbPrincipale, file, m_verificaIncassi, pSost,
                                     progresso());
        },
        p);
    PBar->hide();
    // r is filled only when the import returns, so its text is shown only on success.
    if (ok) p.msgBox(r.testo(), ui::vbOKOnly | ui::vbInformation);
}

void FImpScadInc::stampa() {
    ui::runReportingError(
        [this] {
            // The preview is given a table name, not the list itself, so the anomalies must be
            // staged before Apri.
            StagingAnomalie(m_dtAnom.recordset(), schema::scratchPath());
            reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
            const auto rpt =
                anteprima.Apri(AspettoImportazioneDi(TipoImportazione).report,
                               QLatin1String(kTabellaAnomalie) + QLatin1Char('|'), false);
            if (!rpt) return;
            if (anteprima.CrVW()) anteprima.CrVW()->hideGroupTree();
            anteprima.Mostra();
        },
        ui::prompter());
    // Runs after success, early return or reported error alike, so none of them leaves the wait
    // cursor on.
    ui::ImpostaClessidra(false);
}

}  // namespace ordivo::exchange
