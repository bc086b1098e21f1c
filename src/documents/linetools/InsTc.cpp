// The size-by-colour window: a thin shell over the grid, colours and row writer of its logic.
#include "documents/linetools/InsTc.h"

#include "common/CentraForm.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ordivo::documents {

namespace {

QLineEdit* box(const char* name, QWidget* parent, bool readOnly = true) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    return b;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // In a dialog, Enter would otherwise press an auto-default button; here Return belongs to the
    // grid, where it moves to the next cell.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Reads the row, prepares a window for it and runs it modally. The window lives on the stack, so
// nothing of it survives the call; the results reach the document only through onInvia.
void InsTc::Apri(db::Recordset& DataD, db::Database& DbTemp, const QString& pmodo, int pUltriga,
                 const CondizioniDocumento& condizioni) {
    if (DataD.eof() || DataD.bof()) return;
    // Everything needed is copied out first, because the record can no longer be read once it is
    // deleted. In mode "I" the deletion comes before the product check, so a new row without a
    // product code is removed and no window opens.
    const SorgenteRiga sorgente = leggiSorgente(DataD);
    if (pmodo == "I") DataD.deleteRecord();  // the colour rows take its place
    if (sorgente.CODPRO.isEmpty()) return;
    InsTc window(DbTemp, sorgente, condizioni, static_cast<qint16>(pUltriga));
    common::CentraForm(window);
    // With no size types there are no columns to build; the user has already been told.
    if (!window.ImpostaCampi()) return;
    // The order matters from here: the grid takes its rows from m_colori, the quantities need a
    // grid that is already built, and the totals need the quantities.
    window.m_colori = coloriProdotto(window.mainDb(), sorgente.CODPRO);
    window.m_tuttiColori = tuttiColori(window.mainDb());
    // The box is filled in the order of m_tuttiColori, because onColoreOk uses the box's index to
    // look up that list.
    for (const ColoreProdotto& c : window.m_tuttiColori) window.DBCombo1->addItem(c.descrizione);
    window.CaricaGriglia();
    window.CaricaQuantita();
    window.AggiornaTotali();
    window.Text2->setText(sorgente.CODPRO);
    window.Text3->setText(sorgente.DESCR);
    window.Prezzo->setText(vb::Format(vb::Variant(sorgente.PREZZO), ".00"));
    window.exec();
}

// Builds and connects the widgets only. Sizes, colours and quantities are loaded afterwards by
// Apri, so the grid is still empty when this returns.
InsTc::InsTc(db::Database& doc, const SorgenteRiga& sorgente,
             const CondizioniDocumento& condizioni, int contatoreRiga)
    : m_doc(doc), m_sorgente(sorgente), m_condizioni(condizioni), ContatoreRiga(contatoreRiga) {
    setObjectName("InsTc");
    setWindowTitle("Dettaglio Taglie e Colore per articolo");
    Text2 = box("Text2", this);
    Text3 = box("Text3", this);
    Prezzo = box("Prezzo", this);
    DbCmbTpTagl = new QComboBox(this);
    DbCmbTpTagl->setObjectName("DbCmbTpTagl");
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QString::fromUtf8("Codice prod.:"), this), 0, 0);
    head->addWidget(Text2, 0, 1);
    head->addWidget(new QLabel("Descrizione:", this), 0, 2);
    head->addWidget(Text3, 0, 3);
    head->addWidget(new QLabel("Prezzo:", this), 1, 0);
    head->addWidget(Prezzo, 1, 1);
    head->addWidget(new QLabel("Tipo di taglia:", this), 1, 2);
    head->addWidget(DbCmbTpTagl, 1, 3);

    Grid1 = new QTableWidget(this);
    Grid1->setObjectName("Grid1");
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    // The filter sees each key before the table does, which lets tastoGriglia do the typing while
    // the table's own editors stay off.
    Grid1->installEventFilter(this);

    FrameNewCol = new QGroupBox("Definizione nuovo colore", this);
    FrameNewCol->setObjectName("FrameNewCol");
    OptOldCol = new QRadioButton(QString::fromUtf8("Associa colore già definito al prodotto"),
                                 FrameNewCol);
    OptOldCol->setObjectName("OptOldCol");
    OptNewCol = new QRadioButton("Aaggiungi colore nuovo colore", FrameNewCol);
    OptNewCol->setObjectName("OptNewCol");
    DBCombo1 = new QComboBox(FrameNewCol);
    DBCombo1->setObjectName("DBCombo1");
    CodCol = box("CodCol", FrameNewCol, false);
    DesCol = box("DesCol", FrameNewCol, false);
    auto* addColour = button("Ok", "BtAddColore", FrameNewCol);
    auto* cancelColour = button("Annulla", "btAnnullaColore", FrameNewCol);
    auto* frame = new QGridLayout(FrameNewCol);
    frame->addWidget(OptOldCol, 0, 0, 1, 2);
    frame->addWidget(DBCombo1, 1, 0, 1, 2);
    frame->addWidget(OptNewCol, 2, 0, 1, 2);
    frame->addWidget(CodCol, 3, 0);
    frame->addWidget(new QLabel("Descrizione:", FrameNewCol), 3, 1);
    frame->addWidget(DesCol, 3, 2);
    frame->addWidget(addColour, 4, 1);
    frame->addWidget(cancelColour, 4, 2);
    // The toggled handler is connected further down and does not run for this call, so the two
    // boxes for a new colour are disabled by hand to match.
    OptOldCol->setChecked(true);
    CodCol->setEnabled(false);
    DesCol->setEnabled(false);
    FrameNewCol->hide();

    auto* SSPanel1 = new QWidget(this);
    SSPanel1->setObjectName("SSPanel1");
    Totale = box("Totale", SSPanel1);
    auto* btEnd = button("Invia dati all'ordine", "btEnd", SSPanel1);
    auto* btAnnulla = button("Annulla ", "btAnnulla", SSPanel1);
    auto* SSCommand1 = button("Aggiungi colore", "SSCommand1", SSPanel1);
    auto* panel = new QHBoxLayout(SSPanel1);
    panel->addWidget(new QLabel("Totale capi:", SSPanel1));
    panel->addWidget(Totale);
    panel->addStretch(1);
    panel->addWidget(SSCommand1);
    panel->addWidget(btEnd);
    panel->addWidget(btAnnulla);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(Grid1, 1);
    layout->addWidget(FrameNewCol);
    layout->addWidget(SSPanel1);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(5000, ui::Axis::Y));

    // activated comes only from the user's choice. The setCurrentIndex calls in ImpostaCampi and
    // onTipoTaglia therefore do not start another change of size type.
    connect(DbCmbTpTagl, &QComboBox::activated, this, [this](int i) { onTipoTaglia(i); });
    connect(Grid1, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        // Landing on the colour name moves on to the first column after it, unless the grid has no
        // such column. The move sends this signal again, and that nested call finds column 1 and
        // stops.
        if (col == 0 && row >= 0 && Grid1->columnCount() > 1) Grid1->setCurrentCell(row, 1);
        AggiornaTotali();  // the cell left gets its total
    });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { mostraFrameColore(true); });
    connect(cancelColour, &QPushButton::clicked, this, [this] { mostraFrameColore(false); });
    // The two radio buttons exclude each other, so following one of them covers both directions.
    connect(OptOldCol, &QRadioButton::toggled, this, [this](bool old) {
        DBCombo1->setEnabled(old);
        CodCol->setEnabled(!old);
        DesCol->setEnabled(!old);
    });
    connect(addColour, &QPushButton::clicked, this, [this] { onColoreOk(); });
    connect(btEnd, &QPushButton::clicked, this, [this] { onInvia(); });
    connect(btAnnulla, &QPushButton::clicked, this, [this] { reject(); });
}

