// Ordered against invoiced by product: key, extraction, merge and print.
#include "statistics/sales/RaffrprodLogic.h"

#include "common/ArrotondaValore.h"
#include "common/IntervDataLogic.h"
#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Transaction.h"

namespace ordivo::statistics {

namespace {

// Per filter row: the column it filters on each side, the APPO1 field "Escludi nulli" tests.
struct RigaFiltro {
    // Compares ordered with invoiced quantities and values per product: it builds SQL text, runs
    // it through the scratch table APPO1 and describes the report to print. EstraiRaffronto
    // reduces the choice to a key string and reuses the table while that key and the shared flag
    // common::Appo1Raffronto still hold. Otherwise it empties the table, inserts each side's
    // totals and merges them into one row per key. The heading, the record selection and
    // StampaRaffrprod work from the same choice without touching the database. kRighe and
    // kIntervalli are read by position, so their order must follow the filter rows and the range
    // entries.
    const char* colonna;
    const char* campoAppo;
};
constexpr RigaFiltro kRighe[5] = {{"TD.DITTA", "DITTA"},
                                  {"TD.CODCLI", "CODCLI"},
                                  {"TD.LINEA", "LINEA"},
                                  {"TD.COD_TIPO", "COD_TIPO"},
                                  {"TT.STAGIONE", "STAGIONE"}};

struct VoceIntervallo {
    const char* voce;
    const char* apertura;
    const char* chiusura;
};
// Each opening text leaves a parenthesis and a quote open and each closing text leaves a quote
// open; SelezioneRaffrprod supplies the bounds, the two missing quotes and the last parenthesis.
constexpr VoceIntervallo kIntervalli[4] = {
    {"Codici da", " AND ({APPO1.CODPRO}>='", " AND {APPO1.CODPRO}<='"},
    {"Linee da", " AND ({LINEE.DESCR}>='", " AND {LINEE.DESCR}<='"},
    {"Tipi da", " AND ({TIPI_PRODOTTO.DESCR}>='", " AND {TIPI_PRODOTTO.DESCR}<='"},
    {"Stagioni da", " AND ({APPO1.STAGIONE}>='", " AND {APPO1.STAGIONE}<='"},
};

// The seven key parts as APPO1 stores them, in its column order below.
const char kChiaveSelect[] =
    "Nz(TD.DITTA,''), Nz(TD.CODCLI,''), Nz(TD.CODPRO,''), Nz(TT.CODAGE,''), "
    "Nz(TT.STAGIONE,''), Nz(TD.LINEA,''), Nz(TD.COD_TIPO,'')";

QString dataBreve(const QString& testo)
{
    // Reading and rewriting the date gives one spelling per day in the key. Text that does not
    // read as a date goes in unchanged, so two such inputs still give different keys.
    const auto d = common::LeggiData(testo);
    return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : testo;
}

}  // namespace

QStringList VociIntervalloRaffrprod()
{
    QStringList out;
    for (const VoceIntervallo& v : kIntervalli)
        out << QString::fromLatin1(v.voce);
    return out;
}

common::Periodo PeriodoRaffrprod(const QDate& oggi)
{
    // The end is the last day of the year, not today: for 15/05/2024 the period runs from
    // 01/01/2024 to 31/12/2024.
    common::Periodo p{QStringLiteral("Periodo riferimento"),
                      common::TestoCellaData(QDate(oggi.year(), 1, 1)),
                      common::TestoCellaData(QDate(oggi.year(), 12, 31))};
    p.selezionato = true;
    return p;
}

QString ChiaveRaffrprod(const SceltaRaffrprod& s)
{
    QString k;
    // With only the client row in use, on code C1, and no period ticked, the key is
    // "#||#C1#||#||#||#||". The "exclude nulls" ticks and the range are left out because they act
    // only in the print's selection, so changing them reuses the extracted rows.
    for (const FiltroRaffrprod& f : s.filtri)
        k += u'#' + (f.usato() ? f.voce->chiave : QStringLiteral("||"));
    k += u'#';
    k += s.periodo.selezionato
             ? dataBreve(s.periodo.inizio) + u'|' + dataBreve(s.periodo.fine)
             : QStringLiteral("||");
    return k;
}

QString ApriTotaliPerProdotto(const SceltaRaffrprod& s, char tipo, const QString& fileStampe)
{
    // Any kind other than 'O' is treated as invoices, which decides the amount columns, the mark
    // in TIPODOC and the pair of tables read.
    const bool ordini = tipo == 'O';
    QString sql = QStringLiteral("INSERT INTO APPO1 IN ") + db::jetText(fileStampe)
                  + (ordini ? QStringLiteral(" (DITTA, CODCLI, CODPRO, CODAGE, STAGIONE, LINEA, "
                                             "COD_TIPO, TIPODOC, QORD, VORD) ")
                            : QStringLiteral(" (DITTA, CODCLI, CODPRO, CODAGE, STAGIONE, LINEA, "
                                             "COD_TIPO, TIPODOC, QFAT, VFAT) "))
                  + QStringLiteral("SELECT ") + QLatin1String(kChiaveSelect)
                  + (ordini ? QStringLiteral(", 'O'") : QStringLiteral(", 'F'"))
                  + QStringLiteral(", Nz(SUM(TD.QTA*TD.CONFEZIONE),0), "
                                   "Nz(SUM(TD.NETTOXSTAT*TT.FATTCONV),0) FROM ")
                  + (ordini ? QStringLiteral("DETT_ORD TD INNER JOIN VENDITE TT")
                            : QStringLiteral("DETT_FAT TD INNER JOIN FATTURE TT"))
                  + QStringLiteral(" ON TD.ID_KEY=TT.ID_KEY WHERE TRUE ");
    // The WHERE TRUE above lets every condition start with AND, whichever comes first. A row that
    // is ticked but has no list entry adds no condition; usato() also guards the access to voce.
    for (int i = 0; i < 5; ++i)
        if (s.filtri[std::size_t(i)].usato())
            sql += QStringLiteral(" AND ") + QLatin1String(kRighe[i].colonna) + u'='
                   + db::jetText(s.filtri[std::size_t(i)].voce->chiave);
    if (ordini)
        sql += QStringLiteral(" AND TT.TIPODEP='Ordine' ");
    if (s.agente)
        sql += QStringLiteral(" AND TT.CODAGE=") + db::jetText(*s.agente);
    if (s.periodo.selezionato) {
        // A ticked period must have two readable dates. Throwing stops the extraction; dropping
        // the condition instead would silently total every date.
        const auto ini = common::LeggiData(s.periodo.inizio);
        const auto fine = common::LeggiData(s.periodo.fine);
        if (!ini || !fine)
            throw std::invalid_argument("period without dates");
        sql += QStringLiteral(" AND TD.DATA>=") + db::jetDate(*ini)
               + QStringLiteral(" AND TD.DATA<=") + db::jetDate(*fine);
    }
    // Grouped by the stored key parts, so a Null and an empty part make one row, not two.
    sql += QStringLiteral(" GROUP BY ") + QLatin1String(kChiaveSelect);
    return sql;
}

QStringList IstruzioniConfrontoRaffrprod()
{
    // Each side holds one row per key, so summing both sides per key pairs them: a sum over the
    // other side's missing row stays Null. One sorted pass instead of a search per row.
    const QString chiave =
        QStringLiteral("DITTA, CODCLI, CODPRO, CODAGE, STAGIONE, LINEA, COD_TIPO");
    // The order of the three statements matters. The merged rows are marked 'M' so that the delete
    // can tell them from their sources, and only then take the final mark 'O'. A key with an 'O'
    // row of 10 and 100 and an 'F' row of 6 and 60 becomes one row 10, 100, 6, 60.
    return {QStringLiteral("INSERT INTO APPO1 (") + chiave
                + QStringLiteral(", TIPODOC, QORD, VORD, QFAT, VFAT) SELECT ") + chiave
                + QStringLiteral(", 'M', SUM(QORD), SUM(VORD), SUM(QFAT), SUM(VFAT) FROM APPO1 "
                                 "WHERE TIPODOC='O' OR TIPODOC='F' GROUP BY ")
                + chiave,
            QStringLiteral("DELETE * FROM APPO1 WHERE TIPODOC='O' OR TIPODOC='F'"),
            QStringLiteral("UPDATE APPO1 SET TIPODOC='O' WHERE TIPODOC='M'")};
}

bool EstraiRaffronto(db::Database& main, const QString& fileStampe, const SceltaRaffrprod& s,
                     QString& chiaveUltima, const std::function<void(int, const QString&)>& passo)
{
    const QString chiave = ChiaveRaffrprod(s);
    // Both tests are needed: the key tells whether the choice is the same, the flag whether APPO1
    // still holds this comparison's rows.
    if (chiave == chiaveUltima && common::Appo1Raffronto)
        return false;
    passo(0, QStringLiteral("Estrazione dati in corso..."));
    // Cleared first: a table half rebuilt must never pass for the last extraction.
    common::Appo1Raffronto = false;
    db::Database stampe = db::Database::open(fileStampe);
    stampe.execute(QStringLiteral("DELETE * FROM APPO1"), db::ExecuteMode::FailOnError);
    passo(1, QStringLiteral("Estrazione ordinato "));
    // Both inserts run on the main database, where the source tables are, and reach APPO1 through
    // the IN clause. They stay outside the transaction below, which belongs to the scratch
    // database; if one fails, the lowered flag makes the next call start again from an empty
    // table.
    main.execute(ApriTotaliPerProdotto(s, 'O', fileStampe), db::ExecuteMode::FailOnError);
    passo(2, QStringLiteral("Estrazione Fatturato"));
    main.execute(ApriTotaliPerProdotto(s, 'F', fileStampe), db::ExecuteMode::FailOnError);
    passo(3, QStringLiteral("Confronto dati"));
    const QStringList confronto = IstruzioniConfrontoRaffrprod();
    // Groups the three merge statements, so that the table is not committed with source rows and
    // merged rows side by side.
    db::Transaction tx(stampe);
    stampe.execute(confronto[0], db::ExecuteMode::FailOnError);
    passo(4, QStringLiteral("Confronto dati"));
    stampe.execute(confronto[1], db::ExecuteMode::FailOnError);
    passo(5, QStringLiteral("Conteggio"));
    stampe.execute(confronto[2], db::ExecuteMode::FailOnError);
    tx.commit();
    // Key and flag are set only after the commit. An exception at an earlier step skips both, so
    // rows left behind by a failed run are not reused.
    chiaveUltima = chiave;
    common::Appo1Raffronto = true;
    return true;
}

QString IntestazioneRaffrprod(const SceltaRaffrprod& s)
{
    QStringList righe{QStringLiteral("Raffronto ordinato/fatturato per prodotto ")};
    // A period covering a whole year is shortened to the year, such as "  Anno 2024"; any other
    // ticked period is described in full.
    if (s.periodo.selezionato)
        righe << (common::InteroAnno(s.periodo)
                      ? QStringLiteral("  Anno ")
                            + QString::number(common::LeggiData(s.periodo.inizio)->year())
                      : common::Descrizione_Periodo(s.periodo));
    // The first two entries are unused because the loop starts at 2: firm and client filters are
    // not named in the heading. The test is on attivo alone, so a ticked row without a list entry
    // still prints its prefix, followed by an empty name.
    const char* const prefissi[5] = {nullptr, nullptr, "  solo linea ", " solo tipo ",
                                     " solo stagione "};
    for (int i = 2; i < 5; ++i)
        if (s.filtri[std::size_t(i)].attivo)
            righe << QLatin1String(prefissi[i])
                         + (s.filtri[std::size_t(i)].voce ? s.filtri[std::size_t(i)].voce->nome
                                                          : QString());
    return FormulaRighe(righe);
}

QString SelezioneRaffrprod(const SceltaRaffrprod& s)
{
    QString sel = QStringLiteral("TRUE");
    // This tick works whether or not the row's own filter is on. Comparing with '' is enough
    // because the extraction stored Null key parts as empty strings.
    for (int i = 0; i < 5; ++i)
        if (s.filtri[std::size_t(i)].escludiNulli)
            sel += QStringLiteral(" AND ({APPO1.%1}<>'') ").arg(QLatin1String(kRighe[i].campoAppo));
    // The index check keeps -1, the value for no entry, from reading outside kIntervalli; the
    // range is then left out.
    if (s.intervallo && s.campoIntervallo >= 0 && s.campoIntervallo < 4) {
        const VoceIntervallo& v = kIntervalli[s.campoIntervallo];
        QString da = s.da;
        QString a = s.a;
        // The bounds go between single quotes, where an apostrophe would end the literal early, so
        // D'ORO is compared as DORO. Entry 0 from A to M gives " AND ({APPO1.CODPRO}>='A' AND
        // {APPO1.CODPRO}<='M')".
        da.remove(u'\'');
        a.remove(u'\'');
        sel += QLatin1String(v.apertura) + da + u'\'' + QLatin1String(v.chiusura) + a
               + QStringLiteral("')");
    }
    return sel;
}

StampaOperazione StampaRaffrprod(const SceltaRaffrprod& s)
{
    StampaOperazione op;
    op.report = s.sintetica ? QStringLiteral("RaffrPrS.rpt") : QStringLiteral("RaffrPr.rpt");
    op.tabelleStampe = QStringLiteral("APPO1|");
    op.selezione = SelezioneRaffrprod(s);
    op.titolo = QStringLiteral("Stampa situazione ordinato-fatturato per prodotto");
    QString valuta = QStringLiteral("Tutti gli importi sono espressi in ") + s.valuta;
    // The text becomes a formula literal between double quotes, so a quote inside it is doubled to
    // stay part of the text.
    valuta.replace(u'"', QStringLiteral("\"\""));
    op.formule = {{QStringLiteral("Ext_Descr"), IntestazioneRaffrprod(s)},
                  {QStringLiteral("ExtFattConv"),
                   u'"' + common::FormattaNumeroFormula(s.fattore) + u'"'},
                  {QStringLiteral("DescrValuta"), u'"' + valuta + u'"'}};
    return op;
}

}  // namespace ordivo::statistics
