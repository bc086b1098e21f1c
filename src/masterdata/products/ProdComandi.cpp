// The product card's toolbar: add, save, cancel, modify, delete, price lists and exit.
#include "masterdata/products/Prod.h"

#include "masterdata/products/ProdCampi.h"
#include "masterdata/products/ProdLogic.h"
#include "masterdata/products/ProdLogicElenco.h"
#include "common/ProgramState.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/InstallationSettings.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Convert.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace ordivo::masterdata {

namespace {

// Carries out the product card's toolbar commands on the product recordset, using m_inModifica for
// edit mode and m_nuovo for a card not yet stored. Adding and modifying open a pending row; saving
// writes it and cancelling drops it, and both then leave edit mode and call prodottoCambiato. The
// values of the current price list are a second stream of data, written by SalvaDatiRel, so that
// call has to come before the product or list changes under them. Database errors that a command
// does not handle itself end in comando's message box.
void scegliCodice(QComboBox* combo, const QString& codice) {
    combo->setCurrentIndex(codice.isEmpty() ? -1 : combo->findData(codice, Qt::UserRole,
                                                                   Qt::MatchFixedString));
}

}  // namespace

// In edit mode the add key saves and the delete key cancels, so both depend on m_inModifica being
// current. The result of salva is dropped because a refused save has already left the card in edit
// mode. An unknown key does nothing.
void Prod::comando(const QString& chiave) {
    try {
        if (chiave == u"Aggiungi") m_inModifica ? void(salva()) : aggiungi();
        else if (chiave == u"Modifica") modifica();
        else if (chiave == u"Elimina") m_inModifica ? annullaModifica() : elimina();
        else if (chiave == u"GestListini") gestListini();
        else if (chiave == u"Copia") CopiaArticolo();
        else if (chiave == u"Help") ApriGuida();
        else if (chiave == u"Exit") esci();
    } catch (const db::Error& e) {
        // Reported, never fatal: the card stays open on what it shows.
        ui::prompter().msgBox(e.what(), ui::vbCritical);
    }
}

// Chooses between a new card and a new row in the current list. A new card is the answer with no
// product, no list or the main list; on another list the product is added to it, unless it is
// already there.
void Prod::aggiungi() {
    if (!haProdotto() || m_listinoCorrente.isEmpty() || m_righe.principale()) {
        nuovaScheda();
        return;
    }
    // CaricaRel shows this image when the product has no row in the list, so hidden means the row
    // exists. isHidden looks at the image's own flag, whereas isVisible would also depend on the
    // window being on screen.
    if (m_imgNoDef->isHidden()) {
        if (ui::prompter().msgBox(QStringLiteral("Esiste già un immissione per il listino "
                                                 "selezionato.\rSi desidera aggiungere una "
                                                 "nuova scheda prodotto ?"),
                                  ui::vbYesNo + ui::vbInformation) == ui::vbYes)
            nuovaScheda();
        return;
    }
    aggiungiAlListino();
}

void Prod::nuovaScheda() {
    ImpostaModoModifica(true);
    // Forced, so it writes even when m_salvaRelAbilitato is off. It must run before addNew: on the
    // main list a pending product row would receive the values typed for the product being left.
    SalvaDatiRel(true);
    // The new card starts on the first list. The switch happens while m_nuovo is still unset and
    // no row is pending, because listinoCambiato saves and reloads the old product's values on the
    // way.
    if (m_listini.isOpen() && m_listini.recordset().recordCount() > 0) {
        m_listini.recordset().moveFirst();
        m_griglia->setBookmark(m_listini.recordset().bookmark());
        listinoCambiato();
    }
    QString proposto;
    if (settings::ParametriIni.IncrAutProd) {
        if (haProdotto()) {
            m_cmbOrd->setEnabled(true);
            // Index 0 is the CODICE sort. The combo is enabled just for this change and stays
            // locked while the card is being added.
            m_cmbOrd->setCurrentIndex(0);  // reloads in code order
            m_cmbOrd->setEnabled(false);
            m_prodotti.recordset().moveLast();
        }
        proposto = CodiceAutomatico(db());
    }
    // Set before CaricaRel, which then looks up no stored row and, on the main list, leaves the
    // value boxes empty but enabled.
    m_nuovo = true;
    // With no stored code and firm to compare, the duplicate check in salva treats any product
    // with the same pair as a clash.
    m_codiceSalvato.clear();
    m_dittaSalvata.clear();
    m_prodotti.recordset().addNew();
    m_navigatore->setText(QStringLiteral("Inserimento Nuovo Articolo"));
    svuotaProdotto();
    CaricaRel();
    static_cast<QLineEdit*>(m_txtFld[kCampoCodice])->setText(proposto);
    // Line, firm and season repeat those of the last save; an empty code leaves the combo with no
    // selection.
    scegliCodice(m_linea.combo, m_ultimaLinea);
    scegliCodice(m_ditta.combo, m_ultimaDitta);
    scegliCodice(m_stagione.combo, m_ultimaStagione);
    for (const Combo* c : {&m_linea, &m_ditta}) aggiornaCodiceCombo(*c);
    static_cast<QLineEdit*>(m_txtFld[kCampoUnm])->setText(m_ultimaUnitaMisura);
    // These defaults follow CaricaRel because it overwrites every list value box.
    m_txtFldRel[kValoreTraspPerc]->setText(QStringLiteral("0"));
    m_txtFldRel[kValoreTrasp]->setText(QStringLiteral("0"));
    m_txtFldRel[kValoreIva]->setText(common::ParametriFiscali.IVA);
    const auto iva = vb::parseNumber(common::ParametriFiscali.IVA);
    // The rate also goes straight into the pending row; text that is not a number stores an empty
    // value, not 0.
    m_prodotti.recordset().setValue(QStringLiteral("IVA"), iva ? QVariant(*iva) : QVariant());
    m_txtFld[kCampoCodice]->setFocus();
}

