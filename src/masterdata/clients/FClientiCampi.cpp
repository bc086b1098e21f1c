// The card's own fields and the rules of single boxes; the values come from and go to the row.
#include "masterdata/clients/FClientiCampi.h"

#include "common/CalcolaIban.h"
#include "common/UcTxtAutoCall.h"
#include "common/clsControlloInsTxt.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Variant.h"
#include "common/WidgetColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ordivo::masterdata {

namespace {

enum class Tipo { Testo, Numero, Libero };  // Libero: no field (box 12) or copied by hand

// One box of the card. The index is its key in m_txt and the suffix of its object name, and the
// rules below address boxes by the same literal number (19 to 21 for the dates, 34 for the
// period), so renumbering a row here means changing those rules too.
struct Casella {
    int indice;
    // Empty when no column stands behind the box; test it before looking the field up.
    const char* campo;
    // In the two tab tables an empty label keeps the box on the row of the one before it; box 32
    // is the exception.
    const char* etichetta;
    int limite;  // 0: the column's own size
    Tipo tipo;
};

// The order of the rows is the order on the screen, not that of the indexes. An index may appear
// only once across the three tables, because casella registers the box under it.
const Casella kTestata[] = {
    {0, "CODICE", "Codice:", 8, Tipo::Testo},
    {2, "DENOMINAZIONE", "Denominazione:", 100, Tipo::Testo},
    {3, "INDIR", "Indirizzo:", 60, Tipo::Testo},
    {5, "LOC", "Località:", 50, Tipo::Testo},
    {4, "CAP", "CAP:", 15, Tipo::Testo},
    {6, "PROV", "Provincia:", 2, Tipo::Testo},
    {8, "TEL_UF", "Tel. Uff.:", 60, Tipo::Testo},
    {9, "PORT", "Portatile:", 60, Tipo::Testo},
    {11, "FAX", "Fax:", 30, Tipo::Testo},
    {1, "EMAIL", "E-Mail:", 200, Tipo::Testo},
    {23, "URL_WEB", "Web :", 255, Tipo::Testo},
    {48, "PEC", "PEC Az.le:", 100, Tipo::Testo},
    {10, "PEC2", "PEC Fatt.El.:", 100, Tipo::Testo},
    {51, "COD_DEST", "Codice destinatario fatt. elettronica:", 7, Tipo::Testo},
};

const Casella kCommerciali[] = {
    {22, "PIVA", "Partita IVA:", 16, Tipo::Testo},
    {18, "CFISC", "Cod. fiscale:", 16, Tipo::Testo},
    {13, "BANCA", "Banca app.:", 255, Tipo::Testo},
    {14, "AGENZIA", "Agenzia:", 60, Tipo::Testo},
    {15, "ABI", "ABI-CAB-CIN:", 8, Tipo::Testo},
    {16, "CAB", "", 8, Tipo::Testo},
    {33, "CIN", "", 1, Tipo::Testo},
    {17, "C/C", "C/C n.:", 50, Tipo::Testo},
    {36, "IBAN", "IBAN", 30, Tipo::Testo},
    {49, "BIC", "BIC:", 15, Tipo::Testo},
    {50, "REA", "R.E.A.:", 16, Tipo::Testo},
    {7, "FIDO", "Fido:", 0, Tipo::Numero},
    {19, "DATA_1", "Data prima visita:", 10, Tipo::Libero},
    {20, "DATA_RICH", "Richiamare il:", 10, Tipo::Libero},
    {21, "DATA_ULT", "Data Ult. visita:", 10, Tipo::Libero},
    {34, "PERIODICITA", "Visitare / Chiamare ogni (giorni):", 10, Tipo::Testo},
    {35, "DESESEIVA", "", 200, Tipo::Testo},
    {12, "", "", 0, Tipo::Libero},
};

const Casella kSconti[] = {
    {24, "SC1", "Sconti praticati:", 6, Tipo::Numero}, {25, "SC2", "", 6, Tipo::Numero},
    {26, "SC3", "", 6, Tipo::Numero}, {27, "SC4", "", 6, Tipo::Numero},
    {28, "SC5", "", 6, Tipo::Numero}, {29, "PROVAGE", "Provv. agenzia", 6, Tipo::Numero},
    {30, "PROVSUB", "Provv. sub-agenti", 6, Tipo::Numero},
    {31, "COD_ASSEGNATO", "Codice assegnato:", 30, Tipo::Testo},
    {32, "MODCHIU", "", 0, Tipo::Testo},
};

// The position is the combo's index, and the same index selects the source in ValoriCombo and the
// column in CampoCombo: the three have to keep one order.
const char* const kEtichetteCombo[kCombo] = {
    "Gruppo di appartenenza:", "Categoria:", " Zona:", "Esito:", "Categoria Listino",
    "Valuta Preferita :", "Stato:"};

// Suggestions only: the combo is editable, so a stored or typed code outside this list is kept as
// it is.
const char* const kNature[] = {"N1",   "N2.1", "N2.2", "N3.1", "N3.2", "N3.3", "N3.4",
                               "N3.5", "N3.6", "N4",   "N5",   "N6.1", "N6.2", "N6.3",
                               "N6.4", "N6.5", "N6.6", "N6.7", "N6.8", "N6.9", "N7"};

// Box backgrounds: light green while editing, light yellow while browsing, the stronger green for
// the box with the focus during a change. The mask labels use light green for unmarked and light
// red for marked.
const QColor kVerdeChiaro(192, 255, 192);
const QColor kGialloChiaro(255, 255, 192);
const QColor kVerdeFuoco(128, 255, 128);
const QColor kRossoChiaro(255, 192, 192);

// Visits all three tables, box 12 included, so a callback has to cope with a row that has no
// column, by its type or by its empty field name.
template <class F>
void perOgniCasella(F&& f) {
    for (const Casella& c : kTestata) f(c);
    for (const Casella& c : kCommerciali) f(c);
    for (const Casella& c : kSconti) f(c);
}

// The reading half of a pair with valoreTesto: a null column shows as an empty box, and an empty
// box goes back as null. Numbers pass through the vb conversions in both directions, so the text
// shown is in the form that is read back.
QString testoValore(const QVariant& v, Tipo tipo) {
    if (v.isNull()) return {};
    if (tipo == Tipo::Numero) return vb::CStr(vb::Variant::fromQVariant(v));
    return v.toString();
}

QVariant valoreTesto(const QString& testo, Tipo tipo) {
    // An emptied box clears its column to null; it does not store an empty string or, for a
    // number, a zero.
    if (testo.isEmpty()) return {};
    if (tipo == Tipo::Numero) return vb::CDbl(vb::Variant(testo));
    return testo;
}

}  // namespace

