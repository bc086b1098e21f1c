// The document-list print as plain data: every choice of the window the print reads, and the
// print itself (staging, report file, groups, subtotals, formulas, selection, fully settled
// invoices) without widgets.
#pragma once

#include "common/ctlSelDateLogic.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace ordivo::common { class clsCampiRagg; }
namespace ordivo::db { class Database; }
namespace ordivo::report { class ReportDocument; }
namespace ordivo::reports { class FpreviewReportLogic; }
namespace ordivo::ui { class Prompter; }

namespace ordivo::statistics {

// One grouping level i as its row of controls stands.
struct LivelloStampaDocumenti {
    int CmbGrp = 0;          // entry id of the grouping list (the list index)
    QString CmbGrpTesto;     // the text the combo shows
    bool ChkSel = false;     // keep only DbCmbFiltro's value
    QString DbCmbFiltro;     // the text of the value combo
    bool ChkTot = false;     // subtotals after each group
};

struct SceltaStampaDocumenti {
    QString Tipo = QStringLiteral("F");  // "F" invoices, "P" offers, "O" orders

    // Levels: ChkGrp(0) switches on level 1, ChkGrp(1) level 2.
    std::array<LivelloStampaDocumenti, 3> livelli;
    std::array<bool, 2> ChkGrp{false, false};
    bool ChkIntPage = false;

    int OptTipo = 0;  // 0 "Stampa Dettagliata", 1 "Stampa Riepilogativa per ...", 2 with destinations

    int CmbElenca = 3;  // entry id shown on the detail lines
    QString CmbElencaTesto;
    int CmbPeriodo = 1;  // 0..3 week, month, quarter, year; 4 separator; >= 5 entry id + 5
    QString CmbPeriodoTesto;
    int CmbOrdivo = 0;  // 0 amounts, 1 agency, 2 sub-agent, 3 packages, 4 pieces, 5 weight
    QString CmbOrdivoTesto;

    QList<common::Periodo> periodi;  // SelDate's, numbered from 1

    // SelExtra
    bool FiltroAttivo = false;
    QString FormulaCR_Filtro;
    QString Descrizione_Filtro;

    QString ComboP = QStringLiteral("Entrambe");  // "Nessuna", "Solo Agenzia", "Solo Agente", "Entrambe"
    QString DbCmbVal;                               // currency code of the printed amounts

    // Invoices only.
    int CmbTipoFatt = 0;  // 0 "Tutte", 1 plain, 2 credit notes, 3 debit notes
    QString CmbTipoFattTesto = QStringLiteral("Tutte");
    std::array<int, 2> CmbPagProv{0, 0};  // 0 "Qualsiasi", 1 "Da Pagare", 2 "Pagate"
    bool ChkSaldoCompleto = false;

    bool ChkNoNull = false;
    bool ChkDettFatt = false;
    bool ChkScCassa = false;

    bool UtenteLimitato = false;
    QString CodAgenteUtente;
};

// Steps of the staging and the narrowing as the progress window shows them.
using ProgressoStampaDocumenti = std::function<void(const QString& testo, int valore, int massimo)>;

// Opens the report file with the list of scratch tables; nothing when it cannot be opened
// (the opener has told the user). Empty: the report logic's own Apri on main.
using ApriReportDocumenti = std::function<std::shared_ptr<report::ReportDocument>(
    const QString& file, const QString& tabelleStampe)>;

// The whole print up to the preview: the scratch rows table emptied and staged from main, the
// report opened, levels, subtotals, formulas and selection set, and for fully settled invoices
// the scratch rows narrowed. False when nothing is to be shown (a period refused with a message,
// the report not opened); errors before the first subtotal and of the fully settled step raise.
bool StampaDocumenti(db::Database& main, db::Database& scratch, ui::Prompter& prompter,
                     reports::FpreviewReportLogic& anteprima, const SceltaStampaDocumenti& s,
                     const common::clsCampiRagg& campi, const ApriReportDocumenti& apri = {},
                     const ProgressoStampaDocumenti& progresso = {});

}  // namespace ordivo::statistics
