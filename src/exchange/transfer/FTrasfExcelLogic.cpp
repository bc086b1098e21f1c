// The sheet is read by our reader, whatever the version chosen; its first row names the fields.
#include "exchange/transfer/FTrasfExcelLogic.h"

#include "exchange/transfer/FImpTabellaLogic.h"
#include "exchange/transfer/StagingTable.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/TableDef.h"
#include "platform/sheet/Workbook.h"
#include "platform/sheet/Worksheet.h"

#include <new>

namespace ordivo::exchange {

namespace {

// Trims the requested name and ignores case, so "foglio1 " finds "Foglio1"; the first match wins.
// A missing sheet raises an error instead of giving -1, so openSheet never gets an invalid index.
int indiceFoglio(const sheet::WorkbookReader& libro, const QString& foglio,
                 const QString& percorso) {
    const QStringList nomi = libro.sheetNames();
    for (int i = 0; i < nomi.size(); ++i)
        if (nomi[i].compare(foglio.trimmed(), Qt::CaseInsensitive) == 0) return i;
    throw db::Error(db::err::NoSuchTable, QStringLiteral("Il foglio '") + foglio +
                                              QStringLiteral("' non esiste nel file ") +
                                              percorso + QStringLiteral("."));
}

// The header row's names; a blank one is called as the driver calls it, F and its column.
QStringList nomiColonne(const sheet::SheetRow& intestazione) {
    QStringList nomi;
    for (size_t c = 0; c < intestazione.cells.size(); ++c) {
        // Each cell yields exactly one name, which keeps names and cells aligned by position.
        // Headings "Codice", blank, " Nome " become Codice, F2, Nome. A generated name is checked
        // like the others, so the blank heading stops the import unless the table has a field F2.
        const QString nome = sheet::cellText(intestazione.cells[c]).trimmed();
        nomi << (nome.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : nome);
    }
    return nomi;
}

QString memoriaEsaurita(const QString& percorso) {
    return QStringLiteral("Memoria insufficiente per leggere il file ") + percorso +
           QStringLiteral(".");
}

}  // namespace

QStringList ElencoFogli(const QString& percorso) {
    // The reader lives just for this expression. ImportaFoglio opens the file again and looks the
    // name up afresh, so a sheet renamed in between is reported as not existing.
    return sheet::WorkbookReader::open(percorso)->sheetNames();
}

QString MessaggioAnalisiFallita() {
    return QStringLiteral("Non è possibile analizzare il file specificato.\rPossibili cause:\r"
                          "* Sulla macchina non è installato correttamente Excel.\r"
                          "* Il file specificato non è un file di Excel valido.");
}

// Collects every unknown name instead of stopping at the first, so the user can correct the
// headings in one go. An empty column list gives an empty result and therefore counts as valid.
QStringList CampiNonValidi(db::Database& db, const QString& tabella, const QStringList& colonne) {
    const db::TableDef forma = db.tableShape(tabella);
    QStringList nonValidi;
    for (const QString& c : colonne)
        if (!forma.field(c)) nonValidi << c;
    return nonValidi;
}

QString MessaggioCampiNonValidi(const QStringList& nomi) {
    QString testo = QStringLiteral("La tabella con i campi da importare non è compatibile con "
                                   "quella del Db di Ordivo.\rin quanto contiene i seguenti campi "
                                   "non validi:\r");
    for (const QString& n : nomi) testo += n + QStringLiteral("\r");
    return testo + QStringLiteral("\rFar riferimento alla guida per la corretta nomenclatura dei "
                                  "campi da importare.");
}

// Works in two stages. The first opens the sheet and checks its headings before any log or staging
// work, and its outcomes leave the window open for another try. The second logs, stages and
// merges; whatever fails there ends as ImportazioneFallita.
EsitoFoglio ImportaFoglio(db::Database& db, const QString& percorso, const QString& foglio,
                          const QString& tabella, int flag, ImportLog& log,
                          const EsecutoreTabella& esegui, const QDateTime& quando,
                          QString& messaggio) {
    // Declared outside the try blocks because the second stage goes on reading from the same
    // reader, at the row after the header.
    std::unique_ptr<sheet::WorkbookReader> libro;
    QStringList colonne;
    try {
        libro = sheet::WorkbookReader::open(percorso);
        libro->openSheet(indiceFoglio(*libro, foglio, percorso));
        sheet::SheetRow intestazione;
        // This consumes the header row, so it is not staged as data. A sheet with no rows leaves
        // colonne empty, and the check below then finds nothing to refuse.
        if (libro->nextRow(intestazione)) colonne = nomiColonne(intestazione);
        if (const QStringList nonValidi = CampiNonValidi(db, tabella, colonne);
            !nonValidi.isEmpty()) {
            messaggio = MessaggioCampiNonValidi(nonValidi);
            return EsitoFoglio::CampiNonValidi;
        }
    } catch (const ordivo::Error& e) {
        messaggio = QStringLiteral("Problemi durante l'apertura del foglio di lavoro \r") +
                    QString::fromUtf8(e.what());
        return EsitoFoglio::FoglioIllegibile;
    } catch (const std::bad_alloc&) {
        // The exception's own text would not tell the user which file was too large, so the
        // message is built from the path.
        messaggio = QStringLiteral("Problemi durante l'apertura del foglio di lavoro \r") +
                    memoriaEsaurita(percorso);
        return EsitoFoglio::FoglioIllegibile;
    }
    try {
        IntestazioneLog(log, QStringLiteral(".xls"), percorso, quando);
        StagingTable appoggio(db, tabella, colonne, percorso);
        // One row object is refilled by each read. The number staged with the cells comes from the
        // row's own index, not from a loop counter: index 1 is passed as 2.
        sheet::SheetRow riga;
        while (libro->nextRow(riga)) appoggio.aggiungiCelle(riga.index + 1, riga.cells);
        // A false result keeps the reason in messaggio and falls through to the common ending
        // below, as both handlers do.
        if (appoggio.importa(flag, log, esegui, messaggio)) return EsitoFoglio::Importato;
    } catch (const ordivo::Error& e) {
        messaggio = kFallitaCorrotto + QStringLiteral("\r") + QString::fromUtf8(e.what());
    } catch (const std::bad_alloc&) {
        // The file's failure, never the program's end.
        messaggio = kFallitaCorrotto + QStringLiteral("\r") + memoriaEsaurita(percorso);
    }
    // The prefix is added in this one place, in front of the text left by importa or by a handler.
    // The successful path has already returned.
    messaggio = QStringLiteral("Problemi durante l'importazione.\r") + messaggio;
    return EsitoFoglio::ImportazioneFallita;
}

}  // namespace ordivo::exchange
