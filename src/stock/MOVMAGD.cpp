// The document window: the header boxes write into the caller's recordset as they are left; the
// rows grid writes each cell at once with MOVMAGDLogic's guards around it.
#include "stock/MOVMAGD.h"

#include "stock/NoteDDT.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/ProgramState.h"
#include "documents/linetools/FSELPROD.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/UnhandledError.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QTimeZone>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::stock {

namespace {

// The rows grid refuses to start editing the code, description or quantity of a posted row.
class GrigliaMovimenti : public ui::BoundGrid {
public:
    using ui::BoundGrid::BoundGrid;

protected:
    // NoEditTriggers and CurrentChanged are let through to the base, so plain presses and moves
    // across a posted row raise no message. For other triggers the first three columns, up to
    // RigaQuantita, are checked against the STATO cell of the same row. Returning false keeps the
    // editor from opening; price, discount and cost do not go through this check.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (trigger != NoEditTriggers && trigger != CurrentChanged && dataSource() &&
            index.isValid() && index.column() <= RigaQuantita) {
            const QModelIndex stato = model()->index(index.row(), RigaStato);
            if (!ModificaConsentita(stato.data().toString(), index.column())) {
                ui::prompter().msgBox(QString::fromUtf8(kRigaContabilizzata));
                return false;
            }
        }
        return ui::BoundGrid::edit(index, trigger, event);
    }
};

// A length of 0 leaves Qt's default limit in place.
QLineEdit* casella(QWidget* parent, const char* nome, int lunghezza = 0) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QLatin1String(nome));
    if (lunghezza > 0) t->setMaxLength(lunghezza);
    return t;
}

// A null date becomes an empty box, and other values are shown as day/month/year.
QString dataTesto(const QVariant& v) {
    if (v.isNull()) return {};
    return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// One window is shared by its callers, so state from the previous document has to be reset in Apri
// and carica.
MOVMAGD& MOVMAGD::instance() { return ui::SharedInstance<MOVMAGD>::get(); }

MOVMAGD::MOVMAGD(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("MOVMAGD"));
    setWindowTitle(QStringLiteral("Movimenti in dettaglio"));
    setModal(true);
    resize(980, 700);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(creaTestata());
    layout->addWidget(creaRighe(), 1);
    layout->addWidget(creaPannelloDdt());
    // The delivery note panel is built together with the rest but starts hidden; carica hides it
    // again for each document.
    m_panddt->hide();
}

db::Database& MOVMAGD::db() { return m_db ? *m_db : common::DbPrincipale; }
// Valid only while m_testata is set, which Apri does for the time the document is open. Handlers
// that can run outside that time must test the pointer first.
db::Recordset& MOVMAGD::testata() { return m_testata->recordset(); }

