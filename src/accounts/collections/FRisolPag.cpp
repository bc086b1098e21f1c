// "Dettaglio Risoluzione": the collection's boxes, its grid of due dates and the four buttons.
#include "accounts/collections/FRisolPag.h"

#include "accounts/collections/RigaPulsanti.h"
#include "accounts/collections/TipiRisoluzione.h"

#include "reports/FpreviewReport.h"
#include "reports/ReportViewer.h"

#include "common/CentraForm.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

constexpr int kOggettoRichiesto = 424;  // the run time's "object required": no message
const QString kMoneta = QStringLiteral("###,###,##0.00");

// The second text of each entry names a field of the recordset that caricaCollegamenti loads, so a
// field renamed in that query must be renamed here too.
const QList<ui::GridColumn> kColonne = {
    {QStringLiteral("Scadenza"), QStringLiteral("SCADENZA"), QStringLiteral("dd/mm/yyyy"), true},
    {QStringLiteral("Agente"), QStringLiteral("AGENTE"), {}, true},
    {QStringLiteral("Tipo"), QStringLiteral("TIPO"), {}, true},
    {QStringLiteral("Num. fattura"), QStringLiteral("NUMFAT"), {}, true},
    {QStringLiteral("Data Fatt."), QStringLiteral("DATFAT"), QStringLiteral("dd/mm/yyyy"), true},
    {QStringLiteral("Importo scad."), QStringLiteral("IMPORTOSCAD"), kMoneta, true},
    {QStringLiteral("Importo pagato per ..."), QStringLiteral("IMPORTOPAGATO"), kMoneta, true},
};

}  // namespace

// Shows the window and returns when it is closed. If the collection cannot be opened, r stays
// empty, whether through an error, reported here, or an empty result, and no window is built.
void FRisolPag::Apri(db::Database& db, int pIdRis, QWidget* parent) {
    std::optional<Risoluzione> r;
    try {
        r = ApriRisoluzione(db, pIdRis, ui::prompter());
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
    if (!r) return;
    FRisolPag finestra(db, std::move(*r), parent);
    finestra.exec();
}

// The order matters: the widgets must exist before anything fills them, the payment types must be
// in the combo before riempi selects one, and the links must be loaded before SommaImporti adds
// them up.
FRisolPag::FRisolPag(db::Database& db, Risoluzione risoluzione, QWidget* parent)
    : QDialog(parent), m_db(db), m_r(std::move(risoluzione)) {
    setObjectName(QStringLiteral("FRisolPag"));
    setWindowTitle(QStringLiteral("Dettaglio Risoluzione"));
    costruisci();
    common::CentraForm(*this);
    m_tipi.setParent(this);
    CaricaTipiRisoluzione(m_db, m_tipi, *DbCmbRis);
    caricaCollegamenti();
    riempi();
    SommaImporti();
}

void FRisolPag::costruisci() {
    // A length of 0 leaves the box without a limit of its own; sola makes it read-only.
    auto casella = [this](const char* nome, int lunghezza, bool sola) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        if (lunghezza > 0) t->setMaxLength(lunghezza);
        t->setReadOnly(sola);
        return t;
    };
    TxtData = casella("TxtData", 0, false);
    ChkContanti = new QCheckBox(QStringLiteral("Contanti"), this);
    ChkContanti->setObjectName(QStringLiteral("ChkContanti"));
    TxtBanca = casella("TxtBanca", 50, false);
    DbCmbRis = new QComboBox(this);
    DbCmbRis->setObjectName(QStringLiteral("DbCmbRis"));
    TxtAss = casella("TxtAss", 20, false);
    TxtNote = new QPlainTextEdit(this);
    TxtNote->setObjectName(QStringLiteral("TxtNote"));
    // Tab moves on to the next control instead of typing a tab into the notes.
    TxtNote->setTabChangesFocus(true);
    LStamp = new QLabel(QStringLiteral("STAMPATO !!!"), this);
    LStamp->setObjectName(QStringLiteral("LStamp"));
    LStamp->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    DbgScad = new ui::BoundGrid(this);
    DbgScad->setObjectName(QStringLiteral("DbgScad"));
    // The grid only displays. Due dates leave the collection through the buttons, whose functions
    // also restore the state of the due dates, which a plain row delete in the grid would not do.
    DbgScad->setAllowAddNew(false);
    DbgScad->setAllowDelete(false);
    DbgScad->setAllowUpdate(false);
    LValuta = new QLabel(this);
    LValuta->setObjectName(QStringLiteral("LValuta"));
    // These three boxes are read-only because they show stored or computed figures;
    // SalvaRisoluzione never reads them back.
    TxtAbb = casella("TxtAbb", 0, true);
    TxtImp = casella("TxtImp", 0, true);
    TxtTot = casella("TxtTot", 0, true);

    auto* dati = new QFormLayout;
    dati->addRow(QStringLiteral("Data Pagamento/Assegno"), TxtData);
    dati->addRow(QString(), ChkContanti);
    dati->addRow(QStringLiteral("Banca:"), TxtBanca);
    dati->addRow(QString::fromUtf8("Modalità di pagamento:"), DbCmbRis);
    dati->addRow(QStringLiteral("Ass. n.:"), TxtAss);
    dati->addRow(QStringLiteral("Annotazioni:"), TxtNote);
    auto* totali = new QFormLayout;
    totali->addRow(QStringLiteral("Abbuono:"), TxtAbb);
    totali->addRow(QStringLiteral("Totale Scadenze:"), TxtImp);
    totali->addRow(QStringLiteral("Importo Incassato:"), TxtTot);
    // The position of each title fixes its index in Puls, and the connections below rely on it:
    // moving a title without its connection would put the wrong action behind a button.
    static const char* const titoli[] = {"Elimina &Tutto", "Elimina &Scadenza", "&Stampa",
                                         "&Chiudi"};
    auto* pulsanti = new QHBoxLayout;
    CreaPulsanti(this, pulsanti, Puls, titoli);
    auto* l = new QVBoxLayout(this);
    l->addLayout(dati);
    l->addWidget(LStamp);
    l->addWidget(new QLabel(QStringLiteral("Pagamenti Saldati "), this));
    l->addWidget(DbgScad, 1);
    l->addWidget(LValuta);
    l->addLayout(totali);
    l->addLayout(pulsanti);
    resize(760, 560);

    connect(Puls[0], &QPushButton::clicked, this, &FRisolPag::EliminaTutto);
    connect(Puls[1], &QPushButton::clicked, this, &FRisolPag::EliminaScadenza);
    connect(Puls[2], &QPushButton::clicked, this, &FRisolPag::Stampa);
    connect(Puls[3], &QPushButton::clicked, this, &FRisolPag::Chiudi);
}

