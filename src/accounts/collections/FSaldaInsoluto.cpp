// "Saldo Insoluti del Cliente": header, the collections grid, the other data of the current
// collection, and the buttons.
#include "accounts/collections/FSaldaInsoluto.h"

#include "accounts/collections/FRisolPag.h"
#include "accounts/collections/RigaPulsanti.h"
#include "accounts/collections/TipiRisoluzione.h"

#include "common/CentraForm.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Runs the window where the collections settling one unpaid due date are added, edited, deleted
// and checked on closing. The grid and the fields below it work on the same recordset in
// m_pagamenti, so its cursor has to be put on the grid's row before a value is read or written;
// rigaCorrente does this for most handlers. m_occupato holds back redrawing and saving while the
// list is rebuilt or the closing check runs. m_modificato records changes, and with it set the
// window cannot be dismissed until Chiudi succeeds.
const QString kMoneta = QStringLiteral("###,###,##0.00");

// The handlers address columns by number, so the order here has to agree with kColCodRis,
// kColBanca and kColImporto.
const QList<ui::GridColumn> kColonne = {
    {QStringLiteral("Cod.Ris."), QStringLiteral("CODICE")},
    {QStringLiteral("Data Pag./Ass."), QStringLiteral("DATAASS"), QStringLiteral("General Date")},
    {QStringLiteral("Numero Assegno"), QStringLiteral("NUMERO")},
    {QStringLiteral("Banca"), QStringLiteral("BANCA")},
    {QStringLiteral("Importo"), QStringLiteral("PAGAM_RISOLTI.IMPORTO_VAL"), kMoneta},
};

// Null gives an empty text; without a format the value is converted by CStr alone.
QString testo(const QVariant& v, const QString& formato = {}) {
    if (v.isNull()) return QString();
    return formato.isEmpty() ? vb::CStr(vb::Variant::fromQVariant(v))
                             : vb::Format(vb::Variant::fromQVariant(v), formato);
}

}  // namespace

