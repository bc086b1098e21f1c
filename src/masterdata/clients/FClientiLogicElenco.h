// The card's client list: the codes of every client in the chosen order (a keyset, so a large
// archive opens without reading whole rows) and the one row shown, read when the card moves.
// Searches, the letter bar and the recent clients move the list through its Find.
#pragma once

#include "platform/db/Recordset.h"

#include <QList>
#include <QString>

#include <optional>

namespace ordivo::db { class Database; }
namespace ordivo::settings { class UserStore; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::masterdata {

class ElencoClienti {
public:
    // agente: the agent of a plain user bound to one, who sees only the clients that agent
    // serves; empty for every other user.
    ElencoClienti(db::Database& db, QString agente);

    // Loads the codes ordered by campoOrd (empty means "RAGSOC", given back) and stands on the
    // first client.
    void Caricadati(QString& campoOrd);
    const QString& campoOrd() const { return m_campoOrd; }

    int conteggio() const;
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
    QString criterio(const QString& campo, const QString& valore, bool esatta,
                     bool* dataNonValida) const;

    db::Database& m_db;
    QString m_agente;
    QString m_campoOrd = QStringLiteral("RAGSOC");
    QString m_campoExtra;  // a searched field the keys carry besides the order field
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
