// The hand-over to the outside fax programs: one list line, two settings, one program.
#include "FModoInvioFax_QelLogic.h"

#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Windows1252.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ordivo::sending {

namespace {

// The program of the program folder, with or without the extension it had elsewhere.
QString programmaEsterno(const QString& nome)
{
    // Tries the bare name first and then the one with ".exe". When neither is a file the bare path
    // is returned all the same, so the caller can name it in its message.
    const QString cartella = settings::PathProgramma;
    for (const QString& n : {nome, nome + ".exe"}) {
        const QString f = settings::fileInFolder(cartella, n);
        if (QFileInfo(f).isFile())
            return f;
    }
    return settings::fileInFolder(cartella, nome);
}

}  // namespace

QString FileListaSarv()
{
    // The name is joined without a separator, so PathProgramma must already end with one; the list
    // line and the ini path rely on the same.
    return settings::PathProgramma + QStringLiteral("sarvlist.txt");
}

QByteArray RigaListaSarv(const QString& numFax)
{
    return vb::toWindows1252(numFax + ";" + settings::PathProgramma + "Stddtfax.rtf") + "\r\n";
}

// The order is checks, settings, list file, program. A failure stops the later steps but does not
// undo the earlier ones: with the program missing, the new list and the deferred moment are
// already written.
bool ConfermaInvioFax(const SceltaInvioFax& scelta, const QDateTime& adesso,
                      ui::Prompter& prompter,
                      const std::function<bool(const QString& programma)>& start)
{
    if (scelta.differito) {
        // The calendar is checked too: 31/02/2025 has the right shape but gives an invalid date.
        const QDate d = QDate::fromString(scelta.data.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QTime t = QTime::fromString(scelta.ora.trimmed(), QStringLiteral("hh:mm"));
        if (!d.isValid() || !t.isValid()) {
            prompter.msgBox(QStringLiteral("Data o Ora Immessi non corretti!"), ui::vbCritical,
                            QStringLiteral("Errore"));
            return false;
        }
        // The typed time has no seconds, so it counts as the start of its minute: at 10:30:20 the
        // entry 10:30 is refused and 10:31 passes.
        if (QDateTime(d, t) < adesso) {
            prompter.msgBox(QStringLiteral("La Data e l'Ora immesse precedono l'ora attuale."),
                            ui::vbCritical, QStringLiteral("Errore"));
            return false;
        }
        // Only a deferred send writes these keys; an immediate one leaves the values of the last
        // deferred send in place.
        settings::ProfileFile ini(settings::PathProgramma + QStringLiteral("ordivo.ini"));
        ini.writeString("InvioOrdini", "DataInvio", scelta.data);
        ini.writeString("InvioOrdini", "OraInvio", scelta.ora);
    }
    QSaveFile lista(FileListaSarv());
    const QByteArray riga = RigaListaSarv(scelta.numFax);
    // QSaveFile writes to a temporary file and replaces the list at commit, so a failed open or
    // write leaves the previous list whole. The commit must stay last in the condition.
    if (!lista.open(QIODevice::WriteOnly) || lista.write(riga) != riga.size() || !lista.commit()) {
        prompter.msgBox("Impossibile scrivere il file " + FileListaSarv(), ui::vbCritical,
                        QStringLiteral("Errore"));
        return false;
    }
    const QString programma = programmaEsterno(scelta.differito ? "Spedix" : "Sarvec");
    if (!QFileInfo(programma).isFile()) {
        prompter.msgBox("Programma di invio fax non trovato: " + programma, ui::vbCritical,
                        QStringLiteral("Errore"));
        return false;
    }
    if (!start(programma)) {
        prompter.msgBox("Programma di invio fax non avviato: " + programma, ui::vbCritical,
                        QStringLiteral("Errore"));
        return false;
    }
    return true;
}

}  // namespace ordivo::sending
