// "Gestione Promozioni": building the window, the list, the display, the tabs, closing, print.
#include "pricing/promotions/FNewPromo.h"

#include "pricing/promotions/FNewPromoLogicStampa.h"
#include "pricing/promotions/FStatPromo.h"

#include "common/ApriGuida.h"
#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/IntervData.h"
#include "common/ProgramState.h"
#include "common/clsRimappaTastiera.h"
#include "common/ctlSelDate.h"
#include "masterdata/codetables/FTabella.h"
#include "reports/FpreviewReport.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Database.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::pricing {
namespace {

// Builds the promotions window and keeps its parts in step with the current row of the list. Apri
// resets the controls and calls InizializzaControlli, which ends in CaricaPromozioni; this runs
// the filtered query, picks a row and has mostraPromozione fill the definition and the rules.
// Moving in the list leads to mostraPromozione too, except while m_caricando is set. InModifica
// holds the user on the tab being edited, blocks sorting and makes closing ask first. Printing
// swaps the tabs for an options panel and prepares its data once per opening of that panel.
const char* const kTasti[8][3] = {{"Aggiungi", "Aggiungi", "Aggiungi nuova promozione"},
                                  {"Modifica", "Modifica", "Modifica promozione selezionata"},
                                  {"Elimina", "Elimina", "Elimina promozione selezionata"},
                                  {"EliminaAll", "Elimina tutto", "Elimina tutte le promozioni"},
                                  {"Stampa", "Stampa", "Stampa"},
                                  {"Analisi", "Analisi", "Analisi promozioni"},
                                  {"Help", "Help", "Help"},
                                  {"Exit", "Exit", "Exit"}};
// The position here is the index into m_txtDett, so it must match the labels and lengths in
// creaDefinizione; index 3, for instance, is the tolerance field with its own numeric check.
const char* const kCampiDett[5] = {"CODICE", "DESCR", "NOTE", "GG_TOLLERANZA", "DATARIFPROMO"};
// Entry i belongs to period i + 1 of m_selDate, in the order of the captions set by
// InizializzaControlli. Reordering one without the other would show dates under the wrong caption.
const char* const kPeriodi[4][3] = {{"Sell In", "SI_DATA_INI", "SI_DATA_FINE"},
                                    {"Sell In (Extra)", "SI_DATA_INI_EXTRA", "SI_DATA_FINE_EXTRA"},
                                    {"Sell Out", "SO_DATA_INI", "SO_DATA_FINE"},
                                    {"Consegna", "CONSEGNA_DATA_INI", "CONSEGNA_DATA_FINE"}};

// Null becomes an invalid QDate, the same value mostraPromozione uses to clear a period.
QDate dataDi(const QVariant& v)
{
    if (v.isNull()) return {};
    return v.toDateTime().date();
}

// Text for an edit box: Null turns into an empty string and a date loses its time part.
QString testoCampo(const QVariant& v)
{
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return dataDi(v).toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

}  // namespace

FNewPromo& FNewPromo::instance() { return ui::SharedInstance<FNewPromo>::get(); }

// Only creates and connects the widgets; lists and combos stay empty until Apri runs, so an
// instance must go through Apri before it is of use.
FNewPromo::FNewPromo(db::Database* main, QWidget* parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("FNewPromo"));
    setWindowTitle(QStringLiteral("Gestione Promozioni"));
    resize(1000, 720);
    auto* barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("Toolbar1"));
    for (int i = 0; i < 8; ++i) {
        const QString chiave = QLatin1String(kTasti[i][0]);
        m_tasti[i] = barra->addAction(QString::fromUtf8(kTasti[i][1]));
        m_tasti[i]->setObjectName(chiave);
        m_tasti[i]->setToolTip(QString::fromUtf8(kTasti[i][2]));
        // The action carries the key from the first column, not the caption: "EliminaAll" is sent
        // for the button that reads "Elimina tutto".
        connect(m_tasti[i], &QAction::triggered, this,
                [this, chiave] { Toolbar1_ButtonClick(chiave); });
    }
    m_dbgPromo = new ui::BoundGrid(this);
    m_dbgPromo->setObjectName(QStringLiteral("DbgPromo"));
    m_dbgPromo->setDataSource(&m_dtPromo);
    m_dbgPromo->setColumns({{QStringLiteral("Codice"), QStringLiteral("CODICE")},
                            {QStringLiteral("Descrizione"), QStringLiteral("DESCR")},
                            {QStringLiteral("Sell In"), QStringLiteral("TAG_DT_SI")},
                            {QStringLiteral("Data di Riferimento"), QStringLiteral("DATARIFPROMO"),
                             QStringLiteral("dd/mm/yyyy")}});
    m_dbgPromo->setAllowUpdate(false);
    m_dbgPromo->setAllowAddNew(false);
    m_dbgPromo->setAllowDelete(false);
    m_dbgPromo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgPromo->horizontalHeader()->setStretchLastSection(true);
    m_dbgPromo->hooks().headClick = [this](int c) {
        // Sorting reloads the list and may change the current promotion, so it is refused during
        // an edit.
        if (InModifica) return;
        ClickIntestazione(s_ordinamento, c);
        CaricaPromozioni();
    };
    // The list's Reposition: the current row is the promotion shown.
    connect(&m_dtPromo, &db::DataSource::positionChanged, this, [this] {
        // Loading moves the position itself; without this test the tabs would be filled for rows
        // passed on the way, and again at the end of CaricaPromozioni.
        if (!m_caricando) mostraPromozione();
    });
    auto* elenco = new QGroupBox(QStringLiteral("Promozioni definite"), this);
    (new QVBoxLayout(elenco))->addWidget(m_dbgPromo);

    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTab"));
    m_tab->addTab(creaDefinizione(), QStringLiteral("Definizione"));
    m_tab->addTab(creaClienti(), QStringLiteral("Selezione Clienti"));
    m_tab->addTab(creaProdotti(), QStringLiteral("Selezione Articoli && Condizioni"));
    m_tab->addTab(creaFiltri(), QStringLiteral("Filtri && Ricerche"));
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged.
    connect(m_tab, &QTabWidget::currentChanged, this, [this](int i) { SSTab_Click(i); });

    auto* destra = new QVBoxLayout;
    destra->addWidget(elenco, 2);
    destra->addWidget(m_tab, 3);
    destra->addWidget(creaOpzioniStampa(), 0);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(creaLato(), 0);
    corpo->addLayout(destra, 1);
    auto* layout = new QVBoxLayout(this);
    auto* titolo = new QLabel(QStringLiteral("Menu gestione promozioni"), this);
    layout->addWidget(titolo);
    layout->addWidget(barra);
    layout->addLayout(corpo, 1);
}

