// The document-list print without its window.
#include "statistics/orderreports/FStampaDocumentiStampaLogic.h"

#include "statistics/frame/LivelliStampa.h"
#include "statistics/frame/StatisticsFrameLogic.h"

#include "reports/FpreviewReportLogic.h"

#include "common/ArrotondaValore.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/clsCampiRagg.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Twips.h"

namespace ordivo::statistics {

namespace {

using common::FormulaTextLiteral;

// Turns the user's choices into a finished report. StampaDocumenti drives the sequence: check the
// periods, copy the rows of the kind into the scratch archive, open the report file, add groups,
// subtotals and formulas, narrow to settled invoices when asked, then set the selection formula.
// The filters are split between two places: row dates go into the SQL that fills the scratch
// table, while commission dates, level values and the agent go into the report's selection
// formula. The other functions mostly build one text each from the same unchanging choices, so
// they can be tested without a report.
bool fatture(const SceltaStampaDocumenti& s) { return s.Tipo == u"F"; }
bool ordini(const SceltaStampaDocumenti& s) { return s.Tipo == u"O"; }
QString testata(const SceltaStampaDocumenti& s)
{
    return fatture(s) ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE");
}
QString righe(const SceltaStampaDocumenti& s)
{
    return fatture(s) ? QStringLiteral("DETT_FAT") : QStringLiteral("DETT_ORD");
}

// The n-th period (from 1) when it is ticked.
const common::Periodo* spuntato(const SceltaStampaDocumenti& s, int n)
{
    // Periods are counted from 1 but stored from 0. A number past the end gives null, so asking
    // for period 2 of an offer, which has one period, is harmless.
    if (n < 1 || n > s.periodi.size() || !s.periodi[n - 1].selezionato)
        return nullptr;
    return &s.periodi[n - 1];
}

// The periods each kind reads: 1 and 2 for orders, 1 for offers, all four for invoices (4
// only for fully settled ones).
bool usato(const SceltaStampaDocumenti& s, int n)
{
    if (fatture(s))
        return n <= 3 || (n == 4 && s.ChkSaldoCompleto);
    return n == 1 || (n == 2 && ordini(s));
}

// A text the report reads as a string between double quotes.
QString virgolette(const QString& testo) { return FormulaRighe({testo}); }
QString siNo(bool v) { return virgolette(v ? QStringLiteral("S") : QStringLiteral("N")); }

// One progress window's steps.
struct Passi {
    // Held by reference, so a Passi must not outlive the callback it was built from.
    const ProgressoStampaDocumenti& progresso;
    QString testo;
    int massimo;
    void operator()(int valore) const
    {
        // The callback is optional; without one the steps run silently.
        if (progresso)
            progresso(testo, valore, massimo);
    }
};

// The index must be below LivelliStampaDocumenti, which gives 1 to 3.
const LivelloStampaDocumenti& livello(const SceltaStampaDocumenti& s, int i)
{
    return s.livelli[std::size_t(i)];
}

}  // namespace

// Offers share the order reports. Layout 1 of an invoice list gives "fatturepiv.rpt", layout 2 of
// an offer list "ordinianag.rpt".
QString FileStampaDocumenti(const SceltaStampaDocumenti& s)
{
    QString f = fatture(s) ? QStringLiteral("fatture") : QStringLiteral("ordini");
    if (s.OptTipo == 1)
        f += QStringLiteral("piv");
    else if (s.OptTipo == 2)
        f += QStringLiteral("anag");
    return f + QStringLiteral(".rpt");
}

int LivelliStampaDocumenti(const SceltaStampaDocumenti& s)
{
    // The second tick decides alone: with ChkGrp[1] set there are three levels whatever ChkGrp[0]
    // says. The result is at least 1, which callers rely on when they take the last level as count
    // - 1.
    return s.ChkGrp[1] ? 3 : s.ChkGrp[0] ? 2 : 1;
}

bool FlagAgenziaDocumenti(const SceltaStampaDocumenti& s)
{
    return s.ComboP == u"Solo Agenzia" || s.ComboP == u"Entrambe";
}

bool FlagAgenteDocumenti(const SceltaStampaDocumenti& s)
{
    return s.ComboP == u"Solo Agente" || s.ComboP == u"Entrambe";
}

QString PeriodoNonValidoDocumenti(const SceltaStampaDocumenti& s)
{
    // Only periods that are both ticked and read by this kind can stop the print. A wrong fourth
    // period on an invoice list is ignored unless ChkSaldoCompleto is set. The first bad one is
    // reported, and an empty text means all are good.
    for (int n = 1; n <= s.periodi.size(); ++n) {
        const common::Periodo* p = spuntato(s, n);
        if (p && usato(s, n) && !common::SelPeriodoOk(*p))
            return QStringLiteral("Periodo non corretto: ") + p->nome;
    }
    return {};
}

QString IstruzioneStagingDocumenti(const SceltaStampaDocumenti& s, const QString& fileStampe)
{
    const QString r = righe(s);
    // The statement runs on the main archive, and its IN clause sends the rows to the scratch
    // file. SELECT * needs the table there to have matching columns.
    QString sql = QStringLiteral("INSERT INTO ") + r + QStringLiteral(" IN ") + db::jetText(fileStampe)
                  + QStringLiteral(" SELECT * FROM ") + r + QStringLiteral(" WHERE ");
    // Orders and offers live in the same rows table and are told apart by LIB3. Invoices have a
    // table of their own, and TRUE is there so that the period conditions can be appended with AND
    // for every kind.
    sql += fatture(s)   ? QStringLiteral("TRUE")
           : ordini(s) ? QStringLiteral("LIB3 = 'Ordine'")
                       : QStringLiteral("LIB3 = 'Offerta'");
    if (const common::Periodo* p = spuntato(s, 1))
        sql += QStringLiteral(" AND ") + common::QuerySqlPeriodo(*p, QStringLiteral("DATA"));
    if (ordini(s))
        if (const common::Periodo* p = spuntato(s, 2))
            sql += QStringLiteral(" AND ") + common::QuerySqlPeriodo(*p, QStringLiteral("DATCONS"));
    return sql;
}

QString DescrizionePeriodiDocumenti(const SceltaStampaDocumenti& s)
{
    QStringList d;
    // Stops at 3: the settlement period doesn't appear in this line, and the title tells of
    // settled invoices instead.
    for (int n = 1; n <= 3; ++n)
        if (const common::Periodo* p = spuntato(s, n); p && usato(s, n))
            d << common::Descrizione_Periodo(*p);
    return d.join(QStringLiteral("  -  "));
}

QString TitoloStampaDocumenti(const SceltaStampaDocumenti& s, const common::clsCampiRagg& campi)
{
    QString t = fatture(s)   ? QStringLiteral("Fatture raggruppate ")
                : ordini(s) ? QStringLiteral("Ordini raggruppati")
                            : QStringLiteral("Offerte raggruppate ");
    QStringList catena;
    // The captions run from the outermost level inwards, so two levels on agent and customer give
    // " per Agente - Cliente".
    for (int i = 0; i < LivelliStampaDocumenti(s); ++i)
        catena << campi.DESCR(livello(s, i).CmbGrp);
    t += QStringLiteral(" per ") + catena.join(QStringLiteral(" - "));
    // Entry 0 is "Tutte" and adds nothing; entry 2 gives "  (solo Note Credito)".
    if (fatture(s) && s.CmbTipoFatt >= 1)
        t += QStringLiteral("  (solo ") + s.CmbTipoFattTesto + u')';
    if (s.OptTipo == 1)
        t += QStringLiteral(" ( riepilogo per ") + s.CmbPeriodoTesto + QStringLiteral(" di ")
             + s.CmbOrdivoTesto + QStringLiteral(" )");
    if (fatture(s) && s.ChkSaldoCompleto)
        t += QStringLiteral(" completamente saldate");
    return t;
}

QString SelezioneStampaDocumenti(const SceltaStampaDocumenti& s, const common::clsCampiRagg& campi)
{
    // Every condition is appended with a leading " AND ", so each block can be left out without
    // the others knowing; the first one is stripped at the end.
    QString sel;
    if (fatture(s)) {
        // The first period is absent here because the staging has already applied it to the rows.
        if (const common::Periodo* p = spuntato(s, 2))
            sel += QStringLiteral(" AND ")
                   + common::QueryCrystalPeriodo(*p, QStringLiteral("FATTURE.DATAFAT_PROVV"));
        if (const common::Periodo* p = spuntato(s, 3))
            sel += QStringLiteral(" AND ")
                   + common::QueryCrystalPeriodo(*p, QStringLiteral("FATTURE.DATAPAG_PROVV_AGE"));
    }
    // The agent code is written as a literal so that no code can change the formula.
    if (s.UtenteLimitato)
        sel += QStringLiteral(" AND {") + testata(s) + QStringLiteral(".CODAGE}=")
               + FormulaTextLiteral(s.CodAgenteUtente) + u' ';
    // Only levels in use are filtered. A value ticked on level 3 has no effect while the list is
    // grouped on two levels.
    for (int i = 0; i < LivelliStampaDocumenti(s); ++i) {
        const LivelloStampaDocumenti& l = livello(s, i);
        const QString f = campi.Campo_CR(l.CmbGrp);
        if (l.ChkSel)
            sel += QStringLiteral(" AND ") + f + u'=' + FormulaTextLiteral(l.DbCmbFiltro) + u' ';
        // Both tests are needed, since a missing value may be null or an empty text.
        if (s.ChkNoNull)
            sel += QStringLiteral(" AND NOT (ISNULL(") + f + QStringLiteral(") OR ") + f
                   + QStringLiteral("='')");
    }
    // The stored type starts at 0 while the selector has "Tutte" in front, so entry 1 (simple
    // invoices) selects TIPOFAT 0 and entry 3 (debit notes) selects 2.
    if (fatture(s) && s.CmbTipoFatt >= 1)
        sel += QStringLiteral(" AND {FATTURE.TIPOFAT}=") + QString::number(s.CmbTipoFatt - 1);
    // The parentheses keep an OR inside the filter from escaping the conditions joined around it.
    if (s.FiltroAttivo)
        sel += QStringLiteral(" AND ( ") + s.FormulaCR_Filtro + QStringLiteral(") ");
    // The two selectors test different things: the first reads the PROVPAG flag, where null counts
    // as unpaid like 0, and the second asks whether the agent's payment date is filled. Entry 0 of
    // either adds nothing.
    if (fatture(s)) {
        if (s.CmbPagProv[0] == 1)
            sel += QStringLiteral(" AND (ISNULL({FATTURE.PROVPAG}) OR {FATTURE.PROVPAG}=0) ");
        else if (s.CmbPagProv[0] == 2)
            sel += QStringLiteral(" AND {FATTURE.PROVPAG}<>0 ");
        if (s.CmbPagProv[1] == 1)
            sel += QStringLiteral(" AND ISNULL({FATTURE.DATAPAG_PROVV_AGE}) ");
        else if (s.CmbPagProv[1] == 2)
            sel += QStringLiteral(" AND NOT ISNULL({FATTURE.DATAPAG_PROVV_AGE}) ");
    }
    // Removes the five characters of " AND ". With credit notes as the sole choice, " AND
    // {FATTURE.TIPOFAT}=1" becomes "{FATTURE.TIPOFAT}=1". With no condition the text stays empty.
    if (sel.startsWith(QStringLiteral(" AND")))
        sel.remove(0, 5);
    return sel;
}

// Returns the expression to break down by and the one that captions it. The time units caption
// themselves through {@ExtCampoPeriodo}, which FormuleStampaDocumenti fills with the first of the
// pair; a grouping field serves as both.
std::pair<QString, QString> RipartizioneRiepilogoDocumenti(const SceltaStampaDocumenti& s,
                                                           const common::clsCampiRagg& campi)
{
    const QString data = u'{' + righe(s) + QStringLiteral(".DATA}");
    switch (s.CmbPeriodo) {
    case 0:
        return {QStringLiteral("DatePart(\"ww\",") + data + u')',
                QStringLiteral("'Sett. ' + cstr({@ExtCampoPeriodo},0)")};
    case 1:
        return {QStringLiteral("Month(") + data + u')',
                QStringLiteral("(monthname({@ExtCampoPeriodo}))")};
    case 2:
        return {QStringLiteral("DatePart(\"q\",") + data + u')',
                QStringLiteral("'Trim. ' + cstr({@ExtCampoPeriodo},0)")};
    case 3:
        return {QStringLiteral("year(") + data + u')', QStringLiteral("cstr({@ExtCampoPeriodo},0)")};
    default: {
        // The separator never stays chosen: it stands for the first grouping field.
        const QString f = campi.Campo_CR(std::max(s.CmbPeriodo, 5) - 5);
        return {f, f};
    }
    }
}

QString MisuraRiepilogoDocumenti(const SceltaStampaDocumenti& s)
{
    const QString r = righe(s);
    // The cases follow VociMisura. Pieces (4) are quantity times CONFEZIONE, and amounts (0) are
    // the default.
    switch (s.CmbOrdivo) {
    case 1: return QStringLiteral("{@Int_PAgenzia}");
    case 2: return QStringLiteral("{@Int_PAgente}");
    case 3: return u'{' + r + QStringLiteral(".QTA}");
    case 4: return QStringLiteral("({") + r + QStringLiteral(".QTA}*{") + r + QStringLiteral(".CONFEZIONE})");
    case 5: return u'{' + r + QStringLiteral(".PESO}");
    default: return QStringLiteral("{@ImpNettoEscScFin}");
    }
}

// The names must match formulas in the report file. Values are formula source and not plain text,
// so wording goes through virgolette or a literal, while field names and expressions are passed
// bare.
QList<std::pair<QString, QString>> FormuleStampaDocumenti(const SceltaStampaDocumenti& s,
                                                          const common::clsCampiRagg& campi,
                                                          double fattore)
{
    QList<std::pair<QString, QString>> f;
    f.push_back({QStringLiteral("ExtTitPeriodo"), virgolette(DescrizionePeriodiDocumenti(s))});
    // The filter's description as a literal: a value such as O'Neil must not break the formula.
    if (s.FiltroAttivo)
        f.push_back({QStringLiteral("ExtDescrGruppoSel"),
                     QStringLiteral("'Gruppo Selezionato per :'+chr(13)+")
                         + FormulaTextLiteral(s.Descrizione_Filtro)});
    f.push_back({QStringLiteral("ExtCampoElenco"), campi.Campo_CR(s.CmbElenca)});
    f.push_back({QStringLiteral("ExtDescrCampoElenco"), virgolette(s.CmbElencaTesto)});
    f.push_back({QStringLiteral("ExtDettaglioFatture"), siNo(s.ChkDettFatt)});
    f.push_back({QStringLiteral("ExtFattConv"), virgolette(common::FormattaNumeroFormula(fattore))});
    f.push_back({QStringLiteral("ExtDescrValuta"),
                 virgolette(QStringLiteral("Tutti gli importi sono espressi in ") + s.DbCmbVal)});
    f.push_back({QStringLiteral("NmValuta"), virgolette(s.DbCmbVal)});
    // Takes the caption of the innermost level in use, the third one when three levels are
    // grouped.
    f.push_back({QStringLiteral("ExtDescrGrp1"),
                 virgolette(livello(s, LivelliStampaDocumenti(s) - 1).CmbGrpTesto)});
    // Set only when ticked; otherwise the report keeps its own content for this formula.
    if (s.ChkScCassa)
        f.push_back({QStringLiteral("ExScCassa"), QStringLiteral("'S'")});
    f.push_back({QStringLiteral("ExtPrAgente"), siNo(FlagAgenteDocumenti(s))});
    f.push_back({QStringLiteral("ExtPrAgenzia"), siNo(FlagAgenziaDocumenti(s))});
    // Only the summary layout gets the breakdown, its caption and the measure.
    if (s.OptTipo == 1) {
        const auto [campo, descr] = RipartizioneRiepilogoDocumenti(s, campi);
        f.push_back({QStringLiteral("ExtCampoPeriodo"), campo});
        f.push_back({QStringLiteral("ExtCampoDescrPeriodo"), descr});
        f.push_back({QStringLiteral("Ext_CmpRiep"), MisuraRiepilogoDocumenti(s)});
    }
    f.push_back({QStringLiteral("ExtTitolo"), virgolette(TitoloStampaDocumenti(s, campi))});
    return f;
}

// Gives the summary type for a detail field, or -1 for no subtotal. Commission columns are dropped
// when ComboP leaves them out, so with "Solo Agente" {@PAgeDett} gives -1 and {@PSubAgeDett} gives
// 0. The two percentage fields take type 1 and other fields 0. Upper-casing makes the comparison
// ignore how the report spells the names.
int SubtotaleCampoDocumenti(const QString& campo, const SceltaStampaDocumenti& s)
{
    const QString c = campo.toUpper();
    const bool agenzia = c == u"{@PAGEDETT}" || c == u"{@INT_PERCPROVVAGZ}";
    const bool agente = c == u"{@PSUBAGEDETT}" || c == u"{@INT_PERCPROVVAGE}";
    if ((agenzia && !FlagAgenziaDocumenti(s)) || (agente && !FlagAgenteDocumenti(s)))
        return -1;
    return c == u"{@INT_PERCPROVVAGZ}" || c == u"{@INT_PERCPROVVAGE}" ? 1 : 0;
}

QString IstruzioneSaldateDocumenti(const SceltaStampaDocumenti& s, const QString& fileStampe)
{
    // The subquery reduces PAGAM to one row per invoice, with its total open amount and its latest
    // DATPAG. An invoice with instalments open for 0 and 50 totals 50 and is left out; one with no
    // instalments is left out by the inner join. Only the key is copied, which is all that
    // SaldateStampaDocumenti needs to narrow the rows.
    QString sql = QStringLiteral("INSERT INTO FATTURE IN ") + db::jetText(fileStampe)
                  + QStringLiteral(" SELECT ID_KEY FROM FATTURE INNER JOIN (SELECT ID_FAT,"
                                   "SUM(PARTEAPERTA_VAL) AS VALORE,MAX(DATPAG) AS DATA_MASSIMA "
                                   "FROM PAGAM GROUP BY ID_FAT) TPAG ON FATTURE.ID_KEY=TPAG.ID_FAT "
                                   "WHERE TPAG.VALORE=0 ");
    // The condition is on the latest date of each invoice, not on single instalments, so it must
    // use the subquery's alias.
    if (const common::Periodo* p = spuntato(s, 4); p && common::SelPeriodoOk(*p))
        sql += QStringLiteral(" AND ") + common::QuerySqlPeriodo(*p, QStringLiteral("DATA_MASSIMA"));
    return sql;
}

void StagingStampaDocumenti(db::Database& main, db::Database& scratch, const SceltaStampaDocumenti& s,
                            const ProgressoStampaDocumenti& progresso)
{
    const Passi passo{progresso, QStringLiteral("Estrazione dati in corso..."), 2};
    passo(0);
    // Empties what an earlier print left, or its rows would be listed along with the new ones. The
    // delete runs on the scratch archive, the insert after it on the main one.
    scratch.execute(QStringLiteral("DELETE * FROM ") + righe(s), db::ExecuteMode::FailOnError);
    passo(1);
    main.execute(IstruzioneStagingDocumenti(s, scratch.name()), db::ExecuteMode::FailOnError);
    passo(2);
}

void SaldateStampaDocumenti(db::Database& main, db::Database& scratch, const SceltaStampaDocumenti& s,
                            const ProgressoStampaDocumenti& progresso)
{
    const Passi passo{progresso, QStringLiteral("Selezione fatture saldate in corso..."), 3};
    passo(0);
    // Needs the invoice rows already staged. The scratch FATTURE is cleared and refilled with
    // settled keys first, because the last delete keeps just the rows whose key is found there. If
    // no invoice qualifies, every row goes and the list is empty.
    scratch.execute(QStringLiteral("DELETE * FROM FATTURE"), db::ExecuteMode::FailOnError);
    passo(1);
    main.execute(IstruzioneSaldateDocumenti(s, scratch.name()), db::ExecuteMode::FailOnError);
    passo(2);
    scratch.execute(QStringLiteral("DELETE FROM DETT_FAT WHERE ID_KEY NOT IN (SELECT id_key FROM fatture)"),
                    db::ExecuteMode::FailOnError);
    passo(3);
}

void GruppiStampaDocumenti(reports::FpreviewReportLogic& anteprima, const SceltaStampaDocumenti& s,
                           const common::clsCampiRagg& campi)
{
    QList<LivelloReport> voci;
    for (int i = 0; i < LivelliStampaDocumenti(s); ++i)
        voci.push_back({campi.Campo_CR(livello(s, i).CmbGrp), campi.DESCR(livello(s, i).CmbGrp)});
    // The levels go in outermost first, so level i of the choices becomes group i + 1, whose
    // footer is the area "GF" followed by that number. SubtotaliStampaDocumenti counts on this
    // numbering.
    InserisciLivelliReport(anteprima, voci);
    report::ReportDocument& rpt = anteprima.report();
    // GF1 is the footer of the outermost group, so the page break falls between its values and not
    // between inner ones.
    rpt.area(QStringLiteral("GF1")).newPageAfter = s.ChkIntPage;
}

void SubtotaliStampaDocumenti(report::ReportDocument& rpt, const SceltaStampaDocumenti& s)
{
    // The fields are copied before anything is added, so the loop doesn't hold references into a
    // report that is being changed.
    std::vector<report::ReportObject> dettaglio;
    for (const report::ReportObject& o : rpt.area(QStringLiteral("D")).objects)
        if (o.kind == report::ObjectKind::Field)
            dettaglio.push_back(o);
    for (int i = 0; i < LivelliStampaDocumenti(s); ++i) {
        const LivelloStampaDocumenti& l = livello(s, i);
        if (!l.ChkTot)
            continue;
        const QString area = QStringLiteral("GF%1").arg(i + 1);
        rpt.addText(area, QStringLiteral("Totale ") + l.CmbGrpTesto, {200, 100, 5670, 240},
                    {QStringLiteral("Arial"), 8, true, false, false});
        for (const report::ReportObject& o : dettaglio) {
            const int tipo = SubtotaleCampoDocumenti(o.source, s);
            if (tipo < 0)
                continue;
            try {
                // Position and width come from the detail field, converted from millimetres, so
                // each total stands under its own column. The group number is i + 1 because groups
                // count from 1.
                report::ReportObject& t = rpt.addSummary(
                    area, o.source, i + 1, tipo,
                    {ui::millimetresToTwips(o.rect.x()), 100, ui::millimetresToTwips(o.rect.width()), 240},
                    {QStringLiteral("Arial"), 8, false, false, true});
                // The total is shown in the same format as the column it sums.
                t.format = o.format;
            } catch (const std::exception&) {
                // a field the engine cannot sum gets no subtotal
            }
        }
    }
}

bool StampaDocumenti(db::Database& main, db::Database& scratch, ui::Prompter& prompter,
                     reports::FpreviewReportLogic& anteprima, const SceltaStampaDocumenti& s,
                     const common::clsCampiRagg& campi, const ApriReportDocumenti& apri,
                     const ProgressoStampaDocumenti& progresso)
{
    // Checked before the scratch archive is touched, so a bad period leaves the previous staging
    // as it was.
    if (const QString errore = PeriodoNonValidoDocumenti(s); !errore.isEmpty()) {
        prompter.msgBox(errore, ui::vbExclamation);
        return false;
    }
    const double fattore = common::RicavaFattoreConversione(main, s.DbCmbVal);

    // Must come before the report is opened on the staged rows table and before the narrowing,
    // which deletes from that table.
    StagingStampaDocumenti(main, scratch, s, progresso);

    const QString file = FileStampaDocumenti(s);
    const QString tabelle = righe(s) + u'|';
    // The caller's opener is used when given, otherwise the preview logic opens the file itself. A
    // null report ends the print quietly here, with no message from this function.
    const auto rpt = apri ? apri(file, tabelle) : anteprima.Apri(file, tabelle, false, main, prompter);
    if (!rpt)
        return false;
    // Comes before the subtotals, which write into the group footers. It stands outside the try
    // blocks, so a failure here ends the print.
    GruppiStampaDocumenti(anteprima, s, campi);

    // From the subtotals on, a step that fails is passed over and the preview still shows.
    try {
        SubtotaliStampaDocumenti(*rpt, s);
    } catch (const std::exception&) {
    }
    // Each formula has its own try, so one the report refuses doesn't keep the rest from being
    // set.
    for (const auto& [nome, valore] : FormuleStampaDocumenti(s, campi, fattore)) {
        try {
            anteprima.Rpt_AssegnaFormula(nome, valore);
        } catch (const std::exception&) {
        }
    }
    // Without the narrowing the list would claim "completamente saldate" over other invoices:
    // its failure stops the print.
    if (fatture(s) && s.ChkSaldoCompleto)
        SaldateStampaDocumenti(main, scratch, s, progresso);
    try {
        rpt->layout().selectionFormula = SelezioneStampaDocumenti(s, campi);
    } catch (const std::exception&) {
    }
    // True means the report is ready; showing it is left to the caller.
    return true;
}

}  // namespace ordivo::statistics
