// The card's client list: the codes of every client in the chosen order, read a page at a time
// from the key of the last one read where an index keeps that order (so a large archive opens
// on its first codes, and a client another workstation adds or deletes is neither skipped nor
// shown twice), and the one row shown, read when the card moves.
// Searches, the letter bar and the recent clients move the list through its Find.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace ordivo::settings { class UserStore; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::masterdata {

// The statement of the list's codes: CODICE, RAGSOC, the order field and a searched one, ordered
// by campoOrd; agente as in ElencoClienti.
struct QueryClienti {
    QString sql;
    QVariantList parametri;
};
QueryClienti QueryElencoClienti(const QString& campoOrd, const QString& campoExtra,
                                const QString& agente);

class ElencoClienti {
public:
    // agente: the agent of a plain user bound to one, who sees only the clients that agent
    // serves; empty for every other user.
    ElencoClienti(db::Database& db, QString agente);

    // Loads the codes ordered by campoOrd (empty means "RAGSOC", given back) and stands on the
    // first client.
    void Caricadati(QString& campoOrd);
    const QString& campoOrd() const { return m_campoOrd; }

    // Asks the count of a list that pages without one: moves and finds need none.
    int conteggio() const;
    bool vuoto() const;
    // From 0; -1 with no current client.
    int posizione() const;
    bool haCorrente() const { return posizione() >= 0; }
    QString codiceCorrente() const;
    // The whole row of the current client, re-read at every move; updatable.
    db::Recordset& riga() { return m_riga; }

    void primo();
    void ultimo();
    // False (and no move) at the end of the list.
    bool successivo();
    bool precedente();
    void vaiA(int posizione);
    // The first client in list order with that code; false (no move) when none.
    bool trovaCodice(const QString& codice);
    // Reads the codes again (another order or client was written) and stands on codice, or on
    // the first client when it is gone.
    void ricarica(const QString& codice);
    // Re-reads the current row (after a cancelled edit, or another window wrote it).
    void rileggiRiga();

    enum class Esito { Trovato, ValoreVuoto, DataNonValida, NonTrovato };
    // Moves to a client whose campo matches valore; shows its own messages.
    Esito Ricerca(const QString& campo, const QString& valore, bool indietro, bool esatta,
                  ui::Prompter& prompter);
    // Letter bar: the first client whose order field is >= the letter; false (no move) when none.
    bool Lettera(int indice);

private:
    void apriChiavi(const QString& campoExtra);
    void apriRiga();
    // A client deleted at another workstation since the list was counted is found gone when
    // its page is read: the list goes past it the way it moves, or, past an end, back to the
    // nearest client the other way (false then, or with no client left).
    bool oltreEliminati(int verso);
    QString criterio(const QString& campo, const QString& valore, bool esatta,
                     bool* dataNonValida) const;

    db::Database& m_db;
    QString m_agente;
    QString m_campoOrd = QStringLiteral("RAGSOC");
    QString m_campoExtra;  // a searched field the keys carry besides the order field
    bool m_paginato = false;  // the order is an index's: the codes are read a page at a time
    db::Recordset m_chiavi;
    db::Recordset m_riga;
};

// The recent clients of the search menu: entry i shows the company name and carries the code.
struct VoceRecente {
    bool visibile = false;
    QString didascalia, codice;
};
inline constexpr auto kSezioneRecenti = "StoClienti";
// nullopt when the section does not exist (the entries stay as they are).
std::optional<QList<VoceRecente>> LeggiRecenti(const settings::UserStore& store);
// The value the card hands to the recent list: code, "|", company name.
QString VoceElencoRecenti(const QString& codice, const QString& ragSoc);

}  // namespace ordivo::masterdata
