// The agent card's rules on data: the agents in the card's order, the next code, the code and
// name checks, settling the agent left and storing the boxes with their stamp.
#pragma once

#include "common/ElencoRighe.h"
#include "reports/StampaElenco.h"

#include "platform/ui/GridColumn.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace ordivo::db {
class Database;
}
namespace ordivo::ui {
class Prompter;
}

namespace ordivo::masterdata {

// The agents the card shows, whole rows, shared by the card, its list and its notes window.
class ElencoAgenti : public common::ElencoRighe {
public:
    explicit ElencoAgenti(db::Database& db);

    // Opens by the program-wide values: a user bound to an agent sees that agent only; search
    // mode orders by CampoRicercaAgenti and stands on the first agent at or after
    // TestoRicercaAgenti (ModoApertura back to 0); otherwise by RAGSOC.
    void Carica();
    // Reopens ordered by campo (a field of AGENTI, error 3265 otherwise), on the first agent.
    void Ordina(const QString& campo);
    const QString& campoOrd() const { return m_campoOrd; }
    bool limitato() const { return m_limitato; }

    void ricarica(const QString& codice);
    // The first agent whose order field is >= valore; false: no move (blank text included).
    bool CercaDa(const QString& valore) { return cercaDa(m_campoOrd, valore); }
    // The same from a letter button (index 0 "A").
    bool Lettera(int indice) { return CercaDa(QString(QChar(u'A' + indice))); }

private:
    db::Database& m_db;
    QString m_campoOrd = QStringLiteral("RAGSOC");
    bool m_limitato = false;
};

// The AGENTI field named so, as declared; error 3265 for any other text.
QString CampoAgenti(db::Database& db, const QString& campo);

// "0001" on an empty table, else the code after the highest; nullopt when that does not fit
// four characters (after "9999", or a highest code without digits).
std::optional<QString> ProssimoCodiceAgente(db::Database& db);

// Characters the code box refuses as they are typed.
bool CarattereCodiceRifiutato(QChar c);
// The code as the box keeps it on leaving: upper-cased, without surrounding blanks.
QString NormalizzaCodiceAgente(const QString& testo);
// Whether an agent other than the one stored under proprio holds codice.
bool CodiceAgenteUsato(db::Database& db, const QString& codice, const QString& proprio);

constexpr auto kCodiceAgenteEsistente = "Codice agente già esistente, operazione annullata";

// The boxes of the card, by field name.
using ValoriAgente = QMap<QString, QString>;
// Whether the boxes differ from the current row.
bool AgenteModificato(const db::Recordset& riga, const ValoriAgente& valori);

enum class EsitoAgente { Invariato, Scritto, Rifiutato, Scartato, Eliminato };
// Stores the boxes into the current row, when they changed, after the record check (a missing
// code while the code is editable, or another agent's code, is refused with its message). The
// engine's refusal is shown with its own text and nothing is stored.
EsitoAgente ScriviAgente(db::Database& db, ElencoAgenti& elenco, const ValoriAgente& valori,
                         bool codiceModificabile, ui::Prompter& prompter, const QDateTime& adesso);
// Settles the agent before a command leaves it: stores the boxes when code and name are both
// filled, discards the change otherwise, and deletes an agent stored with neither.
EsitoAgente ConsolidaScheda(db::Database& db, ElencoAgenti& elenco, const ValoriAgente& valori,
                            ui::Prompter& prompter, const QDateTime& adesso);

// Adds an agent under the next code, stored at once and made current; nullopt (after the
// message) when no code fits.
std::optional<QString> AggiungiAgente(db::Database& db, ElencoAgenti& elenco,
                                      ui::Prompter& prompter, const QDateTime& adesso);
// Deletes the current agent; the last one is kept (false). Stands on the one before, or the
// first when the first was deleted.
bool EliminaAgente(ElencoAgenti& elenco);

// The agent's note; nullopt for an unknown code.
std::optional<QString> LeggiNoteAgente(db::Database& db, const QString& codice);
// Writes the note when changed (an emptied note clears it), stamping LASTUPDATE.
bool ScriviNoteAgente(db::Database& db, const QString& codice, const QString& letta,
                      const QString& testo, const QDateTime& adesso);

// The record selection of "Stampa agente visualizzato": the agent by its code.
QString SelezioneSchedaAgente(const QString& codice);

// The agents for the list, in the card's order (a plain user: his own agent), updatable.
db::Recordset ApriListage(db::Database& db, const QString& campoOrd);
// The agent list's grid columns; "Zona" is not kept by our archive and "Note" is read-only
// there (the notes window edits it).
const QList<ui::GridColumn>& ColonneListage();
// The row of the agent list just before it is written: the message that refuses it (an empty
// code; a new row with another agent's code), or empty after stamping LASTUPDATE.
QString ControllaRigaListage(db::Database& db, db::Recordset& riga, const QDateTime& adesso);
constexpr auto kCodiceNonVariabile = "Non è consentito variare il codice agente";

// The agent list print: the report, selection and title from the mode ("RAGSOC" or "LOC") and
// the typed bounds; a blank upper bound reaches every name. dettaglio: one card per agent.
reports::StampaElenco SelezioneStaAge(const QString& indice, const QString& da, const QString& a,
                                      bool dettaglio);

}  // namespace ordivo::masterdata
