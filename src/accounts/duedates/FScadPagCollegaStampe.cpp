// The due-date window hosts the print panel and the dispatch list reprint: what they read of
// the list and the selections is handed over here.
#include "accounts/duedates/FScadPag.h"
#include "accounts/duedates/FScadPagStampe.h"

#include "common/ctlSelDateLogic.h"

#include "platform/db/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordivo::accounts {

void FScadPag::collegaStampe(QVBoxLayout& layout) {
    FScadPagStampeHost host;
    host.listaVuota = [this] {
        return !m_dtDoc.isOpen() || m_dtDoc.recordset().recordCount() == 0;
    };
    host.corpoLista = [this] {
        StatoScadPag s = m_st;
        return CorpoQuery(s);
    };
    host.selezioni = [this] {
        const auto sel = [this](int i) {
            return SelezioneSituazione{m_st.attiva(i), m_st.sel[i].chiave};
        };
        return SelezioniSituazione{sel(kSelDitta), sel(kSelCliente), sel(kSelAgente),
                                   sel(kSelAgenzia)};
    };
    host.periodoScadenza = [this] {
        return !m_st.periodi.isEmpty() && m_st.periodi[0].selezionato
                   ? common::Descrizione_Periodo(m_st.periodi[0])
                   : QString();
    };
    host.valuta = [this] { return CmbValuta->currentText(); };
    host.condizione = [this](bool ordini) {
        StatoScadPag s = m_st;
        return ordini ? CondizioniSelezione(s, {"TT.CODCLI", "TT.DITTA", "TT.CODAGE",
                                                "TT.CODAGENZIA", "TT.VALUTA", "", "", "", ""})
                      : CondizioniSelezione(s, {"CODCLI", "DITTA", "AGENTE", "AGENZIA", "VALUTA",
                                                "", "", "", ""});
    };
    host.codiceCliente = [this] {
        return m_st.attiva(kSelCliente) ? m_st.sel[kSelCliente].chiave : QString();
    };
    host.codiceDitta = [this] {
        return m_st.attiva(kSelDitta) ? m_st.sel[kSelDitta].chiave : QString();
    };
    host.dittaSpuntata = [this] { return ChkSel[kSelDitta]->isChecked(); };
    auto* stampe = new FScadPagStampe(m_db, std::move(host), this);
    layout.addWidget(stampe);
    connect(Puls[3], &QPushButton::clicked, stampe, &FScadPagStampe::Mostra);
    connect(Puls[7], &QPushButton::clicked, this, [this] {
        if (!rigaCorrente()) return;
        const db::Recordset& rs = m_dtDoc.recordset();
        const auto campo = [&rs](const char* nome) {
            const int i = rs.fieldIndex(QString::fromLatin1(nome));
            return i >= 0 ? rs.value(i) : QVariant();
        };
        const DistintaInviata d{campo("RISOLTI.DITTA").toString(), campo("PROTOCOLLO").toString(),
                                campo("DATAINVIO").toDate(), campo("RISOLTI.NOTEINVIO").toString(),
                                campo("DESCR_VALUTA").toString()};
        setEnabled(false);
        RistampaDistintaAssegni(d);
        setEnabled(true);
    });
}

}  // namespace ordivo::accounts
