/*
 * Carries out the document browser's commands on the row its list stands on or on a chosen set of
 * documents: prefilling a new document, deleting, forcing closed, setting commission data and
 * copying to a print file. The list recordset is shared with the caller, so header changes go
 * through it and its position matters before and after a call. Both deletions pass their own
 * writes as a function to one helper, which runs them in a transaction ahead of the header's
 * removal. The two copies build their WHERE text in CondizioneScelti, and its parameters must
 * travel with that text.
 */
#include "documents/browser/FVisDocLogicComandi.h"

#include "common/AggiornaStatoOrdine.h"
#include "common/PulisciTestoSQL.h"
#include "common/StornaRisoluzionePagamento.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/JetLiteral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QStringList>

#include <functional>
#include <set>

namespace ordivo::documents {

namespace {

const QString kCr = QStringLiteral("\r");

// An invalid date becomes a null that still has the date type, so writing it clears the field.
QVariant dataONull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// The combo shows the party when its text begins with the party's name.
bool stessoNome(const QString& testoCombo, const QString& ragsoc) {
    // The text may go on after the name: "ALFA SRL - 12" matches "ALFA SRL", while "ALFA" alone
    // does not. The comparison is case-sensitive, and an empty name matches any text.
    return testoCombo.left(ragsoc.size()) == ragsoc;
}

void problemiEliminazione(ui::Prompter& prompter, const std::exception& e) {
    prompter.msgBox(QStringLiteral("Problemi durante l'eliminazione.") + kCr +
                        QString::fromStdString(e.what()),
                    ui::vbInformation);
}

// Nothing to act on: no recordset, no row, or off its ends.
bool senzaRiga(const db::Recordset& lista) {
    return common::RecordNonPosizionato(&lista);
}

// After a deletion the list stands on the row before it (the first when none is).
void suPrecedente(db::Recordset& lista) {
    // With the last document gone there is no row to move to, so the list is left as it is.
    if (lista.recordCount() == 0) return;
    lista.movePrevious();
    // Deleting the first row makes the step back land before the beginning; moving to the first
    // remaining row gives later commands a current row again.
    if (lista.bof()) lista.moveFirst();
}

// A document's deletion: its own writes, the header off the list, in one transaction; the list
// then stands on the row before. False after the message when anything failed.
bool eliminaDocumento(db::Database& db, db::Recordset& lista, ui::Prompter& prompter,
                      const std::function<void()>& scrivi) {
    try {
        db::Transaction t(db);
        // The detail writes come before the header is deleted. An exception from either skips the
        // commit, so neither is kept without the other.
        scrivi();
        lista.deleteRecord();
        t.commit();
    } catch (const std::exception& e) {
        problemiEliminazione(prompter, e);
        return false;
    }
    // Runs only after the commit and outside the try: a failed deletion does not move the list
    // here, and an error in the move itself goes to the caller.
    suPrecedente(lista);
    return true;
}

}  // namespace

// Collects the starting values of a new document from the browser's filters. A name that differs
// from the combo's text only raises a message; the values read by code are still used.
NuovoDocumento DatiNuovoDocumento(db::Database& db, const FiltriNuovoDocumento& f,
                                  ui::Prompter& prompter) {
    NuovoDocumento n;
    if (f.cliente) n.cliente = f.codCli;
    // A first choice only: the firm's own agency, read further down, replaces it when it has one.
    // With filter agency "A1" and firm agency "B2" the result is "B2"; a blank firm agency leaves
    // "A1".
    if (f.agenzia) n.agenzia = f.codAgz;
    if (f.cliente) {
        db::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT RAGSOC,ESEIVA,PIVA FROM CLIENTI WHERE CODICE=?"),
            db::RecordsetType::Snapshot, {f.codCli});
        if (!rs.eof()) {
            n.eseiva = rs.value(1).toBool();
            n.piva = rs.value(2).toString().trimmed();
            if (!stessoNome(f.testoCliente, rs.value(0).toString()))
                prompter.msgBox(QStringLiteral("Cliente diverso !!!!!!!"));
        }
    }
    if (f.ditta) {
        db::Recordset rs =
            db.openRecordset(QStringLiteral("SELECT RAGSOC,CODAGE FROM FORNIT WHERE COD=?"),
                             db::RecordsetType::Snapshot, {f.codDit});
        if (!rs.eof()) {
            if (!stessoNome(f.testoDitta, rs.value(0).toString()))
                prompter.msgBox(QStringLiteral("Ditta diversa !!!!!!!"));
            const QString agenzia = rs.value(1).toString();
            if (!agenzia.isEmpty()) n.agenzia = agenzia;
        }
    }
    if (f.destinazione) n.dest = qint16(f.numDest);
    // Empty without a firm filter. For "F" multiDitta wins over a filtered firm, for "P" the
    // filtered firm wins over multiDitta, and for other types multiDitta has no effect.
    const QString filtro = f.ditta ? f.codDit : QString();
    if (f.tipo == u"F")
        n.ditta = f.multiDitta ? QStringLiteral("VARIE") : filtro;
    else if (f.tipo == u"P")
        n.ditta = f.ditta ? filtro : f.multiDitta ? QStringLiteral("VARIE") : QString();
    else
        n.ditta = filtro;
    return n;
}

