// The window reads its filters into the state, asks the logic for the list, its total and the
// notes, and hands "Esporta" to the run.
#include "exchange/duedates/FTrasfScadenze.h"

#include "exchange/duedates/FTrasfScadenzeLogicEsporta.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/PagedDynaset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::exchange {

namespace {

// Lets the user filter a list of one export type, see its total, attach notes and start the
// export. Apri sets the type, fills the controls with loading held back, applies the type's look
// and then loads once. From there the handlers bring m_st up to date and call Caricadati, which
// reads period and checks again and refreshes total and grid. The export works on a copy of m_st
// and reports back through AvanzamentoFinestra, on the window's own thread.
struct ListaFiltro {
    const char* sql;
    const char* codice;
    const char* mostrato;
};
// The position is the filter's number: ChkSel, DbCmb, m_dtTab, m_st.valore and the captions in
// costruisci use the same order, and the kSel constants must agree with it. The currency has no
// separate code, so both its columns are VALUTA.
const ListaFiltro kListe[] = {
    {"SELECT COD,RAGSOC FROM FORNIT ORDER BY RAGSOC", "COD", "RAGSOC"},
    {"SELECT CODICE,RAGSOC FROM CLIENTI ORDER BY RAGSOC", "CODICE", "RAGSOC"},
    {"SELECT VALUTA FROM VALUTE ORDER BY TIPO,VALUTA", "VALUTA", "VALUTA"},
    {"SELECT CODAGE,RAGSOC FROM AGENTI ORDER BY RAGSOC", "CODAGE", "RAGSOC"}};

template <class T>
T* nominato(T* w, const QString& nome) {
    w->setObjectName(nome);
    return w;
}

// isAncestorOf is false for the widget itself, hence the equality test. A null w, which
// focusChanged passes when no widget has the focus, counts as outside.
bool dentro(const QWidget* w, const QWidget* contenitore) {
    return w && (w == contenitore || contenitore->isAncestorOf(w));
}

}  // namespace

// The wait panel and bar of a run, repainted at each step as the work holds the thread.
class AvanzamentoFinestra : public AvanzamentoTrasf {
public:
    explicit AvanzamentoFinestra(FTrasfScadenze& w) : m_w(w) {}
    void inizio(int massimo) override {
        ui::ImpostaClessidra(true);
        m_w.FrmAttesa->show();
        m_w.FrmAttesa->raise();
        // The casts give the list one element type, which the different pointer classes would not.
        // Disabling a group also disables the controls in it.
        for (QWidget* c : {static_cast<QWidget*>(m_w.FrmFiltri), static_cast<QWidget*>(m_w.DBGRis),
                           static_cast<QWidget*>(m_w.FrmNote), static_cast<QWidget*>(m_w.Puls[0]),
                           static_cast<QWidget*>(m_w.Puls[1])})
            c->setEnabled(false);
        m_w.PBar->setRange(0, massimo);
        m_w.PBar->setValue(0);
        m_w.repaint();
    }
    void stato(const QString& testo) override {
        m_w.LStato->setText(testo);
        m_w.repaint();
    }
    void avanza(int passi) override {
        // QProgressBar ignores a value beyond its range, so an overshoot has to be cut: at 95 of
        // 100, a step of 10 gives 100, where 105 would leave the bar at 95.
        m_w.PBar->setValue(std::min(m_w.PBar->maximum(), m_w.PBar->value() + passi));
    }
    // Undoes inizio. A combo that was disabled on its own, because its check is off, stays
    // disabled when its group is enabled again.
    void fine() override {
        m_w.FrmAttesa->hide();
        ui::ImpostaClessidra(false);
        for (QWidget* c : {static_cast<QWidget*>(m_w.FrmFiltri), static_cast<QWidget*>(m_w.DBGRis),
                           static_cast<QWidget*>(m_w.FrmNote), static_cast<QWidget*>(m_w.Puls[0]),
                           static_cast<QWidget*>(m_w.Puls[1])})
            c->setEnabled(true);
    }

private:
    FTrasfScadenze& m_w;
};

void FTrasfScadenze::Apri(int tipo) {
    auto& w = ui::SharedInstance<FTrasfScadenze>::get();
    w.m_st.TipoEsportazione = tipo;
    common::CentraForm(w);
    // While this is set Caricadati returns at once, so nothing Inizializza does can load the list
    // from half-set filters.
    w.InCaricamento = true;
    w.Inizializza();
    w.InCaricamento = false;
    w.applicaTipo();
    w.Caricadati();
    // The window has WA_DeleteOnClose and may be destroyed when exec returns, so w must not be
    // used after it.
    w.exec();
}