// A text that is not a whole number becomes due date 0 through toInt. The try covers preparation
// and reading, so an error there is reported and no window is built.
void FSaldaInsoluto::Apri(db::Database& db, const QString& pIdPag, QWidget* parent) {
    const int idPag = pIdPag.toInt();
    std::optional<ScadenzaInsoluta> s;
    try {
        if (!PreparaSaldaInsoluto(db, idPag, ui::prompter())) return;
        s = LeggiScadenzaInsoluta(db, idPag);
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    FSaldaInsoluto finestra(db, std::move(*s), parent);
    finestra.exec();
}

// The order matters: costruisci creates the widgets the later steps fill, and the type list is
// loaded before mostraRiga selects from it. collegaGriglia connects positionChanged only after the
// first load, so the first row has to be shown by an explicit call.
FSaldaInsoluto::FSaldaInsoluto(db::Database& db, ScadenzaInsoluta scadenza, QWidget* parent)
    : QDialog(parent), m_db(db), m_s(std::move(scadenza)) {
    setObjectName(QStringLiteral("FSaldaInsoluto"));
    setWindowTitle(QStringLiteral("Saldo Insoluti del Cliente"));
    costruisci();
    common::CentraForm(*this);
    m_tipi.setParent(this);
    m_pagamenti.setParent(this);
    CaricaTipiRisoluzione(m_db, m_tipi, *DBCombo2);
    connect(DBCombo2, qOverload<int>(&QComboBox::activated), this, &FSaldaInsoluto::onTipo);
    caricaPagamenti();
    collegaGriglia();
    AggiornaTotali();
    mostraRiga();
    ui::ImpostaClessidra(false);
}

void FSaldaInsoluto::costruisci() {
    // Labels start as children of the window, which deletes them. Those added to the layout of the
    // "Altri Dati" box are moved to that box by Qt.
    auto etichetta = [this](const QString& t, const char* nome = nullptr) {
        auto* l = new QLabel(t, this);
        if (nome) l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LImporto = etichetta(QString(), "LImporto");
    LStato = etichetta(QString(), "LStato");
    auto* testata = new QGridLayout;
    testata->addWidget(LImporto, 0, 0, 1, 4);
    testata->addWidget(etichetta(QStringLiteral("Numero fattura :")), 1, 0);
    testata->addWidget(etichetta(testo(m_s.numFat), "LNumFat"), 1, 1);
    testata->addWidget(etichetta(QStringLiteral("del :")), 1, 2);
    testata->addWidget(etichetta(testo(m_s.datFat, QStringLiteral("dd/mm/yyyy")), "LDatFat"), 1,
                       3);
    testata->addWidget(etichetta(QStringLiteral("Stato insoluto:")), 2, 0);
    testata->addWidget(LStato, 2, 1, 1, 3);
    LImporto->setText(QStringLiteral("Pagamenti relativi alla risoluzione della scadenza di ") +
                      vb::Format(vb::Variant(m_s.importoVal), kMoneta) + QLatin1Char(' ') +
                      m_s.valuta + QStringLiteral(" in data : ") +
                      testo(m_s.scadenza, QStringLiteral("dd/mm/yyyy")));

    DBGRis = new ui::BoundGrid(this);
    DBGRis->setObjectName(QStringLiteral("DBGRis"));
    // Rows are added and deleted only through the buttons, which run AggiungiPagamento and
    // EliminaPagamento; the grid itself just edits cells.
    DBGRis->setAllowAddNew(false);
    DBGRis->setAllowDelete(false);
    DBGRis->setAllowUpdate(true);
    DBGRis->installEventFilter(this);
    // The grid's cell editors pass their keys through the window too.
    DBGRis->viewport()->installEventFilter(this);
    TotAss = etichetta(QStringLiteral("0"), "TotAss");
    Diff = etichetta(QString(), "Diff");
    auto* totali = new QHBoxLayout;
    totali->addWidget(etichetta(QStringLiteral("Totale ")));
    totali->addWidget(TotAss);
    totali->addWidget(etichetta(m_s.valuta));
    totali->addStretch();
    totali->addWidget(etichetta(QStringLiteral("Differenza ")));
    totali->addWidget(Diff);
    totali->addWidget(etichetta(m_s.valuta));

    auto* altri = new QGroupBox(QStringLiteral("Altri Dati"), this);
    DBCombo2 = new QComboBox(altri);
    DBCombo2->setObjectName(QStringLiteral("DBCombo2"));
    TxtAbb = new QLineEdit(altri);
    TxtAbb->setObjectName(QStringLiteral("TxtAbb"));
    TxtAbb->setAlignment(Qt::AlignRight);
    TxtAbb->setMaxLength(250);
    // The filter watches for loss of focus here and on the note, which is when salvaAltriDati
    // runs.
    TxtAbb->installEventFilter(this);
    Note = new QPlainTextEdit(altri);
    Note->setObjectName(QStringLiteral("Note"));
    // Tab leaves the note instead of being typed into it, and leaving it is what saves it.
    Note->setTabChangesFocus(true);
    Note->installEventFilter(this);
    PulsAltreScad = new QPushButton(QStringLiteral("Dettaglio Risoluzione"), altri);
    PulsAltreScad->setObjectName(QStringLiteral("PulsAltreScad"));
    PulsAltreScad->setToolTip(
        QStringLiteral("Mostra tutte le scadenze saldate con la risoluzione corrente "));
    // In a QDialog, Enter would otherwise press an auto-default button while the user is typing in
    // a field.
    PulsAltreScad->setAutoDefault(false);
    Label2[0] = etichetta(QStringLiteral("Tipo risoluzione:"), "Label2_0");
    Label2[1] = etichetta(QStringLiteral("Abbuono"), "Label2_1");
    // The temporary byte array lives until the end of the statement, long enough for etichetta to
    // copy the name.
    for (int i = 0; i < 4; ++i)
        LVal[i] = etichetta(m_s.valuta, QStringLiteral("LVal_%1").arg(i).toLatin1().constData());
    auto* ga = new QGridLayout(altri);
    ga->addWidget(Label2[0], 0, 0);
    ga->addWidget(DBCombo2, 0, 1, 1, 2);
    ga->addWidget(Label2[1], 1, 0);
    ga->addWidget(TxtAbb, 1, 1);
    ga->addWidget(LVal[3], 1, 2);
    ga->addWidget(etichetta(QStringLiteral("Annotazioni")), 2, 0);
    ga->addWidget(Note, 2, 1, 1, 2);
    ga->addWidget(PulsAltreScad, 3, 1);

    LStamp = etichetta(QStringLiteral("Stampato:"), "LStamp");
    // The order of the titles fixes the indexes used when connecting: Puls[0] adds, Puls[1]
    // deletes.
    static const char* const titoli[] = {"&Aggiungi", "&Elimina"};
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(LStamp);
    pulsanti->addStretch();
    CreaPulsanti(this, pulsanti, Puls, titoli);
    OkSalda = new QPushButton(QStringLiteral("&Chiudi"), this);
    OkSalda->setObjectName(QStringLiteral("OkSalda"));
    OkSalda->setAutoDefault(false);
    pulsanti->addWidget(OkSalda);

    auto* l = new QVBoxLayout(this);
    l->addLayout(testata);
    l->addWidget(etichetta(QStringLiteral("Pagamenti risoluzione insoluto")));
    l->addWidget(DBGRis, 1);
    l->addLayout(totali);
    l->addWidget(altri);
    l->addLayout(pulsanti);
    resize(720, 560);

    connect(Puls[0], &QPushButton::clicked, this, &FSaldaInsoluto::Aggiungi);
    connect(Puls[1], &QPushButton::clicked, this, &FSaldaInsoluto::Elimina);
    connect(PulsAltreScad, &QPushButton::clicked, this, &FSaldaInsoluto::Dettaglio);
    // The dialog is accepted only when the closing check passes; otherwise it stays open on the
    // row in question.
    connect(OkSalda, &QPushButton::clicked, this, [this] {
        if (Chiudi()) accept();
    });
}

// The grid is detached while the recordset is replaced, so it does not read from the old one
// halfway. The current row is lost: the list restarts from the first one, and callers that want
// another must set it afterwards. Do not keep a reference to the recordset's old rows across this
// call.
void FSaldaInsoluto::caricaPagamenti() {
    DBGRis->setDataSource(nullptr);
    m_pagamenti.setRecordset(ApriPagamentiInsoluto(m_db, m_s.idPag));
    DBGRis->setDataSource(&m_pagamenti);
    DBGRis->setColumns(kColonne);
    if (m_pagamenti.recordset().recordCount() > 0) m_pagamenti.moveFirst();
}

void FSaldaInsoluto::collegaGriglia() {
    ui::GridHooks& h = DBGRis->hooks();
    // Runs before a cell is written. ControllaCella can cancel the edit or replace the typed
    // value, and both outcomes are handed back to the grid through c.
    h.beforeColUpdate = [this](ui::CellUpdate& c) {
        db::Recordset& rs = m_pagamenti.recordset();
        if (c.row < 0) return;
        // IDRIS is read from the recordset, so its cursor must first be on the row being edited.
        rs.setAbsolutePosition(c.row);
        const EsitoCella e = ControllaCella(m_db, m_s.idPag,
                                            rs.value(QStringLiteral("RISOLTI.IDRIS")).toInt(),
                                            c.column, c.newValue, ui::prompter());
        c.cancel = e.annulla;
        c.newValue = e.valore;
        // The type list is disabled for a shared collection, and then the focus stays in the grid.
        if (e.focusTipo && DBCombo2->isEnabled()) DBCombo2->setFocus();
    };
    // Runs once the cell holds its new value. A new amount needs its dependent figures realigned
    // with the conversion factor and the totals redone; a new code needs the type list below to
    // follow it.
    h.afterColUpdate = [this](int colonna) {
        m_modificato = true;
        if (colonna == kColImporto) {
            esegui([this] {
                db::Recordset& rs = m_pagamenti.recordset();
                rs.setAbsolutePosition(m_pagamenti.position());
                AllineaImportoPagamento(rs, m_s.fattConv);
            });
            AggiornaTotali();
        }
        if (colonna == kColCodRis) mostraRiga();
    };
    connect(&m_pagamenti, &db::DataSource::positionChanged, this, [this] { mostraRiga(); });
}

// True means there is a current row and the recordset's cursor now stands on it, so values can be
// read straight afterwards. With three rows, positions 0 to 2 pass; -1 and 3 do not.
bool FSaldaInsoluto::rigaCorrente() {
    const int pos = m_pagamenti.position();
    if (!m_pagamenti.isOpen() || pos < 0 || pos >= m_pagamenti.recordset().recordCount())
        return false;
    m_pagamenti.recordset().setAbsolutePosition(pos);
    return true;
}

void FSaldaInsoluto::AggiornaTotali() {
    if (!m_pagamenti.isOpen()) return;
    const int pos = m_pagamenti.position();
    // The namespace is needed because the member of the same name hides the free function.
    const TotaliInsoluto t =
        accounts::AggiornaTotali(m_pagamenti.recordset(), m_s.importoVal,
                                 vb::Format(vb::Variant(m_s.importoVal), kMoneta));
    // The calculation works on the grid's own recordset, so the cursor is put back on the current
    // row afterwards.
    if (pos >= 0) m_pagamenti.recordset().setAbsolutePosition(pos);
    TotAss->setText(t.testoTotale);
    Diff->setText(t.testoDifferenza);
    LStato->setText(t.stato);
}

// Brings the fields below the grid into line with the current row. While m_occupato is set it does
// nothing, so whoever sets the flag must call this again after clearing it.
void FSaldaInsoluto::mostraRiga() {
    if (m_occupato) return;
    if (!rigaCorrente()) {
        LStamp->hide();
        PulsAltreScad->hide();
        TxtAbb->clear();
        Note->clear();
        return;
    }
    try {
        db::Recordset& rs = m_pagamenti.recordset();
        const bool stampato = rs.value(QStringLiteral("RISOLTI.FLAG")).toString() == u"S";
        LStamp->setText(stampato ? QStringLiteral("Gia' Stampato") : QStringLiteral("Da Stampare"));
        LStamp->setStyleSheet(stampato ? QStringLiteral("color: #ff0000;")
                                       : QStringLiteral("color: #000000;"));
        LStamp->show();
        const QVariant abb = rs.value(QStringLiteral("ABBUONO_VAL"));
        TxtAbb->setText(testo(abb));
        Note->setPlainText(rs.value(QStringLiteral("ANNOT")).toString());
        {
            // Signals are blocked because this selection is not a user's choice. Clearing the list
            // first keeps the previous row's type from staying selected when ScegliTipo picks
            // nothing.
            const QSignalBlocker b(DBCombo2);
            DBCombo2->setCurrentIndex(-1);
            ScegliTipo(m_tipi, *DBCombo2, rs.value(QStringLiteral("CODICE")).toString());
        }
        // A shared collection settles other due dates as well. Its type is therefore locked in
        // this window, and the button to the detail window, which lists all of them, appears.
        const bool condivisa = common::ControllaRisoluzioneCondivisa(
            m_db, m_s.idPag, rs.value(QStringLiteral("RISOLTI.IDRIS")).toInt());
        PulsAltreScad->setVisible(condivisa);
        Label2[1]->setVisible(condivisa);
        LVal[3]->setVisible(condivisa);
        DBCombo2->setEnabled(!condivisa);
    } catch (const ordivo::Error&) {
        LStamp->hide();
    }
}

// The amount text the key filter judges against. While the amount cell is being edited it is the
// editor's unsaved text; in other cases it is the amount displayed in the current row, even if
// another column is current.
QString FSaldaInsoluto::testoImporto(QObject* editore) const {
    const QModelIndex cella = DBGRis->currentIndex();
    if (auto* editor = qobject_cast<QLineEdit*>(editore); editor && cella.column() == kColImporto)
        return editor->text();
    if (!cella.isValid()) return QString();
    return DBGRis->model()->index(cella.row(), kColImporto).data(Qt::DisplayRole).toString();
}

bool FSaldaInsoluto::eventFilter(QObject* watched, QEvent* event) {
    // The grid creates its cell editors on demand as children of the viewport, so each one gets
    // the filter when it is added. Without this, keys typed inside a cell would not reach the
    // check below.
    if (watched == DBGRis->viewport() && event->type() == QEvent::ChildAdded)
        if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            editor->installEventFilter(this);
    const bool griglia = watched == DBGRis || DBGRis->isAncestorOf(qobject_cast<QWidget*>(watched));
    // m_inviando lets the substitute key sent below pass without being filtered a second time. The
    // bank column is left out, so its text can hold characters the decimal filter would refuse.
    if (griglia && event->type() == QEvent::KeyPress && !m_inviando &&
        DBGRis->currentIndex().column() != kColBanca) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Only single printable characters are filtered; Enter, Backspace and the arrows go
        // through untouched.
        if (t.size() == 1 && t[0].isPrint()) {
            const int nuovo = FiltraTastoDecimale(t[0].unicode(), testoImporto(watched));
            // Zero means the key is refused, and returning true swallows it.
            if (nuovo == 0) return true;
            if (nuovo != t[0].unicode()) {
                // A changed character cannot be written into the existing event, so a new key
                // press carrying it is sent to the same widget and the original is dropped. Its
                // key code is the comma's whatever character the filter returned.
                QKeyEvent sostituto(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(),
                                    QString(QChar(nuovo)));
                m_inviando = true;
                QCoreApplication::sendEvent(watched, &sostituto);
                m_inviando = false;
                return true;
            }
        }
    }
    // The event still goes on to the base class, so the field loses focus as usual after the save.
    if (event->type() == QEvent::FocusOut && (watched == TxtAbb || watched == Note))
        salvaAltriDati();
    return QDialog::eventFilter(watched, event);
}

// Writes allowance and note to the current row. It returns early while m_occupato is set, so
// Chiudi has to call it before raising that flag.
void FSaldaInsoluto::salvaAltriDati() {
    if (m_occupato || !rigaCorrente()) return;
    // Text that is not a number becomes 0, while an empty field is left empty and stored as null:
    // "abc" saves 0, "" saves no value.
    if (!vb::IsNumeric(vb::Variant(TxtAbb->text())) && !TxtAbb->text().isEmpty())
        TxtAbb->setText(QStringLiteral("0"));
    db::Recordset& rs = m_pagamenti.recordset();
    const QVariant abb = TxtAbb->text().isEmpty()
                             ? QVariant()
                             : QVariant(vb::CDbl(vb::Variant(TxtAbb->text())));
    // The note box has no length limit of its own. Cutting before the comparison means a
    // 300-character note, stored as 250, does not count as changed each time the focus leaves.
    const QString note = Note->toPlainText().left(250);
    // Merely passing through the fields writes nothing and does not mark the window as modified.
    if (abb == rs.value(QStringLiteral("ABBUONO_VAL")) &&
        note == rs.value(QStringLiteral("ANNOT")).toString())
        return;
    esegui([&] {
        rs.edit();
        rs.setValue(QStringLiteral("ABBUONO_VAL"), abb);
        rs.setValue(QStringLiteral("ANNOT"), note.isEmpty() ? QVariant() : QVariant(note));
        rs.update();
    });
    m_modificato = true;
}

// The flag keeps the reload from redrawing the fields for the first row before the new one is
// found. idRis stays 0 when the step fails, and then the list simply restarts from the first row.
void FSaldaInsoluto::Aggiungi() {
    m_occupato = true;
    int idRis = 0;
    esegui([&] { idRis = AggiungiPagamento(m_db, m_s); });
    caricaPagamenti();
    db::Recordset giro = m_pagamenti.recordset().clone();
    int i = 0;
    // Counts rows up to the new collection, because the list's order decides where it lands: found
    // in the third row, i is 2. A clone is walked so the grid's own cursor does not move.
    for (giro.moveFirst(); !giro.eof(); giro.moveNext(), ++i)
        if (giro.value(QStringLiteral("RISOLTI.IDRIS")).toInt() == idRis) break;
    // Cleared before setPosition, so that the position change can redraw the fields.
    m_occupato = false;
    if (idRis != 0) {
        m_modificato = true;
        m_pagamenti.setPosition(i);
    }
    mostraRiga();
    AggiornaTotali();
    DBGRis->setFocus();
}

void FSaldaInsoluto::Elimina() {
    if (!rigaCorrente()) return;
    bool eliminato = false;
    esegui([&] {
        eliminato = EliminaPagamento(m_db, m_s.idPag, m_pagamenti.recordset(), ui::prompter());
    });
    // False covers both a refusal and a reported error; the list and the current row are then left
    // alone.
    if (!eliminato) return;
    m_modificato = true;
    caricaPagamenti();
    if (m_pagamenti.recordset().recordCount() > 0) m_pagamenti.moveLast();
    mostraRiga();
    AggiornaTotali();
}

// The detail window does not report what it did, and the collection may have been altered or
// deleted there, so the list is reloaded every time.
void FSaldaInsoluto::Dettaglio() {
    if (!rigaCorrente()) return;
    FRisolPag::Apri(m_db, m_pagamenti.recordset().value(QStringLiteral("RISOLTI.IDRIS")).toInt(),
                    this);
    caricaPagamenti();
    mostraRiga();
}

void FSaldaInsoluto::onTipo(int) {
    if (m_occupato || !rigaCorrente()) return;
    const std::optional<TipoRisoluzione> t = TipoScelto(m_tipi, *DBCombo2);
    if (!t) return;
    try {
        ImpostaTipoPagamento(m_pagamenti.recordset(), t->cod, t->descr);
        m_modificato = true;
    } catch (const db::Error&) {
        // The type stays as it was; the list shows it again below.
    }
    // The type was written directly to the recordset and not through a cell, so the grid is asked
    // to repaint.
    DBGRis->viewport()->update();
    mostraRiga();
}

bool FSaldaInsoluto::Chiudi() {
    // The focus may still be in the allowance or the note, with nothing saved yet, for example
    // when closing with Escape.
    salvaAltriDati();
    AggiornaTotali();
    // ChiudiInsoluto is given the grid's own recordset; the flag stops fields from being redrawn
    // or saved while it works.
    m_occupato = true;
    bool fatto = false;
    esegui([&] { fatto = ChiudiInsoluto(m_db, m_s, m_pagamenti.recordset(), ui::prompter()); });
    m_occupato = false;
    // Reached both when the check refuses and when an error was reported, since fatto is still
    // false in either case.
    if (!fatto) {
        // The row the check stopped on becomes current.
        db::Recordset& rs = m_pagamenti.recordset();
        // The position is taken over only if the cursor stands on a real row, not past either end.
        if (rs.isOpen() && !rs.eof() && !rs.bof()) m_pagamenti.setPosition(rs.absolutePosition());
        DBGRis->viewport()->update();
        mostraRiga();
        return false;
    }
    m_modificato = false;
    return true;
}

// Escape and the title bar's close button arrive here through QDialog, while "Chiudi" ends in
// accept. With nothing changed the window closes without the check.
void FSaldaInsoluto::reject() {
    // With collections changed the due date is brought into line with them before closing.
    if (m_modificato && !Chiudi()) return;
    QDialog::reject();
}

// Reports an error to the user instead of letting it leave the handler, so callers have to read
// the outcome from the result or from a variable the step sets.
bool FSaldaInsoluto::esegui(const std::function<void()>& passo) {
    return ui::runReportingError(passo, ui::prompter());
}

}  // namespace ordivo::accounts