db::Database& InsTc::mainDb() { return common::DbPrincipale; }

// Also runs after a colour is added, and each time it goes back to the first size type.
// m_tagliaCorrente is an index into m_taglie and must match the row shown in the box.
bool InsTc::ImpostaCampi() {
    m_taglie = caricaTaglie(mainDb(), m_sorgente.TAGLIA);
    DbCmbTpTagl->clear();
    for (const TipoTaglia& t : m_taglie) DbCmbTpTagl->addItem(t.descrizione);
    m_tagliaCorrente = 0;
    if (m_taglie.isEmpty()) {
        ui::prompter().msgBox("Nessuna tipologia di taglia inserita.", ui::vbInformation);
        return false;
    }
    DbCmbTpTagl->setCurrentIndex(0);
    return true;
}

void InsTc::CaricaGriglia() {
    // value() gives an empty size type when the index is out of range, so the lookup itself cannot
    // fail.
    m_griglia.costruisci(m_taglie.value(m_tagliaCorrente).etichette, m_colori);
    mostraGriglia();
}

void InsTc::CaricaQuantita() {
    // The namespace is spelled out because the member of the same name hides the free function.
    ordivo::documents::CaricaQuantita(m_doc, m_sorgente, m_colori, m_griglia);
    mostraGriglia();
}

