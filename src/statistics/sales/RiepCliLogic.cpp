// The per-client summary's categories and selection.
#include "statistics/sales/RiepCliLogic.h"

#include "common/CompletaData.h"
#include "common/IntervDataLogic.h"
#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

// Turns the document kind, the login state and the user's choices into the filter categories, the
// default period and the print of the per-client summary. OrdiniRiepCli is the switch that the
// title, the period's name and the print share, so one kind gives matching texts, tables and
// report. The functions keep no state: what they return depends on their arguments and the common
// helpers they call.
bool OrdiniRiepCli(const QString& tipoDoc) { return tipoDoc == u"O"; }

QString TabellaTestataRiepCli(const QString& tipoDoc)
{
    return TestataDocumenti(tipoDoc);
}

QString TitoloRiepCli(const QString& tipoDoc)
{
    return OrdiniRiepCli(tipoDoc) ? QStringLiteral("Riepilogo ordinato clienti")
                                  : QStringLiteral("Riepilogo fatturato clienti");
}

common::Periodo PeriodoRiepCli(const QString& tipoDoc, const QDate& oggi)
{
    // The period stops at the given day: for 15/05/2024 it runs from 01/01/2024 to 15/05/2024.
    // Both bounds are kept as text and read back with LeggiData when printing.
    common::Periodo p{OrdiniRiepCli(tipoDoc) ? QStringLiteral("Data Ordine")
                                             : QStringLiteral("Data Fattura"),
                      common::TestoCellaData(QDate(oggi.year(), 1, 1)),
                      common::TestoCellaData(oggi)};
    p.selezionato = true;
    return p;
}

bool AgenteImplicito(bool utenteLimitato, bool modalitaRistretta)
{
    // Both flags are required; either one alone leaves the agent free to choose.
    return utenteLimitato && modalitaRistretta;
}

QList<CategoriaExtra> CategorieRiepCli(const QString& tipoDoc, bool conAgente,
                                       const common::CampiPers& campi, bool settoreTessile)
{
    const QString testata = TabellaTestataRiepCli(tipoDoc);
    QList<CategoriaExtra> out;
    if (conAgente)
        out.push_back({"AGENTI", "RAGSOC", "Agente", {}, {}, false});
    // The last value asks for distinct values and is set for descriptive columns that many records
    // can share, such as zone, postal code and province. Where a fourth and fifth value are given,
    // they name the table and column that decode the field. Season and currency are taken from the
    // header table of the chosen kind.
    out << CategoriaExtra{"FORNIT", "RAGSOC", "Ditta", {}, {}, false}
        << CategoriaExtra{"AGENZIA", "RAG", "Agenzia", {}, {}, false}
        << CategoriaExtra{"CLIENTI", "RAGSOC", "Cliente", {}, {}, false}
        << CategoriaExtra{"CLIENTI", "INSEGNA", "Insegna", {}, {}, true}
        << CategoriaExtra{"CLIENTI", "CATEG", "Categoria Cliente", "CATEG", "CATEGORIA", false}
        << CategoriaExtra{"CLIENTI", "CAT_LISTINO", "Categoria Listino", "CATEG", "CATEGORIA",
                          false}
        << CategoriaExtra{"CLIDITT", "CAT_CLI", "Categoria Cli.-Ditta", "CATEG", "CATEGORIA",
                          false}
        << CategoriaExtra{"CLIENTI", "ZONA", "Zona Cliente", {}, {}, true}
        << CategoriaExtra{"FORNIT", "ZONA", "Zona Ditta", {}, {}, true}
        << CategoriaExtra{"CLIENTI", "CAP", "C.A.P.", {}, {}, true}
        << CategoriaExtra{"CLIENTI", "PROV", "Provincia", {}, {}, true}
        << CategoriaExtra{testata, "STAGIONE", "Stagione", "STAGIONI", "DESCR", false}
        << CategoriaExtra{testata, "VALUTA", "Valuta", "VALUTE", "VALUTA", false};
    // The textile setting counts for orders only; for invoices false is passed whatever the
    // installation says.
    AggiungiCategorieFinali(out, testata, campi, false, OrdiniRiepCli(tipoDoc) && settoreTessile);
    return out;
}

StampaOperazione StampaRiepCli(const SceltaRiepCli& s)
{
    using common::FormulaTextLiteral;
    const bool ordini = OrdiniRiepCli(s.tipoDoc);
    // Client and date conditions test the row table, while the document type and the agent are
    // tested on the header table.
    const QString righe = ordini ? QStringLiteral("DETT_ORD") : QStringLiteral("DETT_FAT");
    // Glued as the legacy print wrote it: no blank before "and", two after 'Ordine'.
    QString sel = QStringLiteral("not(isnull({%1.CODCLI}))").arg(righe);
    if (ordini)
        sel += QStringLiteral("and {VENDITE.TIPODEP}='Ordine' ");
    const auto ini = common::LeggiData(s.periodo.inizio);
    const auto fine = common::LeggiData(s.periodo.fine);
    // The date condition needs the tick and both dates. If either date cannot be read, neither
    // bound is applied and the summary covers all dates.
    if (s.periodo.selezionato && ini && fine)
        sel += QStringLiteral(" and {%1.DATA} >= ").arg(righe) + common::CreaFormulaData(*ini)
               + QStringLiteral(" and {%1.DATA} <= ").arg(righe) + common::CreaFormulaData(*fine);
    StampaOperazione op;
    if (s.filtroAttivo) {
        // The parentheses keep an "or" inside the user's filter from loosening the conditions
        // before it: "A and (x or y)" still requires A.
        sel += QStringLiteral(" and (") + s.formulaFiltro + u')';
        op.formule.push_back({QStringLiteral("DescFiltroExtra"),
                              FormulaTextLiteral(s.descrizioneFiltro + u' ')});
    }
    // Joined with "and" after the user's filter, so it can only narrow what that filter lets
    // through.
    if (s.agente)
        sel += (ordini ? QStringLiteral("and {VENDITE.CODAGE}=")
                       : QStringLiteral("and {FATTURE.CODAGE}="))
               + FormulaTextLiteral(*s.agente);
    op.report = ordini ? QStringLiteral("totordpc.rpt") : QStringLiteral("totfatpc.rpt");
    op.selezione = sel;
    op.titolo = QStringLiteral("Stampa Riepilogo ")
                + (ordini ? QStringLiteral("Ordinato") : QStringLiteral("Fatturato"));
    op.formule.push_back(
        {QStringLiteral("Periodo"), FormulaTextLiteral(common::Descrizione_Periodo(s.periodo))});
    return op;
}

}  // namespace ordivo::statistics
