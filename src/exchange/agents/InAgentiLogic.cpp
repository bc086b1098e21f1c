// A package is an outside file: its one entry must be the archive it is named after, a bare
// name within the size bound, and the database must be a sound archive of this program's schema
// or an older one before anything uses it.
#include "exchange/agents/InAgentiLogic.h"

#include "schema/SchemaDefinition.h"
#include "schema/VersioneDB.h"

#include "common/CopyFileReplacing.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ftp/FTP.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/settings/ServerScambio.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"
#include "platform/zip/ZipReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ordivo::exchange {

namespace {

const QString kFileCopieNonTrovato =
    QStringLiteral("File copie non trovato nel percorso indicato.");

EsitoRicezione riuscito()
{
    EsitoRicezione esito;
    esito.ok = true;
    return esito;
}

// Leaves ok alone, so the result reads as a failure through the default of EsitoRicezione.
EsitoRicezione fallito(const QString& messaggio)
{
    EsitoRicezione esito;
    esito.messaggio = messaggio;
    return esito;
}

QString inCartella(const QString& cartella, const QString& nome)
{
    return QDir(cartella).filePath(nome);
}

// Why the zip's entries are not just the expected archive; empty when they are.
QString verificaVoci(zip::ZipReader& reader, const QString& zip, const QString& atteso,
                     qint64 maxSize)
{
    const QString dove = QFileInfo(zip).fileName();
    // The count comes first because the checks below read entry 0, which an empty zip does not
    // have.
    if (reader.count() != 1)
        return QStringLiteral("Il pacchetto %1 deve contenere il solo archivio %2: contiene %3 "
                              "voci.")
            .arg(dove, atteso)
            .arg(reader.count());
    const QString voce = reader.entryName(0);
    // The whole entry name is compared, so an archive inside a folder of the zip is refused even
    // when its last part matches. Case is ignored, and a link is refused whatever its name.
    if (voce.compare(atteso, Qt::CaseInsensitive) != 0 || reader.isLink(0))
        return QStringLiteral("Il pacchetto %1 contiene la voce \"%2\" al posto dell'archivio "
                              "%3.")
            .arg(dove, voce, atteso);
    // This is the size the zip declares, tested before anything is written to disk. A size equal
    // to maxSize passes; a negative one is refused with the same message.
    const qint64 size = reader.size(0);
    if (size < 0 || size > maxSize)
        return QStringLiteral("La voce %1 del pacchetto %2 supera la dimensione ammessa di %3 "
                              "byte.")
            .arg(voce, dove)
            .arg(maxSize);
    return {};
}

// AGENZIA.VERSDB of the first agency row, read without writing; nothing when absent.
std::optional<QString> versioneArchivio(db::Database& db)
{
    // Table and field are looked up first, so a database of some other program gives nothing here
    // instead of an engine error from the query.
    if (!db.hasTable(QStringLiteral("AGENZIA"))
        || !db.hasField(QStringLiteral("AGENZIA"), QStringLiteral("VERSDB")))
        return std::nullopt;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT VERSDB FROM AGENZIA"),
                                        db::RecordsetType::Snapshot);
    if (rs.eof())
        return std::nullopt;
    const QVariant value = rs.value(QStringLiteral("VERSDB"));
    // A Null version is not the same as no version: it becomes "0" and goes on to the version
    // comparison, whereas nothing makes verificaArchivioRicevuto refuse the file as foreign.
    return value.isNull() ? QStringLiteral("0") : value.toString();
}

}  // namespace

std::vector<AgenteRicezione> caricaAgenti(db::Database& db)
{
    std::vector<AgenteRicezione> agenti;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM AGENTI ORDER BY RAGSOC"),
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        agenti.push_back({rs.value(QStringLiteral("CODAGE")).toString(),
                          rs.value(QStringLiteral("RAGSOC")).toString()});
    return agenti;
}