void InsTc::AggiornaTotali() {
    m_griglia.aggiornaTotali();
    // Row 0 of the logic grid holds the headings. Only the total column is redrawn, as the other
    // cells are redrawn when they are typed in.
    for (int r = 1; r < m_griglia.righe(); ++r) mostraCella(r, m_griglia.colTotale());
    Totale->setText(m_griglia.testoTotale());
}

void InsTc::mostraGriglia() {
    // Clearing and resizing can move the current cell, which would call AggiornaTotali on a table
    // that is only half rebuilt.
    QSignalBlocker quiet(Grid1);
    Grid1->clear();
    Grid1->setColumnCount(m_griglia.colonne());
    // The headings are row 0 of the logic grid but a separate header in the table, so logic row r
    // is table row r - 1: 4 logic rows make 3 table rows.
    Grid1->setRowCount(m_griglia.righe() - 1);
    QStringList headings;
    for (int c = 0; c < m_griglia.colonne(); ++c) headings << m_griglia.testo(0, c);
    Grid1->setHorizontalHeaderLabels(headings);
    Grid1->setColumnWidth(0, ui::twipsToPixels(1100));
    for (int c = 1; c < m_griglia.colTotale(); ++c) Grid1->setColumnWidth(c, ui::twipsToPixels(600));
    Grid1->setColumnWidth(m_griglia.colTotale(), ui::twipsToPixels(900));
    for (int r = 1; r < m_griglia.righe(); ++r)
        for (int c = 0; c < m_griglia.colonne(); ++c) mostraCella(r, c);
    Totale->setText(m_griglia.testoTotale());
}

// Takes the logic grid's row number, from 1. Items are made on first use, since clear() deletes
// them and added rows start without them.
void InsTc::mostraCella(int row, int col) {
    QTableWidgetItem* item = Grid1->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        // The colour column is fixed: it never becomes the current cell.
        item->setFlags(col == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid1->setItem(row - 1, col, item);
    }
    item->setText(m_griglia.testo(row, col));
}

void InsTc::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With nothing but the heading row there is no cell to type in; the grid stays disabled until
    // onColoreOk enables it.
    Grid1->setEnabled(m_griglia.righe() > 1);
    if (m_griglia.righe() > 1 && m_griglia.colonne() > 1) {
        Grid1->setFocus();
        // Table row 0, column 1 is the first colour's first cell after its name.
        Grid1->setCurrentCell(0, 1);
    }
}

bool InsTc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A handled key stops here; the others go on to the table.
        if (tastoGriglia(key->key(), key->text())) return true;
    }
    // Leaving the grid does not change the current cell, so currentCellChanged would not bring the
    // totals up to date.
    if (watched == Grid1 && event->type() == QEvent::FocusOut) AggiornaTotali();
    return QDialog::eventFilter(watched, event);
}

// Keys act on the current cell; arrows and paging stay the grid's own.
bool InsTc::tastoGriglia(int key, const QString& text) {
    // Converted to the logic grid's numbering. Without a current cell currentRow() is -1, which
    // gives row 0 and is turned away below.
    const int row = Grid1->currentRow() + 1;
    const int col = Grid1->currentColumn();
    if (row < 1 || col < 1) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Return goes right one cell at a time, up to and including the total column.
        if (col < m_griglia.colTotale()) {
            Grid1->setCurrentCell(row - 1, col + 1);
            return true;
        }
        // From the total of the last row a new row is added first. With 4 logic rows the last is
        // row 3: the logic grid grows to 5, the table to 4, and logic row 4 is drawn.
        if (row == m_griglia.righe() - 1) {
            m_griglia.aggiungiRiga();
            Grid1->setRowCount(m_griglia.righe() - 1);
            for (int c = 0; c < m_griglia.colonne(); ++c) mostraCella(row + 1, c);
        }
        // Because of the offset of one, the logic number of this row is the table index of the
        // next: from logic row 3, table row 3 is logic row 4.
        Grid1->setCurrentCell(row, 1);
        return true;
    }
    // Both keys do the same thing, wherever the user thinks the cursor is, since the cell has no
    // editor.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        m_griglia.cancellaUltimo(row, col);
        mostraCella(row, col);
        return true;
    }
    // Arrows and other keys without a printable character are left to the table.
    if (text.size() != 1 || !text[0].isPrint()) return false;
    if (m_griglia.tasto(row, col, text[0])) mostraCella(row, col);
    return true;  // every other character is ignored
}

