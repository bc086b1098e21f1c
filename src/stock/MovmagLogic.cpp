// The register of stock documents: list, filter, deletion and print selection.
#include "stock/MovmagLogic.h"

#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Dates.h"

namespace ordivo::stock {

namespace {

// Turns the register's sort and filter choices into SQL text and the print choices into a report
// selection, and deletes a document with its rows. The condition built by CondizioneFiltro is
// bare, without WHERE, which is the form QueryCaricadati takes. A header in MOVMAG and its rows in
// DETT_MAG are tied by one key, which both the posted check and the deletion read from the list's
// current record. No state is kept here: sort, filter and recordset all belong to the caller.
QString dataFormula(const QDate& d) {
    return QStringLiteral("%1,%2,%3").arg(d.year()).arg(d.month()).arg(d.day());
}

}  // namespace

// Starting from column 0 with an empty direction, a click on column 0 gives "ASC": empty sorts as
// "DESC", so the order really turns over. A click on column 5 then sorts by NDOC, still "ASC".
void ClickIntestazione(Ordinamento& o, int colonna) {
    if (colonna != o.colonna) {
        o.colonna = colonna;
        return;
    }
    o.direzione = o.direzione == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

QString QueryCaricadati(const QString& filtro, const Ordinamento& o) {
    QString sql = QStringLiteral("SELECT * FROM MOVMAG");
    if (!filtro.isEmpty()) sql += QStringLiteral(" WHERE ") + filtro;
    // An index outside 0..12 falls back to column 0, CAUS, so the lookup in kCampiMovmag stays
    // within its bounds.
    const int c = o.colonna >= 0 && o.colonna < kColonneMovmag ? o.colonna : 0;
    return sql + QStringLiteral(" ORDER BY ") + QLatin1String(kCampiMovmag[c]) + u' ' +
           (o.direzione.isEmpty() ? QStringLiteral("DESC") : o.direzione);
}

EsitoFiltro CondizioneFiltro(const FiltroMovmag& f) {
    EsitoFiltro e;
    if (f.tipo == TipoFiltro::NumeroAnno) {
        bool intero = false;
        const int anno = f.anno.trimmed().toInt(&intero);
        // The number is checked before the year, so with both boxes empty the message is the one
        // about the number.
        if (f.numero.trimmed().isEmpty()) e.messaggio = QString::fromUtf8(kNumeroObbligatorio);
        else if (!intero) e.messaggio = QString::fromUtf8(kAnnoObbligatorio);
        if (!e.messaggio.isEmpty()) {
            e.ok = false;
            return e;
        }
        // Both values go into one arg call, which replaces the markers in a single pass: a number
        // that itself contains "%2" is left as typed.
        e.condizione = QStringLiteral("NDOC = %1 AND YEAR(DATADOC) = %2")
                           .arg(db::jetText(f.numero), QString::number(anno));
        return e;
    }
    e.condizione = f.tipo == TipoFiltro::Cliente ? QStringLiteral("CF = 'C'")
                                                 : QStringLiteral("CF = 'F'");
    const std::optional<QDate> dal = dataDaTesto(f.dal), al = dataDaTesto(f.al);
    // The period counts only when both boxes hold a date. With one blank or unreadable the
    // condition stays at the client or firm kind, and no message is given.
    if (dal && al) {
        const QString campo = f.dataDocumento ? QStringLiteral("datadoc") : QStringLiteral("data");
        e.condizione += QStringLiteral(" AND %1>=%2 and %1 <=%3")
                            .arg(campo, db::jetDate(*dal), db::jetDate(*al));
    }
    if (!f.causale.isEmpty()) e.condizione += QStringLiteral(" AND CAUS = ") + db::jetText(f.causale);
    return e;
}

QString NomeControparte(db::Database& db, const QString& cf, const QString& cod) {
    // The two tables name their code field differently, CODICE and COD. Any cf other than "C" is
    // looked up among the firms.
    const QString sql = cf == u"C" ? QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE=?")
                                   : QStringLiteral("SELECT RAGSOC FROM FORNIT WHERE COD=?");
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, {cod});
    return rs.eof() ? QString() : testo(rs.value(0));
}

bool DocumentoContabilizzato(db::Database& db, const db::Recordset& header) {
    // A posted header settles the answer without a query; otherwise one posted row is enough.
    if (testo(header.value("STATO")) == u"S") return true;
    return !db.openRecordset(QStringLiteral("SELECT TOP 1 STATO FROM DETT_MAG WHERE ") +
                                 condizioneChiave() + QStringLiteral(" AND STATO='S'"),
                             db::RecordsetType::Snapshot, valoriChiave(chiaveDi(header)))
                .eof();
}

EsitoElimina EliminaDocumento(db::Database& db, db::Recordset& lista, ui::Prompter& prompter,
                              const WriteProbe& p) {
    if (!lista.isOpen() || lista.eof() || lista.bof()) return EsitoElimina::Nessuno;
    // A posted document gets an extra question first. Answering No ends here, while Yes still
    // leads to the ordinary confirmation below.
    if (DocumentoContabilizzato(db, lista) &&
        prompter.msgBox(QString::fromUtf8(kDomandaContabilizzati), ui::vbYesNo,
                        QStringLiteral("Attenzione")) == ui::vbNo)
        return EsitoElimina::Rinunciato;
    if (prompter.msgBox(QString::fromUtf8(kConfermaEliminaDoc), ui::vbOKCancel,
                        QStringLiteral("Attenzione")) != ui::vbOK)
        return EsitoElimina::Rinunciato;
    // The key is copied before anything is deleted, because the rows are found by it and the
    // header it comes from is about to go.
    const ChiaveDoc chiave = chiaveDi(lista);
    {
        // Rows and header go together: leaving this block by an exception skips the commit, so
        // neither deletion is kept.
        db::Transaction tx(db);
        probe(p, 1);
        db.execute(QStringLiteral("DELETE FROM DETT_MAG WHERE ") + condizioneChiave(),
                   db::ExecuteMode::FailOnError, valoriChiave(chiave));
        probe(p, 2);
        lista.deleteRecord();
        tx.commit();
    }
    return EsitoElimina::Eliminato;
}

QString SelezioneStampaMovmag(const StampaMovmag& s) {
    const QString campo = s.dataDocumento ? QStringLiteral("{MOVMAG.DATADOC}")
                                          : QStringLiteral("{MOVMAG.DATA}");
    // Both ends are included. For 5 to 31 March 2024 on the registration date this gives
    // {MOVMAG.DATA} >= Date(2024,3,5) and {MOVMAG.DATA} <= Date(2024,3,31).
    QString sel = QStringLiteral("%1 >= Date(%2) and %1 <= Date(%3)")
                      .arg(campo, dataFormula(s.dal), dataFormula(s.al));
    if (s.singolaCausale && !s.causale.isEmpty())
        sel += QStringLiteral(" AND {MOVMAG.CAUS} =") + common::FormulaTextLiteral(s.causale);
    if (s.soloClienti) sel += QStringLiteral(" and {MOVMAG.CF} ='C'");
    if (s.soloFornitori) sel += QStringLiteral(" and {MOVMAG.CF} ='F'");
    return sel;
}

QString FormulaPeriodo(const QDate& dal, const QDate& al) {
    // The single quotes belong to the result: they make it a text literal in the report's formula
    // language.
    return QStringLiteral("'Periodo dal %1 al %2'")
        .arg(dal.toString(QStringLiteral("dd/MM/yyyy")), al.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace ordivo::stock
