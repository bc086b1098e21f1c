// The browser's controls: where they sit, their captions and their initial state.
#include "documents/browser/FVisDoc.h"

#include "common/ProgramState.h"
#include "common/ucRedimFinestre.h"

#include "platform/ui/BoundGrid.h"
#include "platform/ui/SharedInstance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

// Builds the document browser's window in code and wires its filters so that changing one reloads
// the list. The constructor creates the controls, connects the commands and then sets the starting
// state, in that order, since each stage uses what the previous one made. Filter choices are
// gathered in m_st, and most handlers reload through caricaSeNonInCaricamento, while explicit
// requests such as the search button call CaricaDocumenti directly. Controls kept in arrays are
// named after their index, so an array's order ties together captions, object names and handlers.
QCheckBox* casella(QWidget* parent, const QString& nome, const QString& testo) {
    auto* c = new QCheckBox(testo, parent);
    c->setObjectName(nome);
    return c;
}

}  // namespace

FVisDoc& FVisDoc::instance() {
    return ui::SharedInstance<FVisDoc>::get();
}

// A null database selects common::DbPrincipale.
FVisDoc::FVisDoc(db::Database* database, QWidget* parent)
    : QDialog(parent), m_db(database ? *database : common::DbPrincipale) {
    setObjectName(QStringLiteral("FVisDoc"));
    setModal(false);
    costruisci();
    collegaComandi();
    // Runs with the signals already connected, so boxes ticked in there do fire their handlers;
    // m_iniziale marks that stretch.
    impostaIniziale();
}

FVisDoc::~FVisDoc() = default;

void FVisDoc::costruisci() {
    resize(1150, 720);
    auto* alto = new QGridLayout;
    FrmTipoDoc = new QGroupBox(this);
    FrmTipoDoc->setObjectName(QStringLiteral("FrmTipoDoc"));
    auto* tipi = new QVBoxLayout(FrmTipoDoc);
    static const char* const captions[] = {"Ordini", "Fatture", "Offerte"};
    // Parallel to captions: the button at index i stands for the letter at index i, so both arrays
    // must be reordered together.
    static const char* const lettere[] = {"O", "F", "P"};
    for (int i = 0; i < 3; ++i) {
        // The shared parent FrmTipoDoc is what makes the three buttons exclusive, as Qt groups
        // radio buttons by parent.
        OptTipoDoc[i] = new QRadioButton(QString::fromLatin1(captions[i]), FrmTipoDoc);
        OptTipoDoc[i]->setObjectName(QStringLiteral("OptTipoDoc_%1").arg(i));
        tipi->addWidget(OptTipoDoc[i]);
        const QString t = QString::fromLatin1(lettere[i]);
        connect(OptTipoDoc[i], &QRadioButton::toggled, this, [this, t](bool on) {
            // A change of type toggles two buttons, one off and one on. Acting only on the one
            // switched on gives a single load, made after the new type is set.
            if (!on) return;
            ImpostaTipoDocumento(t);
            caricaSeNonInCaricamento();
        });
    }
    alto->addWidget(FrmTipoDoc, 0, 0, 4, 1);
    costruisciSelezioni(*alto);
    costruisciPeriodo(*alto);
    costruisciOpzioni(*alto);

    DbGDoc = new ui::BoundGrid(this);
    DbGDoc->setObjectName(QStringLiteral("DbGDoc"));
    m_dtDoc.setParent(this);
    DbGDoc->setDataSource(&m_dtDoc);
    DbGDoc->setAllowAddNew(false);
    DbGDoc->setAllowDelete(false);
    // Only the paid commission (slot 16) is unlocked.
    DbGDoc->setAllowUpdate(true);
    DbGDoc->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DbGDoc, &QWidget::customContextMenuRequested, this, &FVisDoc::onMenuGriglia);
    // A header click first updates m_st for that column and then loads again, so its effect comes
    // from the new load and not from rearranging the rows shown.
    DbGDoc->hooks().headClick = [this](int colonna) {
        ClickIntestazioneVisDoc(m_st, colonna);
        CaricaDocumenti();
    };
    MnPu = new QMenu(this);
    MnPu->setObjectName(QStringLiteral("MnPu"));
    MnSel = MnPu->addAction(QStringLiteral("Seleziona"));
    MnSel->setObjectName(QStringLiteral("MnSel"));
    connect(MnSel, &QAction::triggered, this, &FVisDoc::Seleziona);

    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    // The stretch of 1 gives the grid all spare height; the filters above and the totals and
    // buttons below keep their own.
    l->addWidget(DbGDoc, 1);
    costruisciTotali(*l);
    costruisciPulsanti(*l);
    ucRedim = new common::ucRedimFinestre(this);
    ucRedim->setObjectName(QStringLiteral("ucRedim"));
    ucRedim->hide();
}

