// The recipients of a mailing: imports from the client archive, removal and the typed check.
#include "correspondence/FTesti_ClientiLogicDestinatari.h"

#include "platform/db/Database.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <exception>

namespace ordivo::correspondence {

namespace {

// Changes the recipient rows in VOZIVURICA and supplies the SQL, field names and column widths
// that the page needs, without touching a widget. Imports copy rows from the main archive into the
// scratch database with a single INSERT ... SELECT, clients by way of the code table FILTRODOC and
// contacts by client code. The functions that write rows share one convention: they catch engine
// errors, show them through the prompter and return false, and true tells the caller to refresh.
// Questions to the user come before the first write.
const QString kCr = QStringLiteral("\r");

void erroreMotore(ui::Prompter& prompter, const std::exception& e) {
    prompter.msgBox(QString::fromUtf8(e.what()), ui::vbCritical);
}

// The index is the grid column. SqlDestinatari puts these names straight into its statement, so
// they must remain fixed text from this table.
const char* const kCampiGriglia[] = {"CODICE", "RAGIONE_SOCIALE", "EMAIL", "FAX"};

}  // namespace

// Works in two stages: FILTRODOC is refilled and committed first, then joined with CLIENTI of the
// main archive. If the second stage fails, no recipient is added but FILTRODOC keeps the new
// codes.
bool ImportaClienti(ui::Prompter& prompter, db::Database& lavoro, const QString& principale,
                    const QStringList& codici, const std::function<void()>& riscriviFiltro) {
    try {
        {
            // Clearing and refilling go together: if one insert fails, the rollback brings the
            // former codes back. The block ends the transaction before the callback and the join
            // use the table.
            db::Transaction tx(lavoro);
            lavoro.execute(QStringLiteral("DELETE FROM FILTRODOC"), db::ExecuteMode::FailOnError);
            for (const QString& codice : codici)
                lavoro.execute(QStringLiteral("INSERT INTO FILTRODOC (CODCLI) VALUES (?)"),
                               db::ExecuteMode::FailOnError, {codice});
            tx.commit();
        }
        // The callback is optional, and an empty std::function tests false. It runs after the
        // commit and before the join, so what it writes to FILTRODOC decides which clients are
        // added.
        if (riscriviFiltro) riscriviFiltro();
        // One statement: the clients are all added or none is.
        lavoro.execute(
            QStringLiteral("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, DENOMINAZIONE, "
                           "INDIRIZZO, CAP, LOCALITA, PROVINCIA, STATO, TELEFONO, TELEFONO2, FAX, "
                           "EMAIL, COD_ASSEGNATO, CONTATTO) "
                           "SELECT TC.CODICE AS CODICE,TC.RAGSOC AS RAGIONE_SOCIALE,"
                           "TC.DENOMINAZIONE AS DENOMINAZIONE,TC.INDIR AS INDIRIZZO,TC.CAP AS CAP,"
                           "TC.LOC AS LOCALITA,TC.PROV AS PROVINCIA,TC.STATO AS STATO,"
                           "TC.TEL_UF AS TELEFONO,TC.TEL_AB AS TELEFONO2,TC.FAX AS FAX,"
                           "TC.EMAIL AS EMAIL,TC.COD_ASSEGNATO AS COD_ASSEGNATO,"
                           "TC.CONTATTO AS CONTATTO FROM (SELECT * FROM CLIENTI IN ") +
                db::jetText(principale) +
                QStringLiteral(") TC INNER JOIN FILTRODOC ON TC.CODICE=FILTRODOC.CODCLI"),
            db::ExecuteMode::FailOnError);
        // Also reached when no code matched, since the inner join drops unknown codes without an
        // error.
        return true;
    } catch (const std::exception& e) {
        erroreMotore(prompter, e);
        return false;
    }
}

bool ImportaContatti(ui::Prompter& prompter, db::Database& lavoro, const QString& principale,
                     const QStringList& codiciSelezionati) {
    // An empty selection means every listed client, but only after the user agrees below.
    const bool tutti = codiciSelezionati.isEmpty();
    if (tutti) {
        if (lavoro.openRecordset(QStringLiteral("SELECT COUNT(*) FROM VOZIVURICA"),
                                 db::RecordsetType::Snapshot)
                .value(0)
                .toInt() == 0)
            return false;
        if (prompter.msgBox(QStringLiteral("Nessun destinatario selezionato.") + kCr + kCr +
                                QStringLiteral("Si desidera considerare tutti quelli visualizzati ?"),
                            ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return false;
    }
    const int risposta = prompter.msgBox(
        QStringLiteral("Includere tutti i contatti ") +
            (tutti ? QString() : QStringLiteral("dei destinatari selezionati")) +
            QStringLiteral(" ?") + kCr + kCr +
            QStringLiteral("NB. Rispondendo [NO] verranno inclusi solo i contatti predefiniti."),
        ui::vbYesNoCancel | ui::vbInformation);
    // Yes and No both go on and differ only in the PREDEFINITO condition; Cancel leaves before
    // anything is written.
    if (risposta == ui::vbCancel) return false;
    QVariantList parametri;
    QString condizione;
    if (tutti) {
        // Contact rows carry their client's code in CODICE, so a client can be listed several
        // times; IN still yields each contact once per import.
        condizione = QStringLiteral("COD_DITTA IN (SELECT DISTINCT CODICE FROM VOZIVURICA)");
    } else {
        // One placeholder for each code keeps the values out of the SQL text: two codes give
        // "COD_DITTA IN (?,?)" with two parameters in the same order.
        QStringList segnaposti;
        for (const QString& codice : codiciSelezionati) {
            segnaposti << QStringLiteral("?");
            parametri << codice;
        }
        condizione = QStringLiteral("COD_DITTA IN (") + segnaposti.join(u',') + u')';
    }
    try {
        // With two selected clients and the answer No, the filter is TIPO='C' AND PREDEFINITO AND
        // COD_DITTA IN (?,?). Contacts already listed are not checked, so importing them again
        // adds them again.
        lavoro.execute(
            QStringLiteral("INSERT INTO VOZIVURICA (CODICE, RAGIONE_SOCIALE, INDIRIZZO, CAP, "
                           "LOCALITA, PROVINCIA, TELEFONO, TELEFONO2, FAX, EMAIL, EXTRA1) "
                           "SELECT COD_DITTA AS CODICE,NOMINATIVO AS RAGIONE_SOCIALE,INDIRIZZO,"
                           "CAP,LOCALITA,PROV AS PROVINCIA,TEL AS TELEFONO,CELL AS TELEFONO2,FAX,"
                           "EMAIL,ID_CONTATTO AS EXTRA1 FROM CONTATTI_DITTE IN ") +
                db::jetText(principale) + QStringLiteral(" WHERE TIPO='C' ") +
                (risposta == ui::vbNo ? QStringLiteral(" AND PREDEFINITO ") : QString()) +
                QStringLiteral(" AND ") + condizione,
            db::ExecuteMode::FailOnError, parametri);
        // Reached whenever the statement ran, even if no contact matched; the reload then shows
        // the same list.
        return true;
    } catch (const std::exception& e) {
        erroreMotore(prompter, e);
        return false;
    }
}

bool RimuoviDestinatari(ui::Prompter& prompter, db::Database& lavoro, db::Recordset& destinatari,
                        const QList<db::Bookmark>& selezionati) {
    // Nothing to remove, so no question is asked.
    if (destinatari.recordCount() == 0) return false;
    try {
        if (selezionati.isEmpty()) {
            if (prompter.msgBox(QStringLiteral("Nessun destinatario selezionato.") + kCr +
                                    QStringLiteral("Eliminare tutti quelli visualizzati ?"),
                                ui::vbYesNo | ui::vbInformation) != ui::vbYes)
                return false;
            // A single statement is all or nothing by itself, so this branch opens no transaction.
            lavoro.execute(QStringLiteral("DELETE FROM VOZIVURICA"), db::ExecuteMode::FailOnError);
            return true;
        }
        if (prompter.msgBox(QStringLiteral("Eliminare i destinatari selezionati ?"),
                            ui::vbYesNo | ui::vbInformation) != ui::vbYes)
            return false;
        // The selected rows are deleted one at a time, so only the transaction makes them one
        // step. Leaving the block by an exception destroys it uncommitted, and that rollback is
        // over before the handler requeries.
        db::Transaction tx(lavoro);
        for (const db::Bookmark b : selezionati) {
            destinatari.setBookmark(b);
            destinatari.deleteRecord();
        }
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        destinatari.requery();  // the rows the rollback gave back show again
        erroreMotore(prompter, e);
        return false;
    }
}

bool ValidaDestinatario(ui::Prompter& prompter, const QString& ragioneSociale) {
    // A name made only of blanks is refused too. Only the check trims; the name is stored as
    // typed.
    if (!ragioneSociale.trimmed().isEmpty()) return true;
    prompter.msgBox(QStringLiteral("Inserimento non valido: ") + kCr + kCr +
                        QStringLiteral("Ragione sociale nulla"),
                    ui::vbInformation | ui::vbOKOnly);
    return false;
}

// The cases are the values of TipoOperazioneInvio. Each set of fractions adds up to 1, and fax and
// e-mail show only the address column they use.
LarghezzeDestinatari LarghezzeColonneDestinatari(int tipoOperazione) {
    switch (tipoOperazione) {
    case 0: return {0.15, 0.7, 0, 0.15};
    case 1: return {0.15, 0.55, 0.3, 0};
    default: return {0.15, 0.85, 0, 0};
    }
}

QString SqlDestinatari(int colonna, const QString& verso) {
    // An index outside the grid falls back to RAGIONE_SOCIALE, so the statement stays valid.
    const int c = colonna >= 0 && colonna < 4 ? colonna : 1;
    // Column 2 with "DESC" gives "SELECT * FROM VOZIVURICA ORDER BY EMAIL DESC,EXTRA1". A
    // direction other than DESC reads as ASC, and EXTRA1, which holds the contact id of imported
    // contacts, breaks ties in ascending order either way.
    return QStringLiteral("SELECT * FROM VOZIVURICA ORDER BY ") +
           QString::fromLatin1(kCampiGriglia[c]) + u' ' +
           (verso == u"DESC" ? QStringLiteral("DESC") : QStringLiteral("ASC")) +
           QStringLiteral(",EXTRA1");
}

void OrdinaPerColonna(int colonna, int& colonnaCorrente, QString& verso) {
    // From column 1 ASC, a click on 1 gives DESC, a click on 3 then sorts column 3 still DESC, and
    // another click on 3 returns to ASC.
    if (colonna == colonnaCorrente)
        verso = verso == u"ASC" ? QStringLiteral("DESC") : QStringLiteral("ASC");
    else
        colonnaCorrente = colonna;
}

const char* CampoDettaglioDestinatario(int i) {
    static const char* const campi[kCampiDettaglio] = {
        "CODICE",    "RAGIONE_SOCIALE", "INDIRIZZO", "CAP",   "LOCALITA",      "PROVINCIA",
        "STATO",     "TELEFONO",        "TELEFONO2", "FAX",   "EMAIL",         "COD_ASSEGNATO",
        "CONTATTO",  "DENOMINAZIONE"};
    // An index out of range gives an empty name and not a null pointer, so callers can convert the
    // result unchecked.
    return i >= 0 && i < kCampiDettaglio ? campi[i] : "";
}

bool SalvaDestinatario(ui::Prompter& prompter, db::Recordset& destinatari,
                       const QStringList& valori, bool nuovo) {
    // Index 1 is RAGIONE_SOCIALE in the box order. The check runs before addNew or edit, so a
    // refusal leaves no row half open.
    if (!ValidaDestinatario(prompter, valori.value(1))) return false;
    try {
        if (nuovo) destinatari.addNew();
        else destinatari.edit();
        // An empty box is stored as null, not as an empty string; an entry missing from a short
        // list is treated the same way.
        for (int i = 0; i < kCampiDettaglio; ++i) {
            const QString v = valori.value(i);
            destinatari.setValue(QString::fromLatin1(CampoDettaglioDestinatario(i)),
                                 v.isEmpty() ? QVariant() : QVariant(v));
        }
        destinatari.update();
        return true;
    } catch (const std::exception& e) {
        // The error may come from addNew or edit itself, when no change is pending, so the mode is
        // checked before cancelling. Otherwise the row would stay in edit mode for the next save.
        if (destinatari.editMode() != db::EditMode::None) destinatari.cancelUpdate();
        erroreMotore(prompter, e);
        return false;
    }
}

// Fills the list for combo i with the second column of its statement, in the statement's order;
// the codes are selected but not returned. Engine errors are not caught here and reach the caller.
QStringList ElencoAttivita(db::Database& main, int i) {
    static const char* const sql[] = {"SELECT COD,DESCR FROM PIANIFICAZIONI ORDER BY DESCR",
                                      "SELECT COD,DESCR FROM TIPOINT ORDER BY DESCR",
                                      "SELECT CODAGE,RAGSOC FROM AGENTI ORDER BY RAGSOC"};
    QStringList elenco;
    // An index without a statement yields an empty list and the database is not touched.
    if (i < 0 || i > 2) return elenco;
    db::Recordset rs = main.openRecordset(QString::fromLatin1(sql[i]), db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) elenco << rs.value(1).toString();
    return elenco;
}

}  // namespace ordivo::correspondence
