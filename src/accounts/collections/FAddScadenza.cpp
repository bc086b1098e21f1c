// "Aggiunta Manuale Scadenze": the choice lists, the boxes, currency handling, the checks and
// the row written through the caller's list.
#include "accounts/collections/FAddScadenza.h"

#include "accounts/collections/RigaPulsanti.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/CentraForm.h"
#include "common/CompletaData.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/clsRimappaTastiera.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/UnhandledError.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

namespace {

// Runs the dialog that adds a due date or edits an existing one, writing through the recordset the
// caller passes in. The static entry points build the window, fill it from codes or from the
// current row, and report whether it was accepted. Each choice list has its own recordset behind a
// lazy model, and a combo row is also a position in that recordset. On OK the boxes are gathered
// into a DatiScadenza, checked, moved off the client's excluded months if needed, and written. The
// currency labels follow the current row of m_valute, so that row must be positioned before they
// are refreshed.
const QString kRiposo = QStringLiteral("background-color: rgb(192,255,192);");
const QString kFuoco = QStringLiteral("background-color: rgb(128,255,128);");

// Indexes into TxtDati, which also form the object names TxtDati_0 to TxtDati_8; costruisci
// creates exactly these nine boxes.
constexpr int kScadenza = 0;
constexpr int kNumFat = 1;
constexpr int kDatFat = 2;
constexpr int kImporto = 3;
constexpr int kProvvAg = 4;
constexpr int kProvvSubAg = 5;
constexpr int kBanca = 6;
constexpr int kAgenziaBanca = 7;
constexpr int kIban = 8;

}  // namespace

// Empty codes leave their lists blank for the user to choose. True comes back only after onOk has
// written the row.
bool FAddScadenza::Aggiungi(db::Database& db, db::Recordset& RecSet, const QString& pcodcli,
                            const QString& pCodDit, const QString& pCodAge,
                            const QString& pCodAgz, QWidget* parent) {
    FAddScadenza finestra(db, RecSet, true, parent);
    finestra.preseleziona(kListaCliente, pcodcli);
    finestra.preseleziona(kListaDitta, pCodDit);
    finestra.preseleziona(kListaAgente, pCodAge);
    finestra.preseleziona(kListaAgenzia, pCodAgz);
    return finestra.exec() == QDialog::Accepted;
}

// Without a current row there is nothing to edit, so it returns false and no window opens.
bool FAddScadenza::Modifica(db::Database& db, db::Recordset& RecSet, QWidget* parent) {
    if (common::RecordNonPosizionato(&RecSet)) return false;
    FAddScadenza finestra(db, RecSet, false, parent);
    finestra.riempiDaRiga();
    return finestra.exec() == QDialog::Accepted;
}

// Holds references to the database and the caller's recordset, so both must outlive the dialog.
// The widgets must exist before apriSorgenti attaches the models to them.
FAddScadenza::FAddScadenza(db::Database& db, db::Recordset& recSet, bool nuova, QWidget* parent)
    : QDialog(parent), m_db(db), m_recSet(recSet), m_nuova(nuova) {
    ui::ImpostaClessidra(true);
    setObjectName(QStringLiteral("FAddScadenza"));
    setWindowTitle(nuova ? QStringLiteral("Aggiunta Manuale Scadenze")
                         : QStringLiteral("Modifica scadenza esistente"));
    costruisci();
    common::CentraForm(*this);
    m_tastiera = new common::clsRimappaTastiera(this);
    m_tastiera->Aggancia(this, QStringLiteral("110"), QStringLiteral("44"));
    apriSorgenti();
    // Starting values for a new row; when editing, riempiDaRiga runs after the constructor and
    // replaces them.
    TxtDati[kProvvAg]->setText(QStringLiteral("0"));
    TxtDati[kProvvSubAg]->setText(QStringLiteral("0"));
    LValPrinc->setText(common::RicavaValutaRiferimento(m_db));
    Label1->setVisible(!nuova);
    ui::ImpostaClessidra(false);
}

