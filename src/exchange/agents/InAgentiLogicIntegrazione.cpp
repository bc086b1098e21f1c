// Received rows either all arrive or none does: a package merged half would leave documents
// without their clients or payments without their due dates.
#include "exchange/agents/InAgentiLogicIntegrazione.h"

#include "exchange/agents/InAgentiDocumenti.h"
#include "exchange/agents/InAgentiScadenze.h"
#include "exchange/agents/InAgentiUnione.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Error.h"

namespace ordivo::exchange {

// Builds the ordered list of receive steps and runs it against the main archive. passiIntegrazione
// pairs each data box with a display name, a progress value and a callable; IntegraArchivi walks
// such a list, calls the steps whose box is ticked and turns an ordivo::Error into a result the
// window can show. The order and invoice steps are handed the same ReceivedDocumentKeys object,
// made anew for each list.
std::vector<VocePasso> passiIntegrazione()
{
    // The merges of master data, documents and payments fill these steps in.
    const auto documenti = std::make_shared<ReceivedDocumentKeys>();
    // The letter selects the exchange tables of that group in InAgentiUnione; "D", for instance,
    // covers FORNIT alone.
    const auto unisci = [](const char* gruppo) { return passoUnisciTabelle(gruppo); };
    return {
        {kOrdini, QStringLiteral("Ordini"), 5, passoDocumenti(kTipoOrdini, documenti)},
        {kFatture, QStringLiteral("Fatture"), 7, passoDocumenti(kTipoFatture, documenti)},
        {kScadenzeIncassi, QStringLiteral("Scadenze e incassi"), 0, passoScadenzeIncassi()},
        {kAttivita, QStringLiteral("Attività"), 8, unisci("A")},
        {kClienti, QStringLiteral("Clienti"), 9, unisci("C")},
        {kProdotti, QStringLiteral("Prodotti"), 10, unisci("P")},
        {kDitte, QStringLiteral("Ditte"), 11, unisci("D")},
        {kTabelleBase, QStringLiteral("Tabelle di base"), 12, unisci("T")},
    };
}

EsitoIntegrazione IntegraArchivi(db::Database& ricevuto, db::Database& principale,
                                 const OpzioniRicezione& opzioni,
                                 const std::vector<VocePasso>& passi,
                                 const Progresso& progresso)
{
    // After Fatture the bar stands at 7; Scadenze e incassi carries 0 and leaves it there until
    // Attività sets 8.
    const auto avanza = [&](int valore) {
        if (progresso && valore > 0)
            progresso(valore);
    };
    db::Transaction tx(principale);
    for (const VocePasso& voce : passi) {
        if (opzioni.gruppi.at(voce.gruppo) && voce.passo) {
            try {
                voce.passo(ricevuto, principale, opzioni, progresso);
            } catch (const ordivo::Error& e) {
                // Undone before the message is built, since its text states that no data was
                // imported. Returning from here also keeps the remaining steps from running.
                tx.rollback();
                EsitoIntegrazione esito;
                esito.ok = false;
                esito.messaggio = QStringLiteral("Ricezione interrotta durante \"%1\": nessun "
                                                 "dato è stato importato.\r"
                                                 "Errore n.%2 - %3")
                                      .arg(voce.nome)
                                      .arg(e.number())
                                      .arg(QString::fromUtf8(e.what()));
                return esito;
            }
        }
        avanza(voce.progressoDopo);
    }
    tx.commit();
    return {};
}

}  // namespace ordivo::exchange
