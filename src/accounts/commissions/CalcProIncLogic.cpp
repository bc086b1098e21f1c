// Commissions on collections: selection, formulas and the final marking.
#include "accounts/commissions/CalcProIncLogic.h"

#include "common/ArrotondaValore.h"
#include "common/CompletaData.h"
#include "common/EsisteNumeroDocumento.h"
#include "common/ctlSelExtraLogic.h"

#include "accounts/commissions/FF_ProvvLogic.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace ordivo::accounts {

// Turns one SceltaProvvInc into two parallel filters over PAGAM: a report formula in
// SelezioneProvvigioni, which StampaProvvigioniIncassate completes with file, title and formulas,
// and an SQL WHERE in MarcaProvvigioniSaldate. A condition changed in one must be changed in the
// other, or the rows marked differ from the rows printed. Marking has to follow the print: with
// checkRis false both filters skip rows whose PAGPROVSUB is filled, so rows once marked no longer
// select. The functions keep no state between calls.
QString MessaggioNonAutorizzato()
{
    return QStringLiteral("Non si possiede l'autorizzazione necessaria per \r"
                          "accedere correttamente a questa funzionalita'\r"
                          "Contattare l'amministratore.");
}

QList<VoceElenco> ElencoAgentiProvv(db::Database& db, bool limitato, const QString& codAgente)
{
    QString sql = QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI");
    QVariantList p;
    // The WHERE must be in place before ORDER BY is appended at the open. An unknown codAgente
    // gives an empty list, not an error.
    if (limitato) {
        sql += QStringLiteral(" WHERE CODAGE = ?");
        p << codAgente;
    }
    QList<VoceElenco> voci;
    for (db::Recordset rs = db.openRecordset(sql + QStringLiteral(" ORDER BY RAGSOC"),
                                             db::RecordsetType::Snapshot, p);
         !rs.eof(); rs.moveNext())
        voci.append({rs.value("CODAGE").toString(), rs.value("RAGSOC").toString()});
    return voci;
}