bool AvvisoPartitaIva(const FiltriNuovoDocumento& f, const NuovoDocumento& n) {
    // Only the length counts, on the number DatiNuovoDocumento has already trimmed: 10 characters
    // give the warning, 11 do not. Without a client filter there is never a warning.
    return f.cliente && n.piva.size() < 11;
}

// True also when there is no row or the user declines; false only when the deletion failed and its
// message was shown.
bool EliminaOrdine(db::Database& db, db::Recordset& lista, const QString& tipo,
                   ui::Prompter& prompter) {
    if (senzaRiga(lista)) return true;
    // Key and state are read now because the function passed below uses them while the row is
    // being deleted.
    const qint32 chiave = lista.value(QStringLiteral("VENDITE.ID_KEY")).toInt();
    const QString stato = lista.value(QStringLiteral("VENDITE.STATO")).toString();
    const bool ordine = tipo != u"P";
    // An empty state or "A" is deleted without a question. Any other state needs a yes, and for
    // orders it also makes the rows give their quantities back.
    if (!stato.isEmpty() && stato != u"A") {
        const QString domanda = ordine ? QStringLiteral("Attenzione l'ordine è stato fatturato.") +
                                             kCr + QStringLiteral("Eliminarlo ?")
                                       : QStringLiteral("Attenzione l'offerta è stata confermata.") +
                                             kCr + QStringLiteral("Eliminarla ?");
        if (prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation) != ui::vbYes) return true;
    }
    const bool restituisci = ordine && !stato.isEmpty() && stato != u"A";
    return eliminaDocumento(db, lista, prompter, [&] {
        if (restituisci) {
            // Each row gives back what it reserved of a product assigned by then.
            db::Recordset righe = db.openRecordset(
                QStringLiteral("SELECT CODPRO,DITTA,DATA,QTA,CONFEZIONE FROM DETT_ORD WHERE "
                               "ID_KEY=? AND DATA IS NOT NULL"),
                db::RecordsetType::Snapshot, {chiave});
            // The quantity returned is QTA times CONFEZIONE: 3 by 12 adds 36 to QTA_DISPONIBILE. A
            // null factor reads as 0 and adds nothing. Nz lets the sum start from 0 where the
            // product's field is null, since null plus a number stays null.
            for (; !righe.eof(); righe.moveNext())
                db.execute(QStringLiteral("UPDATE PRODOTTI SET QTA_DISPONIBILE=Nz(QTA_DISPONIBILE,"
                                          "0)+? WHERE CODICE=? AND FORNITORE=? AND "
                                          "DATA_ASSEGNAZIONE<=?"),
                           db::ExecuteMode::FailOnError,
                           {righe.value(3).toDouble() * righe.value(4).toDouble(), righe.value(0),
                            righe.value(1), righe.value(2)});
        }
        // Must follow the loop above, which reads these same rows.
        db.execute(QStringLiteral("DELETE * FROM DETT_ORD WHERE ID_KEY=?"),
                   db::ExecuteMode::FailOnError, {chiave});
    });
}

