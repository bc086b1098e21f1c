// Archive location loop and fiscal parameters of the main window's load.
#include "shell/AAMainLogic.h"

#include "shell/SplashLogic.h"

#include "schema/AggiornaArchivi.h"
#include "schema/ArchivePaths.h"
#include "schema/SampleArchive.h"
#include "schema/VersioneDB.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/settings/ArchiveLocation.h"
#include "platform/settings/ProfileFile.h"
#include "platform/settings/ProgramFolders.h"
#include "platform/ui/Prompter.h"
#include "platform/vb/Clock.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace ordivo::shell {

namespace {

// Has to stay above M1 to M8: constants of one source file are initialised from top to bottom, and
// the messages are joined with this one while the program loads.
const QString kCr = QStringLiteral("\r");

const QString M1 = QStringLiteral("Attenzione !!!") + kCr
    + QStringLiteral("Archivi non validi o non trovati.Si desidera indicare il percorso ?") + kCr
    + QStringLiteral("In caso di risposta negativa verranno installati gli archivi di esempio "
                     "nella cartella di installazione del programma.");
const QString M2 = QStringLiteral("Attenzione !!!!") + kCr
    + QStringLiteral("La cartella di installazione contiene già un archivio: se OrdivoWin è "
                     "utilizzato gestendo aree di lavoro multiple è possibile che questo sia "
                     "gestito tramite un accesso diverso da quello corrente.") + kCr
    + QStringLiteral("Prima di installare gli archivi di esempio questo verrà rinominata come "
                     "[ordivo.err].") + kCr + QStringLiteral("Proseguire ?");
const QString M3 = QStringLiteral("Attenzione [Ordivo.err] già esiste !!!! Potrebbe essere una "
                                  "copia di un archivio valido.") + kCr
    + QStringLiteral("Proseguire eliminando il file ?.");
const QString M4 = QStringLiteral("Problemi durante l'eliminazione di [Ordivo.err].") + kCr;
const QString M5 = QStringLiteral("Attenzione !!!") + kCr
    + QStringLiteral("Il tentativo di rinominare la copia esistente degli archivi [ordivo.mdb] "
                     "in [ordivo.err] non è andato a buon fine.") + kCr
    + QStringLiteral("Proseguire comunque ?");
const QString M6 = QStringLiteral("File di esempio non trovato:") + kCr
    + QStringLiteral("Procurarsi una copia valida ed installarlo nella cartella del Programma");
const QString M7 = QStringLiteral("Attenzione gli archivi che si sta cercando di aprire sono nel "
                                  "formato per Ordivo Aziende.") + kCr
    + QStringLiteral("Impossibile utilizzarli.");
const QString M8 = QStringLiteral("Si desidera uscire da Ordivo ?");

// Shared by the yes/no questions. Those that lead to replacing or deleting a file add
// vbDefaultButton2, so that a bare Enter answers No.
constexpr int kInfoYesNo = ui::vbYesNo | ui::vbInformation;

QString programFolderFile(const char* name)
{
    return schema::fileInFolder(settings::PathProgramma, QString::fromLatin1(name));
}

bool openOn(const db::Database& db, const QString& path)
{
    if (!db.isOpen())
        return false;
    // An archive on a server is no file, so its name is compared as text. For files the canonical
    // paths are compared, so that two spellings of one path, or a link to it, count as the same
    // archive. That path is empty for a missing file, which therefore does not match an open
    // archive that exists.
    if (schema::mainArchiveOnServer())
        return db.name() == path;
    return QFileInfo(db.name()).canonicalFilePath() == QFileInfo(path).canonicalFilePath();
}

// Opens the archive of PathArchivi; its version when it opened and could be read. The
// connection the start-up window opened on that file serves as it is; a folder holding only an
// old archive has it imported first.
std::optional<QString> openAndReadVersion(ui::Prompter& prompter,
                                          const schema::ImportaJetHooks& importaJet,
                                          JetLook look)
{
    try {
        const QString path = schema::mainArchivePath();
        if (!openOn(common::DbPrincipale, path)) {
            // Importing comes before open(), which needs the new archive in place. When the import
            // reports failure, DbPrincipale is left untouched and the caller asks the user again.
            if (!importaArchivioJetCartella(settings::PathArchivi, prompter, importaJet, look))
                return std::nullopt;
            common::DbPrincipale = db::Database::open(path);
        }
        return schema::LeggiVersioneDB(common::DbPrincipale);
    } catch (const std::exception&) {
        // An archive whose version cannot be read is no usable archive: ask again.
        return std::nullopt;
    }
}

// What ControllaPathDB does after a failed round: Retry tries PathArchivi again, AskFolder opens
// the folder choice first, End gives up and makes it return false.
enum class Step { Retry, AskFolder, End };

// Moves an archive of the program folder aside before the sample takes its place. The old
// archive is deleted only once its safety copy exists.
Step setAsideProgramArchive(ui::Prompter& prompter, bool& keepExisting)
{
    const QString archive = programFolderFile(schema::kMainArchiveName);
    if (!QFileInfo::exists(archive))
        return Step::Retry;
    if (prompter.msgBox(M2, kInfoYesNo | ui::vbDefaultButton2) != ui::vbYes)
        return Step::End;
    const QString err = programFolderFile("ordivo.err");
    if (QFileInfo::exists(err)) {
        if (prompter.msgBox(M3, kInfoYesNo | ui::vbDefaultButton2) != ui::vbYes)
            return Step::End;
        // The old safety copy has to go first, because QFile::copy refuses to overwrite an
        // existing file.
        QFile errFile(err);
        if (!errFile.remove()) {
            prompter.msgBox(M4 + errFile.errorString(), ui::vbInformation);
            return Step::End;
        }
    }
    if (!QFile::copy(archive, err)) {
        if (prompter.msgBox(M5, kInfoYesNo | ui::vbDefaultButton2) != ui::vbYes)
            return Step::End;
        // Without a safety copy the archive is kept: the flag makes installaEsempio skip the
        // sample, and the next round opens the archive already in the program folder.
        keepExisting = true;
        return Step::Retry;
    }
    // Clears the place for the sample, whose copy would fail on an existing file.
    QFile::remove(archive);
    return Step::Retry;
}

// Puts the sample archive in the program folder and points PathArchivi there.
Step installaEsempio(ui::Prompter& prompter)
{
    bool keepExisting = false;
    if (setAsideProgramArchive(prompter, keepExisting) == Step::End)
        return Step::End;
    if (!keepExisting) {
        const QString sample = settings::programFile(QString::fromLatin1(schema::kSampleName));
        if (!QFileInfo::exists(sample)) {
            prompter.msgBox(M6, ui::vbInformation);
            return Step::End;
        }
        // Joined without a separator, so PathProgramma has to end with a slash, as PathArchivi
        // does.
        const QString target = settings::PathProgramma + QLatin1String(schema::kMainArchiveName);
        QFile::copy(sample, target);
        // A copied file takes over the permissions of its source, and an installed sample may be
        // read-only. The owner's write permission is added to those already there.
        QFile(target).setPermissions(QFile(target).permissions() | QFileDevice::WriteOwner);
        // The fresh copy's work stands around today, not around the day it was written for.
        try {
            db::Database copy = db::Database::open(target);
            schema::seedSampleDates(copy, vb::today());
        } catch (const db::Error&) {
            // A copy that cannot be moved still opens, on its own dates.
        }
    }
    settings::PathArchivi = settings::PathProgramma;
    settings::ServerArchive.clear();  // the folder's archive from now on
    return Step::Retry;
}

Step chiediCartella(ui::Prompter& prompter)
{
    const QString answer =
        prompter.chooseFolder(QStringLiteral("Path Archivi di Ordivo")).value_or(QString());
    // A cancelled dialog gives an empty answer, and only then is leaving offered. After a No the
    // loop takes another turn.
    if (answer.isEmpty() && prompter.msgBox(M8, kInfoYesNo) == ui::vbYes)
        return Step::End;
    // The slash is added because file names are appended directly to such a path: C:/Dati becomes
    // C:/Dati/.
    settings::PathArchivi = answer + u'/';
    settings::ServerArchive.clear();  // the chosen folder's archive from now on
    return Step::Retry;
}

QVariant raised(const QVariant& value, double minimum)
{
    return !value.isNull() && value.toDouble() < minimum ? QVariant(minimum) : value;
}

}  // namespace