QWidget* MOVMAGD::creaTestata() {
    auto* w = new QGroupBox(this);
    auto* g = new QGridLayout(w);
    m_ecaus = casella(w, "Ecaus");
    m_ecaus->setReadOnly(true);
    m_opzione[0] = new QRadioButton(QStringLiteral("Cliente"), w);
    m_opzione[1] = new QRadioButton(QStringLiteral("Ditta"), w);
    m_opzione[0]->setObjectName(QStringLiteral("Option1_0"));
    m_opzione[1]->setObjectName(QStringLiteral("Option1_1"));
    m_ecodcf = casella(w, "ECodcf");
    m_enumdoc = casella(w, "ENumdoc");
    m_ecodcf->setReadOnly(true);  // the key of the rows: changed only through a new document
    m_enumdoc->setReadOnly(true);
    m_edatdoc = casella(w, "EdatDoc", 10);
    m_edata = casella(w, "Edata", 10);
    m_rifint = casella(w, "RifInt", 15);
    m_ldocrif = new QLabel(QStringLiteral("Riferimento"), w);
    m_ldocrif->setObjectName(QStringLiteral("LDocRif"));
    m_numord = casella(w, "NUMORD", 15);
    m_ecaustrasp = casella(w, "Ecaustrasp", 50);
    m_easpetto = casella(w, "Easpetto", 50);
    m_encolli = casella(w, "ENcolli", 10);
    m_evettore = casella(w, "Evettore", 50);
    m_edataini = casella(w, "Edataini", 10);
    m_eoraini = casella(w, "Eoraini", 5);
    m_agenzia = new QComboBox(w);
    m_agenzia->setObjectName(QStringLiteral("DbCmbAgz"));
    m_agenzia->setToolTip(QStringLiteral("Selezionare l'agente che gestisce il cliente"));
    m_destinazione = new QComboBox(w);
    m_destinazione->setObjectName(QStringLiteral("DBCombo4"));
    m_indcli = new QLabel(w);
    m_indcli->setObjectName(QStringLiteral("indcli"));
    m_loccli = new QLabel(w);
    m_loccli->setObjectName(QStringLiteral("loccli"));
    int r = 0;
    // Adds one grid row of up to two label and control pairs and moves r on. A null second label
    // or control leaves its cell free for something placed by hand.
    auto riga = [&](const char* a, QWidget* wa, const char* b, QWidget* wb) {
        g->addWidget(new QLabel(QString::fromUtf8(a), w), r, 0);
        g->addWidget(wa, r, 1);
        if (b) g->addWidget(new QLabel(QString::fromUtf8(b), w), r, 2);
        if (wb) g->addWidget(wb, r, 3);
        ++r;
    };
    riga("Causale:", m_ecaus, nullptr, nullptr);
    // The first row was added without a second pair, which leaves columns 2 and 3 free for the two
    // options.
    g->addWidget(m_opzione[0], 0, 2);
    g->addWidget(m_opzione[1], 0, 3);
    riga("Codice:", m_ecodcf, "Doc. Num:", m_enumdoc);
    riga("Data doc.:", m_edatdoc, "Data:", m_edata);
    riga("Rif. Interno:", m_rifint, nullptr, m_numord);
    // The label is placed by hand because carica changes its text with the document's origin. riga
    // has already moved r on, hence r - 1: after four rows r is 4 and the label goes into row 3.
    g->addWidget(m_ldocrif, r - 1, 2);
    riga("Caus. trasp.:", m_ecaustrasp, "Aspetto est:", m_easpetto);
    riga("N. colli:", m_encolli, "Dati vettore:", m_evettore);
    riga("Data inizio:", m_edataini, "Ora inizio:", m_eoraini);
    riga("Agenzia:", m_agenzia, "Destinazione Cliente:", m_destinazione);
    g->addWidget(m_indcli, r, 1);
    g->addWidget(m_loccli, r, 3);
    ++r;
    auto* frame = new QGroupBox(w);
    frame->setObjectName(QStringLiteral("FrameFat"));
    auto* f = new QHBoxLayout(frame);
    m_fatturata = casella(frame, "Text4");
    m_numfatt = casella(frame, "Text5");
    m_datafat = casella(frame, "Text6");
    for (QLineEdit* t : {m_fatturata, m_numfatt, m_datafat}) t->setReadOnly(true);
    auto* pulsSblocca = new QPushButton(QStringLiteral("Sblocca"), frame);
    pulsSblocca->setObjectName(QStringLiteral("btsblocca"));
    f->addWidget(new QLabel(QStringLiteral("Fatturata:"), frame));
    f->addWidget(m_fatturata);
    f->addWidget(new QLabel(QStringLiteral("Fatt. Num.:"), frame));
    f->addWidget(m_numfatt);
    f->addWidget(new QLabel(QStringLiteral("In data:"), frame));
    f->addWidget(m_datafat);
    f->addWidget(pulsSblocca);
    g->addWidget(frame, r, 0, 1, 4);
    connect(pulsSblocca, &QPushButton::clicked, this, [this] { sblocca(); });

    // These boxes change one header field each. DATA and DATADOC are connected apart because a
    // change there goes through CambiaData and reopens the rows.
    for (auto [c, campo] : {std::pair{m_rifint, "RIFINT"}, {m_numord, "NUMORD"},
                            {m_ecaustrasp, "CAUSTRASP"}, {m_easpetto, "ASPETTO"},
                            {m_evettore, "VETTORE"}, {m_eoraini, "ORAINI"},
                            {m_encolli, "NCOLLI"}, {m_edataini, "DATAINI"}})
        collegaCasella(c, campo);
    connect(m_edata, &QLineEdit::editingFinished, this, [this] { onCambioData(m_edata, "DATA"); });
    connect(m_edatdoc, &QLineEdit::editingFinished, this,
            [this] { onCambioData(m_edatdoc, "DATADOC"); });
    connect(m_agenzia, &QComboBox::activated, this, [this](int i) {
        // The box index is also the index into m_agenzie, which carica fills in the same order.
        if (i < 0 || i >= m_agenzie.size()) return;
        if (testata().editMode() == db::EditMode::None) testata().edit();
        testata().setValue("AGENZIA", m_agenzie[i]);
    });
    connect(m_destinazione, &QComboBox::activated, this, [this](int i) {
        if (i < 0 || i >= m_destinazioni.size()) return;
        // An edit or addition already under way is kept; a new edit is opened only when there is
        // none.
        if (testata().editMode() == db::EditMode::None) testata().edit();
        testata().setValue("DEST", m_destinazioni[i].NUM);
        // The delivery note panel has its own destination box filled from the same list, so the
        // same index names the same destination. setCurrentIndex does not emit activated, so the
        // two boxes do not call each other in a loop.
        if (m_dbCmbDest) m_dbCmbDest->setCurrentIndex(i);
        mostraDestinazione();
    });
    return w;
}