void Prod::aggiungiAlListino() {
    db::Recordset& prodotto = m_prodotti.recordset();
    const QString fornitore = prodotto.value("FORNITORE").toString();
    // The list's head decides from the product's firm and line; on refusal no row is created.
    if (!ListinoAccettaProdotto(LeggiTestata(m_listini.recordset()), fornitore,
                                prodotto.value("LINEA").toString())) {
        ui::prompter().msgBox(MessaggioAssociazioneListino(), ui::vbInformation);
        return;
    }
    m_righe.AggiungiRiga(prodotto.value("CODICE").toString(), fornitore);
    // Reading again finds the row just added, which hides the image and enables the boxes. The
    // default rate has to come afterwards or this call would replace it.
    CaricaRel();
    m_txtFldRel[kValoreIva]->setText(common::ParametriFiscali.IVA);
}

// False when the card stays in edit mode (refused, duplicate code, any other error).
bool Prod::salva() {
    if (!ValidaDati()) return false;
    db::Recordset& rs = m_prodotti.recordset();
    auto* codice = static_cast<QLineEdit*>(m_txtFld[kCampoCodice]);
    try {
        // On the main list the values go into the pending product row, so the update below stores
        // them together with the card.
        SalvaDatiRel(true);
        // Done before the row is filled, so that the stored code, the duplicate check and the
        // later search all use the same text.
        codice->setText(codice->text().toUpper());
        scriviProdotto(rs);
        // Throws the same error number as a real key violation, so one catch serves both. It runs
        // before update, while nothing is stored yet; the saved pair lets an edited product keep
        // its own code.
        VerificaCodiceLibero(db(), codice->text(), m_ditta.combo->currentData().toString(),
                             m_codiceSalvato, m_dittaSalvata);
        rs.setValue(QStringLiteral("LASTUPDATE"), vb::Clock::instance().now());
        rs.update();
    } catch (const db::Error& e) {
        // If the failure closed the pending row it is opened again, as an addition or an edit,
        // because the card stays in edit mode and the next attempt needs a row to write to.
        if (rs.editMode() == db::EditMode::None) m_nuovo ? rs.addNew() : rs.edit();
        if (e.number() == db::err::DuplicateKey) {
            ui::prompter().msgBox(QStringLiteral("Attenzione codice duplicato."), ui::vbInformation);
            codice->setFocus();
        } else {
            ui::prompter().msgBox(QStringLiteral("Attenzione errore durante l'inserimento.\r") +
                                      e.what(), ui::vbInformation);
        }
        return false;
    }
    // Uses the code and firm as just saved, either of which may differ from those the card was
    // opened with.
    rileggiProdotti(codice->text(), m_ditta.combo->currentData().toString());
    m_nuovo = false;
    // Remembered for nuovaScheda, which proposes them on the next card; a cancelled card does not
    // change them.
    m_ultimaLinea = m_linea.combo->currentData().toString();
    m_ultimaDitta = m_ditta.combo->currentData().toString();
    m_ultimaStagione = m_stagione.combo->currentData().toString();
    m_ultimaUnitaMisura = testoDi(m_txtFld[kCampoUnm]);
    ImpostaModoModifica(false);
    m_salvaRelAbilitato = true;
    prodottoCambiato();
    return true;
}

