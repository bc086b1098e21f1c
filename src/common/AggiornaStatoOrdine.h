// Record and document routines around recordsets: positioning, tables of a file, inactive
// flags, stock, order fulfilment, allocations, RiBa protocols and sent due dates.
#pragma once

#include "platform/db/Forward.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <utility>

namespace ordivo::ui {
class Prompter;
}

namespace ordivo::common {

// True when there is no recordset or no current record; a row being added counts as current.
bool RecordNonPosizionato(const db::Recordset* rs);

// Asks question (Yes/No) about rs's current record; false without one or on No.
bool confirmOnCurrentRecord(const db::Recordset& rs, const QString& question);

// Whether the database file holds the table; a file that cannot be opened raises its error.
bool EsisteTabella(const QString& file, const QString& tabella);

// INATTIVO Null becomes 0 on clients and firms.
void AzzeraInattiviNulli(db::Database& db);

// Stock of a firm's product; 0 when the product is missing.
float LeggiGiacenza(db::Database& db, const QString& ditta, const QString& prodotto);

// Sets VENDITE.STATO of the order the header row stands on: "A" nothing fulfilled, "C" all,
// "P" in part, from the average fulfilled share of its rows. No recordset: nothing.
void AggiornaStatoOrdine(db::Database& db, const db::Recordset* testata);

// Checks a quantity change against the product's allocation (from its allocation date on):
// over the allocation asks when chiedi is set; with aggiorna set and the answer yes, the
// available quantity is lowered (never below 0). True to go on with the quantity.
bool ControllaAssegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                           const QDateTime& data, float variazione, bool chiedi, bool aggiorna,
                           ui::Prompter& prompter);

// ControllaAssegnazione with no question (chiedi false, aggiorna true): the write of rows whose
// questions ProvaAssegnazione asked first, inside the write's transaction.
void RiduciAssegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                        const QDateTime& data, float variazione);

// Availabilities of the products met by a first pass over rows not yet written, keyed by
// product and firm: each row's check sees what the rows before it took.
using DisponibilitaCorrenti = std::map<std::pair<QString, QString>, float>;

// The first pass of ControllaAssegnazione over several rows: asks as it would (when chiedi is
// set), writes nothing and keeps the running availability; the rows it accepts are then written
// with ControllaAssegnazione(chiedi false, aggiorna true), which lands on the same figures.
bool ProvaAssegnazione(db::Database& db, const QString& prodotto, const QString& ditta,
                       const QDateTime& data, float variazione, bool chiedi,
                       DisponibilitaCorrenti& correnti, ui::Prompter& prompter);

// The next RiBa protocol of the firm in the year of data (this year when data is no date).
QString CalcolaProtocolloRiba(db::Database& db, const QString& ditta, const QString& data);

// Whether any of the due dates (PAGAM rows, at least one) went out in a RiBa batch. Walks the
// recordset to its end.
bool ControllaScadenzeInviate(db::Database& db, db::Recordset& scadenze);

}  // namespace ordivo::common
