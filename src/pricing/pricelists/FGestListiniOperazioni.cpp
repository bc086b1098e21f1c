// "Gestione listini": the operations panel (conditions, field change) and what it runs.
#include "pricing/pricelists/FGestListini.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "pricing/pricelists/EsportaListino.h"
#include "pricing/pricelists/PannelloCarica.h"
#include "common/CompletaData.h"
#include "common/OpenOnDesktop.h"
#include "masterdata/products/RicPr.h"

#include "platform/vb/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace ordivo::pricing {

namespace {

// Builds the operations panel of the price-list window and runs the chosen operation on the rows
// its conditions select. Up to three condition rows are read into a plain structure, turned into
// one filter text, and passed to the deletion, field change, print or export; filtering keeps the
// text and reloads the rows. Combo positions serve as operation, operator and change codes, so
// these lists must keep the order of the enumerators they are compared with. Signals between the
// widgets keep the condition rows dependent on one another and show only the parts an operation
// needs. Deleting the rows selected in the grid is a separate path that ignores the conditions.
const char* const kOperazioni[] = {"Carica Prodotti da ...", "Cancella Prodotti ",
                                   "Modifica Prodotti", "Stampa", "Filtra",
                                   "Esporta su file (.ovy)", "Esporta su file Excel"};
// The order carries meaning beyond the codes: operatoreScelto tests for "compreso tra" and
// whatever follows it with a single comparison.
const char* const kOperatori[] = {"uguale a", "maggiore di", "minore di", "diverso da",
                                  "compreso tra", "è nullo", "non è nullo", "contiene"};
const char* const kTipiOp[] = {"Impostandolo a", "Moltiplicandolo per", "Variandolo del",
                               "Variandolo di", "Arrotondandolo a ", "su data assegnazione"};

// "contiene" only on the identity columns and the allocation date.
bool ContieneConsentito(int colonna) { return colonna <= 4 || colonna == 32; }

}  // namespace