FNewPromo::~FNewPromo() = default;

// A window created without a database of its own works on the program's main one.
db::Database& FNewPromo::db() { return m_main ? *m_main : common::DbPrincipale; }

QWidget* FNewPromo::creaLato()
{
    auto* lato = new QWidget(this);
    auto* l = new QVBoxLayout(lato);
    auto* utilita = new QGroupBox(QString::fromUtf8("Utilità"), lato);
    auto* oggi = new QLabel(QLocale(QLocale::Italian).toString(vb::today(), QLocale::LongFormat),
                            utilita);
    (new QVBoxLayout(utilita))->addWidget(oggi);
    m_trv = new QTreeWidget(lato);
    m_trv->setObjectName(QStringLiteral("Trv"));
    m_trv->setHeaderHidden(true);
    connect(m_trv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The root item carries "R" and does nothing when clicked; the key must match the one Apri
        // gives the child item.
        if (item->data(0, Qt::UserRole).toString() != u"C1") return;
        masterdata::FTabella::instance().Apri(
            QStringLiteral("PROMO_DINAMICHE"), 255 + 224 * 256 + 192 * 65536,
            QStringLiteral("Dinamiche promozionali"),
            {"COD", "Codice", 30, "K", "DESCR", "Descrizione", 70, ""});
    });
    l->addWidget(utilita);
    l->addWidget(m_trv, 1);
    lato->setMaximumWidth(220);
    return lato;
}

