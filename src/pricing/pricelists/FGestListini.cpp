// "Gestione listini": heads above, rows below, the operations panel in place of the list keys.
#include "pricing/pricelists/FGestListini.h"

#include "pricing/pricelists/AggiornaListini.h"
#include "pricing/pricelists/EsportaListino.h"
#include "pricing/pricelists/FGestListiniLogicTestata.h"
#include "common/CompletaData.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/FLGrid.h"
#include "common/clsGestNDec.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"
#include "masterdata/products/Notepro.h"
#include "masterdata/products/ProdLogicListini.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::pricing {

namespace {

// Keeps the order of ColonneListino, so a grid column number is also an index into that table; the
// cell check in the constructor relies on this. The format "LISTINO" is only a marker: it becomes
// the format for 0 decimals here, and listinoCambiato puts in the decimals of the current list.
QList<ui::GridColumn> ColonneProdotti() {
    QList<ui::GridColumn> out;
    for (const ColonnaListino& c : ColonneListino()) {
        ui::GridColumn g;
        g.caption = QString::fromUtf8(c.caption);
        g.field = QLatin1String(c.campo);
        const QString formato = QLatin1String(c.formato);
        g.numberFormat = formato == QLatin1String("LISTINO") ? FormatoDecimaliListino(0) : formato;
        out << g;
    }
    return out;
}

QList<ui::GridColumn> ColonneListini() {
    return ui::lockedColumns({{"Descrizione", "DESCR"},
                              {"Valido dal", "VAL_DA", "dd-mmm-yyyy"},
                              {"Al", "VAL_AL", "dd-mmm-yyyy"},
                              {"Valuta", "VALUTA"}});
}

QLineEdit* casella(const char* nome, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    return e;
}

}  // namespace

// One dialog is shared by all callers, so its members outlive a closing. Apri therefore sets its
// state again at each opening.
FGestListini& FGestListini::instance() { return ui::SharedInstance<FGestListini>::get(); }

