// The relation panel is not bound: it shows a copy of the relation and "Conferma" hands the
// boxes to CLIDITTLogic, so a refused save leaves them as typed and Exit simply drops them.
#include "masterdata/clients/CLIDITT.h"

#include "common/ComandiScheda.h"
#include "common/ApriGuida.h"
#include "common/CalcolaIban.h"
#include "common/CentraForm.h"
#include "common/MascheraCampoAgente.h"
#include "common/ProgramState.h"
#include "masterdata/clients/Postit.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

// The order counts. m_tasti is used by index: 0 turns into "Conferma", 1 is "Modifica", and 1 to 4
// are hidden while editing, so "Exit" at 5 stays available.
const common::TastoScheda kTasti[] = {
    {"Aggiungi", "Aggiungi", "Imposta nuova relazione"}, {"Modifica", "Modifica", "Modifica relazione"},
    {"Elimina", "Elimina", "Elimina relazione"},         {"Stampa", "Stampa", "Stampa"},
    {"Help", "Help", "Help"},                            {"Exit", "Exit", "Exit"},
};

// Boxes of the panel: object name, field, input limit, label (empty: beside the previous one).
struct Casella {
    const char* nome;
    // Also the key of the box in m_caselle and of its value in a Relazione.
    const char* campo;
    int lunghezza;
    const char* etichetta;
};
// The order is the layout, since each label starts a new grid row. "Cin-Abi-Cab-C/C:" opens row 3
// with CINDEST in column 1, and the three unlabelled boxes after it take columns 2, 3 and 4.
const Casella kCaselle[] = {
    {"txtFields_0", "CODINT", 15, "Cod. attribuito"},
    {"txtFields_1", "BANCADEST", 100, "Banca / Agenzia"},
    {"Text5", "STATO_IBAN", 20, "Stato di appartenenza (per il calcolo dell' IBAN)"},
    {"Text4", "CINDEST", 1, "Cin-Abi-Cab-C/C:"},
    {"Text1", "ABIDEST", 8, ""},
    {"Text2", "CABDEST", 8, ""},
    {"Text3", "CCDEST", 50, ""},
    {"txtFields_15", "IBAN", 50, "IBAN:"},
    {"txtFields_4", "BIC", 50, "BIC:"},
    {"txtFields_3", "SCONTOTESTO", 30, "Sconti (cascata)"},
    {"txtFields_2", "SPEDIZ", 50, "Spedizione:"},
    {"txtFields_7", "SPEDIZ2", 50, ""},
    {"txtFields_8", "PROVAGE", 6, "Provv. agenzia"},
    {"txtFields_9", "PROVSUB", 6, "Provv. sub-agenti"},
    {"txtFields_11", "FIDOBASE", 30, "Fido :"},
    {"txtFields_5", "RESPCOMMMAND", 50, "Resp. commerciale mandato:"},
    {"txtFields_6", "RESPSALESUPP", 50, "Resp. sales support:"},
    {"txtFields_12", "SPED1", 50, "Modalità di spedizione per ordini"},
    {"txtFields_13", "SPED2", 50, "Modal. spedizione per campionature - Pz./Tipo - Tagli"},
};
// These fields are saved as numbers by leggiPannello and reformatted by regolaUscita when the user
// leaves the box.
const QStringList kCampiNumerici = {"PROVAGE", "PROVSUB", "FIDOBASE"};

// Null and invalid values become an empty text, so callers can use isEmpty to ask whether a field
// has content. Floating values go through vb::numberText instead of Qt's own conversion.
QString testo(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return vb::numberText(v.toDouble());
    return v.toString();
}

// Pale yellow marks a box open to editing, white one that is not.
void colora(QWidget* w, bool modifica) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, modifica ? QColor(255, 255, 192) : QColor(Qt::white));
    w->setPalette(p);
}

}  // namespace

CLIDITT& CLIDITT::instance() { return ui::SharedInstance<CLIDITT>::get(); }