// A box writes into the header as it is left, as a bound box did.
void MOVMAGD::collegaCasella(QLineEdit* c, const char* campo) {
    connect(c, &QLineEdit::editingFinished, this, [this, c, campo] {
        // editingFinished also fires when a box loses the focus while the window closes. By then
        // the header may have been saved or deleted, so nothing more is written.
        if (!m_testata || m_chiusa) return;
        db::Recordset& h = testata();
        QVariant valore = c->text();
        if (QLatin1String(campo) == u"NCOLLI") valore = vb::Val(c->text());
        if (QLatin1String(campo) == u"DATAINI") {
            // Text that is not a date stores null in DATAINI, without the message that
            // onCambioData gives for the other two dates.
            const std::optional<QDate> d = dataDaTesto(c->text());
            valore = d ? valoreData(*d) : QVariant();
        }
        // The field value stays pending in the recordset's edit; the header is stored by
        // SalvaTestata when the window closes.
        if (h.editMode() == db::EditMode::None) h.edit();
        h.setValue(campo, valore);
    });
}

QWidget* MOVMAGD::creaRighe() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    m_griglia = new GrigliaMovimenti(w);
    m_griglia->setObjectName(QStringLiteral("DBGrid1"));
    // The column order is a contract: the Riga... indexes, the kCampi table in beforeColUpdate and
    // the check in GrigliaMovimenti::edit all count on it. A column moved here has to move there
    // too.
    m_griglia->setColumns({{"Cod. Prodotto", "CODPRO"},
                           {"Descrizione", "DESCR"},
                           {"Quantità", "QTA", "Standard"},
                           {"Contabilizzato", "STATO", {}, true},
                           {"Prezzo", "PREZZO", "General Number"},
                           {"Scontistica", "SCONTOTESTO"},
                           {"Prezzo riferito a n° pezzi", "PRERIF"},
                           {"Costo", "COSTO", "Standard"}});
    m_griglia->setAllowUpdate(true);
    // Rows are added and deleted through the buttons, because aggiungi and elimina also refresh
    // the totals and run VerificaMultiDitta.
    m_griglia->setAllowAddNew(false);
    m_griglia->setAllowDelete(false);
    m_griglia->setDataSource(&m_righe);
    ui::GridHooks& h = m_griglia->hooks();
    // The hooks split the work on a cell: beforeColUpdate checks and may refuse the value,
    // afterColUpdate completes the row and the totals, and beforeUpdate gives the stock warning
    // before the row is written.
    h.beforeColUpdate = [this](ui::CellUpdate& c) { beforeColUpdate(c); };
    h.afterColUpdate = [this](int c) { afterColUpdate(c); };
    h.beforeUpdate = [this](db::Recordset& rs) { beforeUpdate(rs); };
    v->addWidget(m_griglia, 1);
    auto* sotto = new QHBoxLayout;
    m_tot = new QLabel(w);
    m_tot->setObjectName(QStringLiteral("Tot"));
    m_totp = new QLabel(w);
    m_totp->setObjectName(QStringLiteral("TotP"));
    m_check1 = new QCheckBox(QStringLiteral("Visualizza lista prodotti ad ogni nuovo inserimento"), w);
    m_check1->setObjectName(QStringLiteral("Check1"));
    sotto->addWidget(new QLabel(QStringLiteral("Importo totale"), w));
    sotto->addWidget(m_tot);
    sotto->addWidget(new QLabel(QStringLiteral("Tot. pezzi"), w));
    sotto->addWidget(m_totp);
    sotto->addWidget(m_check1);
    v->addLayout(sotto);
    auto* pulsanti = new QHBoxLayout;
    auto pulsante = [&](const char* nome, const char* testoP, const char* suggerimento) {
        auto* b = new QPushButton(QString::fromUtf8(testoP), w);
        b->setObjectName(QLatin1String(nome));
        if (suggerimento) b->setToolTip(QString::fromUtf8(suggerimento));
        pulsanti->addWidget(b);
        return b;
    };
    connect(pulsante("Aggiungi", "Aggiungi", "Nuovo movimento di magazzino"), &QPushButton::clicked,
            this, [this] { aggiungi(); });
    connect(pulsante("Elimina", "Elimina", "Elimina movimento"), &QPushButton::clicked, this,
            [this] { elimina(); });
    connect(pulsante("Fine", "Chiudi", nullptr), &QPushButton::clicked, this, [this] { chiudi(); });
    connect(pulsante("btNote", "Note", nullptr), &QPushButton::clicked, this, [this] {
        // The notes work on the header record, so they open only when a document is loaded and its
        // record is positioned.
        if (m_testata && !common::RecordNonPosizionato(&testata())) NoteDDT::Apri(testata(), this);
    });
    connect(pulsante("Stampa", "Stampa", "Stampa documento (DDT)"), &QPushButton::clicked, this,
            [this] { stampa(); });
    connect(pulsante("StEtic", "Etichetta", "Stampa etichetta"), &QPushButton::clicked, this,
            [this] { etichetta(); });
    v->addLayout(pulsanti);
    return w;
}

