// The product picker window: price lists on one face, the product grid on the other. The grid
// reads the archive a page at a time; what the user types lives in the scratch database.
#include "documents/linetools/FSELPROD.h"

#include "documents/linetools/FListaProdOrd.h"
#include "masterdata/products/Prod.h"
#include "masterdata/products/RicPr.h"

#include "common/CentraForm.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/clsGestNDec.h"
#include "common/FLGrid.h"
#include "common/ProgramState.h"
#include "schema/ArchivePaths.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/RecordsetModel.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/UserStore.h"
#include "platform/ui/CellDelegate.h"
#include "platform/ui/GridValues.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SharedInstance.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ordivo::documents {

using namespace picker;

// The product grid's rows: only the quantity, free quantity and repeat count are typed, and
// each typed value goes through the window's checks into the working copy. A cell shows its
// column's number format; its editor starts from the value itself.
class FSELPROD::Model : public db::RecordsetModel {
public:
    Model(FSELPROD* window) : db::RecordsetModel(window), m_window(window) {}
    // Only the display text is formatted; the other roles get the stored value, so editing and
    // reading back do not depend on the decimals shown. Using value() instead of an index lets a
    // column without a format, or a list not yet filled, fall back to a default string.
    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant value = db::RecordsetModel::data(index, role);
        if (role != Qt::DisplayRole) return value;
        return ui::cellText(value, m_window->m_formati.value(index.column()));
    }
    // The flags are what restricts typing to three columns. scriviCella relies on this, as it
    // treats any column other than the two quantities as the repeat count.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        const int c = index.column();
        if (c == ColQuantita || c == ColOmaggio || c == ColRipetuto) f |= Qt::ItemIsEditable;
        return f;
    }
    // The result of scriviCella is passed on unchanged: false means the value was refused and
    // nothing was stored.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        return m_window->scriviCella(index.row(), index.column(), value);
    }

private:
    FSELPROD* m_window;
};

namespace {

// Every cell editor of the grid passes its keys through the window: "." arrives as ",", and
// Enter is the grid's own Enter (the quick pick), which stores the cell before anything else.
class KeyDelegate : public ui::CellDelegate {
public:
    // The window serves both as the delegate's parent and as the event filter for the editors it
    // creates; the callback is run on Enter.
    KeyDelegate(QObject* window, std::function<void()> invio)
        : ui::CellDelegate(window), m_window(window), m_invio(std::move(invio)) {}
    // The window's filter is added to each editor as it is created, which is how a typed "."
    // reaches FSELPROD::eventFilter. The base class may return no editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o,
                          const QModelIndex& i) const override {
        QWidget* editor = ui::CellDelegate::createEditor(parent, o, i);
        if (editor) editor->installEventFilter(m_window);
        return editor;
    }

protected:
    // Enter is consumed here so that the base delegate does not commit and close the editor by
    // itself. The callback, sceltaRapida, does the commit, because it must count the chosen codes
    // before the cell is stored.
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_invio();
                return true;
            }
        }
        return ui::CellDelegate::eventFilter(editor, event);
    }

private:
    QObject* m_window;
    std::function<void()> m_invio;
};

// The price lists, their validity dates written day, short month, year.
class ListModel : public db::RecordsetModel {
public:
    using db::RecordsetModel::RecordsetModel;
    // Only date-time values shown on screen are rewritten; texts, numbers and the other roles pass
    // through as they are.
    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant value = db::RecordsetModel::data(index, role);
        if (role != Qt::DisplayRole || value.typeId() != QMetaType::QDateTime) return value;
        return ui::cellText(value, "dd-mmm-yyyy");
    }
};

// Used with kFissi both when the window opens and by the column button, so the two calls must go
// on passing the same pair.
const char* const kListKey = "LC_SelProdotti";
const char* const kFissi = "*0|*6|";

QCheckBox* check(const QString& caption, const char* name, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

}  // namespace

FSELPROD& FSELPROD::instance() { return ui::SharedInstance<FSELPROD>::get(); }

FSELPROD::~FSELPROD() = default;

