// The product statistics print as plain data: the report file, the title, the staging of the
// period's rows into the scratch copy, the selection, the formulas, and the groups, subtotals and
// grand totals it adds to the opened report.
#pragma once

#include "statistics/products/FStatisticaProdLogic.h"

#include "platform/db/Forward.h"

#include <QList>

#include <utility>

namespace ordivo::report { class ReportDocument; }
namespace ordivo::reports { class FpreviewReportLogic; }

namespace ordivo::statistics {

// One grouping level as the window shows it.
struct LivelloStampaProd {
    QString campoCR;     // {TABLE.FIELD} of the chosen entry
    QString descr;       // its caption
    QString testoCombo;  // the text of its CmbGrp
    bool seleziona = false;
    QString valore;      // the text of its DbCmbFiltro
    bool subtotali = false;
};

struct SceltaStampaProd {
    QString tipoDoc = QStringLiteral("O");
    int livDett = 0;    // 0 simple, 1 summary, 2 detailed
    int ordinaPer = 0;  // Combo1: 0 quantities, 1 amounts
    bool dettPro = false;
    bool riepilogo = false;  // ChkRiep
    QList<LivelloStampaProd> livelli;  // one to three, level 1 first
    bool interruzione = false;
    bool totaliGenerali = false;
    QList<common::Periodo> periodi;  // SelDate's, numbered from 1
    bool filtroAttivo = false;
    QString formulaFiltro, descrizioneFiltro;
    bool utenteLimitato = false;
    QString codAgente;
    QString riepCampoCR, riepDescr;  // cmbRiep's entry
    QString descrCampo[2], formulaCampo[2];
    bool intervallo = false;
    QString codDa, codA;
    QString valuta;
    double fattore = 1;
};

QString FileStampaProd(const SceltaStampaProd& s);
// "Elenco [dettagliato ]prodotti ... raggruppati per A - B".
QString TitoloStampaProd(const SceltaStampaProd& s);
QString TitoloAnteprimaProd(const QString& tipoDoc);
// Invoices with neither period ticked print period 1: true when the window must tick it.
bool TickPeriodoFatture(const SceltaStampaProd& s);
// The SQL condition on the row table (and, for invoices' period 2, its headers).
QString CondizioneStagingProd(const SceltaStampaProd& s);
// The one statement copying the period's rows into the scratch file's table of the same name.
QString IstruzioneStagingProd(const SceltaStampaProd& s, const QString& fileStampe);
// "DescPeriodo": one formula line per ticked period, an empty first line without period 1.
QString TestoPeriodiProd(const SceltaStampaProd& s);
QString SelezioneStampaProd(const SceltaStampaProd& s);
// The formulas in the order they are set.
QList<std::pair<QString, QString>> FormuleStampaProd(const SceltaStampaProd& s);

// Empties the scratch row table (a table that cannot be emptied stops the print) and stages.
void StagingStampaProd(db::Database& main, const QString& fileStampe, const SceltaStampaProd& s);

// Steps on the opened report: the outer levels inserted with their headings, the report's own
// group set to the last level, the page break, then the subtotals and grand totals (a field
// that cannot be summed is passed over).
void GruppiStampaProd(reports::FpreviewReportLogic& anteprima, const SceltaStampaProd& s);
void TotaliStampaProd(report::ReportDocument& rpt, const SceltaStampaProd& s);

}  // namespace ordivo::statistics