FGestListini::FGestListini(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database) {
    setWindowTitle(QStringLiteral("Gestione listini"));
    resize(1000, 700);
    m_grigliaListini = new ui::BoundGrid(this);
    m_grigliaListini->setObjectName(QStringLiteral("DbGList"));
    m_grigliaListini->setAllowAddNew(false);
    m_grigliaListini->setAllowDelete(false);
    m_grigliaListini->setColumns(ColonneListini());
    // Moving to another head, by the grid or by setPosition, reaches listinoCambiato through this
    // signal, which reloads the rows below.
    connect(&m_listini, &db::DataSource::positionChanged, this, [this] { listinoCambiato(); });

    m_frmList = new QWidget(this);
    auto* tasti = new QVBoxLayout(m_frmList);
    const char* didascalie[] = {"&Aggiungi", "&Elimina", "&Modifica", "Operazioni Listino"};
    for (int i = 0; i < 4; ++i) {
        m_pulsList[i] = new QPushButton(QString::fromUtf8(didascalie[i]), m_frmList);
        m_pulsList[i]->setObjectName(QStringLiteral("PulsList%1").arg(i));
        // The index is captured by value because the loop variable is gone by the time of the
        // click. puls gives buttons 0 and 1 a second meaning while a head is being edited.
        connect(m_pulsList[i], &QPushButton::clicked, this, [this, i] { puls(i); });
        tasti->addWidget(m_pulsList[i]);
    }
    m_pulsList[3]->setToolTip(QStringLiteral("Aggiornamento, modifica, stampa ..."));
    auto* pulsChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    pulsChiudi->setObjectName(QStringLiteral("PulsChiudi"));
    connect(pulsChiudi, &QPushButton::clicked, this, [this] { chiudi(); });
    tasti->addWidget(pulsChiudi);
    tasti->addStretch();

    auto* sopra = new QHBoxLayout;
    auto* grpListini = new QGroupBox(QStringLiteral("Listini Definiti"), this);
    auto* l = new QVBoxLayout(grpListini);
    l->addWidget(m_grigliaListini);
    l->addWidget(creaTestata());
    sopra->addWidget(grpListini, 1);
    sopra->addWidget(m_frmList);
    sopra->addWidget(creaOperazioni());

    m_grigliaProdotti = new ui::BoundGrid(this);
    m_grigliaProdotti->setObjectName(QStringLiteral("DbgProd"));
    m_grigliaProdotti->setAllowAddNew(false);
    m_grigliaProdotti->setAllowDelete(false);
    m_grigliaProdotti->setColumns(ColonneProdotti());
    m_grigliaProdotti->hooks().headClick = [this](int c) { ordina(c); };
    // A click on a heading sorts; the decimals of the amount columns are asked on a right click.
    m_gestNDec = new common::clsGestNDec(this);
    m_gestNDec->Inizializza(m_grigliaProdotti, m_grigliaProdotti->horizontalHeader(),
                            QStringLiteral("|7|13|15|16|"),
                            common::clsGestNDec::Innesco::MenuContestuale);
    // Runs when a cell is about to change. RegolaCella judges the text from the field's type on
    // this kind of list. Its message is shown whether or not the value is accepted, and its value
    // replaces what was typed, so the grid stores the adjusted form.
    m_grigliaProdotti->hooks().beforeColUpdate = [this](ui::CellUpdate& u) {
        const QString campo = QLatin1String(ColonneListino()[u.column].campo);
        const bool principale = Principale(idCorrente());
        const EsitoCella e = RegolaCella(u.column, TipoCampoListino(db(), campo, principale),
                                         u.newValue.toString(),
                                         TipoDatoListino(db(), campo, principale));
        if (!e.messaggio.isEmpty()) ui::prompter().msgBox(e.messaggio, ui::vbOKOnly);
        u.cancel = !e.accetta;
        u.newValue = e.valore;
    };
    // Rows edited in the grid are stamped with the time of the change. The field is looked up
    // first because fieldIndex is negative when the recordset has no LASTUPDATE.
    m_grigliaProdotti->hooks().beforeUpdate = [](db::Recordset& rs) {
        if (rs.fieldIndex(QStringLiteral("LASTUPDATE")) >= 0)
            rs.setValue(QStringLiteral("LASTUPDATE"), vb::Clock::instance().now());
    };
    // Notes of the current row through the product notes dialog, from the grid's context menu.
    m_grigliaProdotti->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grigliaProdotti, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        // Without a current row there is nothing to attach notes to, so no menu opens.
        if (!m_prodotti.isOpen() || m_prodotti.recordset().absolutePosition() < 0) return;
        QMenu menu(this);
        QAction* note = menu.addAction(QStringLiteral("Note"));
        // The requested point is in viewport coordinates, so the viewport has to map it.
        // Dismissing the menu returns null, which differs from note and ends here.
        if (menu.exec(m_grigliaProdotti->viewport()->mapToGlobal(at)) != note) return;
        masterdata::Notepro::instance().Apri(m_prodotti.recordset());
        m_prodotti.refresh();
    });
    m_grpProdotti = new QGroupBox(QStringLiteral("Prodotti Associati al listino"), this);
    auto* p = new QVBoxLayout(m_grpProdotti);
    auto* ricerca = new QHBoxLayout;
    m_txtRic = casella("txtRic", this);
    ricerca->addWidget(m_txtRic);
    const char* cerche[] = {"... per Codice", "... per  Descrizione"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(cerche[i]), this);
        b->setObjectName(QStringLiteral("PulsRic%1").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cerca(i); });
        ricerca->addWidget(b);
    }
    auto* layoutGriglia = new QPushButton(QStringLiteral("Layout"), this);
    layoutGriglia->setObjectName(QStringLiteral("PulsMenu"));
    layoutGriglia->setToolTip(QStringLiteral("Attivazione Colonne"));
    // The key "LC_Listini" and the column string are the same ones Apri passes to FLGrid::Imposta.
    // Change them in both places, so that the layout chosen here and the one applied on opening
    // stay the same.
    connect(layoutGriglia, &QPushButton::clicked, this, [this] {
        QString vista;
        common::FLGrid::Apri(m_grigliaProdotti, QStringLiteral("LC_Listini"),
                             QStringLiteral("*0|*1|"), vista);
    });
    ricerca->addWidget(layoutGriglia);
    auto* elimina = new QPushButton(QStringLiteral("&Elimina Articoli"), this);
    elimina->setObjectName(QStringLiteral("PulsProd1"));
    connect(elimina, &QPushButton::clicked, this, [this] { eliminaArticoli(); });
    ricerca->addWidget(elimina);
    m_lFiltro = new QLabel(QStringLiteral("Articoli Filtrati"), this);
    m_lFiltro->setObjectName(QStringLiteral("LFiltro"));
    m_lFiltro->setStyleSheet(QStringLiteral("color: red"));
    m_lFiltro->hide();
    ricerca->addWidget(m_lFiltro);
    m_tmFiltro = new QTimer(this);
    m_tmFiltro->setInterval(500);
    // Each tick flips the label, so it blinks half a second on and half a second off.
    // CaricaProdotti starts and stops the timer according to the filter.
    connect(m_tmFiltro, &QTimer::timeout, this,
            [this] { m_lFiltro->setVisible(!m_lFiltro->isVisible()); });
    p->addLayout(ricerca);
    p->addWidget(m_grigliaProdotti, 1);
    // The products' navigation caption: the current row's position, empty with no row.
    m_lNavProdotti = new QLabel(this);
    m_lNavProdotti->setObjectName(QStringLiteral("LNavProdotti"));
    p->addWidget(m_lNavProdotti);
    // absolutePosition counts from 0 and is negative without a row: position 0 reads "Articolo n.
    // 1". It listens to both signals, because a replaced recordset changes the row as much as a
    // move does.
    const auto posizione = [this] {
        const int n = m_prodotti.isOpen() ? m_prodotti.recordset().absolutePosition() : -1;
        m_lNavProdotti->setText(n < 0 ? QString() : QStringLiteral("Articolo n. ") + QString::number(n + 1));
    };
    connect(&m_prodotti, &db::DataSource::positionChanged, this, posizione);
    connect(&m_prodotti, &db::DataSource::recordsetChanged, this, posizione);
    m_pBar = new QProgressBar(this);
    m_pBar->hide();
    // A load's cancel, shown beside the bar while the load runs.
    m_annullaCarica = new QPushButton(QStringLiteral("Annulla"), this);
    m_annullaCarica->setObjectName(QStringLiteral("CmdAnnullaCarica"));
    m_annullaCarica->hide();
    auto* barra = new QHBoxLayout;
    barra->addWidget(m_pBar, 1);
    barra->addWidget(m_annullaCarica);
    p->addLayout(barra);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sopra);
    layout->addWidget(m_grpProdotti, 1);
}

