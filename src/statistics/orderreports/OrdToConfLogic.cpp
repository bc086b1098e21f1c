// Order rows still to confirm.
#include "statistics/orderreports/OrdToConfLogic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

// Translates the window's choices into a report name, a selection formula and heading formulas,
// with no widget or database access. This array, the period list from PeriodiOrdToConf and
// SceltaOrdToConf::periodi share one order, and StampaOrdToConf pairs them by index, so a change
// to one needs the same change in the others.
const std::array<const char*, 3> kCampiPeriodiOrdToConf = {"VENDITE.DATA", "DETT_ORD.DATCONS",
                                                           "DETT_ORD.DATCONF"};

QVariantList PeriodiOrdToConf(const QDate& oggi)
{
    // The list is flat, three values per period: description, start, end. For 15 May 2024 the
    // order date runs from 1 January to 15 May, the other two to 31 December.
    const QDate inizio(oggi.year(), 1, 1);
    const QDate fine(oggi.year(), 12, 31);
    return {QStringLiteral("Data ordine"), inizio, oggi, QStringLiteral("Data consegna"),
            inizio, fine, QStringLiteral("Data conferma"), inizio, fine};
}

StampaOperazione StampaOrdToConf(const SceltaOrdToConf& s)
{
    using common::FormulaTextLiteral;
    // A row stays while QTA plus QOMAG exceeds QTCONF: 10 + 2 against 11 is kept, against 12 it
    // drops out.
    QString sel = QStringLiteral("{DETT_ORD.DITTA} = ") + FormulaTextLiteral(s.ditta.voce->chiave)
                  + QStringLiteral(" AND {DETT_ORD.LIB3} = 'Ordine'  AND "
                                   "{DETT_ORD.QTA}+{DETT_ORD.QOMAG} > {DETT_ORD.QTCONF}");
    QStringList intestazione;
    for (std::size_t i = 0; i < s.periodi.size(); ++i) {
        // An unticked period adds neither a condition nor a heading line, so the printed periods
        // match the ones applied.
        if (!s.periodi[i].selezionato)
            continue;
        sel += QStringLiteral(" AND ")
               + common::QueryCrystalPeriodo(s.periodi[i],
                                             QLatin1String(kCampiPeriodiOrdToConf[i]));
        intestazione << common::Descrizione_Periodo(s.periodi[i]);
    }
    if (s.stagione)
        sel += QStringLiteral(" AND {VENDITE.STAGIONE} = ") + FormulaTextLiteral(*s.stagione);
    StampaOperazione op;
    op.report = QStringLiteral("Ord2Conf.rpt");
    op.selezione = sel;
    op.titolo = QStringLiteral("Stampa ordini da consegnare alla data odierna");
    op.formule = FormuleValuta(s.fattore, s.valuta);
    op.formule << std::pair{QStringLiteral("Stagione"),
                            FormulaTextLiteral(s.stagione.value_or(QStringLiteral("Tutte")))}
               << std::pair{QStringLiteral("Ext_Periodo"), FormulaRighe(intestazione)};
    return op;
}

}  // namespace ordivo::statistics