FClientiCampi::FClientiCampi(db::Database& db, QWidget* parent) : QWidget(parent), m_db(db) {
    auto* guardia = new common::clsControlloInsTxt(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(creaTestata());
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("SSTabDati"));
    // The order of these calls fixes the numbers that pagina takes, 0 to 5. A tab put in front of
    // another would shift the pages the card fills from outside.
    m_tab->addTab(creaDatiCommerciali(), QStringLiteral("Dati Commerciali"));
    m_tab->addTab(creaSconti(), QStringLiteral("Sconti e Provvigioni"));
    m_tab->addTab(new QWidget, QStringLiteral("Linee Clienti"));
    m_tab->addTab(creaNote(), QStringLiteral("Note"));
    m_tab->addTab(new QWidget, QStringLiteral("Destinazioni"));
    m_tab->addTab(new QWidget, QStringLiteral("Contatti"));
    layout->addWidget(m_tab, 1);
    // Needs the header's boxes, since each button is attached to a box looked up in m_txt.
    creaChiamate();
    // Every box of the card turns a typed quote into the acute accent.
    for (QLineEdit* t : m_txt) guardia->InizializzaTxt(t);
    // The company name has no index and is not in m_txt, so a loop over m_txt misses it and needs
    // a line of its own like this one.
    guardia->InizializzaTxt(m_ragSoc);
}

// The call, mail and web buttons beside the header's boxes; index 2 does not exist.
void FClientiCampi::creaChiamate() {
    const struct { int indice, casella, tipo; } kChiamate[] = {
        {0, 8, 0}, {1, 9, 0}, {3, 11, 0}, {4, 1, 1}, {5, 23, 2}};
    for (const auto& c : kChiamate) {
        m_chiamate << common::attachAutoCall(m_txt.value(c.casella), c.tipo, c.indice);
    }
}