void FVisDoc::costruisciSelezioni(QGridLayout& g) {
    static const char* const captions[] = {
        "Cliente", "Ditta", "Agente", "Agenzia", "Solo ordini in ...", "Destinaz."};
    for (int i = 0; i < kNumSelezioni; ++i) {
        DbCmbSel[i] = new QComboBox(this);
        DbCmbSel[i]->setObjectName(QStringLiteral("DbCmbSel_%1").arg(i));
        DbCmbSel[i]->setMaxVisibleItems(20);
        // activated fires only for a choice made by the user, even of the entry already current,
        // whereas the handler below also sees changes made by code. When the user picks a
        // different entry, currentIndexChanged comes first, so the list reload is asked for before
        // CaricaDestinazioni runs.
        connect(DbCmbSel[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) {
            leggiSelezione(i);
            if (i == kSelCliente) CaricaDestinazioni();
        });
        connect(DbCmbSel[i], qOverload<int>(&QComboBox::currentIndexChanged), this, [this, i](int) {
            // Must come first: the lines below use m_st.sel[i], which has to describe the new
            // index. Without a row there is nothing to filter by, and the handler stops.
            leggiSelezione(i);
            if (!m_st.sel[i].haRiga) return;
            DbCmbSel[i]->setToolTip(m_st.sel[i].mostrato);
            // This combo counts only while its own option box is ticked, so choosing an entry with
            // the box clear starts no load.
            if (i == kSelStagione && !ChkOpz[kOpzStagione]->isChecked()) return;
            caricaSeNonInCaricamento();
        });
        // No selection box or grid place here: costruisciOpzioni puts this combo next to
        // ChkOpz[kOpzStagione], which switches it. Leaving before captions[i] is read also means
        // this index needs no caption.
        if (i == kSelStagione) continue;
        ChkSel[i] =
            casella(this, QStringLiteral("ChkSel_%1").arg(i), QString::fromLatin1(captions[i]));
        g.addWidget(ChkSel[i], i, 1);
        g.addWidget(DbCmbSel[i], i, 2);
        connect(ChkSel[i], &QCheckBox::toggled, this, [this, i](bool) { onChkSel(i); });
    }
}

void FVisDoc::costruisciPeriodo(QGridLayout& g) {
    ChkOpz[kOpzPeriodo] =
        casella(this, QStringLiteral("ChkOpz_0"), QStringLiteral("Seleziona periodo"));
    g.addWidget(ChkOpz[kOpzPeriodo], 0, 3);
    FrmPer = new QGroupBox(this);
    FrmPer->setObjectName(QStringLiteral("FrmPer"));
    auto* p = new QGridLayout(FrmPer);
    static const char* const captions[] = {"Anno", "Mese", "dal"};
    for (int i = 0; i < 3; ++i)
        ChkPer[i] =
            casella(FrmPer, QStringLiteral("ChkPer_%1").arg(i), QString::fromLatin1(captions[i]));
    UDAnno = new QSpinBox(FrmPer);
    UDAnno->setObjectName(QStringLiteral("UDAnno"));
    // The spin box holds any year set from code to these bounds too: 1975 would become 1980.
    UDAnno->setRange(1980, 2100);
    UDAnno->setSingleStep(1);
    LAnno = new QLabel(FrmPer);
    LAnno->setObjectName(QStringLiteral("LAnno"));
    CmbMese = new QComboBox(FrmPer);
    CmbMese->setObjectName(QStringLiteral("CmbMese"));
    CmbMese->addItems({"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio",
                       "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"});
    for (int k = 0; k < 2; ++k) {
        TxtData[k] = new QLineEdit(FrmPer);
        TxtData[k]->setObjectName(QStringLiteral("TxtData_%1").arg(k));
        TxtData[k]->setMaxLength(10);
        // Sends the field's events through this dialog's eventFilter before the field handles
        // them; the number fields are set up the same way.
        TxtData[k]->installEventFilter(this);
    }
    p->addWidget(ChkPer[0], 0, 0);
    p->addWidget(LAnno, 0, 1);
    p->addWidget(UDAnno, 0, 2);
    p->addWidget(ChkPer[1], 1, 0);
    p->addWidget(CmbMese, 1, 1, 1, 2);
    p->addWidget(ChkPer[2], 2, 0);
    p->addWidget(TxtData[0], 2, 1);
    p->addWidget(new QLabel(QStringLiteral("al"), FrmPer), 2, 2);
    p->addWidget(TxtData[1], 2, 3);
    // Takes rows 1 to 4 of column 3, below its own check box in row 0 and clear of row 6, where
    // costruisciOpzioni lays the currency line across columns 1 to 3.
    g.addWidget(FrmPer, 1, 3, 4, 1);
    // Comes last because the period's controls must exist before they can be connected.
    collegaPeriodo();
}

