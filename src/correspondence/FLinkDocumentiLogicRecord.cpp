// One linked document as the detail panel edits it, and the deletion of every listed one.
#include "correspondence/FLinkDocumentiLogicRecord.h"

#include "correspondence/FLinkDocumentiLogicFile.h"

#include "common/CompletaData.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Prompter.h"

#include <QFileInfo>
#include <QSet>

namespace ordivo::correspondence {

namespace {

// Whether a row outside esclusi links the very file at percorso: the same name can lie in the
// folder's root and in several agents' sub-folders, so the resolved paths are compared.
bool FileCollegatoAltrove(db::Database& db, const QString& nomeFile, const QString& percorso,
                          const QSet<qint32>& esclusi) {
    // The query only narrows the rows by name; the path decides. "lettera.doc" of agent A1 and
    // "lettera.doc" of agent A2 are two files, and deleting one must not be held back by the
    // other.
    db::Recordset altri = db.openRecordset(
        QStringLiteral("SELECT ID_LINK, NOME_FILE, CODAGE FROM LINK_DOCUMENTI WHERE NOME_FILE = ?"),
        db::RecordsetType::Snapshot, {nomeFile});
    for (; !altri.eof(); altri.moveNext()) {
        // The rows about to be deleted still exist at this point and would otherwise protect their
        // own file.
        if (esclusi.contains(altri.value(0).toInt())) continue;
        if (PercorsoDocumento(altri.value(1).toString(), altri.value(2).toString()) == percorso)
            return true;
    }
    return false;
}

QString testo(const db::Recordset& rs, const char* campo) {
    return rs.value(QString::fromLatin1(campo)).toString();
}

// The recordset must already be in edit or addNew. ID_LINK is not written: the database gives it
// to a new row and an existing row keeps it.
void scriviCampi(db::Recordset& rs, const DocumentoCollegato& d) {
    // An invalid date is stored as null, which DocumentoDaRiga reads back as an invalid date.
    rs.setValue(QStringLiteral("DATA"), d.data.isValid() ? QVariant(d.data) : QVariant());
    rs.setValue(QStringLiteral("TITOLO"), d.titolo);
    rs.setValue(QStringLiteral("TIPO"), d.tipo);
    rs.setValue(QStringLiteral("NOME_FILE"), d.nomeFile);
    rs.setValue(QStringLiteral("CODCLI"), d.codCli);
    rs.setValue(QStringLiteral("CODDIT"), d.codDit);
    rs.setValue(QStringLiteral("CODAGE"), d.codAge);
    rs.setValue(QStringLiteral("CATEGORIA"), d.categoria);
    for (int n = 0; n < 6; ++n) rs.setValue(QStringLiteral("KEY") + QString::number(n + 1), d.key[n]);
    rs.setValue(QStringLiteral("FLAG_DEST_CLIENTE"), d.dest[0]);
    rs.setValue(QStringLiteral("FLAG_DEST_DITTA"), d.dest[1]);
    rs.setValue(QStringLiteral("FLAG_DEST_AGENTE"), d.dest[2]);
}

// The row being edited or added takes the document, or is left as it was when a write fails.
void registra(db::Recordset& rs, const DocumentoCollegato& d) {
    try {
        scriviCampi(rs, d);
        rs.update();
    } catch (...) {
        // Drops the pending edit or addition before the error goes on, so the recordset is not
        // left halfway through a change.
        rs.cancelUpdate();
        throw;
    }
}

}  // namespace

DocumentoCollegato DocumentoDaRiga(const db::Recordset& rs) {
    DocumentoCollegato d;
    d.idLink = rs.value(QStringLiteral("ID_LINK")).toInt();
    const QVariant data = rs.value(QStringLiteral("DATA"));
    if (!data.isNull()) d.data = data.toDateTime().date();
    d.titolo = testo(rs, "TITOLO");
    d.tipo = testo(rs, "TIPO");
    d.nomeFile = testo(rs, "NOME_FILE");
    d.codCli = testo(rs, "CODCLI");
    d.codDit = testo(rs, "CODDIT");
    d.codAge = testo(rs, "CODAGE");
    d.categoria = testo(rs, "CATEGORIA");
    for (int n = 0; n < 6; ++n) d.key[n] = rs.value(QStringLiteral("KEY") + QString::number(n + 1)).toString();
    // The order is client, firm, agent, the same that scriviCampi writes and the sending run
    // relies on.
    d.dest = {rs.value(QStringLiteral("FLAG_DEST_CLIENTE")).toBool(),
              rs.value(QStringLiteral("FLAG_DEST_DITTA")).toBool(),
              rs.value(QStringLiteral("FLAG_DEST_AGENTE")).toBool()};
    return d;
}

qint32 SalvaDocumento(db::Database& db, const DocumentoCollegato& d) {
    // A document with an id updates its row. If that row has meanwhile disappeared, the code falls
    // through and adds a new one, so the caller must take over the returned id, which can differ
    // from the one passed in.
    if (d.idLink) {
        db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM LINK_DOCUMENTI WHERE ID_LINK=?"),
                                            db::RecordsetType::Dynaset, {*d.idLink});
        if (!rs.eof()) {
            rs.edit();
            registra(rs, d);
            return *d.idLink;
        }
    }
    db::Recordset rs = db.openRecordset(QStringLiteral("LINK_DOCUMENTI"), db::RecordsetType::Table);
    rs.addNew();
    registra(rs, d);
    // After an addition the new row is not the current one; moving to lastModified is what makes
    // the id read below that of the new row.
    rs.setBookmark(rs.lastModified());
    return rs.value(QStringLiteral("ID_LINK")).toInt();
}