// A Null PIVA arrives as an empty string, which verificaNomePacchetto then turns into a message
// for the user.
std::vector<AgenziaRicezione> caricaAgenzie(db::Database& db)
{
    std::vector<AgenziaRicezione> agenzie;
    db::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM AGENZIA ORDER BY COD"),
                                        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        agenzie.push_back({rs.value(QStringLiteral("COD")).toString(),
                           rs.value(QStringLiteral("RAG")).toString(),
                           rs.value(QStringLiteral("PIVA")).toString()});
    return agenzie;
}

// Exact, case-sensitive match. With two agents of the same name the first in the list wins; -1
// means none, so the result must be tested before it is used as an index.
int cercaAgentePerNome(const std::vector<AgenteRicezione>& agenti, const QString& nome)
{
    for (std::size_t i = 0; i < agenti.size(); ++i)
        if (agenti[i].RAGSOC == nome)
            return int(i);
    return -1;
}

QString nomeBasePacchetto(const QString& partitaIva, const QString& codiceAgente)
{
    return QStringLiteral("Q7") + partitaIva + QLatin1Char('_') + codiceAgente;
}

QString nomePacchetto(const QString& partitaIva, const QString& codiceAgente)
{
    return nomeBasePacchetto(partitaIva, codiceAgente) + QStringLiteral(".zip");
}

QString nomeArchivioPacchetto(const QString& partitaIva, const QString& codiceAgente)
{
    return nomeBasePacchetto(partitaIva, codiceAgente) + QStringLiteral(".mdb");
}