void FVisDoc::costruisciOpzioni(QGridLayout& g) {
    auto* o = new QGridLayout;
    // Boxes 1 to 3 are created without text and go in rows 0 to 2; index 0 is the period box,
    // already made by costruisciPeriodo.
    for (int i = 1; i <= 3; ++i) {
        ChkOpz[i] = casella(this, QStringLiteral("ChkOpz_%1").arg(i), {});
        o->addWidget(ChkOpz[i], i - 1, 0, 1, 3);
    }
    ChkOpz[kOpzNumero] =
        casella(this, QStringLiteral("ChkOpz_4"), QStringLiteral("Solo dal Numero"));
    o->addWidget(ChkOpz[kOpzNumero], 3, 0);
    for (int k = 0; k < 2; ++k) {
        TxtNum[k] = new QLineEdit(this);
        TxtNum[k]->setObjectName(QStringLiteral("TxtNum_%1").arg(k));
        TxtNum[k]->setMaxLength(10);
        TxtNum[k]->installEventFilter(this);
        // Enter loads straight away; typing alone is not connected to a load here.
        connect(TxtNum[k], &QLineEdit::returnPressed, this, &FVisDoc::CaricaDocumenti);
    }
    o->addWidget(TxtNum[0], 3, 1);
    o->addWidget(TxtNum[1], 3, 2);
    ChkOpz[kOpzNonInviati] =
        casella(this, QStringLiteral("ChkOpz_5"), QStringLiteral("Visualizza solo NON inviati"));
    o->addWidget(ChkOpz[kOpzNonInviati], 4, 0, 1, 3);
    ChkOpz[kOpzProdotto] = casella(this, QStringLiteral("ChkOpz_6"),
                                   QStringLiteral("Solo contenenti il prodotto (codice):"));
    TxtProd = new QLineEdit(this);
    TxtProd->setObjectName(QStringLiteral("TxtProd"));
    TxtProd->setMaxLength(30);
    btExecFiltro = new QPushButton(QStringLiteral("Cerca"), this);
    btExecFiltro->setObjectName(QStringLiteral("btExecFiltro"));
    connect(btExecFiltro, &QPushButton::clicked, this, &FVisDoc::CaricaDocumenti);
    o->addWidget(ChkOpz[kOpzProdotto], 5, 0);
    o->addWidget(TxtProd, 5, 1);
    o->addWidget(btExecFiltro, 5, 2);
    ChkOpz[kOpzStagione] =
        casella(this, QStringLiteral("ChkOpz_7"), QStringLiteral("Solo della stagione"));
    o->addWidget(ChkOpz[kOpzStagione], 6, 0);
    // The combo was created by costruisciSelezioni, which therefore has to run before this method.
    o->addWidget(DbCmbSel[kSelStagione], 6, 1, 1, 2);
    ChkNoNoteCr =
        casella(this, QStringLiteral("ChkNoNoteCr"), QStringLiteral("Escludi note credito"));
    ChkOpzF = casella(this, QStringLiteral("ChkOpzF"),
                      QStringLiteral("Solo fatture con associata fattura  provvig."));
    ChkOpzNF = casella(this, QStringLiteral("ChkOpzNF"),
                       QStringLiteral("Solo fatture senza associata fattura  provvig."));
    o->addWidget(ChkNoNoteCr, 7, 0, 1, 3);
    o->addWidget(ChkOpzF, 8, 0, 1, 3);
    o->addWidget(ChkOpzNF, 9, 0, 1, 3);
    g.addLayout(o, 0, 4, 7, 1);
    FrmOpt = o;

    // These four have no fields depending on them, so a toggle only asks for a reload.
    for (int i : {1, 2, 3, kOpzNonInviati})
        connect(ChkOpz[i], &QCheckBox::toggled, this, &FVisDoc::caricaSeNonInCaricamento);
    // Ties an option box to the controls that give its value: they are enabled or disabled first,
    // then the list is reloaded. The inner lambda copies the list because it outlives this call.
    // It runs only when the box really changes, so the starting enabled state has to be set by
    // hand in impostaIniziale.
    const auto abilita = [this](int i, const QList<QWidget*>& controlli) {
        connect(ChkOpz[i], &QCheckBox::toggled, this, [this, controlli](bool on) {
            for (QWidget* w : controlli) w->setEnabled(on);
            caricaSeNonInCaricamento();
        });
    };
    abilita(kOpzNumero, {TxtNum[0], TxtNum[1]});
    abilita(kOpzProdotto, {TxtProd, btExecFiltro});
    abilita(kOpzStagione, {DbCmbSel[kSelStagione]});
    // Unlike the options above, these call CaricaDocumenti without passing through
    // caricaSeNonInCaricamento. Clearing them in impostaIniziale starts no load, as they are
    // already clear and emit nothing.
    for (QCheckBox* c : {ChkNoNoteCr, ChkOpzF, ChkOpzNF})
        connect(c, &QCheckBox::toggled, this, &FVisDoc::CaricaDocumenti);

    auto* valuta = new QHBoxLayout;
    valuta->addWidget(new QLabel(QStringLiteral("Mostra gli Importi in ..."), this));
    CmbValuta = new QComboBox(this);
    CmbValuta->setObjectName(QStringLiteral("CmbValuta"));
    valuta->addWidget(CmbValuta);
    ChkProv = casella(this, QStringLiteral("ChkProv"), QStringLiteral("Visualizza provvigioni"));
    valuta->addWidget(ChkProv);
    g.addLayout(valuta, 6, 1, 1, 3);
    connect(CmbValuta, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FVisDoc::caricaSeNonInCaricamento);
    // Shows or hides the commission totals without reloading. For invoices a tick shows both
    // pairs; for orders and offers only LTot[1] with Label2[1]. The labels are created later, in
    // costruisciTotali, which is fine because nothing toggles the box before then.
    connect(ChkProv, &QCheckBox::toggled, this, [this](bool on) {
        LTot[1]->setVisible(on);
        Label2[1]->setVisible(on);
        LTot[3]->setVisible(on && m_st.fatture());
        Label2[4]->setVisible(on && m_st.fatture());
    });
}

