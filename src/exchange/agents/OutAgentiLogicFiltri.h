// Pruning the working copy of an agent package: what one agent must not or need not have.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QSet>
#include <QString>

namespace ordivo::exchange::agents {

// The window's choices, as the pruning reads them.
struct OpzioniPacchetto {
    bool tuttiClienti = false;  // "Esporta comunque tutti i clienti ..."
    bool soloAgenzia = false;   // "Solo i dati dell'agenzia:"
    bool soloAgente = false;    // "Dati dell'agente:"
    bool ordini = true;
    bool fatture = true;
    bool scadenze = true;
    bool prodotti = true;
    int periodo = 0;            // entry of the period box, 0 to 3; -1 for a typed text
};

// Today less 180, 365, 730 or 1095 days by the period entry; 180 for any other.
QDate DataLimite(int periodo, const QDate& oggi);

// The codes of the clients that have an order of the agent in the archive, upper-cased as the
// engine compares them.
QSet<QString> clientiConOrdiniAgente(db::Database& archivio, const QString& codAgente);

// Each works on the working copy; a table the copy lacks is passed over, any other failure
// reaches the caller. Codes and dates go in as parameters, so any value matches as itself.
void FiltraDocumenti(db::Database& lavoro, const QString& codAgenzia, const QString& codAgente,
                     const OpzioniPacchetto& opzioni, const QDate& limite);
// clientiAgente: clientiConOrdiniAgente of the main archive.
void FiltraClienti(db::Database& lavoro, const QString& codAgenzia, const QString& codAgente,
                   const OpzioniPacchetto& opzioni, const QDate& limite,
                   const QSet<QString>& clientiAgente);
void FiltraArchivi(db::Database& lavoro, const QString& codAgenzia,
                   const OpzioniPacchetto& opzioni);

}  // namespace ordivo::exchange::agents