// Also used after a due date is removed, to show what is left. It does not touch the totals, so
// SommaImporti must follow it.
void FRisolPag::caricaCollegamenti() {
    m_collegamenti.setParent(this);
    // The grid is detached while the recordset is replaced, so that it never works on rows that
    // are being swapped out. The columns are set again once the source is back.
    DbgScad->setDataSource(nullptr);
    m_collegamenti.setRecordset(ApriCollegamenti(m_db, m_r.idRis));
    DbgScad->setDataSource(&m_collegamenti);
    DbgScad->setColumns(kColonne);
    // With no rows there is no first one to move to, so the position is left alone.
    if (m_collegamenti.recordset().recordCount() > 0) m_collegamenti.moveFirst();
}

// Copies the stored collection into the boxes, and so overwrites anything typed there. The
// constructor calls it once; a later reload of the links does not, which keeps unsaved typing.
void FRisolPag::riempi() {
    TxtData->setText(m_r.data);
    ScegliTipo(m_tipi, *DbCmbRis, m_r.codice);
    LValuta->setText(QStringLiteral("Importi espressi in ") + m_r.valuta);
    ChkContanti->setChecked(m_r.contantiSpuntato());
    TxtBanca->setText(m_r.banca);
    TxtAbb->setText(TestoAbbuono(m_r.abbuonoVal));
    TxtAss->setText(m_r.numero);
    TxtNote->setPlainText(m_r.note);
    LStamp->setVisible(m_r.stampato());
}

// The totals stay in m_totali because SalvaRisoluzione passes them on when it saves, so they must
// be refreshed whenever the links change. The accounts:: prefix is needed because this method
// hides the free function of the same name.
void FRisolPag::SommaImporti() {
    m_totali = accounts::SommaImporti(m_collegamenti.recordset(), m_r.abbuonoVal);
    TxtImp->setText(TestoImporto(m_totali.scadenze));
    TxtTot->setText(TestoImporto(m_totali.incassato));
}

// Runs a step and passes on whether it succeeded. On false the callers stop, so nothing that
// follows the step acts on work that was not done.
bool FRisolPag::esegui(const std::function<void()>& passo) {
    return ui::runReportingError(passo, ui::prompter());
}

