// The due-date print's selection: copy condition, collected shares, formula and title texts.
#include "accounts/duedates/ScadPagamLogicSelezione.h"

#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"

namespace ordivo::accounts {

namespace {

// Turns the print window's choices into two kinds of text: Jet SQL that fills the scratch
// database, and a report formula that selects records. CondizioniPeriodi supplies the WHERE text
// that CopiaScadenze appends to its INSERT, while CondizioniLivello and CondizioniStati yield
// fragments that begin with " AND " and so need a leading "TRUE". No state is kept between calls;
// what lasts is the rows written to the scratch tables.
struct CampoPeriodo {
    const char* campo;
    const char* etichetta;
};
// Indexed by period number minus one, so the order is binding: period 2 reads PAGAM.DATFAT.
// Periods 3 and 6 test the same column and differ in their label.
const CampoPeriodo kCampiPeriodo[] = {
    {"PAGAM.SCADENZA", "(scadenza) "},
    {"PAGAM.DATFAT", "(fattura) "},
    {"PAGAM.DATPAG", "(pagamento) "},
    {"PAGAM.DATAFAT_PROVV", "(provv.agenzia) "},
    {"PAGAM.DATAPAG_PROVV_AGE", "(provv.agente) "},
    {"PAGAM.DATPAG", "(incasso) "},
};

// Jet reads a date between # signs month first, so 5 March 2024 has to be written 03/05/2024.
QString jetData(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

QString condizionePeriodo(const QString& campo, const PeriodoScadenze& p) {
    // Both ends are included. The trailing space lets the caller append "AND " directly.
    return campo + " >= #" + jetData(p.inizio) + "# AND " + campo + " <= #" + jetData(p.fine) +
           "# ";
}

QString nelFile(const QString& fileStampe) { return " IN " + db::jetText(fileStampe) + " "; }

}  // namespace

CondizioniCopia CondizioniPeriodi(const QList<PeriodoScadenze>& spuntati, const QString& agente) {
    CondizioniCopia c;
    for (const PeriodoScadenze& p : spuntati) {
        if (p.numero < 1 || p.numero > 6) continue;
        const CampoPeriodo& campo = kCampiPeriodo[p.numero - 1];
        // The initial '' lets each period begin with a plus sign: one period gives ''+'(scadenza)
        // dal 01/01/2024 al 31/01/2024'+chr(13).
        c.testoPeriodo += "+'" + QString::fromLatin1(campo.etichetta) + "dal " +
                          p.inizio.toString(QStringLiteral("dd/MM/yyyy")) + " al " +
                          p.fine.toString(QStringLiteral("dd/MM/yyyy")) + "'+chr(13)";
        if (!c.condizione.isEmpty()) c.condizione += QStringLiteral("AND ");
        c.condizione += condizionePeriodo(QString::fromLatin1(campo.campo), p);
    }
    // The agent restriction also holds when no period is ticked; it then stands alone, without
    // AND.
    if (!agente.isEmpty()) {
        const QString test = "PAGAM.AGENTE=" + db::jetText(agente) + " ";
        c.condizione += c.condizione.isEmpty() ? test : " AND " + test;
    }
    return c;
}

void CopiaScadenze(db::Database& db, const QString& fileStampe, const QString& condizione) {
    common::SvuotaTabella(fileStampe, QStringLiteral("PAGAM"));
    // The conditions built above name their columns with the prefix PAGAM, so the source table
    // must keep that name here.
    QString sql = "INSERT INTO PAGAM" + nelFile(fileStampe) + "SELECT * FROM PAGAM";
    if (!condizione.isEmpty()) sql += " where " + condizione;
    db.execute(sql, db::ExecuteMode::FailOnError);
}

void PreparaQuoteIncassate(db::Database& db, const QString& fileStampe,
                           const PeriodoScadenze& incasso) {
    // Rebuilt every time: other windows empty the same scratch table behind our back.
    common::SvuotaTabella(fileStampe, QStringLiteral("FATTURE"));
    // Payments are summed per due date before the join, so several collections still give one row,
    // and a due date without one in the period gets none. With 250 collected of 1000, QTA is 0.25.
    db.execute("INSERT INTO FATTURE" + nelFile(fileStampe) +
                   "(ID_KEY, QTA) SELECT P.IDPAG AS ID_KEY,"
                   "IIF(P.IMPORTO_VAL=0,0,ROUND(C.PAGATO/P.IMPORTO_VAL,2)) AS QTA "
                   "FROM PAGAM P INNER JOIN (SELECT PR.IDPAG,SUM(PR.IMPORTO_VAL) AS PAGATO "
                   "FROM PAGAM_RISOLTI PR INNER JOIN RISOLTI R ON PR.IDRIS=R.IDRIS "
                   "WHERE R.DATAASS >= ? AND R.DATAASS <= ? GROUP BY PR.IDPAG) C "
                   "ON P.IDPAG=C.IDPAG",
               db::ExecuteMode::FailOnError, {incasso.inizio, incasso.fine});
}

QString CondizioniLivello(const LivelloSelezione& livello, bool ometteNulli) {
    const QString& f = livello.campo;
    QString s;
    if (livello.solo) s += " AND " + f + "=" + common::FormulaTextLiteral(livello.valore) + " ";
    // Null and empty text count alike as missing.
    if (ometteNulli) s += " AND NOT (ISNULL(" + f + ") OR " + f + "='')";
    return s;
}

QString CondizioniStati(const SceltaSelezione& scelta) {
    QString s;
    // Amounts that round to 0.01 or less count as null: 0.014 is dropped, 0.02 stays.
    if (scelta.ometteNulliConteggio) s += " AND abs(round({@Ext_Conteggio},2))>0.01 ";
    if (scelta.ometteNulliConteggio2) s += " AND abs(round({@Ext_Conteggio2},2))>0.01 ";
    const StatiScadenze& st = scelta.stati;
    // An unpaid due date is compared with today, a paid one with its payment date. Both
    // comparisons are strict, so equal dates meet neither choice.
    if (st.tipoScad == 1)
        s += " AND ((ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}>CurrentDate) OR "
             "(NOT ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}>{PAGAM.DATPAG})) ";
    else if (st.tipoScad == 2)
        s += " AND ((ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}<CurrentDate) OR "
             "(NOT ISNULL({PAGAM.DATPAG}) AND {PAGAM.SCADENZA}<{PAGAM.DATPAG}))";
    // The remainder is rounded to the four decimals amounts are kept to: 100 - 99.99 in
    // doubles lies just over 0.01, while a remainder of 0.011 must stay over it.
    if (st.statoScad == 1) s += " AND Abs(Round({@diff},4))<=0.01";
    else if (st.statoScad == 2) s += " AND Abs(Round({@diff},4))>0.01";
    if (st.statoFattProvv == 1) s += " AND {PAGAM.NUMFAT_PROVV}<>''";
    else if (st.statoFattProvv == 2)
        s += " AND (ISNULL({PAGAM.NUMFAT_PROVV}) OR {PAGAM.NUMFAT_PROVV}='') ";
    if (st.statoProvvAge == 1) s += " AND NOT ISNULL({PAGAM.DATAPAG_PROVV_AGE}) ";
    else if (st.statoProvvAge == 2) s += " AND ISNULL({PAGAM.DATAPAG_PROVV_AGE}) ";
    // The parentheses keep an OR inside the extra filter from undoing the conditions before it.
    if (scelta.filtroAttivo) s += " AND ( " + scelta.formulaFiltro + ") ";
    return s;
}

QString FormulaSelezione(const SceltaSelezione& scelta) {
    // ImpostaReportScadenze assembles the same sequence itself, so a change of order or content
    // belongs in both places.
    QString s = QStringLiteral("TRUE");
    for (const LivelloSelezione& l : scelta.livelli) s += CondizioniLivello(l, scelta.ometteNulli);
    return s + CondizioniStati(scelta);
}

QString TitoloScadenze(const QStringList& didascalieLivelli, const StatiScadenze& stati) {
    QString t = kInizioTitoloScadenze + didascalieLivelli.join(QStringLiteral(" - "));
    const char* tipo[] = {"", " solo regolari ", " solo insolute "};
    const char* stato[] = {"", " saldate", " non saldate"};
    const char* fatt[] = {"", " [solo fatturate]", " [solo non fatturate]"};
    const char* age[] = {"", " [solo con provv. sub agente pagate]",
                         " [solo con provv. sub agente non pagate]"};
    // An index outside 0 to 2 adds no words. Levels Ditta and Cliente with statoScad 2 end the
    // title in "Ditta - Cliente non saldate".
    const auto parola = [](const char* const* parole, int i) {
        return QString::fromLatin1(i >= 0 && i <= 2 ? parole[i] : "");
    };
    return t + parola(tipo, stati.tipoScad) + parola(stato, stati.statoScad) +
           parola(fatt, stati.statoFattProvv) + parola(age, stati.statoProvvAge);
}

}  // namespace ordivo::accounts