// Creates the widgets, lays them out and connects the buttons, but loads no data.
void FAddScadenza::costruisci() {
    auto lista = [this](const QString& nome, bool scrivibile) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->setEditable(scrivibile);
        c->setStyleSheet(kRiposo);
        c->installEventFilter(this);
        return c;
    };
    auto casella = [this](int i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("TxtDati_%1").arg(i));
        t->setStyleSheet(kRiposo);
        t->installEventFilter(this);
        return t;
    };
    // Only the type list accepts free text: leggiDati takes its text as it stands, while the other
    // lists yield the code of the chosen row.
    for (int i = 0; i < kNumListe; ++i)
        DBCmbDati[i] = lista(QStringLiteral("DBCmbDati_%1").arg(i), i == kListaTipo);
    DbCmbVal = lista(QStringLiteral("DbCmbVal"), false);
    for (int i = 0; i < 9; ++i) TxtDati[i] = casella(i);
    for (int i : {kImporto, kProvvAg, kProvvSubAg}) TxtDati[i]->setAlignment(Qt::AlignRight);
    TxtNote = new QPlainTextEdit(this);
    // The note box is a separate member but continues the TxtDati object names with number 9.
    TxtNote->setObjectName(QStringLiteral("TxtDati_9"));
    TxtNote->setStyleSheet(kRiposo);
    // Tab leaves the note box instead of typing a tab into it.
    TxtNote->setTabChangesFocus(true);
    TxtNote->installEventFilter(this);
    TxtFattConv = new QLineEdit(this);
    TxtFattConv->setObjectName(QStringLiteral("TxtFattConv"));
    TxtFattConv->setAlignment(Qt::AlignRight);
    TxtFattConv->setStyleSheet(kRiposo);
    TxtFattConv->installEventFilter(this);
    LValUsata = new QLabel(this);
    LValUsata->setObjectName(QStringLiteral("LValUsata"));
    LValPrinc = new QLabel(this);
    LValPrinc->setObjectName(QStringLiteral("LValPrinc"));
    for (int i = 0; i < 3; ++i) {
        LVal[i] = new QLabel(this);
        LVal[i]->setObjectName(QStringLiteral("LVal_%1").arg(i));
    }
    Label1 = new QLabel(QString::fromUtf8("La modifica non esegue controlli di concìgruenza con "
                                          "pagamenti già inseriti."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto* g = new QGridLayout;
    int r = 0;
    // Adds one caption and widget row and advances r, which it captures by reference. The exchange
    // rate row below is laid out by hand and must advance r itself.
    auto riga = [&](const QString& testo, QWidget* w, QLabel* dopo = nullptr) {
        g->addWidget(new QLabel(testo, this), r, 0);
        g->addWidget(w, r, 1);
        if (dopo) g->addWidget(dopo, r, 2);
        ++r;
    };
    riga(QStringLiteral("Data Scadenza :"), TxtDati[kScadenza]);
    riga(QStringLiteral("Codice Cliente :"), DBCmbDati[kListaCliente]);
    riga(QStringLiteral("Ditta :"), DBCmbDati[kListaDitta]);
    riga(QStringLiteral("Agente :"), DBCmbDati[kListaAgente]);
    riga(QStringLiteral("Agenzia :"), DBCmbDati[kListaAgenzia]);
    riga(QStringLiteral("Tipo Scadenza :"), DBCmbDati[kListaTipo]);
    riga(QStringLiteral("Num. Fattura :"), TxtDati[kNumFat]);
    riga(QStringLiteral("Data Fattura :"), TxtDati[kDatFat]);
    riga(QStringLiteral("Valuta :"), DbCmbVal);
    g->addWidget(LValUsata, r, 0);
    g->addWidget(TxtFattConv, r, 1);
    g->addWidget(LValPrinc, r, 2);
    ++r;
    riga(QStringLiteral("Importo :"), TxtDati[kImporto], LVal[0]);
    riga(QStringLiteral("Provv. Ag. :"), TxtDati[kProvvAg], LVal[1]);
    riga(QStringLiteral("Provv. SubAg. :"), TxtDati[kProvvSubAg], LVal[2]);
    riga(QStringLiteral("Note :"), TxtNote);
    auto* banca = new QGroupBox(this);
    auto* gb = new QGridLayout(banca);
    gb->addWidget(new QLabel(QStringLiteral("Banca d'appoggio :"), banca), 0, 0);
    gb->addWidget(TxtDati[kBanca], 0, 1);
    gb->addWidget(new QLabel(QStringLiteral("Agenzia :"), banca), 1, 0);
    gb->addWidget(TxtDati[kAgenziaBanca], 1, 1);
    gb->addWidget(new QLabel(QStringLiteral("IBAN :"), banca), 2, 0);
    gb->addWidget(TxtDati[kIban], 2, 1);

    // The order sets the indexes in Puls: 0 cancels and 1 confirms, as the connections below
    // expect.
    static const char* const titoli[] = {"&Annulla", "&OK"};
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(Label1, 1);
    CreaPulsanti(this, pulsanti, Puls, titoli);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(banca);
    l->addLayout(pulsanti);

    // Tab goes from the amounts straight to OK and Cancel; the bank boxes and the note come after
    // them. Each call links one neighbouring pair, so a new widget needs its place in this array.
    QWidget* ordine[] = {TxtDati[kScadenza], DBCmbDati[kListaCliente], DBCmbDati[kListaDitta],
                         DBCmbDati[kListaAgente], DBCmbDati[kListaAgenzia], DBCmbDati[kListaTipo],
                         TxtDati[kNumFat], TxtDati[kDatFat], DbCmbVal, TxtFattConv,
                         TxtDati[kImporto], TxtDati[kProvvAg], TxtDati[kProvvSubAg], Puls[1],
                         Puls[0], TxtDati[kBanca], TxtDati[kAgenziaBanca], TxtDati[kIban],
                         TxtNote};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);

    connect(Puls[0], &QPushButton::clicked, this, &QDialog::reject);
    // OK does not close the window by itself; onOk accepts only once the row is written.
    connect(Puls[1], &QPushButton::clicked, this, &FAddScadenza::onOk);
}