// Needs the buttons in m_pulsList to exist already, since one of them is connected here. The panel
// is returned hidden; Annulla hides it again and brings the list panel back.
QWidget* FGestListini::creaOperazioni() {
    m_frmAgg = new QWidget(this);
    m_frmAgg->setObjectName(QStringLiteral("FrmAgg"));
    auto* v = new QVBoxLayout(m_frmAgg);
    m_cmbOperaz = new QComboBox(m_frmAgg);
    m_cmbOperaz->setObjectName(QStringLiteral("CmbOperaz"));
    for (const char* o : kOperazioni) m_cmbOperaz->addItem(QString::fromUtf8(o));
    v->addWidget(m_cmbOperaz);
    m_frmCarica = new PannelloCarica(m_frmAgg);
    v->addWidget(m_frmCarica);
    // The workbook wizard takes no condition rows.
    connect(m_frmCarica, &PannelloCarica::sorgenteScelta, this, [this](int indice) {
        QCheckBox* primo = m_righe[0].chk;
        // Clearing the first tick is enough to clear them all: its toggled signal reaches
        // attivaRiga, which unticks the next row, and so on down.
        if (indice == 2) primo->setChecked(false);
        primo->setEnabled(indice != 2);
    });
    auto* cond = new QGroupBox(QStringLiteral("Condizioni"), m_frmAgg);
    // The layout attaches itself to the group box through its parent; creaRigaCondizione fetches
    // it back from there.
    new QGridLayout(cond);
    for (int i = 0; i < 3; ++i) creaRigaCondizione(i, cond);
    // This has to wait until all three rows are built, because attivaRiga also touches the widgets
    // of the row before and the row after.
    for (int i = 2; i >= 0; --i) attivaRiga(i, false);  // only the first tick starts enabled
    v->addWidget(cond);
    auto* mod = new QGroupBox(QStringLiteral("Aggiorna il Campo"), m_frmAgg);
    mod->setObjectName(QStringLiteral("FrmMod"));
    auto* h = new QHBoxLayout(mod);
    m_cmbCampoMod = new QComboBox(mod);
    m_cmbCampoMod->setObjectName(QStringLiteral("CmbCampoMod"));
    // The column number travels as item data, because positions do not match it: entry 0 is column
    // 5, and "Linea", added last, is column 3. Readers must use currentData(), not currentIndex().
    for (int c = 5; c < kNumeroColonne; ++c)
        m_cmbCampoMod->addItem(QString::fromUtf8(ColonneListino()[c].caption), c);
    m_cmbCampoMod->addItem(QStringLiteral("Linea"), 3);
    m_cmbTipoOp = new QComboBox(mod);
    m_cmbTipoOp->setObjectName(QStringLiteral("CmbTipoOpCampo"));
    for (const char* t : kTipiOp) m_cmbTipoOp->addItem(QString::fromUtf8(t));
    m_txtValCampo = new QLineEdit(mod);
    m_txtValCampo->setObjectName(QStringLiteral("TxtValCampo"));
    // textEdited fires for typing but not for setText(), so writing the filtered text back does
    // not call this handler again.
    connect(m_txtValCampo, &QLineEdit::textEdited, this, [this](const QString& testo) {
        const QString filtrato = FiltraTastoDecimale(testo);
        if (filtrato != testo) m_txtValCampo->setText(filtrato);
    });
    h->addWidget(m_cmbCampoMod);
    h->addWidget(m_cmbTipoOp);
    auto* unita = new QLabel(mod);
    unita->setObjectName(QStringLiteral("LValCampo"));
    h->addWidget(m_txtValCampo);
    h->addWidget(unita);
    v->addWidget(mod);
    v->addWidget(creaStampa());
    // Chooses the unit shown beside the value. A price column that is set or varied by an amount
    // shows the currency of the current list, a percentage shows "%", rounding shows the decimals
    // caption, and other cases show nothing. Without a current list the currency is empty and the
    // label stays blank.
    const auto aggiorna = [this, unita] {
        const int op = m_cmbTipoOp->currentIndex();
        m_txtValCampo->setVisible(op != SuAssegnazione);
        const int colonna = m_cmbCampoMod->currentData().toInt();
        const bool valuta = std::find(kColonneDecimaliListino.begin(),
                                      kColonneDecimaliListino.end(),
                                      colonna) != kColonneDecimaliListino.end();
        const QString codice =
            haListino() ? m_listini.recordset().value("VALUTA").toString() : QString();
        if (valuta && (op == Imposta || op == VariaDi) && !codice.isEmpty()) unita->setText(codice);
        else if (op == VariaPercento) unita->setText(QStringLiteral("%"));
        else if (op == Arrotonda) unita->setText(QStringLiteral("cifre decimali"));
        else unita->clear();
    };
    connect(m_cmbTipoOp, &QComboBox::currentIndexChanged, this, aggiorna);
    connect(m_cmbCampoMod, &QComboBox::currentIndexChanged, this, aggiorna);
    // The currency belongs to the current list, which can change while both combos stay the same,
    // so this button refreshes the label too.
    connect(m_pulsList[3], &QPushButton::clicked, this, aggiorna);
    auto* annulla = new QPushButton(QStringLiteral("&Annulla"), m_frmAgg);
    annulla->setObjectName(QStringLiteral("PulsAgg0"));
    auto* esegui = new QPushButton(QStringLiteral("&Esegui"), m_frmAgg);
    esegui->setObjectName(QStringLiteral("PulsAgg1"));
    connect(annulla, &QPushButton::clicked, this, [this] {
        m_frmAgg->hide();
        m_frmList->show();
    });
    connect(esegui, &QPushButton::clicked, this, [this] { this->esegui(); });
    auto* tasti = new QHBoxLayout;
    tasti->addWidget(annulla);
    tasti->addWidget(esegui);
    v->addLayout(tasti);
    connect(m_cmbOperaz, &QComboBox::currentIndexChanged, this, [this] { operazioneScelta(); });
    // Done after the connection on purpose: moving away from the first entry fires
    // operazioneScelta, which hides the parts that printing does not use. Selecting it earlier
    // would leave them all visible.
    m_cmbOperaz->setCurrentIndex(OpStampa);
    m_frmAgg->hide();
    return m_frmAgg;
}

