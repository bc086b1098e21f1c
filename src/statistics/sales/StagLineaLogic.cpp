// The season-and-line selection.
#include "statistics/sales/StagLineaLogic.h"

#include "common/CompletaData.h"
#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

// Turns the choices of the season-and-line window into a report name, a selection formula, a title
// and currency formulas, without touching widgets or the database. The opening mode, tested here,
// picks the tables and the report: 0 means orders, any other number invoices. StampaStagLinea
// starts from the date range and appends one " AND ..." piece per choice made, so the dates must
// stay first.
bool OrdiniStagLinea(int modoApertura) { return modoApertura == 0; }

QString TitoloStagLinea(int modoApertura)
{
    return OrdiniStagLinea(modoApertura) ? QStringLiteral("Ordini per stagione e linea")
                                         : QStringLiteral("Fatture per stagione e linea");
}

StampaOperazione StampaStagLinea(const SceltaStagLinea& s)
{
    using common::FormulaTextLiteral;
    const bool ordini = OrdiniStagLinea(s.modo);
    // The header table's name is put into the date, agent and season conditions. The firm needs
    // its own variable because its column is DITTA in VENDITE but CODDITTA in FATTURE.
    const QString testata = ordini ? QStringLiteral("VENDITE") : QStringLiteral("FATTURE");
    const QString ditta = ordini ? QStringLiteral("{VENDITE.DITTA}")
                                 : QStringLiteral("{FATTURE.CODDITTA}");
    // Both ends are included: a document dated exactly dal or al is selected.
    QString sel = QStringLiteral("{%1.DATA} >= ").arg(testata) + common::CreaFormulaData(s.dal)
                  + QStringLiteral(" and {%1.DATA} <= ").arg(testata)
                  + common::CreaFormulaData(s.al);
    // Orders need this extra test on the document type; invoices have no counterpart.
    if (ordini)
        sel += QStringLiteral(" AND {VENDITE.TIPODEP}='Ordine' ");
    if (s.agente)
        sel += QStringLiteral(" AND {%1.CODAGE}=").arg(testata) + FormulaTextLiteral(*s.agente);
    if (s.stagione)
        sel += QStringLiteral(" AND {%1.STAGIONE} = ").arg(testata)
               + FormulaTextLiteral(*s.stagione);
    // The line is the product's, and the product must be the document firm's own.
    if (s.linea.usato())
        sel += QStringLiteral(" AND {PRODOTTI.LINEA} = ") + FormulaTextLiteral(s.linea.voce->chiave)
               + QStringLiteral(" AND ") + ditta + QStringLiteral(" = {PRODOTTI.FORNITORE}");
    // The firm is required on the header and on the detail rows alike, with the same literal c on
    // both.
    if (s.ditta.usato()) {
        const QString c = FormulaTextLiteral(s.ditta.voce->chiave);
        sel += QStringLiteral(" AND ") + ditta + QStringLiteral(" = ") + c
               + (ordini ? QStringLiteral(" AND {DETT_ORD.DITTA} = ")
                         : QStringLiteral(" AND {DETT_FAT.DITTA} = "))
               + c;
    }
    StampaOperazione op;
    op.report = ordini ? QStringLiteral("OrdStLin.rpt") : QStringLiteral("FatStLin.rpt");
    op.selezione = sel;
    op.titolo = QStringLiteral("Stampa Riepilogo ")
                + (ordini ? QStringLiteral("Ordinato per stagione e linea")
                          : QStringLiteral("Fatturato per stagione e linea"));
    op.formule = FormuleValuta(s.fattore, s.valuta);
    return op;
}

}  // namespace ordivo::statistics