// Works on the caller's data source, held by pointer only until this call returns. The window is
// modal, so the caller gets control back after the document has been saved, deleted or left. An
// error while loading is reported and the window is not shown.
void MOVMAGD::Apri(db::DataSource& pRsDoc) {
    m_testata = &pRsDoc;
    // The flag is still set from the previous closing of the shared window; left so, the header
    // boxes would ignore what is typed.
    m_chiusa = false;
    try {
        if (!ProdottiPresenti(db())) {
            ui::prompter().msgBox(QStringLiteral(
                "Impossibile inserire movimenti di magazzino senza alcun prodotto definito"));
            // A pending edit or addition is dropped first, so the key read next and the deletion
            // concern the stored record.
            if (testata().editMode() != db::EditMode::None) testata().cancelUpdate();
            // A document that already has rows is kept: only an empty one goes.
            if (!RighePresenti(db(), chiaveDi(testata()))) {
                testata().deleteRecord();
                pRsDoc.refresh();
            }
            m_testata = nullptr;
            return;
        }
        carica();
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        m_testata = nullptr;
        return;
    }
    exec();
    m_testata = nullptr;
}

// Fills the window from the current header record. setText does not emit editingFinished and
// setCurrentIndex does not emit activated, so loading does not write back into the header.
void MOVMAGD::carica() {
    db::Recordset& h = testata();
    m_codiceParte = testo(h.value("COD"));
    const QString origine = testo(h.value("TIPODOCORIG"));
    m_ldocrif->setText(origine == u"O"   ? QStringLiteral("Rif. Ordine")
                       : origine == u"F" ? QStringLiteral("Rif. Fattura")
                                         : QStringLiteral("Riferimento"));
    // The header stays in editing while the window is open, and a header that is just being added
    // keeps its own mode.
    if (h.editMode() == db::EditMode::None) h.edit();
    m_ecaus->setText(testo(h.value("DESCR")));
    m_ecodcf->setText(m_codiceParte);
    m_enumdoc->setText(testo(h.value("NDOC")));
    m_edatdoc->setText(dataTesto(h.value("DATADOC")));
    m_edata->setText(dataTesto(h.value("DATA")));
    m_rifint->setText(testo(h.value("RIFINT")));
    m_numord->setText(testo(h.value("NUMORD")));
    m_ecaustrasp->setText(testo(h.value("CAUSTRASP")));
    m_easpetto->setText(testo(h.value("ASPETTO")));
    m_encolli->setText(testo(h.value("NCOLLI")));
    m_evettore->setText(testo(h.value("VETTORE")));
    m_edataini->setText(dataTesto(h.value("DATAINI")));
    m_eoraini->setText(testo(h.value("ORAINI")));
    m_fatturata->setText(testo(h.value("FATTURATA")));
    m_numfatt->setText(testo(h.value("NUMFATT")));
    m_datafat->setText(dataTesto(h.value("DATAFAT")));
    m_agenzia->clear();
    m_agenzie.clear();
    for (const Agenzia& a : ElencoAgenzie(db())) {
        m_agenzie << a.COD;
        m_agenzia->addItem(a.RAG);
    }
    // An agency code that is not in the list gives -1, which leaves the box without a choice.
    m_agenzia->setCurrentIndex(int(m_agenzie.indexOf(testo(h.value("AGENZIA")))));
    m_righe.setRecordset(ApriRighe(db(), chiaveDi(h)));
    m_griglia->refresh();
    caricaDestinazioni();
    // The document belongs to a client when CF is C; any other value selects "Ditta", and the
    // destination box is then disabled.
    const bool cliente = testo(h.value("CF")) == u"C";
    m_opzione[cliente ? 0 : 1]->setChecked(true);
    m_destinazione->setEnabled(cliente);
    m_check1->setChecked(true);
    m_panddt->hide();
    ImpostaStampato(h.value("STAMPATO").toBool());
    m_progD->setText(testo(h.value("PROGDIT")));
    m_progA->setText(testo(h.value("PROGAGZ")));
    const QString mezzo = testo(h.value("MEZZOTRASP"));
    // The third option is the default and is replaced only when DITTADDT is filled in and
    // MEZZOTRASP is C or E. With MEZZOTRASP at C and DITTADDT empty, the third option stays
    // checked.
    m_mezzo[2]->setChecked(true);
    if (!testo(h.value("DITTADDT")).isEmpty()) {
        if (mezzo == u"C") m_mezzo[0]->setChecked(true);
        else if (mezzo == u"E") m_mezzo[1]->setChecked(true);
    }
    // mostraTotali leaves the labels alone when there is no total, so the figures of the previous
    // document have to be cleared first.
    m_tot->clear();
    m_totp->clear();
    mostraTotali();
}