// Condition i takes grid row 2*i and its link to the next condition the row below: conditions on
// rows 0, 2 and 4, links on rows 1 and 3.
void FGestListini::creaRigaCondizione(int i, QGroupBox* riquadro) {
    auto* g = static_cast<QGridLayout*>(riquadro->layout());
    RigaCondizione& r = m_righe[i];
    r.chk = new QCheckBox(riquadro);
    r.chk->setObjectName(QStringLiteral("ChkCond%1").arg(i));
    r.campo = new QComboBox(riquadro);
    r.campo->setObjectName(QStringLiteral("CmbCampo%1").arg(i));
    for (const ColonnaListino& c : ColonneListino()) r.campo->addItem(QString::fromUtf8(c.caption));
    r.operatore = new QComboBox(riquadro);
    r.operatore->setObjectName(QStringLiteral("CmbOperatore%1").arg(i));
    for (const char* o : kOperatori) r.operatore->addItem(QString::fromUtf8(o));
    r.valore1 = new QLineEdit(riquadro);
    r.valore1->setObjectName(QStringLiteral("TxtCond1%1").arg(i));
    r.e = new QLabel(QStringLiteral("e"), riquadro);
    r.valore2 = new QLineEdit(riquadro);
    r.valore2->setObjectName(QStringLiteral("TxtCond2%1").arg(i));
    r.sel = new QPushButton(QStringLiteral("..."), riquadro);
    r.sel->setObjectName(QStringLiteral("PulsSel%1").arg(i));
    r.sel->setToolTip(QStringLiteral("Selezione"));
    r.e->hide();
    r.valore2->hide();
    // The last row has no following condition, so its link stays null and code reading it must
    // test for that.
    r.opLog = nullptr;
    const int riga = i * 2;
    g->addWidget(r.chk, riga, 0);
    g->addWidget(r.campo, riga, 1);
    g->addWidget(r.operatore, riga, 2);
    g->addWidget(r.valore1, riga, 3);
    g->addWidget(r.e, riga, 4);
    g->addWidget(r.valore2, riga, 5);
    g->addWidget(r.sel, riga, 6);
    if (i < 2) {
        r.opLog = new QComboBox(riquadro);
        r.opLog->setObjectName(QStringLiteral("CmbOpLog%1").arg(i));
        r.opLog->addItems({QStringLiteral("E"), QStringLiteral("Oppure")});
        g->addWidget(r.opLog, riga + 1, 1);
    }
    // Connected only once the combos are filled: the first addItem() changes the current index,
    // and would otherwise run the handlers on a half-built row.
    connect(r.chk, &QCheckBox::toggled, this, [this, i](bool on) { attivaRiga(i, on); });
    connect(r.operatore, &QComboBox::currentIndexChanged, this, [this, i] { operatoreScelto(i); });
    connect(r.campo, &QComboBox::currentIndexChanged, this, [this, i] { campoScelto(i); });
    connect(r.sel, &QPushButton::clicked, this, [this, i] { scegliCodice(i); });
    for (QLineEdit* box : {r.valore1, r.valore2})
        connect(box, &QLineEdit::editingFinished, this, [this, i, box] { valoreLasciato(i, box); });
}

