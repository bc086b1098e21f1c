// The textile sampling and production extraction.
#include "statistics/textile/FTess_St_CampLogic.h"

#include "common/ProgramState.h"
#include "common/ctlSelExtraLogic.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

namespace ordivo::statistics {

namespace {

// Jet's IN clause sends a table name to another file, so a statement run on the main connection
// can write to the scratch file while reading the archive. jetText turns the path into a quoted
// literal.
QString nelloScratch(const QString& tabella, const QString& fileStampe)
{
    return tabella + QStringLiteral(" IN ") + db::jetText(fileStampe);
}

// The selected clients as a condition on `colonna`, their codes as parameters: the selection
// lives in the scratch file, read here so one statement serves either engine.
QString condizioneClienti(const QString& colonna, const QString& fileStampe,
                          QVariantList& parametri)
{
    // Codes are appended to `parametri` in the order of their question marks, so the caller must
    // add this text after every condition whose values are already in the list. Two codes on
    // C.CODICE give " AND C.CODICE IN (?,?)".
    db::Database stampe = db::Database::open(fileStampe);
    db::Recordset rs = stampe.openRecordset(
        QStringLiteral("SELECT DISTINCT CODCLI FROM APPO1 WHERE CODCLI IS NOT NULL"),
        db::RecordsetType::Snapshot);
    QStringList segni;
    for (; !rs.eof(); rs.moveNext()) {
        segni << QStringLiteral("?");
        parametri << rs.value(0).toString();
    }
    // An empty selection must match no client. IN () is not valid SQL, and leaving the condition
    // out would let every client through.
    if (segni.isEmpty())
        return QStringLiteral(" AND FALSE");
    return QStringLiteral(" AND ") + colonna + QStringLiteral(" IN (") + segni.join(u',') + u')';
}

// `ditte` goes into the statement as it stands, so it must be a result of RicavaDitteSelezionate,
// whose codes are already quoted. An empty text would leave IN without a list; CompilaTmpTessuti
// returns before that can happen.
QString condizioneDitte(const QString& colonna, const QString& ditte)
{
    return ditte == QLatin1String(kTutteLeDitte)
               ? QString()
               : QStringLiteral(" AND ") + colonna + QStringLiteral(" IN ") + ditte;
}

}  // namespace

QString RicavaDitteSelezionate(const QList<DittaSpuntata>& ditte)
{
    QStringList scelte;
    for (const DittaSpuntata& d : ditte)
        if (d.spuntata)
            scelte << db::jetText(d.codice);
    // Tested before the sizes are compared: with an empty firm list both counts are 0, and the
    // result would otherwise be the marker for all firms.
    if (scelte.isEmpty())
        return {};
    // The marker drops the firm condition altogether, so order rows whose firm is not in the list
    // are then extracted too.
    if (scelte.size() == ditte.size())
        return QLatin1String(kTutteLeDitte);
    return u'(' + scelte.join(u',') + u')';
}

// Each slot shows its letters when at least one row of the group has one of its RICHIESTA values,
// else a blank, so the positions stay fixed. A group with 'Tirelle' and 'Ordine' rows gives " -Tr-
// - -O".
QString EspressioneAzioni()
{
    const std::pair<const char*, const char*> slot[] = {
        {"'Tipo/c.c.'", "C"}, {"'Tirelle'", "Tr"}, {"'Tagli'", "Tg"}, {"'Pz./Tipo'", "P"},
        {"'Ordine','Disp. Ordine'", "O"}};
    QStringList parti;
    for (const auto& [valori, segno] : slot)
        parti << QStringLiteral("IIf(SUM(IIf(DETT_ORD.RICHIESTA IN (%1),1,0))<>0,'%2',' ')")
                     .arg(QLatin1String(valori), QLatin1String(segno));
    return parti.join(QStringLiteral(" & '-' & "));
}

void SvuotaSelezioneClienti(const QString& fileStampe)
{
    // Cleared before the file is opened, so the flag is down even when the delete throws.
    common::Appo1Raffronto = false;
    db::Database stampe = db::Database::open(fileStampe);
    stampe.execute(QStringLiteral("DELETE * FROM APPO1"), db::ExecuteMode::FailOnError);
}

void AggiungiSelezioneClienti(const QString& fileStampe, const QStringList& codici)
{
    common::Appo1Raffronto = false;
    db::Database stampe = db::Database::open(fileStampe);
    // One transaction for the whole list: a failing insert leaves none of these codes behind.
    db::Transaction tx(stampe);
    // A code already in the table is inserted again; condizioneClienti reads the codes with
    // DISTINCT, so repeats do no harm there.
    for (const QString& c : codici)
        stampe.execute(QStringLiteral("INSERT INTO APPO1 (CODCLI) VALUES (?)"),
                       db::ExecuteMode::FailOnError, {c});
    tx.commit();
}

EsitoTessCamp CompilaTmpTessuti(db::Database& main, const QString& fileStampe,
                                const SceltaTessCamp& s, const std::function<void(int)>& passo)
{
    // Leaves before the table is emptied, so the previous extraction is still there.
    if (s.ditte.isEmpty())
        return EsitoTessCamp::NessunaDitta;
    const auto avanza = [&](int n) {
        if (passo)
            passo(n);
    };
    const QString tabella = nelloScratch(QStringLiteral("TMP_TESSUTI"), fileStampe);
    // Opened on the main archive because the statements that write the scratch table run through
    // it.
    db::Transaction tx(main);
    main.execute(QStringLiteral("DELETE * FROM ") + tabella, db::ExecuteMode::FailOnError);
    avanza(1);
    // The season comes first in the list because its question mark comes first in the text; the
    // client codes follow.
    QVariantList parametri{s.stagione};
    QString sql = QStringLiteral("INSERT INTO ") + tabella
                  + QStringLiteral(" (CODCLI, SUBCODCLI, DITTA, AZIONI) SELECT VENDITE.CODCLI, "
                                   "VENDITE.SUBCODCLI, DETT_ORD.DITTA, ")
                  + EspressioneAzioni()
                  + QStringLiteral(" FROM DETT_ORD INNER JOIN VENDITE ON "
                                   "DETT_ORD.ID_KEY = VENDITE.ID_KEY WHERE VENDITE.STAGIONE = ?")
                  + condizioneDitte(QStringLiteral("DETT_ORD.DITTA"), s.ditte);
    if (s.soloSelezionati)
        sql += condizioneClienti(QStringLiteral("DETT_ORD.CODCLI"), fileStampe, parametri);
    sql += QStringLiteral(" GROUP BY VENDITE.CODCLI, VENDITE.SUBCODCLI, DETT_ORD.DITTA");
    main.execute(sql, db::ExecuteMode::FailOnError, parametri);
    avanza(2);
    // The completion adds rows beside the season's without looking for existing ones, and leaves
    // AZIONI unset. A client and firm with orders can therefore have both an extracted row and a
    // blank one.
    if (s.completa) {
        // A separate list, since these statements have no season parameter. The client codes are
        // their only parameters, so the same list serves the count and both inserts.
        QVariantList pc;
        const QString clienti =
            s.soloSelezionati ? condizioneClienti(QStringLiteral("C.CODICE"), fileStampe, pc)
                              : QString();
        // WHERE TRUE gives the client condition, which starts with AND, something to attach to.
        db::Recordset conta = main.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM CLIENTI AS C WHERE TRUE") + clienti,
            db::RecordsetType::Snapshot, pc);
        if (conta.eof() || conta.value(0).toInt() == 0) {
            // The season's rows stay: nothing to print, but what was extracted is kept.
            tx.commit();
            // `passo` has received 1 and 2 here, never 3.
            return EsitoTessCamp::NessunCliente;
        }
        const QString ditte = condizioneDitte(QStringLiteral("F.COD"), s.ditte);
        // A head and a client outside every group get a row per firm; a member only under
        // its head.
        main.execute(QStringLiteral("INSERT INTO ") + tabella
                         + QStringLiteral(" (CODCLI, DITTA) SELECT C.CODICE, F.COD FROM "
                                          "CLIENTI AS C, FORNIT AS F WHERE (C.CPG = TRUE OR "
                                          "Nz(C.INSEGNA,'') = '')")
                         + clienti + ditte,
                     db::ExecuteMode::FailOnError, pc);
        // The client condition applies to the head, so members follow their head; a selected
        // member whose head is not selected gets no row from either insert. A head with 2 members
        // and 3 firms gets 3 rows above and 6 here.
        main.execute(QStringLiteral("INSERT INTO ") + tabella
                         + QStringLiteral(" (CODCLI, SUBCODCLI, DITTA) SELECT C.CODICE, M.CODICE, "
                                          "F.COD FROM CLIENTI AS C, CLIENTI AS M, FORNIT AS F "
                                          "WHERE C.CPG = TRUE AND M.INSEGNA = C.INSEGNA AND "
                                          "Nz(M.CPG,FALSE) = FALSE")
                         + clienti + ditte,
                     db::ExecuteMode::FailOnError, pc);
    }
    tx.commit();
    // Told after the commit, so an exception from `passo` at this point cannot undo the
    // extraction.
    avanza(3);
    return EsitoTessCamp::Pronta;
}

