// Each correction is one transaction, asked for before it starts and with the archive's copy
// taken first: a refusal of the engine half-way leaves the archive as it was.
#include "tools/mendalo/FrmRepairLogicCorrezioni.h"

#include "tools/mendalo/FrmPrincLogic.h"
#include "tools/mendalo/FrmRepairLogicControlli.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

namespace ordivo::mendalo {

namespace {

// Deletes or relinks the rows picked in a data task's grid. Both public corrections go through the
// same gates in order: a selection, the user's Yes, then the guard's consent, and only after these
// does inUnaTransazione open the transaction. EN tasks change the picked rows through the
// recordset itself, while ENP tasks use each picked row only as a source of key values for a
// DELETE on the table. Progress is reported from inside the transaction, so a count shown there is
// not yet committed.
bool conferma(ui::Prompter& prompter, const QString& domanda)
{
    return prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation) == ui::vbYes;
}

// True means stop: the user has been told and the caller returns Nessuna.
bool nessunaSelezione(const Correzione& c, ui::Prompter& prompter)
{
    if (!c.selezione.isEmpty())
        return false;
    prompter.msgBox(QStringLiteral("Nessun record selezionato."), ui::vbInformation);
    return true;
}

// The callback is optional. It is called with 0 before the first row and then once after each, so
// three rows report 0, 1, 2, 3 of 3.
void avanza(const Correzione& c, int fatti)
{
    if (c.avanzamento)
        c.avanzamento(fatti, int(c.selezione.size()));
}

// Runs work in one transaction; an engine error undoes all of it and is shown.
EsitoCorrezione inUnaTransazione(const ContestoCorrezione& ctx, const std::function<void()>& work)
{
    // tx is gone before the handler runs, so no transaction stays open while the message waits for
    // the user. Only db::Error is turned into Annullata; other exceptions go on to the caller.
    try {
        db::Transaction tx(ctx.archivio);
        work();
        tx.commit();
        return EsitoCorrezione::Eseguita;
    } catch (const db::Error& e) {
        ctx.prompter.msgBox(QStringLiteral("Correzione non eseguita: nessun record è stato "
                                           "modificato.\r")
                                + QString::fromUtf8(e.what()),
                            ui::vbExclamation);
        return EsitoCorrezione::Annullata;
    }
}

}  // namespace

// With keys A and B, where A is 5 and B is null, testo is "TRUE AND A=? AND ISNULL(B) " and
// parametri holds just 5. A null needs its own condition, because "=" does not match NULL in SQL.
// The leading TRUE lets every condition start with AND; with no keys it stands alone and holds for
// every record, so chiavi must name at least one.
FiltroChiavi filtroChiavi(const QStringList& chiavi, const db::Recordset& riga)
{
    FiltroChiavi f{QStringLiteral("TRUE "), {}};
    for (const QString& chiave : chiavi) {
        const QVariant v = riga.value(chiave);
        if (v.isNull()) {
            f.testo += QStringLiteral("AND ISNULL(") + chiave + QStringLiteral(") ");
        } else {
            f.testo += QStringLiteral("AND ") + chiave + QStringLiteral("=? ");
            f.parametri << v;
        }
    }
    return f;
}

EsitoCorrezione GestisciCorrezioneEN(const ContestoCorrezione& ctx, const DatiTask& task,
                                     db::Recordset& righe, const Correzione& c)
{
    if (nessunaSelezione(c, ctx.prompter))
        return EsitoCorrezione::Nessuna;
    if (c.scelta == SceltaCorrezione::Elimina) {
        if (!conferma(ctx.prompter, QStringLiteral("Eliminare definitivamente i record "
                                                   "selezionati ?")))
            return EsitoCorrezione::Nessuna;
    } else {
        // Must stay ahead of the transaction: the value is later read with *c.collegato, which
        // needs a value to be there.
        if (c.scelta == SceltaCorrezione::Associa && !c.collegato) {
            ctx.prompter.msgBox(QStringLiteral("Nessun valore da associare ."),
                                ui::vbInformation);
            return EsitoCorrezione::Nessuna;
        }
        if (!conferma(ctx.prompter, QStringLiteral("Riassegnare i record selezionati ?")))
            return EsitoCorrezione::Nessuna;
    }
    if (!ctx.guardia.consenti(ctx.archivio, ctx.cartella, ctx.prompter))
        return EsitoCorrezione::Nessuna;
    const QString campo = task.parametro(2);
    // Associa writes the chosen entry's key, AssociaFisso the task's parameter 5 as text. One
    // value serves all the rows.
    const QVariant valore = c.scelta == SceltaCorrezione::Associa ? *c.collegato
                                                                   : QVariant(task.parametro(5));
    return inUnaTransazione(ctx, [&] {
        int fatti = 0;
        avanza(c, fatti);
        for (const db::Bookmark b : c.selezione) {
            // Makes the picked row the current one; the delete or the edit that follows acts on
            // the current row.
            righe.setBookmark(b);
            if (c.scelta == SceltaCorrezione::Elimina) {
                righe.deleteRecord();
            } else {
                righe.edit();
                righe.setValue(campo, valore);
                righe.update();
            }
            avanza(c, ++fatti);
        }
    });
}

EsitoCorrezione GestisciCorrezioneENP(const ContestoCorrezione& ctx, const DatiTask& task,
                                      db::Recordset& righe, const Correzione& c)
{
    if (nessunaSelezione(c, ctx.prompter))
        return EsitoCorrezione::Nessuna;
    if (!conferma(ctx.prompter,
                  QStringLiteral("Eliminare definitivamente i record selezionati ?")))
        return EsitoCorrezione::Nessuna;
    if (!ctx.guardia.consenti(ctx.archivio, ctx.cartella, ctx.prompter))
        return EsitoCorrezione::Nessuna;
    const QStringList chiavi = chiaviENP(task);
    return inUnaTransazione(ctx, [&] {
        int fatti = 0;
        avanza(c, fatti);
        for (const db::Bookmark b : c.selezione) {
            // The filter reads its key values from the current row, so the bookmark has to be set
            // first.
            righe.setBookmark(b);
            // A row whose records an earlier row removed deletes nothing more.
            const FiltroChiavi f = filtroChiavi(chiavi, righe);
            ctx.archivio.execute(QStringLiteral("DELETE FROM ") + task.parametro(1)
                                     + QStringLiteral(" WHERE ") + f.testo,
                                 db::ExecuteMode::FailOnError, f.parametri);
            avanza(c, ++fatti);
        }
    });
}

}  // namespace ordivo::mendalo
