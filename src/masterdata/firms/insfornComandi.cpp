// The firm card's toolbar: add, modify, confirm, cancel, delete, list and search.
#include "masterdata/firms/insforn.h"

#include "masterdata/firms/ListaFor.h"
#include "masterdata/firms/RicDit.h"
#include "masterdata/firms/insfornCampi.h"
#include "masterdata/firms/insfornLogicElimina.h"
#include "masterdata/clients/Postit.h"
#include "common/ApriGuida.h"
#include "common/CollectionHooks.h"
#include "common/ConfermaEliminazione.h"
#include "common/PlanningHooks.h"

#include "platform/db/Error.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "platform/vb/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

namespace ordivo::masterdata {

// Two keys change meaning while editing: "Aggiungi" confirms and "Modifica" cancels. A key whose
// extra condition fails, such as an unset hook, falls through the rest of the chain and matches
// nothing. "Elimina" just shows the confirmation; the rows go in elimina().
void insforn::Toolbar1_ButtonClick(const QString& chiave) {
    Postit::Chiudi();
    if (chiave == u"Aggiungi")
        m_inModifica ? conferma() : aggiungi();
    else if (chiave == u"Modifica")
        m_inModifica ? annulla() : modifica();
    else if (chiave == u"Elimina" && m_elenco.haCorrente())
        m_conferma->mostra();
    else if (chiave == u"Lista")
        lista();
    else if (chiave == u"Ricerca")
        apriRicerca();
    else if (chiave == u"Stampa")
        m_mnStampa->popup(QCursor::pos());
    else if (chiave == u"Documenti")
        m_mnDoc->popup(QCursor::pos());
    else if (chiave == u"GestTesti")
        apriTesti();
    else if (chiave == u"Attività" && common::ApriPianifDett && m_elenco.haCorrente())
        common::ApriPianifDett({}, m_elenco.codiceCorrente(), {}, m_elenco.codiceCorrente(),
                               QStringLiteral("D"));
    // The card's firm is not passed: each window starts on its own first firm.
    else if (chiave == u"Incassi" && common::ApriEleinc)
        common::ApriEleinc();
    else if (chiave == u"InvAssegni" && common::ApriSendAss2)
        common::ApriSendAss2();
    else if (chiave == u"RistDistinte" && common::ApriRDistInc)
        common::ApriRDistInc();
    else if (chiave == u"Help")
        common::ApriGuida(QStringLiteral("mandanti.htm"));
    else if (chiave == u"Exit")
        close();
}

void insforn::aggiungi() {
    db::Recordset& riga = m_elenco.riga();
    riga.addNew();
    // Set on the pending row before mostra() gets it. The proposed code and the fixed values below
    // go into the boxes instead, after mostra(), so that showing the new row cannot replace them.
    riga.setValue(QStringLiteral("INATTIVO"), 0);
    m_nuovo = true;
    m_campi->mostra(riga);
    try {
        m_campi->casella(QStringLiteral("COD"))->setText(ProponiNuovoCodice(db()));
    } catch (const ordivo::Error&) {
        // The proposal is a help: the user types the code.
    }
    m_campi->casella(QStringLiteral("COD_DEST"))->setText(QStringLiteral("0000000"));
    ImpostaStatoScheda(true);
    m_didascalia->setText(QStringLiteral("Aggiunta nuovo fornitore..."));
    m_campi->casella(QStringLiteral("COD"))->setFocus();
    // An empty FIDOBASE would be refused by the numeric check at confirmation, so a new firm
    // starts from 0.
    for (const char* campo : {"FIDOBASE", "PROVAGE", "PROVSUB"})
        m_campi->casella(QString::fromLatin1(campo))->setText(QStringLiteral("0"));
    m_campi->Check1()->setChecked(false);
}

void insforn::modifica() {
    if (!m_elenco.haCorrente()) return;
    // Opens the row before the card is switched, so if edit() throws the card has not entered
    // editing. The row then stays pending until conferma() updates it or annulla() cancels it.
    m_elenco.riga().edit();
    m_nuovo = false;
    ImpostaStatoScheda(true);
    m_didascalia->setText(QStringLiteral("Modifica fornitore ..."));
    m_campi->TxtRagSoc()->setFocus();
    m_campi->pulsante(QStringLiteral("btIban"))->setEnabled(true);
}

bool insforn::ControllaDatiDitta() {
    const auto testo = [this](const char* campo) {
        return m_campi->casella(QString::fromLatin1(campo))->text();
    };
    // Filled by position, so the order must follow DatiDitta: the six are plain strings and a
    // swapped pair would still compile.
    const DatiDitta dati{testo("COD"),  testo("RAGSOC"),  testo("FIDOBASE"),
                         testo("PIVA"), testo("PROVAGE"), testo("PROVSUB")};
    EsitoDitta esito;
    try {
        esito = masterdata::ControllaDatiDitta(db(), dati, ui::prompter());
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        return false;
    }
    // Written back on a failed check too: an empty or non-numeric commission has become "0" before
    // scrivi() takes the boxes.
    m_campi->casella(QStringLiteral("PROVAGE"))->setText(esito.provAge);
    m_campi->casella(QStringLiteral("PROVSUB"))->setText(esito.provSub);
    const char* fuoco = nullptr;
    switch (esito.fuoco) {
        case CampoDitta::Codice: fuoco = "COD"; break;
        case CampoDitta::RagSoc: fuoco = "RAGSOC"; break;
        case CampoDitta::FidoBase: fuoco = "FIDOBASE"; break;
        case CampoDitta::PIva: fuoco = "PIVA"; break;
        case CampoDitta::Nessuno: break;
    }
    if (QLineEdit* box = fuoco ? m_campi->casella(QString::fromLatin1(fuoco)) : nullptr;
        box && box->isVisible() && box->isEnabled())
        box->setFocus();
    return esito.ok;
}

void insforn::conferma() {
    if (!ControllaDatiDitta()) return;
    db::Recordset& riga = m_elenco.riga();
    m_campi->pulsante(QStringLiteral("btIban"))->setEnabled(false);
    try {
        // The stamps follow scrivi(), so agency, inactive mark and time are the last values set
        // before update().
        m_campi->scrivi(riga);
        TimbraDitta(riga, m_campi->codiceAgenzia(), m_campi->Check1()->isChecked(),
                    vb::Clock::instance().now());
        // Read before update() and the reload, because ricarica() reopens the list and needs the
        // code to find this firm in its new place.
        const QString codice = riga.value(QStringLiteral("COD")).toString();
        riga.update();
        m_nuovo = false;
        // Reached after a successful update(). When update() throws, this has not run, so the card
        // is still in editing and the user can correct the boxes.
        ImpostaStatoScheda(false);
        m_elenco.ricarica(codice);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(MessaggioErroreDitta(e.number(), QString::fromUtf8(e.what())),
                              ui::vbInformation);
        const bool doppio = e.number() == db::err::DuplicateKey;
        (doppio ? m_campi->casella(QStringLiteral("COD")) : m_campi->TxtRagSoc())->setFocus();
        return;
    }
    MostraRecordCorrente();
}

void insforn::annulla() {
    if (ui::prompter().msgBox(QStringLiteral("Annullare le modifiche ?"),
                              ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return;
    m_nuovo = false;
    ImpostaStatoScheda(false);
    // Discards the pending row before MostraRecordCorrente(), so the card goes back to stored
    // values, the mark set by socioUnico() included.
    m_elenco.riga().cancelUpdate();
    MostraRecordCorrente();
    m_campi->pulsante(QStringLiteral("btIban"))->setEnabled(false);
}

void insforn::EliminaTuttoilResto(const QString& codice) {
    ui::WaitCursor clessidra;
    // The empty label gives a dialog without a cancel button, so the deletion cannot be
    // interrupted from it.
    QProgressDialog avanzamento(QStringLiteral("Eliminazione della ditta mandante..."), QString(),
                                0, 1, this);
    avanzamento.setWindowModality(Qt::WindowModal);
    avanzamento.setMinimumDuration(500);
    masterdata::EliminaTuttoilResto(db(), codice, [&](int passo, int totale) {
        // Maximum first: the dialog starts with 1, and setValue(1) against that would count as
        // finished and reset it at the first of, say, 12 steps.
        avanzamento.setMaximum(totale);
        avanzamento.setValue(passo);
    });
}

// Deleted whole or not at all; afterwards the card stands on the firm before, or on the first.
void insforn::elimina() {
    if (m_inModifica || !m_elenco.haCorrente()) return;
    const int posizione = m_elenco.posizione();
    const QString codice = m_elenco.codiceCorrente();
    try {
        EliminaTuttoilResto(codice);
    } catch (const ordivo::Error& e) {
        ui::prompter().msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
        m_elenco.ricarica(codice);
        MostraRecordCorrente();
        return;
    }
    m_elenco.ricarica(QString());
    // Deleting position 3 lands on 2, and position 0 stays on the new first firm; vaiA() does
    // nothing if the list is now empty.
    m_elenco.vaiA(posizione > 0 ? posizione - 1 : 0);
    MostraRecordCorrente();
}

void insforn::lista() {
    const QString codice = ListaFor::RichiestaCodice(m_campoOrd, m_elenco.codiceCorrente(), &db());
    m_elenco.ricarica(m_elenco.codiceCorrente());  // a firm may have been added in the list
    // The search runs on the reloaded list, forward and exact on COD, so a firm just added can be
    // found.
    Ricerca(QStringLiteral("COD"), codice, false, true);
}

void insforn::apriRicerca() {
    // Searching moves the current row, which must stay put while it is pending.
    if (m_inModifica) return;
    RicDit dialogo(*this);
    dialogo.exec();
}

}  // namespace ordivo::masterdata