void FVisDoc::costruisciTotali(QBoxLayout& l) {
    auto* t = new QGridLayout;
    static const char* const captions[] = {"Totali", "Provvigioni", "N° documenti", "Importi",
                                           "Provv. effettivamente pagate"};
    for (int i = 0; i < 5; ++i) {
        // UTF-8 here because of the degree sign in "N° documenti"; fromLatin1 would turn its two
        // bytes into two characters.
        Label2[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));
    }
    for (int i = 0; i < 4; ++i) {
        LTot[i] = new QLabel(this);
        LTot[i]->setObjectName(QStringLiteral("LTot_%1").arg(i));
        LTot[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // A plain label is transparent; without this a background colour set in its palette would
        // not be painted.
        LTot[i]->setAutoFillBackground(true);
    }
    // Captions and totals do not share indexes: LTot[0] goes with Label2[3], LTot[1] with
    // Label2[1], LTot[2] with Label2[2] and LTot[3] with Label2[4], while Label2[0] heads the row.
    // Code that hides a total must hide its caption by this pairing.
    t->addWidget(Label2[0], 0, 0);
    t->addWidget(Label2[3], 0, 1);
    t->addWidget(LTot[0], 0, 2);
    t->addWidget(Label2[1], 0, 3);
    t->addWidget(LTot[1], 0, 4);
    t->addWidget(Label2[2], 0, 5);
    t->addWidget(LTot[2], 0, 6);
    t->addWidget(Label2[4], 0, 7);
    t->addWidget(LTot[3], 0, 8);
    ImgPag = new QLabel(QStringLiteral("(!)"), this);
    ImgPag->setObjectName(QStringLiteral("ImgPag"));
    LabIns = new QLabel(QStringLiteral("Insoluti !"), this);
    LabIns->setObjectName(QStringLiteral("LabIns"));
    // Both marks start hidden, and a hidden widget takes no room in the layout, so the row closes
    // up until one is shown.
    ImgPag->hide();
    LabIns->hide();
    t->addWidget(ImgPag, 0, 9);
    t->addWidget(LabIns, 0, 10);
    l.addLayout(t);
}