QStringList ElencoValuteProvv(db::Database& db)
{
    QStringList voci;
    for (db::Recordset rs = db.openRecordset(
             QStringLiteral("SELECT VALUTA FROM VALUTE WHERE TIPO = 'F' ORDER BY VALUTA"),
             db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        voci.append(rs.value(0).toString());
    return voci;
}

QString DescrizionePeriodo(int tipoScad)
{
    // Options 0 and 2 both filter on DATPAG and share the payment label; option 1 alone filters on
    // SCADENZA.
    return tipoScad == 1 ? QStringLiteral("Periodo di Riferimento ( Data Scadenza)")
                         : QStringLiteral("Periodo di Riferimento ( Data Pagamento )");
}

QString SelezioneProvvigioni(const SceltaProvvInc& s)
{
    const QString da = common::CreaFormulaData(s.da), a = common::CreaFormulaData(s.a);
    QString f;
    // Both ends of the period are included in all three options; option 0 also requires a non-zero
    // PAGATO.
    if (s.tipoScad == 0) {
        f = "{PAGAM.PAGATO} <> 0 AND {PAGAM.DATPAG} >= " + da + " AND {PAGAM.DATPAG} <= " + a;
    } else if (s.tipoScad == 1) {
        f = "{PAGAM.SCADENZA} >= " + da + " AND {PAGAM.SCADENZA} <= " + a;
        if (!s.pagAntic)
            f += QStringLiteral("AND {PAGAM.PAGATO} = 0 ");
    } else {
        f = "{PAGAM.DATPAG} >= " + da + " AND {PAGAM.DATPAG} <= " + a;
    }
    if (!s.checkRis)
        f += QStringLiteral(" AND isnull({PAGAM.PAGPROVSUB})");
    if (s.ditta)
        f += " AND {PAGAM.DITTA}= " + common::FormulaTextLiteral(s.codDitta) + " ";
    // Value 0 adds no condition, so rows with and without DATAPAG_PROVV_AGE are both kept.
    if (s.cmbProv == 1)
        f += QStringLiteral(" AND not isnull({PAGAM.DATAPAG_PROVV_AGE})");
    else if (s.cmbProv == 2)
        f += QStringLiteral(" AND isnull({PAGAM.DATAPAG_PROVV_AGE})");
    if (!s.tutti)
        f += " AND {PAGAM.AGENTE} = " + common::FormulaTextLiteral(s.codAgente);
    return f;
}

ImpostazioneStampa StampaProvvigioniIncassate(db::Database& db, const SceltaProvvInc& s)
{
    const auto testo = [](const QString& t) { return common::FormulaTextLiteral(t); };
    ImpostazioneStampa st;
    // Option 2 has its own report file, and the ExtTotCli formula further down is added for that
    // report alone.
    st.file = s.tipoScad == 2 ? QStringLiteral("clfattsald.rpt") : QStringLiteral("clprinc1.rpt");
    st.selezione = SelezioneProvvigioni(s);
    st.titolo = QStringLiteral("Stampa scadenze di pagamento dei clienti");
    st.formule = {
        {QStringLiteral("Ext_DescrPeriodo"),
         testo("Periodo dal " + s.da.toString("dd/MM/yyyy") + " al " + s.a.toString("dd/MM/yyyy"))},
        {QStringLiteral("ExtStampaProvvAge"), testo(s.chAge ? "S" : "N")},
        {QStringLiteral("ExtFattConv"),
         testo(common::FormattaNumeroFormula(float(common::RicavaFattoreConversione(db, s.valuta))))},
        {QStringLiteral("DescrValuta"), testo("Tutti gli importi sono espressi in " + s.valuta)},
        {QStringLiteral("ExtTipoScad"), testo(s.tipoScad == 1 ? "F" : "I")},
    };
    if (s.tipoScad == 2)
        st.formule.append({QStringLiteral("ExtTotCli"), testo("N")});
    return st;
}

// The result counts every row the filter matches; with checkRis true that takes in rows already
// marked "S".
int MarcaProvvigioniSaldate(db::Database& db, const SceltaProvvInc& s)
{
    // The print's own conditions, so that what is marked is what was printed.
    QString sql = QStringLiteral("UPDATE PAGAM SET PAGPROVSUB = 'S' WHERE ");
    // Parameters are positional, so each value must be appended in the order its ? enters the
    // text. With tipoScad 1, pagAntic false, checkRis false, ditta on for "01", cmbProv 0 and
    // tutti true, the text ends "SCADENZA >= ? AND SCADENZA <= ? AND PAGATO = 0 AND PAGPROVSUB IS
    // NULL AND DITTA = ?" and p holds da, a, "01".
    QVariantList p;
    if (s.tipoScad == 0)
        sql += QStringLiteral("PAGATO <> 0 AND DATPAG >= ? AND DATPAG <= ?");
    else if (s.tipoScad == 1)
        sql += QStringLiteral("SCADENZA >= ? AND SCADENZA <= ?") +
               (s.pagAntic ? QString() : QStringLiteral(" AND PAGATO = 0"));
    else
        sql += QStringLiteral("DATPAG >= ? AND DATPAG <= ?");
    // One append serves all three branches because each of them has exactly two date placeholders,
    // start first.
    p << s.da << s.a;
    if (!s.checkRis)
        sql += QStringLiteral(" AND PAGPROVSUB IS NULL");
    if (s.ditta) {
        sql += QStringLiteral(" AND DITTA = ?");
        p << s.codDitta;
    }
    if (s.cmbProv == 1)
        sql += QStringLiteral(" AND DATAPAG_PROVV_AGE IS NOT NULL");
    else if (s.cmbProv == 2)
        sql += QStringLiteral(" AND DATAPAG_PROVV_AGE IS NULL");
    if (!s.tutti) {
        sql += QStringLiteral(" AND AGENTE = ?");
        p << s.codAgente;
    }
    return db.execute(sql, db::ExecuteMode::FailOnError, p);
}

}  // namespace ordivo::accounts
