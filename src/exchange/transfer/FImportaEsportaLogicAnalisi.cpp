// The file is opened through the one opener of transfer files, so old Jet files read too.
#include "exchange/transfer/FImportaEsportaLogicAnalisi.h"

#include "exchange/transfer/FImportaEsportaLogic.h"
#include "exchange/transfer/FImportaEsportaLogicEsporta.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/mdb/JetFile.h"

#include <QFileInfo>

namespace ordivo::exchange {

namespace {

// Builds the text report on a transfer file: creation moment, tables with their row counts, and
// notes. AnalizzaFile opens the file and rapporto puts the text together, asking two helpers for
// values a file may lack. Those helpers fall back to the file system's dates or to a fixed word,
// while other database errors travel up and become a single message.
QDateTime momentoCreazione(db::Database& db, const QString& percorso) {
    try {
        return db.property({}, {}, QString::fromLatin1(db::Database::kCreatedProperty))
            ->value.toDateTime();
    } catch (const db::Error& e) {
        // Only a missing property leads to the fallback; other errors are passed on.
        if (e.number() != db::err::PropertyNotFound) throw;
    }
    // A file some other program made: the file system's word for it.
    const QFileInfo info(percorso);
    // Some file systems keep no creation time; the last change then stands in for it.
    return info.birthTime().isValid() ? info.birthTime() : info.lastModified();
}

// Gives the same word scriviNote stores for an empty note, so a blank note and a missing one read
// alike.
QString note(db::Database& db) {
    try {
        return db.property({}, {}, QString::fromLatin1(kNoteProperty))->value.toString();
    } catch (const db::Error&) {
        return QStringLiteral("Nessuna");  // a file without notes, or notes that cannot be read
    }
}

QString rapporto(db::Database& db, const QString& percorso) {
    QString testo = "File Analizzato:" + percorso + kCrLf + kCrLf;
    const QStringList tabelle = db.tableNamesInCreationOrder();
    // A file without tables gets no date or counts, but its notes still follow.
    if (tabelle.isEmpty()) {
        testo += "NESSUNA TABELLA CONTENUTA !!!" + kCrLf;
    } else {
        testo += "Data e Ora della creazione: " +
                 momentoCreazione(db, percorso).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                 kCrLf + kCrLf;
        testo += "Numero Tabelle Contenute: " + QString::number(tabelle.size()) + kCrLf + kCrLf;
        testo += "Dettaglio Tabelle e relativo numero di record contenuti:" + kCrLf + kCrLf;
        for (const QString& t : tabelle) {
            // Brackets let a table name contain spaces. Twelve rows in FORNIT give the line
            // "FORNIT    ( 12 )".
            const int righe = db.openRecordset("SELECT Count(*) FROM [" + t + "]",
                                               db::RecordsetType::Snapshot)
                                  .value(0)
                                  .toInt();
            testo += t + "    ( " + QString::number(righe) + " )" + kCrLf;
        }
    }
    return testo + "Annotazioni:" + kCrLf + note(db);
}

}  // namespace

bool AnalizzaFile(const QString& percorso, QString& testo, QString& messaggio) {
    try {
        mdb::TransferFile file = mdb::TransferFile::open(percorso);
        // Assigned only once the whole report is built, so an error halfway through the counts
        // leaves the caller's text as it was.
        testo = rapporto(file.database(), percorso);
        return true;
    } catch (const ordivo::Error&) {
        messaggio = QStringLiteral("Problemi con l'apertura del file.");
        return false;
    }
}

}  // namespace ordivo::exchange