FTrasfScadenze::FTrasfScadenze(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FTrasfScadenze"));
    setAttribute(Qt::WA_DeleteOnClose);
    costruisci();
    collega();
}

FTrasfScadenze::~FTrasfScadenze() = default;

void FTrasfScadenze::costruisci() {
    FrmFiltri = nominato(new QGroupBox(QStringLiteral("Selezione per..."), this), "FrmFiltri");
    auto* filtri = new QGridLayout(FrmFiltri);
    LDescr[0] = nominato(new QLabel(FrmFiltri), "LDescr0");
    IntData = nominato(new common::IntervData(FrmFiltri), "IntData");
    filtri->addWidget(LDescr[0], 0, 0);
    filtri->addWidget(IntData, 0, 1);
    const char* const caselle[] = {"Ditta", "Cliente", "Valuta", "Agente", "Solo non saldate"};
    for (int i = 0; i < 5; ++i) {
        ChkSel[i] = nominato(new QCheckBox(QString::fromLatin1(caselle[i]), FrmFiltri),
                             "ChkSel" + QString::number(i));
        filtri->addWidget(ChkSel[i], i + 1, 0);
        // The last check is a plain yes or no and has no combo; DbCmb has one entry fewer than
        // ChkSel.
        if (i == kSelNonSaldate) break;
        DbCmb[i] = nominato(new QComboBox(FrmFiltri), "DbCmb" + QString::number(i));
        DbCmb[i]->setEnabled(false);
        filtri->addWidget(DbCmb[i], i + 1, 1);
    }
    m_titoloGriglia = nominato(new QLabel(this), "TitoloGriglia");
    m_titoloGriglia->setAutoFillBackground(true);
    DtRis = nominato(new QLabel(this), "DtRis");
    // A label paints its Window colour only with this on; applicaTipo sets that colour by type.
    DtRis->setAutoFillBackground(true);
    DBGRis = nominato(new ui::BoundGrid(this), "DBGRis");
    DBGRis->setAllowUpdate(false);
    DBGRis->setAllowAddNew(false);
    DBGRis->setAllowDelete(false);
    // Bound once; later loads only change the recordset inside m_dtRis.
    DBGRis->setDataSource(&m_dtRis);
    LDescr[1] = nominato(new QLabel(this), "LDescr1");
    LTotInc = nominato(new QLabel(this), "LTotInc");
    LVal = nominato(new QLabel(this), "LVal");
    auto* totale = new QHBoxLayout;
    totale->addStretch();
    totale->addWidget(LDescr[1]);
    totale->addWidget(LTotInc);
    totale->addWidget(LVal);

    FrmNote = nominato(new QGroupBox(QStringLiteral("Annotazioni allegate"), this), "FrmNote");
    auto* note = new QGridLayout(FrmNote);
    TxtNote = nominato(new QPlainTextEdit(FrmNote), "TxtNote");
    PulsNote[0] = nominato(new QPushButton(QStringLiteral("Crea"), FrmNote), "PulsNote0");
    PulsNote[0]->setToolTip(
        QStringLiteral("Crea Automaticamente le note a partire dai dati impostati"));
    PulsNote[1] = nominato(new QPushButton(QStringLiteral("Cancella"), FrmNote), "PulsNote1");
    PulsNote[1]->setToolTip(QStringLiteral("Cancella le note"));
    note->addWidget(TxtNote, 0, 0, 2, 1);
    note->addWidget(PulsNote[0], 0, 1);
    note->addWidget(PulsNote[1], 1, 1);

    Puls[0] = nominato(new QPushButton(QStringLiteral("Esporta"), this), "Puls0");
    Puls[1] = nominato(new QPushButton(QStringLiteral("Chiudi"), this), "Puls1");
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(Puls[0]);
    pulsanti->addWidget(Puls[1]);

    FrmAttesa = nominato(new QFrame(this), "FrmAttesa");
    FrmAttesa->setFrameShape(QFrame::Box);
    FrmAttesa->setAutoFillBackground(true);
    auto* attesa = new QVBoxLayout(FrmAttesa);
    LStato = nominato(new QLabel(FrmAttesa), "LStato");
    PBar = nominato(new QProgressBar(FrmAttesa), "PBar");
    attesa->addWidget(LStato);
    attesa->addWidget(PBar);
    FrmAttesa->hide();

    auto* l = new QVBoxLayout(this);
    l->addWidget(FrmFiltri);
    l->addWidget(m_titoloGriglia);
    l->addWidget(DtRis);
    l->addWidget(DBGRis, 1);
    l->addLayout(totale);
    l->addWidget(FrmNote);
    l->addWidget(FrmAttesa);
    l->addLayout(pulsanti);
    resize(780, 620);
}