// Opens one recordset per list and shows it through its model. The type list starts on its first
// row if it has one; the others start blank.
void FAddScadenza::apriSorgenti() {
    for (int i = 0; i < kNumListe; ++i) {
        m_sorgenti[i].setParent(this);
        m_sorgenti[i].setRecordset(ApriSorgente(m_db, i));
        QComboBox* c = DBCmbDati[i];
        const QSignalBlocker b(c);
        // The model reads its rows as the list scrolls: 50,000 clients open at once.
        c->setModel(m_sorgenti[i].model());
        c->setModelColumn(m_sorgenti[i].recordset().fieldIndex(
            QString::fromLatin1(SorgenteDi(i).mostrato)));
        // QComboBox selects a first row by itself when it is given a model, so the choice has to
        // be cleared afterwards.
        c->setCurrentIndex(-1);
        if (i == kListaTipo) {
            c->setEditText(QString());
            if (m_sorgenti[i].recordset().recordCount() > 0) c->setCurrentIndex(0);
        }
    }
    m_valute.setParent(this);
    m_valute.setRecordset(ApriValute(m_db));
    {
        const QSignalBlocker b(DbCmbVal);
        DbCmbVal->setModel(m_valute.model());
        DbCmbVal->setModelColumn(m_valute.recordset().fieldIndex(QStringLiteral("VALUTA")));
        DbCmbVal->setCurrentIndex(m_valute.recordset().recordCount() > 0 ? 0 : -1);
    }
    // Moves the source to the row the box shows, because mostraValuta reads the source and not the
    // box.
    if (m_valute.recordset().recordCount() > 0) m_valute.setPosition(0);
    mostraValuta();
    // Qt emits activated only for a user's choice; code that changes the currency has to call
    // mostraValuta itself, as scegliValuta does.
    connect(DbCmbVal, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (i >= 0) m_valute.setPosition(i);
        mostraValuta();
    });
}

// Selects the row holding the given code; an empty or unknown code leaves the list blank.
void FAddScadenza::preseleziona(int lista, const QString& codice) {
    QComboBox* c = DBCmbDati[lista];
    c->setCurrentIndex(-1);
    if (codice.isEmpty()) return;
    db::Recordset& rs = m_sorgenti[lista].recordset();
    if (rs.recordCount() == 0 ||
        !rs.findFirst(QString::fromLatin1(SorgenteDi(lista).codice) + QLatin1Char('=') +
                      db::jetText(codice)))
        return;
    const int pos = rs.absolutePosition();
    // The model holds only the rows fetched so far, and a combo box cannot select a row its model
    // lacks. With the match at position 300 and 256 rows loaded, it fetches until row 300 exists.
    db::RecordsetModel* modello = m_sorgenti[lista].model();
    while (modello->rowCount() <= pos && modello->canFetchMore({})) modello->fetchMore({});
    c->setCurrentIndex(pos);
}

