// The invoice's numbering and types.
#include "documents/invoices/FDettFatLogicNumerazione.h"

#include "documents/linetools/StagedHeader.h"

#include "common/IncrementaCodice.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/settings/ProfileFile.h"

namespace ordivo::documents {

namespace {

// SalvaTestata writes the counter under this section and the key "Num", and numeroFatturaProposto
// reads it back from there, so both must keep the same names.
const char* kSezioneAgenzia = "UltProgFatAgenzia";

// Null and empty text count as the same.
QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// The firm's counter follows a higher number of an invoice or debit note of that firm alone.
void avanzaContatoreDitta(db::Database& main, const QString& ditta, const QString& numero) {
    db::Recordset firm = main.openRecordset("SELECT ULTFAT FROM FORNIT WHERE COD=?",
                                            db::RecordsetType::Snapshot, {ditta});
    // The counter moves only forward: an unknown firm, or a number that does not advance ULTFAT,
    // leaves it as it is.
    if (firm.eof() || !common::numberAdvancesCounter(text(firm.value("ULTFAT")), numero)) return;
    main.execute("UPDATE FORNIT SET ULTFAT=? WHERE COD=?", db::ExecuteMode::FailOnError,
                 {numero, ditta});
}

}  // namespace

// The order must match TipoFattura, since TIPOFAT stores the position: index 1 is the credit note,
// index 4 the pro-forma.
QStringList tipiDocumentoFattura() {
    return {"Fattura", "Nota Credito", "Nota di debito", "Fattura accompagnatoria", "Pro Forma"};
}

// True only when exactly one of the two types is the credit note: 0 to 1 or 1 to 3 changes the
// sign, 0 to 2 or 1 to 1 does not.
bool cambiaSegnoRighe(int tipoPrima, int tipoDopo) {
    return (tipoPrima == NotaCredito) != (tipoDopo == NotaCredito);
}

// Only reads the counters. They move in SalvaTestata, so a proposal that is abandoned uses up no
// number.
QString numeroFatturaProposto(db::Database& main, bool multiDitta, int tipo, const QString& ditta,
                              const QString& numeroAttuale, const QString& datiIni) {
    // With several firms the agency's number replaces even one already filled in.
    if (multiDitta) {
        if (tipo == ProForma) return numeroAttuale;
        const QString counter =
            settings::ProfileFile(datiIni).readString(kSezioneAgenzia, "Num", QString(), 10);
        return common::IncrementaCodice(counter.trimmed());
    }
    // With one firm a number already present wins over the proposal.
    if (ditta.isEmpty() || !numeroAttuale.isEmpty()) return numeroAttuale;
    db::Recordset firm = main.openRecordset("SELECT ULTFAT FROM FORNIT WHERE COD=?",
                                            db::RecordsetType::Snapshot, {ditta});
    if (firm.eof()) return numeroAttuale;
    return common::IncrementaCodice(text(firm.value("ULTFAT")).trimmed());
}

// The archive is committed first, then the agency counter, then the staged keys, so an error while
// storing reaches neither the counter nor the staging.
qint32 SalvaTestata(db::Database& main, db::Database& scratch, qint32 idFattura,
                    const QString& datiIni) {
    db::Recordset staged = stagedHeader(scratch, "FATTURE");
    const QString numero = text(staged.value("NUMFAT"));
    const int tipo = staged.value("TIPOFAT").toInt();
    const bool multiDitta = text(staged.value("PIUDITTE")) == QLatin1String("S");
    qint32 key = 0;
    {
        db::Transaction tx(main);
        key = storeStagedHeader(main, staged, "FATTURE", idFattura);
        // Credit notes and pro-formas leave the firm's ULTFAT alone. For the other types it moves
        // in the header's own transaction, so number and counter are stored together.
        if (!multiDitta && tipo != NotaCredito && tipo != ProForma)
            avanzaContatoreDitta(main, text(staged.value("CODDITTA")), numero);
        tx.commit();
    }
    // Closed before the UPDATE on the same scratch table; the values still needed were copied into
    // locals above.
    staged.close();
    // The agency's counter takes the number as it is, lower or not.
    if (multiDitta && tipo != ProForma)
        settings::ProfileFile(datiIni).update(kSezioneAgenzia, "Num",
                                              [&](const QString&) { return numero; });
    db::Transaction tx(scratch);
    // No WHERE is needed because the staging holds one invoice. Header and rows change together,
    // or the rows could no longer be found by the header's key.
    scratch.execute("UPDATE FATTURE SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    scratch.execute("UPDATE DETT_FAT SET ID_KEY=?", db::ExecuteMode::FailOnError, {key});
    tx.commit();
    return key;
}

void RiportaNumeroData(db::Database& main, db::Database& scratch, qint32 idFattura,
                       const QString& numero, const QDate& data, int tipoPrima, int tipoDopo) {
    {
        // Each database has its own transaction. The archive goes first, so a failure there leaves
        // the staging untouched.
        db::Transaction tx(main);
        main.execute("UPDATE DETT_ORD SET NUMFAT=?, DATAFAT=? WHERE ID_FAT=?",
                     db::ExecuteMode::FailOnError, {numero, data, idFattura});
        main.execute("UPDATE PAGAM SET NUMFAT=?, DATFAT=? WHERE ID_FAT=?",
                     db::ExecuteMode::FailOnError, {numero, data, idFattura});
        tx.commit();
    }
    db::Transaction tx(scratch);
    // The flip is relative to the present sign: QTA 5 and QOMAG 1 become -5 and -1, and a second
    // call with the same types would turn them back. Call it once for each change of type.
    if (cambiaSegnoRighe(tipoPrima, tipoDopo)) {
        scratch.execute("UPDATE DETT_FAT SET QTA=-QTA, QOMAG=-QOMAG WHERE ID_KEY=?",
                        db::ExecuteMode::FailOnError, {idFattura});
    }
    scratch.execute("UPDATE DETT_FAT SET NUMFAT=?, DATA=? WHERE ID_KEY=?",
                    db::ExecuteMode::FailOnError, {numero, data, idFattura});
    scratch.execute("UPDATE DETT_ORD SET NUMFAT=?, DATAFAT=? WHERE ID_FAT=?",
                    db::ExecuteMode::FailOnError, {numero, data, idFattura});
    tx.commit();
}

}  // namespace ordivo::documents