// Builds the widgets without reading the client's data, which arrives with ApriQui. creaToolbar
// runs first because the layout below looks the bar up among the children.
CLIDITT::CLIDITT(db::Database* database, QWidget* parent) : QDialog(parent), m_db(database) {
    setObjectName(QStringLiteral("CLIDITT"));
    setWindowTitle(QStringLiteral("Relazione Cliente / Ditte"));
    resize(1000, 760);
    creaToolbar();
    auto* titolo = new QLabel(QStringLiteral("Operazioni sulle Relazioni Cliente - Ditta"), this);
    titolo->setObjectName(QStringLiteral("Titolo"));
    m_griglia = new ui::BoundGrid(this);
    m_griglia->setObjectName(QStringLiteral("grdDataGrid"));
    // The grid only chooses the firm; the relation is changed in the panel.
    m_griglia->setAllowUpdate(false);
    m_griglia->setDataSource(&m_forn);
    m_griglia->setColumns({{"Codice", "COD"}, {"Ragione sociale", "RAGSOC"},
                           {"Località", "LOC"}, {"Prov.", "PROV"}});
    // eventFilter uses the grid's first focus to open the note and its Tab key to enter the panel.
    m_griglia->installEventFilter(this);
    connect(&m_forn, &db::DataSource::positionChanged, this, [this] { mostraRelazione(); });
    auto* copia = new QPushButton(QStringLiteral("Duplica relazione"), this);
    copia->setObjectName(QStringLiteral("btCopiaRel"));
    connect(copia, &QPushButton::clicked, this, [this] { apriIncolla(); });
    auto* cambia = new QPushButton(QStringLiteral("Imposta per tutte le ditte"), this);
    cambia->setObjectName(QStringLiteral("btCambia1"));
    connect(cambia, &QPushButton::clicked, this, [this] { apriCambia(); });
    auto* data = new QLabel(QLocale(QLocale::Italian).toString(vb::today(), QLocale::LongFormat), this);
    data->setObjectName(QStringLiteral("Data"));
    auto* basso = new QHBoxLayout;
    basso->addWidget(copia);
    basso->addWidget(cambia);
    basso->addStretch(1);
    basso->addWidget(data);
    m_posizioneDitta = new QLabel(this);
    m_posizioneDitta->setObjectName(QStringLiteral("DataForn"));
    auto* destra = new QVBoxLayout;
    destra->addWidget(m_griglia, 1);
    destra->addWidget(m_posizioneDitta);
    destra->addWidget(creaPannello(), 2);
    destra->addWidget(creaSceltaDitta());
    destra->addWidget(creaCambia());
    destra->addWidget(creaIncolla());
    destra->addLayout(basso);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(creaAlbero());
    corpo->addLayout(destra, 1);
    auto* layout = new QVBoxLayout(this);
    // Found by object name, since creaToolbar keeps the actions but not the bar.
    layout->setMenuBar(findChild<QToolBar*>(QStringLiteral("Toolbar1")));
    layout->addWidget(titolo);
    layout->addLayout(corpo, 1);
    m_mnEli = new QMenu(QStringLiteral("Elimina"), this);
    m_mnEli->addAction(QStringLiteral("Elimina questa relazione"), this, [this] { eliminaRelazione(); })
        ->setObjectName(QStringLiteral("MnEliRel"));
    m_mnEli->addAction(QStringLiteral("Elimina tutte le relazioni"), this, [this] { eliminaTutte(); })
        ->setObjectName(QStringLiteral("MnEliAll"));
    m_mnStampa = new QMenu(QStringLiteral("Stampa"), this);
    m_mnStampa->addAction(QStringLiteral("Stampa questa relazione"), this, [this] { stampaRelazione(); })
        ->setObjectName(QStringLiteral("MnStaRel"));
    m_mnStampa->addAction(QStringLiteral("Stampa tutte le relazioni"), this, [this] { Stampa({}); })
        ->setObjectName(QStringLiteral("MnStaAll"));
}

CLIDITT::~CLIDITT() = default;

// Without a database given to the constructor, the window works on the main archive.
db::Database& CLIDITT::db() { return m_db ? *m_db : common::DbPrincipale; }