// Returns the code behind the chosen row, or an empty string when nothing is chosen. It leaves the
// recordset on that row, which leggiDati relies on.
QString FAddScadenza::codiceScelto(int lista) {
    const int i = DBCmbDati[lista]->currentIndex();
    db::Recordset& rs = m_sorgenti[lista].recordset();
    if (i < 0 || i >= rs.recordCount()) return QString();
    rs.setAbsolutePosition(i);
    return rs.value(QString::fromLatin1(SorgenteDi(lista).codice)).toString();
}

// A successful search also leaves the source on the currency's row, which is the row mostraValuta
// then reads.
void FAddScadenza::scegliValuta(const QString& valuta) {
    db::Recordset& rs = m_valute.recordset();
    const QSignalBlocker b(DbCmbVal);
    if (rs.recordCount() > 0 &&
        rs.findFirst(QStringLiteral("VALUTA=") + db::jetText(valuta))) {
        const int pos = rs.absolutePosition();
        DbCmbVal->setCurrentIndex(pos);
    } else {
        // A currency no longer in the table: its code shows, the source has no row.
        DbCmbVal->setCurrentIndex(-1);
        if (rs.recordCount() > 0) {
            // Stepping past the last row leaves no current record, so LeggiValuta finds no
            // currency and the labels show a question mark.
            rs.moveLast();
            rs.moveNext();
        }
        // A plain list cannot show text that is not among its rows. The box has to become editable
        // first, because lineEdit exists only then; read-only keeps the user from typing over the
        // code.
        DbCmbVal->setEditable(true);
        DbCmbVal->setEditText(valuta);
        DbCmbVal->lineEdit()->setReadOnly(true);
    }
    mostraValuta();
}

// Refreshes the rate and the currency labels from the current row of m_valute.
void FAddScadenza::mostraValuta() {
    const std::optional<ValutaScelta> v = LeggiValuta(m_valute.recordset());
    if (!v) {
        TxtFattConv->setText(QStringLiteral("?"));
        for (QLabel* l : LVal) l->setText(QStringLiteral("?"));
        return;
    }
    // Undoes the editable state scegliValuta sets for an unlisted currency, once a listed one is
    // current.
    if (DbCmbVal->isEditable()) DbCmbVal->setEditable(false);
    // For USD the line reads "1 USD =", then the rate, then the reference currency.
    LValUsata->setText(QStringLiteral("1 ") + v->valuta + QStringLiteral(" ="));
    TxtFattConv->setText(v->fattore);
    // A fixed rate is shown but cannot be changed.
    TxtFattConv->setEnabled(!v->fisso);
    for (QLabel* l : LVal) l->setText(v->valuta);
}

// Codes go through preseleziona, so one missing from its list leaves that list blank.
void FAddScadenza::riempiDaRiga() {
    const DatiScadenza d = LeggiScadenzaDaModificare(m_recSet);
    preseleziona(kListaCliente, d.codcli);
    preseleziona(kListaDitta, d.ditta);
    preseleziona(kListaAgente, d.agente);
    preseleziona(kListaAgenzia, d.agenzia);
    // Set as text, so a type that is not in the list still shows.
    DBCmbDati[kListaTipo]->setEditText(d.tipo);
    TxtDati[kNumFat]->setText(d.numFat);
    TxtDati[kDatFat]->setText(d.datFat);
    TxtDati[kScadenza]->setText(d.scadenza);
    TxtDati[kImporto]->setText(d.importo);
    TxtDati[kBanca]->setText(d.banca);
    TxtDati[kAgenziaBanca]->setText(d.agenziaBanca);
    TxtDati[kIban]->setText(d.iban);
    TxtNote->setPlainText(d.note);
    TxtDati[kProvvAg]->setText(d.provvAg);
    TxtDati[kProvvSubAg]->setText(d.provvSubAg);
    scegliValuta(d.valuta);
}

