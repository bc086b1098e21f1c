// The settings are read raw, as the system's profile reader hands them to a program that is
// not the main one: no escapes, the NUL of the buffer possibly kept.
#include "tools/mendalo/FrmPrincLogic.h"

#include "archivecopy/ArchiveSwap.h"
#include "schema/VersioneDB.h"

#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ordivo::mendalo {

QString LeggiCartellaArchivi(const QString& fileIni)
{
    const settings::ProfileFile ini(fileIni);
    QString valore = ini.readString(QStringLiteral("Path"), QStringLiteral("Archivi"), {}, 255)
                         .trimmed();
    if (valore.endsWith(QChar(0)))
        valore.chop(1);
    return valore;
}

QString LeggiVersioneMaster(const QString& master)
{
    try {
        if (!QFileInfo(master).isFile())
            return {};
        db::Database db = db::Database::open(master, {.readOnly = true});
        db::Recordset rs = db.openRecordset(QStringLiteral("AGENZIA"), db::RecordsetType::Table);
        if (rs.eof())
            return {};
        const QVariant v = rs.value(QStringLiteral("VERSDB"));
        return v.isNull() ? QString() : v.toString();
    } catch (const ordivo::Error&) {
        return {};
    }
}

QString percorsoMaster()
{
    return settings::programFile(QLatin1String(kMasterNome));
}

QString archivioDellaCartella(const QString& cartella)
{
    if (const QString server = settings::configuredServerArchive(); !server.isEmpty())
        return server;
    // "\" typed as the old program wrote it is a separator here.
    QString folder = cartella;
    folder.replace(u'\\', u'/');
    return settings::fileInFolder(folder, QLatin1String(kArchivioNome));
}

bool archivioPresente(const QString& cartella)
{
    const QString archivio = archivioDellaCartella(cartella);
    return settings::isServerLocation(archivio) || QFileInfo(archivio).isFile();
}

std::optional<QString> VersioneImmessa(const QString& risposta)
{
    QString v = risposta.toUpper().left(5).leftJustified(5, u' ');
    if (v == QLatin1String("0    ") || v == QLatin1String("O    "))
        return QString();
    if (!v.startsWith(QLatin1String("A.")))
        return std::nullopt;
    // The last three characters must read as a number; blanks around the digits pass.
    const QString coda = v.right(3).trimmed();
    const bool numero =
        !coda.isEmpty()
        && std::all_of(coda.begin(), coda.end(), [](QChar c) { return c.isDigit(); });
    if (!numero)
        return std::nullopt;
    return v;
}

QString AvvisoVersioni(const QString& versioneMaster, const QString& versioneDb)
{
    if (schema::versionLess(versioneDb, versioneMaster))
        return QStringLiteral(
            "Attenzione !!! Prima di eseguire qualsiasi modifica è strettamante consigliato di "
            "eseguire Ordivo almeno una volta in modo da allineare la versione del DB.");
    if (schema::versionLess(versioneMaster, versioneDb))
        return QStringLiteral(
            "Attenzione !!! La versione del Db Master è obsoleta. Contattare la Brivel e "
            "richiedere una versione aggiornata.");
    return {};
}

bool GuardiaModifiche::consenti(db::Database& archivio, const QString& cartella,
                                ui::Prompter& prompter)
{
    if (archivio.heldByOthers()) {
        prompter.msgBox(QStringLiteral("L'archivio è aperto da un altro programma.\r"
                                       "Chiudere Ordivo su tutte le postazioni prima di "
                                       "apportare correzioni."),
                        ui::vbInformation);
        return false;
    }
    if (!m_copia.isEmpty())
        return true;
    const QString location = archivio.name();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const bool server = settings::isServerLocation(location);
    const QString folder = server ? cartella : QFileInfo(location).absolutePath();
    const QString copia = QDir(folder).filePath(QStringLiteral("ordivo_mendalo_") + stamp
                                                + (server ? QStringLiteral(".dump")
                                                          : QStringLiteral(".db")));
    if (const QString error = archivecopy::keepArchiveCopy(location, copia); !error.isEmpty()) {
        prompter.msgBox(QStringLiteral("Impossibile salvare una copia dell'archivio: nessuna "
                                       "correzione eseguita.\r")
                            + error,
                        ui::vbCritical);
        return false;
    }
    m_copia = copia;
    prompter.msgBox(QStringLiteral("Prima della correzione è stata salvata una copia "
                                   "dell'archivio in:\r")
                        + copia,
                    ui::vbInformation);
    return true;
}

std::optional<QString> ImpostaNumeroVersione(db::Database& archivio, const QString& cartella,
                                             const QString& risposta, GuardiaModifiche& guardia,
                                             ui::Prompter& prompter)
{
    const std::optional<QString> versione = VersioneImmessa(risposta);
    if (!versione) {
        prompter.msgBox(QStringLiteral("Versione non valida."), ui::vbInformation);
        return std::nullopt;
    }
    if (!guardia.consenti(archivio, cartella, prompter))
        return std::nullopt;
    try {
        schema::ScriviVersioneDB(archivio, *versione);
    } catch (const db::Error& e) {
        prompter.msgBox(QString::fromUtf8(e.what()), ui::vbExclamation);
        return std::nullopt;
    }
    return versione;
}

}  // namespace ordivo::mendalo