void CLIDITT::creaToolbar() {
    QToolBar* barra = common::createKeyedToolbar(
        this, {std::begin(kTasti), std::end(kTasti)}, [](const QString&) { return true; },
        [this](const QString& chiave) { Toolbar1_ButtonClick(chiave); }, std::nullopt);
    // Kept in the order of kTasti; a button inserted in the middle shifts the indexes used in
    // ImpostaModifica and mostraRelazione.
    m_tasti = barra->actions();
}

// Needs m_pannello to exist already. Entering the box in m_caselle under its field is enough to
// have mostraValori fill it and leggiPannello read it, apart from TRASPORTO_PERC, which both treat
// separately.
QLineEdit* CLIDITT::casella(const QString& nome, const QString& campo, int lunghezza) {
    auto* t = new QLineEdit(m_pannello);
    t->setObjectName(nome);
    t->setMaxLength(lunghezza);
    m_caselle.insert(campo, t);
    return t;
}

QComboBox* CLIDITT::lista(const QString& nome, const QString& campo) {
    auto* c = new QComboBox(m_pannello);
    c->setObjectName(nome);
    // A list without a field stays out of m_liste, so the general loops skip it; the price list is
    // created this way and handled through m_idListino.
    if (!campo.isEmpty()) m_liste.insert(campo, c);
    return c;
}