// Gathers the boxes as typed, with no checks; onOk has them checked next.
DatiScadenza FAddScadenza::leggiDati() {
    DatiScadenza d;
    d.scadenza = TxtDati[kScadenza]->text();
    d.codcli = codiceScelto(kListaCliente);
    // Reads from the row codiceScelto has just positioned, so it has to follow that call; with no
    // client chosen the months stay empty.
    if (!d.codcli.isEmpty())
        d.mesiCliente =
            m_sorgenti[kListaCliente].recordset().value(QStringLiteral("MESI_SCADENZE")).toString();
    d.ditta = codiceScelto(kListaDitta);
    d.agente = codiceScelto(kListaAgente);
    d.agenzia = codiceScelto(kListaAgenzia);
    d.tipo = DBCmbDati[kListaTipo]->currentText();
    d.numFat = TxtDati[kNumFat]->text();
    d.datFat = TxtDati[kDatFat]->text();
    // The text and not the row, so a code shown for a currency missing from the table is kept.
    d.valuta = DbCmbVal->currentText();
    d.fattore = TxtFattConv->text();
    d.importo = TxtDati[kImporto]->text();
    d.provvAg = TxtDati[kProvvAg]->text();
    d.provvSubAg = TxtDati[kProvvSubAg]->text();
    // Longer notes are cut: of 300 characters the first 250 are kept.
    d.note = TxtNote->toPlainText().left(250);
    d.banca = TxtDati[kBanca]->text();
    d.agenziaBanca = TxtDati[kAgenziaBanca]->text();
    d.iban = TxtDati[kIban]->text();
    return d;
}

void FAddScadenza::focusSu(CampoScadenza campo) {
    QWidget* w = nullptr;
    switch (campo) {
    case CampoScadenza::Scadenza: w = TxtDati[kScadenza]; break;
    case CampoScadenza::Cliente: w = DBCmbDati[kListaCliente]; break;
    case CampoScadenza::Ditta: w = DBCmbDati[kListaDitta]; break;
    case CampoScadenza::Agente: w = DBCmbDati[kListaAgente]; break;
    case CampoScadenza::Agenzia: w = DBCmbDati[kListaAgenzia]; break;
    case CampoScadenza::Tipo: w = DBCmbDati[kListaTipo]; break;
    case CampoScadenza::NumFat: w = TxtDati[kNumFat]; break;
    case CampoScadenza::DatFat: w = TxtDati[kDatFat]; break;
    case CampoScadenza::Valuta: w = DbCmbVal; break;
    case CampoScadenza::Fattore: w = TxtFattConv; break;
    case CampoScadenza::Importo: w = TxtDati[kImporto]; break;
    case CampoScadenza::Nessuno: break;
    }
    // A disabled box, such as the rate of a fixed currency, is skipped and the focus stays where
    // it was.
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

// Each failed step returns with the window still open and the entries in place, so the user can
// correct them and press OK again.
void FAddScadenza::onOk() {
    DatiScadenza d = leggiDati();
    const CampoScadenza errato = ControllaDatiScadenza(d, ui::prompter());
    if (errato != CampoScadenza::Nessuno) {
        focusSu(errato);
        return;
    }
    // Copied back after the check, so the boxes show the same commissions that are written.
    TxtDati[kProvvAg]->setText(d.provvAg);
    TxtDati[kProvvSubAg]->setText(d.provvSubAg);
    // The text is converted only once the check has passed.
    const QDate scritta =
        vb::dateOf(vb::CDate(vb::Variant(d.scadenza)));
    // The date that comes back may differ from the typed one because of the client's months; no
    // date means going back to the box without writing.
    const std::optional<QDate> scadenza = DataFuoriMesiEsclusi(scritta, d.mesiCliente,
                                                               ui::prompter());
    if (!scadenza) {
        TxtDati[kScadenza]->setFocus();
        return;
    }
    // Shows the date that is about to be written, even if the write then fails.
    TxtDati[kScadenza]->setText(scadenza->toString(QStringLiteral("dd/MM/yyyy")));
    try {
        ScriviScadenza(m_db, m_recSet, m_nuova, d, *scadenza);
    } catch (const ordivo::Error&) {
        ui::reportUnhandledError(std::current_exception(), ui::prompter());
        return;
    }
    accept();
}

// Gives the focused widget its colour and handles text on entry and exit; the event then continues
// to the base class.
bool FAddScadenza::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool dentro = event->type() == QEvent::FocusIn;
        w->setStyleSheet(dentro ? kFuoco : kRiposo);
        auto* t = qobject_cast<QLineEdit*>(w);
        // Selects up to 99 characters on entry, so typing replaces the old value; the combo boxes
        // and the note are not QLineEdit and are left alone.
        if (t && dentro) t->setSelection(0, 99);
        // Both date boxes are line edits, so t is not null here; their text is completed as the
        // focus leaves.
        if (!dentro && (w == TxtDati[kScadenza] || w == TxtDati[kDatFat]))
            t->setText(common::CompletaData(t->text()));
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::accounts