void FTrasfScadenze::collega() {
    // clicked and activated come from the user's actions, not from setChecked or setCurrentIndex,
    // so code that sets these controls must update m_st itself.
    for (int i = 0; i < 5; ++i)
        connect(ChkSel[i], &QCheckBox::clicked, this, [this, i] { clickChkSel(i); });
    for (int i = 0; i < 4; ++i)
        connect(DbCmb[i], &QComboBox::activated, this, [this, i] { clickDbCmb(i); });
    connect(DBGRis->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FTrasfScadenze::clickIntestazione);
    for (int i = 0; i < 2; ++i)
        connect(PulsNote[i], &QPushButton::clicked, this, [this, i] { clickPulsNote(i); });
    connect(Puls[0], &QPushButton::clicked, this, &FTrasfScadenze::esporta);
    connect(Puls[1], &QPushButton::clicked, this, &QDialog::close);
    // The period reloads when the focus leaves the date control.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* prima, QWidget* ora) {
        // Moving between parts of the date control does not reload. Leaving for another
        // application does, since ora is then null and counts as outside.
        if (isVisible() && dentro(prima, IntData) && !dentro(ora, IntData)) Caricadati();
    });
}

void FTrasfScadenze::Inizializza() {
    db::Database& db = common::DbPrincipale;
    for (int i = 0; i < 4; ++i) {
        m_dtTab[i].setRecordset(db::openPagedDynaset(db, QString::fromLatin1(kListe[i].sql)));
        const QSignalBlocker b(DbCmb[i]);
        DbCmb[i]->setModel(m_dtTab[i].model());
        DbCmb[i]->setModelColumn(
            m_dtTab[i].recordset().fieldIndex(QString::fromLatin1(kListe[i].mostrato)));
        DbCmb[i]->setCurrentIndex(m_dtTab[i].model()->rowCount() > 0 ? 0 : -1);
    }
    m_st.CampoOrdinamento = QStringLiteral("CODCLI");
    m_st.ValutaRif = common::RicavaValutaRiferimento(db);
    // MatchFixedString compares the whole text without regard to case. If the reference currency
    // is not in the list, the first row stays selected.
    const int rif = DbCmb[kSelValuta]->findText(m_st.ValutaRif, Qt::MatchFixedString);
    if (rif >= 0) DbCmb[kSelValuta]->setCurrentIndex(rif);
    // Has to follow the choice of currency above, as it copies what the combos show into m_st.
    for (int i = 0; i < 4; ++i) leggiFiltro(i);
    const QDate oggi = vb::today();
    IntData->setDataIniziale(QDate(oggi.year(), 1, 1));
    IntData->setDataFinale(oggi);
    m_st.LVal = m_st.ValutaRif;
    LVal->setText(m_st.LVal);
}

void FTrasfScadenze::applicaTipo() {
    const AspettoTipo a = AspettoDi(m_st.TipoEsportazione);
    setWindowTitle(a.titolo);
    DBGRis->setColumns(ColonneElenco(m_st.TipoEsportazione));
    QPalette p = DBGRis->palette();
    p.setColor(QPalette::Base, a.sfondo);
    DBGRis->setPalette(p);
    QPalette pr = DtRis->palette();
    pr.setColor(QPalette::Window, a.sfondo);
    DtRis->setPalette(pr);
    m_titoloGriglia->setText(a.titoloGriglia);
    m_titoloGriglia->setPalette(pr);
    LDescr[0]->setText(a.descrPeriodo);
    LDescr[1]->setText(a.descrTotale);
    ChkSel[kSelAgente]->setVisible(a.agenteVisibile);
    DbCmb[kSelAgente]->setVisible(a.agenteVisibile);
    ChkSel[kSelNonSaldate]->setVisible(a.nonSaldateVisibile);
}

