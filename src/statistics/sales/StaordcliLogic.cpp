// The client document summary's selection: kind, client, period, firm, agent, season and
// currency, with its grouping by firm or by month.
#include "statistics/sales/StaordcliLogic.h"

#include "common/ctlSelExtraLogic.h"

namespace ordivo::statistics {

namespace {

// Supplies the texts of the client summary window and turns its choices into a report, groups,
// formulas and a selection, all from plain values. The document kind drives both jobs: "O" is
// orders, "P" offers, and anything else falls to invoices. TestiPerTipo serves the window, while
// StampaStaordcli builds the print in one pass, first the selection, then the report and its
// formulas. The selection grows as a string, so the order in which pieces are joined matters.
QString dataFormula(const QDate& d)
{
    return QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day());
}

// The test is exact, so lower case or an empty kind also counts as invoices; Staordcli::Apri
// upper-cases the kind beforehand.
bool fatture(const QString& tipo) { return tipo != u"O" && tipo != u"P"; }

}  // namespace

TestiStaordcli TestiPerTipo(const QString& tipo, bool conCliente)
{
    TestiStaordcli t;
    // Completes the caption: orders give "Riepilogo ordini del cliente" for one client and
    // "Riepilogo ordini generale" for all.
    const QString chi = conCliente ? QStringLiteral("del cliente") : QStringLiteral("generale");
    if (tipo == u"O") {
        t.caption = QStringLiteral("Riepilogo ordini ") + chi;
        t.heading = QStringLiteral("Menu statistiche - Ordini");
        t.suffissoTipo = QStringLiteral(" Ordini");
        t.convertiTutti = QStringLiteral("Considera tutti gli ordini e converti in");
        t.soloValuta = QStringLiteral("Considera solo gli ordini in");
        t.guida = QString::fromLatin1(kGuidaOrdini);
    } else if (tipo == u"P") {
        t.caption = QStringLiteral("Riepilogo offerte ") + chi;
        t.heading = QStringLiteral("Menu statistiche - Offerte");
        t.suffissoTipo = QStringLiteral(" Offerte");
        t.convertiTutti = QStringLiteral("Considera tutte le offerte e converti in");
        t.soloValuta = QStringLiteral("Considera solo le offerte in");
        t.guida = QString::fromLatin1(kGuidaOfferte);
    } else {
        t.caption = QStringLiteral("Riepilogo fatture ") + chi;
        t.heading = QStringLiteral("Menu statistiche - Fatture");
        t.suffissoTipo = QStringLiteral(" Fatture");
        t.convertiTutti = QStringLiteral("Considera tutte le fatture e converti in");
        t.soloValuta = QStringLiteral("Considera solo le fatture in");
        t.guida = QString::fromLatin1(kGuidaFatture);
    }
    return t;
}