void MOVMAGD::caricaDestinazioni() {
    db::Recordset& h = testata();
    m_destinazioni = ElencoDestinazioni(db(), testo(h.value("CF")), m_codiceParte);
    const int dest = h.value("DEST").toInt();
    // Stays -1 when no destination has the header's number, which leaves both boxes without a
    // choice. If a number occurred twice, the last one would be taken.
    int scelta = -1;
    for (QComboBox* c : {m_destinazione, m_dbCmbDest}) {
        c->clear();
        for (int i = 0; i < m_destinazioni.size(); ++i) {
            c->addItem(m_destinazioni[i].RAG);
            if (m_destinazioni[i].NUM == dest) scelta = i;
        }
        c->setCurrentIndex(scelta);
    }
    mostraDestinazione();
}

void MOVMAGD::mostraDestinazione() {
    const int i = m_destinazione->currentIndex();
    // An index of -1 or one past the list clears both address labels.
    const bool c = i >= 0 && i < m_destinazioni.size();
    m_indcli->setText(c ? m_destinazioni[i].IND : QString());
    m_loccli->setText(c ? m_destinazioni[i].LOC : QString());
}

void MOVMAGD::mostraTotali() {
    const std::optional<Totali> t = AggiornaTotali(m_righe.recordset());
    // Without a result the labels keep their last figures.
    if (!t) return;
    m_tot->setText(FormatoTotale(t->importo));
    m_totp->setText(FormatoTotale(t->pezzi));
}

// The grid shows what the hooks wrote once the write that raised them is over.
void MOVMAGD::aggiornaGriglia() {
    // A zero timer runs once control is back in the event loop. The rows may have been released in
    // the meantime, so the source is tested again before the refresh.
    QTimer::singleShot(0, this, [this] {
        if (m_righe.isOpen()) m_griglia->refresh();
    });
}

