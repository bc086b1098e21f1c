// The build works on a copy in the program folder and leaves there the package database and
// its zip; a failed step leaves neither, so a stale package is never delivered.
#include "exchange/agents/OutAgentiLogic.h"

#include "exchange/agents/OutAgentiLogicFiltri.h"

#include "schema/ArchiveSnapshot.h"

#include "common/CopyFileReplacing.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ftp/FTP.h"
#include "platform/settings/ServerScambio.h"
#include "platform/vb/Error.h"
#include "platform/zip/ZipWriter.h"

#include <QDir>
#include <QFile>

namespace ordivo::exchange::agents {

namespace {

QString testo(const QVariant& v) { return v.isNull() ? QString(QLatin1String("")) : v.toString(); }

QString percorso(const QString& cartella, const QString& nome) {
    return QDir(cartella).filePath(nome);
}

// Every file of the folder with that name in any case: the same file to the legacy system.
void rimuovi(const QString& cartella, const QString& nome) {
    const QDir dir(cartella);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(nome, Qt::CaseInsensitive) == 0) QFile::remove(dir.filePath(f));
}

void rimuoviTutto(const QString& cartella, const NomiPacchetto& n) {
    rimuovi(cartella, kCopiaDiLavoro);
    rimuovi(cartella, n.database());
    rimuovi(cartella, n.archivio());
}

void stato(const Avanzamento& a, const QString& s) { if (a.stato) a.stato(s); }
void passo(const Avanzamento& a, int p) { if (a.passo) a.passo(p); }

void CopiaArchivioDiLavoro(const RichiestaPacchetto& r) {
    rimuovi(r.cartella, kCopiaDiLavoro);
    schema::snapshotArchive(r.archivio, percorso(r.cartella, kCopiaDiLavoro));
}

void potatura(db::Database& principale, const RichiestaPacchetto& r, const Avanzamento& a) {
    const QDate limite = DataLimite(r.opzioni.periodo, r.oggi);
    const QSet<QString> clientiAgente = r.opzioni.tuttiClienti
        ? QSet<QString>() : clientiConOrdiniAgente(principale, r.codAgente);
    db::Database lavoro = db::Database::open(percorso(r.cartella, kCopiaDiLavoro));
    passo(a, 2);
    stato(a, QStringLiteral("Copia archivi utente"));
    stato(a, QStringLiteral("Copia Documenti"));
    FiltraDocumenti(lavoro, r.codAgenzia, r.codAgente, r.opzioni, limite);
    passo(a, 11);
    stato(a, QStringLiteral("Copia clienti"));
    FiltraClienti(lavoro, r.codAgenzia, r.codAgente, r.opzioni, limite, clientiAgente);
    passo(a, 13);
    stato(a, QStringLiteral("Preparazione database terminata"));
    FiltraArchivi(lavoro, r.codAgenzia, r.opzioni);
    lavoro.close();
}

void CompattaPacchetto(const RichiestaPacchetto& r, const NomiPacchetto& n) {
    rimuovi(r.cartella, n.database());
    rimuovi(r.cartella, n.archivio());
    db::Database::compact(percorso(r.cartella, kCopiaDiLavoro), percorso(r.cartella, n.database()));
    QFile::remove(percorso(r.cartella, kCopiaDiLavoro));
}

// A failed zip ends the export: no archive of this package is left to deliver.
void ComprimiPacchetto(const RichiestaPacchetto& r, const NomiPacchetto& n,
                       const Avanzamento& a) {
    stato(a, QStringLiteral("Compressione dati"));
    zip::ZipWriter zip(percorso(r.cartella, n.archivio()));
    zip.addFile(percorso(r.cartella, n.database()), n.database());
    const auto mostra = [&a](int p) { if (a.compressione) a.compressione(p); };
    mostra(0);
    const QString errore = zip.write(0, mostra);
    mostra(-1);
    if (!errore.isEmpty()) throw ErrorePacchetto{kCompressioneFallita, errore, 0};
}

}  // namespace

QList<VoceAgenzia> elencoAgenzie(db::Database& archivio) {
    QList<VoceAgenzia> voci;
    for (db::Recordset rs = archivio.openRecordset("SELECT COD, RAG, PIVA FROM AGENZIA ORDER BY COD",
                                                   db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        voci.append({testo(rs.value("COD")), testo(rs.value("RAG")), testo(rs.value("PIVA"))});
    return voci;
}

QList<VoceAgente> elencoAgenti(db::Database& archivio) {
    QList<VoceAgente> voci;
    for (db::Recordset rs = archivio.openRecordset(
             "SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC", db::RecordsetType::Snapshot);
         !rs.eof(); rs.moveNext())
        voci.append({testo(rs.value("CODAGE")), testo(rs.value("RAGSOC"))});
    return voci;
}

QString codiceAgente(db::Database& archivio, const QString& nome) {
    db::Recordset rs = archivio.openRecordset(
        "SELECT CODAGE FROM AGENTI WHERE RAGSOC = ? ORDER BY RAGSOC", db::RecordsetType::Snapshot,
        {nome});
    return rs.eof() ? QString() : testo(rs.value(0));
}

NomiPacchetto nomiPacchetto(const QString& piva, const QString& codAgente) {
    return {QStringLiteral("Q7") + piva + u'_' + codAgente};
}

QString verificaInvio(const QString& piva, bool cloud, const QString& cartellaCloud) {
    if (piva.isEmpty())
        return QStringLiteral("Manca la partita IVA nei dati dell'agenzia. Questo dato serve ad "
                              "identificare il flusso dati, in sua mancanza impossibile procedere");
    if (cloud && cartellaCloud.size() < 9)
        return QStringLiteral("non è stata definita una cartella di scambio dati");
    return {};
}

QString testoErrore(const QString& testo, const QString& descrizione, int numero) {
    QString corpo = testo + QStringLiteral("\n\n") + descrizione;
    if (numero != 0) corpo += QStringLiteral(" (") + QString::number(numero) + u')';
    return corpo;
}

QString GeneraPacchetto(db::Database& principale, const RichiestaPacchetto& r,
                        const Avanzamento& a) {
    const NomiPacchetto n = nomiPacchetto(r.piva, r.codAgente);
    try {
        stato(a, QStringLiteral("Generazione database"));
        CopiaArchivioDiLavoro(r);
        potatura(principale, r, a);
        CompattaPacchetto(r, n);
        ComprimiPacchetto(r, n, a);
    } catch (const ErrorePacchetto&) {
        rimuoviTutto(r.cartella, n);
        throw;
    } catch (const ordivo::Error& e) {
        rimuoviTutto(r.cartella, n);
        throw ErrorePacchetto{kGenerazioneFallita, QString::fromStdString(e.what()), e.number()};
    }
    return percorso(r.cartella, n.archivio());
}

QString consegnaFtp(const settings::ServerScambio& server, int porta, const QString& cartella,
                    const QString& nomeArchivio) {
    ftp::FTP client;
    QString errore;
    const bool fatto =
        client.FTPInit(server.Host, server.Utente, server.Password, 0, porta, QString(), errore) &&
        client.FTPPut(cartella, nomeArchivio, server.Cartella, errore);
    if (fatto && errore.isEmpty()) {
        client.FTPClose();
        return {};
    }
    return errore.isEmpty() ? kTrasmissioneFallita : errore;
}

QString consegnaCloud(const QString& cartella, const QString& nomeArchivio,
                      const QString& cartellaCloud) {
    return common::copyFileReplacing(percorso(cartella, nomeArchivio),
                                     percorso(cartellaCloud, nomeArchivio));
}

}  // namespace ordivo::exchange::agents
