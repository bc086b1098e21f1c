// The product card's products: loading and sorting, moving between products, the boxes bound
// to the current product, the finds, the keys and the link.
#include "masterdata/products/Prod.h"

#include "masterdata/codetables/TabTaglie.h"
#include "masterdata/products/ProdCampi.h"
#include "masterdata/products/ProdLogic.h"
#include "masterdata/products/ProdLogicElenco.h"
#include "masterdata/products/RicPr.h"
#include "common/CompletaData.h"
#include "common/InputGuardsLogic.h"
#include "common/OpenOnDesktop.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>

namespace ordivo::masterdata {

// Keeps the card's boxes in step with the current row of m_prodotti. Moves and finds follow one
// path: primaDiLasciare stores what was changed while browsing, the cursor moves, and
// prodottoCambiato redraws the boxes and the list values. m_inModifica shuts that path while a
// card is being edited, when the boxes hold work not yet stored; scriviProdotto then carries them
// into the row. m_linkLetto and m_qprezLetto hold the texts last read or written, so that browsing
// writes only real changes. Key presses and focus changes arrive through eventFilter.
QString testoDi(QWidget* w) {
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText();
    return static_cast<QLineEdit*>(w)->text();
}

namespace {

// A widget that is not a QPlainTextEdit is cast to QLineEdit unchecked, so no other kind of widget
// may be passed.
void impostaTesto(QWidget* w, const QString& testo) {
    if (auto* t = qobject_cast<QPlainTextEdit*>(w)) t->setPlainText(testo);
    else static_cast<QLineEdit*>(w)->setText(testo);
}

QString mostraValore(const QVariant& v, TipoCampo tipo) {
    if (v.isNull()) return {};
    if (tipo == TipoCampo::Data) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (tipo == TipoCampo::Numero) return vb::CStr(vb::Variant::fromQVariant(v));
    return v.toString();
}

// The reverse of mostraValore. Empty text becomes Null for every type, while other text that is no
// number becomes 0 and an impossible date, such as 31/02/2024, becomes Null.
QVariant valoreDa(const QString& testo, TipoCampo tipo) {
    if (testo.isEmpty()) return {};
    if (tipo == TipoCampo::Numero) return vb::parseNumber(testo).value_or(0.0);
    if (tipo == TipoCampo::Data) {
        const QDate d = QDate::fromString(common::CompletaData(testo), QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    return testo;
}

}  // namespace

// A product is looked for only when CdDitta is given; with the firm alone the card switches to the
// sort by supplier.
void Prod::Apri(const QString& CdPro, const QString& CdDitta, const QString& IdList) {
    m_inApertura = true;
    if (!IdList.isEmpty()) vaiAlListino(IdList);
    if (!CdDitta.isEmpty()) {
        // The sort is chosen before the search, because PosizionaNellOrdine takes its index from
        // this combo and must match the order of the open list.
        if (CdPro.isEmpty()) m_cmbOrd->setCurrentIndex(kOrdinamentoFornitore);
        PosizionaNellOrdine(db(), ordinamentoScelto(), m_prodotti.recordset(), CdPro, CdDitta);
        prodottoCambiato();
    }
    // Lowered before exec(), which returns only when the dialog closes; otherwise the flag would
    // stay up for the whole session.
    m_inApertura = false;
    exec();
}

// With nothing selected the combo gives -1, which becomes the first sort.
int Prod::ordinamentoScelto() const { return std::max(m_cmbOrd->currentIndex(), 0); }

void Prod::CaricaProdotti() {
    const int indice = ordinamentoScelto();
    // Must come before setRecordset: the boxes still show a row of the old set, and their changes
    // can only be written there.
    primaDiLasciare();
    m_campoOrdinamento = CampoOrdinamento(indice);
    setWindowTitle(TitoloProdotti(indice, settings::ParametriIni.SettoreTessile));
    m_prodotti.setRecordset(ApriProdotti(db(), indice));
    // The main list reads through a clone of the replaced set, so it is cloned again before
    // prodottoCambiato reloads the list values.
    m_righe.Riclona(m_prodotti.recordset());
    m_ricercaAncora->hide();
    prodottoCambiato();
}

// After a write the list is read again, so that its pages, its count and the finds through the
// order agree with the archive; the card stands on codice of ditta.
void Prod::rileggiProdotti(const QString& codice, const QString& ditta) {
    m_prodotti.setRecordset(ApriProdotti(db(), ordinamentoScelto()));
    m_righe.Riclona(m_prodotti.recordset());
    PosizionaNellOrdine(db(), ordinamentoScelto(), m_prodotti.recordset(), codice, ditta);
}

// The guard for every method that reads or moves the current row: the set must be open, hold rows
// and stand on one of them.
bool Prod::haProdotto() {
    if (!m_prodotti.isOpen()) return false;
    const db::Recordset& rs = m_prodotti.recordset();
    return rs.recordCount() > 0 && !rs.eof() && !rs.bof();
}

void Prod::prodottoCambiato() {
    // Positions start at 0 and the label at 1, so position 0 shows "Articolo N. 1"; -1 marks no
    // product and empties the label.
    const int pos = haProdotto() ? m_prodotti.recordset().absolutePosition() : -1;
    m_navigatore->setText(pos < 0 ? QString() : QStringLiteral("Articolo N. %1").arg(pos + 1));
    mostraProdotto();
    CaricaRel();
}

// Before the card leaves a product: the list values and the boxes editable while browsing.
void Prod::primaDiLasciare() {
    // During an edit the boxes belong to the pending change, which must be stored or cancelled as
    // a whole, so nothing is written here.
    if (m_inModifica || !haProdotto()) return;
    SalvaDatiRel(false);
    scriviCampiLiberi();
}

void Prod::scriviCampiLiberi() {
    const QString link = m_link->text();
    const QString qprez = testoDi(m_txtFld[kCampoQprez]);
    // Without this check, merely paging through products would rewrite each row and renew its
    // LASTUPDATE.
    if (link == m_linkLetto && qprez == m_qprezLetto) return;
    db::Recordset& rs = m_prodotti.recordset();
    rs.edit();
    rs.setValue(QStringLiteral("LINK"), link.isEmpty() ? QVariant() : QVariant(link));
    rs.setValue(QStringLiteral("QPREZ"), valoreDa(qprez, TipoCampo::Numero));
    rs.setValue(QStringLiteral("LASTUPDATE"), vb::Clock::instance().now());
    rs.update();
    // The baseline moves to what was just stored, so a second call on the same product writes
    // nothing.
    m_linkLetto = link;
    m_qprezLetto = qprez;
}

// Takes a position from 0 and accepts one outside the list. With 10 products, asking for 10 from
// the last one beeps, is clamped to 9, and stops there because that is the current position, with
// nothing saved or redrawn.
void Prod::vaiA(int posizione, bool avvisaAiBordi) {
    if (!haProdotto() || m_inModifica) return;
    const int n = m_prodotti.recordset().recordCount();
    if (avvisaAiBordi && (posizione < 0 || posizione >= n)) QApplication::beep();
    // The upper bound cannot be negative, since haProdotto has ensured at least one row.
    posizione = std::clamp(posizione, 0, n - 1);
    if (posizione == m_prodotti.position()) return;
    primaDiLasciare();
    m_prodotti.setPosition(posizione);
    prodottoCambiato();
}

void Prod::mostraProdotto() {
    if (!haProdotto() || m_nuovo) {
        // For a new product the boxes are left as they are, so a redraw cannot wipe what is being
        // entered; without a product they are emptied.
        if (!m_nuovo) svuotaProdotto();
        return;
    }
    const db::Recordset& rs = m_prodotti.recordset();
    for (int i = 0; i < kCampi; ++i) {
        const CampoProdotto& c = kCampiProdotto[size_t(i)];
        impostaTesto(m_txtFld[size_t(i)], mostraValore(rs.value(QString::fromUtf8(c.campo)), c.tipo));
    }
    for (Combo* c : {&m_ditta, &m_linea, &m_tipo, &m_stagione}) {
        const QVariant v = rs.value(c->campo);
        // MatchFixedString ignores case, so a stored "ab" selects the entry "AB". A value missing
        // from the combo gives -1, which shows no selection, just like Null.
        c->combo->setCurrentIndex(v.isNull() ? -1 : c->combo->findData(v, Qt::UserRole,
                                                                       Qt::MatchFixedString));
    }
    m_link->setText(rs.value(QStringLiteral("LINK")).toString());
    // Both baselines are read back from the widgets and not from the row, so that
    // scriviCampiLiberi later compares texts that went through the same formatting.
    m_linkLetto = m_link->text();
    m_qprezLetto = testoDi(m_txtFld[kCampoQprez]);
}

void Prod::svuotaProdotto() {
    for (QWidget* w : m_txtFld) impostaTesto(w, {});
    for (Combo* c : {&m_ditta, &m_linea, &m_tipo, &m_stagione}) c->combo->setCurrentIndex(-1);
    m_link->clear();
    // The baselines are emptied along with the boxes, so the blank card does not look like a
    // change to store.
    m_linkLetto.clear();
    m_qprezLetto.clear();
}

// The card's boxes and combos into the row being added or edited.
void Prod::scriviProdotto(db::Recordset& rs) {
    for (int i = 0; i < kCampi; ++i) {
        const CampoProdotto& c = kCampiProdotto[size_t(i)];
        // Line, firm and type are written from their combos below, not from the text of their
        // boxes.
        if (i == kCampoLinea || i == kCampoDitta || i == kCampoTipo) continue;
        rs.setValue(QString::fromUtf8(c.campo), valoreDa(testoDi(m_txtFld[size_t(i)]), c.tipo));
    }
    for (Combo* c : {&m_ditta, &m_linea, &m_tipo, &m_stagione})
        rs.setValue(c->campo, c->combo->currentIndex() < 0 ? QVariant() : c->combo->currentData());
    rs.setValue(QStringLiteral("LINK"), m_link->text().isEmpty() ? QVariant() : QVariant(m_link->text()));
}

void Prod::aggiornaCodiceCombo(const Combo& c) {
    // A negative casella marks a combo without a code box of its own.
    if (c.casella < 0) return;
    QWidget* box = m_txtFld[size_t(c.casella)];
    // An empty selection clears the box in any mode, but a chosen code is copied only during an
    // edit; while browsing, the box keeps the value that mostraProdotto read from the row.
    if (c.combo->currentIndex() < 0) impostaTesto(box, {});
    else if (m_inModifica) impostaTesto(box, c.combo->currentData().toString());
}

void Prod::lettera(QChar l) {
    if (m_inModifica || !haProdotto()) return;
    // Saved before the search, because a hit moves the cursor and the boxes would then be written
    // into another product.
    primaDiLasciare();
    if (!CercaNellOrdine(db(), ordinamentoScelto(), m_prodotti.recordset(), ModelloLettera(l))) {
        ui::prompter().msgBox(QLatin1String(kNessunProdotto), ui::vbInformation);
        // Nothing was found, so the cursor has not moved and the card needs no redraw.
        return;
    }
    prodottoCambiato();
}

void Prod::chiediRicerca() {
    if (m_inModifica || !haProdotto()) return;  // no search while a card is being edited
    const QString testo = RicPr::instance().RichiestaTesto(
        this, m_cmbOrd->currentText() + QStringLiteral(" da ricercare:"), 0, {});
    // An empty answer leaves the previous search text and its tooltip in place.
    if (testo.isEmpty()) return;
    m_testoRicerca = testo;
    m_ricercaAncora->setToolTip(m_cmbOrd->currentText() + " = '" + testo + "'");
    Ricerca(testo);
}

// Each search starts after the current product and wraps, so repeating it steps through the
// matches one by one. The button to search again is shown only after a hit and hidden after a
// miss.
void Prod::Ricerca(const QString& testo) {
    if (m_inModifica || !haProdotto()) return;
    primaDiLasciare();
    const QString modello = ModelloRicerca(testo, m_cmbOrd->currentIndex());
    if (!CercaNellOrdine(db(), ordinamentoScelto(), m_prodotti.recordset(), modello)) {
        ui::prompter().msgBox(QLatin1String(kNessunProdotto), ui::vbInformation);
        m_ricercaAncora->hide();
        return;
    }
    prodottoCambiato();
    m_ricercaAncora->show();
    m_ricercaAncora->setFocus();
}

bool Prod::ValidaDati() {
    // The namespace is needed: inside the class, the plain name would find this member and not the
    // free function that does the checks.
    const auto errore = masterdata::ValidaDati(
        {testoDi(m_txtFld[kCampoCodice]), testoDi(m_txtFld[kCampoDescr]), m_ditta.combo->currentText()});
    if (!errore) return true;
    ui::prompter().msgBox(errore->messaggio, ui::vbInformation);
    QWidget* fuoco = errore->campo == CampoNonValido::Codice       ? m_txtFld[kCampoCodice]
                     : errore->campo == CampoNonValido::Descrizione ? m_txtFld[kCampoDescr]
                                                                    : m_ditta.combo;
    // Focus moves only to a box that can take it; the result is false either way.
    if (fuoco->isVisible() && fuoco->isEnabled()) fuoco->setFocus();
    return false;
}

void Prod::ImpostaModoModifica(bool flag) {
    // Actions are found by object name, which stays "Aggiungi" even while the text reads "Salva".
    // The names must exist in the toolbar, since a missing one gives a null pointer that is used
    // at once.
    m_toolbar->findChild<QAction*>("Aggiungi")->setText(flag ? "Salva" : "Aggiungi");
    m_toolbar->findChild<QAction*>("Elimina")->setText(flag ? "Annulla" : "Elimina");
    for (const char* k : {"Modifica", "GestListini", "Copia", "Help", "Exit"})
        m_toolbar->findChild<QAction*>(k)->setVisible(!flag);
    m_frmTest->setEnabled(flag);
    m_command2->setEnabled(flag);
    m_cmbOrd->setEnabled(!flag);
    m_griglia->setEnabled(!flag);
    m_barraNavigatore->setEnabled(!flag);
    // These are positions in kCampiProdotto, so reordering that table means revising this list.
    for (int i : {9, 12, 14, 15, 16, 18, 19}) m_txtFld[size_t(i)]->setEnabled(flag);
    // Set last, so anything triggered directly by the changes above still sees the previous mode.
    m_inModifica = flag;
}

// Tidies the text when a box loses focus: no number becomes "0" and a date is completed, so the
// user sees the value before it is stored.
void Prod::campoLasciato(int i) {
    QWidget* box = m_txtFld[size_t(i)];
    const TipoCampo tipo = kCampiProdotto[size_t(i)].tipo;
    if (tipo == TipoCampo::Numero && !vb::parseNumber(testoDi(box))) impostaTesto(box, "0");
    if (tipo == TipoCampo::Data) impostaTesto(box, common::CompletaData(testoDi(box)));
}

void Prod::apriLink() {
    const QString link = m_link->text().trimmed();
    switch (ClassificaLink(link)) {
    case TipoLink::Indirizzo:
        common::openAddressOnDesktop(QUrl::fromUserInput(link), ui::prompter());
        break;
    case TipoLink::File:
        // A file URL is turned into a local path, while a plain path such as C:\doc\a.pdf is
        // passed on unchanged.
        common::openFileOnDesktop(QUrl(link).isLocalFile() ? QUrl(link).toLocalFile() : link,
                                  ui::prompter());
        break;
    case TipoLink::Rifiutato:
        ui::prompter().msgBox(MessaggioLinkRifiutato(link), ui::vbExclamation);
        break;
    }
}

void Prod::scegliLink() {
    ui::FileDialogRequest richiesta;
    richiesta.filter = QStringLiteral("Tutti i file (*.*)|*.*");
    // Only the box changes here; the row receives the link when the card is left or the edit is
    // stored. Cancelling the dialog keeps the old link.
    if (const auto scelto = ui::prompter().openFile(richiesta)) m_link->setText(*scelto);
}

void Prod::scegliTaglia() {
    if (!m_inModifica) return;
    impostaTesto(m_txtFld[kCampoTaglia], TabTaglie::instance().RichiestaTaglia());
}

// Returning true swallows an event. Focus events are never swallowed, so the widgets still handle
// them after the colouring and the leave checks; keys are swallowed only where the card acts in
// their place.
bool Prod::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool entra = event->type() == QEvent::FocusIn;
        for (int i = 0; i < kCampi; ++i) {
            if (watched != m_txtFld[size_t(i)]) continue;
            QPalette p = m_txtFld[size_t(i)]->palette();
            p.setColor(QPalette::Base, entra ? QColor(128, 255, 128) : QColor(192, 255, 192));
            m_txtFld[size_t(i)]->setPalette(p);
            // Only single-line boxes have their text selected on entry, up to 99 characters, so
            // typing replaces it.
            if (auto* t = qobject_cast<QLineEdit*>(watched); t && entra)
                t->setSelection(0, std::min<int>(int(t->text().size()), 99));
            if (!entra) campoLasciato(i);
        }
        for (int i = 0; i < kNumeroValoriListino; ++i) {
            if (watched != m_txtFldRel[size_t(i)]) continue;
            QPalette p = m_txtFldRel[size_t(i)]->palette();
            p.setColor(QPalette::Base, entra ? QColor(255, 255, 128) : QColor(255, 255, 192));
            m_txtFldRel[size_t(i)]->setPalette(p);
            if (entra) m_txtFldRel[size_t(i)]->setSelection(0, 99);
            else valoreLasciato(i);
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F1) {
        ApriGuida();
        return true;
    }
    const QString t = key->text();
    if (t.size() == 1 && common::EVirgoletta(t[0])) {
        // The accent goes in at the cursor and replaces any selection, as typing would; returning
        // true keeps the quote itself from being inserted as well.
        if (auto* e = qobject_cast<QLineEdit*>(watched)) e->insert(QString(common::kAccentoAcuto));
        else if (auto* p = qobject_cast<QPlainTextEdit*>(watched))
            p->insertPlainText(QString(common::kAccentoAcuto));
        return true;
    }
    // Placed before the check on edit mode, because these characters are refused in the code box
    // above all while a code is being entered.
    if (watched == m_txtFld[kCampoCodice] && (t == u"*" || t == u"?")) return true;
    // From here on the keys move or search, so they work only while browsing a product.
    if (!haProdotto() || m_inModifica) return QDialog::eventFilter(watched, event);
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    const int pos = m_prodotti.position();
    const int n = m_prodotti.recordset().recordCount();
    switch (key->key()) {
    // Shift jumps to the first product without a beep; the plain key on the first product asks for
    // -1, which vaiA answers with a beep and no move.
    case Qt::Key_PageUp: vaiA(shift ? 0 : pos - 1, !shift); return true;
    case Qt::Key_PageDown: vaiA(shift ? n - 1 : pos + 1, !shift); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a multi-line box Enter must still start a new line, so it goes on to the widget.
        if (qobject_cast<QPlainTextEdit*>(watched)) break;
        chiediRicerca();
        return true;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ordivo::masterdata