// Lays the boxes out from kCaselle, then adds the transport charge, the five lists and the notes.
// The running row number places everything except the IBAN button.
QGroupBox* CLIDITT::creaPannello() {
    m_pannello = new QGroupBox(this);
    m_pannello->setObjectName(QStringLiteral("FrmCliDit"));
    auto* g = new QGridLayout(m_pannello);
    int riga = -1, colonna = 0;
    for (const Casella& c : kCaselle) {
        QLineEdit* t = casella(QString::fromLatin1(c.nome), QString::fromLatin1(c.campo), c.lunghezza);
        if (*c.etichetta) {
            ++riga;
            colonna = 0;
            auto* e = new QLabel(QString::fromUtf8(c.etichetta), m_pannello);
            e->setObjectName(QStringLiteral("lbl_") + QString::fromLatin1(c.nome));
            g->addWidget(e, riga, colonna++);
        }
        g->addWidget(t, riga, colonna++);
        // Only the boxes that regolaUscita reformats are connected. The QByteArrayView comparison
        // looks at the characters, where comparing two char pointers would look at addresses.
        if (kCampiNumerici.contains(QString::fromLatin1(c.campo)) || c.campo == QByteArrayView("CODINT") ||
            c.campo == QByteArrayView("CINDEST"))
            connect(t, &QLineEdit::editingFinished, this, [this, t] { regolaUscita(t); });
    }
    m_caselle["FIDOBASE"]->setAlignment(Qt::AlignRight);
    m_caselle["SCONTOTESTO"]->setToolTip(QStringLiteral(
        "Gli sconti in cascata possono essere inseriti in sequenza col segno \"+\". Es: 15+5"));
    // Lets eventFilter refresh the tooltip with the whole account number when the box gets the
    // focus.
    m_caselle["CCDEST"]->installEventFilter(this);
    auto* iban = new QPushButton(QStringLiteral("Genera IBAN"), m_pannello);
    iban->setObjectName(QStringLiteral("btIban"));
    connect(iban, &QPushButton::clicked, this, [this] { generaIban(); });
    // Row 3 is the row of the bank codes, whose boxes end at column 4. A labelled box inserted
    // above it in kCaselle would require changing this number.
    g->addWidget(iban, 3, colonna = 5);
    ++riga;
    m_chkTrasp = new QCheckBox(QStringLiteral("% Trasporto"), m_pannello);
    m_chkTrasp->setObjectName(QStringLiteral("ChkTrasp"));
    m_trasporto = casella(QStringLiteral("txtFields_14"), QStringLiteral("TRASPORTO_PERC"), 6);
    connect(m_trasporto, &QLineEdit::editingFinished, this, [this] { regolaUscita(m_trasporto); });
    // clicked fires for the user but not for setChecked, so mostraValori calls trasportoCliccato
    // itself.
    connect(m_chkTrasp, &QCheckBox::clicked, this, [this] { trasportoCliccato(); });
    m_chkDirez = new QCheckBox(QStringLiteral("Cliente Direzionale (non applicare provv. subagenti )"), m_pannello);
    m_chkDirez->setObjectName(QStringLiteral("ChkDirez"));
    // toggled also fires when the program changes the box, but not when the state stays the same,
    // which is why mostraValori sets PROVSUB again.
    connect(m_chkDirez, &QCheckBox::toggled, this,
            [this](bool si) { m_caselle["PROVSUB"]->setEnabled(!si); });
    g->addWidget(m_chkTrasp, riga, 0);
    g->addWidget(m_trasporto, riga, 1);
    g->addWidget(m_chkDirez, riga, 2, 1, 3);
    const std::pair<const char*, const char*> liste[] = {
        {"Pagamento", "DBCombo1"}, {"Agente Assoc.:", "DBCombo2"}, {"Agenzia Assoc.:", "DBCombo3"},
        {"Listino :", "DbCmbList"}, {"Categoria :", "DbCmbCateg"}};
    // Runs parallel to the array above: the same index gives label, object name and field. The
    // empty entry at index 3 is the price list.
    const char* campi[] = {"PAGAM", "CODAGE", "COD_AGENZIA", "", "CAT_CLI"};
    for (int i = 0; i < 5; ++i) {
        ++riga;
        g->addWidget(new QLabel(QString::fromUtf8(liste[i].first), m_pannello), riga, 0);
        QComboBox* c = lista(QString::fromLatin1(liste[i].second), QString::fromLatin1(campi[i]));
        g->addWidget(c, riga, 1, 1, 3);
        if (i == 3) m_listino = c;
    }
    m_liste["CODAGE"]->setToolTip(QStringLiteral("Selezionare l'agente che gestisce il cliente"));
    m_liste["COD_AGENZIA"]->setToolTip(QStringLiteral("Selezionare l'agente che gestisce il cliente"));
    m_listino->setToolTip(QStringLiteral(
        "Selezionare un listino specifico se diverso dal principale o da altri automatismi"));
    m_liste["CAT_CLI"]->setToolTip(
        QStringLiteral("Selezionare la categoria a cui appartiene questo cliente per la ditta."));
    // activated comes only from a choice made by the user, so refilling the list or selecting an
    // entry in code leaves m_idListino alone.
    connect(m_listino, &QComboBox::activated, this, [this](int i) {
        if (m_inModifica) m_idListino = m_listino->itemData(i);
    });
    m_postit = new QPushButton(QStringLiteral("Note"), m_pannello);
    m_postit->setObjectName(QStringLiteral("BtPostIt"));
    connect(m_postit, &QPushButton::clicked, this, [this] { apriNota(); });
    // Here riga is the row of "Categoria :", so three rows up is "Agente Assoc.:"; the lists end
    // at column 3 and leave column 4 free.
    g->addWidget(m_postit, riga - 3, 4);
    ++riga;
    g->addWidget(new QLabel(QStringLiteral("Note:"), m_pannello), riga, 0);
    m_note = new QPlainTextEdit(m_pannello);
    m_note->setObjectName(QStringLiteral("txtFields_10"));
    g->addWidget(m_note, riga, 1, 1, 5);
    return m_pannello;
}


// The query must return the key first and the text second: for COD, DES the user sees DES and the
// item carries COD. The category query names the same column twice because the category is its own
// key.
void CLIDITT::riempi(QComboBox* box, const QString& sql, const QVariantList& parametri) {
    box->clear();
    try {
        db::Recordset rs = db().openRecordset(sql, db::RecordsetType::Snapshot, parametri);
        for (; !rs.eof(); rs.moveNext())
            box->addItem(rs.value(1).toString(), rs.value(0));
    } catch (const db::Error&) {
        // a list that cannot be read stays empty; the window still opens
    }
    // Qt selects the first item added to an empty box; without this reset that entry would look
    // like a choice already made.
    box->setCurrentIndex(-1);
}

