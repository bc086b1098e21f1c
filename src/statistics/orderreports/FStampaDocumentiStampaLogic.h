// The document-list print as plain data: every choice of the window the print reads, and the
// print itself (staging, report file, groups, subtotals, formulas, selection, fully settled
// invoices) without widgets.
#pragma once

#include "common/ctlSelDateLogic.h"

#include "platform/db/Forward.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>

namespace ordivo::common { class clsCampiRagg; }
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

// Steps of the staging and the narrowing as the progress window shows them; the caller closes
// the window when the print returns.
using ProgressoStampaDocumenti = std::function<void(const QString& testo, int valore, int massimo)>;

// Opens the report file with the list of scratch tables; nothing when it cannot be opened
// (the opener has told the user). Empty: the report logic's own Apri on main.
using ApriReportDocumenti = std::function<std::shared_ptr<report::ReportDocument>(
    const QString& file, const QString& tabelleStampe)>;

// The pieces of the print, each from the choices alone.
QString FileStampaDocumenti(const SceltaStampaDocumenti& s);
// The grouping levels in use: 1 to 3.
int LivelliStampaDocumenti(const SceltaStampaDocumenti& s);
bool FlagAgenziaDocumenti(const SceltaStampaDocumenti& s);
bool FlagAgenteDocumenti(const SceltaStampaDocumenti& s);
// The message refusing the first ticked period the print uses whose dates are not dates, or "".
QString PeriodoNonValidoDocumenti(const SceltaStampaDocumenti& s);
// The one statement copying the kind's rows of the ticked periods into the scratch file.
QString IstruzioneStagingDocumenti(const SceltaStampaDocumenti& s, const QString& fileStampe);
// The ticked periods' descriptions joined by "  -  "; period 4 never.
QString DescrizionePeriodiDocumenti(const SceltaStampaDocumenti& s);
QString TitoloStampaDocumenti(const SceltaStampaDocumenti& s, const common::clsCampiRagg& campi);
// The record selection formula, its leading " AND" cut; empty keeps every staged row.
QString SelezioneStampaDocumenti(const SceltaStampaDocumenti& s, const common::clsCampiRagg& campi);
// The summary layout's breakdown (ExtCampoPeriodo, ExtCampoDescrPeriodo) and measure.
std::pair<QString, QString> RipartizioneRiepilogoDocumenti(const SceltaStampaDocumenti& s,
                                                           const common::clsCampiRagg& campi);
QString MisuraRiepilogoDocumenti(const SceltaStampaDocumenti& s);
// The formulas in the order they are assigned; fattore is the currency's conversion factor.
QList<std::pair<QString, QString>> FormuleStampaDocumenti(const SceltaStampaDocumenti& s,
                                                          const common::clsCampiRagg& campi,
                                                          double fattore);
// The summary kind a detail field object gets in a subtotal (0 sum, 1 average), or -1 for none.
int SubtotaleCampoDocumenti(const QString& campo, const SceltaStampaDocumenti& s);
// The fully settled invoices' ID_KEYs into the scratch FATTURE (period 4 on the last payment).
QString IstruzioneSaldateDocumenti(const SceltaStampaDocumenti& s, const QString& fileStampe);

// Steps on the data: the scratch rows table emptied (a table that cannot be emptied stops the
// print) and staged; the scratch FATTURE refilled with the fully settled invoices and the other
// invoices' rows deleted. The scratch file is scratch's own.
void StagingStampaDocumenti(db::Database& main, db::Database& scratch, const SceltaStampaDocumenti& s,
                            const ProgressoStampaDocumenti& progresso = {});
void SaldateStampaDocumenti(db::Database& main, db::Database& scratch, const SceltaStampaDocumenti& s,
                            const ProgressoStampaDocumenti& progresso = {});

// Steps on the opened report: the outer levels inserted with their headings, the report's own
// group set to the innermost one, the page break; then the subtotals (a field the engine
// cannot sum is passed over).
void GruppiStampaDocumenti(reports::FpreviewReportLogic& anteprima, const SceltaStampaDocumenti& s,
                           const common::clsCampiRagg& campi);
void SubtotaliStampaDocumenti(report::ReportDocument& rpt, const SceltaStampaDocumenti& s);

// The whole print up to the preview: the scratch rows table emptied and staged from main, the
// report opened, levels, subtotals, formulas and selection set, and for fully settled invoices
// the scratch rows narrowed. False when nothing is to be shown (a period refused with a message,
// the report not opened); errors before the first subtotal and of the fully settled step raise.
bool StampaDocumenti(db::Database& main, db::Database& scratch, ui::Prompter& prompter,
                     reports::FpreviewReportLogic& anteprima, const SceltaStampaDocumenti& s,
                     const common::clsCampiRagg& campi, const ApriReportDocumenti& apri = {},
                     const ProgressoStampaDocumenti& progresso = {});

}  // namespace ordivo::statistics
