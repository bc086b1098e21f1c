// The ordered-against-invoiced comparison: its three gatherings and its print.
#include "statistics/sales/RaffrOFLogic.h"

#include "common/PulisciTestoSQL.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

namespace ordivo::statistics {

namespace {

// The position in this table is the tab number kept in SceltaRaffrOF::gruppo, so reordering the
// rows changes what a stored choice means. All six columns are plain strings filled by position,
// and two swapped values would still compile. The braces in campo belong to the report's field
// syntax: the text goes unchanged into both the selection formula and the group definition.
constexpr ChiaveRaggruppamento kChiavi[3] = {
    {"Ditta", "FORNIT", "{FORNIT.RAGSOC}", "Mandante", "Tutte", "Seleziona Ditta"},
    {"Cliente", "CLIENTI", "{CLIENTI.RAGSOC}", "Cliente", "Tutti", "Seleziona Cliente"},
    {"Agente", "AGENTI", "{AGENTI.RAGSOC}", "Agente", "Tutti", "Seleziona Agente"},
};

// Used for the key alone. An invalid date gives an empty string, not an error.
QString dataBreve(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString dataEstesa(const QDate& d)
{
    return vb::Format(vb::Variant::date(d), QStringLiteral("dd/mmm/yyyy"));
}

// The columns each set fills, in the order its SELECT lists them.
const char kColonneOrdini[] =
    " (CODCLI, NUMORD, DATAORD, CODAGE, CODDITTA, NUMFAT, DATAFAT, IMPFAT, PROVVFAT, PREMIOFAT) ";
// No CODAGE here: the closing UPDATE of IstruzioniFiltroDoc supplies the agent for these rows. The
// order must match the SELECT of the third set, because the INSERT pairs columns by position.
const char kColonneFatture[] =
    " (CODCLI, NUMFAT, DATAFAT, CODDITTA, NUMORD, IMPFAT, PROVVFAT, PREMIOFAT) ";

// An invoice row refers to an order by date, client and number, and by the firm unless the
// order is a multi-firm one.
const char kLegameOrdine[] =
    "ON (VENDITE.DATA=DETT_FAT.DATORD) AND (VENDITE.CODCLI=DETT_FAT.CODCLI) "
    "AND (VENDITE.NUMORD=DETT_FAT.NUMORD) "
    "AND (VENDITE.DITTA='VARIE' OR VENDITE.DITTA=DETT_FAT.DITTA) ";

// Gives one row per order and invoice. Agent and firm are not grouped on, which is why both
// SELECTs using this text wrap them in MAX.
const char kRaggruppaOrdini[] =
    "GROUP BY VENDITE.CODCLI, VENDITE.NUMORD, VENDITE.DATA, DETT_FAT.NUMFAT, DETT_FAT.DATA";

}  // namespace

// The double remainder keeps the index inside the table even for a negative tab: -1 gives (-1 + 3)
// % 3 = 2, and 3 gives 0.
const ChiaveRaggruppamento& RaggruppamentoRaffrOF(int tab) { return kChiavi[(tab % 3 + 3) % 3]; }

// For tabs 0 to 2 the result always differs from the input (2 goes to 0), so the strip that
// follows does not land on the same key.
int SchedaSeguente(int tab) { return (tab + 1) % 3; }

// Mirrors where IstruzioniFiltroDoc applies each condition, so the two must change together. With
// the first set alone the result is {true, false}; the middle set alone gives both ranges.
std::array<bool, 2> PeriodiDisponibili(const std::array<bool, 3>& insiemi)
{
    return {insiemi[0] || insiemi[1], insiemi[1] || insiemi[2]};
}

// All three sets with orders from 01/03/2024 to 31/03/2024 and no invoice range give
// SSSSN01/03/202431/03/2024. Grouping and limits stay out because they affect the print and not
// the gathered rows, so changing them does not force a new gathering.
QString ChiaveSelezione(const SceltaRaffrOF& s)
{
    QString k;
    for (bool b : s.insiemi) k += b ? u'S' : u'N';
    for (bool b : s.periodo) k += b ? u'S' : u'N';
    // Dates of an unticked range are left out, so editing them does not make the loaded rows look
    // stale.
    for (int i = 0; i < 2; ++i)
        if (s.periodo[i]) k += dataBreve(s.dal[i]) + dataBreve(s.al[i]);
    return k;
}

// The statements read from the main database and write to the print file through the IN clause.
// There is one INSERT per chosen set, then the UPDATE, which is present even when no set is
// chosen.
QStringList IstruzioniFiltroDoc(const SceltaRaffrOF& s, const QString& fileStampe)
{
    const QString prefisso = QStringLiteral("INSERT INTO FILTRODOC IN ") + db::jetText(fileStampe);
    // Both bounds are included. An unticked range yields an empty string, and the trailing space
    // keeps the text apart from the GROUP BY that follows.
    const QString condOrdini =
        s.periodo[0] ? QStringLiteral("AND VENDITE.DATA>=%1 AND VENDITE.DATA<=%2 ")
                           .arg(db::jetDate(s.dal[0]), db::jetDate(s.al[0]))
                     : QString();
    const QString condFatture =
        s.periodo[1] ? QStringLiteral("AND DETT_FAT.DATA>=%1 AND DETT_FAT.DATA<=%2 ")
                           .arg(db::jetDate(s.dal[1]), db::jetDate(s.al[1]))
                     : QString();
    QStringList out;
    // The left join with the null test keeps orders that no invoice row refers to, so the amounts
    // are fixed at zero. The invoice range cannot apply, as these rows have no invoice date.
    if (s.insiemi[0])
        out << prefisso + QLatin1String(kColonneOrdini)
                   + QStringLiteral(
                       "SELECT VENDITE.CODCLI AS CODCLI, VENDITE.NUMORD, VENDITE.DATA AS DATAORD, "
                       "MAX(VENDITE.CODAGE) AS CODAGE, MAX(VENDITE.DITTA) AS CODDITTA, "
                       "DETT_FAT.NUMFAT, DETT_FAT.DATA AS DATAFAT, 0 AS IMPFAT, "
                       "0 AS PROVVFAT, 0 AS PREMIOFAT "
                       "FROM VENDITE LEFT JOIN DETT_FAT ")
                   + QLatin1String(kLegameOrdine)
                   + QStringLiteral("WHERE ISNULL(DETT_FAT.DATA) AND VENDITE.TIPODEP='Ordine' ")
                   + condOrdini + QLatin1String(kRaggruppaOrdini);
    // Both ranges narrow this set. An order invoiced in May, with an invoice range covering April,
    // appears neither here nor in the first set, which asks for no invoice at all. Amounts use the
    // order's own factor: 100 with FATTCONV 0.5 becomes 50.
    if (s.insiemi[1])
        out << prefisso + QLatin1String(kColonneOrdini)
                   + QStringLiteral(
                       "SELECT VENDITE.CODCLI AS CODCLI, VENDITE.NUMORD, VENDITE.DATA AS DATAORD, "
                       "MAX(VENDITE.CODAGE) AS CODAGE, MAX(VENDITE.DITTA) AS CODDITTA, "
                       "DETT_FAT.NUMFAT, DETT_FAT.DATA AS DATAFAT, "
                       "SUM(DETT_FAT.NETTOXSTAT*VENDITE.FATTCONV) AS IMPFAT, "
                       "SUM(DETT_FAT.IMPPAGE*VENDITE.FATTCONV) AS PROVVFAT, "
                       "SUM(DETT_FAT.PREMIOAGE*VENDITE.FATTCONV) AS PREMIOFAT "
                       "FROM VENDITE INNER JOIN DETT_FAT ")
                   + QLatin1String(kLegameOrdine)
                   + QStringLiteral("WHERE VENDITE.TIPODEP='Ordine' ") + condOrdini + condFatture
                   + QLatin1String(kRaggruppaOrdini);
    // With no order to take a factor from, the amounts use the one on the FATTURE row, hence the
    // extra inner join. The order range is not applied, since there is no order date to test.
    if (s.insiemi[2])
        // The invoice rows that find no order: the right join of the original written as the
        // equivalent left join from the invoice side.
        out << prefisso + QLatin1String(kColonneFatture)
                   + QStringLiteral(
                       "SELECT DETT_FAT.CODCLI AS CODCLI, DETT_FAT.NUMFAT, DETT_FAT.DATA AS DATAFAT, "
                       "DETT_FAT.DITTA AS CODDITTA, VENDITE.NUMORD, "
                       "SUM(DETT_FAT.NETTOXSTAT*FATTURE.FATTCONV) AS IMPFAT, "
                       "SUM(DETT_FAT.IMPPAGE*FATTURE.FATTCONV) AS PROVVFAT, "
                       "SUM(DETT_FAT.PREMIOAGE*FATTURE.FATTCONV) AS PREMIOFAT "
                       "FROM (DETT_FAT INNER JOIN FATTURE ON DETT_FAT.NUMFAT=FATTURE.NUMFAT "
                       "AND DETT_FAT.CODCLI=FATTURE.CODCLI AND DETT_FAT.DATA=FATTURE.DATA "
                       "AND (FATTURE.CODDITTA='VARIE' OR DETT_FAT.DITTA=FATTURE.CODDITTA)) "
                       "LEFT JOIN VENDITE ")
                   + QLatin1String(kLegameOrdine) + QStringLiteral("WHERE ISNULL(VENDITE.NUMORD) ")
                   + condFatture
                   + QStringLiteral("GROUP BY DETT_FAT.CODCLI, DETT_FAT.NUMFAT, DETT_FAT.DATA, "
                                    "DETT_FAT.DITTA, VENDITE.NUMORD");
    // Must run after the inserts, as it completes their rows. It touches those still lacking an
    // agent and leaves an agent taken from an order alone. Rows of the first set have a null
    // NUMFAT and match no invoice.
    out << QStringLiteral("UPDATE [%1].FILTRODOC INNER JOIN FATTURE ON "
                          "FILTRODOC.CODCLI=FATTURE.CODCLI AND FILTRODOC.NUMFAT=FATTURE.NUMFAT AND "
                          "FILTRODOC.DATAFAT=FATTURE.DATA SET FILTRODOC.CODAGE=FATTURE.CODAGE "
                          "WHERE ISNULL(FILTRODOC.CODAGE)")
               .arg(fileStampe);
    return out;
}

// True means that FILTRODOC holds the rows of this choice, whether written now or found there. The
// caller owns chiaveCaricata and must pass the same string each time for the reuse to work.
bool CaricaDatiinFiltroDoc(db::Database& main, const QString& fileStampe, const SceltaRaffrOF& s,
                           QString& chiaveCaricata, ui::Prompter& prompter)
{
    const QString chiave = ChiaveSelezione(s);
    // The key tells what this caller loaded last, the shared flag whether the table still holds
    // it. An emptied key never matches, because a choice's key has at least its five letters.
    if (chiave == chiaveCaricata && common::FiltroDocRaffronto)
        return true;
    // An unticked range is not checked. These refusals come before anything is cleared, so the
    // rows and key of the previous gathering stay usable.
    if (s.periodo[0] && !s.periodoValido[0]) {
        prompter.msgBox(QStringLiteral("Periodo selezione ordini non corretto"), ui::vbInformation);
        return false;
    }
    if (s.periodo[1] && !s.periodoValido[1]) {
        prompter.msgBox(QStringLiteral("Periodo selezione fatture non corretto"), ui::vbInformation);
        return false;
    }
    // Cleared first: a gathering that fails half-way must not be taken for a full one.
    chiaveCaricata.clear();
    common::FiltroDocRaffronto = false;
    // The emptying happens before the transaction opens, so undoing the transaction would not
    // bring the old rows back.
    common::SvuotaTabella(fileStampe, QStringLiteral("FILTRODOC"));
    // One transaction: the three sets and the agents stand together, and commit once.
    db::Transaction tx(main);
    for (const QString& sql : IstruzioniFiltroDoc(s, fileStampe))
        main.execute(sql, db::ExecuteMode::FailOnError);
    tx.commit();
    // Recorded after the commit, so an exception in any statement or in the commit leaves the key
    // empty and the next call gathers again.
    chiaveCaricata = chiave;
    common::FiltroDocRaffronto = true;
    return true;
}

StampaOperazione StampaRaffrOF(const SceltaRaffrOF& s)
{
    using common::FormulaTextLiteral;
    const ChiaveRaggruppamento& g1 = RaggruppamentoRaffrOF(s.gruppo[0]);
    const ChiaveRaggruppamento& g2 = RaggruppamentoRaffrOF(s.gruppo[1]);
    StampaOperazione op;
    op.report = QStringLiteral("RaffrOF.rpt");
    op.tabelleStampe = QStringLiteral("FILTRODOC|");
    // Starting from a condition that always holds lets each limit be appended with the same
    // leading "and", whether none, one or both are present.
    QString sel = QStringLiteral("true ");
    if (s.limite[0])
        sel += QStringLiteral(" and ") + QLatin1String(g1.campo) + QStringLiteral("= ")
               + FormulaTextLiteral(*s.limite[0]) + u' ';
    if (s.limite[1])
        sel += QStringLiteral(" and ") + QLatin1String(g2.campo) + QStringLiteral("= ")
               + FormulaTextLiteral(*s.limite[1]) + u' ';
    op.selezione = sel;
    op.titolo = QStringLiteral("Stampa raffronto ordinato / fatturato");
    // An unticked range still sets its formula, to an empty text literal, so the report receives a
    // value in both cases.
    const auto periodo = [&](int i, const char* cosa) {
        if (!s.periodo[i]) return QStringLiteral("''");
        return FormulaTextLiteral(QLatin1String(cosa) + dataEstesa(s.dal[i]) + QStringLiteral(" al ")
                                  + dataEstesa(s.al[i]));
    };
    op.formule = {{QStringLiteral("PeriodoOrdini"), periodo(0, "Ordini selezionati dal ")},
                  {QStringLiteral("PeriodoFatture"), periodo(1, "Fatture selezionate dal ")},
                  {QStringLiteral("DescrGrp1"), FormulaTextLiteral(QLatin1String(g1.descrizione))},
                  {QStringLiteral("DescrGrp2"), FormulaTextLiteral(QLatin1String(g2.descrizione))}};
    // The first strip's key is the outer group and the second's the inner one, in the same order
    // as DescrGrp1 and DescrGrp2.
    op.gruppi = {{QStringLiteral("GH1"), QLatin1String(g1.campo), 14, 0},
                 {QStringLiteral("GH2"), QLatin1String(g2.campo), 14, 0}};
    return op;
}

}  // namespace ordivo::statistics