// Needs m_codcli, because the first list depends on the client. The price list is absent here: it
// depends on the firm, and mostraRelazione fills it at each change of row.
void CLIDITT::caricaListe() {
    riempi(m_dittaLibera, SqlDitteLibere(), {m_codcli});
    riempi(m_liste["PAGAM"], QStringLiteral("SELECT COD, DES FROM MODPAGAM ORDER BY DES"));
    riempi(m_liste["CODAGE"], QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC"));
    riempi(m_liste["COD_AGENZIA"], QStringLiteral("SELECT COD, RAG FROM AGENZIA ORDER BY RAG"));
    riempi(m_liste["CAT_CLI"],
           QStringLiteral("SELECT CATEGORIA, CATEGORIA FROM CATEG ORDER BY CATEGORIA"));
}

void CLIDITT::Apri(const QString& pcodcli, const QString& pCodDit, int pmodo) {
    // Tested before Nuova, so a call without a client does not close a window already open.
    if (pcodcli.isEmpty()) return;
    Nuova().ApriQui(pcodcli, pCodDit, pmodo);
}

CLIDITT& CLIDITT::Nuova(db::Database* database) {
    // A window already shown is closed as Exit closes it; the next one starts afresh.
    if (ui::SharedInstance<CLIDITT>::loaded()) {
        CLIDITT& aperta = ui::SharedInstance<CLIDITT>::get();
        if (aperta.isVisible()) aperta.esci();
    }
    return ui::SharedInstance<CLIDITT>::get(database);
}

// Stores client, firm and mode before Caricamento, which reads all three. An unknown client
// returns without touching the current state or showing the window.
void CLIDITT::ApriQui(const QString& pcodcli, const QString& pCodDit, int pmodo) {
    if (pcodcli.isEmpty()) return;
    db::Recordset cli = db().openRecordset(
        QStringLiteral("SELECT CODICE, RAGSOC FROM CLIENTI WHERE CODICE = ?"),
        db::RecordsetType::Snapshot, {pcodcli});
    if (cli.eof()) return;
    // The code is taken from the table and not from the argument, so later queries use it as it is
    // stored.
    m_codcli = cli.value(0).toString();
    m_ragsoc = cli.value(1).toString();
    m_coddit = pCodDit;
    m_modo = pmodo;
    Caricamento();
    // Mode 1 is modal and returns to the caller only when the window is closed; other modes show
    // it and return at once.
    if (m_modo == 1) {
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
}

// Brings a window that may have been used before back to its starting state, then loads the
// client's firms.
void CLIDITT::Caricamento() {
    const bool tessile = settings::ParametriIni.SettoreTessile;
    // The two shipping boxes and their labels appear only with the textile setting; without them
    // the notes take the extra height.
    for (const char* n : {"SPED1", "SPED2"}) m_caselle[n]->setVisible(tessile);
    for (const char* n : {"lbl_txtFields_12", "lbl_txtFields_13"})
        if (auto* e = findChild<QLabel*>(QString::fromLatin1(n))) e->setVisible(tessile);
    m_note->setMinimumHeight(tessile ? 85 : 126);
    common::CentraForm(*this);
    // The value 1 marks the first focus of the grid still to come; eventFilter counts on from
    // here.
    m_fuocoGriglia = 1;
    // Holds mostraRelazione back while lists and edit state are being prepared. It must be cleared
    // before caricaDitte, which relies on mostraRelazione to fill the panel.
    m_inCaricamento = true;
    m_nuova.reset();
    caricaListe();
    setWindowTitle(TitoloCliDitt(m_ragsoc));
    ImpostaModifica(false);
    m_sceltaDitta->hide();
    m_cambia->hide();
    m_incolla->hide();
    m_inCaricamento = false;
    caricaDitte(m_coddit);
    m_postit->setEnabled(m_modo == 0);
}

// Reloads the related firms and makes one current. With firms A1, B2 and C3, "b2" gives position
// 1, an unknown or empty code gives 0, and a client without relations gives -1.
void CLIDITT::caricaDitte(const QString& coddit) {
    m_forn.setRecordset(db().openRecordset(SqlDitteRelazionate(), db::RecordsetType::Snapshot, {m_codcli}));
    m_griglia->refresh();
    db::Recordset& rs = m_forn.recordset();
    // A firm without a relation, or none, shows the first related firm.
    int posizione = rs.recordCount() > 0 ? 0 : -1;
    for (int i = 0; !coddit.isEmpty() && i < rs.recordCount(); ++i) {
        // The search moves the recordset of the data source itself; setPosition below puts it on
        // the chosen row even when nothing matched.
        rs.setAbsolutePosition(i);
        if (rs.value(QStringLiteral("COD")).toString().compare(coddit, Qt::CaseInsensitive) == 0) {
            posizione = i;
            break;
        }
    }
    if (posizione >= 0) {
        m_forn.setPosition(posizione);
        // The bookmark is that of the current row, so it is read after the position has been set.
        m_griglia->setBookmark(rs.bookmark());
    }
    // With no related firms the block above is skipped, and this call is what hides the panel and
    // empties the boxes.
    mostraRelazione();
}

QString CLIDITT::dittaCorrente() const {
    // The cast is there because recordset() is not const; the row is only read.
    auto& rs = const_cast<db::DataSource&>(m_forn).recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || rs.absolutePosition() < 0) return {};
    return rs.value(QStringLiteral("COD")).toString();
}

// Reads the relation of the current firm again and shows it, together with the price lists offered
// for that firm today.
void CLIDITT::mostraRelazione() {
    // While editing, a change of row must not overwrite the values typed.
    if (m_inCaricamento || m_inModifica) return;
    const QString ditta = dittaCorrente();
    // Cleared first, so a firm without a relation does not keep the one of the previous row.
    m_relazione.reset();
    if (!ditta.isEmpty()) m_relazione = LeggiRelazione(db(), m_codcli, ditta);
    const bool trovata = m_relazione.has_value();
    m_tasti[1]->setVisible(trovata);
    if (m_forn.position() >= 0) m_posizioneDitta->setText(QString::number(m_forn.position() + 1));
    m_pannello->setVisible(trovata);
    // Must come before mostraValori, which selects the price list entry; refilling afterwards
    // would remove the selection.
    riempi(m_listino, SqlListiniOfferti(vb::today()), {ditta});
    // An empty relation clears the boxes, so nothing of the previous firm remains in the hidden
    // panel.
    mostraValori(trovata ? *m_relazione : Relazione{});
    // Notes follow the current row only in mode 0; there a row without a note closes the one left
    // open.
    if (m_modo != 0) return;
    if (trovata && !testo(m_relazione->value("POSTIT")).isEmpty()) apriNota();
    else if (Postit::Loaded) Postit::Chiudi();
}

// Expects m_relazione to be set already, because trasportoCliccato takes the percentage from there
// and not from r.
void CLIDITT::mostraValori(const Relazione& r) {
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it)
        if (it.key() != u"TRASPORTO_PERC") it.value()->setText(testo(r.value(it.key())));
    // MatchFixedString ignores case, so a code stored as "ab1" still selects "AB1". A code not in
    // the list gives -1 and no selection, and leggiPannello then keeps the old value.
    for (auto it = m_liste.cbegin(); it != m_liste.cend(); ++it)
        it.value()->setCurrentIndex(it.value()->findData(r.value(it.key()), Qt::UserRole,
                                                         Qt::MatchFixedString));
    // The identifier is held apart from the list, so a price list no longer offered shows as no
    // selection but is still saved unchanged.
    m_idListino = r.value("ID_LISTINO");
    m_listino->setCurrentIndex(testo(m_idListino).isEmpty() ? -1 : m_listino->findData(m_idListino));
    m_note->setPlainText(testo(r.value("NOTE")));
    m_chkDirez->setChecked(r.value("CLIDIREZ").toInt() != 0);
    m_caselle["PROVSUB"]->setEnabled(!m_chkDirez->isChecked());
    // Null means no transport charge; a stored 0 still ticks the box.
    m_chkTrasp->setChecked(r.value("TRASPORTO_PERC").isValid() && !r.value("TRASPORTO_PERC").isNull());
    trasportoCliccato();
    // Replaces the text written by the general loop with the single precision one: 7.1 held as a
    // float and widened to double is 7.0999999..., not 7.1.
    for (const char* n : {"PROVAGE", "PROVSUB"})
        if (!r.value(n).isNull() && r.value(n).isValid())
            m_caselle[n]->setText(vb::singleText(r.value(n).toFloat()));
    // Comes last, so the masking applies to the final commission texts.
    mascheraProvvigioni();
}

