// The table browser and SQL editor without its window: the table list, the statement composed
// from the choices, the operator boxes' rules and the run of a typed statement.
#pragma once

#include "platform/db/FieldType.h"
#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ordivo::maintenance {

// Every table of the archive as "[NAME]"; the layer's own catalogue tables are never listed.
QStringList CaricaElencoTabelle(const db::Database& db);

struct CampoTabella {
    QString nome;
    db::FieldType tipo = db::FieldType::Text;
};
// The fields of a listed table ("[CLIENTI]") in definition order.
QList<CampoTabella> CampiTabella(const db::Database& db, const QString& voce);

// The four operator boxes "<", ">", "=", "LIKE".
enum class Operatore { Minore, Maggiore, Uguale, Like };
struct Operatori {
    bool minore = false;
    bool maggiore = false;
    bool uguale = true;
    bool like = false;
    bool operator==(const Operatori&) const = default;
};
// The boxes after a click on cliccato, given as they stand with its new tick.
Operatori RegolaOperatori(Operatori boxes, Operatore cliccato);
// The ticked captions run together in box order ("<=", "<>", "LIKE", "").
QString TestoOperatori(const Operatori& boxes);

struct SceltaQuery {
    QString tabella;                // the listed entry, "[CLIENTI]"
    QList<CampoTabella> campi;      // every field of the list
    QList<bool> selezionati;        // one per field
    bool where = false;
    QString campoCondizione;
    Operatori operatori;
    QString valore;                 // as typed or picked
};
// The statement of the choices. The value becomes a literal of the condition field's type:
// text and memo quoted, a date as a date literal, a number as a number; a value that does not
// read as its type is quoted as text, so the typed value never becomes SQL.
QString ComponiQuery(const SceltaQuery& scelta);

// The distinct values of a field as texts, Null skipped, in the order returned.
QStringList ValoriDistinti(db::Database& db, const QString& voce, const QString& campo);

// A statement that returns rows: SELECT or TRANSFORM first, after blanks and brackets.
bool IsQuery(const QString& testo);

struct EsitoIstruzione {
    bool query = false;
    db::Recordset recordset;  // for a query
    int righe = 0;            // rows an action statement changed
    QString errore;           // the engine's description; empty when it ran
};
// A query is opened as a dynaset; an action statement runs in one transaction, all or nothing.
EsitoIstruzione EseguiIstruzione(db::Database& db, const QString& testo);

// "Record n di m", or "Nessun Record Presente" for a result without rows.
QString DidascaliaRecord(const db::Recordset& rs);

}  // namespace ordivo::maintenance