// Each round tries the archive of PathArchivi; a failed one lets the user change that path and
// then tries again, until an archive is accepted or the user gives up. On true DbPrincipale is
// open on the accepted archive and, if versione is not null, its version is stored there. On false
// versione is not written.
bool ControllaPathDB(ui::Prompter& prompter, QString* versione,
                     const schema::ImportaJetHooks& importaJet)
{
    // The first look is at the folder the start-up looked at.
    JetLook look = JetLook::AfterStartup;
    for (;;) {
        const std::optional<QString> version = openAndReadVersion(prompter, importaJet, look);
        look = JetLook::Other;
        Step next = Step::AskFolder;
        // A version starting with B marks the Ordivo Aziende format. Such an archive did open, so
        // the user gets M7 and the folder choice, without the offer of the sample.
        if (version && !version->startsWith(u'B')) {
            // Written only when it changed (\x01: absent): a rewrite syncs the disk at every
            // start.
            settings::ProfileFile ini(settings::FileIni);
            if (ini.readString(QStringLiteral("Path"), QStringLiteral("Archivi"),
                               QStringLiteral("\x01")) != settings::PathArchivi)
                ini.writeString(QStringLiteral("Path"), QStringLiteral("Archivi"),
                                settings::PathArchivi);
            if (versione)
                *versione = *version;
            return true;
        }
        if (version) {
            prompter.msgBox(M7, ui::vbInformation);
        } else {
            // Drops the connection before installaEsempio copies or deletes files, and makes
            // openOn answer false in the next round, so the archive is really opened again.
            common::DbPrincipale = db::Database();
            // Yes leaves next at AskFolder. No installs the sample, which returns Retry or End, so
            // the folder dialog does not follow it.
            if (prompter.msgBox(M1, kInfoYesNo) != ui::vbYes)
                next = installaEsempio(prompter);
        }
        if (next == Step::AskFolder)
            next = chiediCartella(prompter);
        if (next == Step::End)
            return false;
    }
}