// An agent's user never sees nor changes the commissions; other users follow the edit state.
void CLIDITT::mascheraProvvigioni() {
    if (!common::Login.UtenteLimitato) return;
    const common::UtenteAgente utente{true, common::Login.CodAgenteUtente};
    for (const char* n : {"PROVAGE", "PROVSUB"})
        common::MascheraCampoAgente(*m_caselle[n], utente, true, QString());
}

// Starts from the relation being created, or else the loaded one, and replaces only what the panel
// shows; other values, such as POSTIT, pass through to the save.
Relazione CLIDITT::leggiPannello() const {
    Relazione r = m_nuova ? *m_nuova : m_relazione.value_or(Relazione{});
    for (auto it = m_caselle.cbegin(); it != m_caselle.cend(); ++it) {
        if (it.key() == u"TRASPORTO_PERC") continue;
        const QString t = it.value()->text();
        if (kCampiNumerici.contains(it.key())) {
            const auto n = vb::parseNumber(t);
            // An empty or unreadable number is saved as 0, whereas an empty text box is saved as
            // null.
            r.insert(it.key(), n ? QVariant(*n) : QVariant(0.0));
        } else {
            r.insert(it.key(), t.isEmpty() ? QVariant() : QVariant(t));
        }
    }
    for (auto it = m_liste.cbegin(); it != m_liste.cend(); ++it)
        r.insert(it.key(), it.value()->currentIndex() < 0 ? r.value(it.key()) : it.value()->currentData());
    r.insert("ID_LISTINO", m_idListino);
    r.insert("NOTE", m_note->toPlainText().isEmpty() ? QVariant() : QVariant(m_note->toPlainText()));
    // Written as -1, the Jet value for true; mostraValori accepts any non-zero number.
    r.insert("CLIDIREZ", m_chkDirez->isChecked() ? -1 : 0);
    r.insert("TRASPORTO_PERC", ValoreTrasporto(m_chkTrasp->isChecked(), m_trasporto->text()));
    return r;
}

