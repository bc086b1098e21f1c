// Staging and formula values of the due-date window's prints, in set-based statements.
#include "accounts/duedates/FScadPagLogicStampe.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/ProgramState.h"
#include "common/PulisciTestoSQL.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/vb/Clock.h"

#include <QLocale>

namespace ordivo::accounts {

namespace {

// Same order as SelezioniSituazione, since SceltaCopiaSituazione pairs the two by index. These
// names are joined into the SQL text, so they must be real columns of PAGAM.
const char* const kCampiSituazione[] = {"DITTA", "CODCLI", "AGENTE", "AGENZIA"};

// Jet's IN clause points a table at another database file. The blanks on both sides let callers
// join it straight to the words around it.
QString nelFile(const QString& file) { return " IN " + db::jetText(file) + " "; }

// The callback is optional, and calling an empty std::function would throw.
void passo(const std::function<void(int)>& avanzamento, int valore) {
    if (avanzamento) avanzamento(valore);
}

// Adds the pairs of TMP_TABSTAT that APPO1 lacks, then sets the column on every pair.
void riportaValori(db::Database& scratch, const QString& colonna) {
    // The left join keeps the pairs with no partner in APPO1, for example a client with overdue
    // amounts but no open orders. Without this step the update below would pass over them.
    scratch.execute("INSERT INTO APPO1 (CODCLI, DITTA, " + colonna +
                        ") SELECT T.CODCLI, T.DITTA, T.VALORE FROM TMP_TABSTAT T LEFT JOIN APPO1 A "
                        "ON (T.CODCLI = A.CODCLI AND T.DITTA = A.DITTA) WHERE A.CODCLI IS NULL",
                    db::ExecuteMode::FailOnError);
    // Pairs that were already there, say from the orders, get their value here; the ones just
    // inserted receive the same value again.
    scratch.execute("UPDATE APPO1 A INNER JOIN TMP_TABSTAT T ON (A.CODCLI = T.CODCLI AND "
                    "A.DITTA = T.DITTA) SET A." + colonna + " = T.VALORE",
                    db::ExecuteMode::FailOnError);
}

}  // namespace

// There is no break, so a later match overwrites an earlier one: with firm "01" and agent "A7"
// both ticked, the result is AGENTE and "A7". One condition is enough because the copy may hold
// more rows than the list; the marks in VENDITE tell the listed ones apart.
CopiaSituazione SceltaCopiaSituazione(const SelezioniSituazione& sel) {
    CopiaSituazione c;
    for (int i = 0; i < 4; ++i)
        if (sel[i].spuntata && !sel[i].codice.isEmpty())
            c = {QString::fromLatin1(kCampiSituazione[i]), sel[i].codice};
    return c;
}

void PreparaSituazione(db::Database& db, const QString& fileStampe, const CopiaSituazione& copia,
                       const QString& corpoLista) {
    // Both tables are emptied first, or rows of an earlier print would mix with this one.
    common::SvuotaTabella(fileStampe, QStringLiteral("VENDITE"));
    common::SvuotaTabella(fileStampe, QStringLiteral("PAGAM"));
    // The listed due dates are marked by their keys with the list's own condition.
    db.execute("INSERT INTO VENDITE" + nelFile(fileStampe) + "(ID_KEY) SELECT PAGAM.IDPAG " +
                   corpoLista,
               db::ExecuteMode::FailOnError);
    // SELECT * relies on the scratch PAGAM having the same columns as the main one, so a column
    // added there is needed here too.
    QString sql = "INSERT INTO PAGAM" + nelFile(fileStampe) + "SELECT * FROM PAGAM";
    QVariantList parametri;
    if (!copia.campo.isEmpty()) {
        // The field comes from the fixed table above, while the code is bound as a parameter and
        // needs no quoting.
        sql += " WHERE " + copia.campo + " = ?";
        parametri << copia.codice;
    }
    db.execute(sql, db::ExecuteMode::FailOnError, parametri);
}

// The unified choice has an effect just when payment details are asked for.
QString ReportSituazione(bool estremiPagamenti, bool unificata) {
    if (!estremiPagamenti) return QStringLiteral("sitcli.rpt");
    return unificata ? QStringLiteral("sitcli3.rpt") : QStringLiteral("sitcli2.rpt");
}

FormuleSituazione ValoriSituazione(const QString& periodo, double fattore,
                                   const QString& valuta) {
    // The values follow the member order of FormuleSituazione. Each is formula text, so even the
    // factor is passed as a quoted literal, after narrowing to float; 'S' already carries its
    // quotes.
    return {common::FormulaTextLiteral(periodo),
            common::FormulaTextLiteral(common::FormattaNumeroFormula(float(fattore))),
            common::FormulaTextLiteral("Importi espressi in " + valuta),
            QStringLiteral("'S'")};
}

// Orders are staged first, then overdue amounts, then those to come. An order row of 1000 with
// LIB1 22, FATTCONV 1, QTA 10 and LIB2 4 gives 1220 x 6 / 10 = 732. Rows with QTA 0 are left out
// because QTA is the divisor.
void PreparaEsposizione(db::Database& db, const QString& fileStampe,
                        const QString& condizioneOrdini, const QString& condizioneScadenze,
                        const std::function<void(int)>& avanzamento) {
    passo(avanzamento, 0);
    db::Database scratch = db::Database::open(fileStampe);
    common::Appo1Raffronto = false;  // the comparison by product must extract again
    // The orders go in by a plain insert that does not look for existing pairs, so APPO1 has to be
    // empty and this step has to precede riportaValori.
    common::SvuotaTabella(fileStampe, QStringLiteral("APPO1"));
    passo(avanzamento, 10);
    // An order row counts with its open share only: its delivered part already has due dates.
    db.execute("INSERT INTO APPO1" + nelFile(fileStampe) +
                   "(CODCLI, DITTA, QORD) SELECT TT.CODCLI,TT.DITTA,"
                   "SUM((TD.IMPORTO_VAL+(TD.IMPORTO_VAL*TD.LIB1/100))*TT.FATTCONV*"
                   "(TD.QTA-IIF(TD.LIB2 IS NULL,0,TD.LIB2))/TD.QTA) AS QORD "
                   "FROM VENDITE TT INNER JOIN DETT_ORD TD ON TT.ID_KEY=TD.ID_KEY "
                   "WHERE TT.TIPODEP='Ordine' AND " + condizioneOrdini +
                   " AND TD.QTA<>0 AND IIF(TD.LIB2 IS NULL,0,TD.LIB2)<TD.QTA "
                   "GROUP BY TT.CODCLI,TT.DITTA",
               db::ExecuteMode::FailOnError);
    passo(avanzamento, 20);
    // The work table belongs to the scratch database's own set: it is emptied, never dropped.
    const QString principale = nelFile(db.name());
    // One instant serves both queries, so a due date cannot pass from "to come" to "due" between
    // them.
    const QDateTime adesso = vb::Clock::instance().now();
    // Comparing absolute values drops fully paid rows for negative amounts too. The statement runs
    // in the scratch database and reads PAGAM from the main one.
    const QString scaduti = "SELECT CODCLI,DITTA,SUM(PARTEAPERTA_VAL*FATTCONV) AS VALORE FROM PAGAM" +
                            principale + "WHERE " + condizioneScadenze +
                            " AND ABS(PAGATO)<>ABS(IMPORTO) AND SCADENZA<=? GROUP BY CODCLI,DITTA";
    if (scratch.hasTable(QStringLiteral("TMP_TABSTAT"))) {
        scratch.execute(QStringLiteral("DELETE FROM TMP_TABSTAT"), db::ExecuteMode::FailOnError);
        scratch.execute("INSERT INTO TMP_TABSTAT (CODCLI, DITTA, VALORE) " + scaduti,
                        db::ExecuteMode::FailOnError, {adesso});
    } else {
        QString into = scaduti;
        // This turns the query into one that creates the table, needed where TMP_TABSTAT does not
        // exist yet. The searched text must match the one in scaduti exactly, or nothing is
        // replaced and no table is made.
        into.replace(" AS VALORE FROM", " AS VALORE INTO TMP_TABSTAT FROM");
        scratch.execute(into, db::ExecuteMode::FailOnError, {adesso});
    }
    passo(avanzamento, 30);
    riportaValori(scratch, QStringLiteral("VORD"));
    passo(avanzamento, 50);
    // The overdue totals are already in VORD, so the work table can be reused for the next sums.
    scratch.execute(QStringLiteral("DELETE FROM TMP_TABSTAT"), db::ExecuteMode::FailOnError);
    passo(avanzamento, 60);
    // Takes the full amount, not the open part, and also counts rows whose DATPAG lies after now.
    scratch.execute("INSERT INTO TMP_TABSTAT (CODCLI, DITTA, VALORE) SELECT CODCLI,DITTA,SUM(IMPORTO_VAL*FATTCONV) AS "
                    "VALORE FROM PAGAM" + principale + "WHERE " + condizioneScadenze +
                        " AND (SCADENZA>? OR DATPAG > ?) GROUP BY CODCLI,DITTA",
                    db::ExecuteMode::FailOnError, {adesso, adesso});
    passo(avanzamento, 70);
    riportaValori(scratch, QStringLiteral("QFAT"));
    passo(avanzamento, 85);
    scratch.execute(QStringLiteral("DELETE FROM TMP_TABSTAT"), db::ExecuteMode::FailOnError);
    passo(avanzamento, 100);
}

}  // namespace ordivo::accounts