// Runs when the field of a condition changes. Text typed for the former field may not suit a
// numeric one, so it becomes "0" without a message; both boxes are checked, even if the second is
// hidden.
void FGestListini::campoScelto(int i) {
    RigaCondizione& r = m_righe[i];
    const QString campo = QLatin1String(ColonneListino()[r.campo->currentIndex()].campo);
    if (TipoCampoListino(db(), campo, Principale(idCorrente())) == TipoCampo::Numero)
        for (QLineEdit* box : {r.valore1, r.valore2})
            if (!ValoreOperazione(box->text())) box->setText(QStringLiteral("0"));
    // The picker button appears only for columns that have a table of codes to choose from.
    r.sel->setVisible(SceltaPerColonna(r.campo->currentIndex()).has_value());
}

// Numbers stay numbers, dates are completed; text is taken as typed.
void FGestListini::valoreLasciato(int i, QLineEdit* box) {
    // The type is asked again each time, because it depends on the field and on whether the main
    // list is current.
    const QString campo = QLatin1String(ColonneListino()[m_righe[i].campo->currentIndex()].campo);
    switch (TipoCampoListino(db(), campo, Principale(idCorrente()))) {
    case TipoCampo::Numero:
        // Unlike a change of field, leaving a box with a bad number tells the user before it is
        // reset: "abc" gives the message and then "0".
        if (ValoreOperazione(box->text())) return;
        ui::prompter().msgBox(QStringLiteral("Valore non numerico."), ui::vbOKOnly);
        box->setText(QStringLiteral("0"));
        return;
    case TipoCampo::Data: box->setText(common::CompletaData(box->text())); return;
    case TipoCampo::Testo: return;
    }
}

// Opens the code search for the column of this condition and puts the result in the first value
// box. Columns without a table of codes return at once.
void FGestListini::scegliCodice(int i) {
    const auto scelta = SceltaPerColonna(m_righe[i].campo->currentIndex());
    if (!scelta) return;
    QString descr;
    const QString codice = masterdata::RicPr::instance().RichiestaCodice(
        this, QString::fromUtf8(scelta->titolo), 0, QString(), QLatin1String(scelta->tabella),
        QLatin1String(scelta->descrizione), QLatin1String(scelta->codice), descr);
    // An empty code means nothing was chosen, so the value already typed is kept.
    if (!codice.isEmpty()) m_righe[i].valore1->setText(codice);
}

// Keeps the conditions filled from the top: a row can be ticked only while the one above it is
// ticked. It is called from the tick's toggled signal and once for each row while the panel is
// built.
void FGestListini::attivaRiga(int i, bool attiva) {
    RigaCondizione& r = m_righe[i];
    for (QWidget* w : {static_cast<QWidget*>(r.campo), static_cast<QWidget*>(r.operatore),
                       static_cast<QWidget*>(r.valore1), static_cast<QWidget*>(r.valore2),
                       static_cast<QWidget*>(r.sel)})
        w->setEnabled(attiva);
    // The link between two conditions follows the tick of the lower one: with rows 0 and 1 ticked,
    // the link of row 0 can be used and the link of row 1 can't.
    if (i > 0) m_righe[i - 1].opLog->setEnabled(attiva);
    if (i < 2) {
        // If the next row was ticked, this fires its toggled signal and the call repeats one row
        // down. With all three ticked, unticking row 0 clears row 1, which in turn clears row 2.
        if (!attiva) m_righe[i + 1].chk->setChecked(false);
        m_righe[i + 1].chk->setEnabled(attiva);
    }
    if (i < 2 && !attiva) m_righe[i].opLog->setEnabled(false);
}

void FGestListini::operatoreScelto(int i) {
    RigaCondizione& r = m_righe[i];
    const int op = r.operatore->currentIndex();
    if (op == Contiene && !ContieneConsentito(r.campo->currentIndex())) {
        ui::prompter().msgBox(QStringLiteral("Questa operazione è consentita solo per i campi: \r"
                                             "Codice - Ditta - Linea - Descrizione"),
                              ui::vbInformation);
        // Resetting the operator fires this handler again, and that inner call sets the visibility
        // of the boxes for "uguale a"; hence the plain return afterwards.
        r.operatore->setCurrentIndex(Uguale);
        return;
    }
    // The null tests take no value, a range takes two, the other operators one. Hidden boxes keep
    // their text, so it is back when the operator is.
    const bool valori = op != Nullo && op != NonNullo;
    r.valore1->setVisible(valori);
    r.e->setVisible(op == Compreso);
    r.valore2->setVisible(op == Compreso);
    if (op >= Compreso) r.sel->hide();
}

