// "Trasporti e sconti": the detail frame of the current rule, the product look-ups and the
// search panel.
#include "pricing/rules/FRegole.h"

#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

namespace ordivo::pricing {

namespace {

// Builds the detail frame and the search panel and keeps their boxes in step with the current rule
// and the firm's product list. MostraRegola fills the frame from the record, and dettaglio reads
// it back for conferma. A product can be reached by leaving the code box, pressing Enter in it,
// picking from the combo or searching; each way that finds one ends in mostraProdotto, which shows
// its description and list price. m_codiceCercato remembers the last code handled so that leaving
// the box does not look it up again, and m_sincro marks changes the window makes to the product
// combo itself.
constexpr int kSconti = 2;  // the discount text among the values

QString Sfondo(int r, int g, int b) {
    return QStringLiteral("background-color: rgb(%1, %2, %3)").arg(r).arg(g).arg(b);
}

}  // namespace

QWidget* FRegole::creaDettaglio() {
    m_fDett = new QGroupBox(this);
    m_fDett->setObjectName(QStringLiteral("FDett"));
    auto* g = new QGridLayout(m_fDett);
    for (int i = 0; i < 2; ++i) {
        m_pulsCanc[i] = new QPushButton(QStringLiteral(">>"), m_fDett);
        m_pulsCanc[i]->setObjectName(QStringLiteral("PulsCanc%1").arg(i));
        m_pulsCanc[i]->setToolTip(QStringLiteral("Azzera selezione"));
        // The index becomes azzera's argument: 0 clears the line, 1 the product.
        connect(m_pulsCanc[i], &QPushButton::clicked, this, [this, i] { azzera(i); });
    }
    m_cmbLinea = new QComboBox(m_fDett);
    m_cmbLinea->setObjectName(QStringLiteral("DbCmbFld0"));
    m_txtCodPro = new QLineEdit(m_fDett);
    m_txtCodPro->setObjectName(QStringLiteral("TxtCodPro"));
    // eventFilter needs this to see Enter and the loss of focus in the code box.
    m_txtCodPro->installEventFilter(this);
    m_cmbProdotto = new QComboBox(m_fDett);
    m_cmbProdotto->setObjectName(QStringLiteral("DbCmbFld1"));
    m_cmbProdotto->setEditable(true);
    // Text typed into the combo must not become an item, since it would carry no product code as
    // data.
    m_cmbProdotto->setInsertPolicy(QComboBox::NoInsert);
    // activated reports only choices made by the user, so selecting an entry from code does not
    // come back through here.
    connect(m_cmbProdotto, &QComboBox::activated, this, [this](int i) { prodottoScelto(i); });
    g->addWidget(m_pulsCanc[0], 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Linea"), m_fDett), 0, 1);
    g->addWidget(m_cmbLinea, 0, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("o"), m_fDett), 1, 1);
    g->addWidget(m_pulsCanc[1], 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Prodotto"), m_fDett), 2, 1);
    g->addWidget(m_txtCodPro, 2, 2);
    g->addWidget(m_cmbProdotto, 2, 3, 1, 2);
    auto* nota = new QLabel(QStringLiteral("Al momento il prezzo del prodotto selezionato, "
                                           "dal listino principale,  è:"), m_fDett);
    nota->setObjectName(QStringLiteral("LDescr5"));
    m_txPrezzoLis = new QLineEdit(m_fDett);
    m_txPrezzoLis->setObjectName(QStringLiteral("TxPrezzoLis"));
    m_txPrezzoLis->setReadOnly(true);
    auto* ricerca = new QPushButton(QStringLiteral("Ricerca"), m_fDett);
    ricerca->setObjectName(QStringLiteral("Command1"));
    connect(ricerca, &QPushButton::clicked, this, [this] {
        m_panRicer->show();
        m_txtRicer->setFocus();
    });
    g->addWidget(nota, 3, 1, 1, 2);
    g->addWidget(m_txPrezzoLis, 3, 3);
    g->addWidget(ricerca, 3, 4);
    // Each row holds the object name's suffix, the caption and the field. Suffix "7" gives ChkFld7
    // and TxtFld7, an empty one gives ChkPrezzo and txtPrezzo. The row order becomes the order of
    // m_valori, on which kSconti, conferma and dettaglio rely.
    const char* valori[][3] = {{"0", "Provv. Agenzia", "PROVV_AGZ"},
                               {"1", "Provv. Agente", "PROVV_AGE"},
                               {"2", "Sconti", "SCONTOTESTO"},
                               {"7", "% Trasporto", "TRASPORTO_PERC"},
                               {"", "Prezzo Netto", "PREZZO"}};
    for (int i = 0; i < 5; ++i) {
        const QString indice = QLatin1String(valori[i][0]);
        auto* chk = new QCheckBox(QString::fromUtf8(valori[i][1]), m_fDett);
        chk->setObjectName(indice.isEmpty() ? QStringLiteral("ChkPrezzo") : "ChkFld" + indice);
        auto* txt = new QLineEdit(m_fDett);
        txt->setObjectName(indice.isEmpty() ? QStringLiteral("txtPrezzo") : "TxtFld" + indice);
        txt->installEventFilter(this);
        m_valori[i] = {chk, txt, valori[i][2]};
        // Passes the array element itself, not a copy, because spuntaCambiata recognises the
        // discount by its address.
        connect(chk, &QCheckBox::toggled, this, [this, i](bool on) { spuntaCambiata(m_valori[i], on); });
        g->addWidget(chk, 4 + i, 1);
        g->addWidget(txt, 4 + i, 2);
    }
    m_valori[kSconti].txt->setMaxLength(30);
    m_valori[kSconti].txt->setToolTip(QStringLiteral(
        "Gli sconti in cascata possono essere inseriti in sequenza col segno \"+\". Es: 15+5"));
    m_chkCumula = new QCheckBox(
        QStringLiteral("Cumula gli sconti con quelli definiti nella relazione cliente-ditta"),
        m_fDett);
    m_chkCumula->setObjectName(QStringLiteral("ChkCumulaSconti"));
    m_chkCumula->hide();
    // Row 4 + 2 = 6, beside the discount box; spuntaCambiata shows it only while the discount is
    // ticked.
    g->addWidget(m_chkCumula, 4 + kSconti, 3, 1, 2);
    return m_fDett;
}

QWidget* FRegole::creaRicerca() {
    m_panRicer = new QGroupBox(QStringLiteral("Ricerca prodotto"), this);
    m_panRicer->setObjectName(QStringLiteral("PanRicer"));
    auto* h = new QHBoxLayout(m_panRicer);
    // The only search button kept as a member: the two exclude each other under one parent, so
    // when this one is off the search goes by description.
    m_perCodice = new QRadioButton(QStringLiteral("Per codice"), m_panRicer);
    m_perCodice->setObjectName(QStringLiteral("Option1"));
    m_perCodice->setChecked(true);
    auto* perDescrizione = new QRadioButton(QStringLiteral("Per descrizione"), m_panRicer);
    perDescrizione->setObjectName(QStringLiteral("Option2"));
    m_txtRicer = new QLineEdit(m_panRicer);
    m_txtRicer->setObjectName(QStringLiteral("TxtRicer"));
    auto* cerca = new QPushButton(QStringLiteral("Cerca"), m_panRicer);
    cerca->setObjectName(QStringLiteral("btCerca"));
    // The local button has the same name as the method, hence the explicit this.
    connect(cerca, &QPushButton::clicked, this, [this] { this->cerca(); });
    h->addWidget(m_perCodice);
    h->addWidget(perDescrizione);
    h->addWidget(m_txtRicer, 1);
    h->addWidget(cerca);
    m_panRicer->hide();
    return m_panRicer;
}

// Pale yellow boxes and a pale orange grid to browse; pale green and pale red while editing.
void FRegole::colori() {
    const QString caselle = m_modifica ? Sfondo(192, 255, 192) : Sfondo(255, 255, 192);
    for (const Valore& v : m_valori) v.txt->setStyleSheet(caselle);
    for (QWidget* w : {static_cast<QWidget*>(m_txtCodPro), static_cast<QWidget*>(m_txPrezzoLis),
                       static_cast<QWidget*>(m_cmbLinea), static_cast<QWidget*>(m_cmbProdotto)})
        w->setStyleSheet(caselle);
    m_griglia->setStyleSheet(m_modifica ? Sfondo(255, 192, 192) : Sfondo(255, 224, 192));
}

// Applies a tick to its box. Unticking empties the text; ticking loads the stored value, so after
// unticking and ticking again the typed text is gone and the rule's own value is back. For a new
// rule that gives "0" in the number boxes and nothing in the discount.
void FRegole::spuntaCambiata(const Valore& v, bool spuntata) {
    v.txt->setEnabled(spuntata);
    // Compares addresses, so v has to be an element of m_valori; a copy would be handled as a
    // number.
    const bool sconti = &v == &m_valori[kSconti];
    if (sconti) m_chkCumula->setVisible(spuntata);
    if (!spuntata) v.txt->clear();
    else if (sconti) v.txt->setText(valoreRegola(v.campo).toString());
    else v.txt->setText(TestoValore(valoreRegola(v.campo)));
}

// Draws the current rule, or an empty frame when a new rule is being entered or none is current.
// It reads the record directly, so it must run after m_nuova and the position have their final
// values.
void FRegole::MostraRegola() {
    if (m_nuova || !regolaCorrente()) {
        m_cmbLinea->setCurrentIndex(-1);
        svuotaProdotto();
        m_txtCodPro->clear();
        m_codiceCercato.clear();
        m_txPrezzoLis->clear();
        for (const Valore& v : m_valori) {
            const QSignalBlocker blocco(v.chk);
            v.chk->setChecked(false);
            spuntaCambiata(v, false);
        }
        m_chkCumula->setChecked(false);
        return;
    }
    db::Recordset& rs = m_regole.recordset();
    for (const Valore& v : m_valori) {
        // toggled fires only when the tick changes. Between two rules that both set a commission,
        // the box would keep the first rule's figure, so the signal is blocked and spuntaCambiata
        // called for every value.
        const QSignalBlocker blocco(v.chk);
        // Null means the rule does not set this value; a stored 0 is a real value and shows as
        // ticked.
        const bool impostato = !rs.value(QLatin1String(v.campo)).isNull();
        v.chk->setChecked(impostato);
        spuntaCambiata(v, impostato);
    }
    // A code that is not in the list gives -1, which leaves the line combo without a selection.
    m_cmbLinea->setCurrentIndex(m_cmbLinea->findData(rs.value("COD_LINEA").toString()));
    const QString codice = rs.value("COD_PRODOTTO").toString();
    m_txtCodPro->setText(codice);
    // Marks the code as already looked up, so passing through the box does not repeat the search
    // or its message.
    m_codiceCercato = codice.trimmed();
    // Clears the previous rule's product first, as a rule for a line alone or with an unknown code
    // puts nothing in its place.
    svuotaProdotto();
    m_txPrezzoLis->clear();
    if (!m_codiceCercato.isEmpty()) {
        if (const ProdottoDitta* p = m_prodotti.conCodice(m_codiceCercato)) mostraProdotto(*p);
        else ui::prompter().msgBox(QLatin1String(kArticoloNonTrovato), ui::vbOKOnly);
    }
    m_chkCumula->setChecked(rs.value("CUMULA_SCONTI").toBool());
}

void FRegole::svuotaProdotto() {
    m_sincro = true;
    m_cmbProdotto->setCurrentIndex(-1);
    // The combo's text also counts as a product when ValidaCampiRegola checks the rule, so it is
    // emptied together with the selection.
    m_cmbProdotto->setEditText(QString());
    m_sincro = false;
}

// Fills the combo and the list price; the code box and m_codiceCercato are left to the callers.
void FRegole::mostraProdotto(const ProdottoDitta& p) {
    m_sincro = true;
    // findData distinguishes upper and lower case, but p carries the code as spelt in the list the
    // combo was filled from, so it matches however the user typed it.
    m_cmbProdotto->setCurrentIndex(m_cmbProdotto->findData(p.codice));
    m_sincro = false;
    // A product without a price shows an empty box rather than 0.
    m_txPrezzoLis->setText(p.prezzo.isNull() ? QString() : vb::numberText(p.prezzo.toDouble()));
}

// Leaving the box looks the code up once, not every keystroke on the way.
void FRegole::codiceLasciato() {
    const QString codice = m_txtCodPro->text().trimmed();
    if (codice == m_codiceCercato) return;
    // Recorded before the search, so an unknown code is reported once and not each time the box is
    // left.
    m_codiceCercato = codice;
    if (codice.isEmpty()) return;
    if (const ProdottoDitta* p = m_prodotti.conCodice(codice)) mostraProdotto(*p);
    else ui::prompter().msgBox(QLatin1String(kArticoloNonTrovato), ui::vbOKOnly);
}

// Enter completes the code to the first product whose code begins with the text.
void FRegole::codiceInvio() {
    const QString inizio = m_txtCodPro->text().trimmed();
    if (inizio.isEmpty()) return;
    // The list is ordered by description, so the first match need not be the lowest code: for
    // "12", product 125 wins over 120 if its description comes earlier.
    const ProdottoDitta* p = m_prodotti.codiceIniziaCon(inizio);
    if (!p) {
        // The focus leaves the box later with the same text; without this codiceLasciato would
        // show the same message again.
        m_codiceCercato = inizio;
        ui::prompter().msgBox(QLatin1String(kArticoloNonTrovato), ui::vbOKOnly);
        return;
    }
    m_txtCodPro->setText(p->codice);
    m_codiceCercato = p->codice;
    mostraProdotto(*p);
}

void FRegole::prodottoScelto(int indice) {
    if (m_sincro || indice < 0) return;
    const ProdottoDitta* p = m_prodotti.conCodice(m_cmbProdotto->itemData(indice).toString());
    if (!p) return;
    m_txtCodPro->setText(p->codice);
    m_codiceCercato = p->codice;
    mostraProdotto(*p);
}

void FRegole::cerca() {
    m_panRicer->hide();
    const QString testo = m_txtRicer->text();
    if (!testo.isEmpty()) {
        const bool perCodice = m_perCodice->isChecked();
        // A code must match in full, a description only from its beginning; both ignore case.
        const ProdottoDitta* p = perCodice ? m_prodotti.conCodice(testo)
                                           : m_prodotti.descrizioneIniziaCon(testo);
        if (!p) {
            ui::prompter().msgBox(perCodice ? QStringLiteral("Codice non trovato")
                                            : QStringLiteral("Prodotto non trovato"),
                                  ui::vbOKOnly);
        } else if (m_modifica) {  // outside an edit there is no rule to write the product into
            m_txtCodPro->setText(p->codice);
            m_codiceCercato = p->codice;
            mostraProdotto(*p);
        }
    }
    m_cmbProdotto->setFocus();
}

void FRegole::azzera(int quale) {
    if (quale == 0) {
        m_cmbLinea->setCurrentIndex(-1);
    } else {
        svuotaProdotto();
    }
    m_txtCodPro->clear();
    // Forgets the last code too, so that typing the same one again is looked up afresh.
    m_codiceCercato.clear();
}

// Takes a copy of the frame for ValidaCampiRegola, which may change it without touching the boxes.
// The line's code comes from the combo's data, the product's from the code box.
DettaglioRegola FRegole::dettaglio() const {
    DettaglioRegola d;
    d.testoLinea = m_cmbLinea->currentText();
    d.codLinea = m_cmbLinea->currentData().toString();
    d.testoProdotto = m_cmbProdotto->currentText();
    d.codProdotto = m_txtCodPro->text();
    // Same order as m_valori: agency, agent, discount, transport, price.
    ValoreDettaglio* campi[] = {&d.provvAgz, &d.provvAge, &d.sconti, &d.trasporto, &d.prezzo};
    for (int i = 0; i < 5; ++i)
        *campi[i] = {m_valori[i].chk->isChecked(), m_valori[i].txt->text()};
    d.cumulaSconti = m_chkCumula->isChecked();
    return d;
}

bool FRegole::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtCodPro) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                codiceInvio();
                // Enter is consumed here; passed on, it could also press one of the dialog's
                // default buttons.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The event still goes on to the line edit, which needs it to end its own editing
            // state.
            codiceLasciato();
        }
    } else if (event->type() == QEvent::FocusIn) {
        for (const Valore& v : m_valori)
            if (watched == v.txt) QTimer::singleShot(0, v.txt, [t = v.txt] { t->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::pricing
