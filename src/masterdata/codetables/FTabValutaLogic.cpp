// Currency checks, renames and deletions.
#include "masterdata/codetables/FTabValutaLogic.h"

#include "common/EsisteNumeroDocumento.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Convert.h"

#include <cmath>

namespace ordivo::masterdata {

namespace {

// The result is false on purpose: a check can show its message and refuse in one return statement.
bool rifiuta(ui::Prompter& prompter, const QString& messaggio, const QString& titolo = {}) {
    prompter.msgBox(messaggio, ui::vbInformation, titolo);
    return false;
}

// The table name is joined into the SQL because a parameter cannot stand for a table, so pass only
// names from the code; the currency itself is bound. One row is enough to answer, hence TOP 1.
bool usataDa(db::Database& db, const QString& tabella, const QString& valuta) {
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT TOP 1 VALUTA FROM ") + tabella + QStringLiteral(" WHERE VALUTA = ?"),
        db::RecordsetType::Snapshot, {valuta});
    return !rs.eof();
}

// Every table of the archive, but the currencies themselves, that names a currency.
QStringList tabelleConValuta(db::Database& db) {
    // Tables are found by their VALUTA column, not from a fixed list, so a table that gains such a
    // column takes part in renames with no change here.
    QStringList tabelle;
    for (const QString& t : db.tableNames()) {
        // The currency's own row gets its new name from the recordset update in SalvaValuta, so
        // VALUTE stays out of the list.
        if (t.compare(QLatin1String("VALUTE"), Qt::CaseInsensitive) == 0) continue;
        if (db.tableDef(t).field(QStringLiteral("VALUTA"))) tabelle << t;
    }
    return tabelle;
}

}  // namespace

QString QueryValute() {
    // 'R' sorts after the empty text, so DESC brings the reference currency to the top. TIPO holds
    // F or V as CopiaDatiValuta writes it, which puts fixed rates before variable ones.
    return QStringLiteral("SELECT *,IIF(RIF,'R','') AS RIFERIMENTO FROM VALUTE ORDER BY "
                          "IIF(RIF,'R','') DESC,TIPO,VALUTA");
}

// The first failed check ends the work, so the user sees one message at a time. Nothing is written
// here.
bool ControllaDatiValuta(const DatiValuta& dati, bool tipoAbilitato,
                         const QString& valutaRiferimento, ui::Prompter& prompter) {
    if (dati.descrizione.trimmed().isEmpty())
        return rifiuta(prompter, QStringLiteral("Occorre specificare la descrizione."));
    // Any number passes, even a negative or fractional one; CopiaDatiValuta turns it into a whole,
    // positive count.
    if (!vb::parseNumber(dati.decimali))
        return rifiuta(prompter, QStringLiteral("Numero decimali non valido."));
    const auto fattore = vb::parseNumber(dati.conversione.trimmed());
    if (!fattore)
        return rifiuta(prompter, QStringLiteral("Il fattore di conversione deve essere numerico."));
    if (*fattore == 0)
        return rifiuta(prompter, QStringLiteral("Il fattore di conversione non puo' essere nullo."));
    // The question is put only while the type can still be changed, so saving a currency whose
    // type is already locked does not ask again.
    if (tipoAbilitato && dati.fisso &&
        prompter.msgBox(QStringLiteral("Attenzione!!! Si e' scelto di impostare la valuta con "
                                       "cambio fisso....\rNon sara' piu' possibile modificare "
                                       "il fattore di conversione ....Proseguire ?"),
                        ui::vbInformation + ui::vbYesNo) == ui::vbNo)
        return false;
    // The factor is the value of one unit in the reference currency, so 1.5 is refused for the
    // reference currency itself and accepted for another.
    if (dati.descrizione == valutaRiferimento && *fattore != 1)
        return rifiuta(prompter,
                       QStringLiteral("Il fattore di conversione rappresenta il valore espresso ") +
                           "nella valuta del listino principale di una quantita' unitaria " +
                           "di una determinata valuta. Quindi quello della valuta del listino " +
                           "principale deve essere necessariamente pari ad 1 !!!");
    return true;
}

