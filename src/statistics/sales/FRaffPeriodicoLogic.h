// The periodic comparison: its grouping keys by kind, the period rules, the copies of the three
// periods into the scratch database, the month table and the print's hand-over.
#pragma once

#include "statistics/frame/StatisticsFrameLogic.h"

#include "common/clsCampiRagg.h"

#include "platform/db/Forward.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

namespace ordivo::statistics {

// "Gennaio" … "Dicembre", as the month lists show them.
QStringList MesiRaffPeriodico();
inline constexpr const char* kTipiRaffronto[] = {"Importi", "Pezzi", "Cartoni",
                                                 "Peso", "Provv. Agenzia", "Provv. Agente"};

// The grouping list of a kind ("O" orders, else invoices): the fixed keys, the active custom
// fields of the header table by their ATTIVO and Nome properties, the textile keys for orders.
std::shared_ptr<common::clsCampiRagg> CampiRaffPeriodico(db::Database& db, const QString& tipo,
                                                         bool tessile);

// The statement listing the values a key can be restricted to.
QString QueryValoriGruppo(const common::clsCampiRagg& campi, int n);

// A day text and a month (0-11) read as a date of the given year; nothing when they are none.
std::optional<QDate> LeggiGiornoMese(const QString& giorno, int mese, int anno);

// The end positions (day index, month index) after a change: the start's when the end lies
// before it, else nothing.
std::optional<std::pair<int, int>> SistemaDate(const QString& giorno0, int mese0,
                                               const QString& giorno1, int mese1, int anno);

struct SceltaRaffPeriodico {
    QString tipo = QStringLiteral("O");  // "O" or "F"
    int tipoRaffronto = 0;               // position in kTipiRaffronto
    QString valuta;
    double fattore = 1;
    QString giorno[2] = {QStringLiteral("01"), QStringLiteral("01")};
    int mese[2] = {0, 0};
    QString anno;
    int gruppo[2] = {0, 3};
    bool seleziona[2] = {false, false};
    QString filtro[2];           // the text the restriction compares
    QString stagioneFiltro[2];   // the season record's DESCR, for a restriction on "Stagione"
    bool interruzionePagina = false;
    bool dettaglio = false;
    bool mensile = false;
    bool scontoCassa = false;
    bool filtroExtra = false;
    QString formulaExtra;
    QString descrizioneExtra;
    bool utenteLimitato = false;
    QString codAgente;
};

// "Intervallo Date non Valido." or "Anno non valido", in that order, or nothing.
std::optional<QString> VerificaRaffPeriodico(const SceltaRaffPeriodico& s, int annoCorrente);

// The first and last day of the period in year y; a 29 February counts as 28 in a common year.
QDate InizioPeriodo(const SceltaRaffPeriodico& s, int y);
QDate FinePeriodo(const SceltaRaffPeriodico& s, int y);

// The three periods of table t, each date month first between # signs.
QString CondizionePeriodo(const QString& t, const SceltaRaffPeriodico& s);

// The rows statement, then the header statement, that copy the periods into fileStampe.
QStringList IstruzioniCopia(const SceltaRaffPeriodico& s, const QString& fileStampe);

// Empties the scratch copies and fills them in one transaction.
void CopiaDocumenti(db::Database& main, const QString& fileStampe, const SceltaRaffPeriodico& s);

// "Periodo analizzato: dal 01 gennaio al 15 marzo", the month names Italian on any machine.
QString TitoloPeriodo(const SceltaRaffPeriodico& s);
QString TitoloRaffPeriodico(const SceltaRaffPeriodico& s);

// The month query over the scratch copies, with the restrictions the two keys can express;
// lookups of names run on the main database.
QString CostruisciQueryMesi(db::Database& main, const common::clsCampiRagg& campi,
                            const SceltaRaffPeriodico& s);

// Refills the scratch client table and the "Report1" row of mesi (created when missing), in one
// transaction on the scratch database.
void RiempiMesi(db::Database& main, const QString& fileStampe, const common::clsCampiRagg& campi,
                const SceltaRaffPeriodico& s);

// The report, tables, formulas, groups and selection of the print.
StampaOperazione StampaRaffPeriodico(const SceltaRaffPeriodico& s, const common::clsCampiRagg& campi);

}  // namespace ordivo::statistics
