// Commissions received against commissions due, without windows: the firm and commission-invoice
// lists, the copy of the period's due dates or invoices into the scratch archive, the texts.
#pragma once

#include "platform/db/Forward.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace ordivo::accounts {

inline constexpr char kTitoloRaffronto[] = "Raffronto provvigioni avute / da avere";
inline constexpr char kProblemiReport[] = "Problemi durante la creazione del report.";
// Due-date mode hides the rows whose difference is nothing through the report's formula.
inline constexpr char kSelezioneDifferenza[] = "{@Diff_provv} <> 0";

struct DittaRaffronto {
    QString cod;
    QString ragsoc;
    QString codage;  // the agency that represents the firm
};
// Every firm, by name.
QList<DittaRaffronto> LeggiDitteRaffronto(db::Database& db);

struct FatturaProvvigioni {
    QString fattura;  // "dd/mm/yyyy NUMERO", as the list shows it
    QDate dataEmiss;
    QString numero;
};
// The agency's commission invoices (every agency's without one), newest first.
QList<FatturaProvvigioni> LeggiFattureProvvigioni(db::Database& db,
                                                  const std::optional<QString>& agenzia);

struct SceltaRaffronto {
    QDate dal, al;                               // both days included
    std::optional<QString> ditta;                // the firm filter's code
    std::optional<FatturaProvvigioni> fattura;   // invoice mode only
    bool escludiZero = false;                    // invoice mode: the difference is nothing
};

// Empties the scratch PAGAM of fileStampe and copies the period's due dates into it.
void CopiaScadenzeRaffronto(db::Database& db, const QString& fileStampe, const SceltaRaffronto& s);
// Empties the scratch FATTURE of fileStampe and copies the period's invoices into it; with
// escludiZero an invoice whose commission less what was paid is zero to the cent stays out.
void CopiaFattureRaffronto(db::Database& db, const QString& fileStampe, const SceltaRaffronto& s);

// "'Periodo dal dd/mm/yyyy al dd/mm/yyyy'" as a report formula.
QString FormulaPeriodo(const QDate& dal, const QDate& al);

}  // namespace ordivo::accounts