QWidget* FClientiCampi::pagina(int indice) const { return m_tab->widget(indice); }

// Creates a box, registers it under its index and puts it under this widget's event filter.
// Without the filter the box would get neither the focus colours nor the checks made on leaving
// it.
QLineEdit* FClientiCampi::casella(int indice, QWidget* parent) {
    auto* t = new QLineEdit(parent);
    t->setObjectName(QStringLiteral("TxtFld_%1").arg(indice));
    t->installEventFilter(this);
    m_txt.insert(indice, t);
    return t;
}

QWidget* FClientiCampi::creaTestata() {
    auto* pannello = new QGroupBox(this);
    pannello->setObjectName(QStringLiteral("Panel3D2"));
    auto* g = new QGridLayout(pannello);
    int n = 0;
    // Fills the grid two pairs to a row, label then widget. With n = 0 the code goes to row 0,
    // columns 0 and 1; with n = 1 the company name goes to row 0, columns 2 and 3; n = 2 starts
    // row 1.
    auto aggiungi = [&](const QString& etichetta, QWidget* w) {
        g->addWidget(new QLabel(etichetta, pannello), n / 2, (n % 2) * 2);
        g->addWidget(w, n / 2, (n % 2) * 2 + 1);
        ++n;
    };
    for (const Casella& c : kTestata) {
        aggiungi(QString::fromUtf8(c.etichetta), casella(c.indice, pannello));
        // The company name is not in the table and is inserted right after the code, so that the
        // two share the first row.
        if (c.indice == 0) {
            m_ragSoc = new QLineEdit(pannello);
            m_ragSoc->setObjectName(QStringLiteral("TxtRagSoc"));
            m_ragSoc->installEventFilter(this);
            aggiungi(QStringLiteral("Ragione Sociale:"), m_ragSoc);
        }
    }
    auto* stato = new QComboBox(pannello);
    stato->setObjectName(QStringLiteral("DbCmbfld_6"));
    m_cmb.insert(6, stato);
    aggiungi(QString::fromUtf8(kEtichetteCombo[6]), stato);
    m_check1 = new QCheckBox(QStringLiteral("Cliente non attivo"), pannello);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_checkPA = new QCheckBox(QStringLiteral("Pubblica Amm.ne"), pannello);
    m_checkPA->setObjectName(QStringLiteral("CheckPA"));
    g->addWidget(m_check1, n / 2 + 1, 1);
    g->addWidget(m_checkPA, n / 2 + 1, 3);
    return pannello;
}