bool EliminaFattura(db::Database& db, db::Recordset& lista, ui::Prompter& prompter) {
    if (senzaRiga(lista)) return true;
    const qint32 chiave = lista.value(QStringLiteral("FATTURE.ID_KEY")).toInt();
    // Asked before anything is written.
    const bool scadenze =
        prompter.msgBox(
            QStringLiteral("Si desidera eliminare anche le eventuali scadenze associate alla "
                           "fattura?"),
            ui::vbYesNo, QStringLiteral("Attenzione")) == ui::vbYes;
    // The detail rows drive all the steps here, so the order is fixed: give the pieces back,
    // refresh the orders, remove the due dates if wanted, and only then delete the rows.
    return eliminaDocumento(db, lista, prompter, [&] {
        // Each invoice row gives its pieces back once, over its order's rows of that product.
        db::Recordset righe = db.openRecordset(
            QStringLiteral("SELECT ID_ORD,CODPRO,QTA,QOMAG FROM DETT_FAT WHERE ID_KEY=? AND "
                           "ID_ORD IS NOT NULL"),
            db::RecordsetType::Snapshot, {chiave});
        // A set, so an order met on several invoice rows is refreshed once, after all of its rows
        // have been changed.
        std::set<qint32> ordini;
        for (; !righe.eof(); righe.moveNext()) {
            const qint32 ordine = righe.value(0).toInt();
            db::Recordset dett = db.openRecordset(
                QStringLiteral("SELECT ID_KEY,RIGA,CODPRO,LIB2 FROM DETT_ORD WHERE ID_KEY=? AND "
                               "CODPRO=? ORDER BY RIGA"),
                db::RecordsetType::Dynaset, {ordine, righe.value(1)});
            // The order has no row of this product, so there is nothing to reduce and this row
            // does not mark the order for a refresh.
            if (dett.eof()) continue;
            ordini.insert(ordine);
            // Free pieces count with the sold ones. With QTA 10 and QOMAG 2 the rest is 12; over
            // order rows with LIB2 5 and 10, the first goes to 0 leaving 7, the second to 3
            // leaving 0.
            float resto = righe.value(2).toFloat() + righe.value(3).toFloat();
            for (; !dett.eof() && resto != 0; dett.moveNext()) {
                const float lib2 = dett.value(3).toFloat();
                dett.edit();
                if (resto > lib2) {
                    resto -= lib2;
                    dett.setValue(3, 0);
                } else {
                    // A negative rest also ends here and raises the first row: LIB2 5 with a rest
                    // of -3 becomes 8.
                    dett.setValue(3, double(lib2 - resto));
                    resto = 0;
                }
                dett.update();
            }
        }
        // Runs after the whole give-back, so the state update comes when the new LIB2 values are
        // already written. An order whose header no longer exists is skipped.
        for (qint32 ordine : ordini) {
            db::Recordset testata =
                db.openRecordset(QStringLiteral("SELECT * FROM VENDITE WHERE ID_KEY=?"),
                                 db::RecordsetType::Dynaset, {ordine});
            if (!testata.eof()) common::AggiornaStatoOrdine(db, &testata);
        }
        if (scadenze) {
            db::Recordset pagam =
                db.openRecordset(QStringLiteral("SELECT IDPAG FROM PAGAM WHERE ID_FAT=?"),
                                 db::RecordsetType::Snapshot, {chiave});
            // The keys are gathered first, so that no due date is removed while the recordset is
            // still being walked.
            QList<int> chiavi;
            for (; !pagam.eof(); pagam.moveNext()) chiavi << pagam.value(0).toInt();
            for (int idPag : chiavi) common::EliminaScadenza(db, idPag);
        }
        db.execute(QStringLiteral("DELETE * FROM DETT_FAT WHERE ID_KEY=?"),
                   db::ExecuteMode::FailOnError, {chiave});
    });
}

// False means that nothing was attempted: no row, a document already in state "C", or no
// confirmation.
bool ForzaChiusura(db::Database& db, db::Recordset& lista, const QString& tipo,
                   ui::Prompter& prompter) {
    if (senzaRiga(lista)) return false;
    if (lista.value(QStringLiteral("VENDITE.STATO")).toString() == u"C") {
        prompter.msgBox(QStringLiteral("Il documento è già chiuso."), ui::vbInformation);
        return false;
    }
    const QString domanda =
        (tipo == u"P" ? QStringLiteral("L'offerta sarà forzata come [confermata].")
                      : QStringLiteral("L'ordine sarà forzato come [fatturato].")) +
        QStringLiteral(" Lo stato corretto sarà ripristinato accedendo al dettaglio del "
                       "documento.") +
        kCr + kCr + QStringLiteral("Proseguire ?");
    if (prompter.msgBox(domanda, ui::vbYesNo | ui::vbInformation) != ui::vbYes) return false;
    try {
        db::Transaction t(db);
        lista.edit();
        lista.setValue(QStringLiteral("VENDITE.STATO"), QStringLiteral("C"));
        lista.update();
        t.commit();
    } catch (const std::exception& e) {
        // The error can come before the edit began or after it was stored, hence the test. A
        // pending edit is dropped so that the list does not stay in edit mode with an unsaved "C".
        if (lista.editMode() != db::EditMode::None) lista.cancelUpdate();
        prompter.msgBox(QStringLiteral("Problemi :") + kCr + QString::fromStdString(e.what()),
                        ui::vbInformation);
    }
    return true;
}

