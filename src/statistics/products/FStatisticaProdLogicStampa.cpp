// The product statistics print without its window.
#include "statistics/products/FStatisticaProdLogicStampa.h"

#include "statistics/frame/LivelliStampa.h"

#include "reports/FpreviewReportLogic.h"

#include "common/CompletaData.h"
#include "common/IntervDataLogic.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Twips.h"
#include "platform/vb/Error.h"

namespace ordivo::statistics {

namespace {

using common::FormulaTextLiteral;

// Matches "O" exactly. In the functions below, a kind that is neither "O" nor an invoice takes the
// offers' branch.
bool ordini(const QString& tipoDoc) { return tipoDoc == u"O"; }

// The n-th period (from 1) when it is ticked.
const common::Periodo* spuntato(const SceltaStampaProd& s, int n)
{
    // A number outside the list counts as not ticked, so callers can ask for period 2 or 3 without
    // first checking how many periods there are.
    if (n < 1 || n > s.periodi.size() || !s.periodi[n - 1].selezionato)
        return nullptr;
    // Points into s.periodi, so the result is valid only while s is alive and its list unchanged.
    return &s.periodi[n - 1];
}

// "campo >= #start# AND campo <= #end#"; dates that are not dates stop the print instead of
// reaching the statement.
QString tra(const QString& campo, const common::Periodo& p)
{
    // Both ends are read before any text is built, so one unreadable date refuses the whole
    // period. The comparison includes both the start and the end date.
    const auto ini = common::LeggiData(p.inizio);
    const auto fine = common::LeggiData(p.fine);
    if (!ini || !fine)
        throw ordivo::Error(5, "Periodo riferimento non corretto");
    return campo + QStringLiteral(" >= ") + db::jetDate(*ini) + QStringLiteral(" AND ") + campo
           + QStringLiteral(" <= ") + db::jetDate(*fine);
}

int livelli(const SceltaStampaProd& s) { return int(s.livelli.size()); }

}  // namespace

QString FileStampaProd(const SceltaStampaProd& s)
{
    // Offers share the orders' reports. An invoice at level 1 with product detail gives
    // "FattProdottiRiepDP.rpt"; an order at level 0 sorted by amounts gives "OrdProdotti2.rpt".
    // The sort choice counts at level 0 only, because the levels are tested first.
    QString nome = FattureProd(s.tipoDoc) ? QStringLiteral("FattProdotti") : QStringLiteral("OrdProdotti");
    if (s.livDett == 2)
        nome += QStringLiteral("Dett");
    else if (s.livDett == 1)
        nome += s.dettPro ? QStringLiteral("RiepDP") : QStringLiteral("Riep");
    else if (s.ordinaPer != 0)
        nome += u'2';
    return nome + QStringLiteral(".rpt");
}

QString TitoloStampaProd(const SceltaStampaProd& s)
{
    QString t = QStringLiteral("Elenco ");
    if (s.livDett == 2)
        t += QStringLiteral("dettagliato ");
    t += ordini(s.tipoDoc)        ? QStringLiteral("prodotti ordinati ")
         : FattureProd(s.tipoDoc) ? QStringLiteral("prodotti fatturati ")
                                  : QStringLiteral("prodotti offerti ");
    // The captions follow the order of the levels, outermost first: two levels captioned A and B
    // end the title with "A - B".
    QStringList nomi;
    for (const LivelloStampaProd& l : s.livelli)
        nomi << l.descr;
    return t + QStringLiteral(" raggruppati per ") + nomi.join(QStringLiteral(" - "));
}

QString TitoloAnteprimaProd(const QString& tipoDoc)
{
    return ordini(tipoDoc)        ? QStringLiteral("Analisi Prodotti Ordinati ")
           : FattureProd(tipoDoc) ? QStringLiteral("Analisi Prodotti Fatturati ")
                                  : QStringLiteral("Analisi Prodotti Offerti ");
}

bool TickPeriodoFatture(const SceltaStampaProd& s)
{
    // An empty period list gives false, since there would be no period 1 to tick.
    return FattureProd(s.tipoDoc) && !spuntato(s, 1) && !spuntato(s, 2) && !s.periodi.isEmpty();
}

QString CondizioneStagingProd(const SceltaStampaProd& s)
{
    // Starting from "True" lets each later term open with " AND " and keeps the WHERE clause valid
    // when nothing is ticked; in that case all rows are staged. Several ticked periods narrow each
    // other, as a row must satisfy them all.
    QString c = QStringLiteral("True");
    if (FattureProd(s.tipoDoc)) {
        if (const common::Periodo* p = spuntato(s, 1))
            c += QStringLiteral(" AND ") + tra(QStringLiteral("DETT_FAT.DATA"), *p);
        // Whole invoices whose agency commission was invoiced in period 2.
        if (const common::Periodo* p = spuntato(s, 2))
            c += QStringLiteral(" AND DETT_FAT.ID_KEY IN (SELECT ID_KEY FROM FATTURE WHERE ")
                 + tra(QStringLiteral("DATAFAT_PROVV"), *p) + u')';
        return c;
    }
    // The position in the array is the period number less one, so period 2 of an order tests
    // DATCONS. Offers use the first entry alone, and a tick on their later periods has no effect
    // on the condition.
    const char* campi[] = {"DETT_ORD.DATA", "DETT_ORD.DATCONS", "DETT_ORD.DATCONF"};
    const int quanti = ordini(s.tipoDoc) ? 3 : 1;
    for (int n = 1; n <= quanti; ++n)
        if (const common::Periodo* p = spuntato(s, n))
            c += QStringLiteral(" AND ") + tra(QString::fromLatin1(campi[n - 1]), *p);
    return c;
}

QString IstruzioneStagingProd(const SceltaStampaProd& s, const QString& fileStampe)
{
    // The statement runs on the main database and the IN clause sends the rows to the scratch
    // file. Because it copies r.*, the two tables of that name need matching columns.
    const QString r = TabellaRigheProd(s.tipoDoc);
    return QStringLiteral("INSERT INTO ") + r + QStringLiteral(" IN ") + db::jetText(fileStampe)
           + QStringLiteral(" SELECT ") + r + QStringLiteral(".* FROM ") + r
           + QStringLiteral(" WHERE ") + CondizioneStagingProd(s);
}

QString TestoPeriodiProd(const SceltaStampaProd& s)
{
    // An empty text literal of the report's formula language. It stays as the first line when
    // period 1 is not ticked.
    QString t = QStringLiteral("''");
    for (int n = 1; n <= s.periodi.size(); ++n) {
        const common::Periodo* p = spuntato(s, n);
        if (!p)
            continue;
        const QString d = FormulaTextLiteral(common::Descrizione_Periodo(*p));
        // Period 1 replaces the empty literal and later ones are added after a line break. With
        // periods 1 and 3 ticked the formula is d1 +chr(13)+ d3; with period 2 alone it is ''
        // +chr(13)+ d2.
        t = n == 1 ? d : t + QStringLiteral(" +chr(13)+") + d;
    }
    return t;
}

QString SelezioneStampaProd(const SceltaStampaProd& s)
{
    // Builds the report's record selection, in its formula syntax rather than SQL. The periods are
    // absent because CondizioneStagingProd has already applied them to the staged rows.
    const QString r = TabellaRigheProd(s.tipoDoc);
    const QString h = TabellaTestataProd(s.tipoDoc);
    QStringList termini;
    // Order rows carry no mark in LIB3, so a Null is an order's.
    if (ordini(s.tipoDoc))
        termini << QStringLiteral("(isnull({DETT_ORD.LIB3}) or {DETT_ORD.LIB3}<>'Offerta')");
    else if (!FattureProd(s.tipoDoc))
        termini << QStringLiteral("{DETT_ORD.LIB3}='Offerta'");
    // Ties a restricted user to the rows whose header carries that user's agent code, whatever the
    // other choices are.
    if (s.utenteLimitato)
        termini << u'{' + h + QStringLiteral(".CODAGE}=") + FormulaTextLiteral(s.codAgente);
    for (const LivelloStampaProd& l : s.livelli)
        if (l.seleziona)
            termini << l.campoCR + u'=' + FormulaTextLiteral(l.valore);
    // The brackets keep an "or" inside the filter from loosening the terms joined around it.
    if (s.filtroAttivo)
        termini << u'(' + s.formulaFiltro + u')';
    if (s.intervallo)
        termini << QStringLiteral("({") + r + QStringLiteral(".CODPRO}>=") + FormulaTextLiteral(s.codDa)
                       + QStringLiteral(" and {") + r + QStringLiteral(".CODPRO}<=")
                       + FormulaTextLiteral(s.codA) + u')';
    // The list can be empty only for invoices, since orders and offers start with their LIB3 term.
    return termini.isEmpty() ? QStringLiteral("True") : termini.join(QStringLiteral(" and "));
}

QList<std::pair<QString, QString>> FormuleStampaProd(const SceltaStampaProd& s)
{
    // The values are formula expressions, not plain text, so captions and descriptions pass
    // through FormulaTextLiteral to become quoted literals.
    QList<std::pair<QString, QString>> f;
    if (s.filtroAttivo)
        f.push_back({QStringLiteral("DescFiltroExtra"), FormulaTextLiteral(s.descrizioneFiltro)});
    f.push_back({QStringLiteral("DescPeriodo"), TestoPeriodiProd(s)});
    f.push_back({QStringLiteral("DescTitolo"), FormulaTextLiteral(TitoloStampaProd(s))});
    const auto valuta = FormuleValuta(s.fattore, s.valuta);
    f.push_back(valuta[0]);  // ExtFattConv
    // The simple print gets the conversion factor but neither of these two formulas.
    if (s.livDett == 1 || s.livDett == 2) {
        f.push_back(valuta[1]);  // DescrValuta
        f.push_back({QStringLiteral("ExtRiepilogo"),
                     FormulaTextLiteral(s.riepilogo ? QStringLiteral("S") : QStringLiteral("N"))});
    }
    if (s.livDett == 1) {
        // The innermost level supplies this text. The empty check comes first because back() needs
        // at least one element.
        f.push_back({QStringLiteral("ExtDescrGrp1"),
                     FormulaTextLiteral(s.livelli.isEmpty() ? QString() : s.livelli.back().testoCombo)});
        f.push_back({QStringLiteral("ExtDescrGrp2"), FormulaTextLiteral(s.riepDescr)});
    }
    f.push_back({QStringLiteral("Ext_Descr_Campo1"), FormulaTextLiteral(s.descrCampo[0])});
    f.push_back({QStringLiteral("Ext_Descr_Campo2"), FormulaTextLiteral(s.descrCampo[1])});
    // Passed on unquoted, because these are expressions for the report to evaluate; quoting them
    // would print the formula's text instead of its value.
    f.push_back({QStringLiteral("Ext_Campo1"), s.formulaCampo[0]});
    f.push_back({QStringLiteral("Ext_Campo2"), s.formulaCampo[1]});
    return f;
}

void StagingStampaProd(db::Database& main, const QString& fileStampe, const SceltaStampaProd& s)
{
    // Built before the scratch file is touched: a period with a wrong date throws here, while the
    // previously staged rows are still in place.
    const QString istruzione = IstruzioneStagingProd(s, fileStampe);
    db::Database stampe = db::Database::open(fileStampe);
    stampe.execute(QStringLiteral("DELETE * FROM ") + TabellaRigheProd(s.tipoDoc),
                   db::ExecuteMode::FailOnError);
    // The scratch file is closed before the main database writes into it through the IN clause.
    stampe.close();
    main.execute(istruzione, db::ExecuteMode::FailOnError);
}

void GruppiStampaProd(reports::FpreviewReportLogic& anteprima, const SceltaStampaProd& s)
{
    report::ReportDocument& rpt = anteprima.report();
    const int n = livelli(s);
    // Stops before the report is changed; the steps below rely on at least one level.
    if (n == 0)
        throw ordivo::Error(5, "Nessun livello di raggruppamento");
    QList<LivelloReport> voci;
    for (const LivelloStampaProd& l : s.livelli)
        voci.push_back({l.campoCR, l.descr});
    InserisciLivelliReport(anteprima, voci);
    // Breaks the page after the footer of group 1, so the outermost level decides where a new page
    // starts.
    rpt.area(QStringLiteral("GF1")).newPageAfter = s.interruzione;
    if (s.livDett == 1) {
        // The summary group comes after the n chosen levels, and with product detail one group
        // further in. Two levels give GH3, or GH4 with product detail.
        const int k = n + (s.dettPro ? 2 : 1);
        anteprima.Rpt_AssegnaGroupCondition(QStringLiteral("GH%1").arg(k), s.riepCampoCR, 14, 0);
        rpt.addField(QStringLiteral("GF%1").arg(k), s.riepCampoCR, {0, 0, 4800, 230},
                     {QStringLiteral("Arial"), 8, false, false, false});
    }
}

void TotaliStampaProd(report::ReportDocument& rpt, const SceltaStampaProd& s)
{
    // Holds copies of the detail fields, so the totals below work from a fixed list while objects
    // are being added to the report.
    std::vector<report::ReportObject> dettaglio;
    for (const report::ReportObject& o : rpt.area(QStringLiteral("D")).objects)
        if (o.kind == report::ObjectKind::Field)
            dettaglio.push_back(o);
    // Adds one total for each detail field to the given area. Group 0 is what the grand total
    // passes; the subtotals pass their level number.
    const auto somme = [&](const QString& area, int gruppo, int top, bool sottolinea) {
        for (const report::ReportObject& o : dettaglio) {
            // The field's rectangle is in millimetres while the new object is placed in twips.
            // Keeping the left edge and width lines the total up under its column.
            const int left = ui::millimetresToTwips(o.rect.x());
            const int width = ui::millimetresToTwips(o.rect.width());
            try {
                report::ReportObject& t = rpt.addSummary(
                    area, o.source, gruppo, 0, {left, top, width, 240},
                    {QStringLiteral("Arial"), 8, false, sottolinea, true});
                // Taking over the detail field's format makes the total read like the figures
                // above it.
                t.format = o.format;
            } catch (const std::exception&) {
                // a field that cannot be summed gets no total
            }
        }
    };
    // Counts from 1 because the number is both the group and the end of the footer's name: level 2
    // writes into GF2 and reads s.livelli[1]. The levels must already have been inserted by
    // GruppiStampaProd.
    for (int i = 1; i <= livelli(s); ++i) {
        const LivelloStampaProd& l = s.livelli[i - 1];
        if (!l.subtotali)
            continue;
        const QString area = QStringLiteral("GF%1").arg(i);
        rpt.addText(area, QStringLiteral("Totale ") + l.testoCombo, {200, 100, 5670, 240},
                    {QStringLiteral("Arial"), 8, true, false, false});
        somme(area, i, 100, false);
    }
    if (s.totaliGenerali) {
        rpt.addText(QStringLiteral("RF"), QStringLiteral("Totale Generale "), {200, 100, 5670, 260},
                    {QStringLiteral("Arial"), 9, false, true, false});
        somme(QStringLiteral("RF"), 0, 120, true);
    }
}

}  // namespace ordivo::statistics