void MOVMAGD::onCambioData(QLineEdit* c, const char* campo) {
    if (!m_testata || m_chiusa) return;
    const std::optional<QDate> d = dataDaTesto(c->text());
    // The header is left untouched on an unreadable date, and the focus goes back to the box.
    if (!d) {
        ui::prompter().msgBox(QStringLiteral("data non valida"));
        c->setFocus();
        return;
    }
    const QVariant prima = testata().value(campo);
    // Leaving the box without changing the day stops here. Otherwise each passage through the
    // field would run CambiaData and reopen the rows.
    if (!prima.isNull() && prima.toDateTime().date() == *d) return;
    try {
        CambiaData(db(), testata(), campo, *d);
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        // After a failed change the box shows the header's value again instead of the text that
        // was refused.
        c->setText(dataTesto(testata().value(campo)));
        return;
    }
    c->setText(d->toString(QStringLiteral("dd/MM/yyyy")));
    // The rows are read again by the header's key after the change, so the grid does not go on
    // showing the recordset opened before it.
    m_righe.setRecordset(ApriRighe(db(), chiaveDi(testata())));
    m_griglia->refresh();
}

void MOVMAGD::beforeColUpdate(ui::CellUpdate& cella) {
    // Field names by grid column, in the order set in creaRighe; the range test below keeps the
    // index inside this table.
    static const char* const kCampi[] = {"CODPRO", "DESCR", "QTA", "STATO",
                                         "PREZZO", "SCONTOTESTO", "PRERIF", "COSTO"};
    if (cella.column < 0 || cella.column > RigaCosto) return;
    // The size comes from the field itself, so the check follows the limit of the open recordset.
    const int dimensione = m_righe.recordset().field(QLatin1String(kCampi[cella.column])).size;
    const EsitoCellaRiga e = ControllaCellaRiga(cella.column, cella.newValue, dimensione);
    if (!e.ok) {
        // A refusal without a message cancels the cell silently.
        if (!e.messaggio.isEmpty()) ui::prompter().msgBox(e.messaggio);
        cella.cancel = true;
        return;
    }
    // The grid stores the value returned by the check, which may differ from the text typed.
    cella.newValue = e.valore;
}

void MOVMAGD::afterColUpdate(int colonna) {
    if (colonna == RigaCodice) {
        db::Recordset& righe = m_righe.recordset();
        // The new code is already in the row at this point, and CompletaDaCodice uses it to fill
        // in the rest. For an unknown code the user is told and the remaining steps are skipped.
        if (!CompletaDaCodice(db(), righe, testo(righe.value("CODPRO")))) {
            ui::prompter().msgBox(QString::fromUtf8(kCodiceInesistente));
            return;
        }
        VerificaMultiDitta();
        // The refresh is put off because this hook runs inside the grid's own write.
        aggiornaGriglia();
    }
    // These three columns trigger a new calculation of the amount and the piece count.
    if (colonna == RigaQuantita || colonna == RigaPrezzo || colonna == RigaSconto) mostraTotali();
}

void MOVMAGD::beforeUpdate(db::Recordset& rs) {
    // The stock check applies when the row is written with the quantity column current. It only
    // informs: the row is written whatever the message says.
    if (m_griglia->col() != RigaQuantita) return;
    const std::optional<QString> avviso =
        AvvisoGiacenza(db(), testo(testata().value("SEGNO")), testo(rs.value("DITTA")),
                       testo(rs.value("CODPRO")), testo(rs.value("QTA")));
    if (avviso) ui::prompter().msgBox(*avviso, ui::vbInformation);
}

