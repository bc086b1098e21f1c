// Nothing is written until the file is known to be the app's; then the master data and every
// order stand or fall together, and the server keeps the file while any order is left out.
#include "exchange/ipad/iPadImportLogic.h"

#include "exchange/ipad/ImportaOrdiniIPad.h"
#include "exchange/ipad/ImportaTabelleIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ftp/FTP.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>

namespace ordivo::exchange::ipad {

namespace {

// Fetches the agent's file by FTP, checks that it has the expected tables, reads it into the main
// database and then removes it from the server. EseguiImportazioneIPad drives these steps in that
// order, and a step that fails shows its own box and ends the run. The reading happens in one
// transaction, so an Error leaves the main database as it was. The remote file is deleted only
// after the commit, and only when no order was left out.
void clessidra(const AvanzamentoIPad& a, bool attiva) {
    if (a.clessidra) a.clessidra(attiva);
}

QString cartellaLocale(const QString& cartellaProgramma) {
    // No closing slash here, unlike FileIPad::cartella. The download and the later opening both
    // use this path, so the two always agree.
    return QDir(cartellaProgramma).filePath(QStringLiteral("SqliteDatabase"));
}

void ferma(const AvanzamentoIPad& a, ui::Prompter& prompter, const QString& testo) {
    // Status and hourglass are reset first, because the box holds the run until it is answered.
    a.stato(QString());
    clessidra(a, false);
    prompter.msgBox(testo, ui::vbCritical | ui::vbOKOnly, QString());
}

// The app's file open for reading, or a closed handle after the box naming what is wrong.
db::Database apriArchivio(const QString& file, const AvanzamentoIPad& a, ui::Prompter& prompter) {
    // Declared outside the try so that the handler can close it: an Error may come from open() or
    // from a later hasTable(), when the file is already open.
    db::Database archivio;
    try {
        archivio = db::Database::open(file, {.readOnly = true, .outsideFile = true});
        QStringList necessarie = TabelleNecessarieIPad();
        // The two order tables are added to the list kept for the master data, so a file lacking
        // either kind is refused before any reading starts.
        necessarie << QStringLiteral("ORDERS") << QStringLiteral("ORDERSPRODUCT");
        for (const QString& tabella : necessarie)
            if (!archivio.hasTable(tabella)) {
                archivio.close();
                ferma(a, prompter, QStringLiteral("Il file %1 non contiene la tabella %2: non è un "
                                                  "archivio dell'iPad.").arg(file, tabella));
                // The closed handle is the failure signal; the caller tests isOpen() and shows no
                // second box.
                return {};
            }
    } catch (const Error& e) {
        if (archivio.isOpen()) archivio.close();
        ferma(a, prompter, QStringLiteral("Il file %1 non è leggibile come archivio dell'iPad.\r\n\r\n%2")
                               .arg(file, QString::fromStdString(e.what())));
        return {};
    }
    return archivio;
}

// The three reading steps in one transaction; throws ordivo::Error, the transaction undone.
EsitoOrdiniIPad leggi(const CorsaImportIPad& corsa, db::Database& archivio,
                      const AvanzamentoIPad& a) {
    const LetturaIPad lettura{*corsa.db, archivio, *corsa.struttura, a.tick};
    // Covers all three readings. An Error thrown before commit() destroys this object on its way
    // out and undoes what the earlier steps wrote.
    db::Transaction corsaIntera(*corsa.db);
    a.stato(QStringLiteral("Lettura file tabelle"));
    ImportaTabelleIPad(lettura);
    a.progresso(40);
    a.stato(QStringLiteral("Lettura file clienti"));
    ImportaClientiIPad(lettura);
    a.progresso(70);
    a.stato(QStringLiteral("Lettura file ordini"));
    EsitoOrdiniIPad esito = ImportaOrdiniIPad(lettura, corsa.ivaBase);
    a.progresso(95);
    // Orders that ImportaOrdiniIPad lists as left out do not stop the commit; they go back to the
    // caller in esito.
    corsaIntera.commit();
    a.progresso(99);
    return esito;
}

}  // namespace

QString NomeArchivioRicevuto(const QString& nomeUtente, const QString& codAge) {
    // User name 1200 and agent code 05 give ipad120005.sqlite. The name must match the file on the
    // server exactly, as it is also the one asked for there.
    return QStringLiteral("ipad") + nomeUtente + codAge + QStringLiteral(".sqlite");
}

bool ScaricaArchivioIPad(const CorsaImportIPad& corsa, const QString& nome,
                         const AvanzamentoIPad& avanzamento, ui::Prompter& prompter) {
    clessidra(avanzamento, true);
    QString errore;
    ftp::FTP client;
    const QString cartella = cartellaLocale(corsa.cartellaProgramma);
    // The three steps form one chain: without a folder no connection is tried, and without a
    // connection no download. Each reports into errore, which decides the outcome below.
    if (!QDir().mkpath(cartella))
        errore = QStringLiteral("Impossibile creare la cartella %1").arg(cartella);
    else if (client.FTPInit(corsa.server.Host, corsa.server.Utente, corsa.server.Password, 0,
                            corsa.porta, QString(), errore))
        client.FTPGet(cartella, nome, corsa.server.Cartella, errore, true);
    if (errore.isEmpty()) {
        client.FTPClose();
        return true;
    }
    clessidra(avanzamento, false);
    prompter.msgBox(QStringLiteral("Errore:") + errore, ui::vbOKOnly, QString());
    avanzamento.stato(QString());
    return false;
}

void CancellaArchivioRemoto(const CorsaImportIPad& corsa, const QString& nome) {
    QString errore;
    ftp::FTP client;
    // The client of the download was local to that function, so a new connection is opened.
    // Whatever ends up in errore is dropped.
    if (client.FTPInit(corsa.server.Host, corsa.server.Utente, corsa.server.Password, 0,
                       corsa.porta, QString(), errore))
        client.FTPDelete(nome, corsa.server.Cartella, errore);
    client.FTPClose();
}

bool EseguiImportazioneIPad(const CorsaImportIPad& corsa, const AvanzamentoIPad& avanzamento,
                            ui::Prompter& prompter) {
    const AvanzamentoIPad& a = avanzamento;
    // The names must be checked before they enter the remote name and the local path.
    if (const QString rifiuto = ControllaNomiIPad(corsa.nomeUtente, corsa.codAge);
        !rifiuto.isEmpty()) {
        prompter.msgBox(rifiuto, ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Attenzione"));
        return false;
    }
    const QString nome = NomeArchivioRicevuto(corsa.nomeUtente, corsa.codAge);
    clessidra(a, true);
    a.progresso(0);
    a.stato(QStringLiteral("Connessione e lettura dati"));
    if (!ScaricaArchivioIPad(corsa, nome, a, prompter)) {
        // This box follows the one in which ScaricaArchivioIPad has shown the client's report, and
        // adds the likely cause.
        prompter.msgBox(QString::fromUtf8(kErroreCollegamento), ui::vbOKOnly, QString());
        return false;
    }
    a.progresso(10);
    a.progresso(20);
    const QString file = QDir(cartellaLocale(corsa.cartellaProgramma)).filePath(nome);
    db::Database archivio = apriArchivio(file, a, prompter);
    if (!archivio.isOpen()) return false;
    EsitoOrdiniIPad esito;
    try {
        esito = leggi(corsa, archivio, a);
    } catch (const Error& e) {
        // The received file is closed before the box, so it is not held open while the user reads.
        archivio.close();
        ferma(a, prompter, QStringLiteral("Importazione del file %1 annullata: l'archivio non "
                                          "è stato modificato.\r\n\r\n%2")
                               .arg(file, QString::fromStdString(e.what())));
        return false;
    }
    archivio.close();
    a.stato(QStringLiteral("Chiusura connessione"));
    a.progresso(100);
    // Deletion waits for the commit, since until then the server's copy may be needed for another
    // try. With even one order left out the file stays, or that order could not be received again.
    if (esito.esclusi.isEmpty()) CancellaArchivioRemoto(corsa, nome);
    clessidra(a, false);
    if (!esito.esclusi.isEmpty())
        prompter.msgBox(QStringLiteral("Ordini non importati:\r\n%1\r\n\r\nIl file dell'agente "
                                       "resta sul server per la prossima ricezione.")
                            .arg(esito.esclusi.join(QStringLiteral("\r\n"))),
                        ui::vbExclamation | ui::vbOKOnly, QString());
    return true;
}

}  // namespace ordivo::exchange::ipad
