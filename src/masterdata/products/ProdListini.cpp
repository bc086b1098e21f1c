// The product card's price lists: the list grid, the values of the current product in the
// current list, and their write-back.
#include "masterdata/products/Prod.h"

#include "masterdata/products/ProdCampi.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ProgramState.h"

#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QLabel>
#include <QLineEdit>

namespace ordivo::masterdata {

// Keeps the value boxes in step with one product in one price list. Changing list saves the boxes
// to the old row, points m_righe at the new list and loads its row through CaricaRel. m_mostrati
// holds the texts as last loaded or saved, and SalvaDatiRel passes them with the current ones to
// the write. The save has to precede the change of list, or the values would be written under the
// wrong one.
void Prod::listinoCambiato() {
    if (!m_listini.isOpen() || m_griglia->row() < 0) return;
    db::Recordset& heads = m_listini.recordset();
    heads.setAbsolutePosition(m_griglia->row());
    const TestataListino testata = LeggiTestata(heads);
    // Nothing to do when both the card and m_righe are already on this list; this also makes a
    // repeated call harmless to what is being typed.
    if (testata.idInterno == m_listinoCorrente && m_righe.idListino() == testata.idInterno) return;
    SalvaDatiRel(false);  // the values on screen belong to the list being left
    m_listinoCorrente = testata.idInterno;
    for (QLabel* l : m_lValuta) l->setText(testata.valuta);
    m_righe.ImpostaListino(testata.idInterno, &m_prodotti.recordset());
    CaricaRel();
}

int Prod::decimaliListino() {
    return m_listinoCorrente.isEmpty() ? 0 : common::RicavaDecimaliListino(db(), m_listinoCorrente);
}

void Prod::CaricaRel() {
    const bool nuovoSulPrincipale = m_nuovo && m_righe.principale();
    // Posiziona comes last because it needs a product and a list; a new card has no stored row to
    // look for.
    const bool trovata = haProdotto() && !m_listinoCorrente.isEmpty() && !m_nuovo &&
                         m_righe.Posiziona(m_prodotti.recordset().value("CODICE").toString(),
                                           m_prodotti.recordset().value("FORNITORE").toString(),
                                           m_prodotti.recordset().bookmark());
    // A new card on a secondary list shows the image and disables the boxes; on the main list it
    // hides the image and lets the user type.
    m_imgNoDef->setVisible(!trovata && !nuovoSulPrincipale);
    if (trovata) m_mostrati = LeggiValoriListino(*m_righe.riga(), decimaliListino());
    else m_mostrati = {};
    for (int i = 0; i < kNumeroValoriListino; ++i) {
        m_txtFldRel[size_t(i)]->setText(m_mostrati[size_t(i)]);
        m_txtFldRel[size_t(i)]->setEnabled(trovata || nuovoSulPrincipale);
    }
}

TestiListino Prod::testiListino() const {
    TestiListino testi;
    for (int i = 0; i < kNumeroValoriListino; ++i) testi[size_t(i)] = m_txtFldRel[size_t(i)]->text();
    return testi;
}

void Prod::SalvaDatiRel(bool Forza) {
    // Forza overrides m_salvaRelAbilitato but not m_inApertura: nothing is written while the card
    // is opening.
    if (m_inApertura || (!Forza && !m_salvaRelAbilitato)) return;
    db::Recordset& prodotti = m_prodotti.recordset();
    // A card being added or edited on the main list carries its values in its own pending row.
    const bool nellaScheda = m_righe.principale() && prodotti.isOpen() &&
                             prodotti.editMode() != db::EditMode::None;
    db::Recordset* riga = nellaScheda ? &prodotti : m_righe.riga();
    if (!riga || (!nellaScheda && !haProdotto())) return;
    // The row must belong to the product on screen, otherwise the boxes would be written to
    // another product.
    if (!nellaScheda && m_righe.codiceRiga() != prodotti.value("CODICE").toString()) return;
    const TestiListino attuali = testiListino();
    try {
        SalvaValoriListino(*riga, m_mostrati, attuali, vb::Clock::instance().now());
        // Updated only after a successful write, so after a failure the difference is still there
        // for the next save. A pending card is not cancelled below, since that would drop the
        // whole product.
        m_mostrati = attuali;
    } catch (const db::Error&) {
        // A row that cannot be written keeps what was typed on screen; nothing else stops.
        if (!nellaScheda && riga->editMode() != db::EditMode::None) riga->cancelUpdate();
    }
}

void Prod::valoreLasciato(int i) {
    QLineEdit* box = m_txtFldRel[size_t(i)];
    // The list's product code is free text; the other values are turned into numeric text.
    if (i != kValoreCodProListino) box->setText(TestoNumericoOZero(box->text()));
    for (int t : {kValoreTraspPerc, kValoreTrasp})
        if (m_txtFldRel[size_t(t)]->text().isEmpty() && m_txtFldRel[size_t(t)]->isEnabled())
            m_txtFldRel[size_t(t)]->setText(QStringLiteral("0"));
    if ((i == kValoreTraspPerc || i == kValoreTrasp) &&
        ConflittoTrasporto(m_txtFldRel[kValoreTraspPerc]->text(), m_txtFldRel[kValoreTrasp]->text())) {
        ui::prompter().msgBox(QString::fromUtf8(kTrasportoDoppio), ui::vbOKOnly);
        // Only the box just left is reset, so the transport value entered earlier stays.
        box->setText(QStringLiteral("0"));
    }
}

void Prod::vaiAlListino(const QString& id) {
    db::Recordset& heads = m_listini.recordset();
    if (!heads.isOpen() || !heads.findFirst(QStringLiteral("ID_INTERNO = ") + db::jetText(id)))
        return;  // an unknown list leaves the current one
    // Moving the grid is followed by an explicit call, so the switch does not depend on the grid
    // reporting the move.
    m_griglia->setBookmark(heads.bookmark());
    listinoCambiato();
}

}  // namespace ordivo::masterdata