// The row must already be in edit or add mode: this only fills the fields, and the update in
// SalvaValuta stores them.
void CopiaDatiValuta(db::Recordset& rs, const DatiValuta& dati, const QDate& oggi) {
    rs.setValue(QStringLiteral("TIPO"), dati.fisso ? "F" : "V");
    rs.setValue(QStringLiteral("DATA_MOD"), oggi);
    rs.setValue(QStringLiteral("VALUTA"), dati.descrizione);
    // The fallback of 1 serves only text that is not a number, which ControllaDatiValuta has
    // already refused.
    rs.setValue(QStringLiteral("CONV"), vb::parseNumber(dati.conversione.trimmed()).value_or(1));
    const double decimali = std::abs(vb::parseNumber(dati.decimali).value_or(0));
    // With the default rounding mode halves go to the even number: "-2" is stored as 2, "2.5" as 2
    // and "3.5" as 4.
    rs.setValue(QStringLiteral("NDEC"), int(std::nearbyint(decimali)));
    rs.setValue(QStringLiteral("SIMBOLO"), dati.simbolo);
}

// An empty vecchioNome means a new currency, which no other table can name yet. A change of letter
// case alone skips the duplicate search, since that search could find the currency's own row.
void SalvaValuta(db::Database& db, db::Recordset& rs, const QString& vecchioNome,
                 const QString& nuovoNome) {
    // The archive does not hold the name unique: two currencies of one name would merge.
    if (vecchioNome.compare(nuovoNome, Qt::CaseInsensitive) != 0 &&
        usataDa(db, QStringLiteral("VALUTE"), nuovoNome))
        throw db::Error(db::err::DuplicateKey,
                        QStringLiteral("La valuta %1 esiste già.").arg(nuovoNome));
    db::Transaction tx(db);
    rs.update();
    // This comparison does respect case, so a change from "eur" to "EUR" is still carried into the
    // other tables.
    if (!vecchioNome.isEmpty() && vecchioNome != nuovoNome) {
        for (const QString& tabella : tabelleConValuta(db))
            db.execute(QStringLiteral("UPDATE [") + tabella +
                           QStringLiteral("] SET VALUTA = ? WHERE VALUTA = ?"),
                       db::ExecuteMode::FailOnError, {nuovoNome, vecchioNome});
    }
    tx.commit();
}

// The recordset must stand on the currency to delete. The name is read first because the later
// checks and the clients' update need it.
bool EliminaValuta(db::Database& db, db::Recordset& rs, ui::Prompter& prompter) {
    const QString valuta = rs.value(QStringLiteral("VALUTA")).toString();
    const QString titolo = QStringLiteral("Attenzione");
    if (rs.value(QStringLiteral("RIF")).toBool())
        return rifiuta(prompter, QStringLiteral("Impossibile eliminare la valuta di riferimento."),
                       titolo);
    if (usataDa(db, QStringLiteral("LISTINI"), valuta))
        return rifiuta(prompter,
                       QStringLiteral("Impossibile eliminare la definizione di questa valuta "
                                      "perche' e' utilizzata nei listini."),
                       titolo);
    if (common::VerificaValutaUsata(db, valuta))
        return rifiuta(prompter,
                       QStringLiteral("Impossibile eliminare la definizione di questa valuta "
                                      "perche' e' utilizzata negli ordini o fatture."),
                       titolo);
    // The answer is kept because it decides twice: whether to ask the user, and whether the
    // clients must be updated.
    const bool clienti = usataDa(db, QStringLiteral("CLIENTI"), valuta);
    if (clienti &&
        prompter.msgBox(QStringLiteral("La valuta che si intende eliminare e' impostata come "
                                       "preferita su alcuni clienti.\rEliminandola la valuta "
                                       "preferita di questi verra' impostata su quella del "
                                       "listino principale.Proseguire ?"),
                        ui::vbInformation + ui::vbYesNo) == ui::vbNo)
        return false;
    // The transaction opens only after the question is answered, so none is held while the message
    // waits for the user.
    db::Transaction tx(db);
    // Clients move before the row goes, and both steps share the commit, so no client is left with
    // a deleted currency.
    if (clienti)
        db.execute(QStringLiteral("UPDATE CLIENTI SET VALUTA = ? WHERE VALUTA = ?"),
                   db::ExecuteMode::FailOnError, {common::RicavaValutaRiferimento(db), valuta});
    rs.deleteRecord();
    tx.commit();
    return true;
}

}  // namespace ordivo::masterdata