QString TestoAgenzia(const QString& rag, const QString& ind, const QString& cap,
                     const QString& loc, const QString& pr)
{
    // The separators are written even when a field is empty. StampaTessCampProd looks for this
    // same "\r\n" pair.
    return rag + QStringLiteral("\r\n") + ind + QStringLiteral("\r\n") + cap + u' ' + loc + u' '
           + pr;
}

StampaOperazione StampaTessCampProd(const QString& stagione, const QString& intestazione)
{
    using common::FormulaTextLiteral;
    StampaOperazione op;
    op.report = QStringLiteral("tesscampprod.rpt");
    op.tabelleStampe = QStringLiteral("TMP_TESSUTI|");
    op.titolo = QStringLiteral("Scelte clienti campionature/produzione");
    QString testata = intestazione;
    // The heading goes into the report formula as one line: "Agenzia Nord\r\nVia Roma 1\r\n20100
    // Milano MI" becomes "Agenzia Nord - Via Roma 1 - 20100 Milano MI".
    testata.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
    op.formule = {{QStringLiteral("Titolo"), FormulaTextLiteral(op.titolo)},
                  {QStringLiteral("Stagione1"), FormulaTextLiteral(stagione)},
                  {QStringLiteral("Intestazione"), FormulaTextLiteral(testata)}};
    return op;
}

}  // namespace ordivo::statistics