common::FiscalParameters CaricaParametriFiscali(db::Database& db, int currentYear)
{
    db::Recordset rs = db.openRecordset(QStringLiteral("Select * from PARAMETRI"));
    if (rs.eof()) {
        rs.addNew();
        rs.setValue(QStringLiteral("IVA"), 22);
        rs.setValue(QStringLiteral("AlCorr"), 8.5);
        rs.setValue(QStringLiteral("AlPrec"), 8.25);
        for (const char* f : {"LimPlurCorr", "LimPlurPrec"})
            rs.setValue(QString::fromLatin1(f), 2108.21);
        for (const char* f : {"LimMonoCorr", "LimMonoPrec"})
            rs.setValue(QString::fromLatin1(f), 3127.82);
        rs.update();
        // After an added record is saved, the recordset does not stand on it. Moving to
        // lastModified makes the reads below find the new row.
        rs.setBookmark(rs.lastModified());
    } else if (currentYear == 2020) {
        rs.edit();
        const QVariant iva = rs.value(QStringLiteral("IVA"));
        // Narrower than raised(): 21 becomes 22, but a rate of 0 is kept, as is Null.
        if (!iva.isNull() && iva.toDouble() > 0 && iva.toDouble() < 22)
            rs.setValue(QStringLiteral("IVA"), 22);
        const std::pair<const char*, double> minimums[] = {
            {"AlCorr", 8.5}, {"AlPrec", 8.25}, {"LimPlurCorr", 2108.21},
            {"LimPlurPrec", 2108.21}, {"LimMonoCorr", 3127.82}, {"LimMonoPrec", 3127.82}};
        for (const auto& [field, minimum] : minimums) {
            const QString name = QString::fromLatin1(field);
            rs.setValue(name, raised(rs.value(name), minimum));
        }
        rs.update();
    }
    common::FiscalParameters p;
    const QVariant iva = rs.value(QStringLiteral("IVA"));
    if (iva.isNull())
        throw db::Error(db::err::TypeMismatch, QStringLiteral("Uso non valido di Null"));
    // At most seven significant digits and no trailing zeros: 22.0 is kept as the text 22.
    p.IVA = QString::number(iva.toDouble(), 'g', 7);
    p.AlCorr = rs.value(QStringLiteral("AlCorr"));
    p.AlPrec = rs.value(QStringLiteral("AlPrec")).toDouble();
    p.LimMonoCorr = rs.value(QStringLiteral("LimMonoCorr"));
    p.LimPlurCorr = rs.value(QStringLiteral("LimPlurCorr"));
    p.LimMonoPrec = rs.value(QStringLiteral("LimMonoPrec"));
    p.LimPlurPrec = rs.value(QStringLiteral("LimPlurPrec")).toDouble();
    // The cast cuts the decimals and does not round: 22.5 would give 22.
    p.IVAIntero = static_cast<std::int16_t>(p.IVA.toDouble());
    rs.close();
    return p;
}

QString captionFor(const common::LoginState& login)
{
    QString caption = QLatin1String(kCaptionBase);
    // Only a limited user is named in the caption; for others it is kCaptionBase alone.
    if (login.UtenteLimitato)
        caption += QStringLiteral(" - Utente: < ") + login.NomeUtente + QStringLiteral(" >");
    return caption;
}

QString creditLine()
{
    // mid(4) drops the first four characters of versionCaption(), since the word Versione already
    // stands in front. If that prefix changes length, the 4 has to follow.
    return QStringLiteral("Ordivo - gestionale per agenti e agenzie di commercio   -   Versione ")
        + versionCaption().mid(4);
}

}  // namespace ordivo::shell