// Copies the combo's choice into m_st: the code to filter by and the text shown. The combo's row
// number is used as the recordset's position, so both must keep the same order. With no row
// selected both values are cleared, so an earlier choice does not linger.
void FTrasfScadenze::leggiFiltro(int i) {
    const int riga = DbCmb[i]->currentIndex();
    db::Recordset& rs = m_dtTab[i].recordset();
    if (riga < 0 || riga >= rs.recordCount()) {
        m_st.valore[i].clear();
        m_st.mostrato[i].clear();
        return;
    }
    rs.setAbsolutePosition(riga);
    m_st.valore[i] = i == kSelValuta ? DbCmb[i]->currentText()
                                     : rs.value(QString::fromLatin1(kListe[i].codice)).toString();
    m_st.mostrato[i] = DbCmb[i]->currentText();
}

void FTrasfScadenze::Caricadati() {
    if (InCaricamento) return;
    ui::WaitCursor clessidra;
    m_st.DataIniziale = IntData->DataIniziale();
    m_st.DataFinale = IntData->DataFinale();
    for (int i = 0; i < 5; ++i) m_st.spuntata[i] = ChkSel[i]->isChecked();
    db::Database& db = common::DbPrincipale;
    // Comes before the list because its record count is handed to openPagedDynaset. m_totale is
    // kept for the notes and the export.
    m_totale = LeggiTotale(db, m_st);
    m_dtRis.setRecordset(db::openPagedDynaset(db, QueryElenco(m_st), {}, m_totale.NumRecord));
    DtRis->setText(m_totale.DidascaliaElenco);
    LTotInc->setText(m_totale.LTotInc);
}

// The combo's value is not read here, as m_st already holds it from Inizializza or the last
// choice. Unticking the currency brings the total's label back to the reference currency, before
// the reload.
void FTrasfScadenze::clickChkSel(int i) {
    const bool spuntata = ChkSel[i]->checkState() == Qt::Checked;
    if (i < 4) DbCmb[i]->setEnabled(spuntata);
    if (i == kSelValuta) {
        m_st.LVal = spuntata ? DbCmb[i]->currentText() : m_st.ValutaRif;
        LVal->setText(m_st.LVal);
    }
    Caricadati();
}

// The combo is enabled only while its check is ticked, so the currency label can follow the choice
// without testing the check.
void FTrasfScadenze::clickDbCmb(int i) {
    leggiFiltro(i);
    if (i == kSelValuta) {
        m_st.LVal = DbCmb[i]->currentText();
        LVal->setText(m_st.LVal);
    }
    Caricadati();
}

void FTrasfScadenze::clickIntestazione(int colonna) {
    const QList<ui::GridColumn>& colonne = DBGRis->columns();
    if (colonna < 0 || colonna >= colonne.size()) return;
    // A second click on the sorted column does nothing; it does not reverse the order.
    if (colonne[colonna].field.compare(m_st.CampoOrdinamento, Qt::CaseInsensitive) == 0) return;
    m_st.CampoOrdinamento = colonne[colonna].field;
    Caricadati();
}

void FTrasfScadenze::clickPulsNote(int i) {
    const int domanda = ui::vbYesNo | ui::vbInformation;
    if (!TxtNote->toPlainText().isEmpty()) {
        const QString testo = i == 0 ? QStringLiteral("Sostituire le note esistenti ?")
                                     : QStringLiteral("Cancellare le note esistenti ?");
        if (ui::prompter().msgBox(testo, domanda) != ui::vbYes) return;
    }
    if (i == 1) {
        TxtNote->clear();
        return;
    }
    // Reads the controls again without reloading the list, so m_totale still holds the figures of
    // the last load.
    for (int k = 0; k < 4; ++k) leggiFiltro(k);
    for (int k = 0; k < 5; ++k) m_st.spuntata[k] = ChkSel[k]->isChecked();
    m_st.DataIniziale = IntData->DataIniziale();
    m_st.DataFinale = IntData->DataFinale();
    TxtNote->setPlainText(NoteAutomatiche(m_st, m_totale));
}

// Exports by the filters as m_st holds them, with the count from the last load; the controls are
// not read again, apart from the notes. Their line ends go to LF first and then to CR LF, since a
// direct replacement would turn an existing CR LF into CR CR LF.
void FTrasfScadenze::esporta() {
    RichiestaTrasf r;
    r.stato = m_st;
    r.NumRecord = m_totale.NumRecord;
    // The plain text control keeps line feeds; the file's notes end their lines with CR LF.
    r.note = TxtNote->toPlainText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                 .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    r.cartellaProgramma = settings::PathProgramma;
    AvanzamentoFinestra video(*this);
    EseguiEsportazione(common::DbPrincipale, r, video, ui::prompter());
}

}  // namespace ordivo::exchange
