// A run that cannot build its data file uploads nothing: the app would take a file lacking data
// for the agent's whole archive.
#include "exchange/ipad/iPadExportLogic.h"

#include "exchange/ipad/GeneraArchivioIPad.h"
#include "exchange/ipad/ModelloIPad.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ftp/FTP.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Error.h"

#include <QDir>
#include <QFile>

namespace ordivo::exchange::ipad {

namespace {
// Builds one agent's SQLite file in a local folder and uploads it by FTP. EseguiEsportazioneIPad
// checks the names and the template, derives the paths with FileDellaCorsa, has costruisci make
// the file and then calls InviaArchivioIPad. A failed step in costruisci leaves by an Error, so
// the upload is reached only after a complete build. The inputs travel in a CorsaIPad that the run
// does not change, and progress goes out through the hooks. The list and field map readers stand
// apart from the run, and the name check also serves the import.
const QString kCartellaLocale = QStringLiteral("SqliteDatabase");

// Only this hook may be left empty. The run calls stato and progresso without a test, and an empty
// std::function throws std::bad_function_call.
void clessidra(const AvanzamentoIPad& a, bool attiva) {
    if (a.clessidra) a.clessidra(attiva);
}
}  // namespace

FileIPad FileDellaCorsa(const QString& cartellaProgramma, const QString& nomeUtente,
                        const QString& codAge) {
    FileIPad f;
    // The closing slash is required, because script() and archivio() simply append the file name
    // to the folder.
    f.cartella = QDir(cartellaProgramma).filePath(kCartellaLocale) + QLatin1Char('/');
    f.copiaLavoro = f.cartella + QLatin1String(kNomeTemplate);
    // A user name 1200 and an agent code 05 give PC120005.sql and PC120005.sqlite. The prefix PC
    // keeps the files apart from the received ones, which start with "ipad" and lie in the same
    // folder.
    f.nomeScript = QStringLiteral("PC") + nomeUtente + codAge + QStringLiteral(".sql");
    f.nomeArchivio = QStringLiteral("PC") + nomeUtente + codAge + QStringLiteral(".sqlite");
    return f;
}

QList<AgenteIPad> CaricaAgentiIPad(db::Database& db) {
    QList<AgenteIPad> agenti;
    // CODAGE as second key keeps agents with an equal RAGSOC in a fixed order from one load to the
    // next.
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT CODAGE, RAGSOC FROM AGENTI ORDER BY RAGSOC, CODAGE"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext()) agenti.append({rs.value(0).toString(), rs.value(1).toString()});
    return agenti;
}

QStringList CaricaListaMandanti(db::Database& db) {
    QStringList voci;
    db::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT COD, RAGSOC FROM FORNIT ORDER BY RAGSOC, COD"),
        db::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        voci << rs.value(0).toString() + QStringLiteral(" - ") + rs.value(1).toString();
    return voci;
}

StrutturaIPad CaricaStrutturaIPad(const QString& file) {
    // Tested before opening, so that a missing map is reported with its path.
    if (!QFile::exists(file))
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Manca la mappa dei campi %1.").arg(file).toStdString());
    db::OpenOptions lettura;
    lettura.readOnly = true;
    db::Database db = db::Database::open(file, lettura);
    StrutturaIPad s = StrutturaIPad::carica(db);
    db.close();
    return s;
}

QString ControllaNomiIPad(const QString& nomeUtente, const QString& codAge) {
    const auto ammesso = [](const QString& nome) {
        // A single dot is accepted and two in a row are not: "a.b" passes, "a..b" is refused. An
        // empty name passes too, as this looks only for forbidden characters.
        if (nome.contains(QLatin1String(".."))) return false;
        for (const QChar c : nome)
            if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                return false;
        return true;
    };
    if (!ammesso(nomeUtente))
        return QStringLiteral("Il nome utente non può contenere /, \\, .. o caratteri di "
                              "controllo: fa parte del nome del file scambiato con l'iPad.");
    if (!ammesso(codAge))
        return QStringLiteral("Il codice dell'agente non può contenere /, \\, .. o caratteri di "
                              "controllo: fa parte del nome del file scambiato con l'iPad.");
    return {};
}

void MostraErroreInvio(ui::Prompter& prompter, const QString& testo,
                       const QString& descrizioneErrore, int numeroErrore) {
    // The two line breaks follow the report even when no run-time error is current.
    QString messaggio = descrizioneErrore;
    // A text of blanks counts as none, and the description then stands alone. With text X,
    // description Y and number 53 the box reads X, an empty line, then "Y (53)"; a number of 0
    // adds nothing.
    if (!testo.trimmed().isEmpty())
        messaggio = testo + QStringLiteral("\r\n\r\n") + descrizioneErrore;
    if (numeroErrore != 0) messaggio += QStringLiteral(" (%1)").arg(numeroErrore);
    prompter.msgBox(messaggio, ui::vbCritical | ui::vbOKOnly, QString());
}

bool InviaArchivioIPad(const settings::ServerScambio& server, const FileIPad& file,
                       const AvanzamentoIPad& avanzamento, ui::Prompter& prompter, int porta) {
    avanzamento.stato(QStringLiteral("Trasferimento file "));
    QString errore;
    ftp::FTP client;
    const bool pronto = client.FTPInit(server.Host, server.Utente, server.Password, 0, porta,
                                       QString(), errore);
    // A failed FTPInit skips the upload. Success asks for both a true result and an empty errore,
    // so a report left by the client counts as a failure even when the call returned true.
    if (pronto && client.FTPPut(file.cartella, file.nomeArchivio, server.Cartella, errore) &&
        errore.isEmpty()) {
        client.FTPClose();
        avanzamento.stato(QStringLiteral("Elaborazione file trasferito"));
        avanzamento.stato(QStringLiteral("Elaborazione terminata"));
        return true;
    }
    // A failure without a report still gets a text, so the box is not blank.
    if (errore.isEmpty()) errore = QStringLiteral("Errore nella ricezione dei dati.");
    clessidra(avanzamento, false);
    MostraErroreInvio(prompter, errore);
    avanzamento.stato(QString());
    return false;
}

namespace {

// The steps up to the data file; throws ordivo::Error when one of them fails.
void costruisci(const CorsaIPad& corsa, const FileIPad& file, const AvanzamentoIPad& a) {
    clessidra(a, true);
    // mkpath also succeeds when the folder already exists, so later runs pass here as the first
    // one does.
    if (!QDir().mkpath(file.cartella))
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Impossibile creare la cartella %1").arg(file.cartella)
                        .toStdString());
    // QFile::copy does not overwrite, so the copy of an earlier run has to go first. The result is
    // ignored because on a first run there is nothing to remove; a file that could not be removed
    // makes the copy below fail.
    QFile::remove(file.copiaLavoro);
    if (!QFile::copy(corsa.modello, file.copiaLavoro))
        throw Error(vb::err::InvalidProcedureCall,
                    QStringLiteral("Impossibile copiare %1 in %2")
                        .arg(corsa.modello, file.copiaLavoro).toStdString());
    // The shipped file is read-only; its work copy is written.
    QFile::setPermissions(file.copiaLavoro, QFile::permissions(file.copiaLavoro) |
                                                QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    ScriptIPad script;
    // The steps below share this one object, and with it the script, the options and the tick
    // hook.
    EsportaIPad passi(*corsa.db, *corsa.struttura, corsa.scelta, script, a.tick);
    a.stato(QStringLiteral("Copia tabelle di base"));
    a.progresso(0);
    passi.EsportaTabelleBase();
    a.progresso(20);
    a.stato(QStringLiteral("Copia clienti"));
    passi.EsportaClienti();
    passi.EsportaProdottiMandanti();
    a.progresso(40);
    a.stato(QStringLiteral("Copia ordini"));
    passi.EsportaOrdini();
    a.progresso(65);
    // Saved only after the last step, because GeneraArchivioIPad is given the path of the script
    // and not the object.
    script.salva(file.script());
    a.stato(QStringLiteral("Generazione database sqlite"));
    // The values are matched by position, so their order must follow that of ParametriIPad.
    const ParametriIPad parametri{corsa.server.Host,   corsa.server.Utente,
                                  corsa.server.Password, QString::fromLatin1(kCartellaRemota),
                                  corsa.nomeUtente,    corsa.scelta.codAge};
    GeneraArchivioIPad(file.copiaLavoro, file.script(), parametri, file.archivio(), a.tick);
    a.progresso(85);
}

}  // namespace

bool EseguiEsportazioneIPad(const CorsaIPad& corsa, const AvanzamentoIPad& avanzamento,
                            ui::Prompter& prompter) {
    // The check must come before FileDellaCorsa, which puts both names into paths as they are.
    if (const QString rifiuto = ControllaNomiIPad(corsa.nomeUtente, corsa.scelta.codAge);
        !rifiuto.isEmpty()) {
        prompter.msgBox(rifiuto, ui::vbExclamation | ui::vbOKOnly, QStringLiteral("Attenzione"));
        return false;
    }
    // Done before costruisci, so a missing template leaves the folder and the previous work copy
    // untouched.
    if (!QFile::exists(corsa.modello)) {
        prompter.msgBox(QStringLiteral("Manca il modello dell'archivio iPad %1.").arg(corsa.modello),
                        ui::vbCritical | ui::vbOKOnly, QString());
        return false;
    }
    const FileIPad file = FileDellaCorsa(corsa.cartellaProgramma, corsa.nomeUtente,
                                         corsa.scelta.codAge);
    try {
        costruisci(corsa, file, avanzamento);
    } catch (const Error& e) {
        // The status is emptied and the hourglass taken down before the box, which would otherwise
        // wait for an answer under a busy pointer. Exceptions of other types are not caught here.
        avanzamento.stato(QString());
        clessidra(avanzamento, false);
        prompter.msgBox(QString::fromStdString(e.what()), ui::vbCritical | ui::vbOKOnly,
                        QString());
        return false;
    }
    avanzamento.stato(QStringLiteral("Connessione ed invio sul server"));
    InviaArchivioIPad(corsa.server, file, avanzamento, prompter, corsa.porta);
    avanzamento.progresso(100);
    clessidra(avanzamento, false);
    prompter.msgBox(QStringLiteral("Esportazione ed invio terminati"), ui::vbOKOnly, QString());
    return true;
}

}  // namespace ordivo::exchange::ipad
