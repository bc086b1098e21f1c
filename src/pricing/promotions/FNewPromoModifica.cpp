// "Gestione Promozioni": the toolbar, the edit mode and the promotion's add, change, delete.
#include "pricing/promotions/FNewPromo.h"

#include "pricing/promotions/FStatPromo.h"

#include "common/ApriGuida.h"
#include "common/ctlSelDate.h"

#include "platform/db/Error.h"
#include "platform/ui/BoundGrid.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"
#include "common/WidgetColour.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace ordivo::pricing {
namespace {

// Turns toolbar clicks into work on the current tab: the promotion itself on tab 0, client rules
// on 1, product rules on 2. InModifica splits the meaning of the first two buttons, which open an
// edit when it is false and confirm or cancel it when it is true. nuovaPromozione and the
// "Modifica" branch set m_nuovaPromo and m_codiceOriginale before ImpostaModalitaModifica unlocks
// the boxes, and confermaPromozione hands both to SalvaPromozione. Deletions ask first, then
// reload the list they changed.
const QColor kGiallo(255, 255, 192);
// Green marks the side in use and yellow the locked one: the boxes are green during an edit, the
// grids outside it.
const QColor kVerde(192, 255, 192);


}  // namespace

void FNewPromo::Toolbar1_ButtonClick(const QString& chiave)
{
    const int t = m_tab->currentIndex();
    if (chiave == u"Exit") return void(close());
    if (chiave == u"Stampa") return PreparaStampa();
    if (t == 0) {
        if (chiave == u"Aggiungi") InModifica ? confermaPromozione() : nuovaPromozione();
        else if (chiave == u"Modifica") {
            if (InModifica) annullaPromozione();
            else if (haPromozione()) {
                m_nuovaPromo = false;
                // Taken before the boxes unlock, so the save is told the code as stored, whatever
                // the code box holds by then.
                m_codiceOriginale = codiceCorrente();
                ImpostaModalitaModifica(true);
            }
        } else if (chiave == u"Elimina") eliminaPromozione();
        else if (chiave == u"Analisi") FStatPromo::instance().Apri();
        else if (chiave == u"Help") common::ApriGuida(QStringLiteral("gestione_promozioni.htm"));
        return;
    }
    if (t == 1 || t == 2) {
        if (chiave == u"Aggiungi" || chiave == u"Modifica") {
            if (t == 1) comandoRegolaCliente(chiave == u"Aggiungi");
            else comandoRegolaProdotto(chiave == u"Aggiungi");
        } else if (chiave == u"Elimina") {
            GestisciEliminazioneRegole(t == 1 ? QStringLiteral("C") : QStringLiteral("P"));
        } else if (chiave == u"EliminaAll") {
            eliminaTutteRegole();
        }
    }
}