QWidget* FNewPromo::creaDefinizione()
{
    m_frmDett = new QGroupBox(this);
    m_frmDett->setObjectName(QStringLiteral("FrmDett"));
    auto* g = new QGridLayout(m_frmDett);
    const char* etichette[5] = {"Codice", "Descrizione", "Note", "Giorni tolleranza",
                                "Data di riferimento"};
    const int lunghezze[5] = {10, 255, 255, 10, 10};
    for (int i = 0; i < 5; ++i) {
        m_txtDett[i] = new QLineEdit(m_frmDett);
        m_txtDett[i]->setObjectName(QStringLiteral("TxtDett%1").arg(i));
        m_txtDett[i]->setMaxLength(lunghezze[i]);
        g->addWidget(new QLabel(QLatin1String(etichette[i]), m_frmDett), i, 0);
        g->addWidget(m_txtDett[i], i, 1);
    }
    m_txtDett[3]->setToolTip(QString::fromUtf8(
        "La promozione verrà considerata valida anche se la data dell'ordine precede il periodo "
        "di sell-in"));
    m_txtDett[3]->installEventFilter(this);
    // Text that does not parse as a number is replaced by "0" on leaving the field, so "abc" or an
    // empty box ends as 0 days.
    connect(m_txtDett[3], &QLineEdit::editingFinished, this, [this] {
        if (!vb::parseNumber(m_txtDett[3]->text())) m_txtDett[3]->setText(QStringLiteral("0"));
    });
    m_dbCmbDin = new QComboBox(m_frmDett);
    m_dbCmbDin->setObjectName(QStringLiteral("DbCmbDin"));
    g->addWidget(new QLabel(QStringLiteral("Dinamica"), m_frmDett), 5, 0);
    g->addWidget(m_dbCmbDin, 5, 1);
    m_cmbCumula = new QComboBox(m_frmDett);
    m_cmbCumula->setObjectName(QStringLiteral("cmbCumulaSconti"));
    g->addWidget(m_cmbCumula, 6, 1);
    m_selDate = new common::ctlSelDate(m_frmDett);
    m_selDate->setObjectName(QStringLiteral("ctlSelDate"));
    g->addWidget(m_selDate, 0, 2, 7, 1);
    return m_frmDett;
}

QWidget* FNewPromo::creaFiltri()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    m_chkFlt[0] = new QCheckBox(QStringLiteral("Codice "), w);
    m_chkFlt[1] = new QCheckBox(QStringLiteral("Data"), w);
    m_txtFlt = new QLineEdit(w);
    m_txtFlt->setObjectName(QStringLiteral("TxtFlt0"));
    m_intervData = new common::IntervData(w);
    m_intervData->setObjectName(QStringLiteral("IntervData"));
    auto* filtra = new QPushButton(QStringLiteral("Filtra per Data"), w);
    filtra->setObjectName(QStringLiteral("Command1"));
    for (int i = 0; i < 2; ++i) {
        m_chkFlt[i]->setObjectName(QStringLiteral("ChkFlt%1").arg(i));
        // Uses clicked, not toggled: the setChecked(false) calls in InizializzaControlli then do
        // not start a reload each.
        connect(m_chkFlt[i], &QCheckBox::clicked, this, [this] { CaricaPromozioni(); });
    }
    // CaricaPromozioni ignores the interval while the date box is off, so the button has nothing
    // to do in that case.
    connect(filtra, &QPushButton::clicked, this, [this] {
        if (m_chkFlt[1]->isChecked()) CaricaPromozioni();
    });
    m_txtFlt->installEventFilter(this);
    // Enter emits returnPressed and then editingFinished. The remembered text lets the first one
    // reload and makes the second return at once; leaving the field unchanged reloads nothing
    // either.
    connect(m_txtFlt, &QLineEdit::returnPressed, this, [this] {
        if (m_txtFlt->text() == m_txtFltRicordato) return;
        m_txtFltRicordato = m_txtFlt->text();
        CaricaPromozioni();
    });
    connect(m_txtFlt, &QLineEdit::editingFinished, this, [this] {
        if (m_txtFlt->text() == m_txtFltRicordato) return;
        m_txtFltRicordato = m_txtFlt->text();
        CaricaPromozioni();
    });
    g->addWidget(m_chkFlt[0], 0, 0);
    g->addWidget(m_txtFlt, 0, 1);
    g->addWidget(m_chkFlt[1], 1, 0);
    g->addWidget(m_intervData, 1, 1);
    g->addWidget(filtra, 1, 2);
    g->setRowStretch(2, 1);
    return w;
}