// Adds rows either from the product picker or as one empty row to fill in, depending on the check
// box. An error is reported and the grid and totals are refreshed all the same, since some rows
// may already have been added.
void MOVMAGD::aggiungi() {
    try {
        const TestataRiga t = testataRiga(testata());
        if (m_check1->isChecked()) {
            documents::picker::PickerContext ctx;
            ctx.idList = QString::fromLatin1(documents::picker::kListinoPrincipale);
            // The picker is limited to one firm when the document is a firm's; for a client it
            // gets no firm.
            if (m_opzione[1]->isChecked()) ctx.ditta = m_ecodcf->text();
            // False on the first request and true afterwards, since the flag is set once the
            // picker has returned.
            ctx.nonCaricare = m_pickerCaricato;
            const documents::picker::Risultato scelte =
                richiestaArticoli ? richiestaArticoli(ctx)
                                  : documents::FSELPROD::instance().RichiestaArticoli(ctx);
            m_pickerCaricato = true;
            if (AggiungiDaPicker(db(), m_righe.recordset(), t, scelte) > 0) VerificaMultiDitta();
        } else {
            AggiungiRigaVuota(m_righe.recordset(), t);
        }
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
    }
    // Read before the refresh, which can end the editing state; afterwards it would no longer tell
    // whether an empty row is waiting to be filled in.
    const bool inModifica = m_righe.recordset().editMode() == db::EditMode::Edit;
    m_griglia->refresh();
    if (inModifica && m_righe.recordset().recordCount() > 0) {
        // The empty row, last in the document's order, stays current and in editing.
        m_righe.moveLast();
        m_righe.recordset().edit();
    }
    mostraTotali();
    m_griglia->setFocus();
}

void MOVMAGD::elimina() {
    // A cell still being edited is abandoned first, so its unfinished value is not written into
    // the row about to be deleted.
    if (m_griglia->isEditing()) m_griglia->cancelRow();
    const EsitoEliminaRiga e = EliminaRiga(m_righe.recordset(), ui::prompter());
    // Any other outcome leaves rows and totals as they were, so only the focus is restored.
    if (e == EsitoEliminaRiga::Eliminata) {
        m_griglia->refresh();
        mostraTotali();
        VerificaMultiDitta();
    }
    m_griglia->setFocus();
}

bool MOVMAGD::VerificaMultiDitta() {
    // The qualified name is required: inside the class the plain name finds this method, which
    // takes no arguments, and hides the function of the namespace.
    return stock::VerificaMultiDitta(m_righe.recordset(), testata());
}

void MOVMAGD::sblocca() {
    // When the unlock does not go through, the boxes keep their text. Otherwise they are read
    // again from the header, because they are read-only and not bound to it.
    if (!Sblocca(testata(), ui::prompter())) return;
    m_fatturata->setText(testo(testata().value("FATTURATA")));
    m_numfatt->setText(testo(testata().value("NUMFATT")));
    m_datafat->setText(dataTesto(testata().value("DATAFAT")));
}

void MOVMAGD::chiudi() {
    // A row still being entered is dropped before counting, so a document whose only row was not
    // stored counts as empty.
    if (m_righe.recordset().editMode() != db::EditMode::None) m_righe.recordset().cancelUpdate();
    // At least one stored row keeps the document and saves its header; with none the user is told
    // and the header itself is deleted.
    if (m_righe.recordset().recordCount() > 0) {
        SalvaTestata(testata());
    } else {
        ui::prompter().msgBox(
            QStringLiteral("Non sono stati definiti articoli nel dettaglio ! Il documento verra' "
                           "cancellato."),
            ui::vbCritical);
        if (testata().editMode() != db::EditMode::None) testata().cancelUpdate();
        testata().deleteRecord();
        // The caller's source is refreshed so that it no longer stands on the deleted record.
        m_testata->refresh();
    }
    scarica();
    // Ends the exec() in Apri, which then lets go of the header.
    QDialog::accept();
}

// The close box leaves the document as it stands, what was typed into the header stored.
void MOVMAGD::reject() {
    // Escape arrives here too. The test avoids a save when no document is open or when it has
    // already been closed. A failed save is reported and the window closes anyway.
    if (m_testata && !m_chiusa) {
        try {
            SalvaTestata(testata());
        } catch (const ordivo::Error&) {
            ui::reportUnhandledError(std::current_exception(), ui::prompter());
        }
    }
    scarica();
    QDialog::reject();
}

void MOVMAGD::scarica() {
    // Set first, so that boxes losing the focus during the closing do not write into the header.
    m_chiusa = true;
    m_tmStampato->stop();
    // The shared window outlives the document, so its recordsets are replaced with empty ones here
    // instead of staying open until the next document.
    m_cedenti = db::Recordset();
    m_righe.setRecordset(db::Recordset());
}

}  // namespace ordivo::stock