// The box already shows the new type when this runs, while m_tagliaCorrente still holds the old
// one. That is what allows a refusal to put the box back, so the index may change only after
// consent.
void InsTc::onTipoTaglia(int index) {
    bool consentito = true;
    if (m_griglia.haPezzi())
        consentito = ui::prompter().msgBox(QString::fromUtf8("Attenzione, il cambio di tipologia "
                                                             "taglia azzererà i dati inseriti. "
                                                             "Proseguire?"),
                                           ui::vbYesNo, "Attenzione") == ui::vbYes;
    if (!consentito) {
        DbCmbTpTagl->setCurrentIndex(m_tagliaCorrente);
        return;
    }
    m_tagliaCorrente = index;
    // Builds the grid for the new sizes without CaricaQuantita, so the document's quantities are
    // not loaded into it again.
    CaricaGriglia();
}

void InsTc::mostraFrameColore(bool shown) { FrameNewCol->setVisible(shown); }

void InsTc::onColoreOk() {
    try {
        if (OptOldCol->isChecked()) {
            // An empty box has index -1, which becomes 0 and is then stopped by the size check, so
            // nothing is looked up in an empty list.
            const int i = std::max(0, DBCombo1->currentIndex());
            if (i < m_tuttiColori.size() && associaColore(mainDb(), m_sorgente.CODPRO, m_tuttiColori[i]))
                m_colori << m_tuttiColori[i];
        } else {
            const ColoreProdotto nuovo{CodCol->text(), DesCol->text()};
            switch (nuovoColore(mainDb(), m_sorgente.CODPRO, nuovo.id, nuovo.descrizione)) {
            case EsitoNuovoColore::Incompleto:
                ui::prompter().msgBox("Il codice e la descrizione sono necessari");
                // Returning here keeps the frame open with what was typed, so the user can correct
                // it.
                return;
            case EsitoNuovoColore::Esistente:
                ui::prompter().msgBox(QString::fromUtf8("Codice colore già esistente."));
                return;
            case EsitoNuovoColore::Aggiunto:
                m_colori << nuovo;
                // The list and the box grow together at the end, which keeps the box's index valid
                // for m_tuttiColori.
                m_tuttiColori << nuovo;
                DBCombo1->addItem(nuovo.descrizione);
                break;
            }
        }
    } catch (const db::Error& e) {
        ui::prompter().msgBox(e.what(), ui::vbCritical);
        return;
    }
    // Reached when no error or refusal returned earlier, even if associaColore added nothing. The
    // steps then repeat the loading order of Apri, so the new colour gets its row before the
    // quantities are read from the document.
    mostraFrameColore(false);
    Grid1->setEnabled(true);
    ImpostaCampi();
    CaricaGriglia();
    CaricaQuantita();
    AggiornaTotali();
}

void InsTc::onInvia() {
    AggiornaTotali();
    try {
        // ContatoreRiga changes only when ScriviRighe returns. After an error it keeps its old
        // value, and the next attempt numbers the rows from the same start.
        ContatoreRiga = ScriviRighe(m_doc, mainDb(), m_sorgente, m_condizioni,
                                    m_taglie.value(m_tagliaCorrente).id,
                                    m_griglia.righeDaScrivere(m_colori), ContatoreRiga);
    } catch (const db::Error& e) {
        // Nothing was written: the user may correct or cancel.
        ui::prompter().msgBox(e.what(), ui::vbCritical);
        return;
    }
    // The window closes only after a successful write.
    accept();
}

}  // namespace ordivo::documents