// A database given to the constructor wins; with a null pointer the dialog works on the program's
// main one. Every query goes through here, so no method should use m_db directly.
db::Database& FGestListini::db() { return m_db ? *m_db : common::DbPrincipale; }

// Builds the head's edit form, hidden until ImpostaModoModifica shows it in place of the heads
// grid. The combos stay empty here; CaricaTabelle fills them at each opening.
QWidget* FGestListini::creaTestata() {
    m_frmEdit = new QFrame(this);
    m_frmEdit->setObjectName(QStringLiteral("FrmEdit"));
    auto* form = new QFormLayout;
    m_txtIdInt = casella("TxtIdInt", m_frmEdit);
    m_txtDescr = casella("TxtDescr", m_frmEdit);
    m_txtDtDal = casella("TxtDtDal", m_frmEdit);
    m_txtDtAl = casella("TxtDtAl", m_frmEdit);
    m_txtNDec = casella("TxtNDec", m_frmEdit);
    m_txtNDec->setToolTip(QStringLiteral(
        "Numero di decimali con cui verranno gestini gli importi in valuta per il listino"));
    // editingFinished comes on Enter or on leaving the box, so a date is completed before
    // confermaTestata reads it. The pointer is captured by value because the loop variable does
    // not last.
    for (QLineEdit* data : {m_txtDtDal, m_txtDtAl})
        connect(data, &QLineEdit::editingFinished, this,
                [data] { data->setText(common::CompletaData(data->text())); });
    m_cmbVal = new QComboBox(m_frmEdit);
    m_cmbVal->setObjectName(QStringLiteral("DbCmbVal"));
    form->addRow(QStringLiteral("ID_Interno"), m_txtIdInt);
    form->addRow(QStringLiteral("Descrizione"), m_txtDescr);
    form->addRow(QStringLiteral("Validità dal"), m_txtDtDal);
    form->addRow(QStringLiteral("al"), m_txtDtAl);
    form->addRow(QStringLiteral("Valuta"), m_cmbVal);
    form->addRow(QStringLiteral("Num.Decimali"), m_txtNDec);
    auto* ass = new QGroupBox(QStringLiteral("Associazioni Listino"), m_frmEdit);
    auto* g = new QGridLayout(ass);
    for (int i = 0; i < kNumeroAssociazioni; ++i) {
        m_chkAss[i] = new QCheckBox(QString::fromUtf8(AssociazioniListino()[i].caption), ass);
        m_chkAss[i]->setObjectName(QStringLiteral("ChkAss%1").arg(i));
        m_cmbAss[i] = new QComboBox(ass);
        m_cmbAss[i]->setObjectName(QStringLiteral("DbCmbAss%1").arg(i));
        // Only the last association accepts free text. ImpostaCampi treats the same index apart,
        // so the two conditions must change together.
        m_cmbAss[i]->setEditable(i == kNumeroAssociazioni - 1);
        m_cmbAss[i]->setEnabled(false);
        // The combo starts disabled to match an unticked box; from then on the tick alone opens
        // and closes it.
        connect(m_chkAss[i], &QCheckBox::toggled, m_cmbAss[i], &QWidget::setEnabled);
        g->addWidget(m_chkAss[i], i, 0);
        g->addWidget(m_cmbAss[i], i, 1);
    }
    auto* h = new QHBoxLayout(m_frmEdit);
    h->addLayout(form);
    h->addWidget(ass);
    m_frmEdit->hide();
    return m_frmEdit;
}