// Builds both faces, the lower pane and all connections once; data is loaded by apertura at each
// opening. Either database may be null, in which case mainDb and scratchDb supply one.
FSELPROD::FSELPROD(db::Database* main, db::Database* scratch, QWidget* parent)
    : QDialog(parent), m_main(main), m_scratch(scratch) {
    setObjectName("FSELPROD");
    setWindowTitle("Lista prodotti");
    ChkList = check("Listini", "ChkList", this);
    ChkGiac = check("Solo con giacenza > 0", "ChkGiac", this);
    ChkOrd = check(QString::fromUtf8("Solo già ordinati"), "ChkOrd", this);
    ChkStag = check("Filtro Stagione", "ChkStag", this);
    ChkListProd = check("Modifica Lista", "ChkListProd", this);
    ChkImmagini = check("Immagini", "ChkImmagini", this);
    auto* azzera = new QPushButton(QString::fromUtf8("Azzera quantità inserite"), this);
    azzera->setObjectName("btAzzera");
    auto* scheda = new QPushButton("Dettaglio Articoli", this);
    scheda->setObjectName("btNewProd");
    auto* avanti = new QPushButton("Pag. +", this);
    avanti->setObjectName("btPagAv");
    avanti->setToolTip("Scorre la lista di una pagina avanti");
    auto* indietro = new QPushButton("Pag. -", this);
    indietro->setObjectName("bTPagInd");
    indietro->setToolTip("Scorre la lista di una pagina indietro");
    auto* filters = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ChkList, ChkGiac, ChkOrd, ChkStag,
                                                       ChkListProd, ChkImmagini, azzera, scheda,
                                                       indietro, avanti})
        filters->addWidget(w);
    filters->addStretch(1);
    CmbRic = new QComboBox(this);
    CmbRic->setObjectName("CmbRic");
    CmbRic->addItems({"Codice", "Codice Rif.Cli.", "Codice Rif.Age.", "Cod. Fornitore",
                      "Descrizione", "Cod. Linea"});
    const char* const searches[] = {"&Ricerca", "R&icerca ancora ..."};
    filters->addWidget(CmbRic);
    for (int i = 0; i < 2; ++i) {
        PulsRic[i] = new QPushButton(searches[i], this);
        PulsRic[i]->setObjectName(QString("PulsRic_%1").arg(i));
        // Buttons in a dialog are auto-default unless told otherwise, and could take Enter; this
        // leaves Ok as the default button.
        PulsRic[i]->setAutoDefault(false);
        filters->addWidget(PulsRic[i]);
        connect(PulsRic[i], &QPushButton::clicked, this, [this, i] { Ricerca(i == 1); });
    }

    DbgProd = new QTableView(this);
    DbgProd->setObjectName("DbgProd");
    m_model = new Model(this);
    DbgProd->setModel(m_model);
    // An open editor sends Enter here through the delegate, and the grid itself sends it through
    // eventFilter, so both routes end in sceltaRapida.
    m_celle = new KeyDelegate(this, [this] { sceltaRapida(); });
    DbgProd->setItemDelegate(m_celle);
    DbgProd->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Key and focus events arrive at the view, mouse events at its viewport, so the filter is
    // needed on both.
    DbgProd->installEventFilter(this);
    // A child of the viewport, so that it can lie over the grid's cells.
    Tipoconf = new QComboBox(DbgProd->viewport());
    Tipoconf->setObjectName("Tipoconf");
    Tipoconf->addItems({"Confezioni", "Strati", "Pallet"});
    Tipoconf->hide();
    DbgProd->viewport()->installEventFilter(this);
    auto* frmList = new QWidget(this);
    frmList->setObjectName("FrmList");
    DbGList = new QTableView(frmList);
    DbGList->setObjectName("DbGList");
    DbGList->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbGList->setSelectionMode(QAbstractItemView::SingleSelection);
    DbGList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listModel = new ListModel(this);
    DbGList->setModel(m_listModel);
    auto* info = new QHBoxLayout;
    const char* const captions[] = {"Listino", "Valuta", "Valido Dal", "Al", "Stato"};
    for (int i = 0; i < 5; ++i) {
        info->addWidget(new QLabel(captions[i], frmList));
        LList[i] = new QLabel(frmList);
        LList[i]->setObjectName(QString("LList_%1").arg(i));
        LList[i]->setAutoFillBackground(true);
        info->addWidget(LList[i]);
    }
    info->addWidget(new QLabel("Associazioni", frmList));
    const char* const ass[] = {"Cli", "Grp", "Zn", "Cat", "Age", "Agz", "Dit", "Lin", "Stg"};
    for (int i = 0; i < 9; ++i) {
        LAssList[i] = new QLabel(ass[i], frmList);
        LAssList[i]->setObjectName(QString("LAssList_%1").arg(i));
        LAssList[i]->setAutoFillBackground(true);
        info->addWidget(LAssList[i]);
    }
    auto* listLayout = new QVBoxLayout(frmList);
    listLayout->addWidget(new QLabel("Listini ordinati in base alle associazioni impostate"));
    listLayout->addLayout(info);
    listLayout->addWidget(DbGList, 1);
    // The order of the pages matters: ApriSelListini selects 0 for the products and 1 for the
    // price lists.
    m_area = new QStackedWidget(this);
    m_area->addWidget(DbgProd);
    m_area->addWidget(frmList);

    auto* lower = new QWidget(this);
    Label1 = new QLabel("-", lower);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("-", lower);
    Label2->setObjectName("Label2");
    Picture1 = new QLabel(lower);
    Picture1->setObjectName("Picture1");
    Picture1->hide();
    auto* lowerLayout = new QHBoxLayout(lower);
    auto* hints = new QVBoxLayout;
    hints->addWidget(Label1);
    hints->addWidget(Label2);
    hints->addStretch(1);
    lowerLayout->addLayout(hints, 1);
    lowerLayout->addWidget(Picture1);
    LSplit = new QSplitter(Qt::Vertical, this);
    LSplit->setObjectName("LSplit");
    LSplit->addWidget(m_area);
    LSplit->addWidget(lower);
    LSplit->setChildrenCollapsible(false);

    Puls[0] = new QPushButton("&Ok", this);
    Puls[0]->setObjectName("Puls_0");
    Puls[0]->setDefault(true);
    Puls[1] = new QPushButton("Annulla", this);
    Puls[1]->setObjectName("Puls_1");
    PulsMenu = new QPushButton(">>", this);
    PulsMenu->setObjectName("PulsMenu");
    PulsMenu->setToolTip("Attivazione Colonne");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PulsMenu);
    buttons->addStretch(1);
    buttons->addWidget(Puls[0]);
    buttons->addWidget(Puls[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(LSplit, 1);
    layout->addLayout(buttons);
    resize(1000, 640);

    Tm = new QTimer(this);
    Tm->setSingleShot(true);
    Tm->setInterval(300);
    // The grid is hidden while the price lists are on top, so the focus is moved only if it can be
    // used.
    connect(Tm, &QTimer::timeout, this, [this] {
        if (DbgProd->isEnabled() && DbgProd->isVisible()) DbgProd->setFocus();
    });
    connect(Puls[0], &QPushButton::clicked, this, [this] { conferma(); });
    connect(Puls[1], &QPushButton::clicked, this, [this] { annulla(); });
    connect(PulsMenu, &QPushButton::clicked, this, [this] {
        QString view;
        common::FLGrid::Apri(DbgProd, kListKey, kFissi, view);
    });
    connect(LSplit, &QSplitter::splitterMoved, this, [this](int pos) { ImpostaYSplit(pos); });
    connect(ChkList, &QCheckBox::clicked, this, [this](bool on) { ApriSelListini(on); });
    connect(ChkGiac, &QCheckBox::clicked, this, [this](bool on) {
        m_filters.giacenza = on;
        CaricaProdotti();
    });
    connect(ChkOrd, &QCheckBox::clicked, this, [this] { onGiaOrdinati(); });
    connect(ChkStag, &QCheckBox::clicked, this, [this] { onStagione(); });
    // Only ticking starts the action; clearing the box does nothing here.
    connect(ChkListProd, &QCheckBox::clicked, this, [this](bool on) {
        if (on) onModificaLista();
    });
    connect(azzera, &QPushButton::clicked, this, [this] { AzzeraQuantita(); });
    connect(scheda, &QPushButton::clicked, this, [this] { schedaProdotto(); });
    // Moves the top visible row by the given amount and keeps it inside the list. With 50 rows and
    // row 40 on top, a step of 30 gives 70, which is cut to 49. The inner max keeps the upper
    // bound at 0 for an empty grid, as clamp needs bounds in order.
    auto page = [this](int rows) {
        const int row = std::clamp(DbgProd->rowAt(0) + rows, 0, std::max(0, m_model->rowCount() - 1));
        DbgProd->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
    };
    connect(avanti, &QPushButton::clicked, this, [page] { page(30); });
    connect(indietro, &QPushButton::clicked, this, [page] { page(-30); });
    connect(DbgProd, &QTableView::doubleClicked, this, [this] { sceltaRapida(); });
    connect(DbgProd->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { onHeader(c); });
    connect(DbgProd, &QTableView::clicked, Tipoconf, &QWidget::hide);
    // Mouse, keyboard and code can all change the current cell, so the packaging box and the
    // picture follow the selection model instead of clicks.
    connect(DbgProd->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] {
                mostraTipoConf();
                mostraImmagine();
            });
    // The activated signal comes only from the user's choice, not from code that sets the box. The
    // choice is written to the working copy, then the rows are read again. After an error the grid
    // is left as it was, and the box is hidden in either case.
    connect(Tipoconf, &QComboBox::activated, this, [this](int i) {
        const int row = DbgProd->currentIndex().row();
        if (row >= 0 && row < m_prodotti.recordCount()) {
            m_prodotti.setAbsolutePosition(row);
            try {
                scriviQuantita(scratchDb(), mainDb().name(), m_prodotti.value("CODICE").toString(),
                               m_prodotti.value("FORNITORE").toString(), "TIPOCONF",
                               Tipoconf->itemText(i));
                m_prodotti.requery();
                m_model->reload(m_prodotti);
            } catch (const db::Error&) {
            }
        }
        Tipoconf->hide();
    });
    // A grid row number is the record's position, so moving the recordset makes the clicked list
    // current. Its products are loaded only when ApriSelListini goes back to the product face.
    connect(DbGList, &QTableView::clicked, this, [this](const QModelIndex& i) {
        m_listini.setAbsolutePosition(i.row());
        mostraListino();
    });
}

