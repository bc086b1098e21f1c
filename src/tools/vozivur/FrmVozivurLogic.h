// The four lists of the lookup window: their queries, their columns, the incremental search by
// name and the reading again that keeps each list on its row.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/GridColumn.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace ordivo::vozivur {

inline constexpr int kElencoClienti = 1;
inline constexpr int kElencoFornitori = 2;
inline constexpr int kElencoAgenti = 3;
inline constexpr int kElencoRubrica = 4;
inline constexpr int kNumeroElenchi = 4;

struct DefinizioneElenco {
    const char* tabella;
    const char* select;  // the select list and FROM, as the query is written before its order
    const char* ordine;  // the name field the list is ordered by and searched on
    const char* codice;  // the key field carried but not shown; nullptr for the phone book
};
// indice 1 clients, 2 firms, 3 agents, 4 phone book.
const DefinizioneElenco& definizioneElenco(int indice);
// The list's query as written: select + " ORDER BY " + ordine.
QString QueryElenco(int indice);

// Opened on its first rows: the grid fetches the rest as it is shown.
db::Recordset ApriElenco(db::Database& db, int indice);
// The four shown columns of every list.
QList<ui::GridColumn> ColonneElenco();

// The current row's key: the code, or for the phone book the name; Null without a current row.
QVariant ChiaveCorrente(const db::Recordset& rs, int indice);

// The incremental search of the search box: the last text is kept across tabs.
class RicercaVozivurica {
public:
    // The list placed on the row the typed text finds (see the window's search): the next
    // match after the current row while the text grows, else the first match, else the first
    // row. Returns the list's position, -1 when the list has no rows.
    int Cerca(db::Database& db, int indice, db::Recordset& rs, const QString& digitato);
    const QString& ultimaRicerca() const { return m_ultima; }

private:
    QString m_ultima;
};

// The text searched for what was typed: apostrophes become the acute accent (character 180).
QString TestoRicerca(const QString& digitato);
// Whether a name begins with the text, letter case aside, every character taken literally.
bool NomeCorrisponde(const QVariant& nome, const QString& testo);

// The list read again from the archive (rows other workstations added or removed show), on
// the row of the key the old one stood on; the same position when that row is gone.
struct ElencoRiletto {
    db::Recordset rs;
    int posizione = -1;  // -1 on no row
};
ElencoRiletto RileggiElenco(db::Database& db, int indice, const db::Recordset& vecchio);

}  // namespace ordivo::vozivur