QDate LeggiDataDocumento(const QString& t) {
    const QString completa = common::CompletaData(t.trimmed());
    // Text that after completion is not a real day written as dd/MM/yyyy gives an invalid QDate,
    // which ValidaDocumento refuses.
    return QDate::fromString(completa, QStringLiteral("dd/MM/yyyy"));
}

// The checks stop at the first problem: date, then title, then file. Only the missing file can be
// overridden by the user, and SenzaFile tells the caller that this happened.
EsitoValida ValidaDocumento(ui::Prompter& prompter, const PannelloDocumento& p) {
    if (!LeggiDataDocumento(p.testoData).isValid()) {
        prompter.msgBox(QStringLiteral("Errore di inserimento.\rData non valida."), ui::vbInformation);
        return EsitoValida::DataNonValida;
    }
    if (p.titolo.trimmed().isEmpty()) {
        prompter.msgBox(QStringLiteral("Errore di inserimento.\rManca il titolo"), ui::vbInformation);
        return EsitoValida::MancaTitolo;
    }
    if (p.fileRaggiungibile) return EsitoValida::ConFile;
    QString avviso;
    if (p.nuovo) {
        avviso = QStringLiteral("Non è stato associato nessun documento.");
    } else {
        avviso = QStringLiteral(
            "Non risulta associato nessun documento oppure il documento collegato non è "
            "raggiungibile\r(Se si lavora in rete cio' puo' essere dovuto ad una temporanea "
            "indisponibilità della connessione con il server).");
        if (p.nomeFilePresente) avviso += QStringLiteral("\rIl riferimento al documento verrà cancellato.");
    }
    // No is the default button, so Enter alone does not save a document without its file.
    if (prompter.msgBox(QStringLiteral("Attenzione !!!\r") + avviso + QStringLiteral("\r\rProseguire ?"),
                        ui::vbYesNo | ui::vbDefaultButton2) != ui::vbYes)
        return EsitoValida::Rifiutato;
    return EsitoValida::SenzaFile;
}

