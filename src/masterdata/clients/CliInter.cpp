// Adding and removing go through CliInterLogic; the notes are typed in the interests grid and
// written by it, stamped with the time of the change.
#include "masterdata/clients/CliInter.h"

#include "common/ComandiScheda.h"
#include "common/ApriGuida.h"
#include "common/AggiornaStatoOrdine.h"
#include "common/CentraForm.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"
#include "reports/FpreviewReport.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Clock.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// Toolbar1_ButtonClick compares the clicked key with these same texts, so an entry renamed here
// must be renamed there too; a key without a branch does nothing.
const common::TastoScheda kTasti[] = {
    {"Inserisci", "Inserisci", "Inserisci prodotto "},
    {"Rimuovi", "Rimuovi", "Rimuovi il prodotto"},
    {"Elimina", "Elimina", "Elimina"},
    {"Stampa", "Stampa", "Stampa"},
    {"Help", "Help", "Help"},
    {"Exit", "Exit", "Exit"}};
constexpr int kMaxNota = 254;

}  // namespace

CliInter& CliInter::instance() { return ui::SharedInstance<CliInter>::get(); }

// Builds the widgets and their handlers once and reads no data. Caricamento fills the lists for
// each client, so the window can serve one client after another.
CliInter::CliInter(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("CliInter"));
    setWindowTitle(QStringLiteral("Prodotti a cui il cliente è interessato"));
    resize(980, 620);
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)}, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); }, std::nullopt);
    m_categoria = new QComboBox(this);
    m_categoria->setObjectName(QStringLiteral("cmbCatInt"));
    m_ditta = new QComboBox(this);
    m_ditta->setObjectName(QStringLiteral("dbcmbDit"));
    m_etichettaDitta = new QLabel(QStringLiteral("Ditta:"), this);
    connect(m_categoria, &QComboBox::currentIndexChanged, this, [this] { categoriaCambiata(); });
    // An emptied box reports index -1, which is skipped because there is no firm to list products
    // for.
    connect(m_ditta, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) CaricaSorgente();
    });
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("dbgInt"));
    m_griglia->setDataSource(&m_int);
    m_griglia->setColumns({{"Tipo", "CMP_COD", {}, true}, {"Descrizione", "DESCR", {}, true},
                           {"Note", "NOTE"}});
    m_griglia->hooks().beforeUpdate = [](db::Recordset& rs) {
        rs.setValue(QStringLiteral("LASTUPDATE"), vb::Clock::instance().now());
    };
    m_sorgente = new ui::BoundGrid(this);
    m_sorgente->setObjectName(QStringLiteral("dbgSrc"));
    m_sorgente->setAllowUpdate(false);
    m_sorgente->setDataSource(&m_src);
    // The category is read at the moment of the click, so the column is translated for the list on
    // show. The chosen sort then survives a change of firm and is dropped when the category
    // changes.
    m_sorgente->hooks().headClick = [this](int colonna) {
        m_campoOrdine = CampoOrdineIntestazione(categoria(), colonna);
        CaricaSorgente();
    };
    m_titoloSorgente = new QLabel(this);
    m_titoloSorgente->setObjectName(QStringLiteral("dbgSrcCaption"));

    m_frmStampa = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    m_frmStampa->setObjectName(QStringLiteral("FrmStampa"));
    m_note = new QPlainTextEdit(m_frmStampa);
    m_note->setObjectName(QStringLiteral("Note"));
    // Setting the shortened text raises textChanged again; the nested call finds 254 characters,
    // not more, and stops there. Pasting 300 characters leaves the first 254.
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (m_note->toPlainText().size() > kMaxNota)
            m_note->setPlainText(m_note->toPlainText().left(kMaxNota));
    });
    auto* ok = new QPushButton(QStringLiteral("Ok Stampa"), m_frmStampa);
    ok->setObjectName(QStringLiteral("btOkStampa"));
    auto* annulla = new QPushButton(QStringLiteral("Annulla"), m_frmStampa);
    annulla->setObjectName(QStringLiteral("btAnnullaStampa"));
    // Hiding the panel does not clear the box, so StampaInteressi can still read the note
    // afterwards.
    connect(ok, &QPushButton::clicked, this, [this] { m_frmStampa->hide(); StampaInteressi(); });
    connect(annulla, &QPushButton::clicked, m_frmStampa, &QWidget::hide);
    auto* fs = new QVBoxLayout(m_frmStampa);
    fs->addWidget(new QLabel(QStringLiteral("Note da apporre in calce alla stampa:"), m_frmStampa));
    fs->addWidget(m_note);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(ok);
    pulsanti->addWidget(annulla);
    fs->addLayout(pulsanti);

    // The first entry only opens the note panel, and printing starts from its Ok button; the
    // second takes no note and prints at once.
    m_mnst = new QMenu(this);
    m_mnst->addAction(QStringLiteral("Stampa prodotti o ditte a cui il cliente è interessato"), this, [this] {
        m_frmStampa->show();
        m_note->setFocus();
    })->setObjectName(QStringLiteral("st1"));
    m_mnst->addAction(QStringLiteral("Stampa le attività legate alle ditte"), this,
                      [this] { StampaAttivitaDitte(); })->setObjectName(QStringLiteral("St2"));

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(new QLabel(QStringLiteral("Interessi"), this));
    sinistra->addWidget(m_griglia, 1);
    auto* destra = new QGridLayout;
    destra->addWidget(new QLabel(QStringLiteral("Categorie Interesse"), this), 0, 0);
    destra->addWidget(m_categoria, 0, 1);
    destra->addWidget(m_etichettaDitta, 1, 0);
    destra->addWidget(m_ditta, 1, 1);
    destra->addWidget(m_titoloSorgente, 2, 0, 1, 2);
    destra->addWidget(m_sorgente, 3, 0, 1, 2);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(sinistra, 1);
    corpo->addLayout(destra, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(barra);
    layout->addLayout(corpo, 1);
    layout->addWidget(m_frmStampa);
}