QWidget* FClientiCampi::creaDatiCommerciali() {
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    int riga = 0;
    // Combos 0 to 3 are made here, 4 and 5 with the discounts and 6 in the header. CaricaTabelle
    // and mostra use every index below kCombo without a null test, so none may be left out.
    for (int i = 0; i < 4; ++i) {
        auto* cmb = new QComboBox(pagina);
        cmb->setObjectName(QStringLiteral("DbCmbfld_%1").arg(i));
        m_cmb.insert(i, cmb);
        g->addWidget(new QLabel(QString::fromUtf8(kEtichetteCombo[i]), pagina), riga, 0);
        g->addWidget(cmb, riga, 1);
        if (i == 0) {
            m_chkGrp = new QCheckBox(QStringLiteral("Capo gruppo"), pagina);
            m_chkGrp->setObjectName(QStringLiteral("ChkGrp"));
            g->addWidget(m_chkGrp, riga, 2);
        }
        ++riga;
    }
    int colonna = 0;
    for (const Casella& c : kCommerciali) {
        // A label opens a new row, and a box without one goes on to the right. ABI opens row 9
        // with its label in column 0 and its box in column 1; CAB and CIN, without labels, take
        // columns 2 and 3 of the same row.
        if (*c.etichetta) {
            ++riga;
            colonna = 0;
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), pagina), riga, colonna++);
        }
        g->addWidget(casella(c.indice, pagina), riga, colonna++);
    }
    m_generaIban = new QPushButton(QStringLiteral("Genera IBAN"), pagina);
    m_generaIban->setObjectName(QStringLiteral("GeneraIBAN"));
    m_generaIban->setToolTip(QStringLiteral("Generazione automatica dell' IBAN"));
    connect(m_generaIban, &QPushButton::clicked, this, [this] { generaIban(); });
    g->addWidget(m_generaIban, ++riga, 1);
    m_checkIva = new QCheckBox(QStringLiteral("Esenz. IVA "), pagina);
    m_checkIva->setObjectName(QStringLiteral("CheckIva"));
    // Fires also when mostra sets the check from a row, not only on a click by the user.
    connect(m_checkIva, &QCheckBox::toggled, this, [this] { aggiornaEsenzione(); });
    m_natura = new QComboBox(pagina);
    m_natura->setObjectName(QStringLiteral("CmbNatEseIva"));
    m_natura->setEditable(true);
    for (const char* n : kNature) m_natura->addItem(QString::fromLatin1(n));
    // The shortened text fires this signal again, this time with four characters, and that second
    // call changes nothing: "N2.1x" becomes "N2.1" and stays.
    connect(m_natura, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (t.size() > 4) m_natura->setEditText(t.left(4));  // the column holds four
    });
    g->addWidget(m_checkIva, ++riga, 0);
    // The loop above has already placed box 35 beside the period; adding it again moves it to the
    // row of the exemption check.
    g->addWidget(m_txt.value(35), riga, 1);
    g->addWidget(new QLabel(QStringLiteral("Cod. Natura per fatt. elettronica"), pagina), ++riga, 0);
    g->addWidget(m_natura, riga, 1);
    return pagina;
}

