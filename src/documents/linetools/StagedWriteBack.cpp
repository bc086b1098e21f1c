// Writing a staged document back to the main archive.
#include "documents/linetools/StagedWriteBack.h"

#include "documents/linetools/StagedHeader.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

namespace ordivo::documents {

namespace {

// Counted in the scratch file itself: a count through the archive names the file, and a
// statement naming a file is prepared afresh each time.
int stagedRows(db::Database& scratch, const StagedTables& t) {
    // COUNT gives one row even for an empty table, so the value is read without testing for the
    // end.
    db::Recordset rs = scratch.openRecordset("SELECT COUNT(*) FROM " + t.rows,
                                             db::RecordsetType::Snapshot);
    return rs.value(0).toInt();
}

// The staged rows are the document's, whatever key they were added with.
void claimStagedRows(db::Database& scratch, const StagedTables& t, qint32 id) {
    // In SQL a comparison with Null is not true, so the rows without a key need their own
    // condition. For document 42, rows keyed 0 or Null become 42, while those already at 42 are
    // not rewritten. This must run before writeBack, which copies the rows with the key they hold.
    scratch.execute("UPDATE " + t.rows + " SET ID_KEY=? WHERE ID_KEY<>? OR ID_KEY IS NULL",
                    db::ExecuteMode::FailOnError, {id, id});
}

// Nothing is deleted until the user has answered and the window's refusal, if it has one, has come
// back empty. Errors thrown here reach the handler in consolidateStaged.
EsitoChiusura deleteEmpty(db::Database& main, const StagedTables& t, qint32 id,
                          ui::Prompter& prompter, const WriteBackSteps& steps) {
    if (prompter.msgBox("Il documento è vuoto e verrà eliminato.\r\rProseguire ?",
                        ui::vbInformation + ui::vbYesNo, QString()) == ui::vbNo)
        return EsitoChiusura::Resta;
    if (id == 0) return EsitoChiusura::Eliminato;  // never stored: nothing to delete
    if (steps.deletionRefusal) {
        const QString why = steps.deletionRefusal(main);
        // Reported like any failed write, with the choice of closing without saving.
        if (!why.isEmpty()) throw ordivo::Error(0, why.toStdString());
    }
    // The rows, the header and the window's own deleting step share one transaction, so that step
    // must work through main and before the commit.
    db::Transaction tx(main);
    main.execute("DELETE * FROM " + t.rows + " WHERE ID_KEY=?", db::ExecuteMode::FailOnError,
                 {id});
    main.execute("DELETE * FROM " + t.header + " WHERE ID_KEY=?", db::ExecuteMode::FailOnError,
                 {id});
    if (steps.deleting) steps.deleting(main);
    tx.commit();
    return EsitoChiusura::Eliminato;
}

// Replaces the stored document as a whole: the header is edited in place and the rows are deleted
// and copied again. The staged rows must therefore be complete, as any row not staged is lost from
// the archive.
void writeBack(db::Database& main, db::Database& scratch, const db::Recordset& staged,
               const StagedTables& t, qint32 id, const WriteBackSteps& steps) {
    db::Transaction tx(main);
    db::Recordset stored = main.openRecordset("SELECT * FROM " + t.header + " WHERE ID_KEY=?",
                                              db::RecordsetType::Dynaset, {id});
    // Unlike storeStagedHeader, a header no longer in the archive is an error here and no new one
    // is added.
    if (stored.eof())
        throw db::Error(db::err::NoCurrentRecord,
                        "Il documento non è più presente in archivio.");
    stored.edit();
    copyHeaderFields(staged, stored);
    stored.update();
    if (steps.probe) steps.probe(1);
    main.execute("DELETE * FROM " + t.rows + " WHERE ID_KEY=?", db::ExecuteMode::FailOnError,
                 {id});
    if (steps.probe) steps.probe(2);
    // The old rows must already be gone, or the archive would hold both sets under the same key.
    main.copyRowsFrom(t.rows, scratch);
    // Runs after the copy, so it finds the new rows in main, and before the commit, so its changes
    // are kept or dropped with the document.
    if (steps.posting) steps.posting(main);
    if (steps.probe) steps.probe(3);
    tx.commit();
}

}  // namespace

// Neither asks the user nor catches errors: they go to the caller. With no rows staged, the
// archive keeps the header and loses its rows, as the test for an empty document is made only in
// consolidateStaged.
void writeBackStaged(db::Database& main, db::Database& scratch, const StagedTables& tables,
                     qint32 idDocumento, const WriteBackSteps& steps) {
    claimStagedRows(scratch, tables, idDocumento);
    writeBack(main, scratch, stagedHeader(scratch, tables.header), tables, idDocumento, steps);
}

// Uses the header the caller already holds instead of opening the staged one from the scratch
// table.
void writeBackStaged(db::Database& main, db::Database& scratch, const db::Recordset& staged,
                     const StagedTables& tables, qint32 idDocumento,
                     const WriteBackSteps& steps) {
    claimStagedRows(scratch, tables, idDocumento);
    writeBack(main, scratch, staged, tables, idDocumento, steps);
}

EsitoChiusura consolidateStaged(db::Database& main, db::Database& scratch,
                                const StagedTables& tables, qint32 idDocumento,
                                ui::Prompter& prompter, const WriteBackSteps& steps) {
    try {
        // Only the rows decide: a document with a filled header but no rows is treated as empty.
        // The count is inside the try, so its failure leads to the same question as a failed
        // write.
        if (stagedRows(scratch, tables) == 0)
            return deleteEmpty(main, tables, idDocumento, prompter, steps);
        // Runs on the scratch database, outside the transaction on main. After a failed write the
        // rows stay claimed, and a second attempt finds nothing left to change.
        claimStagedRows(scratch, tables, idDocumento);
        writeBack(main, scratch, stagedHeader(scratch, tables.header), tables, idDocumento,
                  steps);
        return EsitoChiusura::Chiudi;
    } catch (const ordivo::Error& e) {
        const QString why = QString::fromUtf8(e.what());
        // The second button, No, is the default, so a hasty Enter keeps the window open with the
        // staged changes still there.
        const int answer = prompter.msgBox(
            "Attenzione !!! Non è stato possibile salvare il documento !\r\r" + why +
                "\r\rChiudere senza salvare le modifiche ?",
            ui::vbInformation + ui::vbYesNo + ui::vbDefaultButton2, QString());
        // NonSalvato tells the window to close although nothing was stored, as distinct from
        // Chiudi after a completed write.
        return answer == ui::vbYes ? EsitoChiusura::NonSalvato : EsitoChiusura::Resta;
    }
}

}  // namespace ordivo::documents