void Prod::annullaModifica() {
    db::Recordset& rs = m_prodotti.recordset();
    // cancelUpdate is called only with something pending; the card is then shown again from the
    // current row.
    if (rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    m_nuovo = false;
    ImpostaModoModifica(false);
    prodottoCambiato();
}

// What is deleted depends on the list: on a secondary list just the product's row in it, on the
// main list the product itself. Each case asks first, and any answer but yes changes nothing.
void Prod::elimina() {
    if (!haProdotto() || m_listinoCorrente.isEmpty()) return;
    db::Recordset& rs = m_prodotti.recordset();
    if (!m_righe.principale()) {
        if (!m_righe.riga()) return;
        if (ui::prompter().msgBox(QStringLiteral("Eliminare il prodotto dal listino corrente ?"),
                                  ui::vbYesNo + ui::vbInformation) != ui::vbYes)
            return;
        m_righe.EliminaRiga();
        CaricaRel();
        return;
    }
    if (ui::prompter().msgBox(QStringLiteral("Eliminare il prodotto dalla scheda corrente a da "
                                             "tutti i listini ?"),
                              ui::vbYesNo + ui::vbInformation) != ui::vbYes)
        return;
    // Read before the delete, while the recordset still stands on the product.
    const int posizione = rs.absolutePosition();
    // The product's own row is deleted through the open recordset, by a callback that
    // EliminaProdotto receives along with the key.
    EliminaProdotto(db(), rs.value("CODICE").toString(), rs.value("FORNITORE").toString(),
                    [&rs] { rs.deleteRecord(); });
    // Stands on the product before the one deleted, as the list read again counts it.
    rileggiProdotti({}, {});
    // Deleting position 5 lands on 4; deleting position 0 gives -1, raised to 0, the new first
    // row. An empty list has no position to set.
    if (m_prodotti.recordset().recordCount() > 0)
        m_prodotti.recordset().setAbsolutePosition(std::max(posizione - 1, 0));
    prodottoCambiato();
}

void Prod::modifica() {
    if (!haProdotto()) return;
    // Back to the first list before edit opens the row, so that values of the list being left are
    // saved to their own row and not to the pending product.
    if (m_listini.isOpen() && m_listini.recordset().recordCount() > 0) {
        m_listini.recordset().moveFirst();
        m_griglia->setBookmark(m_listini.recordset().bookmark());
        listinoCambiato();
    }
    primaDiLasciare();
    // The key as stored, kept because the user may change both boxes; salva needs it to recognise
    // this product in the duplicate check.
    m_codiceSalvato = m_prodotti.recordset().value("CODICE").toString();
    m_dittaSalvata = m_prodotti.recordset().value("FORNITORE").toString();
    m_prodotti.recordset().edit();
    m_navigatore->setText(QStringLiteral("Modifica Articolo"));
    ImpostaModoModifica(true);
    m_txtFld[kCampoCodice]->setFocus();
}

// A restricted user is refused before anything else; the manager may hand back a product.
void Prod::gestListini() {
    if (ListiniNonAbilitati(common::Login.UtenteLimitato, common::Login.ModalitaRistretta)) {
        ui::prompter().msgBox(QLatin1String(kFunzioneNonAbilitata), ui::vbOKOnly);
        return;
    }
    // Typed values are stored first, so the price list window does not work on older ones.
    SalvaDatiRel(false);
    // The hook may be unset, in which case the command ends here.
    if (!ApriGestListini) return;
    QString codice = haProdotto() ? m_prodotti.recordset().value("CODICE").toString() : QString();
    QString ditta = haProdotto() ? m_prodotti.recordset().value("FORNITORE").toString() : QString();
    QString listino = m_righe.idListino();
    // A false result leaves products, list and position as they were. After true, the three
    // variables say where to stand.
    if (!ApriGestListini(codice, ditta, listino)) return;
    // The products are read again first, then the list is chosen, then the product is found in the
    // current sort; prodottoCambiato comes last, when both are settled.
    CaricaProdotti();
    vaiAlListino(listino);
    PosizionaNellOrdine(db(), ordinamentoScelto(), m_prodotti.recordset(), codice, ditta);
    prodottoCambiato();
}

void Prod::esci() {
    if (m_inModifica) {
        const int risposta = ui::prompter().msgBox(
            QStringLiteral("L'articolo corrente è in fase di modica.\rSalvare le modifiche prima "
                           "di chiudere ?"),
            ui::vbYesNoCancel + ui::vbInformation);
        if (risposta == ui::vbCancel) return;
        // A refused save keeps the dialog open, so the typed data is not lost.
        if (risposta == ui::vbYes && !salva()) return;
        if (risposta == ui::vbNo) annullaModifica();
    }
    SalvaDatiRel(false);
    primaDiLasciare();
    // accept ends in done below, which cancels anything still pending; saving therefore has to be
    // finished by now.
    accept();
}

// Esc and the close box drop what is pending: no list values, no unsaved card.
void Prod::done(int result) {
    db::Recordset& rs = m_prodotti.recordset();
    // The recordset may not be open when the dialog closes, so that is tested before its edit
    // mode.
    if (rs.isOpen() && rs.editMode() != db::EditMode::None) rs.cancelUpdate();
    m_nuovo = false;
    if (m_inModifica) ImpostaModoModifica(false);
    QDialog::done(result);
}

}  // namespace ordivo::masterdata
