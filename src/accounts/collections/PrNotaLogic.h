// The agency's cash book without windows: amount and date boxes, the postings, the reasons, the
// four account names of ordivo.ini and the balances over a period.
#pragma once

#include "platform/db/Forward.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace ordivo::ui { class Prompter; }

namespace ordivo::accounts {

// The money fields of a posting in the order of the entry panel's boxes; E3 is the box FC.
inline const QStringList kCampiImportoPrimaNota = {
    QStringLiteral("ECASSA"), QStringLiteral("UCASSA"), QStringLiteral("ECC1"),
    QStringLiteral("UCC1"),   QStringLiteral("ECC2"),   QStringLiteral("UCC2"),
    QStringLiteral("ECC3"),   QStringLiteral("UCC3"),   QStringLiteral("ECC4"),
    QStringLiteral("UCC4"),   QStringLiteral("E3")};

inline constexpr char kDataNonCorretta[] = "Data non corretta";
inline constexpr char kCausaleNulla[] = "Non si possono utilizzare causali con codice nullo";
inline constexpr char kNessunaCausale[] =
    "Non sono state definite le causali di primanota, impossibile proseguire";
inline constexpr char kConfermaCancellazione[] = "Conferma cancellazione movimento";

// An amount box on leaving it: a number comes back as the number's own text ("1.234,50" gives
// "1234,5"); anything else, empty included, is "0".
QString NormalizzaImporto(const QString& typed);
// The box's number, 0 when it is none.
double ValoreImporto(const QString& text);

// The date box on leaving it: the completed date, or nothing when it is no date.
std::optional<QString> NormalizzaDataMovimento(const QString& typed);

// The date proposed for the next posting: today at first, then the last one saved, for the
// whole run of the program.
QDate DataProposta();
void ImpostaDataProposta(const QDate& data);

// The four account names, at most 15 characters each, blanks removed; "C/C n" when absent.
std::array<QString, 4> LeggiNomiConti(const QString& fileIni);
// Written as they stand; throws ordivo::Error when the file cannot be written.
void ScriviNomiConti(const QString& fileIni, const std::array<QString, 4>& nomi);

struct CausalePrimaNota {
    QVariant cod;  // as stored, Null included
    QString descr;
};
// The reasons by description; throws db::Error when the table cannot be read.
QList<CausalePrimaNota> LeggiCausali(db::Database& db);
// A code that can be used for a posting: neither Null nor blank.
bool CausaleUtilizzabile(const std::optional<CausalePrimaNota>& causale);

struct MovimentoPrimaNota {
    QString agenzia;
    QDate data;
    QString tipo;   // the reason's code
    QString descr;  // the reason box's text
    std::array<double, 11> importi{};  // kCampiImportoPrimaNota's order
};
void InserisciMovimento(db::Database& db, const MovimentoPrimaNota& m);

// The agency's postings, newest first, then by reason: the grid's updatable list.
db::Recordset ApriMovimenti(db::Database& db, const QString& agenzia);

// Deletes the current posting and stands on the previous one; an empty list is left after EOF.
// Throws db::Error when the row cannot be deleted.
void EliminaMovimento(db::Recordset& movimenti);

// The net movement of cash and of accounts 1 to 4 (income less expense, an empty amount 0);
// without a start every posting up to the end counts. E3 never does.
struct SaldiPrimaNota {
    double cassa = 0;
    std::array<double, 4> conti{};
};
SaldiPrimaNota CalcolaSaldi(db::Database& db, const QString& agenzia,
                            const std::optional<QDate>& dal, const QDate& al);

struct SaldoMostrato {
    QString testo;   // "#,###,###.00": 1234.5 is "1.234,50", 0 is ",00"
    bool positivo;   // shown blue when above zero, else red
};
SaldoMostrato FormattaSaldo(double saldo);

}  // namespace ordivo::accounts