db::Database& FSELPROD::mainDb() { return m_main ? *m_main : common::DbPrincipale; }

// A database given to the constructor wins. Otherwise the window opens its own at the first
// request and uses it again while it stays open.
db::Database& FSELPROD::scratchDb() {
    if (m_scratch) return *m_scratch;
    if (!m_ownScratch.isOpen()) m_ownScratch = db::Database::open(schema::scratchPath());
    return m_ownScratch;
}

QString FSELPROD::datiIni() const {
    return settings::fileInFolder(settings::PathArchivi, "Dati.INI");
}

// Reads a field of the grid's current row, or returns an empty string if there is no such row.
// Although const, it moves the position of m_prodotti, which is why the cast is needed; code that
// relies on that position must set it again after calling this.
QString FSELPROD::campo(const char* name) const {
    const int row = DbgProd->currentIndex().row();
    if (row < 0 || !hasRows(m_prodotti) || row >= m_prodotti.recordCount()) return {};
    auto& rs = const_cast<db::Recordset&>(m_prodotti);
    rs.setAbsolutePosition(row);
    return rs.value(QString::fromLatin1(name)).toString();
}

// Shows the window modally and returns what was chosen. The result is emptied before exec, and
// only conferma fills it, so every other way of closing gives an empty result.
Risultato FSELPROD::RichiestaArticoli(const PickerContext& context) {
    m_context = normalised(context);
    m_risultato = risultatoVuoto();
    m_closingByCode = false;
    apertura();
    exec();
    return m_risultato;
}