// Returns the message to show, empty when the name can be used. The functions that fetch a package
// build the name without this test, so it belongs before them. Trimming serves the test alone:
// spaces around a code stay in the name.
QString verificaNomePacchetto(const QString& partitaIva, const QString& codiceAgente)
{
    if (partitaIva.trimmed().isEmpty())
        return QStringLiteral("L'agenzia scelta non ha la partita IVA: impossibile formare il "
                              "nome del pacchetto.");
    if (codiceAgente.trimmed().isEmpty())
        return QStringLiteral("Nessun agente scelto: impossibile formare il nome del "
                              "pacchetto.");
    // The name goes into local and remote paths.
    const QString nome = nomePacchetto(partitaIva, codiceAgente);
    // Both separators are refused on any platform, along with control characters: agent "A/1"
    // would give Q7123_A/1.zip, a file in a subfolder.
    for (const QChar c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            return QStringLiteral("Il nome del pacchetto %1 non è un nome di file valido.")
                .arg(nome);
    return {};
}

void CancellaPacchettoLocale(const QString& cartellaProgramma, const QString& base)
{
    for (const QString& ext : {QStringLiteral(".mdb"), QStringLiteral(".zip")}) {
        const QString file = settings::fileInFolder(cartellaProgramma, base + ext);
        // A missing file is passed over, and so is a folder that happens to bear the name.
        if (QFileInfo(file).isFile()) {
            // Windows does not delete a file marked read-only, so the owner's write permission is
            // added first.
            QFile(file).setPermissions(QFile(file).permissions() | QFileDevice::WriteOwner);
            QFile::remove(file);
        }
    }
}

// Goes from the cheapest doubt to the last: can the file be opened, is it intact, does it carry a
// version, is that version one this program can read. The file itself is left in place on refusal;
// EstraiPacchetto removes it.
EsitoRicezione verificaArchivioRicevuto(const QString& archivio)
{
    const QString nome = QFileInfo(archivio).fileName();
    const QString nonArchivio =
        QStringLiteral("Il file %1 ricevuto non è un archivio di Ordivo.").arg(nome);
    // Filled inside the try but judged only after the integrity check, so a damaged archive whose
    // version cannot be found is reported as damaged, not as foreign.
    std::optional<QString> versione;
    try {
        db::OpenOptions options;
        options.readOnly = true;
        options.outsideFile = true;
        db::Database db = db::Database::open(archivio, options);
        versione = versioneArchivio(db);
        // Closed here because the integrity check below works on the file by its path, not through
        // this connection.
        db.close();
    } catch (const ordivo::Error& e) {
        return fallito(nonArchivio + QStringLiteral("\r") + QString::fromUtf8(e.what()));
    }
    QStringList problemi;
    try {
        problemi = db::Database::integrityProblems(archivio);
    } catch (const ordivo::Error& e) {
        // A check that cannot be completed counts as a problem found, so the archive is refused
        // rather than let through.
        problemi << QString::fromUtf8(e.what());
    }
    if (!problemi.isEmpty())
        return fallito(QStringLiteral("L'archivio %1 ricevuto è danneggiato: %2")
                           .arg(nome, problemi.first()));
    if (!versione)
        return fallito(nonArchivio);
    // Built from pointer and length, so the constant needs no terminating zero.
    const QString programma = QString::fromLatin1(schema::VersioneSchema.data(),
                                                  qsizetype(schema::VersioneSchema.size()));
    // Only a strictly newer archive is refused; an equal or older version passes.
    if (schema::versionLess(programma, *versione))
        return fallito(QStringLiteral("L'archivio %1 ricevuto è della versione %2, più recente "
                                      "di quella del programma (%3): aggiornare Ordivo prima "
                                      "di riceverlo.")
                           .arg(nome, *versione, programma));
    return riuscito();
}

// A good result means the archive is on disk and has passed verificaArchivioRicevuto. A failure in
// extraction or in that check removes the archive, so a later step cannot pick up a partial or
// refused one; the zip stays where it is.
EsitoRicezione EstraiPacchetto(const QString& zip, const QString& archivio, qint64 maxSize)
{
    zip::ZipReader reader;
    if (!reader.open(zip))
        return fallito(kFileCopieNonTrovato + QStringLiteral("\r") + zip + QStringLiteral(": ")
                       + reader.errorString());
    // Runs before extraction, so a package with the wrong content writes nothing to the folder.
    if (const QString problema = verificaVoci(reader, zip, QFileInfo(archivio).fileName(),
                                              maxSize);
        !problema.isEmpty())
        return fallito(problema);
    // The target is the name we expect, never the entry's own, so nothing leaves the folder.
    if (!reader.extract(0, archivio, true)) {
        // The reason is taken before the cleanup, then whatever part of the archive was written is
        // removed.
        const QString why = reader.errorString();
        QFile::remove(archivio);
        return fallito(QStringLiteral("Errore nell'estrazione del pacchetto %1: %2")
                           .arg(QFileInfo(zip).fileName(), why));
    }
    // The zip is released before the archive is examined, as nothing more is read from it.
    reader.close();
    EsitoRicezione esito = verificaArchivioRicevuto(archivio);
    if (!esito.ok)
        QFile::remove(archivio);
    return esito;
}

EsitoRicezione PrelevaPacchettoCloud(const QString& cartellaCloud,
                                     const QString& cartellaProgramma, const QString& partitaIva,
                                     const QString& codiceAgente)
{
    const QString pacchetto =
        settings::fileInFolder(cartellaCloud, nomePacchetto(partitaIva, codiceAgente));
    // Tested before the local files are deleted: while the package has not yet been synchronised,
    // the copies of an earlier receive stay untouched.
    if (!QFileInfo(pacchetto).isFile())
        return fallito(QStringLiteral(
            "Il file atteso non è ancora disponibile nella cartella di sincronizzazione"));
    // Both the old zip and the old archive go before the copy, so if the copy or the extraction
    // fails, no archive of an earlier receive is left under the expected name.
    CancellaPacchettoLocale(cartellaProgramma, nomeBasePacchetto(partitaIva, codiceAgente));
    const QString locale = inCartella(cartellaProgramma, nomePacchetto(partitaIva, codiceAgente));
    // copyFileReplacing reports by text: an empty string is success, anything else is the reason
    // shown.
    if (const QString errore = common::copyFileReplacing(pacchetto, locale); !errore.isEmpty())
        return fallito(QStringLiteral("Impossibile copiare il pacchetto %1: %2")
                           .arg(pacchetto, errore));
    return EstraiPacchetto(locale,
                           inCartella(cartellaProgramma,
                                      nomeArchivioPacchetto(partitaIva, codiceAgente)));
}

ConnessioneScambio ConnessioneScambio::fromSettings()
{
    const settings::ServerScambio s = settings::ServerScambio::fromSettings();
    ConnessioneScambio c;
    c.host = s.Host;
    c.utente = s.Utente;
    c.password = s.Password;
    c.cartella = s.Cartella;
    return c;
}

// Downloads the package, then hands it to EstraiPacchetto as the cloud path does. The package on
// the server is not touched here; CancellaPacchettoRemoto does that as a separate call. Failures
// come back in two ways: a transfer error has been shown already and returns without a message,
// while an extraction error returns its message for the caller to show.
EsitoRicezione ScaricaPacchettoFtp(const ConnessioneScambio& server,
                                   const QString& cartellaProgramma, const QString& partitaIva,
                                   const QString& codiceAgente, ui::Prompter& prompter,
                                   const std::function<void(const QString&)>& stato)
{
    const auto mostra = [&](const QString& testo) {
        // The callback is optional, and calling an empty std::function would throw.
        if (stato)
            stato(testo);
    };
    // Unlike the cloud path, the local files go before it is known whether the server has the
    // package, so a failed transfer leaves no earlier archive behind.
    CancellaPacchettoLocale(cartellaProgramma, nomeBasePacchetto(partitaIva, codiceAgente));
    const QString FileRemoto = nomePacchetto(partitaIva, codiceAgente);
    mostra(QStringLiteral("Receiving ") + FileRemoto);
    QString errore;
    bool ok = false;
    {
        // The connection lives only in this block, so it is gone before the message box waits for
        // the user or the extraction starts.
        ftp::FTP ftp;
        // The && keeps the transfer from being tried when the connection fails, and errore then
        // holds the text of the step that stopped.
        ok = ftp.FTPInit(server.host, server.utente, server.password, 0, server.porta,
                         QString(), errore)
             && ftp.FTPGet(cartellaProgramma, FileRemoto, server.cartella, errore, true);
        if (ok && errore.isEmpty())
            ftp.FTPClose();
    }
    // Success needs both signs, a true result and no error text. A failure that gave no text gets
    // a general one, so the user does not face an empty box.
    if (!ok || !errore.isEmpty()) {
        if (errore.isEmpty())
            errore = QStringLiteral("Errore nella ricezione dei dati.");
        MostraErroreRicezione(errore, prompter);
        // Clears the "Receiving" status, which would otherwise stay on show after the failure.
        mostra(QString());
        // Returned without a message so that the caller does not show the same error twice.
        EsitoRicezione esito;  // already shown
        return esito;
    }
    mostra(QStringLiteral("Trasferimento eseguito"));
    mostra(QStringLiteral("Elaborazione file ricevuto"));
    EsitoRicezione esito =
        EstraiPacchetto(inCartella(cartellaProgramma, FileRemoto),
                        inCartella(cartellaProgramma,
                                   nomeArchivioPacchetto(partitaIva, codiceAgente)));
    mostra(QStringLiteral("Elaborazione terminata"));
    return esito;
}

// Opens a connection of its own, independent of the one used to download. It returns nothing, and
// errore is there only because the calls require it.
void CancellaPacchettoRemoto(const ConnessioneScambio& server, const QString& nomeFile)
{
    // The server keeps the file when any step fails; the receive is done either way.
    ftp::FTP ftp;
    QString errore;
    if (ftp.FTPInit(server.host, server.utente, server.password, 0, server.porta, QString(),
                    errore))
        ftp.FTPDelete(nomeFile, server.cartella, errore);
    ftp.FTPClose();
}

// A text is followed by a blank line, so "Timeout" is shown as "Timeout\r\n\r\n"; a blank text
// still opens the box, with nothing in it.
void MostraErroreRicezione(const QString& testo, ui::Prompter& prompter)
{
    // No run-time error is pending after a transfer: the description is empty.
    const QString messaggio =
        testo.trimmed().isEmpty() ? QString() : testo + QStringLiteral("\r\n\r\n");
    prompter.msgBox(messaggio, ui::vbCritical);
}

}  // namespace ordivo::exchange