// Returns true only when the collection was really saved. Stampa and Chiudi depend on this to stay
// in the window otherwise.
bool FRisolPag::SalvaRisoluzione() {
    DatiRisoluzione d;
    d.data = TxtData->text();
    d.contanti = ChkContanti->isChecked();
    d.banca = TxtBanca->text();
    d.numero = TxtAss->text();
    d.note = TxtNote->toPlainText();
    d.tipo = TipoScelto(m_tipi, *DbCmbRis);
    // Declared outside the step so that the result is still there after the lambda has run.
    EsitoRisoluzione e;
    const bool ok = esegui([&] {
        e = accounts::SalvaRisoluzione(m_db, m_r, d, m_collegamenti.recordset().recordCount(),
                                       m_totali, ui::prompter());
    });
    if (!ok) return false;
    // The bank and number are written back even when the save was refused, so the boxes show the
    // values the save settled on.
    TxtBanca->setText(e.banca);
    TxtAss->setText(e.numero);
    // When a field was refused, the focus goes to it. Nessuno leaves the focus where it is.
    switch (e.campo) {
    case CampoRisoluzione::Data: TxtData->setFocus(); break;
    case CampoRisoluzione::Banca: TxtBanca->setFocus(); break;
    case CampoRisoluzione::Numero: TxtAss->setFocus(); break;
    case CampoRisoluzione::Nessuno: break;
    }
    return e.salvata;
}

// Anything but Yes counts as a refusal. The printed state is passed along because the wording of
// the question depends on it.
bool FRisolPag::confermaEliminazione(const QString& domanda) {
    return ui::prompter().msgBox(DomandaEliminazione(domanda, m_r.stampato()),
                                 ui::vbYesNo | ui::vbInformation) == ui::vbYes;
}

void FRisolPag::EliminaScadenza() {
    db::Recordset& rs = m_collegamenti.recordset();
    const int riga = m_collegamenti.position();
    // Without a valid selected row, as in an empty grid, the button does nothing and asks nothing.
    if (riga < 0 || riga >= rs.recordCount()) return;
    if (!confermaEliminazione(QStringLiteral("Eliminare la scadenza dalla risoluzione e "
                                             "ripristinare il suo stato?")))
        return;
    // The recordset is put on the grid's row before IDPAG is read, so the due date removed is the
    // one the user selected.
    rs.setAbsolutePosition(riga);
    const int idPag = rs.value(QStringLiteral("IDPAG")).toInt();
    bool ultima = false;
    if (!esegui([&] { ultima = EliminaScadenzaRisoluzione(m_db, idPag, m_r.idRis); })) return;
    // When the removed due date was the last one, the window closes at once instead of reloading
    // an empty list.
    if (ultima) {
        accept();
        return;
    }
    // Reload first, then sum: the other way round, the totals would still include the removed due
    // date.
    caricaCollegamenti();
    SommaImporti();
}

// What was typed in the boxes is not saved first, since the whole collection goes. If the deletion
// fails, the window stays open.
void FRisolPag::EliminaTutto() {
    if (!confermaEliminazione(QStringLiteral("Eliminare tutta la risoluzione e ripristinare lo "
                                             "stato delle scadenze associate ?")))
        return;
    if (esegui([&] { EliminaRisoluzione(m_db, m_r.idRis); })) accept();
}

void FRisolPag::Stampa() {
    // The report picks the collection by its id, so pending changes are saved first. A refused
    // save ends the printing here, with the focus already on the field at fault if there is one.
    if (!SalvaRisoluzione()) return;
    ui::ImpostaClessidra(true);
    try {
        reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
        const auto rpt = anteprima.Apri(QStringLiteral("dettincasso.rpt"), QString(), false);
        if (rpt) {
            // Limits the report to this collection; it has to be set before the preview is shown.
            rpt->layout().selectionFormula = SelezioneStampa(m_r.idRis);
            anteprima.Rpt_Titolo(QStringLiteral("Dettaglio risoluzione incasso"));
            // Both the viewer and its tree may be absent, so each is tested before the tree is
            // hidden.
            if (auto* albero = anteprima.CrVW() ? anteprima.CrVW()->findChild<QTreeWidget*>()
                                                : nullptr)
                albero->hide();
            // The wait cursor is removed before the preview appears. The same call at the end
            // covers the paths that never get here: no report, or an error.
            ui::ImpostaClessidra(false);
            anteprima.Mostra();
        }
    } catch (const ordivo::Error& e) {
        // Error 424 is passed over in silence; any other ordivo::Error gives one general message
        // without its details. In both cases this window stays open.
        if (e.number() != kOggettoRichiesto)
            ui::prompter().msgBox(QStringLiteral("Problemi durante la stampa del report."),
                                  ui::vbInformation);
    }
    ui::ImpostaClessidra(false);
}

void FRisolPag::Chiudi() {
    // Closing this way saves first, so a refused or failed save keeps the window open with the
    // typed data still in it.
    if (SalvaRisoluzione()) accept();
}

}  // namespace ordivo::accounts