// Resolved at each call: the database given to the constructor, or the program's main one when
// none was given.
db::Database& CliInter::db() { return m_db ? *m_db : common::DbPrincipale; }

void CliInter::Apri(const QString& codice) { instance().ApriQui(codice); }

// An unknown code returns before any member is touched, so the window keeps the client it had. The
// code is then taken from the record rather than from the argument, so later queries and prints
// use it as CLIENTI stores it.
void CliInter::ApriQui(const QString& codice, bool mostra) {
    db::Recordset cli = db().openRecordset(
        QStringLiteral("SELECT CODICE, RAGSOC, INDIR FROM CLIENTI WHERE CODICE = ?"),
        db::RecordsetType::Snapshot, {codice});
    if (cli.eof()) return;
    m_codcli = cli.value(0).toString();
    m_ragsoc = cli.value(1).toString();
    Caricamento();
    if (mostra) exec();
}

// The order matters: the firms come first, because selecting the category at the end loads the
// source list, and for products that query needs the current firm.
void CliInter::Caricamento() {
    common::CentraForm(*this);
    setWindowTitle(QStringLiteral("Interessi del cliente [") + m_codcli + QStringLiteral("] ") + m_ragsoc);
    {
        // Without the blocker, clearing the box and selecting its first firm would each raise the
        // change signal and reload the source list while the window is still being filled.
        const QSignalBlocker blocco(m_ditta);
        m_ditta->clear();
        db::Recordset rs = db().openRecordset(
            QStringLiteral("SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC"), db::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) m_ditta->addItem(rs.value(1).toString(), rs.value(0));
        m_ditta->setCurrentIndex(m_ditta->count() > 0 ? 0 : -1);
    }
    caricaInteressi();
    {
        // The entries are replaced silently and the index is left at -1, so that the selection
        // after this block is a real change.
        const QSignalBlocker blocco(m_categoria);
        m_categoria->clear();
        m_categoria->addItems(kCategorieInteresse);
        m_categoria->setCurrentIndex(-1);
    }
    // Going from -1 to 0 raises currentIndexChanged, which runs categoriaCambiata and so loads the
    // source list. Had the index already been 0, no signal would come and the list would not be
    // loaded for this client.
    m_categoria->setCurrentIndex(0);
    m_frmStampa->hide();
}

// The position in the box is the enum value. With nothing selected, -1 becomes 0 (Prodotto), which
// keeps the array lookups in CliInterLogic in range.
CategoriaInteresse CliInter::categoria() const {
    return static_cast<CategoriaInteresse>(std::max(m_categoria->currentIndex(), 0));
}

QString CliInter::dittaCorrente() const {
    return m_ditta->currentIndex() < 0 ? QString() : m_ditta->currentData().toString();
}

// A dynaset, since the grid writes the notes through it and rimuovi deletes through it. It must be
// reopened after an insertion, because AggiungiInteresse writes with its own SQL and not through
// this recordset.
void CliInter::caricaInteressi() {
    m_int.setRecordset(db().openRecordset(SqlInteressi(), db::RecordsetType::Dynaset, {m_codcli}));
    m_griglia->refresh();
}

// The sort field is reset before the reload because each category has its own field names: CODICE,
// valid for products, is not among the sort fields of Linea, which are LINEA and DESCR.
void CliInter::categoriaCambiata() {
    if (m_categoria->currentIndex() < 0) return;
    const bool prodotto = categoria() == CategoriaInteresse::Prodotto;
    m_ditta->setVisible(prodotto);
    m_etichettaDitta->setVisible(prodotto);
    m_campoOrdine = CampoOrdineIniziale(categoria());
    CaricaSorgente();
}