// Reloads the heads and both kinds of combo. The lists are cleared first because the shared dialog
// comes through here at each opening and would otherwise pile up duplicates.
void FGestListini::CaricaTabelle() {
    m_listini.setRecordset(db().openRecordset(masterdata::QueryListini()));
    m_grigliaListini->setDataSource(&m_listini);
    m_cmbVal->clear();
    for (db::Recordset v = db().openRecordset(QLatin1String(kQueryValute),
                                              db::RecordsetType::Snapshot);
         !v.eof(); v.moveNext())
        m_cmbVal->addItem(v.value("VALUTA").toString());
    for (int i = 0; i < kNumeroAssociazioni; ++i) {
        const Associazione& a = AssociazioniListino()[i];
        m_cmbAss[i]->clear();
        db::Recordset rs = db().openRecordset(QLatin1String(a.sorgente), db::RecordsetType::Snapshot);
        // The item shows one field and carries the key as its data. ImpostaCampi finds the item by
        // that key, and confermaTestata hands both text and key to the check.
        for (; !rs.eof(); rs.moveNext())
            m_cmbAss[i]->addItem(rs.value(QLatin1String(a.mostrato)).toString(),
                                 rs.value(QLatin1String(a.chiave)));
    }
    if (m_listini.recordset().recordCount() > 0) m_listini.moveFirst();
    // Called directly because with no heads there is no move to signal, and the window title still
    // has to be reset.
    listinoCambiato();
}