void FGestListini::operazioneScelta() {
    const int op = m_cmbOperaz->currentIndex();
    // The parent of the field combo is the whole "Aggiorna il Campo" box, so the change type and
    // the value hide with it.
    m_cmbCampoMod->parentWidget()->setVisible(op == OpModifica);
    m_frmStampa->setVisible(op == OpStampa);
    m_frmCarica->setVisible(op == OpCarica);
    m_frmCarica->operazioneScelta(op == OpCarica);
    // The lists offered for loading are read again each time this operation is selected.
    if (op == OpCarica) m_frmCarica->CaricaListini(db());
}

// Copies all three rows, ticked or not, with the tick as first member. The last member is true for
// "Oppure"; it is false for "E" and for the last row, which has no link.
CondizioniListino FGestListini::condizioni() const {
    CondizioniListino out;
    for (int i = 0; i < 3; ++i) {
        const RigaCondizione& r = m_righe[i];
        out[i] = {r.chk->isChecked(), r.campo->currentIndex(), r.operatore->currentIndex(),
                  r.valore1->text(), r.valore2->text(),
                  r.opLog && r.opLog->currentIndex() == 1};
    }
    return out;
}

// Returns the filter text, or nothing once the reason has been shown, so callers just stop without
// a message of their own. No active condition is not an error; esegui recognises the text "TRUE"
// as the whole list.
std::optional<QString> FGestListini::condizione() {
    const bool principale = Principale(idCorrente());
    const Filtro f = RicavaFiltro(condizioni(), [&](const QString& campo) {
        return TipoCampoListino(db(), campo, principale);
    });
    if (f.valido()) return f.testo;
    ui::prompter().msgBox(f.errore, ui::vbInformation);
    return std::nullopt;
}

void FGestListini::esegui() {
    if (!haListino()) return;
    const int op = m_cmbOperaz->currentIndex();
    // The conditions are checked before the operation is looked at, so an invalid one stops any of
    // them, loading included.
    const auto cond = condizione();
    if (!cond) return;
    const QString id = idCorrente();
    const auto avanza = [this](int fatte, int totale) {
        m_pBar->setMaximum(totale);
        m_pBar->setValue(fatte);
        // The bar hides itself on the last step: 3 of 10 shows it, 10 of 10 hides it.
        m_pBar->setVisible(fatte < totale);
    };
    switch (op) {
    case OpFiltra:
        // "TRUE" selects every row, so it is kept as an empty filter. The rows are then loaded
        // again with the new filter.
        m_filtro = *cond == QLatin1String("TRUE") ? QString() : *cond;
        CaricaProdotti();
        return;
    case OpCancella:
        if (CancellaProdotti(db(), id, *cond, ui::prompter(), avanza)) {
            m_pBar->hide();
            m_prodotti.refresh();
            ui::prompter().msgBox(QStringLiteral("Cancellazione completata."), ui::vbInformation);
        }
        return;
    case OpModifica: {
        const ModificaCampo m{m_cmbCampoMod->currentData().toInt(), m_cmbTipoOp->currentIndex(),
                              m_txtValCampo->text()};
        const EsitoModifica e = ModificaProdotti(db(), id, *cond, m, ui::prompter(), avanza);
        // Hidden whatever the outcome, since a change that stops early may never report its last
        // step.
        m_pBar->hide();
        // The two flags are read separately: one sends the user back to the value box, the other
        // says that rows changed and the grid must be read again.
        if (e.focusValore) m_txtValCampo->setFocus();
        if (e.eseguita) m_prodotti.refresh();
        return;
    }
    case OpStampa:
        stampaSelezione(*cond, avanza);
        return;
    case OpCarica:
        carica();
        return;
    case OpEsportaOvy:
    case OpEsportaExcel:
        esporta(op == OpEsportaExcel);
        return;
    default:
        return;  // loading rows comes with its own window
    }
}

