// The list and catalogue print: which layout, the sort field that follows the rows grid, and
// the formulas the print options set.
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace ordivo::reports { class FpreviewReportLogic; }

namespace ordivo::pricing {

inline constexpr auto kReportListino = "stlistini.rpt";
inline constexpr auto kReportCatalogo = "stcatalogo.rpt";
// The rows to print are staged in the scratch database; products and heads are the archive's.
inline constexpr auto kTabelleStampaListino = "LISTINI_DETT|";

struct OpzioniStampaListino {
    bool catalogo = false;         // StCatalog
    bool caratteristiche = false;  // ChkInclList
    bool provvigioni = false;      // ChkStProvv
    bool sconti = false;           // ChkStSconti
    bool soloGiacenze = false;     // StNoGiac
    QString decimali = QStringLiteral("2");  // TxtNumDec
};

QString ReportStampaListino(bool catalogo);

// "{TABLE.FIELD}" of the grid's sort column: product columns on PRODOTTI (the staged rows carry
// no product fields), the list's own values on LISTINI_DETT; every column on PRODOTTI for the
// main list.
QString CampoOrdinamentoStampa(const QString& idInterno, int colonna);

// The decimals box when left: a text that is no number becomes "2".
QString DecimaliStampa(const QString& testo);

// The report formulas of the options, each a quoted string constant; the catalogue takes only
// the stock and decimals ones.
std::vector<std::pair<QString, QString>> FormuleStampaListino(const OpzioniStampaListino& o);

// Sort and formulas on the report the print window holds open.
void ImpostaStampaListino(reports::FpreviewReportLogic& rpt, const QString& idInterno,
                          int colonnaOrdine, bool discendente, const OpzioniStampaListino& o);

}  // namespace ordivo::pricing