// Prepares the window for one request, and the order matters: the working copies come before the
// quantities are cleared, and the price lists before the products, which are loaded for the
// current list.
void FSELPROD::apertura() {
    common::CentraForm(*this);
    // The window is reused, so filters last from one opening to the next; here only the sort
    // direction goes back to ascending.
    m_filters.discendente = false;
    {
        ui::WaitCursor wait;
        m_archivio.emplace(scratchDb(), mainDb().name());
        // The caller can skip this preparation through nonCaricare. A failure is reported as a
        // warning, and the window still opens.
        if (!m_context.nonCaricare) {
            const QString failed = PreparaCopieLocali(scratchDb(), mainDb().name(), m_context);
            if (!failed.isEmpty()) ui::prompter().msgBox(failed, ui::vbExclamation);
        }
    }
    AzzeraQuantita();
    const bool tessile = settings::ParametriIni.SettoreTessile;
    CmbRic->setItemText(2, tessile ? "Articolo" : "Codice Rif.Age.");
    // The last search field used is remembered per user; without a saved one, 2 is proposed in the
    // textile setting and 0 otherwise. The clamp guards against a stored index outside the box:
    // with six entries, a saved 9 becomes 5.
    const QString saved = settings::UserStore::forCurrentUser().value(
        "Parametri", "IdRicerca_SelProd", tessile ? "2" : "0");
    CmbRic->setCurrentIndex(std::clamp(saved.toInt(), 0, CmbRic->count() - 1));
    PulsRic[1]->hide();
    QString view;
    common::FLGrid::Imposta(DbgProd, kListKey, kFissi, view);
    CaricaListini();
    // Starts from the list the caller asked for, or from the first one if it is not among those
    // loaded. This must precede ApriSelListini, which loads the products of whichever list is
    // current.
    if (hasRows(m_listini) && !m_context.idList.isEmpty() &&
        !m_listini.findFirst("ID_INTERNO=" + db::jetText(m_context.idList)))
        m_listini.moveFirst();
    // The chosen codes belong to one request; left over from the last one, they would make
    // sceltaRapida think something was already chosen.
    m_codici.azzera();
    ApriSelListini(false);
    impostaFormati();
    if (m_model->rowCount() > 0) DbgProd->setCurrentIndex(m_model->index(0, ColQuantita));
    DbgProd->setFocus();  // the user types the first quantity straight away
    const QString stato = settings::ProfileFile(datiIni()).readString("CheckImmagini", "Stato", "0", 1);
    ChkImmagini->setChecked(stato == "1");
    Label1->setText("-");
    Label2->setText("-");
}

