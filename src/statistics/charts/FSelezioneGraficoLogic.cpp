// The chart builder's statements.
#include "statistics/charts/FSelezioneGraficoLogic.h"

#include "common/ctlSelDateLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"

namespace ordivo::statistics {

namespace {

// Builds the statements, titles and questions of the three chart modes from a SceltaGrafico. The
// statements are assembled with marks in place of the header and detail tables, and
// SostituisciSegnaposti puts the real names in last, so one set of groupings serves offers, orders
// and invoices. The condition helpers each return a fragment that starts with AND, or nothing. The
// option tables give the window its texts and the statements their SQL by the same row index, so
// their order matters. Only RighePrimiN reads the database.
const QString kTestata = QStringLiteral("##TAB_TESTATA##");
const QString kDettaglio = QStringLiteral("##TAB_DETTAGLIO##");

QString unioneDocumento(const char* join, const char* on)
{
    // Rows and headers are merged into the derived table TDOC, and the lookup table is joined to
    // that. The join text must end in a space and the condition must refer to TDOC, as in "AGENTI
    // INNER JOIN " with "ON AGENTI.CODAGE=TDOC.CODAGE ".
    return QString::fromLatin1(join) +
           QStringLiteral("(SELECT * FROM ##TAB_DETTAGLIO## INNER JOIN ##TAB_TESTATA## ON "
                          "##TAB_DETTAGLIO##.ID_KEY=##TAB_TESTATA##.ID_KEY) TDOC ") +
           QString::fromLatin1(on);
}

QString testoData(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

QString condizionePeriodo(const SceltaGrafico& s)
{
    // An unticked period adds no date condition at all, whatever the two dates hold.
    if (!s.periodoSpuntato)
        return {};
    const common::Periodo p{QStringLiteral("Data documento"), testoData(s.inizio),
                            testoData(s.fine), true};
    return QStringLiteral(" AND ") +
           common::QuerySqlPeriodo(p, QStringLiteral("##TAB_DETTAGLIO##.DATA")) +
           QStringLiteral(" ");
}

QString condizioneLib3(DocumentoGrafico d)
{
    // Offers and orders share DETT_ORD and are told apart by LIB3, so the table name can be
    // written out here. Invoices have their own table and need no condition.
    switch (d) {
    case DocumentoGrafico::Offerte: return QStringLiteral(" AND DETT_ORD.LIB3='Offerta' ");
    case DocumentoGrafico::Ordini: return QStringLiteral(" AND DETT_ORD.LIB3='Ordine' ");
    case DocumentoGrafico::Fatture: break;
    }
    return {};
}

// The firm code goes in through the one quoting routine.
QString condizioneTipo(const SceltaGrafico& s)
{
    QString t;
    if (s.ditta)
        t += QStringLiteral(" AND ") + TabellaDettaglio(s.documento) +
             QStringLiteral(".DITTA=") + db::jetText(s.codDitta);
    return t + condizioneLib3(s.documento);
}

// A restricted user's rows: those of his agent's documents.
QString condizioneAgente(const SceltaGrafico& s)
{
    if (!s.utenteLimitato)
        return {};
    // The agent stands on the header, so rows are picked by ID_KEY through a subquery. Unlike
    // another join, this leaves the FROM clause as it is and cannot multiply the rows being
    // summed.
    return QStringLiteral(" AND ##TAB_DETTAGLIO##.ID_KEY IN (SELECT ID_KEY FROM ##TAB_TESTATA## "
                          "WHERE CODAGE=") +
           db::jetText(s.codAgente) + QStringLiteral(") ");
}

QString dopoOrigine(const SceltaGrafico& s, const VoceRaggruppamento& g)
{
    // WHERE TRUE gives the fragments something to follow, since each begins with AND and may be
    // empty. Orders grouped by line, with no period, firm or agent limit, give WHERE TRUE AND
    // DETT_ORD.LIB3='Ordine' GROUP BY LINEE.DESCR.
    return QStringLiteral(" ") + QStringLiteral("WHERE TRUE ") + condizionePeriodo(s) +
           condizioneTipo(s) + condizioneAgente(s) + QStringLiteral("GROUP BY ") + g.CampoSql +
           QStringLiteral(" ");
}

QString misura(const SceltaGrafico& s, bool primiN)
{
    // The list must be made with the same flag the combo was filled with: index 4 is IMPPAGE for a
    // full user and IMPPSUBAGE for a restricted one.
    const QList<GrandezzaGrafico> g = Grandezze(s.utenteLimitato);
    // An index out of range, such as the -1 of a combo without a selection, falls back to the
    // first measure. Operation 0 with measure 1 gives SUM(QTA * CONFEZIONE).
    const GrandezzaGrafico& m = g.value(s.grandezza, g[0]);
    return Operazioni().value(s.operazione, Operazioni()[0]).aggregato + QStringLiteral("(") +
           (primiN ? m.espressionePrimiN : m.espressione) + QStringLiteral(")");
}

const VoceRaggruppamento& raggruppamento(const SceltaGrafico& s)
{
    // Here -1 becomes the first row and an index past the end the last one. The returned reference
    // stays valid because the table is static.
    return Raggruppamenti()[std::clamp(s.raggruppamento, 0, int(Raggruppamenti().size()) - 1)];
}

const VoceRiepilogo& riepilogo(const SceltaGrafico& s)
{
    return Riepiloghi()[std::clamp(s.riepilogo, 0, int(Riepiloghi().size()) - 1)];
}

}  // namespace

const QList<OperazioneGrafico>& Operazioni()
{
    // The first text is also the column alias in SqlCronologico, so it has to stay a single word
    // that SQL accepts as a name.
    static const QList<OperazioneGrafico> t = {
        {"Somma", "SUM"},     {"Media", "AVG"},    {"Massimo", "MAX"},
        {"Minimo", "MIN"},    {"Varianza", "VAR"}, {"Conteggio", "COUNT"},
    };
    return t;
}

QList<GrandezzaGrafico> Grandezze(bool utenteLimitato)
{
    // The second text is the expression for the cross-tab and chronological statements, the third
    // the one for SqlPrimiN, which differs only in qualifying CONFEZIONE. The list is returned by
    // value because it depends on the user.
    QList<GrandezzaGrafico> t = {
        {"Importi", "NETTOXSTAT", "NETTOXSTAT"},
        {"Q.ta (Pezzi)", "QTA * CONFEZIONE", "QTA * ##TAB_DETTAGLIO##.CONFEZIONE"},
        {"Q.ta (Confezioni)", "QTA", "QTA"},
        {"Omaggi", "QOMAG", "QOMAG"},
        {"Provvigioni agenzia", "IMPPAGE", "IMPPAGE"},
        {"Provvigioni agente", "IMPPSUBAGE", "IMPPSUBAGE"},
    };
    // Removing the agency commission moves the agent commission from index 5 to 4.
    if (utenteLimitato)
        t.removeAt(4);
    return t;
}

const QList<VoceRaggruppamento>& Raggruppamenti()
{
    // Each entry holds the combo text, the field used both in SELECT and GROUP BY, and the source
    // that follows FROM. The joins are inner, so a row whose code is not in the lookup table drops
    // out of the figures. The month text starts with a two-digit number, "(03)-" for March, so
    // that sorting it as text follows the calendar.
    static const QList<VoceRaggruppamento> t = {
        {"Fornitori", "FORNIT.RAGSOC",
         "FORNIT INNER JOIN ##TAB_DETTAGLIO## ON FORNIT.COD=##TAB_DETTAGLIO##.DITTA "},
        {"Agenti", "AGENTI.RAGSOC",
         unioneDocumento("AGENTI INNER JOIN ", "ON AGENTI.CODAGE=TDOC.CODAGE ")},
        {"Agenzia", "AGENZIA.RAG",
         unioneDocumento("AGENZIA INNER JOIN ",
                         "ON AGENZIA.COD=TDOC.##TAB_TESTATA##.CODAGENZIA ")},
        {"Clienti", "CLIENTI.RAGSOC",
         "CLIENTI INNER JOIN ##TAB_DETTAGLIO## ON CLIENTI.CODICE=##TAB_DETTAGLIO##.CODCLI "},
        {"Zona cliente", "ZONE.DESCR",
         "ZONE INNER JOIN (SELECT * FROM CLIENTI INNER JOIN ##TAB_DETTAGLIO## ON "
         "CLIENTI.CODICE=##TAB_DETTAGLIO##.CODCLI) T4 ON ZONE.DESCR=T4.ZONA "},
        {"Zona fornitore", "ZONE.DESCR",
         "ZONE INNER JOIN (SELECT * FROM FORNIT INNER JOIN ##TAB_DETTAGLIO## ON "
         "FORNIT.COD=##TAB_DETTAGLIO##.DITTA) T4 ON ZONE.DESCR=T4.ZONA "},
        {"Insegne", "INSEGNE.DESCR",
         "INSEGNE INNER JOIN (SELECT * FROM CLIENTI INNER JOIN ##TAB_DETTAGLIO## ON "
         "CLIENTI.CODICE=##TAB_DETTAGLIO##.CODCLI) T4 ON INSEGNE.DESCR=T4.INSEGNA "},
        {"Categoria cliente", "CATEG.CATEGORIA",
         "CATEG INNER JOIN (SELECT * FROM CLIENTI INNER JOIN ##TAB_DETTAGLIO## ON "
         "CLIENTI.CODICE=##TAB_DETTAGLIO##.CODCLI) T4 ON CATEG.CATEGORIA=T4.CATEG "},
        {"Categoria cliente-ditta", "CATEG.CATEGORIA",
         "CATEG INNER JOIN (SELECT * FROM CLIDITT INNER JOIN ##TAB_DETTAGLIO## ON "
         "CLIDITT.CODCLI=##TAB_DETTAGLIO##.CODCLI AND CLIDITT.CODDIT=##TAB_DETTAGLIO##.DITTA) "
         "T4 ON CATEG.CATEGORIA=T4.CAT_CLI "},
        // Postcode and province straight from the row's client: a join through a derived
        // table matched every client sharing them and multiplied the figures.
        {"C.A.P.", "CLIENTI.CAP",
         "CLIENTI INNER JOIN ##TAB_DETTAGLIO## ON CLIENTI.CODICE=##TAB_DETTAGLIO##.CODCLI "},
        {"Provincia", "CLIENTI.PROV",
         "CLIENTI INNER JOIN ##TAB_DETTAGLIO## ON CLIENTI.CODICE=##TAB_DETTAGLIO##.CODCLI "},
        {"Stagione", "STAGIONI.DESCR",
         unioneDocumento("STAGIONI INNER JOIN ", "ON STAGIONI.DESCR=TDOC.STAGIONE ")},
        {"Valuta", "VALUTE.VALUTA",
         unioneDocumento("VALUTE INNER JOIN ", "ON VALUTE.VALUTA=TDOC.VALUTA ")},
        {"Prodotto", "PRODOTTI.DESCR",
         "PRODOTTI INNER JOIN ##TAB_DETTAGLIO## ON PRODOTTI.CODICE=##TAB_DETTAGLIO##.CODPRO "
         "AND PRODOTTI.FORNITORE=##TAB_DETTAGLIO##.DITTA "},
        {"Linee", "LINEE.DESCR",
         "LINEE INNER JOIN ##TAB_DETTAGLIO## ON LINEE.LINEA=##TAB_DETTAGLIO##.LINEA "},
        {"Anno", "YEAR(##TAB_DETTAGLIO##.DATA)", "##TAB_DETTAGLIO##"},
        {"Mese",
         "'('+FORMAT(MONTH(DATA),'00')+')-'+FORMAT('01/'+CSTR(MONTH(##TAB_DETTAGLIO##.DATA))+"
         "'/2000','mmm')",
         "##TAB_DETTAGLIO##"},
    };
    return t;
}

const QList<VoceRiepilogo>& Riepiloghi()
{
    // Only the year and the day carry the year; the other units add up the same month, week or
    // quarter of different years, which is why DomandaGrafico looks at the length of the period.
    // DATEPART 'q' runs from 1 to 4, so May gives "Quad.2". Weeks are padded to two digits to sort
    // as text: "Sett.07" before "Sett.10".
    static const QList<VoceRiepilogo> t = {
        {"Anno", "YEAR(##TAB_DETTAGLIO##.DATA)"},
        {"Quadrimestre", "'Quad.'+cstr(DATEPART('q',##TAB_DETTAGLIO##.DATA))"},
        {"Mese",
         "'('+FORMAT(MONTH(##TAB_DETTAGLIO##.DATA),'00')+')-'+FORMAT('01/'+CSTR(MONTH(##TAB_"
         "DETTAGLIO##.DATA))+'/2000','mmm')"},
        {"Settimana", "'Sett.'+format(DATEPART('ww',##TAB_DETTAGLIO##.DATA),'00')"},
        {"Giorno", "##TAB_DETTAGLIO##.DATA"},
    };
    return t;
}

SceltaGrafico SceltaIniziale(const QDate& oggi)
{
    SceltaGrafico s;
    s.inizio = QDate(oggi.year(), 1, 1);
    s.fine = oggi;
    return s;
}

bool DittaAbilitata(ModoGrafico modo, int raggruppamento)
{
    // The chronological statement ignores the grouping, so a grouping by firm left in the combo
    // does not matter there.
    return modo == ModoGrafico::Cronologico || raggruppamento != kRaggruppamentoFornitori;
}

QString TabellaTestata(DocumentoGrafico d)
{
    // This test must match the one in TabellaDettaglio, because the two tables are joined on
    // ID_KEY.
    return d == DocumentoGrafico::Fatture ? QStringLiteral("FATTURE") : QStringLiteral("VENDITE");
}

QString TabellaDettaglio(DocumentoGrafico d)
{
    return d == DocumentoGrafico::Fatture ? QStringLiteral("DETT_FAT")
                                          : QStringLiteral("DETT_ORD");
}

QString SostituisciSegnaposti(const QString& sql, DocumentoGrafico d)
{
    // Works on the finished statement, so a fragment added after this call would keep its marks
    // and fail in the database.
    QString t = sql;
    t.replace(kTestata, TabellaTestata(d), Qt::CaseSensitive);
    t.replace(kDettaglio, TabellaDettaglio(d), Qt::CaseSensitive);
    return t;
}

QString TestoPeriodoGrafico(const SceltaGrafico& s)
{
    return QStringLiteral("Periodo dal ") + testoData(s.inizio) + QStringLiteral(" al ") +
           testoData(s.fine);
}

QString TitoloTipo(const SceltaGrafico& s)
{
    const QString base = s.documento == DocumentoGrafico::Fatture ? QStringLiteral("Fatturato")
                                                                  : QStringLiteral("Ordinato");
    const QString per = riepilogo(s).Descrizione;
    if (s.ditta)
        return base + QStringLiteral(" della ditta ") + s.nomeDitta +
               QStringLiteral(" diviso per ") + per;
    return base + QStringLiteral(" diviso per ") + per;
}

std::optional<QString> DomandaGrafico(const SceltaGrafico& s)
{
    if (s.modo == ModoGrafico::PrimiN || s.riepilogo == kRiepilogoAnno)
        return std::nullopt;
    // daysTo counts the steps between the dates, so 1 January to 31 December is 364, or 365 in a
    // leap year, and neither is long. The first long distance is 366.
    const bool lungo = s.inizio.daysTo(s.fine) > 365;
    if (s.modo == ModoGrafico::Incrociato) {
        if (!lungo)
            return std::nullopt;
        return QStringLiteral("Attenzione è stata richiesta una statistica che richiede la "
                              "selezione di un intero anno solare e questa non è stata "
                              "effettuata.\rProseguire comunque ?");
    }
    // With the period unticked the statement has no date limit, so the question is asked even when
    // the two dates are close.
    if (s.periodoSpuntato && !lungo)
        return std::nullopt;
    return QStringLiteral("Attenzione è stata richiesta una statistica progettata per un "
                          "periodo che copra al massimo un intero anno.\rProseguire comunque ?");
}

QString SqlIncrociato(const SceltaGrafico& s)
{
    const VoceRaggruppamento& g = raggruppamento(s);
    // Jet's cross-tab gives one row per grouping value and one column per period value. Orders
    // summed by line and year read TRANSFORM SUM(NETTOXSTAT) SELECT LINEE.DESCR, then the source
    // and conditions, GROUP BY LINEE.DESCR PIVOT YEAR(DETT_ORD.DATA).
    const QString sql = QStringLiteral("TRANSFORM ") + misura(s, false) + QStringLiteral(" ") +
                        QStringLiteral("SELECT ") + g.CampoSql + QStringLiteral(" FROM ") +
                        g.OrigineSql + dopoOrigine(s, g) + QStringLiteral("PIVOT ") +
                        riepilogo(s).EspressioneSql;
    return SostituisciSegnaposti(sql, s.documento);
}

QString SqlCronologico(const SceltaGrafico& s)
{
    // The same text goes into SELECT and GROUP BY, since Jet refuses a selected expression that is
    // neither grouped nor aggregated.
    const QString e = riepilogo(s).EspressioneSql;
    QString sql = QStringLiteral("SELECT ") + e + QStringLiteral(",") + misura(s, false) +
                  QStringLiteral(" AS ") +
                  Operazioni().value(s.operazione, Operazioni()[0]).testo +
                  QStringLiteral(" FROM ##TAB_DETTAGLIO## WHERE TRUE ");
    // The detail table stands alone in FROM, so DITTA needs no table name before it.
    if (s.ditta)
        sql += QStringLiteral(" AND DITTA=") + db::jetText(s.codDitta);
    sql += condizionePeriodo(s) + condizioneLib3(s.documento) + condizioneAgente(s) +
           QStringLiteral("GROUP BY ") + e;
    return SostituisciSegnaposti(sql, s.documento);
}

QString SqlPrimiN(const SceltaGrafico& s, int n)
{
    const VoceRaggruppamento& g = raggruppamento(s);
    const QString m = misura(s, true);
    // The measure is repeated in ORDER BY because Jet does not resolve the alias TMP there.
    // Descending order makes TOP keep the largest groups. The number must be at least 1, which
    // LeggiPrimiN ensures.
    const QString sql = QStringLiteral("SELECT TOP ") + QString::number(n) +
                        QStringLiteral(" ") + g.CampoSql + QStringLiteral(",") + m +
                        QStringLiteral(" AS TMP ") + QStringLiteral("FROM ") + g.OrigineSql +
                        dopoOrigine(s, g) + QStringLiteral("ORDER BY ") + m +
                        QStringLiteral(" DESC ");
    return SostituisciSegnaposti(sql, s.documento);
}

std::optional<int> LeggiPrimiN(const QString& testo)
{
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // isDigit also accepts digits of other scripts, and the bound at '9' leaves just 0 to 9. Signs
    // fail here too, so "+5" is refused although toInt would take it, while " 12 " has been
    // trimmed and passes.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Zero and numbers too large for an int are refused like text.
    if (!ok || n < 1)
        return std::nullopt;
    return n;
}

QList<RigaTorta> RighePrimiN(db::Database& db, const QString& sql)
{
    QList<RigaTorta> righe;
    db::Recordset rs = db.openRecordset(sql);
    // The columns are read by position as SqlPrimiN selects them, the group first and its figure
    // second. Rows keep the statement's order, largest first.
    for (; !rs.eof(); rs.moveNext())
        righe.append({QStringLiteral("[") + TestoValore(rs.value(0)) + QStringLiteral("]"),
                      rs.value(1)});
    return righe;
}

QString TitoloPrimiN(int righe, int raggruppamento)
{
    // The index is clamped as in the statement, so the title names the grouping that was queried:
    // 7 rows by client give "Primi 7 Clienti".
    return QStringLiteral("Primi ") + QString::number(righe) + QStringLiteral(" ") +
           Raggruppamenti()[std::clamp(raggruppamento, 0, int(Raggruppamenti().size()) - 1)]
               .Descrizione;
}

QString SottotitoloPrimiN(const SceltaGrafico& s)
{
    return s.ditta ? QStringLiteral("Ditta ") + s.nomeDitta : QString();
}

}  // namespace ordivo::statistics