void FVisDoc::costruisciPulsanti(QBoxLayout& l) {
    auto* p = new QHBoxLayout;
    static const char* const captions[] = {
        "Aggiungi", "Elimina", "Stampa Ordini", "Totali Ordinato", "Pagamenti",
        "Chiudi",   "Invio",   "&Valuta",       "&Conteggia",      "Crea Copia"};
    // The index identifies the command, as in the tooltips below: 6 is "Invio", 7 "&Valuta", 8
    // "&Conteggia". A caption inserted in the middle would shift the tooltips to other buttons.
    // The ampersand makes the next letter the Alt shortcut.
    for (int i = 0; i < 10; ++i) {
        Puls[i] = new QPushButton(QString::fromLatin1(captions[i]), this);
        Puls[i]->setObjectName(QStringLiteral("Puls_%1").arg(i));
        p->addWidget(Puls[i]);
    }
    Puls[6]->setToolTip(QStringLiteral("Invio gruppo ordini via fax,e-mail..."));
    Puls[7]->setToolTip(QStringLiteral("Gestione fattore vonversione valuta..."));
    Puls[8]->setToolTip(QStringLiteral("Conteggia documenti"));
    PulsMenu = new QPushButton(QStringLiteral(">>"), this);
    PulsMenu->setObjectName(QStringLiteral("PulsMenu"));
    PulsMenu->setToolTip(QStringLiteral("Attivazione Colonne"));
    PulsFattProvv = new QPushButton(QStringLiteral("Associa Fattura Provv.Agenzia"), this);
    PulsFattProvv->setObjectName(QStringLiteral("PulsFattProvv"));
    PulsProvvAge = new QPushButton(QStringLiteral("Pagamento Provv. Sub Agente"), this);
    PulsProvvAge->setObjectName(QStringLiteral("PulsProvvAge"));
    btPagAv = new QPushButton(QStringLiteral("Pag. +"), this);
    btPagAv->setObjectName(QStringLiteral("btPagAv"));
    btPagAv->setToolTip(QStringLiteral("Scorre la lista di una pagina avanti"));
    bTPagInd = new QPushButton(QStringLiteral("Pag. -"), this);
    bTPagInd->setObjectName(QStringLiteral("bTPagInd"));
    bTPagInd->setToolTip(QStringLiteral("Scorre la lista di una pagina indietro"));
    // This order sets the places from left to right, with the page back button before the page
    // forward one.
    for (QPushButton* b : {PulsMenu, PulsFattProvv, PulsProvvAge, bTPagInd, btPagAv})
        p->addWidget(b);
    l.addLayout(p);
}

// The state of the controls when the window loads, before its set-up.
void FVisDoc::impostaIniziale() {
    m_iniziale = true;
    for (QCheckBox* c : ChkSel) c->setChecked(false);
    // Everything is cleared before the defaults are ticked, so the result does not depend on what
    // was set earlier.
    for (QCheckBox* c : ChkOpz) c->setChecked(false);
    for (QCheckBox* c : {ChkNoNoteCr, ChkOpzF, ChkOpzNF, ChkProv}) c->setChecked(false);
    // The window opens on a period given by year alone: month and date range stay clear, and their
    // fields are disabled below.
    ChkOpz[kOpzPeriodo]->setChecked(true);
    ChkPer[2]->setChecked(false);
    ChkPer[1]->setChecked(false);
    ChkPer[0]->setChecked(true);
    FrmPer->setEnabled(true);
    for (QCheckBox* c : ChkPer) c->setEnabled(true);
    UDAnno->setEnabled(true);
    // Kept in step with the three ChkPer boxes just enabled; changing one without the other would
    // make the record disagree with the window.
    m_perAbilitati = {true, true, true};
    // These two really change state, so each fires its reload handler while m_iniziale is still
    // true.
    ChkOpz[2]->setChecked(true);
    ChkOpz[3]->setChecked(true);
    // All selection boxes are clear, but clearing a clear box emits no signal, so their combos are
    // disabled here directly. The same holds for the search button and the date and number fields.
    for (QComboBox* c : DbCmbSel) c->setEnabled(false);
    for (QPushButton* b : {btExecFiltro}) b->setEnabled(false);
    for (QLineEdit* t : {TxtData[0], TxtData[1], TxtNum[0], TxtNum[1]}) t->setEnabled(false);
    // Cannot be ticked at the start, when no client has been picked yet; picking one runs
    // CaricaDestinazioni.
    ChkSel[kSelDestinazione]->setEnabled(false);
    ChkSel[kSelAgente]->setEnabled(true);
    CmbMese->setEnabled(false);
    TxtProd->setEnabled(true);
    // The same four labels that the ChkProv handler switches, hidden by hand because the box
    // starts clear and its handler has not run.
    for (int i : {1, 3}) LTot[i]->hide();
    for (int i : {1, 4}) Label2[i]->hide();
    m_st.FiltroCella.clear();
    // Lowered last, so that the whole set-up, signals included, happens under the flag.
    m_iniziale = false;
}

}  // namespace ordivo::documents