// Loads the price lists for the current context and shows five of their fields in a fixed order.
// The other fields stay in the model, hidden, because the window reads some of them, such as
// ID_INTERNO.
void FSELPROD::CaricaListini() {
    try {
        m_listini = picker::CaricaListini(mainDb(), m_context);
    } catch (const db::Error&) {
        return;  // the lists shown stay
    }
    m_listModel->setRecordset(m_listini);
    const QStringList shown = {"PRIORITA", "DESCR", "VAL_DA", "VAL_AL", "VALUTA"};
    for (int i = 0; i < m_listini.fieldCount(); ++i)
        DbGList->setColumnHidden(i, true);
    const QStringList captions = {"Priorita", "Descrizione", "Valido dal", "Al", "Valuta"};
    for (int i = 0; i < shown.size(); ++i) {
        const int f = m_listini.fieldIndex(shown[i]);
        if (f < 0) continue;
        DbGList->setColumnHidden(f, false);
        m_listModel->setFieldCaption(f, captions[i]);
        // Moving works on visual positions, so the logical field number is translated first.
        // Filling the places from left to right leaves the columns already placed where they are.
        DbGList->horizontalHeader()->moveSection(DbGList->horizontalHeader()->visualIndex(f), i);
    }
    mostraListino();
}

// Shows the current list in the labels above the grid, and does nothing if the recordset is not on
// a row.
void FSELPROD::mostraListino() {
    if (!onRow(m_listini)) return;
    DbGList->selectRow(m_listini.absolutePosition());
    auto text = [&](const char* f) { return m_listini.value(QString::fromLatin1(f)); };
    LList[0]->setText(text("DESCR").toString());
    LList[1]->setText(text("VALUTA").toString());
    LList[2]->setText(text("VAL_DA").toDate().toString("dd/MMM/yyyy"));
    LList[3]->setText(text("VAL_AL").toDate().toString("dd/MMM/yyyy"));
    // PRIORITA is read as a set of bits. From 1024 up the list counts as valid, and bits 9 down to
    // 1 light the nine labels from left to right. 1538 is 1024 + 512 + 2: valid, with the first
    // label (bit 9) and the last (bit 1) lit.
    const int score = text("PRIORITA").toInt();
    const bool valid = score >= 1024;
    LList[4]->setText(valid ? "Valido" : "Non Valido");
    LList[4]->setStyleSheet(valid ? "background: rgb(192,255,192)" : "background: rgb(255,128,128)");
    for (int i = 0; i < 9; ++i) {
        const bool on = score & (1 << (9 - i));
        LAssList[i]->setStyleSheet(on ? "background: rgb(128,255,128); color: black; font-weight: bold"
                                      : "background: rgb(224,224,224); color: gray");
    }
}