QWidget* FNewPromo::creaOpzioniStampa()
{
    m_frmOptStampa = new QGroupBox(QStringLiteral("Opzioni di stampa"), this);
    m_frmOptStampa->setObjectName(QStringLiteral("FrmOptStampa"));
    auto* l = new QVBoxLayout(m_frmOptStampa);
    const char* voci[4] = {"Mostra la sezione con le regole di selezione dei clienti",
                           "Mostra l'elenco dettagliato dei clienti",
                           "Mostra la sezione con le regole di selezione dei prodotti",
                           "Mostra l'elenco dettagliato dei prodotti"};
    // The index of each box is its place in the options array that AvviaStampa passes to
    // FormuleStampa, so the order of the captions matters.
    for (int i = 0; i < 4; ++i) {
        m_chkStampa[i] = new QCheckBox(QString::fromUtf8(voci[i]), m_frmOptStampa);
        m_chkStampa[i]->setObjectName(QStringLiteral("ChkStampa%1").arg(i));
        l->addWidget(m_chkStampa[i]);
    }
    auto* tasti = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(i == 0 ? QStringLiteral("Ok") : QStringLiteral("Annulla"),
                                  m_frmOptStampa);
        b->setObjectName(QStringLiteral("PulsStampa%1").arg(i));
        // Ok leaves the panel open, so the user can change the boxes and print again from the data
        // already prepared; Annulla brings the tabs back.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (i == 0) AvviaStampa();
            else MostraOpzioniStampa(false);
        });
        tasti->addWidget(b);
    }
    l->addLayout(tasti);
    m_frmOptStampa->hide();
    return m_frmOptStampa;
}

// Prepares the window for a client filter and, with mostra, runs it modally until it is closed.
// With mostra false everything is loaded but nothing is shown by this call.
void FNewPromo::Apri(const QString& pcodcli, bool mostra)
{
    CodClienteFiltro = pcodcli;
    m_tab->setCurrentIndex(0);
    common::CentraForm(*this);
    // closeEvent deletes the key remapper, so it is created again for the next opening; the test
    // avoids a second one when Apri is called twice without a close between.
    if (!m_rimappa) {
        m_rimappa = new common::clsRimappaTastiera(this);
        m_rimappa->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    }
    // The instance is reused, so the tree is emptied first; otherwise each opening would add
    // another root.
    m_trv->clear();
    auto* radice = new QTreeWidgetItem(m_trv, {QString::fromUtf8("Tabelle e utilità")});
    radice->setData(0, Qt::UserRole, QStringLiteral("R"));
    radice->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    auto* figlio = new QTreeWidgetItem(radice, {QStringLiteral("Dinamiche promozionali")});
    figlio->setData(0, Qt::UserRole, QStringLiteral("C1"));
    figlio->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    radice->setExpanded(true);
    ImpostaModalitaModifica(false);
    InizializzaControlli();
    if (mostra) exec();
}

void FNewPromo::InizializzaControlli()
{
    // Four groups of three strings, the caption first in each, in the same order as kPeriodi.
    m_selDate->Inizializza({"Sell In", "", "", "Sell In (Extra)", "", "", "Sell Out", "", "",
                            "Consegna", "", ""});
    // Silences the three combos until the end of the function, including the load below, so
    // refilling them does not look like a choice made by the user.
    const QSignalBlocker b1(m_cmbRegCli), b2(m_cmbRegProd), b3(m_cmbCumula);
    m_cmbRegCli->clear();
    m_cmbRegCli->addItems({"Tutti", "Zona", "Insegna", "Categoria", "Cliente", "Destinazione"});
    m_cmbRegProd->clear();
    m_cmbRegProd->addItems({"Tutti", "Ditta", "Linea", "Tipo", "Articolo"});
    m_cmbCumula->clear();
    // The index is the meaning: 0 replaces the percentage discounts, 1 adds to them, as
    // mostraPromozione sets it from FLAG_CUMULA_SCONTI.
    m_cmbCumula->addItems({"Sostituisci gli sconti %", "Cumula gli sconti %"});
    for (QCheckBox* c : m_chkFlt) c->setChecked(false);
    const QDate oggi = vb::today();
    // From 1 January to today, so opening on 10 May offers 1 January to 10 May. It takes effect
    // only once the date filter is ticked.
    m_intervData->setDataIniziale(QDate(oggi.year(), 1, 1));
    m_intervData->setDataFinale(oggi);
    // Must be filled before CaricaPromozioni, which ends by looking up the promotion's code among
    // these items.
    m_dbCmbDin->clear();
    for (const VoceLista& v : LeggiValori(db(), QueryDinamiche(), {}, 1))
        m_dbCmbDin->addItem(v.testo, v.codice);
    CaricaPromozioni();
    QString valuta = common::RicavaValutaRiferimento(db());
    if (valuta.isEmpty()) valuta = QStringLiteral("Euro");
    m_chkProd[4]->setText("Sconto [" + valuta + "]");
}