// Clears the shipped date on the current row. A write error is not caught here and reaches the
// caller.
void AnnullaSpedito(db::Recordset& lista) {
    if (senzaRiga(lista)) return;
    lista.edit();
    lista.setValue(QStringLiteral("VENDITE.SPEDITO"), QVariant(QMetaType::fromType<QDate>()));
    lista.update();
}

// Needs the list to stand on the invoice that idFat names: the header is written through the list,
// the due dates by idFat. Errors go to the caller before the commit.
void AssociaFatturaProvv(db::Database& db, db::Recordset& lista, qint32 idFat,
                         const QString& NmFatProv, const QDate& DtFatProv, bool AncheScadenze) {
    // Number and date both missing means the link is being removed, and PROVPAG turns false. One
    // of them is enough to set it.
    const bool nessuna = NmFatProv.isEmpty() && !DtFatProv.isValid();
    // "?" stands in for a number without a date: any date given is dropped, yet PROVPAG still
    // becomes true.
    const QDate data = NmFatProv == u"?" ? QDate() : DtFatProv;
    db::Transaction t(db);
    lista.edit();
    lista.setValue(QStringLiteral("FATTURE.NUMFAT_PROVV"), NmFatProv);
    lista.setValue(QStringLiteral("FATTURE.DATAFAT_PROVV"), dataONull(data));
    lista.setValue(QStringLiteral("FATTURE.PROVPAG"), !nessuna);
    if (!nessuna)
        lista.setValue(QStringLiteral("FATTURE.IMP_PR_INCASS"),
                       lista.value(QStringLiteral("FATTURE.PROVLIRE_VAL")));
    lista.update();
    if (AncheScadenze)
        db.execute(QStringLiteral("UPDATE PAGAM SET NUMFAT_PROVV=?,DATAFAT_PROVV=? WHERE ID_FAT=?"),
                   db::ExecuteMode::FailOnError, {NmFatProv, dataONull(data), idFat});
    t.commit();
}

// An invalid DtProv clears the date, on the invoice and, if asked, on its due dates. As above, the
// list's row and idFat must be the same invoice.
void ImpostaDataPagProvvAge(db::Database& db, db::Recordset& lista, qint32 idFat,
                            const QDate& DtProv, bool AncheScadenze) {
    db::Transaction t(db);
    lista.edit();
    lista.setValue(QStringLiteral("FATTURE.DATAPAG_PROVV_AGE"), dataONull(DtProv));
    lista.update();
    if (AncheScadenze)
        db.execute(QStringLiteral("UPDATE PAGAM SET DATAPAG_PROVV_AGE=? WHERE ID_FAT=?"),
                   db::ExecuteMode::FailOnError, {dataONull(DtProv), idFat});
    t.commit();
}

// Tells whether any due date up to today is still open, narrowed by the client, firm, agent and
// agency selections that are ticked and have a row. The other selections do not count.
bool ControlloInsoluti(db::Database& db, const StatoVisDoc& s, const QDate& oggi) {
    // Rounded to the cent, so that an open 0.05 is never 0.0500001.
    QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM PAGAM WHERE SCADENZA<? AND "
        "Round(Nz(IMPORTO,0)-Nz(PAGATO,0),2)>0.05");
    // Compared with tomorrow's midnight, so one due today counts even if its field holds a time.
    // This value stays first in the list because its placeholder is the first in the text.
    QVariantList parametri{QDateTime(oggi.addDays(1), QTime(0, 0))};
    // Indexed by selection number, so the order must follow kSelCliente to kSelAgenzia.
    static const char* const campi[] = {"CODCLI", "DITTA", "AGENTE", "AGENZIA"};
    for (int i = kSelCliente; i <= kSelAgenzia; ++i)
        if (s.attiva(i)) {
            sql += QStringLiteral(" AND ") + QString::fromLatin1(campi[i]) + QStringLiteral("=?");
            parametri << s.sel[i].chiave;
        }
    db::Recordset rs = db.openRecordset(sql, db::RecordsetType::Snapshot, parametri);
    return !rs.eof() && rs.value(0).toInt() > 0;
}