// Switches captions, locks and colours together. Callers set what is being edited before entering,
// and reload their list after leaving.
void FNewPromo::ImpostaModalitaModifica(bool modifica)
{
    InModifica = modifica;
    m_tasti[0]->setText(modifica ? QStringLiteral("Conferma") : QStringLiteral("Aggiungi"));
    m_tasti[1]->setText(modifica ? QStringLiteral("Annulla") : QStringLiteral("Modifica"));
    for (int i = 2; i < 8; ++i) m_tasti[i]->setVisible(!modifica);
    if (!modifica) {
        // The loop has just shown buttons 2 to 7, so button 3 has to be hidden again on tab 0.
        m_tasti[3]->setVisible(m_tab->currentIndex() != 0);
        aggiornaToolbar();
    }
    // With the grids locked the user cannot pick another row, so the current record stays the one
    // under edit.
    m_dbgPromo->setEnabled(!modifica);
    m_dbgRegCli->setEnabled(!modifica);
    m_dbgRegProd->setEnabled(!modifica);
    m_frmDett->setEnabled(modifica);
    m_frmRegCli->setEnabled(modifica);
    m_frmRegProd->setEnabled(modifica);
    for (int i = 0; i < 2; ++i) {
        m_pulsRegCli[i]->setVisible(!modifica);
        m_pulsRegProd[i]->setVisible(!modifica);
    }
    const QColor box = modifica ? kVerde : kGiallo, griglia = modifica ? kGiallo : kVerde;
    for (QWidget* w : std::initializer_list<QWidget*>{m_dbCmbDin, m_cmbCumula, m_cmbRegCli,
                                                      m_dbCmbDettReg, m_dbCmbDestCli,
                                                      m_cmbRegProd, m_dbCmbRegProd[0],
                                                      m_dbCmbRegProd[1]})
        common::setWidgetColour(w, QPalette::Base, box);
    for (QLineEdit* t : m_txtDett) common::setWidgetColour(t, QPalette::Base, box);
    for (QLineEdit* t : m_txtDatoProd) common::setWidgetColour(t, QPalette::Base, box);
    m_selDate->setForeColor(box);
    for (QWidget* w : std::initializer_list<QWidget*>{m_dbgPromo, m_dbgRegCli, m_dbgRegProd})
        common::setWidgetColour(w, QPalette::Base, griglia);
    // Written on entry only; after an edit it keeps the tab where that edit took place.
    if (modifica) SchedaInModifica = m_tab->currentIndex();
}

void FNewPromo::nuovaPromozione()
{
    const QDate oggi = vb::today();
    QString proposta;
    try {
        proposta = PropostaCodice(db(), oggi);
    } catch (const db::Error&) {
        // the user can type a code
    }
    // The list still stands on the old promotion here; annullaPromozione uses this code to return
    // to it.
    m_rigaPrimaDiAggiungi = codiceCorrente();
    m_nuovaPromo = true;
    m_codiceOriginale.clear();
    for (QLineEdit* t : m_txtDett) t->clear();
    m_dbCmbDin->setCurrentIndex(-1);
    m_cmbCumula->setCurrentIndex(-1);
    const int anno = oggi.year();
    const QDate ini(anno, 1, 1), fine(anno, 12, 31);
    // Periods 1 and 3 start ticked, from 1 January to 31 December of the current year; 2 and 4
    // start unticked with null dates.
    for (int i = 1; i <= 4; ++i) {
        const bool si = i == 1 || i == 3;
        m_selDate->setSelezionata(i, si);
        m_selDate->setDataIni(i, si ? ini : QDate());
        m_selDate->setDataFine(i, si ? fine : QDate());
    }
    ImpostaModalitaModifica(true);
    m_txtDett[3]->setText(QStringLiteral("0"));
    m_txtDett[4]->setText(oggi.toString(QStringLiteral("dd/MM/yyyy")));
    m_txtDett[0]->setText(proposta);
    m_txtDett[4]->setFocus();
}

// Copies the boxes as they stand, without checking them: tolerance and reference date stay text,
// and with nothing chosen dinamica is empty and cumula is -1. ControllaDatiPromozione judges the
// result.
TestataPromo FNewPromo::leggiTestata() const
{
    TestataPromo t;
    t.codice = m_txtDett[0]->text();
    t.descr = m_txtDett[1]->text();
    t.note = m_txtDett[2]->text();
    t.tolleranza = m_txtDett[3]->text();
    t.dataRif = m_txtDett[4]->text();
    t.dinamica = m_dbCmbDin->currentData().toString();
    for (int i = 0; i < 4; ++i)
        t.periodi[size_t(i)] = {m_selDate->Selezionata(i + 1), m_selDate->DataIni(i + 1),
                                m_selDate->DataFine(i + 1)};
    t.cumula = m_cmbCumula->currentIndex();
    return t;
}