// True only when the heads are open, not empty and placed on a row, which is what reading a field
// needs. The const_cast is there to reach recordset() from a const method; nothing is changed
// through it.
bool FGestListini::haListino() const {
    const db::Recordset& rs = const_cast<db::DataSource&>(m_listini).recordset();
    return rs.isOpen() && rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

// An empty string stands for no current list.
QString FGestListini::idCorrente() const {
    if (!haListino()) return {};
    return const_cast<db::DataSource&>(m_listini).recordset().value("ID_INTERNO").toString();
}

void FGestListini::listinoCambiato() {
    if (!haListino()) {
        setWindowTitle(QStringLiteral("Gestione listini"));
        return;
    }
    const QString descr = m_listini.recordset().value("DESCR").toString();
    setWindowTitle("Gestione listini - [" + descr + "]");
    m_grpProdotti->setTitle("Prodotti del Listino << " + descr + " >>");
    // During an edit only the titles follow the head; the rows are not reloaded. Code that ends an
    // edit must therefore clear m_modifica before calling this, as puls and confermaTestata do.
    if (m_modifica) return;
    CaricaProdotti();
    const QString formato = FormatoDecimaliListino(common::RicavaDecimaliListino(db(), idCorrente()));
    // Each column is taken as a copy and put back with only numberFormat changed, so its caption
    // and field survive. It is repeated for each list because the decimals belong to the list.
    for (int c : kColonneDecimaliListino) {
        ui::GridColumn col = m_grigliaProdotti->columns().value(c);
        col.numberFormat = formato;
        m_grigliaProdotti->setColumn(c, col);
    }
}

// Opens the current list's rows with the sort and filter held in the members, so a caller changes
// those first and then calls this. Without a list it leaves the grid as it is.
void FGestListini::CaricaProdotti() {
    if (!haListino()) return;
    ui::WaitCursor clessidra;
    m_prodotti.setRecordset(
        ApriRigheListino(db(), idCorrente(), m_colonnaOrdine, m_discendente, m_filtro));
    m_grigliaProdotti->setDataSource(&m_prodotti);
    // Not RecordCount: a long list is counted only when the grid scrolls past its first rows.
    if (m_prodotti.recordset().recordCountUpTo(1) > 0) m_prodotti.moveFirst();
    if (m_filtro.isEmpty()) {
        // The timer stops before the label is hidden, or a later tick would show it again.
        m_tmFiltro->stop();
        m_lFiltro->hide();
    } else if (!m_tmFiltro->isActive()) {
        m_tmFiltro->start();
    }
}

// The one switch between browsing and editing a head. Buttons 0 and 1 change caption here and
// meaning in puls, both from the same flag, so m_modifica should not be set elsewhere. The rows
// stay visible but disabled, so the list cannot be changed underneath the edit.
void FGestListini::ImpostaModoModifica(bool modifica) {
    m_pulsList[0]->setText(modifica ? QStringLiteral("Ok") : QStringLiteral("&Aggiungi"));
    m_pulsList[1]->setText(modifica ? QStringLiteral("Annulla") : QStringLiteral("&Elimina"));
    m_pulsList[2]->setEnabled(!modifica);
    m_pulsList[3]->setVisible(!modifica);
    m_frmEdit->setVisible(modifica);
    m_grigliaListini->setVisible(!modifica);
    m_grigliaProdotti->setEnabled(!modifica);
    m_modifica = modifica;
}

void FGestListini::ImpostaCampi() {
    // With no list to read, the form is filled as for a new one. The recordset's fields are then
    // never touched, here or in the data helper.
    const bool nuovo = m_nuovo || !haListino();
    db::Recordset& rs = m_listini.recordset();
    const auto data = [&](const char* campo) {
        const QVariant v = nuovo ? QVariant() : rs.value(campo);
        // Null gives an empty box, not an invalid date.
        return v.isNull() ? QString() : v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    };
    m_txtIdInt->setText(nuovo ? QString() : rs.value("ID_INTERNO").toString());
    m_txtDescr->setText(nuovo ? QString() : rs.value("DESCR").toString());
    m_txtNDec->setText(nuovo ? QStringLiteral("2") : rs.value("NUMDEC").toString());
    m_cmbVal->setCurrentText(nuovo ? QString() : rs.value("VALUTA").toString());
    m_txtDtDal->setText(data("VAL_DA"));
    m_txtDtAl->setText(data("VAL_AL"));
    // The tick is not stored: it follows from the field holding a value. For the fixed lists
    // findData gives -1 for an unknown key, which leaves the combo without a selection; the last
    // one shows its text even when no item matches.
    for (int i = 0; i < kNumeroAssociazioni; ++i) {
        const QString v = nuovo ? QString() : rs.value(AssociazioniListino()[i].campo).toString();
        m_chkAss[i]->setChecked(!v.isEmpty());
        const int indice = m_cmbAss[i]->findData(v);
        if (i == kNumeroAssociazioni - 1) m_cmbAss[i]->setCurrentText(v);
        else m_cmbAss[i]->setCurrentIndex(v.isEmpty() ? -1 : indice);
    }
    // The main list keeps its description, dates and currency and can have no associations, so
    // those are locked. The decimals stay open to change.
    const bool principale = !nuovo && Principale(idCorrente());
    for (QWidget* w : {static_cast<QWidget*>(m_txtDtDal), static_cast<QWidget*>(m_txtDtAl),
                       static_cast<QWidget*>(m_cmbVal), static_cast<QWidget*>(m_txtDescr)})
        w->setEnabled(!principale);
    for (int i = 0; i < kNumeroAssociazioni; ++i) {
        // Unticking also disables the combo beside it, through the toggled signal.
        if (principale) m_chkAss[i]->setChecked(false);
        m_chkAss[i]->setEnabled(!principale);
    }
}

void FGestListini::puls(int indice) {
    // While editing, 0 confirms and 1 cancels; other indexes do nothing. Cancelling leaves edit
    // mode first, so that listinoCambiato reloads the rows.
    if (m_modifica) {
        if (indice == 0) confermaTestata();
        else if (indice == 1) ImpostaModoModifica(false), listinoCambiato();
        return;
    }
    switch (indice) {
    case 0:
        // Set before ImpostaCampi, which reads it to choose between blank boxes and the current
        // head.
        m_nuovo = true;
        ImpostaModoModifica(true);
        ImpostaCampi();
        m_txtIdInt->setEnabled(true);
        break;
    case 1:
        if (haListino() && EliminaListino(db(), idCorrente(), ui::prompter())) {
            // Lands on the row before the deleted one, or on the first: position 4 gives 3, and 0
            // stays 0. It is worked out before refresh, which may move the position.
            const int pos = std::max(m_listini.position() - 1, 0);
            m_listini.refresh();
            if (m_listini.recordset().recordCount() > 0) m_listini.setPosition(pos);
            listinoCambiato();
        }
        break;
    case 2:
        if (!haListino()) return;
        m_nuovo = false;
        ImpostaCampi();
        // The ID can be typed only for a new list. The rows in LISTINI_DETT refer to their list by
        // it, so changing it on an existing head would detach them.
        m_txtIdInt->setEnabled(false);
        ImpostaModoModifica(true);
        break;
    case 3:
        m_frmList->hide();
        m_frmAgg->show();
        m_frmAgg->setFocus();
        operazioneScelta();  // the list heads may have changed since
        break;
    }
}

// Hands the boxes over as typed, so checking them is left to ValidaTestataListino. Edit mode ends
// only on success; after a refusal the form stays open with its text.
void FGestListini::confermaTestata() {
    TestataListinoEdit t{m_txtIdInt->text(), m_txtDescr->text(), m_txtDtDal->text(),
                         m_txtDtAl->text(), m_cmbVal->currentText(), m_txtNDec->text()};
    for (int i = 0; i < kNumeroAssociazioni; ++i) {
        t.spuntata[i] = m_chkAss[i]->isChecked();
        t.testo[i] = m_cmbAss[i]->currentText();
        t.chiave[i] = m_cmbAss[i]->currentData().toString();
    }
    std::optional<ErroreTestata> errore;
    if (!ValidaTestataListino(db(), t, m_nuovo, vb::Clock::instance().now(), ui::prompter(),
                              errore)) {
        // A refusal that carries no error has no message to show, so the user simply returns to
        // the form.
        if (!errore) return;
        ui::prompter().msgBox(errore->messaggio, ui::vbInformation);
        // The order must match the values of errore->focus, which is used as the index: 0 is the
        // description, 4 the ID, 5 the decimals.
        QWidget* focus[] = {m_txtDescr, m_txtDtDal, m_txtDtAl, m_cmbVal, m_txtIdInt, m_txtNDec};
        QWidget* w = focus[static_cast<int>(errore->focus)];
        // A box may be locked, such as the ID of an existing list, and then cannot take the focus.
        if (w->isVisible() && w->isEnabled()) w->setFocus();
        return;
    }
    const QString id = t.idInterno.trimmed();
    ImpostaModoModifica(false);
    m_listini.refresh();
    // The head is found again by its ID because its place may differ after the refresh.
    // setPosition then moves the data source along, so the grid follows.
    if (m_listini.recordset().findFirst("ID_INTERNO=" + db::jetText(id)))
        m_listini.setPosition(m_listini.recordset().absolutePosition());
    listinoCambiato();
}

// Closes with a result. True means a product row was current, and its code, supplier and list go
// back through Apri; without one, those members keep the values the caller passed in.
void FGestListini::chiudi() {
    const bool riga = m_prodotti.isOpen() && m_prodotti.recordset().absolutePosition() >= 0;
    if (m_modifica) {
        // Declining leaves the dialog open with the edit untouched; accepting drops what was
        // typed.
        if (ui::prompter().msgBox(QStringLiteral("Il listino è in fase di modifica.\rUscire ?"),
                                  ui::vbYesNo + ui::vbInformation) != ui::vbYes)
            return;
        ImpostaModoModifica(false);
    }
    m_risultato = riga;
    if (riga) {
        db::Recordset& rs = m_prodotti.recordset();
        // The field names depend on the kind of list, so the prefix has to come from the current
        // one. The values are copied now because done empties the recordset.
        const QString p = PrefissoRiga(idCorrente());
        m_cdPro = rs.value(p + "CODICE").toString();
        m_cdDitta = rs.value(p + "FORNITORE").toString();
        m_idList = idCorrente();
    }
    accept();
}

void FGestListini::ordina(int colonna) {
    // A row that cannot be saved stops the sort, since the reload would throw away what was typed.
    if (!m_grigliaProdotti->commitRow()) return;
    // A second click on a heading reverses it. Another heading keeps the current direction: after
    // column 2 descending, a click on 5 sorts 5 descending.
    if (colonna == m_colonnaOrdine) m_discendente = !m_discendente;
    else m_colonnaOrdine = colonna;
    CaricaProdotti();
}

void FGestListini::cerca(int quale) {
    if (!m_prodotti.isOpen()) return;
    const QString campo = quale == 0 ? QStringLiteral("CODICE") : QStringLiteral("DESCR");
    const QString testo = m_txtRic->text().trimmed();
    // recordCountUpTo(1) asks only whether there is a row, without counting a long list.
    if (testo.isEmpty() || m_prodotti.recordset().recordCountUpTo(1) == 0) return;
    // The search moves the recordset itself; setPosition then passes the new place to the data
    // source, so the grid and the caption follow.
    if (CercaArticolo(m_prodotti.recordset(), campo, testo))
        m_prodotti.setPosition(m_prodotti.recordset().absolutePosition());
    else
        ui::prompter().msgBox(QStringLiteral("Articolo non trovato."), ui::vbOKOnly);
}

// Runs the dialog modally. The three arguments go in as the caller's values and come back as the
// chosen row; they are meaningful as a choice only when the result is true.
bool FGestListini::Apri(QString& pCdPro, QString& pCdDitta, QString& pidList) {
    // Cleared first, so that leaving by Escape or the window's own button does not return the
    // answer of an earlier opening.
    m_risultato = false;
    ui::GridColumn articolo = m_grigliaProdotti->columns().value(2);
    // Set at each opening because the shared dialog may outlive a change of the setting. It comes
    // before FLGrid::Imposta, which then works on the final columns.
    articolo.caption = settings::ParametriIni.SettoreTessile
                           ? QStringLiteral("Articolo")
                           : QString::fromUtf8(ColonneListino()[2].caption);
    m_grigliaProdotti->setColumn(2, articolo);
    QString vista;
    common::FLGrid::Imposta(m_grigliaProdotti, QStringLiteral("LC_Listini"), QStringLiteral("*0|*1|"),
                            vista);
    m_cdPro = pCdPro;
    m_cdDitta = pCdDitta;
    m_idList = pidList;
    // Each opening starts ascending, while the sort column is left as it was last time.
    m_discendente = false;
    CaricaTabelle();
    ImpostaModoModifica(false);
    operazioneScelta();
    exec();
    pCdPro = m_cdPro;
    pCdDitta = m_cdDitta;
    pidList = m_idList;
    return m_risultato;
}

// Every way out of a QDialog ends here: accept, reject, Escape or closing the window. The pending
// row is saved, or discarded if it cannot be, while the grid still has its data.
void FGestListini::done(int result) {
    if (!m_grigliaProdotti->commitRow()) m_grigliaProdotti->cancelRow();
    m_tmFiltro->stop();
    // The grids let go of their sources before the recordsets are replaced by empty ones, so
    // neither is left showing rows that are being closed. The next Apri opens them again.
    m_grigliaProdotti->setDataSource(nullptr);
    m_grigliaListini->setDataSource(nullptr);
    m_prodotti.setRecordset(db::Recordset());
    m_listini.setRecordset(db::Recordset());
    QDialog::done(result);
}

}  // namespace ordivo::pricing