// Returns a condition on ID_KEY and appends to parametri one value for each "?" in it: keys 7 and
// 9 give "ID_KEY IN (?,?)". With "tutti" the browser's own query is nested instead and no
// parameter is added.
QString CondizioneScelti(StatoVisDoc& s, const DocumentiScelti& d, QVariantList& parametri) {
    const DatiTipo t = DatiTipoDocumento(s.TipoDocumento);
    if (d.tutti)
        return QStringLiteral("ID_KEY IN (SELECT ") + t.tabella + QStringLiteral(".ID_KEY") +
               CorpoQueryVisDoc(s) + QLatin1Char(')');
    // An empty "IN ()" is not valid SQL, so an empty choice becomes a condition that matches no
    // row.
    if (d.chiavi.isEmpty()) return QStringLiteral("FALSE");
    QStringList segni;
    for (qint32 k : d.chiavi) {
        segni << QStringLiteral("?");
        parametri << k;
    }
    return QStringLiteral("ID_KEY IN (") + segni.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Copies the chosen orders with their rows into the print file and returns true when some were
// left out. It works on VENDITE by name, so the state must describe a type kept in that table.
bool CopiaOrdiniPerInvio(db::Database& db, const QString& fileStampe, StatoVisDoc& s,
                         const DocumentiScelti& d) {
    QVariantList parametri;
    const QString scelti = CondizioneScelti(s, d, parametri);
    // Nz matters because this text is also used after NOT: with a null field the test could become
    // null, and the row would be neither copied nor counted.
    const QString esclusi =
        QStringLiteral("(Nz(DITTA,'')='VARIE' OR Nz(TIPODEP,'')='Offerta')");
    // Emptied first, since the inserts below only add rows.
    common::SvuotaTabella(fileStampe, QStringLiteral("VENDITE"));
    common::SvuotaTabella(fileStampe, QStringLiteral("DETT_ORD"));
    const QString nelFile = QStringLiteral(" IN ") + db::jetText(fileStampe);
    // Holds the chosen condition exactly once, as does the count at the end, so the same parameter
    // list fits all three statements.
    const QString inviabili =
        QStringLiteral("SELECT ID_KEY FROM VENDITE WHERE ") + scelti + QStringLiteral(" AND NOT ") +
        esclusi;
    db.execute(QStringLiteral("INSERT INTO VENDITE") + nelFile +
                   QStringLiteral(" SELECT * FROM VENDITE WHERE ID_KEY IN (") + inviabili +
                   QLatin1Char(')'),
               db::ExecuteMode::FailOnError, parametri);
    db.execute(QStringLiteral("INSERT INTO DETT_ORD") + nelFile +
                   QStringLiteral(" SELECT * FROM DETT_ORD WHERE ID_KEY IN (") + inviabili +
                   QLatin1Char(')'),
               db::ExecuteMode::FailOnError, parametri);
    db::Recordset fuori = db.openRecordset(
        QStringLiteral("SELECT COUNT(*) FROM VENDITE WHERE ") + scelti + QStringLiteral(" AND ") +
            esclusi,
        db::RecordsetType::Snapshot, parametri);
    return !fuori.eof() && fuori.value(0).toInt() > 0;
}

// Copies headers only, from the table of the current document type, and leaves no chosen document
// out.
void CopiaTestatePerValuta(db::Database& db, const QString& fileStampe, StatoVisDoc& s,
                           const DocumentiScelti& d) {
    QVariantList parametri;
    const QString scelti = CondizioneScelti(s, d, parametri);
    const QString tabella = DatiTipoDocumento(s.TipoDocumento).tabella;
    common::SvuotaTabella(fileStampe, tabella);
    db.execute(QStringLiteral("INSERT INTO ") + tabella + QStringLiteral(" IN ") +
                   db::jetText(fileStampe) + QStringLiteral(" SELECT * FROM ") + tabella +
                   QStringLiteral(" WHERE ") + scelti,
               db::ExecuteMode::FailOnError, parametri);
}

}  // namespace ordivo::documents