// Both failures return with the edit still open, so what was typed is kept. Edit mode ends only
// after SalvaPromozione gives back an empty text, and the list then reopens on the saved code.
void FNewPromo::confermaPromozione()
{
    const TestataPromo t = leggiTestata();
    const QString errore = ControllaDatiPromozione(t);
    if (!errore.isEmpty()) {
        ui::prompter().msgBox("Attenzione !!!\r\n" + errore, ui::vbInformation);
        return;
    }
    const QString esito =
        SalvaPromozione(db(), t, m_nuovaPromo, m_codiceOriginale, CodClienteFiltro);
    if (!esito.isEmpty()) {
        ui::prompter().msgBox(esito, ui::vbInformation);
        m_txtDett[0]->setFocus();
        return;
    }
    ImpostaModalitaModifica(false);
    CaricaPromozioni(t.codice);
}

void FNewPromo::annullaPromozione()
{
    // Must be read before m_nuovaPromo is reset. A cancelled new promotion returns to the earlier
    // row; a cancelled change stays on the current one, which the locked grid has not left.
    const QString torna = m_nuovaPromo ? m_rigaPrimaDiAggiungi : codiceCorrente();
    m_nuovaPromo = false;
    ImpostaModalitaModifica(false);
    CaricaPromozioni(torna);
}

void FNewPromo::eliminaPromozione()
{
    if (!haPromozione()) return;
    if (ui::prompter().msgBox(QStringLiteral("Eliminare la promozione corrente ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    // Read before the reload, which moves the list. Deleting row 4 leads to row 3; deleting row 0
    // gives max(0, -1), so row 0.
    const int riga = m_dtPromo.position();
    EliminaPromozione(db(), codiceCorrente());
    CaricaPromozioni();
    // One row back; from the first row, the first remaining one.
    if (m_dtPromo.recordset().recordCount() > 0) m_dtPromo.setPosition(std::max(0, riga - 1));
}

void FNewPromo::GestisciEliminazioneRegole(const QString& tipo)
{
    const bool clienti = tipo == u"C";
    ui::BoundGrid* griglia = clienti ? m_dbgRegCli : m_dbgRegProd;
    db::DataSource& lista = clienti ? m_dtRegCli : m_dtRegProd;
    if (!lista.isOpen() || lista.recordset().recordCount() == 0) return;
    const QString tabella = clienti ? QStringLiteral("PROMO_CLIENTI") : QStringLiteral("PROMO_PRODOTTI");
    const QList<db::Bookmark> scelte = griglia->selBookmarks();
    QList<qint32> id;
    // Only two or more marked rows count as a selection; with one or none the current record is
    // the one deleted.
    if (scelte.size() > 1) {
        if (ui::prompter().msgBox(QStringLiteral("Eliminare le regole selezionate ?"),
                                  ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return;
        // The marked rows are read through a clone, so the list itself does not move and the
        // editor is not redrawn for each of them.
        db::Recordset righe = lista.recordset().clone();
        for (const db::Bookmark b : scelte) {
            righe.setBookmark(b);
            id << righe.value(QStringLiteral("IDREC")).toInt();
        }
    } else if (lista.position() >= 0) {
        if (ui::prompter().msgBox(QStringLiteral("Eliminare la regola selezionata ?"),
                                  ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return;
        id << lista.recordset().value(QStringLiteral("IDREC")).toInt();
    } else {
        return;
    }
    {
        const ui::WaitCursor clessidra;
        EliminaRegole(db(), tabella, id);
    }
    if (clienti) CaricaRegoleClienti();
    else CaricaRegoleProdotti();
}

void FNewPromo::eliminaTutteRegole()
{
    // The toolbar calls this on tabs 1 and 2 only, so a tab other than 1 means product rules.
    const bool clienti = m_tab->currentIndex() == 1;
    db::DataSource& lista = clienti ? m_dtRegCli : m_dtRegProd;
    if (!lista.isOpen() || lista.recordset().recordCount() == 0) return;
    if (ui::prompter().msgBox(QStringLiteral("Cancellare tutte le regole ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    EliminaTutteRegole(db(), clienti ? QStringLiteral("PROMO_CLIENTI") : QStringLiteral("PROMO_PRODOTTI"),
                       codiceCorrente());
    if (clienti) CaricaRegoleClienti();
    else CaricaRegoleProdotti();
}

}  // namespace ordivo::pricing