// Switches between the price lists (true) and the products (false), enabling only the controls
// that belong to the face shown. Going back to the products reloads them, which is when a newly
// picked list takes effect. Setting the tick from code does not emit clicked, so this does not
// call itself.
void FSELPROD::ApriSelListini(bool Op) {
    PulsMenu->setEnabled(!Op);
    CmbRic->setEnabled(!Op);
    for (QPushButton* b : PulsRic) b->setEnabled(!Op);
    DbGList->setEnabled(Op);
    ChkList->setChecked(Op);
    m_area->setCurrentIndex(Op ? 1 : 0);
    if (!Op) CaricaProdotti();
}

// Reads the products of the current list with the filters in force; without a current list it does
// nothing. The list code and the filters are kept in members because conferma builds the result
// from them.
void FSELPROD::CaricaProdotti(const QString& Testo) {
    if (!onRow(m_listini)) return;
    ui::WaitCursor wait;
    m_listinoCorrente = m_listini.value("ID_INTERNO").toString();
    m_filters.testo = Testo;
    try {
        m_prodotti = picker::CaricaProdotti(scratchDb(), m_context, m_listinoCorrente, m_filters,
                                            mainDb().name());
    } catch (const db::Error&) {
        return;  // the list shown stays
    }
    m_model->setRecordset(m_prodotti);
    // The position in productColumns is used as the field number, so its order must match the
    // fields the query returns.
    const QList<ProductColumn>& cols = productColumns();
    for (int i = 0; i < cols.size(); ++i)
        m_model->setFieldCaption(i, QString::fromUtf8(cols[i].caption));
    DbgProd->setColumnHidden(ColLink, true);
}

// Clears the typed quantities in the scratch database, then reloads with the same search text, so
// the user stays on the products found.
void FSELPROD::AzzeraQuantita() {
    try {
        picker::AzzeraQuantita(scratchDb());
    } catch (const db::Error&) {
    }
    if (hasRows(m_listini)) CaricaProdotti(m_filters.testo);
}