// Reloads the list with the filters as they stand. posiziona names the promotion to stand on; when
// it is absent or filtered out, the last row is taken.
void FNewPromo::CaricaPromozioni(std::optional<QString> posiziona)
{
    FiltriPromo f;
    f.codCliente = CodClienteFiltro;
    f.perCodice = m_chkFlt[0]->isChecked();
    f.prefisso = m_txtFlt->text();
    f.perData = m_chkFlt[1]->isChecked();
    // Without the date filter the two limits stay at their defaults and the interval control is
    // not read.
    if (f.perData) {
        f.dal = m_intervData->DataIniziale();
        f.al = m_intervData->DataFinale();
    }
    const QueryPromo q = QueryCaricaPromozioni(f, s_ordinamento);
    // Opening the recordset and moving in it change the position; the flag holds back the display
    // until the final row is settled.
    m_caricando = true;
    m_dtPromo.setRecordset(db().openRecordset(q.sql, db::RecordsetType::Snapshot, q.parametri));
    // The list stands on its last row, or on the promotion asked for.
    if ((!posiziona || !PosizionaSu(m_dtPromo, QStringLiteral("CODICE"), *posiziona)) &&
        m_dtPromo.recordset().recordCount() > 0)
        m_dtPromo.moveLast();
    // The display is called by hand once the flag is down. This also covers an empty result, where
    // no move takes place and the tabs still have to be cleared.
    m_caricando = false;
    mostraPromozione();
}

bool FNewPromo::haPromozione()
{
    // Tests that the source is open before asking its position; a negative position means there is
    // no current row.
    return m_dtPromo.isOpen() && m_dtPromo.position() >= 0;
}

QString FNewPromo::codiceCorrente()
{
    // Yields an empty string when no promotion is current, so callers need no test before reading
    // the code.
    return haPromozione() ? m_dtPromo.recordset().value(QStringLiteral("CODICE")).toString()
                          : QString();
}

void FNewPromo::mostraPromozione()
{
    const ui::WaitCursor clessidra;
    // With no current promotion the fields are cleared, and the rules are reloaded as well, so
    // those of the promotion shown before do not stay on screen.
    if (!haPromozione()) {
        for (int i = 1; i <= 4; ++i) {
            m_selDate->setDataIni(i, {});
            m_selDate->setDataFine(i, {});
        }
        m_cmbCumula->setCurrentIndex(-1);
        for (QLineEdit* t : m_txtDett) t->clear();
        m_dbCmbDin->setCurrentIndex(-1);
        CaricaRegoleClienti();
        CaricaRegoleProdotti();
        return;
    }
    const QVariantMap p = RecordCorrente(m_dtPromo);
    for (int i = 0; i < 5; ++i) m_txtDett[i]->setText(testoCampo(p.value(kCampiDett[i])));
    // findData gives -1 for a code that is not in the list, which leaves the combo with nothing
    // selected.
    m_dbCmbDin->setCurrentIndex(m_dbCmbDin->findData(p.value("DINAMICA").toString()));
    for (int i = 0; i < 4; ++i) {
        m_selDate->setDataIni(i + 1, dataDi(p.value(kPeriodi[i][1])));
        m_selDate->setDataFine(i + 1, dataDi(p.value(kPeriodi[i][2])));
        // Set after both dates, because the tick is derived from whether the control accepts the
        // period they form.
        m_selDate->setSelezionata(i + 1, m_selDate->SelPeriodoOk(i + 1));
    }
    // The extra discount widgets are shown only when period 2, Sell In (Extra), is accepted by the
    // control.
    const bool extra = m_selDate->SelPeriodoOk(2);
    for (QWidget* w : m_rigaExtra) w->setVisible(extra);
    // Null counts as 0, so a promotion without the flag shows as replacing the discounts; any
    // other number selects item 1.
    const QVariant cumula = p.value("FLAG_CUMULA_SCONTI");
    m_cmbCumula->setCurrentIndex(!cumula.isNull() && cumula.toInt() != 0 ? 1 : 0);
    CaricaRegoleClienti();
    CaricaRegoleProdotti();
}

void FNewPromo::SSTab_Click(int indice)
{
    // During an edit the user is put back on the tab being edited. Signals are blocked because
    // setCurrentIndex would otherwise call this handler again.
    if (InModifica) {
        const QSignalBlocker b(m_tab);
        m_tab->setCurrentIndex(SchedaInModifica);
        return;
    }
    // Clients and products need a promotion to belong to, so without one tabs 1 and 2 lead back to
    // the definition. The filter tab stays reachable, which lets the user change a filter that
    // left the list empty.
    if (!haPromozione() && indice >= 0 && indice <= 2 && indice != 0) {
        const QSignalBlocker b(m_tab);
        m_tab->setCurrentIndex(0);
    }
    // Comes after the redirection, since it reads the tab's actual index and not the one clicked.
    aggiornaToolbar();
}