void CliInter::CaricaSorgente() {
    if (m_categoria->currentIndex() < 0) return;
    const CategoriaInteresse c = categoria();
    // The parameters must match the question marks in SqlSorgente: one for products, none for the
    // other three categories.
    const QVariantList parametri =
        c == CategoriaInteresse::Prodotto ? QVariantList{dittaCorrente()} : QVariantList{};
    m_src.setRecordset(db().openRecordset(SqlSorgente(c, m_campoOrdine), db::RecordsetType::Snapshot, parametri));
    const DescrizioneSorgente d = DescriviSorgente(c);
    // In twips, less a fixed 600, and never negative in a very narrow grid. A grid 10000 twips
    // wide leaves 9400; with a share of 0.2 the columns get 1880 and 7520.
    const int larghezza = std::max(ui::pixelsToTwips(m_sorgente->width()) - 600, 0);
    m_sorgente->setColumns({{d.colonna1, "CMP1", {}, true, false, int(larghezza * d.quota1)},
                            {d.colonna2, "CMP2", {}, true, false, int(larghezza * (1 - d.quota1))}});
    m_titoloSorgente->setText(d.griglia);
    // Bookmarks belong to the recordset that was just replaced; if they stayed selected, inserisci
    // would apply them to the new one.
    m_sorgente->clearSelBookmarks();
    m_sorgente->refresh();
}

void CliInter::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Inserisci") inserisci();
    else if (chiave == u"Rimuovi") rimuovi();
    else if (chiave == u"Elimina") elimina();
    else if (chiave == u"Stampa") m_mnst->popup(QCursor::pos());
    else if (chiave == u"Help") common::ApriGuida(QStringLiteral("clienti.htm"));
    else if (chiave == u"Exit") accept();
}

// Adds the selected source rows as interests of the client. The result of AggiungiInteresse is
// ignored, so rows the client already has are passed over in silence and the others are still
// added.
void CliInter::inserisci() {
    db::Recordset& rs = m_src.recordset();
    if (common::RecordNonPosizionato(&rs)) return;
    QList<db::Bookmark> righe = m_sorgente->selBookmarks();
    // With no row selected, the current one is taken.
    if (righe.isEmpty()) righe << rs.bookmark();
    // Read once, so that all rows added together carry the same LASTUPDATE.
    const QDateTime adesso = vb::Clock::instance().now();
    try {
        db::Transaction t(db());
        for (const db::Bookmark& b : righe) {
            // Moves the source recordset to the selected row; CMP1 and CMP2 below are read from
            // that position.
            rs.setBookmark(b);
            AggiungiInteresse(db(), m_codcli, categoria(), dittaCorrente(),
                              rs.value(QStringLiteral("CMP1")).toString(),
                              rs.value(QStringLiteral("CMP2")).toString(), adesso);
        }
        // Reached only when every row went through; an error in any of them skips the commit for
        // the whole selection.
        t.commit();
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    caricaInteressi();
}

// Deletes through the dynaset behind the left grid, with the same rule as inserisci: the selected
// rows, or the current one when none is selected, and a single commit at the end.
void CliInter::rimuovi() {
    db::Recordset& rs = m_int.recordset();
    if (!common::confirmOnCurrentRecord(
            rs, QStringLiteral("Rimuovere il/i riferimenti selezionati ?")))
        return;
    QList<db::Bookmark> righe = m_griglia->selBookmarks();
    if (righe.isEmpty()) righe << rs.bookmark();
    try {
        db::Transaction t(db());
        for (const db::Bookmark& b : righe) {
            rs.setBookmark(b);
            rs.deleteRecord();
        }
        t.commit();
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    // Runs after an error as well, so the grid is read again from the database whatever the
    // outcome.
    caricaInteressi();
}

// No is the default button, so a hasty Enter keeps the data. The deletion covers every interest of
// the client, whatever is selected in the grid.
void CliInter::elimina() {
    if (ui::prompter().msgBox(QStringLiteral("Tutti i dati impostati verranno cancellati.") + QChar(13) +
                                  QStringLiteral("Proseguire ?"),
                              ui::vbYesNo | ui::vbDefaultButton2 | ui::vbInformation) == ui::vbNo)
        return;
    try {
        EliminaInteressi(db(), m_codcli);
    } catch (const db::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
    }
    caricaInteressi();
}

// Common path of both prints. The report must be open before its selection, formula and title are
// set, and Mostra comes last. A null nota leaves the Note formula alone, while an empty note still
// assigns it.
void CliInter::stampa(const QString& report, const QString& selezione, const QString& titolo,
                      const QString* nota) {
    reports::FpreviewReport& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(report);
    if (!rpt) return;
    rpt->layout().selectionFormula = selezione;
    if (nota) anteprima.Rpt_AssegnaFormula(QStringLiteral("Note"), common::FormulaTextLiteral(*nota));
    anteprima.Rpt_Titolo(titolo);
    anteprima.Mostra({}, m_codcli);
}

// TogliACapo replaces only CR/LF pairs, so each LF is first widened to a pair: "a", LF, "b" ends
// as "a b".
void CliInter::StampaInteressi() {
    // The box breaks lines with LF alone; the note goes out as the user sees it, on one line.
    const QString nota = TogliACapo(m_note->toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    stampa(QStringLiteral("CliInter.rpt"), SelezioneInteressi(m_codcli),
           QStringLiteral("Stampa prodotti che interessano il cliente"), &nota);
}

void CliInter::StampaAttivitaDitte() {
    stampa(QStringLiteral("CliAttDit.rpt"), SelezioneAttivitaDitte(m_codcli),
           QStringLiteral("Attività connesse alle ditte del cliente"), nullptr);
}

}  // namespace ordivo::masterdata