// Switches the whole window between viewing and editing. It does not reload or save values:
// callers do that before or after.
void CLIDITT::ImpostaModifica(bool flag) {
    // Only the caption changes; the key stays "Aggiungi", and Toolbar1_ButtonClick tells the two
    // uses apart by m_inModifica.
    m_tasti[0]->setText(flag ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    for (int i = 1; i <= 4; ++i) m_tasti[i]->setVisible(!flag);
    // The panel may be hidden because the current firm has no relation.
    if (flag) m_pannello->show();
    m_chkTrasp->setEnabled(flag);
    m_chkDirez->setEnabled(flag);
    // The current firm must stay the same while its values are being edited.
    m_griglia->setEnabled(!flag);
    for (QLineEdit* t : findChildren<QLineEdit*>()) {
        colora(t, flag);
        t->setReadOnly(!flag);
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        colora(c, flag);
        // These three lists belong to choices outside the relation's own fields, so they stay
        // usable when the panel is read-only.
        c->setEnabled(flag || c == m_campoCambia || c == m_valoreCambia || c == m_dittaLibera);
    }
    m_note->setReadOnly(!flag);
    colora(m_note, flag);
    // Repeated after the loop, which has just made the commission boxes writable along with the
    // others.
    mascheraProvvigioni();
    m_inModifica = flag;
}

void CLIDITT::Toolbar1_ButtonClick(const QString& chiave) {
    if (chiave == u"Aggiungi") {
        // The same button ends an edit, whether it was begun with "Aggiungi" or with "Modifica".
        if (m_inModifica) return conferma();
        ImpostaModifica(true);
        // ImpostaModifica has just coloured this list like the fields; it goes back to white.
        colora(m_dittaLibera, false);
        m_sceltaDitta->show();
    } else if (chiave == u"Modifica") {
        if (!m_relazione) return;
        ImpostaModifica(true);
    } else if (chiave == u"Elimina") {
        m_mnEli->popup(QCursor::pos());
    } else if (chiave == u"Stampa") {
        m_mnStampa->popup(QCursor::pos());
    } else if (chiave == u"Help") {
        common::ApriGuida(QStringLiteral("collegare_un_cliente_alle_mandanti.htm"));
    } else if (chiave == u"Exit") {
        esci();
    }
}

// Saves and goes back to viewing. With neither a new nor a loaded relation there is nothing to
// save, and it only ends the edit.
void CLIDITT::conferma() {
    if (m_nuova || m_relazione) {
        try {
            // The third argument tells a relation to be created from one to be updated.
            SalvaRelazione(db(), leggiPannello(), m_nuova.has_value(), vb::Clock::instance().now());
        } catch (const db::Error& e) {
            // Nothing was written: the user keeps the values typed and may correct them.
            ui::prompter().msgBox(QStringLiteral("Attenzione !!!") + QChar(13) +
                                      QStringLiteral("Errore di inserimento: ") + QString::fromUtf8(e.what()),
                                  ui::vbCritical);
            // Leaving here keeps m_nuova and the edit state, so the same "Conferma" can be tried
            // again.
            return;
        }
    }
    m_nuova.reset();
    m_sceltaDitta->hide();
    // Must precede caricaDitte: mostraRelazione does nothing while m_inModifica is set, and the
    // panel would keep the typed values.
    ImpostaModifica(false);
    // Reloaded because the list of firms still to be related depends on the relations just saved.
    caricaListe();
    caricaDitte({});
}

void CLIDITT::esci() {
    m_nuova.reset();
    if (m_inModifica) ImpostaModifica(false);
    m_sceltaDitta->hide();
    // The base class is called directly; this class's reject() leads back here and would recurse
    // without end.
    QDialog::reject();
}

// QDialog calls this for the Esc key, which therefore leaves the window exactly as "Exit" does.
void CLIDITT::reject() { esci(); }

void CLIDITT::closeEvent(QCloseEvent* event) {
    m_nuova.reset();
    if (m_inModifica) ImpostaModifica(false);
    if (Postit::Loaded) Postit::Chiudi();
    // QDialog::closeEvent calls reject() on a visible dialog, so esci runs as well and finds the
    // edit already ended.
    QDialog::closeEvent(event);
}

bool CLIDITT::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_caselle.value("CCDEST") && event->type() == QEvent::FocusIn)
        m_caselle["CCDEST"]->setToolTip(m_caselle["CCDEST"]->text());
    if (watched == m_griglia && event->type() == QEvent::FocusIn) {
        // Only the first focus after Caricamento matches, so going back to the grid later does not
        // open the note again.
        if (m_fuocoGriglia == 1 && m_modo == 0 && m_relazione &&
            !testo(m_relazione->value("POSTIT")).isEmpty())
            apriNota();
        ++m_fuocoGriglia;
    }
    if (watched == m_griglia && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab && m_pannello->isVisible()) {
        m_caselle["CODINT"]->setFocus();
        // Returning true consumes the Tab, so the grid does not act on it after the focus has
        // moved to the panel.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CLIDITT::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) Toolbar1_ButtonClick(QStringLiteral("Help"));
    else QDialog::keyPressEvent(event);
}

// Tidies a box when the user leaves it: codes by their own rule, the CIN in capitals, the rest as
// numbers. A box whose echo mode is not Normal is left alone, since its text is not shown as
// typed.
void CLIDITT::regolaUscita(QLineEdit* box) {
    if (box == m_caselle["CODINT"]) box->setText(RegolaCodInt(box->text()));
    else if (box == m_caselle["CINDEST"]) box->setText(box->text().toUpper());
    else if (box->echoMode() == QLineEdit::Normal) box->setText(RegolaNumero(box->text()));
}

void CLIDITT::trasportoCliccato() {
    const bool si = m_chkTrasp->isChecked();
    m_trasporto->setEnabled(si);
    // Ticking the box brings back the loaded percentage, not one typed earlier: unticking empties
    // the text, and leggiPannello passes the state of the tick to ValoreTrasporto with it.
    m_trasporto->setText(si ? TestoTrasporto(m_relazione ? m_relazione->value("TRASPORTO_PERC") : QVariant())
                            : QString());
}



}  // namespace ordivo::masterdata