// A label that acts as a switch for a day or a month. It needs the filled background to show its
// state by colour, and the event filter to receive clicks, since a QLabel has no clicked signal.
QLabel* FClientiCampi::etichettaMaschera(const QString& testo, QWidget* parent) {
    auto* l = new QLabel(testo, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    l->installEventFilter(this);
    segna(l, false);
    return l;
}

QWidget* FClientiCampi::creaSconti() {
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    int riga = -1, colonna = 0;
    for (const Casella& c : kSconti) {
        // Box 32 has no label but still opens its own row, where it spans six columns. The
        // discounts show the usual case: SC1 takes column 1 of row 0, and SC2 to SC5 follow in
        // columns 2 to 5.
        if (*c.etichetta || c.indice == 32) {
            ++riga;
            colonna = 0;
            g->addWidget(new QLabel(QString::fromUtf8(c.etichetta), pagina), riga, colonna++);
        }
        g->addWidget(casella(c.indice, pagina), riga, colonna++, 1, c.indice == 32 ? 6 : 1);
    }
    for (int i : {5, 4}) {
        auto* cmb = new QComboBox(pagina);
        cmb->setObjectName(QStringLiteral("DbCmbfld_%1").arg(i));
        m_cmb.insert(i, cmb);
        g->addWidget(new QLabel(QString::fromUtf8(kEtichetteCombo[i]), pagina), ++riga, 0);
        g->addWidget(cmb, riga, 1, 1, 3);
    }
    g->addWidget(new QLabel(QStringLiteral("Giorni di Chiusura"), pagina), ++riga, 0);
    const char* const giorni[] = {"L", "M", "M", "G", "V", "S", "D"};
    for (int i = 0; i < kGiorniChiusura; ++i) {
        m_giorni << etichettaMaschera(QString::fromLatin1(giorni[i]), pagina);
        m_giorni.last()->setObjectName(QStringLiteral("LGGC_%1").arg(i));
        g->addWidget(m_giorni.last(), riga, i + 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Mesi per i quali è possibile generare scadenze "),
                            pagina), ++riga, 0);
    const char* const mesi[] = {"GEN", "FEB", "MAR", "APR", "MAG", "GIU",
                                "LUG", "AGO", "SET", "OTT", "NOV", "DIC"};
    for (int i = 0; i < kMesiScadenze; ++i) {
        m_mesi << etichettaMaschera(QString::fromLatin1(mesi[i]), pagina);
        m_mesi.last()->setObjectName(QStringLiteral("LM_NoScad_%1").arg(i));
        // Two rows of six below the caption: GEN (i = 0) is at column 1 of the first, GIU (i = 5)
        // at column 6, and LUG (i = 6) starts the second at column 1.
        g->addWidget(m_mesi.last(), riga + 1 + i / 6, 1 + i % 6);
    }
    return pagina;
}

QWidget* FClientiCampi::creaNote() {
    auto* pagina = new QWidget;
    auto* l = new QVBoxLayout(pagina);
    m_note = new QPlainTextEdit(pagina);
    m_note->setObjectName(QStringLiteral("Text1"));
    m_noteTrasp = new QPlainTextEdit(pagina);
    m_noteTrasp->setObjectName(QStringLiteral("Text2"));
    l->addWidget(new QLabel(QStringLiteral("Note generiche"), pagina));
    l->addWidget(m_note, 2);
    l->addWidget(new QLabel(QStringLiteral("Note di trasporto"), pagina));
    l->addWidget(m_noteTrasp, 1);
    return pagina;
}

void FClientiCampi::CaricaTabelle() {
    for (int i = 0; i < kCombo; ++i) {
        QComboBox* cmb = m_cmb.value(i);
        // The choice is remembered as text because clear drops it and the new list may have
        // another order. When the text is no longer found, findText gives -1 and max turns it into
        // 0, the blank entry.
        const QString attuale = cmb->currentText();
        cmb->clear();
        // The blank first entry lets the user choose nothing, which scrivi then stores as null.
        cmb->addItem(QString());
        cmb->addItems(ValoriCombo(m_db, i));
        cmb->setCurrentIndex(std::max(cmb->findText(attuale), 0));
    }
    // Input limits: the card's, never beyond what the column stores.
    const db::TableDef def = m_db.tableDef(QStringLiteral("CLIENTI"));
    perOgniCasella([&](const Casella& c) {
        const db::Field* f = *c.campo ? def.field(QString::fromLatin1(c.campo)) : nullptr;
        int limite = c.limite;
        // Only text columns have a size to respect: the smaller of the two limits wins, and a card
        // limit of 0 takes the column's size. With 0 on a column that is not text the box keeps
        // Qt's default length.
        if (f && f->type == db::FieldType::Text) limite = limite ? std::min(limite, f->size) : f->size;
        if (limite > 0) m_txt.value(c.indice)->setMaxLength(limite);
    });
    m_ragSoc->setMaxLength(def.field(QStringLiteral("RAGSOC"))->size);
}

void FClientiCampi::mostra(const db::Recordset& riga) {
    // A row being added or edited counts as current even when the recordset is empty, as with the
    // first client of an archive. Otherwise there must be records and the position must not be
    // past the last one.
    const bool corrente = riga.isOpen() && (riga.editMode() != db::EditMode::None ||
                                            (riga.recordCount() > 0 && !riga.eof()));
    auto campo = [&](const QString& nome) { return corrente ? riga.value(nome) : QVariant(); };
    perOgniCasella([&](const Casella& c) {
        // The dates are skipped here and filled from CaricaCampi further down; box 12 is not
        // touched at all.
        if (c.tipo != Tipo::Libero) m_txt.value(c.indice)->setText(testoValore(campo(c.campo), c.tipo));
    });
    m_ragSoc->setText(campo(QStringLiteral("RAGSOC")).toString());
    for (int i = 0; i < kCombo; ++i) {
        const QString v = campo(CampoCombo(i)).toString();
        QComboBox* cmb = m_cmb.value(i);
        // A stored value that its table does not list is added to the combo. Otherwise it could
        // not be shown, and the next scrivi, which takes the combo's text, would replace it.
        if (cmb->findText(v) < 0) cmb->addItem(v);
        cmb->setCurrentIndex(cmb->findText(v));
    }
    // Must come before the nature code: when the check goes from on to off, aggiornaEsenzione
    // empties that combo, and in the opposite order it would wipe the value just taken from the
    // row.
    m_checkIva->setChecked(campo(QStringLiteral("ESEIVA")).toBool());
    m_natura->setEditText(campo(QStringLiteral("NATURAESIVA")).toString());
    m_checkPA->setChecked(campo(QStringLiteral("PA")).toBool());
    m_chkGrp->setChecked(campo(QStringLiteral("CPG")).toBool());
    m_note->setPlainText(campo(QStringLiteral("NOTE")).toString());
    m_noteTrasp->setPlainText(campo(QStringLiteral("NOTE_TRASP")).toString());
    const CampiNonAssociati c = corrente ? CaricaCampi(riga) : CampiNonAssociati{};
    m_txt.value(19)->setText(c.data1);
    m_txt.value(20)->setText(c.dataRich);
    m_txt.value(21)->setText(c.dataUlt);
    for (int i = 0; i < kGiorniChiusura; ++i) segna(m_giorni[i], c.giorni[i]);
    for (int i = 0; i < kMesiScadenze; ++i) segna(m_mesi[i], c.mesi[i]);
    m_check1->setChecked(c.inattivo);
    // setText leaves the cursor at the end, which shows the end of a long name or address.
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->setCursorPosition(0);
}

// Sets every bound column, changed or not. The dates, the two masks and the inactive flag are not
// written here; the caller gets them from campiNonAssociati.
void FClientiCampi::scrivi(db::Recordset& riga) const {
    perOgniCasella([&](const Casella& c) {
        if (c.tipo != Tipo::Libero)
            riga.setValue(QString::fromLatin1(c.campo), valoreTesto(m_txt.value(c.indice)->text(), c.tipo));
    });
    riga.setValue(QStringLiteral("RAGSOC"), valoreTesto(m_ragSoc->text(), Tipo::Testo));
    for (int i = 0; i < kCombo; ++i)
        riga.setValue(CampoCombo(i), valoreTesto(m_cmb.value(i)->currentText(), Tipo::Testo));
    riga.setValue(QStringLiteral("ESEIVA"), m_checkIva->isChecked());
    riga.setValue(QStringLiteral("NATURAESIVA"), valoreTesto(m_natura->currentText(), Tipo::Testo));
    riga.setValue(QStringLiteral("PA"), m_checkPA->isChecked());
    riga.setValue(QStringLiteral("CPG"), m_chkGrp->isChecked());
    riga.setValue(QStringLiteral("NOTE"), valoreTesto(m_note->toPlainText(), Tipo::Testo));
    riga.setValue(QStringLiteral("NOTE_TRASP"), valoreTesto(m_noteTrasp->toPlainText(), Tipo::Testo));
}

// The counterpart of the CaricaCampi part of mostra. The marks are read from the labels' "Tag"
// property, so the result is what the screen shows now and not what is stored.
CampiNonAssociati FClientiCampi::campiNonAssociati() const {
    CampiNonAssociati c;
    c.data1 = m_txt.value(19)->text();
    c.dataRich = m_txt.value(20)->text();
    c.dataUlt = m_txt.value(21)->text();
    for (int i = 0; i < kGiorniChiusura; ++i) c.giorni[i] = m_giorni[i]->property("Tag") == "X";
    for (int i = 0; i < kMesiScadenze; ++i) c.mesi[i] = m_mesi[i]->property("Tag") == "X";
    c.inattivo = m_check1->isChecked();
    return c;
}

// The values are matched to the structure by position: code, company name, group, VAT number, tax
// code, office phone, head of group. daiFuoco must point to the same boxes, or a refused check
// would send the user to the wrong one.
DatiValidazione FClientiCampi::datiValidazione() const {
    return {m_txt.value(0)->text(), m_ragSoc->text(),     m_cmb.value(0)->currentText(),
            m_txt.value(22)->text(), m_txt.value(18)->text(), m_txt.value(8)->text(),
            m_chkGrp->isChecked()};
}


void FClientiCampi::impostaModifica(bool attiva, bool nuovo) {
    // The event filter, the mask clicks and aggiornaEsenzione read this flag to tell a change from
    // browsing, so it has to follow every switch of the card's state.
    m_inModifica = attiva;
    for (common::UcTxtAutoCall* b : m_chiamate) b->setVisible(!attiva);
    m_generaIban->setEnabled(attiva);
    for (QCheckBox* c : {m_checkIva, m_check1, m_checkPA, m_chkGrp}) c->setEnabled(attiva);
    const QColor colore = attiva ? kVerdeChiaro : kGialloChiaro;
    for (QLineEdit* t : m_txt) {
        if (m_txt.key(t) >= 37 && m_txt.key(t) <= 47) continue;  // the contact panel's own
        t->setReadOnly(!attiva);
        common::setWidgetColour(t, QPalette::Base, colore);
    }
    m_ragSoc->setReadOnly(!attiva);
    common::setWidgetColour(m_ragSoc, QPalette::Base, colore);
    for (QComboBox* c : m_cmb) {
        c->setEnabled(attiva);
        common::setWidgetColour(c, QPalette::Base, colore);
    }
    // The same double condition as in aggiornaEsenzione: the card is being changed and the
    // exemption is on.
    m_natura->setEnabled(attiva && m_checkIva->isChecked());
    common::setWidgetColour(m_natura, QPalette::Base, colore);
    // After the loop, which has just opened box 0 with the others: the code can be typed only for
    // a new client and stays locked when an existing one is changed.
    m_txt.value(0)->setReadOnly(!(attiva && nuovo));
}

// The notes have their own lock, because impostaModifica does not touch them. They can be written
// in until the first call with true.
void FClientiCampi::bloccaNote(bool blocca) {
    m_note->setReadOnly(blocca);
    m_noteTrasp->setReadOnly(blocca);
}

void FClientiCampi::daiFuoco(CampoValidazione campo) {
    QWidget* w = nullptr;
    switch (campo) {
    case CampoValidazione::Nessuno: return;
    case CampoValidazione::Codice: w = m_txt.value(0); break;
    case CampoValidazione::RagSoc: w = m_ragSoc; break;
    case CampoValidazione::Gruppo: w = m_cmb.value(0); break;
    case CampoValidazione::PIva: w = m_txt.value(22); break;
    case CampoValidazione::CFisc: w = m_txt.value(18); break;
    case CampoValidazione::TelUf: w = m_txt.value(8); break;
    }
    // A box on a tab that is not in front is not visible and gets no focus, since this method does
    // not change the page.
    if (w->isVisible() && w->isEnabled()) w->setFocus();
}

// The one place where a mark is set: "X" or empty in the "Tag" property, with colour and bold type
// following it. Go through here for any change, because the property alone is what is read back.
void FClientiCampi::segna(QLabel* etichetta, bool segnata) {
    etichetta->setProperty("Tag", segnata ? QStringLiteral("X") : QString());
    QPalette p = etichetta->palette();
    p.setColor(QPalette::Window, segnata ? kRossoChiaro : kVerdeChiaro);
    etichetta->setPalette(p);
    QFont f = etichetta->font();
    f.setBold(segnata);
    etichetta->setFont(f);
}

void FClientiCampi::cliccaMaschera(QLabel* etichetta) {
    if (!m_inModifica) return;
    const bool segnata = etichetta->property("Tag") == "X";
    // -1 for a day label, which exempts the closing days from the rule on months.
    const int mese = m_mesi.indexOf(etichetta);
    // The rule applies only to adding a mark; removing one is always allowed while editing. It
    // receives the months as they stand before this click.
    if (!segnata && mese >= 0 && !PuoSegnareMese(campiNonAssociati().mesi, mese)) {
        ui::prompter().msgBox(QString::fromUtf8(kMessaggioMesi), ui::vbInformation);
        return;
    }
    segna(etichetta, !segnata);
}

void FClientiCampi::aggiornaEsenzione() {
    // Without the exemption no nature code may remain in the combo, or scrivi would store it.
    if (!m_checkIva->isChecked()) m_natura->setEditText(QString());
    m_natura->setEnabled(m_checkIva->isChecked() && m_inModifica);
}

void FClientiCampi::generaIban() {
    // Works on the boxes as they are on the screen, saved or not: ABI, CAB, CIN, account number
    // and the state combo. The result replaces whatever box 36 held.
    const QString iban =
        common::CalcolaIban(m_txt.value(15)->text(), m_txt.value(16)->text(), m_txt.value(33)->text(),
                            m_txt.value(17)->text(), m_cmb.value(6)->currentText(), ui::prompter());
    m_txt.value(36)->setText(iban);
}

// The rules applied when a box loses the focus during a change. The event filter calls it only
// while editing, and never for the company name, which has no index.
void FClientiCampi::lasciaCasella(int indice) {
    QLineEdit* t = m_txt.value(indice);
    common::setWidgetColour(t, QPalette::Base, kVerdeChiaro);
    // Comes first, because the recall calculation and the tests below read the text of the box
    // again and need the completed date.
    if (indice >= 19 && indice <= 21) t->setText(CompletaCasellaData(t->text(), vb::today()));
    // Proposes the recall date from the period, the three date boxes and the stored closing days.
    // An empty result leaves the date already in box 20 alone; without the callback the closing
    // days are passed as null.
    const auto richiamo = [this] {
        const QString data = CalcolaDataRichiamo(
            {m_txt.value(34)->text(), m_txt.value(19)->text(), m_txt.value(20)->text(),
             m_txt.value(21)->text(), chiusuraSalvata ? chiusuraSalvata() : QVariant()},
            vb::today());
        if (!data.isEmpty()) m_txt.value(20)->setText(data);
    };
    // A new last visit moves the recall date only if a period is given as well.
    if (indice == 21 && !t->text().isEmpty() && !m_txt.value(34)->text().isEmpty()) richiamo();
    // Blank text counts as not numeric. For the period in box 34 that means leaving it empty
    // brings up the message too, while the credit limit in box 7 may stay empty.
    const bool numerico = !t->text().trimmed().isEmpty() && vb::IsNumeric(vb::Variant(t->text()));
    if (indice == 34) {
        if (numerico) richiamo();
        else {
            ui::prompter().msgBox(QStringLiteral("Inserire un valore numerico (giorni)"));
            t->clear();
        }
    }
    if (indice == 7 && !t->text().isEmpty() && !numerico) {
        ui::prompter().msgBox(QStringLiteral("Inserire un valore numerico"));
        t->clear();
    }
    if (indice == 51) {
        // Unlike the numeric checks, a refusal here keeps the text and asks for the focus back, so
        // the user can correct the code. The check depends on the public administration flag as it
        // is set at this moment.
        const QString m = MessaggioCodiceDestinatario(m_checkPA->isChecked(), t->text());
        if (!m.isEmpty()) {
            ui::prompter().msgBox(m);
            t->setFocus();
        }
    }
}

bool FClientiCampi::eventFilter(QObject* watched, QEvent* event) {
    // The mask labels are the only labels under this filter. The press is consumed here, whether
    // or not the card is being changed.
    if (auto* l = qobject_cast<QLabel*>(watched); l && event->type() == QEvent::MouseButtonPress) {
        cliccaMaschera(l);
        return true;
    }
    auto* t = qobject_cast<QLineEdit*>(watched);
    if (!t) return QWidget::eventFilter(watched, event);
    // -1 stands for the company name and -2 for a box that is not in the map. The explicit default
    // matters: QMap::key would otherwise return 0, which is the code box, and apply its rules to
    // the wrong one.
    const int indice = t == m_ragSoc ? -1 : m_txt.key(t, -2);
    if (event->type() == QEvent::FocusIn) {
        t->selectAll();
        if (m_inModifica) common::setWidgetColour(t, QPalette::Base, kVerdeFuoco);
        // Lets the user read a text longer than its box; it is refreshed each time the box gets
        // the focus.
        if (indice >= 0) t->setToolTip(t->text());
        // Not when the window itself comes forward: the card's note waits for a move.
        const bool finestra = static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason;
        if (indice == 0 && !m_inModifica && !finestra && fuocoCodiceInConsultazione)
            fuocoCodiceInConsultazione();
    } else if (event->type() == QEvent::FocusOut && m_inModifica && indice >= 0 &&
               (indice < 37 || indice > 47)) {
        lasciaCasella(indice);
    } else if (event->type() == QEvent::FocusOut && m_inModifica && indice == -1) {
        // The company name has no rule on leaving, only the focus colour to take back.
        common::setWidgetColour(t, QPalette::Base, kVerdeChiaro);
    } else if (event->type() == QEvent::KeyPress && indice == 0) {
        const QString testo = static_cast<QKeyEvent*>(event)->text();
        // Returning true drops the key before the box sees it. Keys without text, such as the
        // arrows, go through.
        if (testo.size() == 1 && CarattereRifiutatoCodice(testo.at(0))) return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