// Stores one typed cell: parse, count the code, write to the scratch database, read the rows
// again. False means refused, which keeps the editor open, and each refusal has shown a message
// first.
bool FSELPROD::scriviCella(int row, int column, const QVariant& value) {
    const std::optional<double> n = vb::parseNumber(value.toString());
    if (!n) {
        ui::prompter().msgBox("Inserire un dato numerico");
        return false;
    }
    // Grid rows and recordset positions run in parallel. Code and firm are copied out now, since
    // they identify the product whatever happens to the position at the requery.
    m_prodotti.setAbsolutePosition(row);
    const QString codice = m_prodotti.value("CODICE").toString();
    const QString ditta = m_prodotti.value("FORNITORE").toString();
    if (column == ColQuantita || column == ColOmaggio) {
        // Only the two quantities count as choosing a product; the repeat count does not. Avviso
        // shows the message and goes on to store the value, while Rifiutato shows the same message
        // and stops before anything is written.
        const CodiciScelti::Esito e = m_codici.registra(codice);
        if (e == CodiciScelti::Esito::Avviso || e == CodiciScelti::Esito::Rifiutato)
            ui::prompter().msgBox(QString::fromUtf8(kAvvisoMassimo));
        if (e == CodiciScelti::Esito::Rifiutato) return false;
    }
    const char* field = column == ColQuantita ? "TMP" : column == ColOmaggio ? "QTAOMAGGIO" : "RIPETUTO";
    try {
        scriviQuantita(scratchDb(), mainDb().name(), codice, ditta, field, *n);
        // The grid is fed from this recordset, so it must be read again before the model is
        // reloaded, or the old value would still be shown.
        m_prodotti.requery();
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
        return false;
    }
    m_model->reload(m_prodotti);
    return true;
}

// Closes with the chosen products. The open cell is committed first, so that a quantity still
// being typed is part of the result; if it is refused, the window stays open.
void FSELPROD::conferma() {
    if (!m_celle->commitOpenEditor()) return;  // a refused cell stays open with its text
    // With no products or no current list there is nothing to build from, so the result is empty;
    // it is also empty if building it fails. The window closes in both cases.
    if (!hasRows(m_prodotti) || !onRow(m_listini)) {
        m_risultato = risultatoVuoto();
    } else {
        try {
            m_risultato = costruisciRisultato(scratchDb(), m_context, m_listinoCorrente,
                                              m_filters, mainDb().name(), m_codici.codici(),
                                              m_listini.value("VALUTA").toString());
        } catch (const db::Error&) {
            m_risultato = risultatoVuoto();
        }
    }
    settings::ProfileFile(datiIni()).writeString("CheckImmagini", "Stato",
                                                 ChkImmagini->isChecked() ? "1" : "0");
    m_closingByCode = true;
    accept();
}

// Calls the base reject directly, having already emptied the result and saved the picture setting
// itself.
void FSELPROD::annulla() {
    m_risultato = risultatoVuoto();
    settings::ProfileFile(datiIni()).writeString("CheckImmagini", "Stato",
                                                 ChkImmagini->isChecked() ? "1" : "0");
    m_closingByCode = true;
    QDialog::reject();
}

// Escape and the window's close button arrive here without passing through annulla, so the result
// is emptied here for them.
void FSELPROD::reject() {
    if (!m_closingByCode) m_risultato = risultatoVuoto();
    QDialog::reject();
}

// Both accepting and rejecting end in done, which makes it the one place for saving the search
// field and releasing what the opening created. A failed save is ignored, so it cannot keep the
// window from closing.
void FSELPROD::done(int result) {
    try {
        settings::UserStore::forCurrentUser().save("Parametri", "IdRicerca_SelProd",
                                                   QString::number(CmbRic->currentIndex()));
    } catch (const ordivo::Error&) {
    }
    Tipoconf->hide();
    delete m_gestNDec;  // the decimals chosen last until the window closes
    m_archivio.reset();
    QDialog::done(result);
}

// Sets the number format of each column from the decimals of the current price list, or from 0 if
// there is no list or they cannot be read.
void FSELPROD::impostaFormati() {
    int decimali = 0;
    if (onRow(m_listini)) {
        try {
            decimali = common::RicavaDecimaliListino(mainDb(), m_listini.value("ID_INTERNO").toString());
        } catch (const db::Error&) {
        }
    }
    m_formati = formatiColonne(decimali);
    delete m_gestNDec;
    m_gestNDec = new common::clsGestNDec(this);
    m_gestNDec->Inizializza(DbgProd, DbgProd->horizontalHeader(), kColonneNDec);
    // Model::data reads m_formati at each paint, so storing the new format and repainting is
    // enough; the rows need no reload. Column numbers outside the list are ignored.
    m_gestNDec->setFormatHandler([this](int column, const QString& format) {
        if (column >= 0 && column < m_formati.size()) m_formati[column] = format;
        DbgProd->viewport()->update();
    });
    DbgProd->viewport()->update();
}