void FGestListini::esporta(bool excel) {
    const QString id = idCorrente();
    const auto cond = condizione();
    if (!cond) return;
    // Checked before a file name is asked for, so an empty selection leaves no file behind.
    if (ContaSelezione(db(), id, *cond) == 0) {
        ui::prompter().msgBox(excel ? QStringLiteral("Nessun elemento da esportare")
                                    : QString::fromUtf8(kNessunoDaEsportare),
                              excel ? ui::vbOKOnly : ui::vbInformation);
        return;
    }
    const QString descr = NomeFileProposto(m_listini.recordset().value("DESCR").toString());
    if (excel) {
        const QString cartella = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // The workbook goes to the temporary folder under the name proposed from the description,
        // or as "listino.xlsx" when that is empty.
        const QString file = QDir(cartella).filePath((descr.isEmpty() ? "listino" : descr) + ".xlsx");
        // Lives until the return below, so the wait cursor also covers opening the file.
        ui::WaitCursor clessidra;
        EsportaExcel(db(), id, *cond, file);
        common::openFileOnDesktop(file, ui::prompter());
        return;
    }
    ui::FileDialogRequest r;
    r.title = QStringLiteral("Salva listino");
    r.filter = QLatin1String(kFiltroOvy);
    r.fileName = descr;
    r.defaultExt = QStringLiteral("ovy");
    r.confirmOverwrite = true;
    const auto file = ui::prompter().saveFile(r);
    // Cancelling the dialog ends the export with no message.
    if (!file) return;
    try {
        const int n = EsportaOvy(db(), id, *cond, *file);
        ui::prompter().msgBox("Esportazione di " + QString::number(n) + " articoli completata.",
                              ui::vbInformation);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QStringLiteral("Impossibile creare il file di esportazione.\r") +
                                  e.what(), ui::vbInformation);
    }
}

// Deletes the rows selected in the grid, or the current one, after a question. Without an open
// recordset and a current row it does nothing.
void FGestListini::eliminaArticoli() {
    if (!m_prodotti.isOpen() || m_prodotti.recordset().absolutePosition() < 0) return;
    db::Recordset& rs = m_prodotti.recordset();
    const QString id = idCorrente();
    const QString p = PrefissoRiga(id);
    QList<db::Bookmark> scelte = m_grigliaProdotti->selBookmarks();
    // With none or one selected the current row is taken; from two up, the selection is.
    if (scelte.size() <= 1) scelte = {rs.bookmark()};
    if (ui::prompter().msgBox(DomandaEliminaArticoli(id, static_cast<int>(scelte.size())),
                              ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return;
    // The keys are gathered first, because reading a row means moving the recordset to its
    // bookmark, and after the deletion those rows could no longer be read.
    std::vector<ChiaveRiga> chiavi;
    for (db::Bookmark b : scelte) {
        rs.setBookmark(b);
        chiavi.emplace_back(rs.value(p + "CODICE").toString(), rs.value(p + "FORNITORE").toString());
    }
    // Taken after the loop, so it is the position just above the last row visited, or 0 at the
    // top.
    const int pos = std::max(rs.absolutePosition() - 1, 0);
    EliminaArticoli(db(), id, chiavi);
    m_grigliaProdotti->clearSelBookmarks();
    CaricaProdotti();
    // The reload may have left fewer rows than the saved position. With position 6 and 5 rows
    // counted, the cursor goes to 4, the last row; with none left it is not moved.
    if (const int n = m_prodotti.recordset().recordCountUpTo(pos + 1); n > 0)
        m_prodotti.setPosition(std::min(pos, n - 1));
}

}  // namespace ordivo::pricing