void FNewPromo::aggiornaToolbar()
{
    const int t = m_tab->currentIndex();
    // The indexes are positions in kTasti: add, edit and delete disappear on the filter tab, while
    // "Elimina tutto" appears on the two rule tabs alone.
    for (int i = 0; i < 3; ++i) m_tasti[i]->setVisible(t != 3);
    m_tasti[3]->setVisible(t == 1 || t == 2);
}

// Esc reaches a dialog through reject, which by default would skip closeEvent; going through close
// keeps the question about an open edit.
void FNewPromo::reject() { close(); }

void FNewPromo::closeEvent(QCloseEvent* e)
{
    if (InModifica) {
        // Any answer but yes ignores the event, and both the window and the edit stay as they are.
        if (ui::prompter().msgBox(
                QString::fromUtf8("La promozione è in fase di modifica. Uscire comunque ?"),
                ui::vbYesNo | ui::vbInformation) != ui::vbYes) {
            e->ignore();
            return;
        }
        // Leaving discards the edit: a provisional rule is not left behind.
        if (NuovaRegola && SchedaInModifica == 1)
            EliminaRegole(db(), QStringLiteral("PROMO_CLIENTI"), {IdRegolaCliente});
        // Applies only to a rule still flagged as new; one that existed before the edit is not
        // deleted.
        if (NuovaRegola && SchedaInModifica == 2)
            EliminaRegole(db(), QStringLiteral("PROMO_PRODOTTI"), {IdRegolaProdotto});
        ImpostaModalitaModifica(false);
    }
    // Reset to null so that the next Apri builds a new remapper for the reused window.
    delete m_rimappa;
    m_rimappa = nullptr;
    e->accept();
    // Ends the exec started in Apri. Calling reject here instead would lead back into close.
    QDialog::done(QDialog::Rejected);
}

void FNewPromo::PreparaStampa()
{
    if (haPromozione()) MostraOpzioniStampa(true);
}

void FNewPromo::MostraOpzioniStampa(bool flag)
{
    // Each opening of the panel drops the prepared data, as the promotion may have changed since
    // the last print.
    if (flag) DatiStampaPronti = false;
    // Covers the first six buttons; Help and Exit stay in place while the panel is open.
    for (int i = 0; i < 6; ++i) m_tasti[i]->setVisible(!flag);
    if (!flag) {
        // Must follow the loop, which has just shown all six: this hides again those that do not
        // suit the current tab.
        aggiornaToolbar();
        ImpostaModalitaModifica(false);
    }
    m_frmOptStampa->setVisible(flag);
    m_tab->setVisible(!flag);
}

void FNewPromo::AvviaStampa()
{
    const QString codice = codiceCorrente();
    const QString stampe = schema::scratchPath();
    // The tables in the scratch database are built at the first Ok only. The flag is set after the
    // call, so a preparation that throws is tried again next time.
    if (!DatiStampaPronti) {
        PreparaTabelleStampa(db(), stampe, codice);
        DatiStampaPronti = true;
    }
    auto& anteprima = reports::FpreviewReport::instance();
    const auto rpt = anteprima.Apri(QStringLiteral("promozioni.rpt"), {}, false);
    if (!rpt) return;  // the report window has said why
    anteprima.AgganciaSottoReport(QStringLiteral("promo_clienti"), {});
    anteprima.AgganciaSottoReport(QStringLiteral("promo_clienti_dett"), QStringLiteral("VOZIVURICA|"));
    anteprima.AgganciaSottoReport(QStringLiteral("promo_prodotti"), {});
    anteprima.AgganciaSottoReport(QStringLiteral("promo_prodotti_dett"), QStringLiteral("CONFIG|"));
    std::array<bool, 4> opzioni{};
    for (size_t i = 0; i < 4; ++i) opzioni[i] = m_chkStampa[i]->isChecked();
    for (const FormulaReport& f : FormuleStampa(opzioni)) anteprima.Rpt_AssegnaFormula(f.nome, f.testo);
    // Limits the report to the current promotion; like the formulas and the sub-reports, it is set
    // before the preview is shown.
    rpt->layout().selectionFormula = SelezioneStampa(codice);
    anteprima.Mostra();
}

}  // namespace ordivo::pricing