// Double click or Enter. A cell still being typed is stored first; whether anything was chosen
// is judged as the choice stood when the key came, so the quantity typed and confirmed with
// Enter is the one taken.
void FSELPROD::sceltaRapida() {
    // Must be read before the commit, because storing a quantity registers its code. With nothing
    // chosen, typing 5 and pressing Enter stores the 5 and goes on to confirm. With a product
    // already chosen, Enter only stores the cell.
    const bool nessunaScelta = m_codici.count() <= 0;
    const int row = DbgProd->currentIndex().row();  // storing the cell reloads the rows
    if (!m_celle->commitOpenEditor()) return;
    if (row < 0 || !nessunaScelta) return;
    m_prodotti.setAbsolutePosition(row);
    const QString codice = m_prodotti.value("CODICE").toString();
    // The code may have been registered already by the commit above; it is registered here for a
    // row picked without typing.
    m_codici.registra(codice);
    try {
        preparaSceltaRapida(scratchDb(), mainDb().name(), codice,
                            m_prodotti.value("FORNITORE").toString());
    } catch (const db::Error&) {
    }
    conferma();
}

// The column already sorted flips direction; a new column takes over the current direction. The
// rows are then read again in that order.
void FSELPROD::onHeader(int column) {
    if (column == m_filters.colonna) m_filters.discendente = !m_filters.discendente;
    else m_filters.colonna = column;
    CaricaProdotti();
}

int FSELPROD::ConvertiPuntoInVirgola(int key) { return key == '.' ? ',' : key; }

// Handles what the grid, its viewport and the cell editors receive. Events it fully deals with
// return true and go no further; the mouse and focus cases only react, and then let the event
// continue.
bool FSELPROD::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // An open cell editor gets its own keys: Enter reaching the grid is the quick pick.
        if (watched == DbgProd && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            sceltaRapida();
            return true;
        }
        if (auto* editor = qobject_cast<QLineEdit*>(watched); editor && key->text() == ".") {
            // Inserting through the editor puts the comma at the cursor and replaces any selected
            // text, as typing would. The original key is then consumed, or the point would be
            // typed too.
            editor->insert(QString(QChar(ConvertiPuntoInVirgola('.'))));
            return true;
        }
    }
    if (watched == DbgProd->viewport() && event->type() == QEvent::MouseButtonRelease)
        suggerimento(static_cast<QMouseEvent*>(event)->button());
    if (watched == DbgProd && event->type() == QEvent::FocusOut) {
        Label1->clear();
        Label2->clear();
    }
    return QDialog::eventFilter(watched, event);
}

// Corrects the splitter only when ySplit answers a different position from the one dragged to. The
// two sizes add up to the full height, and setSizes does not emit splitterMoved, so the correction
// does not trigger itself.
void FSELPROD::ImpostaYSplit(int y) {
    const int height = LSplit->height();
    const int kept = ySplit(y, height);
    if (kept != y) LSplit->setSizes({kept, height - kept});
}

// The question about the destination is asked only when the filter is being switched on and the
// request has a destination; a dest of 0 means there is none to filter by.
void FSELPROD::onGiaOrdinati() {
    m_filters.giaOrdinati = ChkOrd->isChecked();
    if (m_filters.giaOrdinati && m_context.dest != 0)
        m_filters.filtroDestinazione =
            ui::prompter().msgBox("Vuoi attivare il filtro per destinazione?", ui::vbYesNo,
                                  "Attenzione") == ui::vbYes;
    CaricaProdotti();
}

// Without a season in the request there is nothing to filter on, so the tick is taken back at
// once. The caption then names what the next click will do, and the products are reloaded in
// either case.
void FSELPROD::onStagione() {
    if (ChkStag->isChecked() && m_context.stagione.isEmpty()) ChkStag->setChecked(false);
    m_filters.stagione = ChkStag->isChecked();
    ChkStag->setText(m_filters.stagione ? "Annulla Filtro Stag." : "Filtro Stagione");
    CaricaProdotti();
}

}  // namespace ordivo::documents