// The file goes before the row. If the file cannot be deleted the row stays, so the link to it is
// not lost and the deletion can be tried again. An empty path skips the file step and only the row
// is deleted.
bool EliminaDocumento(db::Database& db, ui::Prompter& prompter, const DocumentoCollegato& d) {
    if (!d.idLink) return false;
    if (prompter.msgBox(QStringLiteral("Eliminare il testo selezionato ?"),
                        ui::vbYesNo | ui::vbInformation) != ui::vbYes)
        return false;
    // A file another link still names stays: only this row goes.
    if (const QString percorso = PercorsoDocumento(d.nomeFile, d.codAge);
        !percorso.isEmpty() && !FileCollegatoAltrove(db, d.nomeFile, percorso, {*d.idLink})) {
        QString errore;
        if (!EliminaFile(percorso, errore)) {
            prompter.msgBox(QStringLiteral("Problemi durante l'eliminazione di [") + percorso +
                                QStringLiteral("].\r") + errore +
                                QStringLiteral("\ril testo non verrà eliminato."),
                            ui::vbInformation);
            return false;
        }
    }
    db.execute(QStringLiteral("DELETE FROM LINK_DOCUMENTI WHERE ID_LINK=?"),
               db::ExecuteMode::FailOnError, {*d.idLink});
    return true;
}

// The match is exact: lower case or surrounding spaces are refused.
bool ParolaConfermaEliminazione(const QString& t) { return t == u"BRIVEL"; }

// Walks the caller's own recordset, so its current row is noted first and restored afterwards.
QList<DocumentoCollegato> DocumentiElencati(db::Recordset& elenco) {
    QList<DocumentoCollegato> documenti;
    if (elenco.recordCount() == 0) return documenti;
    // Zero stands for no current row. In that case nothing is restored and the recordset is left
    // past its last row.
    const db::Bookmark dove = elenco.eof() || elenco.bof() ? 0 : elenco.bookmark();
    for (elenco.moveFirst(); !elenco.eof(); elenco.moveNext()) documenti.append(DocumentoDaRiga(elenco));
    if (dove) elenco.setBookmark(dove);
    return documenti;
}

QList<RigaElencata> RigheElencate(db::Recordset& elenco) {
    QList<RigaElencata> righe;
    for (const DocumentoCollegato& d : DocumentiElencati(elenco))
        righe.append({d.idLink.value_or(0), d.nomeFile, d.codAge});
    return righe;
}

EsitoEliminazione EliminaDocumentiElencati(db::Database& db, const QList<RigaElencata>& righe,
                                           bool ancheFile,
                                           const std::function<void(int, int)>& avanzamento) {
    EsitoEliminazione esito;
    // Files first (they cannot be rolled back), then every row in one transaction. A file a
    // row outside the list still names stays.
    if (ancheFile) {
        QSet<qint32> elencati;
        // All ids are collected before the first file is examined. Otherwise two listed rows
        // naming the same file would protect it from each other and it would never be deleted.
        for (const RigaElencata& r : righe) elencati.insert(r.idLink);
        QSet<QString> eliminati;
        for (const RigaElencata& r : righe) {
            const QString percorso = PercorsoDocumento(r.nomeFile, r.codAge);
            if (percorso.isEmpty() || eliminati.contains(percorso) ||
                FileCollegatoAltrove(db, r.nomeFile, percorso, elencati))
                continue;
            // The path is noted before the attempt, so a file shared by several listed rows is
            // tried once and a failure is reported once.
            eliminati.insert(percorso);
            QString errore;
            // Unlike in EliminaDocumento, a file that resists does not save its row: the failure
            // is collected for the caller and the row is deleted below.
            if (!EliminaFile(percorso, errore))
                esito.fileNonEliminati.append(percorso + QStringLiteral(": ") + errore);
        }
    }
    db::Transaction tx(db);
    int fatti = 0;
    for (const RigaElencata& r : righe) {
        // Adds up what each deletion returns instead of taking the length of the list.
        esito.eliminati += db.execute(QStringLiteral("DELETE FROM LINK_DOCUMENTI WHERE ID_LINK=?"),
                                      db::ExecuteMode::Lenient, {r.idLink});
        // Called inside the open transaction, so the last call, with fatti equal to the total,
        // still comes before the commit.
        if (avanzamento) avanzamento(++fatti, int(righe.size()));
    }
    // If an exception prevents this commit the row deletions are not confirmed, but the files
    // removed above are already gone.
    tx.commit();
    return esito;
}

}  // namespace ordivo::correspondence