StampaOperazione StampaStaordcli(const SceltaStaordcli& s)
{
    using common::FormulaTextLiteral;
    const bool fat = fatture(s.tipo);
    // Orders and offers share the tables DETT_ORD and VENDITE and are told apart by LIB3; invoices
    // have tables of their own.
    const QString righe = fat ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
    const QString testata = fat ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE");
    // Year, month and day without padding: 5 March 2024 becomes "2024,3,5", which the selection
    // wraps as DATE(2024,3,5).
    const QString ini = dataFormula(s.dal), fine = dataFormula(s.al);
    QString sel;
    // The kind and client pieces here end in AND and the dates close the branch; for invoices the
    // dates come first. Either way the text is not empty and has no dangling AND, so the filters
    // below can begin with theirs.
    if (!fat) {
        if (s.tipo == u"O") sel += QStringLiteral("{DETT_ORD.LIB3} = 'Ordine' AND ");
        else sel += QStringLiteral("{DETT_ORD.LIB3} = 'Offerta' AND ");
        if (!s.cliente.isEmpty())
            sel += QStringLiteral(" {DETT_ORD.CODCLI} = ") + FormulaTextLiteral(s.cliente)
                   + QStringLiteral(" AND ");
        sel += QStringLiteral(" {DETT_ORD.DATA} >= DATE(%1) AND {DETT_ORD.DATA} <= DATE(%2)")
                   .arg(ini, fine);
    } else {
        sel += QStringLiteral("{DETT_FAT.DATA} >= DATE(%1) AND {DETT_FAT.DATA} <= DATE(%2)")
                   .arg(ini, fine);
        if (!s.cliente.isEmpty())
            sel += QStringLiteral(" AND {DETT_FAT.CODCLI} = ") + FormulaTextLiteral(s.cliente)
                   + u' ';
    }
    // The firm is tested on the detail rows, while agent, season and currency are tested on the
    // header.
    if (s.ditta.usato())
        sel += QStringLiteral(" and {%1.DITTA} = ").arg(righe)
               + FormulaTextLiteral(s.ditta.voce->chiave);
    if (s.agente.usato())
        sel += QStringLiteral(" AND {%1.CODAGE}=").arg(testata)
               + FormulaTextLiteral(s.agente.voce->chiave);
    if (s.stagione)
        sel += QStringLiteral(" and  {%1.STAGIONE} = ").arg(testata)
               + FormulaTextLiteral(*s.stagione);

    StampaOperazione out;
    if (fat)
        out.report = s.dettaglio ? QStringLiteral("StFatCl2.rpt") : QStringLiteral("StFatCl1.rpt");
    else
        out.report = s.dettaglio ? QStringLiteral("StOrdCl2.rpt") : QStringLiteral("StOrdCl1.rpt");
    // The report with products gets neither a group nor the DescrRagg formula; both belong to the
    // summary.
    if (!s.dettaglio) {
        if (s.mensile) {
            // By month the group GH2 runs on the row's date and its section is suppressed; by firm
            // it runs on DITTA and the section stays visible.
            out.gruppi.push_back({QStringLiteral("GH2"), '{' + righe + QStringLiteral(".DATA}"), 4, 0});
            out.sezioniSoppresse << QStringLiteral("GH2");
        } else {
            out.gruppi.push_back({QStringLiteral("GH2"), '{' + righe + QStringLiteral(".DITTA}"), 14, 0});
        }
        out.formule.push_back({QStringLiteral("DescrRagg"),
                               s.mensile ? QStringLiteral("'Totale Mensile'")
                                         : QStringLiteral("'Totale Ditta'")});
    }
    // With soloValuta the factor is 0 whatever s.fattore holds, and the description names the
    // client's currency. For a client in USD the formulas get 0 and "Importi espressi in USD".
    const float fattore = s.soloValuta ? 0.0f : s.fattore;
    const QString valuta = s.soloValuta ? s.valutaCliente : s.valuta;
    out.formule.push_back({QStringLiteral("ExtFattConv"), FormulaFattore(fattore)});
    out.formule.push_back({QStringLiteral("DescrValuta"),
                           FormulaTextLiteral(QStringLiteral("Importi espressi in ") + valuta)});
    // From 1 January to 15 May 2024 this reads "Periodo dal 01/01/2024 al 15/05/2024".
    out.formule.push_back({QStringLiteral("Ext_DescrPeriodo"),
                           FormulaTextLiteral(QStringLiteral("Periodo dal ")
                                              + s.dal.toString(QStringLiteral("dd/MM/yyyy"))
                                              + QStringLiteral(" al ")
                                              + s.al.toString(QStringLiteral("dd/MM/yyyy")))});
    // Must stay ahead of the assignment to out.selezione, which copies the text: a condition added
    // later would not reach the report.
    if (s.soloValuta)
        sel += QStringLiteral(" AND {%1.VALUTA}=").arg(testata) + FormulaTextLiteral(s.valutaCliente);
    out.selezione = sel;
    const QString cosa = s.tipo == u"O" ? QStringLiteral("ordinato")
                         : s.tipo == u"P" ? QStringLiteral("offerto")
                                          : QStringLiteral("fatturato");
    // Orders of one client give "Stampa ordinato del cliente"; without a client the title stops at
    // "Stampa ordinato".
    out.titolo = QStringLiteral("Stampa ") + cosa
                 + (s.cliente.isEmpty() ? QString() : QStringLiteral(" del cliente"));
    return out;
}

}  // namespace ordivo::statistics
