// The client search engine without widgets: the full list, the statement a saved search runs
// for the logged user, the chain of combined steps with its one-step undo, and the lines of
// the active-filter list.
#pragma once

#include "masterdata/clientsearch/FRicercaCliLogicParametri.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace ordivo::masterdata {

// Who searches: a restricted user sees only his agent's clients.
struct UtenteRicerca {
    bool ristretto = false;  // UtenteLimitato and ModalitaRistretta
    QString codAgente;
};
UtenteRicerca UtenteCorrente();

// The whole active client list (each client once, also for a restricted user).
QString StatementElencoCompleto(const UtenteRicerca& utente);

// The statement of a saved search for the user, before its values: nothing when a restricted
// user may not run it ("**" or Null).
std::optional<QString> StatementRicerca(const QVariant& sql, const QVariant& sqlLimitata,
                                        const UtenteRicerca& utente);

enum class Connettivo { Nessuno, And, Or };

// One step of the chain: a saved search's statement with its values, maybe inverted.
struct PassoRicerca {
    Connettivo connettivo = Connettivo::Nessuno;
    bool inverti = false;
    QString sql;
};

// The steps since the last plain step, rendered from the left as ((A AND B) OR C) AND D, so
// each step combines exactly the set the user was shown. A restricted user's chain is kept to
// his agent's clients whatever the steps' own texts say (a saved search's restriction may be
// written so that an OR or an inverted step gets past it).
QString ComponiCatena(const std::vector<PassoRicerca>& passi, const UtenteRicerca& utente = {});

// What a run asks for.
struct RichiestaRicerca {
    QString statement;     // from StatementRicerca
    QString intestazione;  // the search's ESTESA
    ValoriParametri valori;
    bool combina = false;  // "Ricerca su risultato precedente"
    Connettivo connettivo = Connettivo::And;
    bool inverti = false;  // "Inverti condizione"
    bool escludiNulli = false;  // "Escludi se vuoto o nullo"
    UtenteRicerca utente;  // a restricted user's result holds only his agent's clients
};

inline constexpr const char* kNessunFiltro = "Nessun Filtro";

// The chain, its filter lines and the result it replaced (one step back).
class MotoreRicerca {
public:
    explicit MotoreRicerca(db::Database db) : m_db(std::move(db)) {}

    // "Elimina Tutti i Filtri": the full list; raises the engine's error.
    db::Recordset ElencoCompleto(const UtenteRicerca& utente);
    // Runs a step: mostrato is the result on screen (cloned for the undo of a combined step).
    // Raises the engine's error and then leaves chain and list as they were.
    db::Recordset Esegui(const RichiestaRicerca& r, const db::Recordset* mostrato);
    // "&Elimina Ultimo Filtro": the result before the last combined step, once.
    std::optional<db::Recordset> Annulla();

    bool annullabile() const { return m_precedente.has_value(); }
    bool haCatena() const { return !m_passi.empty(); }
    const QStringList& righe() const { return m_righe; }
    QString statementCorrente() const;

private:
    struct Precedente {
        db::Recordset risultato;
        std::vector<PassoRicerca> passi;
        QStringList righe;
    };
    db::Database m_db;
    std::vector<PassoRicerca> m_passi;
    UtenteRicerca m_utente;
    QStringList m_righe{QString::fromLatin1(kNessunFiltro)};
    std::optional<Precedente> m_precedente;
};

// The rows of a "T" slot's list: display field, then value field, by the display field.
db::Recordset ApriListaParametro(db::Database& db, const DefinizioneParametro& d);

// Status line texts.
QString TestoTrovati(int n);  // "Trovati n clienti." or "Nessun cliente trovato."

}  // namespace ordivo::masterdata
